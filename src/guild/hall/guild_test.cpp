// The guild screens driven by the server's guild replies: the guild copy, the
// way out, the search popup's input rules and faulty rows, the boss fight and
// the damage rank.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/callbacks.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "engine/application.h"
#include "engine/atomic_file.h"
#include "engine/texture.h"
#include "engine/time.h"
#include "guild/boss/guild_boss_popup.h"
#include "guild/guild_constant.h"
#include "guild/hall/guild_member_page.h"
#include "guild/hall/guild_panel.h"
#include "guild/guild_prefabs.h"
#include "guild/seek/guild_seek_popup.h"
#include "player/model/player_data.h"
#include "prefab_kit/layout_test_support.h"
#include "social/social_test_support.h"
#include "ui/ui_test_support.h"
#include "world/scene_manager.h"

namespace {

// Remembers the bundles of the bus events it was given.
class BusRecorder : public IMsgHandler {
 public:
  // Keeps id and bundle in order of arrival, so a test can check how many events came as well as
  // what they carried.
  void HandleMessage(int msgID, const BundlePtr& bundle) override { seen.emplace_back(msgID, bundle); }
  std::vector<std::pair<int, BundlePtr>> seen;
};

// Builds one member entry in protobuf text format, ready to be joined with others by a space. The
// field name must be spelled as the message spells it. The name goes between quotes unescaped, so
// it may hold neither a quote nor a backslash.
std::string Member(int id, int position, int contribution, int level, const std::string& name) {
  return "memeber_list { contribution: " + std::to_string(contribution) + " guild_position: " + std::to_string(position) +
         " role_display { role_id: " + std::to_string(id) + " role_lvl: " + std::to_string(level) + " role_name: \"" +
         name + "\" face_id: 101 } }";
}

class GuildTest : public socialtest::Scene {
 protected:
  // Sets up the tables, texts, panels and player that the guild screens read, before a test sends
  // its first reply.
  GuildTest() {
    // The face_id 101 in the replies refers to this hero. The join test's 999 has no row here.
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 }\n");
    // EnterGuild's 1500 experience at level 2 lies between the 1000 and 3000 of these rows; the
    // building reply later reaches level 3 with 3100.
    AddRows(ConfigFile::guild_config, "row { GuildLevel: 1 GuildExp: 0 MemberLimit: 20 }\n"
                                      "row { GuildLevel: 2 GuildExp: 1000 MemberLimit: 25 }\n"
                                      "row { GuildLevel: 3 GuildExp: 3000 MemberLimit: 30 }\n");
    // Boss 1 leads to battle 60001, the id the boss fight test expects to find in the gate popup's
    // bundle.
    AddRows(ConfigFile::guild_boss_config,
            "row { bossId: 1 name: \"Bandit\" describe: \"d\" faceId: 50001 awardIds: [1] battleId: 60001 }\n");
    WrapperTest::Open({"ItemConfig", "HeroConfig", "ModuleUnlockConfig", "GovernmentClassConfig", "GuildConfig", "GuildBossConfig",
          "HeroResConfig", "VIPRoleConfig", "ActiveBattleConfig", "StageConfig", "BattleConfig"});
    // The guild screen changes scenes; the UI and the test's own objects outlive them.
    SceneManager::ResetForTests();
    for (const auto& root : engine::GameObject::SceneRoots()) engine::Object::DontDestroyOnLoad(root.get());
    // The checks compare whole strings, so these texts fix the expected results: Common_Percent
    // with 33 gives "33%", Guild_Build_Get_Contribution with 30 gives "+30".
    Texts("Guild_Search_Toast=Digits only\nGuild_Create_Too_Long=Too long\nGuild_Seek_Create=Name it\n"
          "Guild_Kicked=Removed\nGuild_Leader_Quit=No longer leader\nCommon_Percent={0}%\n"
          "Guild_Boss_RemainNum=Left {0}\nGuild_Boss_Refresh_time=Renew {0}\nRanks_Rank={0}\n"
          "Guild_Build_Get_Contribution=+{0}\nDrawCard_NotEnough_Diamond=Not enough gold\n"
          "Guild_Skke_Create_Tip=Found it?\n");
    GuildPrefabs::Register();
    // The main menu and the gate popup are plain recording panels here. They keep the bundle they
    // were opened with, which lets a test call the callbacks inside it by hand.
    uitest::RegisterPanel(GuildPanel::kMainMenu);
    uitest::RegisterPanel("panels/GateInfoPopup");
    // The player is role 10001, the same id as the first member of kThree, so the code that looks
    // up the own entry finds it.
    PlayerData::Instance().roleId = 10001;
    module_core::PBRoleGuildBase base;
    base.set_guild_id(31);
    base.set_position(1);
    PlayerData::Instance().guildBase = base;
  }

