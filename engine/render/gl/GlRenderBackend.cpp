// Sections: set-up, meshes, particles, UI and text, textures, read-back.
#include "engine/render/gl/GlRenderBackend.h"

#include <GLES3/gl3.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <map>
#include <stdexcept>
#include <unordered_map>

#include "engine/core/OutputFile.h"
#include "engine/core/Quote.h"
#include "engine/core/Utf8.h"
#include "engine/render/MeshGeometry.h"
#include "engine/render/gl/FontFace.h"
#include "engine/render/gl/GlFontAtlas.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlRenderTarget.h"
#include "engine/render/gl/GlShaderSources.h"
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

struct UiVertex {
  float x, y, u, v;
  float r, g, b, a;
  float mode;  ///< 0 solid, 1 image, 2 glyph
};

struct UiBatch {
  GLint first;
  GLsizei count;
  GLuint image;               ///< 0: none sampled yet
  const GlFontAtlas* glyphs;  ///< null: none sampled yet
};

struct MeshBuffers {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
};

struct Texture {
  GLuint name = 0;
  int width = 0, height = 0;
};

// Atlas sizes in pixels: fine steps where a pixel shows, coarse where it does not, so a text
// being scaled by a tween visits a bounded set of atlases.
int FontBucket(float screenPixels) {
  int px = static_cast<int>(std::ceil(screenPixels - 0.01f));
  if (px <= 8) return 8;
  int step = px <= 32 ? 2 : px <= 64 ? 4 : px <= 128 ? 8 : 16;
  return std::min((px + step - 1) / step * step, 256);
}

constexpr float UI_SOLID = 0, UI_IMAGE = 1, UI_GLYPH = 2;

}  // namespace

struct GlRenderBackend::Impl {
  Options options;
  // Read first, so a missing font package is an error at start-up rather than on a caption.
  std::shared_ptr<const FontFace> regularFace = FontFace::Load(options.fontPath);
  std::shared_ptr<const FontFace> boldFace = FontFace::Load(options.boldFontPath);
  GlRenderTarget target;
  GlProgram background{"background", glsl::BACKGROUND_VERTEX, glsl::BACKGROUND_FRAGMENT};
  GlProgram mesh{"mesh", glsl::MESH_VERTEX, glsl::MESH_FRAGMENT};
  GlProgram sphere{"sphere", glsl::SPHERE_VERTEX, glsl::SPHERE_FRAGMENT};
  GlProgram particle{"particle", glsl::PARTICLE_VERTEX, glsl::PARTICLE_FRAGMENT};
  GlProgram ui{"ui", glsl::UI_VERTEX, glsl::UI_FRAGMENT};
  GLuint emptyVao = 0;
  MeshBuffers meshes[MESH_KIND_COUNT];  ///< none for spheres
  GLuint sphereVao = 0, sphereCorners = 0;
  GLuint instanceBuffer = 0;
  GLuint particleVao = 0, particleCorners = 0, particleBuffer = 0;
  GLuint uiVao = 0, uiBuffer = 0;
  GLuint whiteTexture = 0;
  std::vector<InstanceData> instances;
  std::vector<ParticleData> particles;
  std::vector<UiVertex> uiVertices;
  std::vector<UiBatch> uiBatches;
  std::vector<float> lineWidths;                      ///< scratch of the text layout
  std::map<int, std::unique_ptr<GlFontAtlas>> fonts;  ///< by bucket * 2 + bold
  std::unordered_map<std::string, TextureId> texturesByPath;
  std::vector<Texture> textures;  ///< by id - 1
  std::vector<std::uint8_t> readBack;

  explicit Impl(const Options& o) : options(o), target(o.samples) {}

