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
  // Both converters must be set before either is used; with only one, positions are taken as local
  // positions directly.
  bool conv = player.positionInvert && player.positionRevert;
  // Copied once up front, so a getter that moves the object while the statements run does not
  // change the start used below.
  Vector3 l = go->transform()->localPosition();
  // One or both casts give null, depending on the node's class. The cases below use only the
  // pointer that fits their kind.
  auto* v3 = dynamic_cast<ActionKinematicV3*>(&node);
  auto* axis = dynamic_cast<ActionKinematicFloat*>(&node);
  switch (node.type()) {
    case E::MoveTo: {
      // The value is read before the duration here. Storing both in locals fixes that order, which
      // argument evaluation in a call would not.
      Vector3 v = v3->value();
      float d = node.duration();
      return TweenerPosition::To(go, d, conv ? player.positionInvert.get()(v) : v);
    }
    case E::MoveToX: case E::MoveToY: case E::MoveToZ: {
      float v = axis->value();
      float d = node.duration();
      // The converter works on whole points, so the other two axes are filled from the current
      // local position and only the wanted component of the result is kept.
      if (node.type() == E::MoveToX) return TweenerPositionX::To(go, d, conv ? player.positionInvert.get()({v, l.y, l.z}).x : v);
      if (node.type() == E::MoveToY) return TweenerPositionY::To(go, d, conv ? player.positionInvert.get()({l.x, v, l.z}).y : v);
      return TweenerPositionZ::To(go, d, conv ? player.positionInvert.get()({l.x, l.y, v}).z : v);
    }
    case E::MoveBy: {
      // The two branches read in opposite orders: value then duration with conversion, duration
      // then value without. Merging them would swap the random draws of a scripted node.
      if (conv) {
        Vector3 v = v3->value();
        float d = node.duration();
        // The offset is added in the script's own coordinates: the current position is reverted,
        // moved by v and converted back. The result is a fixed target, hence To and not By.
        return TweenerPosition::To(go, d, player.positionInvert.get()(player.positionRevert.get()(l) + v));
      }
      float d = node.duration();
      return TweenerPosition::By(go, d, v3->value());
    }
    case E::MoveByX: case E::MoveByY: case E::MoveByZ: {
      if (conv) {
        float v = axis->value();
        float d = node.duration();
        if (node.type() == E::MoveByX) return TweenerPositionX::To(go, d, player.positionInvert.get()({l.x + v, l.y, l.z}).x);
        if (node.type() == E::MoveByY) return TweenerPositionY::To(go, d, player.positionInvert.get()({l.x, l.y + v, l.z}).y);
        return TweenerPositionZ::To(go, d, player.positionInvert.get()({l.x, l.y, l.z + v}).z);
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
        Vector3 s = player.positionInvert.get()(b.p0);
        Vector3 e = player.positionInvert.get()(b.p3);
        // p1 and p2 are offsets from their end points, so they cannot be converted directly. Each
        // is added to its end point, converted as a position, and reduced by the converted end
        // point. With p0 = (10, 0, 0) and p1 = (5, 0, 0), the point (15, 0, 0) is converted and s
        // is subtracted.
        b = Bezier(s, player.positionInvert.get()(b.p0 + b.p1) - s, player.positionInvert.get()(b.p3 + b.p2) - e, e);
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
    // Delay is the tween kind that arrives here. The result may be null, which play treats as
    // already finished.
    default: return player.takeDelay(d);
  }
}

enum class Axes { All, X, Y, Z };

// A family's whole-vector tween and the axis tweens a node overlaps (every
// axis for a whole-vector node, its own for an axis node), in that order.
template <class All, class X, class Y, class Z>
void TakeOverFamily(ActionPlayer& p, Axes axes) {
  // Stopped in every case, because a whole-vector tween drives each axis and would fight even a
  // one-axis node.
  p.disableTweener<All>();
  // A one-axis node leaves the other axes running: MoveToX stops the whole-vector and x tweens but
  // lets a y tween go on.
  if (axes == Axes::All || axes == Axes::X) p.disableTweener<X>();
  if (axes == Axes::All || axes == Axes::Y) p.disableTweener<Y>();
  if (axes == Axes::All || axes == Axes::Z) p.disableTweener<Z>();
}

// The running tweens a node would disturb.
void TakeOver(ActionPlayer& p, E type) {
  auto move = [&p](Axes a) {
    TakeOverFamily<TweenerPosition, TweenerPositionX, TweenerPositionY, TweenerPositionZ>(p, a);
  };
  auto scale = [&p](Axes a) { TakeOverFamily<TweenerScale, TweenerScaleX, TweenerScaleY, TweenerScaleZ>(p, a); };
  auto rotate = [&p](Axes a) {
    TakeOverFamily<TweenerRotation, TweenerRotationX, TweenerRotationY, TweenerRotationZ>(p, a);
  };
  switch (type) {
    case E::MoveTo: case E::MoveBy: move(Axes::All); break;
    case E::MoveToX: case E::MoveByX: move(Axes::X); break;
    case E::MoveToY: case E::MoveByY: move(Axes::Y); break;
    case E::MoveToZ: case E::MoveByZ: move(Axes::Z); break;
    case E::ScaleTo: case E::ScaleBy: scale(Axes::All); break;
    case E::ScaleToX: case E::ScaleByX: scale(Axes::X); break;
    case E::ScaleToY: case E::ScaleByY: scale(Axes::Y); break;
    case E::ScaleToZ: case E::ScaleByZ: scale(Axes::Z); break;
    case E::RotateTo: case E::RotateBy: rotate(Axes::All); break;
    case E::RotateToX: case E::RotateByX: rotate(Axes::X); break;
    case E::RotateToY: case E::RotateByY: rotate(Axes::Y); break;
    case E::RotateToZ: case E::RotateByZ: rotate(Axes::Z); break;
    // A curve stops only another curve; running position tweens are left alone, and position moves
    // do not stop a curve.
    case E::BezierMove: p.disableTweener<TweenerBezier>(); break;
    // A delay disturbs nothing, so it can run beside any tween.
    default: break;
  }
}

// Host handlers' errors are the host's business: the node finishes anyway.
template <class F>
void Guarded(F&& f) {
  // Catches everything, so the finish call that follows each Guarded block is still reached. That
  // call stays outside the block, so errors raised by finish itself are not swallowed.
  try {
    f();
  } catch (...) {
  }
}

}  // namespace

