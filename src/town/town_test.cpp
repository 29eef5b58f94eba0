#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <google/protobuf/text_format.h>

#include "battle/module_battle.pb.h"
#include "campaign/campaign_prefabs.h"
#include "core/game_status.h"
#include "core/main_state.h"
#include "core/msg_id.h"
#include "engine/application.h"
#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/transform.h"
#include "handlers/campaign_receive.h"
#include "player/activity/active_data.h"
#include "town/level_award_icon.h"
#include "town/main_menu_panel.h"
#include "town/menu_3d.h"
#include "town/menu_icons.h"
#include "town/menu_widgets.h"
#include "town/scene_items.h"
#include "town/town_ahead.h"
#include "town/town_prefabs.h"
#include "town/town_services.h"
#include "hud/base_ui_panel.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "widgets/render/image_3d.h"
#include "widgets/render/sprite_3d.h"
#include "world/scene_manager.h"
#include "uikit/golden_test_support.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// Builds a message bundle from named flags. A negative dotType leaves "DotType" out altogether,
// which is how the hero, guild and mail dot messages are sent here.
BundlePtr Flags(std::initializer_list<std::pair<const char*, bool>> flags, int dotType = -1) {
  auto b = std::make_shared<Bundle>();
  for (const auto& [key, value] : flags) b->setValue(key, value);
  if (dotType >= 0) b->setValue("DotType", dotType);
  return b;
}

class TownTest : public hudtest::HudScene {
 protected:
  // Texts and config rows are added first, and Open then names the tables to be opened. The flag
  // leaves out the row with the town's entry level, for the fixture that tests its absence.
  explicit TownTest(bool entryLevelRow = true) {
    Texts("Common_Open_Soon=Coming soon\nCommon_Unlock=Opens at level {0}: {1}\nModule_Name_Guild=Guild\n"
          "MainMenu_Top_UnGetAward=A stage award waits\nCharge_First_Charge=First charge\nAlert_Chongzhi=Recharge\n"
          "Common_Num1OfNum2={0}/{1}\nHeroLevel=Lv.{0}\nCommon_NumUnit1={0}W\n");
    if (entryLevelRow) AddRows(ConfigFile::game_config, R"(row { Name: "GameEntryMenuLevel" Value: 20 })");
    AddRows(ConfigFile::ui_effect_config, R"(row { effectId: 5000003 effectUrl: "effects/ui_fight" }
row { effectId: 6000001 effectUrl: "effects/ui_shop" }
row { effectId: 6000101 effectUrl: "effects/ui_first_charge" })");
    AddRows(ConfigFile::module_unlock_config,
            R"(row { ModuleKey: "FRIENDS_OPEN" OpenLevel: 15 } row { ModuleKey: "ACTIVE_SIGNIN_AWARD" OpenLevel: 1 })");
    // The sign-in, a page of the activity hall (its red point lights the hall icon).
    AddRows(ConfigFile::award_config, R"(row { AwardId: 8 AwardType: 3 AwardSort: 1 AwardName: "Sign in" })");
    Open({"ItemConfig", "ActiveBattleConfig", "SoulConfig", "StageConfig", "BattleConfig", "ChatFaceConfig",
          "EquipConfig", "HeroExpConfig", "MaterialConfig", "OtherConfig", "AwardConfig", "VIPRoleConfig", "HeroConfig",
          "EquipUpgradeCostConfig", "ProperityConfig", "EquipResonateConfig", "TokenConfig", "XinjiLevelConfig",
          "XinjiUnlockConfig", "GemConfig", "ActiveBattleListConfig", "ModuleUnlockConfig", "StageBoxConfig",
          "GovernmentClassConfig", "GameConfig", "UIEffectConfig"});
    // Each effect is an empty object named "Effect", so its instance is called "Effect(Clone)";
    // tests look for that child to see whether an effect was attached.
    for (const char* effect : {"effects/ui_fight", "effects/ui_shop", "effects/ui_first_charge"})
      engine::Resources::RegisterPrefab(effect, [] { return GameObject::Create("Effect"); });
    // The prefabs and hooks of the HUD, the campaign and the town have to be in place before a
    // test changes screens.
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    campaign_prefabs::Register();
    town_prefabs::Register();
    HudServices::SetFeatures(hudFeatures);
    // Popups that belong to other features are replaced by recording panels, which keep the bundle
    // they were opened with.
    for (const char* path : {"panels/HeroTeamPopup", "panels/friends/FriendsPopup", "panels/MailPopup",
                             "panels/partner/PartnerPopup", "panels/guild/GuildSeekPopup", "panels/AwardPopup",
                             "panels/ChatPopup"})
      uitest::RegisterPanel(path);
    // Level 25 lies between the town's entry level 20 and the guild's 29: the town opens, while a
    // guild tap is refused until a test raises the level.
    player().level = 25;
    AddHeroes({playertest::Hero(1, 1001), playertest::Hero(2, 1002), playertest::Hero(3, 1003)});
    // Three of the six positions are filled, so the tests see both cards with a hero and cards
    // without one.
    SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
    SceneManager::ResetForTests();
    GameObject::Create("SceneManager")->AddComponent<SceneManager>();
    // Everything that exists at this point is kept through scene changes; without it the first
    // change of screen could take the SceneManager and the fixture's objects away.
    for (const auto& root : GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    // Static flags keep their value from one test to the next, so both start from false here.
    MailButton::isHasDot = false;
    MainState::g_firstChargeEffectDismissed = false;
  }
  // Undoes what single tests install. The hooks and the shielding source are static and would
  // otherwise answer in the next test.
  ~TownTest() override {
    SceneManager::ResetForTests();
    TownServices::Reset();
    GameStatus::SetShieldingSource(nullptr);
    GameStatus::IsAppStoreShielding = false;
    MainState::g_firstChargeEffectDismissed = false;
  }


  // Eight frames cover the change of screen, the scene with its cards and the 3D menu a frame
  // after it. The result is null when the town did not open, so callers assert on it first.
  MainMenuPanel* OpenTown(const BundlePtr& bundle = nullptr) {
    pm().ChangePanel(MainMenuPanel::kPath, bundle);
    Frames(8);
    return engine::FindObjectOfType<MainMenuPanel>();
  }
  static float X(const engine::Ref<GameObject>& go) { return go->transform()->localPosition().x; }
  static float Y(const engine::Ref<GameObject>& go) { return go->transform()->localPosition().y; }
  // For buttons built with a child named "RedDot"; the result of Find is used unchecked. A scale
  // of 1 means shown, 0 hidden.
  static float DotScale(const engine::Ref<GameObject>& button) {
    return button->transform()->Find("RedDot")->localScale().x;
  }
  void Send(int id, const BundlePtr& b) { MsgManager::Instance().SendMsg(id, b); }
  std::string Current() { return pm().GetCurrentScenePath(); }
  // Null when no popup is open, and also when the newest one is not a recording panel.
  uitest::RecordingPanel* LastPopup() {
    const auto& list = pm().panelDatas();
    return list.empty() ? nullptr : dynamic_cast<uitest::RecordingPanel*>(list.back()->panelBase());
  }
};

// The drag root is the first town camera in the scene's order, roots in order and each
// object before its children: an inactive object's camera is passed over, a disabled camera
// on an active object still counts, and a tag names it as well as the object's name.
TEST_F(TownTest, TheDragCameraIsTheFirstTownCameraInTheScenesOrder) {
  GameObject* hidden = GameObject::Create("Hidden");
  // Its own active flag stays on; it is the parent switched off below that takes it out of the
  // search.
  GameObject* hiddenEye = GameObject::Create(SceneInput::kCameraName, hidden->transform());
  hiddenEye->AddComponent<engine::Camera>();
  hidden->SetActive(false);
  GameObject* world = GameObject::Create("World");
  GameObject* other = GameObject::Create("Other", world->transform());
  other->AddComponent<engine::Camera>();
  // One level deeper than the named camera, yet earlier in order: Other and its children come
  // before the next child of World.
  GameObject* tagged = GameObject::Create("Eye", other->transform());
  tagged->set_tag(SceneInput::kCameraName);
  auto* taggedCam = tagged->AddComponent<engine::Camera>();
  taggedCam->set_enabled(false);
  GameObject* named = GameObject::Create(SceneInput::kCameraName, world->transform());
  auto* namedCam = named->AddComponent<engine::Camera>();
  auto* input = GameObject::Create("Input")->AddComponent<SceneInput>();

  input->Init();
  EXPECT_EQ(input->currentCamera(), taggedCam);
  // With the tagged object off, the search moves on to the next match, the camera under World that
  // has the name.
  tagged->SetActive(false);
  input->Init();
  EXPECT_EQ(input->currentCamera(), namedCam);
  // Hidden is the first root of the three, so once it is active its camera comes before both
  // others.
  hidden->SetActive(true);
  input->Init();
  EXPECT_EQ(input->currentCamera(), hiddenEye->GetComponent<engine::Camera>());
}

// The entry level itself already counts: 20 opens the town and 19 the campaign map. The rows run
// in one scene, so each change starts from the screen the previous row left.
TEST_F(TownTest, WorldInfoOpensTheTownFromTheEntryLevel) {
  struct Row {
    int level;
    const char* screen;
  } rows[] = {{20, MainMenuPanel::kPath}, {19, "panels/HeDengPanel"}, {40, MainMenuPanel::kPath}};
  for (const Row& row : rows) {
    player().level = row.level;
    CampaignReceive::OnReceiveWorldInfo(0, std::make_shared<module_battle::PBMsgWorldInfo>());
    Frames(6);
    EXPECT_EQ(Current(), row.screen) << "level " << row.level;
  }
}

class TownWithoutEntryLevelTest : public TownTest {
 protected:
  TownWithoutEntryLevelTest() : TownTest(false) {}
};

// Without the config row no level is high enough, not even 200.
TEST_F(TownWithoutEntryLevelTest, WorldInfoAlwaysOpensTheCampaignMap) {
  player().level = 200;
  CampaignReceive::OnReceiveWorldInfo(0, std::make_shared<module_battle::PBMsgWorldInfo>());
  Frames(6);
  EXPECT_EQ(Current(), "panels/HeDengPanel");
}

TEST_F(TownTest, OpeningLoadsTheSceneTheHeroesAndTheHud) {
  int called = 0;
  auto bundle = std::make_shared<Bundle>();
  // The callback travels in the bundle and is counted, so a second call would show as 2.
  bundle->setValue("callback", FCallBack([&] { ++called; }));
  // Checked before opening, so that finding the HUD afterwards proves that the town brought it.
  ASSERT_EQ(BaseUIPanel::Instance(), nullptr);
  MainMenuPanel* town = OpenTown(bundle);
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(SceneManager::currentScene(), MainMenuPanel::kScene);
  EXPECT_EQ(called, 1);
  EXPECT_NE(BaseUIPanel::Instance(), nullptr);  // loaded once the town is ready
  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(top->icons().empty());  // the row was built on the town's ready event
  ASSERT_NE(town->colliderManager(), nullptr);
  // Cards exist for all six positions, though the team has three heroes.
  EXPECT_EQ(town->colliderManager()->itemCount(), 6u);
  // One card per team hero; the rest keep the card they were built with.
  const int expected[] = {1001, 1002, 1003, 0, 0, 0};
  // Positions 0 to 2 hold the team's heroes and 3 to 5 report hero id 0. The card checks above the
  // continue apply to empty positions as well.
  for (int i = 0; i < 6; ++i) {
    auto* item = town->colliderManager()->GetItem<SceneHeroItem>(i);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->heroId(), expected[i]) << i;
    // One 3D card per item (the item's copy keeps its own), standing on its foot.
    ASSERT_TRUE(item->_item3D);
    // The argument true counts inactive children too, so a hidden second card would also be found.
    EXPECT_EQ(item->gameObject()->GetComponentsInChildren<SceneItem3D>(true).size(), 1u) << i;
    ASSERT_NE(item->_item3D->cardTexture(), nullptr);
    EXPECT_EQ(item->_item3D->cardTexture()->pivot(), uikit::Pivot::Bottom);
    if (expected[i] == 0) continue;
    ASSERT_NE(item->_item3D->ItemUtil(), nullptr);
    EXPECT_EQ(item->_item3D->ItemUtil()->itemId, expected[i]);
    EXPECT_TRUE(item->_item3D->heroRoot()->gameObject()->activeSelf());
  }
  // The camera's limit comes from the team's size, not from the number of cards.
  EXPECT_EQ(town->_scene->maxIndex(), 3);
  EXPECT_FALSE(town->mChatRoot->activeSelf());
  // The front layer's start offset. The drag test uses it again: after a drag of -100 the layer
  // stands at -802.
  EXPECT_EQ(town->mForeSpr->localPosition().x, -702);
  // The campaign and shop buttons carry their effects.
  EXPECT_NE(town->_btnFight->transform()->Find("Effect(Clone)"), nullptr);
  EXPECT_NE(top->_btnShop->transform()->Find("Effect(Clone)"), nullptr);

