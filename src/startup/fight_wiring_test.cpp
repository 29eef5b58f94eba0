/*
 * Runs the real start-up with a stub platform step and a stub fight report, then checks that
 * fights, result screens, effects, sounds and requests reach the subsystems behind them. The
 * fixture clears the process-wide singletons, starts `Main` and steps frames by hand, so waiting
 * means running frames up to a limit. Tests enter either by sending the fight start message or by
 * calling the installed service slots directly. Several call `fight_wiring::Reset` midway to
 * compare the wired behaviour with the defaults. Whatever a test puts into a global slot itself,
 * it takes out again before it ends.
 */
#include "startup/fight_wiring/fight_wiring.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/test_support/stub_provider.h"
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_lose_popup.h"
#include "battle_view/battle_result_host.h"
#include "battle_view/battle_services.h"
#include "battle_view/battle_settings_popup.h"
#include "battle_view/battle_sweep_result_popup.h"
#include "battle_view/battle_view_services.h"
#include "battle_view/battle_win_popup.h"
#include "battle_view/effects/effect_level_up_popup.h"
#include "battle_view/effects/image_effects.h"
#include "battle_view/f_scene_effects.h"
#include "battle_view/f_walk.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/first_skip_manager.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/word_effect_popup.h"
#include "campaign/choose_battle_info.h"
#include "config/config_test_support.h"
#include "config/db_proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/item.h"
#include "startup/fight_wiring/view_wiring.h"
#include "core/language_util.h"
#include "core/main_state.h"
#include "tween/audio/audio_manager.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "startup/main.h"
#include "device/app_lifecycle.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/player.h"
#include "engine/resources.h"
#include "engine/test_support.h"
#include "engine/text_asset.h"
#include "engine/texture.h"
#include "active_battle/module_active_battle.pb.h"
#include "fight/module_fight.pb.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "player/player_services.h"
#include "social/chat/chat_mini.h"
#include "social/social_prefabs.h"
#include "player/palace/palace_struggle.h"
#include "player/palace/where_go_info.h"
#include "tools/config-pack/pack_builder.h"
#include "tween/action/action_player.h"
#include "widgets/atlas/icon_atlas.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"
#include "world/scene_manager.h"
#include "world/shading/merge_mesh_manager.h"
#include "world/shading/mesh_test_support.h"

namespace {

// A fight of one empty wave that is lost at its first step.
class LostAtOnce : public battle_test::StubProvider {
 public:
  LostAtOnce() {
    map = 12;
    srcDie = 3;
  }
  int squares = 0;
  // Leaves the section unset and reports the loss, which is what ends the fight without any
  // combat.
  Ret getSection(std::optional<FSectionList>&) override { return Ret::Lose; }
  // The count tells a test whether the fight has asked for its first wave yet.
  Ret getSquare(std::shared_ptr<FSquare>& square) override {
    ++squares;
    square = std::make_shared<FSquare>();
    square->decId = 101;
    return Ret::Success;
  }
};

class FightWiring : public ::testing::Test {
 protected:
  // The order matters: old singletons and hooks are cleared first, then the configuration and the
  // platform hook are put in place, and `Main` is created last because it uses them.
  void SetUp() override {
    ConfigTestFolders::ResetConfigState();
    MsgManager::clearInstance();
    PanelManager::clearInstance();
    BackKeyManager::clearInstance();
    NetManager::clearInstance();
    PlayerData::clearInstance();
    LanguageUtil::clearInstance();
    FightData::ResetInstance();
    SceneManager::ResetForTests();
    MainState::g_isLogin = EM_LOGOUT;
    Main::ResetHooks();
    fight_wiring::Reset();
    config_pack::PackBuilder pack;
    // The pack holds no tables; a test that needs rows writes its own pack later.
    folders_.WritePack(pack);
    DBProtoManager::Instance().SetWrapperRegistrations({}, false);
    // Keeps the continuation instead of running it, so the fixture decides when the game
    // initialises. The lambda holds `this`, so `TearDown` has to reset the hooks before the
    // fixture goes.
    Main::hooks().platformInit = [this](Main&, std::function<void()> initGame) { initGame_ = std::move(initGame); };
    texts_ = engine::TextAsset::Create("language", "Common_OK=OK\nFirstEnter_1=Night falls\nCommon_Color=[{0}]{1}[-]\n");
    engine::GameObject::Create("Main")->AddComponent<Main>(texts_);
    player_.RunFrames(2, 0.1f);
    // Two frames must be enough for `Main` to reach the platform hook; without the continuation
    // nothing below would be installed.
    ASSERT_TRUE(initGame_);
    initGame_();
    player_.RunFrames(2, 0.1f);
  }
  // Undoes the global state that start-up left behind, since it outlives the fixture and would
  // otherwise reach the next test.
  void TearDown() override {
    WhereGoInfo::clearInstance();
    IconAtlas::clearInstance();  // the item cards' icons, before the icon pool goes at exit
    fight_wiring::Reset();
    Main::ResetHooks();
    // The start-up installed the player state's services; the next test starts on the defaults.
    PlayerServices::Reset();
    device::AppLifecycle::Reset();
    MainState::g_isLogin = EM_LOGOUT;
    MainState::UIRoot = nullptr;
  }
  // Frames of the client until `done` or `seconds` passed.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    // The limit is counted in frames of 0.05 s: 5 seconds allow 100 frames. A negative result from
    // the player means the limit was reached before `done` held.
    return player_.RunUntil(done, 0.05f, static_cast<int>(seconds / 0.05f)) >= 0;
  }
  // Builds the message body of a fight start. The parameter type matters: a `LostAtOnce` pointer
  // is converted here, so the bundle stores a pointer to the provider interface. The fight type
  // travels as a plain 32-bit integer.
  BundlePtr Start(std::shared_ptr<IFightReportProvider> report, FightData::BattleType type) {
    auto b = std::make_shared<Bundle>();
    b->setValue("report", report);
    b->setValue("fightType", static_cast<int32_t>(type));
    b->setValue("battle_id", 1001);
    return b;
  }

