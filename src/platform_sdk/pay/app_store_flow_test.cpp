#include "platform_sdk/pay/app_store_flow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/atomic_file.h"
#include "engine/background_jobs.h"
#include "platform_sdk/pay/pay_test_support.h"

namespace platform_sdk {
namespace {

using device::PurchaseOutcome;
using device::PurchaseService;
using device::TransactionState;

class AppStoreFlowTest : public PayTest {
 protected:
  void SetUp() override {
    PayTest::SetUp();
    PurchaseService::SetProducts({{"com.g.60", "60 gold", "6.00"}, {"com.g.300", "300 gold", "30.00"},
                                  {"com.g.late", "late gold", "1.00"}});
  }

  // The flow made and its product list asked for; waits for the first init answer.
  QMIAP& Init(const std::string& products = "com.g.60#com.g.300") {
    QMIAP& iap = QMIAP::defaultSDK();
    iap.QMInitWithAppId("1", "", "", products, 3, [this](const std::string& text) { inits_.push_back(text); });
    EXPECT_TRUE(Pump([&] { return !inits_.empty(); }));
    return iap;
  }

  void Pay(QMIAP& iap, const std::string& product, const std::string& ext = "{\"productCode\":\"P1\"}") {
    iap.QMPaymentWithOrderId("O1", product, "u-1", "", "", "http://notify.example/n", "7", ext,
                             [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
  }

  // A new phone whose store sells these, for the next row of a table.
  void Fresh(std::vector<device::StoreProduct> products) {
    NewPhone();
    // Nothing of the row before: its store's transaction ids come again.
    device::UserDefaults::Standard().Clear();
    device::UserDefaults::Standard().Synchronize();
    StartPayPeer({});
    PurchaseService::SetProducts(std::move(products));
    inits_.clear();
    pays_.clear();
  }

  bool PumpPays(size_t n) { return Pump([&] { return pays_.size() >= n; }); }

  std::vector<std::string> inits_;
  std::vector<std::pair<bool, std::string>> pays_;
};

TEST_F(AppStoreFlowTest, AListedProductIsBoughtAndItsReceiptCreditedBeforeFinishing) {
  QMIAP& iap = Init();
  EXPECT_EQ(iap.m_ProductList.size(), 2u);
  EXPECT_EQ(iap.gameId, "1");
  EXPECT_EQ(device::UserDefaults::Standard().String("QM_JWSDK_APPID"), "1");
  Pay(iap, "com.g.60");
  EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{"com.g.60"});
  EXPECT_TRUE(LoadingLayer::sharedInstance().isloading());
  EXPECT_TRUE(iap.isPurchasing);
  ASSERT_TRUE(PumpPays(1));
  ASSERT_EQ(pays_.size(), 1u);
  EXPECT_TRUE(pays_[0].first);
  const nlohmann::json text = nlohmann::json::parse(pays_[0].second, nullptr, false);
  ASSERT_TRUE(text.is_object()) << pays_[0].second;
  EXPECT_NE(pays_[0].second.find('\n'), std::string::npos);  // pretty-printed
  const std::string id = text.value("transactionIdentifier", std::string());
  EXPECT_FALSE(id.empty());
  EXPECT_FALSE(text.value("transactionDate", std::string()).empty());
  // The service had the receipt, with who paid and where, before the store was told it is done.
  const auto receipts = pay_->requests("iosSDKCharging.do", "appStoreReceipt");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].Field("transactionId"), id);
  EXPECT_EQ(receipts[0].Field("passportName"), "u-1");
  EXPECT_EQ(receipts[0].Field("gatewayId"), "7");
  EXPECT_EQ(receipts[0].Field("gameId"), "1");
  EXPECT_EQ(receipts[0].Field("productId"), "com.g.60");
  EXPECT_EQ(receipts[0].Field("notifyUrl"), "http://notify.example/n");
  EXPECT_EQ(receipts[0].Field("code"), "P1");
  EXPECT_EQ(Base64Decode(receipts[0].Field("receipt")).value_or(""), "receipt:com.g.60:" + id);
  EXPECT_EQ(PurchaseService::finished(), std::vector<std::string>{id});
  EXPECT_TRUE(PurchaseService::transactions().empty());
  EXPECT_FALSE(iap.isPurchasing);
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  EXPECT_EQ(device::UserDefaults::Standard().String("QM_JWSDK_USERNAME"), "u-1");
  EXPECT_EQ(device::UserDefaults::Standard().String("QM_JWSDK_GATEWAYID"), "7");
  EXPECT_EQ(device::UserDefaults::Standard().String("QM_JWSDK_CALLBACKURL"), "http://notify.example/n");
  EXPECT_EQ(device::UserDefaults::Standard().String("productCode"), "P1");
}

TEST_F(AppStoreFlowTest, ASecondPurchaseWhileOneRunsIsRefusedAndChangesNothing) {
  QMIAP& iap = Init();
  Pay(iap, "com.g.60");
  std::vector<std::pair<bool, std::string>> bobs;
  iap.QMPaymentWithOrderId("O2", "com.g.300", "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"P2\"}",
                           [&bobs](bool ok, const std::string& text) { bobs.emplace_back(ok, text); });
  EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{"com.g.60"});
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("tipsOrder")});
  EXPECT_EQ(iap.userName, "u-1");
  EXPECT_EQ(iap.gatewayId, "7");
  EXPECT_EQ(iap.callbackUrl, "http://notify.example/n");
  device::UserDefaults& d = device::UserDefaults::Standard();
  EXPECT_EQ(d.String("QM_JWSDK_USERNAME"), "u-1");
  EXPECT_EQ(d.String("QM_JWSDK_GATEWAYID"), "7");
  EXPECT_EQ(d.String("productCode"), "P1");
  ASSERT_TRUE(PumpPays(1));
  Advance(0.5);
  EXPECT_EQ(pays_.size(), 1u);
  EXPECT_TRUE(pays_[0].first) << "the running purchase's own caller hears of it";
  EXPECT_TRUE(bobs.empty());
  // The receipt went out with the first purchase's values.
  const auto receipts = pay_->requests("iosSDKCharging.do", "appStoreReceipt");
  ASSERT_EQ(receipts.size(), 1u);
  EXPECT_EQ(receipts[0].Field("passportName"), "u-1");
  EXPECT_EQ(receipts[0].Field("gatewayId"), "7");
  EXPECT_EQ(receipts[0].Field("notifyUrl"), "http://notify.example/n");
  EXPECT_EQ(receipts[0].Field("code"), "P1");
  EXPECT_EQ(receipts[0].Field("productId"), "com.g.60");
}

