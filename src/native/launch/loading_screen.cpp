/*
 * Lays out and drives the loading screen. The static showUpdateView finds the controller to
 * present over, builds the views once, clears them and presents; UpdateLabel and UpdateProgress
 * then store the new state, pass it to the views and tell the observer through Changed. The views
 * survive hideUpdateView and are reused by the next show, until Reset drops them.
 */
#include "native/launch/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/debug.h"
#include "native/update/file_util.h"

namespace native {

// Picks measures by the width to height ratio, with a tolerance of 0.01 because real screens only
// come near these ratios. For 320 x 568 the ratio is about 0.5634, so the second case applies:
// barX is 10, barY 528 and then 518 after the shift, and labelY 495.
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
  // The label is 15 high and starts 23 above the bar, which leaves a gap of 8.
  l.labelY = l.barY - 23;
  l.labelWidth = l.barWidth;
  l.labelHeight = 15;
  return l;
}

// Keeps one cap at each end: a bar of 300 with a cap of 3 gives 3 at p = 0, 150 at 0.5 and 297 at
// 1. An empty bar thus still shows its cap.
float ProgressFillWidth(float p, float width, float valueBar) {
  p = std::clamp(p, 0.0f, 1.0f);
  return valueBar + p * (width - 2 * valueBar);
}

namespace {

constexpr const char* kTrack = "Data/loading/loading_background.png";
constexpr const char* kFill = "Data/loading/loading_bar.png";

std::shared_ptr<device::ImageView> BundleImage(device::NativeRect frame, const std::string& relative, const char* name) {
  auto view = std::make_shared<device::ImageView>(frame, relative);
  view->name = name;
  view->file = FileUtil::GetMainBundleFilePath(relative);
  return view;
}

}  // namespace

MyProgress::MyProgress(device::NativeRect frame) : device::View(frame, "MyProgress") {}

void MyProgress::setProgress(float value) {
  const float p = std::min(value, 1.0f);
  // Both pictures are checked before anything changes, so a missing one leaves the views and
  // drawn_ as they were.
  for (const char* image : {kTrack, kFill}) {
    if (!FileUtil::FileExist(FileUtil::GetMainBundleFilePath(image))) {
      engine::Debug::LogWarning(std::string("File does not exist [") + FileUtil::GetMainBundleFilePath(image).string() + "]");
      return;
    }
  }
  const device::NativeRect b = bounds();
  // The pictures are created at the first successful call, the track before the fill so that the
  // fill lies over it.
  if (!track_) {
    track_ = BundleImage(b, kTrack, "progressTrack");
    fill_ = BundleImage({}, kFill, "progressFill");
    AddSubview(track_);
    AddSubview(fill_);
  }
  track_->SetFrame(b);
  fill_->SetFrame({0, 0, ProgressFillWidth(p, b.width, value_bar), b.height});
  drawn_ = p;
}

std::string MyProgress::Describe() const {
  // drawn_ starts at -1, which stands for nothing drawn yet; after that 0.5 adds " 50%".
  if (drawn_ < 0) return View::Describe();
  char text[32];
  std::snprintf(text, sizeof text, " %.0f%%", static_cast<double>(std::max(0.0f, drawn_)) * 100);
  return View::Describe() + text;
}

LoadingViewController& LoadingViewController::getInstance() {
  static LoadingViewController instance;
  return instance;
}

const std::shared_ptr<device::ViewController>& LoadingViewController::controller() {
  if (!controller_) controller_ = std::make_shared<device::ViewController>("LoadingViewController");
  return controller_;
}

