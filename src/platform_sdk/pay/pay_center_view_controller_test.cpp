/*
 * Drives the pay centre from outside, as the game and the player do, and checks what each of them
 * then sees. Tests in the `PayCentreTest` fixture open the centre with payment data, let the pay
 * service `pay_` answer with canned or own replies, and move time on with `Advance` or wait with
 * `Pump`. Results are read from recording pages, alert texts, posted notifications and the
 * requests that reached the service. The amount check, the order description and the layout
 * arithmetic are tested without a centre. Page makers and screen size must be in place before the
 * centre is first opened, because it makes its pages once.
 */
#include "platform_sdk/pay/pay_center_view_controller.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/media/http_transport.h"
#include "device/keyboard_notifications.h"
#include "device/keychain.h"
#include "platform_sdk/account/http_client.h"
#include "platform_sdk/pay/alipay_order.h"
#include "platform_sdk/pay/channel_pages.h"
#include "platform_sdk/pay/paid_records_view.h"
#include "platform_sdk/pay/rechargeable_card_view.h"
#include "platform_sdk/pay/pay_test_support.h"
#include "platform_sdk/pay/web_pay_page.h"

namespace platform_sdk {
namespace {

// A page that keeps what the centre tells it.
class RecordingPage : public VXPayPageView {
 public:
  // The label is made here because the centre writes the account name into `titleLabel2`, and a
  // test reads it back.
  explicit RecordingPage(int style) : style(style) { titleLabel2 = std::make_shared<device::Label>(); }
  int style;
  std::vector<std::string> goods;
  std::vector<std::string> ratios;
  int resets = 0;
  // Both lists keep their entries in call order, so `back()` is what the page would show now, even
  // after the centre was opened several times.
  void configChargeGoodsLabelWithValue(const std::string& amount) override { goods.push_back(amount); }
  void configUnitConversionLabelWithRatio1(const std::string& r1, const std::string& r2,
                                           const std::optional<std::string>& name) override {
    // Joined as ratio1, ratio2 and product name, so 1 yuan for 10 钻石 is kept as "1:10:钻石". A
    // missing name leaves the last part empty.
    ratios.push_back(r1 + ":" + r2 + ":" + name.value_or(""));
  }
  void vxReset() override { ++resets; }
  // Stands for the confirm button of a page: the request goes through the page's delegate link to
  // the centre, instead of calling the centre directly.
  void Confirm() { RunPayment(style); }
};

// Takes the place of the records page. It has no table, but still asks the centre for records, so
// the round trip from tab to service and back really runs.
class RecordingRecords : public VXRecordsPageView {
 public:
  int begins = 0, clears = 0, failures = 0;
  std::vector<std::pair<nlohmann::json, int>> replies;
  void clearPaidRecords() override { ++clears; }
  // Counting alone would not do: the centre leaves the query to the page, so this has to run the
  // payment with the records style for a request to go out and an entry to land in `replies`.
  void beginToRequestWith() override {
    ++begins;
    RunPayment(kPayStyleRecordsBegin);
  }
  // The style is kept beside the reply because it tells a first query (`kPayStyleRecordsBegin`)
  // from a following one (`kPayStyleRecordsNext`); both arrive here.
  void handleQueryChargingResultWithSuccessJSON(const nlohmann::json& reply, int style) override {
    replies.emplace_back(reply, style);
  }
  void handleQueryChargingFailure(int) override { ++failures; }
  void reloadAdTableView() override {}
};

// A throwaway merchant key of the test phone, as the keychain keeps it.
std::string NewMerchantKey() {
  // The key goes from RSA to a PKCS#8 structure, to DER bytes, to base64 text without line breaks.
  EVP_PKEY* key = EVP_RSA_gen(1024);
  // Passing a null pointer makes `i2d_PKCS8_PRIV_KEY_INFO` allocate the buffer itself, so `der`
  // belongs to this function and has to go back through `OPENSSL_free`.
  unsigned char* der = nullptr;
  PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key);
  const int n = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
  // Base64 turns each started group of 3 bytes into 4 characters: 634 bytes give (634 + 2) / 3 =
  // 212 groups and 848 characters. `EVP_EncodeBlock` also writes a closing zero, which falls on
  // the string's own terminator.
  std::string out(static_cast<size_t>(4 * ((n + 2) / 3)), '\0');
  EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), der, n);
  OPENSSL_free(der);
  PKCS8_PRIV_KEY_INFO_free(info);
  EVP_PKEY_free(key);
  return out;
}

// The phone's network, where every card charge times out and the rest goes through.
class CardChargesTimeOut : public engine::DownloadTransport {
 public:
  std::unique_ptr<engine::DownloadTransfer> Begin(const engine::DownloadRequest& request) override {
    // Matches on the body, where the method name stands. "mobileCardCharging" and "qmCardCharging"
    // both contain this text, while "charging", "moNineCharging" and "gameRatio" do not, so the
    // ratio asks and the other channels still get real answers.
    if (request.body.find("CardCharging") == std::string::npos) return real_->Begin(request);
    struct TimedOut : engine::DownloadTransfer {
      // Reports the end at the first poll, so a test need not wait the 60 seconds. The error has
      // libcurl's wording for a time-out, and no status or body is set.
      bool Poll(engine::DownloadResult& out) override {
        out.error = "Operation timed out after 60000 milliseconds with 0 bytes received";
        return true;
      }
    };
    ++timedOut;
    return std::make_unique<TimedOut>();
  }
  // One per card charge that was cut off; a test compares it with the number of charges it ran,
  // which would also show a repeated send.
  int timedOut = 0;

 private:
  // Talks to the pay service in the ordinary way for whatever is not cut off.
  std::shared_ptr<engine::DownloadTransport> real_ = MakeHttpTransport();
};

