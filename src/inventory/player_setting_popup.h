/*
 * Declares the popup as a set of widget references plus the handlers that act on them. Start, run
 * by the panel base, fills the widgets and connects them, and the handlers then pass changes on to
 * the settings store or the platform edition.
 */
#pragma once
// The settings popup: two volume sliders and eight switches bound to the
// stored settings, and the platform edition's buttons (official site, fan
// page and account binding in the regional edition, else the user centre).
#include <string>

#include "engine/object.h"
#include "player/settings/switch_mnager.h"
#include "ui/panel_base.h"
#include "uikit/ui_progress_bar.h"
#include "widgets/controls/ui_switcher.h"

class PlayerSettingPopup : public PanelBase {
 public:
  // The path serves both to open the popup and to find or close it.
  static constexpr const char* kPath = "panels/PlayerSettingPopup";
  // Knob pictures for on and off; SwitchSpriteChange picks between them.
  static constexpr const char* switchOnSpt = "button_qiehuankai";
  static constexpr const char* switchOffSpt = "button_qiehuan";

  PlayerSettingPopup() = default;
  PlayerSettingPopup(const PlayerSettingPopup&) = default;

  // These references may be empty: the code that fills the popup tests them for null before use.
  engine::Ref<UISwitcher> IsPlayMusic;
  engine::Ref<UISwitcher> IsShowVIP;
  engine::Ref<UISwitcher> IsShowEffect;
  engine::Ref<UISwitcher> IsShowGM;
  engine::Ref<UISwitcher> IsShowChatWindow;
  engine::Ref<UISwitcher> IsOpenRefresh22Push;
  engine::Ref<UISwitcher> IsOpenServerPush;
  engine::Ref<UISwitcher> IsOpenLunchPush;
  engine::Ref<uikit::UISlider> mMusicSlider;
  engine::Ref<uikit::UISlider> mSoundSlider;
  engine::Ref<engine::GameObject> m_RegionTw;
  engine::Ref<engine::GameObject> m_ButtonOfficialWebsite;
  engine::Ref<engine::GameObject> m_ButtonFansGroup;
  engine::Ref<engine::GameObject> m_ButtonBindAccount;
  engine::Ref<engine::GameObject> m_RegionOthers;
  engine::Ref<engine::GameObject> m_btnUserCenter;

  void InitBtnStatus();
  static void SwitchSpriteChange(UISwitcher* switcher);
  void OnClickOfficialWebsite(engine::GameObject* go);
  void OnClickFansGroup(engine::GameObject* go);
  void OnClickBindAccount(engine::GameObject* go);
  void OnClickUserCenter(engine::GameObject* go);
  void onClickClose(engine::GameObject* go);
  bool onBackKey() override;
  std::string panelClassName() const override { return "PlayerSettingPopup"; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Sets and paints the initial value before it connects the switch to the setting named by type.
  // A null switch is ignored.
  void Bind(UISwitcher* switcher, bool on, SwitchType type);
};
