// The title with the player's progress on the shipped content: where PLAY goes on, the stage
// select, the settings with their sound switch and pages, Esc, and the clears a stage records.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/master/MasterManager.h"
#include "game/save/ProgressStore.h"
#include "game/scene/BackKey.h"
#include "game/sound/SoundManager.h"
#include "game/ui/SettingsView.h"
#include "game/ui/StageSelectView.h"
#include "game/ui/StageTile.h"
#include "game/ui/TextPageView.h"
#include "game/ui/TitleView.h"
#include "game/ui/UIViewManager.h"
#include "tests/content/FlowFixture.h"

namespace {

using State = StageProgress::State;
using Strings = std::vector<std::string>;

// Each accessor looks its view or scene up afresh on every call, so a test can use the same words
// before and after a scene change and reach what is current then.
class TitleProgressTest : public FlowFixture {
 protected:
  ProgressStore& Store() { return ProgressStore::Instance(); }
  TitleScene& Title() { return *Current<TitleScene>(); }
  /// A view the title has opened, found by its name in the view registry.
  template <class T>
  static T& View(const char* name) {
    T* view = UIViewManager::Instance().GetView<T>(name).Get();
    // A reference cannot stand for a view that is not open, so the lookup throws instead;
    // GoogleTest reports the exception as a failure of the running test, with the view's name in
    // it.
    if (!view) throw std::logic_error(std::string("no ") + name + " open");
    return *view;
  }
  TitleView& TitleButtons() { return View<TitleView>("TitleView"); }
  StageSelectView& Select() { return View<StageSelectView>("StageSelectView"); }
  SettingsView& Settings() { return View<SettingsView>("SettingsView"); }
  TextPageView& Page() { return View<TextPageView>("TextPageView"); }
  // Reads the canvas group's alpha and not whether the view exists: the title's views can be found
  // while hidden, as the stage select is before STAGES is pressed.
  static bool Shown(const UIView& view) { return view.canvasGroup->alpha > 0; }

  /// Boots to the title and lets the real-time clock pass a fresh button's debounce.
  void ToTitle() {
    BootToTitle();
    Frames(20);
  }
  /// A tap on a button, then past its debounce.
  void Press(const engine::Component& button) {
    Tap(UiPoint(button));
    Frames(16);
  }
  /// The tile of the stage select showing stage `id`, or null when none is bound to it.
  StageTile* Tile(int id) {
    // Row views are bound to other stages as the list scrolls, so a tile is matched by the stage
    // it shows now, not by its place. Inactive tiles are passed over. A pointer got here may show
    // another stage after a scroll.
    for (const engine::Ref<StageTileRow>& row : *Select().list->itemList)
      for (const engine::Ref<StageTile>& tile : row->tiles)
        if (tile->GetGameObject().ActiveInHierarchy() && tile->stageId == id) return tile.Get();
    return nullptr;
  }
  // Counts a star only when its own object is active and it has the tile's earned colour; each
  // test adds 0 or 1. Three active stars with one in that colour give 1.
  int EarnedStars(const StageTile& tile) {
    int n = 0;
    for (const auto& star : tile.stars)
      n += star->GetGameObject().ActiveSelf() && star->color == tile.starEarned;
    return n;
  }
  // This is the number of stages, yet the tests also use it as the highest id, which holds while
  // the ids run from 1 without a gap.
  int StageIds() { return static_cast<int>(Master::MasterManager::Instance().Stage().GetAll().size()); }
};

// Stages 1, 2 and 4 are recorded and 3 is left out, so the expected 3 tells the first stage not
// cleared from the one after the highest clear, which would be 5.
TEST_F(TitleProgressTest, PlayGoesOnAtTheFirstStageNotClearedAndBeginsAgainOnceEveryOneIs) {
  Store().RecordClear({.id = 1, .stars = 3, .lost = 0});
  Store().RecordClear({.id = 2, .stars = 1, .lost = 9});
  Store().RecordClear({.id = 4, .stars = 2, .lost = 1});
  ToTitle();
  PlayFromTitle();
  EXPECT_EQ(Data().masterStageId, 3);
  ASSERT_TRUE(Game().BackToTitle());
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  // With every id recorded there is no stage left to go on at, and PLAY falls back to stage 1.
  for (int id = 1; id <= StageIds(); ++id) Store().RecordClear({.id = id, .stars = 1, .lost = 0});
  PlayFromTitle();
  EXPECT_EQ(Data().masterStageId, 1) << "all cleared: a new game";
}

// With 1 and 2 cleared, 3 is the open stage and those after it are locked. The records are made
// before the title boots.
TEST_F(TitleProgressTest, TheStageSelectShowsClearedOpenAndLockedStagesAndPlaysTheOneTapped) {
  Store().RecordClear({.id = 1, .stars = 3, .lost = 0});
  Store().RecordClear({.id = 2, .stars = 1, .lost = 9});
  ToTitle();
  EXPECT_FALSE(Shown(Select())) << "hidden until STAGES";
  Press(*TitleButtons().stagesButton);
  ASSERT_TRUE(Shown(Select()));
  const int stages = StageIds();
  // The stars add up over the cleared stages, 3 + 1 = 4, out of three for each stage in the table.
  EXPECT_EQ(Select().summaryText->text(),
            "2 of " + std::to_string(stages) + " cleared, 4 of " + std::to_string(3 * stages) + " stars");
  struct Expected {
    int id;
    bool interactable;
    int stars;
    bool locked;
  };
  // Two cleared stages with different stars, the open one, the first locked one and one further
  // down. Each needs a tile bound to it without scrolling.
  for (const Expected& e :
       {Expected{1, true, 3, false}, Expected{2, true, 1, false}, Expected{3, true, 0, false},
        Expected{4, false, 0, true}, Expected{12, false, 0, true}}) {
    SCOPED_TRACE(e.id);
    StageTile* tile = Tile(e.id);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->number->text(), std::to_string(e.id));
    EXPECT_EQ(tile->button->interactable, e.interactable);
    EXPECT_EQ(EarnedStars(*tile), e.stars);
    EXPECT_EQ(tile->lockIcon->GetGameObject().ActiveSelf(), e.locked);
  }
  EXPECT_EQ(Tile(3)->face->color, Tile(3)->openFace);
  EXPECT_NE(Tile(2)->face->color, Tile(3)->face->color);

