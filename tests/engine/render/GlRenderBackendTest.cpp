// Draws small known frames off screen (SDL_VIDEODRIVER=offscreen, Mesa) and checks pixels.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/render/CameraProjection.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "tests/support/GlContextProbe.h"

using namespace engine;

namespace {

constexpr int W = 96, H = 160;
const Rgba BACKGROUND{0.1f, 0.1f, 0.15f};

struct Pixel {
  int r, g, b, a;
};

class GlRenderBackendTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!support::GlContextAvailable(skipReason)) return;
    // With a context to be had, a platform or back end that fails is a failure, not a skip.
    try {
      platform = std::make_unique<SdlPlatform>(SdlPlatform::Options{"test", W, H, false});
      backend = std::make_unique<GlRenderBackend>();
    } catch (const std::exception& e) {
      backend.reset();
      platform.reset();
      setUpError = e.what();
    }
  }
  static void TearDownTestSuite() {
    backend.reset();
    platform.reset();
  }
  void SetUp() override {
    if (!skipReason.empty()) GTEST_SKIP() << skipReason;
    ASSERT_TRUE(backend) << "the GL back end failed where a GL ES 3.0 context exists: " << setUpError;
  }

  // A flat background, the game camera 40 units in front of the origin.
  static RenderFrame BaseFrame() {
    RenderFrame frame;
    frame.width = W;
    frame.height = H;
    frame.backgroundTop = frame.backgroundBottom = BACKGROUND;
    Vec3 eye{0, 0, -40};
    CameraProjection camera = CameraProjection::Perspective(eye, Quat::Identity(), 30, 1, 100, {W, H});
    frame.camera = {camera.view, camera.projection, eye};
    return frame;
  }

  void Render(const RenderFrame& frame) {
    backend->Draw(frame);
    ASSERT_TRUE(backend->ReadPixels(pixels, width, height)) << backend->LastError();
    ASSERT_EQ(width, frame.width);
    ASSERT_EQ(height, frame.height);
  }

  // x from the left, y from the bottom, as the frame's screen coordinates.
  Pixel At(int x, int y) const {
    const std::uint8_t* p = &pixels[(static_cast<std::size_t>(height - 1 - y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  static bool IsBackground(Pixel p) {
    return std::abs(p.r - 26) <= 2 && std::abs(p.g - 26) <= 2 && std::abs(p.b - 38) <= 2;
  }
  // Bounding box of pixels that differ from the background: {minX, minY, maxX, maxY}, or
  // minX > maxX when there are none.
  std::array<int, 4> InkBox(int x0, int y0, int x1, int y1) const {
    std::array<int, 4> box{x1, y1, x0 - 1, y0 - 1};
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (!IsBackground(At(x, y))) {
          box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
        }
    return box;
  }

  static ScreenQuad Corners(float x, float y, float w, float h) {
    return {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
  }

  static inline std::unique_ptr<SdlPlatform> platform;
  static inline std::unique_ptr<GlRenderBackend> backend;
  static inline std::string skipReason;
  static inline std::string setUpError;
  std::vector<std::uint8_t> pixels;
  int width = 0, height = 0;
};

}  // namespace

TEST_F(GlRenderBackendTest, KnownFrameShowsSphereCornerQuadTextAndBackground) {
  RenderFrame frame = BaseFrame();
  frame.Instances(MeshKind::Sphere)
      .push_back({Mat4::TRS({}, Quat::Identity(), Vec3::One() * 6), {0.9f, 0.1f, 0.1f}, 0});
  UiCanvas canvas;
  canvas.items.push_back(UiImage{Corners(W - 16, H - 16, 16, 16), Rgba::White()});
  UiText text;
  text.corners = Corners(4, 4, 88, 24);
  text.fontSize = 16;
  text.align = TextAlign::MiddleCenter;
  text.runs = {{"Hello", {1, 1, 0}}};
  canvas.items.push_back(text);
  frame.canvases.push_back(canvas);
  Render(frame);

  Pixel centre = At(W / 2, H / 2);
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, centre.r / 3);
  EXPECT_LT(centre.b, centre.r / 3);
  Pixel corner = At(W - 8, H - 8);
  EXPECT_GE(corner.r, 250);
  EXPECT_GE(corner.g, 250);
  EXPECT_GE(corner.b, 250);
  EXPECT_TRUE(IsBackground(At(8, H - 8)));
  EXPECT_TRUE(IsBackground(At(W - 8, 40)));

  // The caption's ink lies inside its rect, and only there.
  auto ink = InkBox(0, 0, W, 40);
  ASSERT_LE(ink[0], ink[2]) << "no text pixels";
  EXPECT_GE(ink[0], 4);
  EXPECT_LE(ink[2], 92);
  EXPECT_GE(ink[1], 4);
  EXPECT_LE(ink[3], 28);
  EXPECT_GT(ink[2] - ink[0], 25);  // five letters at 16 px
  // Centred: the ink's middle sits at the rect's middle.
  EXPECT_NEAR((ink[0] + ink[2]) / 2.0, 48, 3);
  EXPECT_NEAR((ink[1] + ink[3]) / 2.0, 16, 3);
}

TEST_F(GlRenderBackendTest, TextFollowsItsNineWayAlignment) {
  struct Case {
    TextAlign align;
    int column, row;  // 0 left/upper, 1 centre, 2 right/lower
  };
  const Case cases[] = {{TextAlign::UpperLeft, 0, 0},    {TextAlign::UpperRight, 2, 0},
                        {TextAlign::MiddleCenter, 1, 1}, {TextAlign::LowerLeft, 0, 2},
                        {TextAlign::LowerCenter, 1, 2},  {TextAlign::MiddleRight, 2, 1}};
  const float x0 = 8, y0 = 20, w = 80, h = 120;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.align));
    RenderFrame frame = BaseFrame();
    UiText text;
    text.corners = Corners(x0, y0, w, h);
    text.fontSize = 14;
    text.align = c.align;
    text.runs = {{"Ab", Rgba::White()}};
    frame.canvases.push_back({{text}});
    Render(frame);
    auto ink = InkBox(0, 0, W, H);
    ASSERT_LE(ink[0], ink[2]);
    double mx = (ink[0] + ink[2]) / 2.0, my = (ink[1] + ink[3]) / 2.0;
    double wantX = c.column == 0 ? x0 + 8 : c.column == 1 ? x0 + w / 2 : x0 + w - 8;
    double wantY = c.row == 0 ? y0 + h - 9 : c.row == 1 ? y0 + h / 2 : y0 + 9;
    EXPECT_NEAR(mx, wantX, 4);
    EXPECT_NEAR(my, wantY, 4);
  }
}