// ann's purchase the service never took goes out as ann's, on ann's gateway,
// though bob pays next on the same phone and the app starts again between.
TEST_F(AppStoreFlowTest, AnUnfinishedPurchaseKeepsItsOwnBuyerAcrossARestart) {
  QMIAP& iap = Init("com.g.60");
  pay_->Stop();
  iap.QMPaymentWithOrderId("O1", "com.g.60", "ann", "", "", "http://ann.example/n", "7", "{\"productCode\":\"PA\"}",
                           [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
  ASSERT_TRUE(PumpPays(1));
  ASSERT_EQ(PurchaseService::transactions().size(), 1u);
  const std::string id = PurchaseService::transactions()[0].transactionIdentifier;
  // bob pays while ann's purchase waits: his goes ahead, ann's is sent again beside it.
  iap.QMPaymentWithOrderId("O2", "com.g.60", "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                           [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
  EXPECT_EQ(PurchaseService::payments().size(), 2u);
  ASSERT_TRUE(PumpPays(2));
  Advance(120);
  ASSERT_EQ(PurchaseService::transactions().size(), 2u) << "kept while the service cannot be reached";
  const std::string bobs = PurchaseService::transactions()[1].transactionIdentifier;
  // A new process, the service back: the flow's last buyer is bob now.
  StartPayPeer({});
  PurchaseService::SetProducts({{"com.g.60", "60 gold", "6.00"}});
  QMIAP::Reset();
  EXPECT_EQ(QMIAP::defaultSDK().userName, "bob");
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }));
  std::map<std::string, payapi::PayRequest> sent;
  for (const payapi::PayRequest& r : pay_->requests("iosSDKCharging.do", "appStoreReceipt"))
    sent.emplace(r.Field("transactionId"), r);
  ASSERT_EQ(sent.size(), 2u);
  ASSERT_TRUE(sent.count(id) && sent.count(bobs));
  EXPECT_EQ(sent.at(id).Field("passportName"), "ann");
  EXPECT_EQ(sent.at(id).Field("gatewayId"), "7");
  EXPECT_EQ(sent.at(id).Field("notifyUrl"), "http://ann.example/n");
  EXPECT_EQ(sent.at(id).Field("code"), "PA");
  EXPECT_EQ(sent.at(bobs).Field("passportName"), "bob");
  EXPECT_EQ(sent.at(bobs).Field("gatewayId"), "9");
  EXPECT_EQ(sent.at(bobs).Field("code"), "PB");
  EXPECT_EQ(PurchaseService::finished().size(), 2u);
}

// Each purchase's receipt goes with its own buyer, gateway, notify address
// and code, though another buyer paid after it in the same run.
TEST_F(AppStoreFlowTest, EachPendingReceiptGoesWithItsOwnPurchasesValues) {
  QMIAP& iap = Init("com.g.60#com.g.300");
  for (int i = 0; i < 2; ++i) pay_->Reply("iosSDKCharging.do", "appStoreReceipt", {503, "", 0});
  iap.QMPaymentWithOrderId("O1", "com.g.60", "ann", "", "", "http://ann.example/n", "7", "{\"productCode\":\"PA\"}",
                           [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
  ASSERT_TRUE(PumpPays(1));
  EXPECT_EQ(pays_[0], std::make_pair(false, std::string("failed")));
  iap.QMPaymentWithOrderId("O2", "com.g.300", "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                           [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
  ASSERT_TRUE(PumpPays(2));
  EXPECT_EQ(PurchaseService::payments(), (std::vector<std::string>{"com.g.60", "com.g.300"}));
  EXPECT_EQ(iap.userName, "bob");
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }, 100));
  ASSERT_EQ(pay_->credited().size(), 2u);
  for (const payapi::CreditedReceipt& c : pay_->credited()) {
    const bool anns = c.productId == "com.g.60";
    EXPECT_EQ(c.passportName, anns ? "ann" : "bob") << c.productId;
    EXPECT_EQ(c.gatewayId, anns ? "7" : "9") << c.productId;
  }
  for (const payapi::PayRequest& r : pay_->requests("iosSDKCharging.do", "appStoreReceipt")) {
    const bool anns = r.Field("productId") == "com.g.60";
    EXPECT_EQ(r.Field("passportName"), anns ? "ann" : "bob") << r.Field("productId");
    EXPECT_EQ(r.Field("notifyUrl"), anns ? "http://ann.example/n" : "http://bob.example/n") << r.Field("productId");
    EXPECT_EQ(r.Field("code"), anns ? "PA" : "PB") << r.Field("productId");
  }
}

// An old purchase whose receipt is still on its way at start-up neither holds
// back a purchase tapped meanwhile nor ends it when its answer arrives.
TEST_F(AppStoreFlowTest, AStartUpDeliveryInFlightDoesNotHoldThePurchaseOn) {
  device::StoreTransaction paid;
  paid.productIdentifier = "com.g.300";
  paid.state = TransactionState::kPurchased;
  paid.receipt = "old-receipt";
  PurchaseService::AddPendingTransaction(paid);
  // The old receipt's answer comes a second later, in real time: still on its way once the flow has started.
  pay_->Reply("iosSDKCharging.do", "appStoreReceipt", {200, payapi::FormEscape("{\"result\":\"1:到账成功\"}"), 1000});
  QMIAP& iap = Init();
  EXPECT_EQ(iap.delivering().size(), 1u);
  Pay(iap, "com.g.60");
  EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{"com.g.60"}) << "the new purchase goes ahead";
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }, 300));
  ASSERT_TRUE(PumpPays(1));
  Advance(0.5);
  ASSERT_EQ(pays_.size(), 1u) << "the old one ends no purchase";
  EXPECT_TRUE(pays_[0].first);
  EXPECT_FALSE(iap.isPurchasing);
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  EXPECT_EQ(pay_->requests("iosSDKCharging.do", "appStoreReceipt").size(), 2u) << "one receipt each";
  EXPECT_EQ(pay_->credited().size(), 1u) << "the new one's (the old one's answer was scripted)";
  Pay(iap, "com.g.60");
  EXPECT_EQ(PurchaseService::payments(), (std::vector<std::string>{"com.g.60", "com.g.60"}));
}

