/*
 * Runs the battle screen and its settings popup in a small scene with a chosen set of config rows,
 * and checks what ends up on the screen. The fixture prepares the tables, a level 12 player, a
 * recording sound service and a listener for the end of the fight. A test then opens the screen
 * through the panel manager, calls its methods or buttons, moves time on by frames and reads the
 * children, labels and time scale. Services, the fight data and the time scale are global, so the
 * fixture's destructor puts them back for the next test.
 */
#include <gtest/gtest.h>

#include <set>

#include "battle/module_battle.pb.h"
#include "battle_view/battle_settings_popup.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/hud/floating_motion.h"
#include "battle_view/test_support/fight_setup.h"
#include "battle_view/test_support/result_fixture.h"
#include "widgets/controls/time_scale_manager.h"
#include "config/wrapper_registry.h"
#include "core/msg_id.h"
#include "engine/object.h"
#include "engine/time.h"
#include "hud/hud_test_support.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/controls/ui_switcher.h"
#include "ui/motion/ui_parabolic_img.h"
#include "prefab_kit/layout_test_support.h"
#include "prefab_kit/tap_test_support.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "widgets/render/ui_sprites.h"

namespace {

using namespace battle_view_test;

// The skip table below has a row for type 4 and none for 9 and 11, which the skip tests rely on.
constexpr int kActive = 4, kMilitary = 5, kQingliang = 9, kFriend = 11;

// The member functions open the screen and move time on; the fields collect what leaves it, namely
// sounds and fight end messages. Rows have to be added before Read, and both prefabs registered
// before a popup is shown.
class HudControls : public hudtest::HudScene {
 protected:
  HudControls() {
    // Level 8 opens the settings button, so the default player of level 12 has it and the level
    // test has to go down to 7.
    AddRows(ConfigFile::module_unlock_config, R"(row { ModuleKey: "AUTO_FIGHT_UNLOCK_LEVEL" OpenLevel: 5 }
row { ModuleKey: "BATTLE_PAUSE_UNLOCK" OpenLevel: 8 })");
    // Buff 1 has no words and a status of -1, which gives a grey, empty row. Buff 2 has two words
    // in one row.
    AddRows(ConfigFile::buff_config, R"(row { BuffTplId: 1 Status: -1 }
row { BuffTplId: 2 Status: 1 AttackedEffectName1: "jiagong" AttackedEffectName2: "jiafang" })");
    // The parameters are alternatives: the first is compared with the player's level, the second
    // with the stars won in the battle, the third with the VIP level. One that is reached is
    // enough. The first row can be seen from level 10 but has its skip switched off.
    AddRows(ConfigFile::fight_skip_config, R"(row { FightType: 1 VisibleSwitch: 1 VisibleParam1: 10 SkipSwitch: 0 Tips: "no" }
row { FightType: 4 VisibleSwitch: 1 VisibleParam1: 30 VisibleParam2: 3 VisibleParam3: 5 SkipSwitch: 1 SkipParam1: 30 SkipParam2: 3 SkipParam3: 5 Tips: "no" }
row { FightType: 7 VisibleSwitch: 1 VisibleParam1: 30 VisibleParam2: 3 VisibleParam3: 2 SkipSwitch: 1 SkipParam1: 30 SkipParam2: 3 SkipParam3: 2 Tips: "no" }
row { FightType: 3 VisibleSwitch: 1 VisibleParam1: 1 SkipSwitch: 1 SkipParam1: 1 })");
    // The test fights use battle 1203, so the screen's title comes from this row.
    AddRows(ConfigFile::battle_info_config, R"(row { StageId: 9 BattleId: 1203 BattleName: "Lotus Pond" })");
    std::set<std::string> names(playertest::kPlayerTables.begin(), playertest::kPlayerTables.end());
    // The player tables do not include these two, and the buff words and the skip button need
    // them.
    names.insert({"BuffConfig", "FightSkipConfig"});
    std::vector<ConfigWrapperRegistration> chosen;
    // Filtering the sorted list keeps the registry's order for the tables that are read.
    for (const auto& r : ConfigWrapperRegistry::Sorted())
      if (names.count(std::string(r.name))) chosen.push_back(r);
    Read(chosen, false);
    Texts("Auto_Open=Auto from level {0}\n");
    FightUIPopup::RegisterPrefab();
    BattleSettingsPopup::RegisterPrefab();
    // The atlas is a shared instance. Clearing it here and again at the end keeps one test's icons
    // out of the next.
    IconAtlas::clearInstance();
    BattleServices::Set(static_cast<IBattleSound*>(&rec));
    // The message manager is handed a raw pointer, so the handler is owned here and must be
    // removed before the fixture goes.
    ends = std::make_unique<FuncMsgHandler>([this](int, const BundlePtr& b) { endBundles.push_back(b); });
    MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_END, ends.get());
    // Above the opening levels 5 and 8 and the visible level 10, yet below the 30 asked by other
    // skip rows. Those can then be reached by stars or VIP level alone.
    player().level = 12;
    SetFight(kNormal, 0, 1203);
  }
  ~HudControls() override {
    // The sound service points at rec, a member of this object, so it has to be unset before rec
    // is destroyed.
    BattleServices::Set(static_cast<IBattleSound*>(nullptr));
    MsgManager::Instance().RemoveMsgHandler(ends.get());
    ResetFight();
    IconAtlas::clearInstance();
    engine::Time::setTimeScale(1);
  }
  FightUIPopup* Open() {
    pm().ShowPopup(FightUIPopup::kPath, nullptr);
    // One frame lets the new screen start before a test looks at it. Tests still check the
    // returned pointer, as Instance can be null when opening failed.
    Frame(0.01f);
    return FightUIPopup::Instance();
  }
  // At speed 1 game time runs with the test's frames.
  FightUIPopup* OpenAtSpeedOne() {
    FightUIPopup* hud = Open();
    // Done after opening, because a battle opens at its own speed of 2 and a speed set earlier
    // would be replaced.
    TimeScaleManager::ChangeFightSpeed(1.0f);
    return hud;
  }
  // The live floating objects, in the order they were made.
  std::vector<engine::GameObject*> Floating(FightUIPopup* hud) {
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < hud->transform()->childCount(); ++i) {
      engine::GameObject* go = hud->transform()->GetChild(i)->gameObject();
      // Copies past their time stay among the children with the same name, hidden, so the name
      // alone does not make one live.
      if (go->name() == "StatusEffect(Clone)" && go->activeSelf()) out.push_back(go);
    }
    return out;
  }
  // The row is a path below the floating object. It must exist, as the result of Find is used
  // without a check.
  static std::vector<std::string> Names(engine::GameObject* go, const char* row) {
    return go->transform()->Find(row)->gameObject()->GetComponent<UISprites>()->spriteNames();
  }
  void Step(float seconds, float dt = 0.01f) {
    // The small margin absorbs the rounding of repeated float additions: Step(0.02) at 0.01 a
    // frame gives two frames and not a third.
    for (float t = 0; t < seconds - 1e-4f; t += dt) Frame(dt);
  }

  ResultRecorder rec;
  std::unique_ptr<FuncMsgHandler> ends;
  std::vector<BundlePtr> endBundles;
};

