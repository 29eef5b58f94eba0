/*
 * Declares the picker and the component that animates a single face; the two meet only in the
 * cells the picker fills. The picker keeps its wired references public and its paging state
 * private. Choosing a tab sets that state, and the press, release and tap handlers then work from
 * it.
 */
#pragma once
// The chat popup's face picker: one tab per face set, each set shown as
// pages swiped sideways with a row of page dots. A tapped animated face is
// sent at once in the shown channel; a tapped emoji goes into the text input.
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/object.h"
#include "uikit/ui_sprite.h"

class ChatPopup;

class FacePageManager : public engine::Behaviour {
 public:
  // Set sizes and page sizes together fix the page counts: 45 emoji at 24 a page need 2 pages,
  // while 21 or 20 faces at 8 need 3.
  static constexpr int emojiNum = 45;
  static constexpr int wqFaceNum = 21;
  static constexpr int hfFaceNum = 20;
  static constexpr int hhFaceNum = 20;
  static constexpr int pageEmojiNum = 24;
  static constexpr int pageFaceNum = 8;
  static constexpr float kPageWidth = 640;
  // A page must move further than this to change; exactly 100 snaps back.
  static constexpr float kSwipeThreshold = 100;
  static constexpr float kTweenSeconds = 0.2f;

  FacePageManager() = default;
  FacePageManager(const FacePageManager& o);

  engine::Ref<engine::GameObject> mFaceAniItem;
  engine::Ref<uikit::UISprite> mEmojiItem;
  engine::Ref<engine::GameObject> mPointItem;
  engine::Ref<engine::GameObject> mFaceContainer;
  engine::Ref<engine::Transform> mDragRoot;
  std::vector<engine::Ref<engine::GameObject>> mTabs;
  engine::Ref<engine::GameObject> mFaceMask;
  engine::Ref<ChatPopup> mChatPopup;
  engine::Ref<engine::Transform> mPonitRoot;

  void SetView(bool show);
  static bool UnlockFaceCheck(const std::string& str, bool isNotice);
  void OnChangeFace(engine::GameObject* tab);
  void CloseHandle(engine::GameObject*) { SetView(false); }
  void onFacePress(bool pressed);
  void FaceClick(engine::GameObject* cell);

  const std::string& curPageId() const { return mCurPageId; }
  int curPageNum() const { return mCurPageNum; }
  int pageCount() const;
  // Null for a page that is not built at the moment, even if its number is valid.
  engine::GameObject* Page(int page) const;
  const std::vector<engine::Ref<engine::GameObject>>& points() const { return facePoints; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Awake() override;

 private:
  void ClearPages();
  void BuildPage(int page);
  void BuildEmojiPage(engine::GameObject* page, int number);
  void BuildFacePage(engine::GameObject* page, int number);
  void RefreshPoint(int count, int current);
  void CellEvents(engine::GameObject* cell);
  void FinishSwipe(int target);

  std::string mCurPageId;
  // Counted from 1; -1 while no set is chosen, as with the two sizes below.
  int mCurPageNum = -1;
  // Cells on a full page, whereas the next field is the size of the whole set.
  int mCurFaceNum = -1;
  int mCurAllFaceNum = -1;
  // Keyed by page number. Holds the current page and, from a press until the slide ends, its
  // neighbours.
  std::map<int, engine::Ref<engine::GameObject>> mPagesDic;
  std::vector<engine::Ref<engine::GameObject>> facePoints;
};

// The frames of an animated face, switched every 0.15 s in a loop.
class FaceAniMationCtrl : public engine::Behaviour {
 public:
  static constexpr float frameTime = 0.15f;
  static constexpr int kMaxFrames = 10;

  FaceAniMationCtrl() = default;
  FaceAniMationCtrl(const FaceAniMationCtrl&) = default;

  void SetView(bool boo);
  int curFrame() const { return mCurFrame; }
  const std::string& aniName() const { return mAniName; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.VisitAll(transList);
    v.Visit(special);
  }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ChangeFrame(int f);

  // Frame 1 is at index 0.
  std::vector<engine::Ref<engine::Transform>> transList;
  engine::Ref<engine::Transform> special;
  float mTime = 0;
  // Stays -1 until the first Update, which uses it to show frame 1 at once.
  int mCurFrame = -1;
  std::string mAniName;
};
