/*
 * Prints rows of a packed config table as protobuf text. The arguments first resolve to a table
 * from the catalogue, then a ConfigStore opens the pack and takes the index, and the chosen keys
 * are read, decoded and printed one by one. Messages about failures go to `err`, so `out` carries
 * nothing but rows.
 */
#include "tools/config-dump/config_dump.h"

#include <filesystem>
#include <memory>
#include <optional>

#include <google/protobuf/message.h>
#include <google/protobuf/text_format.h>

#include "config/config_catalogue.h"
#include "config/config_store.h"
#include "core/textutil/cs_number.h"
#include "engine/atomic_file.h"

namespace {

// Returns the exit status 1, so that a caller can report and leave in one statement.
int Fail(std::ostream& err, const std::string& message) {
  err << "config-dump: " << message << "\n";
  return 1;
}

}  // namespace

int RunConfigDump(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() < 2 || args.size() > 3) {
    err << "usage: config-dump <folder holding db_index.txt and config_big_file.wqz> <table number or name> [key]\n";
    return 2;
  }
  const std::filesystem::path folder = args[0];

  const ConfigTableInfo* info = nullptr;
  // An argument that parses as an int32 is looked up as a number and not tried as a name
  // afterwards.
  if (std::optional<int32_t> number = textutil::TryParseInt32(args[1])) {
    info = FindConfigTable(*number);
    if (!info) return Fail(err, "no config table has the number " + args[1]);
  } else {
    info = FindConfigTableByName(args[1]);
    if (!info) return Fail(err, "no config table is named " + args[1]);
  }
  // Must come before the loop below, which needs prototype() to create its messages.
  if (!info->hasRows()) return Fail(err, std::string("the table ") + info->name + " has no row type");

  std::filesystem::path indexPath = folder / kConfigIndexName;
  std::optional<std::string> index = engine::ReadWholeFile(indexPath);
  if (!index) return Fail(err, "could not open file " + indexPath.string());
  ConfigStore store;
  std::string error;
  std::filesystem::path packPath = folder / kConfigPackName;
  if (!store.OpenPack(packPath.string(), &error)) return Fail(err, error);
  if (!store.ReadWholeIndex(std::move(*index), &error)) return Fail(err, error + " (" + indexPath.string() + ")");

  const int32_t table = info->number();
  if (!store.HasTable(table)) return Fail(err, std::string("the table ") + info->name + " has no rows in the index");
  std::vector<std::string> keys;
  if (args.size() == 3) {
    if (!store.Find(table, args[2])) return Fail(err, std::string("the table ") + info->name + " has no row with key " + args[2]);
    keys.push_back(args[2]);
  } else {
    keys = store.Keys(table);
  }

  // Rows are printed as they are read, so a failure at a later row leaves the earlier ones on
  // `out`.
  for (const std::string& key : keys) {
    // New() hands over ownership; a fresh message per row keeps fields of the previous row out.
    std::unique_ptr<google::protobuf::Message> row(info->prototype()->New());
    std::string bytes;
    if (!store.ReadRow(table, key, &bytes)) {
      return Fail(err, std::string("the row ") + key + " of " + info->name + " lies beyond the end of " + packPath.string());
    }
    if (!row->ParseFromString(bytes)) return Fail(err, std::string("the row ") + key + " of " + info->name + " does not decode");
    std::string text;
    google::protobuf::TextFormat::Printer printer;
    printer.SetUseUtf8StringEscaping(true);  // names and texts stay readable
    printer.PrintToString(*row, &text);
    out << info->rowType << "\n" << text;
  }
  return 0;
}
