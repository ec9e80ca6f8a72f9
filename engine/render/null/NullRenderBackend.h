// A back end that draws nothing, for tests and headless runs without a GL context.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
 public:
  void Draw(const RenderFrame& frame) override;
  /// Always false: nothing is drawn.
  bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
  /// Reads only the PNG header, so missing or non-PNG files fail as they would when drawing.
  TextureId LoadTexture(const std::string& pngPath) override;
  Vec2 TextureSize(TextureId texture) const override;
  /// An estimate from DejaVu Sans' average advance (0.6 em) and line height (1.17 em).
  Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize) override;

  int DrawCount() const { return drawCount_; }  ///< frames drawn so far

 private:
  int drawCount_ = 0;
  std::unordered_map<std::string, TextureId> byPath_;
  std::vector<Vec2> sizes_;  ///< by id - 1
};

}  // namespace engine