  // Resets the scene manager again, so that a scene entered by one test is not carried over to the
  // next.
  ~GuildTest() override { SceneManager::ResetForTests(); }

  // Sends the guild's details, which brings up the guild screen, and returns its panel, or null
  // when none came up; callers assert on that. The member_num of 3 is fixed and does not follow
  // the members passed in.
  GuildPanel* EnterGuild(const std::string& members) {
    Receive(14088, "guild_detail_info { brief_info { guild_id: 31 guild_name: \"Jade\" member_num: 3 guild_level: 2 "
                   "cur_guild_exp: 1500 guild_brief: \"Hi\" } member_list { " + members + " } }");
    Frames(6);
    // Looks through the open panels first, where the cast passes over those of other types, and
    // then falls back to the current scene's object.
    for (const auto& d : pm().panelDatas())
      if (auto* p = dynamic_cast<GuildPanel*>(d->panelBase())) return p;
    engine::GameObject* scene = pm().curScene();
    return scene ? scene->GetComponent<GuildPanel>() : nullptr;
  }

  // Keeps the order of the panel's own copy, so one comparison checks both who is in the list and
  // how it is sorted.
  static std::vector<int> Ids(const GuildPanel* p) {
    std::vector<int> ids;
    for (const auto& m : p->detailInfo()->member_list().memeber_list()) ids.push_back(m.role_display().role_id());
    return ids;
  }
  // Gives the role's position in the panel's copy, or -1 when the role is not in it.
  static int PositionOf(const GuildPanel* p, int roleId) {
    for (const auto& m : p->detailInfo()->member_list().memeber_list())
      if (m.role_display().role_id() == roleId) return m.guild_position();
    return -1;
  }
};

// The positions come as 1, 3, 2, out of order on purpose for the sort: by position the ids run
// 10001, 3, 2.
const std::string kThree =
    Member(10001, 1, 120, 36, "Wen") + " " + Member(2, 3, 40, 30, "Shu") + " " + Member(3, 2, 60, 33, "Qin");

// The members' list lies between the tabs and the buttons: four rows show whole, the fifth
// scrolls in under neither.
TEST_F(GuildTest, TheMembersListIsClippedBetweenTheTabsAndTheButtons) {
  // Five members, one more than the list has room for.
  GuildPanel* p = EnterGuild(kThree + " " + Member(4, 3, 40, 30, "Ann") + " " + Member(5, 3, 30, 30, "Lu"));
  ASSERT_NE(p, nullptr);
  p->ShowPage(true);
  Frames(1);
  GuildMemberPage* page = p->m_memberPage.get();
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->items().size(), 5u);
  const auto* list = page->transform()->Find("List")->GetComponent<uikit::UIPanel>();
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->clipping(), uikit::UIPanel::Clipping::None);
  // The area that is really drawn after clipping. The tabs and buttons are compared with this and
  // not with the full length of the rows, which may run on beneath them.
  const engine::Bounds shown = prefab_kit::layout::ClipArea(list);
  EXPECT_FALSE(prefab_kit::layout::Overlap(shown, prefab_kit::layout::Area(p->transform()->Find("Tabs"))));
  EXPECT_FALSE(prefab_kit::layout::Overlap(shown, prefab_kit::layout::Area(page->m_btnsGo->transform())));
  // Overhang gives an empty text for something wholly inside the area, so a failure prints what
  // sticks out along with the row's index.
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(prefab_kit::layout::Overhang(shown, prefab_kit::layout::Area(page->items()[i]->transform())), "") << i;
  // The fifth row has to stick out. Were it inside too, the four checks above would say nothing
  // about where the list is cut.
  EXPECT_NE(prefab_kit::layout::Overhang(shown, prefab_kit::layout::Area(page->items()[4]->transform())), "");
}

