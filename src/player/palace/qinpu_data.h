#pragma once
// The guqin score as the server last sent it: the unlocked pieces with the
// levels of their paragraphs, in the order they came. The guqin replies keep
// it; the score screens, the town's dot and the tutorial ask it what can be
// done now.
#include <cstdint>
#include <map>
#include <vector>

#include "guqin/module_guqin.pb.h"

class QinpuData {
 public:
  // Empties the score, then adds the poems of `data` (null: none) in order;
  // a repeated id is logged and the first copy kept.
  void SetGuqinData(const module_guqin::PBGuqinData* data);
  // Replaces the poem of the same id, or adds it.
  void ModifyPoemData(const module_guqin::PBPoem* poem);
  bool IsUnlocked(int32_t poemId) const;
  // The unlocked pieces (a copy) in the order they were added.
  std::vector<module_guqin::PBPoem> Poems() const { return m_Dict; }
  // The poem of that id, or null.
  const module_guqin::PBPoem* Find(int32_t poemId) const;
  // Whether a locked piece's unlock item is in the bag.
  bool CanUnlockPoem() const;
  bool CanUnlockPoem(int32_t id) const;
  // The pieces something can be done with now: unlocked with the item held,
  // or a paragraph below its last level whose first material is held.
  std::map<int32_t, bool> GetPoemStatus() const;

 private:
  std::vector<module_guqin::PBPoem> m_Dict;
};
