// An off-screen target: colour, and depth if asked, multisampled if asked and then resolved into
// a plain colour texture, which a later pass samples, screenshots read and the window is blitted from.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <vector>

namespace engine {

class GlRenderTarget {
 public:
  /// `samples` 0 draws without multisampling; more is clamped to what the driver offers.
  GlRenderTarget(int samples, bool depth);
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  /// (Re)creates the buffers when the size changes and binds the target for drawing.
  void Begin(int width, int height);
  /// Resolves the multisampled buffer; afterwards Read(), BlitTo() and Texture() see the frame.
  void End();
  /// Copies the resolved frame to the framebuffer `target` (0: the window), scaled to fit;
  /// `target` stays bound for drawing.
  void BlitTo(GLuint target, int width, int height) const;
  /// The framebuffer drawing goes to (valid after the first Begin).
  GLuint Framebuffer() const { return drawFbo; }
  /// The resolved frame, bottom row first as GL stores it.
  bool Read(std::vector<std::uint8_t>& rgba) const;
  /// The resolved colour as a texture (linear filtering, clamped), 0 before the first Begin.
  GLuint Texture() const { return resolveColor; }

  int Width() const { return width; }
  int Height() const { return height; }
  bool HasFrame() const { return hasFrame; }

 private:
  void Release();

  int samples;
  bool depth;
  int width = 0, height = 0;
  bool hasFrame = false;
  GLuint drawFbo = 0, drawColor = 0, drawDepth = 0;  ///< drawColor: a renderbuffer, multisampled only
  GLuint resolveFbo = 0, resolveColor = 0;           ///< resolveColor: a texture; the draw FBO's own
                                                     ///< colour without multisampling
};

}  // namespace engine
