/*
 * Shows the stories of one chapter at a time and replays the one whose review button is pressed.
 * On opening, initialize reads the player's progress, makes one icon per chapter and selects a
 * chapter; icons and arrows later lead to the same SetCurrentItem, which fills the rows, settles
 * their locks, sorts them and moves the selection frame. mCurIndex and mMaxId steer these steps,
 * so both must be set before the rows are sorted. Row objects are kept in mGoList and reused,
 * while mItemList points to the rows of the current chapter.
 */
#include "guide/story/story_review_popup.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/comic.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "guide/guide_services.h"
#include "guide/story/npc_talk_popup.h"
#include "guide/story/story_manager.h"
#include "uikit/ui_atlas.h"
#include "uikit/ui_event_listener.h"

namespace {

}  // namespace

// ---- StoryChapterIcon

StoryChapterIcon::StoryChapterIcon() {
  RegisterMethod("OnClick", &StoryChapterIcon::OnClick);
}

// Neither the callback nor mEnabled is taken over: a copy starts enabled and without a handler,
// and CreateChapterIcon sets the handler on each copy.
StoryChapterIcon::StoryChapterIcon(const StoryChapterIcon& o)
    : MonoBase(o), _chapterName(o._chapterName), _chapterImg(o._chapterImg), _select(o._select),
      _storyReviewPopup(o._storyReviewPopup), chapterName(o.chapterName), chapterId(o.chapterId), chapterIcon(o.chapterIcon) {
  RegisterMethod("OnClick", &StoryChapterIcon::OnClick);
}

void StoryChapterIcon::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_chapterName);
  v.Visit(_chapterImg);
  v.Visit(_select);
  v.Visit(_storyReviewPopup);
}

void StoryChapterIcon::SetChapterName(const std::string& name) {
  chapterName = name;
  if (uikit::UILabel* label = _chapterName.get()) label->set_text(name);
}

// The requested name is stored in any case, but the sprite changes only if its atlas has that
// name; otherwise the former picture and size stay. A found sprite brings its own width and
// height.
void StoryChapterIcon::SetChapterIcon(const std::string& icon) {
  chapterIcon = icon;
  uikit::UISprite* sprite = _chapterImg.get();
  uikit::UIAtlas* atlas = sprite ? sprite->atlas() : nullptr;
  const uikit::UISpriteData* data = atlas ? atlas->GetSprite(icon) : nullptr;
  if (!data) return;
  sprite->set_spriteName(icon);
  sprite->set_width(data->width);
  sprite->set_height(data->height);
}

void StoryChapterIcon::Select(bool on) {
  if (engine::GameObject* go = _select.get(); go && go->activeSelf() != on) go->SetActive(on);
}

void StoryChapterIcon::OnClick() {
  if (!mEnabled) return;
  // Calls a local copy, so the function stays alive even if the handler replaces the icon's
  // callback. The result is ignored.
  OnClickCallback fn = callback;
  if (fn) fn(this, true);
}

// ---- ReviewItemIcon

void ReviewItemIcon::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_storyIcon);
  v.Visit(background0);
  v.Visit(frame);
}

// Only composes the two paths; ShowIcon does the loading. Colours are held to 1..6 and shifted to
// index 0..5, and 5 and 6 share orange. Colour 3, for example, gives
// "textures/icons/item/frame/card_bg_blue_s.png".
void ReviewItemIcon::SetColor(int colour) {
  static const char* const kNames[] = {"gray", "green", "blue", "purple", "orange", "orange"};
  const int i = std::clamp(colour, 1, 6) - 1;
  strBg = textutil::Format("{0}frame/{1}_s.png", std::vector<std::string>{"textures/icons/item/", std::string("card_bg_") + kNames[i]});
  strFrame = textutil::Format("{0}frame/{1}_s.png",
                              std::vector<std::string>{"textures/icons/item/", std::string("card_frame_") + kNames[i]});
}

