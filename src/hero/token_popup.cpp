/*
 * Shows the tokens a team member wears and spends spare ones from the pack to raise the one on
 * view. The popup reads that token into its level and experience fields, and labels, bar and
 * preview all work from them; -1 as the next level's experience marks the last level. Material
 * slots hold pack positions, filled by hand through the select popup's callback or by the
 * automatic add. An upgrade sends those positions to the server, and the message that answers
 * empties the slots and reads the token again.
 */
#include "hero/token_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/game_values.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/token.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "hero/hero_common.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/equip_team.h"
#include "player/model/hero_team.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/reddot/red_dot_manager.h"
#include "tween/tweener/f_timer.h"
#include "ui/overlay/item_tips.h"
#include "utf16/utf16.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_dragable_object.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

constexpr int kBackground = 101;
constexpr int kTokenSources = 405;
constexpr int kFrameHeight = 820;

using uikit::optional_parts::SetText;

TokenConfig* Tokens() { return ProtoManager::Instance().getProto<TokenConfig>(); }

// Null for a missing table as well as for a missing row. Asking for the level after the current
// one and getting null is how the popup finds out that a token is at its last level.
const config::token_config* TokenRow(int id, int level) {
  TokenConfig* t = Tokens();
  return t ? t->getTokenConfig(id, level) : nullptr;
}

using config_tables::ItemRow;

using config_tables::PropertyRow;

// Position and scale are reset after the parent is set, so the card sits at the root's origin at
// normal size. Returns null if no card could be made; callers check for it.
ItemCard* CardUnder(engine::Transform* root, int itemId) {
  ItemCard* card = ItemCard::createItemCard(ItemCard::CardSize::Small);
  if (!card) return nullptr;
  if (root) card->transform()->SetParent(root, false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale(engine::Vector3::one());
  card->set_ItemId(itemId);
  return card;
}

void Check(const engine::Ref<UIRadioButton>& radio, bool on) {
  if (radio) radio->set_isChecked(on);
}

}  // namespace

// ---- TokenNavigationItem

TokenNavigationItem::TokenNavigationItem(const TokenNavigationItem& o)
    : MonoBase(o), _add(o._add), _select(o._select), _cardRoot(o._cardRoot), mCard(o.mCard), mTokenIndex(o.mTokenIndex),
      mTokenStatus(o.mTokenStatus), mTokenId(o.mTokenId) {}

void TokenNavigationItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_add);
  v.Visit(_select);
  v.Visit(_cardRoot);
  v.Visit(mCard);
}

void TokenNavigationItem::Start() {
  // The callback is looked up at the time of the click, so setData can replace it at any time and
  // a click before the first setData does nothing.
  uikit::OnClick(gameObject(), this, [](TokenNavigationItem* self) {
    if (self->mOnTokenItemClick.get()) self->mOnTokenItemClick.get()(self);
  });
}

// Status None stands for a worn token and Empty for a free slot, which shows the plus. Index
// counts slots from 1.
void TokenNavigationItem::setData(int tokenId, int, Status status, int index, OnTokenItemClick click) {
  mTokenIndex = index;
  mTokenStatus = status;
  mOnTokenItemClick = std::move(click);
  if (_add) _add->SetActive(status == Status::Empty);
  // Index, status and callback above are refreshed on each call, the card just when the id
  // changes, so calling this again for an unchanged token is cheap.
  if (tokenId == mTokenId) return;
  mTokenId = tokenId;
  if (!mCard) {
    mCard = CardUnder(_cardRoot.get(), tokenId);
    if (mCard) UIWidgetDepthFixer::setBaseDepth(mCard->gameObject(), 5);
  } else {
    mCard->set_ItemId(tokenId);
  }
  // An emptied slot arrives with id 0. Its card is kept but hidden, and comes back with a new id
  // when a token is worn there.
  if (mCard) mCard->gameObject()->SetActive(tokenId > 0);
}

void TokenNavigationItem::setSelect(bool select) {
  if (_select) _select->SetActive(select);
}

// ---- TokenUpgradeItem

TokenUpgradeItem::TokenUpgradeItem(const TokenUpgradeItem& o)
    : MonoBase(o), _plus(o._plus), _thing(o._thing), _btnCancel(o._btnCancel), _btnPlus(o._btnPlus),
      _listPanel(o._listPanel), _cardRoot(o._cardRoot), mCard(o.mCard), mIndex(o.mIndex), mTokenId(o.mTokenId),
      mTokenExp(o.mTokenExp), tokenPos(o.tokenPos) {}

void TokenUpgradeItem::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_plus, &_thing, &_btnCancel, &_btnPlus, &_listPanel}) v.Visit(*r);
  v.Visit(_cardRoot);
  v.Visit(mCard);
}

void TokenUpgradeItem::Start() {
  // Both handlers read their callback when clicked, so it does not matter whether Init or Start
  // runs first.
  uikit::OnClick(_btnCancel.get(), this, [](TokenUpgradeItem* self) {
    if (self->mCancelClick.get()) self->mCancelClick.get()(self);
  });
  uikit::OnClick(_btnPlus.get(), this, [](TokenUpgradeItem* self) {
    if (self->mPlusClick.get()) self->mPlusClick.get()(self);
  });
}

