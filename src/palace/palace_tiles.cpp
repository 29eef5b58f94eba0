/*
 * Draws the rooms of the own and the visited player, with beans for the progress of a run and
 * markers on robbed periods. setData hides the state parts, then shows those that fit the palace;
 * Update advances a run each frame and redraws about once a second. Both tiles draw through
 * DrawBeans, which hands the beans and the marker records to palace_beans::Show. setData clears
 * those records first, so a tile can change to another palace.
 */
#include "palace/palace_tiles.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "uikit/optional_parts.h"

namespace palace_beans {

// Periods count from 1 and lie 55 units apart around the centre: 1 gives -110, 3 gives 0, 4 gives
// 55 and 5 gives 110. Other values fall back to the centre.
engine::Vector3 GetXinjiRobedSpiritTransform(int32_t iIndex) {
  if (iIndex < 1 || iIndex > 5) return {0, 0, 0};
  return {-110.0f + 55.0f * static_cast<float>(iIndex - 1), 0, 0};
}

namespace {
uikit::UISprite* BeanSprite(engine::GameObject* bean) { return bean ? bean->GetComponent<uikit::UISprite>() : nullptr; }
}  // namespace

// Fills the beans by time and then empties the robbed ones; the order matters because the fill
// ignores robberies. Repeated calls are expected: record notes which periods have a marker, so one
// is made once and stays until Clear.
void Show(const Parts& parts, int32_t periods, int32_t robbed, int32_t elapsed, int32_t total,
          std::map<int32_t, engine::Ref<engine::GameObject>>& record, std::vector<engine::Ref<engine::GameObject>>& made) {
  // The casts avoid an integer division, which would give 0 until the run is over. A total of 0
  // leaves the beans empty.
  const float ratio = total > 0 ? static_cast<float>(elapsed) / static_cast<float>(total) : 0.0f;
  // Bean k covers a fifth of the run from 0.2 * k on. At ratio 0.5 beans 0 and 1 clamp to 1, bean
  // 2 gets (0.5 - 0.4) / 0.2 = 0.5, and beans 3 and 4 clamp to 0.
  for (size_t k = 0; k < parts.beans.size(); ++k)
    if (uikit::UISprite* s = BeanSprite(parts.beans[k]))
      s->set_fillAmount(std::clamp((ratio - 0.2f * static_cast<float>(k)) / 0.2f, 0.0f, 1.0f));
  for (int32_t n = 0; n < robbed; ++n) {
    // Robberies fall on the latest periods. With 4 periods and 2 robbed, index takes 2 and 3, so
    // periods 3 and 4 get markers and lose their fill.
    const int32_t index = periods - robbed + n;
    const int32_t period = index + 1;
    if (!record.count(period) && parts.robedIcon && parts.bar) {
      engine::GameObject* marker = engine::Instantiate(parts.robedIcon, parts.bar->transform());
      marker->transform()->set_localScale(engine::Vector3::one());
      marker->transform()->set_localPosition(GetXinjiRobedSpiritTransform(period));
      marker->SetActive(true);
      record[period] = marker;
      made.emplace_back(marker);
    }
    // More robberies than periods make index negative, so its sign is tested before the cast to
    // size_t, which would turn it into a huge number.
    if (index >= 0 && index <= 4 && static_cast<size_t>(index) < parts.beans.size())
      if (uikit::UISprite* s = BeanSprite(parts.beans[static_cast<size_t>(index)])) s->set_fillAmount(0);
  }
}

// Both containers are emptied together: a period left in record would keep Show from making its
// marker again.
void Clear(std::map<int32_t, engine::Ref<engine::GameObject>>& record, std::vector<engine::Ref<engine::GameObject>>& made) {
  for (auto& go : made)
    if (go) engine::Object::Destroy(go.get());
  made.clear();
  record.clear();
}

}  // namespace palace_beans

namespace {
using uikit::optional_parts::Show;
const config::DBPalaceItem* RowOf(int32_t heroId) {
  PalaceNewConfig* t = ProtoManager::Instance().getProto<PalaceNewConfig>();
  return t && heroId != 0 ? t->GetPalaceItem(heroId) : nullptr;
}
using config_tables::NaughtyRow;
C_PSTarget& Target() { return CPalaceStruggleManager::Instance().TargetPlayer(); }
bool Special() { return Target().PlayerInfo.m_TargetType == module_palace::E_TARGET_TYPE_SPECIAL_NPC; }
}  // namespace

// ---- PalaceTileBase

void PalaceTileBase::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&_palaceInfoParent, &_PalaceTitle, &_FlagCouldBeOpen, &_BeenLocked, &_produceCondition,
                  &produceProcessBar, &_robedIcon, &_haremFaceRoot})
    v.Visit(*r);
  v.Visit(_labelPalaceName);
  v.Visit(_labelUnlockCondition);
  v.Visit(_haremFaceIcon);
  v.VisitAll(produceXinjiDou);
}

