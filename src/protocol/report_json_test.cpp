// Fight reports in JSON form converted into the report module's records.
#include "protocol/report_json.h"

#include <google/protobuf/text_format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "protocol/test_case_name.h"
#include "protocol/test_hex.h"
#include "protocol/wire.h"

namespace {

using protocol_test::ToHex;

// A square member without the braces of the report around it. It has every key the conversion
// reads, with the right types, so any warning in a test that uses it comes from the rest of the
// report.
constexpr const char* kGoodSquares =
    R"("square": {"src": {"adviser": 0, "is_player": true, "level": 5, "other_parame": 4, "skin": 0,
                          "hero": [{"hero_index": 1, "hero_id": 10111, "square_point": 3, "hero_level": 5,
                                    "morale": 60, "army_count": 145, "army_count_max": 145}]},
                  "dec": {"adviser": 0, "is_player": false, "level": 5, "other_parame": 120101, "skin": 0,
                          "hero": []}})";

// The argument is the inside of the command array: "[1, 1]" gives one command and "[1], [2]" gives
// two.
std::string ReportWithCommand(const std::string& command_array) {
  return std::string(R"({"MapID": 6, "command": [)") + command_array + "], " + kGoodSquares + "}";
}

// `text` in protobuf text form; required values it leaves out are 0, as the conversion sets them.
template <typename T>
T FromText(const std::string& text) {
  T message;
  google::protobuf::TextFormat::Parser parser;
  // Without this the parser would refuse text that omits required values, and most expectations
  // leave out their zeros.
  parser.AllowPartialMessage(true);
  EXPECT_TRUE(parser.ParseFromString(text, &message)) << text;
  // ShortDebugString prints fields that are set, even to 0. Setting the omitted required values
  // makes the expected text comparable with the converted record, where the zeros are set
  // explicitly.
  protocol::NormalizeDefaults(message);
  return message;
}

class ReportJsonTest : public ::testing::Test {
 protected:
  // These tests provoke warnings and errors on purpose. The echo is a static setting of
  // engine::Debug that outlives the fixture, so TearDown turns it back on.
  void SetUp() override { engine::Debug::SetEchoToStderr(false); }
  void TearDown() override { engine::Debug::SetEchoToStderr(true); }

  // Converts `text`, which must give a fight, and checks what the warning says.
  module_report::PBFight Convert(const std::string& text, const char* warning) {
    // Drops earlier messages, so the checks below see this conversion alone.
    log_.Clear();
    auto fight = DataReport::JsonTextToPB(text);
    EXPECT_TRUE(fight.has_value()) << text;
    EXPECT_EQ(log_.Count(engine::LogType::Error), 0);
    // A null warning is a strict expectation: the conversion must log no warning at all. Otherwise
    // the text has to occur in one.
    if (warning == nullptr) {
      EXPECT_EQ(log_.Count(engine::LogType::Warning), 0) << (log_.entries().empty() ? "" : log_.entries()[0].message);
    } else {
      EXPECT_TRUE(log_.Contains(engine::LogType::Warning, warning))
          << "expected \"" << warning << "\" in: " << (log_.entries().empty() ? "" : log_.entries()[0].message);
    }
    // On failure the caller gets an empty fight, and the expectation above has already marked the
    // test as failed.
    return fight.value_or(module_report::PBFight{});
  }

  engine::LogCapture log_;
};

TEST_F(ReportJsonTest, AReportBecomesAFightThatEncodesToTheExpectedBytes) {
  const auto fight = Convert(ReportWithCommand("[1, 1, 0, 2, 12, [7, -1]]"), nullptr);
  const auto body = protocol::Encode(fight);
  ASSERT_TRUE(body.has_value());
  // A tag byte is the field number times 8 plus the wire type, so 12 is field 2 with a length,
  // here hex 21 or 33 bytes. Varints hold seven bits per byte, lowest first: FF 4E is 127 + 78 *
  // 128 = 10111, the hero id, and 91 01 is 17 + 128 = 145. A negative int32 is extended to 64
  // bits, hence ten bytes for -1. Each of the two params has its own 30 tag.
  EXPECT_EQ(ToHex(*body),
            "08 06 "
            // src: type 1, adviser 0, isplayer 1, level 5, other 4, skin 0, one hero of side 1
            "12 21 08 01 10 00 18 01 20 05 28 04 30 00 "
            "42 13 08 01 10 01 18 FF 4E 20 03 28 05 30 3C 38 91 01 40 91 01 "
            // dec: type -1 in ten bytes, isplayer 0, other 120101, no heroes
            "12 17 08 FF FF FF FF FF FF FF FF FF 01 10 00 18 00 20 05 28 A5 AA 07 30 00 "
            // one unit; action code 12 is None and still written
            "1A 19 0A 17 08 01 10 01 18 00 20 02 28 00 30 07 30 FF FF FF FF FF FF FF FF FF 01 "
            "20 01");
  // Decoding the bytes must give back the same record, so nothing is lost on the way.
  const auto decoded = protocol::Decode<module_report::PBFight>(*body);
  ASSERT_TRUE(decoded.has_value());
  EXPECT_EQ(decoded->ShortDebugString(), fight.ShortDebugString());
}

