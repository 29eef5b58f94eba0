/*
 * Runs debug console words against a test UI and checks what they leave behind: popups with their
 * bags of values, posted messages, log lines, an alert or picture files. Tests of popups go
 * through Run, which executes a word, steps a few frames and reads the bag that the recording
 * panel kept. Tests of messages read the list that the fixture's handler fills, and tests of text
 * open a log capture just before the word. Panels, bags and messages stay until something clears
 * them, so a test that runs several words closes the popups or empties the list in between.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "battle_view/fight_data.h"
#include "campaign/stage_unlock_popup.h"
#include "config/config_test_support.h"
#include "config/tables/story.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "debug/console/debug_commands.h"
#include "debug/console/debug_hooks.h"
#include "engine/application.h"
#include "engine/debug.h"
#include "engine/font.h"
#include "engine/test_support.h"
#include "uikit/ui_label.h"
#include "uikit/ui_test_driver.h"
#include "hero/hero_select_popup.h"
#include "player/model/player_data.h"
#include "ui/panel_data.h"
#include "ui/ui_test_support.h"
#include "battle/module_battle.pb.h"

namespace {

// The fixture owns the command table and the message recorder. Its members are built before the
// constructor body runs, so the handler is ready when its address is given to the message manager.
class WordsTest : public uitest::UIFramework {
 protected:
  // Run can only read a bag from a RecordingPanel, so the path of a popup under test is registered
  // here or, as StoryWordTest does, in a derived constructor.
  WordsTest() {
    for (const char* path : {"panels/StoryComicPopup", "panels/HeroEvolutionPopup", "panels/HeroUpPopup",
                             "panels/QinpuContentPopup", "panels/TaskPopup", "panels/EquipResonatePopup",
                             "panels/EquipChangePopup", "panels/guild/GuildSeekPopup", "panels/BattleSweepResultPopup",
                             StageUnlockPopup::kPath, HeroSortPopup::kPath})
      uitest::RegisterPanel(path);
    commands.BuildRegistry();
    // One handler serves five message ids, so messages of different kinds land in one list in
    // order of arrival, and the stored id tells them apart.
    MsgManager::Instance().AddMsgHandler(MsgID::BASE_UI_TOP_ENTER, &events);
    for (int id : {MsgID::BASE_UI_TOP_EXIT, MsgID::BASE_UI_BOTTOM_ENTER, MsgID::BASE_UI_BOTTOM_EXIT,
                   MsgID::HERO_UPGRADE_POPUP_UP})
      MsgManager::Instance().AddMsgHandler(id, &events);
  }
  // These singletons outlive the fixture. Without the reset, values left by one word, such as the
  // star count the sweep word sets in FightData, would reach the next test.
  ~WordsTest() override {
    PlayerData::clearInstance();
    FightData::ResetInstance();
  }
  // The bag of the top popup after the word ran, or null when none opened.
  BundlePtr Run(const std::string& word, const std::vector<std::string>& args, const std::string& path) {
    // The word must report success even when its arguments do not convert; such a failure shows up
    // as a logged exception instead. EXPECT is used because a gtest ASSERT cannot return from a
    // function that has a result.
    EXPECT_TRUE(commands.executeCommand(word, args)) << word;
    Frames(3);
    const auto& panels = pm().panelDatas();
    // A single panel in the list counts as no popup. A popup left open from an earlier call with
    // the same path would pass this check, so callers close the old one before they run a word for
    // that path again.
    if (panels.size() < 2 || panels.back()->path() != path) return nullptr;
    // The pointer cast gives null for a panel of another type, so the caller sees a null bag and
    // not a crash.
    auto* panel = dynamic_cast<uitest::RecordingPanel*>(panels.back()->panelBase());
    return panel ? panel->initializedBundle : nullptr;
  }

  DebugCommands commands;
  // Nothing empties this list by itself; a test clears it before a word whose messages it wants to
  // count.
  std::vector<std::pair<int, BundlePtr>> posted;
  // Declared after the list it writes to, so it is built later and destroyed earlier than that
  // list.
  FuncMsgHandler events{[this](int id, const BundlePtr& b) { posted.emplace_back(id, b); }};
};

// One row is one word with its arguments, the popup path it must open and one integer expected in
// the bag. The three tasks rows show that the argument is compared whole and by case: "d" gives
// tab 2, while "D" and "dd" give tab 1. For weartoken only the first argument, the type, is
// checked.
TEST_F(WordsTest, ScreenWordsOpenTheirPopupsWithTheirBags) {
  const struct {
    const char* word;
    std::vector<std::string> args;
    const char* path;
    const char* key;
    int value;
  } rows[] = {
      {"comic", {}, "panels/StoryComicPopup", "triggerId", 1},
      {"cstg", {"7"}, "panels/StoryComicPopup", "triggerId", 7},
      {"heroEvo", {}, "panels/HeroEvolutionPopup", "teamPos", 0},
      {"HeroU", {}, "panels/HeroUpPopup", "teamPos", 1},
      {"qinpu", {"x"}, "panels/QinpuContentPopup", "qinquId", 0},
      {"tasks", {"d"}, "panels/TaskPopup", "tabIndex", 2},
      {"tasks", {"D"}, "panels/TaskPopup", "tabIndex", 1},
      {"tasks", {"dd"}, "panels/TaskPopup", "tabIndex", 1},
      {"resonate", {"3"}, "panels/EquipResonatePopup", "teamPos", 3},
      {"weartoken", {"2", "4"}, "panels/EquipChangePopup", "type", 2},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.word);
    // The rows "comic" and "cstg" open the same path. Without closing, a "cstg" that opened
    // nothing would be judged by the bag of "comic", with triggerId 1 where 7 is expected.
    pm().CloseAllPopups();
    Frames(3);
    BundlePtr bag = Run(row.word, row.args, row.path);
    ASSERT_TRUE(bag);
    EXPECT_EQ(bag->getValue<int>(row.key), row.value);
  }
}

// The story check hands the talk popup its story as the popup reads it (a shared story, as the
// story manager hands it), so the popup plays the talk's nodes; an unknown talk opens nothing.
class StoryWordTest : public WordsTest, protected ConfigTestFolders, protected ConfigTestTables {
 protected:
  // The row is added before the tables are read so that StoryConfig holds talk 7. Its ExternParam
  // [3, 4] is what the test finds again as the story's nodes.
  StoryWordTest() {
    uitest::RegisterPanel("panels/NpcTalkPopup");
    AddRows(ConfigFile::talk_config, "row { TalkId: 7 TriggerType: 2 TriggerValue: 101 ExternParam: [3, 4] }");
    ReadTables({WRAPPER_ENTRY(StoryConfig)});
  }
};

TEST_F(StoryWordTest, TheStoryWordHandsTheTalkPopupItsStoryAsThePopupReadsIt) {
  BundlePtr bag = Run("stest", {"7"}, "panels/NpcTalkPopup");
  ASSERT_TRUE(bag);
  // Checking the key first separates a bag without a story from a bag that holds a null one.
  ASSERT_TRUE(bag->contains("story"));
  const auto story = bag->getValue<std::shared_ptr<StoryData>>("story");
  ASSERT_TRUE(story);
  EXPECT_EQ(story->talkId, 7);
  EXPECT_EQ(story->nodes, (std::vector<int>{3, 4}));
  engine::LogCapture log;
  // The popup of talk 7 has to go first; otherwise Run("stest", {"8"}) would find it on top and
  // return its bag.
  pm().CloseAllPopups();
  Frames(3);
  EXPECT_FALSE(Run("stest", {"8"}, "panels/NpcTalkPopup"));
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Can not find the TalkId : 8"));
}

// Covers a bad first argument and a bad second one. Both errors are caught inside executeCommand
// and logged, one for each word, hence the count of 2.
TEST_F(WordsTest, AFailingConversionOpensNothing) {
  engine::LogCapture log;
  EXPECT_FALSE(Run("cstg", {"seven"}, "panels/StoryComicPopup"));
  EXPECT_FALSE(Run("wearequip", {"1", "x"}, "panels/EquipChangePopup"));
  EXPECT_EQ(log.Count(engine::LogType::Exception), 2);
}

// Run returns null both when no popup opened and when one opened without a bag. The result is
// therefore dropped, and the panel list is asked directly.
TEST_F(WordsTest, TheGuildWordOpensTheSearchForANonMember) {
  Run("guild", {}, "panels/guild/GuildSeekPopup");
  ASSERT_GE(pm().panelDatas().size(), 2u);
  EXPECT_EQ(pm().panelDatas().back()->path(), "panels/guild/GuildSeekPopup");
}

TEST_F(WordsTest, TheStageWordOpensTheUnlockPopupWithAQuietCallback) {
  BundlePtr bag = Run("newstage", {}, StageUnlockPopup::kPath);
  ASSERT_TRUE(bag);
  EXPECT_FALSE(bag->getValue<bool>("star_award"));
  auto onBack = bag->getValue<std::function<void()>>("on_back");
  // An empty std::function throws when called, so the callback is checked before it is run. The
  // call itself has no result to compare; it only has to return.
  ASSERT_TRUE(onBack);
  onBack();
}

TEST_F(WordsTest, TheSortWordOpensTheSortPopupAndLogsTheChoice) {
  BundlePtr bag = Run("sorttest", {"4"}, HeroSortPopup::kPath);
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->getValue<HeroSortType>("sort_by"), HeroSortType::Level);
  EXPECT_EQ(bag->getValue<HeroSortOrder>("sort_order"), HeroSortOrder::Decrease);
  auto onSort = bag->getValue<HeroSortPopup::HeroSortDelegate>("on_sort");
  ASSERT_TRUE(onSort);
  // The capture starts after the popup has opened, so the line found below can only come from the
  // callback.
  engine::LogCapture log;
  onSort(HeroSortType::Level, HeroSortOrder::Decrease);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "Level, Decrease"));
}

TEST_F(WordsTest, EventWordsPostTheirEventsOnly) {
  // An id of 0 marks a row that must post nothing. The arguments "4" and "-1" lie just outside the
  // range 0 to 3 on either side.
  const std::pair<const char*, int> rows[] = {{"0", MsgID::BASE_UI_TOP_ENTER},
                                              {"1", MsgID::BASE_UI_TOP_EXIT},
                                              {"2", MsgID::BASE_UI_BOTTOM_ENTER},
                                              {"3", MsgID::BASE_UI_BOTTOM_EXIT},
                                              {"4", 0},
                                              {"-1", 0}};
  for (auto [arg, id] : rows) {
    posted.clear();
    commands.executeCommand("baseuitest", {arg});
    if (id == 0) {
      EXPECT_TRUE(posted.empty()) << arg;
    } else {
      ASSERT_EQ(posted.size(), 1u) << arg;
      EXPECT_EQ(posted[0].first, id);
    }
  }
  posted.clear();
  commands.executeCommand("heroup", {"2"});
  // Only the five ids the fixture subscribed to can appear here; a message with another id would
  // go unseen.
  ASSERT_EQ(posted.size(), 1u);
  ASSERT_TRUE(posted[0].second);
  EXPECT_EQ(posted[0].second->getValue<int>("HeroPos"), 2);
  EXPECT_FALSE(posted[0].second->getValue<bool>("IsCirt"));
}

// The first row also fixes operator order: 1+2*3 must be 7, where plain left to right reading
// would give 9. An unfinished expression and an unknown name both end in the same warning.
TEST_F(WordsTest, ExpressionWordsLogTheirResultOrTheirOwnWarning) {
  const struct {
    const char* word;
    const char* arg;
    engine::LogType type;
    const char* text;
  } rows[] = {
      {"calc", "1+2*3", engine::LogType::Log, "calc : 1+2*3 = 7"},
      {"calc", "(1+", engine::LogType::Warning, "statement error : (1+"},
      {"calc", "hp*2", engine::LogType::Warning, "statement error : hp*2"},
      {"condition", "3>2", engine::LogType::Log, "condition : 3>2 : True"},
      {"condition", "3<2", engine::LogType::Log, "condition : 3<2 : False"},
      {"properity", "x", engine::LogType::Warning, "statement error : x"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.word) + " " + row.arg);
    engine::LogCapture log;
    commands.executeCommand(row.word, {row.arg});
    EXPECT_TRUE(log.Contains(row.type, row.text));
    // A bad expression has to be reported as a warning; an exception in the log fails the row even
    // if the warning is there too.
    EXPECT_EQ(log.Count(engine::LogType::Exception), 0);
  }
}

// A word that takes numbers after commas refuses a list that ends before it holds them all.
TEST_F(WordsTest, ANumberListEndingTooSoonIsRefused) {
  // The numbers travel inside one argument, separated by commas. One number is too few for
  // equip_refine, and two are still too few for equip_a.
  const struct {
    const char* word;
    const char* arg;
  } rows[] = {{"equip_refine", "5"}, {"equip_a", "1,2"}, {"equip_a", "7"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(std::string(row.word) + " " + row.arg);
    engine::LogCapture log;
    commands.executeCommand(row.word, {row.arg});
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "holds fewer than"));
  }
}

TEST_F(WordsTest, TheSweepWordBuildsIndependentSampleDrops) {
  BundlePtr bag = Run("battlesweep", {"3"}, "panels/BattleSweepResultPopup");
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->getValue<int>("battle_id"), 2011);
  const auto drops = bag->getValue<std::vector<module_battle::PBBattleDrop>>("drops");
  // The argument "3" asks for three drops. The sizes here and below are asserted, not just
  // expected, because the lines after them index into the lists.
  ASSERT_EQ(drops.size(), 3u);
  for (const auto& drop : drops) {
    ASSERT_EQ(drop.drop_list().props_list_size(), 12);
    EXPECT_EQ(drop.drop_list().props_list(0).props_id(), 14);
    // The amount is checked as a range, 1000 to 9999 with both ends allowed, and not as one value.
    EXPECT_GE(drop.drop_list().props_list(1).props_num(), 1000);
    EXPECT_LE(drop.drop_list().props_list(1).props_num(), 9999);
    EXPECT_EQ(drop.drop_list().props_list(11).props_info_id(), 12602);
    // No hero team: no hero details.
    EXPECT_EQ(drop.drop_detail().hero_detail_size(), 0);
  }
  EXPECT_EQ(FightData::Instance().Star, 3);
}

TEST_F(WordsTest, TheReloginAlertLogsOutThroughTheStartUpsHook) {
  int relogins = 0;
  // The hook keeps a reference to the local counter and lives in a shared object, so it is cleared
  // at the end of the test, before the counter goes away.
  DebugHooks::Get().relogin = [&relogins] { ++relogins; };
  commands.executeCommand("relogin", {});
  Frames(3);
  ASSERT_TRUE(pm().curAlert());
  engine::Transform* title = pm().curAlert()->transform()->Find("offset/TextTitle");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->gameObject()->GetComponent<uikit::UILabel>()->text(), "111");
  engine::Transform* ok = pm().curAlert()->transform()->Find("offset/ButtonOK");
  ASSERT_TRUE(ok);
  EXPECT_TRUE(uikit::UITestDriver::Tap(ok->gameObject()));
  Frames(3);
  // One tap must give exactly one call. If the word itself called the hook as well as the button,
  // the count would be 2.
  EXPECT_EQ(relogins, 1);
  DebugHooks::Get().relogin = nullptr;
}

TEST_F(WordsTest, TheFontDumpWritesAPictureOfEachDynamicFontInUse) {
  engine::TempFolder documents;
  // SetPaths replaces three paths at once, so the current ones are saved, two are passed back
  // unchanged, and the persistent path is restored at the end for later tests.
  const std::string data = engine::Application::dataPath();
  const std::string persistent = engine::Application::persistentDataPath();
  const std::string cache = engine::Application::temporaryCachePath();
  engine::Application::SetPaths(data, documents.path().string(), cache);
  // No label with a dynamic font yet: nothing is written.
  commands.executeCommand("fonttexture", {"shot"});
  EXPECT_FALSE(std::filesystem::exists(documents.path() / "shot_1.png"));
  engine::Font* font = engine::Font::Create("song");
  auto* first = engine::GameObject::Create("A")->AddComponent<uikit::UILabel>();
  first->set_trueTypeFont(font);
  auto* second = engine::GameObject::Create("B")->AddComponent<uikit::UILabel>();
  second->set_trueTypeFont(font);
  ASSERT_TRUE(font->texture());
  commands.executeCommand("fonttexture", {"shot"});
  // One font used twice: one picture.
  ASSERT_TRUE(std::filesystem::exists(documents.path() / "shot_1.png"));
  // The number in the file name counts pictures from 1, so a second dump of the shared font would
  // appear as shot_2.png.
  EXPECT_FALSE(std::filesystem::exists(documents.path() / "shot_2.png"));
  std::ifstream png(documents.path() / "shot_1.png", std::ios::binary);
  // A PNG file starts with the byte 0x89 and the letters PNG. If the file is shorter, the string
  // keeps zero bytes and the comparison fails.
  std::string head(4, '\0');
  png.read(head.data(), 4);
  EXPECT_EQ(head, "\x89PNG");
  // A name that is not a plain file name writes nothing, inside the folder or beside it.
  std::filesystem::create_directories(documents.path() / "docs");
  // The output folder moves one level down so that an escape stays visible inside the temporary
  // folder: "../x" would end up as x_1.png beside docs.
  engine::Application::SetPaths(data, (documents.path() / "docs").string(), cache);
  for (const char* name : {"../x", "a/b", "..", ".", "", "a\\b"}) {
    commands.executeCommand("fonttexture", {name});
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "x_1.png")) << name;
    EXPECT_FALSE(std::filesystem::exists(documents.path() / "docs" / "a")) << name;
  }
  // Counting what lies under docs catches files whose names the loop did not look for, such as
  // "._1.png" from the name ".".
  size_t written = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(documents.path() / "docs")) {
    (void)entry;
    ++written;
  }
  EXPECT_EQ(written, 0u);
  // The labels were created without a parent, so nothing else in this test removes them, and the
  // font would still count as in use.
  engine::Object::DestroyImmediate(first->gameObject());
  engine::Object::DestroyImmediate(second->gameObject());
  engine::Application::SetPaths(data, persistent, cache);
}

}  // namespace
