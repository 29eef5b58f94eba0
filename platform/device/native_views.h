#pragma once
// The phone's own views, apart from the game's UI kit: a tree of views with
// frames, labels, buttons, image views and text fields, view controllers that
// present one another, the key window, and layer animations (opacity and
// scale over a duration) that report their start and stop on the main run
// loop's clock (device::MainQueue), so tests drive them with a virtual clock.
// Nothing is drawn here: the tree is read back (`DescribeNativeViews`, the
// snapshot renderer) and tapped or typed into by the user (a test, the
// scripted player) through `TapNativeView` and `TypeIntoNativeView`.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace device {

struct NativeRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const NativeRect&) const = default;
};
struct NativePoint {
  float x = 0, y = 0;
  bool operator==(const NativePoint&) const = default;
};

// A layer animation: opacity and scale from one value to another.
struct NativeAnimation {
  double duration = 0.3;
  float fromAlpha = 1, toAlpha = 1;
  float fromScale = 1, toScale = 1;
  std::function<void()> didStart;  // at the next turn of the main run loop
  std::function<void()> didStop;   // `duration` seconds later, unless removed first
};

class ViewController;

class View : public std::enable_shared_from_this<View> {
 public:
  explicit View(NativeRect frame = {}, std::string kind = "View");
  virtual ~View();
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  const std::string& kind() const { return kind_; }
  std::string name;  // what tests and roads find it by (the accessibility identifier)

  NativeRect frame() const { return frame_; }
  void SetFrame(NativeRect frame) { frame_ = frame; }
  NativeRect bounds() const { return {0, 0, frame_.width, frame_.height}; }
  NativePoint center() const { return {frame_.x + frame_.width / 2, frame_.y + frame_.height / 2}; }
  void SetCenter(NativePoint c) {
    frame_.x = c.x - frame_.width / 2;
    frame_.y = c.y - frame_.height / 2;
  }

  bool hidden = false;
  bool userInteractionEnabled = true;
  // Takes every touch within its frame, so nothing behind it is reached (a modal overlay).
  bool modal = false;
  float alpha = 1;
  // What shows while an animation holds the layer (fill mode forwards).
  float presentedAlpha() const { return presented_alpha_.value_or(alpha); }
  float presentedScale() const { return presented_scale_.value_or(1.0f); }

  View* superview() const { return superview_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void AddSubview(const std::shared_ptr<View>& view);  // moves it from its old superview, on top
  void RemoveFromSuperview();
  // True when the view hangs in the key window's tree.
  bool OnScreen() const;

  // Ends editing of every text field at or below this view (the keyboard goes).
  void EndEditing();

  // Layer animations: adding one under a key replaces the one there.
  void AddAnimation(const std::string& key, NativeAnimation animation);
  void RemoveAllAnimations();
  bool animating() const { return !animations_.empty(); }
  // The frame moves to `to` after `seconds`; then `done` runs (a view animation).
  void AnimateFrame(double seconds, NativeRect to, std::function<void()> done);

  // One line of the text walk: kind, name, frame and what the kind shows.
  virtual std::string Describe() const;

  // The controller whose own view this is (its next responder), else null.
  ViewController* controller() const { return controller_; }

  // Gesture recognisers on the view: a pinch reports its scale since the last
  // report (1 = unchanged), a pan its translation in points since the last one.
  std::function<void(float scale)> onPinch;
  std::function<void(float dx, float dy)> onPan;

 private:
  friend class ViewController;
  ViewController* controller_ = nullptr;
  std::string kind_;
  NativeRect frame_;
  View* superview_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
  std::optional<float> presented_alpha_;
  std::optional<float> presented_scale_;
  std::vector<std::string> animations_;
  unsigned animation_generation_ = 0;
};

class Label : public View {
 public:
  explicit Label(NativeRect frame = {}, std::string text = {});
  std::string text;
  float fontSize = 16;
  std::string color = "white";
  std::string alignment = "center";  // or "left", "right": where a line of the text sits
  int lines = 1;  // 0: any number
  bool shrinksToFit = false;  // a line too long for the width is drawn smaller, not cut
  // The height the text needs within `width` (a line per 1.2 font sizes; a character is a font size wide).
  float HeightFor(float width) const;
  std::string Describe() const override;
};

class ImageView : public View {
 public:
  explicit ImageView(NativeRect frame = {}, std::string image = {});
  std::string image;
  // The picture's file when the caller knows where it lies (the pictures draw it).
  std::filesystem::path file;
  std::string Describe() const override;
};

class Button : public View {
 public:
  explicit Button(NativeRect frame = {}, std::string title = {});
  std::string title;
  bool enabled = true;
  bool selected = false;
  std::function<void()> action;
  // A tap: the action runs when the button is enabled.
  bool Tap();
  std::string Describe() const override;
};

class TextField : public View {
 public:
  explicit TextField(NativeRect frame = {}, std::string placeholder = {});
  std::string text;
  std::string placeholder;
  bool secure = false;
  bool editing() const { return editing_; }
  // Decides whether a typed change is taken (the whole new text is given).
  std::function<bool(const std::string& next)> shouldChange;
  // The field's delegate: told when editing begins and ends, and asked on the return key.
  std::function<void()> didBeginEditing, didEndEditing;
  std::function<void()> shouldReturn;
  void BeginEditing();
  void EndEditing();
  // The keyboard's return key, while the field edits.
  void Return();
  // Types at the end of the text, a character at a time, as the keyboard does.
  void Type(const std::string& typed);
  std::string Describe() const override;