// The flow asks in the battle's standard positions; the numbers stand there on the screen.
TEST_F(HudControls, TheFlowsStandardPositionsMeetTheScreensMiddle) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  // Goes through the IBattleHud interface, the way the fight's flow reaches the screen, and not
  // through the vector overloads the other tests use.
  IBattleHud& flow = *hud;
  flow.PlayFightUIEffect(120, 617, FightUIPopup::SubHP, 5);
  flow.PlayFightUIEffectList(520, 343, FightUIPopup::AddHP, {7});
  // The value of a list comes from a timer, so it needs frames to appear.
  for (int i = 0; i < 3; ++i) Frame(0.01f);
  const auto shown = Floating(hud);
  ASSERT_EQ(shown.size(), 2u);
  // Standard positions count from a corner of a 640 by 960 screen, local ones from its middle. So
  // 120, 617 becomes -200, 137.
  EXPECT_FLOAT_EQ(shown[0]->transform()->localPosition().x, 120 - 320);
  EXPECT_FLOAT_EQ(shown[0]->transform()->localPosition().y, 617 - 480);
  EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().x, 520 - 320);
  // Here 343 - 480 gives -137, and the list's first step of 50 down makes it -187.
  EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().y, 343 - 480 - 50);  // the first of a list stands 50 below
}

