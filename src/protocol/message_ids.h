#pragma once
// The message-id lookup: for a 16-bit id, its module, its names in the module's id
// enumeration (MSGID_MODULE_*) and the message type that travels under it. Built from
// the descriptors, so every module's id enumeration is included without a list of its own.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "protocol/message_id_types.h"

namespace google::protobuf {
class EnumDescriptorProto;
class FileDescriptor;
class FileDescriptorProto;
}  // namespace google::protobuf

namespace protocol {

enum class MsgTypeSource {
  kNone,        // no type is known for the id
  kTable,       // named by an id-to-type table
  kConvention,  // the one type of the module whose name the id spells (ID_X_Y_REQ -> PBMsgXYReq)
};

struct MsgIdInfo {
  uint16_t id = 0;
  std::string module;                // package of the id enumeration, e.g. "module_core"
  std::string enum_name;             // e.g. "MSGID_MODULE_CORE"
  std::string name;                  // the first name with this value
  std::vector<std::string> aliases;  // further names with the same value
  std::string type_name;             // full type name, empty when none is known
  MsgTypeSource type_source = MsgTypeSource::kNone;
};

class MsgIdTable {
 public:
  // Reads every enumeration named MSGID_MODULE_* of the files whose package starts with
  // "module_", then takes types from `tables` and, for ids no table row names, by convention.
  // A row with an empty type leaves its id without one.
  MsgIdTable(std::span<const google::protobuf::FileDescriptor* const> files,
             const std::vector<std::span<const MsgIdType>>& tables);
  // The same over the files' descriptions, as a descriptor database holds them.
  MsgIdTable(const std::vector<google::protobuf::FileDescriptorProto>& files,
             const std::vector<std::span<const MsgIdType>>& tables);

  // Over every module file linked into the program, with KnownMsgIdTypeTables(). Read from
  // the generated files' descriptions, so the generated pool builds no file for it.
  static const MsgIdTable& Generated();

  const MsgIdInfo* Find(uint16_t id) const;
  const MsgIdInfo* FindByName(std::string_view id_name) const;
  // Ordered by id.
  const std::vector<MsgIdInfo>& entries() const { return entries_; }

 private:
  void AddEnum(const std::string& module, const google::protobuf::EnumDescriptorProto& ids);
  void AddConventionTypes(const std::vector<google::protobuf::FileDescriptorProto>& files,
                          const std::unordered_set<uint16_t>& tabled);

  std::vector<MsgIdInfo> entries_;
  std::unordered_map<std::string, uint16_t> by_name_;
};

// Shorthand for MsgIdTable::Generated().Find(id).
const MsgIdInfo* FindMsgId(uint16_t id);

// The files of the generated pool whose package starts with "module_". Only modules whose
// generated code is linked into the program are registered in that pool. Builds each.
std::vector<const google::protobuf::FileDescriptor*> GeneratedModuleFiles();

// The descriptions of those files, read from the generated database: nothing is built.
std::vector<google::protobuf::FileDescriptorProto> GeneratedModuleFileProtos();

}  // namespace protocol
