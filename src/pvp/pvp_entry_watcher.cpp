/*
 * Registers for two message ids on construction and stops at the first of them or on destruction,
 * whichever comes first.
 */
#include "pvp/pvp_entry_watcher.h"

#include <utility>

#include "core/msg_id.h"

namespace pvp {

EntryWatcher::EntryWatcher(int enterMsgId, FCallBack callback) : mEnterMsgId(enterMsgId), mCallback(std::move(callback)) {
  MsgManager::Instance().AddMsgHandler(mEnterMsgId, this);
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
}

EntryWatcher::~EntryWatcher() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void EntryWatcher::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != mEnterMsgId && msgID != MsgID::ON_SERVER_ERROR) return;
  // A server error skips OnEnter but still reaches the callback, so the owner is told even when no
  // enter reply came.
  if (msgID == mEnterMsgId) OnEnter(bundle);
  MsgManager::Instance().RemoveMsgHandler(this);
  // The callback ends this watcher: nothing of it is touched afterwards.
  FCallBack done = std::move(mCallback);
  if (done) done();
}

}  // namespace pvp
