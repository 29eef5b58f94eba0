#include "tween/action/action_script_analysis.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "utf16/utf16.h"
#include "core/textutil/strings.h"

namespace {

using E = ActionBase::eType;

[[noreturn]] void Fail(const std::string& message) { throw std::runtime_error(message); }

// Scripts are read byte by byte, but positions in messages count UTF-16
// units, as the game's own strings do, so that text before a fault in any
// script gives the same number everywhere.
std::string At(const std::string& script, size_t index) {
  return std::to_string(utf16::Length(std::string_view(script).substr(0, index)));
}

std::string Trim(const std::string& s) { return std::string(textutil::Trim(s)); }

int32_t ParseInt(const std::string& text) {
  std::string t = Trim(text);
  char* end = nullptr;
  errno = 0;
  long v = t.empty() ? 0 : std::strtol(t.c_str(), &end, 10);
  if (t.empty() || end != t.c_str() + t.size() || errno == ERANGE || v < INT32_MIN || v > INT32_MAX)
    Fail("Input string was not in a correct format.");
  return static_cast<int32_t>(v);
}

const char* const kEaseFamilies[] = {"Quad", "Cubic", "Quart", "Quint", "Expo",
                                     "Circ", "Sine",  "Elastic", "Bounce", "Back"};
const char* const kEaseVariants[] = {"In", "Out", "InOut", "OutIn"};

}  // namespace

const char* const ActionScriptAnalysis::actions_all[kActionCount] = {
    "Sequence",  "Spawn",     "Repeat",     "MoveTo",          "MoveToX",          "MoveToY",   "MoveToZ",
    "MoveBy",    "MoveByX",   "MoveByY",    "MoveByZ",         "ScaleTo",          "ScaleToX",  "ScaleToY",
    "ScaleToZ",  "ScaleBy",   "ScaleByX",   "ScaleByY",        "ScaleByZ",         "RotateTo",  "RotateToX",
    "RotateToY", "RotateToZ", "RotateBy",   "RotateByX",       "RotateByY",        "RotateByZ", "BezierMove",
    "Delay",     "SendMessage", "CallFunc", "EarthQuake",      "Shake",            "PlaySound", "PlayEffect",
    "PlayEffectStatic", "PlayEffectScreen", "ShowMask",        "CloseMask",
};

ActionScriptAnalysis& ActionScriptAnalysis::Instance() {
  static ActionScriptAnalysis instance;
  return instance;
}

ActionScriptAnalysis::ActionScriptAnalysis() {
  static bool made = false;
  if (made) Fail("Singleton Error");
  made = true;
  for (int i = 0; i < kActionCount; ++i) mActions.emplace(actions_all[i], i);
  mEases.emplace("linear", TweenerBase::Ease::Linear);
  int code = 1;
  for (const char* family : kEaseFamilies)
    for (const char* variant : kEaseVariants)
      mEases.emplace(std::string("ease") + variant + family, static_cast<TweenerBase::Ease>(code++));
}

bool ActionScriptAnalysis::isFunction(const std::string& name) const { return mActions.count(name) != 0; }

TweenerBase::Ease ActionScriptAnalysis::getEase(const std::string& name) const {
  std::string n = Trim(name);
  auto it = mEases.find(n);
  if (it == mEases.end()) Fail("unknown ease type : " + n);
  return it->second;
}

ActionPtr ActionScriptAnalysis::analysis(const std::string& script) {
  size_t index = 0;
  return get(script, index);
}

std::string ActionScriptAnalysis::getSegment(const std::string& script, size_t& index) const {
  while (index < script.size() && (script[index] == ' ' || script[index] == '\t')) ++index;
  std::string name;
  while (index < script.size()) {
    char c = script[index];
    if (c == '(' || c == ')' || c == ',' || c == ' ' || c == '\t') break;
    if (static_cast<unsigned char>(c) >= 0x80) {
      size_t len = 1;
      while (index + len < script.size() && (static_cast<unsigned char>(script[index + len]) & 0xC0) == 0x80) ++len;
      Fail("unexpected char '" + script.substr(index, len) + "', at index : " + At(script, index));
    }
    name += c;
    ++index;
  }
  return name;
}

