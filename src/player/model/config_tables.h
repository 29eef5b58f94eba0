#pragma once
// The table wrappers the player state reads. A wrapper that start-up did not
// create answers like a table without rows.
#include "config/proto_manager.h"

template <class W>
W* ConfigTable() {
  return ProtoManager::Instance().getProto<W>();
}
