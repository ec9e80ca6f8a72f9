// ToastView: short messages that rise from a fixed point and fade away in four seconds, several
// at once, on a fixed pool of items laid out in the template.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"
#include "game/ui/UIToast.h"
#include "game/ui/UIView.h"

class ToastView : public UIView {
 public:
  /// One item of the pool.
  struct TextData {
    bool active = false;  ///< showing a message
    engine::Ref<UIToast> uiToast;
    float timer = 0;  ///< seconds of game time the current message has been up
  };

  /// Seconds a message stays up.
  static constexpr float INTERVAL = 4.0f;
  /// Canvas units per second the messages rise.
  static constexpr float speed = 120.0f;
  static constexpr engine::Vec2 diff{0, 1};
  /// Anchored position a message starts at.
  static constexpr engine::Vec2 initPos{0, 100};

  /// The pool in its fixed order; set in the template.
  std::vector<TextData> textList;

  /// Every item idle and empty at its start; the owner calls it after creating the view.
  void Init();
  /// Shows `mes` in `col` on the first idle item; dropped when every item is busy.
  void ShowMessage(const std::string& mes, engine::Rgba col);
  /// Shows "+N" in white (the tag wins over `col`) for 1 or more stars, an empty text otherwise.
  void ShowMessage(int stars, engine::Rgba col);

  /// Moves and fades the messages on the game's scaled time.
  void OnFrame() override;

 private:
  /// The first idle item in list order, or null.
  TextData* Choose();
  void Start(TextData& item, std::string text, engine::Rgba col);
};
