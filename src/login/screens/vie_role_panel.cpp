/*
 * Fills a panel from the role list message that arrives in a bundle under "VieRoleRes". initialize
 * keeps the message in res and its first role in roleInfo, and Init draws the hero picture and
 * name from roleInfo, so initialize sets both before calling it. The submit button builds its
 * alert from the same res. Without a message, control passes to the login panel instead.
 */
#include "login/screens/vie_role_panel.h"

#include "core/alert_data.h"
#include "core/date_time.h"
#include "core/language_util.h"
#include "core/module_core.pb.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "core/time_util.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "login/screens/choose_default_hero_panel.h"
#include "login/screens/hero_pictures.h"
#include "login/screens/login_panel.h"
#include "login/screens/screen_parts.h"
#include "tween/audio/audio_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"

// Visits the engine refs this class declares, after those of the base; a new Ref field belongs
// here too. res and roleInfo are shared_ptr members and stay out of it.
void VieRolePanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mRoleTex);
  v.Visit(topRightTex);
  v.Visit(buttonSubmit);
  v.Visit(mRoleName);
  v.Visit(mTip);
}

void VieRolePanel::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
}

void VieRolePanel::Start() {
  if (PlatFormInterface* bridge = PlatFormInterface::Existing())
    bridge->actionStatistic(EventStatistic::EVENT_STARTUNITY, 0, EventStatistic::STARTUNITY_STEP_VIEROLE_PANEL,
                            "VIEROLE_PANEL");
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(ChooseDefaultHeroPanel::kMusic);
  uikit::OnClick(buttonSubmit, this, &VieRolePanel::onSubmit);
  mTextureId = ChooseDefaultHeroPanel::kBackgroundId;
  PanelBase::Start();
}

void VieRolePanel::OnDestroy() {
  login_screens::ReleaseShown(mRoleTex);
  login_screens::ReleaseShown(topRightTex);
}

std::string VieRolePanel::OpeningTime(const module_core::PBMsgRoleListNotify& notify) {
  // begin() goes from seconds to milliseconds, e.g. 1700000000 becomes 1700000000000, so it is
  // widened to 64 bits before the multiplication. Zero or less gives the first day of year 1.
  const DateTime when = notify.begin() >= 1 ? TimeUtil::getDateTime(static_cast<int64_t>(notify.begin()) * 1000)
                                            : DateTime::FromParts(1, 1, 1);
  return LanguageUtil::FormatTime(when, LanguageUtil::Get("OpenServerTime"));
}

void VieRolePanel::initialize(const BundlePtr& bundle) {
  auto notify = bundle ? bundle->getValue<std::shared_ptr<module_core::PBMsgRoleListNotify>>("VieRoleRes") : nullptr;
  if (!notify) {
    LoginPanel::ChangeLoginPanel(net::EM_FROM_RETURN);
    Init();
    return;
  }
  res = notify;
  // An aliasing shared_ptr: it points at the first role but shares ownership of the whole message,
  // so the role stays valid as long as roleInfo does. An empty list gives null, and Init then
  // leaves the picture and name alone.
  roleInfo = res->rolelist_size() > 0
                 ? std::shared_ptr<const module_core::PBRoleInfo>(res, &res->rolelist(0))
                 : nullptr;
  if (mTip) mTip->set_text(LanguageUtil::Get("VieRoleNameLabelNotice", {OpeningTime(*res)}));
  // A non-null notify implies a non-null bundle, so no second check is needed.
  if (bundle->getValue<bool>("IsAlert")) VieRoleSuccessTip(res);
  Init();
}

void VieRolePanel::Init() {
  login_screens::LoadTexture("textures/backgrounds/pattern_taohua.png", engine::Ref<engine::Behaviour>(this),
                             topRightTex);
  if (roleInfo) {
    const std::string picture = login_screens::HeroImage(login_screens::HeroResId(roleInfo->face()));
    login_screens::LoadTexture(picture, engine::Ref<engine::Behaviour>(this), mRoleTex);
    if (mRoleName) mRoleName->set_text(roleInfo->rolename());
  }
  ChooseDefaultHeroPanel::animHeroTex(mRoleTex.get());
}

void VieRolePanel::VieRoleSuccessTip(const std::shared_ptr<module_core::PBMsgRoleListNotify>& notify) {
  if (!notify) return;
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get("VieRoleNameNotice", {OpeningTime(*notify)}), false);
  alert->labelOK = LanguageUtil::Get("CommonBack");
  alert->handleBackKey = false;
  // Captures nothing, so it does not depend on the panel that raised the alert still existing. The
  // int is unused, and the path check avoids switching to the login panel when it is already
  // current.
  static const CallBackDelegate<int>::Callback backToLogin = [](int) {
    if (PanelManager::Instance().GetCurrentScenePath() != LoginPanel::kPath)
      LoginPanel::ChangeLoginPanel(net::EM_FROM_RETURN);
  };
  alert->setOKHandler<int>(backToLogin, 0);
  PanelManager::Instance().ShowAlert(alert);
}

void VieRolePanel::onSubmit() { VieRoleSuccessTip(res); }