struct CommandCase {
  const char* name;
  const char* command;  // one element of the report's "command" array
  const char* unit;     // the unit expected, in text form
  const char* warning;  // what the warning names, or null for none
};

// Combines the Convert helper of the fixture with a parameter for each row.
class CommandArrayTest : public ReportJsonTest, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(CommandArrayTest, FillsTheUnitByPosition) {
  const CommandCase& c = GetParam();
  const auto fight = Convert(ReportWithCommand(c.command), c.warning);
  // Every row is an array, so it must give one unit, however bad its contents. The assertion also
  // guards the cmdunit(0) access below.
  ASSERT_EQ(fight.command().cmdunit_size(), 1);
  EXPECT_EQ(fight.command().cmdunit(0).ShortDebugString(),
            FromText<module_report::PBCmdUnit>(c.unit).ShortDebugString());
  // The unit comparison covers one part of the fight; this shows that the fight as a whole can be
  // encoded.
  EXPECT_TRUE(protocol::Encode(fight).has_value());
}

// The warning column is a part of the logged text, so a row with several faults names just one:
// [5, 1] gives four notes, and the first is checked. The action rows probe both edges of the range
// 1 to 9 with 0, 1, 9 and 10. In the row beyond 32 bits, -2147483649 is one below the int32
// minimum; it is read as 0, which makes the action None.
const CommandCase kCommands[] = {
    {"all six positions", "[3, 2, 1, 4, 5, [9, 8]]",
     "CmdID: 3 RoundID: 2 PreCmdID: 1 HeroIndex: 4 ActionId: Death Params: 9 Params: 8", nullptr},
    {"action 1 is Attack", "[1, 1, 0, 2, 1, []]", "CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: Attack", nullptr},
    {"action 9 is BuffRemoved", "[1, 1, 0, 2, 9, []]", "CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: BuffRemoved",
     nullptr},
    {"action 12 is None", "[1, 1, 0, 2, 12, []]", "CmdID: 1 RoundID: 1 HeroIndex: 2", nullptr},
    {"action 0 is None", "[1, 1, 0, 2, 0, [1]]", "CmdID: 1 RoundID: 1 HeroIndex: 2 Params: 1", nullptr},
    {"action 10 is None", "[1, 1, 0, 2, 10, []]", "CmdID: 1 RoundID: 1 HeroIndex: 2", nullptr},
    {"action -1 is None", "[1, 1, 0, 2, -1, []]", "CmdID: 1 RoundID: 1 HeroIndex: 2", nullptr},
    {"position 5 a number leaves Params empty", "[1, 1, 0, 2, 1, 7]",
     "CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: Attack", "command[0][5] not an array"},
    {"position 5 an object leaves Params empty", "[1, 1, 0, 2, 1, {\"a\": 1}]",
     "CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: Attack", "command[0][5] not an array"},
    {"short array leaves the rest 0", "[5, 1]", "CmdID: 5 RoundID: 1", "command[0][2] missing"},
    {"empty array gives a unit of zeros", "[]", "", "command[0][0] missing"},
    {"positions past the sixth skipped", "[1, 2, 3, 4, 1, [5], 6, [7]]",
     "CmdID: 1 RoundID: 2 PreCmdID: 3 HeroIndex: 4 ActionId: Attack Params: 5", nullptr},
    {"an array at a scalar position reads 0", "[1, 2, [3], 4, 1, []]",
     "CmdID: 1 RoundID: 2 HeroIndex: 4 ActionId: Attack", "command[0][2] not a 32-bit integer"},
    {"text reads 0", "[\"1\", 2, 3, 4, 1, []]", "RoundID: 2 PreCmdID: 3 HeroIndex: 4 ActionId: Attack",
     "command[0][0] not a 32-bit integer"},
    {"fraction reads 0", "[1, 2.5, 3, 4, 1, []]", "CmdID: 1 PreCmdID: 3 HeroIndex: 4 ActionId: Attack",
     "command[0][1] not a 32-bit integer"},
    {"boolean reads 0", "[1, 2, true, 4, 1, []]", "CmdID: 1 RoundID: 2 HeroIndex: 4 ActionId: Attack",
     "command[0][2] not a 32-bit integer"},
    {"null reads 0", "[1, 2, 3, null, 1, []]", "CmdID: 1 RoundID: 2 PreCmdID: 3 ActionId: Attack",
     "command[0][3] not a 32-bit integer"},
    {"beyond 32 bits reads 0", "[3000000000, 2, 3, 4, -2147483649, []]", "RoundID: 2 PreCmdID: 3 HeroIndex: 4",
     "command[0][0] not a 32-bit integer"},
    {"32-bit limits kept", "[2147483647, -2147483648, 0, 0, 1, [2147483647, -2147483648]]",
     "CmdID: 2147483647 RoundID: -2147483648 ActionId: Attack Params: 2147483647 Params: -2147483648", nullptr},
    {"unreadable params keep their places as 0", "[1, 1, 1, 1, 1, [1, \"x\", 2.5, 4294967296, null, 6]]",
     "CmdID: 1 RoundID: 1 PreCmdID: 1 HeroIndex: 1 ActionId: Attack Params: 1 Params: 0 Params: 0 Params: 0 "
     "Params: 0 Params: 6",
     "command[0][5][1] not a 32-bit integer"},
};

