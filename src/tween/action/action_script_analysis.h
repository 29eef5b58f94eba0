#pragma once
// Parses one-line action scripts such as
// "Sequence(Delay(delay),MoveTo(x0,y0,z0,0))" into a tree of action nodes.
// Numeric arguments stay expressions, evaluated when the node plays. Every
// fault throws std::runtime_error with its message; no tree is returned.
// Positions in messages count UTF-16 units of the text.
#include <string>
#include <unordered_map>

#include "tween/action/action_nodes.h"

class ActionScriptAnalysis {
 public:
  static constexpr int kActionCount = 39;
  // Deeper nesting is refused: each level costs a call of the parser and,
  // later, of the player.
  static constexpr int kMaxDepth = 100;
  static const char* const actions_all[kActionCount];

  static ActionScriptAnalysis& Instance();
  ActionScriptAnalysis(const ActionScriptAnalysis&) = delete;
  ActionScriptAnalysis& operator=(const ActionScriptAnalysis&) = delete;

  // The tree of the statement at the start; null for an empty text.
  ActionPtr analysis(const std::string& script);
  // Parses one statement from `index` (a byte offset into the UTF-8 text) and
  // leaves `index` just past it; null at the end.
  ActionPtr get(const std::string& script, size_t& index);

  bool isFunction(const std::string& name) const;
  TweenerBase::Ease getEase(const std::string& name) const;

 private:
  ActionScriptAnalysis();
  std::string getSegment(const std::string& script, size_t& index) const;
  // The next character that is not a blank or a tab, at `index` on; a blank at the end.
  char getNextChar(const std::string& script, size_t& index) const;
  // One argument; true when it ended the list.
  bool getParam(const std::string& script, size_t& index, std::string& param) const;
  // One child statement; true when it was the last.
  bool getSubAction(const std::string& script, size_t& index, ActionPtr& child);
  static Statement rp(const std::string& text);
  ActionPtr Build(int keyword, std::vector<std::string>& args) const;

  int mDepth = 0;  // statements being parsed, the current one included
  std::unordered_map<std::string, int> mActions;
  std::unordered_map<std::string, TweenerBase::Ease> mEases;
};

// Builds the value forms of the nodes from constants.
class ActionMaker {
 public:
  using V3 = engine::Vector3;
  using Ease = TweenerBase::Ease;

  static ActionPtr Sequence(std::vector<ActionPtr> actions);
  static ActionPtr Spawn(std::vector<ActionPtr> actions);
  static ActionPtr Repeat(int times, ActionPtr action);
  static ActionPtr SendMessage(std::string method);
  static ActionPtr SendMessage(std::string method, std::string param);
  static ActionPtr CallFunc(std::string function, std::vector<std::string> params = {});
  static ActionPtr Delay(float duration);
  static ActionPtr BezierMove(V3 p0, V3 p1, V3 p2, V3 p3, float duration, Ease ease = Ease::Linear);

  // The 3-vector kinds: MoveTo, MoveBy, ScaleTo, ScaleBy, RotateTo, RotateBy.
  template <ActionBase::eType T>
  static ActionPtr V3Node(V3 value, float duration, Ease ease = Ease::Linear) {
    return std::make_shared<ActionV3<T>>(value, duration, ease);
  }
  // The one-axis kinds (MoveToX .. RotateByZ).
  template <ActionBase::eType T>
  static ActionPtr AxisNode(float value, float duration, Ease ease = Ease::Linear) {
    return std::make_shared<ActionAxis<T>>(value, duration, ease);
  }
  static ActionPtr MoveTo(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::MoveTo>(v, duration, ease);
  }
  static ActionPtr MoveBy(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::MoveBy>(v, duration, ease);
  }
  static ActionPtr ScaleTo(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::ScaleTo>(v, duration, ease);
  }
  static ActionPtr ScaleBy(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::ScaleBy>(v, duration, ease);
  }
  static ActionPtr RotateTo(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::RotateTo>(v, duration, ease);
  }
  static ActionPtr RotateBy(V3 v, float duration, Ease ease = Ease::Linear) {
    return V3Node<ActionBase::eType::RotateBy>(v, duration, ease);
  }
};
