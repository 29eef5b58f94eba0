#pragma once
// The in-process message bus. Handlers register for integer event ids
// (MsgID) and receive events with an optional Bundle of arguments, newest
// registration first, synchronously inside the send. An event can also be
// queued with a delay counted in frame time, or held while its id is blocked
// and replayed in order when the block is released.
//
// Delay rule, pumped once per frame by Update(dt): an item with a positive
// delay is not counted down by the first update that finds it, so it is never
// delivered in the frame it was queued; an item with a delay of zero or less
// is delivered by the next update (inside the same walk when a handler queues
// it during the walk).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bundle/bundle.h"
#include "core/cs_dictionary.h"
#include "core/singleton.h"

class IMsgHandler {
 public:
  IMsgHandler();
  // A copy is a handler of its own, not registered anywhere.
  IMsgHandler(const IMsgHandler&);
  IMsgHandler& operator=(const IMsgHandler&) { return *this; }
  virtual ~IMsgHandler();

  virtual void HandleMessage(int msgID, const BundlePtr& bundle) = 0;
  // False once the handler is gone: it is then dropped at the next send of its id
  // without being called. A behaviour need not say: the bus drops one whose object
  // or itself is destroyed. Only a handler that is no engine object answers here.
  virtual bool IsHandlerAlive() const { return true; }
  // The class name, for traceAll.
  virtual std::string HandlerName() const;

  // Cleared when the handler is destroyed, so the bus never calls a deleted handler.
  const std::shared_ptr<bool>& handlerLife() const { return life_; }

 private:
  friend class MsgManager;
  std::shared_ptr<bool> life_;
  // Registrations on any bus: a handler registered nowhere is removed without a walk of every id.
  int busRegistrations_ = 0;
};

// A handler made of a function (small users and tests).
class FuncMsgHandler : public IMsgHandler {
 public:
  using Fn = std::function<void(int, const BundlePtr&)>;
  explicit FuncMsgHandler(Fn fn, std::string name = "FuncMsgHandler") : fn_(std::move(fn)), name_(std::move(name)) {}
  void HandleMessage(int msgID, const BundlePtr& bundle) override { fn_(msgID, bundle); }
  std::string HandlerName() const override { return name_; }

 private:
  Fn fn_;
  std::string name_;
};

struct MsgQueneItem {
  MsgQueneItem(float delay, int32_t msgID, BundlePtr bundle, double addedTime)
      : Delay(delay), MsgId(msgID), mBundle(std::move(bundle)), AddedTime(addedTime) {}
  float Delay;
  int32_t MsgId;
  BundlePtr mBundle;
  double AddedTime;
  uint64_t serial = 0;  // identity within the queue
};

class MsgManager : public Singleton<MsgManager>, public std::enable_shared_from_this<MsgManager> {
 public:
  // False when the handler is null or already registered for the id.
  bool AddMsgHandler(int msgID, IMsgHandler* handler);
  // False when the handler is null or not registered for the id.
  bool RemoveMsgHandler(int msgID, IMsgHandler* handler);
  // Removes the handler from every id; true when it was registered under one.
  bool RemoveMsgHandler(IMsgHandler* handler);

  // Delivers now. False when the id is blocked (the bundle is held), has no
  // handlers, or has none left after the send.
  bool SendMsg(int msgID, const BundlePtr& bundle = nullptr);
  // Queues a delayed event; never delivers inside the call.
  void SendMsg(int msgID, const BundlePtr& bundle, float delay);

  bool blockMsg(int msgId);
  bool releaseBlockMsg(int msgId);

  void Update(float delta);

  // Logs a warning per registration, ids in table order, handlers oldest
  // first: "msg id : <id>    handler : <class>".
  void traceAll() const;

  // Inspection.
  bool HasHandlers(int msgID) const { return mMsgsDict.ContainsKey(msgID); }
  int HandlerCount(int msgID) const;
  size_t QueueLength() const { return mQuene.size(); }
  bool IsBlocked(int msgId) const { return mBlockMsgs.count(msgId) != 0; }
  double CurrentTime() const { return mCurTime; }

 private:
  struct Registration {
    IMsgHandler* handler;
    std::shared_ptr<bool> life;
    uint64_t serial;  // rises with every registration: a list is in serial order
    bool Is(const IMsgHandler* h) const { return handler == h && life == h->handlerLife(); }
  };
  using HandlerList = std::vector<Registration>;

  // Removes the registration if it is still there.
  void Drop(int msgID, uint64_t serial);
  void Edited() { ++mHandlerEdits; }

  // Enumerated in insertion order, freed places reused (traceAll lists ids so).
  CsDictionary<int32_t, HandlerList> mMsgsDict;
  std::vector<MsgQueneItem> mQuene;
  // Bus time as the sum of frame times. A double keeps growing by one frame
  // time for far longer than the client ever runs; a 32-bit float would stop
  // after days and then hold every delayed event forever.
  double mCurTime = 0;
  uint64_t mNextSerial = 1;
  uint64_t mNextRegistration = 1;
  // Changes with every change of a handler list or of the table, so that a
  // send walking a list knows when to find its place again.
  uint64_t mHandlerEdits = 0;
  std::unordered_map<int32_t, std::deque<BundlePtr>> mBlockMsgs;
};