  GlFontAtlas& Font(int bucket, bool bold) {
    auto& slot = fonts[bucket * 2 + (bold ? 1 : 0)];
    if (!slot) slot = std::make_unique<GlFontAtlas>(bold ? boldFace : regularFace, bucket);
    return *slot;
  }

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
  void DrawUi(const RenderFrame& frame);
  void AddImage(const UiImage& image);
  void AddText(const UiText& text);
  /// `image` and `glyphs`: what the quad samples, 0 / null for a unit it does not use.
  void AddQuad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], const Rgba& color, float mode, GLuint image,
               const GlFontAtlas* glyphs);
  /// Widths of the lines of `runs` in layout units into lineWidths; returns the line count.
  int MeasureLines(const std::vector<TextRun>& runs, int bucket, float k);
  /// The one walk over the glyphs of `runs` that drawing and measuring share: each run in its
  /// font at `bucket` pixels, kerning between neighbours of one font, "\n" starting a line.
  /// Pens are in layout units (`k` per atlas pixel), each line's from `lineStart(line)`;
  /// `glyph(font, run, codePoint, pen)` gets each glyph, `lineEnd(pen)` the pen at each line's end.
  template <class LineStart, class OnGlyph, class OnLineEnd>
  void WalkGlyphs(const std::vector<TextRun>& runs, int bucket, float k, LineStart&& lineStart,
                  OnGlyph&& glyph, OnLineEnd&& lineEnd);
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

  glGenVertexArrays(1, &uiVao);
  glBindVertexArray(uiVao);
  glGenBuffers(1, &uiBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
  constexpr auto ustride = static_cast<GLsizei>(sizeof(UiVertex));
  FloatAttribute(0, 2, ustride, offsetof(UiVertex, x));
  FloatAttribute(1, 2, ustride, offsetof(UiVertex, u));
  FloatAttribute(2, 4, ustride, offsetof(UiVertex, r));
  FloatAttribute(3, 1, ustride, offsetof(UiVertex, mode));
  glBindVertexArray(0);

  // Bound wherever a sampler has nothing to show, so no draw samples an unbound unit.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  ui.Use();
  glUniform1i(ui.Uniform("uImage"), 0);
  glUniform1i(ui.Uniform("uGlyphs"), 1);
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
  fonts.clear();
  for (Texture& t : textures) glDeleteTextures(1, &t.name);
  textures.clear();
  for (MeshBuffers& m : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertices);
    glDeleteBuffers(1, &m.indices);
  }
  GLuint buffers[] = {instanceBuffer, sphereCorners, particleCorners, particleBuffer, uiBuffer};
  glDeleteBuffers(5, buffers);
  GLuint arrays[] = {emptyVao, sphereVao, particleVao, uiVao};
  glDeleteVertexArrays(4, arrays);
  glDeleteTextures(1, &whiteTexture);
}

