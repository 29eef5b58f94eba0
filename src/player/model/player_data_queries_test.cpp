/*
 * Exercises the lookups and small caches of PlayerData. The fixture loads a handful of config rows
 * before each test, so the expected levels, names and icons below follow from those rows. Tests
 * then set fields on player() or pass it protobuf messages, and read the answer back from three
 * places: the return value, the public caches, or what bus and ui recorded. Since bus and ui keep
 * adding to their records within a test, several checks depend on the order of the calls before
 * them.
 */
#include <gtest/gtest.h>

#include "core/msg_id.h"
#include "fight/module_fight.pb.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "player/player_messages.h"
#include "player/player_test_support.h"

namespace {

using playertest::Hero;

class QueriesTest : public playertest::PlayerTest {
 protected:
  // The numbers in these rows are repeated as expectations in the tests, so the two must change
  // together.
  void SetUp() override {
    // The ids leave a gap after 2, which gives the icon test a level whose row does not exist.
    AddRows(ConfigFile::vip_config, "row { ID: 1 PIC: \"vip1\" } row { ID: 2 PIC: \"vip2\" } row { ID: 10 PIC: \"vip10\" }");
    // ClassName ends in a space because the full title is the class name and the gendered name
    // joined directly: "Lord " + "Madam".
    AddRows(ConfigFile::government_class_config,
            "row { ClassLevel: 3 ClassName: \"Lord \" MaleName: \"Sir\" FemaleName: \"Madam\" }");
    // Keys count team positions from one and start at Pos2, since the first position needs no row.
    // Each further position opens five levels later, up to Pos8 at 35.
    AddRows(ConfigFile::module_unlock_config,
            "row { ModuleKey: \"TeamPos_Pos2\" OpenLevel: 5 } row { ModuleKey: \"TeamPos_Pos3\" OpenLevel: 10 }"
            "row { ModuleKey: \"TeamPos_Pos4\" OpenLevel: 15 } row { ModuleKey: \"TeamPos_Pos5\" OpenLevel: 20 }"
            "row { ModuleKey: \"TeamPos_Pos6\" OpenLevel: 25 } row { ModuleKey: \"TeamPos_Pos7\" OpenLevel: 30 }"
            "row { ModuleKey: \"TeamPos_Pos8\" OpenLevel: 35 } row { ModuleKey: \"ACTIVE_ARENA\" OpenLevel: 12 }"
            "row { ModuleKey: \"Plunder\" OpenLevel: 18 }");
    AddRows(ConfigFile::hero_config,
            "row { HeroId: 300001 OrientationId: 2 } row { HeroId: 300002 OrientationId: 3 }");
    OpenTables();
    Texts("Chat_Format={0}:\n");
  }
};

TEST_F(QueriesTest, VipLevelsIconsAndTitles) {
  // Levels fold into groups of six, (level - 1) % 6 + 1, so 7 gives 1 and 12 gives 6. Level 0
  // stays 0.
  const std::vector<std::pair<int32_t, int32_t>> levels = {{0, 0}, {6, 6}, {7, 1}, {12, 6}, {13, 1}};
  for (const auto& [level, within] : levels) EXPECT_EQ(PlayerData::getVipLevel(level), within) << level;
  // The icon row is the group number, (level - 1) / 6 + 1: level 7 reads row 2 and 59 reads row
  // 10. Level 75 would be group 13 but still gets row 10, and level 0 gets the first icon. Level
  // 13 is group 3, which has no row, so the result is nullopt rather than an empty string.
  const std::vector<std::pair<int32_t, std::optional<std::string>>> icons = {
      {0, "vip1"}, {1, "vip1"}, {7, "vip2"}, {59, "vip10"}, {60, "vip10"}, {75, "vip10"}, {13, std::nullopt}};
  for (const auto& [level, icon] : icons) EXPECT_EQ(PlayerData::getVipIconName(level), icon) << level;
  EXPECT_EQ(PlayerData::getGovernmentClassName(Gender::Female, 3), "Lord Madam");
  EXPECT_EQ(PlayerData::getGovernmentClassName(Gender::Male, 3), "Lord Sir");
  // A class without a row yields an empty name, not the bare gendered part.
  EXPECT_EQ(PlayerData::getGovernmentClassName(Gender::Male, 4), "");
}

TEST_F(QueriesTest, OpenTeamPositionsAndPvpModulesFollowTheLevel) {
  struct Row {
    int32_t level;
    int32_t arms;
    int32_t supports;
  };
  // The first six positions count as arms and the later ones as supports. At 24 the rows for 5,
  // 10, 15 and 20 are met, which with the first position makes 5 arms; 25 adds the sixth, and 30
  // and 35 add supports while arms stay at 6. An opening level is inclusive.
  for (const Row& row : std::vector<Row>{{1, 1, 0}, {5, 2, 0}, {24, 5, 0}, {25, 6, 0}, {30, 6, 1}, {35, 6, 2}}) {
    player().level = row.level;
    EXPECT_EQ(player().UnlockArmCount(), row.arms) << row.level;
    // "TeamPos_Pos9" has no row: it opens only at 200.
    EXPECT_EQ(player().UnlockSupportCount(), row.supports) << row.level;
  }
  player().level = 1;
  // These calls take a zero-based index while the config keys count from one: index 1 reads
  // "TeamPos_Pos2" (level 5, still closed) and index 2 reads "TeamPos_Pos3" (level 10). A negative
  // index is answered with false.
  EXPECT_TRUE(player().UnlockTeamPos(0));
  EXPECT_FALSE(player().UnlockTeamPos(-1));
  EXPECT_FALSE(player().UnlockTeamPos(1));
  EXPECT_EQ(player().UnlockLevelByPos(0), 1);
  EXPECT_EQ(player().UnlockLevelByPos(2), 10);
  // openLevel is an output that is filled in on a false result too, so a caller can show the level
  // still needed. A type with no module behind it reports 200.
  int32_t openLevel = 0;
  player().level = 12;
  EXPECT_TRUE(player().getPvpOpenStatus(PvpType::Arena, openLevel));
  EXPECT_EQ(openLevel, 12);
  EXPECT_FALSE(player().getPvpOpenStatus(PvpType::Plunder, openLevel));
  EXPECT_EQ(openLevel, 18);
  EXPECT_FALSE(player().getPvpOpenStatus(PvpType::None, openLevel));
  EXPECT_EQ(openLevel, 200);
}

TEST_F(QueriesTest, ModuleSwitchesComeFromTheLastStatusNotice) {
  // Before a notice has arrived, a module counts as closed.
  EXPECT_FALSE(player().getActiveStatus(true, 4));
  module_core::PBMsgModuleStatusNotify notify;
  auto add = [&](int32_t type, int32_t status) {
    module_core::PBModuleStatus* s = notify.add_module_status();
    s->set_module_type(type);
    s->set_status(status);
  };
  add(4, 1);
  add(0, 0);
  add(12, 1);
  add(14, 0);
  add(17, 2);
  add(18, 1);
  PlayerMessages::OnModuleStatusNotify(notify);
  // Type 4 was sent with status 1, type 3 was not in the notice. The first argument matters as
  // well: with false the same type 4 is reported as closed.
  EXPECT_TRUE(player().getActiveStatus(true, 4));
  EXPECT_FALSE(player().getActiveStatus(true, 3));
  EXPECT_FALSE(player().getActiveStatus(false, 4));
  EXPECT_TRUE(player().isVipOpen);
  EXPECT_FALSE(player().isChargeOpen);
  EXPECT_TRUE(player().isPhotoDataOpen);
  EXPECT_TRUE(player().isDebugOpen);
}

TEST_F(QueriesTest, AvatarFacesAndPhotos) {
  // A second id of 0 leaves the first in place. With the flag false, 1200 is picked from either
  // place; with it true, 1200 is passed over, and 390000 is picked over 300005.
  EXPECT_EQ(PlayerData::getFaceId(300005, 0, false), 300005);
  EXPECT_EQ(PlayerData::getFaceId(300005, 1200, false), 1200);
  EXPECT_EQ(PlayerData::getFaceId(300005, 1200, true), 300005);
  EXPECT_EQ(PlayerData::getFaceId(300005, 390000, true), 390000);
  EXPECT_EQ(PlayerData::getFaceId(1200, 390000, false), 1200);
  // Both conditions must hold: the photo switch is on and the face version is accepted, which 2 is
  // not and 3 is. With the switch off, passing version 3 explicitly does not help.
  player().isPhotoDataOpen = true;
  player().Face_Version = 2;
  EXPECT_FALSE(player().checkSelfPhoto());
  player().Face_Version = 3;
  EXPECT_TRUE(player().checkSelfPhoto());
  player().isPhotoDataOpen = false;
  EXPECT_FALSE(player().checkSelfPhoto(3));
  // The member versions take the server id from the platform service and the role id from the
  // player, so both are set first. The static versions take the two ids as arguments and share the
  // address set here.
  PlayerServices::SetPhotoBaseAddress("https://img.example/");
  PlayerServices::platform().setServerId("12");
  player().roleId = 4321;
  EXPECT_EQ(player().getPathById(), "https://img.example/fileId_12_4321");
  EXPECT_EQ(PlayerData::getPathById(7, 99), "https://img.example/fileId_7_99");
  EXPECT_EQ(player().getPhotoCombineName(), "12_4321");
  EXPECT_EQ(player().getPhotoName(), "/photo/12_4321.png");
  EXPECT_EQ(PlayerData::getPhotoName(7, 99), "/photo/7_99.png");
}

TEST_F(QueriesTest, TheShowNamesSwitchIsKeptOnTheDevice) {
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("ShowName"));
  // Reading has a side effect: the first read stores the default 0, which is why the key exists
  // afterwards.
  EXPECT_EQ(player().BattleIsShowName(), 0);
  EXPECT_TRUE(engine::PlayerPrefs::HasKey("ShowName"));
  player().set_BattleIsShowName(1);
  // Dropping the instance discards the in-memory value, so the 1 read next can come only from the
  // device's preferences.
  PlayerData::clearInstance();
  EXPECT_EQ(player().BattleIsShowName(), 1);
}

