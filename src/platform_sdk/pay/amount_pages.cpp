/*
 * Builds the three yuan pay pages from one shared view class, with a fixed record per channel
 * supplying texts, style and box position. An amount set from outside goes both into
 * `rechargeAmount` and into the box; the check reads the former, so emptying the box changes no
 * verdict. Confirm passes on the page's style alone. Layout stacks the rows downward, each placed
 * from the frame of the one before, and hangs the button from the bottom edge.
 */
#include "platform_sdk/pay/amount_pages.h"

#include <cfloat>

#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/pay_center_view_controller.h"
#include "platform_sdk/pay/pay_layout.h"

namespace platform_sdk {

// The base is initialised before `member_`, so it copies its fields before the move empties
// `member`; the body must therefore read `member_`.
QMAmountPayView::QMAmountPayView(AmountPageMember member)
    : QMPayChannelPage({member.kind, member.ratio, member.hint, member.instruction, member.buttonTitle,
                        IsPad() ? 17.0f : 14.0f, IsPad() ? 17.0f : 14.0f, member.style}),
      member_(std::move(member)) {
  chargeMoneyLabel = MakePageLabel("chargeMoneyLabel", member_.caption, IsPad() ? 17 : 14, "black");
  // Left-aligned, so the amount box lies in the blanks between "：" and "元".
  chargeMoneyLabel->alignment = "left";
  chargeMoneyTextField = std::make_shared<device::TextField>();
  chargeMoneyTextField->name = "chargeMoneyTextField";
  // The box only shows the amount: editing never begins and nothing typed is taken.
  chargeMoneyTextField->didBeginEditing = [this] {
    if (!textFieldShouldBeginEditing()) chargeMoneyTextField->EndEditing();
  };
  chargeMoneyTextField->shouldChange = [](const std::string&) { return false; };
}

// The text field is shared and may outlive the page, so the handler that captures `this` is
// dropped here.
QMAmountPayView::~QMAmountPayView() { chargeMoneyTextField->didBeginEditing = nullptr; }

void QMAmountPayView::setRechargeAmount(const std::optional<std::string>& amount) {
  if (member_.logsAmount) SdkLog("setRechargeAmount : " + amount.value_or("(null)"));
  rechargeAmount = amount;
  chargeMoneyTextField->text = amount.value_or("");
}

std::optional<std::string> QMAmountPayView::amountRefusal() const { return CheckPayAmount(member_.style, rechargeAmount); }

void QMAmountPayView::vxReset() { chargeMoneyTextField->text.clear(); }

void QMAmountPayView::confirmButtonTapped() {
  RunPayment(member_.style);
}

void QMAmountPayView::layoutSubviews() {
  const bool phone = IsPhone();
  const bool upright = HeldUpright();
  const float rowH = phone ? 30 : 40, m = phone ? 26 : 30, t = phone ? 10 : 20;
  float g = phone && !upright ? 5 : 10;
  // On a landscape phone the gap becomes 5 - 6 = -1, so neighbouring rows overlap by one point.
  if (!ModernSystem(PayDevice::Current().systemMajor)) g -= 6;  // before 7.0 the rows stand closer
  const float buttonH = phone ? 40 : 49;
  const float pw = frame().width, ph = frame().height, w = pw - 2 * m;

  PlaceTitleStrip(m, t, w, rowH);
  const float barBottom = t + rowH;
  // On an upright phone an empty goods line comes first, and the hint sits 20 lower.
  const float hintTop = phone && upright ? barBottom + g + 20 : barBottom + g;
  const float hintW = FittedSize(unitConversionLabel->text, unitConversionLabel->fontSize, {FLT_MAX, rowH}).width + 18;
  unitConversionLabel->SetFrame({m, hintTop, hintW, rowH});

  PlaceFitted(*infoLabel, m, hintTop + rowH + g, pw - m);
  // Reads the frame the instruction was just fitted to, so it must follow that placement.
  const float captionTop = infoLabel->frame().y + infoLabel->frame().height + g;
  chargeMoneyLabel->SetFrame({m, captionTop, w, rowH});

  const float boxLeft = phone ? member_.phoneBoxLeft : 115, boxW = phone ? 75 : 88, boxH = phone ? 30 : 45;
  // Centred on the caption row: on a tablet (40 - 45) / 2 puts the box 2.5 above it.
  chargeMoneyTextField->SetFrame({boxLeft, captionTop + (rowH - boxH) / 2, boxW, boxH});
  confirmButton->SetFrame({(pw - 200) / 2, ph - t - buttonH, 200, buttonH});

  // The box comes after the caption so that it lies on top of its blanks.
  AddMissing({titleIMV, chargeMoneyLabel, chargeMoneyTextField, unitConversionLabel, infoLabel, confirmButton});
}

const AmountPageMember& AlipayView::Member() {
  // The values follow the field order of `AmountPageMember`. This caption has 25 blanks and its
  // box starts at 105, against 22 and 108 on the other two pages; change blanks and position
  // together.
  static const AmountPageMember member{
      "AlipayView", 0, "10", "（1元 = 10钻石）", "充值金额：" + std::string(25, ' ') + "元", "请确认支付信息，到支付宝支付",
      "使用支付宝充值", 105, true};
  return member;
}
AlipayView::AlipayView() : QMAmountPayView(Member()) {}

const AmountPageMember& UnionpayPayView::Member() {
  static const AmountPageMember member{"UnionpayPayView", 2, "10", "（1元 = 10钻石）",
                                       "充值金额：" + std::string(22, ' ') + "元", "请确认支付信息，使用银联卡支付",
                                       "使用银联充值", 108, false};
  return member;
}
UnionpayPayView::UnionpayPayView() : QMAmountPayView(Member()) {}

const AmountPageMember& MO9PayView::Member() {
  // The ratio and the figure inside the hint are separate texts and must be kept in step.
  static const AmountPageMember member{"MO9PayView", 4, "9", "（1元 = 9钻石）", "充值金额：" + std::string(22, ' ') + "元",
                                       "请确认支付信息，到MO9支付", "使用 mo9 充值", 108, false};
  return member;
}
MO9PayView::MO9PayView() : QMAmountPayView(Member()) {}

}  // namespace platform_sdk