// Owns the surroundings of one pay centre: an upright phone, recording pages and lists of what was
// posted to the game. The centre itself is a process-wide object reached through `PayCenter()`, so
// it has to be forgotten between tests.
class PayCentreTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    // The expected frames rest on this size: the strip is 320 / 3 wide, and a keyboard 216 high
    // starts at y = 264.
    device::KeyWindow::Shared().SetScreen(320, 480);
    // The orientation is set in the device and in the login manager alike, so that no value from
    // another test takes part in the layout.
    device::DeviceIdentity::Current().interfaceOrientation = 1;
    QMLoginManager::defaultManager().interfaceOrientation = 1;
    // Has to come before the first `Open`: the centre keeps the pages it made, and makers changed
    // later would have no effect on them.
    PayPageMakers().payPage = [](int i) { return std::make_shared<RecordingPage>(i); };
    PayPageMakers().recordsPage = [] { return std::make_shared<RecordingRecords>(); };
    finished_ = SdkNotifications::Observe("VXFinishPayNotification",
                                          [this](const nlohmann::json& info) { finishes_.push_back(info); });
    alipayResults_ = SdkNotifications::Observe("VXAliPayResultNotification", [this](const nlohmann::json& info) {
      alipay_.push_back(info.value("key", ""));
    });
    closed_ = SdkNotifications::Observe("VXCloseCurrenttControllerNotification",
                                        [this](const nlohmann::json& info) { closes_.push_back(info); });
  }
  // Returns shared state to its defaults. The centre is dropped together with its page makers, and
  // a null transport takes back the one that lets card charges time out; without this the next
  // test would meet the old pages or the broken network.
  void ForgetSdk() override {
    PayTest::ForgetSdk();
    ResetPayCenter();
    PayPageMakers() = PayCenterPageMakers();
    device::KeyboardNotifications::Reset();
    SetSdkTransport(nullptr);
  }

  // The centre as the platform core shows it, with the payment data.
  std::shared_ptr<PayCenterViewController> Open(const std::string& amount = "10") {
    // The amount is the one value that tests vary. The account "ann" matters too: it is compared
    // with the logged-in account when the centre decides whether the records are still the right
    // ones.
    OpenPayCenter({{"rechargeAmount", amount},
                   {"passportNameFromSDK", "ann"},
                   {"gameId", "1"},
                   {"gatewayId", "7"},
                   {"productName", "钻石"},
                   {"productCode", "P1"}});
    // Time for the presentation to finish. Tests that count seconds from the appearance have to
    // include this half second.
    Advance(0.5);
    return PayCenter();
  }
  // Needs an opened centre with the recording pages. Once `InstallChannelPages` has put the real
  // pages in, the cast yields null, so such a test casts to the real page class itself.
  RecordingPage& Page(int style) { return *dynamic_cast<RecordingPage*>(PayCenter()->payPage(style)); }
  RecordingRecords& Records() { return *dynamic_cast<RecordingRecords*>(PayCenter()->paidRecordsView.get()); }
  // The newest alert as "title / message", or an empty string when none was shown since the last
  // reset. The history keeps earlier alerts, hence the `Reset` calls in tests that loop over rows.
  std::string Shown() {
    QMAlertViewManager& a = QMAlertViewManager::defaultAlertManager();
    return a.history().empty() ? "" : a.history().back();
  }
  void Reply(const std::string& path, const std::string& method, const std::string& json) {
    // Covers the common case of status 200 with an escaped body. Tests that need another status, a
    // broken body or an answer held back call `pay_->Reply` themselves.
    pay_->Reply(path, method, {200, payapi::FormEscape(json)});
  }
  // Runs a style's payment and waits for its reply to be read.
  void PayWith(int style) {
    // The count is taken before the charge, since requests of earlier charges and ratio asks stay
    // in the list.
    const size_t before = pay_->requests().size();
    PayCenter()->vxRunPaymentWithViewStyle(style);
    // Both conditions are needed: a new request shows the charge went out, and the overlay going
    // away shows the answer was read. A charge refused by the input check sends nothing, so it is
    // run with `Confirm` instead. A failed assertion here leaves just this helper; the calling
    // test goes on.
    ASSERT_TRUE(Pump([&] { return pay_->requests().size() > before && !LoadingLayer::sharedInstance().isloading(); }));
    Advance(0.2);
  }

  int finished_ = 0, alipayResults_ = 0, closed_ = 0;
  std::vector<nlohmann::json> finishes_, closes_;
  std::vector<std::string> alipay_;
};

// Walks the edges of each range along with texts that a number parser alone would let through.
TEST(PayAmountCheckTest, TheWholeTextMustBeDigitsWithinTheChannelsRange) {
  const std::string alipay = "单笔充值金额限度为1~99999元的整数";
  const std::string union_ = "单笔充值金额限度为1~9999元的整数";
  const std::string mo9 = "单笔充值金额限度为5元或者10~9999之间的整数";
  struct Row {
    int style;
    std::optional<std::string> amount;
    std::optional<std::string> refusal;
  };
  // Trimming helps " 10 " but not "1 0", whose space is inside. "0100" and "05" fail for their
  // leading zero although their values are in range. The twenty nines exceed 64 bits, so a check
  // that let the number wrap would show up. Blank, empty and absent amounts get the request to
  // enter one, not the range message. For MO9, 6 and 9 lie in the gap between 5 and 10.
  const Row rows[] = {
      {kPayStyleAlipay, "99999", std::nullopt},   {kPayStyleAlipay, "1", std::nullopt},
      {kPayStyleAlipay, " 10 ", std::nullopt},    {kPayStyleAlipay, "100000", alipay},
      {kPayStyleAlipay, "0", alipay},             {kPayStyleAlipay, "-5", alipay},
      {kPayStyleAlipay, "0100", alipay},          {kPayStyleAlipay, "10abc", alipay},
      {kPayStyleAlipay, "1 0", alipay},           {kPayStyleAlipay, "99999999999999999999", alipay},
      {kPayStyleAlipay, "", "请输入充值金额"},    {kPayStyleAlipay, " \n", "请输入充值金额"},
      {kPayStyleAlipay, std::nullopt, "请输入充值金额"},
      {kPayStyleUnionpay, "9999", std::nullopt},  {kPayStyleUnionpay, "10000", union_},
      {kPayStyleMO9, "5", std::nullopt},          {kPayStyleMO9, "10", std::nullopt},
      {kPayStyleMO9, "9999", std::nullopt},       {kPayStyleMO9, "4", mo9},
      {kPayStyleMO9, "6", mo9},                   {kPayStyleMO9, "9", mo9},
      {kPayStyleMO9, "05", mo9},                  {kPayStyleMO9, "10000", mo9},
  };
  for (const Row& r : rows)
    EXPECT_EQ(CheckPayAmount(r.style, r.amount), r.refusal) << r.style << " " << r.amount.value_or("(none)");
}

TEST(PayAmountCheckTest, TheOrdersDescriptionIsWhatTheAmountBuysAtTheFetchedRatio) {
  using Ratio = std::optional<std::pair<std::string, std::string>>;
  EXPECT_EQ(AlipayOrderDescription("10", Ratio({"1", "10"}), "钻石"), "100钻石");
  EXPECT_EQ(AlipayOrderDescription("10", Ratio({"1", "12"}), "钻石"), "120钻石");
  // 3 yuan at 2:15 buy 3 / 2 * 15 = 22.5, so the fraction has to survive; whole results such as
  // 100 are written without decimals.
  EXPECT_EQ(AlipayOrderDescription("3", Ratio({"2", "15"}), "钻石"), "22.5钻石");
  EXPECT_EQ(AlipayOrderDescription("10", std::nullopt, "钻石"), "10元钻石");
  // A first number of 0 would mean dividing by zero, so it counts as no ratio and the text falls
  // back to the amount in yuan, as it does for one that is not a number.
  EXPECT_EQ(AlipayOrderDescription("10", Ratio({"0", "10"}), "钻石"), "10元钻石");
  EXPECT_EQ(AlipayOrderDescription("10", Ratio({"x", "10"}), "钻石"), "10元钻石");
}

