#include "battle/client/battle_services.h"

#include <gtest/gtest.h>

#include "battle/rules/battle_log.h"
#include "battle/rules/fight_manager.h"
#include "battle/rules/skill_mgr.h"
#include "battle/test_support/report_builder.h"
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
  battle_test::ReportBuilder report;
  report.Src(5000, 1).Hero(0, 1);
  report.Dec(4000, 1001).Hero(0, 2);
  report.Wave(0, 0);
  CFightManager::Instance().InitFightMsg(report.Build());
  EXPECT_TRUE(log.Contains(engine::LogType::Log, "fight started: dice seed 77"));
  CFightManager::clearInstance();
  CSkillMgr::clearInstance();
  CSkillMgr::SetLineSource({});
  battle_log::SetSink({});
  ProtoManager::clearInstance();
  engine::Debug::SetEchoToStderr(true);
}

}  // namespace
