/*
 * Builds two progress displays: a login banner with a greeting, a hint and animated dots, and a
 * modal overlay that blocks the screen while work runs. In the banner, each change of account or
 * hint recomputes frames from estimated text widths, and the hint group is always placed under the
 * greeting's current bottom edge. The dots are driven by a chain of delayed main-queue callbacks,
 * which a generation counter cuts off when loading ends. The overlay is one shared object whose
 * loading flag makes repeated starts and stops harmless.
 */
#include "platform_sdk/account/loading_views.h"

#include <algorithm>

#include "device/main_queue.h"

namespace platform_sdk {
namespace {

constexpr const char* kDots = "...";
constexpr double kDotsStep = 0.3;

}  // namespace

// Fills only the first "%@" of the template; a template without one comes back unchanged.
std::string GreetingFor(const std::string& account) {
  std::string text = kGreeting;
  const size_t at = text.find("%@");
  if (at != std::string::npos) text.replace(at, 2, account);
  return text;
}

// An estimate, not a font measurement: one-byte characters count as half the font size, longer
// UTF-8 sequences as the full size. At size 14, "..." gives 3 * 7 = 21 and "正在登录" gives 4 * 14 =
// 56.
float TextWidth(const std::string& text, float fontSize) {
  float width = 0;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length. A stray continuation byte (0x80 to 0xBF) counts as
    // one narrow character, so malformed text still moves the loop forward.
    const size_t len = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    width += len == 1 ? fontSize / 2 : fontSize;
    i += len;
  }
  return width;
}

MutableColorLabel::MutableColorLabel(device::NativeRect frame) : device::Label(frame) {
  name = "colorLabel";
  color = "black";
}

// Splits the greeting into up to three runs, with the account in bold and its own colour. Runs
// before or after the account are added only when they have text, so no run is empty.
std::vector<MutableColorLabel::Run> MutableColorLabel::Runs() const {
  const std::string a = account.value_or("");
  const std::string greeting = GreetingFor(a);
  // The fixed words come first: the account is found at its first occurrence in the whole greeting.
  const size_t at = a.empty() ? std::string::npos : greeting.find(a);
  if (at == std::string::npos) return {{greeting, "Helvetica", nomralTextColor}};
  std::vector<Run> runs;
  if (at > 0) runs.push_back({greeting.substr(0, at), "Helvetica", nomralTextColor});
  runs.push_back({a, "Helvetica-Bold", colorTextColor});
  if (at + a.size() < greeting.size()) runs.push_back({greeting.substr(at + a.size()), "Helvetica", nomralTextColor});
  return runs;
}

QMLoadingView::QMLoadingView() : QMView(device::NativeRect{0, 0, 300, 64}, "QMLoadingView") {
  name = "QMLoadingView";
  blurImageView = std::make_shared<device::ImageView>(device::NativeRect{0, 0, 300, 64});
  blurImageView->name = "blurImageView";
  AddSubview(blurImageView);
  logoImageView = std::make_shared<device::ImageView>(device::NativeRect{8, 8, 0, 0});
  logoImageView->name = "logoImageView";
  AddSubview(logoImageView);
  userLoginInforLabel = std::make_shared<device::Label>(device::NativeRect{20, 8, 260, 24});
  userLoginInforLabel->name = "userLoginInforLabel";
  AddSubview(userLoginInforLabel);
  hintGroup = std::make_shared<device::View>(device::NativeRect{0, 34, 300, 20}, "View");
  hintGroup->name = "loadingHintGroup";
  AddSubview(hintGroup);
  loadingHintLabel = std::make_shared<device::Label>(device::NativeRect{0, 0, 100, 20});
  loadingHintLabel->name = "loadingHintLabel";
  loadingHintLabel->fontSize = 14;
  loadingHintLabel->color = "black";
  loadingPointLabel = std::make_shared<device::Label>(device::NativeRect{100, 0, 20, 20});
  loadingPointLabel->name = "loadingPointLabel";
  loadingPointLabel->color = "black";
  hintGroup->AddSubview(loadingHintLabel);
  hintGroup->AddSubview(loadingPointLabel);
  // Ready: an account of two spaces, the dots' width fixed to "...", the hint group reset.
  LayoutGreeting("  ");
  // The dots' frame must have its final width before resetLoadingLabel, because LayoutHintGroup
  // reads that width back from the frame.
  loadingPointLabel->fontSize = loadingHintLabel->fontSize;
  loadingPointLabel->text = kDots;
  device::NativeRect d = loadingPointLabel->frame();
  loadingPointLabel->SetFrame({d.x, d.y, TextWidth(kDots, loadingPointLabel->fontSize), d.height});
  resetLoadingLabel();
}

