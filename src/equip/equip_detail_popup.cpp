/*
 * Drives the equipment detail screen: a strip of four parts, a large card and four tabs that all
 * show one worn piece. The popup's initialize reads team position, part and tab from the bundle,
 * then fills strip, card and first tab, while Start wires buttons, messages, background and frame.
 * A step, a slide or a click on the strip ends in Show, which copies the piece from the bag into
 * mProps and redraws the open tab from it. Parts are numbered from 1, so lists indexed by part
 * subtract one. Bus messages reload the same state while the screen is open.
 */
#include "equip/equip_detail_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/item.h"
#include "config/tables/game_values.h"
#include "core/media/texture_loader.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "equip/equip_config_data_tool.h"
#include "equip/equip_widgets.h"
#include "hud/money_bar.h"
#include "player/model/equip_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_gesture.h"
#include "widgets/controls/ui_radio_button.h"

namespace {

// Gives -1 when the player has no team data, which the strip item treats like an empty slot.
int PackPosOf(int teamPos, int part) {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  return team ? team->getEquipPackPosAtTeamPos(teamPos, part) : -1;
}

// The map belongs to the red dot manager and may be null. Callers copy it instead of keeping the
// pointer.
const EquipPartMap* DotsOf(int teamPos) { return RedDotManager::Instance().getEquipIndexData(teamPos); }

}  // namespace

// ---- TpEquipItem

TpEquipItem::TpEquipItem() { RegisterMethod("OnClick", &TpEquipItem::OnClick); }

// Copies only the references set in the prefab. Card, click callback, position and selection keep
// their defaults, so an item cloned from the template starts unselected and makes its own card on
// its first refresh.
TpEquipItem::TpEquipItem(const TpEquipItem& o)
    : engine::Behaviour(o),
      mGoEmptyPos(o.mGoEmptyPos),
      mGoSelectIcon(o.mGoSelectIcon),
      mGoRedDot(o.mGoRedDot),
      mLabelLevel(o.mLabelLevel) {
  RegisterMethod("OnClick", &TpEquipItem::OnClick);
}

// Hands every engine reference to the visitor. A new Ref field has to be added here too, or the
// visitor will not see it.
void TpEquipItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoEmptyPos);
  v.Visit(mGoSelectIcon);
  v.Visit(mGoRedDot);
  v.Visit(mLabelLevel);
  v.Visit(mItemCard);
}

void TpEquipItem::onRefreshData(int teamPos, int index, const EquipPartData* data) {
  mTeamPos = teamPos;
  mIndex = index;
  const int packPos = PackPosOf(teamPos, index);
  // Both 0 and -1 count as nothing worn. OnClick relies on this flag to choose between selecting
  // the part and opening the change popup.
  mPosEmpty = packPos <= 0;
  equip_ui::Show(mGoEmptyPos.get(), mPosEmpty);
  // Made once and kept; later refreshes only give the same card another item id.
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 5);
  if (const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(packPos)) {
    if (mItemCard) mItemCard->set_ItemId(grid->props().props_info().props_info_id());
    // props_param1 holds the piece's level; props_param2, used by the popup and the information
    // tab, holds its refine stars.
    equip_ui::SetText(mLabelLevel.get(), std::to_string(grid->props().props_info().props_param1()));
  }
  // The refine flag has no say in the part's dot.
  equip_ui::Show(mGoRedDot.get(), data && (data->canWear || data->canUp || data->canEvo));
}

void TpEquipItem::StateSelect(bool value) {
  if (value == mStateSelect) return;
  mStateSelect = value;
  equip_ui::Show(mGoSelectIcon.get(), value);
}

void TpEquipItem::OnClick() {
  // An empty slot never reaches the strip, so the current selection stays while the player picks a
  // piece to wear.
  if (mPosEmpty) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("teamPos", mTeamPos);
    bundle->setValue("index", mIndex);
    PanelManager::Instance().ShowPopup("panels/EquipChangePopup", bundle);
    return;
  }
  if (OnClickState) OnClickState(mIndex);
}

// ---- EquipTopList