// The lift is how far the field reaches into the keyboard. Upright it is 330 - 264 = 66. In
// orientation 2 it is 216 - 300 = -84, and a negative value means the field is already clear.
TEST(PayLayoutTest, TheKeyboardLiftFollowsTheOrientationAndTheSystem) {
  const device::NativeRect field{40, 300, 200, 30};  // bottom 330, right 240
  struct Row {
    int orientation, system;
    float lift;
  };
  // W 320, H 480; the keyboard 480 wide and 216 high, or 320 wide on its short side.
  const Row rows[] = {
      {1, 8, 330 - (480 - 216)}, {2, 8, 216 - 300},       {3, 7, 480 - 40},
      {4, 7, 240 - (320 - 480)}, {3, 8, 330 - (320 - 216)}, {4, 8, 330 - (320 - 216)},
  };
  // On system 7 the sideways rows measure along x, from the field's left edge (480 - 40 = 440) or
  // its right edge (240 + 160 = 400). On system 8 both sides give the same 330 - 104 = 226,
  // measured along y against a height of 320.
  for (const Row& r : rows) EXPECT_FLOAT_EQ(KeyboardLift(r.orientation, field, 480, 216, 320, 480, r.system), r.lift);
}

// Held upright, the strip lies over a pay area of full width, and the content offset of minus one
// strip width pushes the page out from under it. On a tablet the two stand side by side, so no
// handle is needed.
TEST(PayLayoutTest, FramesHeldUprightAndOnTheSide) {
  const PayFrames up = LayoutPortrait(320, 480);
  EXPECT_FLOAT_EQ(up.stripWidth, 320.0f / 3);
  EXPECT_EQ(up.bar, (device::NativeRect{0, 0, 320, 60}));
  EXPECT_EQ(up.close, (device::NativeRect{270, 15, 30, 30}));
  EXPECT_EQ(up.title, (device::NativeRect{0, 10, 320, 40}));
  EXPECT_EQ(up.stripContainer, (device::NativeRect{0, 60, 320.0f / 3 + 33, 420}));
  ASSERT_TRUE(up.handle);
  // The handle is 33 wide, which is what the container has beyond the strip, and it is centred in
  // the 420 below the bar: (420 - 66) / 2 = 177.
  EXPECT_EQ(*up.handle, (device::NativeRect{320.0f / 3, 177, 33, 66}));
  EXPECT_EQ(up.payArea, (device::NativeRect{0, 60, 320, 420}));
  EXPECT_FLOAT_EQ(up.payContentOffset.x, -320.0f / 3);

  PayDevice pad;
  pad.tablet = true;
  for (bool landscape : {false, true}) {
    const NativeSize size = PayAreaSize(pad, landscape);
    // The tablet area does not turn with the device: both orientations give 540 by 620. The
    // strip's 155 and the pay area's 385 add up to 540, and 620 less the bar of 60 leaves 560.
    EXPECT_EQ(size, (NativeSize{540, 620}));
    const PayFrames side = LayoutLandscape(size.width, size.height);
    EXPECT_FLOAT_EQ(side.stripWidth, 155);
    EXPECT_EQ(side.payArea, (device::NativeRect{155, 60, 385, 560}));
    EXPECT_FALSE(side.handle);
  }
  PayDevice phone;
  EXPECT_EQ(PayAreaSize(phone, true), (NativeSize{480, 320}));
  EXPECT_FLOAT_EQ(InitialDeltaY(phone), 60);
  phone.systemMajor = 6;
  EXPECT_FLOAT_EQ(InitialDeltaY(phone), 40);
}

// `MoveStrip` takes the strip's left edge, the distance and the strip's width. Between the ends
// the countdown is left alone, which the missing `dismissCount` says.
TEST(PayLayoutTest, ADragNeverTakesTheStripPastItsEnds) {
  EXPECT_EQ(MoveStrip(0, -50, 100).left, -50);
  EXPECT_FALSE(MoveStrip(0, -50, 100).dismissCount);
  // -80 - 50 would be -130 and is held at -100, fully hidden, with nothing left to count down. The
  // other way, -10 + 50 would be 40 and is held at 0, where the full countdown starts again.
  const StripStep left = MoveStrip(-80, -50, 100);
  EXPECT_EQ(left.left, -100);
  EXPECT_EQ(left.dismissCount, 0);
  const StripStep right = MoveStrip(-10, 50, 100);
  EXPECT_EQ(right.left, 0);
  EXPECT_EQ(right.dismissCount, kStripCountdown);
}

TEST_F(PayCentreTest, ThePagesGetTheAmountOrTheirDefaultsAndTheRatioOfTheirChannel) {
  // "0", an empty text and a blank one all mean that the game named no amount, so each channel
  // falls back to its own default.
  for (const std::string& amount : {std::string("0"), std::string(""), std::string(" ")}) {
    std::shared_ptr<PayCenterViewController> c = Open(amount);
    ASSERT_TRUE(c);
    EXPECT_EQ(Page(kPayStyleAlipay).rechargeAmount, "100");
    EXPECT_EQ(Page(kPayStyleUnionpay).rechargeAmount, "100");
    EXPECT_EQ(Page(kPayStyleMO9).rechargeAmount, "5");
    EXPECT_EQ(Page(kPayStyleRechargeableCard).goods.back(), "100");
    EXPECT_FALSE(Page(kPayStyleRechargeableCard).rechargeAmount);  // not handed to the card page
    c->vxScrollToSubViewWithViewIndex(kPayStyleOneCard);
    EXPECT_EQ(Page(kPayStyleOneCard).rechargeAmount, "0");
    // The centre survives the loop turn, so it is closed and given time to leave before the next
    // `Open` presents it again.
    c->right();
    Advance(1);
  }
  std::shared_ptr<PayCenterViewController> c = Open("30");
  EXPECT_EQ(Page(kPayStyleAlipay).titleLabel2->text, "ann");
  // The ratio comes over the network after the page is already up, so it has to be waited for,
  // unlike the account name above.
  ASSERT_TRUE(Pump([&] { return !Page(kPayStyleAlipay).ratios.empty(); }));
  EXPECT_EQ(Page(kPayStyleAlipay).ratios.back(), "1:10:钻石");
  EXPECT_EQ(Page(kPayStyleAlipay).goods.back(), "30");
  // The earlier centres' asks may still come in; the Alipay tab asked on its own channel.
  const std::vector<payapi::PayRequest> asked = pay_->requests("configSDKCharging.do", "gameRatio");
  // Searched from the newest request back, so an ask made in an earlier loop turn is not taken for
  // the one of this opening.
  auto alipay = std::find_if(asked.rbegin(), asked.rend(),
                             [](const payapi::PayRequest& r) { return r.Field("channelId") == "14"; });
  ASSERT_NE(alipay, asked.rend());
  EXPECT_EQ(alipay->Field("code"), "P1");
  EXPECT_EQ(c->topView.get(), c->payPage(kPayStyleAlipay));
  // The pages are told apart by their alpha: the current one is opaque and the others are
  // transparent.
  EXPECT_EQ(c->alipayView->alpha, 1);
  EXPECT_EQ(c->mo9PayView->alpha, 0);
}

