#pragma once
// The native loading screen the update flow shows over the launch image: a
// label and a progress bar, presented and dismissed by the flow. One instance
// for the process. Nothing is drawn; what it shows is kept (and logged).
#include <functional>
#include <string>

namespace native {

struct LoadingLayout {
  std::string background;          // bundle path of the logo image
  float barX = 0, barY = 0, barWidth = 0, barHeight = 0;  // the bar's frame after it is centred
  float valueBar = 0;  // the fill's end cap in points
  float labelX = 0, labelY = 0, labelWidth = 0, labelHeight = 0;
};
// The layout for a screen of w x h points.
LoadingLayout LoadingLayoutFor(float w, float h);
// The width of the fill drawn at progress p (a fraction; above 1 draws as 1)
// on a bar `width` wide with an end cap of `valueBar`.
float ProgressFillWidth(float p, float width, float valueBar);

class LoadingViewController {
 public:
  static LoadingViewController& getInstance();

  // Presents the screen (reset to an empty label and bar) / dismisses it.
  static void showUpdateView();
  static void hideUpdateView();
  void ReSetLoading();
  void UpdateLabel(const std::string& text);
  // A percentage, 0 to 100.
  void UpdateProgress(double percent);

  bool shown() const { return shown_; }
  const std::string& label() const { return label_; }
  double progress() const { return progress_; }  // a fraction, as the bar draws it
  int timesShown() const { return times_shown_; }

  // Told of every change (the client logs the screen's state).
  void SetObserver(std::function<void(const LoadingViewController&)> observer) { observer_ = std::move(observer); }
  void Reset();

 private:
  void Changed();
  bool shown_ = false;
  std::string label_;
  double progress_ = 0;
  int times_shown_ = 0;
  std::function<void(const LoadingViewController&)> observer_;
};

}  // namespace native
