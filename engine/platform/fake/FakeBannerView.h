// A banner view of FakeAdSdk: records loads, shows and whether it was destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/BannerView.h"

namespace engine {

// Requests sit behind the mutex, while the show count and the destroyed flag are atomics, so a
// test can read them while another thread makes the calls.
class FakeBannerView : public BannerView {
 public:
  FakeBannerView(std::string unitId, AdSize size, AdPosition position)
      : unitId_(std::move(unitId)), size_(size), position_(position) {}

  // Unit id, size and position do not change after construction, so they are read without the
  // lock.
  const std::string& UnitId() const override { return unitId_; }
  AdSize Size() const override { return size_; }
  AdPosition Position() const override { return position_; }
  void Load(const AdRequest& request) override;
  void Show() override { ++shows_; }
  // Only noted: later loads and shows are still recorded.
  void Destroy() override { destroyed_ = true; }

  std::vector<AdRequest> Requests() const;
  int Shows() const { return shows_; }
  bool Destroyed() const { return destroyed_; }

 private:
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
  mutable std::mutex mutex_;
  std::vector<AdRequest> requests_;  ///< guarded by mutex_
  std::atomic<int> shows_{0};
  std::atomic<bool> destroyed_{false};
};

}  // namespace engine
