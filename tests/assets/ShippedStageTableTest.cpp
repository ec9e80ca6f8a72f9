// The stage table the game ships (assets/MasterData/MasterStage.json), read by the game's loader.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/master/MasterStageCollection.h"
#include "game/master/StageTableCheck.h"

using Master::CheckStageTable;
using Master::MasterStageCollection;

TEST(ShippedStageTable, PassesItsCheckAndPlaysStagesOneToTheLastInOrder) {
  engine::Engine engine;  // for the asset root the game reads from
  engine::CaptureLogSink log;
  auto table =
      MasterStageCollection::LoadFromFile(engine::Resources::AssetPath("MasterData/MasterStage.json"));
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(CheckStageTable(*table), std::vector<std::string>{});

  // Following next from stage 1 visits every stage once and ends at -1.
  std::set<int> seen;
  int id = 1;
  while (id != -1 && !seen.contains(id)) {
    seen.insert(id);
    auto stage = table->Get(id);
    ASSERT_NE(stage, nullptr) << id;
    id = stage->next;
  }
  EXPECT_EQ(id, -1);
  EXPECT_GE(seen.size(), 12u);
  EXPECT_EQ(seen.size(), table->GetAll().size());

  for (const auto& s : table->GetAll()) {
    SCOPED_TRACE("stage " + std::to_string(s->id));
    // A shown goal straight below the launch point would be scored with no help.
    for (auto [target, pos] :
         {std::pair{s->red, s->redPos}, std::pair{s->green, s->greenPos}, std::pair{s->blue, s->bluePos}}) {
      if (target > 0) {
        EXPECT_GE(std::abs(pos.x - s->generateX), 3.5f);
      }
    }
    EXPECT_GE(s->red, 1);  // every stage launches red
    EXPECT_GE(s->initOperatableNum, 1);
  }
  EXPECT_EQ(table->Get(1)->green + table->Get(1)->blue, 0);  // stage 1 teaches with one colour
}
