#include "battle/client/battle_services.h"

#include "battle/rules/battle_log.h"
#include "battle/rules/skill_mgr.h"
#include "config/proto_manager.h"
#include "engine/debug.h"

void InstallBattleServices() {
  CSkillMgr::SetLineSource([] { return ProtoManager::Instance().getFightConfigs(); });
  battle_log::SetSink([](battle_log::Level level, const std::string& text) {
    switch (level) {
      case battle_log::Level::Error: engine::Debug::LogError(text); break;
      case battle_log::Level::Warning: engine::Debug::LogWarning(text); break;
      case battle_log::Level::Info: engine::Debug::Log(text); break;
    }
  });
}
