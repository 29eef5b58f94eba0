/*
 * Builds the pages of a chosen face set under one movable root, slides that root between pages,
 * and turns a tapped cell into input text or a sent message. Choosing a tab clears the old pages
 * and builds page 1. A press then builds the neighbours, the release picks a target and starts a
 * tween, and the end of that tween discards the other pages. The set's id, sizes and current page
 * must therefore be in place before a page is built. The animation component steps through a
 * face's frames on its own, and its presence in a cell distinguishes a face from an emoji.
 */
#include "social/chat/face_page_manager.h"

#include <cmath>

#include "config/tables/game_consts.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "core/textutil/strings.h"
#include "engine/animation.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "social/chat/chat_common.h"
#include "social/chat/chat_popup.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_panel.h"
#include "widgets/controls/ui_radio_button.h"
#include "widgets/controls/ui_widget_depth_fixer.h"
#include "ui/overlay/toasts.h"

namespace {

struct FaceSet {
  const char* id;
  int items;
  int perPage;
};

constexpr FaceSet kSets[] = {{"hh", FacePageManager::hhFaceNum, FacePageManager::pageFaceNum},
                             {"hf", FacePageManager::hfFaceNum, FacePageManager::pageFaceNum},
                             {"wq", FacePageManager::wqFaceNum, FacePageManager::pageFaceNum},
                             {"emoji", FacePageManager::emojiNum, FacePageManager::pageEmojiNum}};

// Gives a pointer into the static table, or null for an unknown id, which leaves the picker
// without pages.
const FaceSet* SetOf(const std::string& id) {
  for (const FaceSet& s : kSets)
    if (id == s.id) return &s;
  return nullptr;
}

std::string Without(const std::string& text, const std::string& part) { return textutil::ReplaceAll(text, part, ""); }

}  // namespace

// A copy takes the wired references only. Its page map, dots and page numbers start at their
// defaults, so clearing the copy cannot destroy pages that belong to the source.
FacePageManager::FacePageManager(const FacePageManager& o)
    : engine::Behaviour(o),
      mFaceAniItem(o.mFaceAniItem),
      mEmojiItem(o.mEmojiItem),
      mPointItem(o.mPointItem),
      mFaceContainer(o.mFaceContainer),
      mDragRoot(o.mDragRoot),
      mTabs(o.mTabs),
      mFaceMask(o.mFaceMask),
      mChatPopup(o.mChatPopup),
      mPonitRoot(o.mPonitRoot) {}

// These are the same nine references the copy constructor carries over; pages and dots, created at
// run time, are in neither list.
void FacePageManager::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mFaceAniItem, &mPointItem, &mFaceContainer, &mFaceMask}) v.Visit(*r);
  v.Visit(mEmojiItem);
  v.Visit(mDragRoot);
  v.VisitAll(mTabs);
  v.Visit(mChatPopup);
  v.Visit(mPonitRoot);
}

bool FacePageManager::UnlockFaceCheck(const std::string&, bool) { return true; }

void FacePageManager::Awake() {
  for (const engine::Ref<engine::GameObject>& tab : mTabs) {
    if (!tab) continue;
    uikit::OnClick(tab.get(), this, &FacePageManager::OnChangeFace);
  }
  // Opening the first tab here gives the picker a current page before anyone taps a tab.
  if (!mTabs.empty() && mTabs.front()) OnChangeFace(mTabs.front().get());
  // The panel starts transparent because showing it fades from 0 to 1.
  if (auto* panel = GetComponent<uikit::UIPanel>()) panel->set_alpha(0);
  if (mFaceMask) uikit::OnClick(mFaceMask.get(), this, &FacePageManager::CloseHandle);
  if (mFaceContainer)
    uikit::UIEventListener::Get(mFaceContainer.get())->onPress =
        engine::Bind(this, [](FacePageManager* self, engine::GameObject*, bool p) { self->onFacePress(p); });
}