  // Declared first and so destroyed last, after the text asset reference and the other members.
  engine::Player player_;
  ConfigTestFolders folders_;
  engine::QuietLog quiet_;
  std::function<void()> initGame_;
  engine::Ref<engine::TextAsset> texts_;
};

// Follows one normal fight from the message on the bus to the lose popup. No entry function is
// called directly, so a break anywhere in start-up's hook shows up here.
TEST_F(FightWiring, TheFightStartReachesTheEntryThroughStartUpAndOpensTheBattleScreen) {
  auto report = std::make_shared<LostAtOnce>();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(report, FightData::BattleType::Normal));
  // The battle root appears some frames after the message, so it has to be waited for; the checks
  // below depend on it.
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() != nullptr; }, 5));
  EXPECT_EQ(FightData::Instance().battleId, 1001);
  EXPECT_EQ(FightData::Instance().fightType, FightData::BattleType::Normal);
  EXPECT_EQ(SceneManager::currentScene(), "map_cl_01");  // the scene of the provider's map
  ASSERT_NE(FightUIPopup::Instance(), nullptr);  // the battle screen is up
  EXPECT_TRUE(FightUIPopup::Instance()->gameObject()->activeInHierarchy());
  Fight* fight = Battle3DRoot::Instance()->gameObject()->GetComponent<Fight>();
  ASSERT_NE(fight, nullptr);
  EXPECT_TRUE(fight->animation());
  // The lost wave ends the fight through the result requests: the lose popup opens.
  ASSERT_TRUE(RunUntil([] { return engine::FindObjectOfType<BattleLosePopup>() != nullptr; }, 10));
  // Exactly one: the lost wave must not end the fight a second time while the popup opens.
  EXPECT_EQ(fight->logOutCount(), 1);
  EXPECT_GE(report->squares, 1);
  EXPECT_TRUE(Battle3DRoot::Instance()->blurred);  // the scene blanks behind the result screen
  // The first battle's skip button is only for the first battle.
  EXPECT_EQ(FirstSkipMnager::Instance(), nullptr);
}

