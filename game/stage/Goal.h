// Goal: a receptacle of one colour; scores the balls of its colour that touch it and sounds
// at every contact.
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

  /// A ball of `color` leaves play with a splash where it touched and counts for the stage;
  /// anything else bounces off. The goal's sound plays in every case.
  void OnContactBegin(const engine::Collision& collision) override;

 private:
  /// Credits one ball of colour `ct` to the play data Game holds.
  void AddProgress(ColorType ct);
  void PlaySound();
};
