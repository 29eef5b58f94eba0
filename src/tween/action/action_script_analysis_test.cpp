#include "tween/action/action_script_analysis.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

ActionPtr Parse(const std::string& s) { return ActionScriptAnalysis::Instance().analysis(s); }

TEST(ActionScriptAnalysisTest, SequenceOfDelayAndMove) {
  ActionPtr root = Parse("Sequence(Delay(0.5),MoveTo(1,2,3,0.2,easeOutBack))");
  auto* seq = dynamic_cast<ActionSequence*>(root.get());
  ASSERT_NE(seq, nullptr);
  ASSERT_EQ(seq->length(), 2);
  auto* delay = dynamic_cast<ActionDelay*>((*seq)[0]);
  ASSERT_NE(delay, nullptr);
  EXPECT_TRUE(delay->mIsStatement);
  EXPECT_FLOAT_EQ(delay->duration(), 0.5f);
  auto* move = dynamic_cast<ActionMoveTo*>((*seq)[1]);
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(move->type(), ActionBase::eType::MoveTo);
  EXPECT_EQ(static_cast<int>(move->ease()), 38);
  EXPECT_EQ(move->value(), engine::Vector3(1, 2, 3));
  EXPECT_FLOAT_EQ(move->duration(), 0.2f);
  EXPECT_EQ(move->ToString(), "[ActionMoveTo: ease=BackOut]");
}

TEST(ActionScriptAnalysisTest, RepeatWithTrailingBracketParses) {
  ActionPtr root = Parse(
      "Repeat(10000,Sequence(Delay(rand*2+1),ScaleTo(0.8,0.8,0.8,0.1),ScaleTo(1.1,1.1,1.1,0.12),"
      "ScaleTo(1,1,1,0.5,easeOutElastic))))");
  auto* rep = dynamic_cast<ActionRepeat*>(root.get());
  ASSERT_NE(rep, nullptr);
  EXPECT_EQ(rep->times(), 10000);
  auto* seq = dynamic_cast<ActionSequence*>((*rep)[0]);
  ASSERT_NE(seq, nullptr);
  EXPECT_EQ(seq->length(), 4);
  EXPECT_EQ(dynamic_cast<ActionScaleTo*>((*seq)[3])->ease(), TweenerBase::Ease::ElasticOut);
}

TEST(ActionScriptAnalysisTest, CommasInsideCallsDoNotSplit) {
  ActionPtr root = Parse("MoveTo(max(a,b),0,0,1)");
  auto* move = dynamic_cast<ActionMoveTo*>(root.get());
  ASSERT_NE(move, nullptr);
  move->variableGetterFunction = [](const std::string& n) { return n == "a" ? 4.0 : 7.0; };
  EXPECT_FLOAT_EQ(move->value().x, 7);
}

TEST(ActionScriptAnalysisTest, BlanksBeforeTheBracket) {
  EXPECT_NE(Parse("MoveTo (1,2,3,0.5)"), nullptr);
  EXPECT_NE(Parse("  Sequence\t( Delay( 1 ) , CallFunc( end ) )"), nullptr);
  EXPECT_EQ(Parse(""), nullptr);
}

