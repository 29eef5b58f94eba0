/*
 * Checks which path or address the login files get and how event ids are built from their parts.
 * The path tests write real files into the fixture's own folders and compare whole strings, so a
 * changed prefix or folder name fails at once. The documents folder is remembered in a static
 * after the first question, and the base fixture resets it before and after each test. The event
 * id tests need no scene and therefore use plain TEST.
 */
#include "login/bridge/address_config.h"

#include "login/bridge/bridge_test_support.h"
#include "login/bridge/event_statistic.h"

namespace {

class AddressConfigTest : public bridgetest::BridgeTest {};

// The choice is made anew at each call: the same name first resolves to the packaged file and,
// once a download appears, to the documents folder, with no reset between.
TEST_F(AddressConfigTest, ADownloadedCopyIsPreferredToThePackagedOne) {
  const std::string name = "gameconfig/gameConfig.txt";
  const std::string packaged = folders.data().string() + "/Raw/" + name;
  const std::string downloaded = folders.documents().string() + "/Data/Raw/" + name;
  WriteRaw(name, "GameID=1");
  EXPECT_EQ(AddressConfig::GetResPath(name, false), packaged);
  EXPECT_EQ(AddressConfig::GetResPath(name, true), "file://" + packaged);
  // The true writes the second copy under the documents folder. The packaged file stays in place,
  // so the next answers show preference and not mere existence.
  WriteRaw(name, "GameID=2", true);
  EXPECT_EQ(AddressConfig::GetResPath(name, false), downloaded);
  EXPECT_EQ(AddressConfig::GetResPath(name, true), "file://" + downloaded);
  // Neither exists: still the packaged address.
  EXPECT_EQ(AddressConfig::GetResPath("gameconfig/none.xml", true), "file://" + folders.data().string() + "/Raw/gameconfig/none.xml");
  // Five GetResPath calls have run by now, and just the first may reach the native side.
  EXPECT_EQ(native.count("GetDocumentPath"), 1u) << "the documents folder is asked once";
}

// The native answer has to be set before the first address is asked for, because that first call
// stores the folder.
TEST_F(AddressConfigTest, TheDocumentsFolderComesFromTheNativeSide) {
  const std::string elsewhere = (folders.root() / "phone-docs").string();
  native.table().documentPath = elsewhere;
  WriteRaw("gameconfig/serverlist.xml", "<servers/>");
  EXPECT_EQ(AddressConfig::getDocmentPath(), elsewhere);
  EXPECT_EQ(AddressConfig::getSDKCardDatapath(), "file://" + elsewhere);
  EXPECT_EQ(AddressConfig::GetDocumentPath(), elsewhere);
  // No culture-update.xml is written in this test, so the rule falls through to the packaged
  // address.
  EXPECT_EQ(AddressConfig::get_ServerNoticeURL(),
            "file://" + folders.data().string() + "/Raw/gameconfig/culture-update.xml");
}

TEST_F(AddressConfigTest, TheServerListAddressIsTheConfiguredOneOrThePackagedList) {
  // Without a ServerListURL line the packaged list is the answer. Init reads the file over frames,
  // hence the two frames before the address is asked for.
  WriteRaw("gameconfig/gameConfig.txt", "GameID=70\n");
  PlatFormInterface::Instance()->Init(nullptr);
  Frames(2);
  EXPECT_EQ(AddressConfig::get_ServerListURL(),
            "file://" + folders.data().string() + "/Raw/gameconfig/serverlist.xml");
  WriteRaw("gameconfig/gameConfig.txt", "ServerListURL=http://127.0.0.1:9/list.xml\n");
  // Rewriting the file alone changes nothing for a bridge that has already read it. The old bridge
  // is destroyed, a frame lets that go through, and a new one reads the new text.
  engine::Object::Destroy(PlatFormInterface::Instance()->gameObject());
  Frame();
  PlatFormInterface::Instance()->Init(nullptr);
  Frames(2);
  EXPECT_EQ(AddressConfig::get_ServerListURL(), "http://127.0.0.1:9/list.xml");
}

TEST_F(AddressConfigTest, AHeadImageOnDiskIsNotFoundByItsAddressForm) {
  std::filesystem::create_directories(folders.documents() / "Data" / "HeadImg");
  std::ofstream(folders.documents() / "Data" / "HeadImg" / "fileId_42") << "jpg";
  EXPECT_EQ(AddressConfig::getHeadImagePath("42"), "");
  EXPECT_EQ(PlatFormInterface::Instance()->isExitFile("42"), "");
}

TEST_F(AddressConfigTest, FileAddressesToPlatformPaths) {
  EXPECT_EQ(AddressConfig::getWindowsFilePath("file:///x"), "x");
  EXPECT_EQ(AddressConfig::getOSXFilePath("file:///x"), "/x");
  EXPECT_EQ(AddressConfig::getWindowsFilePath("file:C:/a/b"), "C:/a/b");
  EXPECT_EQ(AddressConfig::getOSXFilePath("http://h/x"), "http://h/x");
  EXPECT_EQ(AddressConfig::get_RoleInfoURL(), "");
  // The host is given with its closing slash, and the script name follows directly after it.
  AddressConfig::SetRoleInfoHost("http://roles.example/");
  EXPECT_EQ(AddressConfig::get_RoleInfoURL(), "http://roles.example/getRoleList.php");
}

// The parts sit side by side in decimal: (3, 0, 2) gives 3000002 and (4, 12, 3) gives 4001203.
TEST(EventStatisticTest, IdsAndTheirCombination) {
  EXPECT_EQ(EventStatistic::getEventId(3, 0, 2), 3000002);
  EXPECT_EQ(EventStatistic::getEventId(4, 12, 3), 4 * 1000000 + 12 * 100 + 3);
  EXPECT_EQ(EventStatistic::getEventId(EventStatistic::EVENT_STARTUNITY, 0,
                                       EventStatistic::STARTUNITY_STEP_LOGINGAME_CLICK),
            3 * 1000000 + 13);
  // 32-bit signed arithmetic wraps.
  EXPECT_EQ(EventStatistic::getEventId(3000, 0, 0), static_cast<int32_t>(3000u * 1000000u));
  // Listed in numeric order, so each entry must equal its index plus one. A step inserted or
  // renumbered in the middle shifts the rest and fails here.
  const int32_t steps[] = {EventStatistic::STARTUNITY_STEP_START,
                           EventStatistic::STARTUNITY_STEP_SDKINICOMPLETE,
                           EventStatistic::STARTUNITY_STEP_LOGINPANEL,
                           EventStatistic::STARTUNITY_STIP_LOGINPANELCOMPLETE,
                           EventStatistic::STARTUNITY_STEP_LOADPROTO_BEGIN,
                           EventStatistic::STARTUNITY_STEP_LOADPROTO_FINISH,
                           EventStatistic::STARTUNITY_STEP_LOGINPLATFORM_BEGIN,
                           EventStatistic::STARTUNITY_STEP_LOGINPLATFORM_FINISH,
                           EventStatistic::STARTUNITY_STEP_SERVERLIST_LOADFAIL,
                           EventStatistic::STARTUNITY_STEP_SERVERLIST_WEIHU,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_TIMESTAMP,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_USERNOTLOGIN,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_CLICK,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_BEGIN,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_FINISH,
                           EventStatistic::STARTUNITY_STEP_LOGINGAME_FAIL,
                           EventStatistic::STARTUNITY_STEP_LOGIN_NET_ERROR,
                           EventStatistic::STARTUNITY_STEP_LOGIN_SERVER_NOT_RESPOND,
                           EventStatistic::STARTUNITY_STEP_FIRSTBATTLE_BEGIN,
                           EventStatistic::STARTUNITY_STEP_FIRSTBATTLE_FINISH,
                           EventStatistic::STARTUNITY_STEP_CREATEROLE_PANEL,
                           EventStatistic::STARTUNITY_STEP_CREATEROLEPANEL_COMPLETE,
                           EventStatistic::STARTUNITY_STEP_CREATEROLE_BTNCLICK,
                           EventStatistic::STARTUNITY_STEP_CREATEROLE_COMPLETE,
                           EventStatistic::STARTUNITY_STEP_CREATEROLE_ERROR};
  // The bound is written by hand and must follow the length of the array.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(steps[i], i + 1);
  // Lies outside the unbroken run of 1 to 25, so it is checked by itself.
  EXPECT_EQ(EventStatistic::STARTUNITY_STEP_VIEROLE_PANEL, 31);
}

}  // namespace
