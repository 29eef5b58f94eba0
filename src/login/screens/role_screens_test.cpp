/*
 * Drives the role creation screen and the reserved-role screen through the panel manager and
 * checks what they show, send and lead to. The fixture loads the hero tables first, then its two
 * open helpers change the panel and run frames until its opening count reaches zero. The tests act
 * on that panel by taps or by calling its handlers directly, and run further frames where time or
 * the network matters. Two tests also run a game server on loopback, script its replies and read
 * the frames it received.
 */
#include <memory>
#include <set>
#include <string>

#include "config/tables/hero.h"
#include <google/protobuf/text_format.h>

#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "login/screens/choose_default_hero_panel.h"
#include "login/screens/screens_test_support.h"
#include "login/screens/vie_role_panel.h"
#include "prefab_kit/layout_test_support.h"
#include "net/net_game_request.h"
#include "tools/gameserver/loopback_test_support.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/alert.h"
#include "uikit/ui_describe.h"
#include "widgets/controls/focus_sprite.h"
#include "uikit/golden_test_support.h"

namespace {

// Every name of the gender the word lists of the test texts can make.
std::set<std::string> Names(bool male) {
  // These words repeat the language texts of the shared test support (set 1 for male, set 4 for
  // female), so both places must change together. No word is in both genders' lists, hence a name
  // proves its gender.
  const std::vector<std::string> traits = male ? std::vector<std::string>{"Bold", "Calm"}
                                               : std::vector<std::string>{"Fair", "Mild"};
  const std::vector<std::string> firsts = male ? std::vector<std::string>{"Wen", "Jun"}
                                               : std::vector<std::string>{"Lan", "Mei"};
  std::set<std::string> out;
  // Trait, connector and first name are joined without spaces, as in Fair + zhi + Lan =
  // "FairzhiLan". Two of each give eight names per gender, and the random pick may be any of them.
  for (const std::string& c : traits)
    for (const char* k : {"zhi", "de"})
      for (const std::string& f : firsts) out.insert(c + k + f);
  return out;
}

// Fixture with three heroes and the helpers that open either screen. It builds on the shared
// screens fixture, which supplies the texts, the prefabs and the driven network client.
class RoleScreensTest : public screenstest::ScreensTest {
 protected:
  RoleScreensTest() {
    // A hero finds its picture through ResId: 10001 has ResId 33, which the second table maps to
    // mei.png. The reserved-role texts below use that same 10001 as their face.
    AddRows(ConfigFile::hero_config, R"(row { HeroId: 300101 HeroName: "Prince" ResId: 31 }
                                         row { HeroId: 300201 HeroName: "Consort" ResId: 32 }
                                         row { HeroId: 10001 HeroName: "Mei" ResId: 33 })");
    AddRows(ConfigFile::hero_res_config, R"(row { ResId: 31 ImgName: "textures/heros/prince.png" }
                                             row { ResId: 32 ImgName: "textures/heros/consort.png" }
                                             row { ResId: 33 ImgName: "textures/heros/mei.png" })");
    ReadTables({WRAPPER_ENTRY(HeroConfig), WRAPPER_ENTRY(HeroResConfig)});
  }
  // Without the animation the bundle stays null, so the panel opens with no arguments at all. The
  // result is null when the current scene object has no such panel, so callers assert on it before
  // use.
  ChooseDefaultHeroPanel* OpenCreation(bool ani) {
    BundlePtr bundle;
    if (ani) {
      bundle = std::make_shared<Bundle>();
      bundle->setValue("ani", true);
    }
    pm().ChangePanel(ChooseDefaultHeroPanel::kPath, bundle);
    // The scene object is fetched anew on each poll and again afterwards, because the panel change
    // replaces it and there may be none for a while.
    RunUntil(
        [this] {
          auto* go = pm().curScene();
          auto* p = go ? go->GetComponent<ChooseDefaultHeroPanel>() : nullptr;
          return p && p->initCount() == 0;
        },
        0.1f, 50);
    auto* go = pm().curScene();
    return go ? go->GetComponent<ChooseDefaultHeroPanel>() : nullptr;
  }
  VieRolePanel* OpenReserved(const std::string& notifyText, bool isAlert) {
    auto notify = std::make_shared<module_core::PBMsgRoleListNotify>();
    // EXPECT is needed here: gtest's ASSERT macros return without a value, which a function
    // returning a pointer cannot do.
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(notifyText, notify.get()));
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("VieRoleRes", notify);
    bundle->setValue("IsAlert", isAlert);
    pm().ChangePanel(VieRolePanel::kPath, bundle);
    RunUntil(
        [this] {
          auto* go = pm().curScene();
          auto* p = go ? go->GetComponent<VieRolePanel>() : nullptr;
          return p && p->initCount() == 0;
        },
        0.1f, 50);
    auto* go = pm().curScene();
    return go ? go->GetComponent<VieRolePanel>() : nullptr;
  }
  // Reads the child's own active flag, whatever its parents' state. The button must have a child
  // named "select", as the result of Find is used unchecked.
  bool Selected(const engine::Ref<engine::GameObject>& button) {
    return button->transform()->Find("select")->gameObject()->activeSelf();
  }
};

