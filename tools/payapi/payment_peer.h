#pragma once
// A scripted peer of the payment web service on 127.0.0.1. It answers the
// charging paths ("<base>alipaySDKCharging.do", "ylSDKCharging.do",
// "mobileCardSDKCharging.do", "configSDKCharging.do", "iosSDKCharging.do",
// "moNineSDKCharging.do", "queryChargingResult.do") by their "method" field
// as the service would, with replies written as form-escaped JSON: orders
// for Alipay and UnionPay, accepted card orders, the exchange ratio, the MO9
// pay page's address, App Store receipts taken once per transaction, and the
// player's records a page at a time in a session that "begin" opens (its
// cookie) and "next" goes on in; each order it makes is the newest of those
// records. It serves the MO9 pay page too (GET "/mo9/pay.html?order=N",
// whose link "mo9PayButton" pays the order with GET "/mo9/pay.do?order=N"):
// a paid order's record turns to paid and its listener hears of it once, as
// the game's server would. An order is recorded pending (deal_state 3) when
// it is made and paid (1) only when it is: a game card at its charge, an
// Alipay or UnionPay order at its notify (POST "<base>notify/alipay" with
// "out_trade_no", "total_fee" and "trade_status" "TRADE_SUCCESS" or
// "TRADE_FINISHED"; "<base>notify/unionpay" with the trade number it gave,
// "tn", or "out_trade_no" and the amount in fen, "txnAmt"), a MO9 order on
// its page; a phone card's order stays with the card's third party. A notify
// pays only an order of its wallet's way, for the order's amount, as the
// merchant's server checks it. Scripted replies come first. It records
// every request and stops by itself after its lifetime. The log names
// fields only, never their values.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace payapi {

struct PayRequest {
  std::string path;  // without the base: "alipaySDKCharging.do"
  std::vector<std::pair<std::string, std::string>> fields;  // decoded form fields, in the order sent
  std::string body;
  std::string contentType;
  std::string accept;
  std::string acceptLanguage, userAgent;
  std::string cookie;  // the "Cookie" header ("" when none)
  std::string Field(const std::string& name) const;
};

struct PayReply {
  int status = 200;
  std::string body;  // sent as it stands
  int delayMs = 0;
};

// An order paid on a page of the service, as it tells the game's server.
struct PaidOrder {
  std::string order, amount, passportName, gatewayId, gameId;
};

// An App Store receipt the service has taken.
struct CreditedReceipt {
  std::string passportName, productId, transactionId, gatewayId;
};

struct PayScript {
  // Scripted replies by "<path> <method>", given in turn before the usual answer.
  std::map<std::string, std::deque<PayReply>> replies;
  std::vector<std::string> records;  // JSON objects, newest first
  size_t pageSize = 10;
  std::string ratio = "1:10";
  double lifetimeSeconds = 0;
};

// The text form: one line each, "#" starts a comment.
//   reply PATH METHOD [status=N] [delay=MS] JSON   (sent form-escaped)
//   raw PATH METHOD [status=N] [delay=MS] BODY     (sent as it stands)
//   record JSON                                    (a recharge record)
//   pagesize N
//   ratio R1:R2
//   lifetime SECONDS
bool ParsePayScript(const std::string& text, PayScript* script, std::string* error);

// JSON written as the service writes its replies: percent-escaped, spaces as "+".
std::string FormEscape(const std::string& text);

class PaymentPeer {
 public:
  struct Options {
    int port = 0;
    std::string base = "/";
    double lifetimeSeconds = 30;
    bool logRequests = false;
  };
  explicit PaymentPeer(Options options, PayScript script = {});
  ~PaymentPeer();
  PaymentPeer(const PaymentPeer&) = delete;
  PaymentPeer& operator=(const PaymentPeer&) = delete;

  bool Start(std::string* error = nullptr);
  void Stop();
  void Join();
  int port() const { return port_; }
  // "http://127.0.0.1:<port><base>".
  std::string BaseUrl() const;

  void Reply(const std::string& path, const std::string& method, PayReply reply);
  void AddRecord(const std::string& json);
  std::vector<PayRequest> requests() const;
  // The requests of one path and method, in order.
  std::vector<PayRequest> requests(const std::string& path, const std::string& method) const;
  bool WaitForRequests(const std::string& path, const std::string& method, size_t n, int timeoutMs) const;
  std::vector<CreditedReceipt> credited() const;
  // Called (on the peer's thread) once for each order paid on its pay page.
  void OnPaid(std::function<void(const PaidOrder&)> listener);
  std::vector<PaidOrder> paid() const;
  // The deal_state of an order's record (none when there is no such record).
  std::optional<int> DealState(const std::string& order) const;

  static constexpr int kPaidState = 1;
  static constexpr int kPendingState = 3;

 private:
  struct Impl;
  // Status, body and header lines of the answer (under mutex_).
  struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    int delayMs = 0;
  };
  Answer AnswerFor(const PayRequest& request);
  // Turns the order's record to paid (under mutex_); false when there is none.
  bool MarkPaid(const std::string& order);
  // A wallet's notify: pays the order it names when that is an order of the
  // wallet's way for the amount it paid (under mutex_).
  bool NotifiedPaid(const PayRequest& request);
  // The MO9 pages; `paid` is set when this request paid an order.
  Answer PageFor(const PayRequest& request, std::optional<PaidOrder>* paid);

  Options options_;
  std::unique_ptr<Impl> impl_;
  // Set once the server listens, when its threads may already answer (the orders' pages name it).
  std::atomic<int> port_{0};
  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  PayScript script_;
  std::vector<PayRequest> requests_;
  std::vector<CreditedReceipt> credited_;
  std::map<std::string, PaidOrder> mo9Orders_;  // made, by order number
  std::map<std::string, std::string> tradeNumbers_;  // UnionPay's trade numbers given, to their orders
  struct Sold {
    std::string way;  // "alipay", "unionpay", "phonecard", "gamecard", "mo9"
    std::string amount;
  };
  std::map<std::string, Sold> orders_;  // made, by order number
  std::vector<PaidOrder> paid_;
  std::function<void(const PaidOrder&)> onPaid_;
  std::map<std::string, size_t> sessions_;  // session id to the next record's position
  int next_order_ = 1;
  int next_session_ = 1;
};

}  // namespace payapi
