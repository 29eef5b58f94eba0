/*
 * Leafs through promotion pages that slide in and out sideways. Opening the popup matches the
 * pages found under the root against the advert ids in PlayerData and hooks their callbacks; a tap
 * on a page's button then runs through its callback into Turn, which closes the popup at either
 * end or slides one page out and its neighbour in. mStatus is false while a turn runs, so further
 * taps are dropped until the incoming page has arrived.
 */
#include "store/shop/promotion_popup.h"

#include <algorithm>
#include <vector>

#include "core/module_core.pb.h"
#include "engine/bound_call.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

namespace {

constexpr float kOffScreen = 640.0f;

}  // namespace

// ---- PromotionItem

PromotionItem::PromotionItem(const PromotionItem& o)
    : engine::Behaviour(o),
      _btnNext(o._btnNext),
      _btnForward(o._btnForward),
      _btnJump(o._btnJump),
      _jumpTarget(o._jumpTarget),
      _promotionId(o._promotionId) {}

void PromotionItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_btnNext);
  v.Visit(_btnForward);
  v.Visit(_btnJump);
}

void PromotionItem::Start() {
  uikit::OnClick(_btnNext.get(), this, &PromotionItem::onBtnNext);
  uikit::OnClick(_btnForward.get(), this, &PromotionItem::onBtnForward);
  uikit::OnClick(_btnJump.get(), this, &PromotionItem::onBtnJump);
}

void PromotionItem::onBtnNext() {
  if (onNext) onNext(this);
}

void PromotionItem::onBtnForward() {
  if (onForward) onForward(this);
}

// The jump does not look at mStatus, so it also works while a page is sliding; a target other than
// Shop just closes the popup.
void PromotionItem::onBtnJump() {
  if (_jumpTarget == JumpTarget::Shop)
    NetManager::Instance().GameRequest().shopGetInfo(module_shop::SHOP_TYPE_COMMON, ShopPopupTab::Normal, 0);
  PanelManager::Instance().ClosePopup(PromotionPopup::kPath);
}

// ---- PromotionPopup

PromotionPopup::PromotionPopup(const PromotionPopup& o)
    : PanelBase(o), _itemRoot(o._itemRoot), mDuration(o.mDuration) {}

void PromotionPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_itemRoot);
  for (auto& [index, page] : mItems) v.Visit(page);
}

void PromotionPopup::Close() { PanelManager::Instance().ClosePopup(gameObject()); }

void PromotionPopup::initialize(const BundlePtr&) {
  const auto& advert = PlayerData::Instance().AdvertData;
  if (!advert || advert->advert_id_size() == 0) {
    Close();
    return;
  }
  const std::vector<int32_t> ids(advert->advert_id().begin(), advert->advert_id().end());
  mItems.clear();
  for (PromotionItem* page : _itemRoot ? _itemRoot->GetComponentsInChildren<PromotionItem>(true)
                                       : std::vector<PromotionItem*>{}) {
    page->transform()->set_localPosition({kOffScreen, 0, 0});
    page->gameObject()->SetActive(false);
    page->onNext = engine::Bind(this, &PromotionPopup::onNext);
    page->onForward = engine::Bind(this, &PromotionPopup::onForward);
    // The position in the server's list becomes the page index: with ids {2, 1}, the page for
    // promotion 2 gets 0 and the one for 1 gets 1. A page whose id is absent stays inactive and
    // out of mItems.
    auto at = std::find(ids.begin(), ids.end(), page->_promotionId);
    if (at == ids.end()) continue;
    page->set_Index(static_cast<int32_t>(at - ids.begin()));
    // Shown when turned to: a page waiting off to the side is not drawn over the others there.
    mItems[page->Index()] = page;
  }
  // A null item means there is no page to leave, so Turn brings in index 0 from the right.
  onNext(nullptr);
}

void PromotionPopup::onMove(engine::GameObject* go, float to, std::function<void()> callback) {
  if (!go) return;
  TweenerPositionX* slide = TweenerPositionX::To(go, mDuration, to);
  if (!slide) {
    // With no tween to wait for, the callback runs at once; otherwise mStatus would stay false and
    // block later turns.
    if (callback) callback();
    return;
  }
  slide->onFinish().clear();
  if (callback) slide->onFinish().emplace_back([callback = std::move(callback)](TweenerBase*) { callback(); });
}

void PromotionPopup::Turn(PromotionItem* item, int step) {
  if (!mStatus) return;
  mStatus = false;
  const int32_t count = static_cast<int32_t>(mItems.size());
  int32_t target = 0;
  if (item) {
    // With two pages, next on index 1 gives 1 + 1 >= 2 and closes; previous closes on index 0.
    const bool atEnd = step > 0 ? item->Index() + 1 >= count : item->Index() == 0;
    if (atEnd) {
      Close();
      return;
    }
    engine::Ref<engine::GameObject> leaving(item->gameObject());
    onMove(item->gameObject(), step > 0 ? -kOffScreen : kOffScreen, [leaving] {
      if (leaving) leaving->SetActive(false);
    });
    target = std::clamp(item->Index() + step, 0, std::max(0, count - 1));
  }
  auto it = mItems.find(target);
  if (it == mItems.end() || !it->second) {
    mStatus = true;
    return;
  }
  PromotionItem* page = it->second.get();
  page->gameObject()->SetActive(true);
  // Going back, the page starts on the left at -640 and moves right to 0; it must be placed before
  // onMove starts the slide.
  page->transform()->set_localPosition({step < 0 && item ? -kOffScreen : kOffScreen, 0, 0});
  onMove(page->gameObject(), 0, engine::Bind(this, [](PromotionPopup* self) { self->mStatus = true; }));
}

void PromotionPopup::onNext(PromotionItem* item) { Turn(item, 1); }

void PromotionPopup::onForward(PromotionItem* item) { Turn(item, -1); }

bool PromotionPopup::onBackKey() {
  Close();
  return true;
}
