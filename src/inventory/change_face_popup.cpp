/*
 * Fills the avatar popup with the player's own hero and the configured faces, marks what is worn
 * and handles the uploaded photo. PlayerData holds the worn face and whether a photo is in use;
 * checkSelect and setMakePartShow read it again whenever a photo message arrives. Clicking an
 * avatar sends the change to the server, but while a photo is worn the player must agree to delete
 * it first. Upload and delete go through the edition service and finish in callbacks.
 */
#include "inventory/change_face_popup.h"

#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero_bond.h"
#include "core/language_util.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "inventory/inventory_services.h"
#include "core/alert_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/cards/hero_photo_load.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace {

// Upload and delete both name the photo by this id. Server 12 and role 1207 give "12_1207" in the
// tests.
std::string PhotoId() { return PlayerData::Instance().getPhotoCombineName(); }

// Returns null when no card can be created, so callers check before filling it. The base depth of
// 5 lifts the card's widgets, which have to be drawn over the add sign they cover.
HeroCard* SmallCard(engine::Transform* parent) {
  HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small);
  if (!card) return nullptr;
  card->transform()->SetParent(parent, false);
  card->transform()->set_localPosition(engine::Vector3::zero());
  card->transform()->set_localScale(engine::Vector3::one());
  UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 5);
  return card;
}

// The handler type takes an int, so onOK is wrapped in a lambda that ignores the 0 passed along.
// Nothing runs unless the player presses OK.
void Ask(const std::string& key, std::function<void()> onOK) {
  auto alert = std::make_shared<AlertData>("", LanguageUtil::Get(key), true);
  alert->setOKHandler<int>([ok = std::move(onOK)](int) { ok(); }, 0);
  PanelManager::Instance().ShowAlert(alert);
}

}  // namespace

// ---- FacePhotoItem

FacePhotoItem::FacePhotoItem() { RegisterMethod("OnClick", &FacePhotoItem::OnClick); }
FacePhotoItem::FacePhotoItem(const FacePhotoItem& o) : engine::Behaviour(o), mFaceId(o.mFaceId), mHeroId(o.mHeroId) {}

// A faceId of 0 or less means the hero's own avatar. Each call puts another card under the item,
// so it is meant to be called once per item. The ids are stored even if the card could not be
// made, and the click still works from them.
void FacePhotoItem::setPhotoItem(int heroId, int faceId) {
  mFaceId = faceId;
  if (HeroCard* card = SmallCard(transform())) {
    if (faceId > 0) {
      card->setHeroCard(heroId, faceId);
    } else {
      card->set_heroId(heroId);
    }
  }
  mHeroId = heroId;
}

void FacePhotoItem::ChangeFace() {
  module_change_info::PBFace face;
  // The own hero's item, set with (101, -1), sends 101; a face item set with (101, 301) sends 301.
  face.set_face_id(static_cast<uint32_t>(mFaceId > 0 ? mFaceId : mHeroId));
  face.set_face_type(1);
  NetManager::Instance().GameRequest().FaceChange(face);
}

void FacePhotoItem::OnClick() {
  if (!PlayerData::Instance().checkSelfPhoto()) {
    ChangeFace();
    return;
  }
  // The alert may stay open for a while, so the item is held through a Ref instead of a bare this.
  // ChangeFace is handed on as the follow-up of the delete, which means a failed delete leaves the
  // face unchanged.
  engine::Ref<FacePhotoItem> self(this);
  Ask("ChangeFacePopup_DeleteTip1", [self] {
    ChangeFacePopup::DeletePhoto(engine::Bind(self.get(), &FacePhotoItem::ChangeFace));
  });
}

// ---- ChangeFacePopup

