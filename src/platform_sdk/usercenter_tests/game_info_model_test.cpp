#include "platform_sdk/usercenter/game_info_model.h"

#include <gtest/gtest.h>

namespace platform_sdk {
namespace {

GameInfoModel Full(const std::string& tag) {
  return {tag + "name", tag + "co", tag + "1.0", tag + "12MB", tag + "2014", tag + "desc",
          tag + "phone", tag + "pad", tag + "pic"};
}

TEST(GameInfoModelTest, ANewRecordIsEmpty) { EXPECT_EQ(GameInfoModel(), (GameInfoModel{"", "", "", "", "", "", "", "", ""})); }

TEST(GameInfoModelTest, UpdateOverwritesEveryFieldEmptyOnesIncluded) {
  GameInfoModel mine = Full("a-");
  GameInfoModel fresh = Full("b-");
  fresh.gameDesc.clear();
  mine.updateWith(fresh);
  EXPECT_EQ(mine, fresh);
  EXPECT_EQ(mine.gameDesc, "");
  // The texts are copies: changing the other record later changes nothing here.
  fresh.gameName = "changed";
  fresh.hdurl = "changed";
  EXPECT_EQ(mine.gameName, "b-name");
  EXPECT_EQ(mine.hdurl, "b-pad");
}

TEST(GameInfoModelTest, UpdateWithItselfKeepsEveryField) {
  GameInfoModel mine = Full("a-");
  mine.updateWith(mine);
  EXPECT_EQ(mine, Full("a-"));
}

}  // namespace
}  // namespace platform_sdk
