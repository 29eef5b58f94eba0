/*
 * Lays out the selectable faces in up to four sections, creates their icons over several frames
 * and sends the chosen face to the server. Start sorts the lists, places the dividing lines from
 * top to bottom and then starts a chain of coroutines in which each section starts the next. Gap
 * and CreatIcon work from the same spacing fields and labels, so the space reserved matches the
 * icons placed. Avatars taken from the shared atlas are noted and given back when the popup is
 * destroyed.
 */
#include "inventory/face_change_popup.h"

#include <algorithm>
#include <cmath>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/render/ui_sprites.h"
#include "ui/overlay/toasts.h"

namespace {

// A section number as passed to CreatIcon, while kVipFace below is compared with a face's
// face_type. The two count different things and are not interchangeable.
constexpr int kVipSection = 2;
constexpr uint32_t kVipFace = 3;

// Rounds up to full rows of four: 0 gives 0, 4 gives 1 and 5 gives 2.
int Rows(int n) { return (n + 3) / 4; }

}  // namespace

// Copies the references set up on the source and nothing else. Face lists, created icons and held
// avatar ids start out fresh, so a copy never releases avatars that another popup took.
FaceChangePopup::FaceChangePopup(const FaceChangePopup& o)
    : PanelBase(o),
      mPartingLine1(o.mPartingLine1),
      mPartingLine2(o.mPartingLine2),
      mPartingLine2_5(o.mPartingLine2_5),
      mPartingLine3(o.mPartingLine3),
      mDragRoot(o.mDragRoot),
      mCloseBtn(o.mCloseBtn),
      mContentCanvas(o.mContentCanvas),
      mTittleLabel1(o.mTittleLabel1),
      mTittleLabel2(o.mTittleLabel2),
      mTittleLabel3(o.mTittleLabel3),
      mVipTypeNoticeLabel(o.mVipTypeNoticeLabel),
      mUnlockTypeNoticeLabel(o.mUnlockTypeNoticeLabel),
      mComposeTypeNoticeLabel(o.mComposeTypeNoticeLabel),
      mIconMask(o.mIconMask),
      mIconGo(o.mIconGo) {}

FaceChangePopup::~FaceChangePopup() = default;

// Visits the same references that the copy constructor copies; a new one has to be added in both
// places.
void FaceChangePopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&mPartingLine1, &mPartingLine2, &mPartingLine2_5, &mPartingLine3, &mDragRoot}) v.Visit(*r);
  v.Visit(mCloseBtn);
  v.Visit(mContentCanvas);
  for (auto* r : {&mTittleLabel1, &mTittleLabel2, &mTittleLabel3, &mVipTypeNoticeLabel, &mUnlockTypeNoticeLabel,
                  &mComposeTypeNoticeLabel})
    v.Visit(*r);
  v.Visit(mIconMask);
  v.Visit(mIconGo);
}

bool FaceChangePopup::SortById(const module_change_info::PBFace& a, const module_change_info::PBFace& b) {
  return a.face_id() > b.face_id();
}
// Highest level first, and the larger id first among equals: faces (level 6, id 10), (6, 12) and
// (0, 5) come out as 12, 10, 5.
bool FaceChangePopup::SortByVipLevelDown(const module_change_info::PBFace& a, const module_change_info::PBFace& b) {
  if (a.unlock_vip_lvl() != b.unlock_vip_lvl()) return a.unlock_vip_lvl() > b.unlock_vip_lvl();
  return SortById(a, b);
}
// Lowest level first, so the locked face that is nearest to being unlocked leads. Ties go by id as
// above.
bool FaceChangePopup::SortByVipLevelUp(const module_change_info::PBFace& a, const module_change_info::PBFace& b) {
  if (a.unlock_vip_lvl() != b.unlock_vip_lvl()) return a.unlock_vip_lvl() < b.unlock_vip_lvl();
  return SortById(a, b);
}

