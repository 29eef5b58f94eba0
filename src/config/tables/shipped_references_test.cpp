// What a shipped table names in another table, and what the code names by a
// constant, has its row there: an effect, a sound, an action script, a picture's
// row, a text key. A name without its row shows or plays nothing, with only a
// warning in the log; this check fails on it instead, naming the table, the
// field and the id.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "core/language_util.h"
#include "tools/config-pack/pack_builder.h"

namespace {

namespace gp = google::protobuf;

// The text table, named as a target beside the config tables.
constexpr const char* kTextTable = "language.txt";

std::filesystem::path ReferenceSourceTree() { return ShippedConfigSources().parent_path().parent_path(); }

std::string ReadReferenceFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The shipped tables' rows, by table name, read from their sources.
class ShippedRows {
 public:
  ShippedRows() {
    std::map<int32_t, config_pack::TableSource> sources;
    if (!config_pack::ReadTableSources(ShippedConfigSources(), &sources, &error_)) return;
    for (auto& [number, source] : sources) {
      std::vector<std::unique_ptr<gp::Message>> rows;
      if (!config_pack::ReadTableRows(source.table, source.text, &rows, &error_)) return;
      rows_[ConfigFileName(source.table)] = std::move(rows);
    }
    LanguageUtil::clearInstance();
    LanguageUtil::Instance().Init(ReadReferenceFile(ReferenceSourceTree() / "data" / "Resources" / "language.txt"));
  }
  ~ShippedRows() { LanguageUtil::clearInstance(); }

  const std::string& error() const { return error_; }
  const std::vector<std::unique_ptr<gp::Message>>* rows(const std::string& table) const {
    auto it = rows_.find(table);
    return it == rows_.end() ? nullptr : &it->second;
  }
  // Whether `table` has a row keyed `key` (its first field, as the reads key it).
  bool Holds(const std::string& table, const std::string& key) {
    if (table == kTextTable) return LanguageUtil::Instance().ContainsKey(key);
    auto known = keys_.find(table);
    if (known == keys_.end()) {
      std::set<std::string>& keys = keys_[table];
      if (const auto* list = rows(table))
        for (const auto& row : *list) {
          const gp::FieldDescriptor* first = row->GetDescriptor()->FindFieldByNumber(1);
          for (const std::string& value : Values(*row, first, None::Never)) keys.insert(value);
        }
      known = keys_.find(table);
    }
    return known->second.count(key) != 0;
  }

  // How a field's numbers name nothing: the ones below 1, or (where 0 is an id as well) below 0,
  // or only -1 (where every other value is looked up), or none at all.
  enum class None { BelowOne, BelowZero, MinusOne, Never };

  // A field's values as text: the numbers that name something and the texts not empty. A
  // number left out reads as 0, as the reads give it.
  static std::vector<std::string> Values(const gp::Message& row, const gp::FieldDescriptor* field,
                                         None none = None::BelowOne) {
    std::vector<std::string> out;
    if (field == nullptr) return out;
    const gp::Reflection* r = row.GetReflection();
    const bool number = field->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32;
    const int count = field->is_repeated() ? r->FieldSize(row, field) : (number || r->HasField(row, field) ? 1 : 0);
    const int32_t least = none == None::BelowOne ? 1 : none == None::BelowZero ? 0 : INT32_MIN;
    for (int i = 0; i < count; ++i) {
      if (number) {
        const int32_t v = field->is_repeated() ? r->GetRepeatedInt32(row, field, i) : r->GetInt32(row, field);
        if (v >= least && !(none == None::MinusOne && v == -1)) out.push_back(std::to_string(v));
      } else if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_STRING) {
        const std::string v = field->is_repeated() ? r->GetRepeatedString(row, field, i) : r->GetString(row, field);
        if (none == None::Never || !v.empty()) out.push_back(v);
      }
    }
    return out;
  }

 private:
  std::string error_;
  std::map<std::string, std::vector<std::unique_ptr<gp::Message>>> rows_;
  std::map<std::string, std::set<std::string>> keys_;
};

// A field of one table that names rows of another (or keys of the text table).
struct TableReference {
  const char* table;
  const char* field;
  const char* target;
  ShippedRows::None none = ShippedRows::None::BelowOne;
};

