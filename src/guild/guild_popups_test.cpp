// The guild's smaller popups: the notice editor's limits, the edict's timing
// and input lock, the apply limit's input rule, the last-online texts and the
// boss log's packed parameter.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "core/time_util.h"
#include "engine/atomic_file.h"
#include "engine/media_fixtures_test_support.h"
#include "government/module_government.pb.h"
#include "guild/government/government_popups.h"
#include "guild/guild_constant.h"
#include "guild/activities/guild_info_popups.h"
#include "guild/manage/guild_manage_popups.h"
#include "guild/manage/guild_notice_popup.h"
#include "config/config_test_support.h"
#include "engine/box_collider.h"
#include "prefab_kit/layout_test_support.h"
#include "guild/guild_prefabs.h"
#include "engine/screen.h"
#include "guild/boss/guild_boss_extras.h"
#include "guild/boss/guild_boss_popup.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_panel.h"
#include "player/model/player_data.h"
#include "social/social_test_support.h"

namespace {

// Sets up a scene with a small hero table, a rank table and short texts, so that the expected
// strings below can be written out in full.
class GuildPopupTest : public socialtest::Scene {
 protected:
  // The rank rows are a parameter so that a derived fixture can bring its own table. The default
  // has class 3 alone, which lets a test ask for a class without a row.
  explicit GuildPopupTest(
      const std::string& ranks =
          "row { ClassLevel: 3 ClassName: \"Minister\" MaleName: \" Lord\" FemaleName: \" Lady\" Glamour: 30 }\n") {
    AddRows(ConfigFile::hero_config, "row { HeroId: 101 HeroName: \"Li\" ResId: 501 Color: 4 Sex: 2 }\n");
    AddRows(ConfigFile::government_class_config, ranks);
    OpenTables();
    // The time texts are cut down to single letters, so an expected value such as "3h" shows the
    // number and the chosen unit.
    Texts("Guild_Notice_Too_Long=Too long\nCommon_Num1_Num2={0}/{1}\nGuild_Modify_Notice_Tip=Write it\n"
          "Guild_Online=Online\nGuild_TwoWeeksAgo=Long ago\nGuild_WeeksAgo=w\nGuild_DaysAgo=d\n"
          "Guild_HoursAgo=h\nGuild_Minute=m\nTrend_Up=up\nTrend_Down=down\n");
    GuildPrefabs::Register();
  }
  // The leading hero (101, a woman) at the team's first place.
  void LeadHero() {
    module_hero::PBHero hero;
    // The pack position 1 here must match the one in the team entry below: it is the link by which
    // the leading hero is found.
    hero.set_pack_pos(1);
    hero.mutable_base_info()->set_hero_id(101);
    AddHeroes({hero});
    module_hero::PBHeroTeam team;
    team.set_team_pos(0);
    team.set_pack_pos(1);
    SetTeam({team});
  }
  // Opens the editor on a guild whose current notice is the given text; an empty text stands for a
  // guild without one.
  GuildModifyNoticePopup* OpenNotice(const std::string& notice) {
    auto brief = std::make_shared<module_guild::PBGuildBriefInfo>();
    brief->set_guild_brief(notice);
    auto b = std::make_shared<Bundle>();
    b->setValue("guildBriefInfo", brief);
    return Show<GuildModifyNoticePopup>(GuildModifyNoticePopup::kPath, b);
  }
};

// The log's lines, the titles' window and the boss's awards lie on their scrolls, clear of the
// title and the rollers, however many there are.
TEST_F(GuildPopupTest, TheLogTheTitlesAndTheBossAwardsLieOnTheirScrolls) {
  auto logs = std::make_shared<module_guild::PBMsgGetGuildLogRes>();
  // Twelve entries make a long list, so the check covers more than a few rows that would fit
  // anyway.
  for (int i = 0; i < 12; ++i) {
    module_guild::PBGuildLog* log = logs->mutable_log_list()->add_log_list();
    log->set_role_name1("Lady Shu");
    log->set_log_type(2);
    log->set_log_time(1798200000 + i);
  }
  auto logBundle = std::make_shared<Bundle>();
  logBundle->setValue("res", logs);
  auto titles = std::make_shared<Bundle>();
  titles->setValue("guild_title", 3);
  titles->setValue("roleid", 20011);
  titles->setValue("rolename", std::string("Lady Shu"));
  auto awards = std::make_shared<Bundle>();
  awards->setValue("awardIds", std::vector<int>{1, 2, 3});
  std::vector<module_guild::PBGuildDamageRank> damages(12);
  for (size_t i = 0; i < damages.size(); ++i) {
    // The damage falls from 90000 to 79000 over the twelve ranks, so the unsigned subtraction
    // stays above zero.
    damages[i].set_damage(static_cast<int64_t>(90000 - i * 1000));
    damages[i].mutable_role_display()->set_role_name("Lady Shu");
  }
  auto ranks = std::make_shared<Bundle>();
  ranks->setValue("list", damages);
  // One entry per popup: how to open it and where its rows are to be found. A null window marks a
  // popup whose rows do not slide, for which the clipping check is left out.
  const struct {
    const char* path;
    BundlePtr bundle;
    const char* window;  // the clipping window the rows slide in, or none
    const char* row;     // the first row
  } rows[] = {
      {GuildLogPopup::kPath, logBundle, "List", "List/Content/GuildLogItem_0"},
      {GuildAppointPopup::kPath, titles, "Titles", "Titles/Content/GuildAppointItem_3"},
      {GuildBossAwardPreviewPopup::kPath, awards, nullptr, "Grid/GuildBossAwardPreviewItem_0"},
      {GuildBossRankPopup::kPath, ranks, "Slide/Rows", "Slide/Rows/Content/GuildBossRankItem_0"},
  };
  // The whole scroll, its rollers, title and close button, stands on the screen.
  const float halfW = static_cast<float>(engine::Screen::width()) / 2, halfH = static_cast<float>(engine::Screen::height()) / 2;
  // The bounds are centred on the origin and take a full size, hence the doubled halves.
  const engine::Bounds screen({0, 0, 0}, {2 * halfW, 2 * halfH, 0});
  for (const auto& row : rows) {
    SCOPED_TRACE(row.path);
    // The previous popup must be gone before the next one is shown, so that the last entry of
    // panelDatas() is the popup under test.
    pm().CloseAllPopups();
    Frames(2);
    pm().ShowPopup(row.path, row.bundle);
    Frames(3);
    ASSERT_FALSE(pm().panelDatas().empty());
    const engine::Transform* popup = pm().panelDatas().back()->gameObject()->transform();
    const engine::Transform* frame = popup->Find("Center/ScrollFrame(Clone)");
    ASSERT_NE(frame, nullptr);
    const engine::Transform* first = popup->Find(row.row);
    ASSERT_NE(first, nullptr);
    // The layout helpers answer with a text that describes what sticks out, so an empty string
    // means that the part lies where it should.
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, first), "");
    // A frame need not have all these parts; one that is not found is skipped.
    for (const char* part : {"bg", "top", "bottom", "btn_close"})
      if (const engine::Transform* t = frame->Find(part)) {
        EXPECT_EQ(prefab_kit::layout::Overhang(screen, prefab_kit::layout::Area(t)), "") << part;
      }
    if (!row.window) continue;
    const engine::Transform* window = popup->Find(row.window);
    ASSERT_NE(window, nullptr);
    const auto* clip = window->gameObject()->GetComponent<uikit::UIPanel>();
    ASSERT_NE(clip, nullptr);
    // The clipping window is held against the scroll's background, not the whole frame. Rows
    // sliding through it are then cut off before they reach the rollers.
    EXPECT_EQ(prefab_kit::layout::Overhang(prefab_kit::layout::Area(frame->Find("bg")), prefab_kit::layout::ClipArea(clip)),
              "");
  }
}

