/*
 * Draws one palace of the visited player and starts the bless, curse and rob actions from it.
 * initialize picks the palace out of the shared CPalaceStruggleManager and FillShowData draws from
 * there; three messages repeat that redraw. The column methods choose a text and normally rewire
 * their button along with it, and the bless and rob taps test the current data again before they
 * act. The cooldown label borrows another screen's countdown, whose tick handler OnDestroy hands
 * back.
 */
#include "palace/palace_target_popup.h"

#include "config/proto_manager.h"
#include "config/table_rows.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/resources.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "palace/palace_resident_picture.h"
#include "player/model/pack_data.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "props/module_props.pb.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_label_count_down.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

using namespace module_palace;

namespace {

using net_access::Request;
using uikit::optional_parts::SetText;
std::string T(const std::string& key) { return LanguageUtil::Get(key); }
using config_tables::NaughtyRow;
int32_t Power() { return PlayerData::isInstance() ? PlayerData::Instance().power : 0; }
bool IsNpc(int32_t targetType) { return targetType == E_TARGET_TYPE_NPC || targetType == E_TARGET_TYPE_SPECIAL_NPC; }

// The quality of a target: its NPC leader's or its main hero's; -1 without a row.
int32_t TargetQuality(int32_t roleId, int32_t mainHeroId, int32_t targetType) {
  if (IsNpc(targetType)) {
    NPCConfig* npcs = ProtoManager::Instance().getProto<NPCConfig>();
    const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(roleId) : nullptr;
    NPCHeroConfig* heroes = ProtoManager::Instance().getProto<NPCHeroConfig>();
    // An NPC's quality takes two lookups: roleId finds its row, and the row's leader finds the NPC
    // hero whose colour counts. A gap at either step ends in -1.
    const NPCHeroConfigData* leader = npc && heroes ? heroes->getNPCHeroConfigData(npc->leader) : nullptr;
    return leader ? leader->color : -1;
  }
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(mainHeroId) : nullptr;
  return hero ? hero->color : -1;
}

}  // namespace

engine::Color palace_colors::TargetColor(int32_t roleId, int32_t mainHeroId, int32_t targetType) {
  const int32_t q = TargetQuality(roleId, mainHeroId, targetType);
  return q < 0 ? engine::Color(0, 0, 0, 0) : ConstDefine::GetColor(q);
}

std::string palace_colors::TargetColorCode(int32_t roleId, int32_t mainHeroId, int32_t targetType) {
  const int32_t q = TargetQuality(roleId, mainHeroId, targetType);
  return q < 0 ? std::string() : ConstDefine::GetColorString(q);
}

// May be called on every refresh: text and colour are set anew, but the tick handler is wrapped
// once, as long as the caller passes the same attached flag. A second wrap would store the first
// wrapper in before, and giving that back would leave this label's handler on the countdown.
void palace_cd::Follow(UILabelCountDown* cd, const engine::Ref<uikit::UILabel>& label, bool& attached,
                       UILabelCountDownDeletage& before) {
  auto text = [](int s) { return LanguageUtil::Get("Palace_PlunderCD2", {LanguageUtil::FormatTime(s, "{hh}:{mm}:{ss}")}); };
  label->set_text(text(cd->curSecs()));
  label->set_color(engine::Color::red());
  if (attached) return;
  attached = true;
  before = cd->onCountDown;
  // The former handler runs first on each tick, so the lender's display goes on while the label
  // follows. It is captured as a copy because before belongs to the caller.
  cd->onCountDown = [previous = before, label, text](UILabelCountDown* c) {
    if (previous) previous(c);
    if (label && c) label->set_text(text(c->curSecs()));
  };
}

// ---- TargetPlayerHead, PalaceConsumeLabel

void TargetPlayerHead::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_roleIconRoot);
  v.Visit(m_Card);
}

