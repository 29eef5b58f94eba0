/*
 * Shows the candidate residents of a palace as cards and passes on the one chosen. The bundle
 * gives initialize the palace id and hero ids; it then loads the card background, and only when
 * that picture arrives does onLoaded let FillShowData build the cards. A click on a card reaches
 * onChooseHarem, which records the hero id, and onConfirmOk hands it over together with the palace
 * id. While a guide is running, PlayEffectAnimation makes the choice as soon as the cards exist.
 */
#include "palace/palace_harem_popup.h"

#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/trigger_sender.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"
#include "inventory/harem_popup.h"
#include "player/palace/palace_struggle.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

void PanelAssignHaremPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&HaremShowRoot, &HaremShowInfo, &_btnOK}) v.Visit(*r);
  v.Visit(_labelTip);
}

void PanelAssignHaremPopup::Start() {
  uikit::OnClick(_btnOK, this, [](PanelAssignHaremPopup* self, engine::GameObject*) { self->onConfirmOk(); });
  if (_labelTip) _labelTip->set_text(LanguageUtil::Get("Palace_AddHaremTip"));
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  if (engine::Transform* center = transform()->Find("Center"))
    if (ScrollFrame* frame = ScrollFrame::Create(center)) {
      frame->OnButtonCloseClick(
          engine::Bind(this, [](PanelAssignHaremPopup* self, engine::GameObject*) { self->onClose(); }));
      frame->SetTitleKey("Palace_Static_Add");
      frame->SetButtonCloseKey("palace_select_close");
      frame->set_IsUseMaskClosePopup(false);
      frame->ResizeHeight(kFrameHeight);
    }
  PanelBase::Start();
}

void PanelAssignHaremPopup::initialize(const BundlePtr& bundle) {
  if (bundle && bundle->contains("PalaceId")) iPalaceID = bundle->getValue<int>("PalaceId");
  if (bundle && bundle->contains("HeroList")) HaremList = bundle->getValue<std::vector<int32_t>>("HeroList");
  engine::Ref<PanelAssignHaremPopup> self(this);
  TextureLoader::Load<int>(kBackground, [self](engine::Texture2D* tex, int) {
    // a texture that comes after the popup is gone is released
    if (!self || self->mDestroy) {
      if (tex) TextureLoader::Unload(tex);
      return;
    }
    self->onLoaded(tex);
  }, 0);
}

void PanelAssignHaremPopup::onLoaded(engine::Texture2D* tex) {
  // The cards are built on their background: without it there are none to choose.
  if (!tex) {
    engine::Debug::LogError("harem cards: no background picture " + std::string(kBackground));
    return;
  }
  // Kept in a member because the cards share this one texture, which OnDestroy unloads once.
  mItemBackgroundTex = tex;
  FillShowData();
}

// Fixed places for one to three cards. Two stand at 60 and 300, three at 0, 180 and 360, so both
// rows are centred on 180, where a single card stands by default. Other counts give 0.
float PanelAssignHaremPopup::getXOffset(int32_t i, int32_t n) const {
  switch (n) {
    case 1: return mPosX;
    case 2: return i == 0 ? 60.0f : 300.0f;
    case 3: return 180.0f * static_cast<float>(i);
    default: return 0;
  }
}

