#include "game/ui/LoadingSpinner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void LoadingSpinner::OnCreated() {
  imageList = {image0, image1, image2, image3, image4, image5, image6, image7};
}

void LoadingSpinner::SetGroup(float alpha, bool blocksRaycasts, bool interactable) {
  if (engine::CanvasGroup* group = canvasGroup.Get()) {
    group->alpha = alpha;
    group->blocksRaycasts = blocksRaycasts;
    group->interactable = interactable;
  }
}

void LoadingSpinner::SetDot(int index, engine::Rgba color, float scale) {
  if (engine::Image* dot = imageList[index].Get()) {
    dot->color = color;
    dot->GetTransform().SetLocalScale({scale, scale, scale});
  }
}

void LoadingSpinner::Play() {
  if (isPlay) return;
  isPlay = true;
  // Stopped but still running: the animation carries on, or starts over after its fade-out.
  if (!animation.IsDone()) return;
  SetGroup(0, true, false);
  animation = StartTask(Animation());
}

void LoadingSpinner::ForceStop() { isPlay = false; }

void LoadingSpinner::OnDeactivated() {
  isPlay = false;
  SetGroup(0, false, false);
}

engine::Task LoadingSpinner::Animation() {
  const int count = static_cast<int>(imageList.size());
  // One pass per play; a Play during the fade-out of a stop asks for another.
  do {
    for (int i = 0; i < count; ++i) SetDot(i, inactiveColor, 1);
    co_await engine::Seconds(STEP);

    float t = STEP;
    while (t > 0) {
      SetGroup(1 - t / STEP, true, false);
      t -= engine::Time::DeltaTime();
      co_await engine::NextFrame();
    }
    SetGroup(1, false, false);
    currentIndex = 0;

    for (;;) {
      t = STEP;
      if (!isPlay) break;
      // The dot before the head, wrapping from the first to the last.
      const int head = currentIndex;
      const int tail = (count + currentIndex - 1) % count;
      while (t > 0) {
        SetDot(tail, midColor, 1.25f);
        SetDot(head, activeColor, 1.4f);
        t -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
      }
      SetDot(tail, inactiveColor, 1);
      SetDot(head, inactiveColor, 1);
      currentIndex = (currentIndex + 1) % count;
    }

    while (t > 0) {
      SetGroup(t / STEP, false, false);
      t -= engine::Time::DeltaTime();
      co_await engine::NextFrame();
    }
    SetGroup(0, false, false);
    if (isPlay) SetGroup(0, true, false);  // played again: hidden and blocking, as Play leaves it
  } while (isPlay);
}
