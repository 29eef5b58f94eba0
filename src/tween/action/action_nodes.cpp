/*
 * Builds the nodes of an action script, reads their settings back and prints them as text. A
 * setting that can be scripted has an accessor that branches on mIsStatement: a value node returns
 * its stored number, a statement node runs its expression through valueOf or calculateStatement.
 * Those use the getter and variable sets currently lent to the node, so setVariables comes before
 * the reads that need them. The ToString methods run no expression, so a statement node prints
 * without its scripted numbers.
 */
#include "tween/action/action_nodes.h"

#include <climits>
#include <cmath>

#include "core/textutil/cs_number.h"
#include "engine/rounding.h"

namespace {

// Indexed by the numeric value of eType, from 0 (Sequence) to 36 (CloseMask). A new kind needs its
// name at the same position, and the bound in ActionClassName has to grow with it.
const char* const kClassNames[] = {
    "ActionSequence",  "ActionSpawn",     "ActionRepeat",    "ActionMoveTo",    "ActionMoveToX",   "ActionMoveToY",
    "ActionMoveToZ",   "ActionMoveBy",    "ActionMoveByX",   "ActionMoveByY",   "ActionMoveByZ",   "ActionScaleTo",
    "ActionScaleToX",  "ActionScaleToY",  "ActionScaleToZ",  "ActionScaleBy",   "ActionScaleByX",  "ActionScaleByY",
    "ActionScaleByZ",  "ActionRotateTo",  "ActionRotateToX", "ActionRotateToY", "ActionRotateToZ", "ActionRotateBy",
    "ActionRotateByX", "ActionRotateByY", "ActionRotateByZ", "ActionBezierMove", "ActionDelay",    "ActionSendMessage",
    "ActionCallFunc",  "ActionEarthQuake", "ActionShake",    "ActionPlaySound", "ActionPlayEffect", "ActionShowMask",
    "ActionCloseMask",
};

// Ease codes index this table directly: code 0 prints Linear and code 40 prints BackOutIn. Order
// and length have to match the codes EaseText lets through.
const char* const kEaseNames[] = {
    "Linear",     "QuadIn",      "QuadOut",      "QuadInOut",      "QuadOutIn",      "CubicIn",      "CubicOut",
    "CubicInOut", "CubicOutIn",  "QuartIn",      "QuartOut",       "QuartInOut",     "QuartOutIn",   "QuintIn",
    "QuintOut",   "QuintInOut",  "QuintOutIn",   "ExpoIn",         "ExpoOut",        "ExpoInOut",    "ExpoOutIn",
    "CircIn",     "CircOut",     "CircInOut",    "CircOutIn",      "SineIn",         "SineOut",      "SineInOut",
    "SineOutIn",  "ElasticIn",   "ElasticOut",   "ElasticInOut",   "ElasticOutIn",   "BounceIn",     "BounceOut",
    "BounceInOut", "BounceOutIn", "BackIn",      "BackOut",        "BackInOut",      "BackOutIn",
};

const char* const kEffectTypeNames[] = {"Common", "Static", "FullScreen"};

std::string EaseText(TweenerBase::Ease e) {
  int code = static_cast<int>(e);
  // A code outside the table prints as digits, so 41 gives "41" instead of reading past the end.
  return code >= 0 && code <= 40 ? kEaseNames[code] : std::to_string(code);
}

std::string FloatText(float v) { return textutil::FormatSingle(v); }

// Which axis a one-axis kind names, for its text.
const char* AxisLetter(ActionBase::eType t) {
  // From MoveToX (4) on, the tween kinds run in groups of four, X, Y, Z and then the next
  // whole-vector kind, so the remainder is the axis. ScaleByY is 17, and (17 - 4) % 4 = 1 gives y.
  // A whole-vector kind would come out as z, so pass one-axis kinds only.
  int offset = (static_cast<int>(t) - 4) % 4;
  return offset == 0 ? "x" : (offset == 1 ? "y" : "z");
}

// Chooses between the labels "by=" (relative change) and "to=" (target) in
// ActionKinematicV3::ToString. Kinds not listed count as not relative.
bool IsBy(ActionBase::eType t) {
  using E = ActionBase::eType;
  switch (t) {
    case E::MoveBy: case E::ScaleBy: case E::RotateBy:
    case E::MoveByX: case E::MoveByY: case E::MoveByZ:
    case E::ScaleByX: case E::ScaleByY: case E::ScaleByZ:
    case E::RotateByX: case E::RotateByY: case E::RotateByZ:
      return true;
    default:
      return false;
  }
}

// A script's number as a count. NaN, infinities and values beyond the 32-bit
// range give INT32_MIN, the value their conversion has always come to, so such
// a Repeat makes no pass and such a Shake climbs no parent.
int32_t CountOf(double v) {
  // The range test is negated so that NaN, which fails both comparisons, also takes the early
  // return. It has to come before the cast, because converting an out-of-range double to int32_t
  // is undefined in C++. 2147483647.0 passes; 2147483648.0 does not.
  if (!(v >= -2147483648.0 && v < 2147483648.0)) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

const char* ActionClassName(ActionBase::eType type) {
  int code = static_cast<int>(type);
  // Codes outside the table give the base class name, so the result is never null.
  return code >= 0 && code <= 36 ? kClassNames[code] : "ActionBase";
}

// ---- ActionBase ----

void ActionBase::setVariables(FloatSets sets) {
  mVariablesFloat = std::move(sets);
  mVariablesDouble.reset();
  // The merged sets were built from the earlier ones, and calculateStatement prefers them, so
  // keeping them would leave old values in use. A caller that wants merged sets must assign
  // mMergedVariables after this call, not before.
  mMergedVariables.reset();
}

void ActionBase::setVariables(DoubleSets sets) {
  mVariablesDouble = std::move(sets);
  mVariablesFloat.reset();
  mMergedVariables.reset();
}

// Leaves variableGetterFunction in place, so a statement run after this still has the getter but
// no sets.
void ActionBase::clearVariables() {
  mVariablesFloat.reset();
  mVariablesDouble.reset();
  mMergedVariables.reset();
}

double ActionBase::calculateStatement(ReversePolish& statement) {
  // Held while the statement runs, so that a getter changing the node's sets leaves this evaluation whole.
  if (MergedSets merged = mMergedVariables) return statement.calculate(variableGetterFunction, *merged);
  // setVariables leaves at most one of the two kinds in place, so trying doubles before floats
  // matters only if the members are written directly.
  if (DoubleSets sets = mVariablesDouble) return statement.calculate(variableGetterFunction, *sets);
  if (FloatSets sets = mVariablesFloat) return statement.calculate(variableGetterFunction, *sets);
  return statement.calculate(variableGetterFunction);
}

float ActionBase::valueOf(const Statement& statement) {
  // The double result is narrowed here, so scripted tween settings have float precision, while
  // ActionRepeat::times and ActionShake::parentLevel work on the full double.
  return statement ? static_cast<float>(calculateStatement(*statement)) : 0.0f;
}

engine::Vector3 ActionBase::valueOf(const Statement& x, const Statement& y, const Statement& z) {
  // An expression may draw random numbers, so swapping these reads would hand a draw to a
  // different axis.
  float vx = valueOf(x);
  float vy = valueOf(y);
  float vz = valueOf(z);
  return {vx, vy, vz};
}

// Combining nodes inherit this empty body: play on one of them starts no child and does not call
// finish. Their children have to be reached through mActions.
void ActionBase::play(ActionPlayer&, const TweenerBase::CallbackDelegate&) {}

// ---- combining nodes ----

std::string ActionCombine::ChildrenText() const {
  std::string text;
  for (size_t i = 0; i < mActions.size(); ++i) {
    if (i) text += ",";
    // A null child prints as nothing but keeps its comma, so children A, null, B give "A,,B".
    text += mActions[i] ? mActions[i]->ToString() : "";
  }
  return text;
}

ActionSequence::ActionSequence(std::vector<ActionPtr> actions) : ActionCombine(eType::Sequence) {
  // Assigned in the body because mActions belongs to ActionCombine and cannot be named in this
  // class's initialiser list.
  mActions = std::move(actions);
}
std::string ActionSequence::ToString() const { return "[ActionSequence: actions=[" + ChildrenText() + "]]"; }

ActionSpawn::ActionSpawn(std::vector<ActionPtr> actions) : ActionCombine(eType::Spawn) {
  mActions = std::move(actions);
}
std::string ActionSpawn::ToString() const { return "[ActionSpawn: actions=[" + ChildrenText() + "]]"; }

ActionRepeat::ActionRepeat(int32_t times, ActionPtr action) : ActionCombine(eType::Repeat), mTimes(times) {
  // The child is stored even when it is null, so either constructor leaves exactly one slot in
  // mActions.
  mActions.push_back(std::move(action));
}
ActionRepeat::ActionRepeat(Statement times, ActionPtr action)
    : ActionCombine(eType::Repeat), mTimesStatement(std::move(times)) {
  // With this flag set, times() dereferences mTimesStatement directly, without the null check
  // valueOf makes, so the times argument must hold an expression.
  mIsStatement = true;
  mActions.push_back(std::move(action));
}
int32_t ActionRepeat::times() {
  if (!mIsStatement) return mTimes;
  // 2.5 becomes 3 and -2.5 becomes -3. Rounding comes before the range check, so 2147483647.5
  // rounds up to 2147483648 and ends as INT32_MIN.
  return CountOf(engine::RoundHalfAwayFromZero(calculateStatement(*mTimesStatement)));
}
std::string ActionRepeat::ToString() const {
  // mActions is public and may have been emptied, and slot 0 may be null; both print as an empty
  // action.
  std::string child = mActions.empty() || !mActions[0] ? "" : mActions[0]->ToString();
  // The count is left out because it would have to be evaluated, and this method is const while
  // calculateStatement is not.
  if (mIsStatement) return "[ActionRepeat: action=" + child + "]";
  return "[ActionRepeat: times=" + std::to_string(mTimes) + ", action=" + child + "]";
}

// ---- tween nodes ----

float ActionKinematic::duration() { return mIsStatement ? valueOf(mDurationRP) : mDuration; }

ActionKinematicV3::ActionKinematicV3(eType type, engine::Vector3 value, float duration, TweenerBase::Ease ease)
    : ActionKinematic(type) {
  // mIsStatement keeps its default of false, which is what makes value() and duration() return
  // these stored numbers.
  mValue = value;
  mDuration = duration;
  mEase = ease;
}

ActionKinematicV3::ActionKinematicV3(eType type, Statement x, Statement y, Statement z, Statement duration,
                                     TweenerBase::Ease ease)
    : ActionKinematic(type) {
  // One flag covers both the vector and the duration, so the two forms cannot be mixed: a fixed
  // duration beside scripted coordinates must itself be given as a statement.
  mIsStatement = true;
  mX = std::move(x);
  mY = std::move(y);
  mZ = std::move(z);
  mDurationRP = std::move(duration);
  mEase = ease;
}

engine::Vector3 ActionKinematicV3::value() {
  if (!mIsStatement) return mValue;
  // Each call runs the three expressions again, so with random draws two calls can differ. Read
  // once and keep the result when one consistent vector is needed.
  return valueOf(mX, mY, mZ);
}

std::string ActionKinematicV3::ToString() const {
  std::string head = std::string("[") + ActionClassName(mType) + ": ";
  if (mIsStatement) return head + "ease=" + EaseText(mEase) + "]";
  return head + (IsBy(mType) ? "by=" : "to=") + engine::ToString(mValue) + ", duration=" + FloatText(mDuration) +
         ", ease=" + EaseText(mEase) + "]";
}

ActionKinematicFloat::ActionKinematicFloat(eType type, float value, float duration, TweenerBase::Ease ease)
    : ActionKinematic(type) {
  mValue = value;
  mDuration = duration;
  mEase = ease;
}

ActionKinematicFloat::ActionKinematicFloat(eType type, Statement value, Statement duration, TweenerBase::Ease ease)
    : ActionKinematic(type) {
  mIsStatement = true;
  mStatement = std::move(value);
  mDurationRP = std::move(duration);
  mEase = ease;
}

// A null value expression reads 0 through valueOf.
float ActionKinematicFloat::value() { return mIsStatement ? valueOf(mStatement) : mValue; }

std::string ActionKinematicFloat::ToString() const {
  std::string head = std::string("[") + ActionClassName(mType) + ": ";
  if (mIsStatement) return head + "ease=" + EaseText(mEase) + "]";
  // The label is the axis for both directions, so a MoveToX and a MoveByX node both print "x=" and
  // only the class name tells them apart.
  return head + AxisLetter(mType) + "=" + FloatText(mValue) + ", duration=" + FloatText(mDuration) +
         ", ease=" + EaseText(mEase) + "]";
}

ActionBezierMove::ActionBezierMove(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                   float duration, TweenerBase::Ease ease)
    : ActionKinematic(eType::BezierMove), mP0(p0), mP1(p1), mP2(p2), mP3(p3) {
  mDuration = duration;
  mEase = ease;
}

ActionBezierMove::ActionBezierMove(std::vector<Statement> c, Statement duration, TweenerBase::Ease ease)
    : ActionKinematic(eType::BezierMove) {
  mIsStatement = true;
  // Makes the twelve reads below valid for a list of any length. A short list is padded with null
  // statements, which read 0, so nine coordinates leave p3 at (0, 0, 0); entries past the twelfth
  // are dropped.
  c.resize(12);
  // Coordinate a (0 to 2 for x, y, z) of point i sits at c[3 * i + a]; mY2, for instance, is c[7].
  mX0 = std::move(c[0]), mY0 = std::move(c[1]), mZ0 = std::move(c[2]);
  mX1 = std::move(c[3]), mY1 = std::move(c[4]), mZ1 = std::move(c[5]);
  mX2 = std::move(c[6]), mY2 = std::move(c[7]), mZ2 = std::move(c[8]);
  mX3 = std::move(c[9]), mY3 = std::move(c[10]), mZ3 = std::move(c[11]);
  mDurationRP = std::move(duration);
  mEase = ease;
}

Bezier ActionBezierMove::value() {
  if (!mIsStatement) return Bezier(mP0, mP1, mP2, mP3);
  engine::Vector3 p[4];
  // Rows are points and columns are axes, so the loop runs the twelve expressions point by point,
  // x, y, z within each. Reordering the table would change which coordinate gets which random
  // draw.
  const Statement* coords[4][3] = {{&mX0, &mY0, &mZ0}, {&mX1, &mY1, &mZ1}, {&mX2, &mY2, &mZ2}, {&mX3, &mY3, &mZ3}};
  for (int i = 0; i < 4; ++i) {
    p[i] = valueOf(*coords[i][0], *coords[i][1], *coords[i][2]);
  }
  return Bezier(p[0], p[1], p[2], p[3]);
}

std::string ActionBezierMove::ToString() const {
  if (mIsStatement) return "[ActionBezierMove: ease=" + EaseText(mEase) + "]";
  // The control points are not printed; the word Bezier is fixed text.
  return "[ActionBezierMove: bezier=Bezier, duration=" + FloatText(mDuration) + ", ease=" + EaseText(mEase) + "]";
}

ActionDelay::ActionDelay(float duration) : ActionKinematic(eType::Delay) { mDuration = duration; }
// No ease is taken: ActionKinematic::play runs a delay as Linear whatever mEase holds.
ActionDelay::ActionDelay(Statement duration) : ActionKinematic(eType::Delay) {
  mIsStatement = true;
  mDurationRP = std::move(duration);
}
std::string ActionDelay::ToString() const {
  if (mIsStatement) return "[ActionDelay]";
  return "[ActionDelay: delay=" + FloatText(mDuration) + "]";
}

// ---- host nodes ----

ActionSendMessage::ActionSendMessage(std::string method) : ActionBase(eType::SendMessage), mMethod(std::move(method)) {}
// mHasParam marks the parameter as given, so an empty string passed here still counts as one,
// while the one-argument constructor sends none.
ActionSendMessage::ActionSendMessage(std::string method, std::string param)
    : ActionBase(eType::SendMessage), mMethod(std::move(method)), mParam(std::move(param)), mHasParam(true) {}
std::string ActionSendMessage::ToString() const {
  if (mHasParam) return "[ActionSendMessage: method=" + mMethod + ", param=" + mParam + "]";
  return "[ActionSendMessage: method=" + mMethod + "]";
}

ActionCallFunc::ActionCallFunc(std::string function, std::vector<std::string> params)
    : ActionBase(eType::CallFunc), mFunction(std::move(function)), mParams(std::move(params)) {}
std::string ActionCallFunc::ToString() const {
  if (mParams.empty()) return "[ActionCallFunc: function=" + mFunction + "]";
  std::string joined;
  // Parameters a and b give "a,b". Commas inside a parameter are not escaped, so the text cannot
  // be split back reliably.
  for (size_t i = 0; i < mParams.size(); ++i) joined += (i ? "," : "") + mParams[i];
  return "[ActionCallFunc: function=" + mFunction + ", param=[" + joined + "]]";
}

// The public constructors fix the kind and hand over to the protected ones, which ActionShake uses
// to pass its own kind.
ActionEarthQuake::ActionEarthQuake(engine::Vector3 amplitude, float time)
    : ActionEarthQuake(eType::EarthQuake, amplitude, time) {}
ActionEarthQuake::ActionEarthQuake(Statement x, Statement y, Statement z, Statement time)
    : ActionEarthQuake(eType::EarthQuake, std::move(x), std::move(y), std::move(z), std::move(time)) {}
ActionEarthQuake::ActionEarthQuake(eType type, engine::Vector3 amplitude, float time)
    : ActionBase(type), mAmplitude(amplitude), mTime(time) {}
ActionEarthQuake::ActionEarthQuake(eType type, Statement x, Statement y, Statement z, Statement time)
    : ActionBase(type), mXRP(std::move(x)), mYRP(std::move(y)), mZRP(std::move(z)), mTimeRP(std::move(time)) {
  mIsStatement = true;
}
engine::Vector3 ActionEarthQuake::amplitude() {
  if (!mIsStatement) return mAmplitude;
  return valueOf(mXRP, mYRP, mZRP);
}
float ActionEarthQuake::time() { return mIsStatement ? valueOf(mTimeRP) : mTime; }
std::string ActionEarthQuake::ToString() const {
  // Taken from mType, so ActionShake can reuse this text and still print its own name.
  std::string name = ActionClassName(mType);
  if (mIsStatement) return "[" + name + "]";
  return "[" + name + ": amplitude=" + engine::ToString(mAmplitude) + ", time=" + FloatText(mTime) + "]";
}

ActionShake::ActionShake(engine::Vector3 amplitude, float time, int32_t parentLevel)
    : ActionEarthQuake(eType::Shake, amplitude, time), mParentLevel(parentLevel) {}
// The base constructor sets mIsStatement, which switches parentLevel() to its expression as well.
// That expression is dereferenced without a null check, so it must be present.
ActionShake::ActionShake(Statement x, Statement y, Statement z, Statement time, Statement parentLevel)
    : ActionEarthQuake(eType::Shake, std::move(x), std::move(y), std::move(z), std::move(time)),
      mParentLevelRP(std::move(parentLevel)) {}
int32_t ActionShake::parentLevel() {
  if (!mIsStatement) return mParentLevel;
  // 2.9 becomes 2 and -0.5 becomes 0, unlike the rounding in ActionRepeat::times.
  return CountOf(std::trunc(calculateStatement(*mParentLevelRP)));
}
std::string ActionShake::ToString() const { return ActionEarthQuake::ToString(); }

ActionPlaySound::ActionPlaySound(std::string soundName)
    : ActionBase(eType::PlaySound), mSoundName(std::move(soundName)) {}
std::string ActionPlaySound::ToString() const { return "[ActionPlaySound: soundName=" + mSoundName + "]"; }

ActionPlayEffect::ActionPlayEffect(int32_t effectId, engine::Vector3 position, engine::Vector3 rotation,
                                   EffectType type)
    : ActionBase(eType::PlayEffect), mEffectId(effectId), mPosition(position), mRotation(rotation),
      mEffectType(type) {}
// Only the z rotation is scripted. mRX and mRY stay null and read 0, so rotation() gives (0, 0,
// rz).
ActionPlayEffect::ActionPlayEffect(int32_t effectId, Statement x, Statement y, Statement z, Statement rz,
                                   EffectType type)
    : ActionBase(eType::PlayEffect),
      mEffectId(effectId),
      mX(std::move(x)),
      mY(std::move(y)),
      mZ(std::move(z)),
      mRZ(std::move(rz)),
      mEffectType(type) {
  mIsStatement = true;
}
engine::Vector3 ActionPlayEffect::position() {
  if (!mIsStatement) return mPosition;
  return valueOf(mX, mY, mZ);
}
engine::Vector3 ActionPlayEffect::rotation() {
  if (!mIsStatement) return mRotation;
  return valueOf(mRX, mRY, mRZ);
}
std::string ActionPlayEffect::ToString() const {
  int t = static_cast<int>(mEffectType);
  std::string type = t >= 0 && t <= 2 ? kEffectTypeNames[t] : std::to_string(t);
  // The effect id and type are plain values in both forms, so they can be printed here without
  // running an expression.
  if (mIsStatement) return "[ActionPlayEffect: effectId=" + std::to_string(mEffectId) + ", effectType=" + type + "]";
  return "[ActionPlayEffect: effectId=" + std::to_string(mEffectId) + ", position=" + engine::ToString(mPosition) +
         ", rotation=" + engine::ToString(mRotation) + ", effectType=" + type + "]";
}

ActionShowMask::ActionShowMask(float duration, float z, float alpha)
    : ActionBase(eType::ShowMask), mDuration(duration), mZ(z), mAlpha(alpha) {}
// A null argument is allowed: its accessor reads 0, so a missing alpha means alpha 0.
ActionShowMask::ActionShowMask(Statement duration, Statement z, Statement alpha)
    : ActionBase(eType::ShowMask), mRPDuration(std::move(duration)), mRPZ(std::move(z)), mRPAlpha(std::move(alpha)) {
  mIsStatement = true;
}
float ActionShowMask::duration() { return mIsStatement ? valueOf(mRPDuration) : mDuration; }
float ActionShowMask::z() { return mIsStatement ? valueOf(mRPZ) : mZ; }
float ActionShowMask::alpha() { return mIsStatement ? valueOf(mRPAlpha) : mAlpha; }
std::string ActionShowMask::ToString() const {
  if (mIsStatement) return "[ActionShowMask]";
  return "[ActionShowMask: duration=" + FloatText(mDuration) + ", z=" + FloatText(mZ) +
         ", alpha=" + FloatText(mAlpha) + "]";
}

ActionCloseMask::ActionCloseMask(float duration) : ActionBase(eType::CloseMask), mDuration(duration) {}
ActionCloseMask::ActionCloseMask(Statement duration)
    : ActionBase(eType::CloseMask), mRPDuration(std::move(duration)) {
  mIsStatement = true;
}
float ActionCloseMask::duration() { return mIsStatement ? valueOf(mRPDuration) : mDuration; }
std::string ActionCloseMask::ToString() const {
  // Nothing but the name is known without evaluating the duration.
  if (mIsStatement) return "[ActionCloseMask]";
  return "[ActionCloseMask: duration=" + FloatText(mDuration) + "]";
}
