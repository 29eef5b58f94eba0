#pragma once
// The role's avatar among its own hero and the selectable hero faces, with a
// marker on the one worn, and the uploaded photo: choose, replace or delete.
#include <map>
#include <string>

#include "core/msg_manager.h"
#include "engine/object.h"
#include "ui/panel_base.h"
#include "widgets/cards/hero_card.h"

class FacePhotoItem : public engine::Behaviour {
 public:
  FacePhotoItem();
  FacePhotoItem(const FacePhotoItem& o);
  void setPhotoItem(int heroId, int faceId);
  void OnClick();
  int faceId() const { return mFaceId; }
  int heroId() const { return mHeroId; }

 private:
  void ChangeFace();
  int mFaceId = -1;
  int mHeroId = -1;
};

class ChangeFacePopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/ChangeFacePopup";
  // The frame holds two rows of avatars, the own photo and the buttons.
  static constexpr int kFrameHeight = 600;

  ChangeFacePopup() = default;
  ChangeFacePopup(const ChangeFacePopup& o);
  ~ChangeFacePopup() override;

  engine::Ref<engine::GameObject> mBtnPost, mBtnChange, mBtnDelete, mIconAdd, mProtoPhotoItem, mIconCommon, mIconSelf;
  engine::Ref<engine::Transform> mTransPhotoRoot, mTransScrollRoot, mTransCardRoot;

  void setSelectPartShow();
  void setMakePartShow();
  void checkSelect();
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "ChangeFacePopup"; }
  void onClickPost(engine::GameObject* go);
  void onClickChange(engine::GameObject* go) { onClickPost(go); }
  void onClickDelete(engine::GameObject* go);
  void onBack(engine::GameObject* go);
  bool onBackKey() override;
  // Deletes the photo, then runs `then` on success.
  static void DeletePhoto(std::function<void()> then);

  const std::map<int, engine::Ref<FacePhotoItem>>& cards() const { return mDicIdPhoto; }
  std::string panelClassName() const override { return "ChangeFacePopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool mUseSelfPhoto = false;
  int mHeroId = -1;
  engine::Ref<HeroCard> mHeroCard;
  std::map<int, engine::Ref<FacePhotoItem>> mDicIdPhoto;
};
