/*
 * Keeps an in-memory tree of views and controllers, plays user input into it and reads it back as
 * text or as a list. A parent owns its subviews through shared pointers, while the links back to
 * the superview and the presenting controller are raw and are cleared when the other end goes.
 * Searches, taps and descriptions start from the one KeyWindow and go through Walk, so they agree
 * on what is shown. Timed work goes through MainQueue, so callbacks for animations and
 * presentations run only when that queue is turned.
 */
#include "device/native_views.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "device/main_queue.h"

namespace device {
namespace {

std::string FrameText(NativeRect r) {
  char text[96];
  std::snprintf(text, sizeof text, "(%g,%g %gx%g)", static_cast<double>(r.x), static_cast<double>(r.y),
                static_cast<double>(r.width), static_cast<double>(r.height));
  return text;
}

// Counts UTF-8 characters by skipping continuation bytes, which have the form 10xxxxxx. For the
// bytes C3 A9 only C3 counts, giving 1.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Visits a view before its subviews and siblings in list order, so a later visit lies further in
// front. Offsets add up on the way down: a subview at (5,5) in a view at (10,20) is reported at
// (15,25). A hidden view cuts off its whole branch. The visitor must not change the tree, since
// the subview list is being iterated.
void Walk(const std::shared_ptr<View>& view, float ox, float oy, int depth,
          const std::function<void(const std::shared_ptr<View>&, NativeRect, int)>& visit) {
  if (view->hidden) return;
  const NativeRect f = view->frame();
  const NativeRect w{ox + f.x, oy + f.y, f.width, f.height};
  visit(view, w, depth);
  for (const auto& sub : view->subviews()) Walk(sub, w.x, w.y, depth + 1, visit);
}

}  // namespace

View::View(NativeRect frame, std::string kind) : kind_(std::move(kind)), frame_(frame) {}

View::~View() {
  // A subview held elsewhere can outlive this view, so its raw back pointer must not be left
  // dangling.
  for (const auto& sub : subviews_) sub->superview_ = nullptr;
}

void View::AddSubview(const std::shared_ptr<View>& view) {
  if (!view || view.get() == this) return;
  // `view` may refer to the very entry in the old parent's list that is about to be erased, so a
  // copy is held across the move. Adding a view again to the same parent brings it to the front.
  std::shared_ptr<View> keep = view;
  keep->RemoveFromSuperview();
  keep->superview_ = this;
  subviews_.push_back(std::move(keep));
}

void View::RemoveFromSuperview() {
  View* parent = superview_;
  if (!parent) return;
  // The erase below may drop the last reference to this view, so its own field is cleared first
  // and the lambda compares addresses only.
  superview_ = nullptr;
  auto& list = parent->subviews_;
  list.erase(std::remove_if(list.begin(), list.end(), [this](const std::shared_ptr<View>& v) { return v.get() == this; }),
             list.end());
}

bool View::OnScreen() const {
  const View* top = this;
  while (top->superview_) top = top->superview_;
  return top == KeyWindow::Shared().view().get();
}

void View::EndEditing() {
  // EndEditing is not virtual: the cast picks TextField's own version, which ends just that field,
  // while the loop below calls this one again for each subview.
  if (auto* field = dynamic_cast<TextField*>(this)) field->EndEditing();
  const std::vector<std::shared_ptr<View>> subs = subviews_;  // a delegate may change the tree
  for (const auto& sub : subs) sub->EndEditing();
}

void View::AddAnimation(const std::string& key, NativeAnimation animation) {
  animations_.erase(std::remove(animations_.begin(), animations_.end(), key), animations_.end());
  animations_.push_back(key);
  // Callbacks run only while the number they captured is still current. If one animation is added
  // as generation 1 and RemoveAllAnimations moves the count to 2, its start and stop both do
  // nothing. The weak pointer also lets the view die meanwhile, and a view not owned by a
  // shared_ptr gets no callbacks.
  const unsigned generation = ++animation_generation_;
  presented_alpha_ = animation.fromAlpha;
  presented_scale_ = animation.fromScale;
  std::weak_ptr<View> weak = weak_from_this();
  auto alive = [weak, generation]() -> std::shared_ptr<View> {
    std::shared_ptr<View> v = weak.lock();
    return v && v->animation_generation_ == generation ? v : nullptr;
  };
  MainQueue::Post([alive, start = std::move(animation.didStart)] {
    if (alive() && start) start();
  });
  MainQueue::After(animation.duration, [alive, key, to = animation.toAlpha, scale = animation.toScale,
                                        stop = std::move(animation.didStop)] {
    std::shared_ptr<View> v = alive();
    if (!v) return;
    // The end values stay in place after the animation stops, until another is added or
    // RemoveAllAnimations clears them and `alpha` shows again.
    v->presented_alpha_ = to;
    v->presented_scale_ = scale;
    if (stop) stop();
  });
}

void View::RemoveAllAnimations() {
  ++animation_generation_;
  animations_.clear();
  presented_alpha_.reset();
  presented_scale_.reset();
}

void View::AnimateFrame(double seconds, NativeRect to, std::function<void()> done) {
  std::weak_ptr<View> weak = weak_from_this();
  // The frame does not move in between; it jumps to `to` when the time is up. `done` runs even if
  // the view is gone by then, and RemoveAllAnimations does not cancel this.
  MainQueue::After(seconds, [weak, to, done = std::move(done)] {
    if (std::shared_ptr<View> v = weak.lock()) v->SetFrame(to);
    if (done) done();
  });
}

std::string View::Describe() const {
  std::string line = kind_;
  if (!name.empty()) line += " " + name;
  line += " " + FrameText(frame_);
  if (presentedAlpha() < 1) {
    char a[32];
    std::snprintf(a, sizeof a, " alpha %.2f", static_cast<double>(presentedAlpha()));
    line += a;
  }
  return line;
}

Label::Label(NativeRect frame, std::string t) : View(frame, "Label"), text(std::move(t)) {}

float Label::HeightFor(float width) const {
  if (text.empty()) return 0;
  const float perLine = std::max(1.0f, width / fontSize);
  float rows = 1;
  // Rounds up to whole rows. At width 160 and font size 16 a row holds 10 characters, so 25
  // characters give (25 + 9) / 10 = 3.4, cut to 3 rows, and a height of 3 * 16 * 1.2 = 57.6.
  if (lines != 1) rows = std::max(1.0f, static_cast<float>(static_cast<int>((CodePoints(text) + perLine - 1) / perLine)));
  return rows * fontSize * 1.2f;
}

std::string Label::Describe() const { return View::Describe() + " \"" + text + "\""; }

ImageView::ImageView(NativeRect frame, std::string i) : View(frame, "ImageView"), image(std::move(i)) {}

std::string ImageView::Describe() const { return View::Describe() + (image.empty() ? "" : " image " + image); }

Button::Button(NativeRect frame, std::string t) : View(frame, "Button"), title(std::move(t)) {}

bool Button::Tap() {
  if (!enabled || !userInteractionEnabled) return false;
  // shared_from_this throws unless a shared_ptr owns the button, so one built on the stack cannot
  // be tapped while enabled. The result is true even when no action is set.
  std::shared_ptr<View> keep = shared_from_this();  // the action may take the button away
  if (action) action();
  return true;
}

std::string Button::Describe() const {
  return View::Describe() + " [" + title + "]" + (enabled ? "" : " disabled") + (selected ? " selected" : "");
}

TextField::TextField(NativeRect frame, std::string p) : View(frame, "TextField"), placeholder(std::move(p)) {}

void TextField::BeginEditing() {
  if (editing_) return;
  // Set before the delegate is told, so a delegate that calls BeginEditing again returns at once
  // instead of recursing.
  editing_ = true;
  if (didBeginEditing) didBeginEditing();
}

void TextField::EndEditing() {
  if (!editing_) return;
  editing_ = false;
  if (didEndEditing) didEndEditing();
}

void TextField::Return() {
  if (shouldReturn) shouldReturn();
}

void TextField::Type(const std::string& typed) {
  BeginEditing();
  size_t at = 0;
  while (at < typed.size()) {
    size_t len = 1;
    const auto lead = static_cast<unsigned char>(typed[at]);
    // The lead byte gives the character's length, so a multi-byte character is offered whole: E4
    // B8 AD is one step of 3 bytes. A refused character is skipped and the next is tried on the
    // unchanged text, so with a limit of three, "abcd" leaves "abc".
    if (lead >= 0xF0) len = 4;
    else if (lead >= 0xE0) len = 3;
    else if (lead >= 0xC0) len = 2;
    const std::string next = text + typed.substr(at, len);
    if (!shouldChange || shouldChange(next)) text = next;
    at += len;
  }
}

std::string TextField::Describe() const {
  const std::string shown = secure ? std::string(CodePoints(text), '*') : text;
  return View::Describe() + " \"" + (shown.empty() ? placeholder : shown) + "\"" + (editing_ ? " editing" : "");
}

ViewController::ViewController(std::string name)
    : name_(std::move(name)), view_(std::make_shared<View>(NativeRect{}, "ControllerView")) {
  view_->name = name_;
  view_->controller_ = this;
}

ViewController::~ViewController() {
  if (presented_) presented_->presenting_ = nullptr;
}

void ViewController::Present(const std::shared_ptr<ViewController>& vc, bool animated, std::function<void()> done) {
  // A controller presents one other at a time, and a controller already presented is not taken
  // again. In these cases nothing happens and `done` is not called.
  if (!vc || presented_ || vc->presenting_) return;
  presented_ = vc;
  vc->presenting_ = this;
  vc->view()->SetFrame(KeyWindow::Shared().screen());
  // The view is in the window at once; only `done` waits for the queue.
  KeyWindow::Shared().view()->AddSubview(vc->view());
  auto finish = [done = std::move(done)] {
    if (done) done();
  };
  if (animated) MainQueue::After(0.3, finish);
  else MainQueue::Post(finish);
}

void ViewController::Dismiss(bool animated, std::function<void()> done) {
  // What this controller presents goes first; otherwise it leaves itself. If the root presents A
  // and A presents B, Dismiss on either A or B takes B away.
  ViewController* owner = presented_ ? this : presenting_;
  if (!owner || !owner->presented_) {
    if (done) MainQueue::Post(std::move(done));
    return;
  }
  std::shared_ptr<ViewController> leaving = std::move(owner->presented_);
  owner->presented_.reset();
  leaving->presenting_ = nullptr;
  // Holding `leaving` keeps the controller and its view alive until this runs. The links are
  // already cut, so it can be presented again, while its view stays in the window until then.
  auto finish = [leaving, done = std::move(done)] {
    // Presented again meanwhile: it stays.
    if (!leaving->presenting_) leaving->view()->RemoveFromSuperview();
    if (done) done();
  };
  if (animated) MainQueue::After(0.3, finish);
  else MainQueue::Post(finish);
}

KeyWindow& KeyWindow::Shared() {
  static KeyWindow window;
  return window;
}

KeyWindow::KeyWindow() : view_(std::make_shared<View>(NativeRect{0, 0, 320, 480}, "Window")) {
  root_ = std::make_shared<ViewController>("GameViewController");
  root_->view()->SetFrame(view_->frame());
  view_->AddSubview(root_->view());
}

void KeyWindow::SetScreen(float width, float height) {
  view_->SetFrame({0, 0, width, height});
  root_->view()->SetFrame({0, 0, width, height});
}

std::vector<AppWindow>& OtherWindows() {
  static std::vector<AppWindow> windows;
  return windows;
}

void KeyWindow::Reset() {
  level = 0;
  OtherWindows().clear();
  // The size is read before the old view is replaced. Views of the old tree that someone still
  // holds are no longer under the window, so OnScreen is false for them.
  const NativeRect screen = view_->frame();
  view_ = std::make_shared<View>(screen, "Window");
  root_ = std::make_shared<ViewController>("GameViewController");
  root_->view()->SetFrame(screen);
  view_->AddSubview(root_->view());
}

std::vector<ShownNativeView> ShownNativeViews() {
  std::vector<ShownNativeView> out;
  Walk(KeyWindow::Shared().view(), 0, 0, 0,
       [&out](const std::shared_ptr<View>& v, NativeRect w, int) { out.push_back({v.get(), w}); });
  // Walk goes from back to front and callers expect the front first. The pointers do not own the
  // views, so the list is good only while the tree keeps them.
  std::reverse(out.begin(), out.end());
  return out;
}

std::string DescribeNativeViews() {
  std::ostringstream out;
  Walk(KeyWindow::Shared().view(), 0, 0, 0, [&out](const std::shared_ptr<View>& v, NativeRect, int depth) {
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << v->Describe() << "\n";
  });
  return out.str();
}

std::shared_ptr<View> FindNativeView(const std::string& name) {
  std::shared_ptr<View> found;
  Walk(KeyWindow::Shared().view(), 0, 0, 0, [&found, &name](const std::shared_ptr<View>& v, NativeRect, int) {
    if (v->name == name) found = v;  // the last met is the front one
  });
  return found;
}

namespace {

// Whether a modal view in front of `view` covers its centre, so a touch there never reaches it.
bool CoveredByModal(const View* view) {
  const std::vector<ShownNativeView> shown = ShownNativeViews();
  auto it = std::find_if(shown.begin(), shown.end(), [view](const ShownNativeView& s) { return s.view == view; });
  if (it == shown.end()) return false;
  const float x = it->windowFrame.x + it->windowFrame.width / 2, y = it->windowFrame.y + it->windowFrame.height / 2;
  // The entries before `it` are those in front, including the view's own subviews; a modal view
  // behind it does not block. The right and bottom edges are outside: a frame from 0 to 320 covers
  // 319 but not 320.
  return std::any_of(shown.begin(), it, [x, y](const ShownNativeView& s) {
    const NativeRect& f = s.windowFrame;
    return s.view->modal && x >= f.x && x < f.x + f.width && y >= f.y && y < f.y + f.height;
  });
}

}  // namespace

bool TapNativeView(const std::string& name) {
  std::shared_ptr<View> view = FindNativeView(name);
  auto* button = dynamic_cast<Button*>(view.get());
  // The cast gives null both for a name not found and for a view that is not a button. Tap itself
  // refuses a disabled one.
  return button && !CoveredByModal(button) && button->Tap();
}

bool PinchNativeView(const std::string& name, float scale) {
  std::shared_ptr<View> view = FindNativeView(name);
  // Refused before the callback runs, so a false result means nothing changed. `view` keeps the
  // target alive even if the callback removes it from the tree.
  if (!view || !view->onPinch || !view->userInteractionEnabled || CoveredByModal(view.get())) return false;
  view->onPinch(scale);
  return true;
}

bool PanNativeView(const std::string& name, float dx, float dy) {
  std::shared_ptr<View> view = FindNativeView(name);
  if (!view || !view->onPan || !view->userInteractionEnabled || CoveredByModal(view.get())) return false;
  view->onPan(dx, dy);
  return true;
}

bool TypeIntoNativeView(const std::string& name, const std::string& text) {
  std::shared_ptr<View> view = FindNativeView(name);
  auto* field = dynamic_cast<TextField*>(view.get());
  if (!field || !field->userInteractionEnabled || CoveredByModal(field)) return false;
  // True means that the text reached the field, not that it was kept: shouldChange may still have
  // refused some or all of it.
  field->Type(text);
  return true;
}

}  // namespace device
