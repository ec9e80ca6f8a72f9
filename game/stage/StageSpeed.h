// StageSpeed: the time scale of a stage from its causes: held at 0 while an ad or a question is
// up, else fast while a decided attempt's leftover balls play out, else 1.
#pragma once

class StagePlayData;

class StageSpeed {
 public:
  /// Real seconds from the decision of an attempt within which its result must show.
  static constexpr double RESULT_SECONDS = 1.5;
  /// The play-out's time scale never goes below this (it should look quick) nor above the
  /// most (each frame then runs that many times the physics steps).
  static constexpr float MIN_PLAY_OUT = 4;
  static constexpr float MAX_PLAY_OUT = 40;

  /// What holds the stage still.
  enum class Hold : unsigned { Ad = 1, Question = 2 };

  /// What a decided attempt has still to play out.
  struct Left {
    int toLaunch = 0;       ///< balls still to launch (one leaves a frame at most)
    float interval = 0;     ///< seconds between launches now
    float longestLife = 0;  ///< seconds the longest-lived ball, in play or to come, may still stay
  };

  /// The time scale that plays `left` out within `secondsLeft` real seconds of frames of
  /// `frameSeconds`: every launch in a frame of its own, then every ball out of life, with two
  /// frames to spare; within [MIN_PLAY_OUT, MAX_PLAY_OUT].
  static float PlayOutSpeed(const Left& left, double secondsLeft, double frameSeconds);
  /// `speed` held to the physics steps of MAX_PLAY_OUT target frames (`frameSeconds`) in a frame
  /// that lasts `lastFrameSeconds`: a window whose frames come slow would otherwise step more in
  /// each, and each step makes its frame slower still. A slow machine's result comes later.
  static float WithinStepBudget(float speed, double frameSeconds, double lastFrameSeconds);
  /// What the attempt of `data` has still to play out, from the ball pool.
  static Left LeftOf(const StagePlayData& data);

  /// Holds the stage still for `cause`, or lets it go; the time scale follows at once.
  void SetHold(Hold cause, bool on);
  bool Held() const { return holds_ != 0; }
  bool Held(Hold cause) const { return (holds_ & static_cast<unsigned>(cause)) != 0; }

  /// The attempt was decided now: the play-out's clock starts.
  void BeginPlayOut();
  /// Once a frame while the play-out lasts: the speed for what is left of `data`.
  void UpdatePlayOut(const StagePlayData& data);
  /// Back to normal speed.
  void EndPlayOut();
  bool PlayingOut() const { return playingOut_; }

  /// 0 while held, else the play-out's speed (1 outside it).
  float Scale() const { return Held() ? 0.0f : playOut_; }

 private:
  void Apply() const;

  unsigned holds_ = 0;
  float playOut_ = 1;
  bool playingOut_ = false;
  double decidedAt_ = 0;  ///< real seconds, moved on by the time held since
  double heldAt_ = 0;
};
