// Every wrapper of this folder must survive linking and be created at its
// place when start-up creates all registered wrappers.
#include <algorithm>
#include <string>

#include "config/wrappers2/active_battle_configs.h"
#include "config/wrappers2/award_configs.h"
#include "config/wrappers2/chat_configs.h"
#include "config/wrappers2/comic_configs.h"
#include "config/wrappers2/greeting_gift_configs.h"
#include "config/wrappers2/guide_configs.h"
#include "config/wrappers2/guild_configs.h"
#include "config/wrappers2/module_unlock_configs.h"
#include "config/wrappers2/palace_configs.h"
#include "config/wrappers2/pvp_configs.h"
#include "config/wrappers2/qinqu_configs.h"
#include "config/wrappers2/story_configs.h"
#include "config/config_test_support.h"
#include "config/wrappers2/task_configs.h"
#include "config/wrappers2/vip_configs.h"
#include "config/wrappers2/wrappers2_tables.h"

namespace {

class RegistrationTest : public WrapperTest {};

// Turns each class of the shared list into a WrapperClass entry, which needs the real types; the
// headers of all listed classes must therefore be included above.
#define WRAPPERS2_CLASS(Class) WRAPPER_CLASS(Class),
const WrapperClass kOurWrappers[] = {WRAPPERS2_CLASSES(WRAPPERS2_CLASS)};
#undef WRAPPERS2_CLASS

// Checks the registrations by name first, then runs start-up and checks that it really created the
// wrappers.
TEST_F(RegistrationTest, StartUpCreatesEveryWrapperOfThisFolderAtItsPlace) {
  std::vector<std::string> names(std::begin(wrappers2::kWrappers), std::end(wrappers2::kWrappers));
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  for (const std::string& name : names) {
    auto it = std::find_if(all.begin(), all.end(), [&](const auto& r) { return r.name == name; });
    ASSERT_NE(it, all.end()) << name << " is not registered";
    auto order = ConfigWrapperCreationOrder();
    // Positions count from 1, so position 1 reads order[0]; both bounds are asserted before the
    // index is used.
    ASSERT_GE(it->position, 1);
    ASSERT_LE(it->position, static_cast<int>(order.size()));
    EXPECT_EQ(order[it->position - 1], name);
  }
  // The whole start-up over an empty pack: every registration, order checked.
  folders_.WritePack(pack_);
  // Takes all registrations, not just this folder's, so wrappers are created among the same
  // neighbours as at start-up.
  ConfigTestFolders::ReadAllSteps(all, true);
  // Names are collected so that a single failure lists every wrapper that was not created.
  std::vector<std::string> missing;
  for (const WrapperClass& w : kOurWrappers)
    if (!w.created()) missing.push_back(w.name);
  EXPECT_EQ(missing, std::vector<std::string>{});
  // The words before the name and the space after it mark it off: AwardConfig does not match a
  // message about ArenaAwardConfig.
  for (const std::string& name : names) EXPECT_EQ(errorsLogged("config wrapper " + name + " "), 0) << name;
}

// StoryItemConfig is absent from WRAPPERS2_CLASSES as well, so the test above does not expect it.
TEST_F(RegistrationTest, TheReviewEntriesWrapperIsNotRegistered) {
  std::vector<ConfigWrapperRegistration> all = ConfigWrapperRegistry::Sorted();
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const auto& r) { return r.name == "StoryItemConfig"; }));
}

}  // namespace
