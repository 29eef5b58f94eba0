#include "platform_sdk/pay/payment_api.h"

#include <openssl/rand.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>

#include "device/device_identity.h"
#include "device/main_queue.h"
#include "platform_sdk/account/des_encrypt.h"
#include "platform_sdk/account/http_client.h"

namespace platform_sdk {
namespace {

constexpr const char* kAlphabet = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::unique_ptr<VXQuillmoorPaymentAPIClient>& ClientSlot() {
  static std::unique_ptr<VXQuillmoorPaymentAPIClient> client;
  return client;
}
std::mutex& ClientMutex() {
  static std::mutex mutex;
  return mutex;
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Names keep "[" and "]" as they are; the rest is escaped as a query value.
std::string EscapeName(const std::string& name) {
  std::string out = UrlEscape(name);
  for (const auto& [escaped, plain] : {std::pair{"%5B", "["}, std::pair{"%5D", "]"}})
    for (size_t at = out.find(escaped); at != std::string::npos; at = out.find(escaped, at + 1)) out.replace(at, 3, plain);
  return out;
}

// "+" to spaces and percent escapes decoded; none for a malformed escape or a result that is not UTF-8.
std::optional<std::string> FormDecode(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      auto hex = [&text](size_t at) { return at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); };
      if (!hex(i + 1) || !hex(i + 2)) return std::nullopt;
      out.push_back(static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  if (!IsValidUtf8(out)) return std::nullopt;
  return out;
}

bool CarriesCard(const PaymentForm& form) { return form.count("cardNo") != 0 || form.count("cardPwd") != 0; }

// The form as the debug log shows it: card data and the key token masked.
std::string LoggedForm(const PaymentForm& form) {
  nlohmann::json shown = nlohmann::json::object();
  for (const auto& [name, value] : form)
    shown[name] = (name == "cardNo" || name == "cardPwd" || name == "key") ? std::string("***") : value;
  return JsonText(shown);
}

void Send(const char* operation, const char* path, const std::string& gameId, PaymentForm fields,
          const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure,
          VXQuillmoorPaymentAPIClient::Cookies cookies = VXQuillmoorPaymentAPIClient::Cookies::kStored) {
  fields["key"] = VXQuillmoorPayment::vxGenerateKeyWithGameID(gameId);
  for (const auto& [name, value] : externParam) fields[name] = value;
  if (SdkSwitches().isDebug) SdkLog(std::string(operation) + " : " + LoggedForm(fields));
  VXQuillmoorPaymentAPIClient& client = VXQuillmoorPaymentAPIClient::sharedClient();
  if (CarriesCard(fields) && !MayCarryCredentials(client.baseUrl() + path)) {
    SdkWarn(std::string("refused to send card data over plain http (") + path + ")");
    device::MainQueue::Post([failure] {
      if (failure) failure({kUrlSecureConnectionRequired, "card data needs a secure connection"});
    });
    return;
  }
  client.postPath(
      path, fields, cookies,
      [success](const std::string& body) {
        const nlohmann::json reply = VXQuillmoorPayment::vxUrlDecodeForPaymentWithJSONData(body);
        if (success) success(reply);
      },
      [failure](const HttpError& error) {
        if (failure) failure(error);
      });
}

PaymentForm Charging(const std::string& passportName, const std::string& gatewayId, const std::string& gameId,
                     const std::string& chargeMoney) {
  return {{"passportName", passportName}, {"gatewayId", gatewayId}, {"gameId", gameId}, {"chargeMoney", chargeMoney}};
}

// The charging requests of one amount, told apart by path and "method".
void Charge(const char* operation, const char* path, const char* method, const std::string& passportName,
            const std::string& gatewayId, const std::string& gameId, const std::string& chargeMoney,
            const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  PaymentForm form = Charging(passportName, gatewayId, gameId, chargeMoney);
  form["method"] = method;
  Send(operation, path, gameId, std::move(form), externParam, std::move(success), std::move(failure));
}

}  // namespace

PaymentSettings& PaySettings() {
  static PaymentSettings settings;
  return settings;
}

VXQuillmoorPaymentAPIClient::VXQuillmoorPaymentAPIClient(std::string baseUrl)
    : base_(std::move(baseUrl)), cookies_(std::make_shared<std::map<std::string, std::string>>()) {}

VXQuillmoorPaymentAPIClient& VXQuillmoorPaymentAPIClient::sharedClient() {
  std::lock_guard<std::mutex> lock(ClientMutex());
  if (!ClientSlot()) {
    const std::string base = SdkSwitches().isOnline ? PaySettings().online : PaySettings().test;
    if (SdkSwitches().isDebug) SdkLog("pay baseUrl :  " + base);
    ClientSlot() = std::make_unique<VXQuillmoorPaymentAPIClient>(base);
  }
  return *ClientSlot();
}

void VXQuillmoorPaymentAPIClient::ResetShared() {
  std::lock_guard<std::mutex> lock(ClientMutex());
  ClientSlot().reset();
}

void VXQuillmoorPaymentAPIClient::postPath(const std::string& path, const PaymentForm& form, BodySuccess success,
                                           PaymentFailure failure) {
  postPath(path, form, Cookies::kStored, std::move(success), std::move(failure));
}

std::string VXQuillmoorPaymentAPIClient::cookieHeader() const {
  std::string header;
  for (const auto& [name, value] : *cookies_) header += (header.empty() ? "" : "; ") + name + "=" + value;
  return header;
}

void VXQuillmoorPaymentAPIClient::postPath(const std::string& path, const PaymentForm& form, Cookies cookies,
                                           BodySuccess success, PaymentFailure failure) {
  engine::DownloadRequest request;
  request.url = base_ + path;
  request.post = true;
  request.headers.push_back("Accept: application/json");
  request.headers.push_back("Accept-Language: " + AcceptLanguage());
  request.headers.push_back("User-Agent: " + UserAgent());
  request.body = VXQuillmoorPayment::FormBody(form);
  request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
  if (cookies == Cookies::kNewSession) cookies_->clear();
  else if (const std::string jar = cookieHeader(); !jar.empty()) request.headers.push_back("Cookie: " + jar);
  // The production host's certificate must carry a shipped key.
  const bool pinned = IsPinnedAddress(base_, PaySettings().productionHost);
  SendHttp(std::move(request), [jar = cookies_, success, failure](const engine::DownloadResult& result) {
    for (const std::string& line : result.headers) {
      const size_t colon = line.find(':');
      if (colon == std::string::npos || Lower(line.substr(0, colon)) != "set-cookie") continue;
      std::string pair = line.substr(colon + 1);
      pair = pair.substr(0, pair.find(';'));
      const size_t from = pair.find_first_not_of(" \t");
      if (from == std::string::npos) continue;
      pair = pair.substr(from);
      const size_t eq = pair.find('=');
      if (eq == 0 || eq == std::string::npos) continue;
      (*jar)[pair.substr(0, eq)] = pair.substr(eq + 1);
    }
    if (result.error.empty() && result.status >= 200 && result.status < 300) {
      if (success) success(result.bytes);
      return;
    }
    if (failure) failure(ErrorOf(result));
  }, pinned);
}

std::string VXQuillmoorPaymentAPIClient::AcceptLanguage() {
  std::string header;
  const std::vector<std::string>& languages = device::DeviceIdentity::Current().preferredLanguages;
  for (size_t i = 0; i < languages.size(); ++i) {
    const float quality = 1.0f - 0.1f * static_cast<float>(i);
    char weight[16];
    std::snprintf(weight, sizeof weight, "%0.1g", static_cast<double>(quality));
    header += (header.empty() ? "" : ", ") + languages[i] + ";q=" + weight;
    if (quality <= 0.5f) break;
  }
  return header;
}

std::string VXQuillmoorPaymentAPIClient::UserAgent() {
  const device::DeviceIdentity& d = device::DeviceIdentity::Current();
  // The application's name as the information list gives it, else its bundle's.
  const std::string name =
      d.Info("CFBundleExecutable").value_or(d.Info("CFBundleName").value_or(d.Info("CFBundleIdentifier").value_or("")));
  const std::string version =
      d.Info("CFBundleShortVersionString").value_or(d.Info("CFBundleVersion").value_or(""));
  char scale[32];
  std::snprintf(scale, sizeof scale, "%0.2f", static_cast<double>(d.screenScale));
  return name + "/" + version + " (" + d.model + "; iOS " + d.systemVersion + "; Scale/" + scale + ")";
}

std::string VXQuillmoorPayment::FormBody(const PaymentForm& form) {
  std::vector<std::pair<std::string, std::string>> pairs(form.begin(), form.end());
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
  std::string body;
  for (const auto& [name, value] : pairs) {
    if (!body.empty()) body += "&";
    body += EscapeName(name) + "=" + UrlEscape(value);
  }
  return body;
}

std::string VXQuillmoorPayment::vxGenerateStringWithLength(int count) {
  // One draw for the whole text, four bytes a character.
  std::vector<uint32_t> draws(static_cast<size_t>(std::max(count, 0)));
  if (!draws.empty() &&
      RAND_bytes(reinterpret_cast<unsigned char*>(draws.data()), static_cast<int>(draws.size() * sizeof(uint32_t))) != 1)
    SdkWarn("the random source failed");
  std::string out;
  out.reserve(draws.size());
  for (const uint32_t r : draws) out.push_back(kAlphabet[r % 62]);
  return out;
}

std::string VXQuillmoorPayment::vxGenerateKeyWithGameID(const std::string& gameId) {
  const int64_t seconds = NowMs() / 1000;
  const std::string nonce = vxGenerateStringWithLength(32);
  const std::string key = vxGenerateStringWithLength(8);
  return VXDesEncrypt::encryptWithText(gameId + ":" + std::to_string(seconds) + ":" + nonce, key).value_or("");
}

nlohmann::json VXQuillmoorPayment::vxUrlDecodeForPaymentWithJSONData(const std::string& body) {
  if (!IsValidUtf8(body)) return nlohmann::json::object();
  if (SdkSwitches().isDebug) SdkLog("pay reply : " + body);
  const std::optional<std::string> text = FormDecode(body);
  if (!text) return nlohmann::json::object();
  nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return nlohmann::json::object();
  return parsed;
}

std::optional<std::string> VXQuillmoorPayment::vxUrlDecodeForLink(const std::string& text) { return FormDecode(text); }

void VXQuillmoorPayment::requestForMobileCardSDKChargingWithPassportName(
    const std::string& passportName, const std::string& chargeChannel, const std::string& gatewayId,
    const std::string& gameId, const std::string& chargeMoney, const std::string& cardNo, const std::string& cardPwd,
    const std::string& orderId, const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  PaymentForm form = Charging(passportName, gatewayId, gameId, chargeMoney);
  form["method"] = "mobileCardCharging";
  form["chargeChannel"] = chargeChannel;
  form["cardNo"] = cardNo;
  form["cardPwd"] = cardPwd;
  form["orderId"] = orderId;
  Send("requestForMobileCardSDKCharging", VXMobileCardSDKChargingPath, gameId, std::move(form), externParam,
       std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForCheckChargeStateWithOrderId(const std::string& orderId, const std::string& gameId,
                                                               const PaymentForm& externParam,
                                                               PaymentSuccess success, PaymentFailure failure) {
  Send("requestForCheckChargeState", VXCheckChargeStatePath, gameId,
       {{"method", "checkChargeState"}, {"orderId", orderId}}, externParam, std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForqmCardSDKChargingWithPassportName(
    const std::string& passportName, const std::string& gatewayId, const std::string& gameId,
    const std::string& cardNo, const std::string& cardPwd, const PaymentForm& externParam, PaymentSuccess success,
    PaymentFailure failure) {
  Send("requestForqmCardSDKCharging", VXqmCardSDKChargingPath, gameId,
       {{"method", "qmCardCharging"},
        {"passportName", passportName},
        {"gatewayId", gatewayId},
        {"gameId", gameId},
        {"cardNo", cardNo},
        {"cardPwd", cardPwd}},
       externParam, std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForAlipaySDKChargingWithPassportName(
    const std::string& passportName, const std::string& gatewayId, const std::string& gameId,
    const std::string& chargeMoney, const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  Charge("requestForAlipaySDKCharging", VXAlipaySDKChargingPath, "charging", passportName, gatewayId, gameId, chargeMoney, externParam,
         std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForylSDKChargingWithPassportName(
    const std::string& passportName, const std::string& gatewayId, const std::string& gameId,
    const std::string& chargeMoney, const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  Charge("requestForylSDKCharging", VXylSDKChargingPath, "charging", passportName, gatewayId, gameId, chargeMoney, externParam,
         std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForGetGameRatioWithGameId(const std::string& gameId, const std::string& channelId,
                                                          const PaymentForm& externParam, PaymentSuccess success,
                                                          PaymentFailure failure) {
  Send("requestForGetGameRatio", VXGameRatioPath, gameId,
       {{"method", "gameRatio"}, {"gameId", gameId}, {"channelId", channelId}}, externParam, std::move(success),
       std::move(failure));
}

void VXQuillmoorPayment::requestForMoNineSDKChargingWithGameId(const std::string& gameId,
                                                               const std::string& gatewayId,
                                                               const std::string& chargeMoney,
                                                               const std::string& passportName,
                                                               const PaymentForm& externParam,
                                                               PaymentSuccess success, PaymentFailure failure) {
  Charge("requestForMoNineSDKCharging", VXMoNineSDKChargingPath, "moNineSDKCharging", passportName, gatewayId, gameId, chargeMoney, externParam,
         std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForQueryChargingResultWithPassportName(
    const std::string& passportName, const std::string& gameId, const std::string& pageIndex,
    const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  // The server keeps the page position in the session "begin" opens.
  const auto cookies = pageIndex == "begin" ? VXQuillmoorPaymentAPIClient::Cookies::kNewSession
                                            : VXQuillmoorPaymentAPIClient::Cookies::kStored;
  Send("requestForQueryChargingResult", VXQueryChargingResultPath, gameId,
       {{"method", "query"}, {"passportName", passportName}, {"gameId", gameId}, {"pageIndex", pageIndex}},
       externParam, std::move(success), std::move(failure), cookies);
}

void VXQuillmoorPayment::requestForIOSAlipaySDKChargingWithPassportName(
    const std::string& passportName, const std::string& gatewayId, const std::string& gameId,
    const std::string& chargeMoney, const PaymentForm& externParam, PaymentSuccess success, PaymentFailure failure) {
  Charge("requestForIOSAlipaySDKCharging", VXIOSAlipaySDKChargingPath, "alipayCharging", passportName, gatewayId, gameId, chargeMoney, externParam,
         std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForIOSMoNineSDKChargingWithGameId(const std::string& gameId,
                                                                  const std::string& gatewayId,
                                                                  const std::string& chargeMoney,
                                                                  const std::string& passportName,
                                                                  const PaymentForm& externParam,
                                                                  PaymentSuccess success, PaymentFailure failure) {
  Charge("requestForIOSMoNineSDKCharging", VXIOSMoNineSDKChargingPath, "moNineCharging", passportName, gatewayId, gameId, chargeMoney, externParam,
         std::move(success), std::move(failure));
}

void VXQuillmoorPayment::requestForIOSReceipt(const AppStoreReceipt& r, const PaymentForm& externParam,
                                              PaymentSuccess success, PaymentFailure failure) {
  Send("requestForIOSReceipt", VXIOSReceiptPath, r.gameId,
       {{"method", "appStoreReceipt"},
        {"passportName", r.passportName},
        {"gatewayId", r.gatewayId},
        {"gameId", r.gameId},
        {"transactionId", r.transactionId},
        {"productId", r.productId},
        {"receipt", r.receipt},
        {"notifyUrl", r.notifyUrl}},
       externParam, std::move(success), std::move(failure));
}

}  // namespace platform_sdk
