/*
 * Keeps one installed implementation per service interface and hands it to the network client by
 * reference. Each starts as a quiet default that shows nothing and returns empty texts, so callers
 * need no null check.
 */
#include "net/net_services.h"

namespace net {
namespace {

class QuietUi final : public NetUi {
 public:
  // False tells the caller that no alert is up, so none of its handlers will be called.
  bool ShowAlert(const Alert&) override { return false; }
  bool AlertExist() const override { return false; }
  void ShowToast(const Toast&) override {}
  void ShowPopup(const std::string&, const BundlePtr&) override {}
  void LoadingNet(bool) override {}
  void LockBack(bool) override {}
};

class QuietBridge final : public PlatformBridge {
 public:
  void actionStatistic(StatisticEvent, int, StatisticEvent, const std::string&) override {}
  void logOut() override {}
  std::string getMac() override { return {}; }
  std::string getAdid() override { return {}; }
  std::string getVersion() override { return {}; }
  std::string getServerId() override { return {}; }
  std::string gameId() override { return {}; }
  std::string gamePlatformCode() override { return {}; }
};

class QuietHooks final : public GameHooks {
 public:
  void showAddEnergy(bool) override {}
  void ClearGuide() override {}
  void ClearStory() override {}
  void ClearDataByLogout() override {}
  void ChangeLoginPanel(EMLoginFrom) override {}
  void SetChangeCatPanel(bool) override {}
};

// One static per pair of types. Getter and setter must name the same pair, or they would work on
// different slots.
template <class I, class Quiet>
std::shared_ptr<I>& Slot() {
  static std::shared_ptr<I> slot = std::make_shared<Quiet>();
  return slot;
}

}  // namespace

NetUi& NetServices::ui() { return *Slot<NetUi, QuietUi>(); }
PlatformBridge& NetServices::bridge() { return *Slot<PlatformBridge, QuietBridge>(); }
GameHooks& NetServices::hooks() { return *Slot<GameHooks, QuietHooks>(); }

void NetServices::SetUi(std::shared_ptr<NetUi> ui) {
  // Replacing the pointer drops this slot's share of the old object, so a reference taken earlier
  // from ui() may dangle afterwards. Null never reaches the slot.
  Slot<NetUi, QuietUi>() = ui ? std::move(ui) : std::make_shared<QuietUi>();
}
void NetServices::SetBridge(std::shared_ptr<PlatformBridge> bridge) {
  Slot<PlatformBridge, QuietBridge>() = bridge ? std::move(bridge) : std::make_shared<QuietBridge>();
}
void NetServices::SetHooks(std::shared_ptr<GameHooks> hooks) {
  Slot<GameHooks, QuietHooks>() = hooks ? std::move(hooks) : std::make_shared<QuietHooks>();
}
void NetServices::Reset() {
  SetUi(nullptr);
  SetBridge(nullptr);
  SetHooks(nullptr);
}

}  // namespace net