TEST_F(GlRenderBackendTest, LineBreaksStackLinesDownwardAndMeasureMatchesTheInk) {
  RenderFrame frame = BaseFrame();
  UiText text;
  text.corners = Corners(0, 0, W, H);
  text.fontSize = 20;
  text.align = TextAlign::UpperLeft;
  text.runs = {{"MM", Rgba::White()}, {"M\nM", {0, 1, 0}}};
  frame.canvases.push_back({{text}});
  Render(frame);
  auto ink = InkBox(0, 0, W, H);
  ASSERT_LE(ink[0], ink[2]);
  Vec2 measured = backend->MeasureText(text.runs, 20);
  Vec2 oneLine = backend->MeasureText({{"MMM", {}}}, 20);
  EXPECT_FLOAT_EQ(measured.x, oneLine.x);
  EXPECT_FLOAT_EQ(measured.y, oneLine.y * 2);
  EXPECT_NEAR(ink[2] - ink[0] + 1, measured.x, 4);  // glyph bearings keep ink a little narrower
  // Two lines: the ink reaches down past one line's height, and the second line is green.
  EXPECT_LT(ink[1], H - static_cast<int>(oneLine.y));
  Pixel second{};
  for (int x = ink[0]; x <= ink[0] + 12 && second.g == 0; ++x)
    for (int y = ink[1]; y < ink[1] + 10; ++y)
      if (At(x, y).g > 200) second = At(x, y);
  EXPECT_LT(second.r, 60);
  EXPECT_GT(second.g, 200);
}

