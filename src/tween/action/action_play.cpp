// What each leaf node does when the player starts it.
#include "engine/debug.h"
#include "tween/action/action_player.h"
#include "tween/tweener/tweener_path.h"
#include "tween/tweener/tweener_transform.h"

namespace {

using E = ActionBase::eType;
using engine::Vector3;

// Starts the tweener a tween node asks for; reads the node's numbers in the
// order the scripts' random draws rely on.
TweenerBase* StartTween(ActionKinematic& node, ActionPlayer& player) {
  engine::GameObject* go = player.gameObject();
  bool conv = player.positionInvert && player.positionRevert;
  Vector3 l = go->transform()->localPosition();
  auto* v3 = dynamic_cast<ActionKinematicV3*>(&node);
  auto* axis = dynamic_cast<ActionKinematicFloat*>(&node);
  switch (node.type()) {
    case E::MoveTo: {
      Vector3 v = v3->value();
      float d = node.duration();
      return TweenerPosition::To(go, d, conv ? player.positionInvert(v) : v);
    }
    case E::MoveToX: case E::MoveToY: case E::MoveToZ: {
      float v = axis->value();
      float d = node.duration();
      if (node.type() == E::MoveToX) return TweenerPositionX::To(go, d, conv ? player.positionInvert({v, l.y, l.z}).x : v);
      if (node.type() == E::MoveToY) return TweenerPositionY::To(go, d, conv ? player.positionInvert({l.x, v, l.z}).y : v);
      return TweenerPositionZ::To(go, d, conv ? player.positionInvert({l.x, l.y, v}).z : v);
    }
    case E::MoveBy: {
      if (conv) {
        Vector3 v = v3->value();
        float d = node.duration();
        return TweenerPosition::To(go, d, player.positionInvert(player.positionRevert(l) + v));
      }
      float d = node.duration();
      return TweenerPosition::By(go, d, v3->value());
    }
    case E::MoveByX: case E::MoveByY: case E::MoveByZ: {
      if (conv) {
        float v = axis->value();
        float d = node.duration();
        if (node.type() == E::MoveByX) return TweenerPositionX::To(go, d, player.positionInvert({l.x + v, l.y, l.z}).x);
        if (node.type() == E::MoveByY) return TweenerPositionY::To(go, d, player.positionInvert({l.x, l.y + v, l.z}).y);
        return TweenerPositionZ::To(go, d, player.positionInvert({l.x, l.y, l.z + v}).z);
      }
      float d = node.duration();
      float v = axis->value();
      if (node.type() == E::MoveByX) return TweenerPositionX::By(go, d, v);
      if (node.type() == E::MoveByY) return TweenerPositionY::By(go, d, v);
      return TweenerPositionZ::By(go, d, v);
    }
    case E::BezierMove: {
      auto& bn = static_cast<ActionBezierMove&>(node);
      Bezier b = bn.value();
      float d = node.duration();
      if (conv) {
        Vector3 s = player.positionInvert(b.p0);
        Vector3 e = player.positionInvert(b.p3);
        b = Bezier(s, player.positionInvert(b.p0 + b.p1) - s, player.positionInvert(b.p3 + b.p2) - e, e);
      }
      return TweenerBezier::Move(go, d, b);
    }
    default:
      break;
  }
  // Every other tween node reads its duration first.
  float d = node.duration();
  switch (node.type()) {
    case E::ScaleTo: return TweenerScale::To(go, d, v3->value());
    case E::ScaleBy: return TweenerScale::By(go, d, v3->value());
    case E::RotateTo: return TweenerRotation::To(go, d, v3->value());
    case E::RotateBy: return TweenerRotation::By(go, d, v3->value());
    case E::ScaleToX: return TweenerScaleX::To(go, d, axis->value());
    case E::ScaleToY: return TweenerScaleY::To(go, d, axis->value());
    case E::ScaleToZ: return TweenerScaleZ::To(go, d, axis->value());
    case E::ScaleByX: return TweenerScaleX::By(go, d, axis->value());
    case E::ScaleByY: return TweenerScaleY::By(go, d, axis->value());
    case E::ScaleByZ: return TweenerScaleZ::By(go, d, axis->value());
    case E::RotateToX: return TweenerRotationX::To(go, d, axis->value());
    case E::RotateToY: return TweenerRotationY::To(go, d, axis->value());
    case E::RotateToZ: return TweenerRotationZ::To(go, d, axis->value());
    case E::RotateByX: return TweenerRotationX::By(go, d, axis->value());
    case E::RotateByY: return TweenerRotationY::By(go, d, axis->value());
    case E::RotateByZ: return TweenerRotationZ::By(go, d, axis->value());
    default: return TweenerDelay::Delay(go, d);
  }
}

// The running tweens a node would disturb, in the order they are taken over.
void TakeOver(ActionPlayer& p, E type) {
  switch (type) {
    case E::MoveTo: case E::MoveBy:
      p.disableTweener<TweenerPosition>();
      p.disableTweener<TweenerPositionX>();
      p.disableTweener<TweenerPositionY>();
      p.disableTweener<TweenerPositionZ>();
      break;
    case E::MoveToX: case E::MoveByX:
      p.disableTweener<TweenerPosition>();
      p.disableTweener<TweenerPositionX>();
      break;
    case E::MoveToY: case E::MoveByY:
      p.disableTweener<TweenerPosition>();
      p.disableTweener<TweenerPositionY>();
      break;
    case E::MoveToZ: case E::MoveByZ:
      p.disableTweener<TweenerPosition>();
      p.disableTweener<TweenerPositionZ>();
      break;
    case E::ScaleTo: case E::ScaleBy:
      p.disableTweener<TweenerScale>();
      p.disableTweener<TweenerScaleX>();
      p.disableTweener<TweenerScaleY>();
      p.disableTweener<TweenerScaleZ>();
      break;
    case E::ScaleToX: case E::ScaleByX:
      p.disableTweener<TweenerScale>();
      p.disableTweener<TweenerScaleX>();
      break;
    case E::ScaleToY: case E::ScaleByY:
      p.disableTweener<TweenerScale>();
      p.disableTweener<TweenerScaleY>();
      break;
    case E::ScaleToZ: case E::ScaleByZ:
      p.disableTweener<TweenerScale>();
      p.disableTweener<TweenerScaleZ>();
      break;
    case E::RotateTo: case E::RotateBy:
      p.disableTweener<TweenerRotation>();
      p.disableTweener<TweenerRotationX>();
      p.disableTweener<TweenerRotationY>();
      p.disableTweener<TweenerRotationZ>();
      break;
    case E::RotateToX: case E::RotateByX:
      p.disableTweener<TweenerRotation>();
      p.disableTweener<TweenerRotationX>();
      break;
    case E::RotateToY: case E::RotateByY:
      p.disableTweener<TweenerRotation>();
      p.disableTweener<TweenerRotationY>();
      break;
    case E::RotateToZ: case E::RotateByZ:
      p.disableTweener<TweenerRotation>();
      p.disableTweener<TweenerRotationZ>();
      break;
    case E::BezierMove:
      p.disableTweener<TweenerBezier>();
      break;
    default:
      break;
  }
}

// Host handlers' errors are the host's business: the node finishes anyway.
template <class F>
void Guarded(F&& f) {
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

void ActionKinematic::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  TakeOver(player, mType);
  player.setActionVariable(*this);
  TweenerBase* t = StartTween(*this, player);
  if (!t) {  // a delay of no length
    player.clearActionVariables(*this);
    finish(nullptr);
    return;
  }
  t->onFinish().clear();
  player.clearActionVariables(*this);
  if (t->enabled()) {
    t->delay = 0;
    t->set_ease(mType == eType::Delay ? TweenerBase::Ease::Linear : mEase);
    t->loop = TweenerBase::LoopStyle::Once;
    t->onFinish().push_back(finish);
  } else {
    finish(t);
  }
}

void ActionSendMessage::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  player.gameObject()->SendMessage(mMethod, mHasParam ? std::any(mParam) : std::any(),
                                   engine::SendMessageOptions::DontRequireReceiver);
  finish(nullptr);
}

