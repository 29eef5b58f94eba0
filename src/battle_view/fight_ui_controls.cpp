// The battle screen's controls beyond the auto button: the skip button by the
// skip table, the settings button and its popup, the names switch, the back
// key; and the rest of the screen: item counter, skill banner, battle name and
// the periodic unloading of unused assets.
#include "battle_view/battle3d_root.h"
#include "battle_view/battle_result_player.h"
#include "battle_view/battle_services.h"
#include "battle_view/battle_settings_popup.h"
#include "battle_view/card_registry.h"
#include "battle_view/fight.h"
#include "battle_view/fight_data.h"
#include "battle_view/fight_ui_popup.h"
#include "battle_view/hud/battle_hud_atlas.h"
#include "battle_view/hud/floating_motion.h"
#include "battle_view/result_prefab_parts.h"
#include "engine/bound_call.h"
#include "prefab_kit/prefab_kit.h"
#include "widgets/controls/time_scale_manager.h"
#include "config/proto_manager.h"
#include "core/language_util.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/skill.h"
#include "tween/audio/audio_manager.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/animation.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "tween/tweener/tweener_base.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_texture.h"
#include "props/module_props.pb.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/ui_label_number_scroll.h"
#include "widgets/kit/ui_fitting.h"
#include "ui/motion/ui_parabolic_img.h"
#include "widgets/controls/ui_switcher.h"
#include "ui/data_textures/data_textures.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

namespace {

using FightType = decltype(FightData::fightType);

// The lists hold the enum while callers carry a plain int, so the value is cast before the search.
// An empty list matches nothing.
bool In(const std::vector<FightType>& list, int type) {
  return std::find(list.begin(), list.end(), static_cast<FightType>(type)) != list.end();
}

int CurrentType() { return static_cast<int>(FightData::Instance().fightType); }

// Shared by the screen's names switch and the settings popup's switch. It changes what the cards
// show and stores nothing, so both callers write the choice with SetBattleIsShowName first.
// Entries without a model are passed over.
void SetAllCardNames(bool show) {
  for (const CardEntry& e : FCardRegistry::entries())
    if (e.model) e.model->setHeroNameActive(show);
}

// Leaving a fight: nothing under the scene root moves any more.
void StopSceneTweens(Battle3DRoot* root) {
  // The flag goes up before the tweens are disabled. The true argument makes the search take in
  // inactive children, so a tween on a hidden object does not start moving when that object is
  // shown.
  root->IsQuitFight = true;
  for (TweenerBase* t : root->gameObject()->GetComponentsInChildren<TweenerBase>(true)) t->set_enabled(false);
}

// Reports the fight as lost. The "jump" key is present for a Military fight and absent otherwise,
// so a receiver has to check for it. The fight type is read at the moment of posting, not when the
// popup was opened.
void PostLost() {
  auto b = std::make_shared<Bundle>();
  b->setValue("win", false);
  if (FightData::Instance().fightType == FightType::Military) b->setValue("jump", static_cast<int>(BattleFinishJumpTo::Military));
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, b, 0);
}

}  // namespace

// The auto and non-auto types are two separate lists, so false here does not mean that
// GetIsNonautoFightType is true: a type found in neither list gets false from both.
bool FightUIPopup::GetIsAutoFightType(int type) { return In(FightData::Instance().autoFightTypes, type); }
bool FightUIPopup::GetIsNonautoFightType(int type) { return In(FightData::Instance().nonautoFightTypes, type); }

void FightUIPopup::StartControls() {
  // The rewards' counter rolls with each reward a fallen card drops: its roller is made now.
  if (textItems) UILabelNumberScroll::Get(textItems->gameObject());
  // Both buttons get their visibility here from the level and the skip table as they stand at the
  // start. A later change in level or stars shows only after these two are called again.
  SetButtonSetting();
  SetButtonSkip();
  uikit::OnClick(buttonAuto.get(), this, &FightUIPopup::onAuto);
  uikit::OnClick(buttomSkip.get(), this, &FightUIPopup::onSkipClick);
  uikit::OnClick(nameSwitch.get(), this, &FightUIPopup::onNameSwitch);
  uikit::OnClick(buttonSettings.get(), this, &FightUIPopup::onSettings);
  const std::string name = result_player::BattleName(FightData::Instance().battleId);
  // With no name for the battle the label keeps the text it already has instead of being blanked.
  if (textBattleTitle && !name.empty()) textBattleTitle->set_text(name);
}

