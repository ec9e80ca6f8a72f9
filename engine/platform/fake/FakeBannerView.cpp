/*
 * Keeps a copy of each load request under a mutex and raises no event in return.
 */
#include "engine/platform/fake/FakeBannerView.h"

namespace engine {

void FakeBannerView::Load(const AdRequest& request) {
  std::lock_guard lock(mutex_);
  requests_.push_back(request);
}

std::vector<AdRequest> FakeBannerView::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

}  // namespace engine
