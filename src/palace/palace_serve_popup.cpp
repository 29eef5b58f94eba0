/*
 * Draws one palace of the host player and turns taps into requests, keeping no copy of the
 * production state. initialize picks the palace by the ID in its bundle, and FillShowData then
 * paints labels, buttons and views from that palace's info record. Messages repaint it later: a
 * palace flush redraws the whole panel, a pack update just the shield count. Between messages,
 * Update refreshes the countdown and the progress bar about once a second. Until a palace is
 * found, most methods return early, so SelfPalace may be null at any point.
 */
#include "palace/palace_serve_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_player_popup.h"
#include "palace/palace_resident_picture.h"
#include "palace/palace_tiles.h"
#include "player/model/pack_data.h"
#include "player/palace/palace_struggle.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {
using net_access::Request;
using uikit::optional_parts::Show;
using uikit::optional_parts::SetText;
}  // namespace

void PalaceServePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(HaremAnimRoot);
  v.Visit(IfSelectShield);
  v.Visit(_avoidItem);
  // The references are grouped by pointee type because each braced list needs a single element
  // type: game objects here, labels in the next loop. A new reference field belongs in the list of
  // its own type.
  for (auto* r : {&_StartProduceRoot, &_btnPurchaseShield, &_btnStartProduce, &_InProduceRoot, &_btnSpeedupCmp,
                  &_btnHarvest, &ShowProduceCondition, &produceProcessBar, &_robedIcon, &_UseShieldRoot})
    v.Visit(*r);
  for (auto* r : {&_labelHaramDialog, &_labelShieldLeftNum, &_labelCouldProduceTimes, &_labelCouldProduceTip,
                  &_labelNoticeContent, &_labelLeftProduceTime, &_labelHarvestValue, &noticePrefab, &EndLabelContent})
    v.Visit(*r);
  v.VisitAll(produceXinjiDou);
}

void PalaceServePopup::Start() {
  uikit::OnClick(_btnSpeedupCmp.get(), this, &PalaceServePopup::onSpeedupCmp);
  uikit::OnClick(_btnStartProduce.get(), this, &PalaceServePopup::onStartProduce);
  uikit::OnClick(_btnPurchaseShield.get(), this, &PalaceServePopup::onPurchaseShield);
  if (HaremAnimRoot) uikit::OnClick(HaremAnimRoot->gameObject(), this, &PalaceServePopup::onClickHarem);
  MsgManager::Instance().AddMsgHandler(MsgID::PALACE_INNER_FLUSH_DATA, this);
  MsgManager::Instance().AddMsgHandler(MsgID::PACK_UPDATE, this);
  // The shield toggle starts off, so a run uses a shield only if the toggle is on when start is
  // tapped.
  if (IfSelectShield) IfSelectShield->set_value(false);
  // The single equals sign in the inner condition is an assignment: the frame is stored and tested
  // at once. mScrollFrame stays null when there is no "Center" child, so later uses check it
  // first.
  if (engine::Transform* center = transform()->Find("Center"))
    if ((mScrollFrame = ScrollFrame::Create(center))) {
      mScrollFrame->SetButtonCloseKey("PalaceServerbutton");
      mScrollFrame->OnButtonCloseClick(
          engine::Bind(this, [](PalaceServePopup* self, engine::GameObject*) { self->onClickBack(); }));
      // FillShowData sets the same title. With both places, the title is right whether the palace
      // or the frame is there first.
      if (SelfPalace) mScrollFrame->SetTitleKey(SelfPalace->IdentityAndProduceInfo().m_sPalaceName);
      mScrollFrame->ResizeHeight(kFrameHeight);
    }
  PanelBase::Start();
}

void PalaceServePopup::initialize(const BundlePtr& bundle) {
  C_PSHost& host = CPalaceStruggleManager::Instance().HostPlayer();
  if (bundle && bundle->contains("SelfPalaceID"))
    SelfPalace = host.GetPalaceAccordingPalaceID(bundle->getValue<int>("SelfPalaceID"));
  FillShowData();
  // Read once per initialize and used by Update as the full length against which elapsed time is
  // drawn.
  if (SelfPalace) m_iTotalProduceTimeLength = SelfPalace->GetProduceTimeLengthFromConfigure();
}

void PalaceServePopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PACK_UPDATE) RefreshShieldCount();
  if (msgID == MsgID::PALACE_INNER_FLUSH_DATA) FillShowData();
}

// Works without a palace, since the shield item belongs to the host player. With no shield item
// known, the icon and count stay as they are; an empty icon name hides the sprite.
void PalaceServePopup::RefreshShieldCount() {
  const auto& shield = CPalaceStruggleManager::Instance().HostPlayer().AvoidConsume;
  if (!shield) return;
  if (_avoidItem) {
    const std::string icon = ConsumeIcon::getIconNameByItem(shield->props_info_id());
    _avoidItem->set_spriteName(icon);
    _avoidItem->gameObject()->SetActive(!icon.empty());
  }
  SetText(_labelShieldLeftNum, LanguageUtil::Get("Palace_LeftShieldNum",
                                                 {std::to_string(PackData::Instance().GetPropNumById(shield->props_info_id()))}));
}

// Can be called repeatedly: it rereads the info record each time and sets both the visible and the
// hidden parts, so nothing from the previous state has to be undone first.
void PalaceServePopup::FillShowData() {
  if (!SelfPalace) return;
  const C_IdentityAndProduceInfoOfPalace& info = SelfPalace->IdentityAndProduceInfo();
  if (mScrollFrame) mScrollFrame->SetTitleKey(info.m_sPalaceName);
  RefreshShieldCount();
  SetText(_labelHaramDialog, LanguageUtil::Get("Palace_StartProduceHaremDialog"));
  // m_iTotalXinjiStoneNum is the number of runs left, out of m_iProduceMaxNum. Zero left picks the
  // red text variant.
  SetText(_labelCouldProduceTimes,
          LanguageUtil::Get(info.m_iTotalXinjiStoneNum != 0 ? "Palace_LeftProduceTimes" : "Palace_LeftProduceTimesRed",
                            {std::to_string(info.m_iTotalXinjiStoneNum), std::to_string(info.m_iProduceMaxNum)}));
  if (info.m_iProduceAward && info.m_iProduceAward->props_list_size() > 0) {
    // Runs used are the maximum minus those left. With a maximum of 5, 3 left and a run under way,
    // 5 - 3 gives 2, less the current one gives 1 shown in the tip.
    int32_t used = info.m_iProduceMaxNum - info.m_iTotalXinjiStoneNum;
    // The run under way is not counted as used.
    if (info.m_bInProduceProcess && used > 0) --used;
    const auto& first = info.m_iProduceAward->props_list(0);
    ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
    // If the item table or the award's entry is missing, the tip label keeps its former text.
    if (const ItemConfigData* item = items ? items->getItemConfigData(first.props_info_id()) : nullptr)
      SetText(_labelCouldProduceTip,
              LanguageUtil::Get("Palace_LeftProduceTip",
                                {std::to_string(used), std::to_string(info.m_iProduceMaxNum),
                                 ConstDefine::GetColorString(item->ItemColor), item->ItemName,
                                 std::to_string(first.props_num())}));
  }
  Show(ShowProduceCondition, info.m_iCurrProducePeriodNum >= 1);
  if (info.m_iCurrProducePeriodNum >= 1)
    SetText(_labelHarvestValue,
            LanguageUtil::Get("Palace_ServeGainValue", {std::to_string(info.m_iCurrentProducedXinjiValue)}));
  SetText(_labelNoticeContent, LanguageUtil::Get("Palace_ServeStartNoticeContent"));
  // The click handler outlives this call, so the inner lambda copies fn; the outer one may capture
  // by reference because it is used only within this function.
  auto harvestTap = [&](void (PalaceServePopup::*fn)()) {
    uikit::OnClick(_btnHarvest, this, [fn](PalaceServePopup* self, engine::GameObject*) { (self->*fn)(); });
  };
  // Moves the harvest button sideways only, keeping its own height and depth.
  auto harvestAt = [&](float x) {
    if (!_btnHarvest) return;
    engine::Vector3 p = _btnHarvest->transform()->localPosition();
    _btnHarvest->transform()->set_localPosition({x, p.y, p.z});
  };
  // The harvest button serves two states, so each sets its caption, position and handler together.
  // During a run it goes through onHarvest; after the run it goes straight to ProduceCmpHarvest.
  // Any other state leaves the views untouched.
  switch (info.m_ePalaceState) {
    case e_Opened:
      Show(_StartProduceRoot, true);
      Show(_InProduceRoot, false);
      Show(_UseShieldRoot, false);
      break;
    case e_InProduce:
      Show(_StartProduceRoot, false);
      Show(_InProduceRoot, true);
      Show(_btnSpeedupCmp, true);
      Show(_UseShieldRoot, SelfPalace->m_bUseShield);
      harvestAt(kHarvestBesideX);
      SetText(EndLabelContent, LanguageUtil::Get("Palace_EndProduceProcess"));
      harvestTap(&PalaceServePopup::onHarvest);
      break;
    case e_ProduceCmp:
      // A finished run reuses the view of a running one, with the speed-up button hidden and
      // harvest centred.
      Show(_StartProduceRoot, false);
      Show(_InProduceRoot, true);
      Show(_btnSpeedupCmp, false);
      harvestAt(0);
      SetText(EndLabelContent, LanguageUtil::Get("Palace_CmpHarvest"));
      Show(_UseShieldRoot, SelfPalace->m_bUseShield);
      harvestTap(&PalaceServePopup::ProduceCmpHarvest);
      break;
    default: break;
  }
  LoadHaremFaceAnim();
  SetText(noticePrefab, FillPalaceLogContent());
}

