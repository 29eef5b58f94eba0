#pragma once
// A list lent for the length of one call and kept across calls, so that work
// done every frame allocates nothing once the list has grown. A nested call
// (the kept list lent already) gets a list of its own instead. The list is
// emptied when lent and when given back, even on a throw.
namespace engine {

template <class V>
struct ScratchPool {
  V list;
  bool lent = false;
};

template <class V>
class Scratch {
 public:
  explicit Scratch(ScratchPool<V>& pool) : pool_(pool.lent ? nullptr : &pool) {
    if (pool_) pool_->lent = true;
    list().clear();
  }
  ~Scratch() {
    list().clear();
    if (pool_) pool_->lent = false;
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  V& list() { return pool_ ? pool_->list : own_; }

 private:
  ScratchPool<V>* pool_;
  V own_;
};

}  // namespace engine
