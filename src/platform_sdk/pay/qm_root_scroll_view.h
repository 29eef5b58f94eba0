#pragma once
// The scroll view every page of the pay centre is made of, and what the pay
// centre and its channel pages ask of each other: a page asks its delegate
// (the centre) for its payment by its style; the centre hands each page the
// pay data, reads the page's input and answers a records page's replies.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/usercenter/shared_controls.h"

namespace platform_sdk {

// The styles a page asks for: its tab index for the five channels, then the
// records' first and next page.
enum VXPayStyle : int {
  kPayStyleAlipay = 0,
  kPayStyleRechargeableCard = 1,
  kPayStyleUnionpay = 2,
  kPayStyleOneCard = 3,
  kPayStyleMO9 = 4,
  kPayStyleRecordsBegin = 5,
  kPayStyleRecordsNext = 6,
};

class VXPayCenterDelegate {
 public:
  virtual ~VXPayCenterDelegate() = default;
  virtual void vxRunPaymentWithViewStyle(int) {}
};

// A tap on the page ends editing (the keyboard goes) and still reaches the
// next responder; the other touches only pass on. `activeTextField` is the
// field being edited, which the centre keeps above the keyboard.
class QMRootScrollView : public QMScrollView {
 public:
  explicit QMRootScrollView(device::NativeRect frame = {});

  std::shared_ptr<device::TextField> activeTextField;
  // Not retained: the centre owns its pages.
  VXPayCenterDelegate* vxDelegate = nullptr;
  void setVxDelegate(VXPayCenterDelegate* delegate) { vxDelegate = delegate; }

  std::optional<std::string> gameName;
  virtual void setGameName(const std::optional<std::string>& name) { gameName = name; }
  // The alpha the centre gives: 1 for the page shown, 0 for the others. A
  // page faded out takes no touches and is not shown.
  virtual void setAlpha(float value) {
    alpha = value;
    hidden = value < 0.01f;
  }

  void touchesBegan();
  void touchesMoved() { Pass("moved"); }
  void touchesEnded() { Pass("ended"); }
  void touchesCancelled() { Pass("cancelled"); }

 protected:
  void Pass(const std::string& phase) {
    if (nextResponder) nextResponder(phase);
  }
  // Asks the delegate for this page's payment; a page without one logs it.
  void RunPayment(int style);
};

// What the five pay pages offer the centre. The amount, card and operator
// fields are the page's input as the centre reads it to pay.
class VXPayPageView : public QMRootScrollView {
 public:
  explicit VXPayPageView(device::NativeRect frame = {}) : QMRootScrollView(frame) {}

  // The label that shows the account name (the centre sets its text).
  std::shared_ptr<device::Label> titleLabel2;

  std::optional<std::string> rechargeAmount;
  virtual void setRechargeAmount(const std::optional<std::string>& amount) { rechargeAmount = amount; }
  // The goods line for an amount in yuan.
  virtual void configChargeGoodsLabelWithValue(const std::string& amount) = 0;
  // The exchange-rate line: ratio1 yuan buys ratio2 of the product.
  virtual void configUnitConversionLabelWithRatio1(const std::string& ratio1, const std::string& ratio2,
                                                   const std::optional<std::string>& productName) = 0;
  // Clears the page's inputs after an accepted order or a paid charge.
  virtual void vxReset() {}

  // Card pages: the number and password typed, and, for a prepaid card,
  // the operator chosen and the card's face value in yuan.
  std::optional<std::string> cardNoString, cardPwdString;
  void setCardNoString(const std::optional<std::string>& text) { cardNoString = text; }
  void setCardPwdString(const std::optional<std::string>& text) { cardPwdString = text; }
  int chargeChannelStyle = 0;
  int chargeMoneyStyle = 0;
};

// What the records page offers the centre.
class VXRecordsPageView : public QMRootScrollView {
 public:
  explicit VXRecordsPageView(device::NativeRect frame = {}) : QMRootScrollView(frame) {}
  // Empties the kept records (the account has changed).
  virtual void clearPaidRecords() = 0;
  // Asks for the first page (each time the records tab is shown).
  virtual void beginToRequestWith() = 0;
  // Every records reply, unchanged, with its style (first or next page).
  virtual void handleQueryChargingResultWithSuccessJSON(const nlohmann::json& reply, int style) = 0;
  // A records request that failed in transport (the page may stop waiting).
  virtual void handleQueryChargingFailure(int) {}
  // Reloads the table after a phone layout.
  virtual void reloadAdTableView() = 0;
};

// The six pages the centre makes, by tab: Alipay, prepaid card, UnionPay,
// game card, MO9, records. The pages' own code installs its makers; a slot
// left empty gets a plain page that only keeps what it is given.
struct PayCenterPageMakers {
  std::function<std::shared_ptr<VXPayPageView>(int index)> payPage;
  std::function<std::shared_ptr<VXRecordsPageView>()> recordsPage;
};
PayCenterPageMakers& PayPageMakers();

}  // namespace platform_sdk