// Two limits work at once, a count of characters and a width in units. Wide text meets both at the
// same point, so each limit is also tested where the other one cannot be what stops the typing.
TEST_F(GuildPopupTest, TheNoticeTakesTwentyCharactersAndFortyUnits) {
  GuildModifyNoticePopup* p = OpenNotice("Old notice");
  ASSERT_NE(p, nullptr);
  ASSERT_NE(p->m_guildNotice, nullptr);
  EXPECT_EQ(p->m_guildNotice->defaultText(), "Old notice");
  // Typing stops at twenty characters.
  p->m_guildNotice->Insert("abcdefghijklmnopqrstuvwxyz");
  // Of the 26 letters the first twenty stay; the rest of the inserted text is dropped, not the
  // whole insertion.
  EXPECT_EQ(p->m_guildNotice->value(), "abcdefghijklmnopqrst");
  EXPECT_EQ(p->m_labelCharacter->text(), "20/20");
  EXPECT_EQ(p->m_labelCharacter->color(), (engine::Color{0, 1, 0, 1}));
  // Wide characters count two: typing stops once forty units are there.
  p->m_guildNotice->set_value("");
  p->m_guildNotice->Insert("\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab"
                           "\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab");
  // Twenty wide characters are also forty units, so this result alone does not tell which limit
  // stopped the typing.
  EXPECT_EQ(guild_text::Characters(p->m_guildNotice->value()), 20);
  // A limit of 0 switches the character count off, leaving the width as the only brake.
  p->m_guildNotice->characterLimit = 0;
  p->m_guildNotice->set_value("");
  p->m_guildNotice->Insert("\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab"
                           "\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab\u5bab");
  EXPECT_EQ(guild_text::WidthUnits(p->m_guildNotice->value()), 40);
  p->m_guildNotice->set_value("");
  p->m_guildNotice->Insert("abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ");
  // The 46 narrow characters count one unit each, so forty of them stay, twice as many as with
  // wide ones.
  EXPECT_EQ(guild_text::WidthUnits(p->m_guildNotice->value()), 40);
  // The character limit is put back before the sending is tested.
  p->m_guildNotice->characterLimit = GuildModifyNoticePopup::GUILD_LENGTH;
  // The unchanged notice is not sent; a new one is, and the popup closes.
  SentIds();
  p->m_guildNotice->set_value("Old notice");
  p->OnClickOk();
  // Confirming the text the popup was opened with sends nothing.
  EXPECT_TRUE(SentIds().empty());
  p->m_guildNotice->set_value("Tea at dawn");
  p->OnClickOk();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14103});
}

