/*
 * Gives the handlers one place to reach the UI, the login bridge, texts, features and fights, each
 * behind an interface that can be replaced. Every service has a slot that holds the installed
 * object, or builds a default the first time it is asked for with none installed. The Set methods
 * swap the object and Reset empties the slots, which brings the defaults back on the next use.
 */
#include "handlers/handler_services.h"

#include <utility>

#include "battle/module_battle.pb.h"
#include "drop/module_drop.pb.h"
#include "fight/module_fight.pb.h"
#include "ui/panel_manager.h"

// Defined on the interface itself, so PanelManagerUi below inherits it and needs no override of
// its own.
void HandlerUi::ClosePopup(const std::string& path) { PanelManager::Instance().ClosePopup(path); }

namespace {

// The default UI keeps no state and passes each call to the PanelManager singleton.
class PanelManagerUi final : public HandlerUi {
 public:
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override {
    PanelManager::Instance().ShowPopup(path, bundle);
  }
  void ShowPopupDelayed(const std::string& path, const BundlePtr& bundle, float delay) override {
    PanelManager::Instance().ShowPopup(path, bundle, delay);
  }
  void ChangePanel(const std::string& path, const BundlePtr& bundle) override {
    PanelManager::Instance().ChangePanel(path, bundle);
  }
  std::string GetCurrentScenePath() override { return PanelManager::Instance().GetCurrentScenePath(); }
  void ShowAlert(const AlertDataPtr& alert) override { PanelManager::Instance().ShowAlert(alert); }
  void ShowToast(const ToastDataPtr& toast) override { PanelManager::Instance().ShowToast(toast); }
  void ShowBroadcast(const std::string& content) override { PanelManager::Instance().ShowBroadcast(content); }
};

// Until the bridge is installed: the login's flags kept in memory.
class MemoryBridge final : public LoginBridge {
 public:
  bool roleInited() override { return inited_; }
  // The one call that changes this bridge: from here on roleInited answers true, until the slot
  // drops the object.
  void createRoleStatistic() override { inited_ = true; }
  void enterGameStatistic() override {}
  void setUser(const std::string&, const std::string&) override {}
  void setLoginHasRespond(bool) override {}

 private:
  bool inited_ = false;
};

// Until the HUD's helpers are installed: templates and names unchanged.
class PlainText final : public HandlerText {
 public:
  std::string EnrichString(const std::string& templateText, const CommonData&) override { return templateText; }
  std::string GetColoredString(const std::string& text, int32_t) override { return text; }
  bool CheckFace(const std::string&) override { return false; }
};

// Until the battle installs its providers: the server's records themselves.
class RecordFights final : public FightReports {
 public:
  // Stores a copy, so the bundle may outlive the reply. It returns no fault for any report, so
  // callers always go on to start the fight; the boxes are ignored.
  std::string PutFightReport(Bundle& bundle, const module_fight::PBFightReport& report,
                             std::optional<std::vector<module_drop::PBDropList>>) override {
    bundle.setValue("report", std::make_shared<module_fight::PBFightReport>(report));
    return {};
  }
  // Uses the same key "report" as above but another message type, so the reader must know which
  // kind of fight it has before fetching it.
  void PutReplayReport(Bundle& bundle, const module_fight::PBFightEndReport& report) override {
    bundle.setValue("report", std::make_shared<module_fight::PBFightEndReport>(report));
  }
};

template <class I, class D>
struct Slot {
  std::shared_ptr<I> installed;
  I& get() {
    // The default is stored like an installed object, so later calls get the same one and its
    // state lasts.
    if (!installed) installed = std::make_shared<D>();
    return *installed;
  }
};

// Like the other slots, a static inside a function: it is built on first use, so it is ready even
// for code that runs while other globals are still being set up.
Slot<HandlerUi, PanelManagerUi>& UiSlot() {
  static Slot<HandlerUi, PanelManagerUi> slot;
  return slot;
}
Slot<LoginBridge, MemoryBridge>& BridgeSlot() {
  static Slot<LoginBridge, MemoryBridge> slot;
  return slot;
}
Slot<HandlerText, PlainText>& TextSlot() {
  static Slot<HandlerText, PlainText> slot;
  return slot;
}
Slot<HandlerFeatures, QuietHandlerFeatures>& FeatureSlot() {
  static Slot<HandlerFeatures, QuietHandlerFeatures> slot;
  return slot;
}
Slot<FightReports, RecordFights>& FightSlot() {
  static Slot<FightReports, RecordFights> slot;
  return slot;
}

}  // namespace

// The reference is good only while its object stays in the slot. After a Set or Reset it may
// dangle, so fetch the service anew for each use instead of keeping it.
HandlerUi& HandlerServices::ui() { return UiSlot().get(); }
LoginBridge& HandlerServices::bridge() { return BridgeSlot().get(); }
HandlerText& HandlerServices::text() { return TextSlot().get(); }
HandlerFeatures& HandlerServices::features() { return FeatureSlot().get(); }
FightReports& HandlerServices::fights() { return FightSlot().get(); }

// Null is allowed, here and in the other setters, and means the default: the next get finds an
// empty slot and builds a fresh one.
void HandlerServices::SetUi(std::shared_ptr<HandlerUi> s) { UiSlot().installed = std::move(s); }
void HandlerServices::SetBridge(std::shared_ptr<LoginBridge> s) { BridgeSlot().installed = std::move(s); }
void HandlerServices::SetText(std::shared_ptr<HandlerText> s) { TextSlot().installed = std::move(s); }
void HandlerServices::SetFeatures(std::shared_ptr<HandlerFeatures> s) { FeatureSlot().installed = std::move(s); }
void HandlerServices::SetFights(std::shared_ptr<FightReports> s) { FightSlot().installed = std::move(s); }

// State held by a default is lost too: a MemoryBridge whose roleInited was true is replaced by a
// new one that answers false.
void HandlerServices::Reset() {
  SetUi(nullptr);
  SetBridge(nullptr);
  SetText(nullptr);
  SetFeatures(nullptr);
  SetFights(nullptr);
}
