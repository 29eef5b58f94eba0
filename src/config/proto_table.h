#pragma once
// The loaded table of one config type, for files that read several: null
// until the table is loaded.
#include "config/proto_manager.h"

namespace config_tables {

template <class T>
T* Table() {
  return ProtoManager::Instance().getProto<T>();
}

}  // namespace config_tables