TEST_F(GlRenderBackendTest, TextMetricsAreTheFontsRoundedToWholePixels) {
  // DejaVu Sans, 2048 units an em: ascent 1901, descent 483, no line gap, "M" 1767 wide. At 20 px
  // a line is 23.3 px, rounded up to 24; "M" is 17.26 px, rounded to 17.
  EXPECT_EQ(backend->MeasureText({{"M", {}}}, 20), (Vec2{17, 24}));
  EXPECT_EQ(backend->MeasureText({{"MMM\nM", {}}}, 20), (Vec2{51, 48}));
  // The line box is the same for any text, and an empty text still takes one line.
  EXPECT_EQ(backend->MeasureText({{"", {}}}, 20), (Vec2{0, 24}));
}

TEST_F(GlRenderBackendTest, SquashedCornersSquashTheTextLaidOutInItsOwnSize) {
  // A logo turning about its vertical axis: same layout, corners drawn at a third of the width.
  auto inkWidth = [&](float squash) {
    RenderFrame frame = BaseFrame();
    UiText text;
    float w = 90 * squash;
    text.corners = Corners(48 - w / 2, 60, w, 40);
    text.layoutSize = {90, 40};
    text.fontSize = 24;
    text.runs = {{"WIDE", Rgba::White(), true}};
    frame.canvases.push_back({{text}});
    Render(frame);
    auto ink = InkBox(0, 0, W, H);
    EXPECT_NEAR((ink[0] + ink[2]) / 2.0, 48, 2);
    EXPECT_GT(ink[3] - ink[1], 12);  // the height stays
    return ink[2] - ink[0] + 1;
  };
  int full = inkWidth(1);
  int third = inkWidth(1.0f / 3);
  EXPECT_GT(full, 50);
  EXPECT_NEAR(third, full / 3.0, 3);
}

TEST_F(GlRenderBackendTest, GlyphsDrawnBeforeTheAtlasGrowsInTheSameFrameStayRight) {
  GlRenderBackend fresh;  // its atlases start empty
  // Hundreds of distinct letters at one size outgrow the first atlas partway through the frame.
  std::string many;
  for (char32_t cp = 0x100; cp < 0x180; ++cp) {
    many += static_cast<char>(0xC0 | (cp >> 6));
    many += static_cast<char>(0x80 | (cp & 0x3F));
  }
  for (char32_t cp = 0x410; cp < 0x450; ++cp) {
    many += static_cast<char>(0xC0 | (cp >> 6));
    many += static_cast<char>(0x80 | (cp & 0x3F));
  }
  RenderFrame frame = BaseFrame();
  UiText first;
  first.corners = Corners(0, H - 40, W, 40);
  first.fontSize = 24;
  first.runs = {{"AB", Rgba::White()}};
  UiText crowd;
  crowd.corners = Corners(0, 0, W, 30);
  crowd.fontSize = 24;
  crowd.runs = {{many, {1, 1, 1, 0.01f}}};
  frame.canvases.push_back({{first, crowd}});
  auto drawTop = [&] {
    fresh.Draw(frame);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(fresh.ReadPixels(rgba, w, h));
    rgba.resize(static_cast<std::size_t>(w) * 40 * 4);  // the top 40 rows: "AB" only
    return rgba;
  };
  auto growing = drawTop();
  auto settled = drawTop();
  EXPECT_EQ(growing, settled);
}

TEST_F(GlRenderBackendTest, FillAmountDrawsTheLeftPartOnly) {
  RenderFrame frame = BaseFrame();
  UiImage gauge{Corners(10, 50, 60, 20), {0, 1, 0}};
  gauge.fillAmount = 0.25f;
  frame.canvases.push_back({{gauge}});
  Render(frame);
  EXPECT_GT(At(12, 60).g, 250);
  EXPECT_GT(At(23, 60).g, 250);
  EXPECT_TRUE(IsBackground(At(27, 60)));
  EXPECT_TRUE(IsBackground(At(68, 60)));
}