// Showing activates the object before the fade begins, while hiding deactivates it only when the
// fade has finished. The popup's open flag is cleared at once, without waiting for the fade.
void FacePageManager::SetView(bool show) {
  if (show) {
    gameObject()->SetActive(true);
  } else if (mChatPopup) {
    mChatPopup->isFaceOpen = false;
  }
  auto* tween = uikit::TweenAlpha::Begin(gameObject(), kTweenSeconds, show ? 1.0f : 0.0f);
  tween->from = show ? 0.0f : 1.0f;
  tween->method = uikit::UITweener::Method::EaseIn;
  if (show) return;
  // The callback keeps a reference it can test, since the object may be gone by the time the fade
  // ends.
  engine::Ref<engine::GameObject> go(gameObject());
  uikit::EventDelegate::Add(
      tween->onFinished,
      [go] {
        if (go) go->SetActive(false);
      },
      true);
  if (mChatPopup) mChatPopup->SetInputFocus(true);
}

// Rounds up, so a partly filled page counts: 21 faces at 8 a page give (21 + 7) / 8 = 3. With no
// set chosen the page size is -1 and the result is 0, which makes BuildPage refuse any number.
int FacePageManager::pageCount() const {
  if (mCurFaceNum <= 0) return 0;
  return (mCurAllFaceNum + mCurFaceNum - 1) / mCurFaceNum;
}

engine::GameObject* FacePageManager::Page(int page) const {
  auto it = mPagesDic.find(page);
  return it == mPagesDic.end() ? nullptr : it->second.get();
}

// Returns to the state with no set chosen. The root goes back to zero as well, because the next
// set's first page is placed at x 0 and would otherwise appear shifted by the last swipe.
void FacePageManager::ClearPages() {
  mCurPageNum = -1;
  mCurFaceNum = -1;
  mCurAllFaceNum = -1;
  mCurPageId.clear();
  for (auto& [n, page] : mPagesDic)
    if (page) engine::Object::DestroyImmediate(page.get());
  mPagesDic.clear();
  if (mDragRoot) mDragRoot->set_localPosition(engine::Vector3::zero());
}

// The old pages go before the tab is examined, so a null tab, one without a radio button or one
// with an unknown id leaves the picker empty.
void FacePageManager::OnChangeFace(engine::GameObject* tab) {
  ClearPages();
  auto* radio = tab ? tab->GetComponent<UIRadioButton>() : nullptr;
  if (!radio) return;
  for (const engine::Ref<engine::GameObject>& other : mTabs)
    if (auto* r = other ? other->GetComponent<UIRadioButton>() : nullptr) r->set_isChecked(other.get() == tab);
  const FaceSet* set = SetOf(radio->id);
  if (!set) return;
  // These four fields come before BuildPage, which checks the page range and names its objects
  // from them.
  mCurPageId = radio->id;
  mCurPageNum = 1;
  mCurAllFaceNum = set->items;
  mCurFaceNum = set->perPage;
  BuildPage(1);
  RefreshPoint(pageCount(), 1);
}

// Numbers out of range and pages already built are ignored, so a press can ask for both neighbours
// without checking for the first or last page.
void FacePageManager::BuildPage(int page) {
  if (page < 1 || page > pageCount() || mPagesDic.count(page) || !mDragRoot) return;
  engine::GameObject* go = engine::GameObject::Create(mCurPageId + std::to_string(page), mDragRoot.get());
  engine::Transform* t = go->transform();
  t->set_localRotation(engine::Quaternion::identity());
  t->set_localScale(engine::Vector3::one());
  const bool emoji = mCurPageId == "emoji";
  engine::GameObject* current = Page(mCurPageNum);
  // The first page of a set finds no current page and sits at x 0. Later ones are placed one page
  // width from the current page: beside page 2 at 640, page 3 goes to 1280 and page 1 to 0.
  if (!current || mPagesDic.empty()) {
    t->set_localPosition({0, emoji ? 160.0f : 140.0f, 0});
  } else {
    engine::Vector3 p = current->transform()->localPosition();
    p.x += page < mCurPageNum ? -kPageWidth : kPageWidth;
    t->set_localPosition(p);
  }
  // Stored only after placing, since the lookup of the current page above would otherwise find
  // this very page when page 1 is built.
  mPagesDic[page] = engine::Ref<engine::GameObject>(go);
  if (emoji) {
    BuildEmojiPage(go, page);
  } else {
    BuildFacePage(go, page);
  }
}