// Empties the slot before storing its number. That number travels through the select popup and
// back, to tell which slot the player tapped.
void TokenUpgradeItem::Init(OnItemClick plus, OnItemClick cancel, int index) {
  set_TokenPos(-1);
  mIndex = index;
  mPlusClick = std::move(plus);
  mCancelClick = std::move(cancel);
}

// Fills the slot from a pack position, or empties it with -1. The token's id and experience are
// copied out of the pack here, so a later change in the pack does not reach a filled slot until a
// new position is set.
void TokenUpgradeItem::set_TokenPos(int pos) {
  // Still switches plus and content although nothing changed, so Init gives the right look to a
  // slot that already stands at -1.
  if (pos == tokenPos) {
    if (_plus) _plus->SetActive(pos == -1);
    if (_thing) _thing->SetActive(pos != -1);
    return;
  }
  tokenPos = pos;
  if (_plus) _plus->SetActive(pos == -1);
  if (_thing) _thing->SetActive(pos != -1);
  if (pos == -1) {
    // Hidden, not destroyed: the next token reuses the card together with the handlers attached to
    // it.
    if (mCard) mCard->gameObject()->SetActive(false);
    mTokenId = 0;
    mTokenExp = 0;
    return;
  }
  const module_props::PBPropsGrid2* grid = PackData::Instance().GetPropByPos(pos);
  if (!grid) return;
  mTokenId = grid->props().props_info().props_info_id();
  mTokenExp = grid->props().props_info().props_param2();
  if (!ItemRow(mTokenId)) return;
  // Handlers and collider are added once, when the card is first made. Doing this on each fill
  // would stack up tips and colliders.
  if (!mCard) {
    mCard = CardUnder(_cardRoot.get(), mTokenId);
    if (!mCard) return;
    // Reads the id when the tip is asked for, so one registration also serves tokens put here
    // later.
    TipManager::RegisterTipEvent(mCard->gameObject(), engine::Bind(this, [](TokenUpgradeItem* self) { return self->mTokenId; }));
    uikit::UIEventListener* l = uikit::UIEventListener::Get(mCard->gameObject());
    // The card takes the press itself, so it passes press and drag on to the list panel; otherwise
    // a drag begun on a card would not scroll.
    l->onPress = engine::Bind(this, [](TokenUpgradeItem* self, engine::GameObject*, bool pressed) {
      if (self->_listPanel) self->_listPanel->SendMessage("OnPress", pressed);
    });
    l->onDrag = engine::Bind(this, [](TokenUpgradeItem* self, engine::GameObject*, engine::Vector2 delta) {
      if (self->_listPanel) self->_listPanel->SendMessage("OnDrag", delta);
    });
    auto* box = mCard->gameObject()->AddComponent<engine::BoxCollider>();
    box->size = {100, 100, 1};
    box->center = {0, 0, -2};
  } else {
    mCard->set_ItemId(mTokenId);
  }
  // Needed for a reused card, which was switched off when the slot was last emptied.
  mCard->gameObject()->SetActive(true);
  UIWidgetDepthFixer::setBaseDepth(mCard->gameObject(), 5);
}

// ---- TokenPopup

TokenPopup::TokenPopup() {}

// Of the popup's own fields, copies just the wired widgets. Team position, token index and
// experience values begin at their defaults in the copy and are set by Init and initialize.
TokenPopup::TokenPopup(const TokenPopup& o)
    : PanelBase(o), IMsgHandler(o), _tabInfo(o._tabInfo), _tabUpgrade(o._tabUpgrade), _infoPanel(o._infoPanel),
      _UpgradePanel(o._UpgradePanel), _backgroundTex(o._backgroundTex), _tokenTex(o._tokenTex), _tokenName(o._tokenName),
      _tokenMaster(o._tokenMaster), _leftArrow(o._leftArrow), _rightArrow(o._rightArrow), _items(o._items),
      _frameRoot(o._frameRoot) {}

TokenPopup::~TokenPopup() = default;

// Covers the same widgets as the copy constructor, with the two nested panels visited field by
// field; a new widget reference belongs in both places.
void TokenPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_tabInfo);
  v.Visit(_tabUpgrade);
  for (auto* r : {&_infoPanel._panel, &_infoPanel._btnChange}) v.Visit(*r);
  for (auto* r : {&_infoPanel._baseInfo, &_infoPanel._description, &_infoPanel._tokenLevel}) v.Visit(*r);
  TokenUpgradePanel& u = _UpgradePanel;
  for (auto* r : {&u._panel, &u._btnAutoAdd, &u._btnUpgrade}) v.Visit(*r);
  for (auto* r : {&u._currentLevel, &u._nextLevel, &u._currentProperty, &u._currentPropertyValue, &u._nextProperty,
                  &u._nextPropertyValue, &u._consume, &u._expLabel})
    v.Visit(*r);
  v.Visit(u._expBar);
  v.Visit(u._consumeIcon);
  for (auto& item : u._items) v.Visit(item);
  v.Visit(_backgroundTex);
  v.Visit(_tokenTex);
  v.Visit(_tokenName);
  v.Visit(_tokenMaster);
  v.Visit(_leftArrow);
  v.Visit(_rightArrow);
  for (auto& item : _items) v.Visit(item);
  v.Visit(_frameRoot);
}

