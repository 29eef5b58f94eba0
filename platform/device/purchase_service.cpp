/*
 * Plays the app store in memory: scripted settings decide how product requests and payments end,
 * and the calls the app makes are recorded. One function-local Store holds the products, open
 * transactions, observers and records. Answers go through StoreLater onto the main queue, tied to
 * the store's current generation, so a Reset cancels what was still queued. A transaction stays
 * open from AddPayment or AddPendingTransaction until FinishTransaction, whatever state it has
 * reached.
 */
#include "device/purchase_service.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <map>

#include "device/main_queue.h"
#include "engine/time.h"

namespace device {
namespace {

struct Store {
  std::vector<StoreProductRef> products;
  bool canPay = true;
  std::optional<std::string> failNextRequest;
  PurchaseOutcome outcome = PurchaseOutcome::kPurchased;
  // Answers for single purchases, taken from the front; once empty, outcome applies again.
  std::deque<PurchaseOutcome> queued;
  std::vector<StoreTransaction> open;  // unfinished, oldest first
  std::vector<std::pair<const void*, PurchaseService::Observer>> observers;
  std::vector<std::set<std::string>> requests;
  std::vector<std::string> payments, finished;
  // Starts over with a Reset, so identifiers repeat; the generation keeps old queued work from
  // reaching a new transaction with the same one.
  long long nextId = 1000000000000001LL;
  unsigned generation = 0;
};

Store& Purchases() {
  static Store store;
  return store;
}

// Whole seconds of the engine's wall clock, the fraction dropped: 1500 ms gives "1970-01-01
// 00:00:01 +0000". The offset is literal text, right because gmtime_r fills the fields in UTC.
std::string DateText() {
  const std::time_t t = static_cast<std::time_t>(engine::WallClock::NowUtcMs() / 1000);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S +0000", &utc);
  return text;
}

// Runs at the next turn, unless the store was reset in between.
void StoreLater(std::function<void()> work) {
  MainQueue::Post([generation = Purchases().generation, work = std::move(work)] {
    if (generation == Purchases().generation) work();
  });
}

// An observer gets a list of this one transaction, not the whole queue.
void Tell(const StoreTransaction& transaction) {
  // A copy: an observer may add or remove observers while it is told.
  const auto observers = Purchases().observers;
  for (const auto& [owner, observer] : observers)
    if (observer) observer({transaction});
}

// The pointer leads into the open vector, so it holds only until a transaction is added or
// finished. Queued work therefore carries the identifier and looks it up again.
StoreTransaction* Open(const std::string& id) {
  for (StoreTransaction& t : Purchases().open)
    if (t.transactionIdentifier == id) return &t;
  return nullptr;
}

// A transaction finished before its queued settling runs is no longer found, and nobody is told.
// Failed and cancelled end in the same state and differ only in the error text.
void Settle(const std::string& id, PurchaseOutcome outcome) {
  StoreTransaction* t = Open(id);
  if (!t) return;
  switch (outcome) {
    case PurchaseOutcome::kPurchased:
      t->state = TransactionState::kPurchased;
      // For product "a" with the first identifier this is "receipt:a:1000000000000001".
      t->receipt = "receipt:" + t->productIdentifier + ":" + t->transactionIdentifier;
      break;
    case PurchaseOutcome::kFailed:
      t->state = TransactionState::kFailed;
      t->error = "Cannot connect to the App Store";
      break;
    case PurchaseOutcome::kCancelled:
      t->state = TransactionState::kFailed;
      t->error = "The user cancelled the payment";
      break;
    case PurchaseOutcome::kPending:
      // Asked to buy: it waits for an answer (SettlePending), told as deferred.
      t->state = TransactionState::kDeferred;
      break;
  }
  Tell(*t);
}

}  // namespace

void PurchaseService::SetProducts(std::vector<StoreProduct> products) {
  Purchases().products.clear();
  // New objects on every call: a reference handed out earlier stays alive, but is not the pointer
  // a later request returns for the same identifier.
  for (StoreProduct& p : products) Purchases().products.push_back(std::make_shared<const StoreProduct>(std::move(p)));
}

void PurchaseService::SetCanMakePayments(bool can) { Purchases().canPay = can; }
void PurchaseService::FailNextProductRequest(std::string error) { Purchases().failNextRequest = std::move(error); }
void PurchaseService::SetPurchaseOutcome(PurchaseOutcome outcome) { Purchases().outcome = outcome; }
void PurchaseService::QueuePurchaseOutcome(PurchaseOutcome outcome) { Purchases().queued.push_back(outcome); }

StoreTransaction PurchaseService::AddPendingTransaction(StoreTransaction transaction) {
  // Only empty fields are filled in; the given state is kept. Observers are not told, so the app
  // finds it through transactions().
  if (transaction.transactionIdentifier.empty()) transaction.transactionIdentifier = std::to_string(Purchases().nextId++);
  if (transaction.transactionDate.empty()) transaction.transactionDate = DateText();
  Purchases().open.push_back(transaction);
  return transaction;
}

void PurchaseService::Reset() {
  // Read before the store is replaced, since a fresh Store starts at 0 again and work queued under
  // an old generation could then match and run.
  const unsigned generation = Purchases().generation + 1;
  Purchases() = Store();
  Purchases().generation = generation;
}

std::vector<std::set<std::string>> PurchaseService::productRequests() { return Purchases().requests; }
std::vector<std::string> PurchaseService::payments() { return Purchases().payments; }
std::vector<std::string> PurchaseService::finished() { return Purchases().finished; }
bool PurchaseService::canMakePayments() { return Purchases().canPay; }

void PurchaseService::RequestProducts(const std::set<std::string>& identifiers, ProductsAnswer answer,
                                      ProductsFailure failure) {
  Purchases().requests.push_back(identifiers);
  if (Purchases().failNextRequest) {
    std::string error = *Purchases().failNextRequest;
    // Cleared at the call, not when the failure is delivered, so a second request made in the same
    // turn is answered normally.
    Purchases().failNextRequest.reset();
    StoreLater([failure, error] {
      if (failure) failure(error);
    });
    return;
  }
  // Looked up now rather than at the turn, so a SetProducts in between does not change this
  // answer. With "a" and "b" on sale, {"a", "zz"} gives found "a" and invalid "zz".
  std::vector<StoreProductRef> found;
  std::vector<std::string> invalid;
  for (const std::string& id : identifiers) {
    auto it = std::find_if(Purchases().products.begin(), Purchases().products.end(),
                           [&id](const StoreProductRef& p) { return p->productIdentifier == id; });
    if (it != Purchases().products.end()) found.push_back(*it);
    else invalid.push_back(id);
  }
  StoreLater([answer, found, invalid] {
    if (answer) answer(found, invalid);
  });
}

void PurchaseService::AddObserver(const void* owner, Observer observer) {
  for (auto& [o, existing] : Purchases().observers)
    if (o == owner) {
      // The owner is only a key compared by address. The new observer keeps the old one's place in
      // the order of telling.
      existing = std::move(observer);
      return;
    }
  Purchases().observers.emplace_back(owner, std::move(observer));
}

void PurchaseService::RemoveObserver(const void* owner) {
  std::erase_if(Purchases().observers, [owner](const auto& entry) { return entry.first == owner; });
}

size_t PurchaseService::observerCount() { return Purchases().observers.size(); }

void PurchaseService::AddPayment(const StoreProductRef& product) {
  if (!product) return;
  Purchases().payments.push_back(product->productIdentifier);
  StoreTransaction t;
  t.transactionIdentifier = std::to_string(Purchases().nextId++);
  t.productIdentifier = product->productIdentifier;
  t.transactionDate = DateText();
  Purchases().open.push_back(t);
  // Fixed at the call, so later scripting does not touch this payment. With outcome kPurchased and
  // kFailed queued, the first payment fails and the second is purchased.
  PurchaseOutcome outcome = Purchases().outcome;
  if (!Purchases().queued.empty()) {
    outcome = Purchases().queued.front();
    Purchases().queued.pop_front();
  }
  const std::string id = t.transactionIdentifier;
  StoreLater([id, outcome] {
    if (StoreTransaction* open = Open(id)) Tell(*open);
    // Queued from inside the first step, so the outcome cannot be told before the purchasing
    // state.
    StoreLater([id, outcome] { Settle(id, outcome); });
  });
}

bool PurchaseService::SettlePending(const std::string& transactionIdentifier, PurchaseOutcome outcome) {
  const StoreTransaction* t = Open(transactionIdentifier);
  if (!t || (t->state != TransactionState::kDeferred && t->state != TransactionState::kPurchasing)) return false;
  // True means the settling is queued, not done: the state changes when the queue runs it.
  StoreLater([transactionIdentifier, outcome] { Settle(transactionIdentifier, outcome); });
  return true;
}

void PurchaseService::FinishTransaction(const std::string& transactionIdentifier) {
  auto it = std::find_if(Purchases().open.begin(), Purchases().open.end(), [&](const StoreTransaction& t) {
    return t.transactionIdentifier == transactionIdentifier;
  });
  // An identifier that is unknown or already finished adds nothing to the record.
  if (it == Purchases().open.end()) return;
  Purchases().finished.push_back(transactionIdentifier);
  Purchases().open.erase(it);
}

std::vector<StoreTransaction> PurchaseService::transactions() { return Purchases().open; }

}  // namespace device