TEST_F(GlRenderBackendTest, LaterCanvasesAndItemsDrawOnTopAndAlphaBlends) {
  RenderFrame frame = BaseFrame();
  frame.canvases.push_back({{UiImage{Corners(0, 0, 50, 50), {1, 0, 0}}}});
  frame.canvases.push_back(
      {{UiImage{Corners(25, 0, 50, 50), {0, 0, 1}}, UiImage{Corners(0, 60, 50, 50), {1, 1, 1, 0.5f}}}});
  Render(frame);
  EXPECT_GT(At(10, 10).r, 250);
  EXPECT_GT(At(30, 10).b, 250);
  EXPECT_LT(At(30, 10).r, 5);
  // Half white over the background: halfway between the two.
  Pixel half = At(10, 80);
  EXPECT_NEAR(half.r, (255 + 26) / 2, 3);
  EXPECT_NEAR(half.b, (255 + 38) / 2, 3);
}

TEST_F(GlRenderBackendTest, NearerMeshHidesFartherOneAndParticlesShowInFront) {
  RenderFrame frame = BaseFrame();
  frame.Instances(MeshKind::Sphere)
      .push_back({Mat4::TRS({}, Quat::Identity(), Vec3::One() * 6), {1, 0, 0}, 0});
  // A grey wall behind the ball, drawn before it (spheres follow the meshes).
  frame.Instances(MeshKind::Box)
      .push_back({Mat4::TRS({0, 0, 6}, Quat::Identity(), {30, 30, 1}), {0.5f, 0.5f, 0.5f}, 0});
  frame.particles.push_back({{0, 10, -1}, 3, {0, 1, 0}});
  Render(frame);
  Pixel centre = At(W / 2, H / 2);
  EXPECT_GT(centre.r, 120);
  EXPECT_LT(centre.g, 30);
  Pixel wall = At(W / 2, H / 2 - 30);
  EXPECT_NEAR(wall.r, wall.g, 8);
  EXPECT_GT(wall.r, 40);
  Vec3 particle =
      CameraProjection{frame.camera.view, frame.camera.projection, {W, H}}.WorldToScreen({0, 10, -1});
  Pixel spot = At(static_cast<int>(particle.x), static_cast<int>(particle.y));
  EXPECT_GT(spot.g, 200);
  EXPECT_LT(spot.r, 120);
}

TEST_F(GlRenderBackendTest, ASlantedMeshEdgeIsSmoothedWhileFlatAreasKeepTheirColour) {
  // An unlit white card turned 12 degrees, as a block is: its top edge steps every few pixels.
  RenderFrame frame = BaseFrame();
  frame.light.color = {0, 0, 0};
  frame.light.ambient = {1, 1, 1};
  frame.Instances(MeshKind::Quad)
      .push_back({Mat4::TRS({0, 0, 0}, Quat::Euler(0, 0, 12), {14, 6, 1}), Rgba::White(), 0});
  // Pixels clearly between the background (26) and the card (255), along the top edge.
  auto between = [&] {
    int count = 0;
    for (int x = 20; x < W - 20; ++x)
      for (int y = H / 2; y < H / 2 + 40; ++y)
        if (int r = At(x, y).r; r > 60 && r < 220) ++count;
    return count;
  };
  GlRenderBackend::Options roughOptions;
  roughOptions.smoothEdges = false;
  GlRenderBackend rough(roughOptions);
  rough.Draw(frame);
  ASSERT_TRUE(rough.ReadPixels(pixels, width, height)) << rough.LastError();
  const int stepped = between();
  const Pixel inside = At(W / 2, H / 2), outside = At(W / 2, H - 10);

  Render(frame);
  EXPECT_LE(stepped, 6) << "drawn without smoothing, an edge pixel is card or background";
  EXPECT_GE(between(), 16) << "smoothed, the steps blend along the edge";
  for (const auto& [where, expected] : {std::pair{At(W / 2, H / 2), inside}, {At(W / 2, H - 10), outside}}) {
    EXPECT_EQ(where.r, expected.r);
    EXPECT_EQ(where.g, expected.g);
    EXPECT_EQ(where.b, expected.b);
  }
}