INSTANTIATE_TEST_SUITE_P(Report, CommandArrayTest, ::testing::ValuesIn(kCommands),
                         [](const auto& info) { return protocol_test::CaseName(info); });

// Varies the src side alone.
struct SideCase {
  const char* name;
  const char* src;     // the object under "square" / "src"
  const char* square;  // the first square expected, in text form
  const char* warning;
};

class SideTest : public ReportJsonTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(SideTest, FillsTheOwnSideFromItsKeys) {
  const SideCase& c = GetParam();
  // The dec side and the other keys are complete, so a warning can come from nowhere but the src
  // object of the row.
  const std::string text = std::string(R"({"MapID": 1, "command": [], "square": {"src": )") + c.src +
                           R"(, "dec": {"adviser": 0, "is_player": false, "level": 1, "other_parame": 0,
                                        "skin": 0, "hero": []}}})";
  const auto fight = Convert(text, c.warning);
  // Both sides must be there even when src is unusable; stopping here also keeps the indexed
  // accesses below in range.
  ASSERT_EQ(fight.square_size(), 2);
  EXPECT_EQ(fight.square(0).ShortDebugString(), FromText<module_report::PBSquare>(c.square).ShortDebugString());
  // dec has to stay second with type -1, whatever happened to src.
  EXPECT_EQ(fight.square(1).type(), -1);
  EXPECT_TRUE(protocol::Encode(fight).has_value());
}

