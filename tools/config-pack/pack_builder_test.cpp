/*
 * Checks PackBuilder and the source-folder build at several levels: the exact bytes of a row, the
 * checks made when adding one, keys from text sources, and complete builds read back through
 * ConfigStore. Reading back with the store ties index and pack together, because a row decodes
 * properly when lengths and order agree in both. Tests that write files use temporary folders of
 * their own.
 */
#include "tools/config-pack/pack_builder.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <google/protobuf/text_format.h>

#include "config/config_catalogue.h"
#include "config/config_test_support.h"
#include "config/config_store.h"
#include "config_rows/battle_info_config.pb.h"
#include "config_rows/error_config.pb.h"
#include "config_rows/hero_config.pb.h"
#include "config_rows/hero_res_config.pb.h"
#include "config_rows/stage_info_config.pb.h"
#include "engine/atomic_file.h"
#include "engine/test_support.h"

namespace {

using config_pack::AddTableSource;
using config_pack::PackBuilder;

// Uses the has_ accessors on the decoded copy, because a plain getter returns the default for an
// absent field and could not tell the two states apart.
TEST(PackBuilderTest, RowsLeaveOutDefaultsAndKeepVectorsPresent) {
  config::hero_res_config res;
  res.set_resid(0);           // default, left out although set
  res.set_imgname("");        // likewise
  res.set_effect("glow");
  res.mutable_rectbig()->set_x(0);
  res.mutable_rectbig()->set_y(0.5f);
  std::string bytes = PackBuilder::EncodeRow(res);
  config::hero_res_config back;
  ASSERT_TRUE(back.ParseFromString(bytes));
  EXPECT_FALSE(back.has_resid());
  EXPECT_FALSE(back.has_imgname());
  EXPECT_EQ(back.effect(), "glow");
  EXPECT_FALSE(back.rectbig().has_x());
  EXPECT_EQ(back.rectbig().y(), 0.5f);
  // Every vector is written, the unset ones as an empty message ("tag, 0").
  EXPECT_TRUE(back.has_rectlong());
  EXPECT_TRUE(back.has_rectsmall());
  EXPECT_TRUE(back.has_gravitycenter());
  // The tag of field 4 with wire type 2 is 4 * 8 + 2 = 34, or 0x22, followed by length 0. The
  // explicit size 2 keeps the zero byte, at which a plain C string would end.
  EXPECT_NE(bytes.find(std::string("\x22\x00", 2)), std::string::npos);  // RectLong
}

// The tag of field 18 is 18 * 8 + 0 = 144, which as a varint takes the two bytes 90 01. The id
// takes 2 bytes and the two skills 3 each, 8 in all. A packed field would instead have one tag and
// a length before both values.
TEST(PackBuilderTest, RepeatedIntsAreWrittenUnpacked) {
  config::hero_config hero;
  hero.set_heroid(1);
  hero.add_skillids(5);
  hero.add_skillids(6);
  // Field 18, wire type 0: one tag per element.
  EXPECT_EQ(PackBuilder::EncodeRow(hero), std::string("\x08\x01\x90\x01\x05\x90\x01\x06", 8));
}

TEST(PackBuilderTest, KeysFollowTheTableKeyForm) {
  PackBuilder builder;
  std::string error;
  config::error_config row;
  row.set_errorcode(-5);
  ASSERT_TRUE(builder.Add(ConfigFile::error_config, row, &error)) << error;
  // The same error_config row is now offered to another table, so the descriptor comparison
  // refuses it.
  EXPECT_FALSE(builder.Add(ConfigFile::hero_config, row, &error));
  EXPECT_EQ(error, "a error_config row given for hero_config, whose rows are hero_config");
  EXPECT_FALSE(builder.Add(ConfigFile::error_config, "a;b", row, &error));
  // The table has no row type, which is checked before the row's own type and the key.
  EXPECT_FALSE(builder.Add(ConfigFile::colourful_egg_config, "1", row, &error));
  config::hero_config big;
  big.set_heroid(1);
  // 40000 characters alone exceed the row limit, whatever the other fields add.
  big.set_herotalk(std::string(40000, 'a'));
  EXPECT_FALSE(builder.Add(ConfigFile::hero_config, big, &error));
  EXPECT_NE(error.find("more than 32767"), std::string::npos);
  // The accepted row is the single line, which shows that the refused ones left nothing behind.
  // Its length is 11: one byte of tag and ten for -5, since a negative int32 is encoded as a
  // 64-bit varint.
  EXPECT_EQ(builder.IndexText(), "22;-5;11\n");
}

// `keysOrError` holds the expected keys, joined by spaces in index order, when `ok` is true, and
// the complete error text otherwise.
TEST(PackBuilderTest, TableSourcesInTextForm) {
  struct Case {
    const char* name;
    ConfigFile table;
    std::string text;
    bool ok;
    std::string keysOrError;
  };
  // The two whole-read cases form a pair: unique values 9 and 4 are used as keys in source order,
  // while a repeated 1 switches the table to row numbers. The same repetition in error_config,
  // which is read by key, is an error.
  const Case cases[] = {
      {"keyed by id", ConfigFile::error_config, "row { ErrorCode: -5 } row { ErrorCode: 7 Content: \"x\" }", true, "-5 7"},
      {"two-part keys", ConfigFile::equip_grow_config, "row { GrowId: 3 Level: 2 } row { GrowId: 3 Level: 3 }", true,
       "3,2 3,3"},
      {"named keys", ConfigFile::game_config, "# values\nrow { Name: \"A\" Value: 1 }\nrow { Name: \"B\" }", true, "A B"},
      {"whole-read table with unique field 1", ConfigFile::stage_info_config, "row { StageId: 9 } row { StageId: 4 }",
       true, "9 4"},
      {"whole-read table with repeated field 1", ConfigFile::battle_info_config,
       "row { AreaID: 1 BattleId: 5 } row { AreaID: 1 BattleId: 6 }", true, "1 2"},
      {"repeated key", ConfigFile::error_config, "row { ErrorCode: 1 } row { ErrorCode: 1 }", false,
       "error_config: row 2 repeats the key \"1\""},
      {"unknown field", ConfigFile::error_config, "row { Code: 1 }", false,
       "error_config: line 1, column 11: Message type \"config.error_config\" has no field named \"Code\"."},
      {"table without rows", ConfigFile::sgly_event_config, "", false, "table sgly_event_config has no row type"},
  };
  for (const Case& c : cases) {
    // A new builder per case keeps rows of earlier cases out of the index.
    PackBuilder builder;
    std::string error;
    bool ok = AddTableSource(builder, c.table, c.text, &error);
    EXPECT_EQ(ok, c.ok) << c.name << ": " << error;
    if (!ok) {
      EXPECT_EQ(error, c.keysOrError) << c.name;
      continue;
    }
    ConfigStore store;
    // The index alone is enough to list keys, so no pack is opened here.
    store.ReadWholeIndex(builder.IndexText(), nullptr);
    std::string keys;
    for (const std::string& k : store.Keys(static_cast<int32_t>(c.table))) keys += (keys.empty() ? "" : " ") + k;
    EXPECT_EQ(keys, c.keysOrError) << c.name;
  }
}

// Goes the full way from source text through encoding, files and the store back to text, so that a
// mistake in any of these steps shows up as a difference.
TEST(PackBuilderTest, RowsRoundTripFieldForField) {
  struct Case {
    const char* name;
    ConfigFile table;
    std::string source;
    std::string key;
    std::string readBack;  // in text form
  };
  // Zeros vanish from singular fields but remain in the repeated SkillIds, and absent vectors come
  // back as empty blocks. The fractions used, such as 1.5 and -0.25, are exact in binary, so they
  // print as they were written.
  const Case cases[] = {
      {"negative ints and unpacked repeats", ConfigFile::hero_config,
       "row { HeroId: 5 HeroName: \"N\" Atk: -120 SkillIds: 3 SkillIds: -4 SkillIds: 0 }", "5",
       "HeroId: 5\nHeroName: \"N\"\nAtk: -120\nSkillIds: 3\nSkillIds: -4\nSkillIds: 0\n"},
      {"floats, zero left out", ConfigFile::effect_fix_config, "row { effectId: 2 scale: 1.5 offsetX: -0.25 offsetY: 0 }",
       "2", "effectId: 2\nscale: 1.5\noffsetX: -0.25\n"},
      {"vectors present when absent or zero", ConfigFile::stage_box_config, "row { BoxId: 1 }", "1", "BoxId: 1\nPos {\n}\n"},
      {"vector values", ConfigFile::hero_res_config,
       "row { ResId: 1 RectBig { x: 0 y: 0.5 z: 0.5 w: 0.5 } GravityCenter { x: -1 } }", "1",
       "ResId: 1\nRectBig {\n  y: 0.5\n  z: 0.5\n  w: 0.5\n}\nRectLong {\n}\nRectSmall {\n}\nGravityCenter {\n  x: -1\n}\n"},
      {"utf-8 text", ConfigFile::game_config, "row { Name: \"\xe7\xad\x89\xe7\xba\xa7\" Value: 1 }", "\xe7\xad\x89\xe7\xba\xa7",
       "Name: \"\\347\\255\\211\\347\\272\\247\"\nValue: 1\n"},
  };
  for (const Case& c : cases) {
    PackBuilder builder;
    std::string error;
    ASSERT_TRUE(AddTableSource(builder, c.table, c.source, &error)) << c.name << ": " << error;
    engine::TempFolder folder;
    ASSERT_TRUE(builder.WriteTo(folder.path()));
    ConfigStore store;
    ASSERT_TRUE(store.OpenPack((folder.path() / "config_big_file.wqz").string(), &error));
    // Takes the index from the builder instead of the file; both are the same text, as WriteTo was
    // called with the default options.
    ASSERT_TRUE(store.ReadWholeIndex(builder.IndexText(), &error));
    const ConfigTableInfo* info = FindConfigTable(c.table);
    std::unique_ptr<google::protobuf::Message> row(info->prototype()->New());
    ASSERT_TRUE(store.GetItemInto(info->number(), c.key, *row)) << c.name;
    std::string text;
    // PrintToString escapes bytes outside ASCII in octal by default, so the expected text has \347
    // for the byte 0xe7.
    google::protobuf::TextFormat::PrintToString(*row, &text);
    EXPECT_EQ(text, c.readBack) << c.name;
  }
}

// Builds from a folder with two tables and a fight file, checks the three outputs, and then adds a
// file that belongs to no table to see the build refused.
TEST(PackBuilderTest, BuildsFromASourceFolder) {
  engine::TempFolder sources, out;
  // This table has number 61 and is written before error_config, number 22, so that the order of
  // creation differs from the expected order in the index.
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "stage_info_config.txtpb",
                                          "row { StageId: 1 StageName: \"Gate\" ImageSize { x: 640 y: 960 } }\n"));
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "error_config.txtpb", "row { ErrorCode: -1 Content: \"no\" }\n"));
  // Mixes a \r\n, a blank line and a last line without an end, so that a copy which changed line
  // ends would fail the comparison.
  const std::string fights = "{\"key\":\"skill\"}\r\n\n{\"key\":\"buff\"}";
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "fight_config.jsonl", fights));
  std::string error;
  ASSERT_TRUE(config_pack::BuildConfigPack(sources.path(), out.path(), &error)) << error;
  auto index = engine::ReadWholeFile(out.path() / "extraconfig" / "db_index.txt");
  ASSERT_TRUE(index);
  // Tables in number order, whatever the order of the files.
  EXPECT_EQ(index->substr(0, 5), "22;-1");
  // The line break in front shows that the row begins a line and is not the first one.
  EXPECT_NE(index->find("\n61;1;"), std::string::npos);
  EXPECT_EQ(engine::ReadWholeFile(out.path() / "extraconfig" / "fight_config.wqz"), fights);

  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((out.path() / "extraconfig" / "config_big_file.wqz").string(), &error));
  ASSERT_TRUE(store.ReadWholeIndex(*index, &error));
  auto stage = store.GetItem<config::stage_info_config>(ConfigFile::stage_info_config, "1");
  ASSERT_TRUE(stage);
  EXPECT_EQ(stage->imagesize().y(), 960.0f);
  // The source names neither of these two vectors, so their presence comes from the encoding.
  EXPECT_TRUE(stage->has_imagerect());
  EXPECT_TRUE(stage->has_hedengpos());

  // The empty file is refused for its name; its content is not parsed.
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "not_a_table.txtpb", ""));
  EXPECT_FALSE(config_pack::BuildConfigPack(sources.path(), out.path(), &error));
  EXPECT_NE(error.find("no config table has rows named not_a_table"), std::string::npos) << error;
}

