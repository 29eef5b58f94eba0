#pragma once
// The SDK's two waiting indicators. `QMLoadingView` is the banner of the
// login flows: a greeting that names the account (drawn in an accent colour
// by `MutableColorLabel`) and below it a hint followed by three dots that
// fill one by one every 0.3 s. `LoadingLayer` is the shared modal
// "processing" overlay with a spinning indicator.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

inline constexpr const char* kGreeting = "羽沼游戏的用户%@，欢迎你!";
// The greeting for an account: the account in place of the placeholder.
std::string GreetingFor(const std::string& account);
// A label's text width: a character outside ASCII is a font size wide, one inside half of it.
float TextWidth(const std::string& text, float fontSize);

// A label that draws the greeting itself, the account's first occurrence in bold and in its colour.
class MutableColorLabel : public device::Label {
 public:
  explicit MutableColorLabel(device::NativeRect frame = {});
  struct Run {
    std::string text, font, color;
    bool operator==(const Run&) const = default;
  };
  // What the next drawing shows, in order.
  std::vector<Run> Runs() const;
  void Redraw() { text = GreetingFor(account.value_or("")); }

  std::optional<std::string> account;
  float fontSize = 15;
  std::string nomralTextColor = "black", colorTextColor = "red";
};

class QMLoadingView : public QMView {
 public:
  QMLoadingView();
  ~QMLoadingView() override;
  void setAccount(const std::optional<std::string>& account);
  void setHintInfor(const std::optional<std::string>& hint);
  void setNomralTextColor(const std::optional<std::string>& color);
  void setColorTextColor(const std::optional<std::string>& color);
  void startLoading();
  void endLoading();
  void loading();
  void resetLoadingLabel();

  bool isLoading() const { return running_; }
  std::string account() const { return account_.value_or(""); }
  std::string hint() const { return hintInfor_.value_or(""); }

  std::shared_ptr<device::ImageView> blurImageView, logoImageView;
  std::shared_ptr<device::Label> userLoginInforLabel, loadingHintLabel, loadingPointLabel;
  std::shared_ptr<device::View> hintGroup;
  std::shared_ptr<MutableColorLabel> colorLabel;
  bool timerMade() const { return timer_made_; }

 private:
  void LayoutGreeting(const std::string& account);
  void LayoutHintGroup(const std::string& hint);
  void Schedule(unsigned generation);

  std::optional<std::string> account_, hintInfor_;
  std::string nomral_color_ = "black", color_color_ = "rgb(41,170,252)";
  bool timer_made_ = false, running_ = false;
  unsigned generation_ = 0;
};

class LoadingLayer {
 public:
  static LoadingLayer& sharedInstance();
  void startLoading();
  // The same with a title and a status line of the caller's (the pay centre's).
  void startLoading(const std::string& title, const std::string& status);
  void stopLoading();
  bool isloading() const { return isloading_; }
  const std::shared_ptr<device::View>& alertView() const { return alert_; }
  void Reset();

 private:
  LoadingLayer();
  std::shared_ptr<device::View> shield_, alert_;
  std::shared_ptr<device::View> loadingView_;
  bool isloading_ = false;
};

}  // namespace platform_sdk