TEST_F(FightWiring, TheFirstBattleShowsItsSkipButtonUntilTheFightEnds) {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(std::make_shared<LostAtOnce>(),
                                                           FightData::BattleType::FirstBattle));
  // The skip button comes up later than the message, so the wait is for its manager, not for the
  // battle root.
  ASSERT_TRUE(RunUntil([] { return FirstSkipMnager::Instance() != nullptr; }, 10));
  FirstSkipMnager* skip = FirstSkipMnager::Instance();
  ASSERT_TRUE(skip->skipGo);
  EXPECT_TRUE(skip->skipGo->activeSelf());
  // A tap on it ends the fight towards the default-hero choice.
  skip->ClearFirstBattle(skip->skipGo.get());
  // Hidden within the tap itself, before any frame runs, so it can't be tapped twice while the
  // fight closes.
  EXPECT_FALSE(skip->skipGo->activeSelf());
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() == nullptr; }, 10));
  // Checked again once the battle root is gone: closing the fight must not bring the button back.
  EXPECT_FALSE(skip->skipGo->activeSelf());
}

// Plays two fights. After the first the chat strip must come back; before the second it gets a
// hiding reason of its own, which must outlast the fight's.
TEST_F(FightWiring, TheMiniChatGoesWithTheMainScreenWhileTheFightIsOn) {
  SocialPrefabs::Register();
  PlayerData::Instance().roleName = "Lady Wen";
  // The strip shows on the main screen only: a bare one stands in for the town's.
  const bool bare = !engine::Resources::HasPrefab(ChatMiniManager::kHomeScreen);
  if (bare)
    engine::Resources::RegisterPrefab(ChatMiniManager::kHomeScreen, [] { return engine::GameObject::Create("MainMenuPanel"); });
  PanelManager::Instance().ChangePanel(ChatMiniManager::kHomeScreen, nullptr);
  // Two seconds of frames for the panel change to finish; the strip's visibility depends on the
  // current screen.
  player_.RunFrames(20, 0.1f);
  ASSERT_EQ(PanelManager::Instance().GetCurrentScenePath(), ChatMiniManager::kHomeScreen);
  ChatMini::ShowOnScreens("chat_init");
  player_.RunFrames(2, 0.1f);
  // Held as a reference that can be tested, because the panels change during the fights; it is
  // checked again before each later use.
  engine::Ref<ChatMiniManager> mini(ChatMiniManager::Instance());
  ASSERT_TRUE(mini);
  ASSERT_TRUE(mini->IsVisible());
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(std::make_shared<LostAtOnce>(),
                                                           FightData::BattleType::FirstBattle));
  ASSERT_TRUE(RunUntil([] { return FirstSkipMnager::Instance() != nullptr; }, 10));
  ASSERT_TRUE(mini);
  EXPECT_FALSE(mini->IsVisible()) << "the fight covers the town's screens, its chat among them";
  FirstSkipMnager* skip = FirstSkipMnager::Instance();
  ASSERT_TRUE(skip->skipGo);
  skip->ClearFirstBattle(skip->skipGo.get());
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() == nullptr; }, 10));
  // Waits instead of checking at once, since the main screen may return some frames after the
  // battle root has gone.
  ASSERT_TRUE(RunUntil([&mini] { return mini && mini->IsVisible(); }, 5)) << "back with the main screen";
  // A reason of its own still hides it after the fight.
  mini->CloseChatMini("guide");
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(std::make_shared<LostAtOnce>(),
                                                           FightData::BattleType::FirstBattle));
  // The manager of the first fight may still exist with its button hidden, so its presence alone
  // proves nothing. An active button shows that the second fight has really begun.
  ASSERT_TRUE(RunUntil([] { return FirstSkipMnager::Instance() && FirstSkipMnager::Instance()->skipGo &&
                                   FirstSkipMnager::Instance()->skipGo->activeSelf(); }, 10));
  FirstSkipMnager::Instance()->ClearFirstBattle(FirstSkipMnager::Instance()->skipGo.get());
  ASSERT_TRUE(RunUntil([] { return Battle3DRoot::Instance() == nullptr; }, 10));
  // One second of frames gives the strip the chance to reappear wrongly; checking at once could
  // pass too early.
  player_.RunFrames(10, 0.1f);
  ASSERT_TRUE(mini);
  EXPECT_FALSE(mini->IsVisible());
  // The fight has taken back its own reason, so it is "guide" that still hides the strip.
  EXPECT_EQ(mini->reasons().count("fight"), 0u);
  if (bare) engine::Resources::UnregisterPrefab(ChatMiniManager::kHomeScreen);
}