TEST_F(QueriesTest, HeroesByClass) {
  // Positions are added out of order on purpose: the lists below must come back in insertion
  // order, not sorted by position.
  AddHeroes({Hero(3, 300002), Hero(1, 300001), Hero(2, 300002)});
  auto positions = [](const HeroList& list) {
    std::vector<int32_t> out;
    for (const auto& h : list) out.push_back(h->pack_pos());
    return out;
  };
  EXPECT_EQ(positions(player().getHerosPkgByOrientation(HeroOrientationType::None)), std::vector<int32_t>({3, 1, 2}));
  // The class is not in the hero itself but is looked up in hero_config by hero id; 300002 has
  // orientation 3, which matches positions 3 and 2.
  EXPECT_EQ(positions(player().getHerosPkgByOrientation(3)), std::vector<int32_t>({3, 2}));
  EXPECT_EQ(player().getHeroNumByHeroId(300002), 2);
}

TEST_F(QueriesTest, ChatLinesGoToTheirChannelCaches) {
  auto line = [](int32_t channel, int32_t speakerType, const std::string& speaker, int32_t contentType = 1) {
    module_chat::PBMsgChatSpeakRes res;
    module_chat::PBChatContent2* c = res.mutable_chat_content();
    c->set_speaker_type(speakerType);
    c->set_speaker_name(speaker);
    c->mutable_content()->set_channel_type(channel);
    c->mutable_content()->set_content_type(contentType);
    c->mutable_content()->set_content("hello");
    return res;
  };
  // Channel 6 belongs to no cache, yet the three events are still posted, in exactly this order.
  module_chat::PBMsgChatSpeakRes odd = line(6, 1, "a");
  player().SetChatData(&odd);
  EXPECT_EQ(bus.ids(), std::vector<int>({MsgID::CHAT_NOTIFY, MsgID::CHAT_PUSH, MsgID::CHAT_UNREAD_REFRESH}));
  ASSERT_TRUE(BusLast(MsgID::CHAT_NOTIFY));
  // The event holds a shared_ptr although SetChatData is given a raw pointer, and a receiver has
  // to ask for that exact type.
  EXPECT_TRUE(BusLast(MsgID::CHAT_NOTIFY)->getValue<std::shared_ptr<module_chat::PBMsgChatSpeakRes>>("ChatNotify"));
  EXPECT_TRUE(player().mPublicChannelCacheData.empty() && player().mSystemChannelCacheData.empty());
  // This line, on channel 3 with speaker type 2, is copied into all four caches, so one message
  // can be held several times.
  module_chat::PBMsgChatSpeakRes system = line(3, 2, "herald");
  player().SetChatData(&system);
  EXPECT_EQ(player().mPublicChannelCacheData.size(), 1u);
  EXPECT_EQ(player().mGuildChannelCacheData.size(), 1u);
  EXPECT_EQ(player().mPrivateChannelCacheData.size(), 1u);
  EXPECT_EQ(player().mSystemChannelCacheData.size(), 1u);
  // Content type 5 also raises a banner, built from the Chat_Format text with the speaker's name,
  // "b:", followed by the content.
  module_chat::PBMsgChatSpeakRes speaker = line(5, 1, "b", 5);
  player().SetChatData(&speaker);
  EXPECT_EQ(player().mPublicChannelCacheData.size(), 2u);
  EXPECT_EQ(ui->banners, std::vector<std::string>({"b:hello"}));
  // Clearing the record first lets one check at the end cover three ignored inputs: a shielded
  // speaker, a message without chat content, and null.
  bus.events.clear();
  player().mShieldRoleNames.push_back("b");
  player().SetChatData(&speaker);
  module_chat::PBMsgChatSpeakRes empty;
  player().SetChatData(&empty);
  player().SetChatData(nullptr);
  EXPECT_TRUE(bus.events.empty());
}

