/*
 * Declares the tree that a player walks to run a script, with ActionBase as the common root. The
 * player lends variables to a node and calls play, which reads the settings, starts a tween or
 * calls a host handler, and reports back through the finish callback. Tween nodes share a single
 * play in ActionKinematic and differ in kind and value, while host nodes each have their own.
 * Nodes keep state between plays, such as lent variables and cached arguments, so a node belongs
 * to one run at a time.
 */
#pragma once
// The nodes of a parsed action script. Combining nodes (Sequence, Spawn,
// Repeat) hold children; leaf nodes move, scale or rotate the object, follow
// a curve, wait, or act at once through the player's host handlers. A node in
// statement form holds expressions that its accessors evaluate each time they
// are read, with the variables the playing ActionPlayer lends it; a node in
// value form holds fixed numbers.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/message_argument.h"
#include "tween/expr/reverse_polish.h"
#include "tween/tweener/bezier.h"
#include "tween/tweener/tweener_base.h"

// A forward declaration is enough because the nodes take the player only by reference; code that
// calls into it needs the full header.
class ActionPlayer;

using Statement = std::unique_ptr<ReversePolish>;

// Holds what every node needs: its kind, the lent variables and the evaluation helpers. Data
// members are public, so code outside can change a node between plays, and derived classes must
// not assume that constructor values last.
class ActionBase {
 public:
  // The numbers matter, not just the names: they index the class name table, and the axis letter
  // is worked out from them. Each tween family must keep its order of whole vector, X, Y, Z, and
  // new kinds belong at the end.
  enum class eType : int32_t {
    Sequence = 0, Spawn, Repeat,
    MoveTo, MoveToX, MoveToY, MoveToZ, MoveBy, MoveByX, MoveByY, MoveByZ,
    ScaleTo, ScaleToX, ScaleToY, ScaleToZ, ScaleBy, ScaleByX, ScaleByY, ScaleByZ,
    RotateTo, RotateToX, RotateToY, RotateToZ, RotateBy, RotateByX, RotateByY, RotateByZ,
    BezierMove, Delay, SendMessage, CallFunc, EarthQuake, Shake, PlaySound, PlayEffect, ShowMask, CloseMask,
  };
  using FloatSets = std::shared_ptr<const std::vector<VariablesFloat>>;
  using DoubleSets = std::shared_ptr<const std::vector<VariablesDouble>>;
  using MergedSets = std::shared_ptr<const ReversePolish::MergedVariables>;

  explicit ActionBase(eType type) : mType(type) {}
  // Virtual because nodes of many classes are held and destroyed through base pointers.
  virtual ~ActionBase() = default;
  // Statements are held by unique_ptr, so a node is shared through ActionPtr and not copied.
  ActionBase(const ActionBase&) = delete;
  ActionBase& operator=(const ActionBase&) = delete;

  eType type() const { return mType; }

  // Lent by the player while the node runs.
  eType mType;
  // Shared and const: a node holds a reference to the sets without owning them alone, and cannot
  // alter them.
  DoubleSets mVariablesDouble;
  FloatSets mVariablesFloat;
  // Selects which members count: the fixed numbers when false, the Statement members when true.
  // The statement constructors set it.
  bool mIsStatement = false;
  // Not touched by setVariables or clearVariables; it has to be assigned separately.
  VariableGetterDelegate variableGetterFunction;
  // The lent sets merged once by the player, read in their place; null: merged per evaluation.
  MergedSets mMergedVariables;

  // Stores one kind of sets and drops the other (and the merged ones).
  void setVariables(FloatSets sets);
  // The overload is picked by the pointer type, so a bare nullptr would be ambiguous; use
  // clearVariables to drop the sets.
  void setVariables(DoubleSets sets);
  void clearVariables();
  // With the lent getter and the double sets, else the float sets, else none.
  double calculateStatement(ReversePolish& statement);
  // Null statements (absent arguments) read 0.
  float valueOf(const Statement& statement);
  // Three statements evaluated in the order x, y, z.
  engine::Vector3 valueOf(const Statement& x, const Statement& y, const Statement& z);

  // Leaf nodes: what the node does when the player starts it. `finish` is
  // called exactly once when the node has finished (possibly within this call).
  virtual void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish);
  // Describes the node without evaluating statements, so it can be called when no variables are
  // lent.
  virtual std::string ToString() const = 0;
};