// Compares the installed story and tutorial services with the defaults. In both cases the
// continuation has to run, or a fight waiting for its story would never go on.
TEST_F(FightWiring, TheBattleServicesReachTheStoryAndTheTutorial) {
  // No story is configured: the continuation runs inside the call.
  bool done = false;
  EXPECT_FALSE(BattleServices::story().TryToTrigger(3, 1001, [&done] { done = true; }));
  EXPECT_TRUE(done);
  EXPECT_FALSE(BattleServices::guide().IsGuiding());  // no tutorial running
  EXPECT_FALSE(BattleServices::guide().OfferMoralReleaseGuide(1));
  fight_wiring::Reset();
  // Cleared so that the second check can't pass on the first call's result.
  done = false;
  EXPECT_FALSE(BattleServices::story().TryToTrigger(3, 1001, [&done] { done = true; }));
  EXPECT_TRUE(done);  // the silent default
}

// Checks the order of the opening: words first, wave second. The text comes from the
// `FirstEnter_1` entry of the fixture's language asset.
TEST_F(FightWiring, TheFirstBattleOpensItsStoryWordsBeforeTheFirstWave) {
  auto report = std::make_shared<LostAtOnce>();
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, Start(report, FightData::BattleType::FirstBattle));
  // The popup shows its page once the panel manager has handed it its bundle.
  ASSERT_TRUE(RunUntil(
      [] {
        // The popup object exists before its text is set, so the wait covers the label's content
        // as well.
        WordEffectPopup* w = engine::FindObjectOfType<WordEffectPopup>();
        return w && w->_endWord && !w->_endWord->text().empty();
      },
      10));
  WordEffectPopup* words = engine::FindObjectOfType<WordEffectPopup>();
  EXPECT_EQ(words->_endWord->text(), "Night falls");
  EXPECT_EQ(words->_endWord->fontSize(), 34);
  EXPECT_EQ(report->squares, 0);  // the first wave waits for the words
  // Its one page fades in, holds and fades out; then the fight goes on.
  ASSERT_TRUE(RunUntil([&report] { return report->squares >= 1; }, 10));
}

// Drives the installed result host through its interface, then resets the wiring and asks the
// default host the same question.
TEST_F(FightWiring, StartUpRegistersTheResultScreensAndTheirHost) {
  for (const char* path : {BattleWinPopup::kPath, BattleSweepResultPopup::kPath, BattleSettingsPopup::kPath,
                           Effect_LevelUp_Popup::kPath})
    EXPECT_TRUE(engine::Resources::HasPrefab(path)) << path;
  IBattleResultHost& host = BattleResultHost::Get();

  // A pending level-up is taken once.
  PlayerData::Instance().isLevelUp = true;
  EXPECT_TRUE(host.CheckLevelUp(1.0f, 1.0f));
  // The check consumes the flag, which is why the second call returns false.
  EXPECT_FALSE(PlayerData::Instance().isLevelUp);
  EXPECT_FALSE(host.CheckLevelUp(1.0f, 1.0f));

  // Scene effects come from the battle view's manager, under the parent asked for.
  engine::GameObject* face = engine::GameObject::Create("face");
  engine::GameObject* effect = host.ShowSceneEffect(3000005, face->transform());
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->transform()->parent(), face->transform());
  EXPECT_EQ(effect->name(), "effect_3000005");

  // The emperor trip is finished with all nine pieces, and not while its boss is being fought.
  struct Row {
    int pieces;
    bool boss;
    bool finished;
  };
  // Eight pieces are one short; nine are enough, unless the boss flag is set.
  for (Row row : {Row{0, false, false}, Row{8, false, false}, Row{9, false, true}, Row{9, true, false}}) {
    WhereGoInfo& trip = WhereGoInfo::Instance();
    // A new list for each row, so the pieces of the row before are not counted again.
    trip.FragList = std::make_shared<module_drop::PBDropList>();
    for (int i = 0; i < row.pieces; ++i) trip.FragList->add_props_list();
    trip.IsBoss = row.boss;
    EXPECT_EQ(host.WhereGoFinished(), row.finished) << row.pieces << " " << row.boss;
  }

  // Without a start-up host the level-up check finds nothing.
  fight_wiring::Reset();
  PlayerData::Instance().isLevelUp = true;
  EXPECT_FALSE(BattleResultHost::Get().CheckLevelUp(1.0f, 1.0f));
  // The default host leaves the flag as it was, so the level-up is not lost.
  EXPECT_TRUE(PlayerData::Instance().isLevelUp);
}

