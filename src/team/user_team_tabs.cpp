/*
 * Fills the pages of another role's team popup from one PBHeroDetailInfo. A page's InitInfos sorts
 * the incoming entries into a map by slot number, clones its row template once, then gives the
 * same entry to the slot picture and to the list row. Slots and rows keep their own copy of the
 * entry, look up names and attributes in the config tables and reuse one item card, scaled to zero
 * while empty. The bond bars follow the same pattern of cloning a hidden template, and the xinji
 * rows also hold atlas icons that they must give back.
 */
#include "team/user_team_tabs.h"

#include <cstdlib>
#include <optional>

#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config/tables/gem_glyph.h"
#include "config/tables/item.h"
#include "config/tables/module_unlock.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/token.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "equip/equip_config_data_tool.h"
#include "hero/hero_detail_popup.h"
#include "player/model/equip_team.h"
#include "props/module_props.pb.h"
#include "team/user_team_popup.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/item_card.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "widgets/render/ui_sprites.h"

namespace {

using module_hero::PBHeroDetailInfo;
using module_hero::PBHeroPropsInfo;
using module_hero::PBHeroPropsInfoList;

using uikit::optional_parts::SetText;

// Scale 0 is used to hide an item card without destroying or deactivating it, so a later fill can
// show the same card again. A card that doesn't exist yet is skipped.
void Scale(engine::Component* c, float s) {
  if (c) c->transform()->set_localScale({s, s, s});
}

// The result can be null when the table isn't available, so callers test it before use.
template <class T>
T* Proto() {
  return ProtoManager::Instance().getProto<T>();
}

// The entries of a list by slot number; a later entry of a slot replaces an earlier one.
void PutBySlot(std::map<int, PBHeroPropsInfo>& out, const PBHeroPropsInfoList& list, int offset) {
  // The offset lets two lists share one map. With offset kEquips, an entry of type 1 is stored
  // under kEquips + 1, behind the equips. The entries are copied.
  for (const PBHeroPropsInfo& p : list.props_info()) out[p.type() + offset] = p;
}

// Returns null for an empty slot. The pointer leads into the map, so it must not be kept past the
// next clear; receivers copy the entry.
const PBHeroPropsInfo* At(const std::map<int, PBHeroPropsInfo>& slots, int key) {
  auto it = slots.find(key);
  return it == slots.end() ? nullptr : &it->second;
}

// Presses and drags on a row reach the page's scroll object.
void ForwardTouches(engine::GameObject* go, const engine::Ref<engine::GameObject>& target) {
  if (!go) return;
  auto* listener = uikit::UIEventListener::Get(go);
  // The lambda holds its own reference to the target and tests it at the time of the event, not
  // when the handler is set.
  listener->onPress = [target](engine::GameObject*, bool pressed) {
    if (target) target->SendMessage("OnPress", pressed);
  };
  listener->onDrag = [target](engine::GameObject*, engine::Vector2 delta) {
    if (target) target->SendMessage("OnDrag", delta);
  };
}

// A small item card under `parent` (made once), at zero, of `scale`, its widgets at `depth`.
ItemCard* TeamSmallCard(engine::Ref<CardBase>& held, engine::Transform* parent, float scale, int depth) {
  // Parent, scale and depth apply just to the first call, which creates the card. Later calls
  // return the held card untouched, so callers that hid it must set the scale again themselves.
  if (auto* card = dynamic_cast<ItemCard*>(held.get())) return card;
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (!card) return nullptr;
  card->transform()->SetParent(parent, false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale({scale, scale, scale});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), depth);
  held = card;
  return card;
}