// A death sound is played for 0 too; -1 is none.
constexpr ShippedRows::None kDeathSound = ShippedRows::None::BelowZero;
// A skill's card script is looked up whatever its id; its bullet and hit scripts unless -1.
constexpr ShippedRows::None kCardScript = ShippedRows::None::Never;
constexpr ShippedRows::None kBulletOrHitScript = ShippedRows::None::MinusOne;

const TableReference kTableReferences[] = {
    // A skill's scripts: the card's, the bullet's and the hit card's.
    {"skill_config", "CardAction", "action_config", kCardScript},
    {"skill_config", "BulletAction", "action_config", kBulletOrHitScript},
    {"skill_config", "AttackedAction", "action_config", kBulletOrHitScript},
    {"buff_config", "EffectId", "effect_config"},
    {"effect_fix_config", "effectId", "effect_config"},
    // A hero's skills, art, sounds and the rows of its kind.
    {"hero_config", "SkillIds", "skill_config"},
    {"hero_config", "ResId", "hero_res_config"},
    {"hero_config", "Sound", "audio_config"},
    {"hero_config", "SeriesId", "hero_series_config"},
    {"hero_config", "TalentId", "talent_config"},
    {"hero_config", "OrientationId", "hero_orientation_config"},
    {"hero_config", "SoulID", "soul_config"},
    {"hero_res_config", "DieSound", "audio_config", kDeathSound},
    {"hero_res_config_special", "DieSound", "audio_config", kDeathSound},
    {"hero_series_config", "DieSound", "audio_config"},
    {"hero_series_config", "HeroIds", "hero_config"},
    {"soul_config", "heroId", "hero_config"},
    {"pet_config", "skillId", "skill_config"},
    // The enemies and the fights' pictures.
    {"npc_hero_config", "ResId", "hero_res_config"},
    {"npc_config", "NPCHero1", "npc_hero_config"},
    {"npc_config", "NPCHero2", "npc_hero_config"},
    {"npc_config", "NPCHero3", "npc_hero_config"},
    {"npc_config", "NPCHero4", "npc_hero_config"},
    {"npc_config", "NPCHero5", "npc_hero_config"},
    {"battle_info_config", "StageId", "stage_info_config"},
    {"battle_info_config", "ImageResId", "hero_res_config"},
    // Music and voices the screens play from a row.
    {"fight_audio_config", "MusicId", "audio_config"},
    {"naughty_config", "AudioId", "audio_config"},
    {"active_battle_config", "AudioKey", "audio_config"},
    // Comics, guild bosses, gems and equipment chains.
    {"comic_trigger", "TPLID", "comic_TPL"},
    {"comic_TPL", "CellID", "comic_cell"},
    {"guild_boss_config", "awardIds", "guild_boss_award_config"},
    {"gem_shop_category_config", "GemID", "gem_config"},
    {"equip_evo_config", "NextEquipId", "equip_config"},
    // Texts the screens look up by the key a row holds.
    {"palace_config", "PalaceName", kTextTable},
};

// Ids the code names by a constant, by the table that holds them.
struct CodeIds {
  const char* target;
  std::set<int> ids;
};

// The screens' effects (their prefabs' paths in the UI effect table).
const CodeIds kUiEffectIds{"ui_effect_config",
                           {
                               4000000,  // the kitchen's meal
                               5000000,  // the plunder's compound ready
                               5000001,  // the plunder wheel's container
                               5000002,  // the plunder wheel's fragment
                               5000003,  // the town's campaign button
                               5000004,  // the plunder result's card
                               6000001,  // the town's shop icon
                               6000010,  // the equipment evolution's burst
                               6000100,  // the month card's award
                               6000101,  // the town's first charge
                               7000000,  // the gold palace's button
                               7000101,  // the hero evolution's button glow
                               7000102,  // the hero evolution's success, the pet's feed and change
                               7000201,  // a hero's level-up by books
                               8000000,  // a pet's ready effect in a fight
                               8000001,  // a pet's segment flash in a fight
                               9000000,  // the xinji level-up
                               15002,    // a guqin score's unlock
                               15003,    // a guqin score's upgrade
                           }};
