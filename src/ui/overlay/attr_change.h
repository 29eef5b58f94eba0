/*
 * Declares two popup components and the data each is filled from. A caller sets onDie, calls
 * InitData and then beginDie; from there each component's own Update brings it to its end. The two
 * share no state, and the first differs in that it can also roll a number up while its clock runs.
 */
#pragma once
// The two small popups that float up like toasts: the power change (a number
// rolling up for a rise, a plain number for a fall) and the bond/resonance line.
#include <cfloat>
#include <functional>
#include <string>

#include "engine/behaviour.h"
#include "uikit/ui_label.h"
#include "uikit/ui_widget.h"

struct AttrData {
  AttrData(int del, float duration) : delta(del), duration(duration) {}
  int delta;
  float duration;
};

struct JoinAndResonateData {
  JoinAndResonateData(std::string cont, float duration) : content(std::move(cont)), duration(duration) {}
  std::string content;
  float duration;
};

using onAttrDelete = std::function<void(engine::GameObject*)>;
using onJoinDelete = std::function<void(engine::GameObject*)>;

class AttrChangeCommon : public engine::Behaviour {
 public:
  AttrChangeCommon() = default;
  AttrChangeCommon(const AttrChangeCommon&) = default;

  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<engine::GameObject> mGoAddPart;
  engine::Ref<engine::GameObject> mGoDesPart;
  engine::Ref<uikit::UILabel> mLabelAdd;
  engine::Ref<uikit::UILabel> mLabelDes;
  onAttrDelete onDie;
  float margin = 20;

  void InitData(const AttrData& data);
  void beginDie();
  float getHeight() const { return mWidgetBg ? static_cast<float>(mWidgetBg->height()) : 0.0f; }
  float changeTime() const { return mChangeTime; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mWidgetBg);
    v.Visit(mGoAddPart);
    v.Visit(mGoDesPart);
    v.Visit(mLabelAdd);
    v.Visit(mLabelDes);
  }

 protected:
  void Update() override;

 private:
  // FLT_MAX stands for a clock that is not running: it holds before beginDie and again from just
  // before onDie is called, so one beginDie gives at most one onDie.
  float mLifeTimeLeft = FLT_MAX;
  float mLifeTime = 0;
  // Below zero means that no roll is under way. beginDie sets it only for a rise of 1 or more, and
  // Update counts it back below zero.
  float mChangeTime = -1;
  int mAddDelta = 0;
};

class JoinAndResonateCommon : public engine::Behaviour {
 public:
  JoinAndResonateCommon() = default;
  JoinAndResonateCommon(const JoinAndResonateCommon&) = default;

  engine::Ref<uikit::UIWidget> mWidgetBg;
  engine::Ref<uikit::UILabel> mLabelContent;
  onJoinDelete onDie;

  void InitData(const JoinAndResonateData& data);
  void beginDie() { mLifeTimeLeft = mLifeTime; }
  float getHeight() const { return mWidgetBg ? static_cast<float>(mWidgetBg->height()) : 0.0f; }

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(mWidgetBg);
    v.Visit(mLabelContent);
  }

 protected:
  void Update() override;

 private:
  float mLifeTimeLeft = FLT_MAX;
  float mLifeTime = 0;
};