TEST_F(RoleScreensTest, WithoutTheAnimationTheFemaleHeroIsSelectedWithARandomName) {
  ChooseDefaultHeroPanel* panel = OpenCreation(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->male());
  EXPECT_TRUE(Selected(panel->buttonFemale));
  EXPECT_FALSE(Selected(panel->buttonMale));
  EXPECT_TRUE(panel->mFemale->gameObject()->activeSelf());
  EXPECT_FALSE(panel->mMale->gameObject()->activeSelf());
  // The name is drawn at random, so the test asks for membership in the set, not for one fixed
  // name.
  EXPECT_TRUE(Names(false).count(panel->mRoleName->value())) << panel->mRoleName->value();
  EXPECT_TRUE(panel->submitEnabled());
  EXPECT_FALSE(panel->touchesBlocked());
  // No frame runs between the change and the check, so the button has to follow the field at once.
  // A random name then enables it again.
  panel->mRoleName->set_value("");
  EXPECT_FALSE(panel->submitEnabled()) << "an empty name field";
  EXPECT_TRUE(Tap(panel->buttonRandom));
  EXPECT_TRUE(Names(false).count(panel->mRoleName->value()));
  EXPECT_TRUE(panel->submitEnabled());
}

TEST_F(RoleScreensTest, SwipesAndButtonsChangeTheHeroAndItsName) {
  ChooseDefaultHeroPanel* panel = OpenCreation(false);
  ASSERT_NE(panel, nullptr);
  using D = UIGesture::Directions;
  struct Row {
    const char* name;
    std::function<void()> act;
    bool male;
  };
  // The rows share one panel and each starts from the hero the previous one left: female, male,
  // male, female, male, female. Moving a row changes what the later ones should expect.
  const Row rows[] = {
      {"swipe left on the female hero: nothing", [&] { panel->onIconRootSlide(nullptr, D::Left, {}); }, false},
      {"swipe right", [&] { panel->onIconRootSlide(nullptr, D::Right, {}); }, true},
      {"swipe up: nothing", [&] { panel->onIconRootSlide(nullptr, D::Up, {}); }, true},
      {"swipe left", [&] { panel->onIconRootSlide(nullptr, D::Left, {}); }, false},
      {"the male button", [&] { Tap(panel->buttonMale); }, true},
      {"the female button", [&] { Tap(panel->buttonFemale); }, false},
  };
  for (const Row& row : rows) {
    row.act();
    EXPECT_EQ(panel->male(), row.male) << row.name;
    EXPECT_EQ(Selected(panel->buttonMale), row.male) << row.name;
    EXPECT_EQ(panel->mMale->gameObject()->activeSelf(), row.male) << row.name;
    EXPECT_TRUE(Names(row.male).count(panel->mRoleName->value())) << row.name << ": " << panel->mRoleName->value();
  }
}