  // Drops the sound of the STAGES button, so that the next check sees the locked tile's tap alone.
  played.clear();
  // The button is not interactable, yet the tap is still answered with a sound of its own; the
  // scene must stay the title.
  Press(*Tile(4)->button);
  EXPECT_EQ(TakePlayed(), Strings{"Inactive"}) << "a locked stage only says so";
  EXPECT_NE(Current<TitleScene>(), nullptr);
  Press(*Tile(2)->button);
  EXPECT_EQ(TakePlayed(), Strings{"Decide"});
  ASSERT_TRUE(RunUntil([&] { return Settled<GameScene>() && Game().StateMachine(); }));
  EXPECT_EQ(Data().masterStageId, 2);
}

/// Plays a table of `count` linked stages while it lives, then the shipped one again.
class LongTable {
 public:
  // Writes the table to a file and loads it in place of the shipped one. Each stage names the
  // following id as its next and the last has -1: with 64 stages, 1 leads to 2 and 64 to -1. The
  // process id in the name keeps test processes running side by side off each other's file.
  explicit LongTable(int count)
      : file_(::testing::TempDir() + "tridrop_long_table_" + std::to_string(getpid()) + ".json") {
    std::string text = R"({"masterArray":[)";
    for (int id = 1; id <= count; ++id) {
      text += (id > 1 ? "," : "") + std::string(R"({"id":)") + std::to_string(id) + R"(,"next":)" +
              std::to_string(id < count ? id + 1 : -1) +
              R"(,"totalBall":4,"initOperatableNum":1,"red":2,"redPos":{"x":8,"y":-10,"z":0}})";
    }
    // The stream is a temporary, closed at the end of this statement, so the whole text is on disk
    // before the next line reads it.
    std::ofstream(file_) << text << "]}";
    Master::MasterManager::Instance().InitFromFile(file_);
  }
  // The master data is shared by the whole process, so the shipped table has to come back even
  // when an assertion leaves the test early; otherwise later tests would play the linked stages.
  ~LongTable() {
    Master::MasterManager::Instance().SetStageFileOverride("");
    Master::MasterManager::Instance().Init();
    std::remove(file_.c_str());
  }

