#include "config/text_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Cells = std::vector<std::string>;

Cells Names(const ProtoFile& file) { return file.names(); }

// Every row left in the table, cell by cell.
std::vector<Cells> RowsOf(ProtoFile& file) {
  std::vector<Cells> rows;
  while (std::optional<ProtoLine> line = file.readLine()) rows.push_back(line->contents);
  return rows;
}

TEST(ProtoFileTest, ColumnsAreTrimmedAndFoundByExactName) {
  ProtoFile file(Cells{" Index", "HeroName ", "\tHeroId\t", "Index", "hero"});
  EXPECT_EQ(Names(file), (Cells{"Index", "HeroName", "HeroId", "Index", "hero"}));
  EXPECT_EQ(file.getValueIndex("Index"), 0);  // the first of two
  EXPECT_EQ(file.getValueIndex("HeroId"), 2);
  EXPECT_EQ(file.getValueIndex("heroid"), -1);
  EXPECT_EQ(file.getValueIndex(" HeroName"), -1);
  EXPECT_EQ(file.getValueIndex(""), -1);
}

TEST(ProtoFileTest, RowsComeOutInOrderOnceEach) {
  ProtoFile file(Cells{"A", "B"});
  EXPECT_FALSE(file.readLine());
  file.addLine(ProtoLine(Cells{"1", " x "}));
  file.addLine(ProtoLine(Cells{"2"}));
  EXPECT_EQ(file.lineCount(), 2u);
  std::optional<ProtoLine> first = file.readLine();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->getValue(0), "1");
  EXPECT_EQ(first->getValue(1), " x ");  // cells as written
  std::optional<ProtoLine> second = file.readLine();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->contents, Cells{"2"});
  EXPECT_FALSE(file.readLine());
}

TEST(ProtoLineTest, CellsOutsideTheRowAreAnError) {
  ProtoLine line(Cells{"a", "b"});
  EXPECT_EQ(line.getValue(1), "b");
  EXPECT_THROW(line.getValue(2), std::out_of_range);
  EXPECT_THROW(line.getValue(-1), std::out_of_range);
  EXPECT_THROW(ProtoLine(Cells{}).getValue(0), std::out_of_range);
}

TEST(ProtoLineTest, TheOldNameLookupGoesThroughItsTablesColumns) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
  EXPECT_THROW(ProtoLine(Cells{"a"}).getValue("A"), std::out_of_range);  // in no table yet
  ProtoFile file(Cells{"A", " B"});
  file.addLine(ProtoLine(Cells{"a", "b"}));
  file.addLine(ProtoLine(Cells{"c"}));
  std::optional<ProtoLine> full = file.readLine();
  ASSERT_TRUE(full);
  EXPECT_EQ(full->getValue("B"), "b");
  EXPECT_THROW(full->getValue("C"), std::out_of_range);
  std::optional<ProtoLine> shortRow = file.readLine();
  ASSERT_TRUE(shortRow);
  EXPECT_EQ(shortRow->getValue("A"), "c");
  EXPECT_THROW(shortRow->getValue("B"), std::out_of_range);
#pragma GCC diagnostic pop
}

TEST(ReadProtoFileTest, TextForms) {
  struct Case {
    const char* name;
    std::string text;
    std::optional<Cells> names;  // none: no table
    std::vector<Cells> rows;
  };
  const Case cases[] = {
      {"empty text", "", std::nullopt, {}},
      {"header only", "Index; HeroName", Cells{"Index", "HeroName"}, {}},
      {"header and line end", "A;B\n", Cells{"A", "B"}, {}},
      {"rows", "A;B\n1;x\n2; y \n", Cells{"A", "B"}, {{"1", "x"}, {"2", " y "}}},
      {"type lines skipped", "A;B\nint;string\n1;x\nfloat\nvector;rect\n2;y",
       Cells{"A", "B"}, {{"1", "x"}, {"2", "y"}}},
      {"a type word starts the line", "A\nintro\nInt", Cells{"A"}, {{"Int"}}},
      {"the first empty line ends it", "A\n1\n\n2\n", Cells{"A"}, {{"1"}}},
      {"a line of spaces is a row", "A;B\n  \n1;2", Cells{"A", "B"}, {{"  "}, {"1", "2"}}},
      {"empty cells kept", "A;B;C\n;;\n", Cells{"A", "B", "C"}, {{"", "", ""}}},
      {"line ends of every kind", "A\r\n1\r2\n3", Cells{"A"}, {{"1"}, {"2"}, {"3"}}},
      {"byte-order mark", "\xEF\xBB\xBFIndex\n1", Cells{"Index"}, {{"1"}}},
      {"an empty header line", "\n1", Cells{""}, {{"1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<ProtoFile> file = ReadProtoFile(c.text);
    ASSERT_EQ(file.has_value(), c.names.has_value());
    if (!file) continue;
    EXPECT_EQ(Names(*file), *c.names);
    EXPECT_EQ(RowsOf(*file), c.rows);
  }
}

}  // namespace
