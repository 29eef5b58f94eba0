/*
 * Answers what the player can do with the guqin pieces by joining the held poems, the config
 * tables and the bag anew on each call, so a changed bag or score shows at once. Find, a linear
 * scan by poem id, carries the rest: a poem being in the vector is what makes its piece unlocked.
 * Without the piece table the unlock checks answer false and the status map is empty.
 */
#include "player/palace/qinpu_data.h"

#include <string>

#include "player/model/config_tables.h"
#include "config/tables/qinqu.h"
#include "engine/debug.h"
#include "player/model/pack_data.h"

namespace {

bool Holds(int32_t itemId, int32_t count) { return PackData::Instance().GetPropNumById(itemId) >= count; }

}  // namespace

void QinpuData::SetGuqinData(const module_guqin::PBGuqinData* data) {
  m_Dict.clear();
  if (!data) return;
  for (const module_guqin::PBPoem& poem : data->poems()) {
    // Find already sees the poems added in this loop, so ids 2, 1, 2 keep two poems and log the
    // third.
    if (Find(poem.poem_id())) {
      engine::Debug::LogError("From server data has the same key : " + std::to_string(poem.poem_id()));
      continue;
    }
    m_Dict.push_back(poem);
  }
}

void QinpuData::ModifyPoemData(const module_guqin::PBPoem* poem) {
  if (!poem) return;
  for (module_guqin::PBPoem& held : m_Dict) {
    if (held.poem_id() == poem->poem_id()) {
      held = *poem;
      return;
    }
  }
  m_Dict.push_back(*poem);
}

// The pointer leads into m_Dict, so a later SetGuqinData or an added poem can leave it dangling.
const module_guqin::PBPoem* QinpuData::Find(int32_t poemId) const {
  for (const module_guqin::PBPoem& poem : m_Dict)
    if (poem.poem_id() == poemId) return &poem;
  return nullptr;
}

bool QinpuData::IsUnlocked(int32_t poemId) const { return Find(poemId) != nullptr; }

bool QinpuData::CanUnlockPoem() const {
  QinquConfig* pieces = ConfigTable<QinquConfig>();
  if (!pieces) return false;
  for (const config::DBQinqu& row : pieces->GetAllQinqu())
    if (!IsUnlocked(row.qinquid()) && Holds(row.unlockitemid(), 1)) return true;
  return false;
}

bool QinpuData::CanUnlockPoem(int32_t id) const {
  QinquConfig* pieces = ConfigTable<QinquConfig>();
  const config::DBQinqu* row = pieces ? pieces->GetQinquItem(id) : nullptr;
  return row && !IsUnlocked(id) && Holds(row->unlockitemid(), 1);
}

std::map<int32_t, bool> QinpuData::GetPoemStatus() const {
  std::map<int32_t, bool> status;
  QinquConfig* pieces = ConfigTable<QinquConfig>();
  QinquNodeConfig* nodes = ConfigTable<QinquNodeConfig>();
  if (!pieces) return status;
  for (const config::DBQinqu& row : pieces->GetAllQinqu()) {
    const module_guqin::PBPoem* poem = Find(row.qinquid());
    if (!poem) {
      // Only true is ever stored, so a piece with nothing to do has no entry at all.
      if (Holds(row.unlockitemid(), 1)) status[row.qinquid()] = true;
      continue;
    }
    for (const module_guqin::PBParagraph& p : poem->paragraphs()) {
      // A paragraph with no node row for its id and level is passed over.
      const config::DBQinquNode* node = nodes ? nodes->GetQinquNode(p.paragraph_id(), p.paragraph_level()) : nullptr;
      // Only the first material decides; the silver is the server's to check.
      if (node && node->nextlevelexist() > 0 && Holds(node->matid1(), node->matnum1())) {
        status[row.qinquid()] = true;
        break;
      }
    }
  }
  return status;
}
