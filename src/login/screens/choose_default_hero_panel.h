/*
 * Declares a bundle-initialised panel whose scene references and animation times are public
 * fields, while the chosen sex, the art ids, the name word lists and the pending submit stay
 * private. The inline queries read that state without changing it: the submit object is asked
 * whether it is waiting, and the mask collider whether touches are blocked, so neither answer
 * needs a flag here that could fall out of step.
 */
#pragma once
// Role creation after the first battle: the player picks the female or the
// male default hero (buttons or a swipe), takes a random name or types one,
// and submits it; one create-role request goes out until the server answers.
#include <memory>
#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "login/role/role_naming.h"
#include "ui/panel_base.h"
#include "uikit/ui_input.h"
#include "uikit/ui_texture.h"
#include "widgets/controls/ui_gesture.h"

class ChooseDefaultHeroPanel : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/ChooseDefaultHeroPanel";
  static constexpr int kMaleHero = 300101;
  static constexpr int kFemaleHero = 300201;
  static constexpr int kBackgroundId = 19;
  static constexpr int kMusic = 5002;
  // The grey title character of the opening animation.
  static constexpr const char* kDefaultRole = "textures/heros/hero_title_character.png";

  ChooseDefaultHeroPanel();
  // A member added below reaches a copy only if this constructor's definition carries it over; one
  // left out of the initialiser list starts from its default instead.
  ChooseDefaultHeroPanel(const ChooseDefaultHeroPanel& other);

  engine::Ref<uikit::UITexture> mFemale;
  engine::Ref<uikit::UITexture> mMale;
  engine::Ref<uikit::UITexture> topRightTex;
  engine::Ref<engine::GameObject> IconRoot;
  engine::Ref<engine::GameObject> CreateRoleRoot;
  engine::Ref<engine::GameObject> buttonSubmit;
  engine::Ref<engine::GameObject> buttonRandom;
  engine::Ref<engine::GameObject> buttonMale;
  engine::Ref<engine::GameObject> buttonFemale;
  engine::Ref<uikit::UIInput> mRoleName;
  engine::Ref<engine::GameObject> AnchorTop;
  engine::Ref<engine::GameObject> Center;
  engine::Ref<engine::GameObject> AnchorBottom;
  engine::Ref<engine::BoxCollider> maskCollider;
  engine::Ref<engine::GameObject> EffectNode;
  engine::Ref<uikit::UITexture> defaultRole;

  float fadeInTime1 = 1.0f;
  float fadeInTime2 = 1.0f;
  float roleEffectTime = 1.0f;
  float roleChangeTime = 0.5f;

  void initialize(const BundlePtr& bundle) override;
  std::string panelClassName() const override { return "ChooseDefaultHeroPanel"; }

  void init();
  void onClick(engine::GameObject* go);
  void onIconRootSlide(engine::GameObject* go, UIGesture::Directions direction, engine::Vector2 speed);
  void onRandom();
  std::string randomName(bool male) const;
  void onInputUpdate();
  void onSubmit();
  void setAnimation();
  static void animHeroTex(uikit::UITexture* cardTex);
  void onTextureLoaded(engine::Texture2D* tex, uikit::UITexture* uiTex);
  void SetVisibleAll(bool boo);
  void ShowFadeInEffect2();
  void RoleEffect();

  bool male() const { return isMale; }
  bool submitEnabled() const;
  // Without an assigned collider the answer is false; the reference has to be tested before the
  // component is read.
  bool touchesBlocked() const { return maskCollider && maskCollider->enabled; }
  // Hands out the panel's own lists by reference, so a caller must not keep the result longer than
  // the panel lives.
  const RoleNaming::WordLists& wordLists() const { return mLists; }
  // False both while there is no submit object and when the existing one is not waiting.
  bool waitingForRole() const { return mSubmit && mSubmit->waiting(); }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Load(const std::string& path, const engine::Ref<uikit::UITexture>& target);

  bool isMale = true;
  int mMaleResId = 0;
  int mFemaleResId = 0;
  bool isFadeInAniPlay = false;
  RoleNaming::WordLists mLists;
  bool mDestroy = false;
  // Shared ownership: another holder can keep the submit object alive after the panel is gone.
  std::shared_ptr<CreateRoleSubmit> mSubmit;
};
