#pragma once
// The wait for a contest screen's enter reply: one watcher listens for that
// reply and for a server error, lets its screen act on the reply, then stops
// listening and tells its owner it is done (which may end it).
#include <functional>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"

namespace pvp {

class EntryWatcher : public IMsgHandler {
 public:
  using FCallBack = std::function<void()>;
  EntryWatcher(int enterMsgId, FCallBack callback);
  ~EntryWatcher() override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;

 protected:
  // The enter reply came: show the screen.
  virtual void OnEnter(const BundlePtr& bundle) = 0;

 private:
  int mEnterMsgId;
  FCallBack mCallback;
};

}  // namespace pvp