struct ApprovalCase {
  const char* name;
  bool restart;         // the app starts again between ann's purchase and bob's
  bool beforeBobsTurn;  // the approval comes before the store has told of bob's purchase
  bool unseen;          // ann's was left by a run before the flow kept each purchase's buyer
  bool late = false;    // ... and the store tells of it only once the flow has started: no buyer is kept for it
};

// ann's purchase waits for approval (ask to buy) and ends for now; bob buys
// the same product meanwhile, and ann's approval comes while his purchase
// runs: ann's is credited as hers on the side, and bob's ends once, with his
// own transaction.
TEST_F(AppStoreFlowTest, AnApprovalDuringAnotherPurchaseIsCreditedBesideIt) {
  const ApprovalCase cases[] = {{"in one run", false, false, false},
                                {"in one run, before bob's purchase is told", false, true, false},
                                {"after a restart", true, false, false},
                                {"left by an older run, before bob's purchase is told", true, true, true},
                                {"never given a buyer, before bob's purchase is told", false, true, true, true},
                                {"never given a buyer, after bob's purchase is told", false, false, true, true}};
  for (const ApprovalCase& c : cases) {
    Fresh({{"com.g.60", "60 gold", "6.00"}});
    std::vector<std::pair<bool, std::string>> anns, bobs;
    std::string ann;
    QMIAP* iap = nullptr;
    if (c.unseen) {
      // That run's last buyer is all the phone knows of it.
      device::UserDefaults::Standard().Set("QM_JWSDK_USERNAME", "ann");
      device::UserDefaults::Standard().Set("QM_JWSDK_GATEWAYID", "7");
      device::StoreTransaction waiting;
      waiting.productIdentifier = "com.g.60";
      waiting.state = TransactionState::kDeferred;
      if (c.late) iap = &Init("com.g.60");
      ann = PurchaseService::AddPendingTransaction(waiting).transactionIdentifier;
      if (!c.late) iap = &Init("com.g.60");
    } else {
      iap = &Init("com.g.60");
      PurchaseService::QueuePurchaseOutcome(PurchaseOutcome::kPending);
      iap->QMPaymentWithOrderId("O1", "com.g.60", "ann", "", "", "http://ann.example/n", "7",
                                "{\"productCode\":\"PA\"}",
                                [&anns](bool ok, const std::string& text) { anns.emplace_back(ok, text); });
      ASSERT_TRUE(Pump([&] { return !anns.empty(); })) << c.name;
      EXPECT_EQ(anns[0], std::make_pair(false, std::string("failed"))) << c.name;
      EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("transdeferred")}) << c.name;
      EXPECT_FALSE(iap->isPurchasing) << c.name;
      EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
      ASSERT_EQ(PurchaseService::transactions().size(), 1u) << c.name;
      ann = PurchaseService::transactions()[0].transactionIdentifier;
      EXPECT_EQ(PurchaseService::transactions()[0].state, TransactionState::kDeferred) << c.name;
    }
    if (c.restart) {
      QMIAP::Reset();
      inits_.clear();
      iap = &Init("com.g.60");
    }
    if (c.beforeBobsTurn) {
      ASSERT_TRUE(PurchaseService::SettlePending(ann, PurchaseOutcome::kPurchased)) << c.name;
    }
    iap->QMPaymentWithOrderId("O2", "com.g.60", "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                              [&bobs](bool ok, const std::string& text) { bobs.emplace_back(ok, text); });
    EXPECT_EQ(PurchaseService::payments().size(), c.unseen ? 1u : 2u) << c.name << ": bob's goes on";
    if (!c.beforeBobsTurn) {
      ASSERT_TRUE(PurchaseService::SettlePending(ann, PurchaseOutcome::kPurchased)) << c.name;
    }
    ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); })) << c.name;
    ASSERT_TRUE(Pump([&] { return !bobs.empty(); })) << c.name;
    Advance(0.5);
    ASSERT_EQ(bobs.size(), 1u) << c.name << ": bob's purchase ends once";
    EXPECT_TRUE(bobs[0].first) << c.name;
    const nlohmann::json text = nlohmann::json::parse(bobs[0].second, nullptr, false);
    const std::string bob = text.is_object() ? text.value("transactionIdentifier", std::string()) : "";
    EXPECT_FALSE(bob.empty()) << c.name;
    EXPECT_NE(bob, ann) << c.name << ": with its own result";
    EXPECT_EQ(anns.size(), c.unseen ? 0u : 1u) << c.name;
    std::map<std::string, std::string> buyers;
    for (const payapi::CreditedReceipt& r : pay_->credited()) buyers[r.transactionId] = r.passportName + "@" + r.gatewayId;
    EXPECT_EQ(buyers, (std::map<std::string, std::string>{{ann, "ann@7"}, {bob, "bob@9"}})) << c.name;
    EXPECT_FALSE(iap->isPurchasing) << c.name;
    EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
  }
}

struct AskedForCase {
  const char* name;
  bool failedFirstRequest;  // the init's product request failed: every product is asked for again
  std::string product;
};

