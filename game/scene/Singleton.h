// Holder of one plain object per type, created on first use and kept to the end of the process.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
 public:
  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

  /// The one T, created on first use (under a lock, tested again inside it); a constructor
  /// that throws passes its failure on and leaves the instance unset.
  static T& Instance() {
    if (T* p = instance.load(std::memory_order_acquire)) return *p;
    std::lock_guard lock(syncObj);
    if (!instance.load(std::memory_order_relaxed)) {
      owner().reset(new T());
      instance.store(owner().get(), std::memory_order_release);
    }
    return *instance.load(std::memory_order_relaxed);
  }

 protected:
  Singleton() = default;
  ~Singleton() = default;

  static inline std::atomic<T*> instance{nullptr};
  static inline std::mutex syncObj;

 private:
  static std::unique_ptr<T>& owner() {
    static std::unique_ptr<T> p;
    return p;
  }
};