void EquipTopList::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTransRoot);
  v.Visit(mGoEquipItem);
  v.Visit(mGoRedDotUp);
  v.Visit(mGoRedDotEvo);
  v.Visit(mGoRedDotJl);
  for (auto& item : mEquipItems) v.Visit(item);
}

// Null both when no map was given and when the map has no entry for the part. The pointer leads
// into mDicDatas and is good only until the next onRefreshData replaces that map.
const EquipPartData* EquipTopList::DataOf(int index) const {
  if (!mHasDatas) return nullptr;
  auto it = mDicDatas.find(index);
  return it == mDicDatas.end() ? nullptr : &it->second;
}

// Without data for the part all three tab dots are hidden.
void EquipTopList::ApplyTabDots(int index) {
  const EquipPartData* data = DataOf(index);
  equip_ui::Show(mGoRedDotUp.get(), data && data->canUp);
  equip_ui::Show(mGoRedDotEvo.get(), data && data->canEvo);
  equip_ui::Show(mGoRedDotJl.get(), data && data->canJl);
}

void EquipTopList::onRefreshData(int teamPos, int index, const EquipPartMap* datas) {
  mHasDatas = datas != nullptr;
  mDicDatas = datas ? *datas : EquipPartMap{};
  mCurIndex = index;
  mTeamPos = teamPos;
  // The first call builds the items, and CreateItems fills them from the fields set just above, so
  // those must be assigned before this point. If the template or root is missing, init stays false
  // and the next call tries again.
  if (!init) {
    CreateItems();
    return;
  }
  for (int i = 1; i <= static_cast<int>(mEquipItems.size()); ++i) {
    if (TpEquipItem* item = mEquipItems[static_cast<size_t>(i - 1)].get()) item->onRefreshData(teamPos, i, DataOf(i));
  }
  if (DataOf(mCurIndex)) ApplyTabDots(mCurIndex);
}

void EquipTopList::CreateItems() {
  if (init || !mGoEquipItem || !mTransRoot) return;
  init = true;
  // The template is on only while it is cloned and is switched off at the end, so that just the
  // copies show.
  mGoEquipItem->SetActive(true);
  for (int part = 1; part <= 4; ++part) {
    engine::GameObject* go = engine::Instantiate(mGoEquipItem.get(), mTransRoot.get());
    go->set_name("Part" + std::to_string(part));
    go->transform()->set_localScale(engine::Vector3::one());
    // Parts 1 to 4 land at x = 0, 130, 260 and 390.
    go->transform()->set_localPosition({(part - 1) * mDistance, 0, 0});
    auto* item = go->GetComponent<TpEquipItem>();
    // Stored even when the component is missing, so that part N always sits at index N - 1.
    // Readers of the list therefore test each entry for null.
    mEquipItems.emplace_back(item);
    if (!item) continue;
    item->onRefreshData(mTeamPos, part, DataOf(part));
    item->OnClickState = engine::Bind(this, &EquipTopList::onSelectIndex);
  }
  if (DataOf(mCurIndex)) ApplyTabDots(mCurIndex);
  if (mCurIndex >= 1 && mCurIndex <= static_cast<int>(mEquipItems.size()) && mEquipItems[mCurIndex - 1])
    mEquipItems[mCurIndex - 1]->StateSelect(true);
  mGoEquipItem->SetActive(false);
}

void EquipTopList::onSelectIndex(int index) {
  // Does nothing once the items exist; it covers a selection that comes before the first refresh.
  CreateItems();
  if (index == mCurIndex) return;
  auto at = [this](int i) -> TpEquipItem* {
    return i >= 1 && i <= static_cast<int>(mEquipItems.size()) ? mEquipItems[static_cast<size_t>(i - 1)].get() : nullptr;
  };
  if (TpEquipItem* old = at(mCurIndex)) old->StateSelect(false);
  if (TpEquipItem* now = at(index)) now->StateSelect(true);
  // Set before the callback runs, so a listener that selects the same part again ends at the check
  // above instead of looping.
  mCurIndex = index;
  if (SelectItem) SelectItem(index);
  ApplyTabDots(index);
}

