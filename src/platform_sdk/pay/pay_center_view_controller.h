#pragma once
// The pay centre (`PayCenterViewController`): six pages beside a vertical
// tab strip (Alipay, prepaid card, UnionPay, game card, MO9, records) under
// a bar with the title and the close button. It hands the pay data to the
// pages, checks a page's input, sends the channel's charging request, reads
// the reply and hands the order on (the Alipay wallet, the UnionPay plugin,
// the MO9 web page) or shows the result. Every "充值成功" / "充值失败" the
// player sees is posted as "VXFinishPayNotification"; closing posts
// "VXCloseCurrenttControllerNotification". On a phone held upright the
// strip slides away by itself and comes back by its handle or a drag; the
// edited field is kept above the keyboard.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform_sdk/pay/pay_layout.h"
#include "platform_sdk/pay/qm_root_scroll_view.h"
#include "platform_sdk/pay/unionpay_bridge.h"
#include "platform_sdk/usercenter/uc_kit.h"

namespace platform_sdk {

class AliPayforPay;
struct HttpError;

// The tab titles, in tab order.
extern const std::array<const char*, 6> kPayTabTitles;
// The exchange-ratio channel of each pay tab.
extern const std::array<const char*, 5> kPayRatioChannels;

// The input check of an amount typed for a channel: none when it may be
// sent, else the message of its "充值失败" alert. The whole trimmed text
// must be digits without a leading zero.
std::optional<std::string> CheckPayAmount(int style, const std::optional<std::string>& amount);
// The order's description: what the amount buys at the channel's ratio
// ("ratio1" yuan buy "ratio2" of the product), e.g. 10 yuan at 1:10 of
// 钻石 is "100钻石"; without a usable ratio the amount in yuan and the name.
std::string AlipayOrderDescription(const std::string& amount, const std::optional<std::pair<std::string, std::string>>& ratio,
                                   const std::string& productName);
// "+" to spaces, then percent escapes as UTF-8 (a malformed escape stays as it is).
std::string vxUrlDecodeForLink(const std::string& text);

class PayCenterViewController : public QMViewController,
                                public VXPayCenterDelegate,
                                public VXUPPayDelegate,
                                public VXVerticalSegmentedControlDelegate {
 public:
  PayCenterViewController();
  ~PayCenterViewController() override;

  // The payment data, set by the platform core before every presentation.
  std::optional<std::string> rechargeAmount, passportNameFromSDK, gameId, gatewayId, productCode;
  std::optional<std::string> productName = std::string("钻石");
  const std::optional<std::string>& gameName() const { return game_name_; }
  int currentIndex = 0;
  bool showPayMentUI = false;

  // The pages, made once with a zero frame; the centre is each one's delegate.
  std::shared_ptr<VXPayPageView> alipayView, rechargeableCardView, unionpayPayView, qMOneCardView, mo9PayView;
  std::shared_ptr<VXRecordsPageView> paidRecordsView;
  std::shared_ptr<QMRootScrollView> topView;
  std::unique_ptr<VXUPPayModel> vxUPPayModel;

  // Layout (what viewDidLoad builds).
  float vxPayWidth = 0, vxPayHeight = 0, vxDeltaY = 60;
  std::shared_ptr<FilledView> whiteView, navigationView;
  std::shared_ptr<device::Label> titleLabel;
  std::shared_ptr<device::Button> rightButton;
  std::shared_ptr<device::ImageView> backgroundView, lineBoxImageView;
  std::shared_ptr<QMRootScrollView> scrollViewBgView;
  std::shared_ptr<device::View> segmentControlBgView;
  std::shared_ptr<VXVerticalSegmentedControl> verticalSegment;
  float verticalSegmentWidth = 0;
  std::shared_ptr<device::Button> segmentControlBgViewBtn;
  bool swipInstalled = false;  // the pan gesture on the controller's view
  std::unique_ptr<PayRepeatingTimer> timer;
  int dismissCount = kStripCountdown;
  device::NativePoint gesStartPoint, gesMovePoint;
  device::NativeRect currentTFFrameBeforeKBShow;

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void willRotateToInterfaceOrientation(int orientation);
  void touchesBegan();

  void initPayData();
  void vxScrollToSubViewWithViewIndex(int index);
  void vxSegmentChangeToIndex(int index) override;
  void vxRunPaymentWithViewStyle(int style) override;
  void vxUPPayPluginResult(const std::string& result) override;
  void runQMTextAlertWithTitle(const std::string& title, const std::string& message);
  void finishPayWithTitle(const std::optional<std::string>& title, const std::optional<std::string>& message,
                          bool success);
  // The close button.
  void right();

  // Layout and the strip.
  void computePayArea();
  void initializeSegment();
  void reloadSubViewWith(int orientation);
  void layoutView(int orientation);
  void layoutPortrait();
  void layoutLandscape();
  void showSmgmentView();
  void dismissCountTimerRepeats();
  void btnClick();
  // The pan gesture: began, changed, ended (or cancelled) at a point of the controller's view.
  void swipBegan(device::NativePoint at);
  void swipChanged(device::NativePoint at);
  void swipEnded(device::NativePoint at);
  void moveSegmentAndContentScrollViewWith(float distance);
  // The keyboard: its end frame's width and height.
  void keyboardWillShow(float keyboardWidth, float keyboardHeight);
  void keyboardWillHide();

  // The pay page of a style (0 to 4).
  VXPayPageView* payPage(int index) const;
  // The last ratio fetched for a pay tab.
  std::optional<std::pair<std::string, std::string>> ratioOf(int index) const;

 private:
  nlohmann::json ExternParam() const;
  void SendCharge(int style);
  void ChargeFailed(int style, const HttpError& error);
  // A card charge whose outcome the answer does not tell: the player is sent to the records.
  void ChargeResultUnknown(const std::string& why);
  void HandleChargeReply(int style, const nlohmann::json& reply);
  void HandleAlipayReply(const std::string& result);
  void SetHandleSelected(bool selected);
  void ApplyFrames(const PayFrames& frames);
  void StartProgress();
  void StopProgress();
  int Orientation() const;
  bool PhoneUpright() const;
  // A callback that reaches this controller while it lives.
  std::weak_ptr<PayCenterViewController> Weak();

  std::optional<std::string> game_name_;
  int keyboard_observer_ = 0;
  int orientation_ = 1;
  bool landscape_layout_ = false;
  std::map<int, std::pair<std::string, std::string>> ratios_;
  // A charge request is out: one order at a time.
  bool charging_ = false;
  std::shared_ptr<AliPayforPay> alipay_;
  unsigned appear_generation_ = 0;
};

// What the platform core runs for a payment through the pay centre: the
// values ("rechargeAmount", "passportNameFromSDK", "gameId", "gatewayId",
// "productName", "productCode", "modelAnimation") set on the centre, made
// once inside a navigation controller, which is presented over the game.
void OpenPayCenter(const nlohmann::json& values);
// The pay centre (made on the first payment), and its navigation controller.
std::shared_ptr<PayCenterViewController> PayCenter();
std::shared_ptr<QMNavigationController> PayCenterNavigation();
// Forgets both (a new process in tests).
void ResetPayCenter();

}  // namespace platform_sdk
