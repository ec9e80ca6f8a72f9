/*
 * Checks the step that turns the object tree into flat lists for drawing: one entry per outermost
 * visible canvas, each holding its images and texts in drawing order. Tests build a small scene,
 * call Collect and inspect the entries, which carry final screen corners, colours and textures.
 * The same list is handed to every Collect of a test, so a second call shows what is updated, what
 * is remembered and what memory is reused.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCollector.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/AllocationCounter.h"

using engine::Rgba;
using engine::UiImage;
using engine::UiText;

class UiCollectorTest : public UiFixture {
 protected:
  /// A solid image whose red channel names it in the collected items.
  engine::Image& Marked(engine::GameObject& parent, float mark, float x = 0, float y = 0, float w = 10,
                        float h = 10) {
    // The graphic sits on a box of its own, so marks can be nested by passing the object of an
    // earlier one as parent.
    auto& image = Box(parent, "Image", x, y, w, h).AddComponent<engine::Image>();
    image.color = {mark, 0, 0, 1};
    return image;
  }
  // Refills the same list on each call; the steady frame test depends on its memory being kept.
  // The callback stands in for texture loading: it counts its calls and answers 7 for the one
  // known path and 0, meaning no texture, for others.
  void Collect() {
    engine::UiCollector::Collect(frame, [this](const engine::Sprite& s) {
      ++resolves;
      return s.path == "Pictures/Ball" ? engine::TextureId{7} : engine::TextureId{0};
    });
  }
  /// The red marks of one collected canvas's images, in order.
  std::vector<float> Marks(std::size_t canvas) const {
    std::vector<float> out;
    for (const auto& item : frame.at(canvas).items)
      if (auto* image = std::get_if<UiImage>(&item)) out.push_back(image->color.r);
    return out;
  }

  std::vector<engine::UiCanvas> frame;
  int resolves = 0;
};

// Four entries are expected from six canvases: Nested is folded into First, and Hidden is
// disabled. Equal orders, as in First and Second, fall back to the order of creation in the
// hierarchy.
TEST_F(UiCollectorTest, CanvasesBySortingOrderThenHierarchyAndGraphicsDepthFirst) {
  auto& top = MakeCanvas("Top", 100);
  auto& first = MakeCanvas("First", 0);
  auto& second = MakeCanvas("Second", 0);
  auto& bottom = MakeCanvas("Bottom", -5);
  Marked(top, 0.9f);
  auto& parent = Marked(first, 0.1f);
  Marked(parent.GetGameObject(), 0.2f);
  Marked(first, 0.3f);
  Marked(first, 0.35f).GetGameObject().SetActive(false);
  Marked(first, 0.36f).SetEnabled(false);
  // A canvas below another draws inside it, in its place in the hierarchy.
  auto& nested = MakeCanvas("Nested", 500, &first);
  Marked(nested, 0.4f);
  Marked(second, 0.5f);
  Marked(bottom, 0.05f);
  auto& hidden = MakeCanvas("Hidden", 0, &second);
  Marked(hidden, 0.6f);
  // Disabling the canvas component alone, with its object still active, must drop the 0.6 below
  // it.
  hidden.GetComponent<engine::Canvas>()->SetEnabled(false);

  Collect();
  ASSERT_EQ(frame.size(), 4u);
  EXPECT_EQ(Marks(0), (std::vector<float>{0.05f}));
  EXPECT_EQ(Marks(1), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
  EXPECT_EQ(Marks(2), (std::vector<float>{0.5f}));
  EXPECT_EQ(Marks(3), (std::vector<float>{0.9f}));

  // Sorting orders change between frames; the list follows.
  top.GetComponent<engine::Canvas>()->sortingOrder = -10;
  // With First gone, its nested canvas goes too. Top at -10 now comes before Bottom at -5, and
  // Second is last.
  first.SetActive(false);
  Collect();
  ASSERT_EQ(frame.size(), 3u);
  EXPECT_EQ(Marks(0), (std::vector<float>{0.9f}));
  EXPECT_EQ(Marks(1), (std::vector<float>{0.05f}));
}

TEST_F(UiCollectorTest, GroupOpacityMultipliesIntoImagesAndTextRuns) {
  auto& root = engine::GameObject::Create<engine::RectTransform>("UIRoot");
  // This group sits above the canvas, so opacity has to be gathered from beyond the canvas object
  // itself.
  root.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& canvas = MakeCanvas("Canvas", 0, &root);
  auto& panel = Box(canvas, "Panel", 0, 0, 100, 100);
  panel.AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& image = Marked(panel, 0.7f);
  image.color.a = 0.8f;
  auto& text = Box(panel, "Label", 0, 0, 100, 40).AddComponent<engine::Text>();
  text.SetText("a<color=#00FF0080>b</color>");
  text.color = {0, 0, 1, 0.5f};
  Marked(canvas, 0.2f);  // outside the panel: only the outer group

  Collect();
  ASSERT_EQ(frame.size(), 1u);
  const auto& items = frame[0].items;
  ASSERT_EQ(items.size(), 3u);
  // Two nested groups give 0.5 * 0.5 = 0.25, so the image's own 0.8 ends up as 0.2.
  EXPECT_EQ(std::get<UiImage>(items[0]).color, (Rgba{0.7f, 0, 0, 0.8f * 0.25f}));
  const UiText& t = std::get<UiText>(items[1]);
  ASSERT_EQ(t.runs.size(), 2u);
  EXPECT_EQ(t.runs[0].text, "a");
  EXPECT_EQ(t.runs[0].color, (Rgba{0, 0, 1, 0.5f * 0.25f}));
  EXPECT_EQ(t.runs[1].text, "b");
  EXPECT_FLOAT_EQ(t.runs[1].color.g, 1);
  // Three factors meet in the coloured run: the tag's 80 hex (128 / 255), the text's own 0.5 and
  // the groups' 0.25.
  EXPECT_FLOAT_EQ(t.runs[1].color.a, (128 / 255.0f) * 0.5f * 0.25f);
  EXPECT_FLOAT_EQ(std::get<UiImage>(items[2]).color.a, 0.5f);

  // Nothing is sent for what cannot be seen.
  panel.GetComponent<engine::CanvasGroup>()->alpha = 0;
  Collect();
  // The panel's image and label are left out altogether; the image directly on the canvas remains.
  EXPECT_EQ(frame[0].items.size(), 1u);
}

TEST_F(UiCollectorTest, ItemsCarryScreenCornersSpritesFillAndTextLayout) {
  auto& canvas = MakeCanvas("Canvas");
  canvas.AddComponent<engine::CanvasScaler>().referenceResolution = {1080, 1920};
  // Applied by hand because no frame is stepped before collecting. At 0.5 the image's box of
  // 200..600 by 100..160 becomes 100..300 by 50..80 on screen.
  canvas.GetComponent<engine::Canvas>()->ApplyLayout();  // scale 0.5
  auto& image = Marked(canvas, 1, 200, 100, 400, 60);
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "Pictures/Ball";
  sprite->uv = {0.5f, 0, 0.5f, 1};
  image.SetSprite(sprite);
  // Set past full on purpose: the collected item has to carry 1.
  image.fillAmount = 1.5f;
  auto& text = Box(canvas, "Label", 0, 0, 300, 80).AddComponent<engine::Text>();
  text.SetText("Stage 1");
  text.fontSize = 48;
  text.alignment = engine::TextAlign::UpperLeft;
  text.bold = true;

  Collect();
  // The second pass is what makes the count of one lookup below meaningful.
  Collect();
  ASSERT_EQ(frame[0].items.size(), 2u);
  const UiImage& i = std::get<UiImage>(frame[0].items[0]);
  EXPECT_EQ(i.corners, (engine::ScreenQuad{engine::Vec2{100, 50}, {300, 50}, {300, 80}, {100, 80}}));
  EXPECT_EQ(i.texture, 7u);
  EXPECT_EQ(i.uv, sprite->uv);
  EXPECT_FLOAT_EQ(i.fillAmount, 1);
  EXPECT_EQ(resolves, 1) << "a sprite's texture is looked up once";

  const UiText& t = std::get<UiText>(frame[0].items[1]);
  EXPECT_EQ(t.corners, (engine::ScreenQuad{engine::Vec2{0, 0}, {150, 0}, {150, 40}, {0, 40}}));
  EXPECT_EQ(t.layoutSize, (engine::Vec2{300, 80})) << "font size and layout in canvas units";
  EXPECT_FLOAT_EQ(t.fontSize, 48);
  EXPECT_EQ(t.align, engine::TextAlign::UpperLeft);
  ASSERT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.runs[0].text, "Stage 1");
  EXPECT_TRUE(t.runs[0].bold);

  // A new sprite is looked up again; a failed one draws solid.
  auto other = std::make_shared<engine::Sprite>();
  other->path = "Pictures/Missing";
  image.SetSprite(other);
  Collect();
  EXPECT_EQ(std::get<UiImage>(frame[0].items[0]).texture, 0u);
  EXPECT_EQ(resolves, 2);
}

TEST_F(UiCollectorTest, ASteadyFrameAllocatesNothing) {
  auto& back = MakeCanvas("Back", 0);
  auto& front = MakeCanvas("Front", 1);
  for (int i = 0; i < 20; ++i) Marked(back, 0.5f, static_cast<float>(i) * 10, 0);
  auto& label = Box(front, "Label", 0, 0, 300, 80).AddComponent<engine::Text>();
  label.SetText("<color=yellow>a long enough caption to need its own memory</color> and more words after it");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->path = "Pictures/Ball";
  Marked(front, 1).SetSprite(sprite);
  Frames();
  // The first pass may allocate while lists grow, the markup is parsed and the sprite is looked
  // up, so counting starts after it.
  Collect();  // warms the lists up

  long before = AllocationCount();
  Collect();
  Collect();
  EXPECT_EQ(AllocationCount() - before, 0);

  // A changed text is picked up (that frame may allocate).
  label.SetText("<color=red>short</color>");
  Collect();
  const UiText& t = std::get<UiText>(frame[1].items[0]);
  // Neither the old runs nor the old caption may linger after SetText.
  ASSERT_EQ(t.runs.size(), 1u);
  EXPECT_EQ(t.runs[0].text, "short");
  EXPECT_EQ(t.runs[0].color, (Rgba{1, 0, 0, 1}));
}
