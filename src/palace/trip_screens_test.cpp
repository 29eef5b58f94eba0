// The guqin score's panel and poem reader, and the emperor trip's page, on
// the score and trip data: the pieces' zigzag and their paragraph, the
// reader's columns and taps, the map page's nodes, its refresh after a fight
// and where it scrolls.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <google/protobuf/text_format.h>

#include "campaign/campaign_prefabs.h"
#include "core/msg_id.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "engine/resources.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "guide/tutorial/guide_keys.h"
#include "handlers/guqin_receive.h"
#include "handlers/where_go_receive.h"
#include "inventory/inventory_test_support.h"
#include "palace/palace_prefabs.h"
#include "palace/qinpu_content_popup.h"
#include "palace/qinpu_panel.h"
#include "palace/where_go_popups.h"
#include "player/palace/where_go_info.h"
#include "prefab_kit/layout_test_support.h"
#include "team/bu_zhen_popup.h"
#include "team/team_prefabs.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "ui/data_textures/data_textures.h"
#include "ui/items/item_ctrl_base.h"
#include "ui/overlay/broadcast_manager.h"
#include "uikit/ui_test_driver.h"
#include "widgets/cards/hero_card.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_dragable_object.h"
#include "world/scene_manager.h"

namespace {

using playertest::Grid;

// Builds a protobuf message from its text form. A typo in the text is a non-fatal failure that
// prints the text, and the test goes on with whatever was parsed. An empty string parses to a
// message with no fields set, which some tests use for an empty reply.
template <class T>
std::shared_ptr<T> Parse(const std::string& text) {
  auto message = std::make_shared<T>();
  EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, message.get())) << text;
  return message;
}