TEST_F(GlRenderBackendTest, ABallsOutlineIsTheSpheresWithASoftEdgeOfAboutOnePixel) {
  // Unlit, so every pixel inside shows the ball's own colour and the edge shows coverage alone.
  RenderFrame frame = BaseFrame();
  frame.light.color = {0, 0, 0};
  frame.light.ambient = {1, 1, 1};
  const float radius = 3;
  frame.Instances(MeshKind::Sphere)
      .push_back({Mat4::TRS({}, Quat::Identity(), Vec3::One() * (2 * radius)), {0.9f, 0.1f, 0.1f}, 0});
  Render(frame);
  // The cone of rays touching the sphere, seen from 40 units: its radius on screen in pixels.
  CameraProjection camera{frame.camera.view, frame.camera.projection, {W, H}};
  const float outline = radius * 40 / std::sqrt(40.0f * 40 - radius * radius);
  const float expected = camera.WorldToScreen({outline, 0, 0}).x - camera.WorldToScreen({}).x;
  ASSERT_GT(expected, 15);
  // Along the middle row and column: solid red inside, background outside, and between them
  // one or two pixels of partial cover, at the expected distance from the centre.
  for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
    SCOPED_TRACE(std::to_string(dx) + "," + std::to_string(dy));
    int lastSolid = -1, firstBackground = -1, partial = 0;
    for (int i = 0; i < 40; ++i) {
      Pixel p = At(W / 2 + dx * i, H / 2 + dy * i);
      if (IsBackground(p)) {
        if (firstBackground < 0) firstBackground = i;
      } else if (firstBackground < 0) {
        if (std::abs(p.r - 230) <= 3 && p.g <= 28 && p.b <= 28) {
          lastSolid = i;
        } else {
          ++partial;
        }
      }
    }
    EXPECT_GE(partial, 1) << "a hard, stair-stepped edge";
    EXPECT_LE(partial, 3) << "a blurred edge";
    EXPECT_NEAR((lastSolid + firstBackground) / 2.0, expected, 1.5);
  }
}

TEST_F(GlRenderBackendTest, ABallCutByAFaceShowsOnlyItsPartInFrontOfIt) {
  // A wide grey slab whose front face passes 2.5 in front of the ball's centre: only the cap in
  // front of the face shows, a disc smaller than the ball; around it the face hides the rest.
  RenderFrame frame = BaseFrame();
  const float radius = 4, cut = -2.5f;
  frame.Instances(MeshKind::Box)
      .push_back({Mat4::TRS({0, 0, cut + 5}, Quat::Identity(), {30, 30, 10}), {0.5f, 0.5f, 0.5f}, 0});
  frame.Instances(MeshKind::Sphere)
      .push_back({Mat4::TRS({}, Quat::Identity(), Vec3::One() * (2 * radius)), {1, 0, 0}, 0});
  Render(frame);
  CameraProjection camera{frame.camera.view, frame.camera.projection, {W, H}};
  const float capRadius = std::sqrt(radius * radius - cut * cut);
  const float capPixels = camera.WorldToScreen({capRadius, 0, cut}).x - camera.WorldToScreen({0, 0, cut}).x;
  const float ballPixels = camera.WorldToScreen({radius, 0, 0}).x - camera.WorldToScreen({}).x;
  ASSERT_GT(ballPixels - capPixels, 3);
  auto isBall = [](Pixel p) { return p.r > 2 * p.g + 30; };
  for (int i : {0, 4, static_cast<int>(capPixels) - 2}) {
    EXPECT_TRUE(isBall(At(W / 2 + i, H / 2))) << i << " px right of the centre";
    EXPECT_TRUE(isBall(At(W / 2, H / 2 - i))) << i << " px below the centre";
  }
  const int hidden = static_cast<int>(std::round((capPixels + ballPixels) / 2));
  EXPECT_FALSE(isBall(At(W / 2 + hidden, H / 2))) << hidden << " px right of the centre";
  EXPECT_FALSE(isBall(At(W / 2, H / 2 - hidden))) << hidden << " px below the centre";
  EXPECT_NEAR(At(W / 2 + hidden, H / 2).r, At(W / 2 + hidden, H / 2).g, 8);  // the slab's grey
}