// With no notice to show, the field's default text is the Guild_Modify_Notice_Tip text.
TEST_F(GuildPopupTest, AGuildWithoutANoticeShowsTheHint) {
  GuildModifyNoticePopup* p = OpenNotice("");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_guildNotice->defaultText(), "Write it");
}

// Adds the two things the edict needs besides a leading hero: a class in the salary message and
// the picture files.
class EdictTest : public GuildPopupTest {
 protected:
  // The edict reads its class from the salary message, so setting governmentLevel would not do
  // here.
  void Salary(int level) {
    auto salary = std::make_shared<module_government::PBGovernmentClassSalary>();
    salary->mutable_government_class()->set_lvl(level);
    PlayerData::Instance().set_governmentClassSalary(salary);
  }
  // Writes both pictures as real PNG files where the loader looks for them. A test that does not
  // call this gets the edict with its pictures missing.
  void Pictures() {
    for (const char* name : {GovernmentUpPopup::kEdict, GovernmentUpPopup::kRoller})
      ASSERT_TRUE(engine::WriteFileAtomically(folders.data() / "Raw" / name, engine::media_fixtures::Png(460, 300)));
  }
};

TEST_F(EdictTest, TheEdictUnrollsOverHalfASecondAndTakesNoTapUntilThen) {
  Pictures();
  LeadHero();
  Salary(3);
  PlayerData::Instance().roleName = "Lady Wen";
  pm().ShowPopup(GovernmentUpPopup::kPath, nullptr);
  Frame(0.1f);
  GovernmentUpPopup* p = Open<GovernmentUpPopup>(GovernmentUpPopup::kPath);
  ASSERT_NE(p, nullptr);
  // Until the edict's picture has come and the 0.5 s opening has run, taps and the back key do nothing.
  int frames = 0;
  // The cap of 30 frames ends the loop even if the lock never opens; the upper bound checked below
  // then fails instead of the test hanging.
  while (p->isAniming() && frames < 30) {
    // A tap and the back key are tried in each frame of the opening. If either got through, the
    // popup would start to close and the check that it is still open would be at risk.
    p->OnOk();
    EXPECT_TRUE(p->onBackKey());
    Frame(0.05f);
    ++frames;
  }
  // "Minister" is the row of class 3, and "Lady" follows from the leading hero's Sex of 2.
  EXPECT_EQ(p->_className->text(), "Minister Lady");
  // At 0.05 s a frame the opening of 0.5 s takes ten frames. The upper bound of 14 leaves a few
  // more for the pictures to load.
  EXPECT_GE(frames, 10) << "the opening takes half a second";
  EXPECT_LE(frames, 14);
  EXPECT_TRUE(IsOpen(GovernmentUpPopup::kPath));
  // Unrolled, each roller holds an end of the edict.
  using prefab_kit::layout::Area;
  const engine::Bounds edict = Area(p->_bg->transform());
  for (const uikit::UITexture* roller : {p->_left.get(), p->_right.get()}) {
    const engine::Bounds r = Area(roller->transform());
    EXPECT_TRUE(prefab_kit::layout::Overlap(edict, r)) << roller->gameObject()->name();
    // Overlapping is not enough, since a roller lying in the middle of the edict would pass that
    // too. Each one must also reach past the left or the right edge.
    EXPECT_TRUE(r.min().x < edict.min().x || r.max().x > edict.max().x) << roller->gameObject()->name() << " at the end";
  }
  // Open: a tap starts the 0.2 s closing, after which the popup is gone.
  p->OnOk();
  // Half of the 0.2 s closing has run, so the popup must still be there; the next 0.4 s are more
  // than enough to finish it.
  Frame(0.1f);
  EXPECT_TRUE(IsOpen(GovernmentUpPopup::kPath));
  Frames(4, 0.1f);
  EXPECT_FALSE(IsOpen(GovernmentUpPopup::kPath));
}

