// Descriptors built ahead: the worker builds the whole file of each type it is given,
// and the types then work on the calling thread as before.
#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>

#include "engine/background_jobs.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "protocol/wire.h"

namespace {

namespace gp = google::protobuf;

TEST(BuildDescriptorsAhead, BuildsTheWholeFileOfEachType) {
  const gp::DescriptorPool& pool = *gp::DescriptorPool::generated_pool();
  // Each test runs in a process of its own, and nothing in it has sent or read this module.
  ASSERT_FALSE(pool.InternalIsFileLoaded("find_emperor/module_find_emperor.proto"));
  // A missing prototype is passed over.
  protocol::BuildDescriptorsAhead({nullptr, &module_find_emperor::PBEmperorBattle::default_instance()});
  engine::BackgroundJobs::Finish();
  EXPECT_TRUE(pool.InternalIsFileLoaded("find_emperor/module_find_emperor.proto"));
  EXPECT_NE(pool.FindMessageTypeByName("module_find_emperor.PBEmperorBattleStatus"), nullptr);
  module_find_emperor::PBEmperorBattle battle;
  EXPECT_EQ(battle.GetDescriptor()->full_name(), "module_find_emperor.PBEmperorBattle");
  EXPECT_TRUE(protocol::Encode(battle).has_value());
}

TEST(BuildDescriptorsAhead, NothingGivenStartsNoJob) {
  protocol::BuildDescriptorsAhead({});
  EXPECT_EQ(engine::BackgroundJobs::pendingCount(), 0u);
}

}  // namespace