// Ids outside 1 to 5 leave the label as it was. Room 3 reads the key Palace3_nest_unlock_conditin,
// whose spelling has to match the language table.
void PalaceTileBase::ShowUnlockCondition(int32_t iRoomId) {
  if (iRoomId < 1 || iRoomId > 5 || !_labelUnlockCondition) return;
  _labelUnlockCondition->set_text(LanguageUtil::Get("Palace" + std::to_string(iRoomId) + "_nest_unlock_conditin"));
}

// A resident without a table row keeps the sprite shown before.
void PalaceTileBase::LoadHaremFaceAnim() {
  if (!m_CurrPalace || !_haremFaceIcon) return;
  if (const config::DBPalaceItem* row = RowOf(m_CurrPalace->IdentityAndProduceInfo().m_iHaremID))
    _haremFaceIcon->set_spriteName(row->ifaceiconname());
}

void PalaceTileBase::ClearGameobjects() {
  palace_beans::Clear(m_dRobedIconRecord, m_InstGoList);
  engine::Resources::UnloadUnusedAssets();
}

// Reads the run's total time on every draw; without a palace it is 0 and the beans stay empty. The
// bar itself is kept full, since the beans show the progress.
void PalaceTileBase::DrawBeans(int32_t periods, int32_t robbed, int32_t elapsed) {
  m_iTotalProduceTimeLength = m_CurrPalace ? m_CurrPalace->GetProduceTimeLengthFromConfigure() : 0;
  if (produceProcessBar)
    if (auto* bar = produceProcessBar->GetComponent<uikit::UISprite>()) bar->set_fillAmount(1.0f);
  palace_beans::Parts parts;
  for (auto& b : produceXinjiDou) parts.beans.push_back(b.get());
  parts.bar = produceProcessBar.get();
  parts.robedIcon = _robedIcon.get();
  palace_beans::Show(parts, periods, robbed, elapsed, m_iTotalProduceTimeLength, m_dRobedIconRecord, m_InstGoList);
}

// ---- RoomInfo

void RoomInfo::VisitRefs(engine::RefVisitor& v) {
  PalaceTileBase::VisitRefs(v);
  v.Visit(produceTimeRoot);
  v.Visit(_leftProduceTime);
}

// Hides the state parts first and then switches on those of the current state, so none remains
// from the palace shown before. A null palace returns ahead of that: the tile keeps its look, and
// Update does nothing for it.
void RoomInfo::setData(CPalace* palace) {
  // Starting at a full second makes the next Update redraw at once.
  m_Timer = 1.0f;
  m_CurrPalace = palace;
  if (!palace) return;
  const C_IdentityAndProduceInfoOfPalace& info = palace->IdentityAndProduceInfo();
  RoomId = info.m_iPalaceID;
  Show(_palaceInfoParent, true);
  for (auto* g : {&_BeenLocked, &_FlagCouldBeOpen, &_produceCondition, &_PalaceTitle}) Show(*g, false);
  ShowUnlockCondition(RoomId);
  Show(_haremFaceRoot, false);
  ClearGameobjects();
  switch (info.m_ePalaceState) {
    case e_Locked: Show(_BeenLocked, true); break;
    case e_CouldBeOpen: Show(_FlagCouldBeOpen, true); break;
    case e_Opened:
      Show(_PalaceTitle, true);
      if (_labelPalaceName) _labelPalaceName->set_text(info.m_sPalaceName);
      Show(_haremFaceRoot, true);
      LoadHaremFaceAnim();
      break;
    case e_InProduce:
    case e_ProduceCmp:
      Show(_PalaceTitle, true);
      if (_labelPalaceName) _labelPalaceName->set_text(info.m_sPalaceName);
      Show(_haremFaceRoot, true);
      Show(_produceCondition, true);
      // The remaining time belongs to a run in progress; a completed one shows its beans without
      // it.
      Show(produceTimeRoot, info.m_ePalaceState == e_InProduce);
      ShowProduceCondition(info.m_iCurrProducePeriodNum, info.m_iCurrBenStolenTimes, info.m_iCurrProduceTimeLength);
      break;
    default: break;
  }
  bDataSetCmpFlag = true;
}

void RoomInfo::InitProduceState() {
  m_iTotalProduceTimeLength = m_CurrPalace ? m_CurrPalace->GetProduceTimeLengthFromConfigure() : 0;
}