namespace {

// An atlas cell on a picture widget, shown when the atlas granted it.
bool ShowCell(uikit::UITexture* widget, const std::string& path, HeldIcon& held) {
  engine::Material* material = nullptr;
  engine::Rect uv;
  // The widget is tested first, so no cell is requested for a picture that does not exist.
  if (!widget || !IconAtlas::Instance().getItem(path, material, uv)) return false;
  // Done only after the atlas granted the cell, so the holder never names a path that was refused.
  held.adopt(path);
  widget->set_material(material);
  widget->set_uvRect(uv);
  return true;
}

}  // namespace

// Resets the holders together with the id and paths that describe them. It runs at the start of
// each ShowIcon, because a row is reused for other stories, and again on destruction.
void ReviewItemIcon::Release() {
  mFace.reset();
  mFrameIcon.reset();
  mBgIcon.reset();
  mResId = -1;
  mFramePath.clear();
  mBgPath.clear();
}

void ReviewItemIcon::OnDestroy() { Release(); }

void ReviewItemIcon::onImgLoaded(engine::Material* material, engine::Rect uv) {
  if (uikit::UITexture* icon = _storyIcon.get()) {
    icon->set_material(material);
    icon->set_uvRect(uv);
  }
}

void ReviewItemIcon::ShowIcon(const StoryItemData* data) {
  Release();
  if (!data) return;
  engine::Material* material = nullptr;
  engine::Rect uv;
  // A face the atlas cannot give leaves the picture as it was.
  if (_storyIcon && IconAtlas::Instance().getHeroAvatar(data->FaceId, material, uv)) {
    mFace.adopt(IconAtlas::AvatarPath(data->FaceId));
    onImgLoaded(material, uv);
    mResId = data->FaceId;
  }
  // A colour of -1 means the default, 4 (purple). Other values below 1 hide the frame and end
  // here; values above 6 count as 6.
  const int colour = data->ItemColor == -1 ? 4 : data->ItemColor;
  if (colour < 1) {
    if (uikit::UITexture* f = frame.get()) f->gameObject()->SetActive(false);
    return;
  }
  SetColor(std::clamp(colour, 1, 6));
  if (uikit::UITexture* f = frame.get()) {
    if (ShowCell(f, strFrame, mFrameIcon)) mFramePath = strFrame;
    // A reused row may have had its frame hidden by an earlier story, so it is switched on again.
    f->gameObject()->SetActive(true);
  }
  if (ShowCell(background0.get(), strBg, mBgIcon)) mBgPath = strBg;
}

// ---- ReviewItem

void ReviewItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTitle);
  v.Visit(mDes);
  v.Visit(mbtnReview);
  v.Visit(mIcon);
  v.Visit(mNew);
}

void ReviewItem::Start() {
  // The flag is read at the moment of the click, so later lock changes take effect without wiring
  // the button again.
  uikit::OnClick(mbtnReview.get(), this, [](ReviewItem* item, engine::GameObject* go) {
    if (item->mReviewEnabled) item->OnClickReview(go);
  });
}

bool ReviewItem::SetReviewItem(const StoryItemData* data) {
  if (!data) return false;
  // Copied by value, because the caller's list is a local that is gone once the rows are filled.
  // It must come before SetLock, which takes title and description from it.
  mStoryData = *data;
  SetIsNew(false);
  if (ReviewItemIcon* icon = mIcon.get()) icon->ShowIcon(data);
  // A first answer from the player's record alone; SetItemLock may open the row afterwards.
  mIsLock = !StoryManager::Instance().IsInRecord(data->StoryId);
  SetLock();
  return true;
}

void ReviewItem::SetIsNew(bool value) {
  mIsNew = value;
  if (uikit::UISprite* mark = mNew.get()) mark->gameObject()->SetActive(value);
}

