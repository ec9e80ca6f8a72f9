/*
 * Renders a frame into off-screen buffers that are kept from frame to frame and rebuilt only when
 * the size changes. Begin() binds the drawing framebuffer, the caller draws, and End() brings the
 * colour into a single-sample texture and marks the frame as available. BlitTo() and Read() then
 * take their pixels from that texture's framebuffer and do nothing until a frame has ended.
 * Without multisampling one framebuffer serves both roles, so its two handles are equal, and the
 * code tests that equality to decide whether a resolve is needed. The GL calls, including those in
 * the destructor, need the context current.
 */
#include "engine/render/gl/GlRenderTarget.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace engine {

GlRenderTarget::GlRenderTarget(int samples_, bool depth_) : depth(depth_) {
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // A request for 8 where the driver offers 4 gives 4; a negative one gives 0.
  samples = std::clamp(samples_, 0, static_cast<int>(maxSamples));
}

GlRenderTarget::~GlRenderTarget() { Release(); }

void GlRenderTarget::Release() {
  // Equal handles name one framebuffer, which the next line deletes. GL ignores the name 0, so a
  // partly built target can be released too.
  if (resolveFbo != drawFbo) glDeleteFramebuffers(1, &resolveFbo);
  glDeleteFramebuffers(1, &drawFbo);
  glDeleteRenderbuffers(1, &drawColor);
  glDeleteRenderbuffers(1, &drawDepth);
  glDeleteTextures(1, &resolveColor);
  drawFbo = drawColor = drawDepth = resolveFbo = resolveColor = 0;
  width = height = 0;
  hasFrame = false;
}

void GlRenderTarget::Begin(int w, int h) {
  // A 0x0 request becomes 1x1, because GL texture storage needs at least one pixel each way.
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w != width || h != height) {
    Release();
    auto makeBuffer = [&](GLenum format, int bufferSamples) {
      GLuint rb = 0;
      glGenRenderbuffers(1, &rb);
      glBindRenderbuffer(GL_RENDERBUFFER, rb);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, bufferSamples, format, w, h);
      return rb;
    };
    auto check = [&](const char* which) {
      GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
      if (status != GL_FRAMEBUFFER_COMPLETE) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%04X", status);
        throw std::runtime_error(std::string("Failed to create the ") + which + " frame buffer " +
                                 std::to_string(w) + "x" + std::to_string(h) + ": status " + hex + ".");
      }
    };
    glGenTextures(1, &resolveColor);
    glBindTexture(GL_TEXTURE_2D, resolveColor);
    // This storage is immutable, so a new size needs a new texture.
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &drawFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    if (samples > 0) {
      drawColor = makeBuffer(GL_RGBA8, samples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, drawColor);
    } else {
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
    }
    if (depth) {
      // Depth takes the same sample count as colour; a framebuffer with mixed counts is
      // incomplete.
      drawDepth = makeBuffer(GL_DEPTH_COMPONENT24, samples);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, drawDepth);
    }
    check("drawing");
    if (samples > 0) {
      glGenFramebuffers(1, &resolveFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, resolveColor, 0);
      check("resolve");
    } else {
      resolveFbo = drawFbo;
    }
    // Stored only after both checks pass: if one throws, the size stays 0x0 and the next Begin()
    // releases the leftovers and builds again.
    width = w;
    height = h;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
  glViewport(0, 0, width, height);
}

void GlRenderTarget::End() {
  if (resolveFbo != drawFbo) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  }
  if (depth) {
    // Depth is not needed past this point; saying so spares tilers a write-back.
    const GLenum attachment = GL_DEPTH_ATTACHMENT;
    // The resolve blit left the other framebuffer bound for drawing, so the one owning the depth
    // is bound again.
    glBindFramebuffer(GL_FRAMEBUFFER, drawFbo);
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &attachment);
  }
  hasFrame = true;
}

void GlRenderTarget::BlitTo(GLuint target, int w, int h) const {
  if (!hasFrame || w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
  bool same = w == width && h == height;
  glBlitFramebuffer(0, 0, width, height, 0, 0, w, h, GL_COLOR_BUFFER_BIT, same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, target);
}

bool GlRenderTarget::Read(std::vector<std::uint8_t>& rgba) const {
  if (!hasFrame) return false;
  // Four bytes a pixel: 3x2 gives 24.
  rgba.resize(static_cast<std::size_t>(width) * height * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

}  // namespace engine
