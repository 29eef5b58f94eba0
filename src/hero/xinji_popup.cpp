/*
 * Runs a popup that shows the xinji slots of one hero: a row of slot items, an upgrade panel and a
 * change panel. initialize reads the hero and slot from the bundle, SetIndex picks the tab, and
 * setData passes the slot's record from the player data to the panel. Clicks and arrows move
 * mXinjiIndex, which counts from 1, and then call setData again. Requests go out only while
 * mBtnStatus is true; sending one clears it, and the replies that arrive in HandleMessage set it
 * again and refill the view. Each class releases in OnDestroy the atlas icons or the background
 * texture it took.
 */
#include "hero/xinji_popup.h"

#include <cstdlib>
#include <limits>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/audio_effect.h"
#include "config/tables/game_values.h"
#include "config/tables/item.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "tween/action/action_player.h"
#include "ui/overlay/item_tips.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "xinji/module_xinji.pb.h"
#include "ui/overlay/toasts.h"

namespace {

using xinji::TabIndex;

using net_access::Request;

using uikit::optional_parts::SetText;

using config_tables::ItemRow;

// Null when the table is absent or has no such row. Callers ask for level + 1 and take null to
// mean that the current level is the highest.
const XinjiLevelData* LevelRow(int xinjiId, int level) {
  auto* levels = ProtoManager::Instance().getProto<XinjiLevelConfig>();
  return levels ? levels->getXinjiLevelConfig(xinjiId, level) : nullptr;
}

const config::xinji_skill_config* SkillRow(int id) {
  auto* skills = ProtoManager::Instance().getProto<XinjiSkillConfig>();
  return skills ? skills->getXinjiSkillConfig(id) : nullptr;
}

using config_tables::PropertyRow;

// Gives one text per value in the order of the row, which is the order in which the skill
// description's placeholders are filled. A null row or a row without values gives an empty list.
std::vector<std::string> SkillValues(const XinjiLevelData* row) {
  std::vector<std::string> out;
  if (row && row->skillValue)
    for (const SkillValueData& v : *row->skillValue) out.push_back(XinjiUpgradePanel::calcValue(v.isPercent, v.value));
  return out;
}

// SetIndex uses scale 0 to hide a panel and 1 to show it, so the hidden panel stays active and can
// still be filled. A null object is skipped.
void Scale(const engine::Ref<engine::GameObject>& go, float s) {
  if (go) go->transform()->set_localScale({s, s, s});
}

}  // namespace


// ---- XinjiNavigationItem

XinjiNavigationItem::XinjiNavigationItem() {
  RegisterMethod("OnClick", &XinjiNavigationItem::OnClick);
  RegisterMethod("OnPress", &XinjiNavigationItem::OnPress);
}

// Takes over only the three object references. The id, index, callback and icon path start from
// their defaults, so a copy does not release in OnDestroy an icon that the source item took. The
// methods are registered here again under the same names.
XinjiNavigationItem::XinjiNavigationItem(const XinjiNavigationItem& o)
    : MonoBase(o), _img(o._img), _lock(o._lock), _select(o._select) {
  RegisterMethod("OnClick", &XinjiNavigationItem::OnClick);
  RegisterMethod("OnPress", &XinjiNavigationItem::OnPress);
}

void XinjiNavigationItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_img);
  v.Visit(_lock);
  v.Visit(_select);
}

// Safe to repeat on every refresh: callback, index, lock and tint are set each time, while the
// icon is looked up only when the id differs from the last one.
void XinjiNavigationItem::setStatus(int xinjiId, bool unlock, int index, OnXinjiItemClick click) {
  onXinjiClick = std::move(click);
  mXinjiIndex = index;
  mIsOpen = unlock;
  if (_lock) _lock->SetActive(!unlock);
  if (xinjiId != mXinjiId) {
    mXinjiId = xinjiId;
    // An empty slot has no item: it shows no icon.
    if (const ItemConfigData* item = xinjiId > 0 ? ItemRow(xinjiId) : nullptr) hero::SetAtlasIcon(_img.get(), mPath, item->ItemRes);
  }
  // A locked slot keeps its icon but is drawn at half brightness.
  if (_img) _img->set_color(unlock ? engine::Color(1, 1, 1, 1) : engine::Color(0.5f, 0.5f, 0.5f, 1));
}

void XinjiNavigationItem::setSelect(bool selected) {
  if (_select) _select->SetActive(selected);
}

// setData of the popup gives each item its tab, and on the Change tab clicks do nothing. Locked
// items do pass their click on, because the popup answers those with a toast. The item hands over
// itself so that the popup can read its index and lock state.
void XinjiNavigationItem::OnClick() {
  if (_tab == TabIndex::Change) return;
  if (onXinjiClick.get()) onXinjiClick.get()(this);
}

void XinjiNavigationItem::OnDestroy() {
  // The isInstance check keeps teardown from calling Instance() when the atlas no longer exists.
  if (!mPath.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mPath);
}

