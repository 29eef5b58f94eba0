// The shipped text table has a text for every key the client looks up.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/language_util.h"
#include "engine/atomic_file.h"
#include "text_keys_test_support.h"

namespace {

// Gives the root that both the text table and the scanned sources are found from, so the keys and
// their texts come from the same tree.
std::filesystem::path SourceDir() {
  const char* source = std::getenv("GAME_SOURCE_DIR");
  // getenv returns null when the variable is unset, and a path can't be built from null. The
  // fallback is the working directory, so without the variable the test must run from the source
  // root.
  return source ? source : ".";
}

// One small made-up client and the exact set of keys a scan of it must give. The code is only read
// as text and never compiled, so it may use types and functions declared nowhere.
struct ScanCase {
  const char* name;
  // The paths are part of the case, as folder and file decide which names belong together. With
  // mHintKey looked up in bv/lose.cpp, the value set in bv/setup.cpp is expected as a key, while
  // "Elsewhere", set in other/z.cpp, is not.
  std::vector<std::pair<const char*, const char*>> files;  // path, code
  std::set<std::string> keys;
};

// Each call builds its own KeyScan, so helpers and keys found in one case can't leak into the
// next.
std::set<std::string> KeysOf(const ScanCase& c) {
  text_keys::KeyScan scan;
  // All files go in before Keys() is asked, because a key and its helper may lie in different
  // files: "Pack_Sell_None" stands in bag/sell.cpp, while the ToastKey body that looks it up is in
  // ui/toasts.cpp.
  for (const auto& [path, code] : c.files) scan.Add(path, code);
  std::set<std::string> keys;
  // Only the key is kept. The place it was found is dropped, so a case needn't spell out line
  // numbers.
  for (const auto& [key, where] : scan.Keys()) keys.insert(key);
  return keys;
}

// How a key reaches the table: the scan follows each way, and takes no other text for a key.
TEST(TextTableTest, TheScanFollowsAKeyHoweverItIsPassed) {
  // Each case ends in a LanguageUtil::Get call, and the expected set is what can be traced back
  // from it. For example, MakeFrame hands its parameter 2 to SetTitleKey, whose parameter 0 goes
  // to Get, so "HeroUp_Title" is a key. TabButton passes on its parameter 3, which makes
  // "Team_Tab_Equip" and the default "Tab_Default" keys, but not "TabEquip" at position 0. A new
  // way of passing keys needs a case here, with some text beside it that must not be taken.
  const std::vector<ScanCase> cases = {
      {"a literal, or literals chosen in an expression",
       {{"a/x.cpp", R"(void F() { x = LanguageUtil::Get(bag ? "A_Tip" : "B_Tip", {n}); LanguageUtil::Get("One"); })"}},
       {"A_Tip", "B_Tip", "One"}},
      {"a prefix something is added to, and a literal compared with, are no keys",
       {{"a/x.cpp", R"(void F() { LanguageUtil::Get("Prefix_" + std::to_string(i));
                       LanguageUtil::Get(std::string("Stem") + n); LanguageUtil::Get(s == "No" ? "Yes_A" : "Yes_B"); }
                       std::string Suffix(int kind) { return "Mail_Sub"; }
                       void G(const std::string& stem) { LanguageUtil::Get(stem + Suffix(2)); })"}},
       {"Yes_A", "Yes_B"}},
      {"a call's own arguments are not its key",
       {{"a/x.cpp", R"(void F() { LanguageUtil::Get(Lookup("path/file"), {"Arg"}); })"}}, {}},
      {"a helper in a header, called from another folder, through an object",
       {{"ui/toasts.h", "void ToastKey(std::string_view key, float seconds = 1);"},
        {"ui/toasts.cpp", "void ToastKey(std::string_view key, float seconds) { Show(LanguageUtil::Get(key)); }"},
        {"bag/sell.cpp", R"(void Sell() { ToastKey("Pack_Sell_None", 1.0f); })"},
        {"hero/frame.cpp", R"(void FrameTPL::SetTitleKey(const std::string& key) { SetTitleText(LanguageUtil::Get(key)); }
                            void Up::Awake() { mFrame->SetTitleKey("Up_Title"); })"}},
       {"Pack_Sell_None", "Up_Title"}},
      {"a helper that passes its key on, at its own position, with a default key",
       {{"hero/prefabs.cpp", R"(namespace { GameObject* TabButton(const char* name, GameObject* parent, float x,
                                             const char* key = "Tab_Default") {
                                   return Button(name, parent, {x, 0, 0}, 92, LanguageUtil::Get(key), OneLine(86, 6));
                                 } }
                                 void MakeFrame(Popup* p, int h, const std::string& title) { p->frame->SetTitleKey(title); }
                                 void FrameTPL::SetTitleKey(const std::string& key) { Text(LanguageUtil::Get(key)); }
                                 void Build() { TabButton("TabEquip", tabs, -98, "Team_Tab_Equip");
                                                hero::MakeFrame(this, kHeight, "HeroUp_Title"); })"}},
       {"Team_Tab_Equip", "Tab_Default", "HeroUp_Title"}},
      {"a file's own helper is not taken for a namesake in another file",
       {{"a/x.cpp", R"(namespace { std::string T(const std::string& key) { return LanguageUtil::Get(key); } }
                       void F() { Label(T("Own_Key")); })"},
        {"b/y.cpp", R"(void G() { auto v = T("not a key"); })"}},
       {"Own_Key"}},
      {"a call in a file that defines its own namesake is to that one",
       {{"hero/prefabs.h", "namespace HeroPrefabs { UIRadioButton* Tab(const char* name, GameObject* p, const char* key); }"},
        {"hero/prefabs.cpp", R"(namespace HeroPrefabs {
                                 UIRadioButton* Tab(const char* name, GameObject* p, const char* key) {
                                   return Button(name, p, LanguageUtil::Get(key)); } })"},
        {"team/tabs.cpp", R"(void Build(GameObject* p) { HeroPrefabs::Tab("TabEquip", p, "Team_Tab_Equip"); })"},
        {"store/tabs.cpp", R"(GameObject* Tab(const char* name, GameObject* p, const char* text) { return Button(name, p, text); }
                              void Build(GameObject* p) { Tab("TabShop", p, "Shop"); })"}},
       {"Team_Tab_Equip"}},
      {"a constructor's initialiser list does not hide its parameters",
       {{"a/x.cpp", R"(Tip::Tip(std::string key, int n) : mN(n), mLabel{nullptr} { Set(LanguageUtil::Get(key)); }
                       void F() { Tip("Tip_Key", 3); })"}},
       {"Tip_Key"}},
      {"a local the function puts keys into, a range over keys",
       {{"a/x.cpp", R"(void F(bool on) {
                         const char* key = on ? "On_Key" : "Off_Key";
                         if (late) key = "Late_Key";
                         ToastText(LanguageUtil::Get(key));
                         for (const char* each : {"Each_A", "Each_B"}) Show(LanguageUtil::Get(each));
                       })"},
        {"a/y.cpp", R"(void G(Row* row) { row->key = "A_Members_Key"; })"}},
       {"On_Key", "Off_Key", "Late_Key", "Each_A", "Each_B"}},
      {"a member its folder sets, and what a function returns",
       {{"bv/lose.h", "class Lose { std::string mHintKey; static const char* hintKey(int kind); };"},
        {"bv/lose.cpp", R"(void Lose::Show() { tips->set_text(LanguageUtil::Get(mHintKey));
                                                tip2->set_text(LanguageUtil::Get(hintKey(kind))); }
                           const char* Lose::hintKey(int kind) { switch (kind) { case 1: return "Hint_One"; }
                                                                 return "Hint_None"; })"},
        {"bv/setup.cpp", R"(void Setup(Lose* l) { l->mHintKey = "Lose_Star1"; l->mHintKey = "shown as it stands"; })"},
        {"other/z.cpp", R"(void Z(Other* o) { o->mHintKey = "Elsewhere"; })"}},
       {"Lose_Star1", "Hint_One", "Hint_None"}},
      {"a lambda's parameter is not followed, nor its callers",
       {{"a/x.cpp", R"(void F() { auto text = [](const std::string& k) { return LanguageUtil::Get(k); };
                                  text("Not_Followed"); })"}},
       {}},
      {"comments, includes and raw strings are not code",
       {{"a/x.cpp", "#include \"core/language_util.h\"\n// LanguageUtil::Get(\"Commented\")\n"
                    "/* LanguageUtil::Get(\"Blocked\") */ void F() { LanguageUtil::Get(R\"(Raw_Key)\"); }"}},
       {"Raw_Key"}},
  };
  // The sets must be equal, so a key missed and a text wrongly taken for a key both fail. EXPECT
  // lets the remaining cases run, and the name tells which one failed.
  for (const ScanCase& c : cases) EXPECT_EQ(KeysOf(c), c.keys) << c.name;
}