// bob buys a product the flow must ask the store for; while it waits, the store
// adds an approval of the same product that no purchase of this run asked for.
// bob's purchase ends once with his own transaction, and the approval goes as
// one an earlier run left: to the last buyer.
TEST_F(AppStoreFlowTest, AnApprovalWhileTheProductIsAskedForIsNotThePurchases) {
  const AskedForCase cases[] = {{"an unlisted product", false, "com.g.late"},
                                {"after a failed first product request", true, "com.g.60"}};
  for (const AskedForCase& c : cases) {
    Fresh({{"com.g.60", "60 gold", "6.00"}, {"com.g.late", "late gold", "1.00"}});
    if (c.failedFirstRequest) PurchaseService::FailNextProductRequest("no network");
    QMIAP& iap = Init("com.g.60");
    std::vector<std::pair<bool, std::string>> bobs;
    iap.QMPaymentWithOrderId("O2", c.product, "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                             [&bobs](bool ok, const std::string& text) { bobs.emplace_back(ok, text); });
    ASSERT_TRUE(iap.willGetOrderId) << c.name;
    device::StoreTransaction asked;
    asked.productIdentifier = c.product;
    asked.state = TransactionState::kDeferred;
    const std::string approval = PurchaseService::AddPendingTransaction(asked).transactionIdentifier;
    ASSERT_TRUE(PurchaseService::SettlePending(approval, PurchaseOutcome::kPurchased)) << c.name;
    ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); })) << c.name;
    ASSERT_TRUE(Pump([&] { return !bobs.empty(); })) << c.name;
    Advance(0.5);
    EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{c.product}) << c.name;
    ASSERT_EQ(bobs.size(), 1u) << c.name << ": bob's purchase ends once";
    EXPECT_TRUE(bobs[0].first) << c.name;
    const nlohmann::json text = nlohmann::json::parse(bobs[0].second, nullptr, false);
    const std::string bob = text.is_object() ? text.value("transactionIdentifier", std::string()) : "";
    EXPECT_FALSE(bob.empty()) << c.name;
    EXPECT_NE(bob, approval) << c.name << ": bob's pay-finish names his own transaction";
    std::map<std::string, std::string> buyers;
    for (const payapi::CreditedReceipt& r : pay_->credited()) buyers[r.transactionId] = r.passportName + "@" + r.gatewayId;
    EXPECT_EQ(buyers, (std::map<std::string, std::string>{{approval, "bob@9"}, {bob, "bob@9"}})) << c.name;
    EXPECT_FALSE(iap.isPurchasing) << c.name;
    EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
  }
}

// What the store does while bob's purchase runs, beside his own payment.
enum class Meanwhile {
  kNothing,
  kUnseenCancelled,    // a transaction of the product no one saw is cancelled in the reply's turn
  kUnseenDeclined,     // ... declined
  kStoreStarted,       // the store starts one of the product, told as purchasing before the reply, then purchased
  kFailing,            // one of the product fails before the reply
  kOldToldPurchasing,  // ann's older purchase of the product, told again as purchasing after bob's went in
};

struct EventOrderCase {
  const char* name;
  std::string product;
  bool failInit;          // the init's product request fails
  bool initAnswered;      // the init's answer came before bob paid
  bool failOwnRequest;    // the product request of bob's purchase fails
  Meanwhile meanwhile;
  bool bought;            // bob's purchase is bought; otherwise nothing is charged and a second try is
};

// Whatever the store tells and in whatever order, bob hears of each charge made
// for him once, with his own transaction, and of none the flow did not make.
TEST_F(AppStoreFlowTest, TheBuyerIsToldOfEveryChargeMadeForHimOnce) {
  const EventOrderCase cases[] = {
      {"an unseen cancelled transaction in the reply's turn, an unlisted product", "com.g.late", false, true, false,
       Meanwhile::kUnseenCancelled, true},
      {"an unseen declined transaction in the reply's turn, after a failed first request", "com.g.60", true, true,
       false, Meanwhile::kUnseenDeclined, true},
      {"the init's request fails while the purchase's own waits", "com.g.60", true, false, false, Meanwhile::kNothing,
       false},
      {"the purchase's own request fails after the init's reply added its payment", "com.g.60", false, false, true,
       Meanwhile::kNothing, true},
      {"a purchase the store starts, told while the product is asked for", "com.g.late", false, true, false,
       Meanwhile::kStoreStarted, true},
      {"a transaction failing while the product is asked for", "com.g.late", false, true, false, Meanwhile::kFailing,
       true},
      {"an older purchase told again as purchasing while a new one runs", "com.g.60", false, true, false,
       Meanwhile::kOldToldPurchasing, true},
  };
  for (const EventOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    Fresh({{"com.g.60", "60 gold", "6.00"}, {"com.g.late", "late gold", "1.00"}});
    if (c.failInit) PurchaseService::FailNextProductRequest("no network");
    QMIAP& iap = QMIAP::defaultSDK();
    iap.QMInitWithAppId("1", "", "", "com.g.60", 3, [this](const std::string& text) { inits_.push_back(text); });
    if (c.initAnswered) ASSERT_TRUE(Pump([&] { return !inits_.empty(); }));
    std::string ann;
    // The transactions that are not bob's own, with whose they are ("" for one never credited).
    std::map<std::string, std::string> others;
    if (c.meanwhile == Meanwhile::kOldToldPurchasing) {
      std::vector<std::pair<bool, std::string>> anns;
      PurchaseService::QueuePurchaseOutcome(PurchaseOutcome::kPending);
      iap.QMPaymentWithOrderId("O1", c.product, "ann", "", "", "http://ann.example/n", "7", "{\"productCode\":\"PA\"}",
                               [&anns](bool ok, const std::string& text) { anns.emplace_back(ok, text); });
      ASSERT_TRUE(Pump([&] { return !anns.empty(); }));
      ASSERT_EQ(PurchaseService::transactions().size(), 1u);
      ann = PurchaseService::transactions()[0].transactionIdentifier;
      others[ann] = "ann@7";
      device::SystemAlerts::Reset();
    }
    if (c.failOwnRequest) PurchaseService::FailNextProductRequest("no network");
    const size_t paymentsBefore = PurchaseService::payments().size();
    std::vector<std::pair<bool, std::string>> bobs;
    iap.QMPaymentWithOrderId("O2", c.product, "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                             [&bobs](bool ok, const std::string& text) { bobs.emplace_back(ok, text); });
    auto storeOwn = [&](TransactionState state) {
      device::StoreTransaction t;
      t.productIdentifier = c.product;
      t.state = state;
      return PurchaseService::AddPendingTransaction(t);
    };
    switch (c.meanwhile) {
      case Meanwhile::kNothing: break;
      case Meanwhile::kUnseenCancelled:
      case Meanwhile::kUnseenDeclined: {
        const std::string id = storeOwn(TransactionState::kDeferred).transactionIdentifier;
        others[id] = "";
        ASSERT_TRUE(PurchaseService::SettlePending(
            id, c.meanwhile == Meanwhile::kUnseenCancelled ? PurchaseOutcome::kCancelled : PurchaseOutcome::kFailed));
        break;
      }
      case Meanwhile::kStoreStarted: {
        const device::StoreTransaction t = storeOwn(TransactionState::kPurchasing);
        others[t.transactionIdentifier] = "bob@9";  // the last buyer's, as one an earlier run left
        iap.paymentQueueUpdatedTransactions({t});
        ASSERT_TRUE(PurchaseService::SettlePending(t.transactionIdentifier, PurchaseOutcome::kPurchased));
        break;
      }
      case Meanwhile::kFailing: {
        device::StoreTransaction t = storeOwn(TransactionState::kPurchasing);
        others[t.transactionIdentifier] = "";
        t.state = TransactionState::kFailed;
        t.error = "Cannot connect to the App Store";
        iap.paymentQueueUpdatedTransactions({t});
        break;
      }
      case Meanwhile::kOldToldPurchasing: {
        ASSERT_EQ(PurchaseService::payments().size(), paymentsBefore + 1) << "bob's payment went in";
        device::StoreTransaction again = PurchaseService::transactions()[0];
        ASSERT_EQ(again.transactionIdentifier, ann);
        again.state = TransactionState::kPurchasing;
        iap.paymentQueueUpdatedTransactions({again});
        ASSERT_TRUE(PurchaseService::SettlePending(ann, PurchaseOutcome::kPurchased));
        break;
      }
    }
    Advance(1);
    ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }));
    Advance(1);
    std::set<std::string> own;
    for (const std::string& id : PurchaseService::finished())
      if (!others.count(id)) own.insert(id);
    EXPECT_EQ(PurchaseService::payments().size() - paymentsBefore, own.size()) << "one transaction a payment";
    std::map<std::string, std::string> buyers;
    for (const payapi::CreditedReceipt& r : pay_->credited()) buyers[r.transactionId] = r.passportName + "@" + r.gatewayId;
    std::map<std::string, std::string> expected;
    for (const auto& [id, whose] : others)
      if (!whose.empty()) expected[id] = whose;
    for (const std::string& id : own) expected[id] = "bob@9";
    EXPECT_EQ(buyers, expected);
    std::vector<std::string> told;  // bob's successes, by transaction
    for (const auto& [ok, text] : bobs) {
      const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
      if (ok) told.push_back(j.is_object() ? j.value("transactionIdentifier", std::string()) : text);
    }
    EXPECT_EQ(told, std::vector<std::string>(own.begin(), own.end())) << "each charge told once, as his";
    EXPECT_EQ(own.size(), c.bought ? 1u : 0u);
    if (c.bought) {
      EXPECT_EQ(bobs.size(), 1u) << "his purchase ends once";
    } else {
      EXPECT_TRUE(bobs.empty());
      EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("registerfailed")});
    }
    EXPECT_FALSE(iap.isPurchasing);
    EXPECT_FALSE(iap.willGetOrderId);
    EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
    if (!c.bought) {
      // A second try charges once, and is told.
      iap.QMPaymentWithOrderId("O3", c.product, "bob", "", "", "http://bob.example/n", "9", "{\"productCode\":\"PB\"}",
                               [&bobs](bool ok, const std::string& text) { bobs.emplace_back(ok, text); });
      ASSERT_TRUE(Pump([&] { return !bobs.empty(); }));
      Advance(1);
      EXPECT_EQ(PurchaseService::payments().size(), paymentsBefore + 1);
      ASSERT_EQ(bobs.size(), 1u);
      EXPECT_TRUE(bobs[0].first);
      EXPECT_EQ(pay_->credited().size(), 1u);
    }
  }
}