// ---- XinjiUpgradePanel

XinjiUpgradePanel::XinjiUpgradePanel(const XinjiUpgradePanel& o)
    : MonoBase(o), _xinjiTex(o._xinjiTex), _xinjiName(o._xinjiName), _levelCurrent(o._levelCurrent),
      _levelNext(o._levelNext), _description(o._description), _descriptionCurrent(o._descriptionCurrent),
      _descriptionNext(o._descriptionNext), _consume(o._consume), _consumeName(o._consumeName),
      _consumeIconRoot(o._consumeIconRoot), _effectRoot(o._effectRoot) {}

// Besides the references set up in the layout, this reports the cost card and the effect object,
// which setData and PlayEffect create at run time.
void XinjiUpgradePanel::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_xinjiTex);
  for (auto* r : {&_xinjiName, &_levelCurrent, &_levelNext, &_description, &_descriptionCurrent, &_descriptionNext,
                  &_consume, &_consumeName})
    v.Visit(*r);
  v.Visit(_consumeIconRoot);
  v.Visit(_effectRoot);
  v.Visit(mConsumeCard);
  v.Visit(mEffectObj);
}

// Percent values are stored in hundredths of a percent, and trailing zeros are dropped: 1200 gives
// "12%", 1250 gives "12.5%", 1205 gives "12.05%" and -50 gives "-0.5%". Other values are printed
// as they are.
std::string XinjiUpgradePanel::calcValue(bool isPercent, int value) {
  if (!isPercent) return std::to_string(value);
  // Widened before taking the absolute value, because the smallest int has no positive counterpart
  // in int. The sign is written separately, since -50 / 100 is 0 and would lose it.
  const long long v = std::llabs(static_cast<long long>(value));
  std::string text = (value < 0 ? "-" : "") + std::to_string(v / 100);
  if (v % 100 != 0) {
    const long long cents = v % 100;
    text += "." + std::to_string(cents / 10);
    if (cents % 10 != 0) text += std::to_string(cents % 10);
  }
  return text + "%";
}

void XinjiUpgradePanel::PlayEffect() {
  // Counts each call, even when the row, prefab or root is missing and nothing appears.
  ++mEffectsPlayed;
  auto* effects = ProtoManager::Instance().getProto<UIEffectConfig>();
  const config::ui_effect_config* row = effects ? effects->getEffect(kLevelUpEffect) : nullptr;
  auto* prefab = row ? engine::Resources::Load<engine::GameObject>(row->effecturl()) : nullptr;
  if (!prefab || !_effectRoot) return;
  // One effect at a time: a new level-up replaces the one still playing.
  if (mEffectObj) engine::Object::Destroy(mEffectObj.get());
  engine::GameObject* effect = engine::Instantiate(prefab, _effectRoot.get());
  mEffectObj = effect;
  // The local transform is reset so that the effect sits exactly on its root, whatever offset,
  // scale or rotation the prefab carries.
  effect->transform()->set_localPosition(engine::Vector3::zero());
  effect->transform()->set_localScale(engine::Vector3::one());
  effect->transform()->set_localRotation(engine::Quaternion::identity());
}