TEST(ActionScriptAnalysisTest, HostNodes) {
  ActionPtr send_node = Parse("SendMessage(OnHit, 3)");
  auto* send = dynamic_cast<ActionSendMessage*>(send_node.get());
  ASSERT_NE(send, nullptr);
  EXPECT_EQ(send->method(), "OnHit");
  EXPECT_TRUE(send->hasParam());
  EXPECT_EQ(send->param(), "3");
  EXPECT_FALSE(send->mIsStatement);

  ActionPtr call = Parse("CallFunc(f,a,b,c,d,x+1)");
  auto* cf = dynamic_cast<ActionCallFunc*>(call.get());
  ASSERT_NE(cf, nullptr);
  ASSERT_NE(cf->param(), nullptr);
  EXPECT_EQ(cf->param()->back(), "x+1");
  EXPECT_EQ(cf->ToString(), "[ActionCallFunc: function=f, param=[a,b,c,d,x+1]]");

  ActionPtr shake_node = Parse("Shake(1,2,3,0.5)");
  auto* shake = dynamic_cast<ActionShake*>(shake_node.get());
  ASSERT_NE(shake, nullptr);
  EXPECT_EQ(shake->parentLevel(), 0);

  ActionPtr effect = Parse("PlayEffect(12,3)");
  auto* pe = dynamic_cast<ActionPlayEffect*>(effect.get());
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->effectId(), 12);
  EXPECT_EQ(pe->mX, nullptr);
  EXPECT_NE(pe->mZ, nullptr);
  EXPECT_EQ(pe->position(), engine::Vector3(0, 0, 3));
  EXPECT_EQ(pe->ToString(), "[ActionPlayEffect: effectId=12, effectType=Common]");
  ActionPtr static_node = Parse("PlayEffectStatic(5,1,2,3,90)");
  auto* st = dynamic_cast<ActionPlayEffect*>(static_node.get());
  ASSERT_NE(st, nullptr);
  EXPECT_EQ(st->effectType(), ActionPlayEffect::EffectType::Static);
  EXPECT_EQ(st->rotation(), engine::Vector3(0, 0, 90));

  EXPECT_EQ(Parse("ShowMask(0.5,1,0.8)")->type(), ActionBase::eType::ShowMask);
  EXPECT_EQ(Parse("CloseMask(0.5)")->type(), ActionBase::eType::CloseMask);
  EXPECT_EQ(Parse("RotateByZ(90,1,easeInSine)")->type(), ActionBase::eType::RotateByZ);
  EXPECT_EQ(Parse("BezierMove(0,0,0,1,1,1,2,2,2,3,3,3,1)")->type(), ActionBase::eType::BezierMove);
  EXPECT_EQ(Parse("Delay()")->type(), ActionBase::eType::Delay);
}

struct FaultRow {
  const char* script;
  std::string message;
};

TEST(ActionScriptAnalysisTest, Faults) {
  const FaultRow rows[] = {
      {"MoveTo", "'(' is expected after action name : MoveTo, at index : 6"},
      {"Delay(1", "statement not finished"},
      {"Sequence(Delay(1)", "statement not finished  Sequence(Delay(1)"},
      {"Sequence()", "unknown action : "},
      {"Sequence(Delay(1),)", "unknown action : "},
      {"Jump(1)", "unknown action : Jump"},
      {"moveTo(1,2,3,4)", "unknown action : moveTo"},
      {"Repeat(3)", "Repeat requires 2 parameters"},
      {"Repeat(,Delay(1))", "Repeat requires 2 parameters"},
      {"Repeat(3,Delay(1),Delay(2))", "Repeat requires one int parameter and one Action parameter"},
      {"MoveTo(1,2,3,4,easeFoo)", "unknown ease type : easeFoo"},
      {"MoveTo(1,2,3)", "MoveTo requires 4 or 5 parameters"},
      {"ScaleBy(1,2,3,4,linear,6)", "ScaleBy requires 4 or 5 parameters"},
      {"MoveToX(1)", "MoveToX requires 2 or 3 parameters"},
      {"RotateByY(1,2,linear,4)", "RotateByY requires 2 or 3 parameters"},
      {"BezierMove(1,2)", "BezierMove requires 13 or 14 parameters"},
      {"Delay(1,2)", "Delay requires 1 parameter"},
      {"SendMessage(a,b,c)", "SendMessage requires 1 or 2 parameters"},
      {"CallFunc(f,1,2,3,4,5,6)", "CallFunc requires 1 functionName together with no more than 5 parameters"},
      {"EarthQuake(1,2,3)", "EarthQuake requires 4 parameters"},
      {"Shake(1,2,3)", "Shake requires 4 or 5 parameters"},
      {"PlaySound(a,b)", "PlaySound requires 1 parameter"},
      {"PlayEffect(1,2,3,4,5,6)", "PlayEffect requires 1-5 parameters"},
      {"PlayEffectStatic(1)", "PlayEffectStatic requires 2-5 parameters"},
      {"PlayEffectScreen(12,3)", "PlayEffectScreen requires 2-5 parameters"},
      {"ShowMask(1,2)", "ShowMask requires 3 parameters"},
      {"CloseMask(1,2)", "CloseMask requires 1 parameter"},
      {"Delay(1+)", "statement end with operator"},
      {"Mov\xc3\xa9(1)", "unexpected char '\xc3\xa9', at index : 3"},
      // Positions count UTF-16 units: a CJK character is one, a character
      // beyond the basic plane two, whatever their UTF-8 length.
      {"Sequence(PlaySound(\xe9\x9f\xb3),MoveTo)", "'(' is expected after action name : MoveTo, at index : 28"},
      {"Sequence(PlaySound(\xf0\x9f\x94\x94),MoveTo)",
       "'(' is expected after action name : MoveTo, at index : 29"},
      {"Sequence(PlaySound(\xe9\x9f\xb3),Mov\xc3\xa9(1))", "unexpected char '\xc3\xa9', at index : 25"},
      {"Sequence(PlaySound(\xe9\x9f\xb3\xe6\x95\x88),\xe9\x9f\xb3(1))",
       "unexpected char '\xe9\x9f\xb3', at index : 23"},
  };
  for (const FaultRow& r : rows) {
    try {
      Parse(r.script);
      ADD_FAILURE() << r.script << " parsed";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), r.message) << r.script;
    }
  }
}