struct UnlistedCase {
  const char* name;
  std::string product;
  bool bought;
};

TEST_F(AppStoreFlowTest, AnUnlistedProductIsAskedForOnceMore) {
  const UnlistedCase cases[] = {{"the store has it", "com.g.late", true}, {"the store does not", "com.g.none", false}};
  for (const UnlistedCase& c : cases) {
    Fresh({{"com.g.60", "60 gold", "6.00"}, {"com.g.late", "late gold", "1.00"}});
    QMIAP& iap = Init("com.g.60");
    Pay(iap, c.product);
    EXPECT_TRUE(iap.willGetOrderId) << c.name;
    EXPECT_TRUE(LoadingLayer::sharedInstance().isloading()) << c.name;
    const auto requests = PurchaseService::productRequests();
    ASSERT_EQ(requests.size(), 2u) << c.name;
    EXPECT_EQ(requests[1], std::set<std::string>{c.product}) << c.name;
    ASSERT_TRUE(Pump([&] { return inits_.size() == 2; })) << c.name;  // every product reply answers the init again
    EXPECT_EQ(inits_[1], inits_[0]) << c.name;
    EXPECT_FALSE(iap.willGetOrderId) << c.name;
    if (c.bought) {
      EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{c.product}) << c.name;
      ASSERT_TRUE(PumpPays(1)) << c.name;
      EXPECT_TRUE(pays_[0].first) << c.name;
    } else {
      EXPECT_TRUE(PurchaseService::payments().empty()) << c.name;
      EXPECT_FALSE(iap.isPurchasing) << c.name;
      EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
      Advance(0.5);
      EXPECT_TRUE(pays_.empty()) << c.name;
    }
    EXPECT_EQ(PurchaseService::productRequests().size(), 2u) << c.name;
  }
}

struct FailureCase {
  const char* name;
  PurchaseOutcome outcome;
};

TEST_F(AppStoreFlowTest, AFailedOrCancelledTransactionEndsWithFailed) {
  for (const FailureCase& c : {FailureCase{"failed", PurchaseOutcome::kFailed},
                               FailureCase{"cancelled", PurchaseOutcome::kCancelled}}) {
    Fresh({{"com.g.60", "60 gold", "6.00"}});
    QMIAP& iap = Init("com.g.60");
    PurchaseService::SetPurchaseOutcome(c.outcome);
    Pay(iap, "com.g.60");
    ASSERT_TRUE(PumpPays(1)) << c.name;
    Advance(0.5);
    ASSERT_EQ(pays_.size(), 1u) << c.name;
    EXPECT_EQ(pays_[0], std::make_pair(false, std::string("failed"))) << c.name;
    EXPECT_EQ(PurchaseService::finished().size(), 1u) << c.name;
    EXPECT_TRUE(PurchaseService::transactions().empty()) << c.name;
    EXPECT_FALSE(iap.isPurchasing) << c.name;
    EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
    EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("transfailed")}) << c.name;
    EXPECT_TRUE(pay_->requests("iosSDKCharging.do", "appStoreReceipt").empty()) << c.name;
  }
}

