#pragma once
// The payment web service's client (`VXQuillmoorPayment`): one form POST per
// charging request, each with its "method", its fields and a fresh "key"
// token, the caller's extern parameters merged over them. The reply body is
// form-escaped JSON; the success callback always gets an object (empty when
// the body does not decode), the failure callback the transport error.
// Card numbers and card passwords never reach the log.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

inline constexpr const char* VXMobileCardSDKChargingPath = "mobileCardSDKCharging.do";
inline constexpr const char* VXCheckChargeStatePath = "mobileCardSDKCharging.do";
inline constexpr const char* VXqmCardSDKChargingPath = "mobileCardSDKCharging.do";
inline constexpr const char* VXAlipaySDKChargingPath = "alipaySDKCharging.do";
inline constexpr const char* VXylSDKChargingPath = "ylSDKCharging.do";
inline constexpr const char* VXGameRatioPath = "configSDKCharging.do";
inline constexpr const char* VXMoNineSDKChargingPath = "moNineSDKCharging.do";
inline constexpr const char* VXQueryChargingResultPath = "queryChargingResult.do";
inline constexpr const char* VXIOSAlipaySDKChargingPath = "iosSDKCharging.do";
inline constexpr const char* VXIOSMoNineSDKChargingPath = "iosSDKCharging.do";
// Where an App Store purchase's receipt goes before its transaction is finished.
inline constexpr const char* VXIOSReceiptPath = "iosSDKCharging.do";

// Where the payment service lives: production and test bases (ending in "/"),
// and the production host: over https a server of that host must present a
// key of the certificates shipped with the application.
struct PaymentSettings {
  std::string online = "https://pay.quillmoor.example/";
  std::string test = "http://127.0.0.1:18090/";
  std::string productionHost = "pay.quillmoor.example";
};
PaymentSettings& PaySettings();

// A request's form, and the extern parameters merged over it (by name).
using PaymentForm = std::map<std::string, std::string>;
using PaymentSuccess = std::function<void(const nlohmann::json& reply)>;
using PaymentFailure = std::function<void(const HttpError& error)>;

class VXQuillmoorPaymentAPIClient {
 public:
  using BodySuccess = std::function<void(const std::string& body)>;
  // How a request treats the client's session cookies: the stored ones go
  // with it and those it gets back are kept; or a new session, which forgets
  // the stored cookies, sends none and keeps those the reply sets.
  enum class Cookies { kStored, kNewSession };

  explicit VXQuillmoorPaymentAPIClient(std::string baseUrl);
  // The one client, made on first use with the base the isOnline switch chooses then.
  static VXQuillmoorPaymentAPIClient& sharedClient();
  // Forgets it (a new process in tests).
  static void ResetShared();

  const std::string& baseUrl() const { return base_; }
  // The form POST of `path` relative to the base, with the stored cookies.
  void postPath(const std::string& path, const PaymentForm& form, BodySuccess success, PaymentFailure failure);
  void postPath(const std::string& path, const PaymentForm& form, Cookies cookies, BodySuccess success,
                PaymentFailure failure);
  // The "Cookie" header value the next stored-cookie request sends ("" when none).
  std::string cookieHeader() const;
  // The default headers every request carries besides "Accept": the phone's
  // preferred languages, weighted down by a tenth each and stopping after the
  // one at half weight ("zh-Hans;q=1, en;q=0.9"), and the app and the phone
  // ("Palace/1.0 (iPhone7,2; iOS 8.1; Scale/2.00)").
  static std::string AcceptLanguage();
  static std::string UserAgent();

 private:
  void keepCookies(const std::vector<std::string>& headers);
  std::string base_;
  std::shared_ptr<std::map<std::string, std::string>> cookies_;
};

