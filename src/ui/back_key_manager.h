#pragma once
// The device back key goes to the most recently registered handler whose
// object is active itself; locks swallow the key for a while.
#include <memory>
#include <vector>

#include "core/singleton.h"
#include "engine/game_object.h"

class IBackKeyHandler {
 public:
  IBackKeyHandler() : life_(std::make_shared<bool>(true)) {}
  IBackKeyHandler(const IBackKeyHandler&) : life_(std::make_shared<bool>(true)) {}
  IBackKeyHandler& operator=(const IBackKeyHandler&) { return *this; }
  virtual ~IBackKeyHandler() = default;

  virtual engine::GameObject* backKeyObject() const = 0;
  virtual bool onBackKey() = 0;

  std::weak_ptr<bool> backKeyLife() const { return life_; }

 private:
  std::shared_ptr<bool> life_;
};

class BackKeyManager : public Singleton<BackKeyManager> {
 public:
  bool lockBack() const { return mLockBackCount > 0; }
  // true takes a lock, false releases one; releases never take the count below 0.
  void set_lockBack(bool value);
  int lockCount() const { return mLockBackCount; }

  void AddBackKeyHandler(IBackKeyHandler* handler);
  void RemoveBackKeyHandler(IBackKeyHandler* handler);
  // One key press: whether the key counts as used.
  bool onBackKey();

  int handlerCount() const { return static_cast<int>(mHandlers.size()); }
  bool Contains(const IBackKeyHandler* handler) const;
  IBackKeyHandler* top() const;

 private:
  struct Entry {
    IBackKeyHandler* handler;
    std::weak_ptr<bool> life;
    bool alive() const { return !life.expired(); }
    // None, or its object no longer exists.
    bool gone() const;
  };
  std::vector<Entry> mHandlers;
  int mLockBackCount = 0;
};
