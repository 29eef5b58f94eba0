#pragma once
// What the client knows of each config table: its member name, its row type,
// how its wrapper reads it and the form of its index keys.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "config/config_file.h"

namespace google::protobuf {
class Message;
}

// How a table is read; a table may be read whole and also by key.
enum ConfigReadMode : uint8_t {
  kNotRead = 0,
  kByKey = 1,             // single rows by key, on a cache miss
  kWholeAtStart = 2,      // whole, by its wrapper's constructor at start-up
  kWholeOnFirstUse = 4,   // whole, when a wrapper operation first needs it
};

// The text that key reads build for a table's rows.
enum class KeyForm : uint8_t {
  None,  // read only whole: keys need only be unique
  Id,    // the decimal text of one integer ("7", "-3")
  IdId,  // two integers joined by a comma ("3,2")
  Name,  // a name, taken as written
};

struct ConfigTableInfo {
  ConfigFile file;
  const char* name;      // the member name, also what messages print
  const char* rowType;   // the row message's name, or null for tables without rows
  uint8_t readMode;      // ConfigReadMode flags
  KeyForm key;
  const google::protobuf::Message* (*prototype)();  // null when there is no row type

  int32_t number() const { return static_cast<int32_t>(file); }
  bool hasRows() const { return prototype != nullptr; }
};

// Every table (None excluded), in number order.
std::span<const ConfigTableInfo> AllConfigTables();

const ConfigTableInfo* FindConfigTable(int32_t number);
const ConfigTableInfo* FindConfigTable(ConfigFile file);
// By member name ("hero_config").
const ConfigTableInfo* FindConfigTableByName(std::string_view name);

// The member name, or the decimal number when no member has it.
std::string ConfigFileName(int32_t number);
inline std::string ConfigFileName(ConfigFile file) { return ConfigFileName(static_cast<int32_t>(file)); }
