// Every sound the code plays by name and every sound a shipped table names has
// its clip in the built-in resources, at the path the sound player loads it
// from: music as named, spoken lines and effects under the sound folder unless
// they name it. A name without its clip plays nothing; this check fails on it,
// naming where it comes from and the command that writes a stand-in.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "engine/atomic_file.h"
#include "engine/audio_clip.h"
#include "engine/resources.h"
#include "tools/config-pack/pack_builder.h"
#include "tween/audio/audio_manager.h"

namespace {

namespace fs = std::filesystem;
namespace gp = google::protobuf;

fs::path SourceTree() { return ShippedConfigSources().parent_path().parent_path(); }

// A name the client plays, the kind of sound it is played as, and where it was found.
struct NamedSound {
  std::string where;
  int kind;
  std::string name;
};

constexpr int kMusic = AudioManager::kMusic;
constexpr int kTalk = AudioManager::kTalk;
constexpr int kSound = AudioManager::kSound;

// Each line of the product's code in src/ and app/ (tests left out), comments cut off.
void ForEachCodeLine(const std::function<void(const std::string& where, const std::string& file, const std::string& line)>& visit) {
  for (const char* folder : {"src", "app"}) {
    for (const auto& entry : fs::recursive_directory_iterator(SourceTree() / folder)) {
      const std::string file = entry.path().filename().string();
      if (!entry.is_regular_file() || file.find("_test") != std::string::npos) continue;
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      if (entry.path().string().find("test_support") != std::string::npos) continue;
      const std::string relative = fs::relative(entry.path(), SourceTree()).string();
      std::istringstream lines(engine::ReadWholeFile(entry.path()).value_or(""));
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (const size_t comment = line.find("//"); comment != std::string::npos) line.erase(comment);
        visit(relative + ":" + std::to_string(number), relative, line);
      }
    }
  }
}

// An audio id the code hands to a call that plays it as one kind, whatever its row's type.
struct AudioIdUse {
  std::string where;
  int kind;
  int id;
};

// What a scan of the code finds.
struct CodeScan {
  std::vector<NamedSound> names;
  std::vector<AudioIdUse> ids;
};

