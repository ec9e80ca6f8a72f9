// A subscription handle: Dispose() ends what it stands for; empty handles do nothing.
#pragma once

#include <functional>
#include <utility>

namespace engine {

class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}
  Disposable(Disposable&& o) noexcept : onDispose_(std::exchange(o.onDispose_, nullptr)) {}
  Disposable& operator=(Disposable&& o) noexcept {
    if (this != &o) {
      Dispose();
      onDispose_ = std::exchange(o.onDispose_, nullptr);
    }
    return *this;
  }
  Disposable(const Disposable&) = delete;
  Disposable& operator=(const Disposable&) = delete;
  /// Does not dispose: subscriptions live until disposed explicitly or their source ends them.
  ~Disposable() = default;

  void Dispose() {
    if (auto f = std::exchange(onDispose_, nullptr)) f();
  }

 private:
  std::function<void()> onDispose_;
};

}  // namespace engine