// Covers the two effect paths used during a fight, then the ownership rule of the effect manager
// slot.
TEST_F(FightWiring, ScriptEffectsAndTrailsReachTheEffectManager) {
  ASSERT_NE(ActionPlayer::effect_manager, nullptr);
  engine::GameObject* parent = engine::GameObject::Create("CardRoot");
  ActionPlayer::effect_manager->ShowSceneEffect(55, parent->transform(), {3, 4, 0}, {0, 0, 0});
  // Found by name directly under the parent passed in, which shows that both the id and the parent
  // got through; the x position below shows the same for the offset.
  engine::Transform* holder = parent->transform()->Find("effect_55");
  ASSERT_NE(holder, nullptr);
  EXPECT_FLOAT_EQ(holder->localPosition().x, 3);

  // A trail is attached once, with the script's effect id.
  engine::GameObject* flying = engine::GameObject::Create("flying", parent->transform());
  BattleViewServices::host().AttachTailEffect(flying, 77);
  // The second request, with id 78, is ignored: there is still one component and it keeps id 77.
  BattleViewServices::host().AttachTailEffect(flying, 78);
  ASSERT_EQ(flying->GetComponents<FTailEffect>().size(), 1u);
  EXPECT_EQ(flying->GetComponent<FTailEffect>()->effectId, 77);
  BattleViewServices::host().AttachTailEffect(nullptr, 77);  // an effect already gone: nothing

  // A manager set by someone else stays through start-up and its reset.
  struct Other : IEffectManager {
    int shown = 0;
    void ShowSceneEffect(int, engine::Transform*, engine::Vector3, engine::Vector3) override { ++shown; }
  } other;
  fight_wiring::Reset();
  // Empty after the reset because the manager in the slot was the wiring's own, unlike the one set
  // next.
  EXPECT_EQ(ActionPlayer::effect_manager, nullptr);
  ActionPlayer::effect_manager = &other;
  fight_wiring::Install();
  EXPECT_EQ(ActionPlayer::effect_manager, &other);
  fight_wiring::Reset();
  EXPECT_EQ(ActionPlayer::effect_manager, &other);
  // `other` is a local object, and the reset rightly leaves it in the slot, so the test has to
  // remove it before it goes out of scope.
  ActionPlayer::effect_manager = nullptr;
}

// Uses one camera for arriving and one for leaving, so each effect found can be traced to the
// callback that made it.
TEST_F(FightWiring, TheWalkPlaysItsImageEffectsOnTheBattleCamera) {
  ASSERT_TRUE(FWalk::effects.arrive);
  ASSERT_TRUE(FWalk::effects.leave);
  auto* arriving = engine::GameObject::Create("arrive")->AddComponent<engine::Camera>();
  FWalk::effects.arrive(arriving);
  auto* blur = arriving->gameObject()->GetComponent<RadiationBlur>();
  ASSERT_NE(blur, nullptr);
  EXPECT_TRUE(blur->isPlaying());
  EXPECT_FLOAT_EQ(blur->playTime(), 0.5f);
  auto* blend = arriving->gameObject()->GetComponent<BlendColor>();
  ASSERT_NE(blend, nullptr);
  // The mask is still in its delay because no frame has run since the call.
  EXPECT_TRUE(blend->isDelying());
  EXPECT_EQ(blend->_maskTween, BlendColor::MaskTween::OPEN_MASK);
  EXPECT_FLOAT_EQ(blend->_openMaskTime, 0.3f);

  auto* leaving = engine::GameObject::Create("leave")->AddComponent<engine::Camera>();
  FWalk::effects.leave(leaving);
  auto* fade = leaving->gameObject()->GetComponent<BlendColor>();
  ASSERT_NE(fade, nullptr);
  EXPECT_FLOAT_EQ(fade->playTime(), 1.5f);
  // Leaving uses the fade alone; a blur here would mean that the callbacks were mixed up.
  EXPECT_EQ(leaving->gameObject()->GetComponent<RadiationBlur>(), nullptr);

  player_.RunFrames(20, 0.05f);  // 1 s: the blur is over, the opened mask stays
  EXPECT_EQ(arriving->gameObject()->GetComponent<RadiationBlur>(), nullptr);
  EXPECT_NE(arriving->gameObject()->GetComponent<BlendColor>(), nullptr);
  // The leaving fade lasts 1.5 s, so after 1 s it must still be there.
  EXPECT_NE(leaving->gameObject()->GetComponent<BlendColor>(), nullptr);
  // Now 2 s in total, past the fade's 1.5 s, so its component has removed itself.
  player_.RunFrames(20, 0.05f);
  EXPECT_EQ(leaving->gameObject()->GetComponent<BlendColor>(), nullptr);

  fight_wiring::Reset();
  EXPECT_FALSE(FWalk::effects.arrive);
}