std::string PalaceServePopup::FillPalaceLogContent() const {
  if (!SelfPalace) return LanguageUtil::Get("Palace_NoServerPalaceLog");
  return palace_log_text::Content(SelfPalace->m_PalaceOperaLog, "Palace_Server", 3, "Palace_NoServerPalaceLog");
}

// FillShowData calls this on each redraw, but the portrait is requested once. mTexInit is set only
// after a palace exists, so a call without one does not use up that single attempt.
void PalaceServePopup::LoadHaremFaceAnim() {
  if (mTexInit || !SelfPalace) return;
  mTexInit = true;
  engine::Ref<PalaceServePopup> self(this);
  // The callback lets the loader ask whether this popup is gone: it returns true once the
  // reference is empty or OnDestroy has set mDestroy.
  palace_pictures::LoadResident(SelfPalace->IdentityAndProduceInfo().m_iHaremID, HaremAnimRoot,
                                [self] { return !self || self->mDestroy; });
}

void PalaceServePopup::Update() {
  if (!SelfPalace) return;
  // m_Timer starts at 1, so the first frame with a palace draws at once instead of waiting a
  // second. Resetting to 0 drops any overshoot, which is harmless for a display refresh.
  m_Timer += engine::Time::deltaTime();
  if (m_Timer < 1.0f) return;
  const C_IdentityAndProduceInfoOfPalace& info = SelfPalace->IdentityAndProduceInfo();
  SetText(_labelLeftProduceTime, info.m_sProduceTimeLengthFormat);
  ShowProduceProcessBar(info.m_iCurrProducePeriodNum, info.m_iCurrBenStolenTimes, info.m_iCurrProduceTimeLength,
                        m_iTotalProduceTimeLength);
  m_Timer = 0;
}

// Sets the bar to full, then hands bar, beans and robbed icon to palace_beans::Show. The icon map
// and list are members because they must last from one refresh to the next, until OnDestroy clears
// them.
void PalaceServePopup::ShowProduceProcessBar(int32_t periods, int32_t robbed, int32_t elapsed, int32_t total) {
  if (produceProcessBar)
    if (auto* bar = produceProcessBar->GetComponent<uikit::UISprite>()) bar->set_fillAmount(1.0f);
  palace_beans::Parts parts;
  for (auto& b : produceXinjiDou) parts.beans.push_back(b.get());
  parts.bar = produceProcessBar.get();
  parts.robedIcon = _robedIcon.get();
  palace_beans::Show(parts, periods, robbed, elapsed, total, m_dRobedIconRecord, m_RobedIconsList);
}