  // The whole screen is compared as text with a stored description, so a change to any described
  // widget shows up here even without a check of its own.
  const std::string described = uikit::DescribeUI(town->gameObject());
  EXPECT_EQ(described, golden::Text("src/hud/testdata/town_screen.txt", described));
}

// The refresh goes through the positions in order and stops at the gap: position 0 is filled,
// while position 2 stays empty although its own hero is in the package.
TEST_F(TownTest, ARecordedTeamHeroMissingFromThePackageStopsTheRefresh) {
  player().heroPackage.Remove(2);
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  EXPECT_EQ(errorsLogged("Can not find the hero at heroPos : 2"), 1);
  EXPECT_EQ(town->colliderManager()->GetItem<SceneHeroItem>(0)->heroId(), 1001);
  EXPECT_EQ(town->colliderManager()->GetItem<SceneHeroItem>(2)->heroId(), 0);
}

// Six buttons of 100 make a row of 600 centred on zero. It starts at -300, so the first centre is
// -300 + 50 = -250 and each next one is 100 further.
TEST_F(TownTest, TheButtonRowIsCentredOnTheFirstButtonsWidth) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  std::vector<float> xs;
  for (const auto& icon : town->icons()) xs.push_back(X(icon));
  EXPECT_EQ(xs, (std::vector<float>{-250, -150, -50, 50, 150, 250}));
}

// Leaving an entry out closes the gap instead of keeping its place. Five buttons of 100 start at
// -250, which puts the first centre at -200.
TEST_F(TownTest, InReviewModeTheTreasureAndTheRankingsAreLeftOut) {
  GameStatus::SetShieldingSource([] { return true; });
  // The seven-day gift and the online activity below are switched on so that the top row has
  // enough icons to show its spacing.
  TownServices::sevenDayOpen = [] { return true; };
  module_core::PBMsgActiveListNotify notify;
  auto* online = notify.add_active_list();
  online->set_active_id(40);
  online->add_param(1);
  ActiveData::Instance().RefreshData(notify);
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  EXPECT_FALSE(town->_btnZhenBao->activeSelf());
  std::vector<float> xs;
  for (const auto& icon : town->icons()) xs.push_back(X(icon));
  EXPECT_EQ(xs, (std::vector<float>{-200, -100, 0, 100, 200}));

  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(top->_ranks->activeSelf());
  ASSERT_EQ(top->icons().size(), 4u);  // the rankings were not added
  // The row grows to the left in steps of 95 from x = 570.
  const float expected[] = {570, 475, 380, 285};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(X(top->icons()[i]), expected[i]) << i;
}