// Brings the text colour and the button in line with mIsLock, so it has to run after each change
// of the flag or the data.
void ReviewItem::SetLock() {
  const std::string colour = mIsLock ? "[4e4e4e]" : "[960000]";
  if (uikit::UILabel* t = mTitle.get()) t->set_text(LanguageUtil::Get("Story_Review_Lebel", std::vector<std::string>{colour, mStoryData.Title}));
  if (uikit::UILabel* d = mDes.get()) d->set_text(LanguageUtil::Get("Story_Review_Lebel", std::vector<std::string>{colour, mStoryData.Describe}));
  mReviewEnabled = !mIsLock;
}

bool ReviewItem::IsComic(int id) {
  ComicTriggerConfig* comics = ProtoManager::Instance().getProto<ComicTriggerConfig>();
  return comics && comics->GetComicTrigger(id) != nullptr;
}

void ReviewItem::OnClickReview(engine::GameObject*) {
  const int id = mStoryData.StoryId;
  auto bundle = std::make_shared<Bundle>();
  // Comics are looked up first, so an id found in both tables opens the comic. An id found in
  // neither is logged and opens nothing.
  if (IsComic(id)) {
    bundle->setValue("triggerId", static_cast<int32_t>(id));
    GuideServices::outside().ShowPopup(StoryManager::kComicPopup, bundle);
    return;
  }
  StoryConfig* stories = ProtoManager::Instance().getProto<StoryConfig>();
  const StoryData* story = stories ? stories->GetTalkById(id) : nullptr;
  if (!story) {
    engine::Debug::LogError("can not find the story which id is :" + std::to_string(id));
    return;
  }
  GuideServices::outside().ShowPopup(NpcTalkPopup::kPath, NpcTalkPopup::StoryBundle(*story));
}

// ---- StoryReviewPopup

StoryReviewPopup::StoryReviewPopup(const StoryReviewPopup& o)
    : PanelBase(o), _chapterPanel(o._chapterPanel), _chapterIcon(o._chapterIcon), _btnBack(o._btnBack), _leftBtn(o._leftBtn),
      _rightBtn(o._rightBtn), _itemPro(o._itemPro), _iconRoot(o._iconRoot), _itemRoot(o._itemRoot) {}

void StoryReviewPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_chapterPanel);
  v.Visit(_chapterIcon);
  v.Visit(_btnBack);
  v.Visit(_leftBtn);
  v.Visit(_rightBtn);
  v.Visit(_itemPro);
  v.Visit(_iconRoot);
  v.Visit(_itemRoot);
}

void StoryReviewPopup::Start() {
  uikit::OnClick(_btnBack.get(), this, &StoryReviewPopup::onBack);
  uikit::OnClick(_leftBtn.get(), this, [](StoryReviewPopup* p) { p->selectItem(false); });
  uikit::OnClick(_rightBtn.get(), this, [](StoryReviewPopup* p) { p->selectItem(true); });
  PanelBase::Start();
}

void StoryReviewPopup::initialize(const BundlePtr& bundle) {
  if (engine::GameObject* proto = _chapterIcon.get()) {
    if (auto* box = proto->GetComponent<engine::BoxCollider>()) mIconSize = box->size;
  }
  if (engine::Transform* root = _itemRoot.get()) mTemp = root->localPosition();
  // Gives the newest open chapter: a last stage of 103 yields 3, so chapters 1 to 3 are enabled.
  // It must be known before SetCurrentItem, whose lock step compares against it.
  mMaxId = GuideServices::outside().LastStageId(0) - 100;
  mStoryReviewConfig = ProtoManager::Instance().getProto<StoryReiviewConfig>();
  CreateChapterIcon();
  // Without a bundle, or without the key in it, the first chapter opens.
  SetCurrentItem(bundle && bundle->contains("chapterId") ? bundle->getValue<int32_t>("chapterId") : 1);
  sortIcons();
}

