#pragma once
// The older config format that developer scenes still read: a text table of
// ";"-separated cells whose first line names the columns. Rows are taken in
// order from a queue; cells are reached by column position.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets.h"

// One row: its cells as written, and the column names of its table.
class ProtoLine {
 public:
  explicit ProtoLine(std::vector<std::string> cells) : contents(std::move(cells)) {}

  // The cell at `index`; std::out_of_range below 0 or past the last cell.
  const std::string& getValue(int index) const;
  // The cell of the column `name`, looked up on every call.
  [[deprecated("use 'ProtoFile.getValueIndex(string name)' and 'getValue(int index)' instead")]]
  const std::string& getValue(std::string_view name) const;

  std::vector<std::string> contents;

 private:
  friend class ProtoFile;
  std::shared_ptr<const std::vector<std::string>> mNames;
};

// A parsed table: the column names and the rows not yet read.
class ProtoFile {
 public:
  // The header cells, each trimmed of surrounding white space.
  explicit ProtoFile(const std::vector<std::string>& names);

  // Appends a row, which then knows the table's column names.
  void addLine(ProtoLine line);
  // The position of the first column of exactly that name, or -1.
  int getValueIndex(std::string_view name) const;
  // Takes the next row; none when every row has been read.
  std::optional<ProtoLine> readLine();

  const std::vector<std::string>& names() const { return *mNames; }
  size_t lineCount() const { return mLines.size(); }

 private:
  std::shared_ptr<const std::vector<std::string>> mNames;
  std::deque<ProtoLine> mLines;
};

// Reads a table from its text: the first line is the header, a line starting
// with a type word ("int", "string", "float", "vector", "rect") is skipped, and
// the first empty line ends the table. None for a text without a header line.
std::optional<ProtoFile> ReadProtoFile(std::string_view text);

// An asset that names a table, from which a developer scene's wrapper can be
// made instead of from the table's text.
class ProtoScriptableBase : public engine::Asset {
 public:
  explicit ProtoScriptableBase(std::string configName = {}) : ConfigName(std::move(configName)) {}

  std::string ConfigName;
};