// The unclaimed stage award gives one notice and the equipment message a second; the test follows
// how they share the column.
TEST_F(TownTest, NoticesStackUnderEachOther) {
  player().playerFbData.unGetAwardStageId = 7;
  ASSERT_NE(OpenTown(), nullptr);
  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  auto pos = std::make_shared<Bundle>();
  pos->setValue("teamPos", 0);
  Send(MsgID::MAINMENU_EQUIPNOTIFY, pos);
  EXPECT_TRUE(top->_equipNotify->activeSelf());
  EXPECT_FALSE(top->_whatIdo->activeSelf());
  ASSERT_NE(top->unGetStageAwardItem(), nullptr);
  EXPECT_EQ(Y(top->_equipNotify), -75);
  // One step down is 42: the notice's height of 38 and a gap of 4, so -75 becomes -117.
  EXPECT_EQ(Y(top->unGetStageAwardItem()), -117);
  EXPECT_EQ(X(top->unGetStageAwardItem()), 573);
  // A negative position hides the equipment notice; the award notice moves up.
  pos->setValue("teamPos", -1);
  // The same bundle is sent again with its value changed to -1.
  Send(MsgID::MAINMENU_EQUIPNOTIFY, pos);
  EXPECT_FALSE(top->_equipNotify->activeSelf());
  EXPECT_EQ(Y(top->unGetStageAwardItem()), -75);
  // Without "teamPos" nothing changes.
  Send(MsgID::MAINMENU_EQUIPNOTIFY, std::make_shared<Bundle>());
  EXPECT_EQ(top->jumpTeamPos(), -1);
}

// Dots are driven by messages, and each message kind has its own rule for raising and lowering.
// The indicator at the right edge sums up some of the dots, so every part starts with that
// indicator in a known state.
TEST_F(TownTest, RedDotsFollowTheBus) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  struct Row {
    int dotType;
    bool mainmenu;
    bool expected;
  } friendRows[] = {
      {0, true, true},    // type 0 follows
      {1, false, true},   // type 1 only raises: already shown, stays shown
      {0, false, false},  // type 0 follows
      {1, true, true},    // type 1 raises a hidden dot
      {2, false, true},   // other types leave it
  };
  // The rows build on each other, since the dot keeps its state between messages. The last row
  // sends type 2 with false after type 1 has raised the dot, and the dot stays.
  for (const Row& r : friendRows) {
    Send(MsgID::MAINMENU_FRIEND_DOT, Flags({{"mainmenu", r.mainmenu}}, r.dotType));
    EXPECT_EQ(town->dotFriend(), r.expected) << r.dotType << " " << r.mainmenu;
    EXPECT_EQ(DotScale(town->_btnFriend), r.expected ? 1.0f : 0.0f);
    EXPECT_EQ(town->mDotRight->activeSelf(), r.expected);
  }
  // Lowers the friend dot first, so that the right indicator seen next can come from the hero dot
  // alone.
  Send(MsgID::MAINMENU_FRIEND_DOT, Flags({{"mainmenu", false}}, 0));
  EXPECT_FALSE(town->dotFriend());
  EXPECT_FALSE(town->mDotRight->activeSelf());
  Send(MsgID::MAINMENU_HEROS_DOT, Flags({{"mainmenu", true}}));
  EXPECT_EQ(DotScale(town->_btnHero), 1.0f);
  // The hero dot is hidden by its scale; the object stays active, unlike the palace's dot further
  // down, which goes by the active flag.
  EXPECT_TRUE(town->_btnHero->transform()->Find("RedDot")->gameObject()->activeSelf());
  EXPECT_TRUE(town->mDotRight->activeSelf());
  Send(MsgID::MAINMENU_HEROS_DOT, Flags({{"mainmenu", false}}));
  EXPECT_EQ(DotScale(town->_btnHero), 0.0f);
  EXPECT_TRUE(town->_btnHero->transform()->Find("RedDot")->gameObject()->activeSelf());
  // The guild dot does not count for the right indicator.
  Send(MsgID::GUILD_BOSS_AWARD_DOT, Flags({{"mainmenu", true}}));
  EXPECT_EQ(DotScale(town->_btnGuild), 1.0f);
  EXPECT_FALSE(town->mDotRight->activeSelf());
  Send(MsgID::PALACE_SHOW_RED_DOT, Flags({{"active", true}}));
  EXPECT_TRUE(town->_btnPalace->transform()->Find("Dot")->gameObject()->activeSelf());
  // Mail: the dot follows the unread count on a refresh.
  player().mUnreadMail = 2;
  // This message carries no bundle: the town reads the count from the player data.
  Send(MsgID::MAIL_REFRESH_TAG, nullptr);
  EXPECT_TRUE(town->dotMail());
  EXPECT_TRUE(town->m_BtnMail->RedDotVisiable());
  EXPECT_TRUE(town->mDotRight->activeSelf());
  // The dot message overrides the count: the two unread mails are still there, yet the dot goes.
  Send(MsgID::MAINMENU_MAIL_DOT, Flags({{"mainmenu", false}}));
  EXPECT_FALSE(town->dotMail());
  EXPECT_EQ(errorsLogged(" mDotMail :  True"), 1);
}

// isHasDot remembers that the dot is already up, so it marks the moments a sound is due. It stays
// true over a second refresh and falls when the mail is read, which makes the next mail count as
// new again.
TEST_F(TownTest, MailSoundPlaysOnceEachTimeTheDotAppears) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  player().mUnreadMail = 1;
  EXPECT_EQ(town->m_BtnMail->RefreshRedDotStatus(), 1);
  EXPECT_TRUE(MailButton::isHasDot);
  town->m_BtnMail->RefreshRedDotStatus();
  EXPECT_TRUE(MailButton::isHasDot);
  player().mUnreadMail = 0;
  EXPECT_EQ(town->m_BtnMail->RefreshRedDotStatus(), 0);
  EXPECT_FALSE(MailButton::isHasDot);
  EXPECT_FALSE(town->m_BtnMail->m_RedDot->activeSelf());
}

TEST_F(TownTest, ButtonsOpenTheirFeatures) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  // Equip's tap goes through the real touch path and then gets two frames for the popup to open.
  ASSERT_TRUE(uikit::UITestDriver::Tap(town->_btnEquip.get()));
  Frames(2);
  uitest::RecordingPanel* popup = LastPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->bundle());
  // The recording panel kept the bundle, so the values the button passed on can be read back.
  EXPECT_EQ(popup->bundle()->getValue<int>("type"), 2);
  EXPECT_EQ(popup->bundle()->getValue<int>("teamPos"), 0);
  pm().CloseAllPopups();
  Frames(2);
  // The friends entry waits for its open level.
  player().level = 14;
  // Friends opens at 15, from the fixture's FRIENDS_OPEN row: a tap at 14 opens nothing and the
  // same tap at 15 opens the popup.
  uikit::UITestDriver::Tap(town->_btnFriend.get());
  Frames(2);
  EXPECT_EQ(LastPopup(), nullptr);
  player().level = 15;
  uikit::UITestDriver::Tap(town->_btnFriend.get());
  Frames(2);
  ASSERT_NE(pm().panelDatas().size(), 0u);
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/friends/FriendsPopup");
  pm().CloseAllPopups();
  Frames(2);
  // The guild needs level 29.
  uikit::UITestDriver::Tap(town->_btnGuild.get());
  // The level is still 15 here, below the guild's 29, so the tap ends in a toast.
  Frames(2);
  EXPECT_EQ(LastToast(), "Opens at level 29: Guild");
  uikit::UITestDriver::Tap(town->_btnZhenBao.get());
  Frames(1);
  EXPECT_EQ(LastToast(), "Coming soon");
}

// Tests the level on both sides of the limit. At 28 the tap has to open nothing and also say why.
TEST_F(TownTest, TheGuildOpensFromLevelTwentyNine) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  struct Row {
    int level;
    bool opens;
  } rows[] = {{28, false}, {29, true}, {30, true}};
  for (const Row& row : rows) {
    player().level = row.level;
    ASSERT_TRUE(uikit::UITestDriver::Tap(town->_btnGuild.get()));
    Frames(2);
    // The list is checked for being empty before back() is read, as it is in the refused case.
    const bool opened = !pm().panelDatas().empty() && pm().panelDatas().back()->path() == "panels/guild/GuildSeekPopup";
    EXPECT_EQ(opened, row.opens) << "level " << row.level;
    if (!row.opens) {
      EXPECT_EQ(LastToast(), "Opens at level 29: Guild") << "level " << row.level;
    }
    // Closing between rows keeps a popup from one row from being taken for the result of the next.
    pm().CloseAllPopups();
    Frames(2);
  }
}