TEST_F(GuildTest, TheCopyFollowsEveryMemberReply) {
  // Ann matches Shu in position 3, contribution 40 and level 30, so the two end up side by side,
  // with the name deciding between them.
  GuildPanel* p = EnterGuild(kThree + " " + Member(4, 3, 40, 30, "Ann"));
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->detailInfo(), nullptr);
  EXPECT_EQ(p->playerPos(), 1);
  // Kick two members standing next to each other once sorted.
  Receive(14102, "manage_type: 1 role_position { position_list { role_id: 2 } position_list { role_id: 4 } }");
  Frames(1);
  // Taking out two neighbours in one reply shows up a removal loop that steps over the entry after
  // the one it has just erased.
  EXPECT_EQ(Ids(p), (std::vector<int>{10001, 3}));
  // Demotion: the whole list is replaced and sorted (position, contribution, level, name).
  Receive(14102, "manage_type: 2 member_list { " + Member(3, 3, 60, 33, "Qin") + " " + Member(10001, 1, 120, 36, "Wen") +
                     " " + Member(5, 3, 60, 33, "Ann") + " }");
  Frames(1);
  // Roles 5 and 3 are equal in position, contribution and level, so the name decides: Ann comes
  // before Qin. Role 10001 was sent second but leads with position 1.
  EXPECT_EQ(Ids(p), (std::vector<int>{10001, 5, 3}));
  // Hand-over of the leadership: replaced too.
  Receive(14102, "manage_type: 4 member_list { " + Member(10001, 3, 120, 36, "Wen") + " " + Member(3, 1, 60, 33, "Qin") +
                     " }");
  Frames(1);
  // Role 3 now holds position 1 and goes first, while 10001 drops to position 3 despite its higher
  // contribution of 120: position is compared first.
  EXPECT_EQ(Ids(p), (std::vector<int>{3, 10001}));
  // An appointment of a known and an unknown role: the known one changes, the other is logged.
  Receive(14116, "appoint_type: 0 member_list { position_list { role_id: 10001 guild_position: 2 } "
                 "position_list { role_id: 77 guild_position: 2 } }");
  Frames(1);
  EXPECT_EQ(PositionOf(p, 10001), 2);
  // Role 77 adds exactly one logged error and does not keep the known role in the same reply from
  // being changed.
  EXPECT_EQ(errorsLogged("dict.TryGetValue"), 1);
  // A building: the own contribution, the guild's level and experience.
  Receive(14098, "role_cur_contribution: 150 guild_cur_level: 3 cur_guild_exp: 3100");
  Frames(1);
  EXPECT_EQ(p->detailInfo()->brief_info().guild_level(), 3);
  EXPECT_EQ(p->detailInfo()->brief_info().cur_guild_exp(), 3100u);
  for (const auto& m : p->detailInfo()->member_list().memeber_list())
    if (m.role_display().role_id() == 10001) {
      // The reply carries the new total, which replaces the 120 held before; it is not added to
      // it.
      EXPECT_EQ(m.contribution(), 150);
    }
  // The toast shows the gain and not the total: 150 - 120 = 30.
  EXPECT_EQ(LastToast(), "+30");
}

TEST_F(GuildTest, ATitleReplyPostsTheRoleAndTheTitle) {
  BusRecorder bus;
  // The recorder hears this one event id, so the count of one below is not disturbed by other
  // traffic on the bus.
  MsgManager::Instance().AddMsgHandler(MsgID::GUILD_MEMBER_ITEM_RES, &bus);
  Receive(14126, "role_id: 3 guild_title: 5");
  Frames(1);
  ASSERT_EQ(bus.seen.size(), 1u);
  ASSERT_TRUE(bus.seen[0].second);
  EXPECT_EQ(bus.seen[0].second->getValue<int32_t>("roleid"), 3);
  EXPECT_EQ(bus.seen[0].second->getValue<int32_t>("guildtitle"), 5);
  // The listeners get the two values alone; the reply message itself is not put in the bundle
  // under "res".
  EXPECT_FALSE(bus.seen[0].second->contains("res"));
  // The manager was given the address of a local object, so it has to be taken off before the
  // object goes out of scope.
  MsgManager::Instance().RemoveMsgHandler(&bus);
}

// Runs three ways out of the guild through the same ending: the main menu is entered with a
// callback that opens the search popup.
TEST_F(GuildTest, LeavingOrBeingRemovedReturnsToTheMainMenuAndOffersTheSearch) {
  struct Row {
    const char* name;
    int position;
    bool kicked;
    const char* toast;
  };
  // The position goes into the player's own member entry. It chooses the toast on removal: 3 gives
  // "Removed", 1 gives "No longer leader".
  for (const Row& r : {Row{"quit", 3, false, ""}, Row{"kicked", 3, true, "Removed"},
                       Row{"leader removed", 1, true, "No longer leader"}}) {
    SCOPED_TRACE(r.name);
    GuildPanel* p = EnterGuild(Member(10001, r.position, 1, 1, "Wen") + " " + Member(2, 2, 1, 1, "Shu"));
    ASSERT_NE(p, nullptr);
    // Opened beforehand so that the removal has a popup to close; without it the check that the
    // popup is gone would pass by itself.
    pm().ShowPopup(GuildSeekPopup::kPath, nullptr);
    Frames(3);
    // A removal arrives as an event on the message bus, while quitting is answered by the server
    // with manage type 5.
    if (r.kicked) {
      MsgManager::Instance().SendMsg(MsgID::GUILD_KICKED);
      Frames(1);
      EXPECT_EQ(LastToast(), r.toast);
    } else {
      Receive(14102, "manage_type: 5");
    }
    Frames(12);
    EXPECT_EQ(pm().GetCurrentScenePath(), GuildPanel::kMainMenu);
    // Checked for a removal alone; the quit row makes no claim about popups that were already
    // open.
    if (r.kicked) {
      EXPECT_FALSE(IsOpen(GuildSeekPopup::kPath)) << "every popup closed";
    }
    auto* menu = pm().curScene() ? pm().curScene()->GetComponent<uitest::RecordingPanel>() : nullptr;
    ASSERT_NE(menu, nullptr);
    // The menu must have been opened with a bundle, as the offer to search travels in it as a
    // callback.
    ASSERT_TRUE(menu->initializedBundle);
    auto callback = menu->initializedBundle->getValue<FCallBack>("callback");
    ASSERT_TRUE(callback);
    // The recording menu does not run the callback itself, so the test does it in the menu's
    // place.
    callback();
    Frames(3);
    EXPECT_TRUE(IsOpen(GuildSeekPopup::kPath));
    // The next row starts by entering the guild again and must not find this row's search popup
    // still open.
    pm().CloseAllPopups();
    Frames(2);
  }
}

