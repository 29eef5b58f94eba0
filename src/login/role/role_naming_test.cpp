/*
 * Tests the name filter, the one-request rule of the submit and the random name. The submit's
 * callback records what would be sent, and messages sent through MsgManager play the server's
 * part. The random names use a small text table and a fixed series of picks, so each result can be
 * worked out by hand.
 */
#include "login/role/role_naming.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/language_util.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"

namespace {

TEST(RoleNamingTest, TheFieldRefusesSevenCharactersAndNamesAreAtMostSixUnits) {
  EXPECT_EQ(RoleNaming::Restrict("a%b/c\\d*e.f+g-h"), "abcdefgh");
  EXPECT_EQ(RoleNaming::Restrict("梅花"), "梅花");

  // Has to come before the submit is built, because its constructor registers with the current
  // instance.
  MsgManager::clearInstance();
  std::vector<std::string> sent;
  CreateRoleSubmit submit([&sent](const std::string& name, int leader) {
    sent.push_back(name + "/" + std::to_string(leader));
  });
  struct Row {
    const char* field;
    bool male;
    CreateRoleSubmit::Result result;
  };
  // The rows share one submit and depend on their order: the second leaves it waiting, the third
  // is still TooLong because the length is checked first, and the fourth meets the wait.
  const std::vector<Row> rows = {
      {"   ", false, CreateRoleSubmit::Result::Empty},
      {"柳如烟梅花雪", false, CreateRoleSubmit::Result::Sent},   // six units
      {"柳如烟梅花雪x", true, CreateRoleSubmit::Result::TooLong},
      {" 李白 ", true, CreateRoleSubmit::Result::Waiting},       // the first request has no answer yet
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(submit.Submit(row.field, row.male), row.result);
  }
  // Of the four presses only one was sent, with leader 0 for the female hero.
  EXPECT_EQ(sent, (std::vector<std::string>{"柳如烟梅花雪/0"}));
  // A refusal lets the player try again; so does the role's arrival.
  MsgManager::Instance().SendMsg(MsgID::ON_SERVER_ERROR);
  EXPECT_EQ(submit.Submit(" 李白 ", true), CreateRoleSubmit::Result::Sent);
  EXPECT_EQ(submit.Submit("李白", true), CreateRoleSubmit::Result::Waiting);
  MsgManager::Instance().SendMsg(MsgID::UPDATE_ROLE_BASE_INFO);
  EXPECT_FALSE(submit.waiting());
  // The name went out without the spaces around it, and with leader 1 for the male hero.
  EXPECT_EQ(sent.back(), "李白/1");
  // A request lost with the connection does not keep the button locked.
  EXPECT_EQ(submit.Submit("梅花", false), CreateRoleSubmit::Result::Sent);
  EXPECT_TRUE(submit.waiting());
  MsgManager::Instance().SendMsg(MsgID::NET_CONNECTION_LOST);
  EXPECT_FALSE(submit.waiting());
  MsgManager::clearInstance();
}

TEST(RoleNamingTest, ARandomNameIsACharacteristicAConnectorAndAFirstName) {
  LanguageUtil::clearInstance();
  // ReadWordLists takes its words from this table, so it must be loaded first.
  LanguageUtil::Instance().Init(std::string_view(
      "Name_First_1=Wen,Bo\nName_First_4=Lan,Mei,Xue\nConnector=Of,The\n"
      "Name_Characteristic_1=Brave\nName_Characteristic_4=Gentle,Quiet\n"));
  RoleNaming::WordLists lists = RoleNaming::ReadWordLists();
  std::vector<int> draws = {1, 0, 2};
  size_t next = 0;
  auto pick = [&](int n) {
    EXPECT_GT(n, 0);
    return draws[next++ % draws.size()];
  };
  // Pick 1 of Gentle,Quiet, pick 0 of Of,The and pick 2 of Lan,Mei,Xue.
  EXPECT_EQ(RoleNaming::randomName(lists, false, pick), "QuietOfXue");
  next = 0;
  // Pick 1 falls back to the only word Brave, and pick 2 to Bo, the last of two.
  EXPECT_EQ(RoleNaming::randomName(lists, true, pick), "BraveOfBo");  // draws clamp to each list
  lists.connector.clear();
  next = 0;
  // The connector asks for no pick, so the first name gets the second one, 0, which is Lan.
  EXPECT_EQ(RoleNaming::randomName(lists, false, pick), "QuietLan");  // no draw for the empty list
  LanguageUtil::clearInstance();
}

}  // namespace
