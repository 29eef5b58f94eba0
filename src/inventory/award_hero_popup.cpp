/*
 * Presents a gained hero by comparing two drop lists, the nominal one under "list" and the one
 * actually received under "reallist". initialize stores both, onCompareDrop derives the hero id,
 * the same flag and the soul count, and onInitHero uses these to fill the widgets, so that order
 * matters. mCanBack keeps the popup closed to the back button until the title tween ends or a
 * failure makes the tween pointless. Closing passes the received list on to the gain popup.
 */
#include "inventory/award_hero_popup.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "player/model/gain_props_request.h"
#include "tween/audio/audio_manager.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/random.h"
#include "widgets/colors/const_define.h"
#include "inventory/gain_prop_popup.h"
#include "inventory/inventory_services.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/own_tweens.h"
#include "widgets/render/render_queue_fixer.h"

namespace {
constexpr int kHeroKind = 4;
constexpr int kSoulKind = 5;
}  // namespace

void AwardHeropopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(mTexHero);
  v.Visit(mPanelTitle);
  v.Visit(mWidgetBg);
  v.Visit(mBtnBack);
  v.Visit(mHeroOrient);
  v.Visit(mLabelHeroName);
  v.Visit(mLabelChangeTip);
}

void AwardHeropopup::Start() {
  if (mBtnBack) {
    uikit::OnClick(mBtnBack.get(), this, &AwardHeropopup::onClickBack);
  }
  PanelBase::Start();
}

void AwardHeropopup::initialize(const BundlePtr& bundle) {
  if (!bundle) {
    engine::Debug::LogError(" the bundle is Null");
    // Nothing to show: the player can still close it.
    mCanBack = true;
    return;
  }
  mList = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("list");
  mRealList = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("reallist");
  onCompareDrop();
  onInitHero();
}

// Compares the lists pair by pair, by index. A nominal entry of type 4 with id 101 against a
// received entry of type 5 with id 40101 and number 30 gives mHeroId 101, mSame false and
// mSoulCount 30.
void AwardHeropopup::onCompareDrop() {
  mSame = true;
  mHeroId = -1;
  // A null list counts as empty, so two null lists compare as equal and leave mHeroId at -1.
  const int listCount = mList ? mList->props_list_size() : 0;
  const int realCount = mRealList ? mRealList->props_list_size() : 0;
  if (listCount == realCount) {
    for (int i = 0; i < listCount; ++i) {
      const auto& nominal = mList->props_list(i);
      const auto& real = mRealList->props_list(i);
      // -1 marks "none found yet", so the first hero in the nominal list wins.
      if (mHeroId == -1 && nominal.props_type() == kHeroKind) mHeroId = nominal.props_info_id();
      if (nominal.props_info_id() != real.props_info_id()) {
        mSame = false;
        if (nominal.props_type() == kHeroKind && real.props_type() == kSoulKind) mSoulCount = real.props_num();
      }
    }
    return;
  }
  // With different lengths the entries cannot be paired, so the hero is taken from the received
  // list and no soul count is worked out.
  mSame = false;
  for (int i = 0; i < realCount; ++i) {
    if (mRealList->props_list(i).props_type() == kHeroKind) {
      mHeroId = mRealList->props_list(i).props_info_id();
      break;
    }
  }
  engine::Debug::LogError(" mList.props_list.Count != mRealList.props_list.Count ");
}

