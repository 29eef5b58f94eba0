/*
 * Tests template loading and the JSON reader beneath it. The TemplateLoad tests feed lines to the
 * singleton CSkillMgr, then look at the stored templates and at the messages the fixture
 * collected. Two parameterized suites run tables of rows: one for how an action's source type is
 * read, one for the faults that end a load. The TemplateJson tests use the reader alone. Since the
 * manager is shared by all tests, each one relies on a load emptying it first.
 */
#include "battle/rules/skill_mgr.h"

#include <gtest/gtest.h>

#include "battle/rules/damage_actions.h"
#include "battle/rules/support_actions.h"
#include "battle/test_support/battle_fixture.h"
#include "battle/test_support/template_file_generator.h"
#include "battle/test_support/template_lines.h"

namespace {

using namespace battle_test::tpl;

// Gives the tests direct access to the shared manager; Logged and errors come from the base
// fixture.
class TemplateLoad : public battle_test::BattleFixture {
 protected:
  // Goes around the line source and LoadSkill, so a fault shows in the result and is not logged by
  // LoadSkill.
  TemplateLoadResult Load(const std::vector<std::string>& lines) { return CSkillMgr::Instance().OnJsonLoadSkill(lines); }
  const CSkillMgr& mgr() { return CSkillMgr::Instance(); }
};

// One skill with two entries: the first leaves out the helper's last argument and ends with dodge_
// 1, the second passes 0.
TEST_F(TemplateLoad, SkillLinesWithEntriesAndActions) {
  auto result = Load({Skill(20001, {Entry("skill_target_des_one", {Act("common_damage", {{"coeff", 10000}})}),
                                    Entry("skill_target_self", {Act("add_anger", {{"anger", 10}})}, 0)})});
  ASSERT_TRUE(result.ok) << result.error;
  const CSkillTpl* skill = mgr().GetSkillTpl(20001);
  // ASSERT rather than EXPECT, because the lines below dereference the pointer; the same holds for
  // the size checks before an index.
  ASSERT_NE(skill, nullptr);
  ASSERT_EQ(skill->target_action_list_.size(), 2u);
  const CSkillTargetAction& first = skill->target_action_list_[0];
  EXPECT_EQ(first.target_, "skill_target_des_one");
  EXPECT_NE(first.target_fun_, nullptr);
  EXPECT_EQ(first.dodge_, 1);
  ASSERT_EQ(first.action_list_.size(), 1u);
  EXPECT_EQ(first.action_list_[0]->action_name_, "common_damage");
  // A cast to a reference throws on the wrong class, so this also checks which action class the
  // name "common_damage" created.
  EXPECT_EQ(dynamic_cast<const CCommonDamageAction&>(*first.action_list_[0]).coeff_, 10000);
  EXPECT_EQ(skill->target_action_list_[1].dodge_, 0);
  EXPECT_EQ(mgr().GetSkillTpl(20002), nullptr);
  // Skills, buffs and passives have separate id spaces, so skill 20001 must not turn up in the
  // other two.
  EXPECT_EQ(mgr().GetBuffTpl(20001), nullptr);
  EXPECT_EQ(mgr().GetPassTpl(20001), nullptr);
}

// The unknown type costs only its own action: add_anger, listed after it, is still read and the
// load succeeds.
TEST_F(TemplateLoad, UnknownActionTypeIsDroppedAndLogged) {
  auto result = Load({Skill(1, {Entry("skill_target_des_one", {Act("no_such_type", nullptr),
                                                               Act("add_anger", {{"anger", 5}})})})});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(Logged("cannt find match actio type no_such_type"));
  ASSERT_EQ(mgr().GetSkillTpl(1)->target_action_list_[0].action_list_.size(), 1u);
}

// The first skill 5 has one entry and the second has none, so a count of 1 proves which was kept.
// Skill 6 shows that the load went on.
TEST_F(TemplateLoad, RepeatedSkillKeepsTheFirst) {
  auto result = Load({Skill(5, {Entry("skill_target_des_one", {})}), Skill(5, {}), Skill(6, {})});
  ASSERT_TRUE(result.ok) << result.error;
  // Compares the whole list, so any further error would fail the test too.
  EXPECT_EQ(errors, std::vector<std::string>{"already exist : 5"});
  EXPECT_EQ(mgr().GetSkillTpl(5)->target_action_list_.size(), 1u);
  EXPECT_NE(mgr().GetSkillTpl(6), nullptr);
}

// Five lines that are odd but no faults. Id 0 needs no "skills" because the constructor stops
// before it, an object or a number as "actions" gives no entries, and the last two lines have no
// known key. That leaves skills 0, 7 and 8.
TEST_F(TemplateLoad, SkillIdZeroAndActionsThatAreNoArray) {
  auto result = Load({R"({"key":"skill","skillid":0})", R"({"key":"skill","skillid":7,"skills":{"actions":{"a":1}}})",
                      R"({"key":"skill","skillid":8,"skills":{"actions":3}})", R"({"key":"other","x":1})",
                      R"({"key":3})"});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(Logged("Load Skill wrong!"));
  ASSERT_NE(mgr().GetSkillTpl(0), nullptr);
  EXPECT_TRUE(mgr().GetSkillTpl(7)->target_action_list_.empty());
  EXPECT_TRUE(mgr().GetSkillTpl(8)->target_action_list_.empty());
  EXPECT_EQ(mgr().SkillCount(), 3u);
  EXPECT_EQ(errors.size(), 1u);
}

// A row adds members to an action and gives the values expected after loading.
struct SourceTypeRow {
  const char* name;
  const char* extra;  // members after "param"
  // The source type alone, without the hundreds that stand for the template kind.
  int flag;
  int srcShow;
  int desShow;
};

// Value-parameterized, so each row runs as a test of its own with a freshly set up fixture.
class SourceTypeBlock : public TemplateLoad, public ::testing::WithParamInterface<SourceTypeRow> {};

// Puts the same action text into a skill, a buff and a passive, to show that only the template
// kind changes the flag.
TEST_P(SourceTypeBlock, Row) {
  const SourceTypeRow& row = GetParam();
  const std::string action = std::string(R"({"actype":"add_anger","param":{"anger":1})") + row.extra + "}";
  const std::string entry = R"({"target":"skill_target_self","action":[)" + action + "]}";
  const std::vector<std::string> lines = {
      R"({"key":"skill","skillid":1,"skills":{"actions":[)" + entry + "]}}",
      R"({"key":"buff","buffid":1,"showid":1,"buff_status":[],"event":[{"kind":"add","action":)" + action + "}]}",
      R"({"key":"passive","logic_id":1,"init_actions":[{"action":[)" + entry + "]}]}"};
  ASSERT_TRUE(Load(lines).ok);
  const CAction& inSkill = *mgr().GetSkillTpl(1)->target_action_list_[0].action_list_[0];
  const CAction& inBuff = *mgr().GetBuffTpl(1)->add_event_[0];
  const CAction& inPassive = *mgr().GetPassTpl(1)->init_action_[0]->target_action_[0].action_list_[0];
  // The flag is the source type plus 100 for a skill, 200 for a buff or 300 for a passive: source
  // type 2 gives 102, 202 and 302.
  EXPECT_EQ(inSkill.action_flag_, row.flag + 100);
  EXPECT_EQ(inBuff.action_flag_, row.flag + 200);
  EXPECT_EQ(inPassive.action_flag_, row.flag + 300);
  // The source type must come back out of the flag without the hundreds.
  EXPECT_EQ(inSkill.GetActionSourceType(), row.flag);
  EXPECT_EQ(inPassive.GetSkillTplType(), E_LOGIC_TPL);
  EXPECT_EQ(inSkill.src_show_id_, row.srcShow);
  EXPECT_EQ(inSkill.des_show_id_, row.desShow);
}

// src_type counts only if both show ids are there as well; otherwise the type is 1. The members
// are taken in order up to the first unusable one, so a missing des_show_id still leaves
// src_show_id at 11, while a src_type given as text leaves both ids at 0.
INSTANTIATE_TEST_SUITE_P(
    TemplateLoad, SourceTypeBlock,
    ::testing::Values(SourceTypeRow{"all_three", R"(,"src_type":2,"src_show_id":11,"des_show_id":12)", 2, 11, 12},
                      SourceTypeRow{"none", "", 1, 0, 0},
                      SourceTypeRow{"src_show_missing", R"(,"src_type":2,"des_show_id":12)", 1, 0, 0},
                      SourceTypeRow{"des_show_missing_keeps_src_show", R"(,"src_type":2,"src_show_id":11)", 1, 11, 0},
                      SourceTypeRow{"type_not_integer", R"(,"src_type":"2","src_show_id":11,"des_show_id":12)", 1, 0,
                                    0}),
    [](const auto& info) { return std::string(info.param.name); });

// Buff 7 has four events but keeps two: "later" is neither kind, and the last action has an
// unknown type. Buff 8 has a status that is no array, and buff 9 an event member that is none;
// both still load.
TEST_F(TemplateLoad, BuffStatusSumsAndEventsByKind) {
  auto result =
      Load({Buff(7, 15, {1, 4},
                 {{"add", Act("buff_attr", {{"key", 17}, {"value", 300}})},
                  {"loop", Act("buff_damage", {{"is_self", 0}, {"coeff", 1000}})},
                  {"later", Act("add_anger", {{"anger", 1}})},
                  {"add", Act("unknown_kind_of_action", nullptr)}}),
            R"({"key":"buff","buffid":8,"showid":3,"buff_status":0,"event":[{"kind":"add","action":{"actype":"add_anger","param":{"anger":2}}}]})",
            R"({"key":"buff","buffid":9,"showid":3,"buff_status":[],"event":"none"})"});
  ASSERT_TRUE(result.ok) << result.error;
  const CBuffTpl* buff = mgr().GetBuffTpl(7);
  ASSERT_NE(buff, nullptr);
  EXPECT_EQ(buff->showId, 15);
  // The sum of statuses 1 and 4.
  EXPECT_EQ(buff->buff_status, 5);
  EXPECT_EQ(buff->add_event_.size(), 1u);
  EXPECT_EQ(buff->loop_event_.size(), 1u);
  EXPECT_TRUE(Logged("cannt find match actio type unknown_kind_of_action"));
  EXPECT_EQ(mgr().GetBuffTpl(8)->buff_status, 0);
  // The unusable status does not stop the events from being read.
  EXPECT_EQ(mgr().GetBuffTpl(8)->add_event_.size(), 1u);
  EXPECT_TRUE(mgr().GetBuffTpl(9)->add_event_.empty());
}

// The values after the entry's targets are case 3, limit 1, chance 2500 and the condition's name.
// The second entry leaves out the numbers and names an unknown condition.
TEST_F(TemplateLoad, PassiveListsEntriesAndConditions) {
  auto result = Load(
      {Passive(500, {{"cmd_actions",
                      {PassiveEntry{{Entry("skill_target_self", {Act("add_anger", {{"anger", 50}})})}, 3, 1, 2500,
                                    std::string("army_less")},
                       PassiveEntry{{}, std::nullopt, std::nullopt, std::nullopt, std::string("no_such_check")}}}}),
       R"({"key":"passive","logic_id":501})"});
  ASSERT_TRUE(result.ok) << result.error;
  const CPassiveLogicTpl* passive = mgr().GetPassTpl(500);
  ASSERT_NE(passive, nullptr);
  ASSERT_EQ(passive->cmd_action_.size(), 2u);
  const CPassiveAction& first = *passive->cmd_action_[0];
  EXPECT_EQ(first.case_action_cmd_type_, 3);
  EXPECT_EQ(first.fire_limit_num_, 1);
  EXPECT_EQ(first.rand_, 2500);
  // Conditions are plain function pointers, so equality tells that the right one was chosen. The
  // next line is needed because two nulls would be equal as well.
  EXPECT_EQ(first.call_check_fun_, FindLogicCheck("army_less"));
  EXPECT_NE(first.call_check_fun_, nullptr);
  // An unknown name does not drop the entry; it only leaves it without a condition.
  EXPECT_EQ(passive->cmd_action_[1]->call_check_fun_, nullptr);
  EXPECT_EQ(passive->cmd_action_[1]->fire_limit_num_, 0);
  // A passive with nothing but its id is valid and has five empty lists.
  const CPassiveLogicTpl* bare = mgr().GetPassTpl(501);
  ASSERT_NE(bare, nullptr);
  EXPECT_TRUE(bare->cmd_action_.empty() && bare->init_action_.empty() && bare->loop_action_.empty() &&
              bare->before_action_.empty() && bare->every_action_.empty());
}

// The loop list is good, bad, good and stops after one entry, although the third is sound. The
// init list, parsed later, keeps both of its entries, and the load as a whole is ok.
TEST_F(TemplateLoad, AFaultInsideOnePassiveListCutsOnlyThatList) {
  const std::string good = R"({"action":[{"target":"skill_target_self","action":[]}]})";
  const std::string bad = R"({"action":[{"action":[]}]})";  // entry without "target"
  auto result = Load({R"({"key":"passive","logic_id":3,"loop_actions":[)" + good + "," + bad + "," + good +
                      R"(],"init_actions":[)" + good + "," + good + "]}"});
  ASSERT_TRUE(result.ok) << result.error;
  const CPassiveLogicTpl* passive = mgr().GetPassTpl(3);
  ASSERT_NE(passive, nullptr);
  EXPECT_EQ(passive->loop_action_.size(), 1u);
  EXPECT_EQ(passive->init_action_.size(), 2u);
}

// Parameters that may be left out: coeff_ and damage_ of army_damage become 0, and max_ of
// logic_damage_attr becomes -1. skill_damage2 takes its coefficients as an array, whose order is
// kept.
TEST_F(TemplateLoad, ParamDefaults) {
  auto result = Load({Skill(1, {Entry("skill_target_des_one", {Act("army_damage", {{"is_self", 1}}),
                                                               Act("logic_damage_attr", {{"key", 17}, {"value", 200}, {"per", 10}}),
                                                               Act("skill_damage2", {{"coeff", {10000, 5000}}, {"crit", 7}})})})});
  ASSERT_TRUE(result.ok) << result.error;
  const auto& actions = mgr().GetSkillTpl(1)->target_action_list_[0].action_list_;
  ASSERT_EQ(actions.size(), 3u);
  const auto& army = dynamic_cast<const CArmyDamageAction&>(*actions[0]);
  EXPECT_EQ(army.coeff_, 0);
  EXPECT_EQ(army.damage_, 0);
  EXPECT_EQ(army.is_self_, 1);
  EXPECT_EQ(dynamic_cast<const CLogicPerDamageAttrAction&>(*actions[1]).max_, -1);
  const auto& two = dynamic_cast<const CSkillDamage2Action&>(*actions[2]);
  EXPECT_EQ(two.coeff_, (std::vector<int>{10000, 5000}));
  EXPECT_EQ(two.crit_, 7);
}

// A line that must end the load, with a piece of the message it must produce.
struct FaultRow {
  const char* name;
  // A string object and not a pointer, because some rows build their line with the template
  // helpers.
  std::string line;
  const char* reason;  // a part of the error
};

class TemplateFaults : public TemplateLoad, public ::testing::WithParamInterface<FaultRow> {};

// The faulty line is the third of four: skill 1 and buff 2 before it stay loaded, and skill 3
// after it is never reached.
TEST_P(TemplateFaults, EndTheLoadKeepingWhatCameBefore) {
  const FaultRow& row = GetParam();
  auto result = Load({Skill(1, {}), Buff(2, 2, {}, {}), row.line, Skill(3, {})});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 3);
  EXPECT_NE(result.error.find(row.reason), std::string::npos) << result.error;
  EXPECT_NE(mgr().GetSkillTpl(1), nullptr);
  EXPECT_NE(mgr().GetBuffTpl(2), nullptr);
  EXPECT_EQ(mgr().GetSkillTpl(3), nullptr);
}