// ---- EquipDetails

void EquipDetails::VisitRefs(engine::RefVisitor& v) {
  EquipBase::VisitRefs(v);
  for (auto* r : {&buttonChange, &buttonWear}) v.Visit(*r);
  for (auto* r : {&mLabelPropety1, &mLabelValue1, &mLabelPropety2, &mLabelValue2, &mLabelLevel, &mLabelDes}) v.Visit(*r);
}

void EquipDetails::Start() {
  // Team position and part are read from the tab at click time, so one handler set up here serves
  // whichever piece is shown then.
  uikit::OnClick(buttonChange.get(), this, [](EquipDetails* self) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("teamPos", self->mTeamPos);
    bundle->setValue("index", self->mIndex);
    PanelManager::Instance().ShowPopup("panels/EquipChangePopup", bundle);
  });
}

// The popup swaps tabs only when this callback runs. This tab has nothing to finish first, so it
// calls it at once; an override that never calls it would keep its tab open.
void EquipDetails::onChangeTab(const mEquipSelectCallBack& callBack) {
  if (callBack) callBack();
}

void EquipDetails::RefreshInfos(int teamPos, int index, const module_props::PBPropsGrid2* props) {
  RestCardHolder();
  mTeamPos = teamPos;
  mIndex = index;
  // Position and part are stored before this check, so the change button still opens for the right
  // slot when there is no piece to draw.
  if (!props) return;
  const auto& info = props->props().props_info();
  // Passes the piece's level over the player's, for example "12/30", as a single argument of the
  // text.
  equip_ui::SetText(mLabelLevel.get(),
                    LanguageUtil::Get("HeroLevel", std::vector<std::string>{std::to_string(info.props_param1()) + "/" +
                                                                          std::to_string(PlayerData::Instance().level)}));
  auto* items = ProtoManager::Instance().getProto<ItemConfig>();
  if (const ItemConfigData* row = items ? items->getItemConfigData(info.props_info_id()) : nullptr)
    equip_ui::SetText(mLabelDes.get(), row->ItemDescription());
  const std::vector<AttrPair> attrs =
      EquipConfigDataTool::Instance().GetAllAttrList(info.props_info_id(), info.props_param1(), info.props_param2());
  if (attrs.empty()) return;
  equip_ui::SetText(mLabelPropety1.get(), PropertyName(attrs[0].type));
  equip_ui::SetText(mLabelValue1.get(), ValueText(attrs[0].type, attrs[0].value));
  // The labels are reused from piece to piece, so a missing or zero second attribute has to blank
  // them, or the one before would stay on screen. The first attribute is shown even at zero.
  const bool second = attrs.size() > 1 && attrs[1].value != 0;
  equip_ui::SetText(mLabelPropety2.get(), second ? PropertyName(attrs[1].type) : "");
  equip_ui::SetText(mLabelValue2.get(), second ? ValueText(attrs[1].type, attrs[1].value) : "");
}

// ---- EquipDetailPopup

EquipDetailPopup::EquipDetailPopup(const EquipDetailPopup& o)
    : PanelBase(o), IMsgHandler(o),
      mBtnPreview(o.mBtnPreview),
      mBtnNext(o.mBtnNext),
      mBtnInfos(o.mBtnInfos),
      mBtnUpgrade(o.mBtnUpgrade),
      mBtnEvolution(o.mBtnEvolution),
      mBtnJL(o.mBtnJL),
      mGoSlideRoot(o.mGoSlideRoot),
      mTranCenterRoot(o.mTranCenterRoot),
      mTransItem(o.mTransItem),
      mBarTrans(o.mBarTrans),
      mTexBackGround(o.mTexBackGround),
      mEquipTop(o.mEquipTop),
      mSpriteStars(o.mSpriteStars),
      mLabelName(o.mLabelName),
      mLabelLevel(o.mLabelLevel),
      mBaseEqips(o.mBaseEqips) {
  // Lets DropUnusedTemplate see whether a screen was made since the template was prepared:
  // prepared at a count of 3, one opened screen makes it 4 and the template stays.
  ++s_copies;
}