// Width and character count are two measures: a CJK character takes two units but is one
// character, so "a" with one of them gives 3 units and 2 characters.
TEST_F(GuildTest, TheIdAndNameInputsCountWidthAndCharacters) {
  struct Row {
    const char* text;
    int units;
    int chars;
  };
  for (const Row& r : {Row{"abc", 3, 3}, Row{"\u5bab\u5ef7", 4, 2}, Row{"a\u5bab", 3, 2}, Row{"", 0, 0}}) {
    EXPECT_EQ(guild_text::WidthUnits(r.text), r.units) << r.text;
    EXPECT_EQ(guild_text::Characters(r.text), r.chars) << r.text;
  }
  // Leading zeros and outer spaces are accepted, and the largest 32-bit value, 4294967295, still
  // fits.
  EXPECT_EQ(guild_text::ParseUInt("0012"), std::optional<uint32_t>(12));
  EXPECT_EQ(guild_text::ParseUInt(" 7 "), std::optional<uint32_t>(7));
  EXPECT_EQ(guild_text::ParseUInt("4294967295"), std::optional<uint32_t>(4294967295u));
  // One above the largest value is refused and does not wrap round to 0. A space between digits, a
  // sign, a letter or an empty text gives no number either.
  for (const char* bad : {"", "12a", "abc", "-1", "4294967296", "1 2"}) EXPECT_FALSE(guild_text::ParseUInt(bad)) << bad;
}

// Adds to the guild fixture what the tests of the search popup share: opening it, reaching its
// three pages and filling the join page.
class SeekTest : public GuildTest {
 protected:
  GuildSeekPopup* OpenSeek() {
    GuildSeekPopup* s = Show<GuildSeekPopup>(GuildSeekPopup::kPath);
    Frames(2);
    return s;
  }
  // Only the open page's tab is drawn lit.
  static void ExpectLit(GuildSeekPopup* s, const engine::Ref<engine::GameObject>& chosen) {
    // Compares both ways for each of the three tabs, so it fails when the chosen tab is dark as
    // well as when another one is lit.
    for (const engine::Ref<engine::GameObject>* tab : {&s->m_tabApply, &s->m_tabCreate, &s->m_tabSearch})
      EXPECT_EQ(prefab_kit::layout::LitTab(tab->get()), tab->get() == chosen.get()) << (*tab)->name();
  }
  // The join page's rows after the server's list of these guilds.
  const std::vector<engine::Ref<GuildBriefItem>>& JoinRows(GuildSeekPopup* s, const std::string& guilds) {
    // Takes the guild_list entries as protobuf text and wraps them in the reply. What it returns
    // is a reference, so the popup has to stay open while the rows are read.
    Receive(14084, "brief_list { " + guilds + " }");
    Frames(2);
    return s->m_pageJoin->GetComponent<PageJoinGuild>()->rows();
  }
  static PageSearchGuild* SearchPage(GuildSeekPopup* s) { return s->m_pageSearch->GetComponent<PageSearchGuild>(); }
  static PageCreateGuild* CreatePage(GuildSeekPopup* s) { return s->m_pageCreate->GetComponent<PageCreateGuild>(); }
};