// Merges a base quad with two parts, one that fits into the atlas and one that doesn't, and reads
// the resulting UVs.
TEST_F(FightWiring, CardPartsTakeTheirPlaceInTheRenderTextureAtlas) {
  auto quad = mesh_test::Quad;
  auto* card = engine::GameObject::Create("card")->AddComponent<engine::MeshFilter>();
  // Makes a child mesh under the card and returns it with its texture, in the form the merge
  // takes.
  auto part = [&](const char* name, engine::Texture* tex) {
    auto* f = engine::GameObject::Create(name, card->transform())->AddComponent<engine::MeshFilter>();
    f->sharedMesh = quad(name);
    MeshData d;
    d.meshFilter = f;
    d.tex = tex;
    return d;
  };
  engine::Texture2D* art = engine::Texture2D::Create(64, 64);
  art->set_name("art");
  engine::Texture2D* huge = engine::Texture2D::Create(4096, 4096);  // larger than the atlas
  huge->set_name("huge");
  std::vector<MeshData> parts = {part("art", art), part("huge", huge)};
  // One more than the parts, as the base mesh takes a place too.
  std::vector<engine::CombineInstance> combine(parts.size() + 1);
  engine::Mesh* result = nullptr;
  MergeMeshManager::UpDateMesh(result, combine, parts, quad("base"), card);
  ASSERT_NE(result, nullptr);
  const auto& uv = result->uv();
  // Three quads of four vertices: 0 to 3 are the base, 4 to 7 the art and 8 to 11 the huge part.
  // Index 6 is therefore the art's (1, 1) corner, and index 10 the same corner of the huge part.
  ASSERT_EQ(uv.size(), 12u);
  // The art's corner lands on its atlas slot, which is the atlas's own answer for it.
  const engine::Rect place = fight_wiring::AtlasPlaceOf(art);
  // A width strictly between 0 and 1 rules out both an empty slot and the whole-texture fallback,
  // so the checks below really test a remapping.
  EXPECT_GT(place.width, 0);
  EXPECT_LT(place.width, 1);
  EXPECT_FLOAT_EQ(uv[6].x, place.x + place.width);
  EXPECT_FLOAT_EQ(uv[6].y, place.y + place.height);
  // The texture the atlas refuses keeps its UVs instead of collapsing into a point.
  EXPECT_EQ(uv[10], engine::Vector2(1, 1));
  EXPECT_EQ(uv[9], engine::Vector2(1, 0));
}

