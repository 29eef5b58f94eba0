#pragma once
// For the festival pages' tests: the hall's scene with the four festivals in
// the award table, their texts, and a page shown in the hall.
#include <string>
#include <vector>

#include "activity/activity_test_support.h"

namespace festtest {

class Scene : public acttest::Scene {
 protected:
  Scene() {
    AddRows(ConfigFile::award_config,
            "row { AwardId: 22 AwardType: 10 AwardSort: 1 AwardName: \"Wheel\" AwardIcon: \"icon_wheel\" }\n"
            "row { AwardId: 1 AwardType: 5 AwardSort: 2 AwardName: \"Tree\" AwardIcon: \"icon_tree\" }\n"
            "row { AwardId: 18 AwardType: 7 AwardSort: 3 AwardName: \"Lanterns\" AwardIcon: \"icon_lantern\" }\n"
            "row { AwardId: 17 AwardType: 8 AwardSort: 4 AwardName: \"Fair\" AwardIcon: \"icon_fair\" }\n");
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"ACTIVE_LUCKY_WHEEL\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_CHRISTMAS_TREE\" OpenLevel: 1 }"
            "row { ModuleKey: \"ACTIVE_YUAN_XIAO_LANTERN\" OpenLevel: 1 } row { ModuleKey: \"ACTIVE_TEMPLE_FAIR\" OpenLevel: 1 }");
  }
  // Opens the tables added so far, with `extra`.
  void Ready(std::vector<std::string_view> extra = {}) {
    OpenWith(std::move(extra));
    Texts("Common_Multiply=x{0}\nCommon_Ten_Thousand=wan\nCommon_Data_MD={MM}-{DD}\nCommon_Data_YM={YYYY}-{MM}-{DD}\n"
          "FestivalActive_ActiveTime2={0} to {1}\nFestivalActive_ActiveTime={0} ~ {1}\n"
          "FestivalActive_BuyTime=Shake for {0} gold?\nFestivalActive_TreeOpenLevel=Opens at level {0}\n"
          "FestivalActive_EndTime=Ends \nFestivalActive_FreeTime=Free shakes: {0}\n"
          "FestivalActive_wordTip=Collect words\nFestivalActive_BuyLantern=Open for {0} gold?\n"
          "FestivalActive_ExchangeItem={0} x{1}\nFestivalActive_ExchangeSure1=Give {0} for {1}?\n"
          "Festival_PoetyID_Num0=Moon over the willow,Lanterns on the river\nFestival_PoetyID_Num1=Only one line\n"
          "FestivalActive_FairEndTime=Ends {0}\nFestivalActive_FairCostGold={0} gold a roll\n"
          "FestivalActive_FairFreeTime={0} free rolls\nFair_Gezi_MoveFoward=Forward {0}\nFair_Gezi_Award=Awards x{0}\n");
    player().level = 30;
    SentFrames();
  }
  // The hall on activity `id` and its page's behaviour.
  template <class Page>
  Page* ShowPage(int id) {
    ShowHall(id);
    AwardPopup* hall = Hall();
    if (!hall || !hall->page(id)) return nullptr;
    return hall->page(id)->GetComponent<Page>();
  }
  int Count(uint16_t id) {
    int n = 0;
    for (uint16_t s : SentIdsOnly()) n += s == id;
    return n;
  }
  // Posts a bus event as the handlers would.
  static void Post(int msgID, const BundlePtr& bundle) { MsgManager::Instance().SendMsg(msgID, bundle); }
};

}  // namespace festtest