// The page's rows: copies of the template under `root`, one step apart.
template <class Row>
std::vector<engine::Ref<Row>> CopyRows(Row* proto, engine::Transform* root, int count, engine::Vector3 first,
                                       float step) {
  // Returns an empty list if the template or the root is missing. Otherwise row i stands at
  // first.y + step * i; a negative step goes downwards.
  std::vector<engine::Ref<Row>> rows;
  if (!proto || !root) return rows;
  // The template is switched on before cloning so that the copies come out active, and off again
  // after the loop so that it doesn't show as a row.
  proto->gameObject()->SetActive(true);
  for (int i = 0; i < count; ++i) {
    engine::GameObject* go = engine::Instantiate(proto->gameObject(), root);
    go->set_name("Row" + std::to_string(i + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({first.x, first.y + step * static_cast<float>(i), first.z});
    // Added even if the component isn't found, so that index i still means row i. Users of the
    // list check for null.
    rows.emplace_back(go->GetComponent<Row>());
  }
  proto->gameObject()->SetActive(false);
  return rows;
}

}  // namespace

// ---- UserBase

void UserBase::setDepth(int mainDepth) {
  // The scroll's panel goes one above the page's own: a main depth of 10 gives 11 and 12. Pages
  // without a scroll panel just skip the second step.
  if (mTpPanel) mTpPanel->set_depth(mainDepth + 1);
  if (mTpDragPanel) mTpDragPanel->set_depth(mainDepth + 2);
}

// Default for pages that need nothing from the hero's details.
void UserBase::InitInfos(const PBHeroDetailInfo*) {}

// ---- UserEquipsShow

void UserEquipsShow::VisitRefs(engine::RefVisitor& v) {
  // Hands over the fields that refer to engine objects, including the card made at run time. Plain
  // values such as the copied entry are left out.
  v.Visit(spriteBg);
  v.Visit(mSpriteStar);
  v.Visit(labelLevel);
  v.Visit(mGoNone);
  v.Visit(mItemCard);
}

ItemCard* UserEquipsShow::card() const { return dynamic_cast<ItemCard*>(mItemCard.get()); }

void UserEquipsShow::ClearStars() {
  if (mSpriteStar) mSpriteStar->set_spriteNames({});
}

// Three cases: null shows the empty slot, an entry without props info is logged and left there,
// and a full entry sets level, stars and card. mType decides which badge texts are used.
void UserEquipsShow::onInitEquip(const PBHeroPropsInfo* info) {
  if (!info) {
    mHasProps = false;
    if (spriteBg) spriteBg->gameObject()->SetActive(false);
    SetText(labelLevel, "");
    ClearStars();
    if (mGoNone) mGoNone->SetActive(true);
    Scale(mItemCard.get(), 0);
    return;
  }
  if (mGoNone) mGoNone->SetActive(false);
  // Needed for a slot that was empty before: its card stands at scale 0, and TeamSmallCard won't
  // touch the scale of an existing card.
  Scale(mItemCard.get(), 1);
  // Copied because the pointer leads into the page's map, which is cleared on the next InitInfos.
  mProps = *info;
  mHasProps = true;
  ItemCard* card = TeamSmallCard(mItemCard, transform(), 1, kCardDepth);
  const char* missing = mType == EquipType::Equip   ? " the User Equips Index Is Null  Index : "
                        : mType == EquipType::Token ? " the User Token Index Is Null  Index : "
                                                    : " the User Jewel Index Is Null  Index : ";
  if (!info->has_props_info()) {
    engine::Debug::LogError(missing + std::to_string(info->type()));
    if (mType == EquipType::Equip) ClearStars();
    return;
  }
  const module_props::PBPropsInfo& p = info->props_info();
  if (spriteBg) spriteBg->gameObject()->SetActive(true);
  switch (mType) {
    case EquipType::Equip:
      // If no star sprites are found for props_param2, an empty list is set, which also removes
      // the stars of the previous item.
      if (mSpriteStar) mSpriteStar->set_spriteNames(EquipTeam::getEquipJlLevel(p.props_param2()).value_or(std::vector<std::string>{}));
      SetText(labelLevel, std::to_string(p.props_param1()));
      break;
    case EquipType::Token: SetText(labelLevel, std::to_string(p.props_param1())); break;
    // Jewels carry a plus sign, so a props_param1 of 3 reads "+3"; equips and tokens show the bare
    // number.
    case EquipType::Jewel: SetText(labelLevel, "+" + std::to_string(p.props_param1())); break;
    case EquipType::None: break;
  }
  if (card) card->set_ItemId(p.props_info_id());
}

// ---- UserEquipDragItem

void UserEquipDragItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTranItem);
  for (auto* r : {&mLabelName, &mLabelProty1, &mLabelValue1, &mLabelProty2, &mLabelValue2, &mLabelTip}) v.Visit(*r);
  v.Visit(mGoDrag);
  v.Visit(mItemCard);
}

