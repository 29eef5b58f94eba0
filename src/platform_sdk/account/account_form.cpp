/*
 * Supplies the text rules, fields, layout helpers and keyboard handling that account pages are
 * built from. The rule checks return the alert text on failure and nullopt on success, so a page
 * can hand the result to Alert. A notification caught by ObserveKeyboard becomes an end frame;
 * keyboardWillShow combines it with the reference field's window frame to get an overlap and
 * animates the page up by that much, and keyboardWillHide brings it back. The two share center_,
 * the resting place that a lift leaves unchanged, and the field frame remembered while the
 * keyboard is up.
 */
#include "platform_sdk/account/account_form.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "device/device_identity.h"
#include "device/keyboard_notifications.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/account/validator_rules.h"

namespace platform_sdk {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a three-byte Chinese
// character counts once: "密a" has 4 bytes and gives 2. Malformed input is not detected.
size_t CharacterCount(const std::string& utf8) {
  size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::optional<std::string> AccountRuleFailure(const std::string& a) {
  if (a.empty()) return std::string("请输入用户名");
  const bool whole = ValidatorRules::FullMatch(kAccountPattern, a);
  // The pattern also accepts _, -, @ and . in first place, so the leading letter or digit needs
  // its own test: "_abcde" matches the pattern and still fails here.
  const bool first = !a.empty() && std::isalnum(static_cast<unsigned char>(a[0])) != 0;
  std::string prefix = a.substr(0, 2);
  // Folding the case refuses "qm" and "Qm" along with "QM". The cast to unsigned char matters
  // because toupper is undefined for negative values.
  for (char& c : prefix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (whole && first && prefix != "QM") return std::nullopt;
  return std::string(kAccountRuleAlert);
}

std::optional<std::string> PasswordRuleFailure(const std::string& p) {
  // Outside ASCII, the byte count differs from the character count.
  const bool ascii = CharacterCount(p) == p.size();
  if (CharacterCount(p) <= 5 || !ascii || p.find(' ') != std::string::npos) return std::string(kPasswordRuleAlert);
  return std::nullopt;
}

QMFormatTextField::QMFormatTextField(device::NativeRect frame, std::string placeholder)
    : device::TextField(frame, std::move(placeholder)) {
  // The pattern is read at each change, so MakeFormatField can set it after construction. With
  // kCodePattern, "123" is accepted on the way to six digits and "12a" is refused; an empty
  // pattern accepts everything.
  shouldChange = [this](const std::string& next) {
    return pattern.empty() || ValidatorRules::CanStillMatch(pattern, next);
  };
}

std::shared_ptr<QMFormatTextField> MakeFormatField(const std::string& name, device::NativeRect frame,
                                                   const std::string& icon, const std::string& pattern,
                                                   const std::string& returnKey, const std::string& keyboard,
                                                   std::function<void()> clear) {
  auto field = std::make_shared<QMFormatTextField>(frame);
  field->name = name;
  field->pattern = pattern;
  field->returnKey = returnKey;
  field->keyboard = keyboard;
  field->leftView = std::make_shared<device::ImageView>(device::NativeRect{20, 7, 40, 25}, icon);
  field->AddSubview(field->leftView);
  // Sits against the right edge: a field 260 wide puts it at x 220. It starts hidden, and the
  // handlers installed by LinkFields show and hide it.
  field->clearButton = std::make_shared<device::Button>(device::NativeRect{frame.width - 40, 10, 40, 20});
  field->clearButton->name = name + "Clear";
  field->clearButton->hidden = true;
  // The button keeps this callback and the field keeps the button, so a callback that captures the
  // field's shared_ptr would form a cycle and keep the field alive.
  field->clearButton->action = std::move(clear);
  auto clearPicture = std::make_shared<device::ImageView>(device::NativeRect{0, 0, 40, 20}, "sdk_cancel_account_input.png");
  field->clearButton->AddSubview(clearPicture);
  field->AddSubview(field->clearButton);
  return field;
}

void LinkFields(const std::vector<std::shared_ptr<QMFormatTextField>>& fields, const std::vector<bool>& maskOnEnd) {
  // The handlers are stored in the very fields they refer to, so they hold weak references; shared
  // ones would form cycles. The entries themselves must be non-null.
  std::vector<std::weak_ptr<QMFormatTextField>> all(fields.begin(), fields.end());
  for (size_t i = 0; i < fields.size(); ++i) {
    std::weak_ptr<QMFormatTextField> me = fields[i];
    // The mask list may be shorter than the field list: with three fields and {false, true}, only
    // the second is masked.
    const bool mask = i < maskOnEnd.size() && maskOnEnd[i];
    fields[i]->didBeginEditing = [me, all] {
      std::shared_ptr<QMFormatTextField> field = me.lock();
      if (!field) return;
      for (const auto& other : all)
        if (auto o = other.lock(); o && o != field) o->EndEditing();
      field->clearButton->hidden = false;
    };
    fields[i]->didEndEditing = [me, mask] {
      std::shared_ptr<QMFormatTextField> field = me.lock();
      if (!field) return;
      field->clearButton->hidden = true;
      if (mask) field->secure = true;
    };
  }
}

float KeyboardOverlap(int orientation, float version, device::NativeRect f, float shortSide, float longSide, float k) {
  const float maxX = f.x + f.width, maxY = f.y + f.height;
  switch (orientation) {
    // On a 320 x 480 screen with k = 216 the keyboard's top is at 264: a field ending at 300 gives
    // 36 points covered, one ending at 250 gives -14, meaning it is clear.
    case 1: return maxY - (longSide - k);
    // Here the keyboard takes up y from 0 to k in window coordinates, so the field's top edge
    // decides: k = 216 and y = 100 give 116.
    case 2: return k - f.y;
    // From iOS 8 the window's axes turn with the interface, so landscape is measured down y
    // against the short side. Before that they stay portrait and the keyboard comes in along x,
    // from the low end in orientation 3 and the high end in 4.
    case 3: return version >= 8.0f ? maxY - (shortSide - k) : k - f.x;
    case 4: return version >= 8.0f ? maxY - (shortSide - k) : maxX - (shortSide - k);
    default: return 0;
  }
}

float ListFreeSpace(int orientation, float version, device::NativeRect f, float shortSide, float longSide, float k) {
  const float maxX = f.x + f.width, maxY = f.y + f.height;
  switch (orientation) {
    // Portrait is KeyboardOverlap with the sign reversed: with a long side of 480 and k = 216, a
    // field ending at 150 leaves 114 points.
    case 1: return (longSide - k) - maxY;
    case 2: return k - f.y;
    case 3: return version >= 8.0f ? (shortSide - k) - maxY : k - (shortSide - maxX);
    case 4: return version >= 8.0f ? (shortSide - k) - maxY : (shortSide - k) - maxX;
    default: return 0;
  }
}

device::NativePoint RestCentre(int orientation) {
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  // Sorting the sides makes the result independent of which way round the screen is reported: 320
  // x 480 and 480 x 320 both give (240, 160) in landscape.
  const float a = std::min(s.width, s.height), b = std::max(s.width, s.height);
  if (orientation == 3 || orientation == 4) return {b / 2, a / 2};
  return {a / 2, b / 2};
}

device::NativeRect WindowFrame(const device::View& view) {
  // Starts in the superview's coordinates, then adds each ancestor's origin; scroll offsets and
  // transforms are not taken into account.
  device::NativeRect f = view.frame();
  for (const device::View* up = view.superview(); up; up = up->superview()) {
    f.x += up->frame().x;
    f.y += up->frame().y;
  }
  return f;
}

// Parsing stops at a second dot, so "8.1.2" gives 8.1. Text with no leading number gives 0, which
// takes the branches for systems before iOS 8.
float SystemVersion() { return static_cast<float>(std::atof(device::DeviceIdentity::Current().systemVersion.c_str())); }

device::NativeRect KeyboardEndFrame(float height) {
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  const bool landscape = device::DeviceIdentity::Current().interfaceOrientation >= 3;
  // Before iOS 8 the keyboard's frame stays in portrait coordinates.
  if (SystemVersion() < 8.0f && landscape) return {0, 0, height, std::max(s.width, s.height)};
  return {0, s.height - height, s.width, height};
}

QMImageButton::QMImageButton(device::NativeRect frame, std::string title) : device::Button(frame, std::move(title)) {}

std::shared_ptr<device::Button> MakeActionButton(const std::string& name, device::NativeRect frame,
                                                 const std::string& title, std::function<void()> action) {
  auto b = std::make_shared<QMImageButton>(frame, title);
  b->name = name;
  b->action = std::move(action);
  b->normalBackground = "sdk_register_login_btn_highlighted.png";
  b->highlightedBackground = "sdk_register_login_btn.png";
  return b;
}

std::shared_ptr<device::Button> MakeUnderlinedTitle(device::NativeRect frame, const std::string& title) {
  auto b = std::make_shared<device::Button>(frame, title);
  b->name = "underlinedTitle";
  b->userInteractionEnabled = false;
  return b;
}

PageParts AddPageParts(device::View& page, float contentHeight) {
  const float w = page.frame().width, h = page.frame().height;
  PageParts parts;
  parts.blurBgImageView = std::make_shared<device::ImageView>(device::NativeRect{0, 0, w, h}, "sdk_blur_bg.png");
  parts.blurBgImageView->name = "blurBgImageView";
  page.AddSubview(parts.blurBgImageView);
  parts.scrollView = std::make_shared<device::View>(device::NativeRect{0, 0, w, h}, "QMScrollView");
  parts.scrollView->name = "scrollView";
  page.AddSubview(parts.scrollView);
  // On a 320 x 480 page, content 300 high lands at (10, 90). Content taller than the page starts
  // at y 0 instead of running off the top.
  parts.contentBgView = std::make_shared<device::View>(
      device::NativeRect{(w - 300) / 2, std::max(0.0f, (h - contentHeight) / 2), 300, contentHeight}, "View");
  parts.contentBgView->name = "contentBgView";
  parts.scrollView->AddSubview(parts.contentBgView);
  parts.logoImageView = std::make_shared<device::ImageView>(device::NativeRect{90, 6, 120, 41}, "sdk_logo.png");
  parts.logoImageView->name = "logoImageView";
  parts.contentBgView->AddSubview(parts.logoImageView);
  return parts;
}

std::shared_ptr<device::View> AddRow(device::View& content, const std::string& name, float y, float height) {
  auto row = std::make_shared<device::View>(device::NativeRect{0, y, 300, height}, "View");
  row->name = name;
  content.AddSubview(row);
  return row;
}

device::NativeRect LayoutFrame(bool portraitPhone, device::NativeRect rootBounds, float width, float height) {
  return portraitPhone ? rootBounds : device::NativeRect{0, 0, width, height};
}

QMAccountFormView::QMAccountFormView(device::NativeRect frame, std::string kind) : QMView(frame, std::move(kind)) {}

QMAccountFormView::~QMAccountFormView() {
  // The id stays -1 when ObserveKeyboard was not called, and then there is nothing to remove.
  if (keyboard_observer_ >= 0) device::KeyboardNotifications::RemoveObserver(keyboard_observer_);
}

void QMAccountFormView::ObserveKeyboard() {
  // The page must already be owned by a shared_ptr, so this cannot run in a constructor: the weak
  // pointer would be empty and each notification ignored. Call it once, since the destructor
  // removes only the last id stored.
  std::weak_ptr<device::View> weak = weak_from_this();
  keyboard_observer_ = device::KeyboardNotifications::AddObserver([weak](bool shown, float height) {
    std::shared_ptr<device::View> v = weak.lock();
    auto* page = dynamic_cast<QMAccountFormView*>(v.get());
    if (!page) return;
    if (shown) page->keyboardWillShow(KeyboardEndFrame(height));
    else page->keyboardWillHide();
  });
}

int QMAccountFormView::interfaceOrientation() const { return device::DeviceIdentity::Current().interfaceOrientation; }

void QMAccountFormView::resetCenter() { center_ = RestCentre(interfaceOrientation()); }

void QMAccountFormView::keyboardWillShow(device::NativeRect keyboardEnd) {
  if (!superview()) return;
  std::shared_ptr<device::View> field = ReferenceField();
  if (!field) return;
  // The first frame is kept until keyboardWillHide clears it, even if no lift was needed; a zero
  // frame stands for "not measured yet".
  device::NativeRect f = WindowFrame(*field);
  // While lifted, later notifications measure from the field's place before the lift.
  if (currentTFFrameBeforeKBShow == device::NativeRect{}) currentTFFrameBeforeKBShow = f;
  else f = currentTFFrameBeforeKBShow;
  const float k = getKeyBoardHeight(keyboardEnd);
  const device::NativeRect s = device::KeyWindow::Shared().screen();
  const float d = KeyboardOverlap(interfaceOrientation(), SystemVersion(), f, std::min(s.width, s.height),
                                  std::max(s.width, s.height), k);
  // Nothing is covered, so the page stays put, but Lifted still runs and subclasses can rely on it
  // in both cases.
  if (d <= 0) {
    Lifted();
    return;
  }
  device::NativeRect to = frame();
  to.x = center_.x - to.width / 2;
  // Leaves a gap of 20 points above the keyboard: an overlap of 36 moves a resting centre of y 240
  // to 184. Measuring from center_, not the current frame, keeps repeated notifications from
  // adding up.
  to.y = center_.y - (d + 20) - to.height / 2;
  std::weak_ptr<device::View> weak = weak_from_this();
  AnimateFrame(0.3, to, [weak] {
    if (auto* page = dynamic_cast<QMAccountFormView*>(weak.lock().get())) page->Lifted();
  });
}

void QMAccountFormView::keyboardWillHide() {
  currentTFFrameBeforeKBShow = {};
  // The orientation may have changed while the keyboard was up, so the resting place is worked out
  // again before moving back.
  resetCenter();
  device::NativeRect to = frame();
  to.x = center_.x - to.width / 2;
  to.y = center_.y - to.height / 2;
  std::weak_ptr<device::View> weak = weak_from_this();
  AnimateFrame(0.3, to, [weak] {
    // Once the page has settled, the resting centre is taken from the view itself, and the next
    // lift starts from there.
    if (auto* page = dynamic_cast<QMAccountFormView*>(weak.lock().get())) page->center_ = page->center();
  });
}

void QMAccountFormView::touchesBegan() { EndEditing(); }

void QMAccountFormView::Alert(const std::string& message, const std::optional<std::string>& title) const {
  QMLoginManager::defaultManager().runQMTextAlert(title, message);
}

void QMAccountFormView::Focus(const std::shared_ptr<device::TextField>& from, const std::shared_ptr<device::TextField>& to) {
  // Either side may be null, which allows ending or beginning an edit alone.
  if (from) from->EndEditing();
  if (to) to->BeginEditing();
}

}  // namespace platform_sdk
