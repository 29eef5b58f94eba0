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
  // The accepted amounts: whole yuan from `lowest` to `highest`, plus `alsoAccepted`.
  int lowest = 1, highest = 9999;
  std::optional<int> alsoAccepted;
  std::string refusal;
};

// The message the pay centre shows for an amount the channel refuses, none
// when it is accepted: blank is "请输入充值金额"; else the text (white space
// around it aside) must be all digits with no leading 0, within the range.
std::optional<std::string> AmountRefusal(const AmountPageMember& member, const std::optional<std::string>& amount);

class QMAmountPayView : public QMPayChannelPage {
 public:
  explicit QMAmountPayView(AmountPageMember member);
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
  // The pay centre's check of the amount the page holds.
  std::optional<std::string> amountRefusal() const { return AmountRefusal(member_, rechargeAmount); }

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
