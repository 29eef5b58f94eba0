#include "core/msg_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "engine/debug.h"

IMsgHandler::IMsgHandler() : life_(std::make_shared<bool>(true)) {}
IMsgHandler::IMsgHandler(const IMsgHandler&) : life_(std::make_shared<bool>(true)) {}
IMsgHandler::~IMsgHandler() { *life_ = false; }

std::string IMsgHandler::HandlerName() const {
  int status = 0;
  char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : typeid(*this).name();
  std::free(name);
  return out;
}

bool MsgManager::AddMsgHandler(int msgID, IMsgHandler* handler) {
  if (handler == nullptr) return false;
  HandlerList& list = mMsgsDict[msgID];
  for (const auto& r : list) {
    if (r->Is(handler)) return false;
  }
  list.push_back(std::make_shared<Registration>(Registration{handler, handler->handlerLife()}));
  return true;
}

void MsgManager::Drop(int msgID, const std::shared_ptr<Registration>& reg) {
  reg->removed = true;
  auto it = mMsgsDict.find(msgID);
  if (it == mMsgsDict.end()) return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), reg), list.end());
}

bool MsgManager::RemoveMsgHandler(int msgID, IMsgHandler* handler) {
  if (handler == nullptr) return false;
  auto it = mMsgsDict.find(msgID);
  if (it == mMsgsDict.end()) return false;
  auto& list = it->second;
  for (auto r = list.begin(); r != list.end(); ++r) {
    if ((*r)->Is(handler)) {
      (*r)->removed = true;
      list.erase(r);
      if (list.empty()) mMsgsDict.erase(it);
      return true;
    }
  }
  return false;
}

bool MsgManager::RemoveMsgHandler(IMsgHandler* handler) {
  if (handler == nullptr) return false;
  bool found = false;
  for (auto it = mMsgsDict.begin(); it != mMsgsDict.end();) {
    auto& list = it->second;
    for (auto r = list.begin(); r != list.end(); ++r) {
      if ((*r)->Is(handler)) {
        (*r)->removed = true;
        list.erase(r);
        found = true;
        break;
      }
    }
    it = list.empty() ? mMsgsDict.erase(it) : std::next(it);
  }
  return found;
}

bool MsgManager::SendMsg(int msgID, const BundlePtr& bundle) {
  auto keep_alive = weak_from_this().lock();  // a handler may clear the singleton
  if (auto blocked = mBlockMsgs.find(msgID); blocked != mBlockMsgs.end()) {
    blocked->second.push_back(bundle);
    return false;
  }
  auto it = mMsgsDict.find(msgID);
  if (it == mMsgsDict.end()) return false;
  // Walk the registrations present at the start, newest first. Handlers that
  // are removed meanwhile are skipped and ones added meanwhile are not called,
  // however the list changes under the walk.
  const HandlerList snapshot = it->second;
  for (size_t i = snapshot.size(); i-- > 0;) {
    const auto& reg = snapshot[i];
    if (reg->removed) continue;
    bool failed = !*reg->life || !reg->handler->IsHandlerAlive();
    if (!failed) {
      try {
        reg->handler->HandleMessage(msgID, bundle);
      } catch (...) {
        failed = true;  // dropped silently; the sender never sees it
      }
    }
    if (failed && !reg->removed) Drop(msgID, reg);
  }
  it = mMsgsDict.find(msgID);
  if (it == mMsgsDict.end()) return false;
  if (it->second.empty()) {
    mMsgsDict.erase(it);
    return false;
  }
  return true;
}

void MsgManager::SendMsg(int msgID, const BundlePtr& bundle, float delay) {
  MsgQueneItem item(delay, msgID, bundle, mCurTime);
  item.serial = mNextSerial++;
  mQuene.push_back(std::move(item));
}

bool MsgManager::blockMsg(int msgId) { return mBlockMsgs.try_emplace(msgId).second; }

bool MsgManager::releaseBlockMsg(int msgId) {
  auto keep_alive = weak_from_this().lock();
  auto it = mBlockMsgs.find(msgId);
  if (it == mBlockMsgs.end()) return false;
  std::deque<BundlePtr> held = std::move(it->second);
  mBlockMsgs.erase(it);
  // A handler that blocks the id again during the replay catches the rest.
  while (!held.empty()) {
    BundlePtr b = std::move(held.front());
    held.pop_front();
    SendMsg(msgId, b);
  }
  return true;
}

void MsgManager::Update(float delta) {
  auto keep_alive = weak_from_this().lock();
  for (size_t i = 0; i < mQuene.size();) {
    MsgQueneItem& item = mQuene[i];
    if (item.AddedTime == mCurTime && item.Delay > 0) {
      ++i;  // not counted down by the first update that finds it
      continue;
    }
    item.Delay -= delta;
    if (item.Delay > 0) {
      ++i;
      continue;
    }
    const uint64_t serial = item.serial;
    const int32_t id = item.MsgId;
    const BundlePtr bundle = item.mBundle;
    SendMsg(id, bundle);
    // Handlers may have queued more; the delivered item is removed by identity.
    for (size_t j = 0; j < mQuene.size(); ++j) {
      if (mQuene[j].serial == serial) {
        mQuene.erase(mQuene.begin() + static_cast<std::ptrdiff_t>(j));
        break;
      }
    }
  }
  mCurTime += delta;
}

int MsgManager::HandlerCount(int msgID) const {
  auto it = mMsgsDict.find(msgID);
  return it == mMsgsDict.end() ? 0 : static_cast<int>(it->second.size());
}

void MsgManager::traceAll() const {
  std::vector<int32_t> ids;
  ids.reserve(mMsgsDict.size());
  for (const auto& [id, list] : mMsgsDict) ids.push_back(id);
  std::sort(ids.begin(), ids.end());
  for (int32_t id : ids) {
    for (const auto& reg : mMsgsDict.at(id)) {
      std::string name = *reg->life ? reg->handler->HandlerName() : "(destroyed)";
      engine::Debug::LogWarning("msg id : " + std::to_string(id) + "    handler : " + name);
    }
  }
}
