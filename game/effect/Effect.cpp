/*
 * Play clears one shared end flag, Stop raises it and IsEnd reports it.
 */
#include "game/effect/Effect.h"

#include "engine/core/GameObject.h"

bool Effect::IsEnd() { return isEnd; }

void Effect::Play() { isEnd = false; }

void Effect::Deactive() { GetGameObject().SetActive(false); }

void Effect::Stop() { isEnd = true; }
