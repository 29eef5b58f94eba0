/*
 * Lets the player feed materials into a worn piece to raise its stars, and shows the level bonus
 * that a hero's whole set shares. In EquipJingLian, taps on the EquipJLItem cells only change
 * local totals: experience, coins, the counts left in the cells and the picks in mDicIdProps.
 * OnJingLian sends those picks, and the answering message drops them and reloads everything from
 * the pack. EquipResonatePopup stands apart: it collects the set's levels, finds the current and
 * the next bonus row, and fills its ResonateItem and ResonateValues children from them.
 */
#include "equip/equip_jing_lian.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/item_kind.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_widgets.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_gesture.h"

namespace {

using Strings = std::vector<std::string>;

// A level without star sprites clears the list instead of leaving the previous stars in place.
void ShowStars(UISprites* sprites, int level) {
  if (sprites) sprites->set_spriteNames(EquipTeam::getEquipJlLevel(level).value_or(std::vector<std::string>{}));
}

// Press and drag of `from` go on to `to`, so that the grid scrolls through its cells.
void Forward(engine::GameObject* from, const engine::Ref<engine::GameObject>& to) {
  if (!from) return;
  auto* listener = uikit::UIEventListener::Get(from);
  // Assigning replaces whatever press handler the listener had. The target is reached by method
  // name, so its "OnPress" and "OnDrag" must keep those names.
  listener->onPress = engine::Bind(to.get(), [](engine::GameObject* target, engine::GameObject*, bool pressed) {
    target->SendMessage("OnPress", pressed);
  });
  listener->onDrag = engine::Bind(to.get(), [](engine::GameObject* target, engine::GameObject*, engine::Vector2 delta) {
    target->SendMessage("OnDrag", delta);
  });
}

}  // namespace

// ---- EquipJLItem

void EquipJLItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoParent);
  v.Visit(mBtnMunis);
  v.Visit(mTransRoot);
  v.Visit(mLabelName);
  v.Visit(mLabelNum);
  v.Visit(mSpriteBg);
  v.Visit(_itemCard);
}

// Runs its body once per cell. SetMaterial calls it at each refresh, and the guard keeps the
// handlers from being attached again.
void EquipJLItem::Bind() {
  if (mBound) return;
  mBound = true;
  Forward(gameObject(), mGoParent);
  // The small button covers part of the cell, so it has to pass drags on as well, or scrolling
  // would stop when a drag begins on it.
  Forward(mBtnMunis.get(), mGoParent);
  uikit::OnClick(gameObject(), this, [](EquipJLItem* self) { self->OnClickHandle(); });
  uikit::OnClick(mBtnMunis.get(), this, [](EquipJLItem* self) { self->OnMunis(); });
}

void EquipJLItem::SetMaterial(int id, int num) {
  // Applied directly because set_ItemSelect returns early on an unchanged value, so a new cell
  // would otherwise keep the look of its prefab.
  equip_ui::ShowByScale(mBtnMunis.get(), isSelect);
  if (!_itemCard) _itemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, mTransRoot.get(), 7, 0.8f);
  mItemId = id;
  mNum = num;
  if (_itemCard) _itemCard->set_ItemId(id);
  auto* materials = ProtoManager::Instance().getProto<MaterialConfig>();
  const MaterialConfigData* row = materials ? materials->getMaterial(id) : nullptr;
  // Without a table row the material is worth 0, and picking it then adds neither experience nor
  // coins.
  mJexp = row ? row->jexp : 0;
  equip_ui::ShowItemName(mLabelName.get(), id);
  SetMaterialNum();
  Bind();
}

// Takes the amount from the pack itself. Nothing held gives the empty look instead of a card with
// a zero count.
void EquipJLItem::SetMaterial(int id) {
  const int count = static_cast<int>(PackData::Instance().GetPropNumById(id));
  if (count <= 0) {
    ClearItemSlot();
  } else {
    SetMaterial(id, count);
  }
}

void EquipJLItem::ClearItemSlot() {
  if (!_itemCard) _itemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 7, 0.92f);
  if (_itemCard) _itemCard->set_ItemId(kEmptyId);
  equip_ui::SetText(mLabelNum.get(), "");
  if (mSpriteBg) mSpriteBg->gameObject()->SetActive(false);
}