// Old transactions in the queue are seen to beside a new purchase: a failed
// one is finished, a purchased one credited, and the new one is bought.
TEST_F(AppStoreFlowTest, PendingTransactionsAreHandledBesideANewPurchase) {
  QMIAP& iap = Init();
  device::StoreTransaction empty;
  empty.productIdentifier = "com.g.60";
  empty.state = TransactionState::kFailed;
  empty.receipt = "";
  const device::StoreTransaction emptyOne = PurchaseService::AddPendingTransaction(empty);
  device::StoreTransaction failed;
  failed.productIdentifier = "com.g.60";
  failed.state = TransactionState::kFailed;
  failed.receipt = "failed-receipt";
  const device::StoreTransaction failedOne = PurchaseService::AddPendingTransaction(failed);
  device::StoreTransaction paid;
  paid.productIdentifier = "com.g.300";
  paid.state = TransactionState::kPurchased;
  paid.receipt = "old-receipt";
  const device::StoreTransaction paidOne = PurchaseService::AddPendingTransaction(paid);
  Pay(iap, "com.g.60");
  EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{"com.g.60"});
  EXPECT_TRUE(iap.isPurchasing);
  ASSERT_TRUE(PumpPays(1));
  ASSERT_TRUE(Pump([&] { return PurchaseService::transactions().empty(); }));
  Advance(0.5);
  ASSERT_EQ(pays_.size(), 1u) << "only the new purchase is answered";
  EXPECT_TRUE(pays_[0].first);
  const nlohmann::json text = nlohmann::json::parse(pays_[0].second, nullptr, false);
  const std::string id = text.value("transactionIdentifier", std::string());
  EXPECT_NE(id, paidOne.transactionIdentifier);
  std::map<std::string, std::string> receipts;
  for (const payapi::PayRequest& r : pay_->requests("iosSDKCharging.do", "appStoreReceipt"))
    receipts[r.Field("transactionId")] = Base64Decode(r.Field("receipt")).value_or("");
  EXPECT_EQ(receipts, (std::map<std::string, std::string>{{paidOne.transactionIdentifier, "old-receipt"},
                                                           {id, "receipt:com.g.60:" + id}}));
  std::vector<std::string> finished = PurchaseService::finished();
  std::sort(finished.begin(), finished.end());
  std::vector<std::string> expected{emptyOne.transactionIdentifier, failedOne.transactionIdentifier,
                                    paidOne.transactionIdentifier, id};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(finished, expected);
  EXPECT_FALSE(iap.isPurchasing);
  EXPECT_TRUE(AlertMessages().empty()) << AlertMessages().front();
}

struct DeliveryCase {
  const char* name;
  std::optional<payapi::PayReply> reply;  // none: the service is down
};

// A receipt the service could not be asked about, or whose answer tells
// nothing, keeps its purchase in the queue, sent again a bounded number of
// times, and again at the next start.
TEST_F(AppStoreFlowTest, APurchaseTheServiceDidNotTakeStaysInTheQueue) {
  const DeliveryCase cases[] = {
      {"busy", payapi::PayReply{200, "oops", 0}},
      {"no status", payapi::PayReply{200, payapi::FormEscape("{\"result\":\"系统繁忙\"}"), 0}},
      {"unavailable", payapi::PayReply{503, "", 0}},
      {"down", std::nullopt},
  };
  for (const DeliveryCase& c : cases) {
    Fresh({{"com.g.60", "60 gold", "6.00"}});
    QMIAP& iap = Init("com.g.60");
    if (c.reply)
      for (int i = 0; i < 20; ++i) pay_->Reply("iosSDKCharging.do", "appStoreReceipt", *c.reply);
    else
      pay_->Stop();
    Pay(iap, "com.g.60");
    ASSERT_TRUE(PumpPays(1)) << c.name;
    EXPECT_EQ(pays_[0], std::make_pair(false, std::string("failed"))) << c.name;
    EXPECT_FALSE(iap.isPurchasing) << c.name;
    EXPECT_FALSE(LoadingLayer::sharedInstance().isloading()) << c.name;
    EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("transpending")}) << c.name;
    Advance(100);
    EXPECT_EQ(PurchaseService::transactions().size(), 1u) << c.name;
    EXPECT_TRUE(PurchaseService::finished().empty()) << c.name;
    EXPECT_TRUE(iap.delivering().empty()) << c.name;
    if (c.reply) {
      const size_t sent = pay_->requests("iosSDKCharging.do", "appStoreReceipt").size();
      EXPECT_EQ(sent, QMIAP::kDeliveryAttempts) << c.name;
    }
    EXPECT_EQ(pays_.size(), 1u) << c.name;
  }
}

// A receipt the service refuses ("0:") is sent again the same bounded number
// of times, the purchase waiting; then it is finished and the player is told.
// It blocks no later purchase, then or after a restart.
TEST_F(AppStoreFlowTest, ARefusedReceiptIsFinishedAfterItsTriesAndBlocksNothing) {
  QMIAP& iap = Init("com.g.60#com.g.300");
  const payapi::PayReply refused{200, payapi::FormEscape("{\"result\":\"0:无效的收据\"}"), 0};
  for (size_t i = 0; i < QMIAP::kDeliveryAttempts; ++i) pay_->Reply("iosSDKCharging.do", "appStoreReceipt", refused);
  Pay(iap, "com.g.60");
  Advance(1);
  EXPECT_TRUE(pays_.empty()) << "the purchase waits on its tries";
  EXPECT_TRUE(LoadingLayer::sharedInstance().isloading());
  ASSERT_TRUE(Pump([&] { return !pays_.empty(); }, 100));
  EXPECT_EQ(pays_[0], std::make_pair(false, std::string("failed")));
  EXPECT_EQ(pay_->requests("iosSDKCharging.do", "appStoreReceipt").size(), QMIAP::kDeliveryAttempts);
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("transrefused")});
  EXPECT_TRUE(PurchaseService::transactions().empty()) << "finished once its tries are spent";
  EXPECT_EQ(PurchaseService::finished().size(), 1u);
  EXPECT_FALSE(iap.isPurchasing);
  EXPECT_FALSE(LoadingLayer::sharedInstance().isloading());
  // The next purchases go ahead and are credited; a restart sends nothing old.
  Pay(iap, "com.g.300");
  ASSERT_TRUE(PumpPays(2));
  EXPECT_TRUE(pays_[1].first);
  QMIAP::Reset();
  QMIAP& again = QMIAP::defaultSDK();
  again.QMInitWithAppId("1", "", "", "com.g.60", 3, [](const std::string&) {});
  ASSERT_TRUE(Pump([&] { return !again.m_ProductList.empty(); }));
  Pay(again, "com.g.60");
  ASSERT_TRUE(PumpPays(3));
  EXPECT_TRUE(pays_[2].first);
  EXPECT_EQ(PurchaseService::payments(), (std::vector<std::string>{"com.g.60", "com.g.300", "com.g.60"}));
  EXPECT_EQ(pay_->requests("iosSDKCharging.do", "appStoreReceipt").size(), QMIAP::kDeliveryAttempts + 2);
  EXPECT_EQ(pay_->credited().size(), 2u);
  EXPECT_EQ(AlertMessages().size(), 1u);
}

