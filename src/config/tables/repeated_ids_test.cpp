// Whole-read tables whose rows repeat an id: the first row of the id is kept
// and listed once, whichever wrapper reads the table.
#include <functional>
#include <string>
#include <vector>

#include "config/config_test_support.h"
#include "config/tables/active_battle.h"
#include "config/tables/greeting_gift.h"
#include "config/tables/pvp.h"
#include "config/tables/vip.h"

namespace {

// Feeds small hand-written tables, each with one id on two rows, to five config wrappers and
// checks which row survives. A case pairs the rows with closures that ask its wrapper, so one loop
// can drive wrappers whose getters differ. For each case the loop clears the config state, packs
// the case's rows, opens the wrapper, compares the answers and lastly counts the reads of the
// table.
class RepeatedIdsTest : public WrapperTest {};

using Texts = std::vector<std::string>;

// The text of each entry of a list, in list order.
template <class List, class Text>
Texts Each(const List& list, Text text) {
  Texts out;
  for (const auto& entry : list) out.push_back(text(entry));
  return out;
}

TEST_F(RepeatedIdsTest, TheFirstRowOfAnIdIsKeptAndListedOnce) {
  struct Case {
    const char* wrapper;
    ConfigFile table;
    const char* rows;  // id 3 twice, "first" before "second", with another id between
    // Runs only after the loop has opened the wrapper; building the case list touches no table.
    std::function<Texts()> answers;  // the entries listed
    Texts expected;
    // Left out by cases with no lookup by id; the empty function then tests false and the loop
    // skips that check.
    std::function<std::string()> answerOf3 = nullptr;  // the entry of id 3, where it can be asked for
  };
  const Case cases[] = {
      {"PvpConfig", ConfigFile::pvp_config,
       R"(row { PvpType: 3 PvpName: "first" } row { PvpType: 1 PvpName: "other" } row { PvpType: 3 PvpName: "second" })",
       [this] { return Each(Proto<PvpConfig>().getAllPvpConfig(), [](const auto* row) { return row->pvpname(); }); },
       {"first", "other"},
       [this] {
         // A lost row gives "none", which fails the comparison with "first" instead of
         // dereferencing null.
         const auto* military = Proto<PvpConfig>().getPvpConfig(PvpType::Military);
         return military ? military->pvpname() : "none";
       }},
      {"ActiveBattleConfig", ConfigFile::active_battle_config,
       R"(row { ActiveBattleId: 3 ActiveBattleName: "first" } row { ActiveBattleId: 1 ActiveBattleName: "other" }
          row { ActiveBattleId: 3 ActiveBattleName: "second" })",
       [this] {
         return Each(Proto<ActiveBattleConfig>().getAllActiveBattleData(),
                     [](const auto* data) { return data->ActiveBattleName; });
       },
       {"first", "other"},
       [this] {
         const auto* three = Proto<ActiveBattleConfig>().getActiveBattleData(3);
         return three ? three->ActiveBattleName : "none";
       }},
      {"ActiveCoolpltaformBattleConfig", ConfigFile::active_coolpltaform_battle_config,
       R"(row { ActiveBattleId: 3 tipsTex: "first" } row { ActiveBattleId: 1 tipsTex: "other" }
          row { ActiveBattleId: 3 tipsTex: "second" })",
       [this] {
         return Each(Proto<ActiveCoolpltaformBattleConfig>().getAllAwardData(), [](const auto& data) { return data.TopTips; });
       },
       {"first", "other"}},
      {"QinganSpecialConfig", ConfigFile::qingan_special_config,
       R"(row { ItemId: 3 TargetId: 1 } row { ItemId: 4 TargetId: 1 } row { ItemId: 3 TargetId: 2 })",
       [this] {
         // Both targets are asked because the repeated item changes its target: if the second row
         // were kept or listed as well, "3 for 2" would turn up in the answer.
         Texts out;
         for (int target : {1, 2}) {
           for (const auto& gift : Proto<QinganSpecialConfig>().getGiftDatasById(target))
             out.push_back(std::to_string(gift.itemId) + " for " + std::to_string(gift.targetId));
         }
         return out;
       },
       {"3 for 1", "4 for 1"}},
      {"ChargeLogoConfig", ConfigFile::charge_logo_config,
       R"(row { ChargeAmount: 300 LogoPath: "first" } row { ChargeAmount: 100 LogoPath: "other" }
          row { ChargeAmount: 300 LogoPath: "second" })",
       [this] {
         // The lookup takes the first row whose amount is not below the one asked: 50 and 300 both
         // stop at the row of 300, and 301 is above every row.
         return Each(std::vector<int>{50, 300, 301}, [this](int amount) -> std::string {
           const auto* logo = Proto<ChargeLogoConfig>().getAllChargeLogoByChargeByAmount(amount);
           return logo ? logo->logopath() : "none";
         });
       },
       // Searched in table order: the kept row of 300 comes first.
       {"textures/chargebg/first", "textures/chargebg/first", "none"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrapper);
    // State and pack are both emptied before the new rows go in, so no case can answer from the
    // table of the one before.
    ConfigTestFolders::ResetConfigState();
    pack_ = {};
    AddRows(c.table, c.rows);
    Open({c.wrapper});
    EXPECT_EQ(c.answers(), c.expected);
    EXPECT_EQ(c.answers(), c.expected);  // and again, from what was kept
    if (c.answerOf3) {
      EXPECT_EQ(c.answerOf3(), "first");
    }
    // Still one read after the list was asked for twice and, in some cases, the single entry too.
    EXPECT_EQ(wholeReads(c.table), 1);
  }
}

}  // namespace