// The code's names: every literal path under the sound or music folder, however it reaches
// the player (a constant, an argument, a table of the code); a bare name handed to a play
// call; the sound constants' bare names, which the one-shot player puts under the sound
// folder. And the ids handed to the music, talk and one-shot calls, as a number, as an
// integer constant of the same file (or its header), or as a class's constant (found in
// the code when its name has one value).
CodeScan ScanCode() {
  const std::regex path(R"re("(audio/(?:sound|music)/[A-Za-z0-9_/]+)")re");
  const std::regex call(
      R"re(\b(PlayOneShortSound|PlayOneShot|PlayTalkSound|PlayTalk|PlayMusic|TryPlayMusic)\(\s*(?:std::string\()?"([^"/]*)"\s*[,)])re");
  const std::regex constant(R"re(=\s*"([^"/]+)"\s*;)re");
  const std::regex idCall(R"re(\b(PlayMusic|PlayTalkSound|PlayOneShortSound)\(\s*((?:\w+::)*)(\w+)\s*\))re");
  const std::regex intConstant(R"re(\b(?:int|int32_t)\s+(\w+)\s*=\s*(\d+)\s*;)re");
  CodeScan scan;
  struct Call {
    std::string where, file;
    int kind;
    std::string arg;
    bool qualified;
  };
  std::vector<Call> calls;
  std::map<std::string, std::map<std::string, int>> fileConstants;
  std::map<std::string, std::set<int>> constants;
  ForEachCodeLine([&](const std::string& where, const std::string& file, const std::string& line) {
    // Only lines that can name a sound go through the patterns, which are slow.
    const bool soundConstants = file.ends_with("audio_const.h");
    const bool quoted = line.find('"') != std::string::npos;
    if (quoted && (soundConstants || line.find("audio/") != std::string::npos || line.find("Play") != std::string::npos)) {
      for (std::sregex_iterator it(line.begin(), line.end(), path), end; it != end; ++it) {
        const std::string name = (*it)[1];
        scan.names.push_back({where, name.rfind("audio/music/", 0) == 0 ? kMusic : kSound, name});
      }
      for (std::sregex_iterator it(line.begin(), line.end(), call), end; it != end; ++it) {
        const std::string how = (*it)[1], name = (*it)[2];
        if (name.empty() || name == "stop" || name == "empty") continue;
        scan.names.push_back({where, how.find("Music") != std::string::npos ? kMusic : kTalk, name});
      }
      if (soundConstants)
        for (std::sregex_iterator it(line.begin(), line.end(), constant), end; it != end; ++it)
          scan.names.push_back({where, kSound, (*it)[1]});
    }
    if (!quoted && line.find("Play") != std::string::npos)
      for (std::sregex_iterator it(line.begin(), line.end(), idCall), end; it != end; ++it) {
        const std::string how = (*it)[1];
        calls.push_back({where, file, how == "PlayMusic" ? kMusic : how == "PlayTalkSound" ? kTalk : kSound, (*it)[3],
                         (*it)[2].length() > 0});
      }
    const size_t equals = line.find("= ");
    if (equals != std::string::npos && equals + 2 < line.size() && std::isdigit(static_cast<unsigned char>(line[equals + 2])) &&
        line.find("const") != std::string::npos && line.find("int") != std::string::npos)
      for (std::sregex_iterator it(line.begin(), line.end(), intConstant), end; it != end; ++it) {
        fileConstants[file][(*it)[1]] = std::stoi((*it)[2]);
        constants[(*it)[1]].insert(std::stoi((*it)[2]));
      }
  });
  for (const Call& c : calls) {
    if (std::isdigit(static_cast<unsigned char>(c.arg[0]))) {
      scan.ids.push_back({c.where, c.kind, std::stoi(c.arg)});
      continue;
    }
    // A constant of a header beside a source file counts as that file's own.
    const std::string stem = c.file.substr(0, c.file.rfind('.'));
    int value = 0;
    bool found = false;
    for (const std::string& own : {c.file, stem + ".h"})
      if (auto f = fileConstants.find(own); !found && f != fileConstants.end())
        if (auto v = f->second.find(c.arg); v != f->second.end()) found = true, value = v->second;
    if (auto all = constants.find(c.arg); !found && c.qualified && all != constants.end() && all->second.size() == 1)
      found = true, value = *all->second.begin();
    // Anything else is a value read at run time (a table's, a fight's): the table checks hold it.
    if (found) scan.ids.push_back({c.where, c.kind, value});
  }
  return scan;
}

// A table column whose values (or row keys) the code plays by name: `prefix` + value, as
// `kind`; `when` names a column that must hold a text for the row's sound to play.
// A value left empty plays nothing, but with a prefix the prefix alone is played.
struct TableSound {
  const char* table;
  const char* field;
  int kind;
  const char* prefix = "";
  const char* when = "";
};

const TableSound kTableSounds[] = {
    // The music of a story, a comic, a guqin piece and its poem.
    {"talk_config", "Music", kMusic},
    {"comic_trigger", "Music", kMusic},
    {"qinqu_config", "Sound", kMusic},
    {"qinqu_poem_config", "Sound", kMusic},
    // The spoken lines of the tutorial's talks and jumps, the story's nodes, the comic's
    // nodes and its cells of plain text, and of a stage entered.
    {"guide_talk_node_config", "Music", kTalk, "guide_talk_"},
    {"guide_link_panel_config", "Music", kTalk, "guide_talk_"},
    {"talk_node_config", "TalkNodeId", kTalk, "talk_node_"},
    {"comic_node", "NodeID", kTalk, "comic_node_"},
    {"comic_cell", "ComicCell", kTalk, "comic_cell_", "Content"},
    {"stage_info_config", "StageId", kTalk},
    // A fighting card's voice line, which an action script plays.
    {"hero_config", "HeroTalk", kTalk},
    {"npc_hero_config", "HeroTalk", kTalk},
};

// A column that names rows of the audio table, and the kind the code plays them as
// (0: by the row's own type).
struct TableAudioIds {
  const char* table;
  const char* field;
  int kind;
};

const TableAudioIds kTableAudioIds[] = {
    {"hero_config", "Sound", kTalk},                // a hero's voice lines
    {"active_battle_config", "AudioKey", kTalk},    // an activity's voice line
    {"fight_audio_config", "MusicId", kMusic},      // a fight's music
    {"naughty_config", "AudioId", 0},
    {"hero_res_config", "DieSound", 0},
    {"hero_res_config_special", "DieSound", 0},
    {"hero_series_config", "DieSound", 0},
};

std::string FieldText(const gp::Message& row, const gp::FieldDescriptor* field, int index = -1) {
  const gp::Reflection* r = row.GetReflection();
  if (field->cpp_type() == gp::FieldDescriptor::CPPTYPE_INT32)
    return std::to_string(index < 0 ? r->GetInt32(row, field) : r->GetRepeatedInt32(row, field, index));
  return index < 0 ? r->GetString(row, field) : r->GetRepeatedString(row, field, index);
}

// The shipped tables' rows, by table name, read from their sources.
using ShippedTables = std::map<std::string, std::vector<std::unique_ptr<gp::Message>>>;

ShippedTables ReadShippedTables(std::string* error) {
  std::map<int32_t, config_pack::TableSource> sources;
  ShippedTables tables;
  if (!config_pack::ReadTableSources(ShippedConfigSources(), &sources, error)) return tables;
  for (const auto& [number, source] : sources)
    if (!config_pack::ReadTableRows(source.table, source.text, &tables[ConfigFileName(source.table)], error)) break;
  return tables;
}

const gp::FieldDescriptor* Column(const ShippedTables& tables, const char* table, const char* field, std::string* error) {
  auto it = tables.find(table);
  const gp::FieldDescriptor* column =
      it == tables.end() || it->second.empty() ? nullptr : it->second[0]->GetDescriptor()->FindFieldByName(field);
  if (!column) *error += std::string("no shipped column ") + table + "." + field + "\n";
  return column;
}

std::string Where(const gp::Message& row, const char* table, const char* field) {
  return std::string(table) + " row " + FieldText(row, row.GetDescriptor()->FindFieldByNumber(1)) + " " + field;
}

// The audio table's rows, by id, and the sound each is when played as a kind.
class AudioRows {
 public:
  AudioRows(const ShippedTables& tables, std::string* error)
      : type_(Column(tables, "audio_config", "AudioType", error)), path_(Column(tables, "audio_config", "SoundPath", error)) {
    if (!type_ || !path_) return;
    for (const auto& row : tables.at("audio_config")) rows_[FieldText(*row, row->GetDescriptor()->FindFieldByNumber(1))] = row.get();
  }
  const std::map<std::string, const gp::Message*>& rows() const { return rows_; }

  // Row `id` played as `kind` (0: its own type), into `out`; nothing for an id without a row,
  // which the row check reports.
  void Play(const std::string& where, const std::string& id, int kind, std::vector<NamedSound>* out) const {
    auto row = rows_.find(id);
    if (row == rows_.end()) return;
    const gp::Message& audio = *row->second;
    out->push_back({where + " (audio row " + id + ")", kind ? kind : audio.GetReflection()->GetInt32(audio, type_),
                    FieldText(audio, path_)});
  }

 private:
  const gp::FieldDescriptor* type_;
  const gp::FieldDescriptor* path_;
  std::map<std::string, const gp::Message*> rows_;
};

std::vector<NamedSound> TableSounds(const ShippedTables& tables, const AudioRows& audio, std::string* error) {
  std::vector<NamedSound> found;
  for (const auto& [id, row] : audio.rows()) audio.Play("audio_config SoundPath", id, 0, &found);
  for (const TableAudioIds& t : kTableAudioIds) {
    const gp::FieldDescriptor* field = Column(tables, t.table, t.field, error);
    if (!field) continue;
    for (const auto& row : tables.at(t.table)) {
      const int count = field->is_repeated() ? row->GetReflection()->FieldSize(*row, field) : 1;
      for (int i = 0; i < count; ++i)
        audio.Play(Where(*row, t.table, t.field), FieldText(*row, field, field->is_repeated() ? i : -1), t.kind, &found);
    }
  }
  for (const TableSound& t : kTableSounds) {
    const gp::FieldDescriptor* field = Column(tables, t.table, t.field, error);
    const gp::FieldDescriptor* when = *t.when ? Column(tables, t.table, t.when, error) : nullptr;
    if (!field || (*t.when && !when)) continue;
    for (const auto& row : tables.at(t.table)) {
      if (when && FieldText(*row, when).empty()) continue;
      const std::string value = FieldText(*row, field);
      if (value.empty() && !*t.prefix) continue;
      found.push_back({Where(*row, t.table, t.field), t.kind, t.prefix + value});
    }
  }
  return found;
}

class ShippedClipsTest : public WrapperTest {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot((SourceTree() / "data" / "Resources").string());
    AudioManager::Init({0, 0, 0});
    routine_ = AudioManager::Instance();
    ASSERT_NE(routine_, nullptr);
  }
  void TearDown() override { engine::Resources::SetRoot(""); }

  // The sounds among `sounds` whose clip the player's loader does not find, each once.
  std::map<std::string, std::string> WithoutClip(const std::vector<NamedSound>& sounds) const {
    std::map<std::string, std::string> missing;
    for (const NamedSound& s : sounds) {
      const std::string path = routine_->ClipPath(s.kind, s.name);
      if (!engine::Resources::Load<engine::AudioClip>(path)) missing.emplace(path, s.where + " names " + s.name);
    }
    return missing;
  }

  static void ExpectNone(const std::map<std::string, std::string>& missing) {
    std::string paths;
    for (const auto& [path, where] : missing) {
      ADD_FAILURE() << where << ", which the player loads from " << path << ": no clip there";
      paths += " " + path;
    }
    if (!missing.empty()) ADD_FAILURE() << "where the name is right, a stand-in for each: tools/art/sound_art.py" << paths;
  }

  AudioManager* routine_ = nullptr;
};

TEST_F(ShippedClipsTest, EverySoundTheCodeNamesHasItsClip) {
  const CodeScan scan = ScanCode();
  // The scan itself works: a path constant, a literal argument, a bare name and a bare constant.
  std::set<std::string> names;
  for (const NamedSound& s : scan.names) names.insert(s.name);
  for (const char* known : {"audio/sound/dj_anniu", "audio/music/login", "audio/sound/zd_shengli", "wj_6401", "hd_pvp"})
    EXPECT_TRUE(names.count(known)) << known;
  std::string error;
  const ShippedTables tables = ReadShippedTables(&error);
  ASSERT_TRUE(error.empty()) << error;
  const AudioRows audio(tables, &error);
  ASSERT_TRUE(error.empty()) << error;
  // And the ids the code plays as one kind: a constant of its own file's and a class's.
  std::vector<NamedSound> sounds = scan.names;
  std::set<int> ids;
  for (const AudioIdUse& use : scan.ids) {
    ids.insert(use.id);
    audio.Play(use.where, std::to_string(use.id), use.kind, &sounds);
  }
  for (int known : {5002, 1013, 1003}) EXPECT_TRUE(ids.count(known)) << known;
  ExpectNone(WithoutClip(sounds));
}

TEST_F(ShippedClipsTest, EverySoundATableNamesHasItsClip) {
  std::string error;
  const ShippedTables tables = ReadShippedTables(&error);
  ASSERT_TRUE(error.empty()) << error;
  const AudioRows audio(tables, &error);
  const std::vector<NamedSound> sounds = TableSounds(tables, audio, &error);
  ASSERT_TRUE(error.empty()) << error;
  ExpectNone(WithoutClip(sounds));
}

}  // namespace