// A drag step that would leave the range is dropped whole; the strip is not moved up to the end.
// That is why the position after a step too far is the one before it.
TEST_F(TownTest, DraggingTheStripStopsAtTheEnds) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  engine::Camera* camera = town->_scene->currentCamera();
  ASSERT_NE(camera, nullptr);
  // The camera's start is kept, so the test needs no fixed number for how far it moves.
  const Vector3 cam0 = camera->transform()->localPosition();
  // Past x = 0 nothing moves, neither the backdrop nor the camera.
  town->onDragRoot(nullptr, {10, 0});
  EXPECT_EQ(town->mTransRoot->localPosition().x, 0);
  EXPECT_EQ(town->mForeSpr->localPosition().x, -702);
  EXPECT_EQ(camera->transform()->localPosition().x, cam0.x);
  town->onDragRoot(nullptr, {-100, 0});
  EXPECT_EQ(town->mTransRoot->localPosition().x, -100);
  // The front layer moves one to one with the drag root: -702 - 100 = -802.
  EXPECT_EQ(town->mForeSpr->localPosition().x, -802);
  // The middle layer moves by 40/2800 of the drag, here about -1.43, which makes it look far away.
  EXPECT_NEAR(town->mMainSpr->localPosition().x, -100 * 40.0f / 2800, 1e-4);
  EXPECT_LT(camera->transform()->localPosition().x, cam0.x);  // the finger drags the scene left
  town->onDragRoot(nullptr, {-2300, 0});
  // From -100 the step of -2300 would lead to -2400, past the left end, so the root stays at -100.
  EXPECT_EQ(town->mTransRoot->localPosition().x, -100);
}

// The release decides, not the drag: more than 40 pixels across moves one hero on, exactly 40 does
// not.
TEST_F(TownTest, ReleasesPickTheNeighbourPastFortyPixels) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  GameObject* input = town->_scene->gameObject();
  // One whole gesture: a drag, the release, and four frames for the camera to arrive. It returns
  // the index of the hero then shown.
  auto dragRelease = [&](float dx, float dy = 0) {
    input->SendMessage("OnDrag", engine::Vector2{dx, dy});
    input->SendMessage("OnPress", false);
    Frames(4);
    return town->_scene->showIndex();
  };
  EXPECT_EQ(dragRelease(-40), 0);
  EXPECT_EQ(dragRelease(-41), 1);
  EXPECT_EQ(dragRelease(40), 1);
  EXPECT_EQ(dragRelease(41), 0);
  // The camera stands at hero 0 here, so -50 across alone would have moved it to hero 1.
  EXPECT_EQ(dragRelease(-50, 50), 0);  // as much down as across: no pan
  // A team of three: the camera never rests beyond the third hero.
  for (int i = 0; i < 4; ++i) dragRelease(-60);
  // Four drags could lead to index 4; the last hero's index, 2, holds them back.
  EXPECT_EQ(town->_scene->showIndex(), 2);
  // Pose 2 has x = 8; the exact comparison shows that the pan ends on the pose and not near it.
  EXPECT_EQ(town->_scene->currentCamera()->transform()->localPosition(), town->_scene->_transInfo[2]._originPos);
  // At the first hero a right drag stops at 300 pixels.
  dragRelease(100);
  dragRelease(100);
  EXPECT_EQ(town->_scene->showIndex(), 0);
  // Four drags of 100 without a release add up to 400, and the distance is held at 300.
  for (int i = 0; i < 4; ++i) input->SendMessage("OnDrag", engine::Vector2{100, 0});
  EXPECT_EQ(town->_scene->moveDistance(), 300);
}

// Follows a tap through two stages: the touch area of the screen takes it, then a ray through the
// scene camera finds the card.
TEST_F(TownTest, TappingAHeroCardOpensItsTeamPosition) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  GameObject* input = town->_scene->gameObject();
  // Pans to the second hero first, so that card 1 stands in front of the camera.
  input->SendMessage("OnDrag", engine::Vector2{-41, 0});
  input->SendMessage("OnPress", false);
  Frames(4);
  auto* hero = town->colliderManager()->GetItem<SceneHeroItem>(1);
  ASSERT_NE(hero, nullptr);
  engine::Camera* camera = MainSceneManager::GetCamera();
  ASSERT_NE(camera, nullptr);
  // The tap point is worked out from the collider's centre, so it holds for any screen size and
  // camera setting.
  const Vector3 p = camera->WorldToScreenPoint(hero->_collider->bounds().center);
  GameObject* hit = uikit::UICamera::Raycast({p.x, p.y});
  EXPECT_EQ(hit, input);  // the screen's touch area takes the tap and casts it into the scene
  uikit::UITestDriver::TapAt({p.x, p.y});
  Frames(2);
  ASSERT_FALSE(pm().panelDatas().empty());
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/HeroTeamPopup");
  uitest::RecordingPanel* popup = LastPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(popup->bundle());
  EXPECT_EQ(popup->bundle()->getValue<int>("teamPos"), 1);
  EXPECT_EQ(town->colliderManager()->currentItem(), hero);
  // A tap on an item that is not a hero does nothing.
  pm().CloseAllPopups();
  Frames(2);
  const size_t open = pm().panelDatas().size();
  GameObject* other = GameObject::Create("Building");
  other->AddComponent<ScenePickUpItem>()->_index = 100;
  // Calls the handler directly, since this object has no collider that a tap could hit.
  town->OnClickSceneItem(other->GetComponent<ScenePickUpItem>());
  Frames(2);
  EXPECT_EQ(pm().panelDatas().size(), open);
}

// ---- the bottom chat icon

TEST_F(TownTest, TheChatIconCountsTheUnreadLinesAndShowsTheRedPacketDot) {
  ASSERT_NE(OpenTown(), nullptr);
  auto* bottom = engine::FindObjectOfType<MenuBottomIcons>();
  ASSERT_NE(bottom, nullptr);
  ChatIcon* icon = bottom->_chatIcon.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->gameObject()->activeSelf());  // hidden when the town starts
  EXPECT_FALSE(icon->_numBg->gameObject()->activeSelf());
  EXPECT_FALSE(icon->_redPacketDot->gameObject()->activeSelf());
  // Lines of the public, guild and private channels count; the system channel does not.
  struct Row {
    size_t pub, guild, priv, system;
    bool badge;
    const char* text;
  } rows[] = {{1, 0, 0, 5, true, "1"}, {20, 20, 9, 0, true, "49"}, {30, 15, 10, 0, true, "50"}, {0, 0, 0, 3, false, "0"}};
  // The counts are summed over three channels: 20 + 20 + 9 gives "49", while 30 + 15 + 10 = 55 is
  // shown as "50", the cap. In the first row five system lines add nothing to the single public
  // one, and in the last row they leave the badge hidden.
  for (const Row& r : rows) {
    player().mPublicChannelCacheData.assign(r.pub, {});
    player().mGuildChannelCacheData.assign(r.guild, {});
    player().mPrivateChannelCacheData.assign(r.priv, {});
    player().mSystemChannelCacheData.assign(r.system, {});
    Send(MsgID::CHAT_UNREAD_REFRESH, nullptr);
    EXPECT_EQ(icon->_numBg->gameObject()->activeSelf(), r.badge) << r.text;
    EXPECT_EQ(icon->_numLabel->gameObject()->activeSelf(), r.badge) << r.text;
    EXPECT_EQ(icon->_numLabel->text(), r.text);
  }
  // A line spoken in the public channel reaches the badge through the chat's own events.
  player().mPublicChannelCacheData.clear();
  module_chat::PBMsgChatSpeakRes said;
  said.mutable_chat_content()->mutable_content()->set_channel_type(1);
  said.mutable_chat_content()->mutable_content()->set_content("hello");
  // No message is sent by the test here: storing the line has to trigger the badge by itself.
  player().SetChatData(&said);
  EXPECT_EQ(icon->_numLabel->text(), "1");

  // Recording starts after the unread checks, so the two events counted below belong to the two
  // red-packet messages.
  net::BusRecorder chatDot({MsgID::MAINMENU_CHAT_DOT});
  player().GrabRedPacketData.emplace_back();
  Send(MsgID::CHAT_REDPACKET_DOT, nullptr);
  EXPECT_TRUE(icon->_redPacketDot->gameObject()->activeSelf());
  player().GrabRedPacketData.clear();
  Send(MsgID::CHAT_REDPACKET_DOT, nullptr);
  EXPECT_FALSE(icon->_redPacketDot->gameObject()->activeSelf());
  // One event for each refresh, the first raising the dot and the second lowering it.
  ASSERT_EQ(chatDot.events.size(), 2u);
  ASSERT_TRUE(chatDot.events[0].second && chatDot.events[1].second);
  EXPECT_TRUE(chatDot.events[0].second->getValue<bool>("mainmenu"));
  EXPECT_FALSE(chatDot.events[1].second->getValue<bool>("mainmenu"));
}

