#include "platform_sdk/pay/pay_center_view_controller.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "device/device_identity.h"
#include "device/keyboard_notifications.h"
#include "device/main_queue.h"
#include "device/system_alerts.h"
#include "platform_sdk/account/alert_manager.h"
#include "platform_sdk/account/loading_views.h"
#include "platform_sdk/account/login_manager.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/alipay_order.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/pay/web_pay_page.h"

namespace platform_sdk {

using device::NativePoint;
using device::NativeRect;

const std::array<const char*, 6> kPayTabTitles = {"支付宝", "充值卡", "银联支付", "Quillmoor一卡通", "M09充值", "充值记录"};
const std::array<const char*, 5> kPayRatioChannels = {"14", "20", "28", "2", "26"};

namespace {

const char* kFailed = "充值失败";
const char* kSucceeded = "充值成功";
const char* kBadData = "服务器数据异常";
const char* kCardOrderTaken = "下单已成功，请求第三方处理中，请稍后查询充值记录";

bool Blank(const std::optional<std::string>& s) {
  return !s || s->find_first_not_of(" \t\r\n") == std::string::npos;
}

std::string Trimmed(const std::string& s) {
  const size_t a = s.find_first_not_of(" \t\r\n");
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// Fields between separators, empty ones kept ("" gives one empty field).
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> fields(1);
  for (char c : text) {
    if (c == sep) fields.emplace_back();
    else fields.back().push_back(c);
  }
  return fields;
}

// A text of digits only, as a number (large ones saturate); none otherwise.
std::optional<long long> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  long long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = std::min(v * 10 + (c - '0'), 1000000000LL);
  }
  return v;
}

// The amount a page gets: the game's when it names one, else the default.
std::string AmountOr(const std::optional<std::string>& amount, const char* fallback) {
  if (!amount) return fallback;
  const std::string t = Trimmed(*amount);
  char* end = nullptr;
  const long long v = std::strtoll(t.c_str(), &end, 10);
  return end == t.c_str() || v == 0 ? fallback : *amount;
}

// A page that only keeps what the centre gives it, for a slot no page fills:
// its goods line and a confirm button that asks for its payment.
class PlainPayPage : public VXPayPageView {
 public:
  explicit PlainPayPage(int style) : style_(style) {
    titleLabel2 = std::make_shared<device::Label>(NativeRect{20, 20, 260, 24});
    titleLabel2->color = "black";
    AddSubview(titleLabel2);
    goods_ = std::make_shared<device::Label>(NativeRect{20, 60, 260, 24});
    goods_->color = "black";
    goods_->name = "payGoods" + std::to_string(style);
    AddSubview(goods_);
    rate_ = std::make_shared<device::Label>(NativeRect{20, 100, 260, 24});
    rate_->color = "gray";
    AddSubview(rate_);
    auto confirm = std::make_shared<device::Button>(NativeRect{20, 150, 200, 44}, "确认充值");
    confirm->name = "payConfirm" + std::to_string(style);
    confirm->action = [this] { RunPayment(style_); };
    AddSubview(confirm);
  }
  void configChargeGoodsLabelWithValue(const std::string& amount) override { goods_->text = amount + "元"; }
  void configUnitConversionLabelWithRatio1(const std::string& r1, const std::string& r2,
                                           const std::optional<std::string>& name) override {
    rate_->text = r1 + "元=" + r2 + name.value_or("");
  }

 private:
  int style_;
  std::shared_ptr<device::Label> goods_, rate_;
};

class PlainRecordsPage : public VXRecordsPageView {
 public:
  void clearPaidRecords() override { records_ = nlohmann::json::array(); }
  void beginToRequestWith() override { RunPayment(kPayStyleRecordsBegin); }
  void handleQueryChargingResultWithSuccessJSON(const nlohmann::json& reply, int) override {
    if (reply.is_array())
      for (const auto& r : reply) records_.push_back(r);
  }
  void reloadAdTableView() override {}

 private:
  nlohmann::json records_ = nlohmann::json::array();
};

std::shared_ptr<VXPayPageView> MakePayPage(int index) {
  std::shared_ptr<VXPayPageView> page;
  if (PayPageMakers().payPage) page = PayPageMakers().payPage(index);
  if (!page) page = std::make_shared<PlainPayPage>(index);
  return page;
}

std::shared_ptr<VXRecordsPageView> MakeRecordsPage() {
  std::shared_ptr<VXRecordsPageView> page;
  if (PayPageMakers().recordsPage) page = PayPageMakers().recordsPage();
  if (!page) page = std::make_shared<PlainRecordsPage>();
  return page;
}

std::string Number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