void FightUIPopup::Update() {
  // This is game time. Paused at scale 0 the timer stands still, and at fight speed 2 the 20
  // seconds pass in 10 real ones.
  mUnloadTimer += engine::Time::deltaTime();
  if (mUnloadTimer >= 20.0f) {
    engine::Resources::UnloadUnusedAssets();
    // Starting again from zero drops any overshoot, so one very long frame leads to a single
    // unload and not to several in a row.
    mUnloadTimer = 0;
  }
  UpdateStatusEffects(engine::Time::deltaTime());
}

// Called by a drop's flight when it lands. The label rolls from the old total to the new one, so
// the roll must be started before mAmountItems grows: with 1 held and 5 landing it rolls 1 to 6
// and the total becomes 6 at once. A single item takes 0.001 s, in effect no roll. The second
// argument, the silver, is not used.
void FightUIPopup::addAwards(int items, int) {
  if (items <= 0) return;
  if (textItems) UILabelNumberScroll::Set(textItems->gameObject(), mAmountItems, mAmountItems + items, items < 2 ? 0.001f : 1.0f, 0);
  mAmountItems += items;
}

// Gives each drop a copy of the icon template and a flight of its own. The total does not change
// here: it grows as the flights land and call addAwards.
void FightUIPopup::BoxItemsAnimation(const std::vector<module_props::PBPropsInfo>& drops) {
  if (drops.empty() || !_proto) return;
  float y1 = -50;
  // The landing height follows the screen's vertical padding: a padding of 40 moves it from -50 to
  // -90.
  if (auto* fitting = gameObject()->GetComponentInParent<IUIFitting>(true)) y1 = -50 - fitting->PaddingV();
  const size_t n = drops.size();
  // The starts are spread over half a second however many drops there are. Three drops give 0.25
  // between them, so with the added 0.01 they start at 0.01, 0.26 and 0.51. A single drop is
  // handled apart because n - 1 would be zero.
  const float stagger = n == 1 ? 0 : 0.5f / static_cast<float>(n - 1);
  for (size_t i = 0; i < n; ++i) {
    const module_props::PBPropsInfo& drop = drops[i];
    engine::GameObject* icon = engine::Instantiate(_proto.get(), transform());
    // The template is kept inactive, so its copy has to be switched on.
    icon->SetActive(true);
    icon->transform()->set_localPosition(engine::Vector3(320, 380, 0));
    icon->transform()->set_localScale(engine::Vector3::one());
    // What the counter adds: one for a numerical drop, else its amount; silver apart.
    const int items = drop.props_type() == 1 ? 1 : drop.props_num();
    // A numerical drop with id 2 and amount 300 counts as 1 item and carries 300 silver. Any other
    // drop carries 0.
    const int silvers = drop.props_type() == 1 && drop.props_id() == 2 ? drop.props_num() : 0;
    // When no card can be made the bare icon still flies, and its items are still counted on
    // landing.
    if (CardBase* card = CardCreater::CreateCard(drop.props_id(), drop.props_info_id(), drop.props_type())) {
      card->transform()->SetParent(icon->transform(), false);
      card->transform()->set_localPosition(engine::Vector3());
    }
    // This has to follow the parenting of the card above, or the card's own widgets would be
    // missed and show before the flight begins.
    for (uikit::UIWidget* w : icon->GetComponentsInChildren<uikit::UIWidget>(true)) w->set_alpha(0);
    // The flights sit on the screen's own object, one component per drop, so several can be under
    // way side by side.
    auto* flight = gameObject()->AddComponent<UIParabolicImg>();
    flight->addItems = engine::Bind(this, &FightUIPopup::addAwards);
    flight->TweenImg(icon, 320, 550, 100, y1, 1.5f, stagger * static_cast<float>(i) + 0.01f, 0.2f, 0.4f, 1.2f, 0.4f,
                     items, silvers);
  }
}