// The menu is switched off, not destroyed: Instance still returns it while the chat is open.
TEST_F(TownTest, OpeningTheChatHidesTheMenu3D) {
  ASSERT_NE(OpenTown(), nullptr);
  auto* bottom = engine::FindObjectOfType<MenuBottomIcons>();
  ASSERT_NE(bottom, nullptr);
  ASSERT_NE(Menu3D::Instance(), nullptr);
  bottom->onChat(nullptr);
  Frames(2);
  EXPECT_FALSE(Menu3D::Instance()->gameObject()->activeSelf());
  ASSERT_FALSE(pm().panelDatas().empty());
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/ChatPopup");
  // Gone with the town, the icons hear no more chat events.
  pm().ChangePanel("panels/HeDengPanel", nullptr);
  Frames(6);
  EXPECT_EQ(engine::FindObjectOfType<MenuBottomIcons>(), nullptr);
  // Nothing is checked after this. A listener left behind by the destroyed icons would be called
  // here on a dead object.
  Send(MsgID::CHAT_UNREAD_REFRESH, nullptr);
}

// ---- the first-charge effect

TEST_F(TownTest, TheFirstChargeEffectGoesForTheRunOnceTheAwardEntryIsOpened) {
  module_core::PBMsgActiveListNotify notify;
  // Activity 37 is the first-charge gift: with it in the list the icon carries the gift's caption
  // and effect, without it the recharge caption.
  notify.add_active_list()->set_active_id(37);
  ActiveData::Instance().RefreshData(notify);
  ASSERT_NE(OpenTown(), nullptr);
  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(top->firstChargeEffect(), nullptr);
  EXPECT_EQ(top->firstChargeEffect()->transform()->parent(), top->_firstCharge->transform());
  EXPECT_EQ(top->fristChargeLb->text(), "First charge");
  // Without the gift the icon is the recharge entry, without its effect; with it back, so is the effect.
  ActiveData::Instance().RemoveActive(37);
  Send(MsgID::FIRST_CHARGE_REFRESH, nullptr);
  EXPECT_EQ(top->firstChargeEffect(), nullptr);
  EXPECT_EQ(top->fristChargeLb->text(), "Recharge");
  ActiveData::Instance().RefreshData(notify);
  Send(MsgID::FIRST_CHARGE_REFRESH, nullptr);
  ASSERT_NE(top->firstChargeEffect(), nullptr);

  // Created just before the tap, so the one event counted is the tap's own.
  net::BusRecorder guide({MsgID::GUIDE_NEXT});
  ASSERT_TRUE(uikit::UITestDriver::Tap(top->_firstCharge.get()));
  // Checked before any frame runs: the effect has to go within the tap itself.
  EXPECT_EQ(top->firstChargeEffect(), nullptr);
  EXPECT_TRUE(MainState::g_firstChargeEffectDismissed);
  EXPECT_EQ(guide.events.size(), 1u);
  Frames(2);
  ASSERT_NE(LastPopup(), nullptr);
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/AwardPopup");
  pm().CloseAllPopups();
  Frames(2);
  // Neither a refresh nor the next opening of the town brings it back.
  Send(MsgID::ACTIVE_DATA_REFRESH, nullptr);
  EXPECT_EQ(top->firstChargeEffect(), nullptr);
  pm().ChangePanel("panels/HeDengPanel", nullptr);
  Frames(6);
  ASSERT_NE(OpenTown(), nullptr);
  // The old pointer belonged to the screen that was left, so the icons are looked up again. The
  // caption shows that the gift is still active; the effect stays away because the flag is static
  // and outlives the screen.
  top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->fristChargeLb->text(), "First charge");
  EXPECT_EQ(top->firstChargeEffect(), nullptr);
}

// The dot is built hidden and follows the red points when a refresh message comes, so each step
// changes the activity data first and then sends the message.
TEST_F(TownTest, TheHallIconsDotFollowsTheOpenActivitiesRedPoints) {
  ASSERT_NE(OpenTown(), nullptr);
  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  engine::Transform* dot = top->_levelAward->transform()->Find("Dot");
  ASSERT_NE(dot, nullptr);
  // ASSERT_TRUE returns from the function it stands in, which has to return void; here it leaves
  // the lambda, not the test.
  auto activities = [](const std::string& text) {
    module_core::PBMsgActiveListNotify notify;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &notify));
    ActiveData::Instance().RefreshData(notify);
  };
  EXPECT_FALSE(dot->gameObject()->activeSelf());
  // The sign-in (a hall page) with a red point: the dot on the next refresh.
  activities("active_list { active_id: 8 open: 1 red_point: 1 }");
  ASSERT_NE(top->_levelAward->GetComponent<LevelAwardIcon>(), nullptr);
  EXPECT_EQ(top->_levelAward->GetComponent<LevelAwardIcon>()->_awardCount.get(), dot->gameObject());
  // Id 8 matches the award row added by the fixture; that match is what makes the activity a page
  // of the hall.
  ASSERT_EQ(ActiveData::Instance().getAllAward().size(), 1u);
  Send(MsgID::ACTIVE_DATA_REFRESH, nullptr);
  EXPECT_TRUE(dot->gameObject()->activeSelf());
  // Claimed: gone again.
  activities("active_list { active_id: 8 open: 1 red_point: 0 }");
  Send(MsgID::ACTIVE_DATA_REFRESH, nullptr);
  EXPECT_FALSE(dot->gameObject()->activeSelf());
  // The menu's first fill reads it too.
  activities("active_list { active_id: 8 open: 1 red_point: 2 }");
  Send(MsgID::MENU_TOP_INI, nullptr);
  // A red point of 2 lights the dot just as 1 does.
  EXPECT_TRUE(dot->gameObject()->activeSelf());
}

// The effect can be dismissed before it was ever shown: a gift that arrives later gets its
// caption, but no effect.
TEST_F(TownTest, TheLevelAwardEntryAlsoDismissesTheEffect) {
  ASSERT_NE(OpenTown(), nullptr);
  auto* top = engine::FindObjectOfType<MenuTopIcons>();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->firstChargeEffect(), nullptr);  // no first-charge gift: no effect
  top->onClickLevelAward();
  EXPECT_TRUE(MainState::g_firstChargeEffectDismissed);
  module_core::PBMsgActiveListNotify notify;
  notify.add_active_list()->set_active_id(37);
  ActiveData::Instance().RefreshData(notify);
  Send(MsgID::FIRST_CHARGE_REFRESH, nullptr);
  EXPECT_EQ(top->fristChargeLb->text(), "First charge");
  EXPECT_EQ(top->firstChargeEffect(), nullptr);
}

