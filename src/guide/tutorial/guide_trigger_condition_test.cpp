/*
 * Runs the trigger conditions over tables of parameters, bundles and player states, with a fixture
 * that supplies config rows, a level 12 player, three heroes and a team of two. Two of the tests
 * go through Check and so cover the choice by "trigger" as well as the condition behind it. The
 * third calls single conditions directly and looks for the text they log when a parameter is bad.
 * State set for one row is reset before the next, and a row's bundle is copied before the trigger
 * is written into it.
 */
#include "guide/tutorial/guide_trigger_condition.h"

#include <functional>

#include "guide/guide_test_support.h"

namespace {

using guidetest::GuideWorld;
using playertest::Hero;
using playertest::TeamEntry;

class ConditionTest : public GuideWorld {
 protected:
  // The numbers here are what the rows below lean on. Level 12 exactly meets QINPU_OPEN and lies
  // above the 8 of TeamPos_Pos3, so the row that drops the player to level 7 must fail. Owning
  // hero 1001 means owning series 501, which is why "77,501" is expected to fail where "77,900"
  // passes.
  ConditionTest() {
    AddRows(ConfigFile::module_unlock_config, R"(
      row { ModuleKey: "QINPU_OPEN" OpenLevel: 12 }
      row { ModuleKey: "TeamPos_Pos3" OpenLevel: 8 }
      row { ModuleKey: "TeamPos_Pos4" OpenLevel: 30 }
    )");
    AddRows(ConfigFile::hero_config, R"(
      row { HeroId: 1001 SeriesId: 501 }
      row { HeroId: 1002 SeriesId: 502 }
      row { HeroId: 1003 SeriesId: 503 }
    )");
    OpenGuideTables();
    player().level = 12;
    AddHeroes({Hero(1, 1001), Hero(2, 1002), Hero(3, 1003)});
    // Heroes 1001 and 1002 are in the team and 1003 is owned but left out. The evolution rows
    // depend on this: with the same bundle, "1002,2" must pass and "1001,2" must fail.
    SetTeam({TeamEntry(0, 1, 0), TeamEntry(1, 2, 1)});
  }
};

// Builds a bundle of int32_t values; the cast picks the stored type. An empty list gives a bundle
// without keys, which the rows use for "the trigger sent nothing".
BundlePtr B(std::initializer_list<std::pair<const char*, int>> ints) {
  auto b = std::make_shared<Bundle>();
  for (const auto& [k, v] : ints) b->setValue(k, static_cast<int32_t>(v));
  return b;
}

TEST_F(ConditionTest, EachTriggerKindDecidesByItsCondition) {
  struct Row {
    const char* name;
    eGuideTrigger kind;
    std::string p;
    BundlePtr b;
    // Runs after the reset at the top of the loop, so it only has to set what differs from the
    // fixture's state. Null means the row runs on that state as it is.
    std::function<void()> setup;
    bool expected;
  };
  // Like B, but for the one key that holds a vector. An empty vector still sets the key, so "empty
  // task list" tests a list without entries and not a missing one.
  auto list = [](std::vector<int32_t> ids) {
    auto b = std::make_shared<Bundle>();
    b->setValue("list", std::move(ids));
    return b;
  };
  // Pairs of rows mark the edge of a condition. "QINPU_OPEN,2" asks for 12 + 2 = 14, so it fails
  // at level 12 and passes at 14; soul value 10 fails against "10" and 11 passes. Positions in the
  // parameter count from 1 and "teampos" in the bundle from 0, so "2,3" fits a refine bundle with
  // teampos 1 and equippos 3.
  const Row rows[] = {
      {"enter game always", eGuideTrigger::ENTER_GAME, "", nullptr, nullptr, true},
      {"arena win always", eGuideTrigger::arena_win, "x", nullptr, nullptr, true},
      {"level at the open level", eGuideTrigger::REACH_LEVEL, "QINPU_OPEN", nullptr, nullptr, true},
      {"level with extra levels", eGuideTrigger::REACH_LEVEL, "QINPU_OPEN,2", nullptr, nullptr, false},
      {"extra levels reached", eGuideTrigger::REACH_LEVEL, "QINPU_OPEN,2", nullptr,
       [this] { player().level = 14; }, true},
      {"extra not a number", eGuideTrigger::REACH_LEVEL, "QINPU_OPEN,x", nullptr, nullptr, false},
      {"unknown module", eGuideTrigger::REACH_LEVEL, "NOPE", nullptr, nullptr, false},
      {"empty level param", eGuideTrigger::REACH_LEVEL, "", nullptr, nullptr, false},
      {"battle completed", eGuideTrigger::COMPLETE_BATTLE, "101", B({{"battleId", 101}}), nullptr, true},
      {"another battle", eGuideTrigger::COMPLETE_BATTLE, "101", B({{"battleId", 102}}), nullptr, false},
      {"battle param not int", eGuideTrigger::COMPLETE_BATTLE, "a", B({{"battleId", 101}}), nullptr, false},
      {"guide completed", eGuideTrigger::COMPLETE_GUIDE, "30", B({{"guideId", 30}}), nullptr, true},
      {"stars match", eGuideTrigger::stage_star_award_avaliable, "5,3", B({{"stageId", 5}, {"stars", 3}}), nullptr, true},
      {"stars short", eGuideTrigger::stage_star_award_avaliable, "5,3", B({{"stageId", 5}, {"stars", 2}}), nullptr, false},
      {"stars bundle lacks", eGuideTrigger::stage_star_award_avaliable, "5,3", B({{"stageId", 5}}), nullptr, false},
      {"stars one part", eGuideTrigger::stage_star_award_avaliable, "5", B({{"stageId", 5}, {"stars", 3}}), nullptr, false},
      {"box matches", eGuideTrigger::stage_box_award_avaliable, "9", B({{"stage_box", 9}}), nullptr, true},
      {"box empty param", eGuideTrigger::stage_box_award_avaliable, "", B({{"stage_box", 9}}), nullptr, false},
      {"any lost battle", eGuideTrigger::STATE_BATTLE_LOSE, "-1", B({{"battleId", 77}}), nullptr, true},
      {"lost battle needs its id", eGuideTrigger::STATE_BATTLE_LOSE, "-1", B({}), nullptr, false},
      {"that lost battle", eGuideTrigger::STATE_BATTLE_LOSE, "76", B({{"battleId", 77}}), nullptr, false},
      {"keepsake combine", eGuideTrigger::xinwu_combaine_enable, "300", B({{"propId", 300}}), nullptr, true},
      {"diamond draw without ticket or free draw", eGuideTrigger::diamond_chouka_available, "", nullptr, nullptr, false},
      {"diamond ticket", eGuideTrigger::diamond_chouka_available, "", nullptr,
       [this] { FillBag({playertest::Grid(1, 20803)}); }, true},
      {"normal draw counting down", eGuideTrigger::battle_lose_normal_chouka, "77,900", B({{"battleId", 77}}),
       [this] { outside->freeTime = 60, outside->freeTimes = 3; }, false},
      {"normal ticket beats the countdown", eGuideTrigger::battle_lose_normal_chouka, "77,900", B({{"battleId", 77}}),
       [this] {
         // The countdown is still running and the reset left no free draws, so only the bag entry
         // can make this row pass.
         outside->freeTime = 60;
         FillBag({playertest::Grid(1, 20802)});
       },
       true},
      {"free normal draw", eGuideTrigger::battle_lose_normal_chouka, "77,900", B({{"battleId", 77}}),
       [this] { outside->freeTimes = 1; }, true},
      {"hero line already owned", eGuideTrigger::battle_lose_normal_chouka, "77,501", B({{"battleId", 77}}),
       [this] { outside->freeTimes = 1; }, false},
      {"soul above", eGuideTrigger::hero_soul_drop, "10", nullptr, [this] { player().soulValue = 11; }, true},
      {"soul equal", eGuideTrigger::hero_soul_drop, "10", nullptr, [this] { player().soulValue = 10; }, false},
      {"guqin piece unlockable", eGuideTrigger::qingpu_avalible, "4", nullptr,
       [this] { outside->poems = {4}; }, true},
      {"guqin piece locked away", eGuideTrigger::qingpu_avalible, "4", nullptr, nullptr, false},
      {"refine slot", eGuideTrigger::equip_jinglian, "2,3", B({{"teampos", 1}, {"equippos", 3}}), nullptr, true},
      {"refine other slot", eGuideTrigger::equip_jinglian, "2,3", B({{"teampos", 0}, {"equippos", 3}}), nullptr, false},
      {"task in list", eGuideTrigger::task_pre_complete, "8", list({7, 8}), nullptr, true},
      {"empty task list", eGuideTrigger::task_pre_complete, "8", list({}), nullptr, false},
      {"card to position 3", eGuideTrigger::hero_to_team_index, "-1,3", B({}), nullptr, true},
      {"card of another hero", eGuideTrigger::hero_to_team_index, "1003,3", B({{"heroId", 1002}}), nullptr, false},
      {"card position 1", eGuideTrigger::hero_to_team_index, "-1,1", B({}), nullptr, false},
      {"card position not open", eGuideTrigger::hero_to_team_index, "-1,3", B({}),
       [this] { player().level = 7; }, false},
      {"card needs as many heroes", eGuideTrigger::hero_to_team_index, "-1,4", B({}), nullptr, false},
      {"evolution any hero", eGuideTrigger::hero_evolution_avaliable, "-1,2", B({{"teampos", 1}}), nullptr, true},
      {"evolution that hero", eGuideTrigger::hero_evolution_avaliable, "1002,2", B({{"teampos", 0}}), nullptr, true},
      {"evolution other hero", eGuideTrigger::hero_evolution_avaliable, "1001,2", B({{"teampos", 0}}), nullptr, false},
      {"evolution position 7", eGuideTrigger::hero_evolution_avaliable, "-1,7", B({{"teampos", 6}}), nullptr, false},
      {"kind without condition", eGuideTrigger::special_hero_to_team_2, "", B({}), nullptr, false},
      {"task complete never", eGuideTrigger::task_complete, "", B({}), nullptr, false},
  };
  // Heroes and team are not part of this reset. A setup that changed them would carry over into
  // the rows after it, so such a row needs its own restore here.
  for (const Row& r : rows) {
    // Each row on fresh state.
    player().level = 12;
    player().soulValue = 0;
    // With no free draws and an empty bag, neither kind of draw has a ticket from an earlier row
    // to live on.
    outside->freeTime = outside->freeTimes = 0;
    outside->poems.clear();
    FillBag({});
    if (r.setup) r.setup();
    // Bundles are shared pointers, so the trigger goes into a copy and the table stays as written.
    // A null bundle becomes an empty one, because Check needs somewhere to read the trigger from.
    BundlePtr b = r.b ? std::make_shared<Bundle>(*r.b) : std::make_shared<Bundle>();
    b->setValue("trigger", r.kind);
    EXPECT_EQ(GuideTriggerCondition::Check(b, r.p), r.expected) << r.name;
  }
}

// Calls the conditions without Check, since the subject is which message each one logs and not how
// it is chosen. The false result is tested too, so a condition that logs but still passes would
// fail here.
TEST_F(ConditionTest, BadParametersLogTheirMessages) {
  // Must exist before the first check runs, or that check's message would not be among the
  // entries.
  engine::LogCapture log;
  struct Row {
    const char* text;
    std::function<bool()> check;
  } rows[] = {
      {"CheckLevelIsReach : config param error.", [] { return GuideTriggerCondition::CheckLevelIsReach("QINPU_OPEN,x"); }},
      {"CardToTeamCheck para: teamIndex is wrong!", [] { return GuideTriggerCondition::CheckCardToTeam("-1,1", nullptr); }},
      {"StageBattleLose : config param error.",
       [] { return GuideTriggerCondition::CheckStageBattleLose("x", B({{"battleId", 1}})); }},
      {"CommandCheck unknow command : nope", [] { return GuideTriggerCondition::CommandCheck("nope", ""); }},
      {"teampos must in 1-6", [] { return GuideTriggerCondition::CheckEquipValid("7,1"); }},
      {"CheckPlaceSelect: config param lack of elment",
       [] { return GuideTriggerCondition::CheckHeroEvolution("1", B({{"teampos", 0}})); }},
  };
  for (const Row& r : rows) {
    EXPECT_FALSE(r.check()) << r.text;
    bool found = false;
    // Searches for a part of the message, so text around it may change. The entries pile up over
    // the rows, so each row needs a text that no earlier row logs.
    for (const auto& e : log.entries()) found |= e.message.find(r.text) != std::string::npos;
    EXPECT_TRUE(found) << r.text;
  }
}

// Parameters are read by the text helpers' integer rule: white space around
// the number and one leading sign are allowed, nothing else.
TEST_F(ConditionTest, ParametersAreReadByTheTextHelpersIntegerRule) {
  struct Row {
    std::string p;
    eGuideTrigger kind;
    BundlePtr b;
    bool expected;
  };
  // The bundles are chosen so that a loose reader would be caught. "2147483648" is one above the
  // largest int32_t and is paired with battleId 0, so a failed read that fell back to 0 would
  // match and break the row. "+-7" is paired with -7 for the same reason, and "3,,2" holds the
  // right two numbers with an empty part between them.
  const Row rows[] = {
      {"7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), true},
      {"7 ", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), true},
      {" 7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), true},
      {"+7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), true},
      {"-7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", -7}}), true},
      {"7x", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), false},
      {"7 7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 7}}), false},
      {"+-7", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", -7}}), false},
      {"2147483648", eGuideTrigger::COMPLETE_BATTLE, B({{"battleId", 0}}), false},
      {"3, 2", eGuideTrigger::stage_star_award_avaliable, B({{"stageId", 3}, {"stars", 2}}), true},
      {"3 ,+2", eGuideTrigger::stage_star_award_avaliable, B({{"stageId", 3}, {"stars", 2}}), true},
      {"3,,2", eGuideTrigger::stage_star_award_avaliable, B({{"stageId", 3}, {"stars", 2}}), false},
      {"2, 3", eGuideTrigger::equip_jinglian, B({{"teampos", 1}, {"equippos", 3}}), true},
  };
  for (const Row& r : rows) {
    BundlePtr b = std::make_shared<Bundle>(*r.b);
    b->setValue("trigger", r.kind);
    // The quotes make leading and trailing blanks visible in a failure, where "7" and "7 " would
    // otherwise look alike.
    EXPECT_EQ(GuideTriggerCondition::Check(b, r.p), r.expected) << '"' << r.p << '"';
  }
}

}  // namespace
