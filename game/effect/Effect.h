// Effect: the base of every pooled visual effect; the effect manager asks it whether it ended.
#pragma once

#include "engine/core/Component.h"

class Effect : public engine::Component {
 public:
  void SetEnd(bool flag) { isEnd = flag; }

  /// True once the effect has ended or was stopped; the manager then takes it back.
  virtual bool IsEnd();
  /// Starts the effect; call it in the frame the effect was created and placed.
  virtual void Play();
  /// Puts the finished effect away: deactivates its scene object.
  virtual void Deactive();
  /// Ends the effect; the manager takes it back at its next sweep.
  virtual void Stop();

 protected:
  Effect() = default;

  bool isEnd = false;
};
