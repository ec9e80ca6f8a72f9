// OpenGL ES 3.0 drawing of a RenderFrame: into an off-screen target, then onto the window.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlRenderBackend : public RenderBackend {
 public:
  struct Options {
    /// Multisampling of the off-screen target, 0 for none. None by default: balls smooth their
    /// own outlines in their shader, and `smoothEdges` the blocks' and cups'. On a software
    /// renderer 4 samples cost as much again as the whole frame, and on a phone's tiled GPU the
    /// resolve by blit writes and reads the full multisampled buffer every frame.
    int samples = 0;
    /// Softens the steps along the field's edges in the pass that copies the field under the
    /// canvases (a pass there is anyway; smoothing adds a few samples on edges only).
    bool smoothEdges = true;
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    bool present = true;  ///< copy each frame to the current window's framebuffer
  };

  /// Needs a current OpenGL ES 3.0 context (SdlPlatform makes one) for its whole life.
  /// Throws when the shaders, the target or the font cannot be set up.
  explicit GlRenderBackend(const Options& options);
  GlRenderBackend() : GlRenderBackend(Options{}) {}
  ~GlRenderBackend() override;
  GlRenderBackend(const GlRenderBackend&) = delete;
  GlRenderBackend& operator=(const GlRenderBackend&) = delete;

  /// A frame with no area draws nothing.
  void Draw(const RenderFrame& frame) override;
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  TextureId LoadTexture(const std::string& pngPath) override;
  Vec2 TextureSize(TextureId texture) const override;
  Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize) override;
  /// Seven steps, each light enough for a frame: each texture on a canvas alone, then under
  /// text (and solid quads, both faces), the blocks, the cups and cards, the edge smoothing, the
  /// balls, the particles.
  int WarmSteps() const override { return WARM_STEPS; }
  void Warm(int step, int width, int height) override;

  /// Writes the last drawn frame to a PNG file; throws "Failed to save screenshot ...".
  void SavePng(const std::string& path);
  /// Waits until the GPU has finished all work sent so far (for timing).
  void Finish();

 private:
  static constexpr int WARM_STEPS = 7;
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace engine