void PanelAssignHaremPopup::FillShowData() {
  if (mFilled || !HaremShowInfo || !HaremShowRoot) return;
  // Set after the checks, so a call without template or root does not use up the single fill,
  // while a later call cannot add the cards twice.
  mFilled = true;
  const int32_t n = static_cast<int32_t>(HaremList.size());
  for (int32_t i = 0; i < n; ++i) {
    engine::GameObject* card = engine::Instantiate(HaremShowInfo.get(), HaremShowRoot->transform());
    card->set_name("Harem" + std::to_string(i + 1));
    card->transform()->set_localScale(engine::Vector3::one());
    card->transform()->set_localPosition({getXOffset(i, n), 0, 0});
    HaremShowList.emplace_back(card);
    if (auto* harem = card->GetComponent<HaremPopup>())
      harem->setData(HaremList[static_cast<size_t>(i)], 0,
                     engine::Bind(this, [](PanelAssignHaremPopup* self, HaremPopup* h) { self->onChooseHarem(h); }),
                     mItemBackgroundTex.get());
    card->SetActive(true);
    // These keys count from 1 like the card names, so the second card's button is "haremInfo_2".
    if (engine::Transform* select = card->transform()->Find("Top/Frame/buttonSelect"))
      ButtonBase::Creat(select->gameObject(), "haremInfo_" + std::to_string(i + 1));
  }
  GuideManager* guide = GuideManager::Instance();
  // Has to follow the loop, since PlayEffectAnimation picks from the finished list, and it returns
  // at once unless mFlag is set first.
  if (guide && guide->IsGuiding()) {
    mFlag = true;
    PlayEffectAnimation();
  }
}

void PanelAssignHaremPopup::onChooseHarem(HaremPopup* card) {
  if (!card) return;
  iSelectedHaremID = card->heroId();
  // The marks of all cards are cleared before the chosen one is set, so a new choice replaces the
  // old one.
  for (auto& go : HaremShowList)
    if (auto* h = go ? go->GetComponent<HaremPopup>() : nullptr)
      if (h->_SelectedShow) h->_SelectedShow->SetActive(false);
  if (card->_SelectedShow) card->_SelectedShow->SetActive(true);
  for (auto& go : HaremShowList) {
    auto* h = go ? go->GetComponent<HaremPopup>() : nullptr;
    if (!h) break;
    h->set_EffectActive(h == card);
    if (h == card) h->EffectPlay(true);
  }
  // A choice by hand or by the guide ends the automatic one: PlayEffectAnimation does nothing once
  // this is false.
  mFlag = false;
  MsgManager::Instance().SendMsg(MsgID::GUIDE_COMPLETE_HOUGONG, nullptr);
}

void PanelAssignHaremPopup::PlayEffectAnimation() {
  // The automatic choice needs at least three cards; with fewer the player has to pick.
  if (!mFlag || HaremShowList.size() < 3) return;
  auto* second = HaremShowList[1] ? HaremShowList[1]->GetComponent<HaremPopup>() : nullptr;
  if (!second) {
    mFlag = false;
    return;
  }
  if (!second->EffectActive()) second->set_EffectActive(true);
  // With mEffectPos at its default of 0 the first card plays its effect. The choice below then
  // moves the effect to the second card, as onChooseHarem switches it off on the others.
  if (static_cast<size_t>(mEffectPos) < HaremShowList.size())
    if (auto* first = HaremShowList[static_cast<size_t>(mEffectPos)]->GetComponent<HaremPopup>()) first->EffectPlay(true);
  onChooseHarem(second);
}

void PanelAssignHaremPopup::onConfirmOk() {
  // Zero stands for "not set" in both ids. The popup then stays open, so the player can still
  // choose.
  if (iPalaceID == 0 || iSelectedHaremID == 0) {
    ToastKey("Palace_AssignHaremShowString", ToastStay::Medium);
    return;
  }
  C_PSHost::OpenOnePalace(iPalaceID, iSelectedHaremID);
  PanelManager::Instance().ClosePopup(gameObject());
  TriggerSender::SendTrigger(eGuideTrigger::place_select);
}

void PanelAssignHaremPopup::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PanelAssignHaremPopup::onBackKey() {
  onClose();
  return true;
}

void PanelAssignHaremPopup::OnDestroy() {
  if (mItemBackgroundTex) TextureLoader::Unload(mItemBackgroundTex.get());
  // The cards and their references go before UnloadUnusedAssets, which can free only what is no
  // longer referred to.
  for (auto it = HaremShowList.rbegin(); it != HaremShowList.rend(); ++it)
    if (*it) engine::Object::Destroy(it->get());
  HaremShowList.clear();
  engine::Resources::UnloadUnusedAssets();
  // Tells a background load that is still running to release its texture instead of calling
  // onLoaded.
  mDestroy = true;
}