TEST_F(HudControls, AListOfValuesIsStaggered) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  const engine::Vector3 at(100, 400, 0);
  hud->PlayFightUIEffect(at, FightUIPopup::SubHP, std::vector<int>{120, 80, 40});
  // When each object appeared.
  std::vector<float> times;
  // Watches 35 frames, long enough for the third value at 0.2 s, and notes the time at which the
  // number of live objects grows.
  for (float t = 0; t < 0.35f; t += 0.01f) {
    Frame(0.01f);
    while (times.size() < Floating(hud).size()) times.push_back(t);
  }
  const auto shown = Floating(hud);
  ASSERT_EQ(shown.size(), 3u);
  const float below[] = {50, 100, 150};
  for (size_t i = 0; i < 3; ++i) {
    // The tolerance is one and a half frames, since a value can appear only on a frame.
    EXPECT_NEAR(times[i], 0.1f * static_cast<float>(i), 0.015f) << i;
    // From a height of 400 the three stand at 350, 300 and 250.
    EXPECT_FLOAT_EQ(shown[i]->transform()->localPosition().y, 400 - below[i]) << i;
  }
  EXPECT_EQ(Names(shown[0], "Offset/NumEffect"), (std::vector<std::string>{"-", "red_1", "red_2", "red_0"}));
  // Once the last value is shown the queue must not be left filled with its timer still set.
  EXPECT_FALSE(hud->timer && hud->mData.size() > 0);
  // A fourth value starts again at 50 below.
  hud->PlayFightUIEffect(at, FightUIPopup::SubHP, std::vector<int>{1, 2, 3, 4});
  // Read before any frame runs, while the four values are still queued. The place wraps after
  // three values but the delay goes on growing, so the fourth stands at 50 again and waits 0.3 s.
  ASSERT_EQ(hud->mData.size(), 4u);
  EXPECT_FLOAT_EQ(hud->mData[3].offsetPos.y, 50);
  EXPECT_FLOAT_EQ(hud->mData[3].delta, 0.3f);
  // Each lives 1.5 s.
  Step(2.0f);
  // The last value starts at 0.3 s and lives 1.5 s, so by 2.0 s it is over.
  EXPECT_TRUE(Floating(hud).empty());
}

TEST_F(HudControls, WordsAndTheirNumbers) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  using V = std::vector<std::string>;
  // One call and what it shows: numbers and words appear at once, while followUp means a second
  // object about 0.3 s later carrying the sprites in later. Word and number are moved to 45 and
  // -45 when both are shown together; one alone stays at 0.
  struct Row {
    const char* name;
    int type, hp;
    V numbers, words;
    float wordY, numberY;
    bool followUp;
    V later;
  } rows[] = {
      {"life regained", FightUIPopup::AddHP, 35, {"+", "green_3", "green_5"}, {}, 0, 0, false, {}},
      {"no damage plays with no sprites", FightUIPopup::SubHP, 0, {}, {}, 0, 0, false, {}},
      {"a dodge without a value", FightUIPopup::Dodge, 0, {}, {"shanbi"}, 0, 0, false, {}},
      {"a dodge with a value", FightUIPopup::Dodge, 7, {"_", "red_7"}, {"shanbi"}, 45, -45, false, {}},
      {"a critical hit", FightUIPopup::Critical, 12, {"bao_-", "bao_1", "bao_2"}, {"baoji"}, 45, -45, false, {}},
      {"a block, then its damage", FightUIPopup::Block, 200, {}, {"gedang"}, 0, 0, true, {"-", "red_2", "red_0", "red_0"}},
      {"a blocked critical", FightUIPopup::CritBlock, 9, {}, {"gedang"}, 0, 0, true, {"bao_-", "bao_9"}},
      {"jianren without damage", FightUIPopup::JianRen, 0, {}, {"jianren"}, 0, 0, false, {}},
      {"a counter", FightUIPopup::Fanji, 5, {}, {"fanji"}, 0, 0, true, {"-", "red_5"}},
  };
  const engine::Vector3 at(200, 300, 0);
  for (const Row& row : rows) {
    // Together with the 0.32 s at the end of the loop this makes 1.92 s, enough for a follow-up
    // that began at 0.3 s to finish its 1.5 s before the next row.
    Step(1.6f);
    ASSERT_TRUE(Floating(hud).empty()) << row.name;
    hud->PlayFightUIEffect(at, row.type, row.hp);
    // No frame is run in between: a single value shows within the call itself, unlike the later
    // values of a list.
    auto shown = Floating(hud);
    ASSERT_EQ(shown.size(), 1u) << row.name;
    EXPECT_EQ(Names(shown[0], "Offset/NumEffect"), row.numbers) << row.name;
    engine::GameObject* word = shown[0]->transform()->Find("Offset/StatusEffect")->gameObject();
    // Without words the word's object must be switched off, not just emptied.
    EXPECT_EQ(word->activeSelf(), !row.words.empty()) << row.name;
    EXPECT_EQ(Names(shown[0], "Offset/StatusEffect"), row.words) << row.name;
    EXPECT_FLOAT_EQ(word->transform()->localPosition().y, row.wordY) << row.name;
    EXPECT_FLOAT_EQ(shown[0]->transform()->Find("Offset/NumEffect")->localPosition().y, row.numberY) << row.name;
    // The two steps close in on the delay from both sides: nothing new may be there at 0.28 s, and
    // the follow-up must be there at 0.32 s.
    Step(0.28f);
    EXPECT_EQ(Floating(hud).size(), 1u) << row.name;
    Step(0.04f);
    shown = Floating(hud);
    ASSERT_EQ(shown.size(), row.followUp ? 2u : 1u) << row.name;
    if (row.followUp) {
      EXPECT_EQ(Names(shown[1], "Offset/NumEffect"), row.later) << row.name;
      // The follow-up stands on the same point as the first object, without the 50 a list would
      // move it down.
      EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().x, at.x) << row.name;
      EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().y, at.y) << row.name;
    }
  }
}

