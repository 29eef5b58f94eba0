// The shipped text table has a text for every key the client looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_util.h"
#include "net/net_state.h"

namespace {

std::filesystem::path SourceDir() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  return source ? source : ".";
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The first argument of each LanguageUtil::Get( (or a frame's SetTitleKey(, which looks
// its key up) on a line, up to its comma or closing parenthesis at the call's own level.
std::vector<std::string> FirstArguments(const std::string& line) {
  std::vector<std::string> args;
  for (const std::string_view call : {std::string_view("LanguageUtil::Get("), std::string_view("SetTitleKey(")}) {
    for (size_t at = line.find(call); at != std::string::npos; at = line.find(call, at + 1)) {
      std::string arg;
      int depth = 0;
      bool quoted = false;
      for (size_t i = at + call.size(); i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
          if (c == '\\' && i + 1 < line.size()) {
            arg += c;
            arg += line[++i];
            continue;
          }
          if (c == '"') quoted = false;
        } else if (c == '"') {
          quoted = true;
        } else if (c == '(' || c == '[' || c == '{') {
          ++depth;
        } else if (c == ')' || c == ']' || c == '}' || c == ',') {
          if (depth == 0) break;
          if (c != ',') --depth;
        }
        arg += c;
      }
      args.push_back(arg);
    }
  }
  return args;
}

// Keys written out in the code: every literal of a LanguageUtil::Get's first
// argument ("key", or keys chosen in an expression: cond ? "a" : "b"),
// comments left out. A literal that something is added to ("prefix" + n, or
// std::string("prefix") + n) is no key of its own.
std::set<std::string> KeysInCode() {
  static const std::regex literal(R"re((\+\s*)?"([^"]+)"(\s*\)?\s*\+)?)re");
  std::set<std::string> keys;
  for (const char* folder : {"src", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(SourceDir() / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.find("_test.") != std::string::npos) continue;
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      // One text of the file's code, its lines joined: a call's key may stand on the line after it.
      std::istringstream lines(ReadFile(entry.path()));
      std::string code;
      for (std::string line; std::getline(lines, line);) {
        if (const size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        code += line;
        code += ' ';
      }
      for (const std::string& arg : FirstArguments(code)) {
        for (std::sregex_iterator it(arg.begin(), arg.end(), literal), end; it != end; ++it) {
          if (!(*it)[1].matched && !(*it)[3].matched) keys.insert((*it)[2]);
        }
      }
    }
  }
  return keys;
}

TEST(TextTableTest, TheScanFindsKeysChosenInAnExpression) {
  EXPECT_EQ(FirstArguments(R"(x = LanguageUtil::Get(bag ? "A_Tip" : "B_Tip", std::vector<std::string>{n});)"),
            std::vector<std::string>{R"(bag ? "A_Tip" : "B_Tip")"});
  EXPECT_EQ(FirstArguments(R"(f(LanguageUtil::Get("One"), LanguageUtil::Get(Key(2, 3)));)"),
            (std::vector<std::string>{R"("One")", "Key(2, 3)"}));
  EXPECT_EQ(FirstArguments(R"(LanguageUtil::Get("Prefix_" + std::to_string(i)))"),
            std::vector<std::string>{R"("Prefix_" + std::to_string(i))"});
  EXPECT_EQ(FirstArguments(R"(mFrame->SetTitleKey("Guild_Title");)"), std::vector<std::string>{R"("Guild_Title")"});
}

TEST(TextTableTest, EveryKeyTheClientLooksUpHasAText) {
  const std::string table = ReadFile(SourceDir() / "data" / "Resources" / "language.txt");
  ASSERT_FALSE(table.empty());
  LanguageUtil::clearInstance();
  ASSERT_TRUE(LanguageUtil::Instance().Init(table));

  std::set<std::string> keys = KeysInCode();
  ASSERT_TRUE(keys.count("Common_QuitConfig"));  // the scan itself works
  // Keys made at run time: the connection states' names, the reconnect wait,
  // the names of the consumable values.
  for (NetState s : {NS_Null, State_Initialized, State_Connected, State_ConnectFailed, State_TryConnecting,
                     State_DisconRecvErr1, State_DisconRecvErr2, State_DisconSendErr1, State_DisconSendErr2,
                     State_ClientClose, State_Disconnected, State_ServerClose, State_ConLoseEfficacy}) {
    keys.insert(NetStateName(s));
  }
  keys.insert("Conmon_Reconnect_Content");
  // The lose popup's hints by stars and the toasts of its level-gated jumps.
  for (const char* key : {"BattleLoseStar1", "BattleLoseStar2", "BattleLoseStar3", "ChouKa_Open", "Equip_Open"})
    keys.insert(key);
  // The win popup's verdicts by stars and the texts around its rounds or damage; the sweep frame's title.
  for (const char* key : {"BattleWinStar1", "BattleWinStar2", "BattleWinStar3", "MoGe_BattleEndLabel_Front",
                          "MoGe_BattleEndLabel_Back", "QLT_BattleEndLabel_Front", "QLT_BattleEndLabel_Back",
                          "Battle_Sweep_Title"})
    keys.insert(key);
  // The first battle's story pages: the word popup's key and the page number.
  for (const char* key : {"FirstEnter_1", "FirstBattleStory1_1"}) keys.insert(key);
  // The random role names' word lists.
  for (const char* list : {"Name_First_1", "Name_First_4", "Connector", "Name_Characteristic_1", "Name_Characteristic_4"})
    keys.insert(list);
  // The bag's action texts: "Pack_" and an item kind's or an item use's name.
  for (const char* name : {"Look_Up", "Item", "Equip", "Soul", "PlunderFragment", "Glyph", "Token", "Gem", "Blueprint",
                           "Stuff", "Default", "Consume", "Plunder", "ShopRefresh", "Recruit", "EvolutionPill",
                           "SweepPapaer", "QingAnSpecil", "FaceTicket", "FaceTicketFrag", "TurnCardFlow", "ExpPill",
                           "Box", "Xinji", "JingL", "ForbiddenCity", "KungfuShop", "ArenaShop", "GuildShop",
                           "LoudSpeaker", "Qinpu", "RedBag", "None"})
    keys.insert(std::string("Pack_") + name);
  for (const char* value : {"Silver", "Gold", "Tili", "SoulX", "GoldVol", "Honour", "Contribution", "XinJi", "Prestige"})
    keys.insert(std::string("Common_Value_") + value);
  // The town's buildings' names under their models.
  for (const char* name : {"ArmyGroup", "Hotel", "Bag", "Equip", "Mail", "Altar", "Auction"})
    keys.insert(std::string("Town_Building_") + name);
  // An activity battle's requirement by its kind.
  for (const char* kind : {"None", "Power", "Level"}) keys.insert(std::string("ActiveBattleList_") + kind);
  // The unit the money bars shorten six-digit amounts with (ten thousands).
  keys.insert("Common_NumUnit1");

  for (const std::string& key : keys) {
    EXPECT_TRUE(LanguageUtil::Instance().ContainsKey(key)) << "no text for " << key;
    EXPECT_FALSE(LanguageUtil::Get(key).empty()) << key;
  }
  LanguageUtil::clearInstance();
}

}  // namespace