TEST_F(QueriesTest, MailHeadersMergeByTypeAndId) {
  auto mail = [](uint32_t id, uint32_t type, const std::string& subject) {
    module_mail::PBMailInfo m;
    m.set_mailid(id);
    m.set_mailtype(type);
    m.set_subject(subject);
    return m;
  };
  // The setter merges instead of replacing: "b" survives although the second call does not send
  // it, giving a2, b, c.
  player().set_MailList({mail(1, 1, "a"), mail(2, 1, "b")});
  player().set_MailList({mail(1, 1, "a2"), mail(1, 2, "c")});
  ASSERT_EQ(player().MailList().size(), 3u);
  EXPECT_EQ(player().MailList()[0].subject(), "a2");
  EXPECT_EQ(player().MailList()[2].subject(), "c");
}

// The merge as it always was: each received header replaces the first held one of its type
// and id, or is appended; the same header twice in one reply updates the one just appended.
TEST_F(QueriesTest, MailMergeKeepsPlacesAndTakesTheLastOfRepeats) {
  auto mail = [](uint32_t id, uint32_t type, const std::string& subject) {
    module_mail::PBMailInfo m;
    m.set_mailid(id);
    m.set_mailtype(type);
    m.set_subject(subject);
    return m;
  };
  auto subjects = [&] {
    std::string all;
    for (const module_mail::PBMailInfo& m : player().MailList()) all += m.subject() + " ";
    return all;
  };
  // Type and id together are the key: the same id under another type is another mail,
  // and ids at the top of the range do not run into the type.
  player().set_MailList({mail(1, 1, "a"), mail(1, 2, "b"), mail(0xFFFFFFFFu, 1, "c"), mail(2, 0xFFFFFFFFu, "d")});
  EXPECT_EQ(subjects(), "a b c d ");
  // The four held mails keep places 0 to 3 although they arrive here in another order. Mail 5 is
  // new, so it takes place 4.
  player().set_MailList({mail(5, 1, "e"), mail(1, 2, "b2"), mail(5, 1, "e2"), mail(0xFFFFFFFFu, 1, "c2"),
                         mail(2, 0xFFFFFFFFu, "d2"), mail(1, 1, "a2")});
  EXPECT_EQ(subjects(), "a2 b2 c2 d2 e2 ");
  // An empty list removes nothing.
  player().set_MailList({});
  EXPECT_EQ(subjects(), "a2 b2 c2 d2 e2 ");
}

