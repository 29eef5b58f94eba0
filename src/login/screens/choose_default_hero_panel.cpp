/*
 * Runs the role creation screen: the player picks one of two heroes, gets a random name that can
 * be edited, and submits it. onClick is the centre of it, setting isMale and then updating the
 * button marks, the shown hero and the name. initialize either goes straight to init or plays an
 * opening, which runs from ShowFadeInEffect2 through RoleEffect to a last timer. While the opening
 * plays, isFadeInAniPlay holds back the first selection and maskCollider stays enabled.
 */
#include "login/screens/choose_default_hero_panel.h"

#include <utility>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/transform.h"
#include "login/bridge/event_statistic.h"
#include "login/bridge/platform_interface.h"
#include "login/screens/hero_pictures.h"
#include "login/screens/screen_parts.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/f_timer.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/focus_sprite.h"
#include "widgets/controls/ui_input_restrict.h"
#include "widgets/kit/grey_brighten.h"
#include "widgets/render/image_3d.h"
#include "ui/overlay/toasts.h"

namespace {

using login_screens::Statistic;

void FadeTo(const engine::Ref<uikit::UITexture>& tex, float duration, float alpha) {
  if (tex) uikit::TweenAlpha::Begin(tex->gameObject(), duration, alpha);
}

}  // namespace

ChooseDefaultHeroPanel::ChooseDefaultHeroPanel() {
  // The Invoke in initialize names the method by this string, so the two must stay the same.
  RegisterMethod("ShowFadeInEffect2", &ChooseDefaultHeroPanel::ShowFadeInEffect2);
}

// Copies the scene references and the timings only. The word lists, the submit and the opening's
// flag are not taken over; Start and initialize set them up for the new panel.
ChooseDefaultHeroPanel::ChooseDefaultHeroPanel(const ChooseDefaultHeroPanel& o)
    : PanelBase(o),
      mFemale(o.mFemale), mMale(o.mMale), topRightTex(o.topRightTex), IconRoot(o.IconRoot),
      CreateRoleRoot(o.CreateRoleRoot), buttonSubmit(o.buttonSubmit), buttonRandom(o.buttonRandom),
      buttonMale(o.buttonMale), buttonFemale(o.buttonFemale), mRoleName(o.mRoleName), AnchorTop(o.AnchorTop),
      Center(o.Center), AnchorBottom(o.AnchorBottom), maskCollider(o.maskCollider), EffectNode(o.EffectNode),
      defaultRole(o.defaultRole), fadeInTime1(o.fadeInTime1), fadeInTime2(o.fadeInTime2),
      roleEffectTime(o.roleEffectTime), roleChangeTime(o.roleChangeTime) {
  RegisterMethod("ShowFadeInEffect2", &ChooseDefaultHeroPanel::ShowFadeInEffect2);
}

void ChooseDefaultHeroPanel::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mFemale);
  v.Visit(mMale);
  v.Visit(topRightTex);
  v.Visit(IconRoot);
  v.Visit(CreateRoleRoot);
  v.Visit(buttonSubmit);
  v.Visit(buttonRandom);
  v.Visit(buttonMale);
  v.Visit(buttonFemale);
  v.Visit(mRoleName);
  v.Visit(AnchorTop);
  v.Visit(Center);
  v.Visit(AnchorBottom);
  v.Visit(maskCollider);
  v.Visit(EffectNode);
  v.Visit(defaultRole);
}

void ChooseDefaultHeroPanel::OnEnable() {
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_TOP);
  MsgManager::Instance().SendMsg(MsgID::HIDE_BASE_UI_BOTTOM);
}

void ChooseDefaultHeroPanel::Start() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(kMusic);
  Statistic(EventStatistic::STARTUNITY_STEP_CREATEROLE_PANEL, "CREATEROLE_PANEL");
  mTextureId = kBackgroundId;
  uikit::OnClick(buttonSubmit, this, &ChooseDefaultHeroPanel::onSubmit);
  uikit::OnClick(buttonRandom, this, &ChooseDefaultHeroPanel::onRandom);
  // Both buttons share onClick, which tells the gender from the object it is given.
  uikit::OnClick(buttonFemale, this, [](ChooseDefaultHeroPanel* self) { self->onClick(self->buttonFemale.get()); });
  uikit::OnClick(buttonMale, this, [](ChooseDefaultHeroPanel* self) { self->onClick(self->buttonMale.get()); });
  if (IconRoot)
    UIGesture::Get(IconRoot.get())->onSlide = engine::Bind(this, &ChooseDefaultHeroPanel::onIconRootSlide);
  if (mRoleName) {
    // Uses the same character set as RoleNaming::Restrict, so a change to kRefused reaches both.
    mRoleName->onValidate = UIInputRestrict().AddExcepts(RoleNaming::kRefused).validator();
    uikit::EventDelegate::Add(mRoleName->onChange, engine::Bind(this, &ChooseDefaultHeroPanel::onInputUpdate));
  }
  // Gives the submit button its state before the first edit.
  onInputUpdate();
  mLists = RoleNaming::ReadWordLists();
  // Captures nothing from the panel, so the send does not depend on the panel's state.
  mSubmit = std::make_shared<CreateRoleSubmit>([](const std::string& name, int leader) {
    NetManager::Instance().GameRequest().CreateRole(name, leader);
  });
  PanelBase::Start();
  Statistic(EventStatistic::STARTUNITY_STEP_CREATEROLEPANEL_COMPLETE, "CREATEROLEPANEL_COMPLETE");
}