using ActionPtr = std::shared_ptr<ActionBase>;

// The name of a node type's class ("ActionMoveTo").
const char* ActionClassName(ActionBase::eType type);

// Common storage for nodes that hold children. It does not override play, so the order and timing
// of the children are decided by whoever walks mActions.
class ActionCombine : public ActionBase {
 public:
  using ActionBase::ActionBase;
  // Entries may be null; they still count in length().
  std::vector<ActionPtr> mActions;
  int length() const { return static_cast<int>(mActions.size()); }
  // The index is not checked and must lie in 0 to length() - 1. The pointer is borrowed and stays
  // valid only while the child is held.
  ActionBase* operator[](int i) const { return mActions[static_cast<size_t>(i)].get(); }
  std::string ChildrenText() const;
};

// Children are kept in script order. The class adds only its kind and text to ActionCombine.
class ActionSequence final : public ActionCombine {
 public:
  explicit ActionSequence(std::vector<ActionPtr> actions = {});
  std::string ToString() const override;
};

// Same storage as ActionSequence; the kind is what tells a walker to treat the children
// differently.
class ActionSpawn final : public ActionCombine {
 public:
  explicit ActionSpawn(std::vector<ActionPtr> actions = {});
  std::string ToString() const override;
};

// Holds its one child in slot 0 of mActions, so code walking an ActionCombine can treat it like
// the others.
class ActionRepeat final : public ActionCombine {
 public:
  // Read only in value form; a statement node leaves it at 0.
  int32_t mTimes = 0;
  Statement mTimesStatement;
  ActionRepeat(int32_t times, ActionPtr action);
  ActionRepeat(Statement times, ActionPtr action);
  // Evaluated anew on each read, rounded half away from zero.
  int32_t times();
  std::string ToString() const override;
};

// Base of the nodes that run over time, delays included. It supplies duration, ease and the single
// play they share, which uses the kind to choose the tween.
class ActionKinematic : public ActionBase {
 public:
  using ActionBase::ActionBase;
  float mDuration = 0;
  // Null in value form. In statement form a null here means a duration of 0.
  Statement mDurationRP;
  TweenerBase::Ease mEase = TweenerBase::Ease::Linear;
  float duration();
  TweenerBase::Ease ease() const { return mEase; }
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
};

// A tween node with a whole vector, either a target or an offset depending on the kind.
class ActionKinematicV3 : public ActionKinematic {
 public:
  Statement mX, mY, mZ;
  engine::Vector3 mValue;
  // The kind is not checked against the class. Pass a whole-vector kind, since the kind also
  // decides how play reads the node.
  ActionKinematicV3(eType type, engine::Vector3 value, float duration, TweenerBase::Ease ease);
  ActionKinematicV3(eType type, Statement x, Statement y, Statement z, Statement duration, TweenerBase::Ease ease);
  engine::Vector3 value();
  std::string ToString() const override;
};

// The one-axis counterpart of ActionKinematicV3: a single number, with the kind naming the axis.
class ActionKinematicFloat : public ActionKinematic {
 public:
  Statement mStatement;
  float mValue = 0;
  ActionKinematicFloat(eType type, float value, float duration, TweenerBase::Ease ease);
  ActionKinematicFloat(eType type, Statement value, Statement duration, TweenerBase::Ease ease);
  float value();
  std::string ToString() const override;
};

// Binds the kind at compile time, so creating a node by its alias cannot pair it with the wrong
// number. T must be a whole-vector kind, because play reads such kinds through ActionKinematicV3.
template <ActionBase::eType T>
class ActionV3 final : public ActionKinematicV3 {
 public:
  // Ease may be omitted in value form only; the statement form has to name it.
  ActionV3(engine::Vector3 value, float duration, TweenerBase::Ease ease = TweenerBase::Ease::Linear)
      : ActionKinematicV3(T, value, duration, ease) {}
  ActionV3(Statement x, Statement y, Statement z, Statement duration, TweenerBase::Ease ease)
      : ActionKinematicV3(T, std::move(x), std::move(y), std::move(z), std::move(duration), ease) {}
};