// One sprite per decimal digit, with an optional "LV" in front: 12 with containLV gives
// pattern_lv_gold, txt_1_gold, txt_2_gold.
std::vector<std::string> FaceChangePopup::getSpritesName(int num, bool containLV) {
  std::vector<std::string> names;
  if (containLV) names.push_back("pattern_lv_gold");
  for (char c : std::to_string(num)) names.push_back(std::string("txt_") + c + "_gold");
  return names;
}

// Height from one dividing line to the next. Five faces take two rows, so two icon widths and one
// space between them, plus the margins at top and bottom. The label adds its height and its
// distance from the line, the same sum CreatIcon uses to find its first row.
float FaceChangePopup::Gap(int count, uikit::UILabel* label) const {
  const int rows = Rows(count);
  const float labelPart =
      label ? static_cast<float>(label->height()) + std::abs(label->transform()->localPosition().y) : 0.0f;
  return static_cast<float>(mIconToLineTopSpace + rows * mIconWidth + (rows - 1) * mIconSpace + mIconToLineBottomSpace) +
         labelPart;
}

// Section 4, the composed faces, falls to the default. Its line lies between 2 and 3, so the order
// down the screen is 1, 2, 4, 3.
engine::Transform* FaceChangePopup::LineOf(int index) const {
  switch (index) {
    case 1: return mPartingLine1.get();
    case 2: return mPartingLine2.get();
    case 3: return mPartingLine3.get();
    default: return mPartingLine2_5.get();
  }
}

// The label that pushes a section's icons down. Start must pass the same one to Gap, or the icons
// and the next line no longer fit together.
uikit::UILabel* FaceChangePopup::LabelOf(int index) const {
  switch (index) {
    case 1: return mTittleLabel1.get();
    case 2: return mVipTypeNoticeLabel.get();
    case 3: return mUnlockTypeNoticeLabel.get();
    default: return mComposeTypeNoticeLabel.get();
  }
}

