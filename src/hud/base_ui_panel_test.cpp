/*
 * Drives the HUD and the top bar through the message bus, their button listeners and a few direct
 * calls, then reads back labels, sprites, positions and recorded requests. Each test gets a fresh
 * HUD from the fixture, but the player data starts without role values until a test fills them,
 * and filling alone posts no event. State flows one way: a test changes the player data, sends a
 * message, lets frames run where something has to settle, and checks what is shown. The power last
 * shown is static and the timers are global, so tests that depend on them reset them first.
 */
#include "hud/base_ui_panel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "core/msg_id.h"
#include "core/wq_time.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/attr_change.h"
#include "hud/base_top_popup.h"
#include "hud/hud_prefabs.h"
#include "hud/hud_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_event_listener.h"
#include "uikit/golden_test_support.h"

namespace {

// The bundle a dot event carries; the HUD reads the "active" key to show or hide the dot.
BundlePtr Dot(bool active) {
  auto b = std::make_shared<Bundle>();
  b->setValue("active", active);
  return b;
}

// Config rows and texts are loaded before the HUD is built, so its labels and experience bar have
// their data from the first update on.
class HudTest : public hudtest::HudScene {
 protected:
  HudTest() {
    // The level rows hold the total experience at which a level begins: 600 for level 12 and 900
    // for level 13. The experience tests measure progress from these, and a level such as 40
    // deliberately has no row.
    AddRows(ConfigFile::hero_exp_config, R"(row { NextLevel: 1 Exp: 0 roleExp: 0 }
row { NextLevel: 12 Exp: 100 roleExp: 600 }
row { NextLevel: 13 Exp: 100 roleExp: 900 })");
    OpenTables();
    Texts("Common_Num1OfNum2={0}/{1}\nHeroLevel=Lv.{0}\nCommon_NumUnit1={0}W\nCommon_NextTili=Next {mm}:{ss}\n"
          "Common_TiLiFull=Energy is full\n");
    HudPrefabs::Register();
    HudPrefabs::InstallHooks();
    hudObject = HudPrefabs::LoadHud(config->contentCanvas.get());
    hud = hudObject->GetComponent<BaseUIPanel>();
    // One frame lets the new HUD start up before a test touches it.
    Frame();
  }