char ActionScriptAnalysis::getNextChar(const std::string& script, size_t& index) const {
  while (index < script.size() && (script[index] == ' ' || script[index] == '\t')) ++index;
  return index < script.size() ? script[index] : ' ';
}

bool ActionScriptAnalysis::getParam(const std::string& script, size_t& index, std::string& param) const {
  if (index >= script.size()) Fail("statement not finished");
  int depth = 0;
  size_t start = index;
  while (index < script.size()) {
    char c = script[index];
    if (c == '(') {
      ++depth;
    } else if (c == ')') {
      if (depth == 0) {
        param = Trim(script.substr(start, index - start));
        ++index;
        return true;
      }
      --depth;
    } else if (c == ',' && depth == 0) {
      param = Trim(script.substr(start, index - start));
      ++index;
      return false;
    }
    ++index;
  }
  param = Trim(script.substr(start));
  return false;  // as if more followed: the next read finds the end
}

bool ActionScriptAnalysis::getSubAction(const std::string& script, size_t& index, ActionPtr& child) {
  child = get(script, index);
  while (index < script.size()) {
    char c = script[index++];
    if (c == ',') return false;
    if (c == ')') return true;
  }
  Fail("statement not finished  " + script);
}

Statement ActionScriptAnalysis::rp(const std::string& text) { return std::make_unique<ReversePolish>(text); }

ActionPtr ActionScriptAnalysis::get(const std::string& script, size_t& index) {
  if (index >= script.size()) return nullptr;
  struct Level {
    int& depth;
    explicit Level(int& d) : depth(++d) {}
    ~Level() { --depth; }
  } level(mDepth);
  if (mDepth > kMaxDepth)
    Fail("actions nested deeper than " + std::to_string(kMaxDepth) + " levels, at index : " + At(script, index));
  std::string name = getSegment(script, index);
  auto it = mActions.find(name);
  if (it == mActions.end()) Fail("unknown action : " + name);
  int keyword = it->second;
  if (getNextChar(script, index) != '(')
    Fail("'(' is expected after action name : " + name + ", at index : " + At(script, index));
  ++index;

  if (keyword == 0 || keyword == 1) {
    std::vector<ActionPtr> children;
    for (bool last = false; !last;) {
      ActionPtr child;
      last = getSubAction(script, index, child);
      children.push_back(std::move(child));
    }
    if (keyword == 0) return std::make_shared<ActionSequence>(std::move(children));
    return std::make_shared<ActionSpawn>(std::move(children));
  }
  if (keyword == 2) {
    std::string times;
    bool ended = getParam(script, index, times);
    if (ended || times.empty()) Fail("Repeat requires 2 parameters");
    std::vector<ActionPtr> children;
    for (bool last = false; !last;) {
      ActionPtr child;
      last = getSubAction(script, index, child);
      children.push_back(std::move(child));
    }
    if (children.size() != 1) Fail("Repeat requires one int parameter and one Action parameter");
    return std::make_shared<ActionRepeat>(rp(times), std::move(children[0]));
  }
  std::vector<std::string> args;
  for (bool last = false; !last;) {
    std::string arg;
    last = getParam(script, index, arg);
    args.push_back(std::move(arg));
  }
  return Build(keyword, args);
}

