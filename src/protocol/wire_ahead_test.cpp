// Descriptors built ahead: the worker builds the whole file of each type it is given,
// and the types then work on the calling thread as before.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include <google/protobuf/descriptor.h>

#include "engine/background_jobs.h"
#include "engine/fresh_process_test_support.h"
#include "find_emperor/module_find_emperor.pb.h"
#include "plunder/module_plunder.pb.h"
#include "protocol/wire.h"

namespace {

namespace gp = google::protobuf;

TEST(BuildDescriptorsAhead, BuildsTheWholeFileOfEachType) {
  // Other tests of this program send or read this module: in a process where none has.
  engine::InAFreshProcess([] {
    const gp::DescriptorPool& pool = *gp::DescriptorPool::generated_pool();
    ASSERT_FALSE(pool.InternalIsFileLoaded("find_emperor/module_find_emperor.proto"));
    // A missing prototype is passed over.
    protocol::BuildDescriptorsAhead({nullptr, &module_find_emperor::PBEmperorBattle::default_instance()});
    engine::BackgroundJobs::Finish();
    EXPECT_TRUE(pool.InternalIsFileLoaded("find_emperor/module_find_emperor.proto"));
    EXPECT_NE(pool.FindMessageTypeByName("module_find_emperor.PBEmperorBattleStatus"), nullptr);
    module_find_emperor::PBEmperorBattle battle;
    EXPECT_EQ(battle.GetDescriptor()->full_name(), "module_find_emperor.PBEmperorBattle");
    EXPECT_TRUE(protocol::Encode(battle).has_value());
  });
}

// A rival's entry names a role's display from the define module, which the plunder module
// imports. Other tests of this process may have built that module: each case runs in a process
// made for it.
bool ImportBuiltAhead(void (*ahead)(std::vector<const gp::Message*>)) {
  const gp::DescriptorPool& pool = *gp::DescriptorPool::generated_pool();
  constexpr const char* kImported = "define/module_define.proto";
  if (pool.InternalIsFileLoaded(kImported)) std::_Exit(2);
  ahead({nullptr, &module_plunder::PBPlunderRoleInfo::default_instance()});
  engine::BackgroundJobs::Finish();
  const bool built = pool.InternalIsFileLoaded(kImported);
  // What was resolved ahead is what the calling thread finds and sends.
  const gp::FieldDescriptor* display = module_plunder::PBPlunderRoleInfo::descriptor()->FindFieldByName("role_display");
  if (!display || display->message_type()->full_name() != "module_define.PBRoleDisplay") std::_Exit(4);
  module_plunder::PBPlunderRoleInfo entry;
  entry.mutable_role_display();
  if (!protocol::Encode(entry)) std::_Exit(5);
  return built;
}

TEST(BuildDescriptorsAhead, LeavesTheImportsOfTheFileUnbuilt) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ImportBuiltAhead(&protocol::BuildDescriptorsAhead) ? 1 : 0), testing::ExitedWithCode(0), "");
}

TEST(BuildRequestsAhead, ResolvesTheFieldsTypesAsTheEncoderDoes) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::_Exit(ImportBuiltAhead(&protocol::BuildRequestsAhead) ? 0 : 1), testing::ExitedWithCode(0), "");
}

TEST(BuildDescriptorsAhead, NothingGivenStartsNoJob) {
  protocol::BuildDescriptorsAhead({});
  EXPECT_EQ(engine::BackgroundJobs::pendingCount(), 0u);
}

}  // namespace