// Covers the join page from its first request, through the rows it refuses, to the reordering
// after an application.
TEST_F(SeekTest, TheJoinPageAsksOnceAndDropsFaultyRowsClosingUpAt135) {
  GuildSeekPopup* s = OpenSeek();
  ASSERT_NE(s, nullptr);
  ExpectLit(s, s->m_tabApply);
  // Opening the popup sends the list request once. Reading the ids here also clears them for the
  // check at the end.
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14083});
  // Guild 2 has no members and guild 3 has a face without a hero row; these are the two faulty
  // entries among four.
  Receive(14084, "brief_list { guild_list { guild_id: 1 guild_name: \"A\" member_num: 5 guild_level: 1 role_display { face_id: 101 } } "
                 "guild_list { guild_id: 2 guild_name: \"Empty\" member_num: 0 guild_level: 1 role_display { face_id: 101 } } "
                 "guild_list { guild_id: 3 guild_name: \"NoFace\" member_num: 4 guild_level: 1 role_display { face_id: 999 } } "
                 "guild_list { guild_id: 4 guild_name: \"D\" member_num: 2 guild_level: 1 role_display { face_id: 101 } } }");
  Frames(2);
  auto* page = s->m_pageJoin->GetComponent<PageJoinGuild>();
  ASSERT_EQ(page->rows().size(), 2u);
  EXPECT_EQ(page->rows()[0]->m_labelName->text(), "A");
  EXPECT_EQ(page->rows()[1]->m_labelName->text(), "D");
  // Guild 4 came fourth but is placed as the second row, at 1 * -135. Had the dropped rows kept
  // their places it would stand at 3 * -135 = -405.
  EXPECT_EQ(page->rows()[1]->transform()->localPosition().y, -135.0f);
  // An application waiting for the answer moves the guild to the top with its withdraw button.
  Receive(14086, "join_type: 1 guild_id: 4 join_result: false");
  Frames(1);
  EXPECT_EQ(page->rows()[0]->m_labelName->text(), "D");
  EXPECT_TRUE(page->rows()[0]->m_btnCancelJoin->activeSelf());
  // Leaving and coming back to the tab asks for nothing more.
  s->SetTabIndex(GuildSeekPopup::TabIndex::Search);
  // Going to another tab and back shows the join page a second time, which must reuse the list it
  // already has.
  s->SetTabIndex(GuildSeekPopup::TabIndex::Apply);
  Frames(1);
  EXPECT_TRUE(SentIds().empty());
}

// A page its tab shows has its picture from the frame it shows on: none shows blank first.
TEST_F(SeekTest, ATabsPageShowsItsPictureAtOnce) {
  // Makes a small picture and writes it where the page's texture is looked for, so the load has a
  // real file to find.
  auto* tex = engine::Texture2D::Create(8, 8, engine::TextureFormat::RGBA32, false);
  ASSERT_TRUE(engine::WriteFileAtomically(std::filesystem::path(engine::Application::dataPath()) / "Raw" /
                                              "textures/heros/battle/battle_rongpin.png",
                                          tex->EncodeToPNG()));
  // The PNG bytes are on disk by now, and the texture they were encoded from is no longer needed.
  engine::Object::DestroyImmediate(tex);
  GuildSeekPopup* s = OpenSeek();
  ASSERT_NE(s, nullptr);
  // Loading goes on over several frames. The limit of 30 keeps the test from hanging when a load
  // does not finish; the checks below then fail instead.
  for (int i = 0; i < 30 && TextureLoader::pendingCount() > 0; ++i) Frame();
  s->SetTabIndex(GuildSeekPopup::TabIndex::Search);
  // No frame runs between the change of tab and this check, so a picture that arrives one frame
  // late counts as missing.
  EXPECT_NE(SearchPage(s)->m_npcTex->mainTexture(), nullptr);
  s->SetTabIndex(GuildSeekPopup::TabIndex::Create);
  EXPECT_NE(CreatePage(s)->m_npcTex->mainTexture(), nullptr);
}

// Each text of a guild's row stands inside the row and clear of its buttons.
TEST_F(SeekTest, ARowsTextsStayInsideItAndOffItsButtons) {
  ShippedTexts();
  GuildSeekPopup* s = OpenSeek();
  ASSERT_NE(s, nullptr);
  // Uses long values, with a two-digit level and member count and a five-digit power, since short
  // ones could fit even in a row laid out too tightly.
  const auto& rows = JoinRows(s, "guild_list { guild_id: 1 guild_name: \"Lotus Pavilion\" member_num: 25 guild_level: 12 "
                                 "need_role_power: 10000 guild_brief: \"All are welcome\" role_display { face_id: 101 } }");
  ASSERT_EQ(rows.size(), 1u);
  GuildBriefItem* row = rows[0].get();
  engine::Transform* ground = row->transform()->Find("Background");
  ASSERT_NE(ground, nullptr);
  const engine::Ref<uikit::UILabel> texts[] = {row->m_labelName, row->m_level, row->m_labelNum, row->m_guildInfo,
                                               row->m_PowerLimit};
  for (const auto& label : texts) {
    ASSERT_NE(label, nullptr);
    SCOPED_TRACE(label->gameObject()->name());
    EXPECT_EQ(prefab_kit::layout::Overhang(ground, label->transform()), "");
    EXPECT_FALSE(prefab_kit::layout::Overlap(label->transform(), row->m_btnJoinGuild->transform()));
  }
  // An empty label takes up no room and could pass the checks above, so the power limit must
  // really show a text.
  EXPECT_NE(row->m_PowerLimit->text(), "");
}