// OnDestroy removes the handler as well; doing it here keeps the bus from holding a dead pointer
// if the object goes without that call.
EquipDetailPopup::~EquipDetailPopup() { MsgManager::Instance().RemoveMsgHandler(this); }

void EquipDetailPopup::PrepareTemplate() {
  if (engine::Resources::IsPrefabLoaded(kPath)) return;
  if (!engine::Resources::Load<engine::GameObject>(kPath)) return;
  s_copiesWhenPrepared = s_copies;
  // Its start makes the money bar, whose template the first screen with one builds.
  s_barPrepared = !engine::Resources::IsPrefabLoaded(NewMoneyBar::kPath) &&
                  engine::Resources::Load<engine::GameObject>(NewMoneyBar::kPath);
}

bool EquipDetailPopup::DropUnusedTemplate() {
  // Both marks are read first and then reset, so a template is judged once. A second call compares
  // -1 with a count that is never negative and returns false.
  const bool unused = s_copiesWhenPrepared == s_copies;
  const bool bar = s_barPrepared;
  s_copiesWhenPrepared = -1;
  s_barPrepared = false;
  if (!unused || !engine::Resources::UnloadPrefab(kPath)) return false;
  if (bar) engine::Resources::UnloadPrefab(NewMoneyBar::kPath);
  return true;
}

void EquipDetailPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mBtnPreview, &mBtnNext, &mBtnInfos, &mBtnUpgrade, &mBtnEvolution, &mBtnJL, &mGoSlideRoot}) v.Visit(*r);
  for (auto* r : {&mTranCenterRoot, &mTransItem, &mBarTrans}) v.Visit(*r);
  v.Visit(mTexBackGround);
  v.Visit(mEquipTop);
  v.Visit(mSpriteStars);
  v.Visit(mLabelName);
  v.Visit(mLabelLevel);
  for (auto& b : mBaseEqips) v.Visit(b);
  v.Visit(mCurBase);
  v.Visit(mItemCard);
  v.Visit(mMoneyBar);
  v.Visit(frame);
}

void EquipDetailPopup::Start() {
  if (mBarTrans) {
    mMoneyBar = NewMoneyBar::Create(mBarTrans.get());
    if (mMoneyBar) {
      mMoneyBar->SetMoneyCells(MCType::energy, MCType::silver, MCType::gold);
      mMoneyBar->ShowBar();
    }
  }
  mTextureId = mBgTexId;
  auto* backgrounds = ProtoManager::Instance().getProto<BackgroundTexConfig>();
  if (const std::string path = backgrounds ? backgrounds->GetTexPath(mBgTexId) : std::string(); !path.empty()) {
    // The load may finish later, so the callback holds a Ref, which tests false once the popup is
    // gone, instead of a bare pointer.
    engine::Ref<EquipDetailPopup> self(this);
    TextureLoader::Load<int>(
        path,
        [self](engine::Texture2D* tex, int) {
          // a texture that comes after the popup is gone is released
          if (self)
            self->OnBackgroundLoaded(tex);
          else if (tex)
            TextureLoader::Unload(tex);
        },
        0);
  }
  uikit::OnClick(mBtnNext.get(), this, [](EquipDetailPopup* self) { self->Step(1); });
  uikit::OnClick(mBtnPreview.get(), this, [](EquipDetailPopup* self) { self->Step(-1); });
  uikit::OnClick(mBtnInfos.get(), this, [](EquipDetailPopup* self) { self->OnTab(EquipPartType::Infos); });
  uikit::OnClick(mBtnUpgrade.get(), this, [](EquipDetailPopup* self) { self->OnTab(EquipPartType::Upgrade); });
  uikit::OnClick(mBtnEvolution.get(), this, [](EquipDetailPopup* self) { self->OnTab(EquipPartType::Evolution); });
  uikit::OnClick(mBtnJL.get(), this, [](EquipDetailPopup* self) { self->OnTab(EquipPartType::JingLian); });
  if (mGoSlideRoot) {
    UIGesture::Get(mGoSlideRoot.get())->onSlide =
        engine::Bind(this, [](EquipDetailPopup* self, engine::GameObject*, UIGesture::Directions d, engine::Vector2) {
          self->OnSlide(static_cast<int>(d));
        });
  }
  if (mEquipTop) {
    // Reports a click on the strip back to the popup. The strip has already moved its own
    // highlight by then.
    mEquipTop->SelectItem = engine::Bind(this, &EquipDetailPopup::OnStripSelect);
  }
  PanelBase::Start();
  MsgManager& bus = MsgManager::Instance();
  bus.AddMsgHandler(MsgID::EQUIP_CHANGE_REFRESH, this);
  bus.AddMsgHandler(MsgID::EQUIP_REFRESH_INFO, this);
  bus.AddMsgHandler(MsgID::UPDATE_ROLE_BASE_INFO, this);
  if (mTranCenterRoot) {
    if (ScrollFrame* scroll = ScrollFrame::Create(mTranCenterRoot.get())) {
      frame = scroll;
      scroll->ResizeHeight(kFrameHeight);
      scroll->SetButtonCloseKey("equipdetail_btnclose");
      scroll->OnButtonCloseClick(engine::Bind(this, [](EquipDetailPopup* self) { self->Close(); }));
      // initialize may have chosen a title before the frame existed; it waits in mTitleKey and is
      // used here. If Start comes first, the default stands until onInitPart sets the right one on
      // the frame.
      scroll->SetTitleKey(mTitleKey.empty() ? "EquipPart_Title_Up" : mTitleKey);
    }
  }
}

