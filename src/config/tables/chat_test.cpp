/*
 * Checks the chat wrappers on rows added before Open, looking both at the converted values and at
 * how the tables were reached. Counters for whole reads, lookups and found rows show which
 * wrappers load at once, which fetch by key and which repeat a failed attempt. Colour conversion
 * is tested directly through the static transitionClass, without opening a table.
 */
#include "config/tables/chat.h"

#include "config/config_test_support.h"

namespace {

class ChatTest : public WrapperTest {};

TEST_F(ChatTest, EmoticonsAreHeldWhole) {
  AddRows(ConfigFile::chat_face_config, R"(
    row { FaceItemID: 1 FacePrefabName: "face_smile" LockDesc: "Locked" FaceItemDesc: "Smile" }
    row { FaceItemID: 2 FacePrefabName: "face_cry" }
  )");
  Open({"ChatFaceConfig"});
  auto& faces = Proto<ChatFaceConfig>();
  const ChatFaceConfigData* smile = faces.getFaceData(1);
  ASSERT_TRUE(smile);
  EXPECT_EQ(smile->FacePrefabName, "face_smile");
  EXPECT_EQ(smile->LockDesc, "Locked");
  EXPECT_EQ(smile->FaceItemDesc, "Smile");
  EXPECT_FALSE(faces.getFaceData(3));
  // Even the miss on id 3 causes no lookup, since getFaceData searches only what the constructor
  // loaded.
  EXPECT_EQ(lookups(ConfigFile::chat_face_config), 0);
  EXPECT_EQ(wholeReads(ConfigFile::chat_face_config), 1);
}

TEST_F(ChatTest, WithoutWholeTablesThereAreNoEmoticonsOrComments) {
  Open({"ChatFaceConfig", "BarrageConfig"});
  EXPECT_FALSE(Proto<ChatFaceConfig>().getFaceData(1));
  // This query may still fall through to a read by key, which finds nothing either.
  EXPECT_FALSE(Proto<BarrageConfig>().getBarrageConfigDataById(1));
  EXPECT_TRUE(Proto<BarrageConfig>().getBarrageConfigDataByType(0).empty());
}

TEST_F(ChatTest, HyperlinksAndBroadcastsAreReadByKey) {
  AddRows(ConfigFile::hyperlink_config, R"(row { LinkId: 3 JumpTo: "ShopPanel" LinkCotent: "[{0}]" })");
  AddRows(ConfigFile::broadcast_config, R"(
    row { ID: 1 Content: "{0} drew {1}" }
    row { ID: 2 }
  )");
  Open({"BroadcastConfig", "HyperLinkConfig"});
  auto& links = Proto<HyperLinkConfig>();
  const config::hyperlink_config* link = links.GetLinkItem(3);
  ASSERT_TRUE(link);
  EXPECT_EQ(link->jumpto(), "ShopPanel");
  EXPECT_EQ(link->linkcotent(), "[{0}]");
  // An equal address means the row was kept from the first call and not read again.
  EXPECT_EQ(links.GetLinkItem(3), link);
  EXPECT_FALSE(links.GetLinkItem(4));
  EXPECT_FALSE(links.GetLinkItem(4));
  // One lookup for link 3 and one for each of the two questions about the missing link 4.
  EXPECT_EQ(lookups(ConfigFile::hyperlink_config), 3);

  auto& broadcasts = Proto<BroadcastConfig>();
  ASSERT_TRUE(broadcasts.getBroadcastContent(1));
  EXPECT_EQ(*broadcasts.getBroadcastContent(1), "{0} drew {1}");
  // Row 2 leaves Content unset, which reads as an empty string. The pointer must still be
  // non-null, because null is reserved for a broadcast that does not exist.
  const std::string* empty = broadcasts.getBroadcastContent(2);
  ASSERT_TRUE(empty);
  EXPECT_EQ(*empty, "");
  EXPECT_FALSE(broadcasts.getBroadcastContent(3));
  broadcasts.getBroadcastContent(1);
  // Only rows 1 and 2 count as reads: number 3 was not found, and the last call for number 1 came
  // from the cache.
  EXPECT_EQ(reads(ConfigFile::broadcast_config), 2);
}

TEST_F(ChatTest, ShareTargetsAreReadOnceAndKept) {
  AddRows(ConfigFile::share_config, R"(
    row { ShareType: 2 ShareName: "Moments" ShareIcon: "moments" }
    row { ShareType: 1 ShareName: "Friends" ShareIcon: "friends" }
  )");
  Open({"ShareConfig"});
  auto& shares = Proto<ShareConfig>();
  const auto* all = shares.getAllShareConfig();
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  // The row with ShareType 2 was added first and stays first, so the list follows the table and is
  // not sorted by type.
  EXPECT_EQ((*all)[0].sharename(), "Moments");
  EXPECT_EQ((*all)[1].shareicon(), "friends");
  EXPECT_EQ(shares.getAllShareConfig(), all);
  EXPECT_EQ(wholeReads(ConfigFile::share_config), 1);
}

TEST_F(ChatTest, WithoutTheShareTableEachCallAsksAgain) {
  Open({"ShareConfig"});
  EXPECT_FALSE(Proto<ShareConfig>().getAllShareConfig());
  EXPECT_FALSE(Proto<ShareConfig>().getAllShareConfig());
  // One warning per call proves that a failure is not remembered.
  EXPECT_EQ(warningsLogged("DBProtoManager can not find the ConfigFile : share_config"), 2);
}

TEST_F(ChatTest, BarrageColours) {
  struct Case {
    const char* name;
    std::vector<int> colour;
    engine::Color expected;
    int warnings;
  };
  const Case cases[] = {
      {"orange", {255, 128, 0}, {1.0f, 128 * (1.0f / 255.0f), 0.0f, 1.0f}, 0},
      {"extra numbers ignored", {0, 0, 255, 9}, {0.0f, 0.0f, 1.0f, 1.0f}, 0},
      {"too few numbers", {10, 20}, engine::Color::white(), 1},
      {"none", {}, engine::Color::white(), 1},
  };
  for (const Case& c : cases) {
    // A capture made anew for each case keeps the warnings of one row out of the next row's count.
    engine::LogCapture log;
    config::barrage_config row;
    row.set_barrageid(1);
    for (int v : c.colour) row.add_barragecolor(v);
    engine::Color got = BarrageConfig::transitionClass(row).BarrageColor;
    EXPECT_FLOAT_EQ(got.r, c.expected.r) << c.name;
    EXPECT_FLOAT_EQ(got.g, c.expected.g) << c.name;
    EXPECT_FLOAT_EQ(got.b, c.expected.b) << c.name;
    EXPECT_FLOAT_EQ(got.a, c.expected.a) << c.name;
    EXPECT_EQ(log.Count(engine::LogType::Warning), c.warnings) << c.name;
  }
  // Ties the formula used in the table above to a plain number, 128 / 255 being about 0.502.
  EXPECT_NEAR(128 * (1.0f / 255.0f), 0.502f, 0.001f);
}

TEST_F(ChatTest, CommentsByIdAndByType) {
  AddRows(ConfigFile::barrage_config, R"(
    row { BarrageId: 5 BarrageType: 1 BarrageColor: [255, 255, 255] BarrageFontSize: 20 BarrageDuration: 4.5 BarrageContent: "Hi" }
    row { BarrageId: 2 BarrageType: 2 BarrageColor: [0, 0, 0] }
    row { BarrageId: 9 BarrageType: 1 BarrageColor: [1, 2] }
  )");
  Open({"BarrageConfig"});
  auto& barrage = Proto<BarrageConfig>();
  const BarrageConfigData* hi = barrage.getBarrageConfigDataById(5);
  ASSERT_TRUE(hi);
  EXPECT_EQ(hi->BarrageFontSize, 20);
  EXPECT_FLOAT_EQ(hi->BarrageDuration, 4.5f);
  EXPECT_EQ(hi->BarrageContent, "Hi");
  std::vector<const BarrageConfigData*> ones = barrage.getBarrageConfigDataByType(1);
  ASSERT_EQ(ones.size(), 2u);
  // Both queries hand out the same stored object, not copies of it.
  EXPECT_EQ(ones[0], hi);
  EXPECT_EQ(ones[1]->BarrageId, 9);
  EXPECT_TRUE(barrage.getBarrageConfigDataByType(3).empty());
  EXPECT_FALSE(barrage.getBarrageConfigDataById(6));
  // Comment 9 has two colour numbers and is warned about once, when the table is loaded; the later
  // queries do not convert it again.
  EXPECT_EQ(warningsLogged("barrage_config 9: BarrageColor has 2 of its 3 numbers"), 1);
}

}  // namespace