// Fixture for the score tests and, through TripPage, the trip tests. It fills the config tables by
// hand, so the numbers the tests expect can be traced back to the rows in the constructor. Server
// replies are passed straight to the receive handlers, and requests are checked by their message
// ids through SentIds.
class TripScreens : public invtest::Scene {
 protected:
  // Adds rows and texts, opens the scene on the named configs, registers the palace and campaign
  // prefabs, then resets the trip and scene singletons. A test that needs another table must add
  // its rows here and name its config in OpenWith.
  TripScreens() {
    // Five pieces, so that the zigzag has several turns. Pieces 3, 4 and 5 share node 4. Piece 2
    // is the one the tests unlock: its UnlockItemID 23002 is the only score with a row in the item
    // table below.
    AddRows(ConfigFile::qinqu_config, R"(
      row { QinquID: 1 Name: "Flowing Water" UnlockItemID: 23001 NodeList: [1] StageName: "Riverside" }
      row { QinquID: 2 Name: "High Mountain" UnlockItemID: 23002 NodeList: [3] StageName: "Summit" }
      row { QinquID: 3 Name: "Rain" UnlockItemID: 23003 NodeList: [4] StageName: "Lake" }
      row { QinquID: 4 Name: "Wind" UnlockItemID: 23004 NodeList: [4] StageName: "Lake" }
      row { QinquID: 5 Name: "Snow" UnlockItemID: 23005 NodeList: [4] StageName: "Lake" })");
    // AttrValue counts hundredths of a percent for a type whose Percentage is 1: 150 is shown as
    // "+1.5%" and 200 as "+2%". Node 1 has two levels, so it covers both a paid upgrade (two of
    // 24001 and 1000 silver) and the last level, where NextLevelExist is 0.
    AddRows(ConfigFile::qinqu_node_config, R"(
      row { QinquNodeID: 1 Level: 1 Name: "Opening" AttrType: 1 AttrValue: 150 MatID1: 24001 MatNum1: 2 CostSilver: 1000 NextLevelExist: 1 }
      row { QinquNodeID: 1 Level: 2 Name: "Opening" AttrType: 1 AttrValue: 200 NextLevelExist: 0 }
      row { QinquNodeID: 3 Level: 1 Name: "Echo" AttrType: 1 AttrValue: 30 NextLevelExist: 0 }
      row { QinquNodeID: 4 Level: 1 Name: "Drops" AttrType: 2 AttrValue: 30 NextLevelExist: 0 })");
    // Contents is split into columns at the commas. Poem 2 gives three columns; poem 3 ends in a
    // comma and so gives three as well, the last one empty. There is no poem 42, which the test of
    // a missing poem relies on.
    AddRows(ConfigFile::qinqu_poem_config, R"(
      row { QinquPoemID: 2 Name: "高山云外" Contents: "高山云外立,松风入琴弦,一曲到天明" FontSize: 40 Sound: "poem2" Summarize: "Dawn." }
      row { QinquPoemID: 3 Name: "雨" Contents: "雨,湖," FontSize: 40 Summarize: "Rain." })");
    AddRows(ConfigFile::properity_config,
            "row { ProperityId: 1 ProperityName: \"Attack\" Percentage: 1 }\nrow { ProperityId: 2 ProperityName: \"Defence\" }\n");
    // The entry test steps the player from level 32 to 33 across this limit, and reads the 33 back
    // in the toast.
    AddRows(ConfigFile::module_unlock_config, "row { ModuleKey: \"QINPU_OPEN\" OpenLevel: 33 }");
    // These rows tie the effect ids to prefab paths. The prefabs themselves are registered only by
    // the effect test, under the same two paths.
    AddRows(ConfigFile::ui_effect_config, "row { effectId: 15002 effectUrl: \"effects/UI/qinpu_unlock\" }\n"
                                          "row { effectId: 15003 effectUrl: \"effects/UI/qinpu_upgrade\" }\n");
    AddRows(ConfigFile::item_config, "row { ItemId: 23002 ItemType: 2 ItemName: \"Score\" ItemColor: 3 }\n"
                                     "row { ItemId: 24001 ItemType: 2 ItemName: \"Silk string\" ItemColor: 2 }\n");
    // Only 240102 has a BossId and an Item1: the page test expects a drop on its node and not on
    // 240101's, and the introduction test one drop entry. The Npc1 of 240190 is a team's id from
    // npc_config, while the other rows name an NPC hero directly.
    AddRows(ConfigFile::battle_info_config, R"(
      row { BattleId: 240101 BattleName: "The ferry" Postion: "-200,-220" Npc1: 500001 ImageResId: 10002 }
      row { BattleId: 240102 BattleName: "The tea house" BossId: 500001 Postion: "-40,-130" Npc1: 500001 ImageResId: 10002 Item1: ",24001,,1," }
      row { BattleId: 240103 BattleName: "The market" Postion: "150,-40" Npc1: 500001 ImageResId: 10002 }
      row { BattleId: 240190 BattleName: "The guard post" Npc1: 3 ImageResId: 10002 })");
    // The trip's battles name NPC heroes; a team names its heroes, its leader first.
    AddRows(ConfigFile::npc_hero_config, "row { NPCHeroID: 500001 Name: \"Guest in yellow\" Color: 3 ResId: 10002 }\n"
                                         "row { NPCHeroID: 500002 Name: \"Palace guard\" Color: 2 ResId: 10002 }\n");
    // The leader stands in its own column, so the team's order is 500002, then 500001.
    AddRows(ConfigFile::npc_config, "row { NPCId: 3 Name: \"Gate guards\" Leader: 500002 NPCHero1: 500001 }");
    AddRows(ConfigFile::hero_res_config, "row { ResId: 10002 ImgName: \"hero_10002\" BattleImg: \"battle_10002\" }");
    // One row for the path into a battle from the one before it, with ends equal to the two
    // battles' positions above. 240101 has no row, as nothing leads to it, so a map with 240102
    // open has one line and a map with 240103 open has two.
    AddRows(ConfigFile::battle_bezier_config, R"(
      row { CurGate: 240102 FromGate: 240101 Start { x: -200 y: -220 } End { x: -40 y: -130 } Distance: 30 }
      row { CurGate: 240103 FromGate: 240102 Start { x: -40 y: -130 } End { x: 150 y: -40 } Distance: 30 })");
    // The expected strings in the tests are these patterns filled in: "Drops at {0}" with the
    // stage name gives "Drops at Summit", and "+{0}" with 1.5% gives "+1.5%".
    Texts("Qinpu_Locked={0} (locked)\nQinpu_Item_Unlock=Drops at {0}\nCommon_Num1OfNum2={0}/{1}\n"
          "Qinpu_Require_Desc=Opens at {0}\nQinpu_No_Attrs=Nothing yet\nQinpu_Role_Attr_Value=+{0}\n"
          "Active_HDQN_Progress={0}/{1}\nWhereGo_PassLevel=Won already\nHeroTeamPopup_BuZhen=Formation\n");
    OpenWith({"NPCConfig", "NPCHeroConfig", "HeroResConfig", "QinquConfig", "QinquNodeConfig", "QinquPoemConfig", "ProperityConfig", "ModuleUnlockConfig",
              "BattleConfig", "BattleBezierConfig", "UIEffectConfig"});
    palace_prefabs::Register();
    campaign_prefabs::Register();
    // Above the entry's level 33; the test of the entry sets its own level.
    player().level = 36;
    // The trip's data lives in a singleton that outlives a test, so it is dropped here and again
    // in the destructor. Otherwise a test would start with the battles and pieces of the one
    // before.
    WhereGoInfo::clearInstance();
    SceneManager::ResetForTests();
    // The roots that exist at this point are kept across scene loads, so a load during a test does
    // not take the UI with it.
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
  }
  // Undoes what a test leaves in process-wide state. PinTuManager is cleared here but not in the
  // constructor, so this is what keeps its data from reaching the next test.
  ~TripScreens() override {
    WhereGoInfo::clearInstance();
    PinTuManager::clearInstance();
    SceneManager::ResetForTests();
  }
  // PALACE_SNAPSHOT_DIR set: the screen as a picture too, to look at.
  void Picture(const char* name) {
    // Without the variable the call does nothing, so the tests do not depend on rendering. With
    // it, a picture that can't be written fails the test but does not stop it.
    if (const char* dir = std::getenv("PALACE_SNAPSHOT_DIR")) {
      EXPECT_TRUE(snapshot::RenderPng({uiRoot}, std::filesystem::path(dir) / name));
    }
  }
  // Hands the client a successful info reply and lets the panel come up by itself, as the reply is
  // what opens it. The loop stops as soon as the panel is there, after 60 frames at most, and
  // three more frames let it settle. The result is null if it did not open, so callers assert on
  // it first. An empty score means no piece is opened yet.
  QinpuPanel* OpenScore(const std::string& score) {
    GuqinReceive::OnGuqinInfoRes(0, Parse<module_guqin::PBMsgGuqinInfoRes>(score));
    for (int i = 0; i < 60 && !Open<QinpuPanel>(QinpuPanel::kPath); ++i) Frame();
    Frames(3);
    return Open<QinpuPanel>(QinpuPanel::kPath);
  }
  // Opens the reader on a piece's id. The two frames pass with no time, so the popup is built
  // while its title fade has not advanced; the tests then move the clock themselves.
  QinpuContentPopup* OpenPoem(int id) {
    auto b = std::make_shared<Bundle>();
    b->setValue("qinquId", id);
    pm().ShowPopup(QinpuContentPopup::kPath, b);
    Frames(2, 0.0f);
    return Open<QinpuContentPopup>(QinpuContentPopup::kPath);
  }
  // A missing label reads as "(none)", so a lost reference shows up as a failed comparison and not
  // as a crash.
  static std::string Text(const engine::Ref<uikit::UILabel>& label) { return label ? label->text() : "(none)"; }
};