// A number rises and slows, then fades out by the end of its life; a critical hit first pops larger.
TEST(FloatingMotionPose, RisesPopsAndFades) {
  // A pose depends on age and pop alone, so it is checked without a scene. The rise slows towards
  // 60 at 0.6 s: halfway, at 0.3 s, it has covered three quarters, 45. The pop shrinks evenly from
  // 1.6 to 1 within 0.15 s, giving 1.3 at 0.075 s. Fading runs from 1.0 to 1.5 s, so 1.25 s gives
  // 0.5.
  struct Row {
    float age;
    bool pop;
    float rise, scale, alpha;
  } rows[] = {{0, false, 0, 1, 1},      {0.3f, false, 45, 1, 1},  {0.6f, false, 60, 1, 1},   {1.0f, false, 60, 1, 1},
              {1.25f, false, 60, 1, 0.5f}, {1.5f, false, 60, 1, 0}, {2.0f, false, 60, 1, 0},   {0, true, 0, 1.6f, 1},
              {0.075f, true, 14.0625f, 1.3f, 1}, {0.15f, true, 26.25f, 1, 1}};
  for (const Row& r : rows) {
    const FloatingMotion::Pose p = FloatingMotion::At(r.age, r.pop);
    EXPECT_NEAR(p.rise, r.rise, 1e-3) << r.age;
    EXPECT_NEAR(p.scale, r.scale, 1e-3) << r.age;
    EXPECT_NEAR(p.alpha, r.alpha, 1e-3) << r.age;
  }
}

TEST_F(HudControls, AShownNumberFloatsUpOverItsPointAndACriticalOneStartsLarger) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  const engine::Vector3 at(100, 200, 0);
  // Both are asked for at one point, so the difference found below comes from the kind alone.
  hud->PlayFightUIEffect(at, FightUIPopup::SubHP, 305);
  hud->PlayFightUIEffect(at, FightUIPopup::Critical, 12);
  auto shown = Floating(hud);
  ASSERT_EQ(shown.size(), 2u);
  Step(0.02f);
  engine::Transform* plain = shown[0]->transform()->Find("Offset");
  engine::Transform* crit = shown[1]->transform()->Find("Offset");
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(crit, nullptr);
  EXPECT_FLOAT_EQ(plain->localScale().x, 1);
  // After 0.02 s the pop has shrunk only from 1.6 to about 1.52, well above the limit.
  EXPECT_GT(crit->localScale().x, 1.2f);
  Step(0.7f);
  // The clone stays where it was asked for; its rows rise inside it.
  EXPECT_FLOAT_EQ(shown[0]->transform()->localPosition().y, at.y);
  // At 0.72 s the rise, which ends at 0.6 s, is complete, and the fade, which starts at 1.0 s, has
  // not begun. That is why alpha is still 1 just below.
  EXPECT_NEAR(plain->localPosition().y, FloatingMotion::kRise, 1e-3);
  EXPECT_FLOAT_EQ(crit->localScale().x, 1);
  auto* row = plain->Find("NumEffect")->gameObject()->GetComponent<UISprites>();
  EXPECT_FLOAT_EQ(row->alpha(), 1);
  Step(0.6f);
  // At about 1.32 s the fade is some two thirds done, leaving an alpha near 0.36.
  EXPECT_LT(row->alpha(), 0.5f);
  EXPECT_GT(row->alpha(), 0.0f);
}

