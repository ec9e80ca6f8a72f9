// The off-screen target every frame is drawn into: colour and depth, multisampled if asked and
// then resolved into a plain colour buffer, which screenshots read and the window is blitted from.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace engine {

class GlRenderTarget {
 public:
  /// `samples` 0 draws without multisampling; more is clamped to what the driver offers.
  explicit GlRenderTarget(int samples);
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  /// (Re)creates the buffers when the size changes and binds the target for drawing.
  void Begin(int width, int height);
  /// Resolves the multisampled buffer; afterwards Read() and BlitTo() see the frame.
  void End();
  /// Copies the resolved frame to the framebuffer `target` (0: the window), scaled to fit.
  void BlitTo(GLuint target, int width, int height) const;
  /// The resolved frame, bottom row first as GL stores it.
  bool Read(std::vector<std::uint8_t>& rgba) const;

  int Width() const { return width; }
  int Height() const { return height; }
  bool HasFrame() const { return hasFrame; }

 private:
  void Release();

  int samples;
  int width = 0, height = 0;
  bool hasFrame = false;
  GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;
  GLuint resolveFbo = 0, resolveColor = 0;  ///< same as the draw ones without multisampling
};

}  // namespace engine