// The card of the last call is destroyed first, since FillShowData calls this on every refresh and
// cards would otherwise pile up under the root. Both NPC kinds get an NPC card, other targets a
// hero face.
void TargetPlayerHead::setData(const C_PSPlayerInfo& info) {
  if (m_Card) engine::Object::Destroy(m_Card->gameObject());
  CardBase* card = IsNpc(info.m_TargetType)
                       ? static_cast<CardBase*>(CardCreater::CreateNpcCard(info.m_iRoleID, false))
                       : static_cast<CardBase*>(CardCreater::CreateHeroFace(info.m_faceVersion, info.m_ledraId,
                                                                            info.m_iRoleID, info.m_mainHeroId,
                                                                            info.m_iFaceID, false));
  // Stored before the checks below, so a card made without a root is still found and destroyed by
  // the next call.
  m_Card = card;
  if (!card || !_roleIconRoot) return;
  card->transform()->SetParent(_roleIconRoot->transform(), false);
  card->transform()->set_localPosition({0, 0, 0});
  card->transform()->set_localScale({0.8f, 0.8f, 1.0f});
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 15);
}

void PalaceConsumeLabel::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_leftLabel);
  v.Visit(_centerSprite);
  v.Visit(_rightLabel);
  v.Visit(_singleLabel);
}

// An empty text hides the parent object, so the whole line goes away, and leaves the label texts
// untouched. Other text goes on with an empty icon and right part, which selects the single label.
void PalaceConsumeLabel::SetData(const std::string& text) {
  if (text.empty()) {
    if (transform()->parent()) transform()->parent()->gameObject()->SetActive(false);
    return;
  }
  SetData(text, "", "");
}

// Switches this object and its parent on again, which undoes the hiding for an empty text. With
// neither icon nor right text the single label shows, otherwise the three parts do, even if one of
// the two is empty.
void PalaceConsumeLabel::SetData(const std::string& left, const std::string& spriteName, const std::string& right) {
  gameObject()->SetActive(true);
  if (transform()->parent()) transform()->parent()->gameObject()->SetActive(true);
  const bool single = spriteName.empty() && right.empty();
  if (_singleLabel) {
    _singleLabel->gameObject()->SetActive(single);
    _singleLabel->set_text(left);
  }
  for (uikit::UIWidget* w : {static_cast<uikit::UIWidget*>(_leftLabel.get()), static_cast<uikit::UIWidget*>(_centerSprite.get()),
                             static_cast<uikit::UIWidget*>(_rightLabel.get())})
    if (w) w->gameObject()->SetActive(!single);
  if (_leftLabel) _leftLabel->set_text(left);
  if (_centerSprite) _centerSprite->set_spriteName(spriteName);
  if (_rightLabel) _rightLabel->set_text(right);
}

// ---- PanelTargetPopup

void PanelTargetPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_targetPlayerHeadImage, &_normalPanel, &_goldPanel, &_btnBless, &_btnCurse, &_btnStruggle, &_frameRoot})
    v.Visit(*r);
  for (auto* r : {&_labelAttackPlayerNameAndLevel, &_labelAttackPlayerPower, &_labelTip, &_labelBlessTitle,
                  &_labelBlessTopLabel, &_labelCurseTitle, &_labelCurseTopLabel, &_labelRobTitle, &_labelRobTopLabel})
    v.Visit(*r);
  for (auto* r : {&_labelBlessBottomLabel, &_labelCurseBottomLabel, &_labelRobBottomLabel}) v.Visit(*r);
  v.Visit(HaremAnimRoot);
  v.Visit(_naughtyTexture);
  v.Visit(_none);
}

