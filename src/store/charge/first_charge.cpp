/*
 * Shows charge rewards as cells and rows and sends the claims for them.
 * ChargeActivePopup::initialize passes the activity's items to GridListItemPart, which sorts them
 * and makes one row for each; a row fills its cells through FillAwardCells, which FirstChargePart
 * uses as well. A click on a row's button goes up through onCharge to onGain, which sends the
 * request and leaves the row as it is. The row changes when CHARGE_ACTIVEAWARD reaches the popup,
 * which passes the new status down and then shows the gained props.
 */
#include "store/charge/first_charge.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "config/tables/vip.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/gain_props_request.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

// ---- FirstItemAward

FirstItemAward::FirstItemAward(const FirstItemAward& o)
    : engine::Behaviour(o), iconSoul(o.iconSoul), ItemNum(o.ItemNum), ItemName(o.ItemName) {}

// Reports the two cards made at run time along with the wired refs; the copy constructor leaves
// those two out.
void FirstItemAward::VisitRefs(engine::RefVisitor& v) {
  v.Visit(iconSoul);
  v.Visit(ItemNum);
  v.Visit(ItemName);
  v.Visit(card1);
  v.Visit(card2);
}

// The three fields must be stored first, because setCard takes no arguments and reads them.
void FirstItemAward::InitItem(const module_props::PBPropsInfo& info) {
  id = info.props_info_id();
  num = info.props_num();
  mType = info.props_type();
  setCard();
}

// A cell can be filled again with another type, so both cards and the soul icon are hidden before
// the right ones are switched back on. Each card is made on first need and then reused.
void FirstItemAward::setCard() {
  if (card1) card1->setActive(false);
  if (card2) card2->setActive(false);
  if (iconSoul) iconSoul->SetActive(false);
  // SetParent with false keeps the card's local values, which are then reset so that it sits
  // unscaled at the cell's origin.
  auto place = [this](CardBase* card) {
    card->transform()->SetParent(transform(), false);
    card->transform()->set_localScale(engine::Vector3::one());
    card->transform()->set_localPosition({});
    // Over the ground the cell lies on: a popup's frame (1) or a row's (2).
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 3);
  };
  // Types 4 and 5 are both drawn with the hero card; other types go to the item card.
  if (mType == 4 || mType == 5) {
    if (card2) {
      card2->setActive(true);
    } else if (HeroCard* made = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      place(made);
      card2 = made;
    }
    if (!card2) return;
    if (mType == 5) {
      SoulConfig* souls = ProtoManager::Instance().getProto<SoulConfig>();
      // For type 5 the id names a soul, so the config has to turn it into a hero id before the
      // card can use it. For type 4 the id is already the hero's.
      const SoulConfigData* soul = souls ? souls->getSoulConfigDataBySoulId(id) : nullptr;
      if (!soul) return;  // the hero card shows what it showed; amount and name stay
      card2->set_heroId(soul->HeroId);
      if (iconSoul) iconSoul->SetActive(true);
    } else {
      card2->set_heroId(id);
    }
    // Read after the id is set, so that the name belongs to the new hero.
    mName = card2->CardName();
  } else {
    if (card1) {
      card1->setActive(true);
    } else if (ItemCard* made = ItemCard::createItemCard(ItemCard::CardSize::Small)) {
      place(made);
      card1 = made;
    }
    if (!card1) return;
    card1->set_ItemId(id);
    mName = card1->CardName();
  }
  // An amount below 2 hides the label. Above 10000 the amount is cut to whole ten-thousands: 25000
  // gives 2 with the ten-thousand word, while exactly 10000 is still written out.
  if (ItemNum) {
    ItemNum->gameObject()->SetActive(num >= 2);
    ItemNum->set_text(num > 10000 ? LanguageUtil::Get("Common_Multiply", {std::to_string(num / 10000)}) +
                                        LanguageUtil::Get("Common_Ten_Thousand")
                                  : LanguageUtil::Get("Common_Multiply", {std::to_string(num)}));
  }
  if (ItemName) ItemName->set_text(mName);
}

// Pulls x toward the centre at 320 by 260/320, then clamps it. An x of 0 becomes 60, 640 becomes
// 580, and 320 stays. The upper bound is applied last, so maxRight wins if the bounds cross.
float AwardTipX(float cellX, float minLeft, float maxRight) {
  const float x = (cellX - 320.0f) * 260.0f / 320.0f + 320.0f;
  return std::min(std::max(x, minLeft), maxRight);
}

// Cell i takes reward i. With four cells and two rewards, cells 2 and 3 are hidden; rewards beyond
// the last cell are not shown. A null cell still uses up its index, so the reward at that place is
// skipped, not moved on.
void FillAwardCells(const std::vector<engine::Ref<FirstItemAward>>& cells, const module_drop::PBDropList& list) {
  for (size_t i = 0; i < cells.size(); ++i) {
    if (!cells[i]) continue;
    const bool used = static_cast<int>(i) < list.props_list_size();
    cells[i]->gameObject()->SetActive(used);
    if (used) cells[i]->InitItem(list.props_list(static_cast<int>(i)));
  }
}