  // The role of the fixture player, as the login fills it.
  void FillPlayer() {
    // The numbers are picked for their display: 1234567 silver is long enough to be shortened, 780
    // experience lies inside level 12 (600 to 900), and 40 of 60 energy leaves a refill pending.
    PlayerData& p = player();
    p.roleName = "Consort Wu";
    p.level = 12;
    p.exp = 780;
    p.upgradeExp = 900;
    p.silver = 1234567;
    p.gold = 980;
    p.energy = 40;
    p.energyMax = 60;
    p.power = 12345;
    p.vipLevel = 3;
    p.isVipOpen = true;
    p.VipAwardNum = 1;
    // The time is in milliseconds, so the next refill is 90 seconds away.
    p.energyRefreshTime = TimeUtil::getUTCTimeNow() + 90'000;
  }
  engine::GameObject* Find(const char* path) {
    engine::Transform* t = hudObject->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
  // A dot that is not found reads as hidden, the same as one switched off. A check for a hidden
  // dot therefore means something only next to a check that the same path can show it.
  bool DotShown(const char* button) {
    engine::GameObject* dot = Find((std::string("Bottom/Offset/") + button + "/Dot").c_str());
    return dot && dot->activeSelf();
  }
  void Send(int id, const BundlePtr& b = nullptr) { MsgManager::Instance().SendMsg(id, b); }

  // Counts from the start of the test, since the recorder keeps what it has seen; triggers are
  // recorded as well but left out here.
  int GuideNexts() const {
    int n = 0;
    for (const auto& e : guideBus.events) n += e.first == MsgID::GUIDE_NEXT;
    return n;
  }

  engine::GameObject* hudObject = nullptr;
  BaseUIPanel* hud = nullptr;
  net::BusRecorder guideBus{{MsgID::GUIDE_NEXT, MsgID::GUIDE_TRIGGER}};
};

TEST_F(HudTest, TownHudFilledFromThePlayer) {
  FillPlayer();
  Send(MsgID::UPDATE_ROLE_BASE_INFO);
  Frame();
  ASSERT_EQ(BaseUIPanel::Instance(), hud);
  EXPECT_EQ(hud->textPlayerName->text(), "Consort Wu");
  // Silver is cut to whole ten-thousands: 1234567 / 10000 gives 123 and the remaining 4567 is
  // dropped, not rounded. Gold at 980 is small enough to show in full.
  EXPECT_EQ(hud->textSilver->text(), "123W");
  EXPECT_EQ(hud->textGold->text(), "980");
  EXPECT_EQ(hud->textPlayerTili->text(), "40/60");
  EXPECT_EQ(hud->textPlayerLevel->text(), "Lv.12");
  EXPECT_EQ(hud->spritesPower->spriteNames(),
            (std::vector<std::string>{"txt_power_1", "txt_power_2", "txt_power_3", "txt_power_4", "txt_power_5"}));
  EXPECT_EQ(hud->m_SpritesVipLevel->spriteNames(), std::vector<std::string>{"txt_vip_3"});
  EXPECT_TRUE(hud->vipPoint->activeSelf());
  // The fill runs from expStart 0.08 to expEnd 0.92, a span of 0.84. With 780 - 600 = 180 gained
  // out of 900 - 600 = 300, the bar stands at 0.08 + 0.84 * 0.6 = 0.584.
  EXPECT_NEAR(hud->spriteExp->fillAmount(), 0.08f + 0.84f * (180.0f / 300.0f), 1e-5);
  // The refill is asked for a second after the server's refill time.
  ASSERT_NE(WQTime::Find("RefreshEnergy"), nullptr);

  // HUD_SNAPSHOT_DIR set: the town HUD as a picture too, to look at.
  if (const char* dir = std::getenv("HUD_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "town_hud.png"));
  }
  // The description of the whole HUD tree is compared with a stored text, so a change in layout or
  // content that the checks above don't name still shows up.
  const std::string described = uikit::DescribeUI(hudObject);
  EXPECT_EQ(described, golden::Text("src/hud/testdata/town_hud.txt", described));
}

// To two decimals, with a value just below zero written as 0.
float Rounded(float v) {
  // Rounding -0.001 gives negative zero, which would print as "-0.00" and differ from a stored
  // "0.00". It compares equal to 0, so the next line replaces it with a plain zero.
  const float r = std::round(v * 100) / 100;
  return r == 0 ? 0.0f : r;
}

// The positions and texture coordinates the portrait hands its panel, one
// vertex a line, to two decimals.
std::string DescribeFill(uikit::UIWidget& widget) {
  std::vector<uikit::Vector3> verts;
  std::vector<uikit::Vector2> uvs;
  std::vector<uikit::Color> cols;
  widget.OnFill(verts, uvs, cols);
  std::ostringstream out;
  out << std::fixed << std::setprecision(2);
  // Four vertices make one quad. The loop below stops at the shorter of the two lists, and the
  // colours are collected because OnFill asks for them but are not written out.
  out << verts.size() / 4 << " quads\n";
  for (size_t i = 0; i < verts.size() && i < uvs.size(); ++i) {
    out << Rounded(verts[i].x) << " " << Rounded(verts[i].y) << " | " << Rounded(uvs[i].x) << " " << Rounded(uvs[i].y)
        << "\n";
  }
  return out.str();
}

TEST_F(HudTest, ThePortraitIsTheRolePhotoClippedToAHexagon) {
  FillPlayer();
  player().Face_Version = 1;
  player().isPhotoDataOpen = true;
  ASSERT_NE(hud->heroImage, nullptr);
  {
    SCOPED_TRACE("no picture yet: nothing is drawn");
    EXPECT_EQ(DescribeFill(*hud->heroImage), "0 quads\n");
  }
  // A failed photo leaves the portrait as it was.
  hudFeatures->photo = nullptr;
  Send(MsgID::LOCALPHOTO_CHANGE);
  EXPECT_EQ(hud->heroImage->mainTexture(), nullptr);

  engine::Texture2D* photo = engine::Texture2D::Create(96, 96);
  hudFeatures->photo = photo;
  // A partial rectangle is set on purpose: had it been whole already, the check below would pass
  // even if a new photo didn't reset it.
  hud->heroImage->set_uvRect({0.25f, 0.25f, 0.5f, 0.5f});
  Send(MsgID::PHOTOCHANGE_NOTIFY);
  ASSERT_EQ(hud->heroImage->mainTexture(), photo);
  EXPECT_EQ(hud->heroImage->uvRect(), engine::Rect(0, 0, 1, 1)) << "a photo shows whole";
  EXPECT_EQ(hud->heroImage->sides(), 6);
  const std::string described = DescribeFill(*hud->heroImage);
  EXPECT_EQ(described, golden::Text("src/hud/testdata/hud_portrait.txt", described));
}

TEST_F(HudTest, AHudPlacedAfterTheRoleDataShowsItAtOnce) {
  // The login posts its role event before the town's HUD is placed: the HUD
  // shows the data it finds when it comes on screen, without a later event.
  FillPlayer();
  // The fixture's own HUD still exists, so this is a second one. Instance() has to move on to the
  // newer HUD, and no role event is sent between filling the player and reading the labels.
  engine::GameObject* later = HudPrefabs::LoadHud(config->contentCanvas.get());
  ASSERT_NE(later, nullptr);
  Frame();
  auto* placed = later->GetComponent<BaseUIPanel>();
  ASSERT_NE(placed, nullptr);
  ASSERT_EQ(BaseUIPanel::Instance(), placed);
  EXPECT_EQ(placed->textPlayerName->text(), "Consort Wu");
  EXPECT_EQ(placed->textPlayerLevel->text(), "Lv.12");
  EXPECT_EQ(placed->textPlayerTili->text(), "40/60");
  EXPECT_EQ(placed->textSilver->text(), "123W");
  EXPECT_EQ(placed->textGold->text(), "980");
}

// The fill is a ratio of experience gained to the level's span, so the rows cover spans that are
// normal, zero and negative, and a level without a start value.
TEST_F(HudTest, ExperienceBarAtTheEdges) {
  FillPlayer();
  struct Row {
    const char* name;
    int level;
    int64_t exp, upgradeExp;
    float fill;
  } rows[] = {
      {"start of a level", 12, 600, 900, 0.08f},
      {"end of a level", 12, 900, 900, 0.92f},
      {"at the cap nothing is left to gain", 12, 600, 600, 0.92f},
      {"a threshold below the level's start", 12, 700, 500, 0.92f},
      {"no row for the level", 40, 10, 20, 0.0f},
  };
  // At the cap the span is 600 - 600 = 0, and a plain division would be 0 / 0, not a number. With
  // the threshold at 500 the span is -100, and the formula would give 0.08 - 0.84 = -0.76. Both
  // must show a full bar instead, while a missing row shows an empty one, below even expStart.
  for (const Row& row : rows) {
    player().level = row.level;
    player().exp = row.exp;
    player().upgradeExp = row.upgradeExp;
    hud->updateRoleBaseInfo();
    const float fill = hud->spriteExp->fillAmount();
    EXPECT_TRUE(std::isfinite(fill)) << row.name;
    EXPECT_NEAR(fill, row.fill, 1e-5) << row.name;
  }
}

TEST_F(HudTest, DotEventsSwitchTheirButtonsDots) {
  struct Row {
    int id;
    const char* button;
  } rows[] = {{MsgID::BASE_UI_PVP_DOT, "Arena"},
              {MsgID::BASE_UI_BAG_DOT, "Bag"},
              {MsgID::BASE_UI_ACTIVE_DOT, "ActiveBattle"},
              {MsgID::BASE_UI_TEAM_DOT, "Team"},
              {MsgID::PALACE_SHOW_RED_DOT, "Palace"}};
  for (const auto& row : rows) {
    Send(row.id, Dot(true));
    EXPECT_TRUE(DotShown(row.button)) << row.button;
    // A bundle without "active" hides the dot, and so does none at all.
    Send(row.id, std::make_shared<Bundle>());
    EXPECT_FALSE(DotShown(row.button)) << row.button;
    // The dot is switched on again first, so that the null bundle has something to hide.
    Send(row.id, Dot(true));
    Send(row.id, nullptr);
    EXPECT_FALSE(DotShown(row.button)) << row.button;
  }
  // An unknown tag must be ignored without lighting another button's dot. Each row above ended
  // hidden, so any dot shown now would come from this call.
  hud->SetDotState("nothing", true);
  for (const auto& row : rows) EXPECT_FALSE(DotShown(row.button));
}

TEST_F(HudTest, PowerChangesShowToastsAfterTheFirstValue) {
  // The shown power is static and may hold a value from an earlier test; -1 marks that nothing was
  // recorded yet, which makes the next value a silent first one.
  BaseUIPanel::ResetShownPower();
  player().power = 5000;
  Send(MsgID::UPDATE_PLAYER_POWER);
  EXPECT_EQ(BaseUIPanel::shownPower(), 5000);
  EXPECT_EQ(ToastManager::Instance().attrCount(), 0) << "the first value only records";
  Send(MsgID::UPDATE_PLAYER_POWER);
  EXPECT_EQ(ToastManager::Instance().attrCount(), 0) << "an equal power shows nothing";

  player().power = 5600;
  Send(MsgID::UPDATE_PLAYER_POWER);
  std::vector<AttrChangeCommon*> shown;
  for (AttrChangeCommon* c : engine::FindObjectsOfType<AttrChangeCommon>()) shown.push_back(c);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0]->mGoAddPart->activeSelf()) << "a rise rolls up";
  EXPECT_FALSE(shown[0]->mGoDesPart->activeSelf());
  EXPECT_EQ(BaseUIPanel::shownPower(), 5600);