// Fills the panel for one record, does nothing when id and level are unchanged, and stops early
// when a config row is missing.
void XinjiUpgradePanel::setData(int xinjiId, int currentLevel, int index) {
  if (xinjiId == mXinjiId && currentLevel == mXinjiLvl) return;
  // Must run before the fields below are overwritten, since it compares with the previous record.
  // The effect needs the same id, the same slot and a higher level: going from level 3 to 4 in
  // slot 2 plays it, but moving from slot 1 to a higher xinji in slot 2 does not.
  if (xinjiId == mXinjiId && index == mXinjiIndex && currentLevel > mXinjiLvl) PlayEffect();
  mXinjiIndex = index;
  mXinjiId = xinjiId;
  mXinjiLvl = currentLevel;
  const ItemConfigData* item = ItemRow(xinjiId);
  if (!item) return;
  SetText(_description, item->ItemDescription());
  hero::SetAtlasIcon(_xinjiTex.get(), mXinjiTexPath, item->ItemRes);
  SetText(_xinjiName, ConstDefine::GetColoredString(item->ItemName, item->ItemColor));
  SetText(_levelCurrent, LanguageUtil::Get("Xinji_Level_Current", std::vector<std::string>{std::to_string(currentLevel)}));
  SetText(_levelNext, LanguageUtil::Get("Xinji_Level_Next", std::vector<std::string>{std::to_string(currentLevel + 1)}));
  const XinjiLevelData* cur = LevelRow(xinjiId, currentLevel);
  const XinjiLevelData* next = LevelRow(xinjiId, currentLevel + 1);
  if (!cur) return;
  // At the highest level there is no next row, so the group around the next-level label is hidden.
  if (_levelNext && _levelNext->transform()->parent())
    _levelNext->transform()->parent()->gameObject()->SetActive(next != nullptr);
  // With a next level the current group moves left to leave room for it; alone it sits at the
  // origin of its parent.
  if (_levelCurrent && _levelCurrent->transform()->parent())
    _levelCurrent->transform()->parent()->set_localPosition({next ? -134.0f : 0.0f, 0, 0});
  std::string curText, nextText;
  float labelX = 0;
  if (cur->isSkill) {
    // The skill text comes from the current row for both labels; only the values put into it
    // differ between the current and the next level.
    const config::xinji_skill_config* skill = SkillRow(cur->XinjiSkillId);
    if (!skill) return;
    curText = LanguageUtil::Get(
        "Common_Color", std::vector<std::string>{"fbf7d0", textutil::Format(skill->skilldescript(), SkillValues(cur))});
    if (next)
      nextText = LanguageUtil::Get(
          "Common_Color", std::vector<std::string>{"42df28", textutil::Format(skill->skilldescript(), SkillValues(next))});
    labelX = -90;
  } else {
    // As with skills, the name and the percent flag of the current row's property serve both
    // levels.
    const ProperityConfigData* prop = PropertyRow(cur->XinjiValueType);
    if (!prop) return;
    const bool percent = prop->properityPercentage == 1;
    curText = LanguageUtil::Get("Xinji_Property_Current",
                                std::vector<std::string>{prop->properityName, calcValue(percent, cur->XinjiValue)});
    if (next)
      nextText = LanguageUtil::Get("Xinji_Property_Next",
                                   std::vector<std::string>{prop->properityName, calcValue(percent, next->XinjiValue)});
    labelX = -80;
  }
  SetText(_descriptionCurrent, curText);
  if (next) SetText(_descriptionNext, nextText);
  for (auto* l : {&_descriptionCurrent, &_descriptionNext}) {
    if (!*l) continue;
    // Only x depends on the kind of text, -90 for a skill and -80 for a property; y and z stay as
    // the layout set them.
    engine::Vector3 p = (*l)->transform()->localPosition();
    (*l)->transform()->set_localPosition({labelX, p.y, p.z});
  }
  // XinjiExp is a running total per level, so the cost of a step is the difference of two rows:
  // totals of 300 and 450 make a step of 150. At the highest level the cost is 0.
  mConsume = next ? next->XinjiExp - cur->XinjiExp : 0;
  // The card shows the same item for every xinji, so it is made once and kept. If creation fails,
  // mConsumeCard stays null and the next fill tries again.
  if (!mConsumeCard && _consumeIconRoot) {
    if (CardBase* card = CardCreater::CreateCard(0, XinjiPopup::kXinjiExpItem, XinjiPopup::kXinjiExpItem)) {
      card->transform()->SetParent(_consumeIconRoot.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      SetText(_consumeName, card->CardName());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
      // The tip belongs to the icon root and its item id is a constant, so the callback captures
      // nothing and needs no update when the record changes.
      TipManager::RegisterTipEvent(_consumeIconRoot->gameObject(), [] { return XinjiPopup::kXinjiExpItem; });
      mConsumeCard = card;
    }
  }
  // The amount owned is red when it is below the cost and green otherwise. At the highest level a
  // dash replaces the cost.
  const int have = PlayerData::Instance().xinjiExp;
  SetText(_consume, LanguageUtil::Get("XinjiPopup_UpgradeConsume",
                                      std::vector<std::string>{have < mConsume ? "ff0000" : "00980b", std::to_string(have),
                                                               next ? std::to_string(mConsume) : "-"}));
}

// Resetting id and level to 0 matters for the next setData: a real record then differs from the
// stored one, so the panel is refilled, and the level-up effect does not play because the ids
// differ.
void XinjiUpgradePanel::showEmpty(int index) {
  mXinjiIndex = index;
  mXinjiId = 0;
  mXinjiLvl = 0;
  mConsume = 0;
  hero::SetAtlasIcon(_xinjiTex.get(), mXinjiTexPath, "");
  if (_xinjiTex) _xinjiTex->set_material(nullptr);
  SetText(_xinjiName, LanguageUtil::Get("XinjiPopup_EmptySlot"));
  for (auto* l : {&_description, &_levelCurrent, &_descriptionCurrent, &_descriptionNext}) SetText(*l, "");
  // Same layout as for the highest level in setData: the next-level group is hidden and the
  // current one moves to the origin.
  if (_levelNext && _levelNext->transform()->parent()) _levelNext->transform()->parent()->gameObject()->SetActive(false);
  if (_levelCurrent && _levelCurrent->transform()->parent())
    _levelCurrent->transform()->parent()->set_localPosition(engine::Vector3::zero());
  SetText(_consume, LanguageUtil::Get("XinjiPopup_UpgradeConsume",
                                      std::vector<std::string>{"00980b", std::to_string(PlayerData::Instance().xinjiExp), "-"}));
}

void XinjiUpgradePanel::OnDestroy() {
  // The path is non-empty only after an icon was set, so an unused panel releases nothing.
  if (!mXinjiTexPath.empty() && IconAtlas::isInstance()) IconAtlas::Instance().releaseItem(mXinjiTexPath);
}

// ---- XinjiChangePanel

XinjiChangePanel::XinjiChangePanel(const XinjiChangePanel& o)
    : MonoBase(o), _currentXinjiTex2(o._currentXinjiTex2), _targetXinjiTex(o._targetXinjiTex), _hasTarget(o._hasTarget),
      _noTarget(o._noTarget), _currentDescription2(o._currentDescription2), _targetDescription(o._targetDescription),
      _currentName2(o._currentName2), _targetName(o._targetName), _XjStoneCount(o._XjStoneCount),
      _SXjStoneCount(o._SXjStoneCount) {}

void XinjiChangePanel::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_currentXinjiTex2);
  v.Visit(_targetXinjiTex);
  v.Visit(_hasTarget);
  v.Visit(_noTarget);
  for (auto* r : {&_currentDescription2, &_targetDescription, &_currentName2, &_targetName, &_XjStoneCount,
                  &_SXjStoneCount})
    v.Visit(*r);
}

