#include "battle/config_source/fight_config_source.h"

#include "battle/rules/skill_mgr.h"
#include "config/proto_manager.h"

void UseConfigFightTemplates() {
  CSkillMgr::SetLineSource([] { return ProtoManager::Instance().getFightConfigs(); });
}