TEST_F(RoleScreensTest, TheNameRulesAndOneRequestUntilTheServerAnswers) {
  std::unique_ptr<gameserver::GameServer> server;
  gameserver::Script script = gameserver::DefaultScript();
  // The server keeps its answer until the test sends it: no race with the presses.
  script.answers[1029] = {};
  net::UseLoopback(NetManager::Instance());
  ASSERT_TRUE(net::StartGameServer(server, script));
  StartBridge("GameID=70\n");
  ChooseDefaultHeroPanel* panel = OpenCreation(false);
  ASSERT_NE(panel, nullptr);
  net::UseLoopback(NetManager::Instance());
  // The port is known only once the server has started, and it has to be set before the first
  // press sends a request.
  NetManager::Instance().choosePort = server->port();

  // Opening the screen has already put a random name in the field, so it is cleared before the
  // typing is compared.
  uikit::UITestDriver::Type(panel->mRoleName.get(), "", false);
  panel->mRoleName->set_value("");
  // Seven characters are dropped and eight letters remain. That is more than the six allowed, so
  // the length is judged on submit and not while typing.
  uikit::UITestDriver::Type(panel->mRoleName.get(), "A%b/c\\d*e.f+g-h");
  EXPECT_EQ(panel->mRoleName->value(), "Abcdefgh") << "the refused characters cannot be typed";

  struct Row {
    const char* name;
    std::string text;
    bool sent;
    std::string toast;
  };
  // Order matters: the third row is the one that gets sent and leaves the panel waiting, which is
  // why the fourth sends nothing although its name is valid. The third text has nine characters
  // and passes because only the six left after trimming count.
  const Row rows[] = {
      {"seven units", "Abcdefg", false, "At most six characters"},
      {"only spaces", "   ", false, ""},
      {"six units after trimming", "  Abcdef ", true, ""},
      {"another press while waiting", "Abcdef", false, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ToastManager::Reset();
    // The statistics pile up over the rows, so only entries added after this point belong to the
    // current press.
    const size_t before = native.statistics().size();
    panel->mRoleName->set_value(row.text);
    // With a blank name the tap may fail, and the condition lets that pass. The direct onSubmit()
    // then tests the handler itself; in the row that sends, it is a second press that must not
    // send again.
    EXPECT_TRUE(Tap(panel->buttonSubmit) || row.text.find_first_not_of(' ') == std::string::npos);
    panel->onSubmit();
    EXPECT_EQ(LastToast(), row.toast);
    bool clicked = false;
    for (size_t i = before; i < native.statistics().size(); ++i)
      clicked |= native.statistics()[i].find("3000023") != std::string::npos;
    EXPECT_EQ(clicked, row.sent);
  }
  EXPECT_TRUE(panel->waitingForRole());
  EXPECT_FALSE(PlatFormInterface::Instance()->roleInited) << "the next role data reports the creation";
  // Counts over the server's whole run and is never reset, so the second creation is awaited as 2.
  auto creates = [&] {
    int n = 0;
    for (const auto& f : server->frames()) n += f.id == 1029;
    return n;
  };
  ASSERT_TRUE(RunUntil([&] { return creates() == 1; }));
  Frames(3);
  EXPECT_TRUE(panel->waitingForRole()) << "no answer yet";
  server->Push({gameserver::ReplyText(1039, "err_code: -1")});
  ASSERT_TRUE(RunUntil([&] { return !panel->waitingForRole(); })) << "the refusal unlocks the button";
  // The refusal only ends the waiting; it does not send the request again.
  EXPECT_EQ(creates(), 1);
  module_core::PBMsgCreateRoleReq req;
  // Parsing replaces the message's former content, so after the loop it holds the latest creation
  // request.
  for (const auto& f : server->frames()) {
    if (f.id == 1029) {
      ASSERT_TRUE(req.ParseFromString(f.body));
    }
  }
  EXPECT_EQ(req.rolename(), "Abcdef");
  EXPECT_EQ(req.leader(), 0) << "the female hero";
  // The hero is changed before the name is set, because choosing a hero writes a random name.
  // Those names have nine or ten letters, such as "BolddeWen", and would be refused as too long.
  panel->onClick(panel->buttonMale.get());
  panel->mRoleName->set_value("Wenjun");
  panel->onSubmit();
  ASSERT_TRUE(RunUntil([&] { return creates() == 2; }));
  for (const auto& f : server->frames()) {
    if (f.id == 1029) {
      ASSERT_TRUE(req.ParseFromString(f.body));
    }
  }
  EXPECT_EQ(req.leader(), 1);
}

// Follows the opening at 0.1 s a frame: checks at the start, at 1.5 s, at 3.5 s and at 4.1 s.
// Touches stay refused even after the hero and its name are set, until the last of these.
TEST_F(RoleScreensTest, TheOpeningAnimationRefusesTouchesUntilTheHeroesHaveFadedIn) {
  ChooseDefaultHeroPanel* panel = OpenCreation(true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->touchesBlocked());
  EXPECT_FALSE(panel->AnchorBottom->activeSelf());
  EXPECT_FALSE(panel->Center->GetComponent<FocusSprite>() == nullptr);
  EXPECT_TRUE(panel->Center->GetComponent<FocusSprite>()->enabled());
  EXPECT_FALSE(Tap(panel->buttonFemale)) << "hidden";
  Frames(15);  // 1.5 s: the view opens
  EXPECT_TRUE(panel->AnchorBottom->activeSelf());
  EXPECT_FALSE(panel->EffectNode);
  EXPECT_TRUE(panel->touchesBlocked());
  EXPECT_TRUE(panel->defaultRole->gameObject()->activeSelf());
  // The default role is shown without colour while the two heroes are still to come.
  EXPECT_FLOAT_EQ(panel->defaultRole->saturation, 0.0f);
  EXPECT_FALSE(Tap(panel->buttonMale)) << "the mask takes the touch";
  Frames(20);  // 2.0 s later the heroes fade in
  EXPECT_FALSE(panel->male());
  EXPECT_TRUE(Names(false).count(panel->mRoleName->value()));
  EXPECT_TRUE(panel->touchesBlocked());
  Frames(6);
  EXPECT_FALSE(panel->touchesBlocked());
  EXPECT_TRUE(Tap(panel->buttonMale));
  EXPECT_TRUE(panel->male());
}

TEST_F(RoleScreensTest, TheRoleCreationScreenAsAPlayerSeesIt) {
  ChooseDefaultHeroPanel* panel = OpenCreation(false);
  ASSERT_NE(panel, nullptr);
  // The scale tweens would make the description depend on the frame it is taken in. Removing them
  // leaves the scale they had reached, so it is set back to one, and the random name is replaced
  // by a fixed one.
  for (auto* breathe : panel->GetComponentsInChildren<TweenerScale>(true)) engine::Object::DestroyImmediate(breathe);
  for (auto* tex : {panel->mMale.get(), panel->mFemale.get()}) tex->transform()->set_localScale(engine::Vector3::one());
  panel->mRoleName->set_value("FairzhiLan");
  Frames(8);
  // The picture is written only when the variable names a folder; the text comparison below runs
  // either way.
  if (const char* dir = std::getenv("LOGIN_SNAPSHOT_DIR")) {
    EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / "choose_default_hero.png"));
  }
  const std::string described = uikit::DescribeUI(panel->gameObject());
  EXPECT_EQ(described, golden::Text("src/login/screens/testdata/choose_default_hero.txt", described));
}