// A number whose time is over is hidden and shown again for a later value, as a fresh copy of
// the template would show it: its rows, their places, grey and motion as the kind sets them.
TEST_F(HudControls, ANumberPastItsTimeIsShownAgainAsAFreshCopy) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  const engine::Vector3 at(100, 200, 0);
  // Counts shown and hidden copies alike, where Floating counts the live ones.
  auto copies = [hud] {
    int n = 0;
    for (int i = 0; i < hud->transform()->childCount(); ++i)
      n += hud->transform()->GetChild(i)->gameObject()->name() == "StatusEffect(Clone)" ? 1 : 0;
    return n;
  };
  // The copies the fight can show at once were made as it started, all hidden.
  Step(0.2f);
  const int ahead = copies();
  // The steps below show two at once and then fill up the rest, so there must be more than two.
  EXPECT_GT(ahead, 2);
  EXPECT_TRUE(Floating(hud).empty());
  // Counts all engine objects, so it would also notice a copy made and destroyed again, or a
  // helper object made along the way.
  const int64_t objects = engine::Object::CreatedCount();
  // These two leave the most behind on their copies: the critical one a larger scale, a shown word
  // and a number moved to -45, the buff a saturation of 0. The checks on the reused copies look
  // for those traces.
  hud->PlayFightUIEffect(at, FightUIPopup::Critical, 12);
  hud->PlayBuffEffect(at, std::vector<int>{1});  // a grey word
  EXPECT_EQ(engine::Object::CreatedCount(), objects) << "shown on copies made before";
  ASSERT_EQ(copies(), ahead);
  ASSERT_EQ(Floating(hud).size(), 2u);
  Step(1.6f);
  EXPECT_TRUE(Floating(hud).empty());
  EXPECT_EQ(copies(), ahead) << "hidden, kept for the next numbers";
  hud->PlayFightUIEffect(at, FightUIPopup::SubHP, 7);
  // Ten higher than the first, so the two can be told apart by their place.
  hud->PlayFightUIEffect(at + engine::Vector3(0, 10, 0), FightUIPopup::SubHP, 8);
  EXPECT_EQ(copies(), ahead);
  auto shown = Floating(hud);
  ASSERT_EQ(shown.size(), 2u);
  for (engine::GameObject* go : shown) {
    engine::Transform* offset = go->transform()->Find("Offset");
    EXPECT_FLOAT_EQ(offset->localPosition().y, 0);
    EXPECT_FLOAT_EQ(offset->localScale().x, 1);
    auto* numbers = offset->Find("NumEffect")->gameObject()->GetComponent<UISprites>();
    EXPECT_FLOAT_EQ(numbers->transform()->localPosition().y, 0);
    EXPECT_FLOAT_EQ(numbers->saturation, 1);
    EXPECT_FLOAT_EQ(numbers->alpha(), 1);
    EXPECT_FALSE(offset->Find("StatusEffect")->gameObject()->activeSelf());
  }
  EXPECT_EQ(Names(shown[0], "Offset/NumEffect"), (std::vector<std::string>{"-", "red_7"}));
  EXPECT_EQ(Names(shown[1], "Offset/NumEffect"), (std::vector<std::string>{"-", "red_8"}));
  // A reused copy has to move behind the other shown ones among the children, or the order would
  // follow its old place.
  EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().y, 210) << "the newest drawn last";
  // A plain hit does not pop, though the copy's last showing was a critical one.
  Step(0.02f);
  for (engine::GameObject* go : shown) EXPECT_FLOAT_EQ(go->transform()->Find("Offset")->localScale().x, 1);
  // A value while every copy is shown makes a new one.
  for (int i = 2; i < ahead; ++i) hud->PlayFightUIEffect(at, FightUIPopup::AddHP, 3);
  EXPECT_EQ(copies(), ahead);
  hud->PlayFightUIEffect(at, FightUIPopup::AddHP, 3);
  // With no hidden copy left, the value gets a new object instead of taking over one that is still
  // being read.
  EXPECT_EQ(copies(), ahead + 1);
  // Once one is hidden again, a look for a number by its path still finds a shown one.
  Step(1.0f);
  hud->PlayFightUIEffect(at, FightUIPopup::SubHP, 9);
  Step(0.6f);
  // By now the earlier numbers are 1.62 s old and gone, while the 9 is 0.6 s old.
  ASSERT_EQ(Floating(hud).size(), 1u);
  // The hidden copies carry the same name, so this check fails if the lookup by path ends on one
  // of them.
  engine::Transform* found = hud->transform()->Find("StatusEffect(Clone)/Offset/NumEffect");
  ASSERT_NE(found, nullptr);
  EXPECT_TRUE(found->gameObject()->activeInHierarchy());
  EXPECT_EQ(found->gameObject()->GetComponent<UISprites>()->spriteNames(), (std::vector<std::string>{"-", "red_9"}));
}

// The hidden copies are made a few a frame from the screen's first frame on, side by side in the
// screen's children as if made together, and a hit before they are all made shows all the same.
TEST_F(HudControls, TheCopiesAheadAreMadeAFewAFrameSideBySide) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  engine::Transform* t = hud->transform();
  auto copyPlaces = [t] {
    std::vector<int> at;
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->name() == "StatusEffect(Clone)") at.push_back(i);
    return at;
  };
  // Opening has already run one frame, so the first few must exist. Their number is compared and
  // not fixed, which leaves the batch size free to change.
  const size_t first = copyPlaces().size();
  EXPECT_GT(first, 0u);
  // Something the screen makes meanwhile stays after them.
  engine::GameObject* later = engine::GameObject::Create("MadeMeanwhile");
  later->transform()->SetParent(t, false);
  // Asked for before the making is finished, and still shown within the call.
  hud->PlayFightUIEffect(engine::Vector3(10, 20, 0), FightUIPopup::SubHP, 4);
  EXPECT_EQ(Floating(hud).size(), 1u);
  Frame(0.01f);
  const size_t second = copyPlaces().size();
  EXPECT_GT(second, first);
  size_t last = second;
  // More frames than the making needs, so last is the final number.
  for (int i = 0; i < 40; ++i) {
    Frame(0.01f);
    last = copyPlaces().size();
  }
  EXPECT_GT(last, second);
  const std::vector<int> at = copyPlaces();
  ASSERT_EQ(at.size(), last);
  // Neighbouring places differ by exactly one, so nothing else stands between the copies.
  for (size_t i = 1; i < at.size(); ++i) EXPECT_EQ(at[i], at[i - 1] + 1) << "copy " << i;
  EXPECT_GT(later->transform()->GetSiblingIndex(), at.back());
  Step(0.5f);
  // No frame after the last batch may add more, even though a number is still being shown.
  EXPECT_EQ(copyPlaces().size(), last) << "made once";
}