ChangeFacePopup::ChangeFacePopup(const ChangeFacePopup& o)
    : PanelBase(o), IMsgHandler(o),
      mBtnPost(o.mBtnPost),
      mBtnChange(o.mBtnChange),
      mBtnDelete(o.mBtnDelete),
      mIconAdd(o.mIconAdd),
      mProtoPhotoItem(o.mProtoPhotoItem),
      mIconCommon(o.mIconCommon),
      mIconSelf(o.mIconSelf),
      mTransPhotoRoot(o.mTransPhotoRoot),
      mTransScrollRoot(o.mTransScrollRoot),
      mTransCardRoot(o.mTransCardRoot) {}

ChangeFacePopup::~ChangeFacePopup() {
  // Also done in OnDestroy; repeated here so that the manager keeps no pointer to a dead handler.
  // The isInstance check avoids reaching for the manager when it no longer exists.
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChangeFacePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mBtnPost, &mBtnChange, &mBtnDelete, &mIconAdd, &mProtoPhotoItem, &mIconCommon, &mIconSelf}) v.Visit(*r);
  v.Visit(mTransPhotoRoot);
  v.Visit(mTransScrollRoot);
  v.Visit(mTransCardRoot);
  v.Visit(mHeroCard);
}

void ChangeFacePopup::Start() {
  MsgManager::Instance().AddMsgHandler(MsgID::PHOTOCHANGE_NOTIFY, this);
  MsgManager::Instance().AddMsgHandler(MsgID::LOCALPHOTO_CHANGE, this);
  uikit::OnClick(mBtnPost.get(), this, &ChangeFacePopup::onClickPost);
  uikit::OnClick(mBtnChange.get(), this, &ChangeFacePopup::onClickChange);
  uikit::OnClick(mBtnDelete.get(), this, &ChangeFacePopup::onClickDelete);
  PanelBase::Start();
  if (mTransScrollRoot) {
    if (ScrollFrame* frame = ScrollFrame::Create(mTransScrollRoot.get())) {
      frame->OnButtonCloseClick(engine::Bind(this, &ChangeFacePopup::onBack));
      frame->SetTitleKey("ChangeFacePopup_Title");
      frame->ResizeHeight(kFrameHeight);
    }
  }
  setSelectPartShow();
  setMakePartShow();
}

void ChangeFacePopup::OnDestroy() {
  if (MsgManager::isInstance()) MsgManager::Instance().RemoveMsgHandler(this);
}

void ChangeFacePopup::setSelectPartShow() {
  std::vector<int32_t> faceIds;
  if (auto* faces = ProtoManager::Instance().getProto<HeroFaceConfig>()) faceIds = faces->getFaceIds();
  // Four avatars to a row in cells of 120 by 120, with one place more than there are faces for the
  // own hero. Two faces give three places.
  const auto places = PositionCalc::calcMutiLinePos(4, static_cast<int>(faceIds.size()) + 1, engine::Vector2(120, 120));
  if (!mProtoPhotoItem || !mTransPhotoRoot) return;
  // The template must be active while it is copied, otherwise the copies would start hidden.
  if (!mProtoPhotoItem->activeSelf()) mProtoPhotoItem->SetActive(true);
  const module_hero::PBHero* own = PlayerData::Instance().getHeroPkgInfoAt(1);
  // With no hero at that place the id is -1, and the first item is still created with it.
  mHeroId = own ? own->base_info().hero_id() : -1;
  for (size_t i = 0; i < places.size(); ++i) {
    engine::GameObject* go = engine::Instantiate(mProtoPhotoItem.get(), mTransPhotoRoot.get());
    go->transform()->set_localPosition(places[i]);
    go->transform()->set_localScale(engine::Vector3::one());
    auto* item = go->GetComponent<FacePhotoItem>();
    if (!item) continue;
    // Place 0 is the own hero, so place i shows faceIds[i - 1]. The map is keyed by the id an item
    // stands for, hero id or face id, which is how checkSelect finds the worn one.
    if (i == 0) {
      item->setPhotoItem(mHeroId, -1);
      mDicIdPhoto[mHeroId] = item;
    } else {
      item->setPhotoItem(mHeroId, faceIds[i - 1]);
      mDicIdPhoto[faceIds[i - 1]] = item;
    }
  }
  // The template itself stays out of the list.
  mProtoPhotoItem->SetActive(false);
  // Has to follow the loop: it looks up the worn face in the map and copies the position of that
  // item.
  checkSelect();
}

