/*
 * Carries the tree page from its state request through a shake to the opened gift box. Enabling
 * the page registers its message handlers and asks for the tree; InitInfo stores the reply and
 * either locks the page or fills its labels. The button and the jolt check both end in onGetGift,
 * which sends the request or asks for gold first. The answer reaches onShakeResult, which clones a
 * box, and the opened box calls back through onFinish. isReady gates new shakes, mAsked marks one
 * awaiting its answer, and mLocked holds the page shut below the tree's level.
 */
#include "activity/festival/christmas_tree.h"

#include <memory>

#include "activity/festival/festival_common.h"
#include "core/alert_data.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/bound_call.h"
#include "engine/input.h"
#include "engine/instantiate.h"
#include "handlers/festival_receive.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "player/model/player_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/controls/ui_label_count_down.h"

using engine::GameObject;
using engine::Vector3;
using festival::Show;
using module_christmas_tree::PBChristmasTreeEnterRes;
using module_christmas_tree::PBChristmasTreeShakeTimesNotify;

// ---- A gift box

void ChristmasGift::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mGoEffectFocus);
  v.Visit(mTexTop);
  v.Visit(mTexBottom);
  v.Visit(mAniControl);
}

// The type is stored first because InitColor reads it a second later to build the texture paths.
// The focus effect follows at 1.8 s, 0.8 s after the show animation starts.
void ChristmasGift::set_TypeGift(int type) {
  mTypeGift = type;
  festival::After(gameObject(), 1.0f, engine::Bind(this, &ChristmasGift::InitColor));
  festival::After(gameObject(), 1.8f, engine::Bind(this, &ChristmasGift::onShowFocus));
}

void ChristmasGift::load(const std::string& path, uikit::UITexture* target) {
  // The callback may run long after this call, so it holds references of its own to the gift and
  // the target and tests both before use.
  engine::Ref<ChristmasGift> self(this);
  engine::Ref<uikit::UITexture> to(target);
  TextureLoader::Load<int>(
      path,
      [self, to](engine::Texture2D* tex, int) {
        if (!tex) return;
        // a texture that comes after the gift is gone is released
        if (!self || self->mDestroyed || !to) {
          TextureLoader::Unload(tex);
          return;
        }
        to->set_mainTexture(tex);
      },
      0);
}

// Type 2 loads textures/active/icon_gift_gai2.jpg for the top and icon_gift_di2.jpg for the
// bottom. The show animation starts without waiting for either texture.
void ChristmasGift::InitColor() {
  const std::string type = std::to_string(mTypeGift);
  if (mTexTop) load(mTitleTop + type + mEnd, mTexTop.get());
  if (mTexBottom) load(mTitleBot + type + mEnd, mTexBottom.get());
  onPlayAnimation(true);
}

void ChristmasGift::onPlayAnimation(bool show) {
  if (mAniControl) mAniControl->Play(show ? mShowName : mOpenName);
}

void ChristmasGift::onShowFocus() { Show(mGoEffectFocus.get(), true); }

void ChristmasGift::OnClick() {
  // A tap is dropped while a clip plays, which covers the box still appearing as well as a second
  // tap during the opening.
  if (mAniControl && mAniControl->isPlaying()) return;
  onPlayAnimation(false);
  festival::After(gameObject(), 1.0f, engine::Bind(this, &ChristmasGift::onShowGift));
}

// Runs one second after the tap. The gain popup gets the items and the page is made ready before
// the box destroys itself.
void ChristmasGift::onShowGift() {
  festival::ShowGain(mProps);
  if (onFinish) onFinish();
  engine::Object::Destroy(gameObject());
}

void ChristmasGift::OnDestroy() {
  // Set before the textures are released, so that a load finishing later unloads its texture
  // instead of putting it on a dead gift, where nothing would release it.
  mDestroyed = true;
  for (uikit::UITexture* t : {mTexTop.get(), mTexBottom.get()})
    if (t)
      if (auto* tex = dynamic_cast<engine::Texture2D*>(t->mainTexture())) TextureLoader::Unload(tex);
}

// ---- The page

void FestivalActiveChrismasTree::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(mBtnGetGift);
  v.Visit(mBtnIntroduce);
  v.Visit(mGoCurGetFree);
  v.Visit(mGoCurGetGold);
  v.Visit(mGoTimeLeft);
  v.Visit(mGoMaskPart);
  v.Visit(mTopPart);
  v.Visit(mBottomPart);
  v.Visit(mCenterPart);
  v.Visit(mLabelEndTime);
  v.Visit(mLabelNextFreeTime);
  v.Visit(mLabelCurFreeTime);
  v.Visit(mLabelGold);
  v.Visit(mLabelOpenLevel);
  for (auto& l : mLabelGifts) v.Visit(l);
  v.Visit(mGift);
  v.Visit(mAniTree);
  v.Visit(_contentPanel);
  v.Visit(_uiPanel);
  v.Visit(_MaskpartPanel);
  // The countdown is created at run time and is not taken over by the copy constructor, but it is
  // still a held reference and has to be visited like the others.
  v.Visit(mCountDown);
}

