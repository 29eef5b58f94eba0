#include "platform_sdk/pay/alipay_order.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/objects.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>

#include <nlohmann/json.hpp>

#include "device/device_identity.h"
#include "device/keychain.h"
#include "device/pay_kits.h"
#include "platform_sdk/account/sdk_support.h"
#include "engine/spare_signal_stack.h"

namespace platform_sdk {
namespace {

void Pair(std::string& text, const char* name, const std::string& value) {
  text += std::string(name) + "=\"" + value + "\"";
}

using Key = std::shared_ptr<EVP_PKEY>;

// Signs and checks the signature with the key's public half: a damaged key signs wrongly
// (a few microseconds, where a full check of the key's primes takes milliseconds).
std::optional<std::string> Sign(const std::string& text, EVP_PKEY* key) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> md(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  size_t length = 0;
  if (!md || EVP_DigestSignInit(md.get(), nullptr, EVP_sha1(), nullptr, key) != 1 ||
      EVP_DigestSign(md.get(), nullptr, &length, reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
    return std::nullopt;
  std::string signature(length, '\0');
  if (EVP_DigestSign(md.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
    return std::nullopt;
  signature.resize(length);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> verify(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!verify || EVP_DigestVerifyInit(verify.get(), nullptr, EVP_sha1(), nullptr, key) != 1 ||
      EVP_DigestVerify(verify.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                       reinterpret_cast<const unsigned char*>(text.data()), text.size()) != 1)
    return std::nullopt;
  return signature;
}

// The key of a Base64 PKCS #8 text, or null when it is not an RSA key. The RSA key inside
// is read by its own DER reader: the generic PKCS #8 reader sets up OpenSSL's decoder
// tables for every key type, a few hundred kilobytes for the one type a merchant key has.
Key Parse(const std::string& pkcs8Base64, bool ahead) {
  std::optional<std::string> der = Base64Decode(pkcs8Base64);
  if (!der || der->empty()) return nullptr;
  const auto* p = reinterpret_cast<const unsigned char*>(der->data());
  std::unique_ptr<PKCS8_PRIV_KEY_INFO, decltype(&PKCS8_PRIV_KEY_INFO_free)> info(
      d2i_PKCS8_PRIV_KEY_INFO(nullptr, &p, static_cast<long>(der->size())), &PKCS8_PRIV_KEY_INFO_free);
  OPENSSL_cleanse(der->data(), der->size());
  if (!info) return nullptr;
  const ASN1_OBJECT* algorithm = nullptr;
  const unsigned char* inner = nullptr;
  int innerLength = 0;
  if (PKCS8_pkey_get0(&algorithm, &inner, &innerLength, nullptr, info.get()) != 1 ||
      OBJ_obj2nid(algorithm) != NID_rsaEncryption)
    return nullptr;
  // OpenSSL 3 keeps the RSA key's own reader, and its setting into a key, as deprecated.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  RSA* rsa = d2i_RSAPrivateKey(nullptr, &inner, innerLength);
  if (!rsa) return nullptr;
  Key key(EVP_PKEY_new(), &EVP_PKEY_free);
  if (!key || EVP_PKEY_assign_RSA(key.get(), rsa) != 1) {
    RSA_free(rsa);
    return nullptr;
  }
#pragma GCC diagnostic pop
  // Read ahead, one signature sets up what every later one shares (its number tables, the signer's methods).
  if (ahead && !Sign("", key.get())) return nullptr;
  return key;
}

// The last key parsed, kept with the text it came from: the parse and the signer's first
// set-up are most of a payment's frame. Another text in the keychain is parsed anew.
struct KeptKey {
  std::mutex mutex;
  std::string text;
  std::shared_future<Key> key;
};

KeptKey& Kept() {
  // Never destroyed: a key freed after OpenSSL's own clean-up at exit would touch freed tables.
  static KeptKey* kept = new KeptKey;
  // A key still being read ahead at exit is waited for before OpenSSL's own clean-up: the client sets
  // OpenSSL up before any payment, so that clean-up runs after this. A key left for its first order is not read.
  static const struct WaitAtExit {
    ~WaitAtExit() {
      std::shared_future<Key> key;
      {
        std::lock_guard<std::mutex> lock(kept->mutex);
        key = kept->key;
      }
      if (key.valid() && key.wait_for(std::chrono::seconds(0)) != std::future_status::deferred) key.wait();
    }
  } waitAtExit;
  return *kept;
}

std::shared_future<Key> KeyOf(const std::string& pkcs8Base64, std::launch how) {
  KeptKey& kept = Kept();
  std::lock_guard<std::mutex> lock(kept.mutex);
  if (!kept.key.valid() || kept.text != pkcs8Base64) {
    OPENSSL_cleanse(kept.text.data(), kept.text.size());
    kept.text = pkcs8Base64;
    kept.key = std::async(how, [pkcs8Base64, ahead = how == std::launch::async] {
                 if (ahead) engine::EnsureSpareSignalStack();
                 return Parse(pkcs8Base64, ahead);
               }).share();
  }
  return kept.key;
}

}  // namespace

AlipaySettings& AliPaySettings() {
  static AlipaySettings settings;
  return settings;
}

std::string AliPayOrderModel::description() const {
  std::string text;
  if (partner) Pair(text, "partner", *partner);
  const std::pair<const char*, const std::optional<std::string>*> rest[] = {
      {"seller_id", &seller},        {"out_trade_no", &tradeNO},    {"subject", &productName},
      {"body", &productDescription}, {"total_fee", &amount},        {"notify_url", &notifyURL},
      {"service", &service},         {"payment_type", &paymentType}, {"_input_charset", &inputCharset},
      {"it_b_pay", &itBPay},         {"show_url", &showUrl},        {"sign_date", &rsaDate},
      {"app_id", &appID}};
  // Every pair after partner's has its "&", even when no partner comes first.
  for (const auto& [name, value] : rest) {
    if (!*value) continue;
    text += "&";
    Pair(text, name, **value);
  }
  for (const auto& [name, value] : extraParams) {
    text += "&";
    Pair(text, name.c_str(), value);
  }
  return text;
}

bool AliPayOrderModel::valuesAreSafe() const {
  auto safe = [](const std::string& v) { return v.find('"') == std::string::npos && v.find('&') == std::string::npos; };
  for (const std::optional<std::string>* v : {&partner, &seller, &tradeNO, &productName, &productDescription, &amount,
                                               &notifyURL, &service, &paymentType, &inputCharset, &itBPay, &showUrl,
                                               &rsaDate, &appID})
    if (*v && !safe(**v)) return false;
  for (const auto& [name, value] : extraParams)
    if (!safe(name) || !safe(value)) return false;
  return true;
}

std::optional<std::string> AliPayforPay::getURLSchemes() {
  const std::optional<std::string> types = device::DeviceIdentity::Current().Info("CFBundleURLTypes");
  if (!types) return std::nullopt;
  const nlohmann::json list = nlohmann::json::parse(*types, nullptr, false);
  if (!list.is_array() || list.empty() || !list[0].is_object()) return std::nullopt;
  const nlohmann::json& schemes = list[0].value("CFBundleURLSchemes", nlohmann::json());
  if (!schemes.is_array() || schemes.empty() || !schemes[0].is_string()) return std::nullopt;
  return schemes[0].get<std::string>();
}

std::optional<std::string> AliPayforPay::SignOrderText(const std::string& text, const std::string& pkcs8Base64) {
  const Key key = KeyOf(pkcs8Base64, std::launch::deferred).get();
  if (!key) return std::nullopt;
  const std::optional<std::string> signature = Sign(text, key.get());
  if (!signature) return std::nullopt;
  return UrlEscape(Base64Encode(*signature));
}

void AliPayforPay::PrepareMerchantKey() {
  if (AliPaySettings().beforeKeyReadAhead) AliPaySettings().beforeKeyReadAhead();
  const std::optional<std::string> key = device::Keychain::Shared().Find(kAlipayKeyService, kAlipayKeyAccount);
  if (key) KeyOf(*key, std::launch::async);
}

std::string AliPayforPay::SignedOrderText(const std::string& orderText, const std::string& escapedSign) {
  std::string text = orderText;
  text += "&";
  Pair(text, "sign", escapedSign);
  text += "&";
  Pair(text, "sign_type", "RSA");
  return text;
}

bool AliPayforPay::AliPayforPayfromSDKWithOrderId(const std::string& orderId, const std::string& productName,
                                                  const std::string& productDesc, const std::string& amount,
                                                  const std::string& callbackUrl, Callback callback) {
  AliPayCallbackBlock = callback;
  AliPayOrderModel order;
  order.partner = AliPaySettings().partner;
  order.seller = AliPaySettings().partner;
  order.tradeNO = orderId;
  order.productName = productDesc;
  order.productDescription = productName;
  order.amount = amount;
  order.notifyURL = callbackUrl;
  order.service = "mobile.securitypay.pay";
  order.paymentType = "1";
  order.inputCharset = "utf-8";
  order.itBPay = "30m";
  order.showUrl = AliPaySettings().showUrl;
  const std::optional<std::string> scheme = getURLSchemes();
  if (!scheme || scheme->empty()) {
    SdkWarn("the app declares no URL scheme: no Alipay payment");
    return false;
  }
  if (!order.valuesAreSafe()) {
    SdkWarn("an Alipay order value holds a double quote or \"&\": the order is refused");
    return false;
  }
  const std::string orderText = order.description();
  const std::optional<std::string> key = device::Keychain::Shared().Find(kAlipayKeyService, kAlipayKeyAccount);
  const std::optional<std::string> sign = key ? SignOrderText(orderText, *key) : std::nullopt;
  if (!sign) {
    SdkWarn(key ? "the merchant key cannot sign: no Alipay payment" : "no merchant key in the keychain: no Alipay payment");
    return false;
  }
  device::AlipayKit::payOrder(SignedOrderText(orderText, *sign), *scheme,
                              [callback](const device::AlipayKit::Result& result) {
                                auto it = result.find("resultStatus");
                                const std::string status = it == result.end() ? "" : it->second;
                                if (callback) callback(status == "9000", status);
                                nlohmann::json shown = nlohmann::json::object();
                                for (const auto& [name, value] : result) shown[name] = value;
                                SdkLog("alipay result = " + JsonText(shown));
                              });
  return true;
}

}  // namespace platform_sdk