// Keys the conversion does not ask for, such as buffs, name, arms and color in the first row,
// cause no warning. In the row with a bad hero, hero[1] is the position in the JSON array, while
// the record closes the gap and holds two heroes. The row with a lone hero_index leaves six hero
// values missing and checks the note for hero_id.
const SideCase kSides[] = {
    {"every key read",
     R"({"adviser": 7, "is_player": true, "level": 30, "other_parame": 4, "skin": 2, "buffs": [5], "name": "x",
         "hero": [{"hero_index": 2, "hero_id": 101, "square_point": 4, "hero_level": 30, "morale": 50,
                   "army_count": 1000, "army_count_max": 1200, "arms": 1, "color": 2}]})",
     "type: 1 adviser: 7 isplayer: 1 level: 30 other: 4 skin: 2 hero { hero_square: 1 hero_index: 2 hero_id: 101 "
     "square_point: 4 hero_level: 30 morale: 50 army_count: 1000 army_max: 1200 }",
     nullptr},
    {"is_player false is 0", R"({"adviser": 0, "is_player": false, "level": 5, "other_parame": 0, "skin": 0,
                                 "hero": []})",
     "type: 1 level: 5", nullptr},
    {"is_player a number is 0", R"({"adviser": 0, "is_player": 1, "level": 5, "other_parame": 0, "skin": 0,
                                    "hero": []})",
     "type: 1 level: 5", "square.src.is_player not true or false"},
    {"missing keys are 0", R"({"level": 5, "hero": []})", "type: 1 level: 5", "square.src.adviser missing"},
    {"a text value is 0", R"({"adviser": 0, "is_player": true, "level": "5", "other_parame": 0, "skin": 0,
                              "hero": []})",
     "type: 1 isplayer: 1", "square.src.level not a 32-bit integer"},
    {"heroes in order, one that is not an object left out",
     R"({"adviser": 0, "is_player": true, "level": 5, "other_parame": 0, "skin": 0,
         "hero": [{"hero_index": 1, "hero_id": 11, "square_point": 0, "hero_level": 1, "morale": 0,
                   "army_count": 1, "army_count_max": 1}, 3,
                  {"hero_index": 2, "hero_id": 12, "square_point": 1, "hero_level": 1, "morale": 0,
                   "army_count": 1, "army_count_max": 1}]})",
     "type: 1 isplayer: 1 level: 5 "
     "hero { hero_square: 1 hero_index: 1 hero_id: 11 hero_level: 1 army_count: 1 army_max: 1 } "
     "hero { hero_square: 1 hero_index: 2 hero_id: 12 square_point: 1 hero_level: 1 army_count: 1 army_max: 1 }",
     "square.src.hero[1] not an object"},
    {"a hero's missing key is 0", R"({"adviser": 0, "is_player": true, "level": 5, "other_parame": 0, "skin": 0,
                                      "hero": [{"hero_index": 4}]})",
     "type: 1 isplayer: 1 level: 5 hero { hero_square: 1 hero_index: 4 }", "square.src.hero[0].hero_id missing"},
    {"hero not an array gives no heroes", R"({"adviser": 0, "is_player": true, "level": 5, "other_parame": 0,
                                              "skin": 0, "hero": {}})",
     "type: 1 isplayer: 1 level: 5", "square.src.hero not an array"},
    {"side not an object keeps its place with zeros", "[]", "type: 1", "square.src not an object"},
};

INSTANTIATE_TEST_SUITE_P(Report, SideTest, ::testing::ValuesIn(kSides),
                         [](const auto& info) { return protocol_test::CaseName(info); });

// The report and the expected fight are std::string because most rows assemble them with the
// helper functions below.
struct FightCase {
  const char* name;
  std::string report;
  std::string fight;  // expected, in text form
  const char* warning;
};

class FightTest : public ReportJsonTest, public ::testing::WithParamInterface<FightCase> {};

TEST_P(FightTest, BuildsTheFightAndItEncodes) {
  const FightCase& c = GetParam();
  const auto fight = Convert(c.report, c.warning);
  // Compares the whole fight, including the order of the squares and the fixed result. Text form
  // accepts fields in any order and ShortDebugString prints them by field number, so an
  // expectation may name the command before or after the squares.
  EXPECT_EQ(fight.ShortDebugString(), FromText<module_report::PBFight>(c.fight).ShortDebugString());
  EXPECT_TRUE(protocol::Encode(fight).has_value());
}

// A report of `head` and two plain sides; the fight of `rest` and those sides.
std::string WithSides(const std::string& head) {
  // The head is joined directly to the square member, so it has to end with a comma. An expected
  // fight in FightWithSides needs no such separator.
  return "{" + head +
         R"("square": {"src": {"adviser": 0, "is_player": true, "level": 1, "other_parame": 0, "skin": 0, "hero": []},
                       "dec": {"adviser": 0, "is_player": false, "level": 2, "other_parame": 0, "skin": 0,
                               "hero": []}}})";
}
std::string FightWithSides(const std::string& rest) {
  // Must match the sides written in WithSides: is_player true and level 1 for src, false and level
  // 2 for dec. The omitted values are 0 and get filled in by FromText.
  return rest + " square { type: 1 isplayer: 1 level: 1 } square { type: -1 level: 2 } result: 1";
}

