// LoadingView: the cover shown while something loads; holds the spinner and draws above every
// other view, the fade cover included.
#pragma once

#include "engine/core/Ref.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/UIView.h"

class LoadingView : public UIView {
 public:
  engine::Ref<LoadingSpinner> loadingSpinner;  ///< set in the template

  void Play() { loadingSpinner->Play(); }
  void Stop() { loadingSpinner->ForceStop(); }
  void ForceStop() { loadingSpinner->ForceStop(); }

 protected:
  /// The base's, then the canvas on LOADING_LAYER.
  void OnCreate() override;
};
