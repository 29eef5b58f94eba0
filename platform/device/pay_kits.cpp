#include "device/pay_kits.h"

#include "device/main_queue.h"

namespace device {
namespace {

struct Kits {
  std::string alipayStatus = "9000";
  std::vector<AlipayKit::Order> orders;
  std::string unionPayResult = "success";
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

}  // namespace

void AlipayKit::SetResultStatus(std::string status) { K().alipayStatus = std::move(status); }

void AlipayKit::payOrder(const std::string& orderText, const std::string& scheme,
                         std::function<void(const Result&)> done) {
  K().orders.push_back({orderText, scheme});
  Result result{{"resultStatus", K().alipayStatus}, {"memo", ""}, {"result", K().alipayStatus == "9000" ? orderText : ""}};
  Later([done, result] {
    if (done) done(result);
  });
}

std::vector<AlipayKit::Order> AlipayKit::orders() { return K().orders; }

void AlipayKit::Reset() {
  ResetKits([](Kits& k) {
    k.alipayStatus = "9000";
    k.orders.clear();
  });
}

void UnionPayPlugin::SetResult(std::string result) { K().unionPayResult = std::move(result); }

bool UnionPayPlugin::startPay(const std::string& tradeNumber, const std::string& mode,
                              std::function<void(const std::string&)> done) {
  K().starts.push_back({tradeNumber, mode});
  if (tradeNumber.empty() || mode.empty()) return false;
  Later([done, result = K().unionPayResult] {
    if (done) done(result);
  });
  return true;
}

std::vector<UnionPayPlugin::Start> UnionPayPlugin::starts() { return K().starts; }

void UnionPayPlugin::Reset() {
  ResetKits([](Kits& k) {
    k.unionPayResult = "success";
    k.starts.clear();
  });
}

}  // namespace device