// While the screen before the town fades out, the town's templates are built one a frame from
// the third frame of the wait, those the town's first frames copy first; the town then opens
// as it does with none built ahead. A change to another screen builds none.
TEST_F(TownTest, TheTownsTemplatesAreBuiltOneAFrameWhileTheScreenBeforeFadesOut) {
  const std::vector<std::string> paths = TownAhead::Templates();
  ASSERT_EQ(paths.size(), 7u);
  EXPECT_EQ(paths[0], MainMenuPanel::kPath);
  EXPECT_EQ(paths[3], "effects/ui_fight");
  // Counts the templates loaded from the front of the list and checks that none after the first
  // gap is loaded, so a wrong order fails as well as a wrong number.
  auto loaded = [&] {
    size_t n = 0;
    while (n < paths.size() && engine::Resources::IsPrefabLoaded(paths[n])) ++n;
    for (size_t i = n; i < paths.size(); ++i) EXPECT_FALSE(engine::Resources::IsPrefabLoaded(paths[i])) << paths[i];
    return n;
  };
  // One description for each round, indexed by the flag: 0 without building ahead, 1 with it.
  std::string described[2];
  for (const bool ahead : {false, true}) {
    pm().ChangePanel("panels/HeDengPanel", nullptr);
    Frames(6);
    ASSERT_EQ(Current(), "panels/HeDengPanel");
    engine::Ref<TownAhead> builder;
    if (ahead) {
      // It stands on start-up's object, which the scenes' changes keep.
      GameObject* keeper = GameObject::Create("Ahead");
      engine::Object::DontDestroyOnLoad(keeper);
      builder = keeper->AddComponent<TownAhead>();
    }
    // The fixture and the round before may have loaded some templates, so each round starts by
    // unloading them all.
    for (const std::string& path : paths) engine::Resources::UnloadPrefab(path);
    pm().ChangePanel("panels/HeDengPanel", nullptr);
    Frames(20, 0.02f);
    // The change to another screen gets 20 frames, more than the seven templates need, and still
    // loads none of them.
    EXPECT_EQ(loaded(), 0u) << "another screen";

    pm().ChangePanel(MainMenuPanel::kPath, nullptr);
    ASSERT_EQ(pm().nextScenePath(), MainMenuPanel::kPath);
    size_t before = 0;
    // Runs for as long as the town is the pending screen; 40 is a limit that ends the loop if the
    // change never comes.
    for (int frame = 0; frame < 40 && pm().nextScenePath() == MainMenuPanel::kPath; ++frame) {
      Frame(0.02f);
      // In this frame the change was made and the town has loaded templates for itself, so its
      // count says nothing about building ahead.
      if (pm().nextScenePath() != MainMenuPanel::kPath) break;
      const size_t now = loaded();
      // The loop counts from zero, so the third frame is index 2. Frame 2 expects one template,
      // frame 3 two, frame 8 all seven, and the count stays there.
      const int first = TownAhead::kFirstFrame - 1;
      EXPECT_EQ(now, ahead && frame >= first ? std::min<size_t>(frame - first + 1, paths.size()) : 0u)
          << "frame " << frame;
      before = now;
    }
    if (ahead) {
      // The last count taken before the change: if the fade were shorter than the list, it would
      // be below seven.
      EXPECT_EQ(before, paths.size()) << "the wait outlasts the list";
      // Shows that the builder did the loading itself, and that it built each template once.
      EXPECT_EQ(builder->built(), static_cast<int>(paths.size()));
    }
    Frames(8);
    MainMenuPanel* town = engine::FindObjectOfType<MainMenuPanel>();
    ASSERT_NE(town, nullptr);
    ASSERT_NE(town->colliderManager(), nullptr);
    ASSERT_NE(town->menu3D(), nullptr);
    EXPECT_NE(town->_btnFight->transform()->Find("Effect(Clone)"), nullptr);
    described[ahead] = uikit::DescribeUI(town->gameObject());
    // The builder's object is kept through scene changes, so it does not go away by itself when
    // the round ends.
    if (builder) engine::Object::Destroy(builder->gameObject());
    Frame();
  }
  // Building ahead may change when templates are made, but not what the finished town looks like.
  EXPECT_EQ(described[1], described[0]);
}

// ---- the 3D menu

TEST_F(TownTest, TheMenu3DFollowsTheSceneOnTheNextFrame) {
  // The scene's frame makes the hero cards; the menu comes one frame later, and
  // until then the screen's own layers show the town.
  pm().ChangePanel(MainMenuPanel::kPath, nullptr);
  MainMenuPanel* town = nullptr;
  // Steps one frame at a time and stops in the very frame the cards appear; running several at
  // once would miss the frame in which the menu is still absent.
  for (int frame = 0; frame < 8 && !(town && town->colliderManager()); ++frame) {
    Frames(1);
    town = engine::FindObjectOfType<MainMenuPanel>();
  }
  ASSERT_NE(town, nullptr);
  ASSERT_NE(town->colliderManager(), nullptr);
  EXPECT_EQ(town->menu3D(), nullptr);
  EXPECT_EQ(Menu3D::Instance(), nullptr);
  ASSERT_TRUE(town->mMainSpr);
  EXPECT_TRUE(town->mMainSpr->gameObject()->activeInHierarchy());
  Frames(1);
  ASSERT_NE(town->menu3D(), nullptr);
  // Both ways to the menu, the town's own reference and the static instance, have to lead to the
  // same object.
  EXPECT_EQ(Menu3D::Instance()->gameObject(), town->menu3D());
  EXPECT_FALSE(town->mMainSpr->gameObject()->activeInHierarchy());
  Frames(4);
  EXPECT_EQ(engine::FindObjectsOfType<Menu3D>().size(), 1u);
}

// The menu's life is tied to the town: exactly one while the town is open, none after leaving, one
// again on return.
TEST_F(TownTest, TheTownBringsItsMenu3DAndTakesItAway) {
  MainMenuPanel* town = OpenTown();
  ASSERT_NE(town, nullptr);
  Menu3D* menu = Menu3D::Instance();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->gameObject(), town->menu3D());
  EXPECT_EQ(engine::FindObjectsOfType<Menu3D>().size(), 1u);
  // The menu draws the town behind its buildings; the screen's own layers, which
  // every scene camera lies under, stand aside.
  for (const auto& layer : {town->mSkySpr, town->mMainSpr, town->mForeSpr}) {
    // The check is on activeInHierarchy, so it holds whether the layer or its parent was switched
    // off.
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->gameObject()->activeInHierarchy()) << layer->gameObject()->name();
  }
  ASSERT_TRUE(menu->background);
  const auto* picture = menu->background->GetComponent<Image3DSpecifier>();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->image, "textures/backgrounds/town");
  // The card draw's event reaches the town's own menu.
  TownServices::hasFreeDraw = [] { return true; };
  // The mark is refreshed by the message and asks the hook installed above, so the hook has to be
  // in place first.
  Send(MsgID::DRAW_CARD_REFRESH_MAIN_DOT, nullptr);
  ASSERT_TRUE(menu->mallTag);
  EXPECT_TRUE(menu->mallTag->gameObject()->activeSelf());
  // Taps on the town still reach its own buttons, not the menu's surface.
  ASSERT_TRUE(uikit::UITestDriver::Tap(town->_btnEquip.get()));
  Frames(2);
  ASSERT_NE(LastPopup(), nullptr);
  pm().CloseAllPopups();
  Frames(2);

  pm().ChangePanel("panels/HeDengPanel", nullptr);
  Frames(6);
  EXPECT_EQ(Menu3D::Instance(), nullptr);
  // Looks for objects as well as the instance, since an empty static pointer alone would not show
  // that the menu is gone.
  EXPECT_TRUE(engine::FindObjectsOfType<Menu3D>().empty());
  // Back in the town: one menu again.
  ASSERT_NE(OpenTown(), nullptr);
  EXPECT_NE(Menu3D::Instance(), nullptr);
  EXPECT_EQ(engine::FindObjectsOfType<Menu3D>().size(), 1u);
}

// ---- the 3D menu, alone

class Menu3DTest : public TownTest {
 protected:
  // Makes a menu without opening the town. The frame lets the new object run its start-up before a
  // test looks at it.
  Menu3D* Spawn() {
    GameObject* go = engine::Instantiate(engine::Resources::Load<GameObject>(town_prefabs::kMenu3D));
    Frame();
    return go->GetComponent<Menu3D>();
  }
};