void PalaceServePopup::onStartProduce() {
  if (!SelfPalace) return;
  // The toggle is read at the moment of the tap; a missing toggle counts as no shield.
  m_bUseShield = IfSelectShield && IfSelectShield->value();
  const C_IdentityAndProduceInfoOfPalace& info = SelfPalace->IdentityAndProduceInfo();
  if (info.m_iTotalXinjiStoneNum > 0)
    CPalace::SeedXinjiStone(info.m_iPalaceID, m_bUseShield);
  else
    ToastKey("Palace_NouEnoughSeedTimes", ToastStay::Medium);
}

void PalaceServePopup::onSpeedupCmp() {
  if (SelfPalace) Request().SendAskSpeedupHarvestInfo(SelfPalace->IdentityAndProduceInfo().m_iPalaceID);
}

void PalaceServePopup::onHarvest() {
  if (!SelfPalace) return;
  const C_IdentityAndProduceInfoOfPalace& info = SelfPalace->IdentityAndProduceInfo();
  // An early harvest needs at least one finished period; at 0 the player gets a toast and no
  // dialog opens. Otherwise the confirm popup receives the palace ID and the harvest type, and
  // nothing is sent from here.
  if (info.m_iCurrProducePeriodNum <= 0) {
    ToastKey("Palace_TimeNotReachOnePeriod", ToastStay::Medium);
    return;
  }
  auto b = std::make_shared<Bundle>();
  b->setValue("PalaceId", info.m_iPalaceID);
  b->setValue("Type", static_cast<int>(ConfirmType::Harvest));
  b->setValue("From", 0);
  PanelManager::Instance().ShowPopup(PalaceConfirmPopup::kPath, b);
}

void PalaceServePopup::ProduceCmpHarvest() {
  if (!SelfPalace) return;
  C_IdentityAndProduceInfoOfPalace& info = SelfPalace->IdentityAndProduceInfo();
  CPalace::HavestXinjiValue(info.m_iPalaceID);
  // The local state is set to opened without waiting for the reply, so a redraw in between shows
  // the start view rather than offering the same harvest again. The host player request then
  // fetches fresh data.
  info.m_ePalaceState = e_Opened;
  Request().GetHostPlayerInfo();
}

void PalaceServePopup::onPurchaseShield() {
  const auto& shield = CPalaceStruggleManager::Instance().HostPlayer().AvoidConsume;
  if (shield) Request().SendGetGoodsConsume(shield->props_info_id());
}

void PalaceServePopup::onClickHarem() {
  // The resident speaks only while a run is under way; at other times the tap does nothing.
  if (SelfPalace && SelfPalace->IdentityAndProduceInfo().m_bInProduceProcess)
    if (AudioManager* a = AudioManager::Instance()) a->PlayTalkSound(CPalaceStruggleManager::AUDIO_PALACE_CLICKHAREM);
}

void PalaceServePopup::onClickBack() { PanelManager::Instance().ClosePopup(gameObject()); }

// The back key takes the same path as the frame's close button.
bool PalaceServePopup::onBackKey() {
  onClickBack();
  return true;
}

void PalaceServePopup::OnDestroy() {
  // The portrait is unloaded and the robbed icons cleared before UnloadUnusedAssets, so that the
  // sweep can also reclaim what they held.
  if (HaremAnimRoot && HaremAnimRoot->mainTexture())
    TextureLoader::Unload(dynamic_cast<engine::Texture2D*>(HaremAnimRoot->mainTexture()));
  palace_beans::Clear(m_dRobedIconRecord, m_RobedIconsList);
  engine::Resources::UnloadUnusedAssets();
  mDestroy = true;
}
