#pragma once
// What the user centre's pages stand on, over the phone's native views:
// view controllers with the system's appearance calls, the navigation
// controller that pushes and pops them (0.3 s when animated), filled views
// (backgrounds, separators), pattern-restricted text fields with their
// return key, the progress overlay, a plain table of rows and a recorded web
// view. Device tests for a phone and for portrait live here too.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/account/account_form.h"  // CharacterCount

namespace platform_sdk {

struct RGBA {
  float r = 0, g = 0, b = 0, a = 1;
  bool operator==(const RGBA&) const = default;
};
inline RGBA Rgb255(int r, int g, int b, float a = 1) {
  return {static_cast<float>(r) / 255, static_cast<float>(g) / 255, static_cast<float>(b) / 255, a};
}

// A view drawn as a filled box: a page's background, a separator, a bar.
class FilledView : public device::View {
 public:
  explicit FilledView(device::NativeRect frame = {}, RGBA fill = {}, std::string kind = "FilledView");
  RGBA fill;
  float cornerRadius = 0;
  std::string Describe() const override;
};

struct NativeSize {
  float width = 0, height = 0;
  bool operator==(const NativeSize&) const = default;
};
// The size of a picture of the SDK's resource bundle; none for one it lacks.
std::optional<NativeSize> SdkImageSize(const std::string& image);

// The SDK's password rule as its pages check it: more than five characters,
// all of them ASCII, and no space.
bool PasswordRuleHolds(const std::string& text);

// A phone: the phone idiom (a device that names none counts as one).
bool IsPhone();
// Orientation values 1 and 2 are portrait.
inline bool IsPortrait(int orientation) { return orientation == 1 || orientation == 2; }
// "<name>_Portrait" on a phone held in portrait, else "<name>".
std::string LayoutName(const std::string& name, int orientation);

class QMNavigationController;
class QMTabBarController;

// A view controller with the appearance calls the system makes.
class QMViewController : public device::ViewController {
 public:
  explicit QMViewController(std::string name, std::string nibName = {});
  const std::string& nibName() const { return nib_name_; }
  bool isViewLoaded() const { return loaded_; }
  void loadViewIfNeeded();

  // Builds the page from its layout (the subclass's views), then viewDidLoad.
  virtual void loadView() {}
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool) {}
  virtual void viewDidAppear(bool) {}
  virtual void viewWillDisappear(bool) {}
  virtual void viewDidDisappear(bool) {}
  virtual bool prefersStatusBarHidden() const { return true; }

  // The controllers this one sits in (none when it sits in none).
  QMNavigationController* navigationController() const;
  QMTabBarController* tabBarController() const;
  QMViewController* parent() const { return parent_.lock().get(); }
  void SetParent(const std::shared_ptr<QMViewController>& parent) { parent_ = parent; }
  std::shared_ptr<QMViewController> selfController() {
    return std::static_pointer_cast<QMViewController>(shared_from_this());
  }

 private:
  std::string nib_name_;
  bool loaded_ = false;
  std::weak_ptr<QMViewController> parent_;
};

