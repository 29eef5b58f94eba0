#pragma once
// For the handlers' tests: recording stand-ins for the screens, the platform
// bridge, the HUD's text helpers and the later features, and a fixture that
// installs them over the player state's own test world, with the feature
// handlers in its receive table and frames delivered by decoded text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "active/module_active.pb.h"
#include "handlers/handler_services.h"
#include "handlers/message_handlers.h"
#include "net/net_test_support.h"
#include "player/model/equip_team.h"
#include "player/palace/where_go_info.h"
#include "player/player_test_support.h"
#include "shop/module_shop.pb.h"
#include "task/module_task.pb.h"

namespace handlertest {

// Popups, queued popups and panels go into one list, so a test can check their order across kinds.
class RecordingScreens final : public HandlerUi {
 public:
  struct Shown {
    std::string kind;  // "popup" or "panel"
    std::string path;
    BundlePtr bundle;
  };
  void ShowPopup(const std::string& path, const BundlePtr& bundle) override { shown.push_back({"popup", path, bundle}); }
  void ShowPopupDelayed(const std::string& path, const BundlePtr& bundle, float delay) override {
    // Only queued popups add to delays, so its index does not follow that of shown. After one
    // plain and one queued popup, shown[1] belongs with delays[0].
    shown.push_back({"queued popup", path, bundle});
    delays.push_back(delay);
  }
  void ChangePanel(const std::string& path, const BundlePtr& bundle) override {
    shown.push_back({"panel", path, bundle});
  }
  std::string GetCurrentScenePath() override { return scenePath; }
  void ShowAlert(const AlertDataPtr& alert) override { alerts.push_back(alert); }
  void ShowToast(const ToastDataPtr& toast) override { toasts.push_back(toast); }
  void ShowBroadcast(const std::string& content) override { broadcasts.push_back(content); }
  // Overrides the default, which would go to the panel manager. An entry in shown stays there
  // after its popup is closed.
  void ClosePopup(const std::string& path) override { closed.push_back(path); }

