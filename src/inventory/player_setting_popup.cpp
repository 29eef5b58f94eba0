/*
 * Shows the stored settings on the popup's widgets and sends the player's changes back to the
 * settings store. Start sets the values first and attaches the handlers second, so filling the
 * popup is not mistaken for a change. After that, switches write through Bind's handler, sliders
 * write while they move and save on release, and the VIP switch goes by way of the server. The
 * buttons of the platform edition are chosen once, at the end of Start.
 */
#include "inventory/player_setting_popup.h"

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "inventory/inventory_services.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/frame_tpl.h"

// Presents the widget references to the visitor, after those of the base class. A new Ref field
// has to be added here too, or the visitor never meets it. The lists are split by widget type
// because the elements of one braced list must share a type.
void PlayerSettingPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&IsPlayMusic, &IsShowVIP, &IsShowEffect, &IsShowGM, &IsShowChatWindow, &IsOpenRefresh22Push,
                  &IsOpenServerPush, &IsOpenLunchPush})
    v.Visit(*r);
  v.Visit(mMusicSlider);
  v.Visit(mSoundSlider);
  for (auto* r : {&m_RegionTw, &m_ButtonOfficialWebsite, &m_ButtonFansGroup, &m_ButtonBindAccount, &m_RegionOthers,
                  &m_btnUserCenter})
    v.Visit(*r);
}

// Paints the knob from the switch's current value. A missing switch, child or sprite is skipped
// quietly, so a prefab without a knob still works.
void PlayerSettingPopup::SwitchSpriteChange(UISwitcher* switcher) {
  if (!switcher) return;
  if (engine::Transform* t = switcher->transform()->Find("Switcher"))
    if (auto* sprite = t->gameObject()->GetComponent<uikit::UISprite>())
      sprite->set_spriteName(switcher->value() ? switchOnSpt : switchOffSpt);
}

void PlayerSettingPopup::Bind(UISwitcher* switcher, bool on, SwitchType type) {
  if (!switcher) return;
  // The value is set before onSwitch is assigned, so this popup's handler does not run for it. The
  // knob therefore has to be painted by hand on the next line.
  switcher->set_value(on);
  SwitchSpriteChange(switcher);
  // Captures just the type and takes the switch as its argument, so it holds no pointer to the
  // popup.
  switcher->onSwitch = [type](UISwitcher* s) {
    if (type == SwitchType::IsShowVIP) {
      // Only the server's answer changes the flag.
      SwitchMnager::Instance().IsShowVIPReq(s->value());
    } else {
      SwitchMnager::Instance().setSwichData(type, s->value());
    }
    // The knob follows the switch's own value at once, for the VIP switch too, even though its
    // stored flag waits for the answer.
    SwitchSpriteChange(s);
  };
}

