// StageStars: how well a cleared attempt went, one to three stars; the result and the stage
// select show the same count.
#pragma once

struct StageStars {
  static constexpr int MAX = 3;

  /// What an attempt had used when it was decided.
  struct Attempt {
    bool cleared = false;
    int needed = 0;           ///< balls the goals needed in all (the targets above 0, summed)
    int lost = 0;             ///< balls that had left play without scoring (fallen, aged, wrong goal)
    bool extraBlock = false;  ///< a block granted by an advertisement was on the field
  };

  /// 0 for a failed attempt. A clear earns one star, one more when it lost no more balls than
  /// the goals needed, and the third when it lost at most a quarter of that and took no extra
  /// block.
  static int For(const Attempt& attempt);
};