// A guild takes an application from a player whose power reaches its limit; below it a toast says no.
TEST_F(SeekTest, AnApplicationNeedsThePowerTheGuildAsks) {
  GuildSeekPopup* s = OpenSeek();
  ASSERT_NE(s, nullptr);
  Receive(14084, "brief_list { guild_list { guild_id: 1 guild_name: \"A\" member_num: 5 guild_level: 1 "
                 "need_role_power: 5000 role_display { face_id: 101 } } }");
  Frames(2);
  auto* page = s->m_pageJoin->GetComponent<PageJoinGuild>();
  ASSERT_EQ(page->rows().size(), 1u);
  struct Row {
    int32_t power;
    bool applies;
  };
  // 5000 is exactly the limit and is enough, 4999 is one short, and 9000 shows that the refusal
  // before it leaves no trace.
  for (const Row r : {Row{5000, true}, Row{4999, false}, Row{9000, true}}) {
    SCOPED_TRACE(r.power);
    PlayerData::Instance().power = r.power;
    // Drops the ids sent so far, so that the size checked below counts this click's request alone.
    SentIds();
    const size_t toasts = Toasts();
    page->rows()[0]->OnClickJoinGuild();
    Frames(2);
    EXPECT_EQ(SentIds().size(), r.applies ? 1u : 0u);
    // A click gives either a request or a toast: the toast count must rise exactly when nothing
    // may be sent.
    EXPECT_EQ(Toasts() > toasts, !r.applies);
  }
}

TEST_F(SeekTest, TheSearchReadsDigitsAndRefusesTypingPastTwelveUnits) {
  GuildSeekPopup* s = OpenSeek();
  ASSERT_NE(s, nullptr);
  s->SetTabIndex(GuildSeekPopup::TabIndex::Search);
  Frames(2);
  ExpectLit(s, s->m_tabSearch);
  // Throws away the list request that opening the popup has sent.
  SentIds();
  PageSearchGuild* page = SearchPage(s);
  ASSERT_NE(page, nullptr);
  // Insert acts as typing and passes through the input's rules, whereas set_value is used here to
  // put a starting text in place.
  page->m_guildID->Insert("0012");
  page->OnClickSearch();
  ASSERT_EQ(world.peer->frames().empty(), false);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14113});
  // The body must carry the number 12, so the leading zeros are gone before the request is built.
  // The peer still holds its frames after SentIds has reported their ids.
  EXPECT_EQ(world.peer->frames().back().body, [] {
    module_guild::PBMsgSearchGuildReq req;
    req.set_guild_id(12);
    return req.SerializeAsString();
  }());
  page->m_guildID->set_value("");
  page->m_guildID->Insert("12a");
  page->OnClickSearch();
  // A letter among the digits stops the search before a request is made, and the player gets the
  // toast instead.
  EXPECT_TRUE(SentIds().empty());
  EXPECT_EQ(LastToast(), "Digits only");
  // The minus sign never goes in; twelve units are the most, a CJK character counting two.
  page->m_guildID->set_value("");
  page->m_guildID->Insert("-1");
  // Just the sign is dropped: the digit typed with it still goes in.
  EXPECT_EQ(page->m_guildID->value(), "1");
  // Turns the limit by character count off, so that it is the width that stops the typing below.
  page->m_guildID->characterLimit = 0;
  page->m_guildID->set_value("");
  page->m_guildID->Insert("\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab");
  // Seven characters of two units would make 14; the seventh is refused and six remain, 6 * 2 =
  // 12.
  EXPECT_EQ(guild_text::WidthUnits(page->m_guildID->value()), 12);
  page->m_guildID->set_value("12345678901");
  page->m_guildID->Insert("23");
  // Eleven digits leave room for one more: the "2" goes in and the "3" does not, so an insertion
  // can be taken in part.
  EXPECT_EQ(page->m_guildID->value(), "123456789012");
}

// Checks both edges: six characters pass and seven do not, 1000 gold is enough and 999 is not.
TEST_F(SeekTest, ANameOfSixIsAskedAboutSevenRefusedAndGoldDecides) {
  struct Row {
    const char* name;
    int gold;
    const char* toast;
    const char* alert;  // the alert's text, empty when none
  };
  // The long and the empty name come with 5000 gold, so their toasts cannot be due to the price.
  // The two rows of "abcdef" differ in gold alone.
  for (const Row& r : {Row{"abcdef", 1000, "", "Found it?"}, Row{"abcdefg", 5000, "Too long", ""},
                       Row{"abcdef", 999, "", "Not enough gold"}, Row{"", 5000, "Name it", ""}}) {
    SCOPED_TRACE(std::string(r.name) + " " + std::to_string(r.gold));
    PlayerData::Instance().gold = r.gold;
    GuildSeekPopup* s = OpenSeek();
    ASSERT_NE(s, nullptr);
    s->SetTabIndex(GuildSeekPopup::TabIndex::Create);
    Frames(2);
    PageCreateGuild* page = CreatePage(s);
    ASSERT_NE(page, nullptr);
    page->mGuildName->set_value(r.name);
    const size_t toasts = Toasts();
    page->OnClickCreate();
    Frames(2);
    if (*r.toast) {
      EXPECT_EQ(LastToast(), r.toast);
    } else {
      // Compares the count, because LastToast could still return the text of an earlier row.
      EXPECT_EQ(Toasts(), toasts);
    }
    // Stays empty when no alert is open, which is what the rows that end in a toast expect.
    std::string alertText;
    if (engine::GameObject* alert = pm().curAlert())
      if (engine::Transform* t = alert->transform()->Find("offset/TextContent"))
        alertText = t->GetComponent<uikit::UILabel>()->text();
    EXPECT_EQ(alertText, r.alert);
    // The alert is closed by a call of its own before the popups, so the next row cannot read this
    // row's text.
    if (engine::GameObject* alert = pm().curAlert()) pm().CloseAlert(alert);
    pm().CloseAllPopups();
    Frames(2);
  }
}