ActionPtr ActionScriptAnalysis::Build(int keyword, std::vector<std::string>& a) const {
  const std::string name = actions_all[keyword];
  size_t n = a.size();
  auto ease_at = [&](size_t i) { return n > i ? getEase(a[i]) : TweenerBase::Ease::Linear; };
  auto type = static_cast<E>(keyword);
  // The leading arguments as expressions, parsed left to right.
  auto rps = [&](size_t count) {
    std::vector<Statement> v;
    for (size_t i = 0; i < count; ++i) v.push_back(rp(a[i]));
    return v;
  };

  switch (type) {
    case E::MoveTo: case E::MoveBy: case E::ScaleTo: case E::ScaleBy: case E::RotateTo: case E::RotateBy: {
      if (n != 4 && n != 5) Fail(name + " requires 4 or 5 parameters");
      std::vector<Statement> v = rps(4);
      TweenerBase::Ease ease = ease_at(4);
      auto make = [&]<E T>() -> ActionPtr {
        return std::make_shared<ActionV3<T>>(std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]), ease);
      };
      switch (type) {
        case E::MoveTo: return make.template operator()<E::MoveTo>();
        case E::MoveBy: return make.template operator()<E::MoveBy>();
        case E::ScaleTo: return make.template operator()<E::ScaleTo>();
        case E::ScaleBy: return make.template operator()<E::ScaleBy>();
        case E::RotateTo: return make.template operator()<E::RotateTo>();
        default: return make.template operator()<E::RotateBy>();
      }
    }
    case E::BezierMove: {
      if (n != 13 && n != 14) Fail("BezierMove requires 13 or 14 parameters");
      std::vector<Statement> coords = rps(13);
      Statement duration = std::move(coords[12]);
      coords.pop_back();
      return std::make_shared<ActionBezierMove>(std::move(coords), std::move(duration), ease_at(13));
    }
    case E::Delay:
      if (n != 1) Fail("Delay requires 1 parameter");
      return std::make_shared<ActionDelay>(rp(a[0]));
    case E::SendMessage:
      if (n == 1) return std::make_shared<ActionSendMessage>(a[0]);
      if (n == 2) return std::make_shared<ActionSendMessage>(a[0], a[1]);
      Fail("SendMessage requires 1 or 2 parameters");
    case E::CallFunc:
      if (n < 1 || n > 6) Fail("CallFunc requires 1 functionName together with no more than 5 parameters");
      return std::make_shared<ActionCallFunc>(a[0], std::vector<std::string>(a.begin() + 1, a.end()));
    case E::EarthQuake:
      if (n != 4) Fail("EarthQuake requires 4 parameters");
    {
      std::vector<Statement> v = rps(4);
      return std::make_shared<ActionEarthQuake>(std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]));
    }
    case E::Shake:
      if (n != 4 && n != 5) Fail("Shake requires 4 or 5 parameters");
    {
      std::vector<Statement> v = rps(4);
      v.push_back(rp(n == 5 ? a[4] : "0"));
      return std::make_shared<ActionShake>(std::move(v[0]), std::move(v[1]), std::move(v[2]), std::move(v[3]),
                                           std::move(v[4]));
    }
    case E::PlaySound:
      if (n != 1) Fail("PlaySound requires 1 parameter");
      return std::make_shared<ActionPlaySound>(a[0]);
    default:
      break;
  }
  if (keyword >= 4 && keyword <= 26) {  // the one-axis kinds
    if (n != 2 && n != 3) Fail(name + " requires 2 or 3 parameters");
    Statement v = rp(a[0]);
    Statement d = rp(a[1]);
    TweenerBase::Ease ease = ease_at(2);
    auto make = [&]<E T>() -> ActionPtr { return std::make_shared<ActionAxis<T>>(std::move(v), std::move(d), ease); };
    switch (type) {
      case E::MoveToX: return make.template operator()<E::MoveToX>();
      case E::MoveToY: return make.template operator()<E::MoveToY>();
      case E::MoveToZ: return make.template operator()<E::MoveToZ>();
      case E::MoveByX: return make.template operator()<E::MoveByX>();
      case E::MoveByY: return make.template operator()<E::MoveByY>();
      case E::MoveByZ: return make.template operator()<E::MoveByZ>();
      case E::ScaleToX: return make.template operator()<E::ScaleToX>();
      case E::ScaleToY: return make.template operator()<E::ScaleToY>();
      case E::ScaleToZ: return make.template operator()<E::ScaleToZ>();
      case E::ScaleByX: return make.template operator()<E::ScaleByX>();
      case E::ScaleByY: return make.template operator()<E::ScaleByY>();
      case E::ScaleByZ: return make.template operator()<E::ScaleByZ>();
      case E::RotateToX: return make.template operator()<E::RotateToX>();
      case E::RotateToY: return make.template operator()<E::RotateToY>();
      case E::RotateToZ: return make.template operator()<E::RotateToZ>();
      case E::RotateByX: return make.template operator()<E::RotateByX>();
      case E::RotateByY: return make.template operator()<E::RotateByY>();
      default: return make.template operator()<E::RotateByZ>();
    }
  }
  // The effect family (keywords 34 to 36) and the masks (37, 38).
  using Effect = ActionPlayEffect::EffectType;
  auto effect = [&](Effect kind) -> ActionPtr {
    int32_t id = ParseInt(a[0]);
    Statement x, y, z, rz;
    if (n == 2) {
      z = rp(a[1]);
    } else if (n == 3) {
      z = rp(a[1]);
      rz = rp(a[2]);
    } else if (n >= 4) {
      x = rp(a[1]);
      y = rp(a[2]);
      z = rp(a[3]);
      if (n == 5) rz = rp(a[4]);
    }
    return std::make_shared<ActionPlayEffect>(id, std::move(x), std::move(y), std::move(z), std::move(rz), kind);
  };
  switch (keyword) {
    case 34:
      if (n < 1 || n > 5) Fail("PlayEffect requires 1-5 parameters");
      return effect(Effect::Common);
    case 35:
      if (n < 2 || n > 5) Fail("PlayEffectStatic requires 2-5 parameters");
      return effect(Effect::Static);
    case 36:
      if (n != 4 && n != 5) Fail("PlayEffectScreen requires 2-5 parameters");
      return effect(Effect::FullScreen);
    case 37:
      if (n != 3) Fail("ShowMask requires 3 parameters");
    {
      std::vector<Statement> v = rps(3);
      return std::make_shared<ActionShowMask>(std::move(v[0]), std::move(v[1]), std::move(v[2]));
    }
    default:
      if (n != 1) Fail("CloseMask requires 1 parameter");
      return std::make_shared<ActionCloseMask>(rp(a[0]));
  }
}