void FestivalActiveChrismasTree::OnEnable() {
  for (int id : {MsgID::CHRISTMAS_TREE_REFRESH, MsgID::CHRISTMAS_TREE_GETGIFT, MsgID::CHRISTMAS_SHAKETIME_REFRESH,
                 festival_receive::kChristmasTreeShakeRefused, MsgID::ON_SERVER_ERROR})
    MsgManager::Instance().AddMsgHandler(id, this);
  // Sent after the handlers are registered, so the reply finds this page listening.
  NetManager::Instance().GameRequest().onEnterChristmasTree();
}

void FestivalActiveChrismasTree::Start() {
  InitPanelFix();
  if (mBtnGetGift)
    uikit::UIEventListener::Get(mBtnGetGift.get())->onClick =
        engine::Bind(this, &FestivalActiveChrismasTree::onGetGift);
  if (mBtnIntroduce)
    uikit::UIEventListener::Get(mBtnIntroduce.get())->onClick =
        engine::Bind(this, &FestivalActiveChrismasTree::onIntroduce);
}

// Moves the top band up and the bottom band down by the screen's height factor. With a factor of
// 0.5 they stand at y = 40 and y = -50; x and z keep their values.
void FestivalActiveChrismasTree::InitPanelFix() {
  const float t = festival::HeightFactor(gameObject());
  for (auto [part, dy] : {std::pair{mTopPart.get(), 80.0f}, std::pair{mBottomPart.get(), -100.0f}}) {
    if (!part) continue;
    Vector3 p = part->localPosition();
    p.y = dy * t;
    part->set_localPosition(p);
  }
}

// The mask gets the highest depth of the three: a main depth of 10 gives 9 for the mask, 8 for the
// content and 7 for the rest.
void FestivalActiveChrismasTree::setPanelDepth(int mainDepth) {
  if (_MaskpartPanel) _MaskpartPanel->set_depth(mainDepth - 1);
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 2);
  if (_uiPanel) _uiPanel->set_depth(mainDepth - 3);
}

// From -1 to 0.6 the difference is 1.6, a jolt; the way back gives -1.6 and does not count, nor
// does exactly 1.5. The last reading is replaced whatever the result.
bool FestivalActiveChrismasTree::Jolted(float now, float& last) {
  const float delta = now - last;
  last = now;
  return delta > mAcce;
}

void FestivalActiveChrismasTree::Update() {
  // Every axis keeps its last reading, so a jolt is measured against the frame before.
  const Vector3 a = engine::Input::acceleration();
  // Each axis is read into its own variable: chaining the calls with || would skip the later axes
  // after a hit and leave their last readings stale.
  const bool x = Jolted(a.x, oldAcceX);
  const bool y = Jolted(a.y, oldAcceY);
  const bool z = Jolted(a.z, oldAcceZ);
  // The hall hides a page by scaling it to nothing: a hidden tree is not shaken.
  const bool shown = transform()->localScale().x != 0;
  if (isReady && shown && (x || y || z)) onGetGift();
}

void FestivalActiveChrismasTree::onGetGift() {
  if (!isReady) return;
  // Cleared at once, so a jolt in a following frame or another tap can't send a second request or
  // stack a second alert.
  isReady = false;
  // The free count is not lowered here; it changes when the server's next shake times arrive.
  if (mFreeTime > 0) {
    mAsked = true;
    NetManager::Instance().GameRequest().onShakeChristmasTree(mTreeId);
    return;
  }
  auto alert = std::make_shared<AlertData>("", festival::Fmt("FestivalActive_BuyTime", mBuyGold), true);
  alert->setOKHandler<int>(engine::Bind(this,
                                        [](FestivalActiveChrismasTree* self) {
                                          // After a paid shake the page is ready as soon as the
                                          // alert is accepted, while a free shake waits for its
                                          // box to be opened.
                                          self->isReady = true;
                                          self->mAsked = true;
                                          NetManager::Instance().GameRequest().onShakeChristmasTree(self->mTreeId);
                                        }),
                           0);
  alert->setCancelHandler<int>(engine::Bind(this, [](FestivalActiveChrismasTree* self) { self->isReady = true; }), 0);
  PanelManager::Instance().ShowAlert(alert);
}

void FestivalActiveChrismasTree::HandleMessage(int msgID, const BundlePtr& bundle) {
  switch (msgID) {
    case MsgID::CHRISTMAS_TREE_REFRESH: InitInfo(bundle); break;
    case MsgID::CHRISTMAS_TREE_GETGIFT: onShakeResult(bundle); break;
    case MsgID::CHRISTMAS_SHAKETIME_REFRESH:
      if (bundle)
        if (auto notify = bundle->getValue<std::shared_ptr<PBChristmasTreeShakeTimesNotify>>("notify"))
          onSetShakeTime(*notify);
      break;
    case festival_receive::kChristmasTreeShakeRefused:
    case MsgID::ON_SERVER_ERROR:
      // A refused shake drops no box: the tree can be shaken again.
      if (mAsked && !mLocked) {
        mAsked = false;
        isReady = true;
      }
      break;
    default: break;
  }
}