TEST_F(HudControls, BuffWords) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  const engine::Vector3 at(0, 500, 0);
  hud->PlayBuffEffect(at, std::vector<int>{1});
  auto shown = Floating(hud);
  ASSERT_EQ(shown.size(), 1u);
  auto* row = shown[0]->transform()->Find("Offset/NumEffect")->gameObject()->GetComponent<UISprites>();
  EXPECT_TRUE(row->spriteNames().empty());
  // A saturation of 0 is what makes the row grey. Buff 1 has no words, so there are no sprites to
  // go with it.
  EXPECT_FLOAT_EQ(row->saturation, 0);
  // An id without a row in the buff table must be ignored and not shown as an empty object, so the
  // count stays at one.
  hud->PlayBuffEffect(at, 99, false);  // unknown: nothing
  EXPECT_EQ(Floating(hud).size(), 1u);
  Step(1.6f);
  hud->PlayBuffEffect(at, std::vector<int>{2, 2});
  Step(0.02f);
  shown = Floating(hud);
  // At 0.02 s the second buff of the list is still waiting for its 0.1 s.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(Names(shown[0], "Offset/NumEffect"), (std::vector<std::string>{"jiagong", "jiafang"}));
  // Buffs in a list step down like damage values: from 500 the first stands at 450 and the second
  // at 400.
  EXPECT_FLOAT_EQ(shown[0]->transform()->localPosition().y, 450);
  Step(0.1f);
  shown = Floating(hud);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_FLOAT_EQ(shown[1]->transform()->localPosition().y, 400);
}

TEST_F(HudControls, TheSkipButtonRules) {
  // One skip case: the player and fight going in, then whether the button shows and what a tap
  // does. The two are separate, since a replay's button is hidden and its tap still leaves the
  // fight.
  struct Row {
    const char* name;
    int type;  // each row its own fight type, with its own row of the skip table (or none)
    int level, vip;
    bool replay;
    bool visible;
    const char* tap;  // "toast", "nothing", "quit" (the fight is left) or "skip" (computed to its end)
  } rows[] = {
      {"no row: hidden and a tap does nothing", kQingliang, 12, 0, false, false, "nothing"},
      {"visible by level, skip switched off", kNormal, 12, 0, false, true, "toast"},
      {"below every parameter", kActive, 12, 0, false, false, "toast"},
      {"a VIP level reaches it", kWhereGo, 12, 2, false, true, "skip"},
      {"an allowed arena skip leaves the fight", kArena, 12, 0, false, true, "quit"},
      {"a replay quits without the table", kFriend, 12, 0, true, false, "quit"},
  };
  for (const Row& row : rows) {
    player().level = row.level;
    // VIP 2 meets the third parameter of one row, although level 12 is far below the 30 of the
    // first.
    player().vipLevel = row.vip;
    SetFight(row.type, 0, 1203, row.replay);
    // Toasts add up over the rows, so the comparison uses the count from before this row's tap.
    const size_t toasts = Toasts();
    FightUIPopup* hud = Open();
    ASSERT_NE(hud, nullptr) << row.name;
    EXPECT_EQ(hud->buttomSkip->activeSelf(), row.visible) << row.name;
    // Called directly, so the rules of the tap are also checked where the button is hidden and
    // could not be touched.
    hud->onSkipClick(hud->buttomSkip.get());
    const std::string tap = row.tap;
    EXPECT_EQ(Toasts() > toasts, tap == "toast") << row.name;
    // Leaving sets the speed back to 1; anything else keeps the battle's 2.
    EXPECT_FLOAT_EQ(TimeScaleManager::fightSpeed(), tap == "quit" ? 1.0f : 2.0f) << row.name;
    // The screen is closed and given time to go, so the next row opens a new one that reads its
    // own level and fight type.
    pm().CloseAllPopups();
    Step(0.3f);
  }
}

