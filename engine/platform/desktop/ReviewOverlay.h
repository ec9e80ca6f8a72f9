// ReviewOverlay: the desktop stand-in for a phone's review sheet: a small "rate this game" card
// over everything, which closes itself after a while or when clicked.
#pragma once

#include "engine/core/Component.h"
#include "engine/platform/ReviewOperation.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class ReviewOverlay : public Component, public IPointerHandler {
 public:
  /// Above every layer the game draws on (its highest is 30000).
  static constexpr int SORTING_ORDER = 32000;
  /// Seconds on the real-time clock the card stays up unless clicked.
  static constexpr double SHOW_SECONDS = 2.5;
  static constexpr const char* TITLE = "Rate this game";

  /// Builds the overlay in the active scene; `launch` completes when it closes (also when its
  /// scene goes first).
  static ReviewOverlay& Show(ReviewOperation launch);

  /// Closes at once and completes the launch without error.
  void Close();

  void OnStart() override;
  void OnFrame() override;
  void OnDestroyed() override;
  void OnPointerClick(const PointerEventData& data) override;

 private:
  ReviewOperation launch_;
  double closeAt_ = 0;
};

}  // namespace engine