void FestivalActiveChrismasTree::InitInfo(const BundlePtr& bundle) {
  const auto res = bundle ? bundle->getValue<std::shared_ptr<PBChristmasTreeEnterRes>>("res") : nullptr;
  if (!res) return;
  GameObject* bottom = mBottomPart ? mBottomPart->gameObject() : nullptr;
  // A player exactly at the opening level gets in. Below it the rest of the reply is left unread,
  // so the tree id and the counts keep their earlier values.
  if (PlayerData::Instance().level < res->open_level()) {
    Show(mGoMaskPart.get(), true);
    Show(bottom, false);
    if (mLabelOpenLevel) mLabelOpenLevel->set_text(festival::Fmt("FestivalActive_TreeOpenLevel", res->open_level()));
    isReady = false;
    mLocked = true;
    return;
  }
  Show(mGoMaskPart.get(), false);
  Show(bottom, true);
  // Tied to the unlocking, since an ordinary refresh must not make the page ready while a box is
  // still waiting to be opened.
  if (mLocked) isReady = true;  // the level has been reached since
  mLocked = false;
  mTreeId = res->christmas_tree_id();
  if (mLabelEndTime)
    mLabelEndTime->set_text(LanguageUtil::Get("FestivalActive_EndTime") +
                            festival::DateText(res->end_time(), "Common_Data_YM"));
  onSetShakeTime(res->notify());
  for (const auto& gift : res->gift_info()) {
    const int t = gift.gift_type();
    // Gift types count from 1 and labels from 0: type 3 fills label 2, while type 9 with three
    // labels is skipped.
    if (t < 1 || t > static_cast<int>(mLabelGifts.size())) continue;
    if (auto& label = mLabelGifts[static_cast<size_t>(t - 1)]) label->set_text(std::to_string(gift.gift_num()));
  }
}

// Serves both the enter reply and later notifies. The free and gold markers are exclusive: a count
// of 0 or less shows the gold one.
void FestivalActiveChrismasTree::onSetShakeTime(const PBChristmasTreeShakeTimesNotify& notify) {
  mFreeTime = notify.free_times();
  Show(mGoCurGetFree.get(), mFreeTime > 0);
  Show(mGoCurGetGold.get(), mFreeTime <= 0);
  mBuyGold = notify.cost();
  if (mLabelGold) mLabelGold->set_text(std::to_string(mBuyGold));
  if (mLabelCurFreeTime) mLabelCurFreeTime->set_text(festival::Fmt("FestivalActive_FreeTime", mFreeTime));
  if (notify.next_free_time_cd() <= 0) {
    mCountDown = nullptr;
    Show(mGoTimeLeft.get(), false);
    return;
  }
  Show(mGoTimeLeft.get(), true);
  // A countdown already running is kept, with its old total, even if the new notify names another
  // time.
  if (mCountDown || !mLabelNextFreeTime) return;
  UILabelCountDown* cd =
      UILabelCountDown::Set(mLabelNextFreeTime->gameObject(), notify.next_free_time_cd() + 3, "{hh}:{mm}:{ss}");
  // Clearing mCountDown lets the reply to this request start a new countdown; with the old one
  // still held, the check above would return early.
  cd->onFinish = engine::Bind(this, [](FestivalActiveChrismasTree* self) {
    NetManager::Instance().GameRequest().onShakeTimeReq();
    self->mCountDown = nullptr;
  });
  mCountDown = cd;
}

UILabelCountDown* FestivalActiveChrismasTree::countDown() const { return mCountDown.get(); }

void FestivalActiveChrismasTree::onShakeResult(const BundlePtr& bundle) {
  if (!bundle) return;
  // From here the page waits for the box, not the server, so a later server error must not make it
  // ready.
  mAsked = false;
  mDropType = bundle->getValue<int32_t>("type");
  const auto list = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("list");
  if (mAniTree) mAniTree->Play(mNametree);
  if (!mGift || !mCenterPart) return;
  GameObject* box = engine::Instantiate(mGift->gameObject(), mCenterPart.get());
  box->SetActive(true);
  box->set_name("GiftBox");
  box->transform()->set_localScale(Vector3::one());
  box->transform()->set_localPosition({-320, -500, 0});
  auto* gift = box->GetComponent<ChristmasGift>();
  if (!gift) return;
  gift->set_TypeGift(mDropType);
  // A missing list gives a box with no items. Setting the items after the type is fine, as they
  // are first read when the box has been opened.
  gift->set_Props(list ? festival::Props(list->props_list()) : std::vector<module_props::PBPropsInfo>{});
  // Ties the page's readiness to this box: onRefreshButton runs once its gift has been shown.
  gift->onFinish = engine::Bind(this, &FestivalActiveChrismasTree::onRefreshButton);
}
