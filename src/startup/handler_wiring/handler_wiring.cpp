#include "startup/handler_wiring/handler_wiring.h"

#include <memory>
#include <utility>

#include "battle/report/fight_report_provider.h"
#include "battle/rules/fight_manager.h"
#include "campaign/he_deng_panel.h"
#include "config/tables/game_consts.h"
#include "tween/audio/audio_manager.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/guide_manager.h"
#include "social/chat/chat_mini.h"
#include "handlers/handler_services.h"
#include "player/activity/gift_info.h"
#include "player/activity/seven_day_info.h"
#include "player/palace/palace_struggle.h"
#include "shop/module_shop.pb.h"
#include "store/draw/draw_card_info.h"
#include "store/shop/lucky_cat.h"
#include "store/vip/vip_popup.h"

namespace handler_wiring {
namespace {

// A fight start carries the provider the battle plays from.
class ProviderFightReports final : public FightReports {
 public:
  std::string PutFightReport(Bundle& bundle, const module_fight::PBFightReport& report,
                             std::optional<std::vector<module_drop::PBDropList>> boxes) override {
    if (std::string fault = CFightManager::ReportFault(report); !fault.empty()) return fault;
    std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportProvider>(report, std::move(boxes));
    bundle.setValue("report", provider);
    return {};
  }
  void PutReplayReport(Bundle& bundle, const module_fight::PBFightEndReport& report) override {
    std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportReplayProvider>(report);
    bundle.setValue("report", provider);
  }
};

class BuiltFeatures final : public QuietHandlerFeatures {
 public:
  void InitStoryAndGuideRecords() override {
    StoryManager::Instance().InitRecord();
    // The tutorial's manager lives on a scene object; before it exists there is nothing to read into.
    if (GuideManager* guide = GuideManager::Instance()) guide->InitRecord();
  }
  GuideForcePanel EnterGameForceChangePanel() override {
    GuideManager* guide = GuideManager::Instance();
    const GuideData* row = guide ? guide->EnterGameForceChangePanel() : nullptr;
    if (!row) return {};
    return GuideForcePanel{row->forceToPanel, row->param};
  }
  void PlayTalkSound(const std::string& name) override {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(name);
  }
  std::string ConsumeName(int32_t propsId) override { return ConsumeIcon::getConsumeName(propsId); }
  // A live campaign map takes the gate map over it instead of a change to it.
  bool CampaignMapLoaded() override { return HeDengPanel::Loaded(); }
  // A palace fight holds back the broadcasts about the player until it ends.
  bool DelayBroadcast() override {
    return CPalaceStruggleManager::isInstance() && CPalaceStruggleManager::Instance().C_DelayBroadcast;
  }
  void CacheBroadcast(const std::string& text) override {
    CPalaceStruggleManager::Instance().m_BroadcastCache.push_back(text);
  }
  void DrawCardInfoReflash(const module_shop::PBMsgShopCardsInfoRes& info) override {
    DrawCardInfo::Instance().ReflashData(&info);
  }
  void LuckyCatRefresh(const module_shop::PBMsgMoneyGoodsInfoNotify& notify) override {
    LuckyCatInfo::Instance().Refresh(&notify);
  }
  void ShowVipBuyInfo(const module_core::PBMsgVipBuyInfoRes& info) override { VipBuyInfoPopup::Show(info); }
  // The login's sign-in list feeds the sign-in model.
  void ReflashSignInGiftData(const std::vector<module_active::PBMsgSigninAward>& awards) override {
    SignInInfo::Instance().ReflashSignInGiftData(awards);
  }
  // The role's data arrived: the mini chat shows, made first when there is none.
  void ShowChatMini(const std::string& key) override { ChatMini::ShowOnScreens(key); }
  // The seven-day event's day and times, set before the task list is applied.
  void SetSevenDayInfo(int32_t curDay, int32_t leftTime, int32_t beginTime, int32_t endTime) override {
    SevenDayInfo& info = SevenDayInfo::Instance();
    info.set_CurDay(curDay);
    info.set_leftTime(leftTime);
    info.set_beginTime(beginTime);
    info.set_endTime(endTime);
  }
  std::shared_ptr<module_task::PBTaskInfo> SevenDayTaskInfo(int32_t taskId) override {
    return SevenDayInfo::Instance().getTaskInfoById(taskId);
  }
};

}  // namespace

void Install() {
  HandlerServices::SetFights(std::make_shared<ProviderFightReports>());
  HandlerServices::SetFeatures(std::make_shared<BuiltFeatures>());
}

}  // namespace handler_wiring