TEST_F(TripScreens, TheEntryWaitsForItsLevelThenAsksTheServer) {
  player().level = 32;
  // SentIds returns the ids sent since its last call and empties the list. This first call drops
  // whatever was sent during set-up.
  SentIds();
  QinpuPanel::ShowQinpuPanel();
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(LastToast(), "Opens at 33");
  player().level = 33;
  QinpuPanel::ShowQinpuPanel();
  // At exactly the opening level the request goes out, so the limit is inclusive. The panel itself
  // waits for the reply, which OpenScore plays in other tests.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15665}));
}

TEST_F(TripScreens, ThePiecesClimbInAZigzagAndTheChosenOneShowsItsParagraph) {
  // One string where the upgrade from level 1 takes two, so the cost shows as not met.
  FillBag({Grid(1, 24001, 1)});
  QinpuPanel* panel = OpenScore("guqin_info { poems { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 1 } } }");
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->items().size(), 5u);
  // Piece i stands at x 0 when i is even and 108 when odd, and at y 104 * i: the fourth piece, i =
  // 3, is at (108, 312).
  const float want[5][2] = {{0, 0}, {108, 104}, {0, 208}, {108, 312}, {0, 416}};
  for (size_t i = 0; i < 5; ++i) {
    QinpuItem* item = panel->items()[i].get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->transform()->localPosition().x, want[i][0]) << i;
    EXPECT_EQ(item->transform()->localPosition().y, want[i][1]) << i;
    auto* key = item->GetComponent<ButtonBase>();
    ASSERT_NE(key, nullptr);
    // Button keys count from 1 like the piece ids, not from 0 like the list: items()[0] has the
    // key "qinqu_1".
    EXPECT_EQ(key->ButtonKey(), "qinqu_" + std::to_string(i + 1));
  }
  // The first piece is chosen: its paragraph now (+1.5%) and next (+2%), one string of two in red.
  QinpuBottomInfo* info = panel->m_BottomInfo.get();
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(panel->items()[0]->Selected());
  EXPECT_EQ(Text(info->m_AttrCurr->m_TextAttrValue), "+1.5%");
  EXPECT_EQ(Text(info->m_AttrNext->m_TextAttrValue), "+2%");
  // With two attributes side by side the current one moves left to -144. When there is no next one
  // it stands alone at 0, as checked for the locked piece below.
  EXPECT_EQ(info->m_AttrCurr->transform()->localPosition().x, -144.0f);
  EXPECT_EQ(Text(info->m_TextNum), "1/2");
  EXPECT_EQ(info->m_TextNum->color(), engine::Color(1, 0, 0, 1));
  EXPECT_TRUE(info->m_CostGo->activeSelf());
  EXPECT_EQ(Text(info->m_TextSilver), "1000");
  Picture("qinpu_panel.png");
  // A locked piece whose score is not held: where it drops, 0 of 1 in red.
  EXPECT_TRUE(uikit::UITestDriver::Tap(panel->items()[1]->gameObject()));
  EXPECT_EQ(Text(panel->items()[1]->m_TextName), "High Mountain (locked)");
  EXPECT_TRUE(info->m_TextUnlockTips->gameObject()->activeSelf());
  EXPECT_EQ(Text(info->m_TextUnlockTips), "Drops at Summit");
  EXPECT_EQ(Text(info->m_TextNum), "0/1");
  EXPECT_FALSE(info->m_AttrNext->gameObject()->activeSelf());
  EXPECT_EQ(info->m_AttrCurr->transform()->localPosition().x, 0.0f);
  // Unlocking sends the open request; the client checks nothing.
  SentIds();
  panel->OnUpgrade();
  // OnUpgrade serves both cases by the state of the chosen piece: a locked one sends 15670 to open
  // it, an opened one sends 15667 to upgrade it, as the next test shows.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15670}));
}

TEST_F(TripScreens, RepliesRedrawThePiecesInPlace) {
  // Enough for both actions: two strings cover the upgrade of piece 1, and one 23002 is the score
  // that unlocks piece 2. Piece 3's score is not in the bag, so its dot stays off.
  FillBag({Grid(1, 24001, 2), Grid(2, 23002, 1)});
  QinpuPanel* panel = OpenScore("guqin_info { poems { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 1 } } }");
  ASSERT_NE(panel, nullptr);
  // Strings held and the score of High Mountain: both pieces have something to do.
  EXPECT_TRUE(panel->items()[0]->m_RedDot->activeSelf());
  EXPECT_TRUE(panel->items()[1]->m_RedDot->activeSelf());
  EXPECT_FALSE(panel->items()[2]->m_RedDot->activeSelf());
  // The reply carries the poem's new state, and the panel redraws from it without being reopened;
  // the same panel pointer is used for the checks after it. Level 2 is node 1's last row, so the
  // piece has nothing left to upgrade and loses its dot though the strings are still in the bag.
  GuqinReceive::OnGuqinUpgradeRes(
      0, Parse<module_guqin::PBMsgGuqinUpgradeRes>("poem { poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 2 } }"));
  QinpuBottomInfo* info = panel->m_BottomInfo.get();
  // The last level: no next attribute, the last-level text, neither material nor silver.
  EXPECT_FALSE(info->m_AttrNext->gameObject()->activeSelf());
  EXPECT_TRUE(info->m_TextEmpty->gameObject()->activeSelf());
  EXPECT_FALSE(info->m_MatGo->activeSelf());
  EXPECT_FALSE(info->m_CostGo->activeSelf());
  EXPECT_FALSE(panel->items()[0]->m_RedDot->activeSelf());
  // Still sent at the last level: the server refuses what it must.
  SentIds();
  panel->OnUpgrade();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15667}));
  GuqinReceive::OnGuqinOpenPoemRes(
      0, Parse<module_guqin::PBMsgGuqinOpenPoemRes>("poem { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } }"));
  // Once opened, a piece goes by its paragraph's name, here node 3's "Echo", instead of the
  // piece's own name with the locked mark.
  EXPECT_EQ(Text(panel->items()[1]->m_TextName), "Echo");
  Frames(2);
  EXPECT_TRUE(IsOpen(QinpuContentPopup::kPath)) << "a newly opened piece is read at once";
}