void ActionKinematic::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  TakeOver(player, mType);
  // Must come before StartTween, which evaluates the node's statements.
  player.setActionVariable(*this);
  TweenerBase* t = StartTween(*this, player);
  if (!t) {  // a delay of no length
    // The variables are dropped before finish is called, because finish may go on to play further
    // nodes, this one included.
    player.clearActionVariables(*this);
    finish(nullptr);
    return;
  }
  // Removes callbacks already on the tween, so that only this play's finish is told about its end.
  t->onFinish().clear();
  player.clearActionVariables(*this);
  // A tween that comes back disabled will not report an end by itself, so finish is called at once
  // below. Exactly one of the two branches calls it.
  if (t->enabled()) {
    t->delay = 0;
    // A delay ignores mEase, so its timing stays linear.
    t->set_ease(mType == eType::Delay ? TweenerBase::Ease::Linear : mEase);
    t->loop = TweenerBase::LoopStyle::Once;
    t->onFinish().push_back(finish);
  } else {
    finish(t);
  }
}

void ActionSendMessage::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  // The argument is rebuilt on the first play, when the text has changed, or when a parameter was
  // added or removed since. The last test catches mHasParam being switched off, which the text
  // comparison skips.
  if (!mArgumentMade || (mHasParam && mArgumentParam != mParam) || mArgument.has_value() != mHasParam) {
    mArgument = mHasParam ? std::any(mParam) : std::any();
    // Copied even without a parameter; the comparison above looks at it only when mHasParam is
    // true.
    mArgumentParam = mParam;
    mArgumentMade = true;
  }
  player.gameObject()->SendMessage(mMethod, mArgument, engine::SendMessageOptions::DontRequireReceiver);
  finish(nullptr);
}

void ActionCallFunc::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  size_t n = mParams.size();
  // A built key contains at least a comma, so an empty mKey means the first play.
  if (mKey.empty() || mKeyCount != n || mKeyFunction != mFunction) {
    // The count is part of the key, so "open" with two parameters gives "open,2" and is distinct
    // from "open,1".
    mKey = mFunction + "," + std::to_string(n);
    mKeyFunction = mFunction;
    mKeyCount = n;
  }
  const std::string& key = mKey;
  // Held while it runs: the target may change the registry.
  std::shared_ptr<const ActionPlayer::CallFuncData> data = player.findFunction(key);
  // An unknown function is logged and the node still finishes, so the script carries on.
  if (!data) {
    engine::Debug::LogError("function '" + mFunction + "' with " + std::to_string(n) +
                            " params not found.   key : " + key);
  } else {
    // The target receives the playing object only if its registration has go set, otherwise null.
    data->function(data->go ? player.gameObject() : nullptr, mParams);
  }
  finish(nullptr);
}

void ActionEarthQuake::play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) {
  Guarded([&] {
    player.setActionVariable(*this);
    // Amplitude and time are read before the handler is tested, so a scripted node draws the same
    // random numbers whether or not a handler is installed.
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
    // The level is evaluated anew at each test. Level 3 climbs two parents and runs the expression
    // three times, so reading it once into a local would change the random draws that follow.
    for (int climbed = 1; climbed < parentLevel(); ++climbed) {
      // At the root the climb ends early and the topmost object is shaken, so too high a level is
      // harmless.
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
    // Takes no variables, since a sound node has nothing to evaluate.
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
    // Leaves only the lambda, so finish below still runs. The position and rotation have been
    // evaluated by now, which keeps the draws the same without a manager.
    if (!effects) return;
    switch (mEffectType) {
      case EffectType::Common:
        // The effect is parented to the object itself, so pos is passed as a local offset with no
        // conversion.
        effects->ShowSceneEffect(mEffectId, own, pos, rot);
        break;
      case EffectType::Static: {
        Vector3 l = own->localPosition();
        // Parented beside the object, so its own position has to be added: at (10, 0, 0) with pos
        // (0, 5, 0) and no converters, the effect appears at (10, 5, 0). With converters, the sum
        // is made in script coordinates.
        Vector3 at = conv ? player.positionInvert.get()(player.positionRevert.get()(l) + pos) : l + pos;
        effects->ShowSceneEffect(mEffectId, own->parent(), at, rot);
        break;
      }
      case EffectType::FullScreen:
        // Here pos is a position in the parent's space, not an offset from the object.
        effects->ShowSceneEffect(mEffectId, own->parent(), conv ? player.positionInvert.get()(pos) : pos, rot);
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
    // Duration, z and alpha are evaluated in this order, one statement each; passing the calls
    // straight to the handler would leave their order open.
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
    // Evaluated even when no close handler is installed, as in the other host nodes.
    float d = duration();
    if (ActionPlayer::close_mask) ActionPlayer::close_mask(d);
  });
  finish(nullptr);
}