void FightUIPopup::SetButtonSetting() {
  // Reaching the opening level is enough: with 8 in the table, level 7 hides the button and level
  // 8 shows it.
  if (buttonSettings) buttonSettings->SetActive(result_player::Level() >= result_player::OpenLevelOf("BATTLE_PAUSE_UNLOCK"));
}

// The button's own state is checked again because the back key also comes through here without a
// tap. The popup gets two callbacks: it runs "set_timescale" as it opens, which pauses the fight,
// and keeps "on_back" for leaving, which restores the fight speed.
void FightUIPopup::onSettings(engine::GameObject*) {
  if (!buttonSettings || !buttonSettings->activeSelf()) return;
  auto b = std::make_shared<Bundle>();
  b->setValue("on_back", std::function<void()>([] { TimeScaleManager::ResetToFightSpeed(); }));
  b->setValue("set_timescale", std::function<void()>([] { TimeScaleManager::ChangeTimeScale(0); }));
  PanelManager::Instance().ShowPopup(kSettingsPath, b);
}

bool FightUIPopup::onBackKey() {
  // This asks for more than onSettings does: a button that is on but sits under a hidden parent
  // does not open the popup. The null argument is fine since onSettings ignores it.
  if (buttonSettings && buttonSettings->activeInHierarchy()) onSettings(nullptr);
  return true;
}

// Showing the button and allowing the skip are two conditions of the same row. A visible button
// can therefore still refuse the tap, which onSkipClick answers with the row's tips.
void FightUIPopup::SetButtonSkip() {
  if (!buttomSkip) return;
  const result_player::SkipRow row = result_player::SkipRowOf(CurrentType());
  buttomSkip->SetActive(row.found && result_player::Meets(row.visible, FightData::Instance().battleId));
}

// The order of the checks matters. A replay leaves at once and needs no table row, a type without
// a row does nothing, and an unmet condition shows the tips. The condition is worked out anew at
// the tap, so stars won since the button was set already count.
void FightUIPopup::onSkipClick(engine::GameObject*) {
  const FightData& data = FightData::Instance();
  if (data.isBattleReplay) {
    QuitBattle();
    return;
  }
  const result_player::SkipRow row = result_player::SkipRowOf(CurrentType());
  if (!row.found) return;
  if (!result_player::Meets(row.skip, data.battleId)) {
    ToastText(row.tips);
    return;
  }
  // An auto fight type is simply left. Other types stay in the battle and hand the skip to the
  // running Fight.
  if (GetIsAutoFightType(CurrentType()))
    QuitBattle();
  else
    onSkip();
}

void FightUIPopup::onSkip() {
  // Fight is looked up on the object of the scene root. Without a root or a Fight on it the
  // request is dropped.
  if (Battle3DRoot* root = Battle3DRoot::Instance())
    if (Fight* fight = root->gameObject()->GetComponent<Fight>()) fight->setSkipFight(true);
}

void FightUIPopup::onNameSwitch(engine::GameObject*) {
  // Any stored value other than 1 counts as hidden, so the first switch from such a value turns
  // the names on.
  const int shown = result_player::BattleIsShowName() == 1 ? 0 : 1;
  result_player::SetBattleIsShowName(shown);
  SetAllCardNames(shown == 1);
}

void FightUIPopup::PlaySkillAnim(int skillId, int heroId, const std::string&) {
  int resId = -1;
  // Ids from 1000000 up are looked up in the NPC table and lower ones among the heroes. When no
  // row is found resId stays -1 and the banner is still made.
  if (heroId >= 1000000) {
    auto* npc = ProtoManager::Instance().getProto<NPCHeroConfig>();
    if (const NPCHeroConfigData* row = npc ? npc->getNPCHeroConfigData(heroId) : nullptr) resId = row->resId;
  } else {
    auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    if (const HeroConfigData* row = heroes ? heroes->getHeroConfigData(heroId) : nullptr) resId = row->resId;
  }
  if (!SkillEffect) return;
  engine::GameObject* banner = engine::Instantiate(SkillEffect.get(), Parent ? Parent.get() : transform());
  banner->transform()->set_localPosition(engine::Vector3(0, 200, 0));
  banner->transform()->set_localScale(engine::Vector3::one());
  if (auto* effect = banner->GetComponent<SkillUIEffect>()) {
    // The fields are filled while the copy is inactive. SkillUIEffect::Start reads them once the
    // banner is switched on, so SetActive must stay after this block.
    effect->ResId = resId;
    auto* skills = ProtoManager::Instance().getProto<SkillConfig>();
    const SkillConfigData* skill = skills ? skills->getSkill(skillId) : nullptr;
    effect->SkillSpriteName = skill ? skill->skillSpriteName : std::string();
  }
  banner->SetActive(true);
  engine::Object::Destroy(banner, 1.5f);
}