  player().power = 5100;
  Send(MsgID::UPDATE_PLAYER_POWER);
  // The floater from the rise may still be alive, so only those with the falling part active are
  // counted. The drop is 5100 - 5600 = -500.
  int falls = 0;
  for (AttrChangeCommon* c : engine::FindObjectsOfType<AttrChangeCommon>()) {
    if (c->mGoDesPart->activeSelf()) {
      ++falls;
      EXPECT_EQ(c->mLabelDes->text(), "-500");
    }
  }
  EXPECT_EQ(falls, 1);

  // A missing prefab is logged; the HUD keeps following the power.
  engine::Resources::UnregisterPrefab("panels/AttrChangeCommon");
  player().power = 5000;
  Send(MsgID::UPDATE_PLAYER_POWER);
  EXPECT_EQ(errorsLogged("cannot find AttrPrefab prefab"), 1);
  // The new power is recorded even though no floater could be made; otherwise the next change
  // would be measured from a stale value.
  EXPECT_EQ(BaseUIPanel::shownPower(), 5000);
  EXPECT_EQ(MsgManager::Instance().HandlerCount(MsgID::UPDATE_PLAYER_POWER), 2) << "the HUD and the recorder";
  player().power = 5200;
  Send(MsgID::UPDATE_PLAYER_POWER);
  EXPECT_EQ(BaseUIPanel::shownPower(), 5200);
}

// The team sum the player data computes never stands in for the power the floater last showed:
// a team change posts the event with the role's power, and the floater shows its real change.
TEST_F(HudTest, TheFloaterFollowsTheRolePowerNotTheTeamSum) {
  // Reads the floaters alive right now: "+" for a gain and the label's text, such as "-3600", for
  // a loss.
  auto floaters = [] {
    std::vector<std::string> texts;
    for (AttrChangeCommon* c : engine::FindObjectsOfType<AttrChangeCommon>())
      texts.push_back(c->mGoAddPart->activeSelf() ? "+" : c->mLabelDes->text());  // a gain rolls up from +0
    return texts;
  };
  BaseUIPanel::ResetShownPower();
  // The two heroes first in the team add up to 5200 + 5900 = 11100, while the role's power is
  // 14700. Adding the third brings the sum to 14700, exactly the role power shown before, so a
  // floater that compared the sum with it would see no change and miss the gain.
  AddHeroes({playertest::Hero(1, 0, 1, 5200), playertest::Hero(2, 0, 1, 5900), playertest::Hero(3, 0, 1, 3600)});
  player().power = 14700;
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  Frame();
  EXPECT_EQ(player().mAttrPower, 11100);
  EXPECT_EQ(BaseUIPanel::shownPower(), 14700);
  EXPECT_TRUE(floaters().empty()) << "the first value only records";
  // A hero joins: the server raises the role's power, then the team is rebuilt.
  player().power = 18300;
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1), playertest::TeamEntry(2, 3, 2)});
  Frame();
  EXPECT_EQ(player().mAttrPower, 14700);
  EXPECT_EQ(floaters(), std::vector<std::string>{"+"});
  // A recomputed sum with the role's power unchanged shows nothing more.
  player().calcRolePower();
  Frame();
  EXPECT_EQ(floaters().size(), 1u);
  // The hero leaves again: a loss.
  player().power = 14700;
  SetTeam({playertest::TeamEntry(0, 1, 0), playertest::TeamEntry(1, 2, 1)});
  Frame();
  const auto shown = floaters();
  EXPECT_NE(std::find(shown.begin(), shown.end(), "-3600"), shown.end());
  // The gain's floater may still be in the list, so losses are counted on their own: one, for
  // 14700 - 18300 = -3600.
  EXPECT_EQ(std::count_if(shown.begin(), shown.end(), [](const std::string& t) { return t[0] == '-'; }), 1);
}

