/*
 * Shows attribute changes as rows that appear one after another, with older rows moving up.
 * AttrChangePopup::initialize turns the bundle into popList and sizes the per-row arrays to match;
 * Update then adds a row whenever DelayTime has run out and counts the power figure up. The member
 * count holds the entries still to come, and at 0 no more are added. Each row is a
 * PopChangeprefab, which slides in, waits and fades by itself, while the last row shown starts the
 * timer that closes the popup.
 */
#include "hero/attr_change_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "active/module_active.pb.h"
#include "config/proto_manager.h"
#include "config/tables/pet_xinji.h"
#include "core/language_util.h"
#include "engine/bound_call.h"
#include "engine/instantiate.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "hero/hero_common.h"
#include "hero/module_hero.pb.h"
#include "tween/tweener/f_timer.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "engine/rounding.h"

// ---- PopChangeprefab

void PopChangeprefab::ApplySize(PopSize size) {
  int w = 0, h = 0, font = 0;
  // Height is a tenth of the width and the font is 0.8 of the height: 700 gives 70 and 56. An
  // unknown size leaves the widgets as they are.
  switch (size) {
    case PopSize::Small: w = 300, h = 30, font = 24; break;
    case PopSize::Middle: w = 500, h = 50, font = 40; break;
    case PopSize::Large: w = 700, h = 70, font = 56; break;
    default: return;
  }
  if (mBg) mBg->SetDimensions(w, h);
  if (mLabe) mLabe->set_fontSize(font);
}

void PopChangeprefab::setPrefabs(const PopBase& pop, bool Power) {
  ApplySize(pop.mSize);
  // Set before the sprites are built, because both branches below pick their colour from it.
  _strong = pop.mStrong;
  if (Power) {
    setPowerSprite(pop.mChange);
  } else {
    setSprite();
  }
  engine::Transform* t = transform();
  // The row is moved down before the tween begins, so that it slides up over those 100 units. The
  // target is zero and not the former position, so callers place the row at zero first.
  t->set_localPosition(t->localPosition() + engine::Vector3(0, -100, 0));
  uikit::TweenPosition* slide = uikit::TweenPosition::Begin(gameObject(), 0.3f, engine::Vector3::zero());
  slide->method = uikit::UITweener::Method::EaseInOut;
  slide->onFinished.clear();
  FTimer::addTimer(_time, engine::Bind(this, &PopChangeprefab::HideSprite));
}

void PopChangeprefab::setPrefabs(int change, bool Power) {
  PopBase pop(PopSize::Large, 0);
  pop.set_change(change);
  setPrefabs(pop, Power);
}

void PopChangeprefab::setSprite() {
  if (mLabe) mLabe->set_text(std::string(_strong ? colGreen : colRed) + mText);
}

std::vector<std::string> PopChangeprefab::getSpritesNamebyPower(int power) const {
  std::vector<std::string> names;
  names.push_back(_strong ? "zhanli_green" : "zhanli_red");
  names.push_back(_strong ? "+" : "-");
  if (power == 0) return names;
  // Widening to long long before taking the absolute value keeps the lowest int valid. The sign
  // sprite follows _strong, not the number: -305 on a weak row gives zhanli_red, "-", red_3,
  // red_0, red_5, and 0 gives only the first two.
  const std::string digits = std::to_string(std::llabs(static_cast<long long>(power)));
  for (char c : digits) names.push_back(std::string(_strong ? "green_" : "red_") + c);
  return names;
}

void PopChangeprefab::setPowerSprite(int power) {
  if (mBattle) mBattle->set_spriteNames(getSpritesNamebyPower(power));
}

void PopChangeprefab::hidePower() {
  if (mBattle) mBattle->gameObject()->SetActive(false);
}

void PopChangeprefab::HideSprite() {
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(gameObject(), 0.3f, 0.0f);
  // Drops callbacks left from an earlier use of the tween, so HideFinished is the only one to run;
  // the true below makes it fire once.
  fade->onFinished.clear();
  uikit::EventDelegate::Add(
      fade->onFinished,
      engine::Bind(this, &PopChangeprefab::HideFinished),
      true);
}

void PopChangeprefab::HideFinished() {
  if (mBg) mBg->gameObject()->SetActive(false);
  if (mLabe) mLabe->gameObject()->SetActive(false);
}

void PopChangeprefab::set_text(const std::string& text) {
  mText = text;
  setSprite();
}

void PopChangeprefab::set_power(int power) {
  mPower = power;
  setPowerSprite(power);
}

// ---- AttrChangePopup

void AttrChangePopup::VisitRefs(engine::RefVisitor& v) {
  // A new engine reference in this popup has to be added here too, or the visitor will not see it.
  PanelBase::VisitRefs(v);
  v.Visit(mPrefab);
  v.Visit(mRoots);
  for (auto& p : mParents) v.Visit(p);
  for (auto& p : mPopScripts) v.Visit(p);
}

PopChangeprefab* AttrChangePopup::row(int index) const {
  // Null means either an index out of range or an entry whose row has not been shown.
  return index >= 0 && index < static_cast<int>(mPopScripts.size()) ? mPopScripts[static_cast<size_t>(index)].get()
                                                                      : nullptr;
}