// Without a row for ResId, as with the -1 of an unknown hero, it returns before either picture is
// loaded, so the skill's name is missing as well.
void SkillUIEffect::Start() {
  auto* table = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = table ? table->getHeroResConfigData(ResId) : nullptr;
  if (!row || !TexHero) return;
  mHeroImage = row->battleImage;
  if (auto* hero = TexHero->GetComponent<UITextureSpecify>()) {
    // Set before loadImage, so that a picture which is ready at once still starts the animation.
    hero->onFinish = engine::Bind(gameObject(), [](engine::GameObject* go) {
      if (auto* anim = go->GetComponent<engine::Animation>()) anim->Play();
    });
    hero->loadImage(mHeroImage);
  }
  if (TexSkillName)
    if (auto* name = TexSkillName->GetComponent<UITextureSpecify>()) name->loadImage(SkillSpriteName);
}

// Builds the parts the screen copies at run time: the skill banner, the floating number and the
// drop icon. These three are left inactive as templates. The child names are part of the contract,
// since rows are found by paths such as "Offset/NumEffect".
void FightUIPopup::BuildHudParts(engine::GameObject* root, FightUIPopup* hud) {
  using namespace prefab_kit;
  using namespace result_prefab;
  hud->textItems = Label("textItems", root, {282, 450, 0}, OneLine(70, 8, 24));
  hud->textItems->set_text("x0");  // as the counter's roll writes it
  hud->Parent = Child("SkillParent", root)->transform();
  engine::GameObject* banner = Child("SkillEffect", root);
  auto* skill = banner->AddComponent<SkillUIEffect>();
  // The caster's battle picture over the middle of the screen, the skill's name below it.
  skill->TexHero = Texture("TexHero", banner, {0, 0, 0}, 240, 320, 20)->gameObject();
  skill->TexHero->AddComponent<UITextureSpecify>();
  skill->TexSkillName = Texture("TexSkillName", banner, {0, -180, 0}, 300, 80, 21)->gameObject();
  skill->TexSkillName->AddComponent<UITextureSpecify>();
  banner->SetActive(false);
  hud->SkillEffect = banner;
  engine::GameObject* status = Child("StatusEffect", root);
  engine::GameObject* offset = Child("Offset", status);
  Child("NumEffect", offset)->AddComponent<UISprites>();
  Child("StatusEffect", offset)->AddComponent<UISprites>();
  status->AddComponent<FloatingMotion>();
  auto* anim = status->AddComponent<engine::Animation>();
  anim->AddClip(engine::AnimationClip::Create(fight_damage, 1.0f), fight_damage);
  anim->AddClip(engine::AnimationClip::Create(fight_crit, 1.0f), fight_crit);
  status->SetActive(false);
  hud->StatusEffect = status;
  engine::GameObject* icon = Child("DropItemIcon", root);
  icon->SetActive(false);
  hud->_proto = icon;
}

// The screen's references are listed by hand. A reference field added to the class needs its own
// Visit here, or the visitor will not see it.
void FightUIPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(textLoop);
  v.Visit(textBattleTitle);
  v.VisitAll(battleUIs);
  v.VisitAll(walkingUIs);
  for (auto* r : {&nameSwitch, &buttonAuto, &buttomSkip, &buttonSettings, &StatusEffect, &SkillEffect}) v.Visit(*r);
  v.Visit(textItems);
  v.Visit(Parent);
  v.Visit(_proto);
  v.Visit(petItem);
}