// A cell takes the touches that land on it, so presses and drags are passed on to the container. A
// swipe that starts on a cell then works like one that starts beside it.
void FacePageManager::CellEvents(engine::GameObject* cell) {
  uikit::UIEventListener* l = uikit::UIEventListener::Get(cell);
  l->onClick = engine::Bind(this, &FacePageManager::FaceClick);
  l->onPress = engine::Bind(this, [](FacePageManager* self, engine::GameObject*, bool pressed) {
    if (self->mFaceContainer) self->mFaceContainer->SendMessage("OnPress", pressed);
  });
  l->onDrag = engine::Bind(this, [](FacePageManager* self, engine::GameObject*, engine::Vector2 delta) {
    if (self->mFaceContainer) self->mFaceContainer->SendMessage("OnDrag", delta);
  });
}

void FacePageManager::BuildEmojiPage(engine::GameObject* page, int number) {
  if (!mEmojiItem) return;
  const std::vector<engine::Vector3> grid = PositionCalc::calcMutiLinePos(6, mCurAllFaceNum, {106, 100});
  // A page holds its 24 emoji; the atlas names every number of the last page.
  for (int k = 1; k <= pageEmojiNum && k <= static_cast<int>(grid.size()); ++k) {
    engine::GameObject* cell = engine::Instantiate(mEmojiItem->gameObject(), page->transform());
    CellEvents(cell);
    cell->SetActive(true);
    // Numbers run on across pages: the first cell of page 2 is 1 + 24 = 25. FaceClick reads the
    // number back from the cell's name.
    const std::string name = std::to_string(k + pageEmojiNum * (number - 1));
    auto* sprite = cell->GetComponent<uikit::UISprite>();
    sprite->set_spriteName(name);
    cell->set_name("emoji_" + name);
    cell->transform()->set_localScale(engine::Vector3::one());
    cell->transform()->set_localPosition(grid[k - 1]);
    sprite->MakePixelPerfect();
  }
}

void FacePageManager::BuildFacePage(engine::GameObject* page, int number) {
  if (!mFaceAniItem) return;
  // The last page gets the remainder: for 21 faces on 3 pages that is 21 - 8 * 2 = 5.
  const int onPage = number < pageCount() ? mCurFaceNum : mCurAllFaceNum - mCurFaceNum * (pageCount() - 1);
  // The grid is laid out for a full page even on the last one, so its few cells take the first
  // places of the same layout.
  const std::vector<engine::Vector3> grid =
      PositionCalc::calcMutiLinePos(4, std::min(mCurFaceNum, mCurAllFaceNum), {160, 200});
  for (int k = 1; k <= onPage && k <= static_cast<int>(grid.size()); ++k) {
    const int n = k + pageFaceNum * (number - 1);
    engine::GameObject* cell = engine::Instantiate(mFaceAniItem.get(), page->transform());
    cell->SetActive(true);
    cell->transform()->set_localPosition(grid[k - 1]);
    cell->set_name("face_" + std::to_string(n));
    // One code such as "wq_17" selects the prefab and the label text, and it ends up in the chat
    // message.
    const std::string code = mCurPageId + "_" + std::to_string(n);
    if (auto* prefab = engine::Resources::Load<engine::GameObject>("face_Ani/face_" + code)) {
      engine::GameObject* ani = engine::Instantiate(prefab, cell->transform());
      // FaceClick rebuilds the chat code from this name, so the "face_" prefix has to stay in step
      // with the one removed there.
      ani->set_name("face_" + code);
      ani->transform()->set_localPosition(engine::Vector3::zero());
      ani->transform()->set_localScale({0.5f, 0.5f, 1});
      ani->transform()->set_localRotation(engine::Quaternion::identity());
      UIWidgetDepthFixer::setBaseDepth(ani, 20);
    }
    if (engine::Transform* label = cell->transform()->Find("Label")) {
      if (auto* text = label->GetComponent<uikit::UILabel>()) text->set_text(LanguageUtil::Get("Face_Desc_" + code));
    }
    CellEvents(cell);
  }
}