std::string XinjiChangePanel::calcValue(bool isPercent, int value) { return XinjiUpgradePanel::calcValue(isPercent, value); }

// Shows how many of each stone the pack holds against the one that is needed: with three in the
// pack the text gets "3" and "1". The count turns red when there are none.
void XinjiChangePanel::setCalXinjiStone() {
  auto show = [](const engine::Ref<uikit::UILabel>& label, int id) {
    if (!label) return;
    const int n = PackData::Instance().GetPropNumById(id);
    label->set_text(LanguageUtil::Get("Common_Num1OfNum2", std::vector<std::string>{std::to_string(n), "1"}));
    label->set_color(n <= 0 ? engine::Color(1, 0, 0, 1) : engine::Color(0, 0, 0, 1));
  };
  show(_XjStoneCount, mXinjiStoneID);
  show(_SXjStoneCount, mSXinjiStoneID);
}

// Gives an empty string when the skill or property row is missing, so the label is cleared rather
// than left with old text.
std::string XinjiChangePanel::getDescription(const XinjiLevelData& data) {
  if (data.isSkill) {
    const config::xinji_skill_config* skill = SkillRow(data.XinjiSkillId);
    if (!skill) return {};
    return LanguageUtil::Get("Xinji_Type_Skill", std::vector<std::string>{
                                                     skill->skilltype(), textutil::Format(skill->skilldescript(), SkillValues(&data))});
  }
  const ProperityConfigData* prop = PropertyRow(data.XinjiValueType);
  if (!prop) return {};
  return LanguageUtil::Get("Xinji_Type_Property",
                           std::vector<std::string>{prop->properityName, calcValue(prop->properityPercentage == 1, data.XinjiValue)});
}

// Looks for the target's row whose experience compares with that of the current xinji, starting
// from the same level. Returns null only when the target has no row at that level or at any level
// below it down to 1.
const XinjiLevelData* XinjiChangePanel::getTargetLevel(int exp, int level, int targetId) {
  const XinjiLevelData* r = nullptr;
  int at = level;
  // The target may have fewer levels, so the search goes down to the first row that exists. From
  // level 5 with rows up to 3 it tries 5, 4 and 3.
  for (; at >= 1 && !r; --at) r = LevelRow(targetId, at);
  if (!r) return nullptr;
  // The loop has already counted one below the row it found, so the level is taken back from the
  // row itself.
  at = r->XinjiLevel;
  if (r->XinjiExp == exp) return r;
  // The direction is fixed once, by the first comparison. A row with too little experience sends
  // the search up, one with too much sends it down.
  const bool up = r->XinjiExp < exp;
  for (;;) {
    at += up ? 1 : -1;
    // Level 0 or a missing row ends the walk, and the last row found is the result.
    const XinjiLevelData* n = at >= 1 ? LevelRow(targetId, at) : nullptr;
    if (!n || n->XinjiExp == exp) return r;
    r = n;
    // Stops at the first row beyond the wanted experience: for 500, with rows of 300, 450 and 600
    // and a start at 300, the walk goes up and returns the 600 row.
    if ((up && n->XinjiExp > exp) || (!up && n->XinjiExp < exp)) return r;
  }
}

