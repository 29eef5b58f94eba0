/*
 * Gives palace tests a fixed world: the constructor resets the shared manager, stops the clocks,
 * fills tables and player and hooks the fight start, and the destructor takes the global parts
 * back. Tests build records with Palace, feed them in through Visit and read the outcome from
 * host, target and fights.
 */
#pragma once
// For the palace screens' tests: the HUD's scene with the palace prefabs, a
// few palace, hero and trick rows, the server clock at a fixed instant, and
// builders of the palace records the server sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/time_util.h"
#include "core/wq_time.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "inventory/inventory_test_support.h"
#include "palace/module_palace.pb.h"
#include "palace/palace_prefabs.h"
#include "player/palace/palace_struggle.h"

namespace palacetest {

// Server seconds of "now" (a Monday, 00:00 UTC plus nine hours).
constexpr int64_t kNow = 1'798'448'400;

class Scene : public invtest::Scene {
 protected:
  Scene() {
    // The manager is a singleton and can carry data over from an earlier test, so it is dropped
    // before the setup starts.
    CPalaceStruggleManager::clearInstance();
    palace_prefabs::Register();
    engine::WallClock::SetTimeZoneOffsetMinutes(0);
    SetClock(kNow);
    AddRows(ConfigFile::palace_config,
            "row { PalaceID: 10001 PalaceName: \"Jade Palace\" ExternAward1: 10 ExternAward2: 20 ExternAward3: 30 "
            "TimePeriod: 3600 iFaceIconName: \"face_jade\" }\n"
            "row { PalaceID: 10002 PalaceName: \"Pearl Palace\" ExternAward1: 12 ExternAward2: 24 TimePeriod: 3600 "
            "iFaceIconName: \"face_pearl\" }\n");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 10001 HeroName: \"Lady Mei\" Color: 3 }\nrow { HeroId: 10002 HeroName: \"General Zhao\" Color: 4 }\n");
    AddRows(ConfigFile::naughty_config,
            "row { NaughtyId: 1 NaughtyItem: 22001 NormalTitle: \"Frog\" UsedTitle: \"Frog placed\" NaughtyDes: \"A frog.\" "
            "PassiveDes: \"A frog in your bed!\" }\n");
    AddRows(ConfigFile::qingan_special_config,
            "row { ItemId: 21001 TargetId: 1 }\nrow { ItemId: 21002 TargetId: 2 }\nrow { ItemId: 21003 TargetId: 3 }\n");
    AddRows(ConfigFile::ui_effect_config, "row { effectId: 7000000 effectUrl: \"effects/UI/gold_palace\" }\n");
    // The path has to equal the effectUrl of the row above, or the effect finds no prefab.
    engine::Resources::RegisterPrefab("effects/UI/gold_palace", [] { return engine::GameObject::Create("gold_palace"); });
    OpenWith({"PalaceNewConfig", "NaughtyConfig", "NPCConfig", "NPCHeroConfig", "HeroResConfig", "QinganSpecialConfig",
              "UIEffectConfig"});
    player().roleId = 10001;
    player().level = 36;
    player().power = 14700;
    player().silver = 100000;
    // Fights are recorded instead of started. The hook captures this scene, so the destructor must
    // clear it before the scene is gone.
    CPalaceStruggleManager::fightStarter = [this](const BundlePtr& b) { fights.push_back(b); };
  }
  ~Scene() override {
    CPalaceStruggleManager::fightStarter = nullptr;
    CPalaceStruggleManager::broadcastShower = nullptr;
    CPalaceStruggleManager::clearInstance();
    WQTime::Clear();
    engine::WallClock::UseRealClock();
    engine::WallClock::UseSystemTimeZone();
  }

  static void SetClock(int64_t seconds) {
    // Both clocks take milliseconds and get the same instant, so local and server time agree. The
    // product needs 64 bits: kNow times 1000 is about 1.8 trillion.
    engine::WallClock::SetFixedUtcMs(seconds * 1000);
    TimeUtil::init(seconds * 1000);
  }

  // A palace with a resident whose run began `startedAgo` seconds ago (0: none).
  static module_palace::PBPalace Palace(int id, int hero, int64_t startedAgo = 0, int robbed = 0) {
    // A startedAgo of 0 leaves the begin time unset. A value of 1800 gives kNow - 1800 =
    // 1798446600, which still fits the 32-bit cast.
    module_palace::PBPalace p;
    p.set_palace_id(id);
    p.set_is_opened(true);
    p.set_hero_id(hero);
    if (startedAgo != 0) p.set_produce_begin_time(static_cast<int32_t>(kNow - startedAgo));
    p.set_plundered_num(robbed);
    return p;
  }
  C_PSHost& host() { return CPalaceStruggleManager::Instance().HostPlayer(); }
  C_PSTarget& target() { return CPalaceStruggleManager::Instance().TargetPlayer(); }
  // A visited player with these palaces, reached as `from`.
  void Visit(const std::vector<module_palace::PBPalace>& palaces, int from, int targetType = 1) {
    // Goes through the manager's own reply callback, so the target is filled as by a server
    // message. Its power of 9800 lies below the player's 14700; a test of a stronger target has to
    // change one of them.
    module_palace::PBMsgExploreRes res;
    for (const auto& p : palaces) *res.mutable_palace_list()->add_palace_list() = p;
    res.set_target_type(targetType);
    res.mutable_role_display()->set_role_id(20002);
    res.mutable_role_display()->set_role_name("Consort Su");
    res.mutable_role_display()->set_role_lvl(34);
    res.mutable_role_display()->set_power(9800);
    target().CB_FillTargetPlayerInfo(res, from);
  }

  std::vector<BundlePtr> fights;
};

}  // namespace palacetest