// The scenes' effects (the battle effect table), shown through the effect manager.
const CodeIds kSceneEffectIds{"effect_config",
                              {
                                  34,       // the fog over a fight
                                  3000001,  // a star award that can be taken
                                  3000002,  // a gate map's chest opening
                                  3000003,  // a gate just opened
                                  3000004,  // the stage screen's fight button
                                  3000005,  // a hero shown won, levelled or evolved
                                  3000006,  // a lost fight's gloom behind its defeat word
                                  3000007,  // and the ash falling through it
                                  3000008,  // a boss gate just opened
                                  3000009,  // a gate map's chest that can be opened
                                  10003,    // a card's full anger
                                  10004,    // a boss card's
                                  10005,    // a card's anger charging
                                  10006,    // an enlarged card's
                                  10007,    // a card's anger released
                                  10008,    // an enlarged card's
                                  20002,    // a blocked hit on its card
                              }};
// The skill a section plays when its own has no row, and the scripts played when a skill's are missing.
const CodeIds kSkillIds{"skill_config", {10000}};
const CodeIds kActionIds{"action_config", {1000001, 1000002, 1000003}};
// Sounds and music played by id.
const CodeIds kAudioIds{"audio_config",
                        {
                            101,  // a fight's music when its row names none
                            1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010, 1011, 1012, 1013, 1014,
                            1015, 1016,  // the palaces' voices, the story battle's
                            3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3012, 3013,  // the screens' voices
                            5001, 5002,  // the activity hall's and the role choice's music
                            8008, 8085, 8086, 8087, 8088, 8089, 8090,  // taps, toasts and rare drops
                        }};

// Integer constants of the code whose names say what they name, found by a scan of the
// source ("constexpr int kFightEffect = 5000003;", "int m_UnlockEffectId = 15002;",
// "PlayAudio(8086)"), tests left out. A constant that the lists above do not place fails,
// so a new one is sorted into its table rather than missed.
struct ScannedConstant {
  std::string where;
  int value;
};

// A block of the code that names effect ids ("namespace gate_effects {", "struct EffectRes {"):
// each number constant in it is an effect id, whatever its own name.
const std::regex kEffectBlock(R"(^\s*(?:namespace\s+\w+_effects|struct\s+EffectRes)\s*\{)");
const std::regex kConstantInBlock(R"(\b(?:int|int32_t)\s+\w+\s*=\s*(\d+)\s*;)");

// `inBlock`, when given, is matched on the lines of blocks `kEffectBlock` opens, up to their end.
std::vector<ScannedConstant> ScanConstants(const std::regex& pattern, std::initializer_list<const char*> words,
                                           const std::regex* inBlock = nullptr) {
  std::vector<ScannedConstant> found;
  for (const char* folder : {"src", "app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ReferenceSourceTree() / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name.find("_test") != std::string::npos) continue;
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      if (entry.path().string().find("test_support") != std::string::npos) continue;
      std::istringstream lines(ReadReferenceFile(entry.path()));
      int number = 0;
      bool block = false;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (const size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        if (inBlock != nullptr && !block && line.find("ffect") != std::string::npos && std::regex_search(line, kEffectBlock)) {
          block = true;
          continue;
        }
        if (block && line.rfind('}', 0) == 0) block = false;
        const std::regex* used = block ? inBlock : &pattern;
        // Only lines with one of the words go through the pattern, which is slow.
        if (!block &&
            std::none_of(words.begin(), words.end(), [&line](const char* w) { return line.find(w) != std::string::npos; }))
          continue;
        if (block && line.find('=') == std::string::npos) continue;
        for (std::sregex_iterator it(line.begin(), line.end(), *used), end; it != end; ++it) {
          found.push_back({std::filesystem::relative(entry.path(), ReferenceSourceTree()).string() + ":" +
                               std::to_string(number) + " " + (*it)[0].str(),
                           std::stoi((*it)[1])});
        }
      }
    }
  }
  return found;
}

class ShippedReferencesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { shipped_ = new ShippedRows(); }
  static void TearDownTestSuite() {
    delete shipped_;
    shipped_ = nullptr;
  }
  void SetUp() override { ASSERT_TRUE(shipped_->error().empty()) << shipped_->error(); }

  static void ExpectRows(const CodeIds& code) {
    for (int id : code.ids)
      EXPECT_TRUE(shipped_->Holds(code.target, std::to_string(id)))
          << code.target << " has no row " << id << ", which the code names";
  }

  static ShippedRows* shipped_;
};

