#pragma once
// The parsed trees of action scripts, for every player of the program. A tree
// holds the state of its nodes while it plays (the variables and getter lent
// by the player), so it is played by one player at a time: a player takes a
// tree of its script's text when the script starts and gives it back when the
// script ends, is stopped or the player goes. A text is parsed only when none
// of its trees is idle; the idle trees are bounded, the least recently used
// texts' going first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "tween/action/action_nodes.h"

class ActionTreePool {
 public:
  static constexpr size_t kMaxIdleTrees = 256;
  struct Entry {
    std::vector<ActionPtr> idle;  // the most recently given back last
    int lent = 0;
    uint64_t used = 0;
  };

  // A tree lent to one holder. A copy holds nothing; a moved one hands it over.
  class Lease {
   public:
    Lease() = default;
    Lease(const Lease&) {}
    Lease(Lease&& other) noexcept : mEntry(other.mEntry), mTree(std::move(other.mTree)) { other.mEntry = nullptr; }
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&& other) noexcept;
    ~Lease();
    const ActionPtr& tree() const { return mTree; }
    explicit operator bool() const { return mTree != nullptr; }

   private:
    friend class ActionTreePool;
    Entry* mEntry = nullptr;
    ActionPtr mTree;
  };

  static ActionTreePool& Instance();
  ActionTreePool(const ActionTreePool&) = delete;
  ActionTreePool& operator=(const ActionTreePool&) = delete;

  // An idle tree of `script`, else a new parse of it. Parse faults pass
  // through and keep nothing; an empty text gives an empty lease.
  Lease take(const std::string& script);
  // Back for the next player of its text; the lease is empty afterwards.
  void giveBack(Lease& lease);
  // Parses `script` until it has `trees` trees, lent or idle, with room for all of them
  // idle: a fight readies the scripts its skills play before its first frame. Parse
  // faults pass through, as take's do.
  void prepare(const std::string& script, size_t trees);

  // Keeps a tree that may still have a call of its nodes on the stack until
  // releaseRetired, which a frame's update calls when none can be.
  void retire(ActionPtr tree);
  void releaseRetired();

  size_t idleCount(const std::string& script) const;
  size_t idleCount() const { return mIdle; }
  // Texts parsed so far.
  uint64_t parseCount() const { return mParses; }
  // Drops the idle trees (retired, not freed at once).
  void clear();

 private:
  ActionTreePool() = default;
  void Trim();

  std::unordered_map<std::string, Entry> mEntries;
  size_t mIdle = 0;
  uint64_t mClock = 0;
  uint64_t mParses = 0;
  std::vector<ActionPtr> mRetired;
};
