#include "platform_sdk/pay/app_store_flow.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "device/system_alerts.h"
#include "device/user_defaults.h"
#include "platform_sdk/account/loading_views.h"
#include "platform_sdk/account/sdk_support.h"
#include "platform_sdk/pay/payment_api.h"
#include "platform_sdk/pay/sdk_strings.h"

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

// Whether the payment service took the receipt: "result" "1:…".
enum class Delivery { kTaken, kRefused, kNotKnown };
Delivery ReadDelivery(const nlohmann::json& reply) {
  const std::optional<std::string> result = TextOf(reply, "result");
  if (!result) return Delivery::kNotKnown;
  const std::string head = result->substr(0, result->find(':'));
  if (head == "1") return Delivery::kTaken;
  if (head == "0") return Delivery::kRefused;
  return Delivery::kNotKnown;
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
    // Purchases an earlier run could not hand to the payment service go now.
    for (const device::StoreTransaction& t : device::PurchaseService::transactions())
      if (t.state == device::TransactionState::kPurchased) Slot()->DeliverReceipt(t, false);
  }
  return *Slot();
}

void QMIAP::Reset() { Slot().reset(); }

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
  payFinishCallbackBlock = std::move(block);
  userName = customInfo;
  callbackUrl = callBackURL;
  gatewayId = gatewayIdArg;
  const nlohmann::json ext = nlohmann::json::parse(extStr, nullptr, false);
  const std::optional<std::string> productCode =
      ext.is_object() ? TextOf(ext, "productCode") : std::optional<std::string>();
  device::UserDefaults& d = device::UserDefaults::Standard();
  d.Set("QM_JWSDK_USERNAME", userName);
  d.Set("QM_JWSDK_GATEWAYID", gatewayId);
  d.Set("QM_JWSDK_CALLBACKURL", callbackUrl);
  if (productCode) d.Set("productCode", *productCode);
  d.Synchronize();
  buyWithProductId(amount);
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
  const std::vector<device::StoreTransaction> pending = device::PurchaseService::transactions();
  for (const device::StoreTransaction& t : pending)
    if (t.receipt && t.receipt->empty() && t.state != device::TransactionState::kPurchasing)
      device::PurchaseService::FinishTransaction(t.transactionIdentifier);
  if (!pending.empty()) {
    paymentQueueUpdatedTransactions(pending);
    Alert("tips", "tipsOldOrder");
    return;
  }
  isPurchasing = true;
  addAppstoreObserver();
  auto it = std::find_if(m_ProductList.begin(), m_ProductList.end(),
                         [&productId](const device::StoreProductRef& p) { return p->productIdentifier == productId; });
  if (it != m_ProductList.end()) {
    device::PurchaseService::AddPayment(*it);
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
      device::PurchaseService::AddPayment(*it);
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
  EndPurchase();
  messagePrompt(QMLocalizedString("registerfailed"));
}

void QMIAP::paymentQueueUpdatedTransactions(const std::vector<device::StoreTransaction>& transactions) {
  for (const device::StoreTransaction& t : transactions) {
    Log("transaction " + t.transactionIdentifier + " " + StateName(t.state) + " product " + t.productIdentifier +
        (t.error.empty() ? "" : " error " + t.error));
    switch (t.state) {
      case device::TransactionState::kPurchasing:
        isPurchasing = true;
        break;
      case device::TransactionState::kPurchased:
        isPurchasing = true;
        DeliverReceipt(t, true);
        break;
      case device::TransactionState::kFailed:
        transactionFailed(t);
        break;
      case device::TransactionState::kRestored:
      case device::TransactionState::kDeferred:
        break;
    }
  }
}

void QMIAP::transactionFailed(const device::StoreTransaction& transaction) {
  EndPurchase();
  device::PurchaseService::FinishTransaction(transaction.transactionIdentifier);
  messagePrompt(QMLocalizedString("transfailed"));
  if (payFinishCallbackBlock) payFinishCallbackBlock(false, "failed");
}

void QMIAP::DeliverReceipt(const device::StoreTransaction& transaction, bool report) {
  if (!delivering_.insert(transaction.transactionIdentifier).second) return;  // on its way already
  VXQuillmoorPayment::AppStoreReceipt receipt;
  receipt.passportName = userName;
  receipt.gatewayId = gatewayId;
  receipt.gameId = gameId;
  receipt.transactionId = transaction.transactionIdentifier;
  receipt.productId = transaction.productIdentifier;
  receipt.receipt = Base64Encode(transaction.receipt.value_or(""));
  receipt.notifyUrl = callbackUrl;
  PaymentForm externParam;
  if (const std::string code = device::UserDefaults::Standard().String("productCode"); !code.empty())
    externParam["code"] = code;
  std::weak_ptr<QMIAP*> self = self_;
  auto ended = [self, transaction, report](Delivery delivery) {
    auto flow = self.lock();
    if (!flow) return;
    QMIAP& iap = **flow;
    iap.delivering_.erase(transaction.transactionIdentifier);
    if (delivery != Delivery::kNotKnown) device::PurchaseService::FinishTransaction(transaction.transactionIdentifier);
    if (!report) {
      iap.Log("receipt of " + transaction.transactionIdentifier + (delivery == Delivery::kTaken ? " delivered" : " not delivered"));
      return;
    }
    iap.EndPurchase();
    if (delivery == Delivery::kTaken) {
      if (iap.payFinishCallbackBlock) iap.payFinishCallbackBlock(true, TransactionText(transaction));
      return;
    }
    // Refused: the store's transaction is closed and nothing was credited. Not
    // known: it stays in the queue and goes again when the flow starts next.
    iap.messagePrompt(QMLocalizedString(delivery == Delivery::kRefused ? "transfailed" : "transpending"));
    if (iap.payFinishCallbackBlock) iap.payFinishCallbackBlock(false, "failed");
  };
  VXQuillmoorPayment::requestForIOSReceipt(
      receipt, externParam, [ended](const nlohmann::json& reply) { ended(ReadDelivery(reply)); },
      [ended](const HttpError&) { ended(Delivery::kNotKnown); });
}

void QMIAP::EndPurchase() {
  isPurchasing = false;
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
