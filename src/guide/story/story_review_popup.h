#pragma once
// Replays the stories and comics already seen, chapter by chapter. Chapters
// open with the campaign's progress; inside the newest open chapter the items
// open up to the last finished one, which carries the "new" mark.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/tables/story.h"
#include "core/mono_base.h"
#include "engine/object.h"
#include "engine/transform.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/atlas/icon_atlas.h"

class StoryChapterIcon;
using OnClickCallback = std::function<bool(StoryChapterIcon* icon, bool click)>;

class StoryChapterIcon : public MonoBase {
 public:
  StoryChapterIcon();
  StoryChapterIcon(const StoryChapterIcon& o);
  void VisitRefs(engine::RefVisitor& v) override;

  void SetChapterName(const std::string& name);
  int ChapterId() const { return chapterId; }
  void SetChapterId(int id) { chapterId = id; }
  void SetChapterIcon(const std::string& icon);
  void Select(bool on);
  // Grey and not clickable while its chapter is closed.
  void SetEnabled(bool on) { mEnabled = on; }
  bool enabled() const { return mEnabled; }
  void OnClick();

  engine::Ref<uikit::UILabel> _chapterName;
  engine::Ref<uikit::UISprite> _chapterImg;
  engine::Ref<engine::GameObject> _select;
  engine::Ref<engine::GameObject> _storyReviewPopup;
  engine::NotCopied<OnClickCallback> callback;
  std::string chapterName;
  int chapterId = 0;
  std::string chapterIcon;

 private:
  bool mEnabled = true;
};

// The picture and frame of a review item.
class ReviewItemIcon : public MonoBase {
 public:
  ReviewItemIcon() = default;
  // A copy shows the same cells and holds its own references to them.
  ReviewItemIcon(const ReviewItemIcon& o)
      : MonoBase(o), _storyIcon(o._storyIcon), background0(o.background0), frame(o.frame), mResId(o.mResId),
        mFramePath(o.mFramePath), mBgPath(o.mBgPath), strBg(o.strBg), strFrame(o.strFrame), mFace(o.mFace),
        mFrameIcon(o.mFrameIcon), mBgIcon(o.mBgIcon) {}
  void VisitRefs(engine::RefVisitor& v) override;

  // Takes the face, frame and background from the icon atlas, which draws
  // their pixels into its cells as they arrive.
  void ShowIcon(const StoryItemData* data);
  void SetColor(int colour);
  void onImgLoaded(engine::Material* material, engine::Rect uv);
  void OnDestroy() override;

  engine::Ref<uikit::UITexture> _storyIcon, background0, frame;
  int mResId = -1;
  std::string mFramePath, mBgPath, strBg, strFrame;

 private:
  void Release();

  HeldIcon mFace, mFrameIcon, mBgIcon;
};

class ReviewItem : public MonoBase {
 public:
  ReviewItem() = default;
  ReviewItem(const ReviewItem& o)
      : MonoBase(o), mTitle(o.mTitle), mDes(o.mDes), mbtnReview(o.mbtnReview), mIcon(o.mIcon), mNew(o.mNew) {}
  void VisitRefs(engine::RefVisitor& v) override;

  bool SetReviewItem(const StoryItemData* data);
  int StoryID() const { return mStoryData.StoryId; }
  int ItemId() const { return mStoryData.ItemId; }
  bool IsLock() const { return mIsLock; }
  void SetIsLock(bool lock) {
    mIsLock = lock;
    SetLock();
  }
  bool IsNew() const { return mIsNew; }
  void SetIsNew(bool value);
  void SetLock();
  static bool IsComic(int id);
  void OnClickReview(engine::GameObject* go);
  // Whether the review button answers (it does for open items).
  bool reviewEnabled() const { return mReviewEnabled; }

  engine::Ref<uikit::UILabel> mTitle, mDes;
  engine::Ref<engine::GameObject> mbtnReview;
  engine::Ref<ReviewItemIcon> mIcon;
  engine::Ref<uikit::UISprite> mNew;

 protected:
  void Start() override;

 private:
  StoryItemData mStoryData;
  bool mIsLock = true;
  bool mIsNew = false;
  bool mReviewEnabled = false;
};

class StoryReviewPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/StoryReview/StoryReviewPopup";
  static constexpr float kItemSpacing = 130;

  StoryReviewPopup() = default;
  StoryReviewPopup(const StoryReviewPopup& o);
  void VisitRefs(engine::RefVisitor& v) override;

  void initialize(const BundlePtr& bundle) override;
  int CurrentItem() const { return mCurIndex; }
  void SetCurrentItem(int value);
  bool OnIconItemClick(StoryChapterIcon* icon, bool click);
  void selectItem(bool next);
  void onBack(engine::GameObject* go);
  bool onBackKey() override {
    onBack(nullptr);
    return true;
  }
  std::string panelClassName() const override { return "StoryReviewPopup"; }

  engine::Ref<engine::GameObject> _chapterPanel, _chapterIcon, _btnBack, _leftBtn, _rightBtn, _itemPro;
  engine::Ref<engine::Transform> _iconRoot, _itemRoot;

  // Inspection.
  int maxId() const { return mMaxId; }
  const std::vector<ReviewItem*>& items() const { return mItemList; }
  const std::map<int, StoryChapterIcon*>& icons() const { return mIcons; }
  size_t itemObjects() const { return mGoList.size(); }

 protected:
  void Start() override;

 private:
  void CreateChapterIcon();
  void sortIcons();
  void SetSelected();
  void CreateReviewItem();
  void sortItem();
  void SetItemLock();

  engine::Vector3 mTemp;
  engine::Vector3 mIconSize;
  std::map<int, StoryChapterIcon*> mIcons;
  std::vector<engine::Ref<engine::GameObject>> mGoList;
  std::vector<ReviewItem*> mItemList;
  StoryReiviewConfig* mStoryReviewConfig = nullptr;
  const StoryReviewData* mCurrentChapter = nullptr;
  int mMaxId = -101;
  int mCurIndex = 0;
};