// In both cases the opening never starts, so no tween ever unlocks the input. The popup has to
// unlock itself on these paths.
TEST_F(EdictTest, WithoutAClassRowOrAPictureTheEdictStillCloses) {
  struct Row {
    const char* name;
    bool pictures;
    int level;
  };
  // The case without pictures must come first, because the files written for the second case stay
  // on disk. Level 9 has no row in the fixture's table, which holds class 3 alone.
  for (const Row& r : {Row{"no picture", false, 3}, Row{"no class row", true, 9}}) {
    SCOPED_TRACE(r.name);
    if (r.pictures) Pictures();
    LeadHero();
    Salary(r.level);
    GovernmentUpPopup* p = Show<GovernmentUpPopup>(GovernmentUpPopup::kPath);
    ASSERT_NE(p, nullptr);
    Frames(3);
    // Three frames are enough for the failed load to be reported and the lock to be lifted.
    EXPECT_FALSE(p->isAniming());
    p->OnOk();
    Frames(5);
    EXPECT_FALSE(IsOpen(GovernmentUpPopup::kPath));
  }
}

// The shipped ranks: a title reads as its rank and, where it has one, its gendered name, apart.
std::string ShippedRanks() {
  std::ifstream in(ShippedConfigSources() / "government_class_config.txtpb", std::ios::binary);
  std::ostringstream table;
  table << in.rdbuf();
  // A file that cannot be opened yields an empty text, not an error, so it is reported here by
  // name before later checks fail for less obvious reasons.
  EXPECT_FALSE(table.str().empty()) << "the shipped rank table is not there";
  return table.str();
}

// The shipped table is read while the base constructor's argument is evaluated, so its rows are in
// place when that constructor opens the tables.
class ShippedRanksTest : public GuildPopupTest {
 protected:
  ShippedRanksTest() : GuildPopupTest(ShippedRanks()) {}
};