// A stack of controllers; the top one's view fills the navigation's view.
// One push or pop at a time: another asked while one runs follows when it ends.
class QMNavigationController : public QMViewController {
 public:
  static std::shared_ptr<QMNavigationController> Make(const std::shared_ptr<QMViewController>& root);
  void pushViewController(const std::shared_ptr<QMViewController>& vc, bool animated);
  void popViewControllerAnimated(bool animated);
  const std::vector<std::shared_ptr<QMViewController>>& viewControllers() const { return stack_; }
  QMViewController* topViewController() const { return stack_.empty() ? nullptr : stack_.back().get(); }
  bool transitioning() const { return transitioning_; }
  bool navigationBarHidden = true;
  void setNavigationBarHidden(bool hidden, bool) { navigationBarHidden = hidden; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  QMNavigationController() : QMViewController("QMNavigationController") {}
  void Place(const std::shared_ptr<QMViewController>& vc);
  void Transition(const std::shared_ptr<QMViewController>& leaving, const std::shared_ptr<QMViewController>& coming,
                  bool animated, bool pop);
  std::vector<std::shared_ptr<QMViewController>> stack_;
  bool transitioning_ = false;
  std::vector<std::function<void(QMNavigationController&)>> pending_;
};

// Presents a controller full-screen over `host`, with the appearance calls.
void PresentController(const std::shared_ptr<device::ViewController>& host, const std::shared_ptr<QMViewController>& vc,
                       bool animated, std::function<void()> done = {});
// Takes a presented controller away, with the appearance calls; `done` when it has gone.
void DismissController(const std::shared_ptr<QMViewController>& vc, bool animated, std::function<void()> done = {});

// A text field that takes a typed change only while its text can still become
// a full match of its pattern; text set by the program is not filtered. Its
// clear button (the right view) shows only while it is edited.
class QMPatternTextField : public device::TextField {
 public:
  QMPatternTextField(device::NativeRect frame, std::string placeholder, std::string pattern);
  std::string pattern;
  std::string returnKey = "Next";
  std::string keyboard = "default";
  std::shared_ptr<device::ImageView> leftView;
  std::shared_ptr<device::Button> clearButton;
  // The delegate: the return key (its answer is the return's), editing begun and ended.
  std::function<bool()> shouldReturn;
  std::function<void()> didBeginEditing, didEndEditing;
  // The user puts the cursor in the field, presses return, or types.
  void Focus();
  bool Return();
  void Resign();
  // A left picture and a clear button that empties the field (`cleared` after).
  void SetLeftImage(const std::string& image, float width, float height);
  void AddClearButton(const std::string& name, std::function<void()> cleared);
  std::string Describe() const override;
};

// The progress overlay with a status text, shown and hidden with a fade.
class QMProgressHUD : public FilledView {
 public:
  static std::shared_ptr<QMProgressHUD> ShowOn(const std::shared_ptr<device::View>& view, const std::string& status,
                                               bool coverWindow = false);
  void Hide();
  std::string status() const;

 private:
  QMProgressHUD();
  std::shared_ptr<device::Label> label_;
};

// A table of one section: rows of a fixed height, made by the data source on reload.
class QMTableView : public FilledView {
 public:
  explicit QMTableView(device::NativeRect frame = {});
  std::function<size_t()> numberOfRows;
  std::function<float(size_t)> heightForRow;
  std::function<std::shared_ptr<device::View>(size_t row)> cellForRow;
  std::function<void(size_t row)> didSelectRow;
  void reloadData();
  const std::vector<std::shared_ptr<device::View>>& cells() const { return cells_; }
  // The user taps a row.
  bool SelectRow(size_t row);

 private:
  std::vector<std::shared_ptr<device::View>> cells_;
};

// A web view: what it was asked to load is kept. One that fetches pages
// (`fetchesPages`) gets the address with a GET and shows the page plainly: its
// text without tags in a label ("<name>Text") and each link `<a id="ID"
// href="...">` as a button named ID that loads the link's address. Others
// fetch nothing (the forum has no peer to answer them).
class QMWebView : public FilledView {
 public:
  explicit QMWebView(device::NativeRect frame = {});
  std::string requestUrl;
  std::string html, baseUrl;
  bool scalesPageToFit = false;
  bool multipleTouch = false;
  bool fetchesPages = false;
  int loads = 0;
  // The shown page's text ("" before it comes; the failure's text when it fails).
  std::string pageText;
  void loadRequest(const std::string& url);
  void loadHTMLString(const std::string& text, const std::string& base);
  std::string Describe() const override;

  struct PageLink {
    std::string id, href, text;
  };
  // The page's text with its tags left out, and its links with an id, in order.
  static std::string TextOf(const std::string& page);
  static std::vector<PageLink> LinksOf(const std::string& page);
  // `href` taken from the page at `url`: a full address, or a path on its host.
  static std::string Resolve(const std::string& url, const std::string& href);

 private:
  void ShowPage(const std::string& text, const std::vector<PageLink>& links);
  unsigned generation_ = 0;
  std::vector<std::shared_ptr<device::View>> pageViews_;
};

}  // namespace platform_sdk
