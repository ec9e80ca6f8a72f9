// Graphic: the base of everything a canvas draws; a raycast target catches pointers.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class RectTransform;

/// On its own a Graphic draws its rectangle in its colour; subclasses draw pictures or text.
class Graphic : public Component {
 public:
  Rgba color = Rgba::White();
  /// Whether pointer events stop at this graphic (over its rectangle).
  bool raycastTarget = true;

  // Rebuild hooks; a graphic that draws nothing overrides them to do nothing.
  virtual void SetMaterialDirty() { dirty_ = true; }
  virtual void SetVerticesDirty() { dirty_ = true; }
  /// Appends what this graphic draws, with `out.Alpha()` (the canvas groups' opacity) multiplied in.
  virtual void FillMesh(UiDrawList& out) const;
  /// Whether a screen point (pixels, origin bottom left) lies on this graphic's rectangle.
  virtual bool Raycast(Vec2 screenPoint) const;

  /// A colour the button states multiply in at draw time, apart from `color`; white by default.
  Rgba Tint() const { return tint_; }
  void SetTint(Rgba tint) { tint_ = tint; }

  /// The object's rect transform, or null when the object has a plain transform (draws nothing).
  RectTransform* GetRectTransform() const;
  /// The rectangle's corners on screen in UiImage order (bottom-left, bottom-right, top-right,
  /// top-left); false without a rect transform.
  bool GetScreenQuad(ScreenQuad& out) const;
  /// `color` times the tint, with `alpha` multiplied into its opacity.
  Rgba DrawColor(float alpha) const;

 protected:
  bool dirty_ = true;

 private:
  Rgba tint_ = Rgba::White();
};

}  // namespace engine