// An old purchase's receipt the service refuses at start-up is finished after
// its tries and told; the store is open after it.
TEST_F(AppStoreFlowTest, AnOldRefusedReceiptIsFinishedAndTold) {
  device::StoreTransaction paid;
  paid.productIdentifier = "com.g.300";
  paid.state = TransactionState::kPurchased;
  paid.receipt = "dead-receipt";
  const device::StoreTransaction old = PurchaseService::AddPendingTransaction(paid);
  const payapi::PayReply refused{200, payapi::FormEscape("{\"result\":\"0:无效的收据\"}"), 0};
  // Start-up's send and the tries after it.
  for (size_t i = 0; i < QMIAP::kDeliveryAttempts; ++i) pay_->Reply("iosSDKCharging.do", "appStoreReceipt", refused);
  QMIAP& iap = Init();
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }, 100));
  EXPECT_EQ(PurchaseService::finished(), std::vector<std::string>{old.transactionIdentifier});
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("transrefused")});
  Pay(iap, "com.g.60");
  ASSERT_TRUE(PumpPays(1));
  EXPECT_TRUE(pays_[0].first);
  EXPECT_EQ(pay_->credited().size(), 1u);
}

TEST_F(AppStoreFlowTest, ATransientRefusalIsSentAgainAndThenCredited) {
  QMIAP& iap = Init("com.g.60");
  const payapi::PayReply busy{200, payapi::FormEscape("{\"result\":\"0:系统繁忙\"}"), 0};
  pay_->Reply("iosSDKCharging.do", "appStoreReceipt", busy);
  pay_->Reply("iosSDKCharging.do", "appStoreReceipt", busy);
  Pay(iap, "com.g.60");
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }, 100));
  EXPECT_EQ(pay_->requests("iosSDKCharging.do", "appStoreReceipt").size(), 3u);
  ASSERT_EQ(pay_->credited().size(), 1u);
  EXPECT_EQ(pay_->credited()[0].passportName, "u-1");
  EXPECT_EQ(PurchaseService::finished().size(), 1u);
}

// A purchased transaction whose receipt is empty is charged all the same: it is
// never finished unsent, while a failed one with an empty receipt is.
TEST_F(AppStoreFlowTest, APurchasedTransactionWithAnEmptyReceiptIsKept) {
  QMIAP& iap = Init();
  device::StoreTransaction paid;
  paid.productIdentifier = "com.g.300";
  paid.state = TransactionState::kPurchased;
  paid.receipt = "";
  const device::StoreTransaction kept = PurchaseService::AddPendingTransaction(paid);
  Pay(iap, "com.g.60");
  ASSERT_TRUE(PumpPays(1));
  EXPECT_TRUE(pays_[0].first) << "the new purchase goes ahead";
  Advance(100);
  ASSERT_EQ(PurchaseService::transactions().size(), 1u);
  EXPECT_EQ(PurchaseService::transactions()[0].transactionIdentifier, kept.transactionIdentifier);
  EXPECT_EQ(PurchaseService::finished().size(), 1u) << "the new purchase's alone";
  EXPECT_NE(PurchaseService::finished()[0], kept.transactionIdentifier);
  EXPECT_EQ(pay_->credited().size(), 1u);
  EXPECT_FALSE(iap.isPurchasing);
}

TEST_F(AppStoreFlowTest, AnUnfinishedPurchaseIsCreditedWhenTheFlowStartsAgain) {
  QMIAP& iap = Init("com.g.60");
  pay_->Reply("iosSDKCharging.do", "appStoreReceipt", {503, "", 0});
  Pay(iap, "com.g.60");
  ASSERT_TRUE(PumpPays(1));
  ASSERT_EQ(PurchaseService::transactions().size(), 1u);
  const std::string id = PurchaseService::transactions()[0].transactionIdentifier;
  // A new process: the store still holds the purchase.
  QMIAP::Reset();
  QMIAP::defaultSDK();
  ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); }));
  ASSERT_EQ(pay_->credited().size(), 1u);
  EXPECT_EQ(pay_->credited()[0].transactionId, id);
  EXPECT_EQ(pay_->credited()[0].passportName, "u-1");  // read back from the defaults
  EXPECT_EQ(pay_->credited()[0].gatewayId, "7");
  EXPECT_EQ(PurchaseService::finished(), std::vector<std::string>{id});
}

struct CutOffCase {
  const char* name;
  bool bindingLost;  // the app ended before the worker wrote the purchase's binding
};