// The same binding for one-axis kinds. T must be one of these, because play reads them through
// ActionKinematicFloat.
template <ActionBase::eType T>
class ActionAxis final : public ActionKinematicFloat {
 public:
  ActionAxis(float value, float duration, TweenerBase::Ease ease = TweenerBase::Ease::Linear)
      : ActionKinematicFloat(T, value, duration, ease) {}
  ActionAxis(Statement value, Statement duration, TweenerBase::Ease ease)
      : ActionKinematicFloat(T, std::move(value), std::move(duration), ease) {}
};

using ActionMoveTo = ActionV3<ActionBase::eType::MoveTo>;
using ActionMoveBy = ActionV3<ActionBase::eType::MoveBy>;
using ActionScaleTo = ActionV3<ActionBase::eType::ScaleTo>;
using ActionScaleBy = ActionV3<ActionBase::eType::ScaleBy>;
using ActionRotateTo = ActionV3<ActionBase::eType::RotateTo>;
using ActionRotateBy = ActionV3<ActionBase::eType::RotateBy>;
using ActionMoveToX = ActionAxis<ActionBase::eType::MoveToX>;
using ActionMoveToY = ActionAxis<ActionBase::eType::MoveToY>;
using ActionMoveToZ = ActionAxis<ActionBase::eType::MoveToZ>;
using ActionMoveByX = ActionAxis<ActionBase::eType::MoveByX>;
using ActionMoveByY = ActionAxis<ActionBase::eType::MoveByY>;
using ActionMoveByZ = ActionAxis<ActionBase::eType::MoveByZ>;
using ActionScaleToX = ActionAxis<ActionBase::eType::ScaleToX>;
using ActionScaleToY = ActionAxis<ActionBase::eType::ScaleToY>;
using ActionScaleToZ = ActionAxis<ActionBase::eType::ScaleToZ>;
using ActionScaleByX = ActionAxis<ActionBase::eType::ScaleByX>;
using ActionScaleByY = ActionAxis<ActionBase::eType::ScaleByY>;
using ActionScaleByZ = ActionAxis<ActionBase::eType::ScaleByZ>;
using ActionRotateToX = ActionAxis<ActionBase::eType::RotateToX>;
using ActionRotateToY = ActionAxis<ActionBase::eType::RotateToY>;
using ActionRotateToZ = ActionAxis<ActionBase::eType::RotateToZ>;
using ActionRotateByX = ActionAxis<ActionBase::eType::RotateByX>;
using ActionRotateByY = ActionAxis<ActionBase::eType::RotateByY>;
using ActionRotateByZ = ActionAxis<ActionBase::eType::RotateByZ>;

// Moves along a curve of four points. The end points p0 and p3 are positions, while play treats p1
// as an offset from p0 and p2 as an offset from p3.
class ActionBezierMove final : public ActionKinematic {
 public:
  // The digit is the point and the letter the axis: mY2 is the y of p2.
  Statement mX0, mY0, mZ0, mX1, mY1, mZ1, mX2, mY2, mZ2, mX3, mY3, mZ3;
  engine::Vector3 mP0, mP1, mP2, mP3;
  ActionBezierMove(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3, float duration,
                   TweenerBase::Ease ease = TweenerBase::Ease::Linear);
  // Twelve coordinates (p0 to p3, x y z each), then the duration.
  ActionBezierMove(std::vector<Statement> coords, Statement duration, TweenerBase::Ease ease);
  Bezier value();
  std::string ToString() const override;
};

// A wait, run through the same play as the tweens but stopping none of them.
class ActionDelay final : public ActionKinematic {
 public:
  explicit ActionDelay(float duration);
  explicit ActionDelay(Statement duration);
  std::string ToString() const override;
};

class ActionSendMessage final : public ActionBase {
 public:
  std::string mMethod;
  // Meaningful only when mHasParam is true; an empty string alone does not mean that no parameter
  // was given.
  std::string mParam;
  bool mHasParam = false;
  explicit ActionSendMessage(std::string method);
  ActionSendMessage(std::string method, std::string param);
  const std::string& method() const { return mMethod; }
  const std::string& param() const { return mParam; }
  bool hasParam() const { return mHasParam; }
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;

 private:
  // The message's argument, made again only when the parameter changes.
  engine::MessageArgument mArgument;
  // The text mArgument was made from. mParam is public and may change between plays, so play
  // compares the two.
  std::string mArgumentParam;
  // Tells "not made yet" from "made, and empty because there is no parameter".
  bool mArgumentMade = false;
};