void TokenPopup::Start() {
  if (_tabInfo)
    uikit::OnClick(_tabInfo->gameObject(), this, [](TokenPopup* self) {
      self->SetIndex(TabIndex::Info);
    });
  if (_tabUpgrade)
    uikit::OnClick(_tabUpgrade->gameObject(), this, [](TokenPopup* self) {
      self->SetIndex(TabIndex::Upgrade);
    });
  uikit::OnClick(_leftArrow.get(), this, &TokenPopup::ChangeTokenIndex);
  uikit::OnClick(_rightArrow.get(), this, &TokenPopup::ChangeTokenIndex);
  uikit::OnClick(_UpgradePanel._btnAutoAdd.get(), this, &TokenPopup::onAutoAdd);
  uikit::OnClick(_infoPanel._btnChange.get(), this, &TokenPopup::onChange);
  uikit::OnClick(_UpgradePanel._btnUpgrade.get(), this, &TokenPopup::onUpgrade);
  // One handler for several messages; OnDestroy removes it from them in a single call. The manager
  // is given a plain pointer, so leaving that out would let messages reach a dead popup.
  for (int id : {MsgID::ON_SERVER_ERROR, MsgID::UPDATE_ROLE_BASE_INFO, MsgID::PACK_UPDATE, MsgID::TOKEN_POPUP_UPGRADE,
                 MsgID::TEAM_TOKEN_REFRESH})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (_frameRoot)
    if (ScrollFrame* frame = ScrollFrame::Create(_frameRoot.get())) {
      frame->SetTitleKey("Token_Title");
      frame->ResizeHeight(kFrameHeight);
      // The frame's close button takes the same way out as the back key.
      frame->OnButtonCloseClick(engine::Bind(this, [](TokenPopup* self) { self->onBackKey(); }));
    }
  // Init blanks the labels and zeroes the values that setTokenInfo fills, so it has to come first;
  // run later, it would wipe the token already on view.
  Init();
  PanelBase::Start();
  // SetIndex returns early when the requested tab is the current one and then leaves the radio
  // buttons untouched, so they are set here in any case.
  Check(_tabInfo, mIndex == TabIndex::Info);
  Check(_tabUpgrade, mIndex == TabIndex::Upgrade);
  auto* backgrounds = ProtoManager::Instance().getProto<BackgroundTexConfig>();
  LoadTexture(backgrounds ? backgrounds->GetTexPath(kBackground) : std::string(), _backgroundTex, false, true);
}

// The widget comes by value because the load may finish after this call has returned, and the
// callback needs its own reference. An empty path loads nothing and leaves the widget as it was.
void TokenPopup::LoadTexture(const std::string& path, engine::Ref<uikit::UITexture> widget, bool resize,
                             bool background) {
  if (path.empty()) return;
  engine::Ref<TokenPopup> self(this);
  TextureLoader::Load<int>(
      path,
      [self, widget, resize, background](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the popup is gone is released
        if (!self || self->mDestroy || !widget) {
          TextureLoader::Unload(tex);
          return;
        }
        // A replaced token picture is unloaded, unless the loader returned the very texture on
        // show, which must stay. A texture replaced by a background is left loaded.
        if (auto* old = dynamic_cast<engine::Texture2D*>(widget->mainTexture()); old && old != tex && !background)
          TextureLoader::Unload(old);
        widget->set_mainTexture(tex);
        // Crops the background: 3% off the left and right (0.03 + 0.94 + 0.03 = 1) and 16% off the
        // bottom and top (0.16 + 0.68 + 0.16 = 1).
        if (background) widget->set_uvRect(engine::Rect(0.03f, 0.16f, 0.94f, 0.68f));
        // Token pictures take their own pixel size; a background keeps the size of its widget.
        if (resize) {
          widget->set_width(tex->width());
          widget->set_height(tex->height());
        }
      },
      0);
}

void TokenPopup::OnDestroy() {
  // Set before anything else, so a load that ends from now on releases its texture instead of
  // putting it on a widget.
  mDestroy = true;
  // Asks whether the manager exists first, because at shutdown it may be gone before this popup.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  for (auto* slot : {&_backgroundTex, &_tokenTex})
    if (*slot)
      if (auto* t = dynamic_cast<engine::Texture2D*>((*slot)->mainTexture())) TextureLoader::Unload(t);
}

void TokenPopup::Init() {
  mPreviewLevel = 0;
  // A token id of 0 matches no worn token, so the next setTokenInfo is sure to load the picture
  // and write the name.
  mCurrentExp = mNextLevelExp = mCurrentLevel = mTokenId = mBasePropertyValue = 0;
  mBaseType = nullptr;
  // The slots share these two callbacks; each slot passes itself, which tells them apart.
  auto plus = engine::Bind(this, &TokenPopup::onItemPlus);
  auto cancel = engine::Bind(this, &TokenPopup::onItemCancel);
  TokenUpgradePanel& u = _UpgradePanel;
  for (size_t i = 0; i < u._items.size(); ++i)
    if (u._items[i]) u._items[i]->Init(plus, cancel, static_cast<int>(i));
  for (auto* l : {&u._currentLevel, &u._nextLevel, &u._currentProperty, &u._currentPropertyValue, &u._nextProperty,
                  &u._nextPropertyValue, &u._consume})
    SetText(*l, "");
  if (u._consumeIcon) u._consumeIcon->set_spriteName("");
}