class VXQuillmoorPayment {
 public:
  static void requestForMobileCardSDKChargingWithPassportName(
      const std::string& passportName, const std::string& chargeChannel, const std::string& gatewayId,
      const std::string& gameId, const std::string& chargeMoney, const std::string& cardNo, const std::string& cardPwd,
      const std::string& orderId, const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure);
  static void requestForCheckChargeStateWithOrderId(const std::string& orderId, const std::string& gameId,
                                                    const PaymentForm& externParam, PaymentSuccess success,
                                                    PaymentFailure failure);
  static void requestForqmCardSDKChargingWithPassportName(const std::string& passportName,
                                                          const std::string& gatewayId, const std::string& gameId,
                                                          const std::string& cardNo, const std::string& cardPwd,
                                                          const PaymentForm& externParam, PaymentSuccess success,
                                                          PaymentFailure failure);
  static void requestForAlipaySDKChargingWithPassportName(const std::string& passportName,
                                                          const std::string& gatewayId, const std::string& gameId,
                                                          const std::string& chargeMoney,
                                                          const PaymentForm& externParam, PaymentSuccess success,
                                                          PaymentFailure failure);
  static void requestForylSDKChargingWithPassportName(const std::string& passportName, const std::string& gatewayId,
                                                      const std::string& gameId, const std::string& chargeMoney,
                                                      const PaymentForm& externParam, PaymentSuccess success,
                                                      PaymentFailure failure);
  static void requestForGetGameRatioWithGameId(const std::string& gameId, const std::string& channelId,
                                               const PaymentForm& externParam, PaymentSuccess success,
                                               PaymentFailure failure);
  static void requestForMoNineSDKChargingWithGameId(const std::string& gameId, const std::string& gatewayId,
                                                    const std::string& chargeMoney, const std::string& passportName,
                                                    const PaymentForm& externParam, PaymentSuccess success,
                                                    PaymentFailure failure);
  // "begin" starts a new session (the server keeps the position in it); "next" goes on in it.
  static void requestForQueryChargingResultWithPassportName(const std::string& passportName,
                                                            const std::string& gameId, const std::string& pageIndex,
                                                            const PaymentForm& externParam, PaymentSuccess success,
                                                            PaymentFailure failure);
  static void requestForIOSAlipaySDKChargingWithPassportName(const std::string& passportName,
                                                             const std::string& gatewayId, const std::string& gameId,
                                                             const std::string& chargeMoney,
                                                             const PaymentForm& externParam, PaymentSuccess success,
                                                             PaymentFailure failure);
  static void requestForIOSMoNineSDKChargingWithGameId(const std::string& gameId, const std::string& gatewayId,
                                                       const std::string& chargeMoney,
                                                       const std::string& passportName,
                                                       const PaymentForm& externParam, PaymentSuccess success,
                                                       PaymentFailure failure);
  // An App Store purchase for the server to check and credit: "result" "1:…"
  // when it has taken the receipt, "0:{message}" when it refuses it.
  struct AppStoreReceipt {
    std::string passportName, gatewayId, gameId, transactionId, productId, receipt, notifyUrl;
  };
  static void requestForIOSReceipt(const AppStoreReceipt& receipt, const PaymentForm& externParam,
                                   PaymentSuccess success, PaymentFailure failure);

  // The "key" token: Base64(key8 + DES-ECB-PKCS7(key8, "<gameId>:<unix seconds>:<nonce32>")).
  static std::string vxGenerateKeyWithGameID(const std::string& gameId);
  // `count` characters drawn from 0-9a-zA-Z with the system's cryptographic random source.
  static std::string vxGenerateStringWithLength(int count);
  // A reply body as an object: "+" is a space, percent escapes are UTF-8; anything else is {}.
  static nlohmann::json vxUrlDecodeForPaymentWithJSONData(const std::string& body);
  // "+" to spaces, then percent escapes decoded as UTF-8; none for a malformed escape.
  static std::optional<std::string> vxUrlDecodeForLink(const std::string& text);
  // The form as sent: pairs sorted by name without regard to case, names and
  // values percent-escaped ("[", "]" and "." stay in names), joined by "&".
  static std::string FormBody(const PaymentForm& form);
};

}  // namespace platform_sdk
