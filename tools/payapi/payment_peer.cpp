#include "tools/payapi/payment_peer.h"

#include <nlohmann/json.hpp>

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <sstream>

#include "codec/url_escape.h"
#include "tools/peerkit/loopback_server.h"
#include "tools/peerkit/peer_program.h"
#include "tools/peerkit/script_lines.h"

namespace payapi {
namespace {

// "result" with a text, as the service writes it.
std::string Result(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '"' || c == '\\') escaped.push_back('\\');
    escaped.push_back(c);
  }
  return FormEscape("{\"result\":\"" + escaped + "\"}");
}

// The way an order sold at this path and method is paid ("" for none).
std::string WayOf(const std::string& path, const std::string& method) {
  if ((path == "alipaySDKCharging.do" && method == "charging") || (path == "iosSDKCharging.do" && method == "alipayCharging"))
    return "alipay";
  if (path == "ylSDKCharging.do") return "unionpay";
  if (path == "mobileCardSDKCharging.do") return method == "qmCardCharging" ? "gamecard" : "phonecard";
  if (method == "moNineCharging" || method == "moNineSDKCharging") return "mo9";
  return "";
}

// An amount of yuan as a wallet writes it ("6", "6.5", "6.00"), in fen;
// nothing for anything else ("0x1e", "30.004", "6e1", " 6").
std::optional<long long> Fen(const std::string& yuan) {
  const size_t dot = yuan.find('.');
  const std::string whole = yuan.substr(0, dot);
  const std::string cents = dot == std::string::npos ? "" : yuan.substr(dot + 1);
  auto digits = [](const std::string& t) {
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || whole.size() > 12 || !digits(whole) || !digits(cents) || cents.size() > 2 ||
      (dot != std::string::npos && cents.empty()))
    return std::nullopt;
  long long fen = std::stoll(whole) * 100;
  if (!cents.empty()) fen += std::stoll(cents) * (cents.size() == 1 ? 10 : 1);
  return fen;
}

// A whole number of fen, as UnionPay writes an amount ("600").
std::optional<long long> WholeFen(const std::string& fen) {
  long v = 0;
  if (!peerkit::ParseWhole(fen, 0, 100000000000L, &v)) return std::nullopt;
  return v;
}

// "R1:R2", both amounts above 0.
bool IsRatio(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::optional<long long> a = Fen(text.substr(0, colon)), b = Fen(text.substr(colon + 1));
  return a && b && *a > 0 && *b > 0;
}

// A field given twice says two things: the request is refused, not read by its first copy.
bool RepeatsAField(const PayRequest& r) {
  std::set<std::string> names;
  for (const auto& [name, value] : r.fields)
    if (!names.insert(name).second) return true;
  return false;
}

std::string SessionOf(const std::string& cookie) {
  const std::string name = "JSESSIONID=";
  const size_t at = cookie.find(name);
  if (at == std::string::npos) return "";
  const size_t from = at + name.size();
  return cookie.substr(from, cookie.find(';', from) - from);
}

}  // namespace

struct PaymentPeer::Impl {
  peerkit::LoopbackServer server;
};

std::string PayRequest::Field(const std::string& name) const {
  for (const auto& [k, v] : fields)
    if (k == name) return v;
  return "";
}

std::string FormEscape(const std::string& text) { return codec::UrlEscape(text, {.blankAsPlus = true}); }

bool ParsePayScript(const std::string& text, PayScript* script, std::string* error) {
  return peerkit::ParseLines(text, [script](peerkit::ScriptLine& line) -> std::string {
    const std::string& word = line.word;
    auto& words = line.words;
    if (word == "reply" || word == "raw") {
      std::string path, method;
      if (!(words >> path >> method) || path[0] == '#' || method[0] == '#')
        return word + " PATH METHOD [status=N] [delay=MS] BODY";
      PayReply reply;
      std::string body;
      if (std::string why = peerkit::TakeReply(line.Rest(), &reply.status, &reply.delayMs, &body); !why.empty())
        return why;
      reply.body = word == "reply" ? FormEscape(body) : body;
      script->replies[path + " " + method].push_back(reply);
    } else if (word == "record") {
      const std::string json = peerkit::Trim(line.Rest());
      const nlohmann::json record = nlohmann::json::parse(json, nullptr, false);
      if (!record.is_object()) return "record JSON (an object)";
      script->records.push_back(json);
    } else if (word == "pagesize") {
      std::string n;
      long v = 0;
      if (!line.Only(&n) || !peerkit::ParseWhole(n, 1, 1000, &v)) return "pagesize N (1 to 1000)";
      script->pageSize = static_cast<size_t>(v);
    } else if (word == "ratio") {
      std::string ratio;
      if (!line.Only(&ratio) || !IsRatio(ratio)) return "ratio R1:R2 (two amounts above 0)";
      script->ratio = ratio;
    } else if (word == "lifetime") {
      if (std::string why = peerkit::TakeSeconds(line, &script->lifetimeSeconds); !why.empty()) return why;
    } else {
      return "unknown word " + word;
    }
    return {};
  }, error);
}