TEST_F(RoleScreensTest, TheReservedRoleShowsItsHeroNameAndOpeningTime) {
  VieRolePanel* panel = OpenReserved(
      R"(gateway_id: 3 begin: 1700000000 RoleList { RoleID: 5 RoleName: "Consort Lan" face: 10001 })", false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mRoleName->text(), "Consort Lan");
  module_core::PBMsgRoleListNotify notify;
  notify.set_begin(1700000000);
  const std::string when = VieRolePanel::OpeningTime(notify);
  // The format gives 4+1+2+1+2+1+2+1+2 = 16 characters. Only the length and year are fixed here,
  // since this moment falls in 2023 in every time zone; the texts below are compared with the
  // computed string.
  EXPECT_EQ(when.size(), 16u) << when;
  EXPECT_EQ(when.substr(0, 4), "2023");
  EXPECT_EQ(panel->mTip->text(), "Opens " + when);
  EXPECT_FALSE(pm().AlertExist()) << "opened from the login screen: no alert";

  EXPECT_TRUE(Tap(panel->buttonSubmit));
  Frame();
  ASSERT_TRUE(pm().AlertExist());
  auto* alert = pm().curAlert()->GetComponent<AlertCommon>();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->data(), nullptr);
  EXPECT_EQ(alert->data()->content, "Your role waits: " + when);
  EXPECT_EQ(alert->data()->labelOK, std::optional<std::string>("Back"));
  EXPECT_FALSE(alert->data()->containsCancel);
  EXPECT_FALSE(alert->data()->handleBackKey);
  alert->onOK(nullptr);
  LoginPanel* login = OpenLogin(net::EM_FROM_RETURN);
  ASSERT_NE(login, nullptr);
  EXPECT_EQ(login->fromWhere(), net::EM_FROM_RETURN);

  // On the login screen already, the alert's confirm does nothing further.
  VieRolePanel::VieRoleSuccessTip(std::make_shared<module_core::PBMsgRoleListNotify>(notify));
  Frame();
  ASSERT_TRUE(pm().AlertExist());
  pm().curAlert()->GetComponent<AlertCommon>()->onOK(nullptr);
  // Ten frames give a wrongly requested scene change time to show; the login panel must still be
  // the same object.
  Frames(10);
  EXPECT_EQ(pm().pendingSceneChanges(), 0u);
  EXPECT_EQ(LoginPanel::Current(), login);
}

