/*
 * Runs three town widgets, two of them on tweens and their finish callbacks. A click on the button
 * fan starts a chain: opening turns mRotebg and then slides the items out, closing slides them in
 * and then turns it back, and Finish ends both. The swinging sprite keeps itself going, as each
 * finished swing swaps the ends and starts the next, while Update turns the tween's progress into
 * a frame. The mesh widget assigns its material once, in Start.
 */
#include "town/menu_widgets.h"

#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/renderer.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "uikit/tweens.h"
#include "uikit/ui_rect.h"
#include "uikit/ui_sprite.h"

// ---- ButtonsControl

ButtonsControl::ButtonsControl() { RegisterMethod("OnClick", &ButtonsControl::OnClick); }

// mIsMoving and mIsOpen are left out on purpose of the list: a copy starts closed and idle even
// when its source is open or in mid-animation.
ButtonsControl::ButtonsControl(const ButtonsControl& o)
    : engine::Behaviour(o),
      mRotebg(o.mRotebg),
      mTransItems(o.mTransItems),
      mGoFrame(o.mGoFrame),
      isVertical(o.isVertical),
      mCloseAngle(o.mCloseAngle),
      mOpenAngle(o.mOpenAngle),
      mDistance(o.mDistance),
      mShowIconTime(o.mShowIconTime),
      mShowRotateTime(o.mShowRotateTime) {
  RegisterMethod("OnClick", &ButtonsControl::OnClick);
}

void ButtonsControl::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mRotebg);
  for (auto& t : mTransItems) v.Visit(t);
  v.Visit(mGoFrame);
}

void ButtonsControl::OnClick() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayOneShortSound(kSound);
  // The sound has already played, so a click during an animation is heard but starts nothing. A
  // second chain would flip mIsOpen twice.
  if (mIsMoving) return;
  mIsMoving = true;
  if (mIsOpen) {
    Close();
  } else {
    Open();
  }
}

// Common end of both chains. Each path through Open and Close has to arrive here, or mIsMoving
// stays true and later clicks are ignored.
void ButtonsControl::Finish() {
  mIsMoving = false;
  mIsOpen = !mIsOpen;
}

void ButtonsControl::Open() {
  // With nothing to turn there is no finish callback to wait for, so the items come out at once.
  if (!mRotebg) {
    ShowItems();
    return;
  }
  TweenerRotationZ* turn = TweenerRotationZ::To(mRotebg->gameObject(), mShowRotateTime, mOpenAngle);
  if (turn == nullptr) {
    ShowItems();
    return;
  }
  turn->onFinish().clear();
  turn->onFinish().push_back(engine::Bind(this, &ButtonsControl::ShowItems));
}

void ButtonsControl::ShowItems() {
  if (mGoFrame) mGoFrame->SetActive(true);
  uikit::TweenPosition* last = nullptr;
  for (size_t i = 0; i < mTransItems.size(); ++i) {
    engine::Transform* t = mTransItems[i].get();
    if (t == nullptr) continue;
    // Closing leaves the items at scale zero, so they must be restored before they slide.
    t->set_localScale(engine::Vector3::one());
    // The first item sits half a step out: with mDistance 120 the items land at 60, 180 and 300.
    // Null entries still use up an index and leave a gap.
    const float d = mDistance * (static_cast<float>(i) + 0.5f);
    const engine::Vector3 target = isVertical ? engine::Vector3{0, d, 0} : engine::Vector3{d, 0, 0};
    last = uikit::TweenPosition::Begin(t->gameObject(), mShowIconTime, target);
    if (last) last->onFinished.clear();
    if (t->gameObject()->GetComponentInChildren<uikit::UIRect>(true)) {
      // Farther items start fainter: 0.8, 0.6, 0.4 for the first three, all rising to 1.
      if (auto* fade = uikit::TweenAlpha::Begin(t->gameObject(), mShowIconTime, 1))
        fade->from = 1 - 0.2f * static_cast<float>(i + 1);
    }
  }
  if (last == nullptr) {
    Finish();
    return;
  }
  // All slides take mShowIconTime, so one callback on the last is enough to end the opening.
  uikit::EventDelegate::Add(last->onFinished, engine::Bind(this, &ButtonsControl::Finish), true);
}

