#include "engine/reactive/ObservableInt.h"

#include <algorithm>

namespace engine {

ObservableInt::ObservableInt(int initial) : value_(initial), state_(std::make_shared<State>()) {}

ObservableInt::~ObservableInt() { Dispose(); }

void ObservableInt::SetValue(int v) {
  if (v == value_) return;
  value_ = v;
  if (state_->disposed) return;
  // Subscribers may subscribe or unsubscribe while being told: new entries wait for the next
  // change, removed ones are marked during the walk (the running observer may be one of them,
  // so none is destroyed under it) and dropped after it. No copies, so a change allocates nothing.
  std::shared_ptr<State> state = state_;
  ++state->notifying;
  const std::size_t n = state->entries.size();
  for (std::size_t i = 0; i < n && !state->disposed; ++i) {
    if (!state->entries[i].removed) state->entries[i].observer(v);
  }
  if (--state->notifying == 0) {
    std::erase_if(state->entries, [](const Entry& e) { return e.removed; });
    if (!state->disposed)
      for (Entry& e : state->pending) state->entries.push_back(std::move(e));
    state->pending.clear();
  }
}

Disposable ObservableInt::Subscribe(Observer observer) {
  if (state_->disposed || !observer) return {};
  std::uint64_t id = state_->nextId++;
  Observer first = observer;
  // While a change is being told the entry list must not move under the running observer.
  (state_->notifying ? state_->pending : state_->entries).push_back({id, std::move(observer)});
  first(value_);
  std::weak_ptr<State> weak = state_;
  return Disposable([weak, id] {
    auto s = weak.lock();
    if (!s) return;
    for (Entry& e : s->entries)
      if (e.id == id) e.removed = true;
    std::erase_if(s->pending, [id](const Entry& e) { return e.id == id; });
    if (s->notifying == 0) std::erase_if(s->entries, [](const Entry& e) { return e.removed; });
  });
}

void ObservableInt::Dispose() {
  state_->disposed = true;
  state_->pending.clear();
  if (state_->notifying == 0) {
    state_->entries.clear();
  } else {
    for (Entry& e : state_->entries) e.removed = true;
  }
}

}  // namespace engine