// Follows one fight from the boss popup through the gate popup and the server's reply to the event
// that starts the replay, then back to the popup's own display.
TEST_F(GuildTest, TheBossFightStartsTheReplayOfTypeSixWithTheReplyForTheWinPopup) {
  BusRecorder fights;
  MsgManager::Instance().AddMsgHandler(MsgID::FIGHT_START, &fights);
  Receive(14118, "cur_hp: 1 max_hp: 3 boss_id: 1 remain_num: 2 next_reset_time: 3725");
  Frames(3);
  auto* boss = Open<GuildBossPopup>(GuildBossPopup::kPath);
  ASSERT_NE(boss, nullptr);
  // 1 of 3 hit points is 33.3 percent, shown without a fraction.
  EXPECT_EQ(boss->m_bloodLb->text(), "33%");
  // 3725 seconds are 3600 + 120 + 5, that is one hour, two minutes and five seconds.
  EXPECT_EQ(boss->_refreshTime->text(), "Renew 01:02:05");
  EXPECT_TRUE(boss->m_btnBossSet->activeSelf());
  EXPECT_FALSE(boss->m_btnBossPreview->activeSelf());
  boss->OnPromiseBtnClick();
  Frames(4);
  auto* gate = Open<uitest::RecordingPanel>("panels/GateInfoPopup");
  ASSERT_NE(gate, nullptr);
  ASSERT_TRUE(gate->initializedBundle);
  EXPECT_EQ(gate->initializedBundle->getValue<int>("BattleId"), 60001);
  // Clears the ids, so the check after fightCall sees the fight request alone.
  SentIds();
  // Stands in for the player's confirmation in the gate popup: the function from the bundle is
  // called with the battle id and must send the request.
  gate->initializedBundle->getValue<std::function<void(int)>>("fightCall")(60001);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14123});
  Receive(14124, "fight_report { report_id: 1 report { fight_result: 1 } } remain_num: 1 boss_cur_hp: 0 damage: 700");
  Frames(1);
  ASSERT_EQ(fights.seen.size(), 1u);
  // A reference into the recorder's vector, which may move its elements when another event is
  // added; use it before further events are recorded.
  const BundlePtr& b = fights.seen[0].second;
  ASSERT_TRUE(b);
  EXPECT_EQ(b->getValue<int32_t>("fightType"), 6);
  EXPECT_FALSE(b->getValue<bool>("isReplay"));
  EXPECT_TRUE(b->contains("report"));
  // The whole reply travels in the bundle as a shared pointer, and it has to be read back with the
  // type it was stored as.
  auto res = b->getValue<std::shared_ptr<module_guild::PBMsgGuildFightRes>>("res");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->damage(), 700);
  // The dead boss: no fight button, no count, the killed text.
  EXPECT_EQ(boss->remainNum(), 1);
  // One attempt is left, yet the button is hidden: a boss at 0 hit points outweighs the remaining
  // count.
  EXPECT_FALSE(boss->m_btnFight->activeSelf());
  EXPECT_TRUE(boss->killedTxt->gameObject()->activeSelf());
  // Bought fights show even after none were left.
  Receive(14134, "fight_num: 3");
  Frames(1);
  // The number in the reply replaces the count and is not added to it: after 1 left, fight_num 3
  // shows 3 and not 4.
  EXPECT_EQ(boss->remainNumTxt->text(), "Left 3");
  MsgManager::Instance().RemoveMsgHandler(&fights);
}