void FaceChangePopup::Start() {
  const std::pair<uikit::UILabel*, const char*> texts[] = {
      {mTittleLabel1.get(), "FaceChangeTittle1"},        {mTittleLabel2.get(), "FaceChangeTittle2"},
      {mTittleLabel3.get(), "FaceChangeTittle3"},        {mUnlockTypeNoticeLabel.get(), "FaceUnlockTypeNotice"},
      {mVipTypeNoticeLabel.get(), "FaceVipTypeNotice"}, {mComposeTypeNoticeLabel.get(), "ComposeTypeNotice"}};
  // Texts go in before the layout, because Gap reads the label heights.
  for (const auto& [label, key] : texts)
    if (label) label->set_text(LanguageUtil::Get(key));
  if (mCloseBtn) uikit::OnClick(mCloseBtn.get(), this, &FaceChangePopup::OnCloseHandle);
  // Lines can be pressed too, so they pass presses and drags on to the scrolling content.
  for (engine::Transform* line : {mPartingLine1.get(), mPartingLine2.get(), mPartingLine2_5.get(), mPartingLine3.get()}) {
    if (!line) continue;
    auto* l = uikit::UIEventListener::Get(line->gameObject());
    l->onPress = engine::Bind(this, &FaceChangePopup::OnPress);
    l->onDrag = engine::Bind(this, &FaceChangePopup::OnDrag);
  }
  PlayerData& player = PlayerData::Instance();
  // The VIP level rounded up to a multiple of 6, and at least 6: level 0 gives 6, level 6 stays 6
  // and level 7 gives 12. Faces that need more than this are left out entirely.
  const int cap = std::max(6, (player.vipLevel + 5) / 6 * 6);
  Faces unlocked, locked;
  // Taken by value, since is_lock is rewritten below and the player's own list must stay as it is.
  for (module_change_info::PBFace face : player.mVipFaces) {
    if (static_cast<int>(face.unlock_vip_lvl()) > cap) continue;
    const bool open = static_cast<int>(face.unlock_vip_lvl()) <= player.vipLevel;
    face.set_is_lock(!open);
    (open ? unlocked : locked).push_back(face);
  }
  std::stable_sort(unlocked.begin(), unlocked.end(), SortByVipLevelDown);
  std::stable_sort(locked.begin(), locked.end(), SortByVipLevelUp);
  // Locked faces go behind the unlocked ones, so the last element alone tells whether there are
  // any locked faces. The layout below relies on this.
  mVipFaces = unlocked;
  mVipFaces.insert(mVipFaces.end(), locked.begin(), locked.end());
  mCommonFaces = player.mCommonFaces;
  mComposeFaces = player.mComposedFaces;
  mUnlockFaces = player.mUnlockFaces;
  std::stable_sort(mUnlockFaces.begin(), mUnlockFaces.end(), SortById);

  auto setY = [](engine::Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->localPosition();
    t->set_localPosition(engine::Vector3(p.x, y, p.z));
  };
  auto y = [](engine::Transform* t) { return t ? t->localPosition().y : 0.0f; };
  if (mPartingLine1) mPartingLine1->gameObject()->SetActive(true);
  // Each line is placed from the one above it, so these steps have to stay in this order.
  setY(mPartingLine2.get(), y(mPartingLine1.get()) - Gap(static_cast<int>(mCommonFaces.size()), mTittleLabel1.get()));
  if (mPartingLine2) mPartingLine2->gameObject()->SetActive(!mVipFaces.empty());
  const bool line2 = mPartingLine2 && mPartingLine2->gameObject()->activeSelf();
  float y25 = y(mPartingLine2.get());
  if (line2) {
    y25 -= Gap(static_cast<int>(mVipFaces.size()), mVipTypeNoticeLabel.get());
    // A list that ends in a locked face gets 28 units more room below it.
    if (!mVipFaces.empty() && mVipFaces.back().is_lock()) y25 -= 28;
  }
  setY(mPartingLine2_5.get(), y25);
  if (mPartingLine2_5) mPartingLine2_5->gameObject()->SetActive(!mComposeFaces.empty());
  const bool line25 = mPartingLine2_5 && mPartingLine2_5->gameObject()->activeSelf();
  setY(mPartingLine3.get(),
       line25 ? y25 - Gap(static_cast<int>(mComposeFaces.size()), mComposeTypeNoticeLabel.get()) : y25);
  if (mPartingLine3) mPartingLine3->gameObject()->SetActive(true);

  // The sections one after another: common, VIP, composed, unlocked.
  auto done = engine::Bind(this, [](FaceChangePopup* self) { ++self->mSectionsDone; });
  // The steps are built from last to first, because each one captures the step that follows it.
  // Every finished section raises mSectionsDone by one, so it reaches 4 when the unlocked faces
  // are complete.
  auto unlockedSection = engine::Bind(this, [done](FaceChangePopup* self) {
    self->StartCoroutine(CreatIcon(self, 3, self->mUnlockFaces, done));
  });
  auto composed = engine::Bind(this, [done, unlockedSection](FaceChangePopup* self) {
    done();
    // This lambda is not bound to the popup. It needs no check of its own, as CreatIcon calls it
    // only while the popup still exists.
    self->StartCoroutine(CreatIcon(self, 4, self->mComposeFaces, [done, unlockedSection] {
      done();
      unlockedSection();
    }));
  });
  auto vip = engine::Bind(this, [done, composed](FaceChangePopup* self) {
    done();
    self->StartCoroutine(CreatIcon(self, kVipSection, self->mVipFaces, composed));
  });
  // Sets off the whole chain; the other three sections start from callbacks, one after another.
  StartCoroutine(CreatIcon(this, 1, mCommonFaces, vip));
  PanelBase::Start();
}