// A purchase the service had not taken when the app ended goes as its buyer's at the next
// start, whether its binding reached the disk or went with the process: until it ends, its
// buyer's values are on the disk as the last buyer's. Once taken, its binding leaves the disk.
TEST_F(AppStoreFlowTest, APurchaseCutOffByTheAppsEndGoesAsItsBuyersAtTheNextStart) {
  const CutOffCase cases[] = {{"its binding on the disk", false}, {"its binding lost with the process", true}};
  // The file's bytes on the disk, not those a write still on its way gives reads.
  auto onDisk = [](const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  auto read = [&onDisk](const std::filesystem::path& file) {
    engine::BackgroundJobs::Finish();
    return nlohmann::json::parse(onDisk(file), nullptr, false);
  };
  for (const CutOffCase& c : cases) {
    Fresh({{"com.g.60", "60 gold", "6.00"}});
    QMIAP& iap = Init("com.g.60");
    pay_->Stop();
    const std::filesystem::path file = device::UserDefaults::Standard().file();
    iap.QMPaymentWithOrderId("O1", "com.g.60", "ann", "", "", "http://ann.example/n", "7", "{\"productCode\":\"PA\"}",
                             [this](bool ok, const std::string& text) { pays_.emplace_back(ok, text); });
    // What the disk held as the store was asked: the buyer's values, no binding yet.
    const std::string asked = onDisk(file);
    const nlohmann::json atAsk = nlohmann::json::parse(asked, nullptr, false);
    ASSERT_TRUE(atAsk.is_object()) << c.name;
    EXPECT_EQ(atAsk.value("QM_JWSDK_USERNAME", ""), "ann") << c.name;
    EXPECT_EQ(atAsk.value("QM_JWSDK_GATEWAYID", ""), "7") << c.name;
    EXPECT_FALSE(atAsk.contains("QM_JWSDK_TRANSACTIONS")) << c.name;
    ASSERT_TRUE(PumpPays(1)) << c.name;
    ASSERT_EQ(PurchaseService::transactions().size(), 1u) << c.name;
    const std::string id = PurchaseService::transactions()[0].transactionIdentifier;
    const nlohmann::json kept = read(file);
    ASSERT_TRUE(kept.is_object()) << c.name;
    const nlohmann::json bound = kept.value("QM_JWSDK_TRANSACTIONS", nlohmann::json::object());
    ASSERT_TRUE(bound.is_object() && bound.contains(id) && bound[id].is_object())
        << c.name << ": the binding reaches the disk";
    EXPECT_EQ(bound[id].value("user", ""), "ann") << c.name;
    EXPECT_EQ(bound[id].value("gateway", ""), "7") << c.name;
    if (c.bindingLost) {
      ASSERT_TRUE(engine::WriteFileAtomically(file, asked)) << c.name;
    }
    // The next process, the service back: the defaults are what the disk holds.
    QMIAP::Reset();
    device::UserDefaults::UseFile(file);
    StartPayPeer({});
    QMIAP::defaultSDK();
    ASSERT_TRUE(Pump([] { return PurchaseService::transactions().empty(); })) << c.name;
    ASSERT_EQ(pay_->credited().size(), 1u) << c.name;
    EXPECT_EQ(pay_->credited()[0].transactionId, id) << c.name;
    EXPECT_EQ(pay_->credited()[0].passportName, "ann") << c.name;
    EXPECT_EQ(pay_->credited()[0].gatewayId, "7") << c.name;
    const auto receipts = pay_->requests("iosSDKCharging.do", "appStoreReceipt");
    ASSERT_EQ(receipts.size(), 1u) << c.name;
    EXPECT_EQ(receipts[0].Field("notifyUrl"), "http://ann.example/n") << c.name;
    EXPECT_EQ(receipts[0].Field("code"), "PA") << c.name;
    const nlohmann::json after = read(file);
    ASSERT_TRUE(after.is_object()) << c.name;
    EXPECT_FALSE(after.contains("QM_JWSDK_TRANSACTIONS")) << c.name;
  }
}

TEST_F(AppStoreFlowTest, AFailedProductRequestStillAnswersTheInit) {
  PurchaseService::FailNextProductRequest("no network");
  QMIAP& iap = Init();
  EXPECT_EQ(inits_[0], QMIAP::getInitresultWithResult(""));
  EXPECT_TRUE(iap.m_ProductList.empty());
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("registerfailed")});
  const nlohmann::json init = nlohmann::json::parse(inits_[0]);
  EXPECT_EQ(init, nlohmann::json({{"hasUserCenter", "1"}, {"hasBbs", "0"}, {"versioncode", "100100"}}));
}

TEST_F(AppStoreFlowTest, ProductsAreAskedForAsASetAndKeptOnce) {
  QMIAP& iap = Init("com.g.60#com.g.300#com.g.60");
  ASSERT_EQ(PurchaseService::productRequests().size(), 1u);
  EXPECT_EQ(PurchaseService::productRequests()[0], (std::set<std::string>{"com.g.300", "com.g.60"}));
  iap.appstoreInitProductList("com.g.60");
  ASSERT_TRUE(Pump([&] { return inits_.size() == 2; }));
  EXPECT_EQ(iap.m_ProductList.size(), 2u);
}

TEST_F(AppStoreFlowTest, ABadExtensionStoresNoProductCodeAndStillBuys) {
  QMIAP& iap = Init();
  Pay(iap, "com.g.60", "not json");
  EXPECT_EQ(device::UserDefaults::Standard().Get("productCode"), std::nullopt);
  EXPECT_EQ(PurchaseService::payments(), std::vector<std::string>{"com.g.60"});
  ASSERT_TRUE(PumpPays(1));
  EXPECT_TRUE(pays_[0].first);
}

TEST_F(AppStoreFlowTest, NoProductIdAndNoPaymentsAllowed) {
  QMIAP& iap = Init();
  Pay(iap, "");
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("invalidproduct")});
  EXPECT_FALSE(iap.isPurchasing);
  NewPhone();
  StartPayPeer({});
  PurchaseService::SetCanMakePayments(false);
  QMIAP::defaultSDK();
  EXPECT_EQ(AlertMessages(), std::vector<std::string>{QMLocalizedString("warningContent")});
  EXPECT_EQ(PurchaseService::observerCount(), 0u);
}

TEST_F(AppStoreFlowTest, TheFlowObservesTheQueueOnce) {
  QMIAP& iap = Init();
  iap.addAppstoreObserver();
  iap.addAppstoreObserver();
  EXPECT_EQ(PurchaseService::observerCount(), 1u);
  QMIAP::Reset();
  EXPECT_EQ(PurchaseService::observerCount(), 0u);
}

TEST_F(AppStoreFlowTest, TheStringsTableShipsEveryText) {
  for (const char* key : {"processing", "warning", "warningContent", "confirm", "tips", "tipsOrder", "tipsOldOrder",
                          "invalidproduct", "transfailed", "transpending", "transrefused", "transdeferred",
                          "registerfailed", "accountnotsaved"})
    EXPECT_NE(QMLocalizedString(key), key) << key;
}

}  // namespace
}  // namespace platform_sdk