void EquipDetailPopup::OnBackgroundLoaded(engine::Texture2D* tex) {
  // OnDestroy has run but the object still exists, so the Ref in the loader's callback did not
  // catch this case. The late texture has no owner and is released here.
  if (mDestroy) {
    if (tex) TextureLoader::Unload(tex);
    return;
  }
  if (!mTexBackGround) return;
  if (!tex) {
    // Scaled to nothing instead of being deactivated; the next texture that loads sets the scale
    // back to one.
    mTexBackGround->transform()->set_localScale(engine::Vector3::zero());
    return;
  }
  mTexBackGround->transform()->set_localScale(engine::Vector3::one());
  // The texture being replaced is released, unless the loader returned the same one, which would
  // then be unloaded while still in use.
  if (auto* old = dynamic_cast<engine::Texture2D*>(mTexBackGround->mainTexture()); old && old != tex)
    TextureLoader::Unload(old);
  mTexBackGround->set_mainTexture(tex);
}

void EquipDetailPopup::OnDestroy() {
  MsgManager::Instance().RemoveMsgHandler(this);
  // Tells OnBackgroundLoaded to release a texture that arrives from now on.
  mDestroy = true;
  if (mTexBackGround)
    if (auto* t = dynamic_cast<engine::Texture2D*>(mTexBackGround->mainTexture())) TextureLoader::Unload(t);
}

void EquipDetailPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mTeamPos = bundle->getValue<int>("teamPos");
    mPartType = static_cast<EquipPartType>(bundle->getValue<int>("type"));
    mCurIndex = bundle->getValue<int>("index");
  }
  const EquipPartMap* dots = DotsOf(mTeamPos);
  if (dots) {
    mEquipPartData = *dots;
  } else {
    engine::Debug::LogError(" EquipPart Data is  Null ");
  }
  // The screen always opens on a working tab.
  if (static_cast<int>(mPartType) < 2) mPartType = EquipPartType::Upgrade;
  // The null is passed on when there is no dot data, so that the strip hides its dots instead of
  // reading an old map.
  if (mEquipTop) mEquipTop->onRefreshData(mTeamPos, mCurIndex, dots ? &mEquipPartData : nullptr);
  InitInfos();
  // Must come before onInitPart, which hands the piece copied here to the first tab. With false
  // the tab is left alone, as it is about to be drawn anyway.
  InitCardInfo(false);
  onInitPart();
}