TEST_F(PayCentreTest, AFailedCheckSendsNothingAndTellsTheGame) {
  Open("10");
  // Set on the page, not on the centre: the check reads the amount the player edited, while the
  // centre keeps the 10 it was opened with.
  Page(kPayStyleAlipay).setRechargeAmount(std::string(" "));
  // The tabs' ratio asks may still come in; no charge may.
  auto charges = [this] {
    // Kept in a local so that `begin` and `end` belong to the same vector while new requests may
    // still arrive.
    const std::vector<payapi::PayRequest> all = pay_->requests();
    return std::count_if(all.begin(), all.end(),
                         [](const payapi::PayRequest& r) { return r.path != "configSDKCharging.do"; });
  };
  const auto before = charges();
  Page(kPayStyleAlipay).Confirm();
  EXPECT_EQ(Shown(), "充值失败 / 请输入充值金额");
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_EQ(finishes_[0], (nlohmann::json{{"success", false}, {"payInfor", "充值失败:请输入充值金额"}}));
  // The card checks run in the order number, password, face value, and stop at the first one that
  // fails. Filling in one field at a time therefore brings out each message in turn; a face value
  // of 0 counts as not chosen.
  RecordingPage& card = Page(kPayStyleRechargeableCard);
  card.Confirm();
  card.setCardNoString(std::string("1234"));
  card.Confirm();
  card.setCardPwdString(std::string("9999"));
  card.chargeMoneyStyle = 0;
  card.Confirm();
  Page(kPayStyleMO9).setRechargeAmount(std::string("6"));
  Page(kPayStyleMO9).Confirm();
  // Gives a charge that was sent by mistake the time to reach the service before the requests are
  // counted again.
  Advance(0.5);
  std::vector<std::string> told;
  for (const nlohmann::json& f : finishes_) told.push_back(f.value("payInfor", ""));
  EXPECT_EQ(told, (std::vector<std::string>{"充值失败:请输入充值金额", "充值失败:请输入充值卡号", "充值失败:请输入充值卡密码",
                                            "充值失败:充值金额异常",
                                            "充值失败:单笔充值金额限度为5元或者10~9999之间的整数"}));
  EXPECT_EQ(charges(), before);
}

// A result starts with a code, 0 for refused and 1 for accepted. Alipay separates its parts with
// "@", the other channels with ":", so "1:A1" cannot be read as an Alipay order.
TEST_F(PayCentreTest, EachChannelsReplyGivesItsAlertNotificationOrHandOff) {
  struct Row {
    int style;
    std::string path, method, reply;
    std::string alert;                  // "" when none
    std::optional<bool> finished;       // the game's notification, none when none is posted
  };
  // UnionPay needs a third part for the trade number: "1:x" has none and is refused, while "1:x:"
  // has an empty one and gives neither alert nor notification. An accepted prepaid card shows an
  // alert but posts nothing, because the third party has yet to decide; an accepted game card is a
  // finished payment.
  const Row rows[] = {
      {kPayStyleAlipay, "alipaySDKCharging.do", "charging", R"({"result":"0@余额不足"})", "充值失败 / 余额不足", false},
      {kPayStyleAlipay, "alipaySDKCharging.do", "charging", R"({"result":"1:A1"})", "充值失败 / 服务器数据异常", false},
      {kPayStyleAlipay, "alipaySDKCharging.do", "charging", R"({"other":1})", "充值失败 / 服务器繁忙，请稍后再试", false},
      {kPayStyleAlipay, "alipaySDKCharging.do", "charging", R"({"result":"2@x"})", "", std::nullopt},
      {kPayStyleRechargeableCard, "mobileCardSDKCharging.do", "mobileCardCharging", R"({"result":"1:ok"})",
       "下单已成功，请求第三方处理中，请稍后查询充值记录 / ", std::nullopt},
      {kPayStyleRechargeableCard, "mobileCardSDKCharging.do", "mobileCardCharging", R"({"result":"0:卡号错误"})",
       "充值失败 / 卡号错误", false},
      {kPayStyleUnionpay, "ylSDKCharging.do", "charging", R"({"result":"1:x"})", "充值失败 / 无效流水号", false},
      {kPayStyleUnionpay, "ylSDKCharging.do", "charging", R"({"result":"1:x:"})", "", std::nullopt},
      {kPayStyleUnionpay, "ylSDKCharging.do", "charging", R"([1])", "充值失败 / 服务器繁忙，请稍后重试", false},
      {kPayStyleOneCard, "mobileCardSDKCharging.do", "qmCardCharging", R"({"result":"1:已充值50元"})",
       "充值成功 / 已充值50元", true},
      {kPayStyleOneCard, "mobileCardSDKCharging.do", "qmCardCharging", R"({"result":"0:密码错误"})",
       "充值失败 / 密码错误", false},
      {kPayStyleMO9, "iosSDKCharging.do", "moNineCharging", R"({"result":"0:暂停服务"})", "充值失败 / 暂停服务", false},
  };
  Open("10");
  // Set once before the loop: `RecordingPage` merely counts its resets, so the face value stays
  // for the later rows.
  Page(kPayStyleRechargeableCard).chargeMoneyStyle = 50;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.reply);
    QMAlertViewManager::defaultAlertManager().Reset();
    finishes_.clear();
    // Filled in again for each row, because an accepted order empties the card fields and the next
    // card row would then fail the input check.
    Page(kPayStyleRechargeableCard).setCardNoString(std::string("1234"));
    Page(kPayStyleRechargeableCard).setCardPwdString(std::string("9999"));
    Reply(r.path, r.method, r.reply);
    PayWith(r.style);
    EXPECT_EQ(Shown(), r.alert);
    if (r.finished) {
      ASSERT_EQ(finishes_.size(), 1u);
      // The fallback is the opposite of the expected value, so a notification without "success"
      // fails too.
      EXPECT_EQ(finishes_[0].value("success", !*r.finished), *r.finished);
      std::string info = r.alert;
      // The notification joins title and message with a colon where the alert history uses " / ":
      // "充值失败 / 余额不足" becomes "充值失败:余额不足".
      info.replace(info.find(" / "), 3, ":");
      EXPECT_EQ(finishes_[0].value("payInfor", ""), info);
    } else {
      EXPECT_TRUE(finishes_.empty());
    }
  }
  // The accepted card order cleared the card; a paid game card resets its page.
  EXPECT_EQ(Page(kPayStyleRechargeableCard).resets, 1);
  // Each card channel had one accepted and one refused row, so a count of 1 also shows that a
  // refused card leaves the page as the player filled it.
  EXPECT_EQ(Page(kPayStyleOneCard).resets, 1);
  const std::vector<payapi::PayRequest> cards = pay_->requests("mobileCardSDKCharging.do", "mobileCardCharging");
  ASSERT_FALSE(cards.empty());
  // The charge carries the chosen face value of 50, not the 10 the centre was opened with.
  EXPECT_EQ(cards[0].Field("chargeMoney"), "50");
  EXPECT_EQ(cards[0].Field("cardNo"), "1234");
  EXPECT_EQ(cards[0].Field("orderId"), "");
}

