#include "platform_sdk/pay/qm_one_card_view.h"

#include <cfloat>
#include <tuple>

#include "device/system_alerts.h"
#include "platform_sdk/account/account_form.h"

namespace platform_sdk {

namespace {

void CardAlert(const std::string& message) { device::SystemAlerts::Show({"", message, {"OK"}, nullptr}); }

}  // namespace

QMOneCardView::QMOneCardView(device::NativeRect frame)
    : QMCardPayPage({"QMOneCardView", "9", "（1元 = 9钻石）", "请确认支付信息，输入一卡通卡号密码",
                     "使用Quillmoor一卡通充值", IsPad() ? 17.0f : 14.0f, IsPad() ? 17.0f : 14.0f, kPayStyleOneCard},
                    "卡 号：", "密 码：", IsPad() ? 22.0f : 16.0f) {
  SetFrame(frame);
  for (const auto& [box, boxName, label, field, limit] :
       {std::tuple{&cardAccTextFieldBgView, "cardAccTextFieldBgView", leftAccLabel, cardAccTextField, kCardNoLimit},
        std::tuple{&cardPwdTextFieldBgView, "cardPwdTextFieldBgView", leftPwdLabel, cardPwdTextField,
                   kCardPwdLimit}}) {
    *box = std::make_shared<device::View>();
    (*box)->name = boxName;
    label->SetFrame({0, 0, 60, 30});
    (*box)->AddSubview(label);
    (*box)->AddSubview(field);
    // A change that would take the field past its limit is refused, with the alert.
    // Copied by name: clang 14 cannot capture a structured binding.
    field->shouldChange = [limit = limit](const std::string& next) {
      if (CharacterCount(next) <= limit) return true;
      CardAlert("超过了最大字数不能输入了");
      return false;
    };
  }
}

void QMOneCardView::confirmButtonTapped() {
  // Editing ends first, so the kept strings hold what the fields show now.
  cardAccTextField->EndEditing();
  cardPwdTextField->EndEditing();
  if (!cardAccTextField->text.empty() && !cardPwdTextField->text.empty()) {
    RunPayment(kPayStyleOneCard);
    return;
  }
  CardAlert("请输入卡号或密码");
}

void QMOneCardView::layoutSubviews() {
  const auto [pad, upright, h1, h2, m, t, g, hb] = LayoutMetrics(54, 45);
  const float W = frame().width, H = frame().height;

  PlaceTitleStrip(m, t, W - 2 * m, h1);
  const float labelW = titleLabel1->frame().width;
  const float stripBottom = t + h1;
  const float nw = FittedSize(unitConversionLabel->text, unitConversionLabel->fontSize, {FLT_MAX, h1}).width;
  // On an upright phone the empty goods line comes first, and the note sits 20 under its top.
  const float noteTop = !pad && upright ? stripBottom + g + 20 : stripBottom + g;
  unitConversionLabel->SetFrame({m, noteTop, nw + 18, h1});
  PlaceFitted(*infoLabel, m, noteTop + h1 + g, W - m);
  const device::NativeRect info = infoLabel->frame();
  cardAccTextFieldBgView->SetFrame({m, info.y + info.height + g, W - 2 * m, h2});
  cardPwdTextFieldBgView->SetFrame({m, info.y + info.height + g + h2 + g, W - 2 * m, h2});
  for (const auto& [box, label, field] : {std::tuple{cardAccTextFieldBgView, leftAccLabel, cardAccTextField},
                                          std::tuple{cardPwdTextFieldBgView, leftPwdLabel, cardPwdTextField}}) {
    const device::NativeRect b = box->frame();
    label->SetFrame({label->frame().x, label->frame().y, labelW, b.height});
    field->SetFrame({labelW, 0, b.width - labelW, b.height});
  }
  confirmButton->SetFrame({(W - 200) / 2, H - t - (hb - 5), 200, hb - 5});
  AddMissing({titleIMV, unitConversionLabel, cardAccTextFieldBgView, cardPwdTextFieldBgView, infoLabel, confirmButton});
}

}  // namespace platform_sdk