// The boss's fight button leads to the fight's popup while attempts are left, and to nothing without.
TEST_F(GuildTest, TheBossIsFoughtOnlyWithAttemptsLeft) {
  for (const int left : {1, 0}) {
    SCOPED_TRACE(left);
    // Each round sends a fresh status, so the second one reaches the popup with 0 attempts
    // whatever the first left behind.
    Receive(14118, "cur_hp: 1 max_hp: 3 boss_id: 1 remain_num: " + std::to_string(left) + " next_reset_time: 3725");
    Frames(3);
    auto* boss = Open<GuildBossPopup>(GuildBossPopup::kPath);
    ASSERT_NE(boss, nullptr);
    boss->OnPromiseBtnClick();
    Frames(4);
    EXPECT_EQ(IsOpen("panels/GateInfoPopup"), left > 0);
    // Closes the gate popup of the first round; left open, it would make the second round's check
    // fail.
    pm().CloseAllPopups();
    Frames(3);
  }
}

TEST_F(GuildTest, TheDamageRankPagesByTen) {
  std::string ranks;
  // 25 entries fill two pages of ten and a last one of five. The damage falls from 1000 to 976, so
  // the entries arrive already in rank order.
  for (int i = 0; i < 25; ++i)
    ranks += "rank_list { damage: " + std::to_string(1000 - i) + " role_display { role_id: " + std::to_string(100 + i) +
             " role_name: \"R" + std::to_string(i + 1) + "\" } } ";
  Receive(14120, ranks);
  Frames(3);
  auto* rank = Open<GuildBossRankPopup>(GuildBossRankPopup::kPath);
  ASSERT_NE(rank, nullptr);
  // Collects the rank labels of the visible rows, since rows without an entry on the current page
  // may still exist but be switched off.
  auto shown = [&] {
    std::vector<std::string> r;
    for (const auto& row : rank->rows())
      if (row->gameObject()->activeSelf()) r.push_back(row->mLabelRank->text());
    return r;
  };
  EXPECT_EQ(shown().size(), 10u);
  EXPECT_EQ(shown().front(), "1");
  EXPECT_TRUE(rank->mBtnNext->activeSelf());
  EXPECT_FALSE(rank->mBtnPreview->activeSelf());
  rank->onClickNext();
  Frames(6);
  // Pages are counted from 1, so one step forward gives 2, and the first rank shown is 11.
  EXPECT_EQ(rank->curIndex(), 2);
  EXPECT_EQ(shown().front(), "11");
  EXPECT_TRUE(rank->mBtnNext->activeSelf() && rank->mBtnPreview->activeSelf());
  rank->onClickNext();
  Frames(6);
  // Five entries remain for the last page. The whole list is compared, so a row left visible from
  // the page before would show up as a sixth.
  EXPECT_EQ(shown(), (std::vector<std::string>{"21", "22", "23", "24", "25"}));
  EXPECT_FALSE(rank->mBtnNext->activeSelf());
  // An empty rank opens nothing.
  pm().CloseAllPopups();
  Frames(2);
  Receive(14120, "");
  Frames(3);
  EXPECT_FALSE(IsOpen(GuildBossRankPopup::kPath));
  // An empty rank is reported in the log, once, besides opening no popup.
  EXPECT_EQ(errorsLogged(" the Damage Show is Error"), 1);
}

}  // namespace

namespace {

// The seconds to a server time are rounded to the nearest second, an exact half to the even one, then 2 are added.
TEST(GuildBossCooldownTest, HalfSecondsGoToTheEvenSecond) {
  // Puts the clocks back in its destructor, so this also happens when the test is left early. Both
  // are shared by the whole process, and this test has no fixture to reset them.
  struct Restore {
    ~Restore() {
      engine::WallClock::UseRealClock();
      TimeUtil::Reset();
    }
  } restore;
  // Stops the wall clock, so that no time passes between setting the server time and reading the
  // countdown, and the half seconds stay exact.
  engine::WallClock::SetFixedUtcMs(engine::WallClock::NowUtcMs());
  constexpr int kBase = 1800000000;
  // From base + 0.5 s: to base + 3 it is 2.5, rounded to 2, giving 4; to base + 4 it is 3.5,
  // rounded to 4, giving 6; to base + 2 it is 1.5, rounded to 2, giving 4. From base + 0.499 it is
  // 2.501, rounded to 3, giving 5. A time 5 seconds past gives 0 and not -3.
  struct Row {
    int64_t nowMs;
    int time, seconds;
  } rows[] = {{int64_t{kBase} * 1000 + 500, kBase + 3, 4},  {int64_t{kBase} * 1000 + 500, kBase + 4, 6},
              {int64_t{kBase} * 1000 + 500, kBase + 2, 4},  {int64_t{kBase} * 1000 + 499, kBase + 3, 5},
              {int64_t{kBase} * 1000, kBase - 5, 0}};
  for (const Row& r : rows) {
    // Sets the server time in milliseconds, while the time handed to getCDTime is in seconds.
    TimeUtil::init(r.nowMs);
    EXPECT_EQ(GuildBossPopup::getCDTime(r.time), r.seconds) << r.nowMs << " " << r.time;
  }
}

}  // namespace