TEST_F(PayCentreTest, AnAlipayOrderGoesToTheWalletDescribedAtTheFetchedRatio) {
  // The key and the URL scheme have to be there before the charge: the order is signed with the
  // one, and the wallet gets the other to return to the game by.
  device::Keychain::Shared().Set(kAlipayKeyService, kAlipayKeyAccount, NewMerchantKey());
  device::DeviceIdentity::Current().info["CFBundleURLTypes"] = R"([{"CFBundleURLSchemes":["palacepay"]}])";
  std::shared_ptr<PayCenterViewController> c = Open("10");
  // Without this wait the order could be built before the ratio is known and would be described as
  // "10元钻石" instead of "100钻石".
  ASSERT_TRUE(Pump([&] { return c->ratioOf(kPayStyleAlipay).has_value(); }));
  // The parts after "1:" are the order number, the notify address and the amount, and each is
  // looked for in the order text below.
  Reply("alipaySDKCharging.do", "charging", R"({"result":"1:A-77@http://notify.example/ali@10"})");
  PayWith(kPayStyleAlipay);
  ASSERT_TRUE(Pump([&] { return !alipay_.empty(); }));
  EXPECT_EQ(alipay_, std::vector<std::string>{"9000"});
  ASSERT_EQ(device::AlipayKit::orders().size(), 1u);
  const std::string order = device::AlipayKit::orders()[0].orderText;
  EXPECT_NE(order.find("out_trade_no=\"A-77\""), std::string::npos) << order;
  EXPECT_NE(order.find("notify_url=\"http://notify.example/ali\""), std::string::npos) << order;
  // The closing quote is left out on purpose of the match, so "10" and "10.00" both pass.
  EXPECT_NE(order.find("total_fee=\"10"), std::string::npos) << order;
  EXPECT_NE(order.find("=\"100钻石\""), std::string::npos) << order;
  EXPECT_EQ(device::AlipayKit::orders()[0].scheme, "palacepay");
  // The wallet's outcome reaches the game by its own notification only.
  EXPECT_TRUE(finishes_.empty());
}

// Unlike the test above, this one stores neither a merchant key nor a URL scheme. The service
// accepts the order, yet the hand-off cannot start, and the game has to hear that as a failure,
// since no wallet result will follow.
TEST_F(PayCentreTest, AnAlipayOrderNoWalletTakesIsAFailedPayment) {
  Open("10");
  Reply("alipaySDKCharging.do", "charging", R"({"result":"1:A-1@http://n.example/@10"})");
  PayWith(kPayStyleAlipay);
  EXPECT_EQ(Shown(), "充值失败 / 支付宝支付无法启动");
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_FALSE(finishes_[0].value("success", true));
}

TEST_F(PayCentreTest, AUnionPayTradeGoesToThePluginWhoseResultIsTold) {
  struct Row {
    std::string result, alert;
    std::optional<bool> success;
  };
  const Row rows[] = {{"success", "充值成功 / 恭喜！已成功充值", true},
                      {"fail", "充值失败 / 充值失败", false},
                      {"cancel", "充值失败 / 充值操作被取消", false}};
  Open("10");
  for (const Row& r : rows) {
    QMAlertViewManager::defaultAlertManager().Reset();
    finishes_.clear();
    // Set before the charge, because the plugin reports its result without a further step from the
    // test.
    device::UnionPayPlugin::SetResult(r.result);
    Reply("ylSDKCharging.do", "charging", R"({"result":"1:x:TN-9"})");
    PayWith(kPayStyleUnionpay);
    ASSERT_TRUE(Pump([&] { return !finishes_.empty(); })) << r.result;
    EXPECT_EQ(Shown(), r.alert);
    EXPECT_EQ(finishes_[0].value("success", !*r.success), *r.success);
  }
  // One start per row, so no trade was handed over twice. The trade number is the third part of
  // the reply.
  ASSERT_EQ(device::UnionPayPlugin::starts().size(), 3u);
  EXPECT_EQ(device::UnionPayPlugin::starts()[0].tradeNumber, "TN-9");
  EXPECT_EQ(device::UnionPayPlugin::starts()[0].mode, "00");
  finishes_.clear();
  // A result that is none of the three known words is passed over without a notification.
  PayCenter()->vxUPPayPluginResult("other");
  EXPECT_TRUE(finishes_.empty());
}

TEST_F(PayCentreTest, AnMO9OrderOpensItsPayPageOverTheCentre) {
  Open("10");
  // The link is escaped twice on its way. `Reply` escapes the whole JSON, which comes off when the
  // reply is read; the escapes written here belong to the link and are undone by
  // `vxUrlDecodeForLink`, where "%26" becomes "&" and "a+b" becomes "a b".
  Reply("iosSDKCharging.do", "moNineCharging",
        R"({"result":"1:http%3A%2F%2F127.0.0.1%3A1%2Fpay%3Fo%3D5%26n%3Da+b"})");
  PayWith(kPayStyleMO9);
  Advance(0.5);
  std::shared_ptr<QMNavigationController> nav = PayCenterNavigation();
  ASSERT_TRUE(nav);
  // The page is pushed in the centre's own navigation controller, so the centre stays beneath it.
  auto* page = dynamic_cast<PayCenterWebViewController*>(nav->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->loadingUrl, "http://127.0.0.1:1/pay?o=5&n=a b");
  EXPECT_TRUE(finishes_.empty());
}

// The service's own page: the player pays there, the service hears it once and the
// record turns to paid; the centre is told nothing (the game hears it from its server).
TEST_F(PayCentreTest, AnMO9OrderIsPaidOnItsPageOnce) {
  std::vector<payapi::PaidOrder> heard;
  pay_->OnPaid([&heard](const payapi::PaidOrder& o) { heard.push_back(o); });
  Open("10");
  // No reply is canned here, so the service makes a real order and serves a pay page for it.
  PayWith(kPayStyleMO9);
  Advance(0.5);
  auto* page = dynamic_cast<PayCenterWebViewController*>(PayCenterNavigation()->topViewController());
  ASSERT_TRUE(page);
  QMWebView& web = *page->homeWebview;
  ASSERT_TRUE(Pump([&] { return !web.pageText.empty(); }));
  EXPECT_NE(web.pageText.find("支付金额 10 元"), std::string::npos) << web.pageText;
  const size_t at = web.pageText.find("MO9 订单 ");
  ASSERT_NE(at, std::string::npos) << web.pageText;
  // Takes the six characters after the label as the order number. `find`, `size` and `substr` all
  // count bytes, so the Chinese text before it does not shift the cut.
  const std::string order = web.pageText.substr(at + std::string("MO9 订单 ").size(), 6);
  EXPECT_EQ(pay_->DealState(order), payapi::PaymentPeer::kPendingState) << "made, not yet paid";
  ASSERT_TRUE(device::TapNativeView("mo9PayButton"));
  ASSERT_TRUE(Pump([&] { return web.pageText.find("支付成功") != std::string::npos; })) << web.pageText;
  ASSERT_EQ(pay_->paid().size(), 1u);
  EXPECT_EQ(pay_->paid()[0].amount, "10");
  EXPECT_EQ(heard.size(), 1u);
  // Looks at the native views too: the text has to be on screen for the player, not just in the
  // web view's own field.
  EXPECT_NE(device::DescribeNativeViews().find("支付成功"), std::string::npos);
  // The page again (it loads from the start when it shows again): already paid, nothing to tap.
  web.loadRequest(page->loadingUrl);
  ASSERT_TRUE(Pump([&] { return web.pageText.find("已支付") != std::string::npos; })) << web.pageText;
  // A paid order's page has no button, so the tap finds nothing and the service hears no second
  // payment.
  EXPECT_FALSE(device::TapNativeView("mo9PayButton"));
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(finishes_.empty());
  // The newest record is the order, paid.
  EXPECT_EQ(pay_->paid()[0].order, order);
  // The record is fetched through the centre, so this also follows the order number from the pay
  // page into the list the records page would show, and its state into the word the player reads.
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleRecordsBegin);
  ASSERT_TRUE(Pump([&] { return !Records().replies.empty(); }));
  const nlohmann::json& list = Records().replies.back().first["result"];
  ASSERT_TRUE(list.is_array() && !list.empty()) << Records().replies.back().first.dump();
  EXPECT_EQ(list[0].value("charge_detail_id", ""), order);
  EXPECT_EQ(list[0].value("charge_money", ""), "10");
  EXPECT_EQ(list[0].value("deal_state", 0), payapi::PaymentPeer::kPaidState);
  EXPECT_EQ(StatusOfRecord(list[0]["deal_state"]).word, "成功");
}

TEST_F(PayCentreTest, ANetworkFailureIsAFailedPaymentTheGameHears) {
  Open("10");
  pay_->Reply("alipaySDKCharging.do", "charging", {503, "busy"});
  PayWith(kPayStyleAlipay);
  // `rfind` with position 0 tests for the prefix. The message behind it depends on the error and
  // is left open.
  EXPECT_EQ(Shown().rfind("充值失败 / ", 0), 0u) << Shown();
  ASSERT_EQ(finishes_.size(), 1u);
  EXPECT_FALSE(finishes_[0].value("success", true));
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
}

TEST_F(PayCentreTest, TheOverlayShowsWhileAChargeRunsAndNeverForTheRecords) {
  Open("10");
  // The last value holds the answer back, so there is a time in which the overlay can be seen.
  pay_->Reply("alipaySDKCharging.do", "charging", {200, payapi::FormEscape(R"({"result":"0@x"})"), 50});
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleAlipay);
  EXPECT_TRUE(LoadingLayer::sharedInstance().isloading());
  // Answers "(none)" when no label of that name is on screen, which tells a missing label from an
  // empty one.
  auto text = [](const char* name) {
    auto label = std::dynamic_pointer_cast<device::Label>(device::FindNativeView(name));
    return label ? label->text : std::string("(none)");
  };
  EXPECT_EQ(text("loadingLayerTitle"), "充值进行中");
  EXPECT_EQ(text("loadingLayerStatus"), "正在充值，请稍后");
  ASSERT_TRUE(Pump([] { return !LoadingLayer::sharedInstance().isloading(); }));
  // Started without texts, the overlay has to show its plain title and no status line; the words
  // of the charge before it must not stay behind.
  LoadingLayer::sharedInstance().startLoading();
  EXPECT_EQ(text("loadingLayerTitle"), "处理中");
  EXPECT_EQ(text("loadingLayerStatus"), "(none)");
  LoadingLayer::sharedInstance().stopLoading();
  // Index 5 is the records tab. Showing it makes its page ask for the first records, without the
  // overlay, since a query places no order.
  PayCenter()->vxScrollToSubViewWithViewIndex(5);
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  EXPECT_EQ(Records().begins, 1);
  ASSERT_TRUE(Pump([&] { return !Records().replies.empty(); }));
  EXPECT_EQ(Records().replies[0].second, kPayStyleRecordsBegin);
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleRecordsNext);
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  ASSERT_TRUE(Pump([&] { return Records().replies.size() == 2; }));
  EXPECT_EQ(Records().replies[1].second, kPayStyleRecordsNext);
  const std::vector<payapi::PayRequest> asked = pay_->requests("queryChargingResult.do", "query");
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].Field("pageIndex"), "begin");
  EXPECT_EQ(asked[1].Field("pageIndex"), "next");
}