TEST_F(HudTest, BarsShowHideAndSlide) {
  engine::GameObject* top = hud->top.get();
  engine::GameObject* topOffset = hud->topOffset.get();
  Send(MsgID::HIDE_BASE_UI_TOP);
  EXPECT_FALSE(top->activeSelf());
  // Sliding out a hidden bar does nothing.
  Send(MsgID::BASE_UI_TOP_EXIT);
  // No position tween was created, so the hidden bar was not started on a slide.
  EXPECT_EQ(topOffset->GetComponent<TweenerPosition>(), nullptr);

  EXPECT_FALSE(hud->barsSliding());
  Send(MsgID::BASE_UI_TOP_ENTER);
  EXPECT_TRUE(top->activeSelf());
  // The slide in begins at the off-screen offset and ends at 0.
  EXPECT_FLOAT_EQ(topOffset->transform()->localPosition().y, hud->offsetTop());
  EXPECT_TRUE(hud->barsSliding()) << "the bar is on its way in";
  // Five frames are enough to finish the slide of kSlideSeconds.
  Frames(5);
  EXPECT_NEAR(topOffset->transform()->localPosition().y, 0, 1e-3);
  EXPECT_FALSE(hud->barsSliding()) << "the bar is in place";

  Send(MsgID::BASE_UI_TOP_EXIT);
  Frames(5);
  EXPECT_FALSE(top->activeSelf()) << "the slide out ends hidden";
  EXPECT_NEAR(topOffset->transform()->localPosition().y, hud->offsetTop(), 1e-3);

  Send(MsgID::SHOW_BASE_UI_TOP);
  EXPECT_TRUE(top->activeSelf());
  // The slide out left the offset at offsetTop(). Showing the bar directly has to put it back to
  // zero, or the bar would be active but still off screen.
  EXPECT_EQ(topOffset->transform()->localPosition(), engine::Vector3(0, 0, 0));

  Send(MsgID::BASE_UI_BOTTOM_EXIT);
  Frames(5);
  EXPECT_FALSE(hud->bottom->activeSelf());
  // The bottom bar leaves downwards, hence the negative offset.
  EXPECT_NEAR(hud->bottomOffset->transform()->localPosition().y, -hud->offsetBottom(), 1e-3);

  // The panel manager's hook shows the whole HUD back at home.
  UIHooks::Get().setHudState(true);
  EXPECT_TRUE(hud->bottom->activeSelf());
  EXPECT_EQ(hud->bottomOffset->transform()->localPosition(), engine::Vector3(0, 0, 0));
  UIHooks::Get().setHudState(false);
  EXPECT_FALSE(top->activeSelf());
  EXPECT_FALSE(hud->bottom->activeSelf());
}