void EquipDetailPopup::InitInfos() {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  const EquipTeam::Slots* slots = team ? team->getEquipPosAtTeamIndex(mTeamPos) : nullptr;
  if (!slots) return;
  for (const auto& entry : slots->props_list()) {
    // Runs again after each wear, so parts already listed are skipped; a duplicate would also
    // upset the size checks in Step and OnStripSelect.
    if (std::find(mListIndexes.begin(), mListIndexes.end(), entry.props_index()) == mListIndexes.end())
      mListIndexes.push_back(entry.props_index());
  }
}

// Copies the current piece from the bag and redraws the card. containchild also redraws the open
// tab, for callers that do not do so themselves; Show and onInitPart pass the piece to the tab on
// their own.
void EquipDetailPopup::InitCardInfo(bool containchild) {
  const int packPos = PackPosOf(mTeamPos, mCurIndex);
  const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(packPos);
  if (!grid) {
    engine::Debug::LogError(" the packPos  is Errow : " + std::to_string(packPos));
    return;
  }
  mProps = *grid;
  const auto& info = mProps->props().props_info();
  if (!mItemCard) mItemCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Large, mTransItem.get(), 8);
  if (mItemCard) mItemCard->set_ItemId(info.props_info_id());
  if (!equip_ui::ShowItemName(mLabelName.get(), info.props_info_id())) {
    engine::Debug::LogError(" the Item id is Errow : @equip" + std::to_string(info.props_info_id()));
    return;
  }
  equip_ui::SetText(mLabelLevel.get(),
                    LanguageUtil::Get("Equip_CurLevel", std::vector<std::string>{std::to_string(info.props_param1()),
                                                                               std::to_string(PlayerData::Instance().level)}));
  // Each star adds 63 to the width, so 3 stars give 189. A negative count is held at 0, and
  // without stars the sprite is hidden.
  if (mSpriteStars) mSpriteStars->set_width(std::max(0, info.props_param2()) * mStarWidth);
  if (mSpriteStars) mSpriteStars->gameObject()->SetActive(info.props_param2() > 0);
  if (containchild && mCurBase) mCurBase->RefreshInfos(mTeamPos, mCurIndex, props());
}

void EquipDetailPopup::SetTitle(const std::string& key) {
  mTitleKey = key;
  if (frame) frame->SetTitleKey(key);
}

void EquipDetailPopup::onInitPart() {
  // The tab index is the part type less one: Upgrade 1, Evolution 2, JingLian 3. Index 0 is the
  // information tab, which is never the opening one.
  int tab = 1;
  engine::GameObject* button = mBtnUpgrade.get();
  std::string title = "EquipPart_Title_Up";
  if (mPartType == EquipPartType::Evolution) {
    tab = 2;
    button = mBtnEvolution.get();
    title = "EquipPart_Title_Evo";
  } else if (mPartType == EquipPartType::JingLian) {
    tab = 3;
    button = mBtnJL.get();
    title = "EquipPart_Title_Jl";
  }
  if (button) {
    // No click chose this tab, so its button has to be marked by hand.
    if (auto* radio = button->GetComponent<UIRadioButton>()) radio->set_isChecked(true);
  }
  mTitleKey = title;
  if (frame) frame->SetTitleKey(title);
  mCurBase = mBaseEqips[static_cast<size_t>(tab)];
  if (mCurBase) {
    // Only switches the opening tab on. The others have to be inactive already, since nothing here
    // hides them.
    mCurBase->gameObject()->SetActive(true);
    mCurBase->RefreshInfos(mTeamPos, mCurIndex, props());
  }
}

void EquipDetailPopup::OnTab(EquipPartType type) {
  if (mPartType == type) return;
  mPartType = type;
  // Indexed by the type's own value. None and Infos have blanks, and the information tab keeps the
  // title of the tab before it.
  static const char* const kTitles[] = {"", "", "EquipPart_Title_Up", "EquipPart_Title_Evo", "EquipPart_Title_Jl"};
  const int k = static_cast<int>(type) - 1;
  if (type != EquipPartType::Infos) SetTitle(kTitles[static_cast<int>(type)]);
  ChangeTo(k);
}