// The order matters. setNavigation gives the strip its slot numbers, which setTokenInfo compares
// to mark the selected one, and setBarValue draws the experience setTokenInfo has worked out.
void TokenPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mTeamPos = bundle->getValue<int>("TeamPos");
    mTokenIndex = bundle->getValue<int>("TokenIndex");
    // Optional: without the key the requested tab stays what it was.
    if (bundle->contains("TabIndex")) mRequested = static_cast<TabIndex>(bundle->getValue<int>("TabIndex"));
  }
  SetIndex(mRequested);
  setNavigation();
  setTokenInfo();
  setBarValue();
  calcDot();
}

void TokenPopup::SetIndex(TabIndex index) {
  if (index == mIndex) return;
  mIndex = index;
  // The other panel is scaled to zero and not deactivated, so its objects stay active and go on
  // taking updates, such as the bar while the info tab shows.
  auto scale = [](const engine::Ref<engine::GameObject>& go, bool on) {
    const float s = on ? 1.0f : 0.0f;
    if (go) go->transform()->set_localScale({s, s, s});
  };
  scale(_infoPanel._panel, index == TabIndex::Info);
  scale(_UpgradePanel._panel, index == TabIndex::Upgrade);
  Check(_tabInfo, index == TabIndex::Info);
  Check(_tabUpgrade, index == TabIndex::Upgrade);
}

// Matches worn tokens to the strip by slot number: _items[0] is slot 1, _items[1] slot 2. A slot
// counts as empty both when no entry names it and when its pack position holds nothing. Without a
// list of worn tokens the strip is left as it was.
void TokenPopup::setNavigation() {
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  const EquipTeam::Slots* worn = team ? team->getTokenPosAtTeamIndex(mTeamPos) : nullptr;
  if (!worn) return;
  auto click = engine::Bind(this, &TokenPopup::onItemClick);
  for (size_t i = 0; i < _items.size(); ++i) {
    if (!_items[i]) continue;
    const int slot = static_cast<int>(i) + 1;
    const module_props::PBPropsGrid2* grid = nullptr;
    for (const auto& entry : worn->props_list())
      if (entry.props_index() == slot) grid = PackData::Instance().GetPropByPos(entry.props_pos());
    if (grid) {
      _items[i]->setData(grid->props().props_info().props_info_id(), grid->props().props_info().props_param1(),
                         TokenNavigationItem::Status::None, slot, click);
    } else {
      _items[i]->setData(0, 0, TokenNavigationItem::Status::Empty, slot, click);
    }
  }
}

// Spreads short names so they take up more of a line: "AB" becomes "A    B" and "ABC" becomes "A
// B  C", four spaces added either way. Lengths are counted in UTF-16 units, since a Chinese
// character takes several bytes in UTF-8 and a byte count would pick the wrong case.
std::string TokenPopup::formatPropertyName(const std::string& name) {
  const std::u16string u = utf16::Widen(name);
  if (u.size() == 2) return utf16::Narrow(u.substr(0, 1) + u"    " + u.substr(1));
  if (u.size() == 3) return utf16::Narrow(u.substr(0, 1) + u"  " + u.substr(1, 1) + u"  " + u.substr(2));
  return name;
}

// Percentages are stored in hundredths: 1250 is handed on as 12.5 and gets a percent sign, while
// plain values are printed as they are.
std::string TokenPopup::calcValue(bool percentage, int value) {
  if (!percentage) return std::to_string(value);
  return EquipTeam::getProperity(static_cast<float>(value) * 0.01f, value) + "%";
}

// Names each series in the color of its first hero. A series id without a row is passed over, but
// a series whose first hero cannot be found makes the whole result empty.
std::string TokenPopup::getExclusiveCondition(const std::vector<int>& series) {
  auto* seriesTable = ProtoManager::Instance().getProto<HeroSeriesConfig>();
  if (!seriesTable) return "";
  std::string text;
  for (int id : series) {
    const HeroSeriesConfigData* s = seriesTable->getHeroSeriesConfigData(id);
    if (!s) continue;
    const HeroConfigData* first = s->heroIds.empty() ? nullptr : hero::HeroRow(s->heroIds.front());
    if (!first) return "";
    text += ConstDefine::GetColorString(first->color) + s->seriesName + "[-]" +
            LanguageUtil::Get("Common_Color", {"000000", LanguageUtil::Get("Common_Cn_Pause")});
  }
  return LanguageUtil::Get("TokenPopup_Condition", {text});
}