void PlayerSettingPopup::Start() {
  SwitchMnager& settings = SwitchMnager::Instance();
  if (mMusicSlider) mMusicSlider->set_value(settings.MusicVolumn());
  if (mSoundSlider) mSoundSlider->set_value(settings.SoundEffectVolumn());
  Bind(IsPlayMusic.get(), settings.IsPlaysound(), SwitchType::IsPlaysound);
  Bind(IsShowVIP.get(), settings.IsShowVIP(), SwitchType::IsShowVIP);
  Bind(IsShowEffect.get(), settings.IsShowEffect(), SwitchType::IsShowEffect);
  // This setting is stored as a number, not a flag: 2 reads as on, and anything else, such as 1,
  // as off.
  Bind(IsShowGM.get(), settings.ShowGMNum() == 2, SwitchType::IsShowGM);
  Bind(IsShowChatWindow.get(), settings.IsShowChatWindow(), SwitchType::IsShowChatWindow);
  Bind(IsOpenRefresh22Push.get(), settings.IsOpenRefresh22Push(), SwitchType::Refresh22);
  Bind(IsOpenServerPush.get(), settings.IsOpenServerPush(), SwitchType::PalaceServer);
  Bind(IsOpenLunchPush.get(), settings.IsOpenLunchPush(), SwitchType::Lunch);
  // Added after the first values, so that opening the popup stores nothing.
  auto slider = [](uikit::UISlider* s, SwitchType type) {
    if (!s) return;
    uikit::EventDelegate::Add(s->onChange, engine::Bind(s, [type](uikit::UISlider* slider) {
                                SwitchMnager::Instance().setSliderData(type, slider->value());
                              }));
    // The drag's last value is written when the finger lets go.
    uikit::UIEventListener::Get(s->gameObject())->onPress = [](engine::GameObject*, bool pressed) {
      if (!pressed) SwitchMnager::Instance().SaveSliders();
    };
  };
  slider(mMusicSlider.get(), SwitchType::MusicVolumn);
  slider(mSoundSlider.get(), SwitchType::SoundEffectVolumn);
  PanelBase::Start();
  // The title and close button come from a frame built under Center. Without that child the popup
  // has neither, and the back key remains as a way out.
  if (engine::Transform* center = transform()->Find("Center")) {
    if (RectFrame* frame = RectFrame::Create(center)) {
      frame->OnButtonCloseClick(engine::Bind(this, &PlayerSettingPopup::onClickClose));
      frame->SetTitleKey("Label_Setting");
    }
  }
  InitBtnStatus();
}

// Hides both regions first, then shows at most one. The regional edition wins: if it also has a
// user centre, that button stays hidden. Click handlers are attached just for the region shown.
void PlayerSettingPopup::InitBtnStatus() {
  if (m_RegionTw) m_RegionTw->SetActive(false);
  if (m_RegionOthers) m_RegionOthers->SetActive(false);
  PlayerEdition& edition = InventoryServices::edition();
  if (edition.isTaiwanSpecial()) {
    if (m_RegionTw) m_RegionTw->SetActive(true);
    uikit::OnClick(m_ButtonOfficialWebsite.get(), this, &PlayerSettingPopup::OnClickOfficialWebsite);
    uikit::OnClick(m_ButtonFansGroup.get(), this, &PlayerSettingPopup::OnClickFansGroup);
    uikit::OnClick(m_ButtonBindAccount.get(), this, &PlayerSettingPopup::OnClickBindAccount);
  } else if (edition.hasUserCenter()) {
    if (m_RegionOthers) m_RegionOthers->SetActive(true);
    uikit::OnClick(m_btnUserCenter.get(), this, &PlayerSettingPopup::OnClickUserCenter);
  }
}

void PlayerSettingPopup::OnClickOfficialWebsite(engine::GameObject*) {
  // The handler is public and can be called without its button, so it asks the edition again.
  // Outside the regional edition it logs an error and opens nothing; the next two handlers do the
  // same.
  if (!InventoryServices::edition().isTaiwanSpecial()) {
    engine::Debug::LogError("Only region TaiWan can call : OnClickOfficialWebsite.");
    return;
  }
  InventoryServices::edition().enterGuanWang();
}

void PlayerSettingPopup::OnClickFansGroup(engine::GameObject*) {
  if (!InventoryServices::edition().isTaiwanSpecial()) {
    engine::Debug::LogError("Only region TaiWan can call : OnClickFansGroup.");
    return;
  }
  InventoryServices::edition().enterFBUrl();
}

void PlayerSettingPopup::OnClickBindAccount(engine::GameObject*) {
  if (!InventoryServices::edition().isTaiwanSpecial()) {
    engine::Debug::LogError("Only region TaiWan can call : OnClickBindAccount.");
    return;
  }
  InventoryServices::edition().onBindAccount();
}

void PlayerSettingPopup::OnClickUserCenter(engine::GameObject*) { InventoryServices::edition().enterUserCenter(); }

// Closes by object rather than by path and ignores its argument, which lets the back key pass
// null.
void PlayerSettingPopup::onClickClose(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool PlayerSettingPopup::onBackKey() {
  onClickClose(nullptr);
  return true;
}