void XinjiChangePanel::setData(int xinjiId, int level, int targetId, int) {
  // Runs before the unchanged check, because the stone counts in the pack can change while the
  // record and target stay the same.
  setCalXinjiStone();
  // A call without a target is never skipped, so the panel is filled again each time it has none.
  if (xinjiId == mXinjiId && level == mXinjiLevel && targetId == mTargetId && targetId != 0) return;
  mXinjiId = xinjiId;
  mXinjiLevel = level;
  mTargetId = targetId;
  // The two conditions are opposites, so exactly one of the two groups is visible.
  if (_noTarget) _noTarget->SetActive(targetId < 1);
  if (_hasTarget) _hasTarget->SetActive(targetId > 0);
  const ItemConfigData* item = ItemRow(xinjiId);
  if (!item) return;
  hero::SetAtlasIcon(_currentXinjiTex2.get(), mXinjiTexPath, item->ItemRes);
  SetText(_currentName2, ConstDefine::GetColoredString(item->ItemName, item->ItemColor));
  const XinjiLevelData* cfg = LevelRow(xinjiId, level);
  if (!cfg) return;
  SetText(_currentDescription2, getDescription(*cfg));
  if (targetId <= 0) return;
  const ItemConfigData* target = ItemRow(targetId);
  if (!target) return;
  SetText(_targetName, ConstDefine::GetColoredString(target->ItemName, target->ItemColor));
  hero::SetAtlasIcon(_targetXinjiTex.get(), mTargetTexPath, target->ItemRes);
  // The target is described at the level that matches the current experience, not at the level
  // number of the current xinji.
  const XinjiLevelData* t = getTargetLevel(cfg->XinjiExp, cfg->XinjiLevel, targetId);
  if (!t) return;
  SetText(_targetDescription, getDescription(*t));
}

void XinjiChangePanel::OnDestroy() {
  // One check covers both icons: without an atlas there is nothing left to release them to.
  if (!IconAtlas::isInstance()) return;
  if (!mXinjiTexPath.empty()) IconAtlas::Instance().releaseItem(mXinjiTexPath);
  if (!mTargetTexPath.empty()) IconAtlas::Instance().releaseItem(mTargetTexPath);
}

// ---- XinjiPopup

XinjiPopup::XinjiPopup(const XinjiPopup& o)
    : PanelBase(o), IMsgHandler(o), _tabUpgrade(o._tabUpgrade), _tabChange(o._tabChange), _leftArrow(o._leftArrow),
      _rightArrow(o._rightArrow), _btnUpgrade(o._btnUpgrade), _btnReplace(o._btnReplace), _btnChange(o._btnChange),
      _btnHardChange(o._btnHardChange), _backgroundTex(o._backgroundTex), _moneyBarParent(o._moneyBarParent),
      _frameRoot(o._frameRoot), _upgradePanel(o._upgradePanel), _changePanel(o._changePanel), _items(o._items),
      _XilainSelectIcon(o._XilainSelectIcon) {}

// MsgManager is given a plain pointer to this popup. Removing it here as well as in OnDestroy
// covers a popup that is freed without OnDestroy having run.
XinjiPopup::~XinjiPopup() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

// The base class reports its own references first. player is included because onPlayMoveAnimation
// creates it at run time and keeps it for later runs.
void XinjiPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_tabUpgrade, &_tabChange, &_leftArrow, &_rightArrow, &_btnUpgrade, &_btnReplace, &_btnChange,
                  &_btnHardChange, &_XilainSelectIcon})
    v.Visit(*r);
  v.Visit(_backgroundTex);
  v.Visit(_moneyBarParent);
  v.Visit(_frameRoot);
  v.Visit(_upgradePanel);
  v.Visit(_changePanel);
  for (auto& i : _items) v.Visit(i);
  v.Visit(player);
}

void XinjiPopup::Start() {
  uikit::OnClick(_tabChange.get(), this, [](XinjiPopup* p) { p->SetIndex(TabIndex::Change); });
  uikit::OnClick(_tabUpgrade.get(), this, [](XinjiPopup* p) { p->SetIndex(TabIndex::Upgrade); });
  uikit::OnClick(_leftArrow.get(), this, [](XinjiPopup* p) { p->onIndexChange(-1); });
  uikit::OnClick(_rightArrow.get(), this, [](XinjiPopup* p) { p->onIndexChange(1); });
  uikit::OnClick(_btnUpgrade.get(), this, &XinjiPopup::onUpgrade);
  uikit::OnClick(_btnReplace.get(), this, &XinjiPopup::onReplace);
  uikit::OnClick(_btnChange.get(), this, [](XinjiPopup* p) { p->onChange(module_xinji::E_XILIAN_TYPE_COMMON); });
  uikit::OnClick(_btnHardChange.get(), this,
                 [](XinjiPopup* p) { p->onChange(module_xinji::E_XILIAN_TYPE_HIGH_GRADE); });
  if (_frameRoot) {
    if (ScrollFrame* frame = ScrollFrame::Create(_frameRoot.get())) {
      frame->ResizeHeight(760);
      if (frame->m_btnClose) frame->m_btnClose->transform()->set_localPosition({250, 380, 0});
      frame->OnButtonCloseClick(engine::Bind(this, [](XinjiPopup* self) { self->onBackKey(); }));
      frame->SetTitleKey("XinjiPopup_Upgrade");
    }
  }
  PanelBase::Start();
  for (int id : {MsgID::UPDATE_ROLE_BASE_INFO, MsgID::ON_SERVER_ERROR, MsgID::XINJI_CHANGE_NOTIFY,
                 MsgID::XINJI_REPLACE_NOTIFY})
    MsgManager::Instance().AddMsgHandler(id, this);
  // The radio buttons are set from mIndex so that the marked tab agrees with the panel on show.
  auto check = [](const engine::Ref<engine::GameObject>& go, bool on) {
    if (auto* radio = go ? go->GetComponent<UIRadioButton>() : nullptr) radio->set_isChecked(on);
  };
  check(_tabChange, mIndex == TabIndex::Change);
  check(_tabUpgrade, mIndex == TabIndex::Upgrade);
  auto* backgrounds = ProtoManager::Instance().getProto<BackgroundTexConfig>();
  const std::string path = backgrounds ? backgrounds->GetTexPath(kBackground) : std::string();
  // The load can finish after the popup is gone, so the callback holds a Ref that it can test
  // instead of a bare this.
  engine::Ref<XinjiPopup> self(this);
  if (!path.empty())
    TextureLoader::Load<int>(
        path,
        [self](engine::Texture2D* tex, int p) {
          // a texture that comes after the popup is gone is released
          if (self) {
            self->onLoaded(tex, p);
          } else if (tex) {
            TextureLoader::Unload(tex);
          }
        },
        0);
}