  std::vector<Shown> shown;
  std::vector<AlertDataPtr> alerts;
  std::vector<ToastDataPtr> toasts;
  std::vector<std::string> broadcasts;
  std::vector<std::string> closed;
  std::vector<float> delays;
  std::string scenePath = "panels/MainPanel";
};

class RecordingLoginBridge final : public LoginBridge {
 public:
  bool roleInited() override { return inited; }
  // Sets the flag as the interface promises, so a second login in the same test finds the role
  // already reported.
  void createRoleStatistic() override {
    calls.push_back("createRoleStatistic");
    inited = true;
  }
  void enterGameStatistic() override { calls.push_back("enterGameStatistic"); }
  void setUser(const std::string& uname, const std::string& uid) override {
    calls.push_back("setUser:" + uname + "," + uid);
  }
  void setLoginHasRespond(bool responded) override {
    calls.push_back(std::string("loginHasRespond:") + (responded ? "1" : "0"));
  }
  bool inited = false;
  // All reports share one list with their arguments in the text, so one comparison checks both
  // order and values.
  std::vector<std::string> calls;
};

// Marks what it did so that a test sees the helper was used.
class MarkingText final : public HandlerText {
 public:
  // Template "T" with Info1 "a", Value1 1 and Value3 3 gives "T|a|1|3".
  std::string EnrichString(const std::string& templateText, const CommonData& data) override {
    return templateText + "|" + data.Info1 + "|" + std::to_string(data.Value1) + "|" + std::to_string(data.Value3);
  }
  // "Mei" in colour 3 gives "<3>Mei".
  std::string GetColoredString(const std::string& text, int32_t color) override {
    return "<" + std::to_string(color) + ">" + text;
  }
  bool CheckFace(const std::string& text) override { return text == "#01"; }
};

// Derives from the pure interface and not from the quiet set, so a pure method added there must
// also be given an answer here before this compiles.
class RecordingFeatures final : public HandlerFeatures {
 public:
  void InitStoryAndGuideRecords() override { calls.push_back("InitRecords"); }
  void SetSevenDayInfo(int32_t curDay, int32_t leftTime, int32_t beginTime, int32_t endTime) override {
    calls.push_back("SevenDay:" + std::to_string(curDay) + "," + std::to_string(leftTime) + "," +
                    std::to_string(beginTime) + "," + std::to_string(endTime));
  }
  // Hands out the test's own task object, so what a handler changes in it shows in sevenDayTasks.
  // The first match wins when ids repeat.
  std::shared_ptr<module_task::PBTaskInfo> SevenDayTaskInfo(int32_t taskId) override {
    for (const auto& task : sevenDayTasks) {
      if (task->task_id() == taskId) return task;
    }
    return nullptr;
  }
  void ReflashSignInGiftData(const std::vector<module_active::PBMsgSigninAward>& awards) override {
    // Keeps the number of awards, not their contents.
    calls.push_back("SignIn:" + std::to_string(awards.size()));
  }
  void ShowChatMini(const std::string& key) override { calls.push_back("ChatMini:" + key); }
  void DrawCardInfoReflash(const module_shop::PBMsgShopCardsInfoRes&) override { calls.push_back("DrawCardInfo"); }
  void LuckyCatRefresh(const module_shop::PBMsgMoneyGoodsInfoNotify&) override { calls.push_back("LuckyCat"); }
  bool DelayBroadcast() override { return delayBroadcast; }
  // Held-back texts are kept apart from calls, so their order relative to other feature calls is
  // not recorded.
  void CacheBroadcast(const std::string& text) override { cached.push_back(text); }
  GuideForcePanel EnterGameForceChangePanel() override { return force; }
  bool CampaignMapLoaded() override { return mapLoaded; }
  void PlayTalkSound(const std::string& name) override { calls.push_back("Talk:" + name); }
  void SetBattleFirstDrop(const module_battle::PBMsgBattleFirstDropNotify&) override { calls.push_back("FirstDrop"); }
  void ShowQinpuUnlock() override { calls.push_back("QinpuUnlock"); }
  std::string ConsumeName(int32_t propsId) override { return "coin" + std::to_string(propsId); }
  void ShowVipBuyInfo(const module_core::PBMsgVipBuyInfoRes&) override { calls.push_back("VipBuyInfo"); }

  GuideForcePanel force;
  bool mapLoaded = false;
  std::vector<std::shared_ptr<module_task::PBTaskInfo>> sevenDayTasks;

  bool delayBroadcast = false;
  std::vector<std::string> calls;
  std::vector<std::string> cached;
};

class HandlerTest : public playertest::PlayerTest {
 protected:
  HandlerTest() {
    HandlerServices::SetUi(screens);
    HandlerServices::SetBridge(loginBridge);
    HandlerServices::SetText(text);
    HandlerServices::SetFeatures(later);
    MessageHandlers::Install();
    // Cleared at both ends, so where-to-go data from one test cannot reach the next.
    WhereGoInfo::clearInstance();
  }
  ~HandlerTest() override {
    HandlerServices::Reset();
    WhereGoInfo::clearInstance();
  }

  // Decodes `text` as the type the receive table holds for `id` and
  // dispatches its encoding as one frame body.
  void Receive(uint16_t id, const std::string& text) { net::DispatchText(id, text); }

  // Shared with HandlerServices: the test reads the same objects that the handlers write to.
  std::shared_ptr<RecordingScreens> screens = std::make_shared<RecordingScreens>();
  std::shared_ptr<RecordingLoginBridge> loginBridge = std::make_shared<RecordingLoginBridge>();
  std::shared_ptr<MarkingText> text = std::make_shared<MarkingText>();
  std::shared_ptr<RecordingFeatures> later = std::make_shared<RecordingFeatures>();
};

}  // namespace handlertest