// Reads the token in slot mTokenIndex afresh from the player data and fills both tabs. Each
// missing piece ends the work early and leaves the remaining labels as they were. It does not
// touch the bar's value, so a caller can choose between setting it outright and letting it scroll.
void TokenPopup::setTokenInfo() {
  PlayerData& p = PlayerData::Instance();
  const int heroPos = p.heroTeam ? p.heroTeam->getHeroPosAtTeamIndex(mTeamPos) : -1;
  const module_hero::PBHero* holder = p.getHeroPkgInfoAt(heroPos);
  const HeroConfigData* heroRow = holder ? hero::HeroRow(holder->base_info().hero_id()) : nullptr;
  if (!heroRow) return;
  if (_tokenMaster) {
    // Pack position 1 is the role's own hero, shown under the player's name instead of the name in
    // the table.
    _tokenMaster->set_text(holder->pack_pos() == 1 ? p.roleName : heroRow->heroName);
    _tokenMaster->set_color(ConstDefine::GetColor(heroRow->color));
  }
  const EquipTeam::Slots* worn = p.equipTeam ? p.equipTeam->getTokenPosAtTeamIndex(mTeamPos) : nullptr;
  if (!worn) return;
  // With a single worn token there is nothing to switch to, so the arrows are hidden.
  const bool several = worn->props_list_size() > 1;
  if (_leftArrow) _leftArrow->SetActive(several);
  if (_rightArrow) _rightArrow->SetActive(several);
  const module_props::PBPropsGrid2* grid = nullptr;
  for (const auto& entry : worn->props_list())
    if (entry.props_index() == mTokenIndex) grid = PackData::Instance().GetPropByPos(entry.props_pos());
  if (!grid) return;
  const auto& info = grid->props().props_info();
  const int id = info.props_info_id();
  mCurrentLevel = info.props_param1();
  const config::token_config* level = TokenRow(id, mCurrentLevel);
  if (!level) return;
  // The pack stores a token's total experience and the table the total at which each level begins.
  // With 130 in total, a level that begins at 100 and a next one at 250, the token has 30 of the
  // 150 it needs.
  mCurrentExp = info.props_param2() - level->upgradeexp();
  const config::token_config* next = TokenRow(id, mCurrentLevel + 1);
  // The -1 is what the other methods test to refuse materials, fill the bar and skip the preview.
  mNextLevelExp = next ? next->upgradeexp() - level->upgradeexp() : -1;
  const ItemConfigData* item = ItemRow(id);
  if (!item) return;
  // Keeps a refresh of the same token from loading its picture again.
  if (id != mTokenId) {
    LoadTexture(item->ItemResBig, _tokenTex, true, false);
    if (_tokenName) {
      _tokenName->set_text(LanguageUtil::Get("Token_ItemNameLevel", {item->ItemName, std::to_string(mCurrentLevel)}));
      _tokenName->set_color(ConstDefine::GetColor(item->ItemColor));
    }
  }
  mTokenId = id;
  mBaseType = PropertyRow(level->type1());
  if (!mBaseType) return;
  mBasePropertyValue = level->value1();
  const std::string valueText = calcValue(mBaseType->properityPercentage == 1, level->value1());
  SetText(_infoPanel._baseInfo, LanguageUtil::Get("TokenPopup_Property",
                                                  {formatPropertyName(mBaseType->properityName),
                                                   LanguageUtil::Get("Common_Color", {"000000", valueText})}));
  SetText(_infoPanel._tokenLevel, LanguageUtil::Get("Token_Level", {std::to_string(mCurrentLevel)}));
  SetText(_infoPanel._description, item->ItemDescription());
  TokenDefineConfig* defines = ProtoManager::Instance().getProto<TokenDefineConfig>();
  const config::token_define_config* define = defines ? defines->getTokenDefineConfig(id) : nullptr;
  // Shown as 0 when the token has no define row.
  const std::string maxLevel = std::to_string(define ? define->maxlevel() : 0);
  TokenUpgradePanel& u = _UpgradePanel;
  SetText(u._currentLevel, LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(mCurrentLevel), maxLevel}));
  SetText(u._currentProperty, mBaseType->properityName + ": ");
  SetText(u._currentPropertyValue, valueText);
  // At the last level the next column repeats the current one, and the experience stands alone,
  // without a total.
  if (mNextLevelExp == -1) {
    SetText(u._nextLevel, u._currentLevel ? u._currentLevel->text() : "");
    SetText(u._nextProperty, mBaseType->properityName + ": ");
    SetText(u._nextPropertyValue, valueText);
    SetText(u._expLabel, std::to_string(mCurrentExp));
  } else {
    SetText(u._nextLevel, LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(mCurrentLevel + 1), maxLevel}));
    // The next row cannot be null here, since a missing one gives -1 and takes the branch above.
    // Its property is looked up separately because it may differ from the current level's.
    const ProperityConfigData* nextType = PropertyRow(next->type1());
    SetText(u._nextProperty, (nextType ? nextType->properityName : std::string()) + ": ");
    SetText(u._nextPropertyValue, calcValue(nextType && nextType->properityPercentage == 1, next->value1()));
    SetText(u._expLabel,
            LanguageUtil::Get("Common_Num1OfNum2", {std::to_string(mCurrentExp), std::to_string(mNextLevelExp)}));
  }
  // The preview depends on the current experience and span, both just changed, so it is worked out
  // again for the materials still in the slots.
  CalcUpgradeExp();
  for (auto& nav : _items)
    if (nav) nav->setSelect(nav->tokenIndex() == mTokenIndex);
}

// Equal value and total draw a full bar at the last level.
void TokenPopup::setBarValue() {
  if (!_UpgradePanel._expBar) return;
  if (mNextLevelExp == -1) {
    _UpgradePanel._expBar->setValue(mCurrentExp, mCurrentExp);
  } else {
    _UpgradePanel._expBar->setValue(mCurrentExp, mNextLevelExp);
  }
}

void TokenPopup::calcDot() {
  if (!_tabUpgrade) return;
  // The dot is found by name under the tab; a tab without that child simply shows none.
  if (engine::Transform* dot = _tabUpgrade->transform()->Find("Dot"))
    dot->gameObject()->SetActive(RedDotManager::Instance().checkTokenUpgrade(mTeamPos, mTokenIndex));
}

void TokenPopup::onItemClick(TokenNavigationItem* item) {
  if (!item) return;
  // A worn token is brought into view here; a free slot opens the popup that fills it, for the
  // slot tapped and not the one on view.
  if (item->status() == TokenNavigationItem::Status::None) {
    mTokenIndex = item->tokenIndex();
    setTokenInfo();
    setBarValue();
    return;
  }
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", item->tokenIndex());
  bundle->setValue("type", 2);
  PanelManager::Instance().ShowPopup("panels/EquipChangePopup", bundle);
}