// The dots are rebuilt from nothing each time; a count of 0 just removes them. The current page is
// counted from 1, the loop index from 0.
void FacePageManager::RefreshPoint(int count, int current) {
  for (const engine::Ref<engine::GameObject>& dot : facePoints)
    if (dot) engine::Object::DestroyImmediate(dot.get());
  facePoints.clear();
  if (!mPonitRoot || !mPointItem || count <= 0) return;
  const std::vector<engine::Vector3> places = PositionCalc::calcMutiLinePos(count, count, {50, 12});
  for (int i = 0; i < count && i < static_cast<int>(places.size()); ++i) {
    engine::GameObject* dot = engine::GameObject::Create("point" + std::to_string(i), mPonitRoot.get());
    dot->transform()->set_localPosition(places[i]);
    engine::GameObject* look = engine::Instantiate(mPointItem.get(), dot->transform());
    look->transform()->set_localPosition(engine::Vector3::zero());
    look->SetActive(true);
    if (engine::Transform* mark = look->transform()->Find("point2")) mark->gameObject()->SetActive(i + 1 == current);
    facePoints.emplace_back(dot);
  }
}

// The press prepares the neighbours so that they are visible during the drag; the release decides
// where the root comes to rest.
void FacePageManager::onFacePress(bool pressed) {
  if (!mDragRoot) return;
  if (pressed) {
    // A slide still running would pull the root against the finger.
    if (auto* tween = mDragRoot->GetComponent<uikit::TweenPosition>()) tween->set_enabled(false);
    BuildPage(mCurPageNum - 1);
    BuildPage(mCurPageNum + 1);
    return;
  }
  engine::GameObject* current = Page(mCurPageNum);
  if (!current) return;
  // The page's place under the root plus the root's own offset is how far the page has moved from
  // the centre. Page 2 at 640 with the root at -790 gives -150, which is past the threshold and
  // leads to page 3.
  const float x = std::trunc(current->transform()->localPosition().x) + std::trunc(mDragRoot->localPosition().x);
  int target = mCurPageNum;
  if (x > kSwipeThreshold && mCurPageNum > 1) target = mCurPageNum - 1;
  if (x < -kSwipeThreshold && mCurPageNum < pageCount()) target = mCurPageNum + 1;
  engine::GameObject* to = Page(target);
  if (!to) return;
  // The root moves by the opposite of the target's x, which brings that page to the centre; its
  // height is kept.
  const engine::Vector3 goal{-to->transform()->localPosition().x, mDragRoot->localPosition().y,
                             to->transform()->localPosition().z};
  auto* tween = uikit::TweenPosition::Begin(mDragRoot->gameObject(), kTweenSeconds, goal);
  // Set replaces the handler of an earlier slide, whose target would be out of date.
  uikit::EventDelegate::Set(tween->onFinished,
                            engine::Bind(this, [target](FacePageManager* self) { self->FinishSwipe(target); }));
}

// Also runs when the page snaps back to itself. The surviving page and the root keep their
// offsets, such as 640 and -640, and the next neighbours are placed relative to that page.
void FacePageManager::FinishSwipe(int target) {
  mCurPageNum = target;
  for (auto it = mPagesDic.begin(); it != mPagesDic.end();) {
    if (it->first != target) {
      if (it->second) engine::Object::DestroyImmediate(it->second.get());
      it = mPagesDic.erase(it);
    } else {
      ++it;
    }
  }
  RefreshPoint(pageCount(), target);
}