// Takes over the texture: it either goes to the background, from where OnDestroy unloads it, or is
// unloaded here when there is nothing left to show it on.
void XinjiPopup::onLoaded(engine::Texture2D* tex, int) {
  if (!tex) return;
  if (mDestroy || !_backgroundTex) {
    TextureLoader::Unload(tex);
    return;
  }
  _backgroundTex->set_mainTexture(tex);
  // Shows only the middle of the texture, from 0.03 to 0.97 across and from 0.16 to 0.84 in
  // height.
  _backgroundTex->set_uvRect(engine::Rect(0.03f, 0.16f, 0.94f, 0.68f));
}

// Hero and slot must be stored before SetIndex, because it calls setData, which looks up the
// record by both.
void XinjiPopup::initialize(const BundlePtr& bundle) {
  mHeroPos = bundle ? bundle->getValue<int>("HeroPos") : 0;
  mXinjiIndex = bundle ? bundle->getValue<int>("XinjiIndex") : 0;
  // Slots count from 1, so a missing bundle or a smaller value selects the first one.
  if (mXinjiIndex < 1) mXinjiIndex = 1;
  // contains tells an absent key from a stored value; without the key the popup opens on Upgrade.
  const TabIndex tab =
      bundle && bundle->contains("TabIndex") ? static_cast<TabIndex>(bundle->getValue<int>("TabIndex")) : TabIndex::Upgrade;
  SetIndex(tab);
  setNavigation();
}

// Choosing the current tab again does nothing. Change is answered with a toast and leaves the
// current tab in place.
void XinjiPopup::SetIndex(TabIndex index) {
  if (index == mIndex) return;
  if (index == TabIndex::Change) {
    ToastText(LanguageUtil::Get("Common_Unopened"), 0.8f);
    return;
  }
  // Set before setData, which decides by mIndex which panel to fill.
  mIndex = index;
  setData(true);
  Scale(_changePanel ? engine::Ref<engine::GameObject>(_changePanel->gameObject()) : nullptr,
        mIndex == TabIndex::Change ? 1.0f : 0.0f);
  Scale(_upgradePanel ? engine::Ref<engine::GameObject>(_upgradePanel->gameObject()) : nullptr,
        mIndex == TabIndex::Upgrade ? 1.0f : 0.0f);
}

// Turns a slot number, counted from 1, into a position in the record list, counted from 0. With
// two records, slot 2 gives the second and slot 3 gives null. The pointer leads into the player
// data, so callers ask again on each use instead of keeping it.
const module_xinji::PBClientXinji* XinjiPopup::Slot(int index) const {
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mHeroPos);
  // The list may hold fewer records than there are slots: the rest are empty.
  if (!h || index < 1 || index > h->xinji().xinji_size()) return nullptr;
  return &h->xinji().xinji(index - 1);
}

// Counts the open slots anew and refreshes each item. Without a hero the level counts as 0, and
// without the unlock table all slots are locked.
void XinjiPopup::setNavigation() {
  mUnlockNum = 0;
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mHeroPos);
  const int level = h ? h->base_info().hero_level() : 0;
  auto* unlocks = ProtoManager::Instance().getProto<XinjiUnlockConfig>();
  for (size_t i = 0; i < _items.size(); ++i) {
    if (!_items[i]) continue;
    const int slot = static_cast<int>(i) + 1;
    const bool open = unlocks && level >= unlocks->getXinjiUnlockLevel(slot);
    // checkXinjiIndex uses this count as the highest slot that can be reached, which relies on
    // slots opening in order. At hero level 30, unlock levels of 10, 20 and 40 give 2.
    if (open) ++mUnlockNum;
    const module_xinji::PBClientXinji* rec = Slot(slot);
    _items[i]->setStatus(rec ? rec->xinji_id() : 0, open, slot, engine::Bind(this, &XinjiPopup::onItemClick));
  }
}