TEST_F(HudTest, NamesVipAndCamera) {
  // Each character becomes one sprite name, in order and with zeros kept; the empty string gives
  // an empty list. The top bar's gold digits put the digit in the middle of the name instead.
  EXPECT_EQ(BaseUIPanel::getNames("205", true), (std::vector<std::string>{"txt_vip_2", "txt_vip_0", "txt_vip_5"}));
  EXPECT_TRUE(BaseUIPanel::getNames("", false).empty());
  EXPECT_EQ(BaseTopPopup::getNames("17"), (std::vector<std::string>{"txt_1_gold", "txt_7_gold"}));

  player().isVipOpen = false;
  Send(MsgID::VIP_CONTROL);
  EXPECT_FALSE(hud->buttonVip->activeSelf());
  player().VipAwardNum = 0;
  Send(MsgID::VIP_NOTIFY);
  EXPECT_FALSE(hud->vipPoint->activeSelf());

  auto* sceneCam = engine::GameObject::Create("SceneCamera")->AddComponent<engine::Camera>();
  hud->SetSceneCamera(sceneCam);
  // Passing the main camera must leave the stored scene camera in place. SetAllState switches the
  // stored camera together with the HUD, which is how the next checks tell which one was kept.
  if (engine::Camera* main = engine::Camera::main()) hud->SetSceneCamera(main);
  hud->SetAllState(false);
  EXPECT_FALSE(sceneCam->gameObject()->activeSelf()) << "the main camera did not replace the scene camera";
  hud->SetAllState(true);
  EXPECT_TRUE(sceneCam->gameObject()->activeSelf());
}

