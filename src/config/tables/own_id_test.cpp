// A row read under one key that carries another id answers the lookup, and is
// kept under the id it carries: asking for that id reads nothing.
#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "config/tables/active_battle.h"
#include "config/tables/award.h"
#include "config/tables/chat.h"
#include "config/tables/comic.h"
#include "config/tables/guide.h"
#include "config/tables/guild.h"
#include "config/tables/palace.h"
#include "config/tables/pvp.h"
#include "config/tables/qinqu.h"
#include "config/tables/story.h"
#include "config/tables/task.h"
#include "config/tables/vip.h"

namespace {

// Adds rows to a table chosen at run time, so that one loop can cover wrappers with unrelated row
// types. The table's catalogue entry supplies the message type.
class OwnIdTest : public WrapperTest {
 protected:
  // One row in text form under a key of the test's choice.
  void AddRowTextAt(ConfigFile table, const std::string& key, const std::string& text) {
    // A fatal assertion leaves only this helper, not the test that called it. The calling test
    // then goes on without the row and fails at its own checks.
    const ConfigTableInfo* info = FindConfigTable(table);
    ASSERT_TRUE(info);
    ASSERT_TRUE(info->hasRows());
    // The prototype creates an empty message of the table's own type, which the caller's text then
    // fills.
    std::unique_ptr<google::protobuf::Message> row(info->prototype()->New());
    // Parsing fails on a field name the row type does not have, so a misspelt id field is reported
    // here with its text, instead of giving a row whose id is 0.
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(text, row.get())) << text;
    AddRowAt(table, key, *row);
  }
};

