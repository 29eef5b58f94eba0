/*
 * Asks the player to confirm one palace action, chosen by mConfirmType, and carries it out. The
 * bundle gives the type and the data that type needs, setDataByType turns them into texts, and
 * onClickOk switches on the same type to act. Players and palaces are read from the shared
 * CPalaceStruggleManager both when the texts are made and again on confirming. A new type
 * therefore needs a case in both switches, and its bundle values read in initialize.
 */
#include "palace/palace_confirm_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "palace/palace_target_popup.h"
#include "player/palace/palace_struggle.h"
#include "props/module_props.pb.h"
#include "ui/panel_manager.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"

namespace {

const config::naughty_config* TrickRow(int32_t id) {
  NaughtyConfig* t = ProtoManager::Instance().getProto<NaughtyConfig>();
  return t ? t->getNaughtyConfig(id) : nullptr;
}
// Switches the label's parent, so whatever else sits in that holder is shown or hidden along with
// the text.
void Parent(const engine::Ref<uikit::UILabel>& label, bool on) {
  if (label && label->transform()->parent()) label->transform()->parent()->gameObject()->SetActive(on);
}
using uikit::optional_parts::SetText;
// Null stands for both no message and an empty list, so callers need one check. The pointer leads
// into the message and is good only while the shared pointer keeps it alive.
const module_props::PBPropsInfo* First(const std::shared_ptr<module_drop::PBConsume>& c) {
  return c && c->props_list_size() > 0 ? &c->props_list(0) : nullptr;
}
const module_props::PBPropsInfo* First(const std::shared_ptr<module_drop::PBDropList>& d) {
  return d && d->props_list_size() > 0 ? &d->props_list(0) : nullptr;
}
std::string Num(int32_t n) { return std::to_string(n); }

}  // namespace

void PalaceConfirmPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&_btnBack, &_btnCancel, &_btnOk}) v.Visit(*r);
  for (auto* r : {&_btnOkLabel, &_tip, &_laftTip, &_rightTip}) v.Visit(*r);
  v.Visit(LeftMiravelTex);
}

void PalaceConfirmPopup::Start() {
  // The load may finish after this method has returned, so the callback holds a Ref and checks it
  // instead of using a bare this.
  engine::Ref<PalaceConfirmPopup> self(this);
  TextureLoader::Load<int>(kPortrait, [self](engine::Texture2D* tex, int) {
    if (!tex) return;
    // a texture that comes after the popup is gone is released
    if (!self || self->mDestroy) {
      TextureLoader::Unload(tex);
      return;
    }
    if (self->LeftMiravelTex) {
      self->LeftMiravelTex->set_mainTexture(tex);
      self->LeftMiravelTex->set_width(tex->width());
      self->LeftMiravelTex->set_height(tex->height());
    }
  }, 0);
  uikit::OnClick(_btnBack.get(), this, &PalaceConfirmPopup::onClickClose);
  uikit::OnClick(_btnCancel.get(), this, &PalaceConfirmPopup::onClickClose);
  uikit::OnClick(_btnOk.get(), this, &PalaceConfirmPopup::onClickOk);
  PanelBase::Start();
}

// Values are read only for the types that use them; a bless takes its price from the host player
// instead. Without a bundle the type stays as it was, None on a new popup, and no text is set.
void PalaceConfirmPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mConfirmType = static_cast<ConfirmType>(bundle->getValue<int>("Type"));
    mFlagFrom = bundle->getValue<int>("From");
    mPalaceId = bundle->getValue<int>("PalaceId");
    if (mConfirmType == ConfirmType::ClearCD || mConfirmType == ConfirmType::Speedup || mConfirmType == ConfirmType::Naughty)
      mConsume = bundle->getValue<std::shared_ptr<module_drop::PBConsume>>("Consume");
    if (mConfirmType == ConfirmType::Speedup) mDrop = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("Drop");
    if (mConfirmType == ConfirmType::Naughty) mNaughtyId = bundle->getValue<int>("NaughtyId");
  }
  setDataByType();
}

