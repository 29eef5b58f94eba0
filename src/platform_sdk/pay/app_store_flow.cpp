#include "platform_sdk/pay/app_store_flow.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "device/main_queue.h"
#include "device/system_alerts.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/loading_views.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/account/sdk_strings.h"

namespace platform_sdk {
namespace {

std::unique_ptr<QMIAP>& Slot() {
  static std::unique_ptr<QMIAP> flow;
  return flow;
}

std::string StateName(device::TransactionState state) {
  switch (state) {
    case device::TransactionState::kPurchasing: return "purchasing";
    case device::TransactionState::kPurchased: return "purchased";
    case device::TransactionState::kFailed: return "failed";
    case device::TransactionState::kRestored: return "restored";
    case device::TransactionState::kDeferred: return "deferred";
  }
  return "unknown";
}

void Alert(const std::string& titleKey, const std::string& messageKey) {
  device::SystemAlerts::Show({QMLocalizedString(titleKey), QMLocalizedString(messageKey),
                              {QMLocalizedString("confirm")}, nullptr});
}

// What the payment service's "result" says of the receipt: "1:…" taken,
// "0:{message}" refused; anything else tells nothing.
QMIAP::Delivery DeliveryOf(const nlohmann::json& reply) {
  const std::optional<std::string> result = TextOf(reply, "result");
  if (!result || result->find(':') == std::string::npos) return QMIAP::Delivery::kUnknown;
  const std::string status = result->substr(0, result->find(':'));
  if (status == "1") return QMIAP::Delivery::kTaken;
  if (status == "0") return QMIAP::Delivery::kRefused;
  return QMIAP::Delivery::kUnknown;
}

// Transaction id to the values of the purchase it belongs to.
constexpr const char* kBoundKey = "QM_JWSDK_TRANSACTIONS";

nlohmann::json BoundTransactions() {
  std::optional<nlohmann::json> bound = device::UserDefaults::Standard().Get(kBoundKey);
  return bound && bound->is_object() ? *bound : nlohmann::json::object();
}

// `soon`: the write goes to the worker, for a change whose loss the next start makes good.
void SaveBound(const nlohmann::json& bound, bool soon = false) {
  device::UserDefaults& d = device::UserDefaults::Standard();
  if (bound.empty()) d.Remove(kBoundKey);
  else d.Set(kBoundKey, bound);
  if (soon) d.SynchronizeSoon();
  else d.Synchronize();
}

void BindValues(const std::string& id, const QMIAP::PurchaseValues& v, bool soon = false) {
  nlohmann::json bound = BoundTransactions();
  bound[id] = {{"user", v.userName}, {"gateway", v.gatewayId}, {"notify", v.callbackUrl}, {"code", v.productCode}};
  SaveBound(bound, soon);
}

bool Charged(const device::StoreTransaction& t) {
  return t.state == device::TransactionState::kPurchased || t.state == device::TransactionState::kPurchasing;
}

}  // namespace

QMIAP::QMIAP() : self_(std::make_shared<QMIAP*>(this)) {
  device::UserDefaults& d = device::UserDefaults::Standard();
  userName = d.String("QM_JWSDK_USERNAME");
  gameId = d.String("QM_JWSDK_APPID");
  gatewayId = d.String("QM_JWSDK_GATEWAYID");
  callbackUrl = d.String("QM_JWSDK_CALLBACKURL");
}

QMIAP::~QMIAP() { device::PurchaseService::RemoveObserver(this); }

QMIAP& QMIAP::defaultSDK() {
  if (!Slot()) {
    Slot().reset(new QMIAP());
    Slot()->addAppstoreObserver();
    // Purchases an earlier run could not hand to the payment service go now,
    // each with its own buyer (one left before they were kept: the last buyer's).
    Slot()->BindLeftOvers();
    for (const device::StoreTransaction& t : device::PurchaseService::transactions())
      if (t.state == device::TransactionState::kPurchased) Slot()->DeliverReceipt(t, false);
  }
  return *Slot();
}

void QMIAP::Reset() { Slot().reset(); }

void QMIAP::BindLeftOvers() {
  const nlohmann::json bound = BoundTransactions();
  // A deferred one may still be approved, and charged then.
  for (const device::StoreTransaction& t : device::PurchaseService::transactions())
    if ((Charged(t) || t.state == device::TransactionState::kDeferred) && !bound.contains(t.transactionIdentifier))
      BindValues(t.transactionIdentifier, valuesOf(t.transactionIdentifier));
}

void QMIAP::Log(const std::string& line) const {
  if (_debug) SdkLog(line);
}

void QMIAP::QMInitWithAppId(const std::string& appId, const std::string&, const std::string&,
                            const std::string& extStr, int, InitFinished block) {
  initFinishCallbackBlock = std::move(block);
  gameId = appId;
  device::UserDefaults::Standard().Set("QM_JWSDK_APPID", appId);
  device::UserDefaults::Standard().Synchronize();
  appstoreInitProductList(extStr);
}

void QMIAP::QMPaymentWithOrderId(const std::string&, const std::string& amount, const std::string& customInfo,
                                 const std::string&, const std::string&, const std::string& callBackURL,
                                 const std::string& gatewayIdArg, const std::string& extStr, PayFinished block) {
  const nlohmann::json ext = nlohmann::json::parse(extStr, nullptr, false);
  const std::optional<std::string> productCode =
      ext.is_object() ? TextOf(ext, "productCode") : std::optional<std::string>();
  // Taken only by a purchase that starts: a refused one leaves the running one as it was.
  offered_ = Offer{{customInfo, gatewayIdArg, callBackURL, productCode.value_or("")}, std::move(block)};
  buyWithProductId(amount);
  offered_.reset();
}

void QMIAP::QMSetDebug(bool debug) {
  _debug = debug;
  Log(std::string("QMSDK-version:") + kSdkVersion + " ,platform:" + kSdkPlatform);
}

void QMIAP::addAppstoreObserver() {
  if (!device::PurchaseService::canMakePayments()) {
    Alert("warning", "warningContent");
    return;
  }
  device::PurchaseService::RemoveObserver(this);
  std::weak_ptr<QMIAP*> self = self_;
  device::PurchaseService::AddObserver(this, [self](const std::vector<device::StoreTransaction>& transactions) {
    if (auto flow = self.lock()) (*flow)->paymentQueueUpdatedTransactions(transactions);
  });
}

void QMIAP::StartProductsRequest(const std::set<std::string>& identifiers) {
  std::weak_ptr<QMIAP*> self = self_;
  device::PurchaseService::RequestProducts(
      identifiers,
      [self](const std::vector<device::StoreProductRef>& products, const std::vector<std::string>& invalid) {
        if (auto flow = self.lock()) (*flow)->productsRequestDidReceiveResponse(products, invalid);
      },
      [self](const std::string& error) {
        if (auto flow = self.lock()) (*flow)->requestDidFailWithError(error);
      });
}

void QMIAP::appstoreInitProductList(const std::string& productList) {
  std::set<std::string> identifiers;
  size_t from = 0;
  while (true) {
    const size_t hash = productList.find('#', from);
    identifiers.insert(productList.substr(from, hash == std::string::npos ? std::string::npos : hash - from));
    if (hash == std::string::npos) break;
    from = hash + 1;
  }
  StartProductsRequest(identifiers);
}

void QMIAP::repeatInitProductId(const std::string& productId) { StartProductsRequest({productId}); }

void QMIAP::buyWithProductId(const std::string& productId) {
  if (productId.empty()) {
    messagePrompt(QMLocalizedString("invalidproduct"));
    return;
  }
  if (isPurchasing) {
    Alert("tips", "tipsOrder");
    return;
  }
  if (offered_) payFinishCallbackBlock = std::move(offered_->block);
  // Old transactions are seen to on the side; the new purchase goes ahead.
  // A failed one has nothing to credit; a purchased one is charged whatever
  // its receipt holds, so it stays until the service has it.
  for (const device::StoreTransaction& t : device::PurchaseService::transactions()) {
    if (t.state == device::TransactionState::kFailed || (t.receipt && t.receipt->empty() && !Charged(t))) {
      Log("old transaction " + t.transactionIdentifier + " " + StateName(t.state) + " finished");
      device::PurchaseService::FinishTransaction(t.transactionIdentifier);
      Unbind(t.transactionIdentifier);
    } else if (t.state == device::TransactionState::kPurchased && !delivering_.count(t.transactionIdentifier)) {
      attempts_.erase(t.transactionIdentifier);  // the player asks: each old one gets its tries again
      Log("old transaction " + t.transactionIdentifier + " sent again");
      DeliverReceipt(t, false);
    }
  }
  // Whatever waits in the queue now is not this purchase's, though it may be of the same
  // product and be approved before the store tells of this one: one with no buyer kept
  // goes as the last buyer's, as at a start, before this buyer's values replace those.
  BindLeftOvers();
  older_.clear();
  for (const device::StoreTransaction& t : device::PurchaseService::transactions())
    older_.insert(t.transactionIdentifier);
  PurchaseValues values{userName, gatewayId, callbackUrl, device::UserDefaults::Standard().String("productCode")};
  if (offered_) {
    values = offered_->values;
    userName = values.userName;
    callbackUrl = values.callbackUrl;
    gatewayId = values.gatewayId;
    device::UserDefaults& d = device::UserDefaults::Standard();
    d.Set("QM_JWSDK_USERNAME", userName);
    d.Set("QM_JWSDK_GATEWAYID", gatewayId);
    d.Set("QM_JWSDK_CALLBACKURL", callbackUrl);
    if (values.productCode.empty()) d.Remove("productCode");
    else d.Set("productCode", values.productCode);
    // On the disk before the store is asked: a purchase the next start finds unbound goes as this buyer's.
    device::UserDefaults::Batch::KeepOnDisk();
    d.Synchronize();
  }
  isPurchasing = true;
  buying_ = values;
  buyingProduct_ = productId;
  paymentAdded_ = false;
  addAppstoreObserver();
  auto it = std::find_if(m_ProductList.begin(), m_ProductList.end(),
                         [&productId](const device::StoreProductRef& p) { return p->productIdentifier == productId; });
  if (it != m_ProductList.end()) {
    AddOwnPayment(*it);
    Log("开始购买");
  } else {
    Log("将要购买的商品id不在内购清单里面，将会重新请求商品列表");
    willGetOrderId = true;
    _productOrderId = productId;
    repeatInitProductId(productId);
  }
  LoadingLayer::sharedInstance().startLoading();
}

void QMIAP::productsRequestDidReceiveResponse(const std::vector<device::StoreProductRef>& products,
                                              const std::vector<std::string>& invalid) {
  for (const device::StoreProductRef& p : products)
    if (std::find(m_ProductList.begin(), m_ProductList.end(), p) == m_ProductList.end()) m_ProductList.push_back(p);
  for (const std::string& id : invalid) Log("无效的商品id: " + id);
  addAppstoreObserver();
  if (willGetOrderId) {
    willGetOrderId = false;
    auto it = std::find_if(m_ProductList.begin(), m_ProductList.end(), [this](const device::StoreProductRef& p) {
      return p->productIdentifier == _productOrderId;
    });
    if (it != m_ProductList.end()) {
      AddOwnPayment(*it);
    } else {
      EndPurchase();
    }
  }
  if (!m_ProductList.empty()) {
    if (initFinishCallbackBlock) initFinishCallbackBlock(getInitresultWithResult(""));
    Log("初始化苹果商品列表成功");
  } else {
    Log("苹果返回的商品列表为空");
    if (initFinishCallbackBlock) initFinishCallbackBlock(getInitresultWithResult(""));
  }
}

void QMIAP::requestDidFailWithError(const std::string& error) {
  if (initFinishCallbackBlock) {
    initFinishCallbackBlock(getInitresultWithResult(""));
    Log("从苹果请求商品列表失败");
  }
  Log("从苹果请求商品列表失败，原因：" + error);
  // Another request's failure (the init's) ends no purchase whose payment is in the queue:
  // it is charged, so it ends as its transaction does.
  if (!paymentAdded_) EndPurchase();
  messagePrompt(QMLocalizedString("registerfailed"));
}

void QMIAP::paymentQueueUpdatedTransactions(const std::vector<device::StoreTransaction>& transactions) {
  for (const device::StoreTransaction& t : transactions) {
    Log("transaction " + t.transactionIdentifier + " " + StateName(t.state) + " product " + t.productIdentifier +
        (t.error.empty() ? "" : " error " + t.error));
    switch (t.state) {
      case device::TransactionState::kPurchasing:
        Bind(t);
        if (IsCurrent(t)) isPurchasing = true;
        break;
      case device::TransactionState::kPurchased:
        Bind(t);
        if (IsCurrent(t)) {
          isPurchasing = true;
          DeliverReceipt(t, true);
        } else if (!delivering_.count(t.transactionIdentifier)) {
          DeliverReceipt(t, false);  // another purchase's: it ends no purchase of now
        }
        break;
      case device::TransactionState::kFailed:
        if (IsCurrent(t)) {
          transactionFailed(t);
        } else {
          device::PurchaseService::FinishTransaction(t.transactionIdentifier);
          Unbind(t.transactionIdentifier);
        }
        break;
      case device::TransactionState::kDeferred:
        Bind(t);
        if (IsCurrent(t)) transactionDeferred(t);
        break;
      case device::TransactionState::kRestored:
        break;
    }
  }
}

void QMIAP::transactionFailed(const device::StoreTransaction& transaction) {
  EndPurchase();
  device::PurchaseService::FinishTransaction(transaction.transactionIdentifier);
  Unbind(transaction.transactionIdentifier);
  messagePrompt(QMLocalizedString("transfailed"));
  if (payFinishCallbackBlock) payFinishCallbackBlock(false, "failed");
}

void QMIAP::transactionDeferred(const device::StoreTransaction& transaction) {
  // Asked to buy: the answer may take days. The purchase stays in the queue with
  // its buyer and is credited once approved; the player may buy meanwhile.
  Log("transaction " + transaction.transactionIdentifier + " waits for approval");
  EndPurchase();
  messagePrompt(QMLocalizedString("transdeferred"));
  if (payFinishCallbackBlock) payFinishCallbackBlock(false, "failed");
}

void QMIAP::Bind(const device::StoreTransaction& transaction) {
  if (!current_.empty() && transaction.transactionIdentifier == current_) return;
  if (BoundTransactions().contains(transaction.transactionIdentifier)) return;
  // The purchase's own is told first as being purchased, after its payment went in. One the
  // store adds meanwhile (an approval of an older ask, the product still being asked for)
  // first comes approved or deferred: it goes as one an earlier run left.
  if (!buying_ || !paymentAdded_ || transaction.state != device::TransactionState::kPurchasing ||
      transaction.productIdentifier != buyingProduct_ || older_.contains(transaction.transactionIdentifier)) {
    BindValues(transaction.transactionIdentifier, valuesOf(transaction.transactionIdentifier));
    return;
  }
  // Written on the worker: until this purchase ends no other starts, so its buyer's values are on
  // the disk as the last buyer's (a start binds an unbound transaction to those), and the next
  // buyer's are written whole, with this binding.
  BindValues(transaction.transactionIdentifier, *buying_, true);
  buying_.reset();
  current_ = transaction.transactionIdentifier;
}

bool QMIAP::IsCurrent(const device::StoreTransaction& transaction) const {
  if (!current_.empty()) return transaction.transactionIdentifier == current_;
  // Failed before the queue told of it: the purchase under way is the one of its
  // product, unless the transaction belongs to another purchase already (an
  // older one of the same product, approved meanwhile).
  return isPurchasing && buying_ && paymentAdded_ && transaction.productIdentifier == buyingProduct_ &&
         !older_.contains(transaction.transactionIdentifier) &&
         !BoundTransactions().contains(transaction.transactionIdentifier);
}

void QMIAP::Unbind(const std::string& transactionIdentifier) {
  nlohmann::json bound = BoundTransactions();
  // The transaction is finished: a binding a crash kept is never read again, so the worker writes it.
  if (bound.erase(transactionIdentifier) > 0) SaveBound(bound, true);
  attempts_.erase(transactionIdentifier);
  refusals_.erase(transactionIdentifier);
}

QMIAP::PurchaseValues QMIAP::valuesOf(const std::string& transactionIdentifier) const {
  const nlohmann::json bound = BoundTransactions();
  auto it = bound.find(transactionIdentifier);
  if (it == bound.end() || !it->is_object())
    return {userName, gatewayId, callbackUrl, device::UserDefaults::Standard().String("productCode")};
  auto text = [&it](const char* name) { return TextOf(*it, name).value_or(""); };
  return {text("user"), text("gateway"), text("notify"), text("code")};
}

std::set<std::string> QMIAP::delivering() const {
  std::set<std::string> ids;
  for (const auto& [id, report] : delivering_) ids.insert(id);
  return ids;
}

void QMIAP::DeliverReceipt(const device::StoreTransaction& transaction, bool report) {
  auto [entry, fresh] = delivering_.emplace(transaction.transactionIdentifier, report);
  if (!fresh) {  // on its way already: its end now also ends the purchase that asked
    entry->second = entry->second || report;
    return;
  }
  std::weak_ptr<QMIAP*> self = self_;
  if (!transaction.receipt || transaction.receipt->empty()) {
    Log("transaction " + transaction.transactionIdentifier + " has no receipt yet");
    device::MainQueue::Post([self, transaction] {
      if (auto flow = self.lock()) (*flow)->DeliveryEnded(transaction, Delivery::kUnknown);
    });
    return;
  }
  const PurchaseValues values = valuesOf(transaction.transactionIdentifier);
  VXQuillmoorPayment::AppStoreReceipt receipt;
  receipt.passportName = values.userName;
  receipt.gatewayId = values.gatewayId;
  receipt.gameId = gameId;
  receipt.transactionId = transaction.transactionIdentifier;
  receipt.productId = transaction.productIdentifier;
  receipt.receipt = Base64Encode(*transaction.receipt);
  receipt.notifyUrl = values.callbackUrl;
  PaymentForm externParam;
  if (!values.productCode.empty()) externParam["code"] = values.productCode;
  auto ended = [self, transaction](Delivery delivery) {
    if (auto flow = self.lock()) (*flow)->DeliveryEnded(transaction, delivery);
  };
  VXQuillmoorPayment::requestForIOSReceipt(
      receipt, externParam, [ended](const nlohmann::json& reply) { ended(DeliveryOf(reply)); },
      [ended](const HttpError&) { ended(Delivery::kUnknown); });
}

void QMIAP::DeliveryEnded(const device::StoreTransaction& transaction, Delivery delivery) {
  const std::string& id = transaction.transactionIdentifier;
  auto entry = delivering_.find(id);
  if (entry == delivering_.end()) return;
  const bool report = entry->second;
  delivering_.erase(entry);
  if (delivery == Delivery::kTaken) {
    device::PurchaseService::FinishTransaction(id);
    Unbind(id);
    Log("receipt of " + id + " delivered");
    if (!report) return;
    EndPurchase();
    if (payFinishCallbackBlock) payFinishCallbackBlock(true, TransactionText(transaction));
    return;
  }
  if (delivery == Delivery::kRefused) {
    // The service may refuse while it is busy: the same few tries, the purchase
    // that asked waiting on them; then it is over, and the player hears so.
    if (SendAgainLater(id, refusals_, report)) return;
    SdkWarn("the payment service refused the receipt of " + id + " (" + transaction.productIdentifier +
            "); the transaction is finished");
    device::PurchaseService::FinishTransaction(id);
    Unbind(id);
    messagePrompt(QMLocalizedString("transrefused"));
    if (!report) return;
    EndPurchase();
    if (payFinishCallbackBlock) payFinishCallbackBlock(false, "failed");
    return;
  }
  if (!SendAgainLater(id, attempts_, false)) Log("receipt of " + id + " kept until the flow starts next");
  if (!report) {
    Log("receipt of " + id + " not delivered");
    return;
  }
  EndPurchase();
  // The purchase stays in the queue and is credited when the service takes it.
  messagePrompt(QMLocalizedString("transpending"));
  if (payFinishCallbackBlock) payFinishCallbackBlock(false, "failed");
}

bool QMIAP::SendAgainLater(const std::string& transactionIdentifier, std::map<std::string, size_t>& tries,
                           bool report) {
  const size_t sent = ++tries[transactionIdentifier];
  if (sent >= kDeliveryAttempts) return false;
  double delay = 5;
  for (size_t i = 1; i < sent; ++i) delay *= 3;
  std::weak_ptr<QMIAP*> self = self_;
  device::MainQueue::After(delay, [self, transactionIdentifier, report] {
    auto flow = self.lock();
    if (!flow) return;
    for (const device::StoreTransaction& t : device::PurchaseService::transactions())
      if (t.transactionIdentifier == transactionIdentifier && t.state == device::TransactionState::kPurchased)
        (*flow)->DeliverReceipt(t, report);
  });
  return true;
}

void QMIAP::AddOwnPayment(const device::StoreProductRef& product) {
  // What the queue holds before the payment goes in is none of its own, though the store
  // tells of it in this turn, before its own.
  for (const device::StoreTransaction& t : device::PurchaseService::transactions())
    older_.insert(t.transactionIdentifier);
  paymentAdded_ = true;
  device::PurchaseService::AddPayment(product);
}

void QMIAP::EndPurchase() {
  isPurchasing = false;
  // A reply still awaited for it adds no payment.
  willGetOrderId = false;
  _productOrderId.clear();
  buying_.reset();
  paymentAdded_ = false;
  current_.clear();
  older_.clear();
  LoadingLayer::sharedInstance().stopLoading();
}

void QMIAP::messagePrompt(const std::string& text) {
  device::SystemAlerts::Show({"", text, {QMLocalizedString("confirm")}, nullptr});
}

std::string QMIAP::getInitresultWithResult(const std::string&) {
  return PrettyJson({{"hasUserCenter", "1"}, {"hasBbs", "0"}, {"versioncode", "100100"}});
}

std::string QMIAP::TransactionText(const device::StoreTransaction& transaction) {
  return PrettyJson({{"transactionIdentifier", transaction.transactionIdentifier},
                     {"transactionDate", transaction.transactionDate},
                     {"productIdentifier", transaction.productIdentifier}});
}

}  // namespace platform_sdk
