// The hand-off of work from other threads to the main thread's frame loop.
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Tasks.h"
#include "engine/core/Time.h"
#include "tests/support/BrowserBuild.h"
#include "tests/support/EngineFixture.h"

namespace {

class MainThreadQueueTest : public EngineFixture {
 protected:
  // The base fixture is built first, so its engine exists here. AddSystem takes ownership and
  // hands back a reference, which stays good for as long as the fixture's engine holds the queue.
  MainThreadQueueTest() : queue(engine.AddSystem(std::make_unique<engine::MainThreadQueue>())) {}

  engine::MainThreadQueue& queue;
  const std::thread::id mainThread = std::this_thread::get_id();
};

// A coroutine keeps these two references across its suspension, so the caller's vector and counter
// must still exist when the next frame resumes it.
engine::Task ReadAfterOneFrame(const std::vector<int>& ran, std::size_t& seen) {
  co_await engine::NextFrame();
  seen = ran.size();
}

}  // namespace

TEST_F(MainThreadQueueTest, JobsFromOtherThreadsRunOnTheMainThreadBeforeThatFramesTasks) {
  SKIP_IN_BROWSER_BUILD("threads");
  std::vector<int> ran;
  bool allOnMain = true;
  // 99 is neither 0 nor the 200 jobs expected, so a task that never resumed cannot pass for one
  // that read a count.
  std::size_t seenByTask = 99;
  engine::Tasks::Run(ReadAfterOneFrame(ran, seenByTask));

  constexpr int THREADS = 4, JOBS = 50;
  std::vector<std::thread> threads;
  for (int t = 0; t < THREADS; ++t)
    threads.emplace_back([&, t] {
      // Thread 2's job 7 posts 2007. With fewer than 1000 jobs a thread, v / 1000 gives the thread
      // back and larger values mean later jobs.
      for (int j = 0; j < JOBS; ++j)
        queue.Post([&, value = t * 1000 + j] {
          // Neither the flag nor the vector is locked; that holds only because the jobs run on one
          // thread, after the posting threads have been joined.
          allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
          ran.push_back(value);
        });
    });
  for (auto& th : threads) th.join();
  EXPECT_TRUE(ran.empty()) << "nothing runs outside the frame loop";

  Frames(1);
  ASSERT_EQ(ran.size(), static_cast<std::size_t>(THREADS * JOBS));
  EXPECT_TRUE(allOnMain);
  EXPECT_EQ(seenByTask, ran.size()) << "the frame's task step sees what the queue handed over";
  // Each thread's jobs keep their order.
  for (int t = 0; t < THREADS; ++t) {
    // Only the order within one thread is checked, since posts of different threads may interleave
    // freely.
    int last = -1;
    for (int v : ran)
      if (v / 1000 == t) {
        EXPECT_GT(v, last);
        last = v;
      }
  }
}

TEST_F(MainThreadQueueTest, DelayedJobRunsInTheFrameItsRealTimeIsReached) {
  // Headless clock: 1/30 s a frame, so 0.2 s is exactly 6 frames, also at time scale 0.
  engine::Time::SetTimeScale(0);
  Frames(3);
  const double posted = engine::Time::Realtime();
  double ranAt = -1;
  queue.PostAfter(0.2, [&] { ranAt = engine::Time::Realtime(); });
  // Five frames come to about 0.167 s, still short of 0.2 s.
  Frames(5);
  EXPECT_EQ(ranAt, -1);
  Frames(1);
  EXPECT_NEAR(ranAt - posted, 0.2, 1e-9);
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_F(MainThreadQueueTest, DelayedJobsDueTogetherRunInPostingOrder) {
  std::string order;
  queue.PostAfter(0.1, [&] { order += "a"; });
  queue.Post([&] { order += "b"; });
  // Due earlier, but both fall due in frame 3 (0.1 s): the one posted first runs first.
  queue.PostAfter(0.09, [&] { order += "c"; });
  // Two frames reach about 0.067 s, before either delay, so only the undelayed job has run.
  Frames(2);
  EXPECT_EQ(order, "b");
  Frames(1);
  EXPECT_EQ(order, "bac");
}

TEST_F(MainThreadQueueTest, AFailingJobIsLoggedAndTheOthersStillRun) {
  int ran = 0;
  // One standard exception, whose text is logged, and one thrown int, which has no text to show.
  queue.Post([] { throw std::runtime_error("Failed to handle the event: broken."); });
  queue.Post([] { throw 42; });
  queue.Post([&] { ++ran; });
  Frames(1);
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"MainThreadQueue: Failed to handle the event: broken.",
                                      "MainThreadQueue: unknown failure"}));
}

TEST_F(MainThreadQueueTest, AJobPostedByAJobWaitsForTheNextFrame) {
  int runs = 0;
  // The lambda names itself, which needs a declared type; auto could not be used in its own
  // initializer.
  std::function<void()> again = [&] {
    ++runs;
    queue.Post(again);
  };
  queue.Post(again);
  // A queue that drained until empty would never leave this frame, as the job keeps posting
  // itself.
  Frames(1);
  EXPECT_EQ(runs, 1);
  Frames(2);
  EXPECT_EQ(runs, 3);
}