TEST_F(OwnIdTest, ARowUnderAnotherKeyAnswersAndIsKeptUnderItsOwnId) {
  // Describes one wrapper under test: the name to open it by, its table, the row text and the
  // lookup to call. The lookups return different row types, so their results are reduced to plain
  // addresses, which is enough because only identity is compared.
  struct Case {
    const char* wrapper;
    ConfigFile table;
    const char* row;  // the row stored under key 5, carrying id 7
    std::function<const void*(int)> ask;
  };
  // The id field has a different name in nearly every table, so each row text spells out the one
  // its wrapper files rows under. Key 5 and id 7 are the same throughout, which lets the loop
  // below use fixed numbers.
  const Case cases[] = {
      {"TaskConfig", ConfigFile::task_config, "TaskId: 7",
       [this](int id) -> const void* { return Proto<TaskConfig>().getTaskConfigData(id); }},
      {"TaskDayConfig", ConfigFile::task_day_config, "dayId: 7",
       [this](int id) -> const void* { return Proto<TaskDayConfig>().getTaskDayData(id); }},
      {"NaughtyConfig", ConfigFile::naughty_config, "NaughtyId: 7",
       [this](int id) -> const void* { return Proto<NaughtyConfig>().getNaughtyConfig(id); }},
      {"ConcubineConfig", ConfigFile::concubine_config, "ConcubineId: 7",
       [this](int id) -> const void* { return Proto<ConcubineConfig>().getConbuneDataById(id); }},
      {"ConcubineEventConfig", ConfigFile::concubine_event_config, "EventId: 7",
       [this](int id) -> const void* { return Proto<ConcubineEventConfig>().getConbuneEventDataById(id); }},
      {"ComicTplConfig", ConfigFile::comic_TPL, "TplID: 7",
       [this](int id) -> const void* { return Proto<ComicTplConfig>().GetComicTpl(id); }},
      {"ComicCellConfig", ConfigFile::comic_cell, "ComicCell: 7",
       [this](int id) -> const void* { return Proto<ComicCellConfig>().GetComicCell(id); }},
      {"ComicNodeConfig", ConfigFile::comic_node, "NodeID: 7",
       [this](int id) -> const void* { return Proto<ComicNodeConfig>().GetComicNode(id); }},
      {"FairAwardConfigs", ConfigFile::fair_award_config, "awardType: 7",
       [this](int id) -> const void* { return Proto<FairAwardConfigs>().getAwardData(id); }},
      {"ActiveCodeErrorConfig", ConfigFile::active_code_error_config, "errorcode: 7",
       [this](int id) -> const void* { return Proto<ActiveCodeErrorConfig>().getErrorNotifyData(id); }},
      {"GuildConfig", ConfigFile::guild_config, "GuildLevel: 7",
       [this](int id) -> const void* { return Proto<GuildConfig>().GetGuildData(id); }},
      {"GuildLogConfig", ConfigFile::guild_log_config, "LogType: 7",
       [this](int id) -> const void* { return Proto<GuildLogConfig>().GetGuildLogData(id); }},
      {"ActiveBattleListConfig", ConfigFile::active_battle_list_config, "ActiveBattleListId: 7",
       [this](int id) -> const void* { return Proto<ActiveBattleListConfig>().getActiveBattleData(id); }},
      {"VIPRoleConfig", ConfigFile::vip_config, "ID: 7",
       [this](int id) -> const void* { return Proto<VIPRoleConfig>().getVIPRoleConfigData(id); }},
      {"OperaConfig", ConfigFile::opera_config, "OperaId: 7",
       [this](int id) -> const void* { return Proto<OperaConfig>().getOperaConfigData(id); }},
      {"HyperLinkConfig", ConfigFile::hyperlink_config, "LinkId: 7",
       [this](int id) -> const void* { return Proto<HyperLinkConfig>().GetLinkItem(id); }},
      {"BroadcastConfig", ConfigFile::broadcast_config, "ID: 7",
       [this](int id) -> const void* { return Proto<BroadcastConfig>().getBroadcastContent(id); }},
      {"GuideTalkNodeConfig", ConfigFile::guide_talk_node_config, "TalkId: 7",
       [this](int id) -> const void* { return Proto<GuideTalkNodeConfig>().GetGuideTalkNode(id); }},
      {"ImperialexamConfig", ConfigFile::imperialexam_config, "QuestionId: 7",
       [this](int id) -> const void* { return Proto<ImperialexamConfig>().getImperialexamConfigData(id); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapper);
    // Each case starts with an empty pack and opens only its own wrapper, so no answer can come
    // from an earlier case.
    ConfigTestFolders::ResetConfigState();
    pack_ = {};
    AddRowTextAt(c.table, "5", c.row);
    Open({c.wrapper});
    // Nothing is kept yet, so this call must go to the table. It finds the row under key 5, files
    // it under 7 and returns that entry.
    const void* five = c.ask(5);
    EXPECT_TRUE(five);
    EXPECT_EQ(lookups(c.table), 1);
    // Id 7 is answered from what was kept, with the same entry.
    EXPECT_EQ(c.ask(7), five);
    // The table has no row under key 7, so an answer with an unchanged count can only come from
    // the kept entry.
    EXPECT_EQ(lookups(c.table), 1);
    // Nothing is kept under 5: it is read again, and answers with the entry of 7.
    EXPECT_EQ(c.ask(5), five);
    // The second read of key 5 meets an entry already filed under 7. That entry is returned and
    // not replaced, so the pointer from the first call stays valid.
    EXPECT_EQ(lookups(c.table), 2);
    // A row whose id differs from its key is accepted quietly, with no error that mentions the
    // table.
    EXPECT_EQ(errorsLogged(ConfigFileName(c.table)), 0);
  }
}

// Covers the same rule for a key of two parts. Both parts differ from the row, 5 against 7 and 1
// against 2, so filing by either half of the requested key would make the second lookup miss.
TEST_F(OwnIdTest, ANodeUnderAnotherKeyIsKeptUnderItsOwnIdAndLevel) {
  AddRowTextAt(ConfigFile::qinqu_node_config, "5,1", "QinquNodeID: 7 Level: 2");
  Open({"QinquNodeConfig"});
  auto& nodes = Proto<QinquNodeConfig>();
  const config::DBQinquNode* node = nodes.GetQinquNode(5, 1);
  ASSERT_TRUE(node);
  // The row keeps the id it came with; it is not rewritten to the 5 that was asked for.
  EXPECT_EQ(node->qinqunodeid(), 7);
  EXPECT_EQ(nodes.GetQinquNode(7, 2), node);
  // One lookup for two calls: the request for node 7 at level 2 did not reach the table.
  EXPECT_EQ(lookups(ConfigFile::qinqu_node_config), 1);
}

}  // namespace