void GlRenderBackend::Draw(const RenderFrame& frame) {
  if (frame.width <= 0 || frame.height <= 0) return;
  Impl& m = *impl;
  m.target.Begin(frame.width, frame.height);
  glDepthMask(GL_TRUE);
  glClearDepthf(1.0f);
  glClear(GL_DEPTH_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  m.DrawBackground(frame);
  Mat4 viewProjection = frame.camera.projection * frame.camera.view;
  m.DrawMeshes(frame, viewProjection);
  m.DrawSpheres(frame, viewProjection);
  m.DrawParticles(frame, viewProjection);
  m.DrawUi(frame);
  glBindVertexArray(0);
  m.target.End();
  if (m.options.present) {
    int w = 0, h = 0;
    if (CurrentWindowSize(w, h)) m.target.BlitTo(0, w, h);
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

// ---- UI and text -----------------------------------------------------------------------------

void GlRenderBackend::Impl::AddQuad(const Vec2 (&corner)[4], const Vec2 (&uv)[4], const Rgba& color,
                                    float mode, GLuint image, const GlFontAtlas* glyphs) {
  // A quad that does not sample a unit joins whatever batch is open, so solid quads and
  // captions between images do not break the batch.
  auto fits = [](auto open, auto wanted) { return !wanted || !open || open == wanted; };
  if (uiBatches.empty() || !fits(uiBatches.back().image, image) || !fits(uiBatches.back().glyphs, glyphs)) {
    uiBatches.push_back({static_cast<GLint>(uiVertices.size()), 0, image, glyphs});
  } else {
    if (image) uiBatches.back().image = image;
    if (glyphs) uiBatches.back().glyphs = glyphs;
  }
  // UI blending is premultiplied, so fading images keep clean edges.
  float r = color.r * color.a, g = color.g * color.a, b = color.b * color.a;
  for (int i : {0, 1, 2, 0, 2, 3})
    uiVertices.push_back({corner[i].x, corner[i].y, uv[i].x, uv[i].y, r, g, b, color.a, mode});
  uiBatches.back().count += 6;
}

void GlRenderBackend::Impl::AddImage(const UiImage& image) {
  float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
  if (fill <= 0 || image.color.a <= 0) return;
  const ScreenQuad& c = image.corners;
  Vec2 corner[4] = {c[0], c[0] + (c[1] - c[0]) * fill, c[3] + (c[2] - c[3]) * fill, c[3]};
  const Rect& r = image.uv;
  Vec2 uv[4] = {
      {r.x, r.y}, {r.x + r.width * fill, r.y}, {r.x + r.width * fill, r.y + r.height}, {r.x, r.y + r.height}};
  if (image.texture != 0 && image.texture <= textures.size())
    AddQuad(corner, uv, image.color, UI_IMAGE, textures[image.texture - 1].name, nullptr);
  else
    AddQuad(corner, uv, image.color, UI_SOLID, 0, nullptr);
}

void GlRenderBackend::Impl::AddText(const UiText& text) {
  const ScreenQuad& c = text.corners;
  Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
  Vec2 size = text.layoutSize;
  if (size.x <= 0 || size.y <= 0) size = {ex.Length(), ey.Length()};
  if (size.x <= 0 || size.y <= 0 || text.fontSize <= 0) return;
  // The atlas is chosen for the size the glyphs take on screen, then mapped to layout units.
  float screenScale = ey.Length() / size.y;
  int bucket = FontBucket(text.fontSize * screenScale);
  float k = text.fontSize / static_cast<float>(bucket);  // layout units per atlas pixel
  GlFontAtlas& regular = Font(bucket, false);

  // Line widths first, for the horizontal alignment.
  int lineCount = MeasureLines(text.runs, bucket, k);

  int column = static_cast<int>(text.align) % 3;  // left, center, right
  int row = static_cast<int>(text.align) / 3;     // upper, middle, lower
  float lineHeight = regular.LineSkip() * k;
  float block = lineHeight * static_cast<float>(lineCount);
  float top = row == 0 ? size.y : row == 1 ? (size.y + block) * 0.5f : block;
  auto lineStart = [&](int line) {
    float w = lineWidths[static_cast<std::size_t>(line)];
    return column == 0 ? 0.0f : column == 1 ? (size.x - w) * 0.5f : size.x - w;
  };
  // Unrotated text at its atlas size is snapped to whole pixels so it stays crisp.
  bool snap = std::fabs(ex.y) < 1e-4f && std::fabs(ey.x) < 1e-4f && std::fabs(ex.x - size.x) < 1e-3f &&
              std::fabs(ey.y - size.y) < 1e-3f && std::fabs(k - 1.0f) < 1e-4f;
  auto toScreen = [&](float u, float v) {
    Vec2 p = c[0] + ex * (u / size.x) + ey * (v / size.y);
    return snap ? Vec2{std::round(p.x), std::round(p.y)} : p;
  };

  float baseline = top - regular.Ascent() * k;
  WalkGlyphs(
      text.runs, bucket, k, lineStart,
      [&](GlFontAtlas& font, const TextRun& run, char32_t cp, float pen) {
        const GlFontAtlas::Glyph& g = font.Get(cp);
        if (g.maxX <= g.minX || g.maxY <= g.minY || run.color.a <= 0) return;
        // Atlas pixels, normalised when drawing: the atlas may still grow during this frame.
        float u0 = static_cast<float>(g.atlasX), u1 = static_cast<float>(g.atlasX + g.maxX - g.minX);
        float vTop = static_cast<float>(g.atlasY), vBottom = static_cast<float>(g.atlasY + g.maxY - g.minY);
        float x0 = pen + static_cast<float>(g.minX) * k, x1 = pen + static_cast<float>(g.maxX) * k;
        float y0 = baseline + static_cast<float>(g.minY) * k, y1 = baseline + static_cast<float>(g.maxY) * k;
        Vec2 corner[4] = {toScreen(x0, y0), toScreen(x1, y0), toScreen(x1, y1), toScreen(x0, y1)};
        Vec2 uv[4] = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
        AddQuad(corner, uv, run.color, UI_GLYPH, 0, &font);
      },
      [&](float) { baseline -= lineHeight; });
}

template <class LineStart, class OnGlyph, class OnLineEnd>
void GlRenderBackend::Impl::WalkGlyphs(const std::vector<TextRun>& runs, int bucket, float k,
                                       LineStart&& lineStart, OnGlyph&& glyph, OnLineEnd&& lineEnd) {
  GlFontAtlas& regular = Font(bucket, false);
  int line = 0;
  float pen = lineStart(0);
  char32_t previous = 0;
  GlFontAtlas* previousFont = nullptr;
  for (const TextRun& run : runs) {
    GlFontAtlas& font = run.bold ? Font(bucket, true) : regular;
    // Kerning pairs only exist within one font.
    if (&font != previousFont) previous = 0;
    previousFont = &font;
    for (std::size_t pos = 0; pos < run.text.size();) {
      char32_t cp = NextCodePoint(run.text, pos);
      if (cp == U'\n') {
        lineEnd(pen);
        pen = lineStart(++line);
        previous = 0;
        continue;
      }
      if (previous) pen += font.Kerning(previous, cp) * k;
      previous = cp;
      glyph(font, run, cp, pen);
      pen += font.Advance(cp) * k;
    }
  }
  lineEnd(pen);
}

void GlRenderBackend::Impl::DrawUi(const RenderFrame& frame) {
  uiVertices.clear();
  uiBatches.clear();
  for (const UiCanvas& canvas : frame.canvases)
    for (const UiItem& item : canvas.items) {
      if (const auto* image = std::get_if<UiImage>(&item))
        AddImage(*image);
      else
        AddText(std::get<UiText>(item));
    }
  if (uiVertices.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  ui.Use();
  glUniform2f(ui.Uniform("uViewport"), static_cast<float>(frame.width), static_cast<float>(frame.height));
  glBindVertexArray(uiVao);
  glBindBuffer(GL_ARRAY_BUFFER, uiBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uiVertices.size() * sizeof(UiVertex)),
               uiVertices.data(), GL_STREAM_DRAW);
  GLint glyphScale = ui.Uniform("uGlyphScale");
  for (const UiBatch& batch : uiBatches) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, batch.image ? batch.image : whiteTexture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, batch.glyphs ? batch.glyphs->Texture() : whiteTexture);
    if (batch.glyphs)
      glUniform2f(glyphScale, 1.0f / static_cast<float>(batch.glyphs->AtlasWidth()),
                  1.0f / static_cast<float>(batch.glyphs->AtlasHeight()));
    glDrawArrays(GL_TRIANGLES, batch.first, batch.count);
  }
  glActiveTexture(GL_TEXTURE0);
  glDepthMask(GL_TRUE);
}

int GlRenderBackend::Impl::MeasureLines(const std::vector<TextRun>& runs, int bucket, float k) {
  lineWidths.clear();
  WalkGlyphs(
      runs, bucket, k, [](int) { return 0.0f; }, [](GlFontAtlas&, const TextRun&, char32_t, float) {},
      [&](float width) { lineWidths.push_back(width); });
  return static_cast<int>(lineWidths.size());
}

Vec2 GlRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize) {
  if (fontSize <= 0) return {};
  int bucket = FontBucket(fontSize);
  float k = fontSize / static_cast<float>(bucket);
  int lines = impl->MeasureLines(runs, bucket, k);
  float widest = *std::max_element(impl->lineWidths.begin(), impl->lineWidths.end());
  return {widest, impl->Font(bucket, false).LineSkip() * k * static_cast<float>(lines)};
}

// ---- textures --------------------------------------------------------------------------------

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
    Texture t{0, w, h};
    glGenTextures(1, &t.name);
    glBindTexture(GL_TEXTURE_2D, t.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glGenerateMipmap(GL_TEXTURE_2D);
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
  const Texture& t = impl->textures[texture - 1];
  return {static_cast<float>(t.width), static_cast<float>(t.height)};
}

// ---- read-back -------------------------------------------------------------------------------

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
  Impl& m = *impl;
  if (!m.target.HasFrame()) {
    lastError = "No frame has been drawn yet.";
    return false;
  }
  if (!m.target.Read(m.readBack)) {
    lastError = "glReadPixels failed.";
    return false;
  }
  width = m.target.Width();
  height = m.target.Height();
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
