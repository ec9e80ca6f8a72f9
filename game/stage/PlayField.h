// PlayField: the coordinates of the play field, in engine world units, defined once.
#pragma once

#include <string_view>

#include "engine/math/Vec.h"

/// The vertical play plane z = 0, seen from in front: balls launch at the top, leave play at the
/// bottom, obstacles wait in a row near the bottom until a stage brings them out.
struct PlayField {
  /// Drags are measured on this plane and everything plays on it.
  static constexpr float PLANE_Z = 0.0f;
  /// Balls launch from (x of the stage record, LAUNCH_Y, 0).
  static constexpr float LAUNCH_Y = 30.0f;
  /// A ball below this height has left play.
  static constexpr float DEAD_LINE_Y = -25.0f;
  /// Obstacle i waits at (HOME_STEP_X i + HOME_FIRST_X, HOME_Y, 0).
  static constexpr float HOME_STEP_X = 6.0f;
  static constexpr float HOME_FIRST_X = -6.0f;
  static constexpr float HOME_Y = -20.0f;
  /// Obstacles the stage holds; a stage starts with 0 to this many out.
  static constexpr int OPERATABLE_COUNT = 5;
  /// The physics layer of the obstacles a press may pick.
  static constexpr std::string_view OPERATABLE_LAYER = "Operatable";
  /// Where launches and shown goals may stand: between the walls in x, and for goals above the
  /// waiting obstacles and below the launch line.
  static constexpr float MIN_X = -14.0f;
  static constexpr float MAX_X = 14.0f;
  static constexpr float GOAL_MIN_Y = -16.0f;
  static constexpr float GOAL_MAX_Y = 20.0f;

  static constexpr engine::Vec3 LaunchPosition(float x) { return {x, LAUNCH_Y, PLANE_Z}; }
  static constexpr engine::Vec3 Home(int i) {
    return {HOME_STEP_X * static_cast<float>(i) + HOME_FIRST_X, HOME_Y, PLANE_Z};
  }
};
