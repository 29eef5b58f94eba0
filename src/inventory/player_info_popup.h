#pragma once
// The role's card: avatar, name and id, level and experience, power,
// friends, VIP, guild, six currencies and energy with its refill countdown,
// kept current by bus events; buttons to the settings, the VIP page, the
// notices, the avatar popups and logout. And the rename popup with its
// random names (its confirm does nothing: renaming is not open).
#include <string>
#include <vector>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/cards/hero_card.h"
#include "ui/motion/experience_bar.h"
#include "widgets/render/ui_sprites.h"

class NumericalValueBar : public engine::Behaviour {
 public:
  NumericalValueBar() = default;
  NumericalValueBar(const NumericalValueBar&) = default;

  engine::Ref<uikit::UISprite> m_icon;
  engine::Ref<uikit::UILabel> m_label;
  engine::Ref<uikit::UILabel> m_textValue;

  void setValue(const std::string& value);
  void SetTypeValue(int type, int64_t value);
  void SetTypeValue(int type, const std::string& value);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(m_icon);
    v.Visit(m_label);
    v.Visit(m_textValue);
  }
};

class PlayerInfoPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/PlayerInfoPopup";
  // The frame's height: the card runs from the avatar row down to the buttons.
  static constexpr int kFrameHeight = 640;

  PlayerInfoPopup() = default;
  PlayerInfoPopup(const PlayerInfoPopup& o);
  ~PlayerInfoPopup() override;

  engine::Ref<uikit::UILabel> m_name;
  engine::Ref<uikit::UILabel> m_textPower;
  engine::Ref<engine::Transform> m_face;
  engine::Ref<UISprites> mSpritesVipLevel;
  engine::Ref<engine::GameObject> m_buttonVip;
  engine::Ref<engine::GameObject> m_vipPoint;
  engine::Ref<engine::GameObject> m_changePhoto;
  engine::Ref<uikit::UILabel> m_textLevel;
  engine::Ref<uikit::UILabel> m_textExperience;
  engine::Ref<ExperienceBar> m_experienceBar;
  engine::Ref<uikit::UILabel> m_labelGuildName;
  engine::Ref<uikit::UILabel> m_friend;
  std::vector<engine::Ref<NumericalValueBar>> m_moneyArray;
  engine::Ref<uikit::UILabel> m_textMaxTili;
  engine::Ref<uikit::UILabel> m_Tili;
  engine::Ref<engine::GameObject> m_btnSettings, m_btnLogout, m_btnNotice;
  // Shown only to a guild member: asks, then leaves the guild.
  engine::Ref<engine::GameObject> m_btnQuitGuild;
  // The prefab's buttons of the face list and the rename.
  engine::Ref<engine::GameObject> m_btnChangeFace, m_btnRename;

  void setContent();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "PlayerInfoPopup"; }
  void updateRoleAvatar();
  void UpdateGuildInfo();
  void UpdateMoneyInfo();
  void onSettings(engine::GameObject* go);
  void onEnterVip(engine::GameObject* go);
  void onNotice(engine::GameObject* go);
  void OnClickLogout(engine::GameObject* go);
  void OnclickFace(engine::GameObject* go);
  void onRename(engine::GameObject* go);
  void onChangeFace(engine::GameObject* go);
  void onCharge(engine::GameObject* go);
  // Leaves the role's guild.
  void ConfirmQuitGuild(engine::GameObject* go);
  // The confirmation before ConfirmQuitGuild.
  void OnClickQuitGuild(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;
  HeroCard* heroImage() const { return m_heroImage.get(); }
  std::string panelClassName() const override { return "PlayerInfoPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<HeroCard> m_heroImage;
  bool alive_ = true;
};

class PlayerRenamePopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/PlayerRenamePopup";

  PlayerRenamePopup() = default;
  PlayerRenamePopup(const PlayerRenamePopup&) = default;

  engine::Ref<uikit::UIInput> inputName;
  engine::Ref<engine::GameObject> buttonRandom, buttonOK, buttonCancel;

  void onInputUpdate();
  void onRandom(engine::GameObject* go);
  std::string getMaleName();
  std::string getFemaleName();
  void onOK(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;
  bool isMale() const { return mIsMale; }
  std::string panelClassName() const override { return "PlayerRenamePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::string randomName(std::vector<std::string>& given, const char* key);
  bool mIsMale = false;
  std::vector<std::string> mLastNames, mMaleNames, mFemaleNames;
};
