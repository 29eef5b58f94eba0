#include "core/msg_manager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/debug.h"
#include "engine/object.h"

namespace {

void LogThrow(int msgID, const IMsgHandler& handler, std::string_view what) {
  engine::Debug::LogError("msg id : " + std::to_string(msgID) + "    handler : " + handler.HandlerName() +
                          " threw " + std::string(what) + "; it is dropped");
}

// The one rule for a handler that is a behaviour: it is gone once it or its object is
// destroyed (it reads destroyed before its memory goes), whatever its class.
bool Destroyed(const IMsgHandler& handler) {
  // A behaviour reads dead with its object too: the engine marks an object's components with it.
  const auto* object = dynamic_cast<const engine::Object*>(&handler);
  return object && !object->alive();
}

// Sends under way, on any bus: while one walks a list, a handler it dropped may have left that
// list empty until the send ends.
thread_local int g_sending = 0;
struct Sending {
  Sending() { ++g_sending; }
  ~Sending() { --g_sending; }
  Sending(const Sending&) = delete;
  Sending& operator=(const Sending&) = delete;
};

}  // namespace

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
  HandlerList* list = mMsgsDict.Find(msgID);
  if (list != nullptr) {
    for (const auto& r : *list) {
      if (r.Is(handler)) return false;
    }
  }
  Registration reg{handler, handler->handlerLife(), mNextRegistration++};
  if (list == nullptr) {
    mMsgsDict.Add(msgID, HandlerList{std::move(reg)});
  } else {
    list->push_back(std::move(reg));
  }
  ++handler->busRegistrations_;
  Edited();
  return true;
}

void MsgManager::Drop(int msgID, uint64_t serial) {
  HandlerList* list = mMsgsDict.Find(msgID);
  if (list == nullptr) return;
  auto it = std::lower_bound(list->begin(), list->end(), serial,
                             [](const Registration& r, uint64_t s) { return r.serial < s; });
  if (it == list->end() || it->serial != serial) return;
  if (*it->life) --it->handler->busRegistrations_;  // a dead handler's memory is gone
  list->erase(it);
  Edited();
}

bool MsgManager::RemoveMsgHandler(int msgID, IMsgHandler* handler) {
  if (handler == nullptr) return false;
  HandlerList* list = mMsgsDict.Find(msgID);
  if (list == nullptr) return false;
  for (auto r = list->begin(); r != list->end(); ++r) {
    if (r->Is(handler)) {
      list->erase(r);
      --handler->busRegistrations_;
      if (list->empty()) mMsgsDict.Remove(msgID);
      Edited();
      return true;
    }
  }
  return false;
}

bool MsgManager::RemoveMsgHandler(IMsgHandler* handler) {
  if (handler == nullptr || handler->busRegistrations_ <= 0) return false;
  bool found = false;
  std::vector<int32_t> emptied;
  // The lists change in place and the table not at all until the pass is over, so it is walked
  // as it stands.
  for (const auto& entry : mMsgsDict) {
    // Outside a send no list is left empty, so once the handler's count is down to nothing the
    // rest of the table holds neither it nor a list to drop: a page closing does not read it all.
    if (handler->busRegistrations_ == 0 && g_sending == 0) break;
    const int32_t id = entry.first;
    auto& list = const_cast<HandlerList&>(entry.second);
    for (auto r = list.begin(); r != list.end(); ++r) {
      if (r->Is(handler)) {
        list.erase(r);
        --handler->busRegistrations_;
        found = true;
        break;
      }
    }
    if (list.empty()) emptied.push_back(id);
  }
  // Dropped after the pass, in table order (that decides which places new ids take).
  for (int32_t id : emptied) mMsgsDict.Remove(id);
  Edited();
  return found;
}

bool MsgManager::SendMsg(int msgID, const BundlePtr& bundle) {
  auto keep_alive = weak_from_this().lock();  // a handler may clear the singleton
  const Sending sending;
  if (auto blocked = mBlockMsgs.find(msgID); blocked != mBlockMsgs.end()) {
    blocked->second.push_back(bundle);
    return false;
  }
  HandlerList* list = mMsgsDict.Find(msgID);
  if (list == nullptr) return false;
  // Walk the registrations present at the start, newest first. Handlers that
  // are removed meanwhile are skipped and ones added meanwhile are not called,
  // however the list changes under the walk: after a change the walk finds its
  // place again by serial, and later registrations carry later serials.
  const uint64_t newest = mNextRegistration;
  uint64_t below = newest;  // the walk goes on with the newest registration older than this
  uint64_t edits = mHandlerEdits;
  size_t next = list->size();
  for (;;) {
    if (edits != mHandlerEdits) {
      edits = mHandlerEdits;
      list = mMsgsDict.Find(msgID);
      if (list == nullptr) break;
      auto it = std::lower_bound(list->begin(), list->end(), below,
                                 [](const Registration& r, uint64_t s) { return r.serial < s; });
      next = static_cast<size_t>(it - list->begin());
    }
    if (next == 0) break;
    const Registration& reg = (*list)[--next];
    below = reg.serial;
    IMsgHandler* handler = reg.handler;
    bool failed = !*reg.life || Destroyed(*handler) || !handler->IsHandlerAlive();
    if (!failed) {
      // A handler that throws is dropped; the sender never sees it, the log does.
      try {
        handler->HandleMessage(msgID, bundle);
      } catch (const std::exception& e) {
        failed = true;
        LogThrow(msgID, *handler, e.what());
      } catch (...) {
        failed = true;
        LogThrow(msgID, *handler, "an exception of unknown type");
      }
    }
    if (failed) Drop(msgID, below);
  }
  HandlerList* after = mMsgsDict.Find(msgID);
  if (after == nullptr) return false;
  if (after->empty()) {
    mMsgsDict.Remove(msgID);
    Edited();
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
  const HandlerList* list = mMsgsDict.Find(msgID);
  return list == nullptr ? 0 : static_cast<int>(list->size());
}

void MsgManager::traceAll() const {
  for (const auto& [id, list] : mMsgsDict) {
    for (const auto& reg : list) {
      std::string name = *reg.life ? reg.handler->HandlerName() : "(destroyed)";
      engine::Debug::LogWarning("msg id : " + std::to_string(id) + "    handler : " + name);
    }
  }
}