// ---- ActionMaker ----

ActionPtr ActionMaker::Sequence(std::vector<ActionPtr> actions) {
  return std::make_shared<ActionSequence>(std::move(actions));
}
ActionPtr ActionMaker::Spawn(std::vector<ActionPtr> actions) { return std::make_shared<ActionSpawn>(std::move(actions)); }
ActionPtr ActionMaker::Repeat(int times, ActionPtr action) {
  return std::make_shared<ActionRepeat>(times, std::move(action));
}
ActionPtr ActionMaker::SendMessage(std::string method) { return std::make_shared<ActionSendMessage>(std::move(method)); }
ActionPtr ActionMaker::SendMessage(std::string method, std::string param) {
  return std::make_shared<ActionSendMessage>(std::move(method), std::move(param));
}
ActionPtr ActionMaker::CallFunc(std::string function, std::vector<std::string> params) {
  return std::make_shared<ActionCallFunc>(std::move(function), std::move(params));
}
ActionPtr ActionMaker::Delay(float duration) { return std::make_shared<ActionDelay>(duration); }
ActionPtr ActionMaker::BezierMove(V3 p0, V3 p1, V3 p2, V3 p3, float duration, Ease ease) {
  return std::make_shared<ActionBezierMove>(p0, p1, p2, p3, duration, ease);
}
