// Sections: set-up, meshes, particles, textures, read-back; the canvases are GlUiPass's.
#include "engine/render/gl/GlRenderBackend.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/OutputFile.h"
#include "engine/core/Quote.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShaderSources.h"
#include "engine/render/gl/GlUiPass.h"
#include "engine/render/gl/GlWindowSize.h"

namespace engine {

namespace {

/// Enables vertex attribute `index` of `count` floats at byte `offset` of each `stride`-byte
/// record; `perInstance` advances it once per instance instead of once per vertex.
void FloatAttribute(GLuint index, GLint count, GLsizei stride, std::size_t offset, bool perInstance = false) {
  glEnableVertexAttribArray(index);
  glVertexAttribPointer(index, count, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
  if (perInstance) glVertexAttribDivisor(index, 1);
}

struct InstanceData {
  float model[16];
  float color[4];
  std::int32_t pattern;
};
static_assert(sizeof(InstanceData) == 84);

struct ParticleData {
  float centerSize[4];
  float color[4];
};

struct MeshBuffers {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

}  // namespace

struct GlRenderBackend::Impl {
  Options options;
  // First: it reads the fonts, so that a missing font package fails before anything else.
  GlUiPass ui{options.fontPath, options.boldFontPath};
  GlRenderTarget field;   ///< the field (background, meshes, balls, particles), with depth
  GlRenderTarget screen;  ///< the field copied, its edges smoothed, the canvases over it
  GlProgram background{"background", glsl::BACKGROUND_VERTEX, glsl::BACKGROUND_FRAGMENT};
  GlProgram smooth{"smooth", glsl::SMOOTH_VERTEX, glsl::SMOOTH_FRAGMENT};
  GlProgram mesh{"mesh", glsl::MESH_VERTEX, glsl::MESH_FRAGMENT};
  GlProgram sphere{"sphere", glsl::SPHERE_VERTEX, glsl::SPHERE_FRAGMENT};
  GlProgram particle{"particle", glsl::PARTICLE_VERTEX, glsl::PARTICLE_FRAGMENT};
  GLuint emptyVao = 0;
  MeshBuffers meshes[MESH_KIND_COUNT];  ///< none for spheres
  GLuint sphereVao = 0, sphereCorners = 0;
  GLuint instanceBuffer = 0;
  GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
  GLuint smoothVao = 0, smoothBuffer = 0;
  std::vector<InstanceData> instances;
  std::vector<float> smoothRects;  ///< two triangles a mesh, in normalised device coordinates
  std::vector<ParticleData> particles;
  std::unordered_map<std::string, TextureId> texturesByPath;
  std::vector<GlTexture> textures;  ///< by id - 1
  std::vector<std::uint8_t> readBack;
  RenderFrame warmFrame;
  bool smoothing = true;  ///< off while a warming step that does not cover it draws

  explicit Impl(const Options& o) : options(o), field(o.samples, true), screen(0, false) {}

  void SetUp();
  void Release();
  void DrawBackground(const RenderFrame& frame);
  void DrawMeshes(const RenderFrame& frame, const Mat4& viewProjection);
  void DrawSpheres(const RenderFrame& frame, const Mat4& viewProjection);
  /// Copies `list` into the instance buffer, bound to GL_ARRAY_BUFFER afterwards.
  void UploadInstances(const std::vector<MeshInstance>& list);
  /// Per-instance attributes 3 to 8 from the instance buffer, into the bound vertex array.
  void BindInstanceAttributes();
  void DrawParticles(const RenderFrame& frame, const Mat4& viewProjection);
  /// Over the field copied into the bound target: smooths the edges within each mesh's
  /// rectangle on screen.
  void SmoothMeshEdges(const RenderFrame& frame, const Mat4& viewProjection);
};

// ---- set-up ----------------------------------------------------------------------------------

GlRenderBackend::GlRenderBackend(const Options& options) {
  impl = std::make_unique<Impl>(options);
  impl->SetUp();
}

GlRenderBackend::~GlRenderBackend() { impl->Release(); }

void GlRenderBackend::Impl::SetUp() {
  glGenVertexArrays(1, &emptyVao);
  glGenBuffers(1, &instanceBuffer);
  for (int kind = 0; kind < MESH_KIND_COUNT; ++kind) {
    if (kind == static_cast<int>(MeshKind::Sphere)) continue;
    MeshGeometry geometry = MeshGeometry::Build(static_cast<MeshKind>(kind));
    MeshBuffers& m = meshes[kind];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, m.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    FloatAttribute(0, 3, stride, offsetof(MeshVertex, position));
    FloatAttribute(1, 3, stride, offsetof(MeshVertex, normal));
    FloatAttribute(2, 1, stride, offsetof(MeshVertex, occlusion));
    glGenBuffers(1, &m.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(geometry.indices.size());
    BindInstanceAttributes();
  }

  glGenVertexArrays(1, &sphereVao);
  glBindVertexArray(sphereVao);
  const float square[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &sphereCorners);
  glBindBuffer(GL_ARRAY_BUFFER, sphereCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof square, square, GL_STATIC_DRAW);
  FloatAttribute(0, 2, 0, 0);
  BindInstanceAttributes();

  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  const float corners[8] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenBuffers(1, &particleCorners);
  glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  FloatAttribute(0, 2, 0, 0);
  glGenBuffers(1, &particleBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
  constexpr auto pstride = static_cast<GLsizei>(sizeof(ParticleData));
  FloatAttribute(1, 4, pstride, offsetof(ParticleData, centerSize), true);
  FloatAttribute(2, 4, pstride, offsetof(ParticleData, color), true);

  glGenVertexArrays(1, &smoothVao);
  glBindVertexArray(smoothVao);
  glGenBuffers(1, &smoothBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, smoothBuffer);
  FloatAttribute(0, 2, 0, 0);
  glBindVertexArray(0);

  if (GLenum error = glGetError(); error != GL_NO_ERROR)
    throw std::runtime_error("Failed to set up the GL render back end: GL error " + std::to_string(error) +
                             ".");
}

void GlRenderBackend::Impl::BindInstanceAttributes() {
  // Four matrix columns, the colour and the mark.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (GLuint column = 0; column < 4; ++column)
    FloatAttribute(3 + column, 4, stride, offsetof(InstanceData, model) + column * 4 * sizeof(float), true);
  FloatAttribute(7, 4, stride, offsetof(InstanceData, color), true);
  glEnableVertexAttribArray(8);
  glVertexAttribIPointer(8, 1, GL_INT, stride, reinterpret_cast<void*>(offsetof(InstanceData, pattern)));
  glVertexAttribDivisor(8, 1);
}

void GlRenderBackend::Impl::Release() {
  for (GlTexture& t : textures) glDeleteTextures(1, &t.name);
  textures.clear();
  for (MeshBuffers& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  GLuint buffers[] = {instanceBuffer, sphereCorners, particleCorners, particleBuffer, smoothBuffer};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {emptyVao, sphereVao, particleVao, smoothVao};
  glDeleteVertexArrays(4, arrays);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  Impl& m = *impl;
  m.field.Begin(frame.width, frame.height);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  m.DrawBackground(frame);
  Mat4 viewProjection = frame.camera.projection * frame.camera.view;
  m.DrawMeshes(frame, viewProjection);
  m.DrawSpheres(frame, viewProjection);
  m.DrawParticles(frame, viewProjection);
  m.field.End();
  m.screen.Begin(frame.width, frame.height);
  m.field.BlitTo(m.screen.Framebuffer(), frame.width, frame.height);
  if (m.options.smoothEdges && m.smoothing) m.SmoothMeshEdges(frame, viewProjection);
  m.ui.Draw(frame, m.textures);
  glBindVertexArray(0);
  m.screen.End();
  if (m.options.present) {
    int w = 0, h = 0;
    if (CurrentWindowSize(w, h)) m.screen.BlitTo(0, w, h);
  }
}

void GlRenderBackend::Impl::DrawBackground(const RenderFrame& frame) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  background.Use();
  glUniform3f(background.Uniform("uTop"), frame.backgroundTop.r, frame.backgroundTop.g,
              frame.backgroundTop.b);
  glUniform3f(background.Uniform("uBottom"), frame.backgroundBottom.r, frame.backgroundBottom.g,
              frame.backgroundBottom.b);
  glBindVertexArray(emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
}

// ---- meshes ----------------------------------------------------------------------------------

void GlRenderBackend::Impl::UploadInstances(const std::vector<MeshInstance>& list) {
  instances.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const MeshInstance& in = list[i];
    InstanceData& out = instances[i];
    std::memcpy(out.model, in.model.m, sizeof out.model);
    out.color[0] = in.color.r, out.color[1] = in.color.g, out.color[2] = in.color.b,
    out.color[3] = in.color.a;
    out.pattern = in.pattern;
  }
  // Orphaning the buffer each draw lets the driver keep the previous contents for draws in
  // flight instead of stalling on them.
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData)),
               instances.data(), GL_STREAM_DRAW);
}

namespace {
void SetLight(const GlProgram& program, const DirectionalLight& light) {
  Vec3 dir = light.direction.Normalized();
  if (dir.SqrLength() == 0) dir = {0, -1, 0};
  glUniform3f(program.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
  glUniform3f(program.Uniform("uLightColor"), light.color.r, light.color.g, light.color.b);
  glUniform3f(program.Uniform("uAmbient"), light.ambient.r, light.ambient.g, light.ambient.b);
}
}  // namespace

void GlRenderBackend::Impl::DrawMeshes(const RenderFrame& frame, const Mat4& viewProjection) {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glFrontFace(GL_CCW);
  glCullFace(GL_BACK);
  mesh.Use();
  glUniformMatrix4fv(mesh.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  SetLight(mesh, frame.light);
  GLint markCenter = mesh.Uniform("uMarkCenterY");
  GLint edges = mesh.Uniform("uEdges");
  for (int kind = 0; kind < MESH_KIND_COUNT; ++kind) {
    const auto& list = frame.meshes[kind];
    if (list.empty() || kind == static_cast<int>(MeshKind::Sphere)) continue;
    UploadInstances(list);
    // The quad is a card seen from either side; the closed meshes hide their back faces.
    if (kind == static_cast<int>(MeshKind::Quad))
      glDisable(GL_CULL_FACE);
    else
      glEnable(GL_CULL_FACE);
    glUniform1f(markCenter, kind == static_cast<int>(MeshKind::Cup) ? MeshGeometry::CUP_FLOOR * 0.5f : 0.0f);
    glUniform1i(edges, kind == static_cast<int>(MeshKind::Box) ? 1 : 0);
    glBindVertexArray(meshes[kind].vao);
    glDrawElementsInstanced(GL_TRIANGLES, meshes[kind].indexCount, GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(list.size()));
  }
  glDisable(GL_CULL_FACE);
}

void GlRenderBackend::Impl::DrawSpheres(const RenderFrame& frame, const Mat4& viewProjection) {
  const auto& list = frame.Instances(MeshKind::Sphere);
  if (list.empty()) return;
  // After the meshes: a ball's soft edge blends over whatever lies behind it, already drawn.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  UploadInstances(list);
  sphere.Use();
  glUniformMatrix4fv(sphere.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  const Mat4& v = frame.camera.view;
  glUniformMatrix4fv(sphere.Uniform("uView"), 1, GL_FALSE, v.m);
  const Vec3 eye = frame.camera.position;
  glUniform3f(sphere.Uniform("uEye"), eye.x, eye.y, eye.z);
  // The view's second row is the camera's up in world space.
  glUniform3f(sphere.Uniform("uUp"), v.At(1, 0), v.At(1, 1), v.At(1, 2));
  // A perspective projection's y scale is 1 / tan(fov / 2): a pixel spans 2 tan(fov / 2) / height.
  const Mat4& p = frame.camera.projection;
  const float yScale = p.At(1, 1);
  glUniform1f(sphere.Uniform("uPixelSize"),
              yScale > 0 ? 2.0f / (yScale * static_cast<float>(frame.height)) : 0);
  glUniform2f(sphere.Uniform("uDepthProjection"), p.At(2, 2), p.At(2, 3));
  SetLight(sphere, frame.light);
  glBindVertexArray(sphereVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.size()));
}

// ---- edge smoothing ------------------------------------------------------------------------

void GlRenderBackend::Impl::SmoothMeshEdges(const RenderFrame& frame, const Mat4& viewProjection) {
  smoothRects.clear();
  // The walk along an edge reads beyond the rectangle, not writes: a few pixels round it are
  // enough for the edges at its border.
  const float padX = 3.0f * 2.0f / static_cast<float>(frame.width);
  const float padY = 3.0f * 2.0f / static_cast<float>(frame.height);
  for (int kind = 0; kind < MESH_KIND_COUNT; ++kind) {
    if (kind == static_cast<int>(MeshKind::Sphere)) continue;
    for (const MeshInstance& instance : frame.meshes[kind]) {
      const Mat4 toClip = viewProjection * instance.model;
      float x0 = 1, y0 = 1, x1 = -1, y1 = -1;
      bool inFront = true;
      for (int corner = 0; corner < 8 && inFront; ++corner) {
        const Vec4 c = toClip * Vec4{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f,
                                     corner & 4 ? 0.5f : -0.5f, 1.0f};
        // A mesh reaching behind the eye is left as drawn: its rectangle has no sound bounds.
        inFront = c.w > 1e-4f;
        x0 = std::min(x0, c.x / c.w), x1 = std::max(x1, c.x / c.w);
        y0 = std::min(y0, c.y / c.w), y1 = std::max(y1, c.y / c.w);
      }
      x0 = std::max(x0 - padX, -1.0f), x1 = std::min(x1 + padX, 1.0f);
      y0 = std::max(y0 - padY, -1.0f), y1 = std::min(y1 + padY, 1.0f);
      if (!inFront || x0 >= x1 || y0 >= y1) continue;
      smoothRects.insert(smoothRects.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  }
  if (smoothRects.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  smooth.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, field.Texture());
  glUniform1i(smooth.Uniform("uScene"), 0);
  glUniform2f(smooth.Uniform("uTexel"), 1.0f / static_cast<float>(field.Width()),
              1.0f / static_cast<float>(field.Height()));
  glBindVertexArray(smoothVao);
  glBindBuffer(GL_ARRAY_BUFFER, smoothBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(smoothRects.size() * sizeof(float)),
               smoothRects.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(smoothRects.size() / 2));
  // Unbound, so that no later pass samples the field while the next frame draws into it.
  glBindTexture(GL_TEXTURE_2D, 0);
}

// ---- particles -------------------------------------------------------------------------------

void GlRenderBackend::Impl::DrawParticles(const RenderFrame& frame, const Mat4& viewProjection) {
  if (frame.particles.empty()) return;
  particles.resize(frame.particles.size());
  for (std::size_t i = 0; i < frame.particles.size(); ++i) {
    const Particle& p = frame.particles[i];
    particles[i] = {{p.position.x, p.position.y, p.position.z, p.size},
                    {p.color.r, p.color.g, p.color.b, p.color.a}};
  }
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);  // soft edges must not cut holes into the particles behind
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  particle.Use();
  glUniformMatrix4fv(particle.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m);
  // The view's first two rows are the camera's right and up in world space.
  const Mat4& v = frame.camera.view;
  glUniform3f(particle.Uniform("uRight"), v.At(0, 0), v.At(0, 1), v.At(0, 2));
  glUniform3f(particle.Uniform("uUp"), v.At(1, 0), v.At(1, 1), v.At(1, 2));
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particles.size() * sizeof(ParticleData)),
               particles.data(), GL_STREAM_DRAW);
  glBindVertexArray(particleVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
  glDepthMask(GL_TRUE);
}

// ---- warming ---------------------------------------------------------------------------------

void GlRenderBackend::Warm(int step, int width, int height) {
  if (width <= 0 || height <= 0 || step < 0 || step >= WARM_STEPS) return;
  Impl& m = *impl;
  RenderFrame& f = m.warmFrame;
  f.Clear();
  f.canvases.clear();
  f.width = width;
  f.height = height;
  const Vec3 eye{0, 0, -20};
  CameraProjection camera = CameraProjection::Perspective(
      eye, Quat::Identity(), 40, 1, 100, {static_cast<float>(width), static_cast<float>(height)});
  f.camera = {camera.view, camera.projection, eye};
  const Rgba grey{0.6f, 0.6f, 0.6f, 1};
  // A batch samples a picture, a glyph atlas, both or neither, and a driver may build a shader
  // for each kind of texture in each unit: every picture alone, then each under a caption, then
  // a solid quad and captions alone, in both faces.
  UiCanvas& canvas = f.canvases.emplace_back();
  auto quad = [](float x) { return ScreenQuad{Vec2{x, 0}, Vec2{x + 4, 0}, Vec2{x + 4, 4}, Vec2{x, 4}}; };
  auto caption = [&](bool bold) {
    UiText text;
    text.corners = quad(0);
    text.layoutSize = {4, 4};
    text.fontSize = 4;
    text.runs = {{"a", Rgba::White(), bold}};
    canvas.items.push_back(text);
  };
  // The smoothing pass runs over any mesh; it is warmed in a step of its own.
  m.smoothing = step == 4;
  switch (step) {
    case 0:
      for (TextureId id = 1; id <= m.textures.size(); ++id)
        canvas.items.push_back(UiImage{quad(0), grey, id});
      break;
    case 1:
      for (TextureId id = 1; id <= m.textures.size(); ++id) {
        canvas.items.push_back(UiImage{quad(0), grey, id});
        caption(false);
      }
      canvas.items.push_back(UiImage{quad(0), grey});
      caption(false);
      caption(true);
      break;
    case 2:
      f.Instances(MeshKind::Box)
          .push_back({Mat4::TRS({-4, 0, 0}, Quat::Euler(0, 0, 12), {3, 1, 1}), grey, 1});
      break;
    case 3:
      f.Instances(MeshKind::Cup).push_back({Mat4::TRS({0, 0, 0}, Quat::Identity(), {3, 2, 2}), grey, 2});
      f.Instances(MeshKind::Quad).push_back({Mat4::TRS({4, 0, 0}, Quat::Identity(), {2, 2, 1}), grey, 3});
      break;
    case 4:
      f.Instances(MeshKind::Box)
          .push_back({Mat4::TRS({-4, 0, 0}, Quat::Euler(0, 0, 12), {3, 1, 1}), grey, 1});
      break;
    case 5:
      f.Instances(MeshKind::Sphere).push_back({Mat4::TRS({0, 0, 0}, Quat::Identity(), Vec3::One()), grey, 1});
      break;
    case 6:
      f.particles.push_back({{0, 0, 0}, 1, grey});
      break;
  }
  Draw(f);
  m.smoothing = true;
}

Vec2 GlRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize) {
  return impl->ui.MeasureText(runs, fontSize);
}

// ---- textures --------------------------------------------------------------------------------

namespace {
/// Uploads `pixels` (RGBA, premultiplied, `w` x `h`) as level 0 of the bound texture and every
/// smaller level down to 1 x 1, each the average of the 2 x 2 pixels above it (the last row or
/// column of an odd size folded into its neighbour). Made here rather than by the driver: a
/// software renderer builds a shader for the driver's way for each kind of picture size, tens
/// of milliseconds each.
void UploadWithMipmaps(std::vector<std::uint8_t>& pixels, int w, int h) {
  std::vector<std::uint8_t> next;
  for (int level = 0;; ++level) {
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    if (w == 1 && h == 1) return;
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    next.assign(static_cast<std::size_t>(nw) * nh * 4, 0);
    for (int y = 0; y < nh; ++y)
      for (int x = 0; x < nw; ++x) {
        // The source block: two by two, or three where an odd last row or column joins it.
        const int x0 = x * 2, x1 = std::min(x0 + (x == nw - 1 ? w - x0 : 2), w);
        const int y0 = y * 2, y1 = std::min(y0 + (y == nh - 1 ? h - y0 : 2), h);
        for (int ch = 0; ch < 4; ++ch) {
          unsigned sum = 0;
          for (int sy = y0; sy < y1; ++sy)
            for (int sx = x0; sx < x1; ++sx) sum += pixels[(static_cast<std::size_t>(sy) * w + sx) * 4 + ch];
          const unsigned count = static_cast<unsigned>((x1 - x0) * (y1 - y0));
          next[(static_cast<std::size_t>(y) * nw + x) * 4 + ch] =
              static_cast<std::uint8_t>((sum + count / 2) / count);
        }
      }
    pixels.swap(next);
    w = nw;
    h = nh;
  }
}
}  // namespace

TextureId GlRenderBackend::LoadTexture(const std::string& pngPath) {
  Impl& m = *impl;
  if (auto it = m.texturesByPath.find(pngPath); it != m.texturesByPath.end()) return it->second;
  TextureId id = 0;
  int w = 0, h = 0, channels = 0;
  stbi_uc* rgba = stbi_load(pngPath.c_str(), &w, &h, &channels, 4);
  if (!rgba) {
    lastError = "Failed to load texture '" + pngPath + "': " + stbi_failure_reason() + ".";
  } else {
    // GL's first row is the bottom one, the picture's first row its top: flip while copying,
    // and premultiply alpha to match the UI's blending.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
      const stbi_uc* src = rgba + static_cast<std::ptrdiff_t>(y) * w * 4;
      std::uint8_t* dst = &pixels[static_cast<std::size_t>(h - 1 - y) * w * 4];
      for (int x = 0; x < w; ++x) {
        unsigned a = src[x * 4 + 3];
        for (int ch = 0; ch < 3; ++ch)
          dst[x * 4 + ch] = static_cast<std::uint8_t>((src[x * 4 + ch] * a + 127) / 255);
        dst[x * 4 + 3] = static_cast<std::uint8_t>(a);
      }
    }
    stbi_image_free(rgba);
    GlTexture t{0, w, h};
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    UploadWithMipmaps(pixels, w, h);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m.textures.push_back(t);
    id = static_cast<TextureId>(m.textures.size());
  }
  // A failure is remembered as well: a missing picture costs one try, not one a frame.
  m.texturesByPath.emplace(pngPath, id);
  return id;
}

Vec2 GlRenderBackend::TextureSize(TextureId texture) const {
  if (texture == 0 || texture > impl->textures.size()) return {};
  const GlTexture& t = impl->textures[texture - 1];
  return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

// ---- read-back -------------------------------------------------------------------------------

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  Impl& m = *impl;
  if (!m.screen.HasFrame()) {
    lastError = "No frame has been drawn yet.";
    return false;
  }
  if (!m.screen.Read(m.readBack)) {
    lastError = "glReadPixels failed.";
    return false;
  }
  width = m.screen.Width();
  height = m.screen.Height();
  std::size_t row = static_cast<std::size_t>(width) * 4;
  rgba.resize(row * height);
  for (int y = 0; y < height; ++y)
    std::memcpy(&rgba[static_cast<std::size_t>(y) * row],
                &m.readBack[static_cast<std::size_t>(height - 1 - y) * row], row);
  return true;
}

void GlRenderBackend::SavePng(const std::string& path) {
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  if (!ReadPixels(rgba, w, h))
    throw std::runtime_error("Failed to save screenshot " + Quote(path, QUOTE_NAME_CHARS) + ": " + lastError);
  // Made in memory, then written through OutputFile: a FIFO put in the file's place since the
  // start-up check is refused instead of waited on.
  std::string png;
  auto append = [](void* out, void* data, int size) {
    static_cast<std::string*>(out)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4))
    throw std::runtime_error("Failed to save screenshot " + Quote(path, QUOTE_NAME_CHARS) +
                             ": the PNG could not be made.");
  try {
    OutputFile file(path);
    file.Write(png);
    file.Close();
  } catch (const FileWriteError& e) {
    throw std::runtime_error("Failed to save screenshot " + Quote(path, QUOTE_NAME_CHARS) + ": " + e.what() +
                             ".");
  }
}

void GlRenderBackend::Finish() { glFinish(); }

}  // namespace engine
