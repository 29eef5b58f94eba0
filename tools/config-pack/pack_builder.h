#pragma once
// Builds the client's config files: the text index "db_index.txt" (one
// "table;key;length" line per row) and the packed rows "config_big_file.wqz",
// from row messages or from table sources in protobuf text format. Tests use
// it to make small packs, also damaged ones.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_file.h"

namespace google::protobuf {
class Message;
}

namespace config_pack {

struct PackOptions {
  std::string lineEnd = "\n";
  bool byteOrderMark = false;
};

class PackBuilder {
 public:
  // A row keyed as its table's reads key it: field 1 (and 2 for two-part keys).
  bool Add(ConfigFile table, const google::protobuf::Message& row, std::string* error = nullptr);
  // A row under a key of the caller's choice.
  bool Add(ConfigFile table, std::string key, const google::protobuf::Message& row, std::string* error = nullptr);
  // Bytes as they are, for damaged or unusual rows.
  void AddRaw(int32_t table, std::string key, std::string bytes);
  // An index line as it is, with no bytes behind it, for damaged indexes.
  void AddIndexLine(std::string line);

  std::string IndexText(const PackOptions& options = {}) const;
  std::string PackBytes() const;
  size_t rowCount() const { return lines_.size(); }

  // Writes "db_index.txt" and "config_big_file.wqz" into `folder`, each atomically.
  bool WriteTo(const std::filesystem::path& folder, std::string* error = nullptr,
               const PackOptions& options = {}) const;

  // A row's bytes as the client reads them: fields equal to their default left
  // out, and every embedded vector present, even when all zero.
  static std::string EncodeRow(const google::protobuf::Message& row);
  // The key that key reads build for `row` in `table` (empty when the row type
  // has no usable field 1).
  static std::string KeyOf(ConfigFile table, const google::protobuf::Message& row);

 private:
  struct Line {
    std::string text;   // the whole index line when `raw`
    int32_t table = 0;
    std::string key;
    std::string bytes;
    bool raw = false;
  };
  std::vector<Line> lines_;
};

// Adds the rows of one table source: protobuf text of "row { ... }" entries,
// one per row, of the table's row type. Rows of a table read by key must have
// unique keys; a table read only whole is keyed by field 1 when that is unique,
// else by row number.
bool AddTableSource(PackBuilder& builder, ConfigFile table, std::string_view text, std::string* error);

// The rows of one table source, each of the table's row type, in the source's order.
bool ReadTableRows(ConfigFile table, std::string_view text, std::vector<std::unique_ptr<google::protobuf::Message>>* rows,
                   std::string* error);

// The table a source file holds: the name on a first line "# table: <name>",
// else the file name without its extension.
std::string SourceTableName(const std::string& stem, std::string_view text);

// One table source of a source folder.
struct TableSource {
  ConfigFile table;
  std::filesystem::path path;
  std::string text;
};

// Reads every "*.txtpb" of a source folder, by table number; false (with the
// reason) for an unreadable file, a file naming no table with rows, or two
// sources of one table.
bool ReadTableSources(const std::filesystem::path& sources, std::map<int32_t, TableSource>* out, std::string* error);

// Builds the shipped files from a source folder: every "<table>.txtpb" (in table
// number order; a "# table:" first line names the table when the file name does not) and "fight_config.jsonl" (copied line for line). Writes
// "<rawFolder>/extraconfig/db_index.txt", ".../config_big_file.wqz" and
// ".../fight_config.wqz".
bool BuildConfigPack(const std::filesystem::path& sources, const std::filesystem::path& rawFolder, std::string* error);

}  // namespace config_pack