// The title is set here when the palace is known and in FillShowData when the frame exists, so it
// appears whichever of the two comes first. The rob button gets its handler in setRobStatus.
void PanelTargetPopup::Start() {
  SetClick(_btnCurse.get(), &PanelTargetPopup::OnCurseTarget);
  SetClick(_btnBless.get(), &PanelTargetPopup::onBlessClick);
  for (int id : {MsgID::PALACE_REFRESH_PLUNDER_CD, MsgID::PALACE_INNER_FLUSH_DATA, MsgID::PACK_UPDATE})
    MsgManager::Instance().AddMsgHandler(id, this);
  if (_frameRoot && (mFrame = ScrollFrame::Create(_frameRoot->transform()))) {
    // Tall enough for the target's head, picture and columns between its rollers.
    mFrame->ResizeHeight(kFrameHeight);
    mFrame->OnButtonCloseClick(
        engine::Bind(this, [](PanelTargetPopup* self, engine::GameObject*) { self->onClose(); }));
    if (TargetPalace) mFrame->SetTitleKey(TargetPalace->IdentityAndProduceInfo().m_sPalaceName);
  }
  PanelBase::Start();
}

// SelfPalaceID is looked up among the target player's palaces, not the own ones. Each key may be
// missing: without a palace FillShowData draws nothing, the visit kind keeps its value, and
// without CD no cooldown is shown.
void PanelTargetPopup::initialize(const BundlePtr& bundle) {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  if (bundle && bundle->contains("SelfPalaceID"))
    TargetPalace = m.TargetPlayer().GetPalaceAccordingPalaceID(bundle->getValue<int>("SelfPalaceID"));
  if (bundle && bundle->contains("From")) bFlagFrom = bundle->getValue<int>("From");
  if (bundle && bundle->contains("CD")) mCD = bundle->getValue<engine::Ref<UILabelCountDown>>("CD");
  FillShowData();
}

// PACK_UPDATE matters because the bless column shows how many of the needed item are in the pack.
// The whole popup is drawn again, except the resident's picture.
void PanelTargetPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PACK_UPDATE || msgID == MsgID::PALACE_REFRESH_PLUNDER_CD || msgID == MsgID::PALACE_INNER_FLUSH_DATA)
    FillShowData();
}

bool PanelTargetPopup::onBackKey() {
  onClose();
  return true;
}

void PanelTargetPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

// mDestroy tells a picture load still under way that the popup is gone. The countdown gets its
// handler back just when Follow had taken it; without that test an empty mCdBefore would wipe the
// handler of a countdown this popup had not touched.
void PanelTargetPopup::OnDestroy() {
  if (HaremAnimRoot && HaremAnimRoot->mainTexture()) {
    TextureLoader::Unload(dynamic_cast<engine::Texture2D*>(HaremAnimRoot->mainTexture()));
    engine::Resources::UnloadUnusedAssets();
  }
  mDestroy = true;
  // The countdown belongs to the palace screen and outlives this popup.
  if (mCD && mCdAttached) mCD->onCountDown = mCdBefore;
}

// Replaces the button's handler instead of adding one, so the last SetClick or SetToast wins and a
// refresh can switch between action and toast. A null action is allowed and leaves a tap without
// effect; the curse column uses this when another palace was cursed.
void PanelTargetPopup::SetClick(engine::GameObject* button, void (PanelTargetPopup::*action)()) {
  if (!button) return;
  uikit::UIEventListener::Get(button)->onClick =
      engine::Bind(this, [action](PanelTargetPopup* self, engine::GameObject*) {
        if (action) (self->*action)();
      });
}

// The key is copied into the handler because the string passed in can end before the tap.
void PanelTargetPopup::SetToast(engine::GameObject* button, const std::string& key) {
  if (!button) return;
  uikit::UIEventListener::Get(button)->onClick = [key](engine::GameObject*) {
    ToastKey(key, ToastStay::Medium);
  };
}