// Hiding the arrows at both ends is what keeps onIndexChange in range. With three open slots, slot
// 3 has only the left arrow and slot 1 only the right one.
void XinjiPopup::checkXinjiIndex() {
  if (_rightArrow) _rightArrow->SetActive(mXinjiIndex < mUnlockNum);
  if (_leftArrow) _leftArrow->SetActive(mXinjiIndex > 1);
}

// Refreshes the arrows, the active panel and the slot items. isChangeTab matters only on the
// Change tab, where the panel is filled from the hero record on a tab switch but not on a mere
// change of slot.
void XinjiPopup::setData(bool isChangeTab) {
  checkXinjiIndex();
  const module_xinji::PBClientXinji* cur = Slot(mXinjiIndex);
  const module_hero::PBHero* h = PlayerData::Instance().getHeroPkgInfoAt(mHeroPos);
  if (mIndex == TabIndex::Upgrade && cur) {
    if (_upgradePanel) _upgradePanel->setData(cur->xinji_id(), cur->xinji_lvl(), mXinjiIndex);
    if (_XilainSelectIcon) _XilainSelectIcon->SetActive(false);
    for (size_t i = 0; i < _items.size(); ++i) {
      if (!_items[i]) continue;
      // The tab is passed to each item because its OnClick uses it to decide whether clicks count.
      _items[i]->set_TabIndex(TabIndex::Upgrade);
      _items[i]->setSelect(static_cast<int>(i) + 1 == mXinjiIndex);
    }
    return;
  }
  if (mIndex == TabIndex::Upgrade) {
    // An open slot without a record: shown as empty, with nothing to raise.
    if (_upgradePanel) _upgradePanel->showEmpty(mXinjiIndex);
    if (_XilainSelectIcon) _XilainSelectIcon->SetActive(false);
    for (size_t i = 0; i < _items.size(); ++i) {
      if (!_items[i]) continue;
      _items[i]->set_TabIndex(TabIndex::Upgrade);
      _items[i]->setSelect(static_cast<int>(i) + 1 == mXinjiIndex);
    }
    return;
  }
  // The target comes from the hero record, so a change result that is already stored there is
  // shown when the tab opens.
  if (isChangeTab && cur && _changePanel && h)
    _changePanel->setData(cur->xinji_id(), cur->xinji_lvl(), h->xinji().xilian_xinji_id(), h->xinji().xilian_xinji_pos());
  if (_XilainSelectIcon) _XilainSelectIcon->SetActive(h && h->xinji().xilian_xinji_id() > 0);
  for (auto& item : _items) {
    if (!item) continue;
    item->set_TabIndex(TabIndex::Change);
    // On the Change tab no slot is highlighted; the separate select icon marks the slots instead.
    item->setSelect(false);
  }
}

void XinjiPopup::onItemClick(XinjiNavigationItem* item) {
  if (!item) return;
  if (!item->IsOpen()) {
    // The toast data is made on the first click on a locked slot and reused after that.
    if (!mLockToastData) mLockToastData = std::make_shared<ToastData>(LanguageUtil::Get("Xinji_Navigation_Lock"), 1.0f);
    PanelManager::Instance().ShowToast(mLockToastData);
    return;
  }
  // Clicking the slot already shown needs no refresh.
  if (item->XinjiIndex() == mXinjiIndex) return;
  mXinjiIndex = item->XinjiIndex();
  setData(false);
}

// Blocked while a request is pending, so the shown slot stays the one that was sent. The step is
// not limited here; the arrows' visibility does that.
void XinjiPopup::onIndexChange(int step) {
  if (!mBtnStatus) return;
  mXinjiIndex += step;
  setData(false);
}

// Admits one request at a time: the first caller gets true and later ones get false until a
// handled message or the end of the move animation sets mBtnStatus again.
bool XinjiPopup::TakeLock() {
  if (!mBtnStatus) return false;
  mBtnStatus = false;
  return true;
}

void XinjiPopup::onUpgrade(engine::GameObject*) {
  // Only tests the lock. The exits below send no request, so no reply would come to free a lock
  // taken this early.
  if (!mBtnStatus) return;
  if (!Slot(mXinjiIndex)) return;  // an empty slot has nothing to raise
  const int cost = _upgradePanel ? _upgradePanel->Consume() : 0;
  // With too little experience, the player is sent to a popup for collecting the item, which
  // receives the full cost, and this popup closes.
  if (PlayerData::Instance().xinjiExp < cost) {
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("item_id", kXinjiExpItem);
    bundle->setValue("max", cost);
    PanelManager::Instance().ShowPopup("panels/ItemCollectPopup", bundle);
    onBackKey();
    return;
  }
  TakeLock();
  Request().XinjiUpgrade(mHeroPos, mXinjiIndex);
}

