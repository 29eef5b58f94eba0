#pragma once
// `QMNetworkManager`: one fire-and-forget request (the SDK's reports), GET
// with the fields as a query or POST of them as a form, the reply body (or
// an error text) handed to the finish callback on the main thread. Every
// name and value is escaped, and a GET joins its fields to an address that
// already has a query with "&". Reports are statistics: without a network
// they are dropped with a log line, no alert and no callback.
#include <functional>
#include <string>

#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

class QMNetworkManager {
 public:
  using Finish = std::function<void(const std::optional<std::string>& reply)>;
  enum Method { kGet = 0, kPost = 1, kMultipart = 2 };

  QMNetworkManager();
  bool isNetworkConnect() const { return network_; }
  static bool isNetworkEnabled();
  // The fields in their given order. Method 2 builds a multipart form of the
  // fields and `files` (name to JPEG bytes).
  void sendMessage(const std::string& baseUrl, const FormFields& params, int method, Finish finish,
                   const FormFields& files = {});

  // The address a GET goes to, and the form text of the fields.
  static std::string QueryUrl(const std::string& baseUrl, const FormFields& params);
  static std::string FormText(const FormFields& params);
  static std::string MultipartBody(const FormFields& params, const FormFields& files);
  static constexpr const char* kBoundary = "WebKitFormBoundaryDgoCwJKTBzLNLnTn";

 private:
  bool network_;
};

}  // namespace platform_sdk
