#include "native/launch/loading_screen.h"

#include <algorithm>
#include <cmath>

namespace native {

LoadingLayout LoadingLayoutFor(float w, float h) {
  const float r = w / h;
  LoadingLayout l;
  auto set = [&l](const char* image, float x, float y, float width, float height, float cap) {
    l.background = image;
    l.barX = x;
    l.barY = y;
    l.barWidth = width;
    l.barHeight = height;
    l.valueBar = cap;
  };
  if (std::fabs(r - 0.75f) < 0.01f)
    set("Data/loading/gamelogo_960.jpg", (w - 0.796875f * w) / 2, h - 100, 0.796875f * w, 37.333332f, 15);
  else if (std::fabs(r - 0.563f) < 0.01f)
    set("Data/loading/gamelogo_1136.jpg", (w - 300) / 2, h - 40, 300, 20, 3);
  else
    set("Data/loading/gamelogo_1136.jpg", (w - 300) / 2, h - 20, 300, 20, 0);
  // The bar's centre is put at the frame's top: it rises by half its height.
  l.barY -= l.barHeight / 2;
  l.labelX = l.barX;
  l.labelY = l.barY - 23;
  l.labelWidth = l.barWidth;
  l.labelHeight = 15;
  return l;
}

float ProgressFillWidth(float p, float width, float valueBar) {
  p = std::clamp(p, 0.0f, 1.0f);
  return valueBar + p * (width - 2 * valueBar);
}

LoadingViewController& LoadingViewController::getInstance() {
  static LoadingViewController instance;
  return instance;
}

void LoadingViewController::showUpdateView() {
  LoadingViewController& screen = getInstance();
  screen.label_.clear();
  screen.progress_ = 0;
  screen.shown_ = true;
  ++screen.times_shown_;
  screen.Changed();
}

void LoadingViewController::hideUpdateView() {
  LoadingViewController& screen = getInstance();
  if (!screen.shown_) return;
  screen.shown_ = false;
  screen.Changed();
}

void LoadingViewController::ReSetLoading() {
  label_.clear();
  progress_ = 0;
  Changed();
}

void LoadingViewController::UpdateLabel(const std::string& text) {
  label_ = text;
  Changed();
}

void LoadingViewController::UpdateProgress(double percent) {
  progress_ = std::min(percent / 100, 1.0);
  Changed();
}

void LoadingViewController::Reset() {
  shown_ = false;
  label_.clear();
  progress_ = 0;
  times_shown_ = 0;
  observer_ = nullptr;
}

void LoadingViewController::Changed() {
  if (observer_) observer_(*this);
}

}  // namespace native