 private:
  std::string file_;
};

// The table is swapped and the clears recorded before the title boots, so the stage select opens
// on them. Stars: 40 times 2 is 80, out of 64 times 3, 192.
TEST_F(TitleProgressTest, ALongTableScrollsAndOpensWithItsOpenStageInSight) {
  // Sixty-four stages, the first forty cleared: the open one is far down the list.
  LongTable table(64);
  for (int id = 1; id <= 40; ++id) Store().RecordClear({.id = id, .stars = 2, .lost = 0});
  ToTitle();
  Press(*TitleButtons().stagesButton);
  EXPECT_EQ(Select().summaryText->text(), "40 of 64 cleared, 80 of 192 stars");
  ASSERT_NE(Tile(41), nullptr);
  // The list's middle plus half its window's height gives the top edge, y growing upwards; a tile
  // below that edge has not been scrolled out over the top.
  const float windowTop = UiPoint(*Select().list).y + Select().list->viewportRectTransform->Size().y / 2;
  EXPECT_LT(UiPoint(*Tile(41)).y, windowTop) << "in the window, not above it";
  EXPECT_NE(Tile(37), nullptr) << "the row before it too";
  EXPECT_EQ(Tile(1), nullptr) << "the first rows are out of sight: their views show later rows";
  EXPECT_LE(Select().list->itemList->size(), 12u) << "a few rows of views, not one a row";

  // Drags down the list bring the first rows back.
  const engine::Vec2 from = UiPoint(*Select().list);
  // Pulling the content down by 400 each time moves the list back towards its head; six drags make
  // up to 2400.
  for (int i = 0; i < 6; ++i) Drag(from, from + engine::Vec2{0, -400}, 8);
  Frames(60);
  EXPECT_NE(Tile(1), nullptr);
}

// The checks follow each press with no frame between, so closing takes effect at once. One press
// closes one view, and only a press with nothing left open asks to quit.
TEST_F(TitleProgressTest, EscClosesWhatTheTitleOpenedTopmostFirstAndThenQuits) {
  ToTitle();
  Press(*TitleButtons().settingsButton);
  ASSERT_TRUE(Shown(Settings()));
  Press(*Settings().licenseButton);
  ASSERT_TRUE(Shown(Page()));
  BackKey::Press();
  EXPECT_FALSE(Shown(Page()));
  EXPECT_TRUE(Shown(Settings()));
  BackKey::Press();
  EXPECT_FALSE(Shown(Settings()));
  Press(*TitleButtons().stagesButton);
  ASSERT_TRUE(Shown(Select()));
  BackKey::Press();
  EXPECT_FALSE(Shown(Select()));
  EXPECT_FALSE(engine.QuitRequested());
  BackKey::Press();
  EXPECT_TRUE(engine.QuitRequested());
}

TEST_F(TitleProgressTest, TheSoundSwitchSilencesEverySoundAtOnceAndIsKeptInTheRecord) {
  ToTitle();
  Press(*TitleButtons().settingsButton);
  ASSERT_NE(Settings().soundSwitch.Get(), nullptr);
  EXPECT_TRUE(Settings().soundSwitch->onObject->ActiveSelf()) << "on for a new player";
  played.clear();
  Press(*Settings().soundSwitch->button);
  EXPECT_FALSE(Store().Record().sound);
  EXPECT_TRUE(SoundManager::Instance()->IsMute());
  EXPECT_TRUE(Settings().soundSwitch->offObject->ActiveSelf());
  // Forgets whatever the switch itself played on its way to off; the two presses that follow must
  // add nothing.
  played.clear();
  Press(*Settings().privacyButton);
  Press(*Page().closeButton);
  EXPECT_TRUE(TakePlayed().empty()) << "no button sounds";
  Press(*Settings().soundSwitch->button);
  EXPECT_TRUE(Store().Record().sound);
  EXPECT_FALSE(SoundManager::Instance()->IsMute());
  // The sound must be back on before the switch plays its own, or this list would be empty.
  EXPECT_EQ(TakePlayed(), Strings{"Decide"}) << "turned on, it says so";

  // Off again, it stays off on the next title, with its switch showing so.
  Press(*Settings().soundSwitch->button);
  PlayFromTitle();
  ASSERT_TRUE(Game().BackToTitle());
  ASSERT_TRUE(RunUntil([&] { return Settled<TitleScene>(); }));
  EXPECT_TRUE(SoundManager::Instance()->IsMute());
  // The new title's settings have not been opened here, so the switch is set from the record
  // without waiting for a press.
  EXPECT_TRUE(Settings().soundSwitch->offObject->ActiveSelf());
}

