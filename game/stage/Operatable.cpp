/*
 * Plays the same knock whatever the other object is.
 */
#include "game/stage/Operatable.h"

#include "game/sound/SoundManager.h"

void Operatable::OnContactBegin(const engine::Collision&) { PlaySound(); }

void Operatable::PlaySound() { SoundManager::Instance()->Play("Operatable"); }