// Sets the face again on each redraw, so a resident changed since setData shows up without another
// call.
void RoomInfo::ShowProduceCondition(int32_t periods, int32_t robbed, int32_t elapsed) {
  DrawBeans(periods, robbed, elapsed);
  if (!m_CurrPalace) return;
  const E_PALACE_STATE s = m_CurrPalace->IdentityAndProduceInfo().m_ePalaceState;
  if (s == e_Opened || s == e_InProduce || s == e_ProduceCmp) LoadHaremFaceAnim();
}

// The timer restarts at 0 and drops the excess: with frames of 0.4 s, counted from 0, the redraw
// comes at 1.2 s and the extra 0.2 s is not carried over.
void RoomInfo::Update() {
  if (!m_CurrPalace) return;
  const C_IdentityAndProduceInfoOfPalace& info = m_CurrPalace->IdentityAndProduceInfo();
  if (info.m_ePalaceState == e_InProduce && bDataSetCmpFlag)
    m_CurrPalace->UpdateProduceTime(PlayerData::isInstance() ? PlayerData::Instance().roleId : 0);
  m_Timer += engine::Time::deltaTime();
  if (m_Timer < 1.0f) return;
  if (_leftProduceTime) _leftProduceTime->set_text(info.m_sProduceTimeLengthFormat);
  ShowProduceCondition(info.m_iCurrProducePeriodNum, info.m_iCurrBenStolenTimes, info.m_iCurrProduceTimeLength);
  m_Timer = 0;
}

// ---- TargetRoomInfo

void TargetRoomInfo::VisitRefs(engine::RefVisitor& v) {
  PalaceTileBase::VisitRefs(v);
  v.Visit(_LeftRobNum);
  v.Visit(ShowInteractionRoot);
  v.Visit(BlessedIcon);
  v.Visit(CursedIcon);
  v.Visit(RobedIcon);
  v.Visit(_naughtyDescription);
}

// Follows the same hide-then-show order as RoomInfo::setData, with the trick text and the
// interaction marks among the hidden parts. The progress bar is switched on again because a gold
// room shown earlier in this tile hides it.
void TargetRoomInfo::setData(CPalace* palace, int32_t flag) {
  m_Timer = 1.0f;
  bFlagFrom = flag;
  m_CurrPalace = palace;
  if (!palace) return;
  const C_IdentityAndProduceInfoOfPalace& info = palace->IdentityAndProduceInfo();
  RoomId = info.m_iPalaceID;
  Show(_palaceInfoParent, true);
  for (auto* g : {&_BeenLocked, &_FlagCouldBeOpen, &_produceCondition, &_PalaceTitle, &ShowInteractionRoot, &_haremFaceRoot})
    Show(*g, false);
  if (_naughtyDescription && _naughtyDescription->transform()->parent())
    _naughtyDescription->transform()->parent()->gameObject()->SetActive(false);
  ShowUnlockCondition(RoomId);
  ClearGameobjects();
  Show(produceProcessBar, true);
  const E_PALACE_STATE state = info.m_ePalaceState;
  if (Special() && state != e_Locked && state != e_CouldBeOpen) {
    // A gold room: face and name, no progress.
    Show(_haremFaceRoot, true);
    Show(_produceCondition, true);
    Show(_PalaceTitle, true);
    Show(produceProcessBar, false);
    LoadHaremFaceAnim();
    if (_labelPalaceName) _labelPalaceName->set_text(info.m_sPalaceName);
    // The zeros draw empty beans. The call is needed for the rob line and the interaction marks,
    // which Update does not redraw for a special target.
    ShowProduceCondition(0, 0, 0);
    bDataSetCmpFlag = true;
    return;
  }
  if (state == e_Opened || state == e_InProduce || state == e_ProduceCmp) {
    Show(_PalaceTitle, true);
    const int32_t trick = palace->PalaceIfTnteractedByme().m_bCursedId;
    if (trick >= 1) {
      if (_naughtyDescription && _naughtyDescription->transform()->parent())
        _naughtyDescription->transform()->parent()->gameObject()->SetActive(true);
      const config::naughty_config* row = NaughtyRow(trick);
      if (!row) return;  // the rest waits for a trick the tables know
      if (_naughtyDescription) _naughtyDescription->set_text(row->naughtydes());
    }
    if (_labelPalaceName) _labelPalaceName->set_text(info.m_sPalaceName);
    Show(_haremFaceRoot, true);
    LoadHaremFaceAnim();
    if (state != e_Opened) {
      Show(_produceCondition, true);
      ShowProduceCondition(info.m_iCurrProducePeriodNum, info.m_iCurrBenStolenTimes, info.m_iCurrProduceTimeLength);
    }
  }
  bDataSetCmpFlag = true;
}