void ChooseDefaultHeroPanel::OnDestroy() {
  for (const auto* tex : {&mMale, &mFemale, &topRightTex, &defaultRole}) login_screens::ReleaseShown(*tex);
  // Passed on by onTextureLoaded, so that ShowLoadedTexture can tell when a texture arrives after
  // the panel has gone.
  mDestroy = true;
}

// Without a bundle, or with "ani" false, the heroes are set up at once and there is no opening.
void ChooseDefaultHeroPanel::initialize(const BundlePtr& bundle) {
  if (!(bundle && bundle->getValue<bool>("ani"))) {
    init();
    return;
  }
  // Must be set before ShowFadeInEffect2 calls init, which would otherwise select a hero in the
  // middle of the opening.
  isFadeInAniPlay = true;
  SetVisibleAll(false);
  if (Center)
    if (auto* focus = Center->GetComponent<FocusSprite>()) focus->set_enabled(true);
  login_screens::Show(EffectNode, true);
  Invoke("ShowFadeInEffect2", fadeInTime1 + 0.5f);
}

void ChooseDefaultHeroPanel::Load(const std::string& path, const engine::Ref<uikit::UITexture>& target) {
  login_screens::LoadTexture(path, engine::Ref<engine::Behaviour>(this), target);
}

// Loads both hero pictures and the corner pattern and starts the breathing of both heroes. Outside
// the opening it then selects the female hero, and onClick replaces the isMale set here; during
// the opening RoleEffect makes that selection.
void ChooseDefaultHeroPanel::init() {
  mMaleResId = login_screens::HeroResId(kMaleHero);
  Load(login_screens::HeroImage(mMaleResId), mMale);
  mFemaleResId = login_screens::HeroResId(kFemaleHero);
  Load(login_screens::HeroImage(mFemaleResId), mFemale);
  Load("textures/backgrounds/pattern_taohua.png", topRightTex);
  animHeroTex(mMale.get());
  animHeroTex(mFemale.get());
  isMale = true;
  if (!isFadeInAniPlay) onClick(buttonFemale.get());
}

void ChooseDefaultHeroPanel::onClick(engine::GameObject* go) {
  // Anything but the male button selects the female hero. The null check keeps a null argument
  // from matching a missing male button.
  isMale = go && go == buttonMale.get();
  for (const auto& [button, selected] : {std::pair{buttonMale, isMale}, std::pair{buttonFemale, !isMale}}) {
    if (!button) continue;
    for (const char* child : {"select", "collider"})
      if (engine::Transform* t = button->transform()->Find(child)) t->gameObject()->SetActive(selected);
  }
  // Both calls read isMale, so they come after it is set. onRandom overwrites a name the player
  // has typed, so each change of hero brings a new one.
  setAnimation();
  onRandom();
}

// A slide towards the hero already selected does nothing and so keeps the current name.
void ChooseDefaultHeroPanel::onIconRootSlide(engine::GameObject*, UIGesture::Directions direction, engine::Vector2) {
  if (direction == UIGesture::Directions::Left && isMale) onClick(buttonFemale.get());
  else if (direction == UIGesture::Directions::Right && !isMale) onClick(buttonMale.get());
}

void ChooseDefaultHeroPanel::onRandom() {
  if (mRoleName) mRoleName->set_value(randomName(isMale));
  // Called directly, so the submit button is right whether or not set_value raises onChange.
  onInputUpdate();
}

std::string ChooseDefaultHeroPanel::randomName(bool male) const { return RoleNaming::randomName(mLists, male); }

// False as well when the button or its ButtonCommon is missing.
bool ChooseDefaultHeroPanel::submitEnabled() const {
  const auto* common = buttonSubmit ? buttonSubmit->GetComponent<ButtonCommon>() : nullptr;
  return common && common->isEnabled();
}

// Looks only for some text and leaves the real checks to the submit: a field of spaces enables the
// button, but Submit then returns Empty.
void ChooseDefaultHeroPanel::onInputUpdate() {
  if (!buttonSubmit) return;
  if (auto* common = buttonSubmit->GetComponent<ButtonCommon>())
    common->set_isEnabled(mRoleName && !mRoleName->value().empty());
}