QMLoadingView::~QMLoadingView() { ++generation_; }

// The greeting label is drawn clear and serves for measuring and placing; the colorLabel laid over
// its bounds shows the same text in two colours. Width is capped at the view's width less 40, so
// 260 in a 300-wide view, and the height follows from the capped width. The first call, from the
// constructor, creates colorLabel, which the colour setters use without a check.
void QMLoadingView::LayoutGreeting(const std::string& account) {
  device::Label& g = *userLoginInforLabel;
  g.text = GreetingFor(account);
  g.color = "clear";
  g.fontSize = 15;
  g.lines = 0;
  const float parent = frame().width;
  const float width = std::min(TextWidth(g.text, g.fontSize), parent - 40);
  const float height = g.HeightFor(width);
  g.SetFrame({(parent - width) / 2, g.frame().y, width, height});
  if (!colorLabel) {
    colorLabel = std::make_shared<MutableColorLabel>();
    g.AddSubview(colorLabel);
  }
  colorLabel->nomralTextColor = nomral_color_;
  colorLabel->colorTextColor = color_color_;
  colorLabel->SetFrame(g.bounds());
  colorLabel->account = account;
  colorLabel->fontSize = 15;
  colorLabel->lines = 0;
  colorLabel->Redraw();
}

// Centres hint and dots as one block, using the dots' fixed width so that nothing shifts as they
// change. For "正在登录" at size 14 in a 300-wide view: 56 + 21 + 3 = 80 wide, x = 110, dots at 59,
// which leaves a gap of 3 after the hint.
void QMLoadingView::LayoutHintGroup(const std::string& hint) {
  const device::NativeRect g = userLoginInforLabel->frame();
  device::NativeRect group = hintGroup->frame();
  group.y = g.y + g.height;
  loadingHintLabel->text = hint;
  const float hintWidth = TextWidth(hint, loadingHintLabel->fontSize);
  const float dotsWidth = loadingPointLabel->frame().width;
  group.width = hintWidth + dotsWidth + 3;
  group.x = (frame().width - group.width) / 2;
  hintGroup->SetFrame(group);
  loadingHintLabel->SetFrame({0, 0, hintWidth, loadingHintLabel->frame().height});
  device::NativeRect d = loadingPointLabel->frame();
  loadingPointLabel->SetFrame({group.width - dotsWidth, d.y, dotsWidth, d.height});
}

// The hint group is laid out after the greeting because a new account can change the greeting's
// height. No account is remembered as such, but the greeting on screen stays.
void QMLoadingView::setAccount(const std::optional<std::string>& account) {
  account_ = account;
  if (!account) return;
  LayoutGreeting(*account);
  LayoutHintGroup(hintInfor_.value_or(""));
}

// No value keeps the earlier hint, so a hint once set can be replaced but not unset.
void QMLoadingView::setHintInfor(const std::optional<std::string>& hint) {
  if (!hint) return;
  LayoutHintGroup(*hint);
  hintInfor_ = hint;
}

// The colour is also kept in the view, since LayoutGreeting copies it to colorLabel again at each
// new account.
void QMLoadingView::setNomralTextColor(const std::optional<std::string>& color) {
  if (!color) return;
  nomral_color_ = *color;
  colorLabel->nomralTextColor = nomral_color_;
  colorLabel->colorTextColor = color_color_;
  colorLabel->Redraw();
}

void QMLoadingView::setColorTextColor(const std::optional<std::string>& color) {
  if (!color) return;
  color_color_ = *color;
  colorLabel->nomralTextColor = nomral_color_;
  colorLabel->colorTextColor = color_color_;
  colorLabel->Redraw();
}

// A second start while running is ignored; otherwise two callback chains would step the dots at
// double speed.
void QMLoadingView::startLoading() {
  timer_made_ = true;
  if (running_) return;
  running_ = true;
  Schedule(++generation_);
}