TEST_F(ShippedRanksTest, ARanksTitleNeverRunsItsWordsTogether) {
  // Finds a small letter directly followed by a capital: "ClerkMaid" matches at "kM", while "Clerk
  // Maid" does not.
  const std::regex glued("[a-z][A-Z]");
  for (int level = 1; level <= 3; ++level)
    for (Gender gender : {Gender::Male, Gender::Female}) {
      const std::string title = PlayerData::getGovernmentClassName(gender, level);
      EXPECT_FALSE(title.empty()) << level;
      EXPECT_FALSE(std::regex_search(title, glued)) << level << ": " << title;
      // The opposite mistake: a blank both in the table's name and in the joining would give two
      // in a row.
      EXPECT_EQ(title.find("  "), std::string::npos) << level << ": " << title;
    }
  LeadHero();
  // Level 2 has a next class in the shipped table, so both blocks are filled, with row 2 and row
  // 3.
  PlayerData::Instance().governmentLevel = 2;
  GovernmentPopup* p = Show<GovernmentPopup>(GovernmentPopup::kPath);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_curAttr->_attrName->text(), "Clerk Maid");
  EXPECT_EQ(p->_NextAttr->_attrName->text(), "Minister Lady");
  // Each bonus is captioned beside its figure.
  ShippedTexts();
  // The popup is opened again after the shipped texts are loaded, so that the captions are checked
  // with those and not with the fixture's short ones.
  GovernmentPopup* shipped = Show<GovernmentPopup>(GovernmentPopup::kPath);
  ASSERT_NE(shipped, nullptr);
  for (const char* row : {"Hp", "Att", "Def"}) {
    // A caption is found by its figure's name plus "Caption", for instance "HpCaption" next to
    // "Hp".
    const engine::Transform* caption = shipped->_curAttr->transform()->Find(std::string(row) + "Caption");
    ASSERT_NE(caption, nullptr) << row;
    EXPECT_FALSE(caption->GetComponent<uikit::UILabel>()->text().empty()) << row;
    const engine::Transform* figure = shipped->_curAttr->transform()->Find(row);
    ASSERT_NE(figure, nullptr) << row;
    EXPECT_FALSE(prefab_kit::layout::Overlap(caption, figure)) << row;
  }
}

// The tested results are 1 for a number of one to three digits, 0 for a plain "0" and -1 for text
// that is refused. A leading zero is refused even when the rest is a valid number, so "05" gives
// -1.
TEST(GuildApplyLimitRule, TheRequirementInput) {
  struct Row {
    const char* text;
    int want;
  };
  for (const Row& r : {Row{"5", 1}, Row{"999", 1}, Row{"0", 0}, Row{"05", -1}, Row{"00", -1}, Row{"", -1},
                       Row{"1000", -1}, Row{"1a", -1}, Row{"-1", -1}})
    EXPECT_EQ(GuildApplyLimitPopup::CheckInputNum(r.text), r.want) << r.text;
}

TEST_F(GuildPopupTest, TheLastOnlineText) {
  // The clock is set in milliseconds, while the logout times below are in seconds.
  TimeUtil::init(static_cast<int64_t>(1800000000) * 1000);
  const int64_t now = 1800000000;
  struct Row {
    int64_t logout;
    const char* want;
  };
  // The rows sit on the borders between units. At 59 s a member still counts as online, and 60 s
  // is the first minute. Twenty days are two whole weeks, but 21 days reach the third and read
  // "Long ago". A logout time of 0 also means online.
  for (const Row& r : {Row{0, "Online"}, Row{now - 59, "Online"}, Row{now - 60, "1m"}, Row{now - 3 * 3600, "3h"},
                       Row{now - 86400 * 6, "6d"}, Row{now - 86400 * 20, "2w"}, Row{now - 86400 * 21, "Long ago"}})
    EXPECT_EQ(GuildMemberManageItem::GetLogOutTime(r.logout), r.want) << r.logout;
}

TEST_F(GuildPopupTest, TheBossLogUnpacksItsParameter) {
  module_core::PBRoleGuildBase base;
  base.set_guild_name("Jade");
  PlayerData::Instance().guildBase = base;
  module_guild::PBGuildLog log;
  // Three numbers share one 64-bit value: 3 from bit 48 up, 7 from bit 32 up and 90000 in the low
  // 32 bits. The casts must come before the shifts, because a 32-bit int cannot be shifted that
  // far.
  log.set_param((static_cast<int64_t>(3) << 48) | (static_cast<int64_t>(7) << 32) | 90000);
  EXPECT_EQ(GuildLogItem::LogBossKilled("{0} {1} {2} {3} {4}", log), "Jade 2 7 up 3");
  // A parameter of 0 must still give a full line, with zeros and the "down" text, not an empty
  // one.
  log.set_param(0);
  EXPECT_EQ(GuildLogItem::LogBossKilled("{0} {1} {2} {3} {4}", log), "Jade 0 0 down 0");
}

}  // namespace

