#include "battle/client/battle_services.h"

#include <gtest/gtest.h>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "config/proto_manager.h"
#include "engine/debug.h"

namespace {

TEST(BattleServices, TemplatesComeFromTheConfigAndTheRulesLogGoesToTheEngineLog) {
  engine::LogCapture log;
  engine::Debug::SetEchoToStderr(false);
  ProtoManager::clearInstance();
  ProtoManager::Instance().setFightConfigs({R"({"key":"skill","skillid":21001,"skills":{"actions":[]}})",
                                            R"({"key":"skill","skillid":21001,"skills":{"actions":[]}})"});
  InstallBattleServices();
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CFightManager::Instance();
  EXPECT_NE(CSkillMgr::Instance().GetSkillTpl(21001), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "already exist : 21001"));
  // A fight's seed is a plain line of the log, not a warning.
  CFightManager::Instance().SetSeedSource([] { return uint64_t{77}; });
  CFightManager::Instance().InitFightMsg(module_fight::PBFightReport());
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "fight started: dice seed 77"));
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CSkillMgr::SetLineSource({});
  battle_log::SetSink({});
  ProtoManager::clearInstance();
  engine::Debug::SetEchoToStderr(true);
}

}  // namespace
