#include "tools/payapi/payment_peer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "tools/peerkit/script_rule_test_support.h"

namespace payapi {
namespace {

// Each line's numbers are read whole, as the program's options read theirs.
TEST(PaymentPeer, AScriptsNumbersAreReadWhole) {
  struct Row {
    const char* line;
    bool good;
  };
  const Row rows[] = {{"reply iosSDKCharging.do appStoreReceipt status=503 {}", true},
                      {"raw notify/alipay x status=100 fail", true},
                      {"reply iosSDKCharging.do appStoreReceipt status=0 {}", false},
                      {"raw notify/alipay x status=600 fail", false},
                      {"raw notify/alipay x status=-1 fail", false},
                      {"raw notify/alipay x status=200x fail", false},
                      {"lifetime 120", true},
                      {"lifetime -5", false},
                      {"lifetime 0", false},
                      {"lifetime 2abc", false},
                      {"pagesize 2", true},
                      {"pagesize -1", false},
                      {"pagesize 0", false},
                      {"pagesize 2 3", false},
                      {"ratio 1:10", true},
                      {"ratio 1:", false},
                      {"ratio :10", false},
                      {"ratio 1:x", false},
                      {"pagesize 010", true},
                      {"pagesize 0x10", false},
                      {"pagesize 2 # a page", true},
                      {"ratio 1:10 # c", true},
                      {"ratio 1:10 2:20", false},
                      {"record {\"charge_detail_id\": \"1\"}", true},
                      {"record {broken", false},
                      {"record [1]", false},
                      {"reply # x {}", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    PayScript script;
    std::string error;
    EXPECT_EQ(ParsePayScript(std::string("# a reply\n") + row.line + "\n", &script, &error), row.good);
    EXPECT_EQ(error.empty(), row.good) << error;
  }
}

TEST(PaymentPeer, ReadsTheLinesEveryPeerReadsAlike) {
  peerkit::ExpectRowsRead(
      [](const std::string& text, std::string* error) {
        PayScript s;
        return ParsePayScript(text, &s, error);
      },
      {{"pagesize 010", true}, {"pagesize +10", false}, {"reply a.do m status=+200 x", false}});
}

class PaymentPeerNotifyTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(peer_.Start()); }
  void TearDown() override { peer_.Stop(); }

  // Posts the form; the answer's body ("" when none came).
  std::string Post(const std::string& path, const httplib::Params& fields) {
    httplib::Client client("127.0.0.1", peer_.port());
    const httplib::Result answer = client.Post("/" + path, fields);
    return answer ? answer->body : "";
  }