TEST_F(QueriesTest, TheFightReportCacheKeepsTheTenNewest) {
  module_fight::PBFightEndReport report;
  // New ids go to the front, so the list runs from newest to oldest.
  for (int64_t id = 1; id <= 10; ++id) player().AddFightEndReport(id, report);
  EXPECT_EQ(player().mFightReportIds.front(), 10);
  // A repeated id is refused with an error and does not move to the front.
  player().AddFightEndReport(5, report);
  EXPECT_TRUE(errorsLogged("PlayerDada->FightEndReport dictionary : Key already is exist."));
  EXPECT_EQ(player().mFightReportIds.front(), 10);
  // The eleventh report pushes out id 1 from the id list and from the stored reports alike, so the
  // two stay in step.
  player().AddFightEndReport(11, report);
  ASSERT_EQ(player().mFightReportIds.size(), 10u);
  EXPECT_EQ(player().mFightReportIds.front(), 11);
  EXPECT_EQ(player().mFightReportIds.back(), 2);
  EXPECT_EQ(player().GetFightEndReport(1), nullptr);
  EXPECT_NE(player().GetFightEndReport(2), nullptr);
  // Setting the ids also discards stored reports whose id is not listed: ten become two.
  player().SetFightReportIds({3, 4});
  EXPECT_EQ(player().mFightEndReports.size(), 2u);
}