TEST_F(GlRenderBackendTest, LightFromAboveLightsUpwardFacesMore) {
  RenderFrame frame = BaseFrame();
  frame.light.direction = {0, -1, 0.3f};
  frame.Instances(MeshKind::Sphere)
      .push_back({Mat4::TRS({0, 4, 0}, Quat::Identity(), Vec3::One() * 6), {0.8f, 0.8f, 0.8f}, 0});
  // A flat slab tilted towards the camera, so its long top face shows.
  frame.Instances(MeshKind::Box)
      .push_back({Mat4::TRS({0, -6, 0}, Quat::Euler(-60, 0, 0), {8, 0.5f, 8}), {0.8f, 0.8f, 0.8f}, 0});
  Render(frame);
  CameraProjection camera{frame.camera.view, frame.camera.projection, {W, H}};
  Vec3 top = camera.WorldToScreen({0, 6.4f, -1});
  Vec3 bottom = camera.WorldToScreen({0, 1.6f, -1});
  EXPECT_GT(At(int(top.x), int(top.y)).r, At(int(bottom.x), int(bottom.y)).r + 40);
  // The slab's top face points up and towards the camera: lit nearly fully.
  Vec3 slab = camera.WorldToScreen({0, -6, -0.3f});
  Pixel lit = At(int(slab.x), int(slab.y));
  EXPECT_GT(lit.r, At(int(bottom.x), int(bottom.y)).r);
}

TEST_F(GlRenderBackendTest, EachMarkChangesTheBallsFaceDifferently) {
  // The same red ball with each mark: the marks must be visible and tell apart.
  std::vector<std::vector<std::uint8_t>> faces;
  for (int pattern = MeshPattern::None; pattern <= MeshPattern::Dots; ++pattern) {
    RenderFrame frame = BaseFrame();
    frame.Instances(MeshKind::Sphere)
        .push_back({Mat4::TRS({}, Quat::Identity(), Vec3::One() * 10), {0.9f, 0.15f, 0.15f}, pattern});
    Render(frame);
    faces.push_back(pixels);
  }
  auto differing = [&](int a, int b) {
    int count = 0;
    for (std::size_t i = 0; i < faces[a].size(); i += 4)
      if (std::abs(faces[a][i + 1] - faces[b][i + 1]) > 60) ++count;  // marks lift green a lot
    return count;
  };
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b) {
      SCOPED_TRACE(std::to_string(a) + " vs " + std::to_string(b));
      EXPECT_GT(differing(a, b), 60);
    }
}