// Past 90 degrees the ring gives way less and less: 30 too far shows as 15, 90 too far as 22.5.
// The raw angle is kept as the current rotation, while the target is the nearest end, to which the
// ring can spring back.
TEST_F(Menu3DTest, PastTheRangeTheRingStretchesWithoutReachingTheOverflow) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  struct Row {
    float rot, shown, target;
    bool inside;
  } rows[] = {{120, 105, 90, false}, {180, 112.5f, 90, false}, {-120, -105, -90, false}, {45, 45, 45, true}, {90, 90, 90, true}};
  for (const Row& r : rows) {
    EXPECT_EQ(menu->setRotation(r.rot), r.inside) << r.rot;
    EXPECT_FLOAT_EQ(menu->ShownAngle(r.rot), r.shown);
    EXPECT_EQ(menu->currentTargetRotation(), r.target);
    EXPECT_EQ(menu->currentRotation(), r.rot);
    const float y = menu->rotateObject->localEulerAngles().y;
    // Adding 360 before the remainder brings both sides into the range from 0 to 360, so -105 and
    // 255 compare as equal.
    EXPECT_NEAR(std::fmod(y + 360, 360), std::fmod(r.shown + 360, 360), 1e-3) << r.rot;
  }
  menu->setRotation(200);
  // Beyond the range the backdrop rests at its end position instead of sliding on.
  EXPECT_NEAR(menu->background->transform()->localPosition().x, menu->backgroundX1(), 1e-4);
  menu->setRotation(-200);
  EXPECT_NEAR(menu->background->transform()->localPosition().x, menu->backgroundX0(), 1e-4);
}

TEST_F(Menu3DTest, AFlingSlowsToAStopAndOneOutOfRangeSpringsBack) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  engine::GameObject* surface = menu->inputSurface();
  ASSERT_NE(surface, nullptr);
  menu->onColliderPress(surface, true);
  // A drag over 960 pixels stands for 180 degrees, so dividing by the factor turns degrees into
  // pixels: 10 degrees are about 53.3 pixels.
  const float factor = 180.0f / 960.0f;
  menu->onColliderSlide(surface, {10 / factor, 0});
  EXPECT_FLOAT_EQ(menu->speed(), 10);
  // The two frame counts bracket the stop: still turning after nine frames, at rest after eleven.
  Frames(9);
  EXPECT_GT(menu->speed(), 0);
  Frames(2);
  EXPECT_EQ(menu->speed(), 0);
  EXPECT_NEAR(menu->currentRotation(), 5, 0.6f);  // v²/2a
  // A fling out of the range stops at once and springs back to the end.
  menu->setRotation(85);
  menu->onColliderSlide(surface, {100 / factor, 0});
  // From 85 a fling of 100 would pass the end at 90 within this one frame.
  Frame();
  EXPECT_EQ(menu->speed(), 0);
  EXPECT_TRUE(menu->overflow());
  EXPECT_EQ(menu->currentRotation(), 90);
  Frames(6);
  EXPECT_NEAR(menu->rotateObject->localEulerAngles().y, 90, 1e-2);
}

// The town already has its own menu; the one spawned here is newer and becomes the instance that
// the town's message reaches.
TEST_F(Menu3DTest, TheTownForwardsTheFreeDrawToTheMallMark) {
  ASSERT_NE(OpenTown(), nullptr);
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  // No hook is installed yet, and without one HasFreeDraw answers false.
  EXPECT_FALSE(menu->mallTag->gameObject()->activeSelf());
  TownServices::hasFreeDraw = [] { return true; };
  Send(MsgID::DRAW_CARD_REFRESH_MAIN_DOT, nullptr);
  EXPECT_TRUE(menu->mallTag->gameObject()->activeSelf());
  // Missing marks are logged; the menu goes on.
  menu->mallTag = nullptr;
  menu->mailTag = nullptr;
  menu->UpdateShopTag();
  menu->UpdateMailTag();
  EXPECT_EQ(errorsLogged("mall is null, please check sceneassert!!!"), 1);
  EXPECT_EQ(errorsLogged("mailTag is null, please check prefab!!!"), 1);
}

// Of the four clicks one counts: it needs a listener, the flag set to true and an object that is
// one of the items.
TEST_F(Menu3DTest, ATapOnAnItemSelectsItsType) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  std::vector<Menu3DItem::eType> picked;
  // Index 4 is Mail, as the list follows the order of the types.
  GameObject* mail = menu->menu3dItems[4]->gameObject();
  menu->onItemClick(mail, true);  // no listener yet: only logged
  menu->onItemSelected = [&](Menu3DItem::eType t) { picked.push_back(t); };
  menu->onItemClick(mail, false);
  menu->onItemClick(menu->inputSurface(), true);
  menu->onItemClick(mail, true);
  EXPECT_EQ(picked, std::vector<Menu3DItem::eType>{Menu3DItem::eType::Mail});
}

TEST_F(Menu3DTest, TheHudHidesTheMenuThroughTheTownsFeatures) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  // A plain object is enough, since the menu is reached through its static instance.
  TownHudFeatures features;
  EXPECT_FALSE(features.IsGuiding());
  features.HideTownMenu();
  EXPECT_FALSE(menu->gameObject()->activeSelf());
}

// ---- the fan and the swinging sprite

TEST_F(TownTest, TheFanOpensOnceForTwoQuickClicksAndClosesBack) {
  GameObject* root = GameObject::Create("Fan");
  GameObject* bg = GameObject::Create("Bg", root->transform());
  GameObject* frame = GameObject::Create("Frame", root->transform());
  frame->SetActive(false);
  auto* fan = root->AddComponent<ButtonsControl>();
  fan->mRotebg = bg->transform();
  fan->mGoFrame = frame;
  fan->mOpenAngle = 90;
  for (int i = 0; i < 3; ++i) {
    GameObject* b = GameObject::Create(("B" + std::to_string(i)).c_str(), root->transform());
    // The items start at scale zero, the closed state that the end of the test expects again.
    b->transform()->set_localScale({0, 0, 0});
    fan->mTransItems.emplace_back(b->transform());
  }
  root->SendMessage("OnClick");
  // If this click counted, it would turn the fan round and leave it closed after the ten frames.
  fan->OnClick();  // while moving: only the sound
  EXPECT_TRUE(fan->isMoving());
  Frames(10);
  EXPECT_FALSE(fan->isMoving());
  EXPECT_TRUE(fan->isOpen());
  EXPECT_TRUE(frame->activeSelf());
  // The first item stops at 60 and the third at 300, the two ends of the opened fan.
  EXPECT_EQ(fan->mTransItems[0]->localPosition(), (Vector3{0, 60, 0}));
  EXPECT_EQ(fan->mTransItems[2]->localPosition(), (Vector3{0, 300, 0}));
  EXPECT_NEAR(bg->transform()->localEulerAngles().z, 90, 1e-2);
  fan->OnClick();
  Frames(10);
  EXPECT_FALSE(fan->isOpen());
  EXPECT_FALSE(frame->activeSelf());
  EXPECT_EQ(fan->mTransItems[1]->localScale(), (Vector3{0, 0, 0}));
  EXPECT_NEAR(bg->transform()->localEulerAngles().z, 0, 1e-2);
}

// With 80 sprites a swing to the right shows numbers 0 to 39 and the swing back 40 to 79.
TEST_F(TownTest, TheSwingShowsTheFirstHalfOfTheFramesThenTheSecond) {
  GameObject* go = GameObject::Create("Face");
  go->AddComponent<uikit::UISprite>();
  auto* face = go->AddComponent<BeatFaceAnimation>();
  face->m_startDir = BeatFaceAnimation::AniDir::ToRight;
  for (int i = 0; i < 80; ++i) face->mSpriteNames.push_back("face_" + std::to_string(i));
  Frame(0.5f);
  Frame(0.25f);
  EXPECT_EQ(face->aniDir(), BeatFaceAnimation::AniDir::ToRight);
  // The range is checked rather than one number, so the test does not depend on the exact frame
  // reached.
  EXPECT_GE(face->frameIndex(), 0);
  EXPECT_LT(face->frameIndex(), 40);
  EXPECT_GT(go->transform()->localPosition().x, -68);
  Frame(0.3f);  // the swing ends and turns back
  Frame(0.5f);
  EXPECT_EQ(face->aniDir(), BeatFaceAnimation::AniDir::ToLeft);
  EXPECT_GE(face->frameIndex(), 40);
  EXPECT_LT(face->frameIndex(), 80);
  // The index and the sprite on show have to agree.
  EXPECT_EQ(go->GetComponent<uikit::UISprite>()->spriteName(), "face_" + std::to_string(face->frameIndex()));
}

