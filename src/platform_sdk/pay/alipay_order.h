#pragma once
// An Alipay order (`AliPayOrderModel`) written as the wallet's order text,
// and the payment (`AliPayforPay`): the order signed with the merchant's RSA
// key (PKCS #1 v1.5 over SHA-1) and handed to the phone's Alipay kit, whose
// result status ("9000": paid) goes to the caller.
//
// The merchant key is never shipped with the client: it is a setting kept in
// the phone's keychain (service kAlipayKeyService, account kAlipayKeyAccount)
// as the Base64 of its PKCS #8 form. The last key read is kept parsed in memory,
// with the text it came from: another text in the keychain is read anew.
// Order values holding a double quote or "&" would change the signed order,
// so such an order is refused.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform_sdk {

inline constexpr const char* kAlipayKeyService = "com.quillmoor.pay.alipay";
inline constexpr const char* kAlipayKeyAccount = "merchantPrivateKey";

struct AlipaySettings {
  std::string partner = "2088000000000000";
  std::string showUrl = "m.alipay.com";
  // What the phone does each time the merchant key is about to be read ahead (the pay
  // centre's open), on the main thread: a phone that provisions its own key checks it
  // there, so a run that takes no payment never touches the key. Nothing by default.
  std::function<void()> beforeKeyReadAhead;
};
AlipaySettings& AliPaySettings();

class AliPayOrderModel {
 public:
  std::optional<std::string> partner, seller, tradeNO, productName, productDescription, amount, notifyURL, service,
      paymentType, inputCharset, itBPay, showUrl, rsaDate, appID;
  std::vector<std::pair<std::string, std::string>> extraParams;

  // The order text: name="value" pairs of the fields set, in the wallet's order, each after the first behind "&".
  std::string description() const;
  // True when no value holds a double quote or "&".
  bool valuesAreSafe() const;
};

class AliPayforPay {
 public:
  using Callback = std::function<void(bool success, const std::string& resultStatus)>;

  // Builds, signs and starts the payment. False when none starts (no URL
  // scheme, no usable key, an unsafe value): then `callback` is never called.
  bool AliPayforPayfromSDKWithOrderId(const std::string& orderId, const std::string& productName,
                                      const std::string& productDesc, const std::string& amount,
                                      const std::string& callbackUrl, Callback callback);
  // The first URL scheme the app declares ("CFBundleURLSchemes" of its information list).
  static std::optional<std::string> getURLSchemes();
  // The escaped Base64 signature of `text` under a Base64 PKCS #8 RSA key; none when the key is unusable.
  static std::optional<std::string> SignOrderText(const std::string& text, const std::string& pkcs8Base64);
  // Reads the keychain's merchant key on a thread of its own, ahead of the first order; an
  // order signed before it is ready waits for it.
  static void PrepareMerchantKey();
  // The order text with its sign and sign_type pairs.
  static std::string SignedOrderText(const std::string& orderText, const std::string& escapedSign);

 private:
  Callback AliPayCallbackBlock;
};

}  // namespace platform_sdk