// May run any number of times. setNum has to come before setBlessStatus: both write the bless
// column's top label, and a blocked state must replace the item count with its reason. In the
// other order the count would cover the reason.
void PanelTargetPopup::FillShowData() {
  if (!TargetPalace) return;
  const C_PSPlayerInfo& info = CPalaceStruggleManager::Instance().TargetPlayer().PlayerInfo;
  setNum();
  if (mFrame) mFrame->SetTitleKey(TargetPalace->IdentityAndProduceInfo().m_sPalaceName);
  if (_targetPlayerHeadImage)
    if (auto* head = _targetPlayerHeadImage->GetComponent<TargetPlayerHead>()) head->setData(info);
  if (_labelAttackPlayerNameAndLevel) {
    _labelAttackPlayerNameAndLevel->set_text(
        LanguageUtil::Get("Palace_TargetPlayerNameAndLevel", {info.m_sRoleName, std::to_string(info.m_iPlayerLevel)}));
    _labelAttackPlayerNameAndLevel->set_color(palace_colors::TargetColor(info.m_iRoleID, info.m_mainHeroId, info.m_TargetType));
  }
  // The first argument is a colour code: red when the own power is below the target's, brown
  // otherwise, equal values included. An own power of 14700 against 9800 gives 874d19.
  SetText(_labelAttackPlayerPower,
          LanguageUtil::Get("Palace_PowerComparision",
                            {Power() < info.m_iPlayerBattlePowerValue ? "FF0000" : "874d19",
                             std::to_string(info.m_iPlayerBattlePowerValue), std::to_string(Power())}));
  const bool special = info.m_TargetType == E_TARGET_TYPE_SPECIAL_NPC;
  if (_normalPanel) _normalPanel->SetActive(!special);
  if (_goldPanel) _goldPanel->SetActive(special);
  SetText(_labelTip, T(special ? "Palace_Target_Tip_Special" : "Palace_Target_Tip_Normal"));
  LoadHaremFaceAnim();
  setBlessStatus();
  setCurseStatus();
  setRobStatus();
}

// The flag makes this a single load although each refresh calls it. It is set after the palace
// check, so a call without a palace does not use up the one attempt.
void PanelTargetPopup::LoadHaremFaceAnim() {
  if (mTexInit || !TargetPalace) return;
  mTexInit = true;
  engine::Ref<PanelTargetPopup> self(this);
  palace_pictures::LoadResident(TargetPalace->IdentityAndProduceInfo().m_iHaremID, HaremAnimRoot,
                                [self] { return !self || self->mDestroy; });
}

// Without a price or a label the former text stays. A count of 0 takes the red variant of the
// text.
void PanelTargetPopup::setNum() {
  const auto& price = CPalaceStruggleManager::Instance().HostPlayer().BlessConsume;
  if (!price || !_labelBlessTopLabel) return;
  const int32_t n = PackData::Instance().GetPropNumById(price->props_info_id());
  _labelBlessTopLabel->set_text(LanguageUtil::Get(n == 0 ? "Palace_ConsumeRed" : "Palace_Consume", {std::to_string(n)}));
}

// The tests run in a fixed order: whether this visit allows blessing, whether this palace was
// blessed, whether the target-wide flag is set. Testing this palace before the flag lets it show
// as done instead of blocked.
void PanelTargetPopup::setBlessStatus() {
  const C_PSTarget& target = CPalaceStruggleManager::Instance().TargetPlayer();
  const bool special = target.PlayerInfo.m_TargetType == E_TARGET_TYPE_SPECIAL_NPC;
  // A null top text leaves the top label alone; the available state passes it to keep the count
  // written by setNum.
  auto column = [&](const char* title, const char* top) {
    SetText(_labelBlessTitle, T(title));
    if (top) SetText(_labelBlessTopLabel, T(top));
  };
  if (bFlagFrom != E_PALACE_TARGET_TYPE_FRIEND || special) {
    column("Palace_Bless", "Palace_CanNotBless");
    if (_labelBlessBottomLabel) _labelBlessBottomLabel->SetData("");
    SetToast(_btnBless.get(), "Palace_Friend");
  } else if (TargetPalace->PalaceIfTnteractedByme().m_bIfBlessedByMe) {
    column("Palace_HasBlessed", "Palace_BlessBuff");
    if (_labelBlessBottomLabel) _labelBlessBottomLabel->SetData("");
    SetToast(_btnBless.get(), "Palace_CurrPalaceHasBeenBlessByMe");
  } else if (target.OnePalaceHasBeenBlessed()) {
    column("Palace_Bless", "Palace_RobNotTime");
    if (_labelBlessBottomLabel) _labelBlessBottomLabel->SetData("");
    SetToast(_btnBless.get(), "Palace_CurrPalaceHasBeenBlessByMe");
  } else {
    column("Palace_Bless", nullptr);
    if (_labelBlessBottomLabel) _labelBlessBottomLabel->SetData(T("Palace_BlessTip"));
    // Needed although Start sets the same action, because an earlier refresh may have put a toast
    // on the button.
    SetClick(_btnBless.get(), &PanelTargetPopup::onBlessClick);
  }
}