// ---- The settings popup

void BattleSettingsPopup::RegisterPrefab() {
  engine::Resources::RegisterPrefab(kPath, [] {
    using namespace prefab_kit;
    using namespace result_prefab;
    engine::GameObject* root = engine::GameObject::Create("BattleSettingsPopup");
    root->AddComponent<uikit::UIPanel>()->set_depth(50);
    auto* popup = root->AddComponent<BattleSettingsPopup>();
    // The fight stands paused under it: a tap beside the settings reaches no card, pet or Auto.
    Mask("Mask", root, 0);
    Sprite("Background", root, {0, 0, 0}, 460, 420, "popup_bg", 1);
    popup->textTitle = Label("Title", root, {0, 170, 0}, OneLine(240, 4, 26));
    // The plate reaches from -230 to 230 across and -210 to 210 up. A 60 by 60 button centred at
    // 200, 180 fills its top right corner exactly, and the title, 240 wide, ends at 120 and stays
    // clear of it.
    popup->buttonBack = Tappable(Sprite("buttonBack", root, {200, 180, 0}, 60, 60, "btn_close", 3)->gameObject(), 60, 60);
    popup->buttonOK = Tappable(Sprite("buttonOK", root, {-100, -160, 0}, 160, 60, "btn_continue", 3)->gameObject(), 160, 60);
    popup->buttonQuit = Tappable(Sprite("buttonQuit", root, {100, -160, 0}, 160, 60, "btn_quit", 3)->gameObject(), 160, 60);
    // Each control with its caption at its left.
    popup->textMusic = Label("MusicCaption", root, {-140, 110, 0}, OneLine(150, 4, 22));
    popup->textSound = Label("SoundCaption", root, {-140, 50, 0}, OneLine(150, 4, 22));
    popup->textName = Label("NameCaption", root, {-140, -20, 0}, OneLine(150, 4, 22));
    // The switch's knob stands right when the names show, left when not.
    engine::GameObject* name = Tappable(Sprite("switcherName", root, {60, -20, 0}, 100, 40, "switch_bg", 3)->gameObject(), 100, 40);
    auto* names = name->AddComponent<UISwitcher>();
    names->switcher = Sprite("Knob", name, {28, 0, 0}, 40, 32, "slot_bg", 4)->gameObject();
    // On a switch 100 wide a knob 40 wide at 28 ends at 48, two units inside the edge; -28 mirrors
    // it.
    names->switcherPositionOn = {28, 0, 0};
    names->switcherPositionOff = {-28, 0, 0};
    popup->switcherName = names;
    // Each slider fills from its left end up to the volume.
    for (auto [field, label, y] : {std::tuple{&popup->mMusicSlider, "mMusicSlider", 110.0f},
                                   std::tuple{&popup->mSoundSlider, "mSoundSlider", 50.0f}}) {
      uikit::UISprite* bg = Sprite(label, root, {60, y, 0}, 220, 20, "slider_bg", 3);
      // The tap area is 30 high over a bar drawn 20 high, which makes the slider easier to hit.
      engine::GameObject* go = Tappable(bg->gameObject(), 220, 30);
      uikit::UISprite* fill = Sprite("Foreground", go, {}, 220, 12, "bar_exp", 4);
      fill->set_pivot(uikit::Pivot::Left);
      // With the left pivot, -110 puts the fill's start on the left end of the 220 wide bar, so it
      // grows to the right.
      fill->transform()->set_localPosition({-110, 0, 0});
      auto* slider = go->AddComponent<uikit::UISlider>();
      slider->backgroundWidget = bg;
      slider->foregroundWidget = fill;
      *field = slider;
    }
    // Dressing comes last, when the sprites above are already under the root.
    battle_hud::Dress(root, battle_hud::Atlas());
    return root;
  });
}

// Runs "set_timescale" straight away, so the fight is paused from here on, and keeps "on_back" for
// Leave. Without a bundle neither exists and the time scale is not touched.
void BattleSettingsPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  mOnBack = bundle->getValue<std::function<void()>>("on_back");
  if (bundle->contains("set_timescale"))
    if (auto pause = bundle->getValue<std::function<void()>>("set_timescale")) pause();
}