// The colour code is passed as the text argument just before the target's name.
std::string PalaceConfirmPopup::getTargetColor() const {
  const C_PSPlayerInfo& t = CPalaceStruggleManager::Instance().TargetPlayer().PlayerInfo;
  return palace_colors::TargetColorCode(t.m_iRoleID, t.m_mainHeroId, t.m_TargetType);
}

void PalaceConfirmPopup::HideNotes() {
  Parent(_laftTip, false);
  Parent(_rightTip, false);
}

// Differs from onClickClose by setting mClosing, which lets the opener tell missing data from a
// player's choice. Labels written before the missing value was noticed stay written.
void PalaceConfirmPopup::Close() {
  mClosing = true;
  PanelManager::Instance().ClosePopup(gameObject());
}

void PalaceConfirmPopup::setDataByType() {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  const C_PSTarget& target = m.TargetPlayer();
  const std::string& name = target.PlayerInfo.m_sRoleName;
  switch (mConfirmType) {
    case ConfirmType::Bless: {
      SetText(_btnOkLabel, LanguageUtil::Get("Palace_Bless_Cfm_BtnOk"));
      // The count is either 1 or 0: one bless is left until one of the target's palaces has been
      // blessed.
      SetText(_laftTip, LanguageUtil::Get("Palace_Cfm_LeftTime", {target.OnePalaceHasBeenBlessed() ? "0" : "1"}));
      const auto& price = m.HostPlayer().BlessConsume;
      if (!price) return Close();
      SetText(_rightTip, LanguageUtil::Get("Palace_Cfm_Consume", {ConsumeIcon::getIconNameByItem(price->props_info_id()),
                                                                    Num(price->props_num())}));
      SetText(_tip, LanguageUtil::Get("Palace_Bless_Cfm_Tip", {getTargetColor(), name}));
      break;
    }
    case ConfirmType::AvoidingPlunder:
      HideNotes();
      SetText(_tip, LanguageUtil::Get("Palace_Plunder_Cfm_Tip"));
      SetText(_btnOkLabel, LanguageUtil::Get("Palace_Plunder_Cfm_BtnOk"));
      break;
    case ConfirmType::Naughty: {
      const config::naughty_config* trick = TrickRow(mNaughtyId);
      // The trick's row supplies the button text and the description, so there is nothing to ask
      // without it.
      if (!trick) return Close();
      SetText(_btnOkLabel, trick->normaltitle());
      Parent(_laftTip, false);
      const module_props::PBPropsInfo* cost = First(mConsume);
      if (!cost) return Close();
      SetText(_rightTip, LanguageUtil::Get("Palace_Cfm_Consume", {ConsumeIcon::getIconName(cost->props_info_id()),
                                                                    Num(cost->props_num())}));
      // A curse on the whole player has no palace and so no earlier trick.
      const CPalace* palace = mPalaceId >= 0 ? target.GetPalaceAccordingPalaceID(mPalaceId) : nullptr;
      // A previous id below 1 means no earlier trick and gives the plain question. With an earlier
      // trick, say id 3, its row is looked up as well and the text names both the old trick and
      // the new one.
      const int32_t previous = palace ? palace->PalaceIfTnteractedByme().m_bCursedId : 0;
      if (previous < 1) {
        SetText(_tip, LanguageUtil::Get("Palace_Naughty_Cfm_Tip",
                                        {getTargetColor(), name, trick->normaltitle(), trick->naughtydes()}));
      } else {
        const config::naughty_config* old = TrickRow(previous);
        if (!old) return Close();
        SetText(_tip, LanguageUtil::Get("Palace_Naughty_Cfm_TipAlready",
                                        {getTargetColor(), name, old->normaltitle(), trick->normaltitle(),
                                         old->naughtydes(), trick->naughtydes()}));
      }
      break;
    }
    case ConfirmType::Harvest: {
      HideNotes();
      // Unlike a missing price, a missing palace does not close the popup: the text shows 0, and
      // onClickOk looks the palace up again before harvesting.
      const CPalace* own = m.HostPlayer().GetPalaceAccordingPalaceID(mPalaceId);
      SetText(_tip, LanguageUtil::Get("Palace_Harvest_Cfm_Tip",
                                      {ConsumeIcon::getIconName(module_props::NUMERICAL_XINJI_EXP),
                                       Num(own ? own->IdentityAndProduceInfo().m_iCurrentProducedXinjiValue : 0)}));
      SetText(_btnOkLabel, LanguageUtil::Get("Palace_Harvest_Cfm_BtnOk"));
      break;
    }
    case ConfirmType::Speedup: {
      const module_props::PBPropsInfo* cost = First(mConsume);
      const module_props::PBPropsInfo* gain = First(mDrop);
      // The text names both the price and the gain, so either one missing closes the popup.
      if (!cost || !gain) return Close();
      HideNotes();
      SetText(_tip, LanguageUtil::Get("Palace_Speedup_Cfm_Tip",
                                      {ConsumeIcon::getIconName(cost->props_info_id()), Num(cost->props_num()),
                                       ConsumeIcon::getIconName(gain->props_info_id()), Num(gain->props_num())}));
      SetText(_btnOkLabel, LanguageUtil::Get("Palace_Speedup_Cfm_BtnOk"));
      break;
    }
    case ConfirmType::ClearCD: {
      const module_props::PBPropsInfo* cost = First(mConsume);
      if (!cost) return Close();
      HideNotes();
      SetText(_tip, LanguageUtil::Get("Palace_PlunderCDClear_Cfm_Tip",
                                      {ConsumeIcon::getIconName(cost->props_info_id()), Num(cost->props_num())}));
      SetText(_btnOkLabel, LanguageUtil::Get("Palace_PlunderCDClear_Cfm_BtnOk"));
      break;
    }
    // None and unknown values leave the labels untouched and the popup open.
    default: break;
  }
}