// Decides among not allowed, done here, blocked by the target-wide flag and available, in that
// order. The top label's parent is hidden in the available state alone, as there is no text for it
// then.
void PanelTargetPopup::setCurseStatus() {
  const C_PSTarget& target = CPalaceStruggleManager::Instance().TargetPlayer();
  const bool special = target.PlayerInfo.m_TargetType == E_TARGET_TYPE_SPECIAL_NPC;
  engine::GameObject* topGroup =
      _labelCurseTopLabel && _labelCurseTopLabel->transform()->parent() ? _labelCurseTopLabel->transform()->parent()->gameObject() : nullptr;
  auto pictures = [&](bool trick) {
    if (_none) _none->gameObject()->SetActive(!trick);
    if (_naughtyTexture) _naughtyTexture->gameObject()->SetActive(trick);
  };
  if (_labelCurseBottomLabel) _labelCurseBottomLabel->SetData("");
  // Accepts every value from EXPLORE to HELP_LINEK, so it rests on the numeric order of the enum.
  // setRobStatus tests the same range.
  const bool curseKind = bFlagFrom >= E_PALACE_TARGET_TYPE_EXPLORE && bFlagFrom <= E_PALACE_TARGET_TYPE_HELP_LINEK;
  const int32_t mine = TargetPalace->PalaceIfTnteractedByme().m_bCursedId;
  if (!curseKind || special) {
    SetText(_labelCurseTitle, T("Palace_Curse"));
    SetText(_labelCurseTopLabel, T("Palace_CanNotCurse"));
    if (topGroup) topGroup->SetActive(true);
    pictures(false);
    SetToast(_btnCurse.get(), "Palace_FriendCurse");
  } else if (mine >= 1) {
    // A palace with a trick on it can still be tapped. The action is set before the table lookup,
    // so an id without a row gets it too and merely keeps the former texts and picture.
    SetClick(_btnCurse.get(), &PanelTargetPopup::OnCurseTarget);
    const config::naughty_config* row = NaughtyRow(mine);
    if (!row) return;
    SetText(_labelCurseTitle, row->usedtitle());
    SetText(_labelCurseTopLabel, row->naughtydes());
    if (topGroup) topGroup->SetActive(true);
    pictures(true);
  } else if (target.OnePalaceHasBeenCursed()) {
    SetText(_labelCurseTitle, T("Palace_Curse"));
    SetText(_labelCurseTopLabel, T("Palace_RobNotTime"));
    if (topGroup) topGroup->SetActive(true);
    pictures(false);
    SetClick(_btnCurse.get(), nullptr);
  } else {
    SetText(_labelCurseTitle, T("Palace_Curse"));
    if (topGroup) topGroup->SetActive(false);
    pictures(false);
    SetClick(_btnCurse.get(), &PanelTargetPopup::OnCurseTarget);
  }
}