void EquipJLItem::SetMaterialNum() {
  const std::string text = LanguageUtil::Get("Common_Multiply", Strings{std::to_string(mNum)});
  equip_ui::SetText(mLabelNum.get(), text);
  if (mSpriteBg) {
    mSpriteBg->gameObject()->SetActive(true);
    // The width is 13 per byte of text, kept between 20 and 80: one byte would give 13 and is
    // raised to 20, three give 39, seven would give 91 and are cut to 80.
    mSpriteBg->set_width(std::clamp(13 * static_cast<int>(text.size()), 20, 80));
  }
}

// Holds what is still left to pick, not what the pack owns: EquipJingLian lowers it with each pick
// and raises it when one is taken back. The pack is not touched.
void EquipJLItem::set_ItemNum(int value) {
  if (value == mNum) return;
  mNum = value;
  equip_ui::SetText(mLabelNum.get(), LanguageUtil::Get("Common_Multiply", Strings{std::to_string(value)}));
}

void EquipJLItem::set_ItemSelect(bool value) {
  if (value == isSelect) return;
  isSelect = value;
  equip_ui::ShowByScale(mBtnMunis.get(), value);
}

void EquipJLItem::OnClickHandle() {
  // A cell whose pieces are all picked has mNum 0 and ignores further taps.
  if (onClickHero && mNum > 0) onClickHero(this);
}

void EquipJLItem::OnMunis() {
  // There is no test of mNum here, because with every piece picked it is 0 and that is just when
  // the player must be able to take one back. The receiver checks the picks instead.
  if (onClickMunis) onClickMunis(this);
}

// ---- EquipJingLian

EquipJingLian::EquipJingLian(const EquipJingLian& o)
    : EquipBase(o), IMsgHandler(o),
      mPanelDrag(o.mPanelDrag),
      mGoTip(o.mGoTip),
      mBtnJingl(o.mBtnJingl),
      mGoItems(o.mGoItems),
      mSpriteStar1(o.mSpriteStar1),
      mSpriteStar2(o.mSpriteStar2),
      mExpBar(o.mExpBar),
      mLabelExp(o.mLabelExp),
      mLabelCoin(o.mLabelCoin),
      mLabelFirst1(o.mLabelFirst1),
      mLabelFirstValue1(o.mLabelFirstValue1),
      mLabelSecond1(o.mLabelSecond1),
      mLabelSecondValue1(o.mLabelSecondValue1),
      mLabelFirst2(o.mLabelFirst2),
      mLabelFirstValue2(o.mLabelFirstValue2),
      mLabelSecond2(o.mLabelSecond2),
      mLabelSecondValue2(o.mLabelSecondValue2),
      mTransRoot(o.mTransRoot) {}

// Takes the raw pointer given out in Start off the message bus before the object disappears.
EquipJingLian::~EquipJingLian() { MsgManager::Instance().RemoveMsgHandler(this); }

void EquipJingLian::VisitRefs(engine::RefVisitor& v) {
  EquipBase::VisitRefs(v);
  v.Visit(mPanelDrag);
  for (auto* r : {&mGoTip, &mBtnJingl, &mGoItems}) v.Visit(*r);
  v.Visit(mSpriteStar1);
  v.Visit(mSpriteStar2);
  v.Visit(mExpBar);
  for (auto* r : {&mLabelExp, &mLabelCoin, &mLabelFirst1, &mLabelFirstValue1, &mLabelSecond1, &mLabelSecondValue1,
                  &mLabelFirst2, &mLabelFirstValue2, &mLabelSecond2, &mLabelSecondValue2})
    v.Visit(*r);
  v.Visit(mTransRoot);
  for (auto& c : mStuffs) v.Visit(c);
}

void EquipJingLian::Start() {
  uikit::OnClick(mBtnJingl.get(), this, [](EquipJingLian* self) { self->OnJingLian(); });
  MsgManager::Instance().AddMsgHandler(MsgID::EQUIP_JINGLIAN_ADDEXP, this);
  if (mPanelDrag && transform()->parent()) {
    // The search starts at the parent object, so a panel on this object itself is not the one
    // found. One depth more draws the scrolling list above the panel around it.
    if (auto* above = transform()->parent()->gameObject()->GetComponentInParent<uikit::UIPanel>(true))
      mPanelDrag->set_depth(above->depth() + 1);
  }
}

