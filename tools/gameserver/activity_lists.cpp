/*
 * Folds the bodies of outgoing activity lists into one serialized record per activity and rebuilds
 * a full list from them. NoteSent is the writer of records_ and sent_; AnswerForAll reads them and
 * gives nothing until a list has parsed. Records stay as bytes in between, so both ends parse and
 * serialize.
 */
#include "tools/gameserver/activity_lists.h"

#include <algorithm>

#include "core/module_core.pb.h"
#include "protocol/wire.h"

namespace gameserver {

namespace {

constexpr int32_t kWithdrawn = -1;

}  // namespace

void ActivityLists::NoteSent(uint16_t id, const std::string& body) {
  module_core::PBMsgActiveListNotify list;
  if (id == kLoginList) {
    module_core::PBMsgActiveListNotifyOnLogin login;
    if (!login.ParseFromString(body)) return;
    list = login.active_list();
  } else if (id != kList || !list.ParseFromString(body)) {
    return;
  }
  // An empty list counts too: a later request then gets an empty list, not none.
  sent_ = true;
  for (const module_core::PBActiveOpen& p : list.active_list()) {
    auto held = std::find_if(records_.begin(), records_.end(),
                             [&p](const Record& r) { return r.activeId == p.active_id(); });
    if (p.open() == kWithdrawn) {
      if (held != records_.end()) records_.erase(held);
      continue;
    }
    std::string bytes = p.SerializeAsString();
    if (held != records_.end()) {
      held->bytes = std::move(bytes);
    } else {
      records_.push_back({p.active_id(), std::move(bytes)});
    }
  }
}

std::optional<std::string> ActivityLists::AnswerForAll(uint16_t id, const std::string& body) const {
  if (id != kRefreshRequest || !sent_) return std::nullopt;
  module_core::PBMsgActiveOpenReq request;
  if (!request.ParseFromString(body) || request.active_id() != 0) return std::nullopt;
  module_core::PBMsgActiveListNotify list;
  for (const Record& r : records_) {
    // The element is added before its bytes are parsed, so a failed parse takes it off again.
    if (!list.add_active_list()->ParseFromString(r.bytes)) list.mutable_active_list()->RemoveLast();
  }
  return protocol::Encode(list);
}

}  // namespace gameserver