ShippedRows* ShippedReferencesTest::shipped_ = nullptr;

TEST_F(ShippedReferencesTest, WhatATableNamesInAnotherHasItsRow) {
  for (const TableReference& ref : kTableReferences) {
    SCOPED_TRACE(std::string(ref.table) + "." + ref.field);
    const auto* rows = shipped_->rows(ref.table);
    ASSERT_TRUE(rows) << "no shipped table " << ref.table;
    ASSERT_FALSE(rows->empty()) << ref.table;
    const gp::FieldDescriptor* field = (*rows)[0]->GetDescriptor()->FindFieldByName(ref.field);
    ASSERT_TRUE(field) << ref.table << " has no field " << ref.field;
    const gp::FieldDescriptor* key = (*rows)[0]->GetDescriptor()->FindFieldByNumber(1);
    for (const auto& row : *rows) {
      const std::vector<std::string> keys = ShippedRows::Values(*row, key, ShippedRows::None::Never);
      const std::string rowKey = keys.empty() ? "?" : keys[0];
      for (const std::string& value : ShippedRows::Values(*row, field, ref.none))
        EXPECT_TRUE(shipped_->Holds(ref.target, value))
            << ref.table << " row " << rowKey << " field " << ref.field << " names " << value << ", which "
            << ref.target << " has no row for";
    }
  }
}

TEST_F(ShippedReferencesTest, EverySkillScriptEffectAndSoundTheCodeNamesHasItsRow) {
  ExpectRows(kSkillIds);
  ExpectRows(kActionIds);
  ExpectRows(kUiEffectIds);
  ExpectRows(kSceneEffectIds);
  ExpectRows(kAudioIds);
}

// The scan finds the code's effect and sound constants, and the lists above place each.
TEST_F(ShippedReferencesTest, TheCodesEffectAndSoundConstantsAreEachPlaced) {
  // A constant, or a number written straight into a call ("ShowSceneEffect(3000005, ...)").
  const std::regex effect(R"((?:\b(?:int|int32_t)\s+\w*Effect\w*\s*=\s*|\b\w*Effect\w*\(\s*)(\d+)\s*[;,)])");
  const std::regex sound(
      R"((?:\b(?:int|int32_t)\s+\w*(?:Sound|Audio|AUDIO|Music)\w*\s*=\s*|\bPlay(?:Audio|Music|TalkSound)\()(\d+)\s*[;)])");
  // Numbers that are no ids: counts and switches ("kEffectSlots = 6", "m_IsShowEffect = 1").
  auto id = [](int value) { return value > 1; };
  std::set<int> effects, sounds;
  std::string calls;  // the numbers found in calls, where they stand
  for (const ScannedConstant& c : ScanConstants(effect, {"Effect"}, &kConstantInBlock)) {
    if (!id(c.value) || c.where.find("Slots") != std::string::npos) continue;
    effects.insert(c.value);
    if (c.where.find('(') != std::string::npos) calls += c.where + "\n";
    EXPECT_TRUE(kUiEffectIds.ids.count(c.value) || kSceneEffectIds.ids.count(c.value))
        << "an effect the lists do not place: " << c.where;
  }
  for (const ScannedConstant& c : ScanConstants(sound, {"Sound", "Audio", "AUDIO", "Music"})) {
    if (!id(c.value) || c.where.find("audio_manager.h") != std::string::npos) continue;  // its kinds of sound
    sounds.insert(c.value);
    EXPECT_TRUE(kAudioIds.ids.count(c.value)) << "a sound the list does not place: " << c.where;
  }
  // The scan itself works.
  // (the gate map's and the fight's, named in blocks of effects)
  for (int known : {5000003, 7000102, 15002, 3000005, 3000003, 3000009, 10003, 20002})
    EXPECT_TRUE(effects.count(known)) << known;
  for (int known : {101, 1013, 8086, 5002}) EXPECT_TRUE(sounds.count(known)) << known;
  EXPECT_NE(calls.find(" ShowSceneEffect(3000005,"), std::string::npos) << calls;
}

}  // namespace