// Loads the shipped table, gathers the keys the scan finds, adds by hand those built at run time,
// then looks up each one. A key newly assembled from parts in the client must be added to the
// lists below, or its text goes unchecked.
TEST(TextTableTest, EveryKeyTheClientLooksUpHasAText) {
  // A file that can't be read becomes an empty string here, so the next check stops the test for a
  // missing table as well as for an empty one.
  const std::string table = engine::ReadWholeFile(SourceDir() / "data" / "Resources" / "language.txt").value_or("");
  ASSERT_FALSE(table.empty());
  // The instance is shared by the whole process, so it is cleared before loading, to keep the
  // result from resting on what another test loaded.
  LanguageUtil::clearInstance();
  ASSERT_TRUE(LanguageUtil::Instance().Init(table));

  text_keys::KeyScan scan = text_keys::ScanSources(SourceDir().string());
  // A copy that may be changed: the run-time keys are added to it below, and the scan's own result
  // stays as it was.
  std::map<std::string, std::string> keys = scan.Keys();
  // Without this, a scan that found nothing would leave only the hand-written keys to check, and
  // the test could pass without having looked at the client's code.
  ASSERT_TRUE(keys.count("Common_QuitConfig"));  // the scan itself works
  // Helpers the screens give keys to, each found by the scan itself.
  const std::map<std::string, std::string> helpers = scan.Helpers();
  // The number is the parameter's position counted from 0, so "TabButton/3" is its fourth
  // parameter. Renaming one of these helpers or moving its key parameter means changing this list
  // too.
  for (const char* helper : {"ToastKey/0", "SetTitleKey/0", "TabButton/3", "Tab/3", "Caption/3", "MakeFrame/2"})
    EXPECT_TRUE(helpers.count(helper)) << helper;
  // Keys made at run time, which no literal of the code spells out whole.
  const std::string kMade = "made at run time";
  // The first battle's story pages: the word popup's key and the page number.
  for (const char* key : {"FirstEnter_1", "FirstBattleStory1_1"}) keys.emplace(key, kMade);
  // The bag's action texts: "Pack_" and an item kind's or an item use's name.
  for (const char* name : {"Look_Up", "Item", "Equip", "Soul", "PlunderFragment", "Glyph", "Token", "Gem", "Blueprint",
                           "Stuff", "Default", "Consume", "Plunder", "ShopRefresh", "Recruit", "EvolutionPill",
                           "SweepPapaer", "QingAnSpecil", "FaceTicket", "FaceTicketFrag", "TurnCardFlow", "ExpPill",
                           "Box", "Xinji", "JingL", "ForbiddenCity", "KungfuShop", "ArenaShop", "GuildShop",
                           "LoudSpeaker", "Qinpu", "RedBag", "None"})
    keys.emplace(std::string("Pack_") + name, kMade);
  // The town's buildings' names under their models.
  for (const char* name : {"ArmyGroup", "Hotel", "Bag", "Equip", "Mail", "Altar", "Auction"})
    keys.emplace(std::string("Town_Building_") + name, kMade);
  // An activity battle's requirement by its kind.
  for (const char* kind : {"None", "Power", "Level"}) keys.emplace(std::string("ActiveBattleList_") + kind, kMade);
  // The unit the money bars shorten six-digit amounts with (ten thousands).
  keys.emplace("Common_NumUnit1", kMade);
  // A gift code's answer of one digit with no row of the code error table (or a row of no text of
  // its own): "Exchange_Code" and the digit.
  for (int digit = 0; digit <= 9; ++digit) keys.emplace("Exchange_Code" + std::to_string(digit), kMade);

  // By now the map holds both sorts of key. As emplace leaves an existing entry alone, a key the
  // scan also found keeps its file and line instead of the run-time note.
  for (const auto& [key, where] : keys) {
    // EXPECT rather than ASSERT, so one run reports every key without a text, along with where it
    // is used.
    EXPECT_TRUE(LanguageUtil::Instance().ContainsKey(key)) << "no text for " << key << ", given at " << where;
    // A row can exist and still hold no text; such a key passes the check above and fails here.
    EXPECT_FALSE(LanguageUtil::Get(key).empty()) << key << ", given at " << where;
  }
  // Clears the shared instance again, so that tests run later in this process don't start with the
  // shipped table.
  LanguageUtil::clearInstance();
}

}  // namespace