TEST_F(TripScreens, AnUnlockPlaysItsEffectAndALaterUpgradeReplacesIt) {
  for (const char* path : {"effects/UI/qinpu_unlock", "effects/UI/qinpu_upgrade"}) {
    // Stand-alone prefabs with a bare particle system, enough for the panel to create and play.
    // The lambda copies a pointer to a string literal, so it stays valid when the factory runs
    // after the loop.
    engine::Resources::RegisterPrefab(path, [path] {
      engine::GameObject* go = engine::GameObject::Create(path);
      go->AddComponent<engine::ParticleSystem>();
      return go;
    });
  }
  QinpuPanel* panel = OpenScore("");
  ASSERT_NE(panel, nullptr);
  // ItemOf takes the piece's id, unlike items(), which is indexed from 0: ItemOf(2) is the same
  // piece as items()[1].
  QinpuItem* mountain = panel->ItemOf(2);
  ASSERT_NE(mountain, nullptr);
  EXPECT_EQ(mountain->unlockEffect(), nullptr);
  GuqinReceive::OnGuqinOpenPoemRes(
      0, Parse<module_guqin::PBMsgGuqinOpenPoemRes>("poem { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } }"));
  ASSERT_NE(mountain->unlockEffect(), nullptr);
  // Being a child of the piece, the effect moves with it and is found under the right one when
  // several pieces are shown.
  EXPECT_EQ(mountain->unlockEffect()->transform()->parent(), mountain->transform());
  EXPECT_TRUE(mountain->unlockEffect()->GetComponent<engine::ParticleSystem>()->isPlaying());
  // The level is the same 1 as in the reply before, so the effect comes from the upgrade reply
  // itself and not from a comparison of levels.
  GuqinReceive::OnGuqinUpgradeRes(
      0, Parse<module_guqin::PBMsgGuqinUpgradeRes>("poem { poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } }"));
  Frame();
  EXPECT_NE(mountain->upgradeEffect(), nullptr);
  EXPECT_EQ(mountain->unlockEffect(), nullptr) << "the unlock effect goes with the upgrade";
  // Only the piece named in the reply gets the effect; its neighbour stays without.
  EXPECT_EQ(panel->ItemOf(1)->upgradeEffect(), nullptr);
  // The prefab registry is global, so the two paths are taken out again before the next test.
  for (const char* path : {"effects/UI/qinpu_unlock", "effects/UI/qinpu_upgrade"}) engine::Resources::UnregisterPrefab(path);
}

// Type 1 gets 200 from node 1 at level 2 and 30 from node 3, together 230; type 2 gets 30 from
// node 4. Paragraph 9 has no config row and adds nothing. Type 1 comes first because poem 1 is
// read first, though poem 3 with type 2 stands before poem 2.
TEST_F(TripScreens, TheAttributesAreSummedByTypeInFirstSeenOrder) {
  std::vector<module_guqin::PBPoem> poems = {
      *Parse<module_guqin::PBPoem>("poem_id: 1 paragraphs { paragraph_id: 1 paragraph_level: 2 }"),
      *Parse<module_guqin::PBPoem>("poem_id: 3 paragraphs { paragraph_id: 4 paragraph_level: 1 }"),
      *Parse<module_guqin::PBPoem>("poem_id: 2 paragraphs { paragraph_id: 3 paragraph_level: 1 } "
                                   "paragraphs { paragraph_id: 9 paragraph_level: 1 }")};
  EXPECT_EQ(QinpuAttsPopup::GetAttrs(poems), (std::vector<PoemAttr>{{1, 230}, {2, 30}}));
  EXPECT_TRUE(QinpuAttsPopup::GetAttrs({}).empty());
  auto b = std::make_shared<Bundle>();
  // The popup reads its poems from the bundle, so it can be opened with an empty list without
  // touching the player's score.
  b->setValue("list", std::vector<module_guqin::PBPoem>{});
  pm().ShowPopup(QinpuPanel::kAttrsPopup, b);
  Frames(2);
  auto* popup = Open<QinpuAttsPopup>(QinpuPanel::kAttrsPopup);
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->m_EmptyDesc->gameObject()->activeSelf());
  EXPECT_EQ(Text(popup->m_EmptyDesc), "Nothing yet");
}

TEST_F(TripScreens, TheReaderShowsOneColumnAfterAnotherAndATapFinishesTheCurrent) {
  QinpuContentPopup* reader = OpenPoem(2);
  ASSERT_NE(reader, nullptr);
  // The title column fades in first; a 4-character title at 60 with a margin of 10 is framed 80 by 260.
  EXPECT_EQ(reader->m_TitleFrame->width(), 80);
  // Four characters of 60 and the margin at both ends: 4 * 60 + 2 * 10 = 260. The width is one
  // character and two margins: 60 + 2 * 10 = 80.
  EXPECT_EQ(reader->m_TitleFrame->height(), 260);
  EXPECT_EQ(reader->m_TitleFrame->transform()->localPosition().y, 10.0f);
  EXPECT_TRUE(reader->Items().empty());
  // 0.2 seconds in all, less than the title's fade takes; a shorter fade would break this check.
  Frames(2, 0.1f);
  EXPECT_TRUE(reader->Items().empty()) << "the title is still fading in";
  // A tap finishes the title; the first line starts on the next frame.
  reader->OnScreenClick();
  // No time passes in this frame, so the first line can only be there because the tap ended the
  // title's fade.
  Frame(0.0f);
  ASSERT_EQ(reader->Items().size(), 1u);
  // Up to four seconds of game time. The bound keeps a reader that never completes from hanging
  // the test; the size check after it would then report the fault.
  for (int i = 0; i < 40 && !reader->Complete(); ++i) Frame(0.1f);
  ASSERT_EQ(reader->Items().size(), 3u);
  // Columns run from right to left, 60 apart, so the third is at -120.
  const float xs[3] = {0, -60, -120};
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(reader->Items()[i]->transform()->localPosition().x, xs[i]) << i;
  EXPECT_EQ(reader->Items()[1]->TextItem()->text(), "松风入琴弦");
  EXPECT_EQ(reader->Items()[1]->TextItem()->width(), 42);
  EXPECT_TRUE(reader->Complete());
  // Three columns fit the clip: no drag.
  EXPECT_FALSE(reader->EnableDrag());
  EXPECT_FALSE(reader->m_DragObject->enabled());
  Picture("qinpu_poem.png");
  // The back key keeps it; a tap once complete closes it.
  EXPECT_TRUE(reader->onBackKey());
  EXPECT_TRUE(IsOpen(QinpuContentPopup::kPath));
  // The same call that finished a fade earlier closes the popup now: what a tap does depends on
  // whether the reader is complete.
  reader->OnScreenClick();
  Frames(3);
  EXPECT_FALSE(IsOpen(QinpuContentPopup::kPath));
}

