#include "device/pay_kits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include <httplib.h>

#include "device/main_queue.h"
#include "engine/debug.h"
#include "engine/web_peer_test_support.h"

namespace device {
namespace {

// What the merchant's server heard: the form of each notify, and what the
// app had been told of its payment when the notify came.
struct Heard {
  std::string path;
  std::map<std::string, std::string> fields;
  bool appToldAlready = false;
};

class PayKitsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MainQueue::Reset();
    AlipayKit::Reset();
    UnionPayPlugin::Reset();
    // Failed notifies are logged on purpose here.
    engine::Debug::SetEchoToStderr(false);
    logs_ = engine::Debug::AddReceiver([this](const engine::LogEntry& e) {
      std::lock_guard<std::mutex> lock(mutex_);
      if (e.type == engine::LogType::Warning) warnings_.push_back(e.message);
    });
  }
  void TearDown() override {
    engine::Debug::RemoveReceiver(logs_);
    engine::Debug::SetEchoToStderr(true);
    AlipayKit::Reset();
    UnionPayPlugin::Reset();
    MainQueue::Reset();
  }
  std::vector<Heard> heard() {
    std::lock_guard<std::mutex> lock(mutex_);
    return heard_;
  }
  std::vector<std::string> warnings() {
    std::lock_guard<std::mutex> lock(mutex_);
    return warnings_;
  }
  // The order text as the SDK signs it.
  std::string OrderText(const std::string& notifyUrl) {
    return "partner=\"2088\"&seller_id=\"2088\"&out_trade_no=\"100007\"&subject=\"钻石\"&body=\"100钻石\""
           "&total_fee=\"6\"&notify_url=\"" +
           notifyUrl + "\"&service=\"mobile.securitypay.pay\"&sign=\"a%2Bb%3D\"&sign_type=\"RSA\"";
  }

  std::atomic<bool> told_{false};
  std::string answer_ = "success";
  std::mutex mutex_;
  std::vector<Heard> heard_;
  std::vector<std::string> warnings_;
  int logs_ = 0;
  engine::WebTestPeer merchant_{[this](httplib::Server& server) {
    server.Post(R"(/notify/(alipay|unionpay))", [this](const httplib::Request& req, httplib::Response& res) {
      Heard h{req.path, {}, told_.load()};
      for (const auto& [name, value] : req.params) h.fields[name] = value;
      std::string answer;
      {
        std::lock_guard<std::mutex> lock(mutex_);
        heard_.push_back(std::move(h));
        answer = answer_;
      }
      res.set_content(answer, "text/plain");
    });
  }};
};

TEST_F(PayKitsTest, APaidAlipayOrderIsNotifiedBeforeTheAppHearsOfIt) {
  AlipayKit::Result result;
  AlipayKit::payOrder(OrderText(merchant_.Url("/notify/alipay")), "scheme", [&](const AlipayKit::Result& r) {
    result = r;
    told_ = true;
  });
  MainQueue::Run(0.1);
  EXPECT_TRUE(result.empty()) << "never inside the call";
  ASSERT_TRUE(MainQueue::RunUntil([&] { return told_.load(); }, 5000));
  EXPECT_EQ(result["resultStatus"], "9000");
  std::vector<Heard> got = heard();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/notify/alipay");
  EXPECT_FALSE(got[0].appToldAlready);
  EXPECT_EQ(got[0].fields["out_trade_no"], "100007");
  EXPECT_EQ(got[0].fields["trade_status"], "TRADE_SUCCESS");
  EXPECT_EQ(got[0].fields["total_fee"], "6");
  EXPECT_TRUE(warnings().empty());
}

TEST_F(PayKitsTest, AnAlipayOrderNotPaidIsNotNotified) {
  for (const char* status : {"6001", "4000", "8000", ""}) {
    told_ = false;
    AlipayKit::SetResultStatus(status);
    AlipayKit::Result result;
    AlipayKit::payOrder(OrderText(merchant_.Url("/notify/alipay")), "scheme", [&](const AlipayKit::Result& r) {
      result = r;
      told_ = true;
    });
    MainQueue::Run(0.1);
    ASSERT_TRUE(told_) << status << ": answered on the next turn, with nothing to wait for";
    EXPECT_EQ(result["resultStatus"], status);
  }
  EXPECT_TRUE(heard().empty());
}

TEST_F(PayKitsTest, TheUnionPayPluginNotifiesTheMerchantOfASuccessOnly) {
  UnionPayPlugin::SetNotifyUrl(merchant_.Url("/notify/unionpay"));
  std::vector<std::string> results;
  for (const char* r : {"fail", "cancel", "success"}) {
    UnionPayPlugin::SetResult(r);
    told_ = false;
    ASSERT_TRUE(UnionPayPlugin::startPay(std::string("TN") + r, "00", [&](const std::string& result) {
      results.push_back(result);
      told_ = true;
    }));
    ASSERT_TRUE(MainQueue::RunUntil([&] { return told_.load(); }, 5000)) << r;
  }
  EXPECT_EQ(results, (std::vector<std::string>{"fail", "cancel", "success"}));
  std::vector<Heard> got = heard();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/notify/unionpay");
  EXPECT_FALSE(got[0].appToldAlready);
  EXPECT_EQ(got[0].fields["tn"], "TNsuccess");
  EXPECT_EQ(got[0].fields["respCode"], "00");
}