void TokenPopup::onChange(engine::GameObject*) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("teamPos", mTeamPos);
  bundle->setValue("index", mTokenIndex);
  bundle->setValue("type", 2);
  PanelManager::Instance().ShowPopup("panels/EquipChangePopup", bundle);
}

void TokenPopup::ChangeTokenIndex(engine::GameObject*) {
  // Both arrows share this handler, so left and right do the same: 1 becomes 2, and any other
  // value becomes 1.
  mTokenIndex = mTokenIndex == 1 ? 2 : 1;
  setTokenInfo();
  setBarValue();
}

void TokenPopup::alertMaxLevel() {
  PanelManager::Instance().ShowAlert(std::make_shared<AlertData>("", LanguageUtil::Get("Token_AlertMaxLevel"), false));
}

void TokenPopup::showCollect() {
  ToastText(LanguageUtil::Get("Token_AutoNone"), 1.0f);
  // The popup opens as the one second toast runs out. The timer captures nothing from this popup,
  // so closing it meanwhile does no harm, and the source popup still appears.
  FTimer::addTimer(1.0f, [] {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("item_id", kTokenSources);
    PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
  });
}

// Tokens in the pack that no team position wears, in the pack's order. Both the select list and
// the automatic add draw from this, so they agree on what may be spent. Without team data nothing
// counts as worn.
GridRecords TokenPopup::FreeTokens() {
  GridRecords out;
  const EquipTeam* team = PlayerData::Instance().equipTeam.get();
  for (const ConstGridPtr& g : PackData::Instance().GetPropsByType(ItemType::Token, true)) {
    if (!g || ItemTypeOf(GridItemId(*g)) != ItemType::Token) continue;
    if (team && team->getTokenTeamPosAtPackPos(g->pos()) >= 0) continue;
    out.push_back(g);
  }
  return out;
}

// Pack positions of the filled slots in slot order, as the upgrade request takes them.
std::vector<int> TokenPopup::materialPositions() const {
  std::vector<int> out;
  for (const auto& slot : _UpgradePanel._items)
    if (slot && slot->TokenPos() != -1) out.push_back(slot->TokenPos());
  return out;
}

// Refuses at the last level first, then sends the player to the token sources if nothing can be
// spent. Otherwise the select popup gets the positions already chosen, to mark them, and the
// tapped slot's number, or -1 for no slot.
void TokenPopup::onItemPlus(TokenUpgradeItem* slot) {
  if (mNextLevelExp == -1) {
    alertMaxLevel();
    return;
  }
  if (FreeTokens().empty()) {
    showCollect();
    return;
  }
  std::vector<int> chosen;
  for (const auto& s : _UpgradePanel._items)
    if (s && s->TokenPos() != -1) chosen.push_back(s->TokenPos());
  PanelManager::Instance().ShowPopup(
      TokenSelectPopup::kPath,
      TokenSelectPopup::SelectBundle(std::move(chosen), slot ? slot->index() : -1,
                                     engine::Bind(this, [](TokenPopup* self, std::vector<int> poses, int index) {
                                       self->onSelectedCallback(std::move(poses), index);
                                     })));
}

void TokenPopup::onItemCancel(TokenUpgradeItem* slot) {
  if (slot) slot->set_TokenPos(-1);
  CalcUpgradeExp();
}

// Takes the complete wanted set, not an addition to it. Take slots holding 5, nothing and 8, with
// 8, 9 and 12 wanted and index 1: the first slot is emptied, 8 stays, 9 goes to the tapped middle
// slot and 12 to the first.
void TokenPopup::onSelectedCallback(std::vector<int> poses, int index) {
  auto& slots = _UpgradePanel._items;
  for (auto& slot : slots) {
    if (!slot) continue;
    auto at = std::find(poses.begin(), poses.end(), slot->TokenPos());
    if (slot->TokenPos() != -1 && at != poses.end()) {
      // Taking a kept position off the list stops it from being put into a second slot below.
      poses.erase(at);
    } else {
      slot->set_TokenPos(-1);
    }
  }
  // An index of -1 skips this step, so the automatic add just fills empty slots from the front.
  if (index != -1 && !poses.empty() && index >= 0 && index < static_cast<int>(slots.size()) && slots[static_cast<size_t>(index)]) {
    slots[static_cast<size_t>(index)]->set_TokenPos(poses.front());
    poses.erase(poses.begin());
  }
  // Positions left over once the slots are full are dropped without notice.
  for (int pos : poses) {
    for (auto& slot : slots)
      if (slot && slot->TokenPos() == -1) {
        slot->set_TokenPos(pos);
        break;
      }
  }
  CalcUpgradeExp();
}

void TokenPopup::onAutoAdd(engine::GameObject*) {
  if (mNextLevelExp == -1) {
    alertMaxLevel();
    return;
  }
  GridRecords free = FreeTokens();
  if (free.empty()) {
    showCollect();
    return;
  }
  // Fills from the end of the pack's list: free positions 3, 7, 9 are offered as 9, 7, 3. More
  // than the slots can hold may be passed, as onSelectedCallback takes what fits.
  std::reverse(free.begin(), free.end());
  std::vector<int> poses;
  for (const ConstGridPtr& g : free) poses.push_back(g->pos());
  onSelectedCallback(std::move(poses), -1);
}