void ChangeFacePopup::checkSelect() {
  const PlayerData& p = PlayerData::Instance();
  mUseSelfPhoto = p.checkSelfPhoto();
  if (mUseSelfPhoto) {
    // The photo card is made the first time a photo is worn and then only hidden and shown again,
    // so repeated messages do not pile up cards.
    if (!mHeroCard && mTransCardRoot) mHeroCard = SmallCard(mTransCardRoot.get());
    if (mHeroCard) {
      mHeroCard->gameObject()->SetActive(true);
      mHeroCard->setResPhotoName(p.getPathById(), mHeroId, true);
    }
    if (mIconCommon) mIconCommon->SetActive(false);
    if (mIconSelf) mIconSelf->SetActive(true);
    return;
  }
  if (mHeroCard) mHeroCard->gameObject()->SetActive(false);
  if (mIconSelf) mIconSelf->SetActive(false);
  // With cur_face_id 302 the marker moves onto the item stored under 302. The local position is
  // copied as it is, so the marker and the items need parents with the same origin and scale.
  auto it = mDicIdPhoto.find(p.cur_face_id);
  if (it != mDicIdPhoto.end() && it->second && mIconCommon) {
    mIconCommon->SetActive(true);
    mIconCommon->transform()->set_localPosition(it->second->transform()->localPosition());
  }
}

// Add sign and upload button show without a photo, change and delete with one; the two pairs are
// never switched on together.
void ChangeFacePopup::setMakePartShow() {
  const bool own = PlayerData::Instance().checkSelfPhoto();
  if (mIconAdd) mIconAdd->SetActive(!own);
  if (mBtnPost) mBtnPost->SetActive(!own);
  if (mBtnChange) mBtnChange->SetActive(own);
  if (mBtnDelete) mBtnDelete->SetActive(own);
}

void ChangeFacePopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID == MsgID::PHOTOCHANGE_NOTIFY) {
    checkSelect();
    setMakePartShow();
  } else if (msgID == MsgID::LOCALPHOTO_CHANGE) {
    // Only the card and the marker are refreshed here. The add sign and buttons keep their state
    // until PHOTOCHANGE_NOTIFY comes.
    checkSelect();
  }
}

void ChangeFacePopup::onClickPost(engine::GameObject*) {
  // Serves both uploading and replacing, as onClickChange calls it too. The callback captures
  // nothing, so an answer that comes after the popup has closed does not touch it. An empty result
  // counts as failure and leaves the photo version alone.
  InventoryServices::edition().selectHeroPhoto(
      PhotoId(),
      [](const std::string& result) {
        if (result.empty()) {
          engine::Debug::LogWarning(" post photo fail ");
          return;
        }
        HeroPhotoLoad::onChangeVersion(true);
      },
      PlayerData::Instance().getPathById());
}

// Static, because both the popup and an avatar item use it. Only the exact answer "success"
// counts. The version change is reported before the follow-up runs, so a new face is requested
// after the photo has been given up; a null follow-up is allowed.
void ChangeFacePopup::DeletePhoto(std::function<void()> then) {
  InventoryServices::edition().deleteHeroPhoto(PhotoId(), [then](const std::string& result) {
    if (result != "success") {
      engine::Debug::LogError(" Photo Delete faild !");
      return;
    }
    HeroPhotoLoad::onChangeVersion(false);
    if (then) then();
  });
}

void ChangeFacePopup::onClickDelete(engine::GameObject*) {
  Ask("ChangeFacePopup_DeleteTip2", [] { DeletePhoto(nullptr); });
}

void ChangeFacePopup::onBack(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool ChangeFacePopup::onBackKey() {
  onBack(nullptr);
  return true;
}