// One order at a time: confirms while a charge runs place nothing, and the
// processing overlay takes the taps on the page under it.
TEST_F(PayCentreTest, ASecondConfirmWhileAnOrderRunsPlacesNoSecondOrder) {
  Open("10");
  pay_->Reply("alipaySDKCharging.do", "charging", {200, payapi::FormEscape(R"({"result":"0@余额不足"})"), 200});
  // Makes sure the tab exists, so that the failed tap further down can be put down to the overlay
  // and not to a missing view.
  ASSERT_TRUE(device::FindNativeView("payTab2"));
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleAlipay);
  EXPECT_TRUE(LoadingLayer::sharedInstance().isloading());
  EXPECT_FALSE(device::TapNativeView("payTab2")) << "the overlay covers the tabs";
  EXPECT_EQ(PayCenter()->currentIndex, kPayStyleAlipay);
  // These calls go past the overlay straight to the centre, so they test its own guard. The second
  // one uses another channel: a running charge blocks the other channels too.
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleAlipay);
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleUnionpay);
  ASSERT_TRUE(Pump([] { return !LoadingLayer::sharedInstance().isloading(); }, 300));
  Advance(0.5);
  EXPECT_EQ(pay_->requests("alipaySDKCharging.do", "charging").size(), 1u);
  EXPECT_TRUE(pay_->requests("ylSDKCharging.do", "charging").empty());
  EXPECT_EQ(finishes_.size(), 1u);
  // The answer ends it: the next confirm is an order again.
  Reply("alipaySDKCharging.do", "charging", R"({"result":"0@余额不足"})");
  PayWith(kPayStyleAlipay);
  // The list still holds the first order, so two in total means that exactly one was added after
  // the guard was lifted.
  EXPECT_EQ(pay_->requests("alipaySDKCharging.do", "charging").size(), 2u);
}

// A card charge that timed out may have used the card: the player is told the
// result is not known and offered the records, and the game hears no failure.
TEST_F(PayCentreTest, ATimedOutCardChargeIsNotKnownAndOffersTheRecords) {
  auto network = std::make_shared<CardChargesTimeOut>();
  SetSdkTransport(network);
  for (int style : {kPayStyleOneCard, kPayStyleRechargeableCard}) {
    SCOPED_TRACE(style);
    Open("10");
    device::SystemAlerts::Reset();
    finishes_.clear();
    Page(style).setCardNoString(std::string("1234"));
    Page(style).setCardPwdString(std::string("9999"));
    Page(style).chargeMoneyStyle = 50;
    // `PayWith` would not do here: it waits for a request at the pay service, and this charge is
    // cut off before it gets there.
    PayCenter()->vxRunPaymentWithViewStyle(style);
    ASSERT_TRUE(Pump([] { return !LoadingLayer::sharedInstance().isloading(); }));
    const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current();
    ASSERT_TRUE(alert) << Shown();
    EXPECT_EQ(alert->title, "充值结果未知");
    EXPECT_NE(alert->message.find("充值记录"), std::string::npos) << alert->message;
    ASSERT_EQ(alert->buttons.size(), 2u);
    EXPECT_EQ(alert->buttons[0], "查看充值记录");
    EXPECT_TRUE(finishes_.empty());
    EXPECT_EQ(Shown().find("请求超时，请重试"), std::string::npos) << Shown();
    // The records page may have been asked before, so the tap is judged by the increase.
    const int begins = Records().begins;
    // Button 0 leads to the records. The page, the query and the selected tab in the strip have to
    // change together, or the strip would show a tab that is not open.
    ASSERT_TRUE(device::SystemAlerts::Tap(0));
    EXPECT_EQ(PayCenter()->currentIndex, 5);
    EXPECT_EQ(Records().begins, begins + 1);
    EXPECT_EQ(PayCenter()->verticalSegment->selectedSegmentIndex, 5);
    PayCenter()->right();
    Advance(1);
  }
  // One per card style: a charge that timed out is not sent again, which could use the card twice.
  EXPECT_EQ(network->timedOut, 2);
}