// Calls a registered function, looked up by its name together with the number of parameters.
class ActionCallFunc final : public ActionBase {
 public:
  std::string mFunction;
  std::vector<std::string> mParams;
  ActionCallFunc(std::string function, std::vector<std::string> params = {});
  const std::string& function() const { return mFunction; }
  // Null when there are none.
  const std::vector<std::string>* param() const { return mParams.empty() ? nullptr : &mParams; }
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;

 private:
  // The registry key of the name and count last played, made again only when they change.
  std::string mKey;
  // The inputs mKey was built from, kept with mKeyCount so that a change to mFunction or mParams
  // is noticed at the next play.
  std::string mKeyFunction;
  size_t mKeyCount = 0;
};

// Not final: ActionShake adds a target to the same amplitude and time.
class ActionEarthQuake : public ActionBase {
 public:
  engine::Vector3 mAmplitude;
  float mTime = 0;
  Statement mXRP, mYRP, mZRP, mTimeRP;
  ActionEarthQuake(engine::Vector3 amplitude, float time);
  ActionEarthQuake(Statement x, Statement y, Statement z, Statement time);
  engine::Vector3 amplitude();
  float time();
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;

 protected:
  // For derived classes, which pass their own kind so that type() and the printed name are right.
  ActionEarthQuake(eType type, engine::Vector3 amplitude, float time);
  ActionEarthQuake(eType type, Statement x, Statement y, Statement z, Statement time);
};

// Shakes the object itself or one of its ancestors, chosen by the parent level.
class ActionShake final : public ActionEarthQuake {
 public:
  // Counted from 1 for the object itself: 1 or less stays on it, 2 is its parent, 3 its
  // grandparent.
  int32_t mParentLevel = 0;
  Statement mParentLevelRP;
  ActionShake(engine::Vector3 amplitude, float time, int32_t parentLevel);
  ActionShake(Statement x, Statement y, Statement z, Statement time, Statement parentLevel);
  // Truncated toward zero.
  int32_t parentLevel();
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;
};

// Has no statement form; the sound name is fixed text.
class ActionPlaySound final : public ActionBase {
 public:
  std::string mSoundName;
  explicit ActionPlaySound(std::string soundName);
  const std::string& soundName() const { return mSoundName; }
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;
};

class ActionPlayEffect final : public ActionBase {
 public:
  // Decides the parent and the meaning of the position: Common hangs the effect on the object,
  // Static places it beside the object under the same parent, and FullScreen places it under that
  // parent without regard to the object's position.
  enum class EffectType : int32_t { Common = 0, Static = 1, FullScreen = 2 };
  int32_t mEffectId = 0;
  engine::Vector3 mPosition;
  engine::Vector3 mRotation;
  // mRX and mRY have no constructor argument and stay null unless assigned directly.
  Statement mX, mY, mZ, mRX, mRY, mRZ;
  EffectType mEffectType = EffectType::Common;
  ActionPlayEffect(int32_t effectId, engine::Vector3 position, engine::Vector3 rotation, EffectType type);
  ActionPlayEffect(int32_t effectId, Statement x, Statement y, Statement z, Statement rz, EffectType type);
  int32_t effectId() const { return mEffectId; }
  engine::Vector3 position();
  engine::Vector3 rotation();
  EffectType effectType() const { return mEffectType; }
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;
};

// The accessors are not const because in statement form they run expressions.
class ActionShowMask final : public ActionBase {
 public:
  float mDuration = 0, mZ = 0, mAlpha = 0;
  Statement mRPDuration, mRPZ, mRPAlpha;
  ActionShowMask(float duration, float z, float alpha);
  ActionShowMask(Statement duration, Statement z, Statement alpha);
  float duration();
  float z();
  float alpha();
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;
};

// Carries just a duration, fixed or scripted, for the host's close handler.
class ActionCloseMask final : public ActionBase {
 public:
  float mDuration = 0;
  Statement mRPDuration;
  explicit ActionCloseMask(float duration);
  explicit ActionCloseMask(Statement duration);
  float duration();
  void play(ActionPlayer& player, const TweenerBase::CallbackDelegate& finish) override;
  std::string ToString() const override;
};
