// The reactive int the game's counters and gauges are built on: current value at once, changes
// synchronously, equal values silent, dispose ends everything.
#include "engine/reactive/ObservableInt.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Disposable;
using engine::ObservableInt;

TEST(ObservableInt, SubscribingDeliversTheCurrentValueAtOnceThenEachChange) {
  ObservableInt counter(4);
  std::vector<int> seen;
  Disposable subscription = counter.Subscribe([&](int v) { seen.push_back(v); });
  EXPECT_EQ(seen, std::vector<int>{4}) << "inside the Subscribe call";
  counter.SetValue(5);
  counter = 7;
  EXPECT_EQ(seen, (std::vector<int>{4, 5, 7})) << "each change told synchronously";
  counter.SetValue(7);
  EXPECT_EQ(seen.size(), 3u) << "assigning the value it holds tells nobody";
  EXPECT_EQ(counter.Value(), 7);
}

TEST(ObservableInt, DisposingOneSubscriptionOrTheWholeIntStopsTheTelling) {
  ObservableInt counter;
  std::vector<int> first, second;
  Disposable a = counter.Subscribe([&](int v) { first.push_back(v); });
  Disposable b = counter.Subscribe([&](int v) { second.push_back(v); });
  // Ending one subscription must leave the other alone: the change to 1 reaches second but not
  // first.
  a.Dispose();
  counter = 1;
  EXPECT_EQ(first, std::vector<int>{0});
  EXPECT_EQ(second, (std::vector<int>{0, 1}));

  counter.Dispose();
  counter = 2;
  EXPECT_EQ(second, (std::vector<int>{0, 1})) << "disposing ends every subscription";
  EXPECT_EQ(counter.Value(), 2) << "the value still changes";
  std::vector<int> late;
  counter.Subscribe([&](int v) { late.push_back(v); });
  EXPECT_TRUE(late.empty()) << "a disposed int delivers nothing, not even its value";
  b.Dispose();  // safe after the int ended it
}

TEST(ObservableInt, SubscribersMayChangeTheirSubscriptionsWhileBeingTold) {
  ObservableInt counter;
  std::vector<int> added;
  // Both handles are captured by reference, so they are declared before the lambda. During the
  // first call, with value 0, Subscribe has not returned yet and self is still empty, which is why
  // the callback waits for 1 before it disposes.
  Disposable self, addedLater;
  int selfCalls = 0;
  self = counter.Subscribe([&](int v) {
    ++selfCalls;
    if (v == 1) {
      // The callback goes on using its captures after ending its own subscription, so the int has
      // to keep the callable alive until it returns.
      self.Dispose();
      addedLater = counter.Subscribe([&](int w) { added.push_back(w); });
    }
  });
  counter = 1;
  counter = 2;
  EXPECT_EQ(selfCalls, 2) << "told the first value and the change in which it left";
  // The 1 comes from subscribing and the 2 from the next change. A second 1 would mean that the
  // round in progress had also reached the newcomer.
  EXPECT_EQ(added, (std::vector<int>{1, 2})) << "a subscriber added during a change gets its value at once";
}

TEST(ObservableInt, ASubscriberMayDisposeTheWholeIntWhileBeingTold) {
  ObservableInt counter;
  int after = 0;
  counter.Subscribe([&](int v) {
    // The test for 1 lets the delivery of the starting 0 pass, so the int is disposed in the
    // middle of a change and not while still subscribing.
    if (v == 1) counter.Dispose();
  });
  // Subscribed second so that its turn comes after the disposing one; its single call is the
  // starting 0.
  counter.Subscribe([&](int) { ++after; });
  counter = 1;
  counter = 2;
  EXPECT_EQ(after, 1) << "told its first value only: the change that disposed reaches nobody after";
}