TEST_F(TripScreens, AReaderWhoseTextOutgrowsTheClipSlidesAndMayBeDragged) {
  QinpuContentPopup* reader = OpenPoem(2);
  ASSERT_NE(reader, nullptr);
  // A narrow clip: the third column reaches past it.
  auto* clip = reader->m_TextParent->transform()->parent()->gameObject()->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr);
  // Set before any time has passed, so the clip is already narrow when the lines are laid out. It
  // is 100 wide, while the third column stands at -120.
  clip->set_baseClipRegion({0, 0, 100, 600});
  const float startX = reader->m_TextParent->transform()->localPosition().x;
  for (int i = 0; i < 60 && !reader->Complete(); ++i) Frame(0.1f);
  // Half a second more after the last line, to let the text finish sliding before the position is
  // read.
  Frames(5, 0.1f);
  ASSERT_TRUE(reader->Complete());
  EXPECT_TRUE(reader->EnableDrag());
  EXPECT_TRUE(reader->m_DragObject->enabled());
  // The columns grow to the left, so the text's root slides to the right to bring the last one
  // into the clip.
  EXPECT_GT(reader->m_TextParent->transform()->localPosition().x, startX);
}

TEST_F(TripScreens, APoemEndingInTheSeparatorReadsALastEmptyColumnAndAMissingOneIsDoneAtOnce) {
  QinpuContentPopup* reader = OpenPoem(3);
  ASSERT_NE(reader, nullptr);
  for (int i = 0; i < 60 && !reader->Complete(); ++i) Frame(0.1f);
  // "雨", "湖" and the empty string after the last comma.
  ASSERT_EQ(reader->Items().size(), 3u);
  EXPECT_EQ(reader->Items()[2]->TextItem()->text(), "");
  // Both readers use the same path, so the first must be gone before the second is opened and
  // looked up.
  pm().ClosePopup(QinpuContentPopup::kPath);
  Frames(3);
  QinpuContentPopup* missing = OpenPoem(42);
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->Complete());
  EXPECT_EQ(errorsLogged("Can not find the qinqu poem : 42"), 1);
  // The share button may not exist at all; no button and a hidden one both count as not shown.
  EXPECT_EQ(missing->shareButton() ? missing->shareButton()->activeSelf() : false, false);
}

// Adds the trip's openers to the score fixture. The map needs two steps in this order: OpenPage
// shows the page, which sends its request, and Enter then plays the reply that builds the map.
class TripPage : public TripScreens {
 protected:
  // Opened without a bundle: the page gets its data from the server's reply. Until Enter is
  // called, currentMap() is null.
  WhereGoMapPopup* OpenPage() {
    pm().ShowPopup(WhereGoMapPopup::kPath, nullptr);
    Frames(3);
    return Open<WhereGoMapPopup>(WhereGoMapPopup::kPath);
  }
  // A battle's introduction, as its opener gives it the battle.
  FightIntroPopup* OpenIntro(int battle) {
    TeamPrefabs::Register();
    auto b = std::make_shared<Bundle>();
    b->setValue("battleId", battle);
    pm().ShowPopup(FightIntroPopup::kPath, b);
    Frames(2);
    return Open<FightIntroPopup>(FightIntroPopup::kPath);
  }
  // Wraps the given battle_status and props_list entries in a full reply with one reset left. With
  // no pieces given, frag_list is present but empty. The two frames let the page build its map
  // before the caller looks at it.
  void Enter(const std::string& statuses, const std::string& frags = "") {
    WhereGoReceive::onWhereGoEnter(0, Parse<module_find_emperor::PBEnterEmperorRes>(
                                          "battle_list { battle_list { " + statuses + " } } remain_reset_num: 1 " +
                                          "boss_battle_id: 240106 frag_list { " + frags + " }"));
    Frames(2);
  }
};