  PaymentPeer peer_{PaymentPeer::Options{}};
};

// A wallet's notify pays only an order of that wallet's way, for its amount,
// as a merchant's server checks it: no one pays a phone card's or a MO9
// order with a notify.
TEST_F(PaymentPeerNotifyTest, ANotifyPaysOnlyAnOrderOfItsWalletForItsAmount) {
  Post("alipaySDKCharging.do", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "30"}});
  Post("mobileCardSDKCharging.do", {{"method", "mobileCardCharging"}, {"key", "k"}, {"chargeMoney", "50"}});
  Post("moNineSDKCharging.do", {{"method", "moNineSDKCharging"}, {"key", "k"}, {"chargeMoney", "20"}});
  Post("ylSDKCharging.do", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "6"}});
  Post("ylSDKCharging.do", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "8"}});
  Post("alipaySDKCharging.do", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "6.50"}});
  const std::string alipay = "100001", phoneCard = "100002", mo9 = "100003", unionpay = "100004", byTrade = "100005",
                    halves = "100006";
  for (const std::string& order : {alipay, phoneCard, mo9, unionpay, byTrade, halves})
    ASSERT_EQ(peer_.DealState(order), PaymentPeer::kPendingState) << order;
  struct Row {
    const char* name;
    const char* path;
    httplib::Params fields;
    bool taken;
  };
  const Row rows[] = {
      {"a phone card's order", "notify/alipay",
       {{"out_trade_no", phoneCard}, {"total_fee", "50"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"a MO9 order", "notify/alipay", {{"out_trade_no", mo9}, {"total_fee", "20"}, {"trade_status", "TRADE_SUCCESS"}},
       false},
      {"a phone card's order", "notify/unionpay",
       {{"out_trade_no", phoneCard}, {"txnAmt", "5000"}, {"respCode", "00"}}, false},
      {"a MO9 order", "notify/unionpay", {{"out_trade_no", mo9}, {"txnAmt", "2000"}, {"respCode", "00"}}, false},
      {"an Alipay order", "notify/unionpay", {{"out_trade_no", alipay}, {"txnAmt", "3000"}, {"respCode", "00"}}, false},
      {"a UnionPay order", "notify/alipay",
       {{"out_trade_no", unionpay}, {"total_fee", "6"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"less than its amount", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "0.01"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"no amount", "notify/alipay", {{"out_trade_no", alipay}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"not paid yet", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "30"}, {"trade_status", "WAIT_BUYER_PAY"}}, false},
      {"an amount in hexadecimal", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "0x1e"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"an amount past the fen", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "30.004"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"an amount with an exponent", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "3e1"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"UnionPay's order without its amount", "notify/unionpay", {{"out_trade_no", unionpay}, {"respCode", "00"}},
       false},
      {"UnionPay's order for less", "notify/unionpay",
       {{"out_trade_no", unionpay}, {"txnAmt", "60"}, {"respCode", "00"}}, false},
      {"UnionPay's order in yuan", "notify/unionpay",
       {{"out_trade_no", unionpay}, {"txnAmt", "600.0"}, {"respCode", "00"}}, false},
      {"UnionPay's order without its answer code", "notify/unionpay", {{"out_trade_no", unionpay}, {"txnAmt", "600"}},
       false},
      {"UnionPay's trade without its answer code", "notify/unionpay", {{"tn", "TN" + byTrade}}, false},
      {"UnionPay's trade refused", "notify/unionpay", {{"tn", "TN" + byTrade}, {"respCode", "01"}}, false},
      {"a tenth of a yuan read as fen", "notify/alipay",
       {{"out_trade_no", halves}, {"total_fee", "6.05"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"Alipay's order paid with one decimal", "notify/alipay",
       {{"out_trade_no", halves}, {"total_fee", "6.5"}, {"trade_status", "TRADE_SUCCESS"}}, true},
      {"its amount given twice", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "30"}, {"total_fee", "300"}, {"trade_status", "TRADE_SUCCESS"}}, false},
      {"its answer code given twice", "notify/unionpay",
       {{"out_trade_no", unionpay}, {"txnAmt", "600"}, {"respCode", "00"}, {"respCode", "01"}}, false},
      {"Alipay's order paid", "notify/alipay",
       {{"out_trade_no", alipay}, {"total_fee", "30.00"}, {"trade_status", "TRADE_SUCCESS"}}, true},
      {"UnionPay's order paid", "notify/unionpay",
       {{"out_trade_no", unionpay}, {"txnAmt", "600"}, {"respCode", "00"}}, true},
      {"UnionPay's trade paid", "notify/unionpay", {{"tn", "TN" + byTrade}, {"respCode", "00"}}, true},
  };
  for (const Row& row : rows)
    EXPECT_EQ(Post(row.path, row.fields), row.taken ? "success" : "fail") << row.path << ": " << row.name;
  EXPECT_EQ(peer_.DealState(alipay), PaymentPeer::kPaidState);
  EXPECT_EQ(peer_.DealState(unionpay), PaymentPeer::kPaidState);
  EXPECT_EQ(peer_.DealState(byTrade), PaymentPeer::kPaidState);
  EXPECT_EQ(peer_.DealState(halves), PaymentPeer::kPaidState);
  EXPECT_EQ(peer_.DealState(phoneCard), PaymentPeer::kPendingState) << "nobody paid it";
  EXPECT_EQ(peer_.DealState(mo9), PaymentPeer::kPendingState) << "nobody paid it";
}

// An order of nothing is not sold, however its amount is written, nor one asked with a field twice.
TEST_F(PaymentPeerNotifyTest, NoOrderIsSoldForNothingNorAskedWithAFieldTwice) {
  const struct {
    const char* name;
    httplib::Params fields;
    const char* answer;
  } rows[] = {
      {"0 yuan", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "0"}}, "0:充值金额无效"},
      {"0.00 yuan", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "0.00"}}, "0:充值金额无效"},
      {"no amount", {{"method", "charging"}, {"key", "k"}}, "0:充值金额无效"},
      {"two amounts", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "6"}, {"chargeMoney", "60"}}, "0:请求无效"},
  };
  for (const auto& row : rows)
    EXPECT_EQ(Post("alipaySDKCharging.do", row.fields), FormEscape(std::string("{\"result\":\"") + row.answer + "\"}"))
        << row.name;
  const std::string sold = Post("alipaySDKCharging.do", {{"method", "charging"}, {"key", "k"}, {"chargeMoney", "6"}});
  EXPECT_NE(sold.find(FormEscape("1:100001@")), std::string::npos) << "the first order sold: " << sold;
  EXPECT_EQ(peer_.DealState("100001"), PaymentPeer::kPendingState);
}

// MO9's page pays the order it names; a page asked with the order given twice names none and
// pays nothing, as every other request with a field twice is refused.
TEST_F(PaymentPeerNotifyTest, TheMo9PagePaysNoOrderGivenTwice) {
  Post("moNineSDKCharging.do", {{"method", "moNineSDKCharging"}, {"key", "k"}, {"chargeMoney", "20"}});
  Post("moNineSDKCharging.do", {{"method", "moNineSDKCharging"}, {"key", "k"}, {"chargeMoney", "30"}});
  const std::string first = "100001", second = "100002";
  httplib::Client client("127.0.0.1", peer_.port());
  for (const std::string page : {"/mo9/pay.html", "/mo9/pay.do"}) {
    SCOPED_TRACE(page);
    const httplib::Result answer = client.Get(page + "?order=" + first + "&order=" + second);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 400);
    EXPECT_EQ(answer->body.find("MO9 订单"), std::string::npos) << answer->body;
  }
  EXPECT_TRUE(peer_.paid().empty());
  EXPECT_EQ(peer_.DealState(first), PaymentPeer::kPendingState);
  EXPECT_EQ(peer_.DealState(second), PaymentPeer::kPendingState);
  const httplib::Result paid = client.Get("/mo9/pay.do?order=" + second);
  ASSERT_TRUE(paid);
  EXPECT_NE(paid->body.find("支付成功"), std::string::npos) << paid->body;
  ASSERT_EQ(peer_.paid().size(), 1u);
  EXPECT_EQ(peer_.paid()[0].order, second);
  EXPECT_EQ(peer_.DealState(first), PaymentPeer::kPendingState);
}

}  // namespace
}  // namespace payapi