std::optional<std::string> CheckPayAmount(int style, const std::optional<std::string>& amount) {
  if (Blank(amount)) return std::string("请输入充值金额");
  const std::string t = Trimmed(*amount);
  const std::optional<long long> v = WholeNumber(t);
  const bool leadingZero = t[0] == '0';
  switch (style) {
    case kPayStyleAlipay:
      if (!v || *v <= 0 || leadingZero || *v > 99999) return std::string("单笔充值金额限度为1~99999元的整数");
      return std::nullopt;
    case kPayStyleUnionpay:
      if (!v || *v <= 0 || leadingZero || *v > 9999) return std::string("单笔充值金额限度为1~9999元的整数");
      return std::nullopt;
    case kPayStyleMO9:
      if (!v || *v < 5 || (*v >= 6 && *v <= 9) || leadingZero || *v > 9999)
        return std::string("单笔充值金额限度为5元或者10~9999之间的整数");
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::string AlipayOrderDescription(const std::string& amount,
                                   const std::optional<std::pair<std::string, std::string>>& ratio,
                                   const std::string& productName) {
  const std::optional<long long> yuan = WholeNumber(Trimmed(amount));
  if (yuan && ratio) {
    char* end1 = nullptr;
    char* end2 = nullptr;
    const double r1 = std::strtod(ratio->first.c_str(), &end1);
    const double r2 = std::strtod(ratio->second.c_str(), &end2);
    if (end1 != ratio->first.c_str() && end2 != ratio->second.c_str() && r1 > 0 && r2 > 0)
      return Number(static_cast<double>(*yuan) * r2 / r1) + productName;
  }
  return Trimmed(amount) + "元" + productName;
}

std::string vxUrlDecodeForLink(const std::string& text) {
  std::string spaced = text;
  std::replace(spaced.begin(), spaced.end(), '+', ' ');
  return VXQuillmoorPayment::vxUrlDecodeForLink(spaced).value_or(spaced);
}

// ---- Making and showing

PayCenterViewController::PayCenterViewController() : QMViewController("PayCenterViewController") {
  game_name_ = device::DeviceIdentity::Current().Info("CFBundleName");
  keyboard_observer_ = device::KeyboardNotifications::AddObserver([this](bool shown, float height) {
    if (shown) keyboardWillShow(device::KeyWindow::Shared().screen().width, height);
    else keyboardWillHide();
  });
  computePayArea();
  dismissCount = kStripCountdown;
}

PayCenterViewController::~PayCenterViewController() {
  device::KeyboardNotifications::RemoveObserver(keyboard_observer_);
  if (timer) timer->invalidate();
}

std::weak_ptr<PayCenterViewController> PayCenterViewController::Weak() {
  return std::static_pointer_cast<PayCenterViewController>(selfController());
}

int PayCenterViewController::Orientation() const { return orientation_; }

bool PayCenterViewController::PhoneUpright() const { return IsPhone() && IsPortrait(orientation_); }

void PayCenterViewController::computePayArea() {
  const int status = device::DeviceIdentity::Current().interfaceOrientation;
  const NativeSize size = PayAreaSize(PayDevice::Current(), !IsPortrait(status));
  vxPayWidth = size.width;
  vxPayHeight = size.height;
}

void PayCenterViewController::viewDidLoad() {
  const PayDevice phone = PayDevice::Current();
  const std::shared_ptr<device::View>& root = view();
  // A white screen under the bundle's background picture, the bar tinted so
  // that its white title reads even where the bundle has no picture.
  whiteView = std::make_shared<FilledView>(root->bounds(), Rgb255(235, 244, 250), "PayScreen");
  root->AddSubview(whiteView);
  backgroundView = std::make_shared<device::ImageView>(root->bounds(), SdkImageSize("sdk_background.png") ? "sdk_background.png" : "");
  backgroundView->name = "payBackground";
  root->AddSubview(backgroundView);
  navigationView = std::make_shared<FilledView>(NativeRect{0, 0, vxPayWidth, 60}, Rgb255(56, 169, 225), "PayNavigationBar");
  titleLabel = std::make_shared<device::Label>(NativeRect{0, 0, vxPayWidth, 60}, "充值中心");
  titleLabel->name = "payCentreTitle";
  titleLabel->fontSize = 25;
  titleLabel->color = "white";
  navigationView->AddSubview(titleLabel);
  rightButton = std::make_shared<device::Button>(NativeRect{}, "X");
  rightButton->name = "payCloseButton";
  rightButton->action = [this] { right(); };
  navigationView->AddSubview(rightButton);
  root->AddSubview(navigationView);
  lineBoxImageView = std::make_shared<device::ImageView>(NativeRect{}, "");
  lineBoxImageView->AddSubview(std::make_shared<FilledView>(NativeRect{0, 0, vxPayWidth, 1}, Rgb255(227, 228, 232)));
  root->AddSubview(lineBoxImageView);
  scrollViewBgView = std::make_shared<QMRootScrollView>();
  scrollViewBgView->name = "payArea";
  scrollViewBgView->scrollEnabled = false;
  root->AddSubview(scrollViewBgView);
  vxDeltaY = InitialDeltaY(phone);
  currentIndex = 0;
  initializeSegment();
  // The six pages, by tab.
  alipayView = MakePayPage(kPayStyleAlipay);
  rechargeableCardView = MakePayPage(kPayStyleRechargeableCard);
  unionpayPayView = MakePayPage(kPayStyleUnionpay);
  qMOneCardView = MakePayPage(kPayStyleOneCard);
  mo9PayView = MakePayPage(kPayStyleMO9);
  paidRecordsView = MakeRecordsPage();
  for (int i = 0; i < 5; ++i) {
    payPage(i)->setVxDelegate(this);
    if (payPage(i)->name.empty()) payPage(i)->name = "payPage" + std::to_string(i);
  }
  paidRecordsView->setVxDelegate(this);
  if (paidRecordsView->name.empty()) paidRecordsView->name = "payPage5";
  vxScrollToSubViewWithViewIndex(0);
}

void PayCenterViewController::initializeSegment() {
  const PayDevice phone = PayDevice::Current();
  verticalSegmentWidth = InitialStripWidth(phone, vxPayWidth);
  std::vector<std::string> titles(kPayTabTitles.begin(), kPayTabTitles.end());
  verticalSegment = std::make_shared<VXVerticalSegmentedControl>(
      titles, NativeRect{0, vxDeltaY, verticalSegmentWidth, vxPayHeight - (phone.tablet ? 40.0f : 60.0f)});
  verticalSegment->name = "paySegment";
  verticalSegment->textColor = Rgb255(56, 169, 225);
  verticalSegment->selectedTextColor = Rgb255(64, 205, 188);
  verticalSegment->separatorColor = Rgb255(227, 228, 232);
  verticalSegment->fontSize = phone.tablet ? 20 : 16;
  verticalSegment->vxDelegate = this;
  segmentControlBgView = std::make_shared<device::View>(NativeRect{}, "PaySegmentHolder");
  segmentControlBgView->name = "paySegmentHolder";
  segmentControlBgViewBtn = std::make_shared<device::Button>(NativeRect{}, "");
  segmentControlBgViewBtn->name = "paySegmentHandle";
  segmentControlBgViewBtn->title = "<";
  segmentControlBgViewBtn->action = [this] { btnClick(); };
  timer = std::make_unique<PayRepeatingTimer>(1.0, [this] { dismissCountTimerRepeats(); });
  timer->pause();
  dismissCount = kStripCountdown;
  if (PhoneUpright()) {
    segmentControlBgView->AddSubview(segmentControlBgViewBtn);
    swipInstalled = true;
  }
}

VXPayPageView* PayCenterViewController::payPage(int index) const {
  switch (index) {
    case kPayStyleAlipay:
      return alipayView.get();
    case kPayStyleRechargeableCard:
      return rechargeableCardView.get();
    case kPayStyleUnionpay:
      return unionpayPayView.get();
    case kPayStyleOneCard:
      return qMOneCardView.get();
    case kPayStyleMO9:
      return mo9PayView.get();
    default:
      return nullptr;
  }
}

std::optional<std::pair<std::string, std::string>> PayCenterViewController::ratioOf(int index) const {
  auto it = ratios_.find(index);
  if (it == ratios_.end()) return std::nullopt;
  return it->second;
}

nlohmann::json PayCenterViewController::ExternParam() const { return {{"code", productCode.value_or("")}}; }

namespace {
PaymentForm FormOf(const nlohmann::json& extern_) {
  PaymentForm form;
  for (auto it = extern_.begin(); it != extern_.end(); ++it)
    form[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
  return form;
}
}  // namespace

void PayCenterViewController::initPayData() {
  const std::string amount = AmountOr(rechargeAmount, "100");
  const std::string mo9 = AmountOr(rechargeAmount, "5");
  for (int i = 0; i < 5; ++i) {
    VXPayPageView* page = payPage(i);
    if (!page) continue;
    const std::string& value = i == kPayStyleMO9 ? mo9 : amount;
    page->setGameName(game_name_);
    if (page->titleLabel2) page->titleLabel2->text = passportNameFromSDK.value_or("");
    page->configChargeGoodsLabelWithValue(value);
    if (i != kPayStyleRechargeableCard) page->setRechargeAmount(value);
  }
  if (paidRecordsView) paidRecordsView->setGameName(game_name_);
}

void PayCenterViewController::viewWillAppear(bool) {
  if (passportNameFromSDK != QMLoginManager::defaultManager().account && paidRecordsView)
    paidRecordsView->clearPaidRecords();
  initPayData();
  computePayArea();
  if (showPayMentUI) {
    reloadSubViewWith(QMLoginManager::defaultManager().interfaceOrientation);
    verticalSegment->setSelectedSegmentIndex(0);
    vxScrollToSubViewWithViewIndex(0);
    showPayMentUI = false;
  }
}

void PayCenterViewController::viewDidAppear(bool) {
  if (!PhoneUpright()) return;
  const unsigned mine = ++appear_generation_;
  std::weak_ptr<PayCenterViewController> weak = Weak();
  device::MainQueue::After(3.0, [weak, mine] {
    std::shared_ptr<PayCenterViewController> self = weak.lock();
    if (!self || self->appear_generation_ != mine || !self->view()->OnScreen()) return;
    self->dismissCount = kStripCountdown;
    self->timer->resume();
  });
}

void PayCenterViewController::willRotateToInterfaceOrientation(int orientation) { layoutView(orientation); }

void PayCenterViewController::touchesBegan() { view()->EndEditing(); }

void PayCenterViewController::vxSegmentChangeToIndex(int index) {
  // The old page fades out and the new one in over 0.54 s.
  if (topView) {
    device::NativeAnimation fade;
    fade.duration = 0.54;
    fade.fromAlpha = 1;
    fade.toAlpha = 0;
    topView->AddAnimation("payPageFade", fade);
  }
  vxScrollToSubViewWithViewIndex(index);
  if (topView) {
    device::NativeAnimation fade;
    fade.duration = 0.54;
    fade.fromAlpha = 0;
    fade.toAlpha = 1;
    topView->AddAnimation("payPageFade", fade);
  }
}

void PayCenterViewController::vxScrollToSubViewWithViewIndex(int index) {
  if (index < 0 || index > 5) return;
  dismissCount = 0;
  currentIndex = index;
  const std::string amount = AmountOr(rechargeAmount, "100");
  const std::string mo9 = AmountOr(rechargeAmount, "5");
  const PaymentForm extern_ = FormOf(ExternParam());
  std::shared_ptr<QMRootScrollView> shown;
  for (int i = 0; i < 6; ++i) {
    std::shared_ptr<QMRootScrollView> page = i < 5 ? std::shared_ptr<QMRootScrollView>(
                                                          i == 0   ? alipayView
                                                          : i == 1 ? rechargeableCardView
                                                          : i == 2 ? unionpayPayView
                                                          : i == 3 ? qMOneCardView
                                                                   : mo9PayView)
                                                    : std::static_pointer_cast<QMRootScrollView>(paidRecordsView);
    if (!page) continue;
    page->setAlpha(i == index ? 1 : 0);
    if (i == index) shown = page;
  }
  if (!shown) return;
  shown->setGameName(game_name_);
  topView = shown;
  if (index == 5) {
    paidRecordsView->beginToRequestWith();
    return;
  }
  const std::string value = index == kPayStyleOneCard ? "0" : index == kPayStyleMO9 ? mo9 : amount;
  VXPayPageView* page = payPage(index);
  page->configChargeGoodsLabelWithValue(value);
  page->setRechargeAmount(value);
  std::weak_ptr<PayCenterViewController> weak = Weak();
  VXQuillmoorPayment::requestForGetGameRatioWithGameId(
      gameId.value_or(""), kPayRatioChannels[static_cast<size_t>(index)], extern_,
      [weak, index](const nlohmann::json& reply) {
        std::shared_ptr<PayCenterViewController> self = weak.lock();
        if (!self || !reply.is_object() || !reply.contains("result")) return;
        const std::vector<std::string> fields = Split(TextOf(reply, "result").value_or(""), ':');
        if (fields.size() < 2) return;
        self->ratios_[index] = {fields[0], fields[1]};
        // The ratio only: the player may have chosen a face value and typed a card meanwhile.
        self->payPage(index)->configUnitConversionLabelWithRatio1(fields[0], fields[1], self->productName);
      },
      [](const HttpError& error) { SdkLog("the exchange ratio did not come: " + error.description); });
}

// ---- Paying

void PayCenterViewController::vxRunPaymentWithViewStyle(int style) {
  const PaymentForm extern_ = FormOf(ExternParam());
  const std::string passport = passportNameFromSDK.value_or("");
  const std::string gateway = gatewayId.value_or("");
  const std::string game = gameId.value_or("");
  std::weak_ptr<PayCenterViewController> weak = Weak();
  auto reply = [weak, style](const nlohmann::json& r) {
    if (auto self = weak.lock()) self->HandleChargeReply(style, r);
  };
  auto failed = [weak, style](const HttpError& e) {
    if (auto self = weak.lock()) self->ChargeFailed(style, e);
  };
  if (charging_ && style != kPayStyleRecordsBegin && style != kPayStyleRecordsNext) {
    SdkLog("an order is on its way; the confirm waits for its answer");
    return;
  }
  switch (style) {
    case kPayStyleAlipay:
    case kPayStyleUnionpay:
    case kPayStyleMO9: {
      VXPayPageView* page = payPage(style);
      const std::optional<std::string> amount = page ? page->rechargeAmount : std::nullopt;
      if (std::optional<std::string> refused = CheckPayAmount(style, amount)) {
        runQMTextAlertWithTitle(kFailed, *refused);
        return;
      }
      if (style == kPayStyleAlipay)
        VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName(passport, gateway, game, *amount, extern_,
                                                                        reply, failed);
      else if (style == kPayStyleUnionpay)
        VXQuillmoorPayment::requestForylSDKChargingWithPassportName(passport, gateway, game, *amount, extern_, reply,
                                                                    failed);
      else
        VXQuillmoorPayment::requestForIOSMoNineSDKChargingWithGameId(game, gateway, *amount, passport, extern_, reply,
                                                                     failed);
      StartProgress();
      return;
    }
    case kPayStyleRechargeableCard: {
      VXPayPageView* page = rechargeableCardView.get();
      if (!page) return;
      if (Blank(page->cardNoString)) return runQMTextAlertWithTitle(kFailed, "请输入充值卡号");
      if (Blank(page->cardPwdString)) return runQMTextAlertWithTitle(kFailed, "请输入充值卡密码");
      if (page->chargeMoneyStyle <= 0) return runQMTextAlertWithTitle(kFailed, "充值金额异常");
      VXQuillmoorPayment::requestForMobileCardSDKChargingWithPassportName(
          passport, std::to_string(page->chargeChannelStyle), gateway, game, std::to_string(page->chargeMoneyStyle),
          *page->cardNoString, *page->cardPwdString, "", extern_, reply, failed);
      StartProgress();
      return;
    }
    case kPayStyleOneCard: {
      VXPayPageView* page = qMOneCardView.get();
      if (!page) return;
      VXQuillmoorPayment::requestForqmCardSDKChargingWithPassportName(passport, gateway, game,
                                                                      page->cardNoString.value_or(""),
                                                                      page->cardPwdString.value_or(""), extern_,
                                                                      reply, failed);
      StartProgress();
      return;
    }
    case kPayStyleRecordsBegin:
    case kPayStyleRecordsNext:
      VXQuillmoorPayment::requestForQueryChargingResultWithPassportName(
          passport, game, style == kPayStyleRecordsBegin ? "begin" : "next", extern_,
          [weak, style](const nlohmann::json& r) {
            if (auto self = weak.lock())
              if (self->paidRecordsView) self->paidRecordsView->handleQueryChargingResultWithSuccessJSON(r, style);
          },
          [weak, style](const HttpError& e) {
            SdkLog("the recharge records did not come: " + e.description);
            if (auto self = weak.lock())
              if (self->paidRecordsView) self->paidRecordsView->handleQueryChargingFailure(style);
          });
      return;
    default:
      SdkWarn("no payment of style " + std::to_string(style));
  }
}

// A failed request is a failed payment the player and the game are told of,
// except a card charge the service may have received (it timed out, the
// connection broke, the service answered with an error): the card may have
// been used, so the result is not known and the records tell it. Only a
// request that never left says the charge did not happen.
void PayCenterViewController::ChargeFailed(int style, const HttpError& error) {
  StopProgress();
  const bool card = style == kPayStyleRechargeableCard || style == kPayStyleOneCard;
  const bool neverSent = error.code == kUrlNotConnected || error.code == kUrlCannotFindHost ||
                         error.code == kUrlCannotConnect || error.code == kUrlSecureConnectionRequired ||
                         error.code == kUrlSecureConnectionFailed || error.code == kUrlCancelled;
  if (card && !neverSent) {
    const bool late = error.code == kUrlTimedOut || error.code == kUrlConnectionLost;
    ChargeResultUnknown(late ? "请求超时" : "服务器未能给出结果");
    return;
  }
  runQMTextAlertWithTitle(kFailed, NetworkFailureAlert(error.code).second);
}

void PayCenterViewController::ChargeResultUnknown(const std::string& why) {
  std::weak_ptr<PayCenterViewController> weak = Weak();
  device::SystemAlerts::Show({"充值结果未知", why + "，充值卡可能已被使用，请稍后在充值记录中查看结果",
                              {"查看充值记录", "确定"}, [weak](int button) {
                                std::shared_ptr<PayCenterViewController> self = weak.lock();
                                if (!self || button != 0) return;
                                if (self->verticalSegment) self->verticalSegment->setSelectedSegmentIndex(5);
                                self->vxSegmentChangeToIndex(5);
                              }});
}

void PayCenterViewController::HandleChargeReply(int style, const nlohmann::json& reply) {
  StopProgress();
  // A card is charged as the service reads it: only its "0:" says it was not.
  const bool card = style == kPayStyleRechargeableCard || style == kPayStyleOneCard;
  if (!reply.is_object() || !reply.contains("result")) {
    if (card) return ChargeResultUnknown("服务器未能给出结果");
    runQMTextAlertWithTitle(kFailed, style == kPayStyleAlipay ? "服务器繁忙，请稍后再试" : "服务器繁忙，请稍后重试");
    return;
  }
  const std::string result = TextOf(reply, "result").value_or("");
  if (style == kPayStyleAlipay) return HandleAlipayReply(result);
  const std::vector<std::string> f = Split(result, ':');
  const std::string& status = f[0];
  auto second = [&f]() { return f.size() >= 2 ? f[1] : std::string(kBadData); };
  if (status == "0") return runQMTextAlertWithTitle(kFailed, second());
  if (card && status != "1") return ChargeResultUnknown("服务器未能给出结果");
  switch (style) {
    case kPayStyleRechargeableCard:
      runQMTextAlertWithTitle(kCardOrderTaken, "");
      rechargeableCardView->setCardNoString(std::nullopt);
      rechargeableCardView->setCardPwdString(std::nullopt);
      rechargeableCardView->vxReset();
      return;
    case kPayStyleUnionpay: {
      if (status != "1") return;
      if (f.size() < 3) return runQMTextAlertWithTitle(kFailed, "无效流水号");
      if (f[2].empty()) return;
      vxUPPayModel = std::make_unique<VXUPPayModel>();
      vxUPPayModel->vxDelegate = this;
      vxUPPayModel->vxRunUPPayWithTN(f[2]);
      return;
    }
    case kPayStyleOneCard:
      runQMTextAlertWithTitle(kSucceeded, f.size() >= 2 ? f[1] : std::string());
      qMOneCardView->vxReset();
      return;
    case kPayStyleMO9: {
      if (status != "1") return;
      if (f.size() < 2) return runQMTextAlertWithTitle(kFailed, kBadData);
      // The escaped link is the rest of the text (an unescaped one keeps its colons).
      const std::string link = vxUrlDecodeForLink(result.substr(result.find(':') + 1));
      if (QMNavigationController* nav = navigationController())
        nav->pushViewController(PayCenterWebViewController::initWithUrl(link, PayCenterWebViewController::kMo9Style),
                                true);
      return;
    }
    default:
      return;
  }
}

void PayCenterViewController::HandleAlipayReply(const std::string& result) {
  const std::vector<std::string> parts = Split(result, '@');
  if (parts[0] == "0") return runQMTextAlertWithTitle(kFailed, parts.size() >= 2 ? parts[1] : std::string(kBadData));
  const std::vector<std::string> first = Split(parts[0], ':');
  if (first[0] != "1") return;
  if (first.size() < 2 || parts.size() < 3) return runQMTextAlertWithTitle(kFailed, kBadData);
  const std::string& orderId = first[1];
  const std::string& notify = parts[1];
  const std::string& amount = parts[2];
  const std::string name = productName.value_or("");
  alipay_ = std::make_shared<AliPayforPay>();
  const bool started = alipay_->AliPayforPayfromSDKWithOrderId(
      orderId, name, AlipayOrderDescription(amount, ratioOf(kPayStyleAlipay), name), amount, notify,
      [](bool, const std::string& status) { SdkNotifications::Post("VXAliPayResultNotification", {{"key", status}}); });
  // No wallet took the order: the player and the game must not wait for it.
  if (!started) runQMTextAlertWithTitle(kFailed, "支付宝支付无法启动");
}

void PayCenterViewController::vxUPPayPluginResult(const std::string& result) {
  if (result == "success") runQMTextAlertWithTitle(kSucceeded, "恭喜！已成功充值");
  else if (result == "fail") runQMTextAlertWithTitle(kFailed, "充值失败");
  else if (result == "cancel") runQMTextAlertWithTitle(kFailed, "充值操作被取消");
}

void PayCenterViewController::runQMTextAlertWithTitle(const std::string& title, const std::string& message) {
  QMAlertViewManager::defaultAlertManager().showAlertViewWith(title, message, view(), 1, nullptr, 1.0, nullptr);
  if (title == kFailed) finishPayWithTitle(title, message, false);
  else if (title == kSucceeded) finishPayWithTitle(title, message, true);
}

void PayCenterViewController::finishPayWithTitle(const std::optional<std::string>& title,
                                                 const std::optional<std::string>& message, bool success) {
  SdkNotifications::Post("VXFinishPayNotification",
                         {{"success", success}, {"payInfor", title.value_or("") + ":" + message.value_or("")}});
}

void PayCenterViewController::StartProgress() {
  charging_ = true;
  LoadingLayer::sharedInstance().startLoading("充值进行中", "正在充值，请稍后");
}

void PayCenterViewController::StopProgress() {
  charging_ = false;
  LoadingLayer::sharedInstance().stopLoading();
}

void PayCenterViewController::right() {
  dismissCount = 0;
  if (timer) timer->pause();
  QMNavigationController* nav = navigationController();
  std::shared_ptr<QMViewController> presented = nav ? nav->selfController() : selfController();
  DismissController(presented, true, [] {
    device::MainQueue::Post([] {
      SdkNotifications::Post("VXCloseCurrenttControllerNotification", {{"key", "leave payMentCneter"}});
    });
  });
}

// ---- Layout and the strip

void PayCenterViewController::reloadSubViewWith(int orientation) {
  orientation_ = orientation;
  if (IsPhone() && IsPortrait(orientation)) {
    if (!segmentControlBgViewBtn->superview()) segmentControlBgView->AddSubview(segmentControlBgViewBtn);
    swipInstalled = true;
  } else {
    segmentControlBgViewBtn->RemoveFromSuperview();
    swipInstalled = false;
  }
  layoutView(orientation);
}

void PayCenterViewController::layoutView(int orientation) {
  orientation_ = orientation;
  for (int i = 0; i < 5; ++i)
    if (VXPayPageView* page = payPage(i); page && page->activeTextField && page->activeTextField->editing())
      page->activeTextField->EndEditing();
  const std::shared_ptr<device::View>& root = view();
  if (!scrollViewBgView->superview()) root->AddSubview(scrollViewBgView);
  for (int i = 0; i < 5; ++i)
    if (VXPayPageView* page = payPage(i); page && !page->superview())
      scrollViewBgView->AddSubview(page->shared_from_this());
  if (paidRecordsView && !paidRecordsView->superview()) scrollViewBgView->AddSubview(paidRecordsView);
  if (!segmentControlBgView->superview()) root->AddSubview(segmentControlBgView);
  if (!verticalSegment->superview()) segmentControlBgView->AddSubview(verticalSegment);
  root->AddSubview(segmentControlBgView);
  // The pay area's size follows the way the screen is held.
  const NativeSize size = PayAreaSize(PayDevice::Current(), !IsPortrait(orientation));
  vxPayWidth = size.width;
  vxPayHeight = size.height;
  landscape_layout_ = !IsPhone() || !IsPortrait(orientation);
  if (landscape_layout_) layoutLandscape();
  else layoutPortrait();
  if (IsPhone() && paidRecordsView) paidRecordsView->reloadAdTableView();
}

namespace {

// The pay area's content offset: the pages move with it.
void SetPayOffset(QMRootScrollView& area, NativePoint offset, bool animated) {
  area.setContentOffset(offset, animated);
  const NativeRect b = area.bounds();
  for (const std::shared_ptr<device::View>& page : area.subviews()) page->SetFrame({-offset.x, -offset.y, b.width, b.height});
}

}  // namespace

void PayCenterViewController::layoutPortrait() { ApplyFrames(LayoutPortrait(vxPayWidth, vxPayHeight)); }

void PayCenterViewController::layoutLandscape() { ApplyFrames(LayoutLandscape(vxPayWidth, vxPayHeight)); }

void PayCenterViewController::ApplyFrames(const PayFrames& f) {
  vxDeltaY = f.deltaY;
  verticalSegmentWidth = f.stripWidth;
  // A tablet's form sheet stands in the middle of the screen.
  const NativeRect screen = device::KeyWindow::Shared().screen();
  const bool sheet = !IsPhone();
  view()->SetFrame({sheet ? (screen.width - vxPayWidth) / 2 : 0, sheet ? (screen.height - vxPayHeight) / 2 : 0,
                    vxPayWidth, vxPayHeight});
  whiteView->SetFrame(view()->bounds());
  backgroundView->SetFrame(view()->bounds());
  navigationView->SetFrame(f.bar);
  titleLabel->SetFrame(f.title);
  rightButton->SetFrame(f.close);
  lineBoxImageView->SetFrame(f.lineBox);
  segmentControlBgView->SetFrame(f.stripContainer);
  verticalSegment->SetFrame(f.strip);
  verticalSegment->redraw();
  if (f.handle) {
    segmentControlBgViewBtn->SetFrame(*f.handle);
    SetHandleSelected(false);
  }
  scrollViewBgView->SetFrame(f.payArea);
  SetPayOffset(*scrollViewBgView, f.payContentOffset, false);
}

namespace {

void SlideStrip(PayCenterViewController& c, float left, std::function<void()> done) {
  NativeRect to = c.segmentControlBgView->frame();
  to.x = left;
  c.segmentControlBgView->AnimateFrame(kStripSlideSeconds, to, std::move(done));
  SetPayOffset(*c.scrollViewBgView, {-c.verticalSegmentWidth - left, 0}, true);
}

}  // namespace

void PayCenterViewController::showSmgmentView() {
  std::weak_ptr<PayCenterViewController> weak = Weak();
  SlideStrip(*this, 0, [weak] {
    std::shared_ptr<PayCenterViewController> self = weak.lock();
    if (!self) return;
    self->dismissCount = kStripCountdown;
    self->timer->resume();
    self->SetHandleSelected(false);
  });
}

void PayCenterViewController::dismissCountTimerRepeats() {
  --dismissCount;
  if (dismissCount > 0) return;
  std::weak_ptr<PayCenterViewController> weak = Weak();
  SlideStrip(*this, -verticalSegmentWidth, [weak] {
    std::shared_ptr<PayCenterViewController> self = weak.lock();
    if (!self) return;
    self->dismissCount = 0;
    self->timer->pause();
    self->SetHandleSelected(true);
  });
}

// The handle's picture: pointing the way the strip would go.
void PayCenterViewController::SetHandleSelected(bool selected) {
  segmentControlBgViewBtn->selected = selected;
  segmentControlBgViewBtn->title = selected ? ">" : "<";
}

void PayCenterViewController::btnClick() {
  if (segmentControlBgViewBtn->selected) {
    showSmgmentView();
    SetHandleSelected(false);
    return;
  }
  timer->resume();
  dismissCount = 0;
  SetHandleSelected(true);
}

void PayCenterViewController::swipBegan(NativePoint at) {
  if (!swipInstalled) return;
  gesStartPoint = at;
  gesMovePoint = at;
}

void PayCenterViewController::swipChanged(NativePoint at) {
  if (!swipInstalled) return;
  gesMovePoint = at;
  moveSegmentAndContentScrollViewWith(kDragFactor * (gesMovePoint.x - gesStartPoint.x));
}

void PayCenterViewController::swipEnded(NativePoint at) {
  if (!swipInstalled) return;
  gesMovePoint = at;
  if (gesMovePoint.x > gesStartPoint.x) {
    showSmgmentView();
  } else {
    dismissCount = 0;
    dismissCountTimerRepeats();
  }
}

void PayCenterViewController::moveSegmentAndContentScrollViewWith(float distance) {
  const StripStep step = MoveStrip(segmentControlBgView->frame().x, distance, verticalSegmentWidth);
  if (step.dismissCount) dismissCount = *step.dismissCount;
  NativeRect to = segmentControlBgView->frame();
  to.x = step.left;
  segmentControlBgView->SetFrame(to);
  SetPayOffset(*scrollViewBgView, {-verticalSegmentWidth - step.left, 0}, false);
}

void PayCenterViewController::keyboardWillShow(float keyboardWidth, float keyboardHeight) {
  // The game's own fields raise the keyboard too: only a shown centre moves its page.
  if (!view()->OnScreen()) return;
  segmentControlBgView->userInteractionEnabled = false;
  if (!topView || !topView->activeTextField) return;
  NativeRect field = WindowFrameOf(*topView->activeTextField);
  if (currentTFFrameBeforeKBShow == NativeRect{}) currentTFFrameBeforeKBShow = field;
  else field = currentTFFrameBeforeKBShow;
  const PayDevice phone = PayDevice::Current();
  const float lift = KeyboardLift(orientation_, field, keyboardWidth, keyboardHeight, phone.screenShort,
                                  phone.screenLong, phone.systemMajor);
  if (!topView->scrollEnabled) topView->setContentOffset({0, 0}, false);
  else if (lift > 0) topView->setContentOffset({0, lift + 10}, true);
}

void PayCenterViewController::keyboardWillHide() {
  currentTFFrameBeforeKBShow = {};
  segmentControlBgView->userInteractionEnabled = true;
  if (topView) topView->setContentOffset({0, 0}, true);
}

// ---- What the platform core opens

namespace {

struct Presentation {
  std::shared_ptr<PayCenterViewController> centre;
  std::shared_ptr<QMNavigationController> navigation;
};

Presentation& Shown() {
  static Presentation p;
  return p;
}

std::optional<std::string> Text(const nlohmann::json& values, const char* key) { return TextOf(values, key); }

}  // namespace

void OpenPayCenter(const nlohmann::json& values) {
  // The Alipay page is the first shown: its order's key is read while the player looks at the page.
  AliPayforPay::PrepareMerchantKey();
  Presentation& p = Shown();
  if (!p.centre) {
    p.centre = std::make_shared<PayCenterViewController>();
    p.navigation = QMNavigationController::Make(p.centre);
  }
  PayCenterViewController& c = *p.centre;
  c.rechargeAmount = Text(values, "rechargeAmount");
  c.passportNameFromSDK = Text(values, "passportNameFromSDK");
  c.gameId = Text(values, "gameId");
  c.gatewayId = Text(values, "gatewayId");
  if (std::optional<std::string> name = Text(values, "productName")) c.productName = name;
  c.productCode = Text(values, "productCode");
  p.navigation->setNavigationBarHidden(true, false);
  c.loadViewIfNeeded();
  c.reloadSubViewWith(QMLoginManager::defaultManager().interfaceOrientation);
  c.showPayMentUI = true;
  SdkLog("the pay centre opens (transition " + std::to_string(IntOf(values, "modelAnimation")) +
         (IsPhone() ? ")" : ", form sheet)"));
  PresentController(device::KeyWindow::Shared().rootViewController(), p.navigation, true);
}

std::shared_ptr<PayCenterViewController> PayCenter() { return Shown().centre; }

std::shared_ptr<QMNavigationController> PayCenterNavigation() { return Shown().navigation; }

void ResetPayCenter() { Shown() = {}; }

}  // namespace platform_sdk
