/*
 * Builds the parts shared by the payment pages and keeps their state in step with what the player
 * types. The base constructor makes the views but puts only the two title labels into their strip;
 * a page's own layout pass places the rest, with AddMissing to attach them. A new ratio or game
 * name is stored first and then triggers that pass. On card pages the editing hooks copy field
 * text into the kept strings, and the destructor takes those hooks off again.
 */
#include "platform_sdk/pay/page_kit.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>

#include "device/device_identity.h"
#include "platform_sdk/usercenter/shared_controls.h"

namespace platform_sdk {

std::string SdkImage(const std::string& image) { return SdkImageSize(image) ? image : std::string(); }

std::string Ink(int r, int g, int b, float alpha) {
  char text[48];
  // Ink(233, 53, 39) gives "rgb(233,53,39)"; with alpha 0.72 a fourth part follows, always with
  // two decimals.
  if (alpha >= 1) std::snprintf(text, sizeof text, "rgb(%d,%d,%d)", r, g, b);
  else std::snprintf(text, sizeof text, "rgb(%d,%d,%d,%.2f)", r, g, b, static_cast<double>(alpha));
  return text;
}

NativeSize FittedSize(const std::string& text, float fontSize, NativeSize limit) {
  return QMUnderLineClickLabel::textSizeWithText(text, fontSize, limit);
}

void PlaceFitted(device::Label& label, float x, float y, float widthLimit) {
  label.lines = 0;
  // The width is measured on one endless line and then capped: a text 300 wide under a limit of
  // 200 gets 200, and one of 80 keeps 80. The height is asked for at the limit, where a longer
  // text has to wrap.
  const float w = std::min(FittedSize(label.text, label.fontSize, {FLT_MAX, FLT_MAX}).width, widthLimit);
  label.SetFrame({x, y, w, label.HeightFor(widthLimit)});
}

bool HeldUpright() { return IsPortrait(device::DeviceIdentity::Current().interfaceOrientation); }

std::shared_ptr<device::Label> MakePageLabel(const std::string& name, const std::string& text, float fontSize,
                                             const std::string& ink, int lines) {
  auto label = std::make_shared<device::Label>(device::NativeRect{}, text);
  label->name = name;
  label->fontSize = fontSize;
  label->color = ink;
  label->lines = lines;
  return label;
}

QMPayChannelPage::QMPayChannelPage(const Texts& texts) : ratio(texts.ratio) {
  titleIMV = std::make_shared<device::ImageView>(device::NativeRect{}, SdkImage("qm_sdk_pay_info_bg.png"));
  titleIMV->name = "payInfoStrip";
  const float size = IsPad() ? 23 : 20;
  titleLabel1 = MakePageLabel("payTitleGreeting", "亲爱的：", size, Ink(56, 169, 225));
  titleLabel2 = MakePageLabel("payTitleAccount", "", size, Ink(56, 169, 225));
  titleIMV->AddSubview(titleLabel1);
  titleIMV->AddSubview(titleLabel2);
  unitConversionLabel = MakePageLabel("unitConversionLabel", texts.note, texts.noteFont, Ink(233, 53, 39));
  infoLabel = MakePageLabel("infoLabel", texts.instruction, texts.instructionFont, "black", 2);
  confirmButton = std::make_shared<device::Button>(device::NativeRect{}, texts.buttonTitle);
  confirmButton->name = "payConfirm" + std::to_string(texts.tab);
  // confirmButtonTapped is pure virtual here, so it is called from the tap and not during
  // construction, when the derived page does not exist yet.
  confirmButton->action = [this] { confirmButtonTapped(); };
}

void QMPayChannelPage::configUnitConversionLabelWithRatio1(const std::string& ratio1, const std::string& ratio2,
                                                           const std::optional<std::string>& name) {
  // No name keeps the product name already held. With the default name and an empty tail, an empty
  // ratio1 and a ratio2 of "10" give "（1元 = 10钻石）". The layout pass follows because the note's
  // length may have changed.
  if (name) productName = name;
  ratio = ratio2;
  unitConversionLabel->text =
      "（" + (ratio1.empty() ? std::string("1") : ratio1) + "元 = " + ratio2 + productName.value_or("") + noteTail + "）";
  layoutSubviews();
}

void QMPayChannelPage::setGameName(const std::optional<std::string>& name) {
  gameName = name;
  layoutSubviews();
}

void QMPayChannelPage::PlaceTitleStrip(float m, float t, float width, float height) const {
  titleIMV->SetFrame({m, t, width, height});
  // Both labels are measured anew on each call since their texts can change between passes.
  // Positions are relative to the strip that contains them: a greeting 80 wide puts the account
  // name at x = 80.
  const NativeSize first = FittedSize(titleLabel1->text, titleLabel1->fontSize, {FLT_MAX, FLT_MAX});
  titleLabel1->SetFrame({0, 0, first.width, first.height});
  const NativeSize second = FittedSize(titleLabel2->text, titleLabel2->fontSize, {FLT_MAX, FLT_MAX});
  titleLabel2->SetFrame({first.width, 0, second.width, second.height});
}

void QMPayChannelPage::AddMissing(std::initializer_list<std::shared_ptr<device::View>> views) {
  // Layout runs many times, so a view that already has a container is passed over. The pointers
  // must not be null.
  for (const std::shared_ptr<device::View>& view : views)
    if (!view->superview()) AddSubview(view);
}

QMCardPayPage::QMCardPayPage(const Texts& texts, const std::string& numberCaption, const std::string& passwordCaption,
                             float fieldFont)
    : QMPayChannelPage(texts) {
  leftAccLabel = MakePageLabel("leftAccLabel", numberCaption, fieldFont, "black");
  leftPwdLabel = MakePageLabel("leftPwdLabel", passwordCaption, fieldFont, "black");
  cardAccTextField = std::make_shared<device::TextField>(device::NativeRect{}, "请输入卡号");
  cardAccTextField->name = texts.kind + "NoField";
  cardPwdTextField = std::make_shared<device::TextField>(device::NativeRect{}, "请输入密码");
  cardPwdTextField->name = texts.kind + "PwdField";
  cardPwdTextField->secure = true;  // masked as the login's password fields are
  // The page owns its fields, so their hooks may hold it. One field edits at
  // a time: the keyboard's focus moving to one ends the other's editing.
  auto wire = [this](device::TextField* field, device::TextField* other, std::optional<std::string>* kept) {
    // The other field ends first because its end hook clears activeTextField; in the reverse order
    // the newly active field would be lost. The hook captures bare pointers, since a shared
    // pointer to its own field would keep that field alive for ever.
    field->didBeginEditing = [this, field, other, kept] {
      other->EndEditing();
      activeTextField = std::static_pointer_cast<device::TextField>(field->shared_from_this());
      *kept = field->text;
    };
    field->didEndEditing = [this, field, kept] {
      activeTextField = nullptr;
      *kept = field->text;
    };
  };
  wire(cardAccTextField.get(), cardPwdTextField.get(), &cardNoString);
  wire(cardPwdTextField.get(), cardAccTextField.get(), &cardPwdString);
  cardAccTextField->shouldReturn = [this] {
    cardAccTextField->EndEditing();
    cardPwdTextField->BeginEditing();
  };
  cardPwdTextField->shouldReturn = [this] { cardPwdTextField->EndEditing(); };
}

QMCardPayPage::~QMCardPayPage() {
  activeTextField = nullptr;
  // The fields are shared and may outlive the page, while their hooks hold the page by a bare
  // pointer. Clearing the hooks stops a late edit from reaching a destroyed page.
  for (const auto& field : {cardAccTextField, cardPwdTextField}) {
    field->didBeginEditing = nullptr;
    field->didEndEditing = nullptr;
    field->shouldReturn = nullptr;
    field->shouldChange = nullptr;
  }
}

QMCardPayPage::Metrics QMCardPayPage::LayoutMetrics(float padButton, float phoneButton) {
  Metrics v;
  v.pad = IsPad();
  v.upright = HeldUpright();
  // A phone keeps the defaults declared in Metrics. The gap is 10 on a tablet in either
  // orientation and on an upright phone, and 5 on a phone held sideways.
  if (v.pad) {
    v.h1 = v.h2 = 40;
    v.m = 30;
    v.t = 20;
  }
  v.g = v.pad || v.upright ? 10 : 5;
  v.hb = v.pad ? padButton : phoneButton;
  return v;
}

// What the fields no longer show is never sent.
void QMCardPayPage::vxReset() {
  cardAccTextField->text.clear();
  cardPwdTextField->text.clear();
  // The strings become none here, whereas a hook that runs on an empty field stores an empty text.
  cardNoString.reset();
  cardPwdString.reset();
}

}  // namespace platform_sdk