// The blanks around the name and the \r are trimmed, and a header without a name falls back to the
// file name. In the last case the header stands on the second line and is ignored.
TEST(PackBuilderTest, ASourceNamesItsTableOnAHeaderLineOrByItsFileName) {
  struct Row {
    const char* stem;
    const char* text;
    const char* table;
  } rows[] = {
      {"error_config", "row { }\n", "error_config"},
      {"review_art", "# table: hero_res_config_special\nrow { }\n", "hero_res_config_special"},
      {"review_art", "# table:  hero_res_config_special \r\nrow { }", "hero_res_config_special"},
      {"review_art", "# table:\nrow { }", "review_art"},
      {"review_art", "# art shown in review\n# table: error_config\n", "review_art"},
  };
  for (const Row& r : rows) EXPECT_EQ(config_pack::SourceTableName(r.stem, r.text), r.table) << r.text;
}

// The first file's name differs from its table's, so the build can succeed through the header line
// alone.
TEST(PackBuilderTest, AHeaderLineMapsAFileToItsTableAndTwoSourcesOfOneTableAreRefused) {
  engine::TempFolder sources, out;
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "errors.txtpb",
                                          "# table: error_config\nrow { ErrorCode: -1 Content: \"no\" }\n"));
  std::string error;
  ASSERT_TRUE(config_pack::BuildConfigPack(sources.path(), out.path(), &error)) << error;
  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((out.path() / "extraconfig" / "config_big_file.wqz").string(), &error));
  ASSERT_TRUE(store.ReadWholeIndex(*engine::ReadWholeFile(out.path() / "extraconfig" / "db_index.txt"), &error));
  auto row = store.GetItem<config::error_config>(ConfigFile::error_config, "-1");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->content(), "no");

  // Now both files stand for error_config, one by header and one by name. Whichever is listed
  // second is reported, so the check looks for the table name and not for a path.
  ASSERT_TRUE(engine::WriteFileAtomically(sources.path() / "error_config.txtpb", "row { ErrorCode: -2 }\n"));
  EXPECT_FALSE(config_pack::BuildConfigPack(sources.path(), out.path(), &error));
  EXPECT_NE(error.find("a second source of error_config"), std::string::npos) << error;
}