TEST_F(TripPage, ThePageAsksForTheTripAndBuildsItsMapFromTheReply) {
  SentIds();
  WhereGoMapPopup* page = OpenPage();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15249}));
  // The map's resting height; the scroll test expects the same 445 when the open node is near the
  // start.
  EXPECT_EQ(page->_dragRoot->transform()->localPosition().y, 445.0f);
  // A status event before the map exists changes nothing.
  WhereGoInfo::Instance().refreshMap(true);
  EXPECT_EQ(page->currentMap(), nullptr);
  // A status is passed, open or locked by its fields: is_pass for the ferry, is_new for the tea
  // house and neither for the market, which is therefore locked.
  Enter("battle_status { id: 240101 is_pass: 1 } battle_status { id: 240102 is_new: 1 drop_list { props_list { props_info_id: 25009 props_num: 1 } } } "
        "battle_status { id: 240103 } battle_status { id: 999 }",
        "props_list { props_info_id: 25001 props_num: 1 }");
  BattleMap* map = page->currentMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->getMapItem(999), nullptr) << "a battle without its row gets no node";
  MapItem* ferry = map->getMapItem(240101);
  MapItem* tea = map->getMapItem(240102);
  MapItem* market = map->getMapItem(240103);
  ASSERT_TRUE(ferry && tea && market);
  EXPECT_TRUE(ferry->_SmallPassIcon->activeSelf());
  EXPECT_TRUE(tea->_SmallNewIcon->gameObject()->activeSelf());
  EXPECT_TRUE(market->IsLock());
  // A locked node shows its light, the picture the node's prefab names.
  EXPECT_TRUE(market->_spriteLight->gameObject()->activeSelf());
  auto* light = market->_spriteLight->GetComponent<UITextureSpecify>();
  ASSERT_NE(light, nullptr);
  EXPECT_EQ(light->image, "textures/palace/wherego_node_light.png");
  EXPECT_TRUE(market->_SmallLockedGo->gameObject()->activeSelf());
  EXPECT_TRUE(tea->_DropFragGo->activeSelf()) << "a node with a boss row shows its drop";
  EXPECT_FALSE(ferry->_DropFragGo->activeSelf());
  EXPECT_EQ(map->lineCount(), 1u) << "the path into the open node, drawn at once";
  // One passed out of four statuses: 999 counts in the total although it gets no node.
  EXPECT_EQ(Text(page->_labelProgress), "1/4");
  // Pieces fill the jigsaw by id, 25001 in slot 0 and so on to 25009 in slot 8. One held piece
  // shows its own slot and leaves the next empty.
  EXPECT_TRUE(page->_Frag->item(0)->Visible());
  EXPECT_FALSE(page->_Frag->item(1)->Visible());
  Picture("where_go_page.png");
  // A passed node says so; the open one opens its stage popup, whose fight sends the battle.
  page->OnEnterBattle(ferry->data());
  EXPECT_EQ(LastToast(), "Won already");
  EXPECT_FALSE(IsOpen(WhereGoMapPopup::kGateInfo));
  page->OnEnterBattle(tea->data());
  Frames(2);
  EXPECT_TRUE(IsOpen(WhereGoMapPopup::kGateInfo));
  SentIds();
  WhereGoMapPopup::OnBattle(240102);
  // The fight's request is 15251, the same that the introduction popup sends.
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15251}));
}

TEST_F(TripPage, AWonBattleRefreshesTheMapInPlaceAndACompletePictureOffersTheBoss) {
  WhereGoMapPopup* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter("battle_status { id: 240101 is_pass: 1 } battle_status { id: 240102 is_new: 1 } battle_status { id: 240103 }");
  BattleMap* map = page->currentMap();
  ASSERT_NE(map, nullptr);
  WhereGoInfo& trip = WhereGoInfo::Instance();
  // Makes the market the new open battle, as after a win at the tea house. Once the map is
  // refreshed, the tea house reads as passed with 3 stars.
  trip.setNewStatus(240103, 0);
  trip.FragList = Parse<module_drop::PBDropList>("");
  // One of each piece, 25001 to 25009, which completes the picture.
  for (int i = 1; i <= 9; ++i) {
    auto* f = trip.FragList->add_props_list();
    f->set_props_info_id(25000 + i);
    f->set_props_num(1);
  }
  trip.refreshMap(true);
  // Keeping the same map object means nodes and lines already on screen are updated; a rebuild
  // would also leave the pointers that callers hold dangling.
  EXPECT_EQ(page->currentMap(), map) << "refreshed, not rebuilt";
  EXPECT_TRUE(map->getMapItem(240102)->_SmallPassIcon->activeSelf());
  EXPECT_EQ(map->getMapItem(240102)->data().star, 3);
  EXPECT_EQ(map->lineCount(), 2u) << "the new path is drawn dot by dot";
  EXPECT_TRUE(page->_dotPintu->activeSelf()) << "the picture is complete";
  Frames(2);
  EXPECT_TRUE(IsOpen(WhereGoMapPopup::kGateInfo)) << "the boss's stage popup opens";
  // The path's last dot opens the market: its light fades and then it shows as open.
  for (int i = 0; i < 40; ++i) Frame(0.1f);
  EXPECT_FALSE(map->getMapItem(240103)->IsLock());
  EXPECT_FALSE(map->getMapItem(240103)->_spriteLight->gameObject()->activeSelf());
}

// The target depends on the open node's index and on the screen's height. Index 3 leaves the map
// at 445. For index 9 a screen 176 shorter (960 against 1136) puts it 88 lower, half the
// difference: -144 - 88 = -232.
TEST_F(TripPage, TheMapScrollsToTheOpenNodeOnceItIsPastTheFirstSeven) {
  WhereGoMapPopup* page = OpenPage();
  ASSERT_NE(page, nullptr);
  struct Row {
    int open;
    float height;
    float y;
  } rows[] = {{3, 1136, 445}, {9, 1136, -144}, {9, 960, -232}};
  for (const Row& row : rows) {
    UIMapData data;
    // Ten blank entries: the scroll is worked out from curIndex and the screen, not from what the
    // nodes hold.
    for (int i = 0; i < 10; ++i) data.mapDataArray.emplace_back();
    data.curIndex = row.open;
    engine::Screen::SetResolution(640, static_cast<int>(row.height));
    // A frame for the layout to take up the new resolution; the assert after it makes sure the row
    // is measured at its own height.
    Frame();
    ASSERT_EQ(config->FixedScreenHeight(), row.height);
    const engine::Vector3 p = page->_dragRoot->transform()->localPosition();
    // Each row starts from the resting height again, so the first row proves the map was left
    // alone and the later ones do not build on the one before.
    page->_dragRoot->transform()->set_localPosition({p.x, 445, p.z});
    page->setMapPosition(data);
    EXPECT_NEAR(page->_dragRoot->transform()->localPosition().y, row.y, 1e-3) << row.open << " " << row.height;
  }
}

