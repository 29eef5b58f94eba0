/*
 * Lends out parsed script trees, keyed by the script's text, and takes them back for reuse. take
 * pops an idle tree or parses a new one, and the Lease it returns points straight at the text's
 * Entry, so giving back needs no lookup; the lease's destructor and move assignment do that by
 * themselves. An Entry with trees lent must therefore stay in the map, which Trim and clear both
 * see to. Trees they drop go to the retired list and are freed by releaseRetired.
 */
#include "tween/action/action_tree_pool.h"

#include <limits>

#include "tween/action/action_script_analysis.h"

ActionTreePool::Lease& ActionTreePool::Lease::operator=(Lease&& other) noexcept {
  if (this != &other) {
    // The tree held so far goes back first. Overwriting mEntry without this would leave its lent
    // count raised for good, and Trim and clear would never erase that entry.
    if (mEntry) ActionTreePool::Instance().giveBack(*this);
    mEntry = other.mEntry;
    mTree = std::move(other.mTree);
    other.mEntry = nullptr;
  }
  return *this;
}

ActionTreePool::Lease::~Lease() {
  if (mEntry) ActionTreePool::Instance().giveBack(*this);
}

ActionTreePool& ActionTreePool::Instance() {
  // Never destroyed: players going down with the program still give their trees back.
  static ActionTreePool* pool = new ActionTreePool();
  return *pool;
}

ActionTreePool::Lease ActionTreePool::take(const std::string& script) {
  Lease lease;
  auto it = mEntries.find(script);
  if (it != mEntries.end() && !it->second.idle.empty()) {
    Entry& e = it->second;
    lease.mTree = std::move(e.idle.back());
    e.idle.pop_back();
    --mIdle;
  } else {
    size_t index = 0;
    ActionPtr tree = ActionScriptAnalysis::Instance().get(script, index);
    ++mParses;
    if (!tree) return lease;
    // The entry is made only once the parse has given a tree, so a failing text leaves no empty
    // entry behind.
    if (it == mEntries.end()) it = mEntries.emplace(script, Entry{}).first;
    lease.mTree = std::move(tree);
  }
  Entry& e = it->second;
  ++e.lent;
  e.used = ++mClock;
  lease.mEntry = &e;
  return lease;
}

void ActionTreePool::prepare(const std::string& script, size_t trees) {
  if (script.empty() || trees == 0) return;
  auto it = mEntries.find(script);
  if (it == mEntries.end()) it = mEntries.emplace(script, Entry{}).first;
  Entry& e = it->second;
  e.idle.reserve(trees);
  // Lent trees count too: with trees at 4, one idle and one lent, two are parsed.
  while (e.idle.size() + static_cast<size_t>(e.lent) < trees && mIdle < kMaxIdleTrees) {
    size_t index = 0;
    ActionPtr tree = ActionScriptAnalysis::Instance().get(script, index);
    ++mParses;
    if (!tree) break;
    e.idle.push_back(std::move(tree));
    ++mIdle;
  }
  e.used = ++mClock;
  if (mRetired.capacity() < trees) mRetired.reserve(trees);
}

void ActionTreePool::giveBack(Lease& lease) {
  Entry* e = lease.mEntry;
  lease.mEntry = nullptr;
  if (!e) return;
  --e->lent;
  e->used = ++mClock;
  if (lease.mTree) {
    e->idle.push_back(std::move(lease.mTree));
    ++mIdle;
  }
  lease.mTree.reset();
  if (mIdle > kMaxIdleTrees) Trim();
}

void ActionTreePool::Trim() {
  while (mIdle > kMaxIdleTrees) {
    auto oldest = mEntries.end();
    uint64_t at = std::numeric_limits<uint64_t>::max();
    for (auto it = mEntries.begin(); it != mEntries.end(); ++it)
      if (!it->second.idle.empty() && it->second.used < at) {
        at = it->second.used;
        oldest = it;
      }
    if (oldest == mEntries.end()) return;
    Entry& e = oldest->second;
    // The front is the tree given back longest ago. At 257 idle trees one pass is enough.
    retire(std::move(e.idle.front()));
    e.idle.erase(e.idle.begin());
    --mIdle;
    if (e.idle.empty() && e.lent == 0) mEntries.erase(oldest);
  }
}

void ActionTreePool::retire(ActionPtr tree) {
  if (tree) mRetired.push_back(std::move(tree));
}

void ActionTreePool::releaseRetired() {
  if (mRetired.empty()) return;
  // Moved out first: a node's destruction may retire more.
  std::vector<ActionPtr> going;
  going.swap(mRetired);
  going.clear();
  if (mRetired.empty()) going.swap(mRetired);  // keeps the list's room
}

size_t ActionTreePool::idleCount(const std::string& script) const {
  auto it = mEntries.find(script);
  return it == mEntries.end() ? 0 : it->second.idle.size();
}

void ActionTreePool::clear() {
  for (auto it = mEntries.begin(); it != mEntries.end();) {
    Entry& e = it->second;
    for (ActionPtr& tree : e.idle) retire(std::move(tree));
    mIdle -= e.idle.size();
    e.idle.clear();
    // Leases still out point to this entry, so it stays until nothing is lent.
    it = e.lent == 0 ? mEntries.erase(it) : std::next(it);
  }
}
