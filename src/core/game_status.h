#pragma once
// The store-review switch, the feature switches derived from it, and the last
// status the server reported for each module.
//
// The review flag comes from the platform bridge: the bridge registers a
// source at start-up, and the login screen (when it closes) and the role-base
// reply copy it with RefreshAppStoreShielding().
#include <cstdint>
#include <functional>
#include <map>

#include "core/singleton.h"

struct ModuleStatus {
  int32_t module_type = 0;
  int32_t status = 0;
};

class GameStatus : public Singleton<GameStatus> {
 public:
  static inline bool IsAppStoreShielding = false;

  // Every switch is the negation of the review flag, read live.
  static bool RankListOpen() { return !IsAppStoreShielding; }
  static bool fashionOpen() { return !IsAppStoreShielding; }
  static bool liberalExamOpen() { return !IsAppStoreShielding; }
  static bool ZhenbaoOpen() { return !IsAppStoreShielding; }
  static bool JewelTranslateOpen() { return !IsAppStoreShielding; }

  // The platform bridge's answer to "is the store reviewing this build?".
  using ShieldingSource = std::function<bool()>;
  static void SetShieldingSource(ShieldingSource source) { shielding_source_ = std::move(source); }
  // Copies the bridge's value; keeps the current one while no source is set.
  static void RefreshAppStoreShielding() {
    if (shielding_source_) IsAppStoreShielding = shielding_source_();
  }

  // The module status notice: each record replaces the earlier one of its
  // module type, in order. Takes the generated notice (or anything shaped
  // like it: module_status() records with module_type() and status()); a
  // null notice changes nothing.
  template <class Notify>
  void PBMsgModuleStatusNotify(const Notify* msg) {
    if (msg == nullptr) return;
    for (const auto& record : msg->module_status()) SetModuleStatus({record.module_type(), record.status()});
  }
  void SetModuleStatus(const ModuleStatus& record) { m_Dict[record.module_type] = record; }
  // The last record of a module type, or null.
  const ModuleStatus* GetModuleStatus(int32_t module_type) const {
    auto it = m_Dict.find(module_type);
    return it == m_Dict.end() ? nullptr : &it->second;
  }
  size_t ModuleCount() const { return m_Dict.size(); }

 private:
  static inline ShieldingSource shielding_source_;
  std::map<int32_t, ModuleStatus> m_Dict;
};