PaymentPeer::PaymentPeer(Options options, PayScript script)
    : options_(std::move(options)), impl_(std::make_unique<Impl>()), script_(std::move(script)) {
  if (script_.lifetimeSeconds > 0) options_.lifetimeSeconds = script_.lifetimeSeconds;
}

PaymentPeer::~PaymentPeer() { Stop(); }

std::string PaymentPeer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + options_.base; }

void PaymentPeer::Reply(const std::string& path, const std::string& method, PayReply reply) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.replies[path + " " + method].push_back(std::move(reply));
}

void PaymentPeer::AddRecord(const std::string& json) {
  std::lock_guard<std::mutex> lock(mutex_);
  script_.records.push_back(json);
}

std::vector<PayRequest> PaymentPeer::requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

std::vector<PayRequest> PaymentPeer::requests(const std::string& path, const std::string& method) const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<PayRequest> out;
  for (const PayRequest& r : requests_)
    if (r.path == path && r.Field("method") == method) out.push_back(r);
  return out;
}

bool PaymentPeer::WaitForRequests(const std::string& path, const std::string& method, size_t n, int timeoutMs) const {
  std::unique_lock<std::mutex> lock(mutex_);
  return changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    size_t count = 0;
    for (const PayRequest& r : requests_) count += r.path == path && r.Field("method") == method;
    return count >= n;
  });
}

std::vector<CreditedReceipt> PaymentPeer::credited() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return credited_;
}