void StoryReviewPopup::CreateChapterIcon() {
  if (!mStoryReviewConfig) {
    engine::Debug::LogError("can not find the StoryReiviewConfig");
    return;
  }
  engine::GameObject* proto = _chapterIcon.get();
  if (!proto) return;
  engine::Ref<StoryReviewPopup> self(this);
  for (const StoryReviewData& row : mStoryReviewConfig->chapters()) {
    // The template is active only during the copy, so that the copy starts out active.
    proto->SetActive(true);
    engine::GameObject* copy = engine::Instantiate(proto, _iconRoot ? _iconRoot.get() : transform());
    proto->SetActive(false);
    copy->transform()->set_localPosition(engine::Vector3{});
    copy->transform()->set_localScale(engine::Vector3{1, 1, 1});
    StoryChapterIcon* icon = copy->GetComponent<StoryChapterIcon>();
    if (!icon) continue;
    icon->SetChapterId(row.ChapterId);
    icon->Select(false);
    icon->SetChapterName(row.Name);
    icon->SetChapterIcon(row.chapterIcon);
    // Captures a reference instead of a bare pointer and checks it on each click, so a click with
    // no popup behind it does nothing.
    icon->callback = [self](StoryChapterIcon* i, bool click) {
      StoryReviewPopup* p = self.get();
      return p && p->OnIconItemClick(i, click);
    };
    // Keyed by chapter id: if two rows share an id, the later icon takes the entry.
    mIcons[row.ChapterId] = icon;
  }
}

void StoryReviewPopup::sortIcons() {
  for (auto& [id, icon] : mIcons) {
    // Placed by id, not by table order: with a width of 120, chapter 3 stands at 240, and a
    // missing id leaves a gap.
    icon->transform()->set_localPosition(engine::Vector3{(id - 1) * mIconSize.x, 0, 0});
    icon->SetEnabled(id <= mMaxId);
  }
}

void StoryReviewPopup::SetSelected() {
  for (auto& [id, icon] : mIcons) icon->Select(id == mCurIndex);
}

// The index is set first because the lock step and the selection frame both read it. The limit of
// mMaxId is not tested here; selectItem and the icons' enabled flag apply it to the player's
// clicks.
void StoryReviewPopup::SetCurrentItem(int value) {
  mCurIndex = value;
  mCurrentChapter = mStoryReviewConfig ? mStoryReviewConfig->GetStoryReviewDataById(value) : nullptr;
  CreateReviewItem();
  sortItem();
  SetSelected();
}

// Clicking the chapter already shown returns false and rebuilds nothing.
bool StoryReviewPopup::OnIconItemClick(StoryChapterIcon* icon, bool) {
  if (!icon || icon->ChapterId() == mCurIndex) return false;
  SetCurrentItem(icon->ChapterId());
  return true;
}

void StoryReviewPopup::selectItem(bool next) {
  const int c = mCurIndex;
  // The row count serves as the highest id, which relies on chapters being numbered from 1 without
  // gaps.
  const int chapters = mStoryReviewConfig ? static_cast<int>(mStoryReviewConfig->chapters().size()) : 0;
  if (c < 1 || c > chapters) return;
  if (!next) {
    if (c >= 2) SetCurrentItem(c - 1);
    return;
  }
  // With five chapters and mMaxId 3, "next" goes from 2 to 3 and then stays.
  if (c == mMaxId || c == chapters) return;
  // The equality above misses a limit below the first chapter: with mMaxId 0, chapter 1 must still
  // not move on.
  if (c == 1 && mMaxId < 1) return;
  SetCurrentItem(c + 1);
}

// The argument is not read, which lets onBackKey pass null.
void StoryReviewPopup::onBack(engine::GameObject*) { GuideServices::outside().ClosePopupObject(gameObject()); }

