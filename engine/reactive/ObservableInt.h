// An int holder that tells subscribers its current value at once and each later change.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Disposable.h"

namespace engine {

class ObservableInt {
 public:
  using Observer = std::function<void(int)>;

  explicit ObservableInt(int initial = 0);
  ~ObservableInt();
  ObservableInt(const ObservableInt&) = delete;
  ObservableInt& operator=(const ObservableInt&) = delete;

  int Value() const { return value_; }
  /// Notifies every subscriber synchronously, unless `v` equals the held value.
  void SetValue(int v);
  ObservableInt& operator=(int v) {
    SetValue(v);
    return *this;
  }
  operator int() const { return value_; }

  /// Delivers the current value at once, then every change. After Dispose() a subscribe
  /// delivers nothing.
  Disposable Subscribe(Observer observer);
  /// Ends every subscription; later changes still update the value but reach nobody.
  void Dispose();
  bool IsDisposed() const { return state_->disposed; }

 private:
  struct Entry {
    std::uint64_t id;
    Observer observer;
    bool removed = false;  ///< disposed; its observer may be the one running, so it stays till the walk ends
  };
  struct State {
    std::vector<Entry> entries;
    std::vector<Entry> pending;  // subscribed during a change
    std::uint64_t nextId = 1;
    int notifying = 0;
    bool disposed = false;
  };

  int value_;
  // Shared with the subscription handles so that a handle outliving the observable is safe.
  std::shared_ptr<State> state_;
};

}  // namespace engine
