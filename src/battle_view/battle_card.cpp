#include "battle_view/battle_card.h"

#include <limits>

#include "battle_view/battle3d_root.h"
#include "battle_view/battle_art.h"
#include "battle_view/battle_services.h"
#include "battle_view/card_registry.h"
#include "battle_view/f_control.h"
#include "battle_view/fight_data.h"
#include "tween/tweener/f_timer.h"

double ScriptVariables::Get(const std::string& name) const {
  if (name.size() == 2 && name[1] == '0') {
    if (name[0] == 'x') return x0;
    if (name[0] == 'y') return y0;
    if (name[0] == 'z') return z0;
  }
  if (name == "up") return up;
  if (hasTarget) {
    if (name.size() == 2 && name[1] == '1') {
      if (name[0] == 'x') return x1;
      if (name[0] == 'y') return y1;
      if (name[0] == 'z') return z1;
    }
    if (name == "angle") return angle;
  }
  return std::numeric_limits<double>::quiet_NaN();
}

void BattleCardBase::set_heroId(int id) {
  mHeroId = id;
  // No picture is drawn here; a hero without art still counts as loaded so the wave can start.
  LoadFinished();
}

void BattleCardBase::LoadFinished() {
  if (OnFinish) OnFinish(this);
}

void BattleCardBase::PlaceAt(engine::Vector3 p) {
  mPosition = p;
  Battle3DRoot* root = Battle3DRoot::Instance();
  if (root == nullptr) return;
  transform()->set_localPosition(root->getPositionInCanvas1(p, !mPositionSet));
  mTransPos = transform()->localPosition();
  mPositionSet = true;
}

engine::Vector3 BattleCardBase::PlacedPosition() const {
  const engine::Vector3 local = transform()->localPosition();
  if ((local - mTransPos).sqrMagnitude() >= 1e-10f) {
    if (Battle3DRoot* root = Battle3DRoot::Instance()) mPosition = root->getStandardPositionInCanvas1(local);
    mTransPos = local;
  }
  return mPosition;
}

void BattleCardBase::IsMoralFull(bool isFull) {
  if (!isFull) return;
  if (FightData::Instance().decId == FControl::specialDecid && FControl::firstBattleSkillQuene.empty()) return;
  FCardRegistry::GuideTrigger();
}

void EmptyCard::set_heroId(int id) {
  mHeroId = id;
  LoadFinished();
}

void BattleCardModel::IsMoralFull(bool isFull) {
  // While the tutorial guides one card, only that card shows as ready.
  if (FBattleControl::IsMoralReleaseGuide && FBattleControl::guidedIndex != index) isFull = false;
  mMoralFull = isFull;
  BattleCardBase::IsMoralFull(isFull);
}

void BattleCardModel::setCardDead(bool death) {
  mDead = death;
  set_visible(!death);
}

void BattleCardModel::removeCardDead() {
  mDead = false;
  set_visible(true);
}

void BattleCardDead::play(BattleCardBase*, FinishDelegate onFinish, DeathType dType, bool isReverse, bool isRevive) {
  const BattleArt& art = BattleArt::Instance();
  mPlayed = true;
  mOnFinish = std::move(onFinish);
  mReversed = isReverse;
  float duration = art.dead_clip_length;
  switch (dType) {
    case DeathType::Normal: duration = art.death_normal; break;
    case DeathType::Boss: duration = art.death_boss; break;
    case DeathType::Final: duration = art.death_final; break;
  }
  if (isRevive) {
    duration *= 0.2f;
    if (!isReverse)
      FTimer::addTimer(duration - 0.1f, [] {
        static const std::string kSound = "audio/sound/kp_fuhuo";
        BattleServices::sound().PlayOneShot(kSound);
      });
  } else {
    FTimer::addTimer(0.2f, [] {
      static const std::string kSound = "audio/sound/kp_xiaoshi_01";
      BattleServices::sound().PlayOneShot(kSound);
    });
  }
  mDuration = duration;
  Forget();
  uint64_t run = mRun = ++s_runs;
  if (s_playing.capacity() == 0) s_playing.reserve(16);
  s_playing.emplace_back(run, this);
  FTimer::addTimer(duration, [run] {
    BattleCardDead* d = Playing(run);
    if (d == nullptr) return;
    d->Forget();
    if (d->mOnFinish) {
      // Moved out: the callback may start the next fall (a revival) on this card.
      FinishDelegate f = std::move(d->mOnFinish);
      d->mOnFinish = nullptr;
      f(d);
    }
  });
}

BattleCardDead* BattleCardDead::Playing(uint64_t run) {
  for (const auto& [r, card] : s_playing)
    if (r == run) return card;
  return nullptr;
}

void BattleCardDead::Forget() {
  std::erase_if(s_playing, [this](const auto& entry) { return entry.second == this; });
}
