#pragma once
// For the hero screens' tests: the inventory screens' scene (player state, UI
// root, panel manager, scripted server) with the hero prefabs, the texts the
// screens show and a small team of three heroes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "hero/hero_prefabs.h"
#include "hero/module_hero.pb.h"
#include "inventory/inventory_test_support.h"
#include "net/scripted_socket.h"

namespace herotest {

inline constexpr const char* kTexts =
    "HeroTeamPopup_RoleLevel=(Lv.{0})\nEM_WULI_ATC=Attack\nEM_FASHU_ATC=Magic\nCommon_Num1OfNum2={0}/{1}\n"
    "HeroUpPopup_EvoTip=Evolves at level {0}\nHeroUpPopup_EvoMax=Fully evolved\nHeroUpPopup_Title=Level up\n"
    "Hero_LevelOverflow=The hero may not pass your level\nCommon_Multiply=x{0}\nItemExp_21401=Small book\n"
    "ItemExp_21402=Book\nItemExp_21403=Large book\nItemExp_21404=Grand book\nHeroUpgrade_UseLevel=From level {0}: {1}\n"
    "EM_LIFE_MAX=HP\nEM_ATK=Attack\nEM_DEF=Defence\nEM_POWER=Power\nEM_WULI_DEF=Defence\nEM_FASHU_DEF=Resist\n"
    "Common_Percent={0}%\nHeroUpPopup_Level=Level\nHeroUpPopup_RoleUp=Level the role\n"
    "HeroUpPopup_RoleTip=The leading hero grows with the role\nHeroDetailPopup_Title=Hero\nHeroDetail_Aptitude=Aptitude\n"
    "HeroDetail_Tab_Infos=Info\nHeroDetail_Tab_Skill=Skills\nHeroDetail_Tab_Talent=Talents\nHeroDetail_Tab_Joins=Bonds\n"
    "HeroDetail_GetSoul=Find souls\nHeroDetail_Change=Change\nSKILL_PUTONG=[Normal] \nSKILL_JINNEG=[Skill] \n"
    "SKILL_NUQI=[Rage] \nHeroDetail_Talent_None=No talent\nHeroDetail_Talent_Des={0}\nHeroDetail_Talent_Des2={0}: {1}\n"
    "HeroEvoPopup_Title=Evolution\nHeroEvoPopup_CurEvo=+{0}\nHeroEvoPopup_NextEvo=+{0}\nHeroEvoPopup_CurSoul=Held {0}\n"
    "HeroEvoPopup_SoulTip=No souls needed\nHeroEvoPopup_Button=Evolve\nRanks_Property_Level=Level\n"
    "Hero_EvolutionOverflow=Level too low\nHero_EvolutionMaterial=Not enough souls\nHero_EvolutionSilver=Not enough silver\n"
    "Hero_EvolutiontoZC=Exchange\nPetDetailPopup_Title=Pet\nPetDetailPopup_Level=Level {0}\nPetDetailPopup_Cost=Cost\n"
    "PetDetailPopup_Feed=Feed\nPetDetailPopup_Change=Change\nPetChangeInfo_Title=Choose a pet\n"
    "PetDetailPopup_ChangeNotEnough=You need two pets\n"
    "XinjiPopup_Upgrade=Xinji\nXinjiPopup_Change=Re-roll\nXinjiPopup_BtnUpgrade=Raise\nXinjiPopup_NoTarget=No offer yet\nXinjiPopup_BtnChange=Re-roll\nXinjiPopup_BtnHardChange=Superior re-roll\nXinjiPopup_BtnReplace=Replace\nXinji_Level_Current=Level {0}\nXinji_Level_Next=Level {0}\nXinji_Property_Current={0} +{1}\nXinji_Property_Next={0} +{1}\nXinjiPopup_UpgradeConsume=Cost: [{0}]{1}[-]/{2}\nXinji_Type_Skill={0}: {1}\nXinji_Type_Property={0} +{1}\nXinji_Navigation_Lock=The hero opens this slot at a higher level\nXinjiPopup_EmptySlot=No xinji in this slot yet\n"
    "Common_Color=[{0}]{1}[-]\nCommon_Unopened=Not open yet\n"
    "HeroSelect_All=All\nHeroSelect_Balance=Balance\nHeroSelect_Attack=Attack\nHeroSelect_Defense=Defence\nHeroSelect_Assist=Assist\nHeroSelect_Sort=Sort\nHeroSelect_Close=Close\nHeroSelect_Count=Heroes: {0}\nHeroSort_Title=Sort the heroes\nHeroSort_level=Level\nHeroSort_attack=Attack\nHeroSort_defence=Defence\nHeroSort_hp=HP\nHeroSort_upgrade=Evolution\nHeroSort_time=Time gained\nHeroSort_aptitude=Aptitude\nHeroSort_increase=Rising\nHeroSort_decrease=Falling\n"
    "HeroEvoComplete_GoOn=Tap to continue\nGainHero_Title=New hero\nGainHero_Detail=Details\n";

class Scene : public invtest::Scene {
 protected:
  Scene() {
    HeroPrefabs::Register();
    Texts(kTexts);
  }