void BattleSettingsPopup::Start() {
  for (auto [label, key] : {std::pair{textTitle.get(), "Label_Setting"}, std::pair{textMusic.get(), "Setting_Music"},
                            std::pair{textSound.get(), "Setting_SoundEffect"}, std::pair{textName.get(), "Setting_BattleName"}})
    if (label) label->set_text(LanguageUtil::Get(key));
  if (switcherName) {
    // The stored value goes in before the handler is attached, so filling in the switch cannot
    // count as a change by the player. The sliders below follow the same order.
    switcherName->set_value(result_player::BattleIsShowName() == 1);
    switcherName->onSwitch = engine::Bind(this, &BattleSettingsPopup::onNameSwitch);
  }
  AudioManager* audio = AudioManager::Instance();
  for (auto [slider, music] : {std::pair{mMusicSlider.get(), true}, std::pair{mSoundSlider.get(), false}}) {
    if (!slider) continue;
    if (audio) slider->set_value(music ? audio->MusicVolumn() : audio->SoundVolumn());
    // The callback holds a Ref, not the raw pointer, and fetches the AudioManager anew at each
    // change, so it can tell when either is gone.
    engine::Ref<uikit::UISlider> ref(slider);
    // Copied by name: clang 14 cannot capture a structured binding.
    uikit::EventDelegate::Add(slider->onChange, [ref, music = music] {
      AudioManager* a = AudioManager::Instance();
      if (!ref || !a) return;
      if (music)
        a->SetMusicVolumn(ref->value());
      else
        a->SetSoundVolumn(ref->value());
    });
  }
  uikit::OnClick(buttonOK.get(), this, &BattleSettingsPopup::onBack);
  uikit::OnClick(buttonBack.get(), this, &BattleSettingsPopup::onBack1);
  uikit::OnClick(buttonQuit.get(), this, &BattleSettingsPopup::onQuit);
  PanelBase::Start();
}

void BattleSettingsPopup::onNameSwitch(UISwitcher* switcher) {
  // A missing switcher counts as names hidden.
  const bool shown = switcher && switcher->value();
  result_player::SetBattleIsShowName(shown ? 1 : 0);
  SetAllCardNames(shown);
}

void BattleSettingsPopup::Leave(const char* sound) {
  // One leave per popup: its callback restores the fight speed once.
  if (mLeft) return;
  // Set before the callback runs, so a second call arriving from inside it, or from a later tap,
  // stops at the check above.
  mLeft = true;
  if (mOnBack) mOnBack();
  BattleServices::sound().PlayOneShot(sound);
  PanelManager::Instance().ClosePopup(gameObject());
}

void BattleSettingsPopup::onBack(engine::GameObject*) { Leave("audio/sound/dj_anniu"); }
void BattleSettingsPopup::onBack1(engine::GameObject*) { Leave("audio/sound/dj_02"); }

bool BattleSettingsPopup::onBackKey() {
  onBack(nullptr);
  return true;
}

void BattleSettingsPopup::onQuit(engine::GameObject* go) {
  // Read before onBack, which sets mLeft. A second quit, or a quit after the popup was already
  // left, therefore does not report another lost fight.
  const bool first = !mLeft;
  onBack(go);
  if (!first) return;
  BattleServices::sound().PlayOneShot("audio/sound/dj_anniu");
  if (Battle3DRoot* root = Battle3DRoot::Instance()) StopSceneTweens(root);
  // Must come after onBack: leaving the popup brings back the fight speed, for example 2, and this
  // line replaces it with the normal 1.
  TimeScaleManager::ChangeTimeScale(1.0f);
  PostLost();
}

void BattleSettingsPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(buttonBack);
  v.Visit(buttonOK);
  v.Visit(buttonQuit);
  for (auto* r : {&textTitle, &textMusic, &textSound, &textName}) v.Visit(*r);
  v.Visit(switcherName);
  v.Visit(mMusicSlider);
  v.Visit(mSoundSlider);
}
