#pragma once
// The payment kits of the phone's wallets: the Alipay kit (a signed order
// text and the app's URL scheme in, a result dictionary whose "resultStatus"
// is "9000" when paid) and the UnionPay plugin (a trade number and a mode
// in, "success", "fail" or "cancel" out). Each keeps every call and answers
// with its scripted result on the main run loop, never inside the call. A
// payment made is told first to the merchant's server, as the wallets' own
// servers tell it (a form POST to its notify address, answered "success"): the
// result reaches the app only once that notify has ended, taken or not (one
// that fails is logged and changes nothing else).
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace device {

class AlipayKit {
 public:
  struct Order {
    std::string orderText;
    std::string scheme;
  };
  using Result = std::map<std::string, std::string>;
  // The result status of every payment from now on ("9000" at first). A
  // "9000" payment notifies the order's "notify_url" with its "out_trade_no"
  // (and "trade_status" "TRADE_SUCCESS", "total_fee").
  static void SetResultStatus(std::string status);
  static void payOrder(const std::string& orderText, const std::string& scheme, std::function<void(const Result&)> done);
  static std::vector<Order> orders();
  static void Reset();
  // The name="value" pairs of an order text, joined by "&" (quotes taken off).
  static std::map<std::string, std::string> OrderFields(const std::string& orderText);
};

class UnionPayPlugin {
 public:
  struct Start {
    std::string tradeNumber;
    std::string mode;
  };
  // The result of every payment from now on ("success" at first).
  static void SetResult(std::string result);
  // The merchant's address the plugin's server notifies of a "success" payment
  // (with "tn", the trade number, and "respCode" "00"); none at first and after
  // Reset: no notify.
  static void SetNotifyUrl(std::string url);
  // True when the plugin took the payment (a trade number and a mode are given).
  static bool startPay(const std::string& tradeNumber, const std::string& mode,
                       std::function<void(const std::string& result)> done);
  static std::vector<Start> starts();
  static void Reset();
};

}  // namespace device
