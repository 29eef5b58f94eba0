#include "device/pay_kits.h"

#include <memory>
#include <mutex>
#include <utility>

#include "codec/url_escape.h"
#include "device/main_queue.h"
#include "engine/debug.h"
#include "engine/http_worker.h"

namespace device {
namespace {

struct Kits {
  std::string alipayStatus = "9000";
  std::vector<AlipayKit::Order> orders;
  std::string unionPayResult = "success";
  std::string unionPayNotifyUrl;
  std::vector<UnionPayPlugin::Start> starts;
  unsigned generation = 0;
};

Kits& K() {
  static Kits kits;
  return kits;
}

void Later(std::function<void()> work) {
  MainQueue::Post([generation = K().generation, work = std::move(work)] {
    if (generation == K().generation) work();
  });
}

void ResetKits(void (*clear)(Kits&)) {
  const unsigned generation = K().generation + 1;
  clear(K());
  K().generation = generation;
}

// The wallet's server telling the merchant's server of a payment: a form POST
// to the merchant's notify address, answered "success" when it was taken.
// `then` runs on the main run loop once the notify has ended, whatever its end
// (with what went wrong, "" when it was taken), so that the app hears of a
// payment only after the merchant's server has.
class Notify final : public engine::HttpWorker::Transfer {
 public:
  Notify(engine::HttpRequest request, std::function<void(const std::string&)> then)
      : request_(std::move(request)), then_(std::move(then)) {}
  const engine::HttpRequest& httpRequest() const override { return request_; }
  bool Body(const char* data, std::size_t size) override {
    // The merchant's answer is a word; a long one is not read to its end.
    if (body_.size() + size > 256) return false;
    body_.append(data, size);
    return true;
  }
  void Ended(const engine::HttpEnd& end) override {
    std::string problem;
    if (!end.replied())
      problem = "failed: " + end.error;
    else if (end.status != 200)
      problem = "was not taken (HTTP " + std::to_string(end.status) + ")";
    else if (body_ != "success")
      problem = "was not taken (its answer was not \"success\")";
    MainQueue::Post([then = std::move(then_), problem] { then(problem); });
  }

 private:
  engine::HttpRequest request_;
  std::string body_;
  std::function<void(const std::string&)> then_;
};

engine::HttpWorker& NotifyWorker() {
  // The run loop the notifies end on outlives their worker.
  MainQueue::pending();
  // One at a time, in the order the payments were made.
  static engine::HttpWorker worker(1);
  return worker;
}

// Posts `fields` to `url` for `who`, then runs `work` on the main run loop
// (dropped when the kits were reset meanwhile).
void NotifyThen(const std::string& who, const std::string& url,
                const std::vector<std::pair<std::string, std::string>>& fields, std::function<void()> work) {
  engine::HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.contentType = "application/x-www-form-urlencoded; charset=utf-8";
  for (const auto& [name, value] : fields)
    request.body += (request.body.empty() ? "" : "&") + codec::UrlEscape(name, {.blankAsPlus = true}) + "=" +
                    codec::UrlEscape(value, {.blankAsPlus = true});
  // A merchant's server that does not answer holds the wallet's result back only this long.
  request.connectTimeoutSeconds = 5;
  request.stallTimeoutSeconds = 5;
  request.followRedirects = false;
  auto then = [generation = K().generation, who, url, work = std::move(work)](const std::string& problem) {
    // A failed notify changes nothing for the app: the wallet's result comes as it would.
    if (!problem.empty()) engine::Debug::LogWarning("device: the " + who + " notify to " + url + " " + problem);
    if (generation == K().generation) work();
  };
  NotifyWorker().Add(std::make_shared<Notify>(std::move(request), std::move(then)));
}

}  // namespace

std::map<std::string, std::string> AlipayKit::OrderFields(const std::string& orderText) {
  std::map<std::string, std::string> fields;
  size_t from = 0;
  while (from <= orderText.size()) {
    size_t end = orderText.find('&', from);
    if (end == std::string::npos) end = orderText.size();
    const std::string pair = orderText.substr(from, end - from);
    const size_t equals = pair.find('=');
    if (equals != std::string::npos && equals > 0) {
      std::string value = pair.substr(equals + 1);
      if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
      fields.emplace(pair.substr(0, equals), std::move(value));
    }
    from = end + 1;
  }
  return fields;
}

void AlipayKit::SetResultStatus(std::string status) { K().alipayStatus = std::move(status); }

void AlipayKit::payOrder(const std::string& orderText, const std::string& scheme,
                         std::function<void(const Result&)> done) {
  K().orders.push_back({orderText, scheme});
  const bool paid = K().alipayStatus == "9000";
  Result result{{"resultStatus", K().alipayStatus}, {"memo", ""}, {"result", paid ? orderText : ""}};
  auto answer = [done, result] {
    if (done) done(result);
  };
  const std::map<std::string, std::string> fields = OrderFields(orderText);
  const auto url = fields.find("notify_url");
  const auto trade = fields.find("out_trade_no");
  if (!paid || url == fields.end() || url->second.empty() || trade == fields.end()) {
    if (paid) engine::Debug::LogWarning("device: an Alipay order paid without a notify address or trade number");
    Later(std::move(answer));
    return;
  }
  std::vector<std::pair<std::string, std::string>> notify = {
      {"notify_type", "trade_status_sync"}, {"out_trade_no", trade->second}, {"trade_status", "TRADE_SUCCESS"}};
  if (const auto fee = fields.find("total_fee"); fee != fields.end()) notify.emplace_back("total_fee", fee->second);
  NotifyThen("Alipay", url->second, notify, std::move(answer));
}

std::vector<AlipayKit::Order> AlipayKit::orders() { return K().orders; }

void AlipayKit::Reset() {
  ResetKits([](Kits& k) {
    k.alipayStatus = "9000";
    k.orders.clear();
  });
}

void UnionPayPlugin::SetResult(std::string result) { K().unionPayResult = std::move(result); }

void UnionPayPlugin::SetNotifyUrl(std::string url) { K().unionPayNotifyUrl = std::move(url); }

bool UnionPayPlugin::startPay(const std::string& tradeNumber, const std::string& mode,
                              std::function<void(const std::string&)> done) {
  K().starts.push_back({tradeNumber, mode});
  if (tradeNumber.empty() || mode.empty()) return false;
  auto answer = [done, result = K().unionPayResult] {
    if (done) done(result);
  };
  if (K().unionPayResult != "success" || K().unionPayNotifyUrl.empty()) {
    Later(std::move(answer));
    return true;
  }
  NotifyThen("UnionPay", K().unionPayNotifyUrl, {{"tn", tradeNumber}, {"respCode", "00"}}, std::move(answer));
  return true;
}

std::vector<UnionPayPlugin::Start> UnionPayPlugin::starts() { return K().starts; }

void UnionPayPlugin::Reset() {
  ResetKits([](Kits& k) {
    k.unionPayResult = "success";
    k.unionPayNotifyUrl.clear();
    k.starts.clear();
  });
}

}  // namespace device