PaymentPeer::Answer PaymentPeer::AnswerFor(const PayRequest& r) {
  const std::string method = r.Field("method");
  auto& queued = script_.replies[r.path + " " + method];
  if (!queued.empty()) {
    PayReply reply = queued.front();
    queued.pop_front();
    return {reply.status, reply.body, {}, reply.delayMs};
  }
  const bool repeated = RepeatsAField(r);
  const bool notify = r.path == "notify/alipay" || r.path == "notify/unionpay";
  // The wallet's and the plugin's word that an order is paid (their servers' notify).
  if (notify) return !repeated && NotifiedPaid(r) ? Answer{200, "success", {}, 0} : Answer{404, "fail", {}, 0};
  if (repeated || r.Field("key").empty()) return {200, Result("0:请求无效"), {}, 0};
  const bool selling = (r.path == "alipaySDKCharging.do" && method == "charging") ||
                       (r.path == "iosSDKCharging.do" && (method == "alipayCharging" || method == "moNineCharging")) ||
                       (r.path == "ylSDKCharging.do" && method == "charging") ||
                       (r.path == "mobileCardSDKCharging.do" && method == "mobileCardCharging") ||
                       (r.path == "moNineSDKCharging.do" && method == "moNineSDKCharging");
  // Nothing is sold for nothing: an amount of 0 (or none a wallet could pay) is refused.
  if (const std::optional<long long> fen = Fen(r.Field("chargeMoney")); selling && (!fen || *fen <= 0))
    return {200, Result("0:充值金额无效"), {}, 0};
  const std::string order = std::to_string(100000 + next_order_++);
  const std::string host = "http://127.0.0.1:" + std::to_string(port_);
  // What it sells is the player's newest record: pending until it is paid
  // (the wallet's or the plugin's notify, the MO9 page), or, for a game card
  // the service charges at once, paid.
  auto sold = [&](const std::string& money, int state) {
    nlohmann::json record = {{"charge_detail_id", order}, {"charge_money", money}, {"deal_state", state},
                             {"game_id", r.Field("gameId")}, {"gateway_name", r.Field("gatewayId")}};
    script_.records.insert(script_.records.begin(), record.dump());
    orders_[order] = {WayOf(r.path, method), money};
  };
  if (selling) sold(r.Field("chargeMoney"), kPendingState);
  if (r.path == "mobileCardSDKCharging.do" && method == "qmCardCharging") sold("", kPaidState);
  if ((r.path == "alipaySDKCharging.do" && method == "charging") ||
      (r.path == "iosSDKCharging.do" && method == "alipayCharging"))
    return {200, Result("1:" + order + "@" + BaseUrl() + "notify/alipay@" + r.Field("chargeMoney")), {}, 0};
  if (r.path == "ylSDKCharging.do" && method == "charging") {
    tradeNumbers_["TN" + order] = order;
    return {200, Result("1:ok:TN" + order), {}, 0};
  }
  if (r.path == "mobileCardSDKCharging.do" && method == "mobileCardCharging")
    return {200, Result("1:" + order), {}, 0};
  if (r.path == "mobileCardSDKCharging.do" && method == "qmCardCharging") return {200, Result("1:充值成功"), {}, 0};
  if (r.path == "mobileCardSDKCharging.do" && method == "checkChargeState") return {200, Result("1:2"), {}, 0};
  if (r.path == "configSDKCharging.do" && method == "gameRatio") return {200, Result(script_.ratio), {}, 0};
  if ((r.path == "iosSDKCharging.do" && method == "moNineCharging") ||
      (r.path == "moNineSDKCharging.do" && method == "moNineSDKCharging"))
    mo9Orders_[order] = {order, r.Field("chargeMoney"), r.Field("passportName"), r.Field("gatewayId"), r.Field("gameId")};
  if (r.path == "iosSDKCharging.do" && method == "moNineCharging")
    return {200, Result("1:" + FormEscape(host + "/mo9/pay.html?order=" + order + "&amount=" + r.Field("chargeMoney"))),
            {}, 0};
  if (r.path == "moNineSDKCharging.do" && method == "moNineSDKCharging") return {200, Result("1:" + order), {}, 0};
  if (r.path == "iosSDKCharging.do" && method == "appStoreReceipt") {
    if (r.Field("receipt").empty() || r.Field("transactionId").empty()) return {200, Result("0:无效的收据"), {}, 0};
    for (const CreditedReceipt& c : credited_)
      if (c.transactionId == r.Field("transactionId")) return {200, Result("1:已到账"), {}, 0};
    credited_.push_back({r.Field("passportName"), r.Field("productId"), r.Field("transactionId"), r.Field("gatewayId")});
    return {200, Result("1:到账成功"), {}, 0};
  }
  if (r.path == "queryChargingResult.do" && method == "query") {
    Answer answer;
    std::string session = SessionOf(r.cookie);
    if (r.Field("pageIndex") == "begin") {
      session = std::to_string(next_session_++);
      sessions_[session] = 0;
      answer.headers.emplace_back("Set-Cookie", "JSESSIONID=" + session + "; Path=/");
    }
    std::string list;
    auto it = sessions_.find(session);
    if (it != sessions_.end()) {
      size_t& at = it->second;
      for (size_t n = 0; n < script_.pageSize && at < script_.records.size(); ++n, ++at)
        list += (list.empty() ? "" : ",") + script_.records[at];
    }
    answer.body = FormEscape("{\"result\":[" + list + "]}");
    return answer;
  }
  return {404, "", {}, 0};
}

bool PaymentPeer::NotifiedPaid(const PayRequest& r) {
  const bool alipay = r.path == "notify/alipay";
  std::string order = r.Field("out_trade_no");
  const bool byTrade = !alipay && order.empty();
  if (byTrade) {
    const auto it = tradeNumbers_.find(r.Field("tn"));
    if (it == tradeNumbers_.end()) return false;
    order = it->second;
  }
  // As the merchant's server checks a wallet's word: its own order, of that
  // wallet, paid in full.
  const auto it = orders_.find(order);
  if (it == orders_.end() || it->second.way != (alipay ? "alipay" : "unionpay")) return false;
  if (alipay) {
    const std::string status = r.Field("trade_status");
    const std::optional<long long> paid = Fen(r.Field("total_fee")), owed = Fen(it->second.amount);
    if ((status != "TRADE_SUCCESS" && status != "TRADE_FINISHED") || !paid || !owed || *paid != *owed) return false;
  } else {
    // A notify tells a payment only with its answer code "00". The plugin's server
    // knows a trade number's amount; its notify gives it in fen ("txnAmt").
    if (r.Field("respCode") != "00") return false;
    const std::string fen = r.Field("txnAmt");
    const std::optional<long long> paid = WholeFen(fen), owed = Fen(it->second.amount);
    if (fen.empty() ? !byTrade : (!paid || !owed || *paid != *owed)) return false;
  }
  return MarkPaid(order);
}

bool PaymentPeer::MarkPaid(const std::string& order) {
  bool found = false;
  for (std::string& text : script_.records) {
    nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object() || record.value("charge_detail_id", std::string()) != order) continue;
    found = true;
    record["deal_state"] = kPaidState;
    text = record.dump();
  }
  return found;
}