// ---- GridItemPrefab

GridItemPrefab::GridItemPrefab(const GridItemPrefab& o)
    : engine::Behaviour(o),
      mDes(o.mDes),
      mTitleDes(o.mTitleDes),
      mHaveget(o.mHaveget),
      buttonCharge(o.buttonCharge),
      fAward(o.fAward) {}

void GridItemPrefab::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mDes);
  v.Visit(mTitleDes);
  v.Visit(mHaveget);
  v.Visit(buttonCharge);
  v.VisitAll(fAward);
}

void GridItemPrefab::Start() {
  if (!buttonCharge) return;
  uikit::UIEventListener::Get(buttonCharge.get())->onClick = engine::Bind(this, &GridItemPrefab::OnClickItem);
}

// Stores the values that onGain later reads back for the claim request, then fills the cells, the
// title and the status widgets.
void GridItemPrefab::InitInfo(const module_charge::PBActivityChargeItem& item) {
  mItemID = item.item_id();
  mMaxAmount = item.diamond_amount();
  mChargeType = item.charge_type();
  mAwardStatus = item.award_status();
  InitDropList(item.award_list());
  if (mTitleDes)
    mTitleDes->set_text(LanguageUtil::Get(item.charge_type() == 1 ? "Charge_ActiveType1" : "Charge_ActiveType2",
                                          {std::to_string(item.diamond_amount())}));
  // Status 2 shows the claimed mark, 1 shows the claim button and 0 shows neither. Another value
  // leaves the widgets as they were, whereas reFressh hides both for it.
  switch (mAwardStatus) {
    case 2:
      if (mHaveget) mHaveget->SetActive(true);
      if (buttonCharge) buttonCharge->SetActive(false);
      break;
    case 1:
      if (buttonCharge) buttonCharge->SetActive(true);
      if (mHaveget) mHaveget->SetActive(false);
      break;
    case 0:
      if (mDes) mDes->gameObject()->SetActive(false);
      if (buttonCharge) buttonCharge->SetActive(false);
      if (mHaveget) mHaveget->SetActive(false);
      break;
    default: break;
  }
}

void GridItemPrefab::InitDropList(const module_drop::PBDropList& list) { FillAwardCells(fAward, list); }

void GridItemPrefab::reFressh(int32_t id, int32_t st) {
  // The id is compared with the row's diamond amount, so rows for other amounts ignore the update.
  if (id != mMaxAmount) return;
  mAwardStatus = st;
  if (buttonCharge) buttonCharge->SetActive(st == 1);
  if (mHaveget) mHaveget->SetActive(st == 2);
}

void GridItemPrefab::OnClickItem() {
  if (onCharge) onCharge(this);
}

// ---- GridListItemPart

GridListItemPart::GridListItemPart(const GridListItemPart& o)
    : engine::Behaviour(o), mGridPrefabs(o.mGridPrefabs), mRoot(o.mRoot) {}

void GridListItemPart::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGridPrefabs);
  v.Visit(mRoot);
  v.VisitAll(prefabs);
}

// Orders by charge type first, then by amount: type 1 with 500 comes before type 2 with 100. Items
// equal in both compare false either way, as the sort requires, and the stable sort keeps them in
// their incoming order.
bool GridListItemPart::setSort(const module_charge::PBActivityChargeItem& a,
                               const module_charge::PBActivityChargeItem& b) {
  if (a.charge_type() != b.charge_type()) return a.charge_type() < b.charge_type();
  return a.diamond_amount() < b.diamond_amount();
}

// Takes the list by value because it is sorted in place.
void GridListItemPart::InitGridList(std::vector<module_charge::PBActivityChargeItem> list, int64_t ID) {
  std::stable_sort(list.begin(), list.end(), &setSort);
  activeId = ID;
  prefabs.clear();
  if (!mGridPrefabs || !mRoot) return;
  for (const auto& item : list) {
    engine::GameObject* go = engine::Instantiate(mGridPrefabs.get(), mRoot.get());
    go->SetActive(true);
    // Rows go downward: starting from 80, they land at 80, -65 and -210.
    go->transform()->set_localPosition({0, fHeight, 0});
    go->transform()->set_localScale(engine::Vector3::one());
    fHeight -= distance;
    prefabs.emplace_back(go);
    if (auto* row = go->GetComponent<GridItemPrefab>()) {
      row->InitInfo(item);
      // The row knows only this callback, so the activity id stays here and is added in onGain.
      row->onCharge = engine::Bind(this, &GridListItemPart::onGain);
    }
  }
}

void GridListItemPart::reFresh(int32_t id, int32_t status) {
  for (const auto& go : prefabs)
    if (auto* row = go ? go->GetComponent<GridItemPrefab>() : nullptr) row->reFressh(id, status);
}