TEST_F(QueriesTest, GainsOpenTheHeroAwardOrTheGainPopup) {
  module_drop::PBDropList real;
  real.add_props_list()->set_props_num(3);
  player().onShowGainProps(nullptr, &real);
  module_drop::PBDropList heroes;
  // The choice depends on the hero list being non-null, not on its having entries: this one is
  // empty and still opens the hero popup.
  player().onShowGainProps(&heroes, &real);
  ASSERT_EQ(ui->popups.size(), 2u);
  EXPECT_EQ(ui->popups[0].first, "panels/GainPropPopup");
  EXPECT_EQ(ui->popups[0].second->getValue<std::vector<module_props::PBPropsInfo>>("props").size(), 1u);
  EXPECT_EQ(ui->popups[1].first, "panels/partner/AwardHeroPopup");
  EXPECT_TRUE(ui->popups[1].second->contains("list"));
  EXPECT_TRUE(ui->popups[1].second->contains("reallist"));
  // The flag is used up by the first check, so the second opens nothing.
  player().governmentUp = true;
  player().checkGovernmentLevelUp();
  player().checkGovernmentLevelUp();
  ASSERT_EQ(ui->popups.size(), 3u);
  EXPECT_EQ(ui->popups[2].first, "panels/GovernmentUpPopup");
}

TEST_F(QueriesTest, TheMonthCardCountsWhileItsEndIsAhead) {
  module_core::PBMsgActiveListNotify list;
  module_core::PBActiveOpen* card = list.add_active_list();
  card->set_active_id(36);
  card->set_open(1);
  // The clock is in milliseconds, the card's end parameter in seconds.
  const int64_t nowSeconds = TimeUtil::getUTCTimeNow() / 1000;
  card->add_param(static_cast<int32_t>(nowSeconds + 100));
  player().RefreshActiveData(list);
  // A running card does not count while the VIP module is closed.
  EXPECT_FALSE(player().getMonthCardUsed());
  player().isVipOpen = true;
  EXPECT_TRUE(player().getMonthCardUsed());
  // card points into list, so this edits the notice that is sent again below. The entry is still
  // marked open; the passed end time alone turns the answer to false.
  card->set_param(0, static_cast<int32_t>(nowSeconds - 1));
  player().RefreshActiveData(list);
  EXPECT_FALSE(player().getMonthCardUsed());
}

}  // namespace