void LoadingViewController::viewDidLoad() {
  // showUpdateView calls this every time; the flag prevents a second set of subviews.
  if (loaded_) return;
  loaded_ = true;
  const device::NativeRect screen = device::KeyWindow::Shared().screen();
  const float w = screen.width, h = screen.height;
  char sizes[96];
  std::snprintf(sizes, sizeof sizes, "width=%f,height=%f,rate=%f", static_cast<double>(w), static_cast<double>(h),
                static_cast<double>(h > 0 ? w / h : 0));
  engine::Debug::Log(sizes);
  const LoadingLayout l = LoadingLayoutFor(w, h);
  const std::shared_ptr<device::View>& root = controller()->view();
  root->SetFrame(screen);
  auto background = BundleImage({0, 0, w, h}, l.background, "loadingBackground");
  if (!FileUtil::FileExist(background->file)) background->image.clear();  // a missing logo: an empty background
  root->AddSubview(background);
  uiProgress_ = std::make_shared<MyProgress>(device::NativeRect{l.barX, l.barY + l.barHeight / 2, l.barWidth, l.barHeight});
  uiProgress_->name = "uiProgress";
  uiProgress_->value_bar = l.valueBar;
  uiProgress_->setProgress(0);
  // Centring sets the final position: on 320 x 568 the bar is created at y 528, and a centre at
  // 528 with a height of 20 puts its top at 518, the layout's barY.
  uiProgress_->SetCenter({w / 2, l.barY + l.barHeight / 2});
  root->AddSubview(uiProgress_);
  progressLabel_ = std::make_shared<device::Label>(device::NativeRect{l.labelX, l.labelY, l.labelWidth, l.labelHeight});
  progressLabel_->name = "progressLabel";
  progressLabel_->fontSize = 15;
  root->AddSubview(progressLabel_);
}

std::shared_ptr<device::ViewController> TopmostViewController() {
  device::KeyWindow& key = device::KeyWindow::Shared();
  std::shared_ptr<device::View> window = key.view();
  std::shared_ptr<device::ViewController> root = key.rootViewController();
  // A key window off the normal level is passed over for the first other window at level 0 that
  // has a view; if there is none, the key window stays the choice.
  if (key.level != 0) {
    for (const device::AppWindow& other : device::OtherWindows()) {
      if (other.level != 0 || !other.view) continue;
      window = other.view;
      root = other.root;
      break;
    }
  }
  if (window->subviews().empty()) return nullptr;
  // controller() gives a raw pointer, so shared_from_this is needed to return an owning one.
  if (device::ViewController* owner = window->subviews().front()->controller()) return owner->shared_from_this();
  return root;
}

void LoadingViewController::showUpdateView() {
  LoadingViewController& screen = getInstance();
  const std::shared_ptr<device::ViewController> over = activityViewController();
  screen.viewDidLoad();
  // Clears what an earlier show left behind, and runs even when the screen then cannot be
  // presented. It notifies the observer twice, before shown_ is updated below.
  screen.ReSetLoading();
  if (!over) {
    engine::Debug::LogWarning("the loading screen has no controller to show over");
    return;
  }
  // A screen that is already up is not presented again, but the call still counts in times_shown_
  // and is reported.
  if (!screen.controller()->presenting()) {
    // A controller presents one other at a time, so the flow goes on without the screen; shown_
    // stays unset and a later hideUpdateView does nothing.
    if (over->presented()) {
      engine::Debug::LogWarning("the loading screen cannot show over " + over->name() + ", which presents another");
      return;
    }
    over->Present(screen.controller(), true, nullptr);
  }
  screen.shown_ = true;
  ++screen.times_shown_;
  screen.Changed();
}

void LoadingViewController::hideUpdateView() {
  LoadingViewController& screen = getInstance();
  if (!screen.shown_) return;
  screen.controller()->Dismiss(true, nullptr);
  screen.shown_ = false;
  screen.Changed();
}

void LoadingViewController::ReSetLoading() {
  UpdateLabel("");
  UpdateProgress(0);
}

void LoadingViewController::UpdateLabel(const std::string& text) {
  // The text is stored even before the label exists. viewDidLoad does not copy it into the new
  // label; the reset that follows in showUpdateView brings the two together.
  label_ = text;
  if (progressLabel_) progressLabel_->text = text;
  Changed();
}

void LoadingViewController::UpdateProgress(double percent) {
  // Capped at the top only: 42 gives 0.42 and 150 gives 1. The bar applies its own cap to the
  // value it receives.
  progress_ = std::min(percent / 100, 1.0);
  if (uiProgress_) uiProgress_->setProgress(static_cast<float>(percent / 100));
  Changed();
}

// Returns the instance to its unbuilt state. loaded_ must be cleared along with the controller, or
// the next show would present a new controller with no views in it. The observer is dropped
// without being told of the reset.
void LoadingViewController::Reset() {
  if (controller_) {
    controller_->Dismiss(false, nullptr);
    controller_->view()->RemoveFromSuperview();
  }
  controller_.reset();
  progressLabel_.reset();
  uiProgress_.reset();
  loaded_ = false;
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
