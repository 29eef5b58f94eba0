#pragma once
// The phone's App Store: the products it sells, product requests, and the
// payment queue with its transactions and their observers. Tests and the
// client script it (which products exist, what the user answers to a
// purchase, transactions left from an earlier run); the app's purchase flow
// uses the store side. Every answer comes on the main run loop
// (device::MainQueue), never inside the call that asked.
//
//   device::PurchaseService::SetProducts({{"com.example.gold60", "60 gold", "6.00"}});
//   device::PurchaseService::SetPurchaseOutcome(device::PurchaseOutcome::kFailed);
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace device {

struct StoreProduct {
  std::string productIdentifier;
  std::string localizedTitle;
  std::string price;
};
// The store hands out one object per product, so the same product is the same pointer.
using StoreProductRef = std::shared_ptr<const StoreProduct>;

enum class TransactionState { kPurchasing, kPurchased, kFailed, kRestored, kDeferred };

struct StoreTransaction {
  std::string transactionIdentifier;
  std::string productIdentifier;
  TransactionState state = TransactionState::kPurchasing;
  std::string transactionDate;     // "yyyy-MM-dd HH:mm:ss +0000"
  std::optional<std::string> receipt;  // the receipt's bytes, none when it has none
  std::string error;               // the failure's description ("" when none)
};

// What the user (or the store) answers to the next purchases; pending: asked
// to buy, the transaction deferred until SettlePending.
enum class PurchaseOutcome { kPurchased, kFailed, kCancelled, kPending };

class PurchaseService {
 public:
  // --- the script ---
  static void SetProducts(std::vector<StoreProduct> products);
  static void SetCanMakePayments(bool can);
  // The next product request fails with this description.
  static void FailNextProductRequest(std::string error);
  // The answer to every purchase from now on (purchased by default); a queued one goes first.
  static void SetPurchaseOutcome(PurchaseOutcome outcome);
  static void QueuePurchaseOutcome(PurchaseOutcome outcome);
  // A transaction left unfinished by an earlier run (its identifier given when empty).
  static StoreTransaction AddPendingTransaction(StoreTransaction transaction);
  // The store settles a transaction still waiting (deferred, as one asked to
  // buy is, or purchasing) at the next turn, as an answer to an ask-to-buy
  // comes while the app runs: it takes the outcome and the observers hear of
  // it. False when no open transaction waits by that identifier.
  static bool SettlePending(const std::string& transactionIdentifier, PurchaseOutcome outcome);
  static void Reset();

  // --- what the app asked ---
  static std::vector<std::set<std::string>> productRequests();
  static std::vector<std::string> payments();  // product identifiers, in order
  static std::vector<std::string> finished();  // transaction identifiers, in order

  // --- the store side ---
  static bool canMakePayments();
  using ProductsAnswer =
      std::function<void(const std::vector<StoreProductRef>& products, const std::vector<std::string>& invalid)>;
  using ProductsFailure = std::function<void(const std::string& error)>;
  // The known products among `identifiers` (in the order of the set) and the unknown identifiers.
  static void RequestProducts(const std::set<std::string>& identifiers, ProductsAnswer answer,
                              ProductsFailure failure);
  // One observer per owner: adding again replaces it. Observers hear of every
  // change of a transaction (purchasing, then purchased, failed or deferred).
  using Observer = std::function<void(const std::vector<StoreTransaction>& transactions)>;
  static void AddObserver(const void* owner, Observer observer);
  static void RemoveObserver(const void* owner);
  static size_t observerCount();
  // A purchase of one product: a new transaction, purchasing at the next turn, then the outcome.
  static void AddPayment(const StoreProductRef& product);
  static void FinishTransaction(const std::string& transactionIdentifier);
  // The unfinished transactions, oldest first.
  static std::vector<StoreTransaction> transactions();
};

}  // namespace device
