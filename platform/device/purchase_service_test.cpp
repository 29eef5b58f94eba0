/*
 * Checks the scripted store and the wallet kits through their public calls, with the main queue
 * turned by hand. A test scripts an answer, makes the call, and where timing matters checks that
 * nothing has arrived before Turn delivers it. The store, the kits and the queue are process-wide,
 * so the fixture resets them around each test, and the table-driven tests call SetUp again for
 * each row.
 */
#include "device/purchase_service.h"

#include <gtest/gtest.h>

#include "device/main_queue.h"
#include "device/pay_kits.h"

namespace device {
namespace {

class PurchaseServiceTest : public ::testing::Test {
 protected:
  // Leaves products "a" and "b" on sale and the queue empty. The table-driven tests call it
  // directly, so it must work from any state an earlier row left behind.
  void SetUp() override {
    MainQueue::Reset();
    PurchaseService::Reset();
    PurchaseService::SetProducts({{"a", "A", "1.00"}, {"b", "B", "2.00"}});
  }
  void TearDown() override {
    PurchaseService::Reset();
    AlipayKit::Reset();
    UnionPayPlugin::Reset();
    MainQueue::Reset();
  }
  // Moves the time on by 0.1 and runs the queue once. The time is not set back by SetUp, so it
  // keeps rising across the rows of a table.
  void Turn() { MainQueue::Run(now_ += 0.1); }
  double now_ = 0;
};

// Asks for "a" twice and compares the shared pointers themselves, not the identifiers: app code
// may rely on one object per product.
TEST_F(PurchaseServiceTest, KnownProductsComeBackAsTheSameObjectsAndTheRestAsInvalid) {
  std::vector<StoreProductRef> first, second;
  std::vector<std::string> invalid;
  // The failure callback may be null; here it is not needed, as no failure is scripted.
  PurchaseService::RequestProducts({"a", "zz"}, [&](const auto& p, const auto& i) { first = p, invalid = i; }, nullptr);
  EXPECT_TRUE(first.empty()) << "never inside the call";
  Turn();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]->productIdentifier, "a");
  EXPECT_EQ(invalid, std::vector<std::string>{"zz"});
  PurchaseService::RequestProducts({"a"}, [&](const auto& p, const auto&) { second = p; }, nullptr);
  Turn();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], first[0]);
  EXPECT_EQ(PurchaseService::productRequests().size(), 2u);
}

// Both requests are made before the queue turns, which shows that the scripted failure is used up
// by the first call and not by its delivery. Had the second failed too, error would read
// "offline!offline".
TEST_F(PurchaseServiceTest, AFailedRequestFailsOnce) {
  std::string error;
  int answers = 0;
  PurchaseService::FailNextProductRequest("offline");
  PurchaseService::RequestProducts({"a"}, [&](const auto&, const auto&) { ++answers; }, [&](const std::string& e) { error = e; });
  PurchaseService::RequestProducts({"a"}, [&](const auto&, const auto&) { ++answers; }, [&](const std::string& e) { error += "!" + e; });
  Turn();
  EXPECT_EQ(error, "offline");
  EXPECT_EQ(answers, 1);
}

// One row: the scripted answer and the states the observer should hear, in order.
struct OutcomeCase {
  const char* name;
  PurchaseOutcome outcome;
  std::vector<TransactionState> told;
};

TEST_F(PurchaseServiceTest, APaymentIsPurchasingThenEndsAsTheUserAnswers) {
  const OutcomeCase cases[] = {
      {"purchased", PurchaseOutcome::kPurchased, {TransactionState::kPurchasing, TransactionState::kPurchased}},
      {"failed", PurchaseOutcome::kFailed, {TransactionState::kPurchasing, TransactionState::kFailed}},
      {"cancelled", PurchaseOutcome::kCancelled, {TransactionState::kPurchasing, TransactionState::kFailed}},
      {"pending", PurchaseOutcome::kPending, {TransactionState::kPurchasing, TransactionState::kDeferred}},
  };
  for (const OutcomeCase& c : cases) {
    // Drops the previous row's observer, which refers to locals of that iteration, before this row
    // queues any work.
    SetUp();
    std::vector<StoreTransaction> told;
    int owner = 0;
    PurchaseService::AddObserver(&owner, [&](const std::vector<StoreTransaction>& ts) { told.insert(told.end(), ts.begin(), ts.end()); });
    std::vector<StoreProductRef> products;
    PurchaseService::RequestProducts({"a"}, [&](const auto& p, const auto&) { products = p; }, nullptr);
    Turn();
    ASSERT_EQ(products.size(), 1u);
    // Queued rather than set as the standing outcome, so it covers just the one payment below.
    PurchaseService::QueuePurchaseOutcome(c.outcome);
    PurchaseService::AddPayment(products[0]);
    // A payment needs two queued steps, the second posted by the first. The spare turns would also
    // bring out a state told once too often.
    for (int i = 0; i < 4; ++i) Turn();
    std::vector<TransactionState> states;
    for (const StoreTransaction& t : told) states.push_back(t.state);
    EXPECT_EQ(states, c.told) << c.name;
    // Still open after its outcome, even when failed or cancelled: only FinishTransaction takes it
    // off the list.
    ASSERT_EQ(PurchaseService::transactions().size(), 1u) << c.name;
    const StoreTransaction open = PurchaseService::transactions()[0];
    EXPECT_EQ(open.productIdentifier, "a") << c.name;
    EXPECT_EQ(open.receipt.has_value(), c.outcome == PurchaseOutcome::kPurchased) << c.name;
    // A deferred transaction has no error, but no receipt either, as it still waits for an answer.
    EXPECT_EQ(open.error.empty(), c.outcome == PurchaseOutcome::kPurchased || c.outcome == PurchaseOutcome::kPending)
        << c.name;
    PurchaseService::FinishTransaction(open.transactionIdentifier);
    EXPECT_TRUE(PurchaseService::transactions().empty()) << c.name;
    EXPECT_EQ(PurchaseService::finished(), std::vector<std::string>{open.transactionIdentifier}) << c.name;
  }
}