void EquipJingLian::OnDestroy() { MsgManager::Instance().RemoveMsgHandler(this); }

engine::Vector3 EquipJingLian::getPositionByNum(int num) {
  // Cells fill a row from left to right, and rows go down, hence the minus. With four cells in a
  // row, number 5 lands in the second column of the second row: {mDistance, -mLine}.
  return {mDistance * static_cast<float>(num % mPerLineNum), -mLine * static_cast<float>(num / mPerLineNum), 0};
}

void EquipJingLian::RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) {
  RestCardHolder();
  // Picks and coins belong to the piece shown before. They go before InitInfo and InitStuffs,
  // which load the new piece's experience and the full counts from the pack.
  mDicIdProps.clear();
  mCurCoin = 0;
  mTeamPos = teamPos;
  mIndex = index;
  mGrids = props ? std::optional<module_props::PBPropsGrid2>(*props) : std::nullopt;
  InitInfo();
  InitStuffs();
}

void EquipJingLian::onChangeTab(const mEquipSelectCallBack& callBack) {
  if (callBack) callBack();
}

// Reloads the experience from mGrids, which discards what local picks had added to it. With no
// piece, only the coin label is reset.
void EquipJingLian::InitInfo() {
  equip_ui::SetText(mLabelCoin.get(), "0");
  if (!mGrids) return;
  const auto& equip = mGrids->props().props_extend().equip();
  mCurExp = equip.refine_degree();
  mMaxExp = equip.max_refine_degree();
  // mMaxExp has to be loaded by now, as onCheckLevel below picks its tip by whether it is 0.
  onChangeExpValue(mCurExp, mMaxExp, 0);
  const int S = mGrids->props().props_info().props_param2();
  const int id = mGrids->props().props_info().props_info_id();
  auto* equips = ProtoManager::Instance().getProto<EquipConfig>();
  const EquipConfigData* row = equips ? equips->getEquipConfigData(id) : nullptr;
  if (!row) {
    engine::Debug::LogError(" the  equipId is Errow : " + std::to_string(id));
    return;
  }
  onCheckLevel(S >= row->maxStars);
  InitEquipPropety(S, row->maxStars);
}

// Only the display is limited to max; mCurExp may go beyond it. At 95 of 100, a material worth 10
// makes 105 and shows 100 of 100, and taking it back returns to exactly 95.
void EquipJingLian::onChangeExpValue(int cur, int max, int circles) {
  const int value = std::min(cur, max);
  if (mExpBar) mExpBar->scrollTo(value, max, circles, 0);
  equip_ui::SetText(mLabelExp.get(), equip_ui::NumOfNum(value, max));
}

// Reuses cells by index and creates only those lacking. With five cells and three materials, the
// first three are filled and the other two are hidden.
void EquipJingLian::InitStuffs() {
  std::optional<GridRecords> list = PackData::Instance().getJLMaterials(true);
  if (!list) {
    for (auto& c : mStuffs)
      if (c) c->gameObject()->SetActive(false);
    return;
  }
  for (size_t j = 0; j < list->size(); ++j) {
    if (j >= mStuffs.size()) {
      // With no template or parent no further cell can be made, so the cells that exist are all
      // that gets filled.
      if (!mGoItems || !mTransRoot) break;
      engine::GameObject* go = engine::Instantiate(mGoItems.get(), mTransRoot.get());
      go->set_name("Material" + std::to_string(j + 1));
      go->transform()->set_localScale(engine::Vector3::one());
      go->transform()->set_localPosition(getPositionByNum(static_cast<int>(j)));
      // A null component is stored too, which keeps the index in mStuffs equal to the index in the
      // material list.
      mStuffs.emplace_back(go->GetComponent<EquipJLItem>());
      equip_ui::GuideKey(go, "material_" + std::to_string(j + 1));
    }
    EquipJLItem* cell = mStuffs[j].get();
    if (!cell) continue;
    cell->gameObject()->SetActive(true);
    const auto& info = (*list)[j]->props().props_info();
    // Sets the count back to the pack's amount, so mDicIdProps must already be empty here: both
    // callers clear it first.
    cell->SetMaterial(info.props_info_id(), info.props_num());
    cell->set_ItemSelect(false);
    cell->onClickHero = engine::Bind(this, &EquipJingLian::onClickExpItem);
    cell->onClickMunis = engine::Bind(this, &EquipJingLian::onClickMunisExp);
  }
  for (size_t j = list->size(); j < mStuffs.size(); ++j)
    if (mStuffs[j]) mStuffs[j]->gameObject()->SetActive(false);
}

