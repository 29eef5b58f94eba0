#pragma once
// The App Store purchase flow (`QMIAP`): at start-up it asks the store for
// the game's products and keeps those that come back; a purchase buys one by
// product identifier (asking the store again for one it has not listed) and
// watches the payment queue until the purchase ends. A purchased transaction
// is finished only once the payment service has taken its receipt (with the
// transaction id, the paying user and the gateway). One the service could not
// be asked about stays in the queue, is sent again a few times, and again
// when the flow starts next; one the service refuses is sent again the same
// few times and then finished, and the player is told it was refused. Old
// receipts on their way never hold a new purchase back. A purchase that waits
// for approval (ask to buy) ends for now and is credited when approved, even
// while another purchase runs, which it never ends.
// Each transaction keeps the buyer, gateway, notify address and product code
// of the purchase that made it (in the user defaults, so a restart keeps them
// too): whoever pays next on the phone never gets another's purchase. The
// caller's pay-finish block hears (true, the transaction as JSON) or (false, "failed").
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "device/purchase_service.h"

namespace platform_sdk {

class QMIAP {
 public:
  // How many times one run sends a receipt the service has not taken.
  static constexpr size_t kDeliveryAttempts = 4;
  // What the service said of a receipt: taken ("1:"), refused ("0:"), or
  // nothing that tells (no answer, an answer that does not read).
  enum class Delivery { kTaken, kRefused, kUnknown };
  // What a purchase was made for; its receipt goes out with these.
  struct PurchaseValues {
    std::string userName, gatewayId, callbackUrl, productCode;
  };

  using InitFinished = std::function<void(const std::string& initResult)>;
  using PayFinished = std::function<void(bool success, const std::string& text)>;

  // The shared flow; the first call registers it with the payment queue and
  // sends the receipts of purchases an earlier run left unfinished.
  static QMIAP& defaultSDK();
  static void Reset();
  ~QMIAP();

  bool _debug = true;
  bool isPurchasing = false;
  bool willGetOrderId = false;
  std::string userName, gameId, gatewayId, callbackUrl;
  std::vector<device::StoreProductRef> m_ProductList;
  InitFinished initFinishCallbackBlock;
  PayFinished payFinishCallbackBlock;
  std::string _productOrderId;
  std::string qmgameid, uid, sid;

  void QMInitWithAppId(const std::string& appId, const std::string& appKey, const std::string& serverId,
                       const std::string& extStr, int orientation, InitFinished block);
  void QMPaymentWithOrderId(const std::string& orderId, const std::string& amount, const std::string& customInfo,
                            const std::string& roleId, const std::string& zoneId, const std::string& callBackURL,
                            const std::string& gatewayIdArg, const std::string& extStr, PayFinished block);
  void QMSetDebug(bool debug);

  void addAppstoreObserver();
  void appstoreInitProductList(const std::string& productList);
  void repeatInitProductId(const std::string& productId);
  void buyWithProductId(const std::string& productId);

  // The store's answers.
  void productsRequestDidReceiveResponse(const std::vector<device::StoreProductRef>& products,
                                         const std::vector<std::string>& invalid);
  void requestDidFailWithError(const std::string& error);
  void paymentQueueUpdatedTransactions(const std::vector<device::StoreTransaction>& transactions);
  void transactionFailed(const device::StoreTransaction& transaction);
  // The current purchase waits for someone's approval (ask to buy): it ends for now.
  void transactionDeferred(const device::StoreTransaction& transaction);

  void messagePrompt(const std::string& text);
  // {"hasUserCenter":"1","hasBbs":"0","versioncode":"100100"}, pretty-printed; the argument is not used.
  static std::string getInitresultWithResult(const std::string& result);
  // The text the pay-finish block gets for a completed purchase.
  static std::string TransactionText(const device::StoreTransaction& transaction);
  // Transactions whose receipts are on their way to the payment service.
  std::set<std::string> delivering() const;
  // The values a transaction's receipt goes out with (the last purchase's for one the flow never bound).
  PurchaseValues valuesOf(const std::string& transactionIdentifier) const;

 private:
  QMIAP();
  void Log(const std::string& line) const;
  void StartProductsRequest(const std::set<std::string>& identifiers);
  // Sends the receipt; finishes the transaction once the service has it. `report` tells the pay-finish block.
  void DeliverReceipt(const device::StoreTransaction& transaction, bool report);
  void DeliveryEnded(const device::StoreTransaction& transaction, Delivery delivery);
  // Sends it again after a pause that grows with each try; false once its tries are spent.
  bool SendAgainLater(const std::string& transactionIdentifier, std::map<std::string, size_t>& tries, bool report);
  // Whether this transaction is the purchase being bought now (whose end the pay-finish block hears).
  bool IsCurrent(const device::StoreTransaction& transaction) const;
  // The purchase this transaction belongs to, when it is the one being bought.
  void Bind(const device::StoreTransaction& transaction);
  void Unbind(const std::string& transactionIdentifier);
  // Binds each waiting transaction that has no buyer kept to the last buyer's values.
  void BindLeftOvers();
  // Adds the purchase's payment; what the queue holds then is not its own.
  void AddOwnPayment(const device::StoreProductRef& product);
  void EndPurchase();
  // In flight: transaction id to whether its end is told to the pay-finish block.
  std::map<std::string, bool> delivering_;
  std::map<std::string, size_t> attempts_;  // sends left unanswered, by transaction
  std::map<std::string, size_t> refusals_;  // sends refused, by transaction
  // The purchase started and not yet given its transaction.
  std::optional<PurchaseValues> buying_;
  std::string buyingProduct_;
  // Its payment is in the queue (not while its product is still asked for).
  bool paymentAdded_ = false;
  // The transaction of the purchase being bought, once the queue has given it.
  std::string current_;
  // The queue's transactions when the purchase started and when its payment went in: none of them is its own.
  std::set<std::string> older_;
  // The pay call being answered: what it would buy with, taken if its purchase starts.
  struct Offer {
    PurchaseValues values;
    PayFinished block;
  };
  std::optional<Offer> offered_;
  std::shared_ptr<QMIAP*> self_;
};

}  // namespace platform_sdk