void XinjiPopup::onChange(int type) {
  if (!TakeLock()) return;
  Request().XinjiChange(mHeroPos, mXinjiIndex, type);
}

void XinjiPopup::onReplace(engine::GameObject*) {
  if (!TakeLock()) return;
  Request().XinjiReplace(mHeroPos, mXinjiIndex);
}

// Each handled message frees the buttons, since it marks the end of a pending request.
void XinjiPopup::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    // After an error the data is unchanged, so only the buttons are freed.
    case MsgID::ON_SERVER_ERROR: mBtnStatus = true; break;
    case MsgID::UPDATE_ROLE_BASE_INFO:
      mBtnStatus = true;
      // Must come before setData, because the new hero level can open slots and the right arrow
      // depends on that count.
      setNavigation();
      setData(false);
      break;
    case MsgID::XINJI_CHANGE_NOTIFY: {
      mBtnStatus = true;
      // Slot and target are kept in fields because onAnimationFinish shows them again later.
      mXlIndex = bundle ? bundle->getValue<int>("index") : 0;
      mTargetId = bundle ? bundle->getValue<int>("targetId") : 0;
      const module_xinji::PBClientXinji* cur = Slot(mXlIndex);
      if (!cur) {
        engine::Debug::LogError("can not find xinji by index : " + std::to_string(mXlIndex));
        break;
      }
      if (_changePanel) _changePanel->setData(cur->xinji_id(), cur->xinji_lvl(), mTargetId);
      break;
    }
    case MsgID::XINJI_REPLACE_NOTIFY: {
      mBtnStatus = true;
      if (_XilainSelectIcon) _XilainSelectIcon->SetActive(false);
      // After a replacement the panel is filled with target 0, which brings up its group for
      // having no target.
      if (const module_xinji::PBClientXinji* cur = Slot(mXinjiIndex); cur && _changePanel)
        _changePanel->setData(cur->xinji_id(), cur->xinji_lvl(), 0);
      break;
    }
    default: break;
  }
}

// Moves the select icon along the slots, one slot per 0.1 seconds, dice times. With five items and
// a dice of 8 it starts on the first and ends at index 3, since 8 % 5 is 3. The buttons stay
// blocked until onAnimationFinish.
void XinjiPopup::onPlayMoveAnimation(int dice) {
  mBtnStatus = false;
  if (!_XilainSelectIcon) return;
  _XilainSelectIcon->SetActive(true);
  mXilianIndex = 0;
  // The player is created once; stop ends a run that is still going before the icon returns to the
  // first slot.
  if (!player) player = ActionPlayer::Get(_XilainSelectIcon.get());
  player->stop();
  if (!_items.empty() && _items[0]) _XilainSelectIcon->transform()->set_localPosition(_items[0]->transform()->localPosition());
  player->registerFunction("complete",
                           ActionFunctions::CallFuncDelegate(engine::Bind(this, &XinjiPopup::onMoveComplete)));
  // The script asks for t by name after this method has returned, so dice is captured by value.
  // Other names give NaN.
  player->variableGetterFunction = [dice](const std::string& name) -> double {
    return name == "t" ? static_cast<double>(dice) : std::numeric_limits<double>::quiet_NaN();
  };
  player->playAction("Repeat(t,Sequence(Delay(0.1),CallFunc(complete)))",
                     engine::Bind(this, &XinjiPopup::onAnimationFinish));
}

// Called once per repeat. The index wraps round, so with five items index 4 is followed by 0. A
// null item still counts as a step, but the icon stays where it was.
void XinjiPopup::onMoveComplete() {
  if (_items.empty()) return;
  mXilianIndex = (mXilianIndex + 1) % static_cast<int>(_items.size());
  if (_XilainSelectIcon && _items[static_cast<size_t>(mXilianIndex)])
    _XilainSelectIcon->transform()->set_localPosition(_items[static_cast<size_t>(mXilianIndex)]->transform()->localPosition());
}

void XinjiPopup::onAnimationFinish(ActionPlayer*) {
  mBtnStatus = true;
  // The change panel is filled only if its tab is still the current one when the animation ends.
  if (mIndex != TabIndex::Change) return;
  const module_xinji::PBClientXinji* cur = Slot(mXlIndex);
  if (!cur) {
    engine::Debug::LogError("can not find xinji by index : " + std::to_string(mXlIndex));
    return;
  }
  if (_changePanel) _changePanel->setData(cur->xinji_id(), cur->xinji_lvl(), mTargetId);
}

// The common way out, used by the close button of the frame and by onUpgrade when experience is
// short.
bool XinjiPopup::onBackKey() {
  PanelManager::Instance().ClosePopup(gameObject());
  return true;
}

void XinjiPopup::OnDestroy() {
  // Tells onLoaded to unload a texture that arrives from now on instead of showing it.
  mDestroy = true;
  if (_backgroundTex)
    if (auto* t = dynamic_cast<engine::Texture2D*>(_backgroundTex->mainTexture())) TextureLoader::Unload(t);
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}
