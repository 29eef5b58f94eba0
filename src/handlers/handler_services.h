#pragma once
// What the message handlers ask of the screens and of features built later
// than they are. Start-up installs the implementations with
// HandlerServices::Set...; until then the screens go to the panel manager and
// the features answer quietly (nothing held, nothing shown).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "core/alert_data.h"
#include "ui/overlay/toast_data.h"

struct CommonData;
namespace module_active {
class PBMsgSigninAward;
}
namespace module_shop {
class PBMsgShopCardsInfoRes;
class PBMsgMoneyGoodsInfoNotify;
}  // namespace module_shop
namespace module_fight {
class PBFightReport;
class PBFightEndReport;
}  // namespace module_fight
namespace module_drop {
class PBDropList;
}
namespace module_battle {
class PBMsgBattleFirstDropNotify;
}
namespace module_core {
class PBMsgVipBuyInfoRes;
}
namespace module_task {
class PBTaskInfo;
}

// Screens by prefab path; a missing prefab is the panel manager's to log.
class HandlerUi {
 public:
  virtual ~HandlerUi() = default;
  virtual void ShowPopup(const std::string& path, const BundlePtr& bundle) = 0;
  // Queued to the panel manager's delay rule: never opened inside the call.
  virtual void ShowPopupDelayed(const std::string& path, const BundlePtr& bundle, float delay) = 0;
  virtual void ChangePanel(const std::string& path, const BundlePtr& bundle) = 0;
  virtual std::string GetCurrentScenePath() = 0;
  virtual void ShowAlert(const AlertDataPtr& alert) = 0;
  virtual void ShowToast(const ToastDataPtr& toast) = 0;
  virtual void ShowBroadcast(const std::string& content) = 0;
  // Closes the open popup of that path, if any (the panel manager's by default).
  virtual void ClosePopup(const std::string& path);
};

// The platform bridge's part in a login.
class LoginBridge {
 public:
  virtual ~LoginBridge() = default;
  // Whether a role has been reported to the platform since the start.
  virtual bool roleInited() = 0;
  // Reports the role and sets roleInited.
  virtual void createRoleStatistic() = 0;
  virtual void enterGameStatistic() = 0;
  // The platform user's name and id.
  virtual void setUser(const std::string& uname, const std::string& uid) = 0;
  virtual void setLoginHasRespond(bool responded) = 0;
};

// Text helpers of the HUD.
class HandlerText {
 public:
  virtual ~HandlerText() = default;
  // Fills a broadcast template from its record.
  virtual std::string EnrichString(const std::string& templateText, const CommonData& data) = 0;
  // A name in the colour of a quality.
  virtual std::string GetColoredString(const std::string& text, int32_t color) = 0;
  // Whether a chat text is exactly one emoticon code.
  virtual bool CheckFace(const std::string& text) = 0;
};

// The battle: the fight report provider that a fight start bundle carries
// under "report".
class FightReports {
 public:
  virtual ~FightReports() = default;
  // A fight the client computes from the server's report, with the boxes that
  // defeated enemies drop (none: the fight has no boxes at all). Returns why
  // the rules cannot play the report, and puts nothing then; empty when put.
  virtual std::string PutFightReport(Bundle& bundle, const module_fight::PBFightReport& report,
                              std::optional<std::vector<module_drop::PBDropList>> boxes) = 0;
  // The replay of a fight the server computed.
  virtual void PutReplayReport(Bundle& bundle, const module_fight::PBFightEndReport& report) = 0;
};

// The tutorial's forced screen at game entry: 0 none, 1 a stage (its id in
// `param`), 2 the old team screen.
struct GuideForcePanel {
  int32_t forceToPanel = 0;
  std::string param;
};

// The models and managers of later features that the handlers feed.
class HandlerFeatures {
 public:
  virtual ~HandlerFeatures() = default;
  // The story's and the tutorial's records, read from the player's client data.
  virtual void InitStoryAndGuideRecords() = 0;
  virtual void SetSevenDayInfo(int32_t curDay, int32_t leftTime, int32_t beginTime, int32_t endTime) = 0;
  // A task of the seven-day event by id (null: none).
  virtual std::shared_ptr<module_task::PBTaskInfo> SevenDayTaskInfo(int32_t taskId) = 0;
  virtual void ReflashSignInGiftData(const std::vector<module_active::PBMsgSigninAward>& awards) = 0;
  // Shows the chat mini window with a key when it exists.
  virtual void ShowChatMini(const std::string& key) = 0;
  virtual void DrawCardInfoReflash(const module_shop::PBMsgShopCardsInfoRes& info) = 0;
  virtual void LuckyCatRefresh(const module_shop::PBMsgMoneyGoodsInfoNotify& notify) = 0;
  // The palace struggle holds back broadcasts about the player while it runs.
  virtual bool DelayBroadcast() = 0;
  virtual void CacheBroadcast(const std::string& text) = 0;
  virtual GuideForcePanel EnterGameForceChangePanel() = 0;
  // Whether the campaign map scene is loaded.
  virtual bool CampaignMapLoaded() = 0;
  virtual void PlayTalkSound(const std::string& name) = 0;
  // The first-drop record kept until it is shown, and the unlock it shows.
  virtual void SetBattleFirstDrop(const module_battle::PBMsgBattleFirstDropNotify& notify) = 0;
  virtual void ShowQinpuUnlock() = 0;
  // The name of a cost's currency or item.
  virtual std::string ConsumeName(int32_t propsId) = 0;
  // The VIP purchase popup, built from the price reply.
  virtual void ShowVipBuyInfo(const module_core::PBMsgVipBuyInfoRes& info) = 0;
};

// The answers until a feature is installed: nothing held, nothing shown. An
// installed set derives from it and overrides what its features offer.
class QuietHandlerFeatures : public HandlerFeatures {
 public:
  void InitStoryAndGuideRecords() override {}
  void SetSevenDayInfo(int32_t, int32_t, int32_t, int32_t) override {}
  std::shared_ptr<module_task::PBTaskInfo> SevenDayTaskInfo(int32_t) override { return nullptr; }
  void ReflashSignInGiftData(const std::vector<module_active::PBMsgSigninAward>&) override {}
  void ShowChatMini(const std::string&) override {}
  void DrawCardInfoReflash(const module_shop::PBMsgShopCardsInfoRes&) override {}
  void LuckyCatRefresh(const module_shop::PBMsgMoneyGoodsInfoNotify&) override {}
  bool DelayBroadcast() override { return false; }
  void CacheBroadcast(const std::string&) override {}
  GuideForcePanel EnterGameForceChangePanel() override { return {}; }
  bool CampaignMapLoaded() override { return false; }
  void PlayTalkSound(const std::string&) override {}
  void SetBattleFirstDrop(const module_battle::PBMsgBattleFirstDropNotify&) override {}
  void ShowQinpuUnlock() override {}
  std::string ConsumeName(int32_t) override { return {}; }
  void ShowVipBuyInfo(const module_core::PBMsgVipBuyInfoRes&) override {}
};

class HandlerServices {
 public:
  static HandlerUi& ui();
  static LoginBridge& bridge();
  static HandlerText& text();
  static HandlerFeatures& features();
  static FightReports& fights();

  // Null puts the default back.
  static void SetUi(std::shared_ptr<HandlerUi> s);
  static void SetBridge(std::shared_ptr<LoginBridge> s);
  static void SetText(std::shared_ptr<HandlerText> s);
  static void SetFeatures(std::shared_ptr<HandlerFeatures> s);
  static void SetFights(std::shared_ptr<FightReports> s);
  static void Reset();
};
