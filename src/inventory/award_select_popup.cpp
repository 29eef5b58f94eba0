/*
 * Lets the player pick one of several awards and returns the drop index of the pick through a
 * callback. initialize takes the candidates and the callback from the bundle and requests the card
 * background; the cards are built only once that texture arrives, by way of onLoaded and
 * FillShowData. Choosing a card records its index, and confirming closes the popup and calls back.
 * OnDestroy releases the texture, the cards and the message registration.
 */
#include "inventory/award_select_popup.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace {
constexpr int kSelectHeroKind = 4;
constexpr int kSelectSoulKind = 5;
}  // namespace

// Covers a popup whose OnDestroy has not run. OnDestroy clears mRegistered, so the handler is not
// removed twice, and the isInstance check keeps Instance() from being called when no manager
// exists.
AwardSelectPopup::~AwardSelectPopup() {
  if (mRegistered && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void AwardSelectPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(HaremShowRoot);
  v.Visit(HaremShowInfo);
  v.Visit(_btnOK);
  v.Visit(_labelTip);
  // The cards are created at run time, so their number varies and the list is walked.
  for (auto& card : HaremShowList) v.Visit(card);
  v.Visit(mItemBackgroundTex);
}

void AwardSelectPopup::Start() {
  if (_btnOK)
    uikit::OnClick(_btnOK.get(), this, &AwardSelectPopup::onConfirmOk);
  if (_labelTip) _labelTip->set_text(LanguageUtil::Get("AwardSelectPopup_Tip"));
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  mRegistered = true;
  if (engine::Transform* center = transform()->Find("Center")) {
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->OnButtonCloseClick(engine::Bind(this, &AwardSelectPopup::onClose));
      frame->SetTitleKey("AwardSelectPopup_Title");
      frame->ResizeHeight(kFrameHeight);
      frame->set_IsUseMaskClosePopup(false);
    }
  }
  PanelBase::Start();
}

// The keys and the stored value types must match those initialize reads back.
BundlePtr AwardSelectPopup::ChoiceBundle(std::shared_ptr<module_drop::PBMultiDropList> heroes, FCallBackInt callback) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("HeroList", std::move(heroes));
  bundle->setValue("callback", std::move(callback));
  return bundle;
}

void AwardSelectPopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    // A key that is absent leaves the member as it was.
    if (bundle->contains("callback")) callBackInt = bundle->getValue<FCallBackInt>("callback");
    if (bundle->contains("HeroList"))
      mDropList = bundle->getValue<std::shared_ptr<module_drop::PBMultiDropList>>("HeroList");
  }
  // The load may finish after the popup is gone, so the callback tests a Ref instead of using a
  // bare this.
  engine::Ref<AwardSelectPopup> self(this);
  TextureLoader::Load<int>(
      kBackground,
      [self](engine::Texture2D* tex, int) {
        // a texture that comes after the popup is gone is released
        if (self) {
          self->onLoaded(tex);
        } else if (tex) {
          TextureLoader::Unload(tex);
        }
      },
      0);
}

void AwardSelectPopup::onLoaded(engine::Texture2D* tex) {
  if (!tex) return;
  // Destruction has already run its cleanup, so a texture stored now would not be released by it;
  // it is unloaded here.
  if (mDestroy) {
    TextureLoader::Unload(tex);
    return;
  }
  // Stored before the cards are filled, because FillShowData hands this texture to each card it
  // gives data.
  mItemBackgroundTex = tex;
  FillShowData();
}

