// Draws one still with every kind of thing the renderer knows (balls with their marks, blocks,
// cups, a splash, a gauge and captions) and writes it to a PNG: render_sample OUT.png [W H].
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/gl/GlRenderBackend.h"

using namespace engine;

namespace {

const Rgba RED{0.95f, 0.26f, 0.22f};
const Rgba GREEN{0.42f, 0.88f, 0.36f};
const Rgba BLUE{0.13f, 0.3f, 0.86f};
const Rgba GREY{0.56f, 0.57f, 0.6f};

// Corners run from (x, y) along the bottom edge and then around: x, y is the lower left, since the
// canvas has y pointing up. Corners(10, 20, 30, 40) gives (10, 20), (40, 20), (40, 60), (10, 60).
ScreenQuad Corners(float x, float y, float w, float h) {
  return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
}

// Appends to the frame's instances, particles and canvases without clearing them, so it expects a
// fresh frame; a second call on the same one would double everything.
void BuildFrame(RenderFrame& frame, int width, int height) {
  frame.width = width;
  frame.height = height;
  frame.backgroundTop = {0.55f, 0.7f, 0.86f};
  frame.backgroundBottom = {0.93f, 0.9f, 0.84f};
  // Frames y from -25 to 30 on the plane z = 0, with a margin, from in front of it.
  Vec3 eye{0, 2.5f, -112};
  // From 112 units away a 30 degree view spans 2 * 112 * tan 15°, about 60 units: y from roughly
  // -27.5 to 32.5. The gauges' placement further down relies on this, so moving the eye or
  // changing the angle means working out 33.75 again.
  CameraProjection camera =
      CameraProjection::Perspective(eye, Quat::Identity(), 30, 1, 300, {float(width), float(height)});
  frame.camera = {camera.view, camera.projection, eye};

  const float ball = 1.6f;
  struct BallSpec {
    float x, y;
    Rgba color;
    int pattern;
    float spin;
  };
  const BallSpec balls[] = {
      {-1.5f, 27, RED, MeshPattern::Ring, 0},       {1.2f, 22, GREEN, MeshPattern::Stripes, 20},
      {-0.4f, 17, BLUE, MeshPattern::Dots, 40},     {-5, 10, RED, MeshPattern::Ring, 60},
      {4.5f, 8, GREEN, MeshPattern::Stripes, 80},   {8, 2, BLUE, MeshPattern::Dots, 100},
      {-9, 0, RED, MeshPattern::Ring, 120},         {9.5f, -10.3f, BLUE, MeshPattern::Dots, 140},
      {-2.6f, -6, GREEN, MeshPattern::Stripes, 160}};
  for (const BallSpec& b : balls)
    frame.Instances(MeshKind::Sphere)
        .push_back(
            {Mat4::TRS({b.x, b.y, 0}, Quat::Euler(0, 0, b.spin), Vec3::One() * ball), b.color, b.pattern});

  // Blocks at their homes, one pulled up and tilted.
  for (int i = 0; i < 3; ++i)
    frame.Instances(MeshKind::Box)
        .push_back({Mat4::TRS({6.0f * i - 6, -20, 0}, Quat::Identity(), {4.5f, 1.2f, 2}), GREY, 0});
  frame.Instances(MeshKind::Box)
      .push_back({Mat4::TRS({-3, 4, 0}, Quat::Euler(0, 0, -20), {4.5f, 1.2f, 2}), GREY, 0});

  // The gauge loop takes its colours from here by index, so gaugeX, fills and counts must keep
  // this order and length.
  const struct {
    float x;
    Rgba color;
    int pattern;
  } cups[] = {{-10, RED, MeshPattern::Ring}, {0, GREEN, MeshPattern::Stripes}, {10, BLUE, MeshPattern::Dots}};
  for (const auto& c : cups)
    frame.Instances(MeshKind::Cup)
        .push_back({Mat4::TRS({c.x, -13, 0}, Quat::Identity(), {5, 3, 3}), c.color, c.pattern});

  // A splash over the blue cup.
  for (int i = 0; i < 24; ++i) {
    // The angle advances 0.7 radians a drop, about two and a half turns over 24 drops, while the
    // radius cycles through five steps from 0.6 to 1.08, which scatters them instead of drawing a
    // ring.
    float a = float(i) * 0.7f, r = 0.6f + 0.12f * float(i % 5);
    frame.particles.push_back({{10 + r * 2.2f * std::cos(a), -10.5f + r * 1.8f * std::sin(a), -0.5f},
                               0.35f + 0.05f * float(i % 3),
                               BLUE.WithAlpha(0.85f)});
  }

  // Scales by height alone: 960 gives 0.5, and 1080 * s is then 540, the full width of a 9:16
  // picture.
  float s = float(height) / 1920.0f;  // canvas units of a 1080 x 1920 reference
  UiCanvas canvas;
  canvas.items.push_back(UiImage{Corners(40 * s, 1700 * s, 1000 * s, 150 * s), {1, 1, 1, 0.75f}});
  UiText title;
  title.corners = Corners(40 * s, 1700 * s, 1000 * s, 150 * s);
  title.fontSize = 80 * s;
  title.runs = {{"STAGE ", {0.2f, 0.22f, 0.3f}, true}, {"1", RED, true}};
  canvas.items.push_back(title);
  // Gauges over the cups: a track, a fill and the count.
  const float gaugeX[] = {0.5f - 10 / 33.75f, 0.5f, 0.5f + 10 / 33.75f};
  // Worked out by hand from the counts below: 3/5 is 0.6, 1/4 is 0.25, 2/2 is 1. Change both
  // together.
  const float fills[] = {0.6f, 0.25f, 1.0f};
  const char* counts[] = {"3/5", "1/4", "2/2"};
  for (int i = 0; i < 3; ++i) {
    float cx = gaugeX[i] * 1080 * s, y = 700 * s, w = 240 * s, h = 44 * s;
    canvas.items.push_back(UiImage{Corners(cx - w / 2, y, w, h), {0.15f, 0.17f, 0.22f, 0.6f}});
    // Same rectangle as the track; the share filled goes in as the last value instead of narrowing
    // the corners.
    canvas.items.push_back(UiImage{Corners(cx - w / 2, y, w, h), cups[i].color, 0, {0, 0, 1, 1}, fills[i]});
    UiText count;
    count.corners = Corners(cx - w / 2, y + h, w, 60 * s);
    count.fontSize = 48 * s;
    count.runs = {{counts[i], {0.15f, 0.17f, 0.22f}, true}};
    canvas.items.push_back(count);
  }
  UiText version;
  version.corners = Corners(20 * s, 10 * s, 400 * s, 50 * s);
  version.fontSize = 30 * s;
  version.align = TextAlign::LowerLeft;
  version.runs = {{"ver1.0.0", {0.3f, 0.3f, 0.35f}}};
  canvas.items.push_back(version);
  frame.canvases.push_back(std::move(canvas));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: render_sample OUT.png [WIDTH HEIGHT]\n");
    return 2;
  }
  // A size counts only when both numbers are given; a lone width is ignored and 540 x 960 stands.
  int width = argc >= 4 ? std::atoi(argv[2]) : 540;
  int height = argc >= 4 ? std::atoi(argv[3]) : 960;
  try {
    // Declared before the backend, so it is destroyed after it.
    SdlPlatform platform({"render sample", width, height, false});
    GlRenderBackend backend;
    RenderFrame frame;
    BuildFrame(frame, width, height);
    backend.Draw(frame);
    backend.SavePng(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