// True means the cooldown has taken the rob column's top label and the caller must not write its
// own text there. It needs a lent countdown that is not at 0 and the host's m_iRobOverFlow flag.
bool PanelTargetPopup::setPlunderCdInfo() {
  if (!mCD || mCD->curSecs() == 0 || !CPalaceStruggleManager::Instance().HostPlayer().PlayerInfo.m_iRobOverFlow) return false;
  if (_labelRobTopLabel) palace_cd::Follow(mCD.get(), _labelRobTopLabel, mCdAttached, mCdBefore);
  return true;
}

void PanelTargetPopup::setRobStatus() {
  const C_PSTarget& target = CPalaceStruggleManager::Instance().TargetPlayer();
  const C_IdentityAndProduceInfoOfPalace& info = TargetPalace->IdentityAndProduceInfo();
  const bool robbedByMe = TargetPalace->PalaceIfTnteractedByme().m_bIfRobedByMe;
  const bool robKind = bFlagFrom >= E_PALACE_TARGET_TYPE_EXPLORE && bFlagFrom <= E_PALACE_TARGET_TYPE_HELP_LINEK;
  const std::string xinjiIcon = ConsumeIcon::getIconName(module_props::NUMERICAL_XINJI_EXP);
  if (!robKind) {
    SetText(_labelRobTitle, T("Palace_Plunder"));
    if (_labelRobBottomLabel) _labelRobBottomLabel->SetData("");
    SetText(_labelRobTopLabel, T("Palace_CanNotRob"));
    SetToast(_btnStruggle.get(), "Palace_Friend");
    return;
  }
  // A special NPC offers items instead of xinji, and the first entry of its drop list stands for
  // the drop. With no entry the column keeps what it showed.
  if (target.PlayerInfo.m_TargetType == E_TARGET_TYPE_SPECIAL_NPC) {
    if (!info.m_goldPalaceDrop || info.m_goldPalaceDrop->props_list_size() == 0) return;
    const auto& entry = info.m_goldPalaceDrop->props_list(0);
    const std::string icon = ConsumeIcon::getIconName(entry.props_info_id());
    if (robbedByMe) {
      if (_labelRobBottomLabel) _labelRobBottomLabel->SetData("");
      SetText(_labelRobTopLabel, LanguageUtil::Get("Palace_HasBeenRobed", {icon, std::to_string(entry.props_num())}));
      return;
    }
    if (_labelRobBottomLabel)
      _labelRobBottomLabel->SetData(T("Palace_Static_CanRob"), icon,
                                    LanguageUtil::Get("Common_Num", {std::to_string(entry.props_num())}));
    SetText(_labelRobTitle, T("Palace_Plunder"));
    if (!setPlunderCdInfo()) SetText(_labelRobTopLabel, T("Palace_Static_CanRob"));
    SetClick(_btnStruggle.get(), &PanelTargetPopup::onStruggleClick);
    return;
  }
  // Covers the target as a whole, so a robbery elsewhere blocks this palace too. robbedByMe is
  // tested before it, so the robbed palace shows the gain instead.
  const bool anyRobbed = target.OnePalaceHasBeenRobed();
  if (robbedByMe) {
    SetText(_labelRobTopLabel,
            LanguageUtil::Get("Palace_HasBeenRobed", {xinjiIcon, std::to_string(target.PlayerInfo.m_iPlunderedGain)}));
    SetText(_labelRobTitle, T("Palace_HasRobed"));
    if (_labelRobBottomLabel) _labelRobBottomLabel->SetData("");
  } else if (anyRobbed) {
    SetText(_labelRobTopLabel, T("Palace_RobNotTime"));
    if (_labelRobBottomLabel) _labelRobBottomLabel->SetData("");
    SetText(_labelRobTitle, T("Palace_Plunder"));
  } else {
    // A revenge ignores the cooldown.
    const bool cdShown = bFlagFrom != E_PALACE_TARGET_TYPE_REVENGE && setPlunderCdInfo();
    SetText(_labelRobTitle, T("Palace_Plunder"));
    // The danger text needs a target that is strictly stronger. A target of 9800 against the own
    // 14700 gives Palace_RobCouldEnter, and so would equal power.
    if (!cdShown)
      SetText(_labelRobTopLabel,
              T(target.PlayerInfo.m_iPlayerBattlePowerValue > Power() ? "Palace_RobHasDanger" : "Palace_RobCouldEnter"));
    if (_labelRobBottomLabel)
      _labelRobBottomLabel->SetData(T("Palace_Static_CanRob"), xinjiIcon,
                                    LanguageUtil::Get("Common_Num", {std::to_string(info.m_iCurrCouldBeenRobXinjiValue)}));
  }
  if (robbedByMe || anyRobbed)
    SetToast(_btnStruggle.get(), "Palace_CurrPalaceHasBeenRobByMe");
  else
    SetClick(_btnStruggle.get(), &PanelTargetPopup::onStruggleClick);
}