void AwardSelectPopup::FillShowData() {
  if (!mDropList || mDropList->drop_list_size() == 0 || !HaremShowInfo) return;
  const int n = mDropList->drop_list_size();
  OnHaremClick choose = engine::Bind(this, &AwardSelectPopup::onChooseHarem);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* card =
        engine::Instantiate(HaremShowInfo.get(), HaremShowRoot ? HaremShowRoot->transform() : transform());
    HaremShowList.emplace_back(card);
    card->transform()->set_localScale(engine::Vector3::one());
    card->transform()->set_localPosition(engine::Vector3(getXOffset(i, n), 0, 0));
    const module_drop::PBMultiDrop& candidate = mDropList->drop_list(i);
    HaremPopup* harem = card->GetComponent<HaremPopup>();
    if (harem && candidate.drop_list().props_list_size() > 0) {
      // Only the first prop of a candidate decides what its card shows. A hero passes its id,
      // while souls also pass their number.
      const auto& first = candidate.drop_list().props_list(0);
      if (first.props_type() == kSelectHeroKind) {
        harem->setData(first.props_info_id(), candidate.drop_index(), choose, mItemBackgroundTex.get());
      } else if (first.props_type() == kSelectSoulKind) {
        harem->setData(first.props_info_id(), candidate.drop_index(), first.props_num(), choose,
                       mItemBackgroundTex.get());
      }
    }
    // The card is activated last, after its position and data are set.
    card->SetActive(true);
  }
}

// Places the cards evenly about x = 180. Three cards lie at 0, 180 and 360, two at 60 and 300, and
// a single one at 180.
float AwardSelectPopup::getXOffset(int iIndex, int iCount) const {
  switch (iCount) {
    case 3: return mPosX * static_cast<float>(iIndex);
    case 2: return iIndex == 0 ? 60.0f : 300.0f;
    case 1: return mPosX;
    default: return 0;
  }
}

// Records the drop index carried by the card, not its place in the row. Every card's mark is
// cleared before the chosen one is lit, so a new choice replaces the old one.
void AwardSelectPopup::onChooseHarem(HaremPopup* harem) {
  if (!harem) return;
  mSelectIndex = harem->mSelectIndex;
  for (const auto& card : HaremShowList) {
    if (!card) continue;
    if (auto* other = card->GetComponent<HaremPopup>(); other && other->_SelectedShow)
      other->_SelectedShow->SetActive(false);
  }
  if (harem->_SelectedShow) harem->_SelectedShow->SetActive(true);
  PlayEffectAnimationByPos(harem);
}

// Turns the effect on and plays it for the chosen card, and turns it off for the others it
// reaches.
void AwardSelectPopup::PlayEffectAnimationByPos(HaremPopup* harem) {
  for (const auto& card : HaremShowList) {
    HaremPopup* each = card ? card->GetComponent<HaremPopup>() : nullptr;
    if (!each) break;
    if (each == harem) {
      each->set_EffectActive(true);
      each->EffectPlay(true);
    } else {
      each->set_EffectActive(false);
    }
  }
}

void AwardSelectPopup::onConfirmOk(engine::GameObject*) {
  // mSelectIndex starts at -1, so drop index 0 is a valid choice. Without a choice or a callback
  // the popup stays open and shows a toast.
  if (mSelectIndex < 0 || !callBackInt) {
    ToastKey("Palace_AssignHaremShowString", ToastStay::Medium);
    return;
  }
  // The callback may open the next screen: this popup is closed first.
  FCallBackInt callback = callBackInt;
  // The index and the callback are held in locals, so the call after ClosePopup reads no member of
  // this popup.
  const int chosen = mSelectIndex;
  PanelManager::Instance().ClosePopup(gameObject());
  callback(chosen);
}

void AwardSelectPopup::onClose(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool AwardSelectPopup::onBackKey() {
  onClose(nullptr);
  return true;
}

// The texture is unloaded before its Ref is cleared, since the pointer is needed for that. Setting
// mDestroy makes onLoaded unload any texture that comes later.
void AwardSelectPopup::OnDestroy() {
  if (engine::Texture2D* tex = mItemBackgroundTex.get()) TextureLoader::Unload(tex);
  mItemBackgroundTex = nullptr;
  DestroyInstGameObjects();
  if (mRegistered && MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
  mRegistered = false;
  mDestroy = true;
}

void AwardSelectPopup::DestroyInstGameObjects() {
  while (!HaremShowList.empty()) {
    // A card that is already gone yields null and is only removed from the list.
    if (engine::GameObject* card = HaremShowList.back().get()) engine::Object::Destroy(card);
    HaremShowList.pop_back();
  }
  // Called after the list is emptied, so it no longer holds references to the cards.
  engine::Resources::UnloadUnusedAssets();
}
