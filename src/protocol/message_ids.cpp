/*
 * Builds a lookup from 16-bit message ids to their names and message types, out of protobuf file
 * descriptions. Construction runs in a fixed order: the id enumerations of the module files fill
 * entries_ and by_name_, the entries are sorted by id, the id-to-type tables assign types, and the
 * naming convention then tries the ids no table row mentions. The sort has to precede the table
 * pass and every Find, because both rely on binary search. by_name_ holds ids rather than
 * pointers, so sorting entries_ leaves it valid.
 */
#include "protocol/message_ids.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/descriptor_database.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "engine/debug.h"

namespace protocol {

namespace gp = google::protobuf;

namespace {

constexpr std::string_view kModulePrefix = "module_";
constexpr std::string_view kIdEnumPrefix = "MSGID_MODULE_";

std::string Lower(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::tolower is undefined for negative values other
  // than EOF, which a plain char can hold.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

// "ID_C2S_GUQIN_INFO_REQ" -> {"pbmsgc2sguqininforeq", "pbc2sguqininforeq", "pbmsgguqininforeq",
// "pbguqininforeq"}: the type names the id spells, compared without case.
std::vector<std::string> ConventionNames(std::string_view id_name) {
  std::vector<std::string> out;
  if (!id_name.starts_with("ID_")) return out;
  std::string words = Lower(id_name.substr(3));
  words.erase(std::remove(words.begin(), words.end(), '_'), words.end());
  // An id without a direction word keeps this one stem and yields two candidates:
  // ID_SAMPLE_PUSH_NOTIFY gives pbmsgsamplepushnotify and pbsamplepushnotify.
  std::vector<std::string> stems = {words};
  for (std::string_view direction : {"c2s", "s2c"}) {
    if (words.starts_with(direction)) stems.push_back(words.substr(direction.size()));
  }
  for (const std::string& stem : stems) {
    out.push_back("pbmsg" + stem);
    out.push_back("pb" + stem);
  }
  return out;
}

bool IsModuleFile(const std::string& package) { return package.starts_with(kModulePrefix); }

// Turns built descriptors into descriptions so that both constructors share one path. Null files
// are skipped.
std::vector<gp::FileDescriptorProto> Described(std::span<const gp::FileDescriptor* const> files) {
  std::vector<gp::FileDescriptorProto> out;
  for (const gp::FileDescriptor* file : files) {
    if (file == nullptr) continue;
    file->CopyTo(&out.emplace_back());
  }
  return out;
}

// The entry with this id in entries ordered by id, or null.
template <typename Entries>
auto* FindById(Entries& entries, uint16_t id) {
  // Needs entries sorted by id. lower_bound stops at the first id not below the wanted one, so
  // equality must still be checked: with 40000 and 40002 present, 40001 stops at 40002 and gives
  // null.
  auto it = std::lower_bound(entries.begin(), entries.end(), id,
                             [](const MsgIdInfo& e, uint16_t value) { return e.id < value; });
  return it != entries.end() && it->id == id ? &*it : nullptr;
}

}  // namespace

MsgIdTable::MsgIdTable(std::span<const gp::FileDescriptor* const> files,
                       const std::vector<std::span<const MsgIdType>>& tables)
    : MsgIdTable(Described(files), tables) {}

MsgIdTable::MsgIdTable(const std::vector<gp::FileDescriptorProto>& files,
                       const std::vector<std::span<const MsgIdType>>& tables) {
  for (const gp::FileDescriptorProto& file : files) {
    if (!IsModuleFile(file.package())) continue;
    for (const gp::EnumDescriptorProto& ids : file.enum_type()) {
      if (std::string_view(ids.name()).starts_with(kIdEnumPrefix)) AddEnum(file.package(), ids);
    }
  }
  std::sort(entries_.begin(), entries_.end(),
            [](const MsgIdInfo& a, const MsgIdInfo& b) { return a.id < b.id; });
  // Holds each id that has a row, even a row with an empty type, so that the convention pass
  // leaves it alone.
  std::unordered_set<uint16_t> tabled;
  for (const auto& table : tables) {
    for (const MsgIdType& row : table) {
      MsgIdInfo* info = FindById(entries_, row.id);
      if (info == nullptr) continue;  // that module is not linked into this program
      tabled.insert(row.id);
      // When several rows share an id, the last one read wins.
      info->type_name = std::string(row.type);
      info->type_source = row.type.empty() ? MsgTypeSource::kNone : MsgTypeSource::kTable;
    }
  }
  AddConventionTypes(files, tabled);
}

void MsgIdTable::AddEnum(const std::string& module, const gp::EnumDescriptorProto& ids) {
  for (const gp::EnumValueDescriptorProto& value : ids.value()) {
    // Enum numbers are 32-bit. Without this check the cast below would wrap, and 65537 would pass
    // for id 1.
    if (value.number() < 0 || value.number() > UINT16_MAX) {
      // An enumeration's values are named in its enclosing scope, here the module's package.
      engine::Debug::LogWarning("protocol: id " + module + "." + value.name() + " = " +
                                std::to_string(value.number()) + " does not fit in 16 bits; left out");
      continue;
    }
    const auto id = static_cast<uint16_t>(value.number());
    // A linear search, since entries_ is not sorted until all the enumerations have been read.
    auto existing = std::find_if(entries_.begin(), entries_.end(), [id](const MsgIdInfo& e) { return e.id == id; });
    if (existing != entries_.end()) {
      if (existing->module != module) {
        engine::Debug::LogWarning("protocol: id " + std::to_string(id) + " is named in " + existing->module +
                                  " and " + module + "; the first is kept");
        // Skips the by_name_ insertion too, so the losing name does not lead to the other module's
        // id.
        continue;
      }
      existing->aliases.push_back(value.name());
    } else {
      MsgIdInfo info;
      info.id = id;
      info.module = module;
      info.enum_name = ids.name();
      info.name = value.name();
      entries_.push_back(std::move(info));
    }
    // Aliases are indexed as well. emplace keeps the first id if the same name turns up again.
    by_name_.emplace(value.name(), id);
  }
}

void MsgIdTable::AddConventionTypes(const std::vector<gp::FileDescriptorProto>& files,
                                    const std::unordered_set<uint16_t>& tabled) {
  // Lower-cased type name -> full names, per module.
  std::map<std::string, std::map<std::string, std::vector<std::string>>> types;
  for (const gp::FileDescriptorProto& file : files) {
    if (!IsModuleFile(file.package())) continue;
    auto& module_types = types[file.package()];
    for (const gp::DescriptorProto& type : file.message_type()) {
      // Type names that differ only in case share one list, so they count as several matches
      // below.
      module_types[Lower(type.name())].push_back(file.package() + "." + type.name());
    }
  }
  for (MsgIdInfo& info : entries_) {
    if (tabled.contains(info.id)) continue;
    auto module_types = types.find(info.module);
    if (module_types == types.end()) continue;
    // All candidates are tried and must yield exactly one type. If a module had both PBMsgS2CFoo
    // and PBMsgFoo, ID_S2C_FOO would match twice and stay untyped.
    std::vector<std::string> matches;
    for (const std::string& candidate : ConventionNames(info.name)) {
      auto found = module_types->second.find(candidate);
      if (found != module_types->second.end()) {
        matches.insert(matches.end(), found->second.begin(), found->second.end());
      }
    }
    if (matches.size() == 1) {
      info.type_name = matches.front();
      info.type_source = MsgTypeSource::kConvention;
    }
  }
}

const MsgIdInfo* MsgIdTable::Find(uint16_t id) const { return FindById(entries_, id); }

const MsgIdInfo* MsgIdTable::FindByName(std::string_view id_name) const {
  auto it = by_name_.find(std::string(id_name));
  return it == by_name_.end() ? nullptr : Find(it->second);
}

const MsgIdTable& MsgIdTable::Generated() {
  // Built on the first call and then shared, so pointers returned by Find stay valid between
  // calls.
  static const MsgIdTable table(GeneratedModuleFileProtos(), KnownMsgIdTypeTables());
  return table;
}

const MsgIdInfo* FindMsgId(uint16_t id) { return MsgIdTable::Generated().Find(id); }

std::vector<const gp::FileDescriptor*> GeneratedModuleFiles() {
  std::vector<std::string> names;
  gp::DescriptorPool::internal_generated_database()->FindAllFileNames(&names);
  std::sort(names.begin(), names.end());
  std::vector<const gp::FileDescriptor*> files;
  for (const std::string& name : names) {
    // The pool has to build a file before its package can be tested, so files of other packages
    // are built here too.
    const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(name);
    if (file != nullptr && IsModuleFile(file->package())) files.push_back(file);
  }
  return files;
}

std::vector<gp::FileDescriptorProto> GeneratedModuleFileProtos() {
  gp::DescriptorDatabase& database = *gp::DescriptorPool::internal_generated_database();
  std::vector<std::string> names;
  database.FindAllFileNames(&names);
  // Sorting by file name fixes which module counts as first when AddEnum meets an id claimed by
  // two modules.
  std::sort(names.begin(), names.end());
  std::vector<gp::FileDescriptorProto> files;
  for (const std::string& name : names) {
    gp::FileDescriptorProto file;
    if (database.FindFileByName(name, &file) && IsModuleFile(file.package())) files.push_back(std::move(file));
  }
  return files;
}

}  // namespace protocol
