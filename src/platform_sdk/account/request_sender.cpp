/*
 * Turns a list of fields into a GET, a form POST or a multipart POST, sends it through SendHttp
 * and reduces the outcome to one optional text for the callback. The static builders only make
 * strings and can be used without an instance.
 */
#include "platform_sdk/account/request_sender.h"

#include "device/phone_system.h"
#include "platform_sdk/account/http_client.h"

namespace platform_sdk {

// Reachability is read once, here; sendMessage goes by this stored value for the object's whole
// life.
QMNetworkManager::QMNetworkManager() : network_(isNetworkEnabled()) {}

bool QMNetworkManager::isNetworkEnabled() { return device::PhoneSystem::internetReachable(); }

std::string QMNetworkManager::FormText(const FormFields& params) {
  std::string text;
  for (const auto& [key, value] : params) {
    // Each field adds at least "=", so the text is empty only before the first: a=1 and b=2 give
    // "a=1&b=2".
    if (!text.empty()) text += "&";
    text += UrlEscape(key) + "=" + UrlEscape(value);
  }
  return text;
}

std::string QMNetworkManager::QueryUrl(const std::string& baseUrl, const FormFields& params) {
  if (params.empty()) return baseUrl;
  // "report" with a=2 becomes "report?a=2", and "report?x=1" becomes "report?x=1&a=2".
  return baseUrl + (baseUrl.find('?') == std::string::npos ? "?" : "&") + FormText(params);
}

std::string QMNetworkManager::MultipartBody(const FormFields& params, const FormFields& files) {
  const std::string delimiter = std::string("--") + kBoundary + "\r\n";
  std::string body;
  for (const auto& [key, value] : params)
    body += delimiter + "Content-Disposition: form-data;name=\"" + key + "\"\r\n\r\n" + value + "\r\n";
  for (const auto& [name, bytes] : files)
    body += delimiter + "Content-Disposition: form-data;name=\"file\";filename=\"" + name +
            ".jpg\"\r\nContent-Type:image/jpeg\r\n\r\n" + bytes + "\r\n";
  // The closing delimiter ends in two more dashes; without it a receiver takes the body as cut
  // short.
  body += std::string("--") + kBoundary + "--\r\n";
  return body;
}

void QMNetworkManager::sendMessage(const std::string& baseUrl, const FormFields& params, int method, Finish finish,
                                   const FormFields& files) {
  if (!network_) {
    SdkLog("no network: the report to " + baseUrl + " is dropped");
    return;
  }
  engine::DownloadRequest request;
  request.keepErrorBody = true;
  switch (method) {
    case kGet:
      request.url = QueryUrl(baseUrl, params);
      break;
    case kPost:
      request.url = baseUrl;
      request.post = true;
      request.body = FormText(params);
      request.contentType = "application/x-www-form-urlencoded";
      break;
    case kMultipart:
      request.url = baseUrl;
      request.post = true;
      request.body = MultipartBody(params, files);
      request.contentType = std::string("multipart/form-data; boundary=") + kBoundary;
      break;
    // An unknown method sends nothing and never calls `finish`.
    default:
      return;
  }
  SendHttp(std::move(request), [finish](const engine::DownloadResult& result) {
    std::optional<std::string> reply;
    // An error status that came with a body counts as a reply, so the server's own message wins
    // over the error text.
    if (result.error.empty() || (result.status >= 300 && !result.bytes.empty())) {
      // Bytes that are not UTF-8 leave the reply as none.
      if (IsValidUtf8(result.bytes)) reply = result.bytes;
    } else {
      reply = "------NET WORK ERROR:" + result.error + "------";
    }
    if (finish) finish(reply);
  });
}

}  // namespace platform_sdk