// A missing or unusable command still yields an empty command record, hence "command { }" in those
// rows. Where two commands are bad, the expected text spans both notes, which also fixes their
// order and separator. When the square object itself is missing or of the wrong type, both sides
// appear with zeros and nothing but their type.
const FightCase kFights[] = {
    {"two commands in order", WithSides(R"("MapID": 6, "command": [[1, 1, 0, 2, 3, [4]], [2, 1, 1, 3, 4, []]], )"),
     FightWithSides("MapID: 6 command { CmdUnit { CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: Cure Params: 4 } "
                    "CmdUnit { CmdID: 2 RoundID: 1 PreCmdID: 1 HeroIndex: 3 ActionId: Damage } }"),
     nullptr},
    {"result 1 whatever the report says, other keys not read",
     WithSides(R"("MapID": 6, "command": [], "result": {"win": 0}, "Drop": [[1, 0, 32]], "version": 1, )"),
     FightWithSides("MapID: 6 command { }"), nullptr},
    {"missing command gives an empty one", WithSides(R"("MapID": 6, )"), FightWithSides("MapID: 6 command { }"),
     "command missing"},
    {"command not an array gives an empty one", WithSides(R"("MapID": 6, "command": {}, )"),
     FightWithSides("MapID: 6 command { }"), "command not an array"},
    {"commands that are not arrays left out", WithSides(R"("MapID": 6, "command": [7, [1, 1, 0, 2, 3, []], "x"], )"),
     FightWithSides("MapID: 6 command { CmdUnit { CmdID: 1 RoundID: 1 HeroIndex: 2 ActionId: Cure } }"),
     "command[0] not an array; command[2] not an array"},
    {"missing MapID is 0", WithSides(R"("command": [], )"), FightWithSides("MapID: 0 command { }"), "MapID missing"},
    {"fractional MapID is 0", WithSides(R"("MapID": 6.0, "command": [], )"), FightWithSides("MapID: 0 command { }"),
     "MapID not a 32-bit integer"},
    {"missing square still gives both sides in their places", R"({"MapID": 6, "command": []})",
     "MapID: 6 square { type: 1 } square { type: -1 } command { } result: 1", "square missing"},
    {"missing src keeps dec second",
     R"({"MapID": 6, "command": [], "square": {"dec": {"adviser": 0, "is_player": false, "level": 2,
                                                        "other_parame": 0, "skin": 0, "hero": []}}})",
     "MapID: 6 square { type: 1 } square { type: -1 level: 2 } command { } result: 1", "square.src missing"},
    {"square not an object", R"({"MapID": 6, "command": [], "square": [1, 2]})",
     "MapID: 6 square { type: 1 } square { type: -1 } command { } result: 1", "square not an object"},
};

INSTANTIATE_TEST_SUITE_P(Report, FightTest, ::testing::ValuesIn(kFights),
                         [](const auto& info) { return protocol_test::CaseName(info); });

TEST_F(ReportJsonTest, ManyProblemsGiveOneWarningThatListsTheFirst) {
  std::string commands;
  // Makes 20 text elements separated by commas; the first gets no comma in front, since a leading
  // one would not be valid JSON.
  for (int i = 0; i < 20; ++i) commands += std::string(i == 0 ? "" : ", ") + "\"x\"";
  // Each element gives one note and the sides are complete, so the count is exactly 20.
  Convert(ReportWithCommand(commands), "20 value(s) read as 0 or left out: command[0] not an array;");
  EXPECT_EQ(log_.Count(engine::LogType::Warning), 1);
  // Index 7 is the eighth and last problem listed; the dots after it stand for the remaining
  // twelve.
  EXPECT_TRUE(log_.Contains(engine::LogType::Warning, "command[7] not an array; ..."));
  EXPECT_FALSE(log_.Contains(engine::LogType::Warning, "command[8]"));
}

TEST_F(ReportJsonTest, TextThatIsNotAJsonObjectGivesNoFight) {
  // The first five texts fail in the parser. The others are valid JSON and reach JsonToPB, whose
  // error names the type found.
  const struct {
    const char* text;
    const char* error;
  } kCases[] = {
      {"", "not JSON text"},
      {"{", "not JSON text"},
      {R"({"MapID": 6,})", "not JSON text"},
      {R"({"MapID": 6} trailing)", "not JSON text"},
      {R"({"MapID": 1e400})", "not JSON text"},  // beyond the range of a double
      {"[1, 2]", "expected a JSON object, got array"},
      {"null", "expected a JSON object, got null"},
      {"42", "expected a JSON object, got number"},
      {R"("report")", "expected a JSON object, got string"},
  };
  for (const auto& c : kCases) {
    // Without clearing, an error left by an earlier row could satisfy the check for this one.
    log_.Clear();
    EXPECT_FALSE(DataReport::JsonTextToPB(c.text).has_value()) << c.text;
    EXPECT_TRUE(log_.Contains(engine::LogType::Error, std::string("fight report: ") + c.error)) << c.text;
  }
  // A default-constructed json is null. This calls JsonToPB directly, so the object check is
  // tested without the parser in front of it.
  EXPECT_FALSE(DataReport::JsonToPB(nlohmann::json()).has_value());
}

}  // namespace
