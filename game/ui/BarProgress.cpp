/*
 * Init sets the range but leaves the caption alone; SetValue writes it, for example "3/5" for 3
 * with a maximum of 5.
 */
#include "game/ui/BarProgress.h"

#include <string>

void BarProgress::Init(int max) {
  this->max = max;
  slider->SetMinValue(0);
  slider->SetMaxValue(static_cast<float>(max));
  slider->SetValue(0);
}

void BarProgress::SetValue(int v) {
  slider->SetValue(static_cast<float>(v));
  value->SetText(std::to_string(v) + "/" + std::to_string(max));
}