void EquipJingLian::onClickExpItem(EquipJLItem* item) {
  // The bar only has to be short of full before the pick, so the last piece may overshoot. After
  // that mCurExp >= mMaxExp blocks more picks, as does isMax.
  if (!item || isMax || item->ItemNum() <= 0 || mCurExp >= mMaxExp) return;
  mCurExp += item->Jexp();
  onChangeExpValue(mCurExp, mMaxExp, 0);
  item->set_ItemNum(item->ItemNum() - 1);
  // The coins follow the experience of the piece, also for the part that goes beyond the bar. At
  // 10 experience and 3 coins for each point, a pick adds 30.
  mCurCoin += item->Jexp() * mCoinPerExp;
  equip_ui::SetText(mLabelCoin.get(), LanguageUtil::CompressNumber(mCurCoin));
  auto it = std::find_if(mDicIdProps.begin(), mDicIdProps.end(),
                         [item](const module_props::PBPropsInfo& p) { return p.props_info_id() == item->ItemId(); });
  // There is one entry per item id: the first pick creates it with 1, later picks of the same id
  // raise its count.
  if (it == mDicIdProps.end()) {
    module_props::PBPropsInfo chosen;
    chosen.set_props_info_id(item->ItemId());
    chosen.set_props_type(2);
    chosen.set_props_num(1);
    mDicIdProps.push_back(chosen);
    // The old end iterator does not survive push_back, so it is pointed at the new entry before
    // the count is read below.
    it = mDicIdProps.end() - 1;
  } else {
    it->set_props_num(it->props_num() + 1);
  }
  item->set_ItemSelect(it->props_num() > 0);
}

// Undoes exactly one onClickExpItem by taking off the same experience and coins. A change to the
// sums in one of the two methods has to be made in the other.
void EquipJingLian::onClickMunisExp(EquipJLItem* item) {
  if (!item) return;
  auto it = std::find_if(mDicIdProps.begin(), mDicIdProps.end(),
                         [item](const module_props::PBPropsInfo& p) { return p.props_info_id() == item->ItemId(); });
  // Without a recorded pick of this id there is nothing to give back, which keeps a cell from
  // rising above the count it started with.
  if (it == mDicIdProps.end() || it->props_num() <= 0 || mCurExp <= 0) return;
  mCurExp -= item->Jexp();
  onChangeExpValue(mCurExp, mMaxExp, 0);
  item->set_ItemNum(item->ItemNum() + 1);
  mCurCoin -= item->Jexp() * mCoinPerExp;
  equip_ui::SetText(mLabelCoin.get(), LanguageUtil::CompressNumber(mCurCoin));
  it->set_props_num(it->props_num() - 1);
  item->set_ItemSelect(it->props_num() > 0);
}

// Sends the picks and leaves local state as it is; picks and coins are cleared when
// EQUIP_JINGLIAN_ADDEXP arrives.
void EquipJingLian::OnJingLian() {
  module_drop::PBDropList list;
  for (const auto& p : mDicIdProps) *list.add_props_list() = p;
  NetManager::Instance().GameRequest().EquipAddExp(mTeamPos, mIndex, list);
}

void EquipJingLian::onCheckLevel(bool full) {
  if (full == isMax) return;
  isMax = full;
  // The label's parent is switched instead of the label, so whatever else sits under that parent
  // disappears with it.
  engine::GameObject* coin = mLabelCoin && mLabelCoin->transform()->parent() ? mLabelCoin->transform()->parent()->gameObject() : nullptr;
  if (full) {
    if (mGoTip) {
      if (auto* tip = mGoTip->GetComponent<uikit::UILabel>())
        tip->set_text(LanguageUtil::Get(mMaxExp != 0 ? "Equip_JingL_maxTip" : "Equip_JingL_Tip"));
    }
    equip_ui::Show(mGoTip.get(), true);
    equip_ui::Show(mBtnJingl.get(), false);
    equip_ui::Show(coin, false);
  } else {
    equip_ui::Show(mGoTip.get(), false);
    equip_ui::Show(mBtnJingl.get(), true);
    equip_ui::Show(coin, true);
  }
}