// Builds the real sources, so an edit there that breaks a key, a field name or the row limit fails
// here.
TEST(PackBuilderTest, TheShippedSampleBuilds) {
  std::filesystem::path data = ShippedConfigSources();
  engine::TempFolder out;
  std::string error;
  ASSERT_TRUE(config_pack::BuildConfigPack(data, out.path(), &error)) << error;
  ConfigStore store;
  ASSERT_TRUE(store.OpenPack((out.path() / "extraconfig" / "config_big_file.wqz").string(), &error));
  ASSERT_TRUE(store.ReadWholeIndex(*engine::ReadWholeFile(out.path() / "extraconfig" / "db_index.txt"), &error));
  // One error row per display type.
  auto errors = store.GetAllItem<config::error_config>(ConfigFile::error_config);
  ASSERT_TRUE(errors);
  // A set, so several rows may share a type. The comparison is exact in both directions: losing
  // the last row of a type fails, and so does adding a type that is not listed.
  std::set<int> types;
  for (const auto& row : *errors) types.insert(row.alerttype());
  EXPECT_EQ(types, (std::set<int>{0, -1, -2, -3, -5, -6, -7, -8, -9, -10, -11}));
  EXPECT_TRUE(store.GetItem<config::hero_config>(ConfigFile::hero_config, "10001"));
}

}  // namespace