// A cell without the animation component is an emoji: "emoji_12" appends "#12s#" to the input and
// the picker stays open. Otherwise the name above the component gives the code, "face_hh_5"
// becoming "#hh_5#", and it is sent.
void FacePageManager::FaceClick(engine::GameObject* cell) {
  if (!cell || !mChatPopup) return;
  auto* ani = cell->GetComponentInChildren<FaceAniMationCtrl>(true);
  if (!ani) {
    const int number = textutil::ParseInt32Or(Without(cell->name(), "emoji_"), 0);
    if (uikit::UIInput* input = mChatPopup->mChatInput.get())
      input->set_value(input->value() + textutil::Format("#{0}s#", {number}));
    return;
  }
  engine::Transform* parent = ani->transform()->parent();
  const std::string code = textutil::Format("#{0}#", {Without(parent ? parent->gameObject()->name() : "", "face_")});
  // The picker closes before the private target is checked, so it closes even when only the toast
  // follows.
  SetView(false);
  ChatPopup* popup = mChatPopup.get();
  module_chat::PBChatContent content;
  content.set_channel_type(static_cast<int32_t>(popup->tabIndex()));
  content.set_content(code);
  content.set_content_type(static_cast<int32_t>(ChatContentType::Word));
  if (popup->tabIndex() == ChannelType::PrivateChannel) {
    if (!popup->HasPrivateTarget()) {
      ToastKey("Chat_Private_Tpl1");
      return;
    }
    content.set_to_speaker_id(popup->privateTarget().role_display().role_id());
  }
  ChatPopup::SendMessage(content);
}

// ---- FaceAniMationCtrl

void FaceAniMationCtrl::Awake() {
  // The component sits below the named prefab root, so the name comes from the parent. Removing
  // "(Clone)" lets an instantiated face match the names compared in ChangeFrame.
  engine::Transform* parent = transform()->parent();
  mAniName = Without(parent ? parent->gameObject()->name() : "", "(Clone)");
  transList.clear();
  // Without the Animation component, Update alone decides which frame is visible.
  if (auto* animation = gameObject()->GetComponent<engine::Animation>()) engine::Object::DestroyImmediate(animation);
  if (engine::Transform* s = transform()->Find("special")) special = engine::Ref<engine::Transform>(s);
  // Missing numbers are skipped, so a frame's number is its position in the list plus one.
  for (int i = 1; i <= kMaxFrames; ++i)
    if (engine::Transform* frame = transform()->Find(std::to_string(i))) transList.emplace_back(frame);
}

// The first update shows frame 1 without counting time. Later ones advance by one frame at most,
// because the timer restarts at 0 and drops any excess.
void FaceAniMationCtrl::Update() {
  if (mCurFrame == -1) {
    mCurFrame = 1;
    ChangeFrame(1);
    return;
  }
  mTime += engine::Time::deltaTime();
  if (mTime < frameTime) return;
  mTime = 0;
  mCurFrame = mCurFrame < static_cast<int>(transList.size()) ? mCurFrame + 1 : 1;
  ChangeFrame(mCurFrame);
}

void FaceAniMationCtrl::ChangeFrame(int f) {
  // Two faces have an extra part tied to certain frames: hidden on frame 8 for one, shown only on
  // frames 8 to 10 for the other. Elsewhere it keeps the state it has.
  if (special) {
    if (mAniName == "face_hf_15") special->gameObject()->SetActive(f != 8);
    if (mAniName == "face_hf_6") special->gameObject()->SetActive(f >= 8 && f <= 10);
  }
  for (size_t i = 0; i < transList.size(); ++i)
    if (transList[i]) transList[i]->gameObject()->SetActive(static_cast<int>(i) + 1 == f);
}

// Switches all frames together; the next ChangeFrame narrows them to one again.
void FaceAniMationCtrl::SetView(bool boo) {
  for (const engine::Ref<engine::Transform>& frame : transList)
    if (frame) frame->gameObject()->SetActive(boo);
}