// Raising the generation matters when loading restarts within 0.3 seconds: the old callback would
// find running_ true again and go on beside the new chain.
void QMLoadingView::endLoading() {
  running_ = false;
  ++generation_;
  resetLoadingLabel();
}

// Arms one step, which arms the next with the same generation. The callback holds the view weakly,
// so a pending step doesn't keep it alive; the view must be owned by a shared_ptr for the steps to
// run at all.
void QMLoadingView::Schedule(unsigned generation) {
  std::weak_ptr<device::View> weak = weak_from_this();
  device::MainQueue::After(kDotsStep, [weak, generation] {
    auto* v = dynamic_cast<QMLoadingView*>(weak.lock().get());
    if (!v || !v->running_ || v->generation_ != generation) return;
    v->loading();
    v->Schedule(generation);
  });
}

// Cycles "...", "", ".", ".." and back, one step per call. The bound of 3 keeps the copied prefix
// within kDots.
void QMLoadingView::loading() {
  const size_t shown = loadingPointLabel->text.size();
  loadingPointLabel->text = shown < 3 ? std::string(kDots, shown + 1) : std::string();
}

void QMLoadingView::resetLoadingLabel() { LayoutHintGroup(hintInfor_.value_or("正在登录")); }

LoadingLayer& LoadingLayer::sharedInstance() {
  static LoadingLayer layer;
  return layer;
}

LoadingLayer::LoadingLayer() { Reset(); }

// The old shield is detached before it is replaced; left in the window, it would go on covering
// the screen with nothing here able to remove it.
void LoadingLayer::Reset() {
  if (shield_) shield_->RemoveFromSuperview();
  isloading_ = false;
  // A system alert is modal: the clear shield over the whole screen takes every touch.
  shield_ = std::make_shared<device::View>(device::NativeRect{}, "LoadingShield");
  shield_->name = "loadingLayerShield";
  shield_->modal = true;
  alert_ = std::make_shared<device::View>(device::NativeRect{0, 0, 110, 70}, "QMLoadingLayer");
  shield_->AddSubview(alert_);
  alert_->name = "loadingLayer";
  auto title = std::make_shared<device::Label>(device::NativeRect{0, 6, 110, 20}, "处理中");
  title->name = "loadingLayerTitle";
  alert_->AddSubview(title);
  loadingView_ = std::make_shared<device::View>(device::NativeRect{55, 35, 55, 35}, "ActivityIndicator");
  loadingView_->name = "loadingLayerIndicator";
  loadingView_->SetCenter({110 + 55.0f / 2, 70});
  alert_->AddSubview(loadingView_);
}

// Starts are not counted: one stopLoading ends the overlay however many starts came before. The
// shield is sized at each showing, from the screen as it is then.
void LoadingLayer::startLoading() {
  if (isloading_) return;
  isloading_ = true;
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  shield_->SetFrame({0, 0, s.width, s.height});
  alert_->SetCenter({s.width / 2, s.height / 2});
  device::KeyWindow::Shared().view()->AddSubview(shield_);
}

// The flag is tested before any text changes, so a call during loading neither alters the visible
// title nor adds a second status line. The plain startLoading then sets the flag and shows the
// shield.
void LoadingLayer::startLoading(const std::string& title, const std::string& status) {
  if (isloading_) return;
  for (const std::shared_ptr<device::View>& sub : alert_->subviews())
    if (auto label = std::dynamic_pointer_cast<device::Label>(sub); label && label->name == "loadingLayerTitle")
      label->text = title;
  auto line = std::make_shared<device::Label>(device::NativeRect{0, 26, 110, 16}, status);
  line->name = "loadingLayerStatus";
  line->fontSize = 12;
  alert_->AddSubview(line);
  startLoading();
}

void LoadingLayer::stopLoading() {
  if (!isloading_) return;
  isloading_ = false;
  // The loop below walks a copy of the subviews, because removing the status line changes the list
  // it came from.
  shield_->RemoveFromSuperview();
  // The next overlay shows the SDK's own texts unless its caller gives others.
  for (const std::shared_ptr<device::View>& sub : std::vector<std::shared_ptr<device::View>>(alert_->subviews())) {
    if (sub->name == "loadingLayerStatus") sub->RemoveFromSuperview();
    if (auto label = std::dynamic_pointer_cast<device::Label>(sub); label && label->name == "loadingLayerTitle")
      label->text = "处理中";
  }
}

}  // namespace platform_sdk
