// The guild boss's choice of the next boss and its award boxes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guild/boss/guild_boss_extras.h"
#include "guild/guild_prefabs.h"
#include "guild/module_guild.pb.h"
#include "prefab_kit/layout_test_support.h"
#include "uikit/ui_label.h"
#include "social/social_test_support.h"

namespace {

// Gives each test three configured bosses, the registered guild prefabs and one text. General and
// Queen share a face and a battle, so only the id and the texts tell them apart.
class GuildBossExtrasTest : public socialtest::Scene {
 protected:
  GuildBossExtrasTest() {
    AddRows(ConfigFile::guild_boss_config,
            "row { bossId: 1 name: \"Bandit\" describe: \"a\" faceId: 50001 awardIds: [1] battleId: 60001 }\n"
            "row { bossId: 2 name: \"General\" describe: \"b\" faceId: 50002 awardIds: [1] battleId: 60002 }\n"
            "row { bossId: 3 name: \"Queen\" describe: \"c\" faceId: 50002 awardIds: [1] battleId: 60002 }\n");
    WrapperTest::Open({"ItemConfig", "HeroConfig", "GuildBossConfig", "GuildBossAwardConfig"});
    // Holds nothing but the word and the count, so the box test can compare the whole label: 2
    // gives "Left 2".
    Texts("Guild_Boss_Remain_BoxNum=Left {0}\n");
    GuildPrefabs::Register();
  }
};

TEST_F(GuildBossExtrasTest, TheChoiceIsSentOnCloseAndOnlyTheLastOneIsMarked) {
  struct Row {
    const char* name;
    std::vector<int> clicks;
    int sent;
  };
  // Boss 2 is marked at the start. Without a click it is sent again, and after clicks on 3 and
  // then 1 it is the last one, 1, that must go out.
  for (const Row& r : {Row{"unchanged", {}, 2}, Row{"the same again", {2}, 2}, Row{"another", {3, 1}, 1}}) {
    SCOPED_TRACE(r.name);
    auto b = std::make_shared<Bundle>();
    b->setValue("BossPopupType", 0);
    // 77 has no config row: an unknown id in the list must not keep the other three from being
    // shown.
    b->setValue("BossIds", std::vector<int>{1, 2, 3, 77});
    b->setValue("nextBossId", 2);
    auto* p = Show<GuildBossPreviewPopup>(GuildBossPreviewPopup::kPath, b);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->item(2), nullptr);
    EXPECT_TRUE(p->item(2)->chosen());
    for (int id : r.clicks) p->OnChooseItem(p->item(id)->chooseBtn.get());
    int marked = 0;
    // Each bool adds 0 or 1, so a mark left on an earlier choice would push the sum to 2.
    for (int id : {1, 2, 3}) marked += p->item(id)->chosen();
    EXPECT_EQ(marked, 1);
    // Takes away whatever was sent while opening and clicking, so the check after close() sees
    // only what closing sends.
    SentIds();
    p->close();
    EXPECT_EQ(SentIds(), std::vector<uint16_t>{14127});
    module_guild::PBMsgGuildBossSetReq req;
    ASSERT_TRUE(req.ParseFromString(world.peer->frames().back().body));
    EXPECT_EQ(req.boss_id(), r.sent);
    Frames(3);
  }
}

// The preview's bosses lie on the scroll frame's ground, between its title and its rollers:
// the list's clip and each row inside the frame, none over the title.
TEST_F(GuildBossExtrasTest, ThePreviewsBossesLieInsideTheFrameUnderItsTitle) {
  // The fixture defines only the box count, while this test compares the real title.
  ShippedTexts();
  // A null bundle names no bosses, so the three looked up below have to come from the config
  // table.
  auto* p = Show<GuildBossPreviewPopup>(GuildBossPreviewPopup::kPath, nullptr);
  ASSERT_NE(p, nullptr);
  Frames(5);
  // The frame is instantiated at run time, hence the "(Clone)" in its path.
  const engine::Transform* frame = p->transform()->Find("Center/ScrollFrame(Clone)");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Find("top/title_bar/title")->GetComponent<uikit::UILabel>()->text(), "The guild bosses");
  using prefab_kit::layout::Area;
  const auto* clip = p->_itemRoot->parent()->GetComponent<uikit::UIPanel>();
  ASSERT_NE(clip, nullptr);
  const engine::Bounds list = prefab_kit::layout::ClipArea(clip);
  EXPECT_EQ(prefab_kit::layout::Overhang(Area(frame->Find("bg")), list), "");
  for (const char* part : {"top/title_bar", "top/roller", "bottom/roller"})
    EXPECT_FALSE(prefab_kit::layout::Overlap(Area(frame->Find(part)), list)) << part;
  for (int id : {1, 2, 3}) {
    ASSERT_NE(p->item(id), nullptr);
    EXPECT_EQ(prefab_kit::layout::OffFrame(frame, p->item(id)->transform()), "") << id;
  }
}

TEST_F(GuildBossExtrasTest, BoxesAreSortedInRowsOfThreeAndAnOpenedOneSendsNothing) {
  EXPECT_EQ(GuildBossAwardItem::getSpriteName(7), std::vector<std::string>{"sl_7"});
  EXPECT_EQ(GuildBossAwardItem::getSpriteName(12), (std::vector<std::string>{"sl_1", "sl_2"}));
  EXPECT_EQ(GuildBossAwardItem::getSpriteName(105), (std::vector<std::string>{"sl_0", "sl_5"}));
  std::string boxes;
  // The ids come shuffled, so the order checked below cannot be that of the message. Only box 1 is
  // already turned.
  for (int id : {3, 1, 2, 7, 5, 6, 4})
    boxes += "boss_box { turn_back: " + std::to_string(id == 1 ? 1 : 0) + " box_id: " + std::to_string(id) +
             " role_name: \"Wen\" } ";
  Receive(14130, "box_list { " + boxes + "} left_open_box_num: 2 boss_id: 1");
  Frames(3);
  auto* p = Open<GuildBossAwardPopup>(GuildBossAwardPopup::kPath);
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->items().size(), 7u);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p->items()[i]->AwardSerialId(), i + 1);
  // Index 6 lies in column 6 % 3 = 0 and row 6 / 3 = 2, so it shares its x with item 0 and sits
  // below item 3, the first of row 1.
  const engine::Vector3 last = p->items()[6]->transform()->localPosition();
  const engine::Vector3 first = p->items()[0]->transform()->localPosition();
  EXPECT_EQ(last.x, first.x) << "the seventh box sits in the left column";
  EXPECT_LT(last.y, p->items()[3]->transform()->localPosition().y);
  EXPECT_EQ(p->remainBox->text(), "Left 2");
  SentIds();
  // Box 1 arrived already turned, so opening it must stay silent; box 2 is still closed and has to
  // ask the server.
  p->items()[0]->Open();
  EXPECT_TRUE(SentIds().empty());
  p->items()[1]->Open();
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{14131});
  // Box 2 comes before box 1 here. Pairing the entries with the items in order of arrival would
  // give item 1 the name Wen instead of Qin.
  Receive(14132, "left_open_box_num: 1 box_list { boss_box { turn_back: 1 box_id: 2 role_name: \"Qin\" } boss_box { turn_back: 1 box_id: 1 role_name: \"Wen\" } }");
  Frames(1);
  EXPECT_TRUE(p->items()[1]->isOpen());
  EXPECT_EQ(p->items()[1]->PlayerName->text(), "Qin");
  EXPECT_EQ(p->remainBox->text(), "Left 1");
}

}  // namespace