TEST_F(HudControls, ABattleOnceWonWithThreeStarsMaySkip) {
  player().level = 12;
  SetFight(kActive, 0, 1203);
  FightUIPopup* hud = Open();
  ASSERT_NE(hud, nullptr);
  size_t toasts = Toasts();
  hud->onSkipClick(hud->buttomSkip.get());
  // Level 12 is under 30 and there are no stars yet, so the tap is refused with one toast.
  EXPECT_EQ(Toasts(), toasts + 1);
  module_battle::PBBattleInfo won;
  won.set_id(1203);
  // Three stars reach the second parameter of the type 4 row, which is enough without the level or
  // the VIP.
  won.set_star(3);
  player().playerFbData.setBattles(std::vector<module_battle::PBBattleInfo>{won}, 9);
  toasts = Toasts();
  hud->onSkipClick(hud->buttomSkip.get());
  // The tap works the rule out again, so the new stars count at once.
  EXPECT_EQ(Toasts(), toasts);
  // The button's visibility, in contrast, is worked out only in this call, so it is repeated
  // before looking.
  hud->SetButtonSkip();
  EXPECT_TRUE(hud->buttomSkip->activeSelf());
}

TEST_F(HudControls, TheSettingsPopupPausesAndLeaves) {
  FightUIPopup* hud = Open();
  ASSERT_NE(hud, nullptr);
  hud->switchUI(0);
  ASSERT_TRUE(hud->buttonSettings->activeSelf());
  // The back key opens the same popup as the button and reports true.
  EXPECT_TRUE(hud->onBackKey());
  Frame(0.01f);
  // The popup has run its "set_timescale" callback as it opened.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
  BattleSettingsPopup* settings = nullptr;
  // The panel manager keeps the open panels as plain panel bases, so the popup is found by its
  // type.
  for (const auto& d : pm().panelDatas())
    if (auto* p = dynamic_cast<BattleSettingsPopup*>(d->panelBase())) settings = p;
  ASSERT_NE(settings, nullptr);
  // The names switch is stored at once.
  player().set_BattleIsShowName(1);
  settings->switcherName->set_value(false);
  // The handler is called directly after the value is set, because it reads the new state from the
  // switch itself.
  settings->onNameSwitch(settings->switcherName.get());
  EXPECT_EQ(player().BattleIsShowName(), 0);
  settings->onBack1(nullptr);
  // Leaving brings back the battle's speed of 2, not a plain 1.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_EQ(rec.Count("sound audio/sound/dj_02"), 1);
  // Quitting a military fight ends it as lost with its own jump.
  SetFight(kMilitary, 0, 1203);
  hud->onSettings(nullptr);
  Frame(0.01f);
  settings = nullptr;
  for (const auto& d : pm().panelDatas())
    if (auto* p = dynamic_cast<BattleSettingsPopup*>(d->panelBase())) settings = p;
  ASSERT_NE(settings, nullptr);
  settings->onQuit(nullptr);
  // Leaving the popup sets 2 again on the way, so a result of 1 shows that quitting sets its own
  // speed afterwards.
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_TRUE(endBundles.empty());  // delivered in a later frame
  Step(0.05f);
  ASSERT_EQ(endBundles.size(), 1u);
  EXPECT_FALSE(endBundles[0]->getValue<bool>("win"));
  // The number behind BattleFinishJumpTo::Military. Other fight types send no such key.
  EXPECT_EQ(endBundles[0]->getValue<int>("jump"), 6);
}

// Over a paused fight the settings hold every tap: the HUD's Auto and names switch under it
// get none. Its title and each control's caption read from the shipped texts, inside its plate.
TEST_F(HudControls, TheSettingsPopupHoldsTheTapsAndCaptionsItsControls) {
  // Loaded before opening, since the popup reads its captions once in Start. The fixture alone
  // supplies a single text.
  ShippedTexts();
  FightUIPopup* hud = Open();
  ASSERT_NE(hud, nullptr);
  hud->switchUI(0);
  hud->onSettings(nullptr);
  Frames(10, 0.05f);
  BattleSettingsPopup* settings = nullptr;
  for (const auto& d : pm().panelDatas())
    if (auto* p = dynamic_cast<BattleSettingsPopup*>(d->panelBase())) settings = p;
  ASSERT_NE(settings, nullptr);
  for (engine::GameObject* under : {hud->buttonAuto.get(), hud->nameSwitch.get()}) {
    ASSERT_NE(under, nullptr);
    // Asks the camera what a tap at this control's place on the screen would hit. The answer has
    // to lie within the popup, mask included.
    engine::GameObject* taker = uikit::UICamera::Raycast(uikit::UITestDriver::ScreenPointOf(under));
    EXPECT_TRUE(taker && taker->transform()->IsChildOf(settings->transform()))
        << "a tap on " << under->name() << " reaches " << (taker ? taker->name() : "nothing");
  }
  // The helper returns its findings as text, so an empty string means it found none. The layout
  // checks below use the same form.
  EXPECT_EQ(prefab_kit::taps::NotHeldBy(settings->transform()), "");
  const std::pair<uikit::UILabel*, const char*> captions[] = {{settings->textTitle.get(), "Settings"},
                                                              {settings->textMusic.get(), "Music"},
                                                              {settings->textSound.get(), "Sound effects"},
                                                              {settings->textName.get(), "Hero names"}};
  for (auto [label, text] : captions) {
    ASSERT_NE(label, nullptr) << text;
    EXPECT_EQ(label->text(), text);
  }
  const engine::Transform* plate = settings->transform()->Find("Background");
  ASSERT_NE(plate, nullptr);
  const std::pair<const engine::Transform*, const engine::Transform*> rows[] = {
      {settings->textMusic->transform(), settings->mMusicSlider->transform()},
      {settings->textSound->transform(), settings->mSoundSlider->transform()},
      {settings->textName->transform(), settings->switcherName->transform()}};
  for (auto [caption, control] : rows) {
    EXPECT_EQ(prefab_kit::layout::Overhang(plate, caption), "") << caption->name();
    EXPECT_EQ(prefab_kit::layout::Overhang(plate, control), "") << control->name();
    // The music caption, 150 wide around -140, ends at -65, and its slider, 220 wide around 60,
    // starts at -50. That leaves 15 units between them.
    EXPECT_FALSE(prefab_kit::layout::Overlap(caption, control)) << caption->name();
  }
  for (const engine::Transform* t : {settings->textTitle->transform(), settings->buttonOK->transform(),
                                     settings->buttonQuit->transform()})
    EXPECT_EQ(prefab_kit::layout::Overhang(plate, t), "") << t->name();
  EXPECT_FALSE(prefab_kit::layout::Overlap(settings->textTitle->transform(), settings->buttonBack->transform()));
  settings->onBack(nullptr);
}