// Runs for the copies too, so touches on a row move the list it lies in.
void UserEquipDragItem::Start() { ForwardTouches(gameObject(), mGoDrag); }

ItemCard* UserEquipDragItem::card() const { return dynamic_cast<ItemCard*>(mItemCard.get()); }

// The type passed here replaces the one from the template. `index` counts from 1 within its kind:
// the first token gets 1, although its row comes after the equips.
void UserEquipDragItem::onInitEquip(EquipType type, const PBHeroPropsInfo* info, int index) {
  mHasProps = info != nullptr;
  if (info) mProps = *info;
  mType = type;
  mIndex = index;
  onRefresh();
}

// Percent values are in hundredths of a percent. 1250 gives "12.5%", 1205 gives "12.05%" and 1200
// gives "12%".
std::string UserEquipDragItem::calcValue(bool isPercent, int value) {
  if (!isPercent) return std::to_string(value);
  // Widened before the sign is dropped, so the smallest int has a positive counterpart. The sign
  // is written apart because -50 / 100 is 0 and would lose it; the result is "-0.5%".
  const long long v = std::llabs(static_cast<long long>(value));
  std::string text = (value < 0 ? "-" : "") + std::to_string(v / 100);
  if (const long long cents = v % 100; cents != 0) {
    text += "." + std::to_string(cents / 10);
    if (cents % 10 != 0) text += std::to_string(cents % 10);
  }
  return text + "%";
}

// Builds the key of the unlock entry from the kind; jewels have one key per position, so mIndex 2
// asks for "JEWEL_UNLOCK_POS2". Returns 0 for kind None or when the table isn't loaded.
int UserEquipDragItem::getLimitLevel() const {
  std::string key;
  switch (mType) {
    case EquipType::Equip: key = "EQUIP_UNLOCK"; break;
    case EquipType::Token: key = "Plunder_Token"; break;
    case EquipType::Jewel: key = "JEWEL_UNLOCK_POS" + std::to_string(mIndex); break;
    case EquipType::None: return 0;
  }
  auto* unlocks = Proto<ModuleUnlockConfig>();
  if (!unlocks) {
    engine::Debug::LogError((mType == EquipType::Token ? " the token key is errow :   " : " the equip key is errow :   ") + key);
    return 0;
  }
  return unlocks->GetModuleUnlock(key)->openlevel();
}