namespace {

TEST_F(GuildPopupTest, ThePickerSnapsToTheNearerRowAndNeverPassesItsEnds) {
  // The list is put together by hand, without a prefab, so the numbers below depend on nothing but
  // the row height set here.
  engine::GameObject* go = engine::GameObject::Create("Picker");
  auto* list = go->AddComponent<GovernmentPopupList>();
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->transform()->SetParent(go->transform());
  list->_root = root->transform();
  engine::GameObject* tpl = engine::GameObject::Create("Row");
  // The height of 40 puts the three rows at root positions 0, 40 and 80.
  tpl->AddComponent<engine::BoxCollider>()->size = {200, 40, 0};
  list->_item = tpl->AddComponent<GovernmentPopupListItem>();
  std::vector<std::string> picked;
  list->setData({"Commoner", "Clerk", "Minister"}, [&](GovernmentPopupListItem* item) { picked.push_back(item->ClassName()); });
  ASSERT_EQ(list->rows().size(), 3u);
  // setData itself reports the first row, before any gesture.
  EXPECT_EQ(picked, std::vector<std::string>{"Commoner"});
  list->onDrag(nullptr, {0, -30});
  EXPECT_EQ(root->transform()->localPosition().y, 0.0f) << "not above the first row";
  // 55 / 40 is 1.375, so the release goes back to row 1 at y = 40.
  list->onDrag(nullptr, {0, 55});
  list->onPress(nullptr, false);
  Frames(4);
  EXPECT_EQ(root->transform()->localPosition().y, 40.0f);
  EXPECT_EQ(picked.back(), "Clerk");
  list->onDrag(nullptr, {0, 45});
  // The drag before this one went from 40 to 85, already past the last row at 80, so these further
  // 10 are ignored.
  list->onDrag(nullptr, {0, 10});
  EXPECT_EQ(root->transform()->localPosition().y, 85.0f) << "the drag at the last row stops";
  list->onPress(nullptr, false);
  Frames(4);
  // 85 / 40 is 2.125, which rounds to row 2, the last one.
  EXPECT_EQ(picked.back(), "Minister");
  // Row 2 is the chosen one: a tap on row 1 leaves the picker open, and a tap on row 2 hides it.
  list->onItemClick(1);
  EXPECT_TRUE(go->activeSelf());
  list->onItemClick(2);
  EXPECT_FALSE(go->activeSelf());
}

}  // namespace

namespace {

// A release exactly half-way between two rows goes to the even row.
TEST_F(GuildPopupTest, ThePickerSendsAHalfRowToTheEvenRow) {
  engine::GameObject* go = engine::GameObject::Create("Picker");
  auto* list = go->AddComponent<GovernmentPopupList>();
  engine::GameObject* root = engine::GameObject::Create("Root");
  root->transform()->SetParent(go->transform());
  list->_root = root->transform();
  engine::GameObject* tpl = engine::GameObject::Create("Row");
  tpl->AddComponent<engine::BoxCollider>()->size = {200, 40, 0};
  list->_item = tpl->AddComponent<GovernmentPopupListItem>();
  std::vector<std::string> picked;
  list->setData({"Commoner", "Clerk", "Minister"}, [&](GovernmentPopupListItem* item) { picked.push_back(item->ClassName()); });
  // The drags build on each other, each starting where the last one came to rest. 20 is half a row
  // and goes to row 0; 60 is one and a half and goes to row 2 at 80. From there -60 leads to 20
  // and so to row 0 again, and 40 is exactly row 1.
  struct Row {
    float drag, rests;
    const char* row;
  } rows[] = {{20, 0, "Commoner"}, {60, 80, "Minister"}, {-60, 0, "Commoner"}, {40, 40, "Clerk"}};
  for (const Row& r : rows) {
    list->onDrag(nullptr, {0, r.drag});
    list->onPress(nullptr, false);
    // The snap must have finished before the next drag, or that drag would start from a position
    // in between.
    Frames(4);
    EXPECT_EQ(root->transform()->localPosition().y, r.rests) << r.drag;
    EXPECT_EQ(picked.back(), r.row) << r.drag;
  }
}

}  // namespace