void EquipDetailPopup::ChangeTo(int k) {
  if (k < 0 || k >= static_cast<int>(mBaseEqips.size())) return;
  // The swap is packed into a callback because the tab being left decides in onChangeTab when it
  // runs. Part and piece are read at that moment, so a change made while waiting is drawn
  // correctly.
  auto change = engine::Bind(this, [k](EquipDetailPopup* self) {
    if (self->mCurBase) self->mCurBase->gameObject()->SetActive(false);
    self->mCurBase = self->mBaseEqips[static_cast<size_t>(k)];
    if (!self->mCurBase) return;
    self->mCurBase->gameObject()->SetActive(true);
    self->mCurBase->RefreshInfos(self->mTeamPos, self->mCurIndex, self->props());
  });
  if (mCurBase) {
    mCurBase->onChangeTab(change);
  } else {
    change();
  }
}

void EquipDetailPopup::Show(int index) {
  mCurIndex = index;
  InitCardInfo(false);
  // Called even if InitCardInfo returned early, so the tab always learns the new part number.
  if (mCurBase) mCurBase->RefreshInfos(mTeamPos, mCurIndex, props());
}

void EquipDetailPopup::Step(int step) {
  if (mListIndexes.size() < 2) return;
  int index = mCurIndex;
  // Four moves go once round the circle, so the loop ends even if no listed part is met. With
  // parts 1 and 3 worn, a step of +1 from 3 tries 4, which is not listed, then wraps 5 to 1 and
  // stops.
  for (int moves = 0; moves < mMaxIndex; ++moves) {
    index += step;
    if (index > mMaxIndex) index = 1;
    if (index < 1) index = mMaxIndex;
    if (std::find(mListIndexes.begin(), mListIndexes.end(), index) != mListIndexes.end()) break;
  }
  // Moved first, so that the strip's selection call finds nothing to do.
  mCurIndex = index;
  if (mEquipTop) mEquipTop->onSelectIndex(index);
  Show(index);
}

// Sliding left moves on and sliding right moves back, in the same circle as the buttons; other
// directions are ignored.
void EquipDetailPopup::OnSlide(int direction) {
  if (direction == static_cast<int>(UIGesture::Directions::Left)) Step(1);
  if (direction == static_cast<int>(UIGesture::Directions::Right)) Step(-1);
}

void EquipDetailPopup::OnStripSelect(int index) {
  if (mListIndexes.size() < 2 || index == mCurIndex) return;
  Show(index);
}

void EquipDetailPopup::RefreshDots() {
  const EquipPartMap* dots = DotsOf(mTeamPos);
  if (!dots) {
    engine::Debug::LogError(" EquipPart Data is  Null ");
    return;
  }
  mEquipPartData = *dots;
  // Refreshes more than the dots: each strip item looks up its bag position again, so levels and
  // empty slots are brought up to date too.
  if (mEquipTop) mEquipTop->onRefreshData(mTeamPos, mCurIndex, &mEquipPartData);
}

void EquipDetailPopup::HandleMessage(int msgID, const BundlePtr&) {
  switch (msgID) {
    case MsgID::UPDATE_ROLE_BASE_INFO:
      if (mMoneyBar) mMoneyBar->UpdateMoney();
      break;
    // Redraws card and strip only; the open tab is not refreshed from here.
    case MsgID::EQUIP_REFRESH_INFO:
      InitCardInfo(false);
      RefreshDots();
      break;
    case MsgID::EQUIP_CHANGE_REFRESH:
      // Another piece may now be worn, so the tab is redrawn as well. InitInfos then adds a newly
      // filled part, which Step could not reach otherwise.
      InitCardInfo(true);
      InitInfos();
      RefreshDots();
      break;
    default: break;
  }
}

void EquipDetailPopup::Close() {
  // Sent before the popup is closed. The frame's close button and the back key both come through
  // here, so neither way out skips the refresh or the guide's next step.
  MsgManager::Instance().SendMsg(MsgID::TP_EQUIP_REFRESH);
  PanelManager::Instance().ClosePopup(gameObject(), 0.1f);
  equip_ui::GuideNext();
}

bool EquipDetailPopup::onBackKey() {
  Close();
  return true;
}
