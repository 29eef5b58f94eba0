/*
 * Opens the popup in a test scene with chosen advert ids, presses page buttons by calling their
 * handlers directly, and checks which page is visible, where it stands and whether the popup has
 * closed. Frames are advanced between steps so that slides and closing can take effect.
 */
#include "store/shop/promotion_popup.h"

#include <gtest/gtest.h>

#include "core/module_core.pb.h"
#include "shop/module_shop.pb.h"
#include "store/store_test_support.h"

namespace {

class PromotionTest : public storetest::Scene {
 protected:
  PromotionPopup* OpenWithAdverts(std::vector<int> ids) {
    module_core::PBRoleAdvert advert;
    for (int id : ids) advert.add_advert_id(id);
    // The adverts must be in place before ShowPopup, because the popup reads them while it
    // initializes.
    player().AdvertData = advert;
    pm().ShowPopup(PromotionPopup::kPath, nullptr);
    Frames(3);
    // Null when the popup has closed itself within these frames, as it does for an empty list.
    return Open<PromotionPopup>(PromotionPopup::kPath);
  }
  static PromotionItem* Page(PromotionPopup* p, int index) {
    auto it = p->pages().find(index);
    return it == p->pages().end() ? nullptr : it->second.get();
  }
  void Settle() { Frames(8); }
};

TEST_F(PromotionTest, TheListedPagesShowInTheServersOrderAndTheLastNextCloses) {
  PromotionPopup* p = OpenWithAdverts({2, 1});
  ASSERT_NE(p, nullptr);
  Settle();
  ASSERT_EQ(p->pages().size(), 2u);
  PromotionItem* first = Page(p, 0);
  PromotionItem* second = Page(p, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->_promotionId, 2);
  EXPECT_EQ(second->_promotionId, 1);
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0);
  // The page not yet turned to waits hidden, not drawn beside the shown one.
  EXPECT_FALSE(second->gameObject()->activeSelf());
  engine::Transform* unlisted = p->_itemRoot->transform()->Find("Promotion3");
  ASSERT_NE(unlisted, nullptr);
  EXPECT_FALSE(unlisted->gameObject()->activeSelf());
  // Two taps within the slide turn one page only.
  first->onBtnNext();
  // mStatus is already false from the first tap, so Turn returns at once.
  first->onBtnNext();
  Settle();
  EXPECT_FLOAT_EQ(second->transform()->localPosition().x, 0);
  EXPECT_FALSE(first->gameObject()->activeSelf());
  // Back: the first page comes back from the left.
  second->onBtnForward();
  // One frame in, the page is still between -640 and 0, which shows the side it came from.
  Frames(1);
  EXPECT_LT(first->transform()->localPosition().x, 0);
  EXPECT_TRUE(first->gameObject()->activeSelf());
  Settle();
  EXPECT_FLOAT_EQ(first->transform()->localPosition().x, 0);
  first->onBtnNext();
  Settle();
  second->onBtnNext();
  Frames(3);
  EXPECT_FALSE(IsOpen(PromotionPopup::kPath));
}

TEST_F(PromotionTest, ThePreviousButtonOnTheFirstPageClosesAndNoAdvertsCloseAtOnce) {
  PromotionPopup* p = OpenWithAdverts({3});
  ASSERT_NE(p, nullptr);
  Settle();
  Page(p, 0)->onBtnForward();
  Frames(3);
  EXPECT_FALSE(IsOpen(PromotionPopup::kPath));
  EXPECT_EQ(OpenWithAdverts({}), nullptr);
}

TEST_F(PromotionTest, AJumpToTheShopAsksForItsGoodsAndCloses) {
  PromotionPopup* p = OpenWithAdverts({1, 2});
  ASSERT_NE(p, nullptr);
  Settle();
  // Takes out the messages sent so far, so the checks below see only what the jump sends.
  SentFrames();
  Page(p, 1)->onBtnJump();  // no target: only closes
  EXPECT_TRUE(SentFrames().empty());
  Frames(3);
  EXPECT_FALSE(IsOpen(PromotionPopup::kPath));
  p = OpenWithAdverts({1, 2});
  ASSERT_NE(p, nullptr);
  Settle();
  // Same list, but page 0 has the Shop target, so one goods request goes out before the popup
  // closes.
  Page(p, 0)->onBtnJump();
  const auto sent = SentFrames();
  ASSERT_EQ(sent.size(), 1u);
  const auto req = Body<module_shop::PBMsgShopGoodsReq>(sent[0]);
  EXPECT_EQ(req.shop_type(), module_shop::SHOP_TYPE_COMMON);
  EXPECT_EQ(req.tags_flag(), 1);
  Frames(3);
  EXPECT_FALSE(IsOpen(PromotionPopup::kPath));
}

}  // namespace