TEST_F(HudControls, TheSettingsButtonWaitsForItsLevel) {
  // One below the 8 in the unlock table.
  player().level = 7;
  FightUIPopup* hud = Open();
  ASSERT_NE(hud, nullptr);
  hud->SetButtonSetting();
  EXPECT_FALSE(hud->buttonSettings->activeSelf());
  // Called past the hidden button: it must open nothing, so the speed stays at the battle's 2 and
  // does not drop to 0.
  hud->onSettings(nullptr);
  Frame(0.01f);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 2.0f);
  player().level = 8;
  // The button does not follow the level by itself and has to be set again after the change.
  hud->SetButtonSetting();
  EXPECT_TRUE(hud->buttonSettings->activeSelf());
}

TEST_F(HudControls, TheItemCounterAndTheBattleName) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->textBattleTitle->text(), "Lotus Pond");
  hud->addAwards(1, 0);
  Step(0.05f);
  // One item uses the 0.001 s roll, so a few frames are plenty.
  EXPECT_EQ(hud->textItems->text(), "x1");
  hud->addAwards(5, 300);
  // The total is right at once, while the label is still rolling towards it. The 300 passed along
  // changes nothing.
  EXPECT_EQ(hud->mAmountItems, 6);
  Step(0.5f);
  // Half a second into the one second roll the label must not be at its end yet. After 1.1 s it
  // must be.
  EXPECT_NE(hud->textItems->text(), "x6");
  Step(0.6f);
  EXPECT_EQ(hud->textItems->text(), "x6");
  hud->addAwards(0, 300);
  EXPECT_EQ(hud->mAmountItems, 6);
}

TEST_F(HudControls, DropsFlyIntoTheCounterStaggered) {
  FightUIPopup* hud = OpenAtSpeedOne();
  ASSERT_NE(hud, nullptr);
  hud->BoxItemsAnimation({});
  // With no drops it returns early, so not even an idle flight component is added.
  EXPECT_TRUE(hud->gameObject()->GetComponents<UIParabolicImg>().empty());
  // Five of one item, a numerical drop of 300, and one of another item.
  hud->BoxItemsAnimation({Prop(2, 2001, 5), Prop(1, 2, 300), Prop(2, 2002, 1)});
  auto flights = hud->gameObject()->GetComponents<UIParabolicImg>();
  ASSERT_EQ(flights.size(), 3u);
  const float delays[] = {0.01f, 0.26f, 0.51f};
  for (size_t i = 0; i < 3; ++i) {
    // Find gives null when the tween has no "delay" entry, which is checked before the value is
    // read.
    const float* delay = flights[i]->d1.Find("delay");
    ASSERT_NE(delay, nullptr) << i;
    EXPECT_NEAR(*delay, delays[i], 1e-5) << i;
  }
  // Each arrives after its 1.5 s flight: five items, one numerical drop, one item.
  Step(2.5f);
  // The last flight starts at 0.51 s and lands at about 2.01 s, within the 2.5 s. The numerical
  // drop counts as one whatever its amount, so the total is 5 + 1 + 1.
  EXPECT_EQ(hud->mAmountItems, 7);
}
}  // namespace