void AwardHeropopup::onInitHero() {
  auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* row = heroes ? heroes->getHeroConfigData(mHeroId) : nullptr;
  if (!row) {
    engine::Debug::LogError("the Hero Id is Error : " + std::to_string(mHeroId));
    // The tweens that would unlock the back button are not started on this path, so it is unlocked
    // here; otherwise the player could not leave.
    mCanBack = true;
    return;
  }
  if (!row->heroSounds.empty()) {
    // The index relies on Range leaving out its upper bound: three sounds must give 0, 1 or 2.
    const int sound = row->heroSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(row->heroSounds.size())))];
    if (sound > 0)
      if (AudioManager* audio = AudioManager::Instance()) audio->PlayTalkSound(sound);
  }
  if (mLabelHeroName) {
    mLabelHeroName->set_text(
        LanguageUtil::Get("AwardHero_Name", std::vector<std::string>{row->heroName, std::to_string(row->aptitude)}));
    mLabelHeroName->set_color(ConstDefine::GetColor(row->color));
  }
  if (mLabelChangeTip) {
    mLabelChangeTip->gameObject()->SetActive(!mSame);
    if (!mSame)
      mLabelChangeTip->set_text(LanguageUtil::Get("AwardHero_ChangeSoulTip",
                                                  std::vector<std::string>{row->heroName, std::to_string(mSoulCount)}));
  }
  // Done before the art lookup, so a hero without an art row still gets its name, tip and
  // orientation.
  InventoryServices::features().ShowHeroOrient(mHeroOrient.get(), mHeroId);
  auto* arts = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* art = arts ? arts->getHeroResConfigData(row->resId) : nullptr;
  if (!art) {
    engine::Debug::LogError(" the Hero resId is Error : " + std::to_string(row->resId));
    mCanBack = true;
    return;
  }
  // The callback keeps a Ref to the widget rather than this; if the widget is gone when the
  // texture arrives, the texture is unloaded instead of being shown.
  engine::Ref<uikit::UITexture> tex = mTexHero;
  TextureLoader::Load<int>(
      art->imageName,
      [tex](engine::Texture2D* loaded, int) {
        if (!tex) {
          TextureLoader::Unload(loaded);
          return;
        }
        // The replaced texture is destroyed, except when the loader has returned the very one
        // already shown, which is still needed.
        if (auto* old = dynamic_cast<engine::Texture2D*>(tex->mainTexture()); old && old != loaded)
          engine::Object::Destroy(old);
        tex->set_mainTexture(loaded);
      },
      0);
  onPlayTweens();
  if (mTexHero) {
    if (engine::GameObject* effect = InventoryServices::features().ShowSceneEffect(kEffectId, mTexHero->transform())) {
      effect->transform()->set_localScale(engine::Vector3::one());
      effect->transform()->set_localPosition(engine::Vector3(0, 100, 0));
      if (engine::Transform* light = effect->transform()->Find("BackLight(Clone)"))
        if (auto* fixer = light->gameObject()->GetComponent<RenderQueueFixerInUIForParticle>()) fixer->set_depth(1);
    }
  }
}

// Starts the opening animation. Only the title clip unlocks the back button, after 0.3 seconds,
// which is 0.1 seconds before the hero's scale tween is due to end.
void AwardHeropopup::onPlayTweens() {
  if (mWidgetBg) {
    auto* width = uikit::TweenWidth::Begin(mWidgetBg.get(), 0.3f, 270);
    width->onFinished.clear();
  }
  if (mTexHero) {
    auto* scale = uikit::TweenScale::Begin(mTexHero->gameObject(), 0.4f, engine::Vector3::one());
    scale->onFinished.clear();
  }
  // Without a title there is no clip tween to report its end, so the button is unlocked at once.
  if (!mPanelTitle) {
    mCanBack = true;
    return;
  }
  auto* clip = TweenPanelClip::Begin(mPanelTitle.get(), 0.3f, engine::Vector4(0, 0, 240, 134));
  clip->onFinished.clear();
  uikit::EventDelegate::Add(clip->onFinished, engine::Bind(this, &AwardHeropopup::onPlayerInfoTweens), true);
}

void AwardHeropopup::onClickBack(engine::GameObject*) {
  if (!mCanBack) return;
  PanelManager::Instance().ClosePopup(gameObject());
  GainPropsRequest gain;
  // Without a received list the request stays as default-constructed and is still shown.
  if (mRealList) gain = GainPropsRequest::Of(mRealList->props_list());
  gain.ShowOn(PanelManager::Instance());
}

// Goes through the same mCanBack check as the button, so the key closes nothing during the
// animation, yet it still returns true.
bool AwardHeropopup::onBackKey() {
  onClickBack(nullptr);
  return true;
}