void TargetRoomInfo::ShowProduceCondition(int32_t periods, int32_t robbed, int32_t elapsed) {
  DrawBeans(periods, robbed, elapsed);
  ShowRobNum();
  ShowInteractionHistory();
  if (!m_CurrPalace) return;
  const E_PALACE_STATE s = m_CurrPalace->IdentityAndProduceInfo().m_ePalaceState;
  if (s == e_Opened || s == e_InProduce || s == e_ProduceCmp) LoadHaremFaceAnim();
}

// Reads the label itself, so it returns what the last ShowRobNum left there.
std::string TargetRoomInfo::robLine() const { return _LeftRobNum ? _LeftRobNum->text() : std::string(); }

// The first matching case decides: a friend visit speaks of blessing, a special target with drop
// data of its first item, then come robbed by me, shielded, open to robbing and closed. A value
// above 0 is not enough for the open case; the target-wide robbed flag must be unset too.
void TargetRoomInfo::ShowRobNum() {
  if (!_LeftRobNum || !m_CurrPalace) return;
  const C_PSTarget& target = Target();
  const C_IdentityAndProduceInfoOfPalace& info = m_CurrPalace->IdentityAndProduceInfo();
  const bool robbedByMe = m_CurrPalace->PalaceIfTnteractedByme().m_bIfRobedByMe;
  if (bFlagFrom == module_palace::E_PALACE_TARGET_TYPE_FRIEND) {
    _LeftRobNum->set_text(LanguageUtil::Get(target.OnePalaceHasBeenBlessed() ? "Palace_TargetBlessByMe" : "Palace_TargetBless"));
    return;
  }
  if (Special() && info.m_goldPalaceDrop) {
    if (info.m_goldPalaceDrop->props_list_size() == 0) return;
    const auto& first = info.m_goldPalaceDrop->props_list(0);
    const std::vector<std::string> args{ConsumeIcon::getIconName(first.props_info_id()), std::to_string(first.props_num())};
    _LeftRobNum->set_text(LanguageUtil::Get(robbedByMe ? "Palace_HasBeenRobed" : "Palace_CouldRobGold", args));
    return;
  }
  if (robbedByMe)
    _LeftRobNum->set_text(LanguageUtil::Get(
        "Palace_HasBeenRobed", std::vector<std::string>{ConsumeIcon::getIconName(module_props::NUMERICAL_XINJI_EXP),
                                                        std::to_string(target.PlayerInfo.m_iPlunderedGain)}));
  else if (m_CurrPalace->m_bUseShield)
    _LeftRobNum->set_text(LanguageUtil::Get("Palace_TargetAvoid"));
  else if (info.m_iCurrCouldBeenRobXinjiValue > 0 && !target.OnePalaceHasBeenRobed())
    _LeftRobNum->set_text(
        LanguageUtil::Get("Palace_CouldRob", std::vector<std::string>{std::to_string(info.m_iCurrCouldBeenRobXinjiValue)}));
  else
    _LeftRobNum->set_text(LanguageUtil::Get("Palace_CanNotRob"));
}

// The root is switched on here but not off; setData does that. The trick icon keeps its sprite
// when the id has no row.
void TargetRoomInfo::ShowInteractionHistory() {
  if (!m_CurrPalace) return;
  const C_PSPalaceInteractionWithMe& me = m_CurrPalace->PalaceIfTnteractedByme();
  if (me.m_bIfBlessedByMe || me.m_bIfRobedByMe || me.m_bCursedId > 0) Show(ShowInteractionRoot, true);
  Show(BlessedIcon, me.m_bIfBlessedByMe);
  Show(RobedIcon, me.m_bIfRobedByMe);
  if (CursedIcon) {
    CursedIcon->gameObject()->SetActive(me.m_bCursedId > 0);
    if (const config::naughty_config* row = NaughtyRow(me.m_bCursedId))
      CursedIcon->set_spriteName(ConsumeIcon::getIconNameByItem(row->naughtyitem()));
  }
}

// A gold room shows no run, so the draw made by setData stands. While C_DelayRefresh is set the
// run still advances, but the timer stops and the redraw waits until the flag is cleared.
void TargetRoomInfo::Update() {
  if (Special() || !m_CurrPalace) return;
  const C_IdentityAndProduceInfoOfPalace& info = m_CurrPalace->IdentityAndProduceInfo();
  if (info.m_ePalaceState == e_InProduce && bDataSetCmpFlag) m_CurrPalace->UpdateProduceTime(Target().PlayerInfo.m_iRoleID);
  if (CPalaceStruggleManager::Instance().C_DelayRefresh) return;
  m_Timer += engine::Time::deltaTime();
  if (m_Timer < 1.0f) return;
  ShowProduceCondition(info.m_iCurrProducePeriodNum, info.m_iCurrBenStolenTimes, info.m_iCurrProduceTimeLength);
  m_Timer = 0;
}