// Redraws the row from the stored entry. An empty row hides its card, blanks the name and
// attribute texts and shows the tip for its kind; a filled one does the reverse.
void UserEquipDragItem::onRefresh() {
  if (!mHasProps) {
    Scale(mItemCard.get(), 0);
    for (auto* l : {&mLabelProty1, &mLabelValue1, &mLabelProty2, &mLabelValue2, &mLabelName}) SetText(*l, "");
    switch (mType) {
      case EquipType::Equip: SetText(mLabelTip, LanguageUtil::Get("HeroTeamPopup_Equip_EquipNone")); break;
      case EquipType::Token: SetText(mLabelTip, LanguageUtil::Get("HeroTeamPopup_Token_TokenNone")); break;
      case EquipType::Jewel: SetText(mLabelTip, LanguageUtil::Get("HeroTeamPopup_Jewel_JewelNone")); break;
      case EquipType::None: break;
    }
    return;
  }
  // Brings back a card that an earlier empty state scaled to 0. The value equals the scale
  // TeamSmallCard gives a new card below.
  Scale(mItemCard.get(), 0.5f);
  const module_props::PBPropsInfo& p = mProps.props_info();
  // Tells two cases apart: no value means the lookup failed and is logged, while an empty list is
  // a valid result. Kind None gets an empty list on purpose so that it isn't logged.
  std::optional<std::vector<AttrPair>> attrs;
  if (mType != EquipType::None) SetText(mLabelTip, "");
  switch (mType) {
    case EquipType::Jewel:
      if (auto* gems = Proto<GemConfig>()) attrs = gems->getAttrPairs(p.props_info_id());
      break;
    case EquipType::Token:
      if (auto* tokens = Proto<TokenConfig>()) attrs = tokens->getPropety(p.props_info_id(), p.props_param1());
      break;
    case EquipType::Equip:
      attrs = EquipConfigDataTool::Instance().GetAllAttrList(p.props_info_id(), p.props_param1(), p.props_param2());
      break;
    case EquipType::None: attrs.emplace(); break;
  }
  if (!attrs) {
    engine::Debug::LogError(" the attrs is Null :  + type : " + std::to_string(static_cast<int>(mType)));
    attrs.emplace();
  }
  auto* props = Proto<ProperityConfig>();
  // The attribute table decides the format: a percentage attribute of 250 becomes "+2.5%", a plain
  // one "+250". An unknown type gives an empty name and the plain number.
  auto line = [props](const AttrPair& a, const engine::Ref<uikit::UILabel>& name, const engine::Ref<uikit::UILabel>& value) {
    const ProperityConfigData* row = props ? props->getProperity(a.type) : nullptr;
    SetText(name, row ? row->properityName : "");
    SetText(value, "+" + calcValue(row && row->properityPercentage != 0, a.value));
  };
  if (!attrs->empty()) line((*attrs)[0], mLabelProty1, mLabelValue1);
  // The second attribute is optional, and one with value 0 counts as absent. Its labels are then
  // blanked, since the row may still show an earlier item.
  if (attrs->size() >= 2 && (*attrs)[1].value != 0) {
    line((*attrs)[1], mLabelProty2, mLabelValue2);
  } else {
    SetText(mLabelProty2, "");
    SetText(mLabelValue2, "");
  }
  // The card goes under the row's card anchor, or under the row itself if there is none. Depth 5
  // lifts it over the row's background.
  ItemCard* card = TeamSmallCard(mItemCard, mTranItem ? mTranItem.get() : transform(), 0.5f, 5);
  if (!card) return;
  card->set_ItemId(p.props_info_id());
  // Read after set_ItemId, so that name and colour belong to the new item and not to the one the
  // card showed before.
  SetText(mLabelName, ConstDefine::GetColoredString(card->CardName(), card->CardColor()));
}

// ---- UserPropsPage

void UserPropsPage::VisitRefs(engine::RefVisitor& v) {
  UserBase::VisitRefs(v);
  v.Visit(mEquipProto);
  v.Visit(mTransRoot);
  v.VisitAll(mDragItems);
}

void UserPropsPage::BuildRows() {
  // Rows are cloned on the first call and kept; later calls just refill them. The flag is cleared
  // before the copying, so there is a single attempt.
  if (!isFirst) return;
  isFirst = false;
  mDragItems = CopyRows(mEquipProto.get(), mTransRoot.get(), rowCount(), {}, mDisHeight);
}

// ---- UserEquips

void UserEquips::VisitRefs(engine::RefVisitor& v) {
  UserPropsPage::VisitRefs(v);
  v.VisitAll(mEquips);
  v.VisitAll(mTokens);
}