TEST_F(GlRenderBackendTest, TexturesLoadOncePerPathMapUprightAndFailCleanly) {
  auto dir = std::filesystem::temp_directory_path() / ("gl_render_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // 2 x 2 picture: top row red, green; bottom row blue, white (rows stored top first).
  std::uint8_t rgba[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba, 2, 2, 32, 8, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(surface, nullptr);
  std::string path = (dir / "quads.png").string();
  ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
  SDL_FreeSurface(surface);

  TextureId id = backend->LoadTexture(path);
  ASSERT_NE(id, 0u) << backend->LastError();
  EXPECT_EQ(backend->LoadTexture(path), id);
  EXPECT_EQ(backend->TextureSize(id), (Vec2{2, 2}));
  EXPECT_EQ(backend->LoadTexture((dir / "missing.png").string()), 0u);
  EXPECT_NE(backend->LastError().find("missing.png"), std::string::npos);
  std::string broken = (dir / "broken.png").string();
  std::ofstream(broken) << "\x89PNG\r\n\x1a\n but no picture follows";
  EXPECT_EQ(backend->LoadTexture(broken), 0u);
  EXPECT_NE(backend->LastError().find("Failed to load texture '" + broken + "'"), std::string::npos)
      << backend->LastError();

  RenderFrame frame = BaseFrame();
  frame.canvases.push_back({{UiImage{Corners(0, 0, 80, 80), Rgba::White(), id}}});
  Render(frame);
  // Linear filtering blends near the middle; the quadrants' outer corners keep their colour.
  auto near = [](Pixel p, int r, int g, int b) {
    return std::abs(p.r - r) < 40 && std::abs(p.g - g) < 40 && std::abs(p.b - b) < 40;
  };
  EXPECT_TRUE(near(At(3, 76), 255, 0, 0));      // top left
  EXPECT_TRUE(near(At(76, 76), 0, 255, 0));     // top right
  EXPECT_TRUE(near(At(3, 3), 0, 0, 255));       // bottom left
  EXPECT_TRUE(near(At(76, 3), 255, 255, 255));  // bottom right
  std::filesystem::remove_all(dir);
}

TEST_F(GlRenderBackendTest, APictureDrawnSmallShowsTheAverageOfItsPixels) {
  auto dir = std::filesystem::temp_directory_path() / ("gl_mips_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Black and white checkers, of an even and of an odd size: drawn a few pixels wide, every
  // pixel must show their grey average, which only a whole, right chain of smaller levels gives
  // (without one the nearest level's black or white shows, or nothing at all).
  const struct { int w, h; } sizes[] = {{64, 64}, {45, 27}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(std::to_string(size.w) + "x" + std::to_string(size.h));
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.w) * size.h * 4, 255);
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x)
        for (int ch = 0; ch < 3; ++ch)
          rgba[(static_cast<std::size_t>(y) * size.w + x) * 4 + ch] = (x + y) % 2 ? 255 : 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), size.w, size.h, 32, size.w * 4,
                                                              SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    const std::string path = (dir / ("checker" + std::to_string(size.w) + ".png")).string();
    ASSERT_EQ(IMG_SavePNG(surface, path.c_str()), 0);
    SDL_FreeSurface(surface);
    const TextureId id = backend->LoadTexture(path);
    ASSERT_NE(id, 0u) << backend->LastError();

    RenderFrame frame = BaseFrame();
    frame.canvases.push_back({{UiImage{Corners(10, 10, 6, 6), Rgba::White(), id}}});
    Render(frame);
    for (int y = 11; y < 15; ++y)
      for (int x = 11; x < 15; ++x) {
        const Pixel p = At(x, y);
        EXPECT_NEAR(p.r, 128, 24) << x << ", " << y;
        EXPECT_NEAR(p.g, p.r, 2);
      }
  }
  std::filesystem::remove_all(dir);
}

TEST_F(GlRenderBackendTest, SavedPngHoldsTheFrameTopRowFirst) {
  RenderFrame frame = BaseFrame();
  frame.canvases.push_back({{UiImage{Corners(0, H - 10, W, 10), {1, 0, 0}}}});  // a red top band
  Render(frame);
  auto path = std::filesystem::temp_directory_path() / ("gl_shot_" + std::to_string(::getpid()) + ".png");
  backend->SavePng(path.string());
  SDL_Surface* loaded = IMG_Load(path.string().c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  EXPECT_EQ(rgba->w, W);
  EXPECT_EQ(rgba->h, H);
  const auto* first = static_cast<const std::uint8_t*>(rgba->pixels);
  const auto* last = first + static_cast<std::ptrdiff_t>(H - 1) * rgba->pitch;
  EXPECT_GT(first[0], 250);
  EXPECT_LT(first[1], 5);
  EXPECT_NEAR(last[0], 26, 2);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  std::filesystem::remove(path);
  EXPECT_THROW(backend->SavePng("/nonexistent-dir/shot.png"), std::runtime_error);
}

TEST_F(GlRenderBackendTest, NothingToReadBeforeTheFirstFrame) {
  GlRenderBackend fresh;
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  EXPECT_FALSE(fresh.ReadPixels(rgba, w, h));
  EXPECT_FALSE(fresh.LastError().empty());
}