  // The bodies of the frames of that id the client sent since the last look.
  template <class T>
  std::vector<T> SentOf(uint16_t id) {
    NetManager::Instance().Update(0);
    std::vector<T> out;
    const auto frames = world.peer->frames();
    for (size_t i = sentSeen_; i < frames.size(); ++i) {
      if (frames[i].id != id) continue;
      T msg;
      msg.ParseFromString(frames[i].body);
      out.push_back(msg);
    }
    sentSeen_ = frames.size();
    return out;
  }
  // The bundle the open popup of that path was given (null when it is not open).
  BundlePtr BundleOf(const std::string& path) {
    for (const auto& d : pm().panelDatas())
      if (d->path() == path) {
        if (auto* r = dynamic_cast<uitest::RecordingPanel*>(d->panelBase())) return r->initializedBundle;
        return d->panelBase() ? d->panelBase()->bundle() : d->bundle;
      }
    return nullptr;
  }
  // The server's next-level preview for pack position `pos`: one level gains 5 attack, 50 health, 30 power.
  void UpgradeInfo(int pos, bool isMax = false) {
    auto b = std::make_shared<Bundle>();
    b->setValue("IsMax", isMax);
    b->setValue("HeroPos", pos);
    auto gain = std::make_shared<module_hero::PBHeroFightInfo>();
    gain->set_atk(5);
    gain->set_hp(50);
    gain->set_power(30);
    b->setValue("Info", gain);
    MsgManager::Instance().SendMsg(MsgID::HERO_UPGRATE_INFO, b);
    Frames(1);
  }
  // The server's hero push, then its reply to a use of a book.
  void BookUsed(int pos, int level, int64_t exp, int atk, int power, bool crit = false) {
    auto h = std::make_shared<module_hero::PBHero>(*player().getHeroPkgInfoAt(pos));
    h->mutable_base_info()->set_hero_level(level);
    h->mutable_base_info()->set_hero_exp(exp);
    player().heroPackage.Set(pos, h);
    auto b = std::make_shared<Bundle>();
    b->setValue("HeroPos", pos);
    b->setValue("IsCirt", crit);
    auto change = std::make_shared<module_hero::PBHeroAttrChange>();
    change->set_atk(atk);
    change->set_power(power);
    b->setValue("change", change);
    MsgManager::Instance().SendMsg(MsgID::HERO_UPGRADE_POPUP_UP, b);
    Frames(1);
  }
  // The summed change the attribute change popup was opened with, its delay
  // checked; null when the popup is not open.
  std::shared_ptr<module_hero::PBHeroAttrChange> ShownAttrChange() {
    BundlePtr b = BundleOf("panels/AttrChangePopup");
    if (!b) return nullptr;
    EXPECT_FLOAT_EQ(b->getValue<float>("delay"), 0.6f);
    return b->getValue<std::shared_ptr<module_hero::PBHeroAttrChange>>("heroAttrChange");
  }
  void ForgetSent() {
    NetManager::Instance().Update(0);
    sentSeen_ = world.peer->frames().size();
  }

 private:
  size_t sentSeen_ = 0;
};

}  // namespace herotest
