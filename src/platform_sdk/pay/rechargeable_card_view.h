#pragma once
// The prepaid phone card page (`RechargeableCardView`): the player picks the
// card's operator and face value from two drop-down lists and types the card
// number and password. The page checks nothing: confirm asks the pay centre
// for style 1, which reads `cardNoString`, `cardPwdString`,
// `chargeChannelStyle` (20, 21, 22) and `chargeMoneyStyle` (yuan). An amount
// from the game chooses the face value that covers it. Card numbers and
// passwords are never logged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform_sdk/pay/page_kit.h"

namespace platform_sdk {

struct CardListPosition {
  int row = 0;
  int section = 0;
  bool operator==(const CardListPosition&) const = default;
};

class RechargeableCardView : public QMCardPayPage {
 public:
  explicit RechargeableCardView(device::NativeRect frame = {});
  ~RechargeableCardView() override;

  std::vector<std::string> cardStyleArray, cardValueArray;
  std::optional<CardListPosition> cardStyleSelectedIndexPath, cardValueSelectedIndexPath;

  std::shared_ptr<device::Label> cardStyleLabel, cardValueLabel;
  std::shared_ptr<device::View> cardStyleBgView, cardValueBgView;
  std::shared_ptr<device::TextField> cardStyleTextField, cardValueTextField;
  std::shared_ptr<device::Button> cardStyleButton, cardValueButton;
  std::shared_ptr<QMTableView> cardStyleTableView, cardValueTableView;

  // The face value that covers the amount, none for no positive leading number.
  static std::optional<std::string> convertChargeMoneytoValue(const std::optional<std::string>& amount);
  static bool ISIndexPath(const std::optional<CardListPosition>& a, const std::optional<CardListPosition>& b);

  // Chooses the face value that covers the amount and empties the entered card.
  void setRechargeAmount(const std::optional<std::string>& amount) override;
  void confirmButtonTapped() override;
  void choseCardStyle() { ToggleList(true); }
  void choseCardValue() { ToggleList(false); }
  void setSelectedIndexPath(const CardListPosition& position, const QMTableView& table);
  // The player picks a row of the operator or face value list.
  void didSelectRow(const QMTableView& table, size_t row);
  void layoutSubviews() override;

 private:
  void ToggleList(bool operatorList);
  std::shared_ptr<device::View> CellFor(bool operatorList, size_t row);
  void CloseLists();
  unsigned list_generation_ = 0;
};

}  // namespace platform_sdk
