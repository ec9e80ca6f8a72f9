// UiEvent: a widget's list of listeners (a button's onClick, a slider's onValueChanged).
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }

  /// Calls the listeners in the order added. One added during the call waits for the next call;
  /// a listener may clear the list while it runs.
  void Invoke(Args... args) const {
    const std::size_t n = listeners_.size();
    for (std::size_t i = 0; i < n && i < listeners_.size(); ++i) {
      Listener call = listeners_[i];  // a copy: the listener may remove itself
      if (call) call(args...);
    }
  }

 private:
  std::vector<Listener> listeners_;
};

}  // namespace engine