// Static, with the faces and the callback taken by value: both must live in the coroutine across
// its waits, whatever happens to the caller's copies. An empty list still reaches the callback, so
// the chain does not stop at it.
engine::Coroutine FaceChangePopup::CreatIcon(FaceChangePopup* self, int index, Faces faces,
                                             std::function<void()> callback) {
  // Has to be tested after every wait before self is used again.
  engine::Ref<FaceChangePopup> ref(self);
  // The icons of the earlier sections stay on screen, so their atlas cells stay held until the popup goes.
  engine::Transform* line = self->LineOf(index);
  uikit::UILabel* label = self->LabelOf(index);
  const float labelPart =
      label ? std::abs(label->transform()->localPosition().y) + static_cast<float>(label->height()) : 0.0f;
  // Height of the first row's centre: below the line, the label and the top margin, then half an
  // icon further down.
  const float top = (line ? line->localPosition().y : 0.0f) - labelPart -
                    static_cast<float>(self->mIconToLineTopSpace) - static_cast<float>(self->mIconWidth / 2);
  const PlayerData& player = PlayerData::Instance();
  for (size_t i = 0; i < faces.size(); ++i) {
    // Spreads long lists over frames, 30 icons at a time. With 65 faces it waits before indices 30
    // and 60.
    if (i != 0 && i % 30 == 0) {
      co_await engine::WaitForEndOfFrame();
      // the popup may be gone after the wait
      if (!ref) co_return;
    }
    // Without a template or a root no icon can be made. Leaving the loop instead of the coroutine
    // still lets the following sections run.
    if (!self->mIconGo || !self->mDragRoot) break;
    const module_change_info::PBFace& face = faces[i];
    engine::GameObject* icon = engine::Instantiate(self->mIconGo.get(), self->mDragRoot.get());
    icon->SetActive(true);
    // The icon carries its own face, including the lock state set in Start; OnClickIcon reads it
    // back from here.
    icon->GetOrAddComponent<FaceData>()->SetData(face);
    const int step = self->mIconWidth + self->mIconSpace;
    // Four to a row, filled from the left: index 5 lands in column 1 of row 1, one step to the
    // right and one step down from the first icon.
    icon->transform()->set_localPosition(engine::Vector3(self->leftPosX + static_cast<float>(step * static_cast<int>(i % 4)),
                                                         top - static_cast<float>(step * static_cast<int>(i / 4)), 0));
    icon->transform()->set_localScale(engine::Vector3::one());
    self->mIcons.emplace_back(icon);
    auto* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    // The face id is looked up as a hero id. A face without a row, or without an avatar in the
    // atlas, keeps the template's look but can still be clicked.
    if (const HeroConfigData* row = heroes ? heroes->getHeroConfigData(static_cast<int>(face.face_id())) : nullptr) {
      engine::Material* mat = nullptr;
      engine::Rect uv;
      if (IconAtlas::Instance().getHeroAvatar(row->resId, mat, uv)) {
        engine::Transform* tex = icon->transform()->Find("Icon");
        engine::Transform* bg = icon->transform()->Find("IconBg");
        if (auto* t = tex ? tex->gameObject()->GetComponent<uikit::UITexture>() : nullptr) {
          t->set_material(mat);
          t->set_uvRect(uv);
          t->gameObject()->SetActive(true);
        }
        if (bg) bg->gameObject()->SetActive(true);
        // Noted once per successful getHeroAvatar, duplicates included, so that ReleaseIcons gives
        // back exactly as many as were taken.
        self->mResIds.push_back(row->resId);
      }
    }
    // The lock overlay needs the VIP section, a locked face and VIP being open. With VIP closed a
    // locked face looks like the others, and only the click tells the player.
    if (index == kVipSection && face.is_lock() && player.isVipOpen && self->mIconMask) {
      engine::GameObject* mask = engine::Instantiate(self->mIconMask.get(), icon->transform());
      mask->transform()->set_localPosition(engine::Vector3::zero());
      mask->transform()->set_localScale(engine::Vector3::one());
      mask->SetActive(true);
      if (engine::Transform* lv = mask->transform()->Find("VIP/VIP_LV"))
        if (auto* digits = lv->gameObject()->GetComponent<UISprites>())
          digits->set_spriteNames(getSpritesName(PlayerData::getVipLevel(static_cast<int>(face.unlock_vip_lvl())), false));
      if (engine::Transform* vipIcon = mask->transform()->Find("VIP/VIP_Icon/Icon"))
        if (auto* sprite = vipIcon->gameObject()->GetComponent<uikit::UISprite>())
          sprite->set_spriteName(PlayerData::getVipIconName(static_cast<int>(face.unlock_vip_lvl())).value_or(""));
    }
    auto* box = icon->GetOrAddComponent<engine::BoxCollider>();
    // The click area is fixed at 100 by 100 and does not follow mIconWidth.
    box->size = {100, 100, 0};
    box->center = {0, 0, -10};
    auto* listener = uikit::UIEventListener::Get(icon);
    // The icons lie over the scrolling content and take its input, so press and drag are passed on
    // while the click stays with the icon.
    listener->onPress = engine::Bind(ref.get(), &FaceChangePopup::OnPress);
    listener->onDrag = engine::Bind(ref.get(), &FaceChangePopup::OnDrag);
    listener->onClick = engine::Bind(ref.get(), &FaceChangePopup::OnClickIcon);
  }
  // One more wait even for an empty section, so the callback never runs inside the call that
  // started the coroutine. The popup may close during this wait too, hence the second look at ref.
  co_await engine::WaitForEndOfFrame();
  if (ref && callback) callback();
}