void UserEquips::InitInfos(const PBHeroDetailInfo* info) {
  // Comes before the null check, so the rows exist even when no hero data has arrived.
  BuildRows();
  if (!info) return;
  // Without this, slots the previous hero used and this one doesn't would keep their old entries.
  mDicEquips.clear();
  if (info->has_equip_list()) PutBySlot(mDicEquips, info->equip_list(), 0);
  // Token slots follow the equip slots in the shared map, so token 1 lies under kEquips + 1. The
  // second loop below reads them back with the same shift.
  if (info->has_xinwu_list()) PutBySlot(mDicEquips, info->xinwu_list(), kEquips);
  for (int i = 0; i < kEquips; ++i) {
    // Slot numbers start at 1, list positions at 0. A null entry is passed on deliberately,
    // because it is what resets the slot and the row to empty.
    const PBHeroPropsInfo* p = At(mDicEquips, i + 1);
    if (static_cast<size_t>(i) < mEquips.size() && mEquips[static_cast<size_t>(i)]) mEquips[static_cast<size_t>(i)]->onInitEquip(p);
    if (UserEquipDragItem* r = row(static_cast<size_t>(i))) r->onInitEquip(EquipType::Equip, p, i + 1);
  }
  for (int j = 0; j < kTokens; ++j) {
    const PBHeroPropsInfo* p = At(mDicEquips, j + 1 + kEquips);
    if (static_cast<size_t>(j) < mTokens.size() && mTokens[static_cast<size_t>(j)]) mTokens[static_cast<size_t>(j)]->onInitEquip(p);
    // Token rows come after the equip rows in the same list, so rowCount() has to cover both kinds
    // for tokens to get a row.
    if (UserEquipDragItem* r = row(static_cast<size_t>(j + kEquips))) r->onInitEquip(EquipType::Token, p, j + 1);
  }
}

// ---- UserJewels

void UserJewels::VisitRefs(engine::RefVisitor& v) {
  UserPropsPage::VisitRefs(v);
  v.VisitAll(mJewels);
}

void UserJewels::InitInfos(const PBHeroDetailInfo* info) {
  BuildRows();
  if (!info) return;
  mDicJewels.clear();
  if (info->has_jewel_list()) PutBySlot(mDicJewels, info->jewel_list(), 0);
  // Slot pictures set the number of passes. A jewel beyond the last built slot is ignored, and a
  // missing row doesn't stop its slot from being filled.
  for (size_t i = 0; i < mJewels.size(); ++i) {
    const PBHeroPropsInfo* p = At(mDicJewels, static_cast<int>(i) + 1);
    if (mJewels[i]) mJewels[i]->onInitEquip(p);
    if (UserEquipDragItem* r = row(i)) r->onInitEquip(EquipType::Jewel, p, static_cast<int>(i) + 1);
  }
}

// ---- UserJoinBar

void UserJoinBar::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransRoot);
  v.Visit(mGoHeroJoinCard);
  v.Visit(mLabelTitle);
  v.Visit(mLabelDes);
  v.Visit(mSpriteLeft);
  v.Visit(mFrameWidget);
  v.Visit(UserTeamData);
  v.VisitAll(mGoJoins);
  v.Visit(mRoot);
}