// The hero stands above what is written under it: the name, the opening time and Back lie clear of
// the picture's box, which the breathing keeps on its foot.
TEST_F(RoleScreensTest, TheReservedRolesTextsLieUnderItsHero) {
  namespace layout = prefab_kit::layout;
  VieRolePanel* panel = OpenReserved(
      R"(gateway_id: 3 begin: 1700000000 RoleList { RoleID: 5 RoleName: "Consort Lan" face: 10001 })", false);
  ASSERT_NE(panel, nullptr);
  for (int i = 0; i < 5; ++i) Frame();
  const engine::Bounds hero = layout::Area(panel->mRoleTex->transform());
  for (const engine::Transform* t : {panel->mRoleName->transform(), panel->mTip->transform(), panel->buttonSubmit->transform()}) {
    EXPECT_FALSE(layout::Overlap(hero, layout::Area(t))) << t->gameObject()->name() << " over the hero";
    // Y grows upwards, so a text's top edge must lie below the picture's bottom edge, with less
    // than one unit of tolerance.
    EXPECT_LT(layout::Area(t).max().y, hero.min().y + 1) << t->gameObject()->name() << " above the hero's foot";
  }
}

TEST_F(RoleScreensTest, AReservedRoleWithoutRolesShowsOnlyTheZeroDate) {
  VieRolePanel* panel = OpenReserved("gateway_id: 3 begin: 0", true);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->mRoleName->text(), "");
  // A begin of 0 is shown as the first day of year 1, not of 1970, and the year is not padded to
  // four digits.
  EXPECT_EQ(panel->mTip->text(), "Opens 1-01-01 00:00");
  EXPECT_EQ(panel->mRoleTex->mainTexture(), nullptr);
  EXPECT_TRUE(pm().AlertExist()) << "IsAlert: the notice came while not on the login screen";
}

TEST_F(RoleScreensTest, WithoutTheNoticeTheReservedRoleScreenGoesBackToLogin) {
  // A null bundle carries no role notice, so the panel has nothing to show and leads on by itself.
  pm().ChangePanel(VieRolePanel::kPath, nullptr);
  ASSERT_TRUE(RunUntil([] { return LoginPanel::Current() && LoginPanel::Current()->initCount() == 0; }));
  EXPECT_EQ(LoginPanel::Current()->fromWhere(), net::EM_FROM_RETURN);
}

// The login replies over a real socket: a new account is asked for its
// first battle, a reserved role opens its screen.
TEST_F(RoleScreensTest, TheLoginRepliesLeadToRoleCreationOrTheReservedRole) {
  struct Row {
    const char* name;
    std::vector<gameserver::Action> replies;
  };
  // Both rows answer the login request 1025 with a session first; the second reply decides where
  // the client goes. The check below tells the rows apart by that reply's id, so each row needs at
  // least two replies.
  const Row rows[] = {
      {"new account", {gameserver::ReplyText(1042, "session_id: 5"), gameserver::ReplyText(1030, "ErrCode: 0")}},
      {"reserved role",
       {gameserver::ReplyText(1042, "session_id: 6"),
        gameserver::ReplyText(1083, R"(gateway_id: 1 begin: 1700000000 RoleList { RoleName: "Lan" face: 10001 })")}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<gameserver::GameServer> server;
    gameserver::Script script = gameserver::DefaultScript();
    script.answers[1025] = row.replies;
    // Each row gets its own server, so the former connection is dropped first. The login state is
    // also put back to logged out below, since the first row leaves it at role creation.
    NetManager::Instance().DisConnect();
    net::UseLoopback(NetManager::Instance());
    ASSERT_TRUE(net::StartGameServer(server, script));
    MainState::g_isLogin = EM_LOGOUT;
    NetManager::Instance().GameRequest().Login("", "", "u", "t", 0, 0);
    if (row.replies[1].id == 1030) {
      ASSERT_TRUE(RunUntil([&] {
        for (const auto& f : server->frames())
          if (f.id == 1057) return true;
        return false;
      }));
      EXPECT_EQ(MainState::g_isLogin, EM_CREATEROLE);
    } else {
      ASSERT_TRUE(RunUntil([this] {
        auto* go = pm().curScene();
        return go && go->GetComponent<VieRolePanel>() && go->GetComponent<VieRolePanel>()->initCount() == 0;
      }));
      EXPECT_EQ(pm().curScene()->GetComponent<VieRolePanel>()->mRoleName->text(), "Lan");
    }
  }
}

}  // namespace
