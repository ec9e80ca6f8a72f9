// Goal: a receptacle of one colour; scores the balls of its colour that touch it, and sounds
// at every contact: its chime, or a miss for a ball of another colour.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/physics/Collision.h"
#include "game/stage/ColorType.h"

class Goal : public engine::Component {
 public:
  /// The colour of the balls this goal takes.
  ColorType color = ColorType::Red;
  /// The colour the splash bursts in when this goal scores.
  engine::Rgba splashColor = engine::Rgba::White();

  /// A ball of `color` leaves play with a splash where it touched and counts for the stage,
  /// and the goal's sound plays; a ball of another colour bounces off with the effect
  /// "EffWrong" and the sound "Wrong"; anything else bounces off with the goal's sound.
  void OnContactBegin(const engine::Collision& collision) override;

 private:
  /// Credits one ball of colour `ct` to the play data Game holds.
  void AddProgress(ColorType ct);
  void PlaySound();
};