// Reads mGrids unchecked and relies on InitInfo having tested it. The right column shows one star
// more than now, or nothing at full stars.
void EquipJingLian::InitEquipPropety(int S, int maxStars) {
  const int L = mGrids->props().props_info().props_param1();
  const int id = mGrids->props().props_info().props_info_id();
  EquipConfigDataTool& tool = EquipConfigDataTool::Instance();
  const std::vector<AttrPair> now = tool.GetAllAttrList(id, L, S);
  // Stops at maxStars so that no star beyond the table is asked for: at 3 of 5 the next list is
  // for 4, at 5 of 5 it is the same as now.
  const std::vector<AttrPair> next = tool.GetAllAttrList(id, L, S < maxStars ? S + 1 : S);
  if (now.empty() || next.empty()) {
    engine::Debug::LogError(" AttrPair is Null , Id : " + std::to_string(id));
    return;
  }
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  const ProperityConfigData* first = props ? props->getProperity(next[0].type) : nullptr;
  if (!first) {
    engine::Debug::LogError(" Properity data is null , type :  " + std::to_string(next[0].type));
    return;
  }
  equip_ui::SetText(mLabelFirst1.get(), first->properityName + ":");
  if (S < maxStars) {
    // Both columns get the same flag, taken from the next star, so that an attribute appearing
    // only there can have its line on the left too.
    const bool containZero = next.size() > 1;
    equip_ui::ShowInfoLines(setEquipProperity(now, containZero), mLabelFirst1.get(), mLabelFirstValue1.get(), mLabelSecond1.get(),
          mLabelSecondValue1.get());
    equip_ui::ShowInfoLines(setEquipProperity(next, containZero), mLabelFirst2.get(), mLabelFirstValue2.get(), mLabelSecond2.get(),
          mLabelSecondValue2.get());
    ShowStars(mSpriteStar1.get(), S);
    ShowStars(mSpriteStar2.get(), S + 1);
  } else {
    equip_ui::ShowInfoLines(setEquipProperity(now, false), mLabelFirst1.get(), mLabelFirstValue1.get(), mLabelSecond1.get(),
          mLabelSecondValue1.get());
    ShowStars(mSpriteStar1.get(), S);
    // An empty InfoData and an empty sprite list wipe the right column, which may still hold the
    // values of a piece that could be raised.
    equip_ui::ShowInfoLines(InfoData{}, mLabelFirst2.get(), mLabelFirstValue2.get(), mLabelSecond2.get(), mLabelSecondValue2.get());
    if (mSpriteStar2) mSpriteStar2->set_spriteNames({});
  }
}

void EquipJingLian::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::EQUIP_JINGLIAN_ADDEXP) return;
  // The picks are dropped before the cells are filled again, since their counts now come from the
  // pack.
  mCurCoin = 0;
  mDicIdProps.clear();
  MsgManager::Instance().SendMsg(MsgID::EQUIP_REFRESH_INFO);
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  // Reads the piece again from its place in the pack, because mGrids is a copy and does not follow
  // changes. If the lookup finds nothing, the earlier copy stays in use.
  if (const module_props::PBPropsGrid2* grid =
          PackData::Instance().GetPropByPos(team ? team->getEquipPackPosAtTeamPos(mTeamPos, mIndex) : -1))
    mGrids = *grid;
  InitInfo();
  InitStuffs();
  MsgManager::Instance().SendMsg(MsgID::EQUIP_REFRESH_INFO);
}

// ---- ResonateItem

ResonateItem::ResonateItem() { RegisterMethod("OnClick", &ResonateItem::OnClick); }

// The copy registers its own OnClick, as the default constructor does. The card and the positions
// are not copied; onInitEquip supplies them.
ResonateItem::ResonateItem(const ResonateItem& o)
    : engine::Behaviour(o),
      mTransCardRoot(o.mTransCardRoot),
      mLevelBar(o.mLevelBar),
      mLabelName(o.mLabelName),
      mLabelLevel(o.mLabelLevel),
      mLabelBarLevel(o.mLabelBarLevel) {
  RegisterMethod("OnClick", &ResonateItem::OnClick);
}

void ResonateItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransCardRoot);
  v.Visit(mLevelBar);
  v.Visit(mLabelName);
  v.Visit(mLabelLevel);
  v.Visit(mLabelBarLevel);
  v.Visit(mItemCard);
}

// Can be called again for another piece: the card is placed once and only gets a new id. needLevel
// is the level the next bonus asks for, so the bar shows how far this piece has come.
void ResonateItem::onInitEquip(const Data& data, int needLevel) {
  mHeroPos = data.heroPos;
  mIndex = data.mIndex;
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, mTransCardRoot.get(), 10);
  if (mItemCard) mItemCard->set_ItemId(data.equipId);
  if (mLevelBar) mLevelBar->setValue(data.level, needLevel);
  equip_ui::SetText(mLabelLevel.get(), std::to_string(data.level));
  equip_ui::SetText(mLabelBarLevel.get(), equip_ui::NumOfNum(data.level, needLevel));
  if (!equip_ui::ShowItemName(mLabelName.get(), data.equipId))
    engine::Debug::LogError("the equipId is Errow : " + std::to_string(data.equipId));
}

void ResonateItem::OnClick() {
  const PlayerData& player = PlayerData::Instance();
  auto bundle = std::make_shared<Bundle>();
  // The item stores the hero's position, while the detail popup is given a team index, hence the
  // conversion; without a hero team it is -1.
  bundle->setValue("teamPos", player.heroTeam ? player.heroTeam->getTeamIndex(mHeroPos) : -1);
  bundle->setValue("type", 2);
  bundle->setValue("index", mIndex);
  PanelManager::Instance().ShowPopup("panels/EquipDetailPopup", bundle);
  // Looks upwards for the popup around this item and closes it once the detail popup has been
  // asked for. Outside such a popup nothing is closed.
  if (auto* popup = gameObject()->GetComponentInParent<EquipResonatePopup>(true))
    PanelManager::Instance().ClosePopup(popup->gameObject(), 0.2f);
}

// ---- ResonateValues

void ResonateValues::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mLabelPropety1, &mLabelPropety2, &mLabelValue1, &mLabelValue2}) v.Visit(*r);
}

// Both columns show the same attribute, value1 for now and value2 for the next level. A type the
// table does not know leaves the labels as they were.
void ResonateValues::onInitValue(int type, int value1, int value2) {
  auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
  const ProperityConfigData* row = props ? props->getProperity(type) : nullptr;
  if (!row) {
    engine::Debug::LogError("the propetyId is Errow : " + std::to_string(type));
    return;
  }
  equip_ui::SetText(mLabelPropety1.get(), row->properityName + ":");
  equip_ui::SetText(mLabelPropety2.get(), row->properityName + ":");
  equip_ui::SetText(mLabelValue1.get(), EquipBase::ValueText(type, value1));
  equip_ui::SetText(mLabelValue2.get(), EquipBase::ValueText(type, value2));
}

// ---- EquipResonatePopup

BundlePtr EquipResonatePopup::TeamBundle(int teamPos) {
  // The key must match the one initialize reads.
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", teamPos);
  return bundle;
}

void EquipResonatePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mGoValues);
  v.Visit(mTransRoot);
  for (auto* r : {&mLabelTitle1, &mLabelTitleValue1, &mLabelTitle2, &mLabelTitleValue2}) v.Visit(*r);
  for (auto& i : mResonateItems) v.Visit(i);
  for (auto& i : mValues) v.Visit(i);
}

void EquipResonatePopup::Start() {
  PanelBase::Start();
  // The frame needs a child called "Center"; without it the popup gets no title and no close
  // button from here.
  if (engine::Transform* center = transform()->Find("Center")) {
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->ResizeHeight(kFrameHeight);
      frame->OnButtonCloseClick(engine::Bind(this, [](EquipResonatePopup* self) { self->onClose(); }));
      frame->SetTitleKey("EquipResonatePopup_title");
    }
  }
}

void EquipResonatePopup::initialize(const BundlePtr& bundle) {
  if (bundle) mTeamPos = bundle->getValue<int>("teamPos");
  const PlayerData& player = PlayerData::Instance();
  // -1 stands for no hero team, and InitDatas then returns before it fills anything.
  mHeroPos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(mTeamPos) : -1;
  InitDatas();
}

