// The game's sound effects as tools/gen_sounds.py writes them, read by the engine's loader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

constexpr const char* SOUND_NAMES[] = {"Decide",   "Cancel", "Inactive", "Operatable", "GoalRed", "GoalGreen",
                                       "GoalBlue", "Result", "Failed",   "Pick",       "Drop",    "Wrong"};

TEST(ShippedSoundsTest, EveryClipIsShortMonoAndLeavesHeadroom) {
  for (const char* name : SOUND_NAMES) {
    SCOPED_TRACE(name);
    const AudioClip clip = AudioClip::Load(std::string(TRIDROP_ASSETS_DIR) + "/Sounds/" + name + ".wav");
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.SampleRate(), 22050);  // all the clips hold is below 11 kHz
    EXPECT_GT(clip.Length(), 0.02);
    EXPECT_LT(clip.Length(), 0.5);
    int peak = 0;
    for (int16_t s : clip.Samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
    // Around -9 dBFS: loud enough to hear, quiet enough that two at once cannot clip.
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    EXPECT_GT(peakDb, -12.0);
    EXPECT_LT(peakDb, -6.0);
    // Faded at both ends: no click when a clip starts or stops.
    EXPECT_EQ(clip.Samples().front(), 0);
    EXPECT_EQ(clip.Samples().back(), 0);
  }
}

TEST(ShippedSoundsTest, EveryClipLoadsByItsResourcePath) {
  Engine engine;
  Resources::SetAssetRoot(TRIDROP_ASSETS_DIR);
  AudioSystem::RegisterClipLoader();
  for (const char* name : SOUND_NAMES) {
    auto clip = Resources::Load<AudioClip>(std::string("Sounds/") + name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.0) << name;
  }
}

}  // namespace
}  // namespace engine
