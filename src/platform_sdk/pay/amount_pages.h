#pragma once
// The three pay pages that take a sum in yuan (`AlipayView`, `UnionpayPayView`,
// `MO9PayView`): who pays, an exchange hint, an instruction naming the
// channel, the amount row ("充值金额：" … "元") and a confirm button. The
// amount comes from the game's payment request and cannot be edited; confirm
// hands it to the pay centre, which checks it with the page's
// `amountRefusal` (the whole text must be digits, within the channel's range).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform_sdk/pay/page_kit.h"

namespace platform_sdk {

// What tells the three members apart.
struct AmountPageMember {
  std::string kind;
  int style = 0;  // the tab, and the style sent on confirm
  std::string ratio;
  std::string hint, caption, instruction, buttonTitle;
  float phoneBoxLeft = 108;
  bool logsAmount = false;
};

class QMAmountPayView : public QMPayChannelPage {
 public:
  explicit QMAmountPayView(AmountPageMember member);
  ~QMAmountPayView() override;
  const AmountPageMember& member() const { return member_; }

  std::shared_ptr<device::Label> chargeMoneyLabel;
  std::shared_ptr<device::TextField> chargeMoneyTextField;

  void setRechargeAmount(const std::optional<std::string>& amount) override;
  // Empties the box; `rechargeAmount` keeps the amount.
  void vxReset() override;
  // The amount box never starts editing: no keyboard opens on these pages.
  bool textFieldShouldBeginEditing() const { return false; }
  void confirmButtonTapped() override;
  void layoutSubviews() override;
  // The pay centre's check of the amount the page holds: the message of its
  // refusal, none when it may be sent.
  std::optional<std::string> amountRefusal() const;

 private:
  AmountPageMember member_;
};

class AlipayView : public QMAmountPayView {
 public:
  AlipayView();
  static const AmountPageMember& Member();
};

class UnionpayPayView : public QMAmountPayView {
 public:
  UnionpayPayView();
  static const AmountPageMember& Member();
};

class MO9PayView : public QMAmountPayView {
 public:
  MO9PayView();
  static const AmountPageMember& Member();
};

}  // namespace platform_sdk