// Only sends the request; the button stays until the answer arrives through reFresh.
void GridListItemPart::onGain(GridItemPrefab* grid) {
  if (!grid) return;
  NetManager::Instance().GameRequest().getChargeAward(activeId, grid->ChargeType(), grid->MAxAmount(), grid->ItemID());
}

// ---- ChargeActivePopup

ChargeActivePopup::ChargeActivePopup(const ChargeActivePopup& o)
    : PanelBase(o), IMsgHandler(o), GridListPart(o.GridListPart), buttonBack(o.buttonBack), emptyNotice(o.emptyNotice) {}

ChargeActivePopup::~ChargeActivePopup() {
  // The manager was given this pointer in Start, so it has to be taken out before the object goes.
  // The isInstance check keeps teardown from calling Instance when no manager exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChargeActivePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(GridListPart);
  v.Visit(buttonBack);
  v.Visit(emptyNotice);
}

void ChargeActivePopup::Start() {
  if (buttonBack) uikit::UIEventListener::Get(buttonBack.get())->onClick = [](engine::GameObject*) {
    PanelManager::Instance().ClosePopup(kPath);
  };
  PanelBase::Start();
  MsgManager::Instance().AddMsgHandler(MsgID::CHARGE_ACTIVEAWARD, this);
}

void ChargeActivePopup::initialize(const BundlePtr& bundle) {
  // A missing bundle or a missing "info" key both end as null, which shows the notice and builds
  // no rows.
  auto info = bundle && bundle->contains("info")
                  ? bundle->getValue<std::shared_ptr<module_charge::PBActivityChargeInfo>>("info")
                  : nullptr;
  if (emptyNotice) emptyNotice->SetActive(!info || info->charge_items().empty());
  if (!info) return;
  activeID = info->charge_id();
  if (GridListPart) GridListPart->InitGridList({info->charge_items().begin(), info->charge_items().end()}, activeID);
}

void ChargeActivePopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID != MsgID::CHARGE_ACTIVEAWARD || !bundle) return;
  if (GridListPart) GridListPart->reFresh(bundle->getValue<int32_t>("itemId"), bundle->getValue<int32_t>("status"));
  auto drop = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("drop");
  // Without a drop list the request is empty, and ShowOn is called all the same.
  const GainPropsRequest gain = drop ? GainPropsRequest::Of(drop->props_list()) : GainPropsRequest{};
  gain.ShowOn(PanelManager::Instance());
}

bool ChargeActivePopup::onBackKey() {
  PanelManager::Instance().ClosePopup(kPath);
  return true;
}

// ---- FirstChargePart

FirstChargePart::FirstChargePart(const FirstChargePart& o)
    : engine::Behaviour(o), fAward(o.fAward), mTex(o.mTex), mGoItemList(o.mGoItemList) {}

void FirstChargePart::VisitRefs(engine::RefVisitor& v) {
  v.VisitAll(fAward);
  v.Visit(mTex);
  v.Visit(mGoItemList);
}

void FirstChargePart::InitInfo(const module_drop::PBDropList& list) {
  FillAwardCells(fAward, list);
  Want("textures/chargebg/charge_bg2.png");
}

// Builds the path from the config's string for the level: "7" would give charge_bg7.png. No
// config, no entry or an empty string gives an empty path, which loads nothing.
void FirstChargePart::onSetTexture(int32_t vLevel) {
  if (mGoItemList) mGoItemList->SetActive(false);
  VIPRoleConfig* roles = ProtoManager::Instance().getProto<VIPRoleConfig>();
  const std::optional<std::string> number = roles ? roles->getGGID(vLevel) : std::nullopt;
  Want(number && !number->empty() ? "textures/chargebg/charge_bg" + *number + ".png" : std::string());
}

// Asking again for the path last wanted does nothing, so repeated calls start no second load. An
// empty path leaves the shown texture in place, but still replaces cachePath, so a load under way
// for the earlier path is dropped when it ends.
void FirstChargePart::Want(const std::string& path) {
  curPath = path;
  if (curPath == cachePath) return;
  cachePath = curPath;
  if (curPath.empty() || !mTex) return;
  engine::Ref<uikit::UITexture> tex = mTex;
  const std::string wanted = curPath;
  // The callback may run after this part is destroyed, so it holds refs it can test instead of a
  // bare this.
  engine::Ref<FirstChargePart> self(this);
  TextureLoader::Load<int>(
      wanted,
      [tex, self, wanted](engine::Texture2D* loaded, int) {
        // A texture that comes after another was wanted, or after the part went, is not shown.
        if (!loaded) return;
        if (!self || !tex || self->cachePath != wanted) {
          // Nothing will show this texture, so it is released here.
          TextureLoader::Unload(loaded);
          return;
        }
        tex->set_mainTexture(loaded);
      },
      0);
}