// Clearing the list makes a second call harmless. The isInstance check covers the case that the
// atlas is gone before the popup.
void FaceChangePopup::ReleaseIcons() {
  if (IconAtlas::isInstance())
    for (int resId : mResIds) IconAtlas::Instance().releaseHeroAvatar(resId);
  mResIds.clear();
}

void FaceChangePopup::OnClickIcon(engine::GameObject* go) {
  FaceData* holder = go ? go->GetComponent<FaceData>() : nullptr;
  if (!holder) return;
  const module_change_info::PBFace& face = holder->data;
  // Only a locked face of the VIP type is refused. Any other face closes the popup and is sent to
  // the server, without waiting for its answer.
  if (face.face_type() != kVipFace || !face.is_lock()) {
    PanelManager::Instance().ClosePopup(gameObject());
    NetManager::Instance().GameRequest().FaceChange(face);
    return;
  }
  // The needed level is named only when VIP is open; otherwise a text without a number is shown.
  const std::string text = PlayerData::Instance().isVipOpen
                               ? LanguageUtil::Get("FaceVipLock", std::vector<std::string>{std::to_string(face.unlock_vip_lvl())})
                               : LanguageUtil::Get("FaceVipLock_IOS_Verify");
  ToastText(text);
}

// Lets a scroll begin on an icon or a dividing line: the content receives the press as if it had
// been touched itself.
void FaceChangePopup::OnPress(engine::GameObject*, bool pressed) {
  if (mContentCanvas) mContentCanvas->SendMessage("OnPress", pressed);
}

void FaceChangePopup::OnDrag(engine::GameObject*, engine::Vector2 delta) {
  if (mContentCanvas) mContentCanvas->SendMessage("OnDrag", delta);
}

void FaceChangePopup::OnCloseHandle(engine::GameObject*) { PanelManager::Instance().ClosePopup(gameObject()); }

bool FaceChangePopup::onBackKey() {
  OnCloseHandle(nullptr);
  return true;
}

// The avatars are held until this point, because icons of finished sections stay on screen as long
// as the popup does.
void FaceChangePopup::OnDestroy() { ReleaseIcons(); }