std::optional<int> PaymentPeer::DealState(const std::string& order) const {
  std::lock_guard<std::mutex> lock(mutex_);
  for (const std::string& text : script_.records) {
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (record.is_object() && record.value("charge_detail_id", std::string()) == order && record.contains("deal_state") &&
        record["deal_state"].is_number_integer())
      return record["deal_state"].get<int>();
  }
  return std::nullopt;
}

void PaymentPeer::OnPaid(std::function<void(const PaidOrder&)> listener) {
  std::lock_guard<std::mutex> lock(mutex_);
  onPaid_ = std::move(listener);
}

std::vector<PaidOrder> PaymentPeer::paid() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return paid_;
}

namespace {
std::string Page(const std::string& title, const std::string& body) {
  return "<html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body>" + body + "</body></html>";
}
}  // namespace

PaymentPeer::Answer PaymentPeer::PageFor(const PayRequest& r, std::optional<PaidOrder>* paid) {
  if (RepeatsAField(r)) return {400, Page("MO9", "<p>请求无效</p>"), {}, 0};
  auto it = mo9Orders_.find(r.Field("order"));
  if (it == mo9Orders_.end()) return {404, Page("MO9", "<p>订单不存在</p>"), {}, 0};
  const PaidOrder& o = it->second;
  if (r.path == "mo9/pay.html") {
    bool done = false;
    for (const PaidOrder& p : paid_) done = done || p.order == o.order;
    if (done) return {200, Page("MO9", "<p>订单 " + o.order + " 已支付</p>"), {}, 0};
    return {200,
            Page("MO9", "<p>MO9 订单 " + o.order + "</p><p>支付金额 " + o.amount +
                            " 元</p><a id=\"mo9PayButton\" href=\"/mo9/pay.do?order=" + o.order + "\">确认支付</a>"),
            {}, 0};
  }
  for (const PaidOrder& p : paid_)
    if (p.order == o.order) return {200, Page("MO9", "<p>订单 " + o.order + " 已支付</p>"), {}, 0};
  // The order's record turns to paid; the game's server hears of it once.
  MarkPaid(o.order);
  paid_.push_back(o);
  *paid = o;
  return {200, Page("MO9", "<p>支付成功</p><p>" + o.amount + " 元已支付，请返回游戏</p>"), {}, 0};
}

bool PaymentPeer::Start(std::string* error) {
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    PayRequest r;
    r.path = req.path.rfind(options_.base, 0) == 0 ? req.path.substr(options_.base.size()) : req.path;
    r.body = req.body;
    r.contentType = req.get_header_value("Content-Type");
    r.accept = req.get_header_value("Accept");
    r.acceptLanguage = req.get_header_value("Accept-Language");
    r.userAgent = req.get_header_value("User-Agent");
    r.cookie = req.get_header_value("Cookie");
    r.fields = peerkit::DecodeForm(req.body);
    if (options_.logRequests) {
      std::printf("payapi: POST %s %s\n", r.path.c_str(), peerkit::FieldNames(r.fields).c_str());
      std::fflush(stdout);
    }
    Answer answer;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      answer = AnswerFor(r);
      requests_.push_back(std::move(r));
    }
    changed_.notify_all();
    if (answer.delayMs > 0) impl_->server.Pause(answer.delayMs);
    res.status = answer.status;
    for (const auto& [name, value] : answer.headers) res.set_header(name, value);
    res.set_content(answer.body, "text/plain; charset=utf-8");
  };
  impl_->server.server().Post(R"(/.*)", handle);
  impl_->server.server().Get(R"(/mo9/pay\.(html|do))", [this](const httplib::Request& req, httplib::Response& res) {
    PayRequest r;
    r.path = req.path.substr(1);
    for (const auto& [name, value] : req.params) r.fields.emplace_back(name, value);
    if (options_.logRequests) {
      std::printf("payapi: GET %s %s\n", r.path.c_str(), peerkit::FieldNames(r.fields).c_str());
      std::fflush(stdout);
    }
    Answer answer;
    std::optional<PaidOrder> paid;
    std::function<void(const PaidOrder&)> listener;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      answer = PageFor(r, &paid);
      requests_.push_back(std::move(r));
      listener = onPaid_;
    }
    changed_.notify_all();
    if (paid && listener) listener(*paid);
    res.status = answer.status;
    res.set_content(answer.body, "text/html; charset=utf-8");
  });
  const bool started = impl_->server.Start(options_.port, options_.lifetimeSeconds, error);
  port_ = impl_->server.port();
  return started;
}

void PaymentPeer::Join() { impl_->server.Join(); }

void PaymentPeer::Stop() { impl_->server.Stop(); }

}  // namespace payapi