TEST_F(PayKitsTest, WithoutANotifyAddressTheUnionPayPluginOnlyAnswers) {
  std::string result;
  ASSERT_TRUE(UnionPayPlugin::startPay("TN1", "00", [&](const std::string& r) { result = r; }));
  MainQueue::Run(0.1);
  EXPECT_EQ(result, "success");
  UnionPayPlugin::SetNotifyUrl(merchant_.Url("/notify/unionpay"));
  UnionPayPlugin::Reset();
  result.clear();
  ASSERT_TRUE(UnionPayPlugin::startPay("TN2", "00", [&](const std::string& r) { result = r; }));
  MainQueue::Run(0.2);
  EXPECT_EQ(result, "success") << "a reset forgets the address";
  EXPECT_TRUE(heard().empty());
}

// A notify that fails is logged; the app hears of the payment as it would.
TEST_F(PayKitsTest, AFailedNotifyIsLoggedAndTheResultStillComes) {
  struct Case {
    const char* name;
    std::string url;
    std::string answer;
  };
  const Case cases[] = {
      {"refused by the merchant", merchant_.Url("/notify/alipay"), "fail"},
      {"no such path", merchant_.Url("/elsewhere"), "success"},
      // A privileged port nobody here listens on.
      {"nobody there", "http://127.0.0.1:9/notify/alipay", "success"},
      {"not a web address", "mailto:merchant", "success"},
  };
  for (const Case& c : cases) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      answer_ = c.answer;
      warnings_.clear();
    }
    told_ = false;
    AlipayKit::Result result;
    AlipayKit::payOrder(OrderText(c.url), "scheme", [&](const AlipayKit::Result& r) {
      result = r;
      told_ = true;
    });
    ASSERT_TRUE(MainQueue::RunUntil([&] { return told_.load(); }, 8000)) << c.name;
    EXPECT_EQ(result["resultStatus"], "9000") << c.name;
    const std::vector<std::string> logged = warnings();
    ASSERT_EQ(logged.size(), 1u) << c.name;
    EXPECT_NE(logged[0].find("Alipay notify to " + c.url), std::string::npos) << c.name << ": " << logged[0];
  }
  UnionPayPlugin::SetNotifyUrl("http://127.0.0.1:9/notify/unionpay");
  std::string result;
  warnings_.clear();
  ASSERT_TRUE(UnionPayPlugin::startPay("TN3", "00", [&](const std::string& r) { result = r; }));
  ASSERT_TRUE(MainQueue::RunUntil([&] { return !result.empty(); }, 8000));
  EXPECT_EQ(result, "success");
  EXPECT_EQ(warnings().size(), 1u);
}

TEST_F(PayKitsTest, AnOrderWithoutANotifyAddressIsPaidAndLogged) {
  AlipayKit::Result result;
  AlipayKit::payOrder("out_trade_no=\"1\"&total_fee=\"6\"", "scheme", [&](const AlipayKit::Result& r) { result = r; });
  MainQueue::Run(0.1);
  EXPECT_EQ(result["resultStatus"], "9000");
  EXPECT_EQ(warnings().size(), 1u);
  EXPECT_TRUE(heard().empty());
}

// A reset while a notify is on its way drops the result it would bring.
TEST_F(PayKitsTest, AResetDropsTheResultOfANotifyOnItsWay) {
  bool first = false, second = false;
  AlipayKit::payOrder(OrderText(merchant_.Url("/notify/alipay")), "scheme", [&](const AlipayKit::Result&) { first = true; });
  AlipayKit::Reset();
  // Notifies are sent one after another: the second's result comes after the first's end.
  AlipayKit::payOrder(OrderText(merchant_.Url("/notify/alipay")), "scheme", [&](const AlipayKit::Result&) { second = true; });
  ASSERT_TRUE(MainQueue::RunUntil([&] { return second; }, 5000));
  EXPECT_FALSE(first);
  EXPECT_EQ(heard().size(), 2u);
}

TEST_F(PayKitsTest, AnOrderTextsFieldsAreItsPairs) {
  const std::map<std::string, std::string> fields =
      AlipayKit::OrderFields("partner=\"2088\"&out_trade_no=\"A 1\"&bare=x&=lost&noequals&sign=\"a%2Bb%3D\"");
  EXPECT_EQ(fields, (std::map<std::string, std::string>{
                        {"partner", "2088"}, {"out_trade_no", "A 1"}, {"bare", "x"}, {"sign", "a%2Bb%3D"}}));
  EXPECT_TRUE(AlipayKit::OrderFields("").empty());
}

}  // namespace
}  // namespace device