TEST_F(TripPage, AResetAsksFirstOrOffersToBuyOne) {
  WhereGoMapPopup* page = OpenPage();
  ASSERT_NE(page, nullptr);
  // Drops the request the page sent on opening, so that the lists below hold only what OnReset
  // sends.
  SentIds();
  WhereGoInfo::Instance().BaseData.remain_reset_num = 0;
  page->OnReset();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{1075})) << "the VIP purchase of resets";
  WhereGoInfo::Instance().BaseData.remain_reset_num = 1;
  page->OnReset();
  Frames(2);
  EXPECT_TRUE(SentIds().empty()) << "a reset waits for its confirmation";
}

TEST_F(TripPage, TheJigsawPopupFightsTheBossAsOftenAsTheScarcestPieceAllows) {
  Texts("WhereGo_leftTime=Boss fights: {0}\nWhereGo_PintuNum=Pieces: {0}/9\n");
  WhereGoInfo& trip = WhereGoInfo::Instance();
  auto held = std::make_shared<module_drop::PBDropList>();
  // Three of each piece but two of 25004. A boss fight takes one of each kind, so the scarcest
  // allows two fights. With eight kinds the ninth is missing and none is possible.
  for (int i = 1; i <= 9; ++i) {
    auto* f = held->add_props_list();
    f->set_props_info_id(25000 + i);
    f->set_props_num(i == 4 ? 2 : 3);
  }
  struct Row {
    int kinds;
    int fights;
    bool enabled;
  } rows[] = {{8, 0, false}, {9, 2, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kinds);
    // A deep copy for each row, as the trimming below removes entries from the end and must leave
    // the full list intact.
    trip.FragList = std::make_shared<module_drop::PBDropList>(*held);
    while (trip.FragList->props_list_size() > row.kinds) trip.FragList->mutable_props_list()->RemoveLast();
    // The pair's false does not keep the piece from being marked: isNew(0) below expects slot 0,
    // which is 25001, to show it.
    trip.NewFragList = {{25001, false}};
    // Created inside the loop, so the count starts from zero for each row and one event means one
    // opening.
    net::BusRecorder reset{{MsgID::WHEREGO_PINTU_RESET}};
    auto b = std::make_shared<Bundle>();
    b->setValue("frag", trip.FragList);
    pm().ShowPopup(PinTuPopup::kPath, b);
    Frames(2);
    auto* popup = Open<PinTuPopup>(PinTuPopup::kPath);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Text(popup->_labelLeftTimes), "Boss fights: " + std::to_string(row.fights));
    EXPECT_EQ(Text(popup->_labelNotify), "Pieces: " + std::to_string(row.kinds) + "/9");
    EXPECT_EQ(popup->_buttonFight->GetComponent<ButtonCommon>()->isEnabled(), row.enabled);
    // Every gain is marked here, grown kinds too; then the gains are cleared and the page told.
    EXPECT_TRUE(popup->_Frag->isNew(0));
    EXPECT_TRUE(trip.NewFragList.empty());
    EXPECT_EQ(reset.events.size(), 1u);
    SentIds();
    // The fight closes the popup as well as sending 15255, so the next row opens a fresh one with
    // its own pieces.
    popup->OnFight();
    EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15255}));
    Frames(3);
    EXPECT_FALSE(IsOpen(PinTuPopup::kPath));
  }
}

// All nine pieces lie inside the frame, clear of the texts and of the two buttons.
TEST_F(TripPage, TheJigsawsPiecesLeaveItsTextsAndButtonsFree) {
  Texts("WhereGo_leftTime=Boss fights: {0}\nWhereGo_PintuNum=Pieces: {0}/9\n");
  auto b = std::make_shared<Bundle>();
  // No pieces held: the test measures the jigsaw's layout, which must fit whatever the player has.
  b->setValue("frag", std::make_shared<module_drop::PBDropList>());
  pm().ShowPopup(PinTuPopup::kPath, b);
  Frames(2);
  auto* popup = Open<PinTuPopup>(PinTuPopup::kPath);
  ASSERT_NE(popup, nullptr);
  const engine::Transform* frame = popup->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  const engine::Transform* pieces = popup->_Frag->transform();
  using namespace prefab_kit::layout;
  // Overhang returns text describing what sticks out, so an empty string means the second fits
  // inside the first.
  EXPECT_EQ(Overhang(frame, pieces), "");
  for (const engine::Transform* other : {popup->_buttonClose->transform(), popup->_buttonFight->transform(),
                                         popup->_labelNotify->transform(), popup->_labelLeftTimes->transform()}) {
    EXPECT_FALSE(Overlap(pieces, other)) << other->gameObject()->name();
    EXPECT_EQ(Overhang(frame, other), "") << other->gameObject()->name();
  }
}

// The page's jigsaw lies on its button, below the map's band and, with the page shown 60 below
// the middle of the activity popup that holds it, above the screen's foot.
TEST_F(TripPage, TheJigsawLiesOnItsButtonBetweenTheMapAndTheScreensFoot) {
  constexpr float kPageBelowMiddle = 60;
  WhereGoMapPopup* page = OpenPage();
  ASSERT_NE(page, nullptr);
  Enter("battle_status { id: 240101 is_pass: 1 }", "props_list { props_info_id: 25001 props_num: 1 }");
  ASSERT_TRUE(page->_Frag->gameObject()->activeInHierarchy());
  using namespace prefab_kit::layout;
  const engine::Bounds pieces = Area(page->_Frag->transform());
  const engine::Transform* tap = page->_buttonPintu->transform();
  const auto* box = tap->gameObject()->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  // The button's place is brought into the root's space, the one the pieces' bounds are compared
  // in; the collider's size then gives the area that answers a tap.
  const engine::Vector3 at = tap->root()->InverseTransformPoint(tap->position());
  const engine::Bounds button(at, box->size);
  EXPECT_EQ(Overhang(button, pieces), "");
  const auto* band = page->transform()->Find("Band")->GetComponent<uikit::UIPanel>();
  EXPECT_FALSE(Overlap(pieces, ClipArea(band)));
  // The bounds are measured from the middle of the page, so the 60 it hangs lower is taken off
  // first. On a screen 1136 high the foot is at -568, and the lowest edge may be no lower than
  // -508.
  EXPECT_GE(pieces.min().y - kPageBelowMiddle, -static_cast<float>(engine::Screen::height()) / 2);
  EXPECT_GE(button.min().y - kPageBelowMiddle, -static_cast<float>(engine::Screen::height()) / 2);
}

