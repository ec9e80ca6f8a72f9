// The drawing interface the engine talks to; back ends live in gl/ and null/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  /// Draws one frame into the back end's target (and the window, when there is one).
  virtual void Draw(const RenderFrame& frame) = 0;

  /// The last drawn frame as RGBA bytes, top row first; false when nothing can be read.
  virtual bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

  /// Loads a PNG once per path; later calls with the same path return the same id.
  /// Returns 0 when the file cannot be read or decoded (the reason is in LastError()).
  virtual TextureId LoadTexture(const std::string& pngPath) = 0;

  /// Size in pixels of a loaded texture; (0, 0) for 0 or an unknown id.
  virtual Vec2 TextureSize(TextureId texture) const = 0;

  /// Size in pixels of text laid out as UiText draws it: the widest line by the line count
  /// times the line height, at `fontSize` pixels.
  virtual Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize) = 0;

  /// How many warming steps the back end has (0: none needed). A driver may build a shader
  /// anew the first time it draws with a new program, state or kind of texture, which on a
  /// software renderer stalls that frame for tens of milliseconds.
  virtual int WarmSteps() const { return 0; }
  /// Warming step `step` (0 to WarmSteps() - 1): draws a little of every kind of draw the step
  /// covers, with every texture loaded so far, into a `width` x `height` target. The next
  /// Draw overwrites whatever it leaves.
  virtual void Warm(int step, int width, int height) { (void)step, (void)width, (void)height; }

  /// Why the last failing call failed; empty when none has.
  const std::string& LastError() const { return lastError; }

 protected:
  std::string lastError;
};

}  // namespace engine