// Adds up cost and experience of the chosen materials and previews the levels they bring. Has to
// run after any change to the slots or to the token on view.
void TokenPopup::CalcUpgradeExp() {
  if (mNextLevelExp == -1) return;
  TokenDefineConfig* defines = ProtoManager::Instance().getProto<TokenDefineConfig>();
  int cost = 0, costType = 0, gain = 0;
  for (const auto& slot : _UpgradePanel._items) {
    if (!slot || slot->TokenPos() == -1) continue;
    // Experience counts even when the material has no define row; such a token merely adds no
    // cost.
    gain += slot->tokenExp();
    const config::token_define_config* d = defines ? defines->getTokenDefineConfig(slot->tokenId()) : nullptr;
    if (!d) continue;
    cost += d->consume();
    costType = d->consumetype();
  }
  TokenUpgradePanel& u = _UpgradePanel;
  if (u._consume) {
    // The label's parent holds the whole cost line, so hiding it takes the icon along if that sits
    // in the same line.
    if (engine::Transform* row = u._consume->transform()->parent()) row->gameObject()->SetActive(cost > 0);
    if (cost > 0) u._consume->set_text(std::to_string(cost));
  }
  if (u._consumeIcon && cost > 0) u._consumeIcon->set_spriteName(ConsumeIcon::getIconName(costType));
  if (gain < 1) {
    if (u._expBar) u._expBar->setProspective(0, mNextLevelExp, false);
    return;
  }
  int x = mCurrentExp + gain, k = 0, span = mNextLevelExp;
  // Walks up level by level. With 30 of 150 and a gain of 300, x is 330; one level takes 150 and
  // leaves 180, and if the next needs 200 the walk ends with k = 1. A span of -1 ends it at the
  // last level.
  while (span != -1 && x >= span) {
    x -= span;
    ++k;
    const config::token_config* a = TokenRow(mTokenId, mCurrentLevel + k);
    const config::token_config* b = TokenRow(mTokenId, mCurrentLevel + k + 1);
    span = a && b ? b->upgradeexp() - a->upgradeexp() : -1;
  }
  // Kept for the answer to the upgrade, which scrolls the bar through this many levels.
  mPreviewLevel = k;
  if (u._expBar) u._expBar->setProspective(x - mCurrentExp, mNextLevelExp, k > 0);
}

void TokenPopup::onUpgrade(engine::GameObject*) {
  // Blocks a second request while one is open. An error, an upgrade or a team token message opens
  // the button again; without the error case one refusal would lock it for good.
  if (!mBtnStatus) return;
  mBtnStatus = false;
  NetManager::Instance().GameRequest().TokenUpgrade(mTeamPos, mTokenIndex, materialPositions());
}

void TokenPopup::HandleMessage(int msgID, const BundlePtr&) {
  switch (msgID) {
    case MsgID::ON_SERVER_ERROR: mBtnStatus = true; break;
    case MsgID::PACK_UPDATE: calcDot(); break;
    case MsgID::TOKEN_POPUP_UPGRADE: {
      // Emptied before setTokenInfo, whose preview then finds no gain and returns without touching
      // mPreviewLevel. The scroll below still needs that count, and it is cleared just after.
      for (auto& slot : _UpgradePanel._items)
        if (slot) slot->set_TokenPos(-1);
      setTokenInfo();
      // At the last level value and total are equal, so the bar ends up full.
      const int total = mNextLevelExp == -1 ? mCurrentExp : mNextLevelExp;
      if (_UpgradePanel._expBar) _UpgradePanel._expBar->scrollTo(mCurrentExp, total, mPreviewLevel);
      mPreviewLevel = 0;
      mBtnStatus = true;
      break;
    }
    // The worn tokens themselves may have changed, so the strip is rebuilt first and the bar is
    // set at once, without scrolling.
    case MsgID::TEAM_TOKEN_REFRESH:
      mBtnStatus = true;
      setNavigation();
      setTokenInfo();
      setBarValue();
      break;
    default: break;
  }
}

bool TokenPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

// ---- TokenSelectItem

TokenSelectItem::TokenSelectItem(const TokenSelectItem& o)
    : PackItemBase(o), _selectItem(o._selectItem), _expLabel(o._expLabel), mItemExp(o.mItemExp), mIsSelect(o.mIsSelect) {}

void TokenSelectItem::VisitRefs(engine::RefVisitor& v) {
  PackItemBase::VisitRefs(v);
  v.Visit(_selectItem);
  v.Visit(_expLabel);
}

void TokenSelectItem::Start() {
  PackItemBase::Start();
  uikit::OnClick(gameObject(), this, [](TokenSelectItem* self) {
    if (self->mOnSelect.get()) self->mOnSelect.get()(self);
  });
}

// The row's grandparent: CreateData puts rows under the item root, and that root's parent carries
// the drag component. A row placed less deep falls back on itself.
engine::GameObject* TokenSelectItem::dragRoot() {
  engine::Transform* up = transform()->parent() ? transform()->parent()->parent() : nullptr;
  return up ? up->gameObject() : gameObject();
}