void PalaceConfirmPopup::onClickOk() {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  C_PSTarget& target = m.TargetPlayer();
  NetGameRequest& request = NetManager::Instance().GameRequest();
  switch (mConfirmType) {
    case ConfirmType::Bless: target.GiveBless(mPalaceId, mFlagFrom); break;
    case ConfirmType::AvoidingPlunder:
      // Robbing gives the own shields up at once, before any reply.
      for (auto& [id, own] : m.HostPlayer().m_dTotalPalaces)
        if (own) own->m_bUseShield = false;
      target.GiveStruggle(mPalaceId, mFlagFrom);
      // The host player's info is asked for after the struggle call, once the shields have been
      // dropped locally.
      request.GetHostPlayerInfo();
      break;
    case ConfirmType::Naughty:
      // A negative palace id means the curse is for the player as a whole, the same rule
      // setDataByType uses when it looks for an earlier trick.
      if (mPalaceId < 0)
        target.GiveCursePlayer(mFlagFrom, mNaughtyId);
      else
        target.GiveCurse(mPalaceId, mFlagFrom, mNaughtyId);
      // Closes the trick selection popup as well, by its path, so the player does not return to it
      // after confirming.
      PanelManager::Instance().ClosePopup("panels/palace/PalaceNaughtyPopup");
      break;
    case ConfirmType::Harvest:
      // The palace may have gone from the host's list since the popup opened; the harvest is then
      // skipped, but the popup still closes.
      if (m.HostPlayer().GetPalaceAccordingPalaceID(mPalaceId)) CPalace::HavestXinjiValue(mPalaceId);
      break;
    case ConfirmType::Speedup:
      if (m.HostPlayer().GetPalaceAccordingPalaceID(mPalaceId)) CPalace::SpeedUpHavest(mPalaceId);
      break;
    case ConfirmType::ClearCD: request.PalaceClearCD(); break;
    default: break;
  }
  // Reached from every case, so confirming closes the popup whether or not an action was carried
  // out.
  PanelManager::Instance().ClosePopup(gameObject());
}

void PalaceConfirmPopup::onClickClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PalaceConfirmPopup::onBackKey() {
  onClickClose();
  return true;
}

// Releases the portrait if it has arrived. If the load is still running, mDestroy makes the
// callback in Start unload the texture instead of showing it.
void PalaceConfirmPopup::OnDestroy() {
  if (LeftMiravelTex && LeftMiravelTex->mainTexture())
    TextureLoader::Unload(dynamic_cast<engine::Texture2D*>(LeftMiravelTex->mainTexture()));
  mDestroy = true;
}