// The id 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, so it has to be
// refused; 9.0 is refused because it is written with a fraction. The row repeated_buff clashes
// with the buff 2 that the test loads on the line before. Attribute key 60 is refused while
// loading, not when the buff is first used.
INSTANTIATE_TEST_SUITE_P(
    TemplateLoad, TemplateFaults,
    ::testing::Values(
        FaultRow{"not_json", "{\"key\":\"skill\",", "not JSON"},
        FaultRow{"not_an_object", "[1,2]", "not a JSON object"},
        FaultRow{"skill_without_crit",
                 Skill(9, {Entry("skill_target_des_one", {Act("skill_damage", {{"coeff", 100}})})}), "\"crit\""},
        FaultRow{"skill_id_text", R"({"key":"skill","skillid":"9","skills":{"actions":[]}})", "\"skillid\""},
        FaultRow{"skill_id_beyond_32_bits", R"({"key":"skill","skillid":4294967296,"skills":{"actions":[]}})",
                 "\"skillid\""},
        FaultRow{"skill_id_with_fraction", R"({"key":"skill","skillid":9.0,"skills":{"actions":[]}})", "\"skillid\""},
        FaultRow{"skills_missing", R"({"key":"skill","skillid":9})", "\"skills\""},
        FaultRow{"actions_missing", R"({"key":"skill","skillid":9,"skills":{}})", "\"actions\""},
        FaultRow{"entry_without_target", R"({"key":"skill","skillid":9,"skills":{"actions":[{"action":[]}]}})",
                 "\"target\""},
        FaultRow{"action_without_param",
                 R"({"key":"skill","skillid":9,"skills":{"actions":[{"target":"x","action":[{"actype":"add_anger"}]}]}})",
                 "\"param\""},
        FaultRow{"repeated_buff", Buff(2, 5, {}, {}), "buff 2 repeats"},
        FaultRow{"buff_without_event", R"({"key":"buff","buffid":4,"showid":1,"buff_status":[]})", "\"event\""},
        FaultRow{"attribute_out_of_range", Buff(4, 1, {}, {{"add", Act("buff_attr", {{"key", 60}, {"value", 1}})}}),
                 "names no attribute"},
        FaultRow{"passive_without_id", R"({"key":"passive"})", "\"logic_id\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateLoad, RepeatedPassiveEndsTheLoad) {
  auto result = Load({Passive(4, {}), Passive(4, {}), Skill(1, {})});
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.line, 2);
  EXPECT_EQ(mgr().GetSkillTpl(1), nullptr);
}

// The tab splits the word "skill" inside a string, and the line break stands between members. Once
// both are removed the key matches; the three lines that follow are blank after cleaning and must
// not be taken for broken JSON.
TEST_F(TemplateLoad, LineBreaksAndTabsAreRemovedAndEmptyLinesSkipped) {
  auto result = Load({"{\"key\":\"sk\till\",\r\n\"skillid\":12,\"skills\":{\"actions\":[]}}", "", "   ", "\r\n"});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_NE(mgr().GetSkillTpl(12), nullptr);
}

// Goes through LoadSkill, unlike the other tests here, and so covers the source, the logging and
// the case without lines.
TEST_F(TemplateLoad, LoadingFromTheLineSource) {
  std::vector<std::string> lines = {Skill(31, {})};
  // The source holds a reference to the local vector and returns its address, so it must not be
  // called after this test ends.
  CSkillMgr::SetLineSource([&lines] { return &lines; });
  EXPECT_TRUE(CSkillMgr::Instance().LoadSkill().ok);
  EXPECT_NE(mgr().GetSkillTpl(31), nullptr);
  // A missing file delivers no lines: the load fails after emptying the templates.
  CSkillMgr::SetLineSource([] { return static_cast<const std::vector<std::string>*>(nullptr); });
  TemplateLoadResult missing = CSkillMgr::Instance().LoadSkill();
  EXPECT_FALSE(missing.ok);
  // Skill 31 from the first load must be gone, since a failed load may not leave old templates in
  // use.
  EXPECT_EQ(mgr().GetSkillTpl(31), nullptr);
  EXPECT_TRUE(Logged("no fight template lines"));
  // The source is static and outlives the test; removing it keeps later tests from using this
  // one's.
  CSkillMgr::SetLineSource({});
}

// A generated file with the default shape. The three counts must match exactly, which also shows
// that no line was skipped and no id repeated.
TEST_F(TemplateLoad, GeneratedFileOfRealisticSizeLoadsWhole) {
  battle_test::TemplateFileShape shape;
  const std::vector<std::string> lines = battle_test::GenerateTemplateFile(shape);
  EXPECT_EQ(lines.size(), static_cast<size_t>(shape.skills + shape.buffs + shape.passives));
  auto result = Load(lines);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(mgr().SkillCount(), static_cast<size_t>(shape.skills));
  EXPECT_EQ(mgr().BuffCount(), static_cast<size_t>(shape.buffs));
  EXPECT_EQ(mgr().PassiveCount(), static_cast<size_t>(shape.passives));
  // The message is only evaluated if the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// Accepted input comes first, then texts that must be refused. The raw strings pass the escapes on
// as written, so it is the reader that decodes them.
TEST(TemplateJson, ReaderIsStrict) {
  tpl_json::Doc doc;
  std::string error;
  EXPECT_TRUE(doc.Parse(R"( {"a":[1,-2,3.5,1e2,"x\u00e9\ud83d\ude00",true,false,null],"a":{"b":-2147483648}} )", &error))
      << error;
  tpl_json::Value a = doc.root().find("a");
  ASSERT_TRUE(a.isObject());  // the last of a repeated member counts
  EXPECT_TRUE(a.find("b").isInt32());
  // The smallest 32-bit value still fits; 2147483648, one above the largest, must not count as a
  // 32-bit integer further down.
  EXPECT_EQ(a.find("b").asInt32(), INT32_MIN);
  ASSERT_TRUE(doc.Parse(R"([1,-2,3.5,1e2,"x\u00e9\ud83d\ude00",2147483648])", &error)) << error;
  std::vector<tpl_json::Value> items;
  for (tpl_json::Value v : doc.root()) items.push_back(v);
  ASSERT_EQ(items.size(), 6u);
  EXPECT_TRUE(items[1].isInt32());
  // A fraction or an exponent rules out an integer, even for 1e2, whose value is whole.
  EXPECT_FALSE(items[2].isInt32());
  EXPECT_FALSE(items[3].isInt32());
  // The expected bytes are UTF-8: two for the accented letter, and four for the surrogate pair,
  // which must be joined into one character.
  EXPECT_EQ(items[4].str(), "x\xC3\xA9\xF0\x9F\x98\x80");
  EXPECT_FALSE(items[5].isInt32());
  // Among these are a trailing comma, a missing comma or colon, a raw control character in a
  // string, a leading zero, text after the value, half a surrogate pair and an unknown escape.
  for (const char* bad : {"", "{", "{\"a\":1,}", "[1 2]", "{\"a\" 1}", "\"\x01\"", "01", "-", "[1]x", "nul",
                          "\"\\ud800\"", "\"\\q\""})
    EXPECT_FALSE(doc.Parse(bad, &error)) << bad;
  // The brackets are never closed, so deep nesting has to end in a refusal and not in a crash.
  std::string deep(200, '[');
  EXPECT_FALSE(doc.Parse(deep, &error));
}

// Members are found whatever order they are asked in, again and again, and a
// repeated name gives its last member even among many names of one shape.
TEST(TemplateJson, MembersAreFoundInAnyOrder) {
  tpl_json::Doc doc;
  std::string error;
  std::string text = "{";
  // Builds k0 to k69 with their numbers as values; the empty name added below is the 71st member.
  for (int i = 0; i < 70; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  text += "\"\":-1}";
  ASSERT_TRUE(doc.Parse(text, &error)) << error;
  const tpl_json::Value root = doc.root();
  // The order mixes neighbours, long jumps and steps back, and the second pass asks again, so an
  // answer may not depend on the lookup before it.
  for (int pass = 0; pass < 2; ++pass)
    for (int i : {0, 1, 2, 69, 3, 35, 34, 0, 68, 69})
      EXPECT_EQ(root.find("k" + std::to_string(i)).asInt32(), i) << i;
  EXPECT_EQ(root.find("").asInt32(), -1);
  EXPECT_FALSE(root.find("k70").valid());
  // The start of many names, but no member itself: a name has to match in full.
  EXPECT_FALSE(root.find("k").valid());
  EXPECT_EQ(root.find("k5").asInt32(), 5);

  // The closing brace becomes a comma so that two repeated names can follow. k7 and k50 must then
  // give the later values, while k8 keeps its own.
  text.back() = ',';
  text += "\"k7\":700,\"k50\":5000}";
  ASSERT_TRUE(doc.Parse(text, &error)) << error;
  EXPECT_EQ(doc.root().find("k7").asInt32(), 700);
  EXPECT_EQ(doc.root().find("k50").asInt32(), 5000);
  EXPECT_EQ(doc.root().find("k8").asInt32(), 8);

  // Lookups that switch between two objects, and names of one shape that are not repeats.
  ASSERT_TRUE(doc.Parse(R"({"a":{"x":1,"y":2,"z":3},"b":{"z":30,"y":20,"x":10},"ab":5,"ba":6})", &error)) << error;
  // Both objects have the same names, but b lists them in reverse, so a position remembered from
  // one would be wrong for the other.
  const tpl_json::Value a = doc.root().find("a");
  const tpl_json::Value b = doc.root().find("b");
  for (const char* name : {"y", "z", "x", "z", "y"}) {
    // Turns x, y and z into 1, 2 and 3: for "z" object a must give 3 and b must give 30.
    const int base = name[0] - 'x' + 1;
    EXPECT_EQ(a.find(name).asInt32(), base) << name;
    EXPECT_EQ(b.find(name).asInt32(), base * 10) << name;
  }
  // "ab" and "ba" have the same length and letters, yet neither may be taken for a repeat of the
  // other.
  EXPECT_EQ(doc.root().find("ba").asInt32(), 6);
  EXPECT_EQ(doc.root().find("ab").asInt32(), 5);
  EXPECT_FALSE(a.find("w").valid());
}

}  // namespace