// An ask-to-buy answered later: the deferred transaction, or one left
// purchasing by an earlier run, takes its outcome at the next turn.
TEST_F(PurchaseServiceTest, AWaitingTransactionIsSettledLater) {
  struct Row {
    const char* name;
    TransactionState waiting;
    PurchaseOutcome outcome;
    TransactionState told;
  };
  const Row rows[] = {
      {"approved", TransactionState::kDeferred, PurchaseOutcome::kPurchased, TransactionState::kPurchased},
      {"declined", TransactionState::kDeferred, PurchaseOutcome::kCancelled, TransactionState::kFailed},
      {"left purchasing", TransactionState::kPurchasing, PurchaseOutcome::kPurchased, TransactionState::kPurchased},
  };
  for (const Row& row : rows) {
    // A fresh store per row, so transactions()[0] below is this row's transaction.
    SetUp();
    std::vector<StoreTransaction> told;
    int owner = 0;
    PurchaseService::AddObserver(&owner, [&](const std::vector<StoreTransaction>& ts) { told.insert(told.end(), ts.begin(), ts.end()); });
    StoreTransaction waiting;
    waiting.productIdentifier = "a";
    waiting.state = row.waiting;
    // The identifier is left empty in the input, so the one the store gave is read from the
    // returned copy.
    const std::string id = PurchaseService::AddPendingTransaction(waiting).transactionIdentifier;
    EXPECT_FALSE(PurchaseService::SettlePending("no such", row.outcome)) << row.name;
    ASSERT_TRUE(PurchaseService::SettlePending(id, row.outcome)) << row.name;
    // Covers both the adding and the settling: the first tells nobody, the second only at the
    // turn.
    EXPECT_TRUE(told.empty()) << row.name << ": never inside the call";
    Turn();
    ASSERT_EQ(told.size(), 1u) << row.name;
    EXPECT_EQ(told[0].transactionIdentifier, id) << row.name;
    EXPECT_EQ(told[0].state, row.told) << row.name;
    EXPECT_EQ(told[0].receipt.has_value(), row.told == TransactionState::kPurchased) << row.name;
    EXPECT_EQ(PurchaseService::transactions()[0].state, row.told) << row.name;
    // The transaction is still open here, but purchased or failed no longer counts as waiting, so
    // a second answer is refused.
    EXPECT_FALSE(PurchaseService::SettlePending(id, row.outcome)) << row.name << ": settled already";
  }
}

// The second observer for a replaces the first, so three additions leave two owners. Reset then
// has to drop the observers, the open transaction and the product answer already queued.
TEST_F(PurchaseServiceTest, OneObserverPerOwnerAndResetDropsWhatIsOnItsWay) {
  int a = 0, b = 0, toldA = 0, toldB = 0;
  PurchaseService::AddObserver(&a, [&](const auto&) { ++toldA; });
  PurchaseService::AddObserver(&a, [&](const auto&) { toldA += 10; });
  PurchaseService::AddObserver(&b, [&](const auto&) { ++toldB; });
  EXPECT_EQ(PurchaseService::observerCount(), 2u);
  PurchaseService::RemoveObserver(&b);
  // An entirely empty transaction is accepted and gets an identifier and a date.
  const StoreTransaction pending = PurchaseService::AddPendingTransaction({});
  EXPECT_FALSE(pending.transactionIdentifier.empty());
  EXPECT_FALSE(pending.transactionDate.empty());
  int answers = 0;
  PurchaseService::RequestProducts({"a"}, [&](const auto&, const auto&) { ++answers; }, nullptr);
  PurchaseService::Reset();
  Turn();
  // The queue itself was not reset, so the queued work is still there at this turn; the store's
  // changed generation is what stops it.
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(PurchaseService::observerCount(), 0u);
  EXPECT_TRUE(PurchaseService::transactions().empty());
  // Zero also shows that adding the pending transaction told no observer.
  EXPECT_EQ(toldA + toldB, 0);
}

// Both kits answer at a turn of the main queue, as the store does, and pass on the scripted result
// unchanged.
TEST_F(PurchaseServiceTest, TheWalletKitsAnswerWithTheirScriptedResults) {
  std::map<std::string, std::string> result;
  AlipayKit::SetResultStatus("6001");
  AlipayKit::payOrder("order", "scheme", [&](const AlipayKit::Result& r) { result = r; });
  std::string union_result;
  UnionPayPlugin::SetResult("cancel");
  EXPECT_TRUE(UnionPayPlugin::startPay("TN", "00", [&](const std::string& r) { union_result = r; }));
  // An empty first argument is refused with false, and the callback may then be null.
  EXPECT_FALSE(UnionPayPlugin::startPay("", "00", nullptr));
  EXPECT_TRUE(result.empty());
  Turn();
  EXPECT_EQ(result["resultStatus"], "6001");
  EXPECT_EQ(union_result, "cancel");
  ASSERT_EQ(AlipayKit::orders().size(), 1u);
  EXPECT_EQ(AlipayKit::orders()[0].scheme, "scheme");
  // Two starts, because the refused one is recorded as well.
  EXPECT_EQ(UnionPayPlugin::starts().size(), 2u);
}

}  // namespace
}  // namespace device