// Can be called again on the same bar with other data: the old card row is destroyed and a new one
// built. Returns the frame's height, or 0 without a frame.
float UserJoinBar::onSetJoinInfo(const JoinDetailData& data) {
  if (mLabelTitle) mLabelTitle->set_color(data.IsActive ? mColorGreen() : engine::Color::grey());
  if (mLabelDes) mLabelDes->set_color(data.IsActive ? mColorBlack() : engine::Color::grey());
  if (mSpriteLeft) {
    mSpriteLeft->saturation = data.IsActive ? 1.0f : 0.0f;
    // saturation is written as a plain field, so the sprite has to be told to redraw.
    mSpriteLeft->MarkAsChanged();
  }
  SetText(mLabelTitle, data.mTitle);
  SetText(mLabelDes, data.mDes);
  if (mGoHeroJoinCard && !mGoHeroJoinCard->gameObject()->activeSelf()) mGoHeroJoinCard->gameObject()->SetActive(true);
  // Removes the previous card row at once, before its successor is added under the same parent.
  // mGoJoins is cleared with it, as its entries were cards on that row.
  if (mRoot) engine::Object::DestroyImmediate(mRoot.get());
  mGoJoins.clear();
  if (mTransRoot && mGoHeroJoinCard) {
    engine::GameObject* row = engine::Instantiate(mTransRoot->gameObject(), mTransRoot->parent());
    row->set_name(mTransRoot->gameObject()->name() + "(Clone)");
    row->SetActive(true);
    row->transform()->set_localScale(engine::Vector3::one());
    row->transform()->set_localPosition(mTransRoot->localPosition());
    mRoot = row;
    const int n = static_cast<int>(data.mHeroOrItems.size());
    // Without a popup there is no series list, and the validity check below gets an empty one.
    const std::vector<int>* series = UserTeamData ? &UserTeamData->UserSeries() : nullptr;
    for (int i = 0; i < n; ++i) {
      engine::GameObject* go = engine::Instantiate(mGoHeroJoinCard->gameObject(), row->transform());
      go->set_name("Card" + std::to_string(i + 1));
      go->transform()->set_localScale({0.6f, 0.6f, 0.6f});
      // i - n runs from -n to -1: three cards stand at -3, -2 and -1 times mDistance. The last
      // card therefore keeps its place however many there are.
      go->transform()->set_localPosition({static_cast<float>(i - n) * mDistance, 0, 0});
      auto* card = go->GetComponent<HeroJoinCard>();
      if (!card) continue;
      mGoJoins.emplace_back(card);
      const int id = data.mHeroOrItems[static_cast<size_t>(i)];
      // The ids are hero ids or equip ids for the whole bond, as IsHeros says; the same id is then
      // used for the validity check.
      if (data.IsHeros)
        card->SetHeroData(id);
      else
        card->SetEquipId(id);
      card->SetValidStatus(BondCalc::MemberValid(data, id, series ? *series : std::vector<int>{}, {}));
    }
  }
  if (mGoHeroJoinCard) mGoHeroJoinCard->gameObject()->SetActive(false);
  return mFrameWidget ? static_cast<float>(mFrameWidget->height()) : 0.0f;
}

// ---- UserJoins

void UserJoins::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mUserJoinBar);
  v.Visit(mWidgetBg);
  v.VisitAll(mListTalents);
}

// Bars are reused by position: existing ones are refilled, missing ones cloned and surplus ones
// hidden. Going from a hero with four bonds to one with two leaves bars 3 and 4 inactive for later
// use.
void UserJoins::SetContent(const PBHeroDetailInfo* info) {
  if (!info || !info->has_join_list()) {
    engine::Debug::LogError("  the User Join Info is Null");
    return;
  }
  std::optional<std::vector<JoinDetailData>> datas =
      BondCalc::HeroBondDetails(info->simple_info().hero_id(), BondCalc::ActiveIds(info->join_list()), false);
  // Without bond details nothing is changed, and the bars keep their present state.
  if (!datas) return;
  mJoinDatas = std::move(*datas);
  if (!mUserJoinBar) return;
  engine::GameObject* proto = mUserJoinBar->gameObject();
  // Clones take over the active state, so the template is on during the loop and hidden again at
  // the end.
  if (!proto->activeSelf()) proto->SetActive(true);
  for (size_t i = 0; i < mJoinDatas.size(); ++i) {
    if (i < mListTalents.size() && mListTalents[i]) {
      if (!mListTalents[i]->gameObject()->activeSelf()) mListTalents[i]->gameObject()->SetActive(true);
      mListTalents[i]->onSetJoinInfo(mJoinDatas[i]);
      continue;
    }
    engine::GameObject* go = engine::Instantiate(proto, transform());
    go->set_name("JoinBar" + std::to_string(i + 1));
    go->transform()->set_localScale(engine::Vector3::one());
    go->transform()->set_localPosition({0, mDisHeight * static_cast<float>(i), 0});
    auto* bar = go->GetComponent<UserJoinBar>();
    if (bar) bar->onSetJoinInfo(mJoinDatas[i]);
    // A list entry can exist but be null; the new bar then takes that place, so that index i stays
    // bond i.
    if (i < mListTalents.size())
      mListTalents[i] = bar;
    else
      mListTalents.emplace_back(bar);
  }
  for (size_t i = mJoinDatas.size(); i < mListTalents.size(); ++i)
    if (mListTalents[i]) mListTalents[i]->gameObject()->SetActive(false);
  // 71.5 for the rim plus 110 for a bar, cut to a whole number: two bonds give 291.5, so 291.
  if (mWidgetBg) mWidgetBg->set_height(static_cast<int>(71.5f + 110.0f * static_cast<float>(mJoinDatas.size())));
  proto->SetActive(false);
}

