// GalleryScene: the facilities' gallery (tridrop --gallery), opened instead of the title: toasts, the
// loading view, popup and settings views, the review request and a recycling list, each a button away.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/task/Task.h"
#include "game/scene/BaseScene.h"

class GalleryView;
class LoadingView;
class PopupView;
class SettingsView;
class ToastView;

class GalleryScene : public BaseScene {
 public:
  /// Rows of the gallery's list.
  static constexpr int ROW_COUNT = 1000;
  /// Canvas units of one row, and of the gap after it.
  static constexpr float ROW_HEIGHT = 120;
  static constexpr float ROW_GAP = 8;
  /// The messages the toast button takes turns with, and their colours.
  static const std::vector<const char*> MESSAGES;
  static const std::vector<engine::Rgba> MESSAGE_COLORS;

  /// Opens the gallery's views and wires its buttons.
  engine::Task OnEnter() override;

  engine::Ref<GalleryView> Gallery() const { return gallery; }

 private:
  void ToggleLoading();
  void OpenPopup(bool large);

  engine::Ref<GalleryView> gallery;
  engine::Ref<ToastView> toast;
  engine::Ref<LoadingView> loading;
  engine::Ref<PopupView> popup;
  engine::Ref<SettingsView> settings;
  int messageCount = 0;
  int starCount = 0;
};