// Counts the item again at the tap, as the pack may have changed since the draw. With none left it
// sends SendGetGoodsConsume for the item and stops; otherwise it opens the confirmation and sends
// no bless request itself.
void PanelTargetPopup::onBlessClick() {
  const auto& price = CPalaceStruggleManager::Instance().HostPlayer().BlessConsume;
  if (!price || !TargetPalace) return;
  if (PackData::Instance().GetPropNumById(price->props_info_id()) <= 0) {
    Request().SendGetGoodsConsume(price->props_info_id());
    return;
  }
  auto b = std::make_shared<Bundle>();
  // Type 1 asks about a blessing; onStruggleClick passes 2 for the shield question.
  b->setValue("Type", 1);
  b->setValue("From", bFlagFrom);
  b->setValue("PalaceId", TargetPalace->IdentityAndProduceInfo().m_iPalaceID);
  PanelManager::Instance().ShowPopup("panels/palace/PalaceConfirmPopup", b);
}

void PanelTargetPopup::OnCurseTarget() {
  if (TargetPalace) Request().PalaceGetNaughtyMethod(TargetPalace->IdentityAndProduceInfo().m_iPalaceID, bFlagFrom);
}

// The order of the checks decides what the player learns first: the cooldown, then a palace
// without a produce period, then an own shield. Each check that applies returns, so the rob starts
// only when none does. A revenge skips the cooldown, in line with the text in setRobStatus.
void PanelTargetPopup::onStruggleClick() {
  if (!TargetPalace) return;
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  const int32_t palaceId = TargetPalace->IdentityAndProduceInfo().m_iPalaceID;
  if (m.HostPlayer().PlayerInfo.m_iRobOverFlow && bFlagFrom != E_PALACE_TARGET_TYPE_REVENGE) {
    Request().PalaceGetClearCDConsume();
    return;
  }
  if (TargetPalace->IdentityAndProduceInfo().m_iCurrProducePeriodNum < 1) {
    ToastText(T("Palace_TimeNotReachRobTime"), ToastStay::Medium);
    return;
  }
  // One shielded palace is enough: the loop opens a single confirmation and returns, so several
  // shields do not stack popups. The rob itself is not started here.
  for (const auto& [id, own] : m.HostPlayer().m_dTotalPalaces) {
    if (!own || !own->m_bUseShield) continue;
    // Robbing gives up the own shield: the confirmation says so.
    if (AudioManager* a = AudioManager::Instance()) a->PlayAudio(1015);
    auto b = std::make_shared<Bundle>();
    b->setValue("Type", 2);
    b->setValue("PalaceId", palaceId);
    b->setValue("From", bFlagFrom);
    PanelManager::Instance().ShowPopup("panels/palace/PalaceConfirmPopup", b);
    return;
  }
  // The rob comes first and the host data is requested after it. Closing is last, so no member is
  // used once the popup is on its way out.
  m.TargetPlayer().GiveStruggle(palaceId, bFlagFrom);
  Request().GetHostPlayerInfo();
  PanelManager::Instance().ClosePopup(kPath);
}