// Needs real rows, so it replaces the fixture's empty pack with one item and one sound before
// using the services.
TEST_F(FightWiring, TheItemBubbleAndTheBattleSoundsUseTheirTables) {
  config_pack::PackBuilder pack;
  std::string error;
  ASSERT_TRUE(config_pack::AddTableSource(
      pack, ConfigFile::item_config,
      R"(row { ItemId: 2001 ItemType: 2 ItemName: "Tea" ItemColor: 4 ItemRes: "tea.png" ItemDescription: "A cup" })",
      &error))
      << error;
  ASSERT_TRUE(config_pack::AddTableSource(
      pack, ConfigFile::audio_config, R"(row { AudioKey: 8088 AudioType: 3 SoundPath: "audio/sound/die" })", &error))
      << error;
  // The configuration read at start-up has to be dropped first, so that the new pack is read
  // afresh.
  ConfigTestFolders::ResetConfigState();
  folders_.WritePack(pack);
  ConfigTestFolders::ReadAllSteps({WRAPPER_ENTRY(ItemConfig), WRAPPER_ENTRY(AudioConfig)});
  ASSERT_TRUE(MainState::g_isProtoInited);

  // The sweep screen's bubble is a plain sprite: the information panel is built over it once.
  engine::GameObject* bubble = engine::GameObject::Create("ItemBubble", MainState::UIRoot ? MainState::UIRoot->transform() : nullptr);
  IBattleResultHost& host = BattleResultHost::Get();
  // Comes first on purpose: the failed lookup already builds the panel, and the next call must
  // fill that same one.
  EXPECT_FALSE(host.FillItemBubble(bubble, 9999, false));  // no such item
  ASSERT_TRUE(host.FillItemBubble(bubble, 2001, false));
  auto* info = bubble->GetComponent<ChooseBattleItemInfo>();
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(info->_textName);
  EXPECT_NE(info->_textName->text().find("Tea"), std::string::npos);
  ASSERT_TRUE(info->_textDesc);
  EXPECT_EQ(info->_textDesc->text(), "A cup");
  ASSERT_TRUE(host.FillItemBubble(bubble, 2001, false));
  // Three fills, one of them failed, have left a single panel; the card's child count below shows
  // that the item card isn't stacked either.
  EXPECT_EQ(bubble->GetComponents<ChooseBattleItemInfo>().size(), 1u);
  EXPECT_EQ(bubble->transform()->Find("Card")->childCount(), 1);
  EXPECT_FALSE(host.FillItemBubble(nullptr, 2001, false));

  // A dying hero's sound goes to the audio manager.
  ASSERT_NE(AudioManager::Instance(), nullptr);
  BattleViewServices::host().PlayAudio(8088);
  EXPECT_EQ(AudioManager::Instance()->CurrentAudioId(), 8088);
}

// Reads the protocol id of the newest queued request after each call, so every step checks that
// its own request was added.
TEST_F(FightWiring, TheEmperorTripResultAndAnActivityFightAgainGoToTheRequestClass) {
  // Not connected: the requests wait in the send queue, newest last.
  auto lastSent = [] {
    const auto& queue = NetManager::Instance().sendQueue();
    return queue.empty() ? -1 : static_cast<int>(queue.back()->mProtocolId);
  };
  WhereGoInfo::Instance().IsBoss = false;
  BattleServices::endActions().WhereGoFightEnd(1001, true);
  EXPECT_EQ(lastSent(), module_find_emperor::ID_EMPEROR_FIGHT_BATTLE_RESULT_REQ);
  // The boss flag on the trip selects the request; the battle id is the same in both calls.
  WhereGoInfo::Instance().IsBoss = true;
  BattleServices::endActions().WhereGoFightEnd(1001, false);
  EXPECT_EQ(lastSent(), module_find_emperor::ID_EMPEROR_FIGHT_BOSS_RESULT_REQ);
  BattleResultHost::Get().EnterActiveBattle(3002);
  EXPECT_EQ(lastSent(), module_active_battle::ID_C2S_ACTIVEBATTLE_ENTER_REQ);
  BattleServices::endActions().ActiveBattlePass(3002, -1, nullptr);
  EXPECT_EQ(lastSent(), module_active_battle::ID_C2S_ACTIVEBATTLE_PASS_REQ);
}

// While a palace fight runs, refreshes and broadcasts are held back. Its end must drop both flags
// and show the cached text.
TEST_F(FightWiring, APalaceFightsEndLetsGoOfWhatItHeldBack) {
  CPalaceStruggleManager::clearInstance();
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  std::vector<std::string> shown;
  // The callback refers to the local `shown`, so it has to be cleared before the test returns.
  CPalaceStruggleManager::broadcastShower = [&](const std::string& t) { shown.push_back(t); };
  m.C_DelayRefresh = m.C_DelayBroadcast = true;
  m.m_BroadcastCache = {"robbed"};
  auto start = std::make_shared<Bundle>();
  // An empty report is enough here, since the checks concern what was held back and not the
  // fight's result.
  start->setValue("Report", std::make_shared<module_fight::PBFightEndReport>());
  BattleServices::endActions().PalaceFightEnd(start, false);
  EXPECT_FALSE(m.C_DelayRefresh);
  EXPECT_FALSE(m.C_DelayBroadcast);
  // Compares the whole list, so a text shown twice would fail as well as one that was lost.
  EXPECT_EQ(shown, std::vector<std::string>{"robbed"});
  CPalaceStruggleManager::broadcastShower = nullptr;
  CPalaceStruggleManager::clearInstance();
}

}  // namespace