// ---- UserXinjiShow

void UserXinjiShow::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoLock);
  v.Visit(mLabelXjName);
  v.Visit(mLabelXjDes);
  v.Visit(mGoDrag);
  v.Visit(mTexXinji);
  v.VisitAll(mGoXinjis);
  v.Visit(mGoXinjiLock);
  v.Visit(mTexXinjiIcon);
}

void UserXinjiShow::Start() { ForwardTouches(gameObject(), mGoDrag); }

// A null entry is logged and leaves the row as it was. `index` counts from 1 and chooses the slot
// picture at index - 1, which is updated together with the row.
void UserXinjiShow::onInitXinjiInfo(const PBHeroPropsInfo* info, int index) {
  if (!info) {
    engine::Debug::LogError(" the User Xinji Info is Null , index : " + std::to_string(index));
    return;
  }
  mProps = *info;
  mHasProps = true;
  const size_t slot = static_cast<size_t>(index - 1);
  // The test for index >= 1 comes first because index 0 would turn into a huge unsigned slot
  // number.
  engine::GameObject* go = index >= 1 && slot < mGoXinjis.size() ? mGoXinjis[slot].get() : nullptr;
  // Forgets the parts of the slot used before, so a failed lookup can't leave the row writing to
  // another slot.
  mGoXinjiLock = nullptr;
  mTexXinjiIcon = nullptr;
  if (go) {
    if (engine::Transform* lock = go->transform()->Find("XjLock")) mGoXinjiLock = lock->gameObject();
    if (engine::Transform* tex = go->transform()->Find("tex")) mTexXinjiIcon = tex->gameObject()->GetComponent<uikit::UITexture>();
  }
  onRefresh();
}

// The atlas hands out icons that must be released. mResId (-1 for none) and mPath (empty for none)
// remember what is held, and at most one of them is set after a call.
void UserXinjiShow::SetIcon(const std::string& res) {
  IconAtlas& atlas = IconAtlas::Instance();
  if (mResId >= 0) atlas.releaseHeroAvatar(mResId);
  if (!mPath.empty()) atlas.releaseItem(mPath);
  mResId = -1;
  mPath.clear();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  char* end = nullptr;
  const long asNumber = res.empty() ? 0 : std::strtol(res.c_str(), &end, 10);
  bool got = false;
  // A name that is a number to its last character is a hero avatar id: "1203" goes to
  // getHeroAvatar, while "12a" stops at the letter and goes to getItem.
  if (!res.empty() && end && *end == '\0') {
    got = atlas.getHeroAvatar(static_cast<int>(asNumber), mat, uv);
    // Recorded after success only, so that a failed request is never released.
    if (got) mResId = static_cast<int>(asNumber);
  } else {
    got = atlas.getItem(res, mat, uv);
    if (got) mPath = res;
  }
  if (!got) return;
  // The row's icon and the slot's picture share one material and region, covered by the single
  // hold taken above.
  for (uikit::UITexture* tex : {mTexXinji.get(), mTexXinjiIcon.get()}) {
    if (!tex) continue;
    tex->set_material(mat);
    tex->set_uvRect(uv);
  }
}