// A server error may come after the service took the card, and an answer
// that reads as neither charged nor refused tells nothing: not known either.
// Only a charge that could not reach the service is a failure the game hears.
TEST_F(PayCentreTest, ACardChargeAnsweredWithAServerErrorIsNotKnown) {
  struct Row {
    int style;
    const char* method;
    std::optional<payapi::PayReply> reply;  // none: the service cannot be reached
    bool known;
  };
  // Beside the server errors there are three answers with status 200 that decide nothing: a code
  // without parts, a code that is neither 0 nor 1, and a body that is not JSON. In the last row
  // the request cannot arrive, so the card was not used and the failure is certain.
  const Row rows[] = {
      {kPayStyleRechargeableCard, "mobileCardCharging", payapi::PayReply{500, "", 0}, false},
      {kPayStyleOneCard, "qmCardCharging", payapi::PayReply{503, "busy", 0}, false},
      {kPayStyleOneCard, "qmCardCharging", payapi::PayReply{502, "", 0}, false},
      // Answers that say neither charged nor refused.
      {kPayStyleRechargeableCard, "mobileCardCharging", payapi::PayReply{200, payapi::FormEscape(R"({"result":"7"})"), 0},
       false},
      {kPayStyleOneCard, "qmCardCharging", payapi::PayReply{200, payapi::FormEscape(R"({"result":"2:x"})"), 0}, false},
      {kPayStyleOneCard, "qmCardCharging", payapi::PayReply{200, "oops", 0}, false},
      {kPayStyleRechargeableCard, "mobileCardCharging", std::nullopt, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.method) + (r.reply ? " " + std::to_string(r.reply->status) : " unreachable"));
    // A fresh service for each row, so no canned reply or request of an earlier one is left.
    StartPayPeer({});
    Open("10");
    device::SystemAlerts::Reset();
    QMAlertViewManager::defaultAlertManager().Reset();
    finishes_.clear();
    if (r.reply) pay_->Reply("mobileCardSDKCharging.do", r.method, *r.reply);
    else pay_->Stop();
    Page(r.style).setCardNoString(std::string("1234"));
    Page(r.style).setCardPwdString(std::string("9999"));
    Page(r.style).chargeMoneyStyle = 50;
    PayCenter()->vxRunPaymentWithViewStyle(r.style);
    ASSERT_TRUE(Pump([] { return !LoadingLayer::sharedInstance().isloading(); }));
    const std::optional<device::SystemAlert> alert = device::SystemAlerts::Current();
    if (r.known) {
      EXPECT_FALSE(alert && alert->title == "充值结果未知");
      EXPECT_EQ(Shown().rfind("充值失败 / ", 0), 0u) << Shown();
      ASSERT_EQ(finishes_.size(), 1u);
      EXPECT_FALSE(finishes_[0].value("success", true));
    } else {
      ASSERT_TRUE(alert) << Shown();
      EXPECT_EQ(alert->title, "充值结果未知");
      EXPECT_NE(alert->message.find("充值记录"), std::string::npos) << alert->message;
      ASSERT_EQ(alert->buttons.size(), 2u);
      EXPECT_EQ(alert->buttons[0], "查看充值记录");
      EXPECT_TRUE(finishes_.empty()) << "the game is not told it failed";
      EXPECT_EQ(Shown().find("充值失败"), std::string::npos) << Shown();
    }
    PayCenter()->right();
    Advance(1);
  }
}

// A ratio reply that comes after the player chose a face value and typed the
// card changes the ratio and its hint only.
TEST_F(PayCentreTest, ALateRatioReplyChangesOnlyTheRatio) {
  // Puts the real pages in place of the recording ones, and has to run before `Open`, while the
  // centre has no pages yet.
  InstallChannelPages();
  for (int i = 0; i < 4; ++i)
    pay_->Reply("configSDKCharging.do", "gameRatio", {200, payapi::FormEscape(R"({"result":"1:12"})"), 150});
  Open("10");
  PayCenter()->vxScrollToSubViewWithViewIndex(kPayStyleRechargeableCard);
  auto* card = dynamic_cast<RechargeableCardView*>(PayCenter()->payPage(kPayStyleRechargeableCard));
  ASSERT_TRUE(card);
  // Row 3 of the face value list is 50 yuan. It is chosen while the ratio is still on its way, and
  // so is the number typed below.
  card->didSelectRow(*card->cardValueTableView, 3);
  card->cardAccTextField->BeginEditing();
  card->cardAccTextField->Type("1234567");
  card->cardAccTextField->EndEditing();
  // The "12" is the second part of the reply "1:12"; its arrival is the moment at which a careless
  // refresh would wipe the fields.
  ASSERT_TRUE(Pump([&] { return card->ratio == "12"; }, 300));
  Advance(0.5);
  EXPECT_EQ(card->chargeMoneyStyle, 50);
  EXPECT_EQ(card->cardValueTextField->text, "   50元");
  EXPECT_EQ(card->cardAccTextField->text, "1234567");
  EXPECT_EQ(card->cardNoString, "1234567");
  EXPECT_EQ(card->unitConversionLabel->text, "（1元 = 12钻石,卡面值需与充值金额一致）");
  // Leaving the tab and coming back empties the fields, and what they held is not sent.
  PayCenter()->vxScrollToSubViewWithViewIndex(kPayStyleAlipay);
  PayCenter()->vxScrollToSubViewWithViewIndex(kPayStyleRechargeableCard);
  EXPECT_EQ(card->cardAccTextField->text, "");
  // The emptied field is not proof enough: the number behind it must be gone too, so the check has
  // to ask for the card number and nothing may be sent.
  PayCenter()->vxRunPaymentWithViewStyle(kPayStyleRechargeableCard);
  EXPECT_EQ(Shown(), "充值失败 / 请输入充值卡号");
  Advance(0.5);
  EXPECT_TRUE(pay_->requests("mobileCardSDKCharging.do", "mobileCardCharging").empty());
}

TEST_F(PayCentreTest, ClosingTellsThePlatformCoreTheCentreWasLeft) {
  Open("10");
  ASSERT_TRUE(PayCenter()->view()->OnScreen());
  EXPECT_TRUE(device::TapNativeView("payCloseButton"));
  // The notification may come after the closing animation, so it is waited for and not read right
  // after the tap.
  ASSERT_TRUE(Pump([&] { return !closes_.empty(); }));
  EXPECT_EQ(closes_[0], (nlohmann::json{{"key", "leave payMentCneter"}}));
  EXPECT_FALSE(PayCenter()->view()->OnScreen());
  // The centre outlives its closing, so a timer left running would go on moving a strip nobody
  // sees.
  EXPECT_FALSE(PayCenter()->timer->running());
  // Opened again: the same centre, on its first tab.
  std::shared_ptr<PayCenterViewController> first = PayCenter();
  PayCenter()->vxScrollToSubViewWithViewIndex(2);
  EXPECT_EQ(Open("10"), first);
  EXPECT_EQ(first->currentIndex, 0);
}