void AttrChangePopup::initialize(const BundlePtr& bundle) {
  if (bundle) {
    popList = bundle->getValue<std::vector<PopBase>>("list");
    DelayTime = bundle->getValue<float>("delay");
  } else {
    DelayTime = 0;
  }
  // A hero change takes precedence over "attribute", and either one replaces the rows given in
  // "list".
  auto change = bundle ? bundle->getValue<std::shared_ptr<module_hero::PBHeroAttrChange>>("heroAttrChange") : nullptr;
  if (change) {
    popList.clear();
    auto add = [this](const char* key, int value, int type) {
      // Unchanged values get no row: hp 20, atk 0, def -3 and power 15 make three rows.
      if (value == 0) return;
      PopBase pop(PopSize::Large, type);
      pop.mTitle = LanguageUtil::Get(key);
      pop.set_change(value);
      popList.push_back(pop);
    };
    add("EM_LIFE_MAX", change->hp(), 0);
    add("EM_ATK", change->atk(), 0);
    add("EM_DEF", change->def(), 0);
    // Must stay last, since ShowPopBase passes its last flag on as the Power switch of setPrefabs.
    // Type 1 makes the figure count up instead of being written as text.
    add("EM_POWER", change->power(), 1);
  } else if (bundle && bundle->contains("attribute")) {
    isQingAn = true;
    popList.clear();
    auto* props = ProtoManager::Instance().getProto<ProperityConfig>();
    for (const auto& attr : bundle->getValue<std::vector<module_active::PBQinganAttr>>("attribute")) {
      const ProperityConfigData* row = props ? props->getProperity(attr.attr_type()) : nullptr;
      PopBase pop(PopSize::Large, 0);
      // An attribute missing from the table gets an empty title and is shown as a plain number.
      pop.mTitle = row ? row->properityName : std::string();
      pop.mPercent = row && row->properityPercentage == 1;
      pop.set_change(attr.attr_value());
      popList.push_back(pop);
    }
  }
  count = static_cast<int>(popList.size());
  if (count == 0) {
    closetIt();
    return;
  }
  // The three arrays share popList's index, so they are sized here before Update can use them.
  mParents.assign(static_cast<size_t>(count), nullptr);
  mPopScripts.assign(static_cast<size_t>(count), nullptr);
  mTimes.assign(static_cast<size_t>(count), 0.0f);
}

void AttrChangePopup::Update() {
  InspectPopTime();
  CountChangebyTime();
}

void AttrChangePopup::InspectPopTime() {
  if (count < 1) return;
  // The frame that uses up the delay only subtracts; the row appears on the next Update.
  if (DelayTime > 0) {
    DelayTime -= engine::Time::deltaTime();
    return;
  }
  // count runs down while the index runs up: with three entries, counts 3, 2, 1 give indices 0, 1,
  // 2.
  const int index = static_cast<int>(popList.size()) - count;
  ShowPopBase(popList[static_cast<size_t>(index)], index, count == 1);
  --count;
  DelayTime = nextTime;
}

void AttrChangePopup::ShowPopBase(const PopBase& pop, int index, bool last) {
  if (pop.mChange == 0 || !mPrefab) return;
  // Makes room at zero for the new row: once the third has appeared, the first has been sent up
  // twice, to 160 if each slide had finished.
  for (int i = 0; i < index; ++i) {
    engine::GameObject* earlier = mParents[static_cast<size_t>(i)].get();
    if (!earlier) continue;
    uikit::TweenPosition* up =
        uikit::TweenPosition::Begin(earlier, 0.3f, earlier->transform()->localPosition() + engine::Vector3(0, 80, 0));
    up->method = uikit::UITweener::Method::EaseInOut;
    up->onFinished.clear();
  }
  engine::GameObject* go = engine::Instantiate(mPrefab->gameObject(), mRoots ? mRoots.get() : transform());
  go->SetActive(true);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  auto* widget = go->GetComponent<PopChangeprefab>();
  mParents[static_cast<size_t>(index)] = go;
  mPopScripts[static_cast<size_t>(index)] = widget;
  // These rows show text only, so the power sprites are switched off even for the last row, which
  // setPrefabs treats as a power row.
  if (isQingAn) widget->hidePower();
  widget->setPrefabs(pop, last);
  if (pop.mType == 1) {
    mTimes[static_cast<size_t>(index)] = changeTime;
  } else {
    // Percent values are stored in hundredths and the division drops the rest: 1250 is shown as
    // 12. A negative number brings its own minus, so only the plus is added below.
    const std::string text = pop.mPercent ? LanguageUtil::Get("Common_Percent", std::vector<std::string>{std::to_string(pop.mChange / 100)})
                                          : std::to_string(pop.mChange);
    widget->set_text(pop.mStrong ? pop.mTitle + "+" + text : pop.mTitle + text);
  }
  if (last) {
    FTimer::addTimer(0.5f, engine::Bind(this, &AttrChangePopup::closetIt));
  }
}

void AttrChangePopup::CountChangebyTime() {
  if (isQingAn) return;
  for (size_t i = 0; i < mTimes.size(); ++i) {
    if (mTimes[i] <= 0 || popList[i].mPercent || !mPopScripts[i]) continue;
    mTimes[i] -= engine::Time::deltaTime();
    // The figure grows during the last second of the row's time: for a change of 200, 0.75 seconds
    // left shows 50. When the time passes zero the factor is clamped to 1, so the final value is
    // exact, and the row is then skipped.
    const float factor = std::clamp(1.0f - mTimes[i], 0.0f, 1.0f);
    const int shown = engine::RoundHalfAwayFromZeroToInt(static_cast<float>(popList[i].mChange) * factor);
    mPopScripts[i]->set_power(shown);
  }
}

void AttrChangePopup::closetIt() {
  // Both initialize and the timer can call this; the flag lets the popup be closed only once.
  if (closing_) return;
  closing_ = true;
  PanelManager::Instance().ClosePopup(gameObject());
}