void ButtonsControl::Close() {
  // Second half of closing, run once the items are back at the origin: they shrink to nothing, the
  // frame hides, and mRotebg turns to mCloseAngle before Finish.
  auto fold = engine::Bind(this, [](ButtonsControl* self) {
    for (auto& t : self->mTransItems)
      if (t) t->set_localScale({0, 0, 0});
    if (self->mGoFrame) self->mGoFrame->SetActive(false);
    TweenerRotationZ* turn =
        self->mRotebg ? TweenerRotationZ::To(self->mRotebg->gameObject(), self->mShowRotateTime, self->mCloseAngle) : nullptr;
    if (turn == nullptr) {
      self->Finish();
      return;
    }
    turn->onFinish().clear();
    turn->onFinish().push_back(engine::Bind(self, &ButtonsControl::Finish));
  });
  uikit::TweenPosition* last = nullptr;
  for (size_t i = 0; i < mTransItems.size(); ++i) {
    engine::Transform* t = mTransItems[i].get();
    if (t == nullptr) continue;
    last = uikit::TweenPosition::Begin(t->gameObject(), mShowIconTime, {0, 0, 0});
    if (last) last->onFinished.clear();
    if (t->gameObject()->GetComponentInChildren<uikit::UIRect>(true))
      uikit::TweenAlpha::Begin(t->gameObject(), mShowIconTime, 1 - 0.2f * static_cast<float>(i + 1));
  }
  // With no slide to wait for, fold runs directly so that the chain still reaches Finish.
  if (last == nullptr) {
    fold();
    return;
  }
  uikit::EventDelegate::Add(last->onFinished, fold, true);
}

// ---- BeatFaceAnimation

BeatFaceAnimation::BeatFaceAnimation()
    : m_curve(std::vector<engine::Keyframe>{engine::Keyframe(0, 0, 1, 1), engine::Keyframe(1, 1, 1, 1)}) {}

void BeatFaceAnimation::VisitRefs(engine::RefVisitor& v) {
  v.Visit(mTp);
  v.Visit(mSprite);
}

void BeatFaceAnimation::SetEnds() {
  if (!mTp) return;
  if (m_aniDir == AniDir::ToRight) {
    mTp->from = m_leftPos;
    mTp->to = m_rightPos;
  } else {
    mTp->from = m_rightPos;
    mTp->to = m_leftPos;
  }
}

void BeatFaceAnimation::Start() {
  m_aniDir = m_startDir;
  // The zero target is a placeholder; SetEnds replaces both ends below.
  mTp = uikit::TweenPosition::Begin(gameObject(), m_aniTime, {0, 0, 0});
  if (!mTp) mTp = gameObject()->AddComponent<uikit::TweenPosition>();
  mTp->style = uikit::UITweener::Style::Once;
  mTp->animationCurve = m_curve;
  mTp->duration = m_aniTime;
  SetEnds();
  mTp->set_enabled(true);
  mTp->onFinished.clear();
  uikit::EventDelegate::Add(mTp->onFinished, engine::Bind(this, &BeatFaceAnimation::ChangeDirection));
  mSprite = gameObject()->GetComponent<uikit::UISprite>();
  mFrameIndex = 0;
}

void BeatFaceAnimation::ChangeDirection() {
  m_aniDir = m_aniDir == AniDir::ToLeft ? AniDir::ToRight : AniDir::ToLeft;
  SetEnds();
  if (!mTp) return;
  // The tween has stopped at its end, so it is rewound before playing towards the swapped ends.
  mTp->set_tweenFactor(0);
  mTp->PlayForward();
}

void BeatFaceAnimation::BeginAnimation() {
  if (mTp) mTp->set_enabled(true);
}

void BeatFaceAnimation::Update() {
  if (mFrameIndex < 0 || !mTp) return;
  // With mPerRound 40 and 80 names, a half-done swing shows frame 20 in the start direction and 60
  // on the way back.
  int index = static_cast<int>(mTp->tweenFactor() * static_cast<float>(mPerRound));
  if (m_aniDir != m_startDir) index += static_cast<int>(mSpriteNames.size()) / 2;
  // A returning swing at factor 1 gives 40 + 40 = 80, one past the list; the previous frame then
  // stays.
  if (index < 0 || index >= static_cast<int>(mSpriteNames.size())) return;
  mFrameIndex = index;
  if (mSprite) mSprite->set_spriteName(mSpriteNames[static_cast<size_t>(index)]);
}

// ---- InitMeshMaterial

void InitMeshMaterial::Start() {
  auto* renderer = gameObject()->GetComponent<engine::Renderer>();
  if (renderer == nullptr || !_material) return;
  renderer->set_material(_material.get());
  renderer->set_sharedMaterial(_material.get());
}