void ActionCallFunc::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  size_t n = mParams.size();
  std::string key = mFunction + "," + std::to_string(n);
  auto it = player.mFuncData.find(key);
  if (it == player.mFuncData.end()) {
    engine::Debug::LogError("function '" + mFunction + "' with " + std::to_string(n) +
                            " params not found.   key : " + key);
  } else {
    // A copy: the target may change the registry.
    ActionPlayer::CallFuncData data = it->second;
    data.function(data.go ? player.gameObject() : nullptr, mParams);
  }
  finish(nullptr);
}

void ActionEarthQuake::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    Vector3 a = amplitude();
    float t = time();
    if (ActionPlayer::play_earth_quake) ActionPlayer::play_earth_quake(a, t);
  });
  finish(nullptr);
}

void ActionShake::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    engine::Transform* target = player.gameObject()->transform();
    for (int climbed = 1; climbed < parentLevel(); ++climbed) {
      if (!target->parent()) break;
      target = target->parent();
    }
    Vector3 a = amplitude();
    float t = time();
    if (ActionPlayer::play_shake) ActionPlayer::play_shake(target->gameObject(), a, t);
  });
  finish(nullptr);
}

void ActionPlaySound::play(ActionPlayer&, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    if (ActionPlayer::play_sound) ActionPlayer::play_sound(mSoundName);
  });
  finish(nullptr);
}

void ActionPlayEffect::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    engine::Transform* own = player.gameObject()->transform();
    bool conv = player.positionInvert && player.positionRevert;
    Vector3 pos = position();
    Vector3 rot = rotation();
    IEffectManager* effects = ActionPlayer::effect_manager;
    if (!effects) return;
    switch (mEffectType) {
      case EffectType::Common:
        effects->ShowSceneEffect(mEffectId, own, pos, rot);
        break;
      case EffectType::Static: {
        Vector3 l = own->localPosition();
        Vector3 at = conv ? player.positionInvert(player.positionRevert(l) + pos) : l + pos;
        effects->ShowSceneEffect(mEffectId, own->parent(), at, rot);
        break;
      }
      case EffectType::FullScreen:
        effects->ShowSceneEffect(mEffectId, own->parent(), conv ? player.positionInvert(pos) : pos, rot);
        break;
      default:
        break;
    }
  });
  finish(nullptr);
}

void ActionShowMask::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    float d = duration();
    float zz = z();
    float a = alpha();
    if (ActionPlayer::show_mask) ActionPlayer::show_mask(d, zz, a);
  });
  finish(nullptr);
}

void ActionCloseMask::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    float d = duration();
    if (ActionPlayer::close_mask) ActionPlayer::close_mask(d);
  });
  finish(nullptr);
}