// The weakest piece decides the bonus: the lowest level picks the current row, and the row after
// it supplies the goals and the right-hand values.
void EquipResonatePopup::InitDatas() {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  const EquipTeam::Slots* slots = team ? team->getEquipPosAtTeamIndex(mTeamPos) : nullptr;
  if (mHeroPos < 0 || !slots || slots->props_list_size() == 0) return;
  for (int i = 0; i < slots->props_list_size(); ++i) {
    const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(slots->props_list(i).props_pos());
    if (!grid) continue;
    const auto& info = grid->props().props_info();
    mListDatas.push_back({mHeroPos, i + 1, info.props_info_id(), info.props_param1()});
    // The first slot starts the minimum and later ones can only lower it: levels 40, 35 and 50
    // give 40, 35 and 35, so the bonus is looked up for 35.
    mCenterLevel = i == 0 ? info.props_param1() : std::min(mCenterLevel, info.props_param1());
  }
  // Sorted before the items are filled, because entry i goes to mResonateItems[i]. The stable sort
  // leaves equal entries in slot order.
  std::stable_sort(mListDatas.begin(), mListDatas.end(), sortByIndex);
  auto* table = ProtoManager::Instance().getProto<EquipResonateConfig>();
  if (!table) return;
  mResoLevel = table->getResonateLevel(mCenterLevel);
  mNextResoLevel = mResoLevel + 1;
  equip_ui::SetText(mLabelTitle1.get(), LanguageUtil::Get("Equip_Resonate_level1", Strings{std::to_string(mResoLevel)}));
  const EquipResonateData* current = table->GetEquipResonateData(mResoLevel);
  if (!current) {
    engine::Debug::LogError("mResoLevel is Errow :  " + std::to_string(mResoLevel));
    return;
  }
  equip_ui::SetText(mLabelTitleValue1.get(), LanguageUtil::Get("Equio_All_Resonate1", Strings{std::to_string(current->equipLevel)}));
  const EquipResonateData* next = table->GetEquipResonateData(mNextResoLevel);
  if (!next) {
    engine::Debug::LogError("it over  max Level : " + std::to_string(mNextResoLevel));
    return;
  }
  // The loop stops at the shorter list, so surplus pieces or surplus items are left alone.
  for (size_t i = 0; i < mListDatas.size() && i < mResonateItems.size(); ++i)
    if (mResonateItems[i]) mResonateItems[i]->onInitEquip(mListDatas[i], next->equipLevel);
  equip_ui::SetText(mLabelTitle2.get(), LanguageUtil::Get("Equip_Resonate_level2", Strings{std::to_string(mNextResoLevel)}));
  equip_ui::SetText(mLabelTitleValue2.get(), LanguageUtil::Get("Equio_All_Resonate2", Strings{std::to_string(next->equipLevel)}));
  for (size_t i = 0; i < next->attrPairs.size(); ++i) {
    if (i >= mValues.size()) {
      if (!mGoValues || !mTransRoot) break;
      engine::GameObject* go = engine::Instantiate(mGoValues.get(), mTransRoot.get());
      go->set_name("Value" + std::to_string(i + 1));
      go->SetActive(true);
      // Each line sits 30 below the one before; the third, with i at 2, is at y -60.
      go->transform()->set_localPosition({0, -30.0f * static_cast<float>(i), 0});
      go->transform()->set_localScale(engine::Vector3::one());
      mValues.emplace_back(go->GetComponent<ResonateValues>());
    }
    // The two rows are matched by position and the type comes from the next row, so both must list
    // their attributes in the same order. An attribute that is new at the next level counts as 0
    // now.
    const int now = i < current->attrPairs.size() ? current->attrPairs[i].value : 0;
    if (mValues[i]) mValues[i]->onInitValue(next->attrPairs[i].type, now, next->attrPairs[i].value);
  }
}

void EquipResonatePopup::onClose() { PanelManager::Instance().ClosePopup(kPath); }

// Goes through onClose, so the back key and the frame's close button end the popup in the same
// way.
bool EquipResonatePopup::onBackKey() {
  onClose();
  return true;
}