// Each item of the ring stands as a building, its name under it: nothing on
// the ring a player can tap is left without something drawing it.
TEST_F(Menu3DTest, EveryItemStandsAsABuildingWithItsName) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  ASSERT_EQ(menu->menu3dItems.size(), 7u);
  std::vector<std::string> names;
  for (const auto& item : menu->menu3dItems) {
    engine::Transform* model = item->transform()->Find("Model");
    ASSERT_NE(model, nullptr);
    EXPECT_NE(model->gameObject()->GetComponent<engine::MeshRenderer>(), nullptr);
    // A renderer alone draws nothing; there has to be a mesh for it too.
    EXPECT_NE(engine::DrawnMesh(*model->gameObject()), nullptr);
    auto* label = item->mNameRoot->GetComponentInChildren<uikit::UILabel>();
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->panel(), nullptr);
    EXPECT_FALSE(label->text().empty());
    names.push_back(label->text());
  }
  std::sort(names.begin(), names.end());
  // unique finds equal neighbours only, which is why the names are sorted first.
  EXPECT_EQ(std::unique(names.begin(), names.end()), names.end()) << "each building has a name of its own";
  // Facing the camera, the middle building is in view and drawn.
  menu->setRotation(0);
  Frame();
  EXPECT_EQ(snapshot::ObjectsWithoutModel({menu->gameObject()}), std::vector<std::string>{});
  // Its model and its name taken away, its collider is what is left: it is named.
  Menu3DItem* middle = menu->menu3dItems[3].get();
  // Destroyed at once and not at the end of the frame, because the next line already looks at the
  // result.
  engine::Object::DestroyImmediate(middle->transform()->Find("Model")->gameObject());
  EXPECT_EQ(snapshot::ObjectsWithoutModel({menu->gameObject()}), std::vector<std::string>{}) << "its name still shows";
  engine::Object::DestroyImmediate(middle->mNameRoot->GetComponentInChildren<uikit::UILabel>()->gameObject());
  // The name in the path confirms that item 3, which faces the camera at angle 0, is Equip.
  EXPECT_EQ(snapshot::ObjectsWithoutModel({menu->gameObject()}), std::vector<std::string>{"Menu3D(Clone)/Ring/Equip/Item"});
}

TEST_F(Menu3DTest, ItemsFadeAsTheyTurnAway) {
  struct Row {
    float g, v;
  } rows[] = {{60, 1}, {110, 0.5f}, {160, 0}, {162, 0}, {0, 1}};
  // Full up to 60, gone from 160 on and linear between: at 110 it is (160 - 110) / 100 = 0.5.
  for (const Row& r : rows) EXPECT_FLOAT_EQ(Menu3DItem::Visibility(r.g, 60, 160), r.v) << r.g;

  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  Menu3DItem* item = menu->menu3dItems[3].get();  // the middle item faces the camera at angle 0
  Sprite3D* name = item->mNameRoot->GetComponentInChildren<Sprite3D>();
  ASSERT_NE(name, nullptr);
  // The building's name label fades with the name sprites.
  uikit::UILabel* label = item->mNameRoot->GetComponentInChildren<uikit::UILabel>();
  ASSERT_NE(label, nullptr);
  struct Turn {
    float angle, alpha;
    bool collider;
  } turns[] = {{30, 1, true}, {55, 0.6f, true}, {81, 0, false}};
  for (const Turn& t : turns) {
    menu->setRotation(t.angle);
    // The fade is applied in the item's update, so the new angle shows after a frame.
    Frame();
    EXPECT_NEAR(name->alpha(), t.alpha, 1e-3) << t.angle;
    EXPECT_NEAR(label->alpha(), t.alpha, 1e-3) << t.angle;
    // A half-faded building can still be tapped; once it is invisible its collider is off, so a
    // tap cannot select what is not seen.
    EXPECT_EQ(item->gameObject()->GetComponent<engine::Collider>()->enabled, t.collider) << t.angle;
  }
  // Names under a new root fade from the next frame on; the old ones are left alone.
  GameObject* other = GameObject::Create("OtherNames", item->transform());
  auto* second = GameObject::Create("Name", other->transform())->AddComponent<Sprite3D>();
  ASSERT_GT(second->alpha(), 0.5f);
  item->mNameRoot = other->transform();
  menu->setRotation(55);
  Frame();
  EXPECT_NEAR(second->alpha(), 0.6f, 1e-3);
  // The old name keeps the 0 it had from the last turn, to 81; were it still followed, it would be
  // at 0.6 now.
  EXPECT_NEAR(name->alpha(), 0, 1e-3);
}

// The names face the camera after whatever moved: the ring, the camera alone, the name root
// turned by someone else; a still frame leaves them as they are.
TEST_F(Menu3DTest, NamesFaceTheCameraAfterEachMove) {
  Menu3D* menu = Spawn();
  ASSERT_NE(menu, nullptr);
  Menu3DItem* item = menu->menu3dItems[3].get();
  ASSERT_NE(item->mCurrentCamera.get(), nullptr);
  engine::Transform* camera = item->mCurrentCamera->transform();
  // The direction from the camera backwards, as an angle around the vertical axis in degrees: the
  // yaw a name needs to face the camera.
  auto facing_yaw = [&] {
    const engine::Vector3 a = camera->TransformDirection(engine::Vector3::back());
    return std::atan2(a.x, a.z) * 180 / 3.14159265358979f;
  };
  auto expect_facing = [&](const char* step) {
    const float want = facing_yaw();
    const float got = item->mNameRoot->eulerAngles().y;
    // The remainder brings the difference into -180 to 180, so 359.995 against 0 counts as close.
    EXPECT_NEAR(std::remainder(got - want, 360.0f), 0, 1e-2) << step << ": " << got << " against " << want;
  };
  // The moves add up: the camera's turn is made with the ring still at 25. The last entry moves
  // nothing and shows that a name already in place does not drift.
  const struct {
    const char* name;
    std::function<void()> move;
  } moves[] = {
      {"still", [] {}},
      {"the ring turned", [&] { menu->setRotation(25); }},
      {"the camera turned", [&] { camera->Rotate({0, 15, 0}, engine::Space::World); }},
      {"the name root turned by another", [&] { item->mNameRoot->set_eulerAngles({0, 123, 0}); }},
      {"still again", [] {}},
  };
  for (const auto& m : moves) {
    m.move();
    Frame();
    expect_facing(m.name);
  }
}

TEST_F(Menu3DTest, UnreadMailTurnsTheRingAndTheNewestMenuWins) {
  // Set before the menu is spawned, because the menu reads the unread count as it starts.
  player().mUnreadMail = 1;
  Menu3D* first = Spawn();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Menu3D::Instance(), first);
  EXPECT_TRUE(first->mailTag->gameObject()->activeSelf());
  EXPECT_FALSE(first->mallTag->gameObject()->activeSelf());
  Frames(2);
  // The ring has turned to 20 by itself, without a drag, and the logical angle below agrees with
  // what is shown.
  EXPECT_NEAR(first->rotateObject->localEulerAngles().y, 20, 1e-2);
  EXPECT_EQ(first->currentRotation(), 20);
  TownServices::hasFreeDraw = [] { return true; };
  first->UpdateShopTag();
  EXPECT_TRUE(first->mallTag->gameObject()->activeSelf());
  // A Ref turns empty when its object is destroyed, which a plain pointer cannot show; the last
  // check relies on that.
  engine::Ref<Menu3D> firstRef(first);
  Menu3D* second = Spawn();
  EXPECT_EQ(Menu3D::Instance(), second);
  EXPECT_FALSE(firstRef);
}

}  // namespace