TEST_F(TitleProgressTest, TheLicencePageShowsTheShippedNoticesFromTheirTopAndThePrivacyPageItsStatement) {
  ToTitle();
  Press(*TitleButtons().settingsButton);
  Press(*Settings().licenseButton);
  ASSERT_TRUE(Shown(Page()));
  EXPECT_EQ(Page().titleText->text(), "Licenses");
  const std::vector<TextRowData>& lines = Page().list->dataList;
  // An assertion that stops the test, since front() on an empty list would be undefined.
  ASSERT_GT(lines.size(), 300u);
  EXPECT_EQ(lines.front().text, "Third-party notices for tridrop");
  for (const char* work : {"Bullet", "SDL2", "OpenSSL", "Mbed TLS", "nlohmann-json", "stb", "DejaVu"}) {
    bool named = false;
    // Each row is searched by itself, so a name broken over two rows would not count.
    for (const TextRowData& line : lines) named = named || line.text.find(work) != std::string::npos;
    EXPECT_TRUE(named) << work;
  }
  // size() counts bytes, not characters, so the limit is twice lineChars in bytes.
  for (const TextRowData& line : lines) EXPECT_LE(line.text.size(), 2u * Page().lineChars) << line.text;
  Press(*Page().closeButton);
  EXPECT_FALSE(Shown(Page()));

  // The same page view is filled a second time, so its title, rows and scroll position must all be
  // those of the new text.
  Press(*Settings().privacyButton);
  EXPECT_EQ(Page().titleText->text(), "Privacy");
  EXPECT_EQ(Page().list->headIndex, 0) << "from its top";
  std::string shown;
  // Rows are joined with a space so that a phrase wrapped between two of them is still found.
  for (const TextRowData& line : Page().list->dataList) shown += line.text + " ";
  EXPECT_NE(shown.find("sends nothing"), std::string::npos) << shown;
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(TitleProgressTest, AStageRecordsAClearWithItsStarsWhenItsResultShowsAndAFailureNothing) {
  ToTitle();
  PlayFromTitle();
  // Two balls, both needed: red counted by hand, so the two launched fall away and the count says
  // nothing was lost (launched 2, scored 2).
  Play(Record(40, 4, 2, 2, 2, 0, 0));
  Frames(1);
  Data().AddRed();
  Data().AddRed();
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
  // Stops the test before the next line reads through a null pointer.
  ASSERT_NE(Store().Record().Find(40), nullptr);
  // Id, stars, balls lost. The outer parentheses keep the macro from splitting the braces at their
  // commas.
  EXPECT_EQ(*Store().Record().Find(40), (ClearedStage{40, 3, 0}));

  // A clear with the ad's block out: fewer stars, which do not replace three. The two balls still
  // to launch at the decision fall away in the play-out, which does not count against it.
  Frames(20);
  Tap(UiPoint(*Result()->nextButton));
  Play(Record(41, 4, 4, 1, 2, 0, 0));
  Frames(1);
  // Bringing this block out is what costs the star: the clear below is kept with 2, not 3.
  OperatableManager::Instance()->Activate(1);
  Data().AddRed();
  Data().AddRed();
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
  EXPECT_EQ(*Store().Record().Find(41), (ClearedStage{41, 2, 0}));

  Frames(20);
  Tap(UiPoint(*Result()->nextButton));
  Play(Record(42, -1, 2, 1, 2, 0, 0));
  // No goal is counted, so the result shown is a failure; showing a result does not by itself make
  // a record.
  ASSERT_TRUE(RunUntil([&] { return Result() != nullptr; }));
  EXPECT_EQ(Store().Record().Find(42), nullptr) << "failed";
}

}  // namespace