TEST(ActionScriptAnalysisTest, NestingIsBounded) {
  auto nested = [](int levels) {
    std::string script;
    for (int i = 0; i < levels; ++i) script += "Sequence(";
    script += "Delay(1)";
    script.append(static_cast<size_t>(levels), ')');
    return script;
  };
  const int max = ActionScriptAnalysis::kMaxDepth;
  EXPECT_NE(Parse(nested(max - 1)), nullptr);  // the delay is the deepest statement
  for (int levels : {max, 50000}) {
    try {
      Parse(nested(levels));
      ADD_FAILURE() << levels << " levels parsed";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(e.what(), "actions nested deeper than " + std::to_string(max) + " levels, at index : " +
                              std::to_string(9 * max))
          << levels;
    }
  }
  // A refused script leaves nothing behind for the next one.
  EXPECT_NE(Parse(nested(max - 1)), nullptr);
}

TEST(ActionScriptAnalysisTest, ArgumentsAreTrimmedOfAnyWhiteSpace) {
  // An ideographic space (U+3000) and a no-break space around a sound name.
  ActionPtr node = Parse("PlaySound(\xe3\x80\x80\xe9\x9f\xb3\xc2\xa0)");
  auto* sound = dynamic_cast<ActionPlaySound*>(node.get());
  ASSERT_NE(sound, nullptr);
  EXPECT_EQ(sound->soundName(), "\xe9\x9f\xb3");
  EXPECT_EQ(dynamic_cast<ActionMoveToX*>(Parse("MoveToX(1,1,\xe3\x80\x80" "easeInQuad)").get())->ease(),
            TweenerBase::Ease::QuadIn);
}

TEST(ActionScriptAnalysisTest, GetLeavesTheIndexPastTheStatement) {
  std::string script = "Delay(1)CallFunc(x)";
  size_t index = 0;
  EXPECT_EQ(ActionScriptAnalysis::Instance().get(script, index)->type(), ActionBase::eType::Delay);
  EXPECT_EQ(index, 8u);
  EXPECT_EQ(ActionScriptAnalysis::Instance().get(script, index)->type(), ActionBase::eType::CallFunc);
  EXPECT_EQ(ActionScriptAnalysis::Instance().get(script, index), nullptr);
}

TEST(ActionScriptAnalysisTest, EaseNames) {
  auto& p = ActionScriptAnalysis::Instance();
  EXPECT_EQ(p.getEase("linear"), TweenerBase::Ease::Linear);
  EXPECT_EQ(p.getEase(" easeInQuad "), TweenerBase::Ease::QuadIn);
  EXPECT_EQ(p.getEase("easeOutInBack"), TweenerBase::Ease::BackOutIn);
  EXPECT_EQ(p.getEase("easeInOutSine"), TweenerBase::Ease::SineInOut);
  EXPECT_THROW(p.getEase("Linear"), std::runtime_error);
  EXPECT_TRUE(p.isFunction("PlayEffectScreen"));
  EXPECT_FALSE(p.isFunction("playEffect"));
}

TEST(ActionMakerTest, ValueFormsAndTexts) {
  ActionPtr seq = ActionMaker::Sequence({ActionMaker::MoveTo({1, 2, 3}, 0.5f), ActionMaker::Delay(2),
                                         ActionMaker::AxisNode<ActionBase::eType::ScaleByY>(2, 1),
                                         ActionMaker::Repeat(2, ActionMaker::SendMessage("Hit", "x"))});
  EXPECT_EQ(seq->ToString(),
            "[ActionSequence: actions=[[ActionMoveTo: to=(1.0, 2.0, 3.0), duration=0.5, ease=Linear],"
            "[ActionDelay: delay=2],[ActionScaleByY: y=2, duration=1, ease=Linear],"
            "[ActionRepeat: times=2, action=[ActionSendMessage: method=Hit, param=x]]]]");
}

}  // namespace
