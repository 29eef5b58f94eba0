#pragma once
// The native loading screen the update flow shows over the launch image: the
// logo, a progress bar and a label above it, a view controller presented over
// the topmost one and dismissed by the flow. One instance for the process.
#include <functional>
#include <memory>
#include <string>

#include "device/native_views.h"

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

// The topmost view controller: that of the key window, or of the first
// window at the normal level when the key window is above it; the controller
// whose view is the window's first subview, else the window's root; null for
// an empty window.
std::shared_ptr<device::ViewController> TopmostViewController();

// The bar: the track picture stretched over the view and the fill picture
// over its left part. Both pictures must be in the bundle; without them the
// bar keeps what it showed.
class MyProgress : public device::View {
 public:
  explicit MyProgress(device::NativeRect frame);
  float value_bar = 0;
  void setProgress(float value);
  float drawn() const { return drawn_; }  // the progress the picture shows
  std::string Describe() const override;

 private:
  std::shared_ptr<device::ImageView> track_, fill_;
  float drawn_ = -1;
};

class LoadingViewController {
 public:
  static LoadingViewController& getInstance();

  // Presents the screen (reset to an empty label and bar) over the topmost
  // controller / dismisses it. With no controller to present over nothing shows.
  static void showUpdateView();
  static void hideUpdateView();
  static std::shared_ptr<device::ViewController> activityViewController() { return TopmostViewController(); }

  void ReSetLoading();
  void UpdateLabel(const std::string& text);
  // A percentage, 0 to 100.
  void UpdateProgress(double percent);

  bool shown() const { return shown_; }
  const std::string& label() const { return label_; }
  double progress() const { return progress_; }  // a fraction, as the bar draws it
  int timesShown() const { return times_shown_; }
  // The screen's controller; its views are built when it is first shown.
  const std::shared_ptr<device::ViewController>& controller();

  // Told of every change (the client logs the screen's state).
  void SetObserver(std::function<void(const LoadingViewController&)> observer) { observer_ = std::move(observer); }
  void Reset();

 private:
  void viewDidLoad();
  void Changed();
  std::shared_ptr<device::ViewController> controller_;
  std::shared_ptr<device::Label> progressLabel_;
  std::shared_ptr<MyProgress> uiProgress_;
  bool loaded_ = false;
  bool shown_ = false;
  std::string label_;
  double progress_ = 0;
  int times_shown_ = 0;
  std::function<void(const LoadingViewController&)> observer_;
};

}  // namespace native