void UserXinjiShow::onRefresh() {
  if (!mHasProps) return;
  const bool unlocked = mProps.is_unlock();
  if (mGoLock) mGoLock->SetActive(!unlocked);
  if (mGoXinjiLock) mGoXinjiLock->SetActive(!unlocked);
  const module_props::PBPropsInfo& p = mProps.props_info();
  const int id = p.props_info_id();
  auto* items = Proto<ItemConfig>();
  const ItemConfigData* item = items ? items->getItemConfigData(id) : nullptr;
  // The icon is fetched again just when the item changes; a new level or lock state of the same
  // item leaves it alone.
  if (id != mItemId) {
    mItemId = id;
    if (item) SetIcon(item->ItemRes);
  }
  if (!item) {
    engine::Debug::LogError("can not find xinJi Data by Id : " + std::to_string(id));
    return;
  }
  if (mLabelXjName) {
    mLabelXjName->set_text(item->ItemName + LanguageUtil::Get("Xinji_Level", {p.props_param1()}));
    // Locked entries keep their texts but turn grey, and both lock pictures were switched on
    // above.
    mLabelXjName->set_color(unlocked ? ConstDefine::GetColor(item->ItemColor) : engine::Color::grey());
  }
  auto* levels = Proto<XinjiLevelConfig>();
  const XinjiLevelData* level = levels ? levels->getXinjiLevelConfig(id, p.props_param1()) : nullptr;
  if (!level) {
    engine::Debug::LogError("  id  : " + std::to_string(id) + "   level :  " + std::to_string(p.props_param1()));
    return;
  }
  std::string des;
  if (level->isSkill) {
    auto* skills = Proto<XinjiSkillConfig>();
    const config::xinji_skill_config* skill = skills ? skills->getXinjiSkillConfig(level->XinjiSkillId) : nullptr;
    std::vector<std::string> args;
    // The values are formatted first, percent ones like 250 as "2.5%", and then put into the
    // skill's text in list order. If the skill isn't found, the description stays empty.
    if (level->skillValue)
      for (const SkillValueData& v : *level->skillValue) args.push_back(calcValue(v.isPercent, v.value));
    if (skill) des = textutil::Format(skill->skilldescript(), args);
  } else {
    auto* props = Proto<ProperityConfig>();
    const ProperityConfigData* prop = props ? props->getProperity(level->XinjiValueType) : nullptr;
    // For a plain attribute the text is name, plus sign and value, so 250 of a percentage
    // attribute ends in "+2.5%". Here a percentage flag of exactly 1 counts.
    des = (prop ? prop->properityName : std::string()) + "+" +
          calcValue(prop && prop->properityPercentage == 1, level->XinjiValue);
  }
  if (mLabelXjDes) {
    mLabelXjDes->set_text(des);
    mLabelXjDes->set_color(unlocked ? UserJoinBar::mColorBlack() : engine::Color::grey());
  }
}

void UserXinjiShow::OnDestroy() {
  // Checks for the atlas first, so that tearing down the scene doesn't call on an atlas that is
  // already gone. Otherwise the icon still held is given back.
  if (!IconAtlas::isInstance()) return;
  if (mResId >= 0) IconAtlas::Instance().releaseHeroAvatar(mResId);
  if (!mPath.empty()) IconAtlas::Instance().releaseItem(mPath);
}

// ---- UserXinjis

void UserXinjis::VisitRefs(engine::RefVisitor& v) {
  UserBase::VisitRefs(v);
  v.Visit(mGoXjItem);
  v.Visit(mTransRoot);
  v.VisitAll(mTpXinJis);
}

void UserXinjis::InitInfos(const PBHeroDetailInfo* info) {
  // A missing or empty list is logged and changes nothing, so rows aren't created before there is
  // something to show.
  if (!info || !info->has_xinji_list() || info->xinji_list().props_info_size() == 0) {
    engine::Debug::LogError(" User Xinji Info is Null");
    return;
  }
  mDicXinjis.clear();
  PutBySlot(mDicXinjis, info->xinji_list(), 0);
  // An empty list is the sign that no rows exist yet. The x of -100 offsets the rows' parent,
  // which the prefab places at +100.
  if (mTpXinJis.empty()) mTpXinJis = CopyRows(mGoXjItem.get(), mTransRoot.get(), mMaxCount, {-100, 0, 0}, mDistance);
  // Row j shows slot j + 1. A slot without an entry passes null, which the row logs and otherwise
  // ignores.
  for (size_t j = 0; j < mTpXinJis.size(); ++j)
    if (mTpXinJis[j]) mTpXinJis[j]->onInitXinjiInfo(At(mDicXinjis, static_cast<int>(j) + 1), static_cast<int>(j) + 1);
}