TEST_F(PayCentreTest, TheRecordsAreForgottenWhenTheAccountChanged) {
  std::shared_ptr<PayCenterViewController> c = Open("10");
  // Kept as a base value; once the account matches, opening again must not add to it.
  const int clears = Records().clears;  // no one is logged in here: "ann" differs
  EXPECT_GE(clears, 1);
  c->right();
  Advance(1);
  QMLoginManager::defaultManager().account = std::string("ann");
  Open("10");
  EXPECT_EQ(Records().clears, clears);
}

TEST_F(PayCentreTest, TheStripSlidesAwayByItselfAndComesBackByItsHandle) {
  std::shared_ptr<PayCenterViewController> c = Open("10");
  ASSERT_TRUE(c->swipInstalled);
  const float w = c->verticalSegmentWidth;
  EXPECT_FLOAT_EQ(w, 320.0f / 3);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
  // Three seconds after it appeared the countdown runs: its first tick at once, hidden at the sixth.
  Advance(2.4 + 5.0);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
  Advance(1.0);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, -w);
  EXPECT_TRUE(c->segmentControlBgViewBtn->selected);
  EXPECT_FALSE(c->timer->running());
  // As the strip leaves, the page's offset goes from minus the strip's width to 0, so the page
  // fills the freed space.
  EXPECT_FLOAT_EQ(c->scrollViewBgView->contentOffset.x, 0);
  // The handle of the hidden strip shows it and starts the countdown of 6 again.
  c->btnClick();
  Advance(0.4);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
  EXPECT_FLOAT_EQ(c->scrollViewBgView->contentOffset.x, -w);
  EXPECT_FALSE(c->segmentControlBgViewBtn->selected);
  EXPECT_TRUE(c->timer->running());
  // A tab picked: the strip goes at the next tick.
  c->verticalSegment->Pick(1);
  EXPECT_EQ(c->currentIndex, 1);
  // Enough for the next tick, at most a second away, and the slide after it.
  Advance(1.4);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, -w);
  // The handle of the shown strip hides it at once.
  c->btnClick();
  Advance(0.4);
  // The first click brought the hidden strip back, and this one sends it away without waiting for
  // the countdown. One button does both, by the strip's present state.
  c->btnClick();
  Advance(0.4);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, -w);
}

TEST_F(PayCentreTest, ADragShowsOrHidesTheStripByWhereItEnds) {
  std::shared_ptr<PayCenterViewController> c = Open("10");
  const float w = c->verticalSegmentWidth;
  c->swipBegan({200, 100});
  c->swipChanged({100, 100});  // 0.05 x -100
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, -5);
  // Strip and page move in opposite sense by the same 5, so the page keeps touching the strip's
  // edge during the drag.
  EXPECT_FLOAT_EQ(c->scrollViewBgView->contentOffset.x, -w + 5);
  c->swipEnded({100, 100});
  Advance(0.4);
  // The strip had moved by just 5, yet it goes all the way: the direction from the start point to
  // the end point decides, not the distance covered.
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, -w);
  c->swipBegan({10, 100});
  // The last step ends at x = 2820, and 0.05 * 2810 = 140.5 is more than the strip's width of
  // about 106.7, so the strip reaches its right end and has to stop there.
  for (float x = 20; x <= 3000; x += 200) c->swipChanged({x, 100});
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
  EXPECT_EQ(c->dismissCount, kStripCountdown);
  c->swipEnded({3000, 100});
  Advance(0.4);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
}

TEST_F(PayCentreTest, OnATabletTheStripStandsBesideThePayArea) {
  device::DeviceIdentity::Current().phoneIdiom = false;
  device::KeyWindow::Shared().SetScreen(1024, 768);
  device::DeviceIdentity::Current().interfaceOrientation = 3;
  std::shared_ptr<PayCenterViewController> c = Open("10");
  EXPECT_FALSE(c->swipInstalled);
  EXPECT_FALSE(c->segmentControlBgViewBtn->superview());
  EXPECT_FLOAT_EQ(c->vxPayWidth, 540);
  EXPECT_FLOAT_EQ(c->vxPayHeight, 620);
  EXPECT_EQ(c->scrollViewBgView->frame(), (device::NativeRect{155, 60, 385, 560}));
  // Longer than the roughly 8 seconds after which a phone's strip would be gone; here it stays.
  Advance(10);
  EXPECT_FLOAT_EQ(c->segmentControlBgView->frame().x, 0);
}

TEST_F(PayCentreTest, TheEditedFieldIsLiftedOnceAndReturnsWhenTheKeyboardGoes) {
  std::shared_ptr<PayCenterViewController> c = Open("10");
  RecordingPage& page = Page(kPayStyleAlipay);
  page.scrollEnabled = true;
  auto field = std::make_shared<device::TextField>(device::NativeRect{20, 350, 200, 30});
  page.AddSubview(field);
  page.activeTextField = field;
  // The field's bottom in the window: 60 + 350 + 30 = 440 (the page lies at x = strip width).
  device::KeyboardNotifications::Show(216);
  ASSERT_TRUE(page.animatingTo);
  // The field's bottom at 440 less the keyboard's top at 264 is 176, and 10 more keep a gap above
  // the keyboard: 186.
  EXPECT_FLOAT_EQ(page.contentOffset.y, 440 - (480 - 216) + 10);
  // The strip takes no touches while the keyboard is up, so the tab cannot be changed in the
  // middle of an edit.
  EXPECT_FALSE(c->segmentControlBgView->userInteractionEnabled);
  // Moves the field to show which frame is used: measured anew, its bottom would be at 100 and
  // need no lift, but the kept one gives 440 - 230 + 10 = 220.
  field->SetFrame({20, 10, 200, 30});
  device::KeyboardNotifications::Show(250);  // another input mode: the kept frame is used
  EXPECT_FLOAT_EQ(page.contentOffset.y, 440 - (480 - 250) + 10);
  device::KeyboardNotifications::Hide(0);
  EXPECT_FLOAT_EQ(page.contentOffset.y, 0);
  EXPECT_TRUE(c->segmentControlBgView->userInteractionEnabled);
  // A closed centre leaves the keyboard to the game.
  c->right();
  Advance(1);
  // An offset of 5 serves as a mark: a closed centre that still listened to the keyboard would
  // change it.
  page.setContentOffset({0, 5}, false);
  device::KeyboardNotifications::Show(216);
  EXPECT_FLOAT_EQ(page.contentOffset.y, 5);
  device::KeyboardNotifications::Hide(0);
  Open("10");
  // A field already above the keyboard stays where it is.
  page.setContentOffset({0, 0}, false);
  // The field now ends at 60 + 10 + 30 = 100, well above 264. This also shows that the kept frame
  // was dropped when the keyboard went, since the old bottom of 440 would have caused a lift.
  device::KeyboardNotifications::Show(216);
  EXPECT_FLOAT_EQ(page.contentOffset.y, 0);
  EXPECT_FALSE(page.animatingTo);
}

}  // namespace
}  // namespace platform_sdk