TEST_F(HudTest, ButtonsOpenTheirModules) {
  // The panels have to be registered before the clicks, so that the buttons have something to
  // open.
  for (const char* path : {"panels/HeroTeamPopup", "panels/PackPopup", "panels/PvpPanel", "panels/LuckyCatPanel"}) {
    uitest::RegisterPanel(path);
  }
  // Reading the sent ids also empties the list, so this call discards what was sent during setup.
  SentIds();
  // Calls the listener's delegate directly, so the test covers the handler and not the picking of
  // a touched object.
  auto click = [](engine::GameObject* go) { uikit::UIEventListener::Get(go)->onClick.get()(go); };
  click(hud->buttonTeam->gameObject());
  Frame();
  ASSERT_FALSE(pm().panelDatas().empty());
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/HeroTeamPopup");
  auto* team = Popup(pm().panelDatas().size() - 1);
  ASSERT_TRUE(team);
  ASSERT_TRUE(team->initializedBundle);
  EXPECT_EQ(team->initializedBundle->getValue<int>("teamPos"), 0);

  click(hud->buttonShop->gameObject());
  click(hud->buttonVip.get());
  click(hud->buttonCharge.get());
  click(hud->buttonCat.get());
  // The four clicks send these request ids in this order.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{2561, 1048, 12033, 2576}));

  click(hud->buttonArena->gameObject());
  EXPECT_EQ(GuideNexts(), 1);
  // The scene change takes several frames, so the current path is read after it has settled.
  Frames(15);
  EXPECT_EQ(pm().GetCurrentScenePath(), "panels/PvpPanel");

  click(hud->buttonActivity->gameObject());
  click(hud->bottomTaskIcon.get());
  EXPECT_EQ(hudFeatures->calls, (std::vector<std::string>{"EnterPalace:0", "ShowTaskPanel"}));

  pm().ChangePanel("panels/LuckyCatPanel", nullptr);
  Frames(15);
  // Drops whatever the panel change sent, so that the check below sees the cat button alone.
  SentIds();
  click(hud->buttonCat.get());
  EXPECT_TRUE(SentIds().empty()) << "no lucky-cat request on the lucky-cat screen";
}

