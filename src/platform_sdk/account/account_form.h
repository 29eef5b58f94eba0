#pragma once
// What the SDK's account pages share: the pattern-restricted text field with
// its icon and clear button, the account and password rules with their exact
// alerts, the rest centre that follows the orientation, and the keyboard lift
// (how far the keyboard would cover a field, by orientation and OS version).
// A page derives from `QMAccountFormView`, which observes the keyboard from
// set-up until it is released.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "device/native_views.h"
#include "platform_sdk/account/view_stack.h"

namespace platform_sdk {

inline constexpr const char* kAccountPattern = "^[a-zA-Z0-9_\\-@.]{6,31}$";
inline constexpr const char* kPasswordPattern = "^.{6,31}$";
inline constexpr const char* kCodePattern = "^\\d{6}$";

inline constexpr const char* kAccountRuleAlert =
    "通行证账号长度为6~31字符，可以使用字母、数字、.@_-字符（必须以字母或数字开头，但不能以“QM”开头；英文字母不区分大小写）";
inline constexpr const char* kPasswordRuleAlert = "密码为长度为6~31字符，不能包含汉字，或空格！";

// The account rule: none when the text passes, else the alert to show.
std::optional<std::string> AccountRuleFailure(const std::string& account);
// The password rule: 6 characters or more, ASCII only, no space.
std::optional<std::string> PasswordRuleFailure(const std::string& password);
size_t CharacterCount(const std::string& utf8);

// A text field that takes a typed change only while the text can still become
// a full match of its pattern; text set by the program is not filtered.
class QMFormatTextField : public device::TextField {
 public:
  explicit QMFormatTextField(device::NativeRect frame = {}, std::string placeholder = {});
  std::string pattern;
  std::string returnKey = "Done";
  std::string keyboard = "default";
  std::shared_ptr<device::ImageView> leftView;
  std::shared_ptr<device::Button> clearButton;  // the right view, shown only while editing
};

// The field's set-up: the icon at (20, 7) 40 x 25, the clear button at (0, 10)
// 40 x 20 with "sdk_cancel_account_input.png", the pattern and keys.
std::shared_ptr<QMFormatTextField> MakeFormatField(const std::string& name, device::NativeRect frame,
                                                   const std::string& icon, const std::string& pattern,
                                                   const std::string& returnKey, const std::string& keyboard,
                                                   std::function<void()> clear);

// Editing moves between the page's fields as the keyboard's focus does: one
// field beginning ends the others; the clear button shows while its field
// edits; a field marked to mask switches to masked entry when editing ends.
void LinkFields(const std::vector<std::shared_ptr<QMFormatTextField>>& fields, const std::vector<bool>& maskOnEnd);

// How far the keyboard of height `k` covers the field's window frame `f` (the
// screen's shorter side `shortSide`, its longer `longSide`), by interface
// orientation (1 portrait, 2 upside down, 3 and 4 landscape) and OS version.
float KeyboardOverlap(int orientation, float systemVersion, device::NativeRect f, float shortSide, float longSide,
                      float k);
// The free space below the account field for the saved-account list.
float ListFreeSpace(int orientation, float systemVersion, device::NativeRect f, float shortSide, float longSide,
                    float k);
// The centre a page rests at: the middle of the screen in that orientation.
device::NativePoint RestCentre(int orientation);
// A view's frame in key-window points.
device::NativeRect WindowFrame(const device::View& view);
float SystemVersion();
// The keyboard's end frame for a keyboard of that height, as the system reports it.
device::NativeRect KeyboardEndFrame(float height);

// A button with background pictures for its normal and highlighted states.
class QMImageButton : public device::Button {
 public:
  explicit QMImageButton(device::NativeRect frame = {}, std::string title = {});
  std::string normalBackground, highlightedBackground;
};

// An action button with the pages' pictures: the one named highlighted at rest.
std::shared_ptr<device::Button> MakeActionButton(const std::string& name, device::NativeRect frame,
                                                 const std::string& title, std::function<void()> action);
// A title drawn underlined over a button; it takes no touches.
std::shared_ptr<device::Button> MakeUnderlinedTitle(device::NativeRect frame, const std::string& title);

// The parts every account page's layout has: the blurred background, the
// scroll view (a touch on it ends editing), the content panel centred in the
// page and the logo at its top.
struct PageParts {
  std::shared_ptr<device::ImageView> blurBgImageView, logoImageView;
  std::shared_ptr<device::View> scrollView, contentBgView;
};
PageParts AddPageParts(device::View& page, float contentHeight);
// A row of the content panel: a backdrop 300 wide.
std::shared_ptr<device::View> AddRow(device::View& content, const std::string& name, float y, float height = 40);
// The page's frame from its layout: the root's bounds on a portrait phone, else the layout's size.
device::NativeRect LayoutFrame(bool portraitPhone, device::NativeRect rootBounds, float width, float height);

class QMAccountFormView : public QMView {
 public:
  QMAccountFormView(device::NativeRect frame, std::string kind);
  ~QMAccountFormView() override;

  // The keyboard's notifications (the end frame), as the page observes them.
  virtual void keyboardWillShow(device::NativeRect keyboardEnd);
  virtual void keyboardWillHide();
  // A touch on the page outside the fields: the keyboard goes.
  virtual void touchesBegan();
  void resetCenter();
  // The status bar's orientation.
  virtual int interfaceOrientation() const;
  device::NativePoint restCentre() const { return center_; }

 protected:
  // Observes the keyboard; called by the page's set-up.
  void ObserveKeyboard();
  // The field whose bottom the keyboard must not cover.
  virtual std::shared_ptr<device::View> ReferenceField() const = 0;
  virtual void Lifted() {}
  void Alert(const std::string& message, const std::optional<std::string>& title = std::nullopt) const;
  // Editing moves from one field to the other, as the keyboard's focus does.
  static void Focus(const std::shared_ptr<device::TextField>& from, const std::shared_ptr<device::TextField>& to);

  device::NativePoint center_;
  int keyboard_observer_ = -1;
};

}  // namespace platform_sdk
