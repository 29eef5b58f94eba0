// The module status notice as the network client receives it.
#include <gtest/gtest.h>

#include "core/game_status.h"
#include "core/module_core.pb.h"

namespace {

// Two entries for module type 12 in one notice: the later one wins, so the status is 3 and the
// table holds one module. The table is a singleton, hence the clearing at both ends, which keeps
// entries from leaking between tests.
TEST(GameStatusNoticeTest, GeneratedNoticeUpdatesTheModuleTable) {
  GameStatus::clearInstance();
  module_core::PBMsgModuleStatusNotify notice;
  auto* a = notice.add_module_status();
  a->set_module_type(12);
  a->set_status(1);
  auto* b = notice.add_module_status();
  b->set_module_type(12);
  b->set_status(3);
  GameStatus::Instance().PBMsgModuleStatusNotify(&notice);
  ASSERT_NE(GameStatus::Instance().GetModuleStatus(12), nullptr);
  EXPECT_EQ(GameStatus::Instance().GetModuleStatus(12)->status, 3);
  EXPECT_EQ(GameStatus::Instance().ModuleCount(), 1u);
  GameStatus::clearInstance();
}

}  // namespace