void StoryReviewPopup::CreateReviewItem() {
  if (!mCurrentChapter) {
    engine::Debug::LogError("can not find the StoryReviewData");
    return;
  }
  if (mCurrentChapter->StoryList.empty()) {
    engine::Debug::LogError("the StoryReviewData's StoryList is null which id is:" + std::to_string(mCurrentChapter->ChapterId));
    return;
  }
  StoryItemConfig items;
  const std::vector<StoryItemData> list = items.GetStoryItemList(mCurrentChapter->StoryList);
  if (list.empty()) {
    engine::Debug::LogError("can not find the StoryList which chapterId is:" + std::to_string(mCurrentChapter->ChapterId));
    return;
  }
  engine::GameObject* proto = _itemPro.get();
  if (!proto) return;
  proto->SetActive(true);
  // All rows are hidden first and the needed ones switched on again, so going from five stories to
  // three leaves two hidden instead of showing old text.
  for (auto& go : mGoList) {
    if (go) go->SetActive(false);
  }
  mItemList.clear();
  for (size_t i = 0; i < list.size(); ++i) {
    // Rows are reused by position: with three kept and five needed, 0 to 2 are refilled and two
    // are appended. A slot whose object is gone gets a new copy in the same place.
    engine::GameObject* go = i < mGoList.size() ? mGoList[i].get() : nullptr;
    if (go) {
      go->SetActive(true);
    } else {
      go = engine::Instantiate(proto, _itemRoot ? _itemRoot.get() : transform());
      go->transform()->set_localPosition(engine::Vector3{});
      go->transform()->set_localScale(engine::Vector3{1, 1, 1});
      if (i < mGoList.size()) {
        mGoList[i] = engine::Ref<engine::GameObject>(go);
      } else {
        mGoList.emplace_back(go);
      }
    }
    // Named by their story, so that a row can be found whichever place it takes.
    go->set_name("Item" + std::to_string(list[i].StoryId));
    ReviewItem* item = go->GetComponent<ReviewItem>();
    if (item && item->SetReviewItem(&list[i])) mItemList.push_back(item);
  }
  proto->SetActive(false);
}

// In a chapter other than mMaxId, each row opens whatever the record says. In the newest one, the
// search runs from the end to the last recorded row, opens those before it and marks it as new. If
// rows 0 and 2 of four are recorded, 0 to 2 open, 2 gets the mark and 3 stays locked. With none
// recorded, nothing changes.
void StoryReviewPopup::SetItemLock() {
  if (mCurIndex != mMaxId) {
    for (ReviewItem* item : mItemList) item->SetIsLock(false);
    return;
  }
  for (int i = static_cast<int>(mItemList.size()) - 1; i >= 0; --i) {
    if (mItemList[i]->IsLock()) continue;
    for (int j = 0; j < i; ++j) mItemList[j]->SetIsLock(false);
    mItemList[i]->SetIsNew(true);
    return;
  }
}

void StoryReviewPopup::sortItem() {
  if (engine::Transform* root = _itemRoot.get()) root->set_localPosition(mTemp);
  if (mItemList.empty()) return;
  // Must run before the sort: it depends on the rows still being in the order of the chapter's
  // list, and the sort depends on the locks it sets.
  SetItemLock();
  // Open rows come first, comics lead among them, and ItemId decides the rest. A locked item 1, an
  // open talk 2 and an open comic 3 end up as 3, 2, 1.
  std::stable_sort(mItemList.begin(), mItemList.end(), [](ReviewItem* a, ReviewItem* b) {
    if (a->IsLock() != b->IsLock()) return !a->IsLock();
    if (!a->IsLock()) {
      const bool ca = ReviewItem::IsComic(a->StoryID()), cb = ReviewItem::IsComic(b->StoryID());
      if (ca != cb) return ca;
    }
    return a->ItemId() < b->ItemId();
  });
  for (size_t i = 0; i < mItemList.size(); ++i) {
    // Rows step down from the root: 0, -130, -260 and so on.
    mItemList[i]->transform()->set_localPosition(engine::Vector3{0, -kItemSpacing * static_cast<float>(i), 0});
  }
}