// Leaving by the back key posts the status event with fragFinish false, so the page refreshes
// without being told that the picture was finished.
TEST_F(TripPage, LeavingTheFinishedNoticeRefreshesThePage) {
  net::BusRecorder status{{MsgID::WHEREGO_BATLLE_STATUS}};
  pm().ShowPopup(WheroGoFinishedPopup::kPath, nullptr);
  Frames(2);
  auto* notice = Open<WheroGoFinishedPopup>(WheroGoFinishedPopup::kPath);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->onBackKey());
  ASSERT_EQ(status.events.size(), 1u);
  // The bundle is read on the next line, so a missing one must stop the test here.
  ASSERT_NE(status.events[0].second, nullptr);
  EXPECT_FALSE(status.events[0].second->getValue<bool>("fragFinish"));
}

TEST_F(TripPage, ABattlesIntroductionShowsItsTalkAndSendsItsFight) {
  auto* intro = OpenIntro(240102);
  ASSERT_NE(intro, nullptr);
  EXPECT_EQ(Text(intro->mSubTitle), "The tea house");
  // Its own formation view, placed on the formation root.
  ASSERT_NE(intro->buZhenView(), nullptr);
  EXPECT_EQ(intro->buZhenView()->transform()->parent(), intro->buzhenRoot.get());
  // The view is attached under another root, and its scale must still be exactly 1 there.
  EXPECT_EQ(intro->buZhenView()->transform()->localScale(), engine::Vector3::one());
  // The battle's drop row, laid out one entry at x 0.
  ASSERT_EQ(intro->mDropItemRoot->childCount(), 1);
  EXPECT_EQ(intro->mDropItemRoot->GetChild(0)->localPosition().x, 0.0f);
  SentIds();
  intro->OnBattle();
  EXPECT_EQ(SentIds(), (std::vector<uint16_t>{15251}));
  // Here the back key closes the popup, unlike in the poem reader, where it is handled but leaves
  // it open.
  EXPECT_TRUE(intro->onBackKey());
  Frames(3);
  EXPECT_FALSE(IsOpen(FightIntroPopup::kPath));
}

// The formation's button sits between the other two inside the frame, captioned, and opens the line-up.
TEST_F(TripPage, TheIntroductionsFormationButtonOpensTheLineUp) {
  using namespace prefab_kit::layout;
  auto* intro = OpenIntro(240102);
  ASSERT_NE(intro, nullptr);
  engine::Transform* formation = intro->buzhenRoot.get();
  ASSERT_NE(formation, nullptr);
  const auto* caption = formation->gameObject()->GetComponentInChildren<uikit::UILabel>();
  ASSERT_NE(caption, nullptr);
  EXPECT_EQ(caption->text(), "Formation");
  const engine::Transform* frame = intro->transform()->Find("Frame");
  ASSERT_NE(frame, nullptr);
  for (const engine::Transform* button : {intro->buttonClose->transform(), formation, intro->buttonFight->transform()}) {
    EXPECT_EQ(Overhang(frame, button), "") << button->gameObject()->name();
    // Compares the three buttons with one another and leaves out a button against itself, which
    // would count as an overlap. A pair is checked in both orders.
    for (const engine::Transform* other : {intro->buttonClose->transform(), formation, intro->buttonFight->transform()})
      if (other != button) {
        EXPECT_FALSE(Overlap(button, other)) << button->gameObject()->name();
      }
  }
  EXPECT_TRUE(uikit::UITestDriver::Tap(formation->gameObject()));
  Frames(2);
  // Tapping the root itself opens the line-up, so the whole button answers and not just its
  // caption.
  EXPECT_TRUE(IsOpen(BuZhenPopup::kPath));
}

// Npc1 may hold a hero's id or a team's. 500001 has a row among the NPC heroes and gives one card;
// 3 is a row in npc_config and gives its leader 500002 first, then 500001.
TEST_F(TripPage, ABattlesIntroductionShowsTheNpcHeroesItsEnemyIdsStandFor) {
  struct Case {
    const char* name;
    int battle;
    std::vector<int> heroes;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      {"an NPC hero, as the trip's battles name them", 240102, {500001}, {"Guest in yellow"}},
      {"an NPC team: its heroes, the leader first", 240190, {500002, 500001}, {"Palace guard", "Guest in yellow"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so an error logged by one is not counted against the next.
    engine::LogCapture log;
    auto* intro = OpenIntro(c.battle);
    ASSERT_NE(intro, nullptr);
    // The count is asserted before the loop, which then can index the children without running
    // past the end.
    ASSERT_EQ(intro->mNpcRoot->childCount(), static_cast<int>(c.heroes.size()));
    for (size_t i = 0; i < c.heroes.size(); ++i) {
      const auto* item = intro->mNpcRoot->GetChild(static_cast<int>(i))->gameObject()->GetComponent<ItemCtrlBase>();
      ASSERT_NE(item, nullptr);
      const auto* card = dynamic_cast<const HeroCard*>(item->baseCard());
      ASSERT_NE(card, nullptr);
      EXPECT_EQ(card->npcId(), c.heroes[i]);
      EXPECT_EQ(card->CardName(), c.names[i]);
    }
    // The right cards alone would not show a failed lookup on the way: a team's id tried as a
    // hero's must not log an error either.
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "can not find this npcId"));
    // Closes this battle's popup so that the next case opens it anew with its own battleId.
    EXPECT_TRUE(intro->onBackKey());
    Frames(3);
  }
}

}  // namespace