// An empty name or a request still under way is ignored without a message; only a name that is too
// long shows a toast.
void ChooseDefaultHeroPanel::onSubmit() {
  if (!mSubmit || !mRoleName) return;
  switch (mSubmit->Submit(mRoleName->value(), isMale)) {
    case CreateRoleSubmit::Result::Empty:
    case CreateRoleSubmit::Result::Waiting: return;
    case CreateRoleSubmit::Result::TooLong:
      ToastKey("RoleName_Limit", 1.0f);
      return;
    // Reached once per request, since further taps return Waiting, so the click is counted once.
    case CreateRoleSubmit::Result::Sent:
      if (PlatFormInterface* bridge = PlatFormInterface::Existing()) bridge->roleInited = false;
      Statistic(EventStatistic::STARTUNITY_STEP_CREATEROLE_BTNCLICK, "CREATEROLE_BTNCLICK");
      return;
  }
}

// Shows the hero that isMale names, hides the other and fades the shown one in over 0.6 s.
void ChooseDefaultHeroPanel::setAnimation() {
  login_screens::Show(mMale ? engine::Ref<engine::GameObject>(mMale->gameObject()) : nullptr, isMale);
  login_screens::Show(mFemale ? engine::Ref<engine::GameObject>(mFemale->gameObject()) : nullptr, !isMale);
  const engine::Ref<uikit::UITexture>& shown = isMale ? mMale : mFemale;
  if (!shown) return;
  // Cleared before the tween begins, so the picture does not flash at its old alpha.
  shown->set_alpha(0);
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(shown->gameObject(), 0.6f, 1.0f);
  fade->from = 0;
}

// Breathes the picture between its own size and 1.03 times that, 2 s each way. The pivot is moved
// to the bottom first, so the figure grows upwards and its feet stay in place.
void ChooseDefaultHeroPanel::animHeroTex(uikit::UITexture* cardTex) {
  if (!cardTex) return;
  cardTex->set_pivot(uikit::Pivot::Bottom);
  TweenerScale* breathe = TweenerScale::By(cardTex->gameObject(), 2.0f, engine::Vector3(1.03f, 1.03f, 1.0f));
  breathe->loop = TweenerBase::LoopStyle::PingPong;
  breathe->set_ease(TweenerBase::Ease::Linear);
}

void ChooseDefaultHeroPanel::onTextureLoaded(engine::Texture2D* tex, uikit::UITexture* uiTex) {
  login_screens::ShowLoadedTexture(tex, uiTex, mDestroy);
}

// Hiding also enables the mask collider, but showing does not disable it: that is left to the last
// timer in RoleEffect, so the mask outlasts the return of the anchors.
void ChooseDefaultHeroPanel::SetVisibleAll(bool boo) {
  login_screens::Show(AnchorTop, boo);
  login_screens::Show(Center, boo);
  login_screens::Show(AnchorBottom, boo);
  if (!boo && maskCollider) maskCollider->enabled = true;
}

// Second stage of the opening, fadeInTime1 + 0.5 s after initialize: removes the effect, brings
// the screen back and shows the default picture in front of the still invisible heroes.
void ChooseDefaultHeroPanel::ShowFadeInEffect2() {
  if (EffectNode) {
    // The material is destroyed on its own, as it does not go with the game object, and before
    // EffectNode, through which it is found.
    if (auto* image = EffectNode->GetComponentInChildren<Image3D>(true))
      if (engine::Material* mat = image->material()) engine::Object::Destroy(mat);
    engine::Object::Destroy(EffectNode.get());
  }
  SetVisibleAll(true);
  init();
  // init has just set up both heroes; they stay transparent until RoleEffect fades them in.
  if (mMale) mMale->set_alpha(0);
  if (mFemale) mFemale->set_alpha(0);
  if (Center) {
    if (auto* focus = Center->GetComponent<FocusSprite>()) {
      TweenFocusRect* open = TweenFocusRect::Begin(focus, fadeInTime2);
      // The focus area opens from a slit 640 wide and 5 high to 1000 by 2000.
      open->from = {0, 0, 640, 5};
      open->to = {0, 0, 1000, 2000};
    }
  }
  Load(kDefaultRole, defaultRole);
  if (defaultRole) {
    // Saturation 0 shows the default picture in grey.
    GreyBrighten::SetSaturation(defaultRole.get(), 0);
    defaultRole->gameObject()->SetActive(true);
    animHeroTex(defaultRole.get());
  }
  // Waits until the focus area has opened, then roleEffectTime longer.
  FTimer::addTimer(fadeInTime2 + roleEffectTime, engine::Bind(this, &ChooseDefaultHeroPanel::RoleEffect));
}

void ChooseDefaultHeroPanel::RoleEffect() {
  FadeTo(defaultRole, roleChangeTime, 0);
  FadeTo(mMale, roleChangeTime, 1);
  FadeTo(mFemale, roleChangeTime, 1);
  // Makes the selection that init skipped during the opening. setAnimation hides the male hero
  // again and gives the female one its own fade from 0.
  onClick(buttonFemale.get());
  // Ends the opening once the cross-fade is over; only then is the mask collider disabled.
  FTimer::addTimer(roleChangeTime, engine::Bind(this, [](ChooseDefaultHeroPanel* self) {
                     self->isFadeInAniPlay = false;
                     if (self->maskCollider) self->maskCollider->enabled = false;
                   }));
}
