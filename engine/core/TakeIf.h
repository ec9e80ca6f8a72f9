// TakeIf: moves the elements of a vector that satisfy a predicate to the end of another vector,
// keeping the order of both.
#pragma once

#include <utility>
#include <vector>

namespace engine {

// Written by hand rather than with std::stable_partition, which asks the heap for a scratch
// buffer: the frame's queues drain every frame and must not allocate.
template <typename T, typename Predicate>
void TakeIf(std::vector<T>& from, std::vector<T>& to, Predicate taken) {
  auto kept = from.begin();
  for (T& item : from) {
    if (taken(std::as_const(item))) {
      to.push_back(std::move(item));
    } else {
      // Not moved onto itself: some libraries' std::function empties itself when move-assigned
      // from itself.
      if (&*kept != &item) *kept = std::move(item);
      ++kept;
    }
  }
  from.erase(kept, from.end());
}

}  // namespace engine
