#include "device/user_defaults.h"

#include <gtest/gtest.h>

#include "engine/test_support.h"

namespace device {
namespace {

TEST(UserDefaultsTest, TextsCutInTheMiddleOfACharacterAreWrittenAndTheRestIsKept) {
  engine::TempFolder folder;
  const std::filesystem::path file = folder.path() / "defaults.json";
  {
    UserDefaults d(file);
    d.Set("kept", "\xe7\x8e\xa9\xe5\xae\xb6");
    d.Set("cut", nlohmann::json::object({{"breakMessage", "signal 1\nstack\n\n\n\xe1"}}));
    d.Set("bad", "\xff");
    ASSERT_NO_THROW(EXPECT_TRUE(d.Synchronize()));
  }
  UserDefaults again(file);
  EXPECT_EQ(again.String("kept"), "\xe7\x8e\xa9\xe5\xae\xb6");
  ASSERT_TRUE(again.Get("cut") && again.Get("cut")->is_object());
  EXPECT_EQ(again.Get("cut")->value("breakMessage", ""), "signal 1\nstack\n\n\n\xef\xbf\xbd")
      << "the damaged byte reads as the replacement character";
  EXPECT_EQ(again.String("bad"), "\xef\xbf\xbd");
}

}  // namespace
}  // namespace device
