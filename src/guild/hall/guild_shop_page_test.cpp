// The guild's own shop page: its goods, a refused purchase and the renewal.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/time_util.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guild/guild_prefabs.h"
#include "guild/hall/guild_shop_page.h"
#include "pvp/arena/arena_shop_popup.h"
#include "social/social_test_support.h"

namespace {

// Feeds the guild shop page canned server replies and checks what it shows and asks for. The base
// scene carries requests and replies, the constructor opens the config tables and registers the
// prefabs, and the test then loads the page by its path. SentIds hands over the ids gathered since
// its last call, so each check sees new requests alone.
class GuildShopPageTest : public socialtest::Scene {
 protected:
  GuildShopPageTest() {
    WrapperTest::Open({"ItemConfig", "HeroConfig"});
    GuildPrefabs::Register();
  }
};

TEST_F(GuildShopPageTest, GoodsAreLaidOutOnArrivalAndAPurchaseRefusedOpensNoGains) {
  TimeUtil::init(static_cast<int64_t>(1800000000) * 1000);
  engine::GameObject* go = engine::Instantiate(engine::Resources::Load<engine::GameObject>(GuildShopPage::kPath), uiRoot->transform());
  ASSERT_NE(go, nullptr);
  auto* page = go->GetComponent<GuildShopPage>();
  ASSERT_NE(page, nullptr);
  Frames(1);
  EXPECT_EQ(SentIds(), std::vector<uint16_t>{2596});
  const std::string goods =
      "guild_goods { shop_goods { goods_id: 1 goods_props { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 2 } "
      "goods_num_limit: 5 } shop_goods { goods_id: 2 goods_props { props_type: 2 props_id: 3001 props_info_id: 3001 props_num: 1 } "
      "goods_num_limit: 3 } }";
  Receive(2597, goods + " refresh_time: 1800003600");
  Frames(10);
  ASSERT_EQ(page->entries().size(), 2u);
  // Entry 1 stands one ITEM_POS_SPACE_Y below entry 0: 1 * -130.
  EXPECT_EQ(page->entries()[1]->transform()->localPosition().y, -130.0f);
  EXPECT_EQ(page->entries()[0]->transform()->localPosition().x, 0.0f) << "slid in";
  // A refused purchase still applies the goods' counts.
  Receive(2599, "code: 3 goods_info { shop_goods { goods_id: 1 goods_buy_num: 4 } } drop_list { props_list { props_num: 1 } }");
  Frames(3);
  EXPECT_FALSE(IsOpen("panels/GainPropPopup"));
  int left = -1;
  for (const auto& e : page->entries())
    if (e->goods().goods_id() == 1) left = e->MaxNum();
  // A limit of 5 less the 4 bought leaves 1, although the reply's code is 3.
  EXPECT_EQ(left, 1);
  // Enabling the page again after the goods came asks for nothing.
  go->SetActive(false);
  // Start has already run by now, so this goes through the enable path alone.
  go->SetActive(true);
  Frames(1);
  EXPECT_TRUE(SentIds().empty());
  engine::Object::Destroy(go);
  Frames(1);
}

}  // namespace