 private:
  bool editing_ = false;
};

class ViewController : public std::enable_shared_from_this<ViewController> {
 public:
  explicit ViewController(std::string name = "ViewController");
  virtual ~ViewController();
  const std::string& name() const { return name_; }
  const std::shared_ptr<View>& view() const { return view_; }

  // Shows `vc` over this one (its view fills the key window); `done` runs at
  // the next turn of the main run loop, or after 0.3 s when animated.
  void Present(const std::shared_ptr<ViewController>& vc, bool animated, std::function<void()> done);
  // Takes the presented controller (or this one, when it was presented) away.
  void Dismiss(bool animated, std::function<void()> done);
  ViewController* presented() const { return presented_.get(); }
  ViewController* presenting() const { return presenting_; }

 private:
  std::string name_;
  std::shared_ptr<View> view_;
  std::shared_ptr<ViewController> presented_;
  ViewController* presenting_ = nullptr;
};

// The key window: the screen's size and the game's root view controller.
class KeyWindow {
 public:
  static KeyWindow& Shared();
  const std::shared_ptr<View>& view() const { return view_; }
  const std::shared_ptr<ViewController>& rootViewController() const { return root_; }
  // The screen in points; the root controller's view fills it.
  void SetScreen(float width, float height);
  NativeRect screen() const { return view_->frame(); }
  // The window's level: 0 is the normal level; an alert's or the status bar's window is above it.
  int level = 0;
  // An empty window of the last screen size, with a new root controller, at the normal level.
  void Reset();

 private:
  KeyWindow();
  std::shared_ptr<View> view_;
  std::shared_ptr<ViewController> root_;
};

// The application's other windows, after the key window in its window order.
struct AppWindow {
  std::shared_ptr<View> view;
  std::shared_ptr<ViewController> root;
  int level = 0;
};
std::vector<AppWindow>& OtherWindows();

// The text walk of the key window's tree: one line per view shown (hidden
// views and their subviews left out), indented by depth.
std::string DescribeNativeViews();
// The view of that name shown in the key window's tree, the front one first.
std::shared_ptr<View> FindNativeView(const std::string& name);
// The user taps the named button (false when it is not shown or not enabled)
// or types into the named text field.
bool TapNativeView(const std::string& name);
bool TypeIntoNativeView(const std::string& name, const std::string& text);
// The user pinches (a scale, 1 = unchanged) or pans (points) on the named
// view; false when it is not shown, has no such recogniser or is covered.
bool PinchNativeView(const std::string& name, float scale);
bool PanNativeView(const std::string& name, float dx, float dy);
// Every view shown, front to back, with its frame in window points.
struct ShownNativeView {
  const View* view;
  NativeRect windowFrame;
};
std::vector<ShownNativeView> ShownNativeViews();

}  // namespace device