// Returns the experience a preselected row adds, or 0, so that CreateData can sum the preview
// while it builds the list.
int TokenSelectItem::setData(const module_props::PBPropsGrid2& prop, bool isSelect, OnTokenItemSelect onselect) {
  mOnSelect = std::move(onselect);
  setItem(prop);
  set_IsSelect(isSelect);
  mItemExp = prop.props().props_info().props_param2();
  if (_expLabel) _expLabel->set_text(LanguageUtil::Get("TokenPopup_Exp", {std::to_string(mItemExp)}));
  return isSelect ? mItemExp : 0;
}

void TokenSelectItem::set_IsSelect(bool select) {
  mIsSelect = select;
  if (_selectItem) _selectItem->SetActive(select);
}

// ---- TokenSelectPopup

TokenSelectPopup::TokenSelectPopup(const TokenSelectPopup& o)
    : PanelBase(o), _btnOk(o._btnOk), _btnClose(o._btnClose), _item(o._item), _itemRoot(o._itemRoot),
      _selectedNum(o._selectedNum), _ExpPerview(o._ExpPerview) {}

void TokenSelectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnOk, &_btnClose, &_item}) v.Visit(*r);
  v.Visit(_itemRoot);
  v.Visit(_selectedNum);
  v.Visit(_ExpPerview);
  for (auto& row : mItems) v.Visit(row);
}

void TokenSelectPopup::Start() {
  uikit::OnClick(_btnOk.get(), this, &TokenSelectPopup::onOkClick);
  if (_btnClose)
    uikit::OnClick(_btnClose.get(), this, [](TokenSelectPopup* self) { self->onBackKey(); });
  if (_item) {
    // The collider's height becomes the step between rows, so it must be known before CreateData
    // places them.
    if (auto* box = _item->GetComponent<engine::BoxCollider>()) mItemSize = {box->size.x, box->size.y};
    _item->SetActive(false);
  }
  PanelBase::Start();
}

// Packs what initialize unpacks. Keys and value types have to match there, the callback's type
// included.
BundlePtr TokenSelectPopup::SelectBundle(std::vector<int> chosen, int index, OnSelectedCallback callback) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("SelectedPos", std::move(chosen));
  bundle->setValue("Index", index);
  bundle->setValue("Callback", std::move(callback));
  return bundle;
}

void TokenSelectPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mSelectedPos = bundle->getValue<std::vector<int>>("SelectedPos");
    mCallback = bundle->getValue<OnSelectedCallback>("Callback");
    mIndex = bundle->getValue<int>("Index");
  }
  // The rows must exist before the labels are set, because CreateData adds up the experience of
  // those already chosen.
  CreateData();
  setNum();
}

void TokenSelectPopup::CreateData() {
  if (!_item) return;
  // The template is switched on while it is copied, so that the copies are active, and off again
  // at the end so it does not show as a row itself.
  _item->SetActive(true);
  mItems.clear();
  int n = 0;
  for (const ConstGridPtr& g : TokenPopup::FreeTokens()) {
    engine::GameObject* go = engine::Instantiate(_item.get(), _itemRoot.get());
    go->transform()->set_localScale(engine::Vector3::one());
    // Rows run downward from the root: at a height of 120 the third lies at -240. A copy without
    // the row component does not advance n, so it leaves no gap.
    go->transform()->set_localPosition({0, -static_cast<float>(n) * mItemSize.y, 0});
    go->set_name("Row" + std::to_string(n + 1));
    auto* row = go->GetComponent<TokenSelectItem>();
    if (!row) continue;
    const bool chosen = std::find(mSelectedPos.begin(), mSelectedPos.end(), g->pos()) != mSelectedPos.end();
    mExpPerview += row->setData(*g, chosen, engine::Bind(this, &TokenSelectPopup::onItemSelect));
    mItems.emplace_back(row);
    ++n;
  }
  if (_itemRoot && _itemRoot->parent())
    if (auto* drag = _itemRoot->parent()->GetComponent<UIDragableObject>()) drag->set_enabled(n > 5);
  _item->SetActive(false);
}

void TokenSelectPopup::setNum() {
  SetText(_selectedNum, LanguageUtil::Get("TokenPopup_SelectNum", {std::to_string(static_cast<int>(mSelectedPos.size()))}));
  SetText(_ExpPerview, LanguageUtil::Get("TokenPopup_ExpPerview", {std::to_string(mExpPerview)}));
}

void TokenSelectPopup::onItemSelect(TokenSelectItem* item) {
  if (!item) return;
  // The limit is checked for a new choice alone, so a chosen row can still be released when the
  // list is full.
  if (!item->IsSelect() && static_cast<int>(mSelectedPos.size()) >= kMaxSelected) return;
  item->set_IsSelect(!item->IsSelect());
  if (item->IsSelect()) {
    // Appended in the order of tapping, which matters later: the first newly chosen position goes
    // to the slot whose plus was tapped.
    mSelectedPos.push_back(item->Pos());
    mExpPerview += item->itemExp();
  } else {
    mSelectedPos.erase(std::remove(mSelectedPos.begin(), mSelectedPos.end(), item->Pos()), mSelectedPos.end());
    mExpPerview -= item->itemExp();
  }
  setNum();
}

void TokenSelectPopup::onOkClick(engine::GameObject*) {
  // Hands back the whole choice with the slot number it was opened with. Closing by the back key
  // or close button skips this call, so the slots keep what they had.
  if (mCallback.get()) mCallback.get()(mSelectedPos, mIndex);
  onBackKey();
}

bool TokenSelectPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}