TEST_F(HudTest, EnergyTipCountsDownOrSaysFull) {
  FillPlayer();
  auto press = [](engine::GameObject* go, bool state) { uikit::UIEventListener::Get(go)->onPress.get()(go, state); };
  press(hud->buttonNextTili.get(), true);
  EXPECT_TRUE(hud->mTiliTip->activeSelf());
  // The 90'000 ms to the refill become a countdown of 90 seconds, shown as 01:30.
  EXPECT_EQ(hudFeatures->calls, std::vector<std::string>{"CountDown:90:Next {mm}:{ss}"});
  EXPECT_EQ(hud->textNextTili->text(), "Next 01:30");
  press(hud->buttonNextTili.get(), false);
  EXPECT_FALSE(hud->mTiliTip->activeSelf());

  // Energy now equals energyMax. The refill time still lies ahead, but a full bar takes precedence
  // over the countdown.
  player().energy = 60;
  press(hud->buttonNextTili.get(), true);
  EXPECT_EQ(hud->textNextTili->text(), "Energy is full");
}

TEST_F(HudTest, TopBarFollowsTheRoleAndItsBackButton) {
  FillPlayer();
  player().energyRefreshTime = 0;
  // Timers are global, and one left from earlier would make the check for no "RefreshEnergy" timer
  // fail.
  WQTime::Clear();
  engine::GameObject* screen = engine::GameObject::Create("Screen", config->contentCanvas.get());
  BaseTopPopup* bar = HudPrefabs::BuildTopBar(screen);
  Frame();
  EXPECT_EQ(bar->textSilver->text(), "123W");
  EXPECT_EQ(bar->textPlayerTili->text(), "40/60");
  EXPECT_EQ(WQTime::Find("RefreshEnergy"), nullptr) << "no refill timer without a refill time";

  player().gold = 77;
  Send(MsgID::UPDATE_HERO_TEAM);
  EXPECT_EQ(bar->textGold->text(), "980") << "the team event changes nothing";
  Send(MsgID::UPDATE_ROLE_BASE_INFO);
  EXPECT_EQ(bar->textGold->text(), "77");

  auto click = [](engine::GameObject* go) { uikit::UIEventListener::Get(go)->onClick.get()(go); };
  click(bar->buttonBack.get());
  // The back button was clicked with no callback set and no tutorial running; it must cope with
  // both and leave the guide alone.
  EXPECT_EQ(GuideNexts(), 0) << "no tutorial running";
  hudFeatures->guiding = true;
  int backs = 0;
  // The callback holds a reference to the local counter, so it must not be called after this test
  // returns.
  bar->backClickCall = [&backs] { ++backs; };
  click(bar->buttonBack.get());
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(GuideNexts(), 1);

  player().energy = 60;
  uikit::UIEventListener::Get(bar->buttonNextTili.get())->onPress.get()(bar->buttonNextTili.get(), true);
  EXPECT_EQ(bar->textNextTili->text(), "Energy is full");
}

}  // namespace
