/*
 * Plays a scripted flight of an image and hands over its reward at the end. TweenImg stores the
 * object and the script's variables, registers the fade as a function the script can call, and
 * starts the script. PlayTweenAlpha works out that fade from the same variables, and the
 * completion callback destroys the object before it calls addItems.
 */
#include "ui/motion/ui_parabolic_img.h"

#include <exception>

#include "engine/bound_call.h"
#include "engine/debug.h"
#include "tween/action/action_player.h"
#include "tween/expr/reverse_polish.h"
#include "uikit/tweens.h"
#include "uikit/ui_widget.h"

void UIParabolicImg::TweenImg(engine::GameObject* go, float xm, float ym, float x1, float y1, float dr, float delay,
                              float a, float sfrom, float smiddle, float sto, int items, int silvers) {
  if (!go) return;
  ActionPlayer* player = ActionPlayer::Get(go);
  gobj = go;
  // Starts from an empty set, so nothing from an earlier flight remains among the variables.
  d1 = {};
  // These names are the ones expressions must use; note that dr goes in as "d".
  const std::pair<const char*, float> values[] = {{"xm", xm},      {"ym", ym}, {"x1", x1},       {"y1", y1},
                                                  {"delay", delay}, {"d", dr},  {"a", a},         {"sfrom", sfrom},
                                                  {"smiddle", smiddle}, {"sto", sto}};
  for (const auto& [name, value] : values) d1.Set(name, value);
  player->setVariables(std::vector<VariablesFloat>{d1});
  // Registered before playAction so that the script finds the function from its first step.
  player->registerFunction(
      "TweenA", ActionPlayer::CallFuncDelegate2(
                    engine::Bind(this, [](UIParabolicImg* self, const std::string& duration, const std::string& alpha) {
                      self->PlayTweenAlpha(duration, alpha);
                    })));
  player->playAction(kScript, ActionPlayer::ActionPlayerDelegate(
                                  engine::Bind(this, [items, silvers](UIParabolicImg* self, ActionPlayer*) {
                                    // The object may be gone by now, but the items are still
                                    // handed over. Both counts were captured by value at the call,
                                    // whereas gobj is read when the callback runs.
                                    if (self->gobj) engine::Object::Destroy(self->gobj.get());
                                    if (self->addItems) self->addItems(items, silvers);
                                  })));
}

void UIParabolicImg::PlayTweenAlpha(const std::string& duration, const std::string& alpha) {
  if (!gobj) return;
  float from = 0, seconds = 0;
  // Both expressions are evaluated before any widget is touched, so an error in either one is
  // logged and leaves every alpha as it was.
  try {
    const std::vector<VariablesFloat> vars{d1};
    from = static_cast<float>(ReversePolish(alpha).calculate(vars));
    seconds = static_cast<float>(ReversePolish(duration).calculate(vars));
  } catch (const std::exception& e) {
    engine::Debug::LogError(std::string("UIParabolicImg: ") + e.what());
    return;
  }
  for (uikit::UIWidget* w : gobj->GetComponentsInChildren<uikit::UIWidget>(false)) {
    // With results of 0.4 for alpha and 2 for duration, each widget fades from 0.4 to 1 in 2
    // seconds.
    uikit::TweenAlpha* t = uikit::TweenAlpha::Begin(w->gameObject(), seconds, 1);
    t->from = from;
    // Drops any callbacks the tween carries, so the end of this fade triggers nothing.
    t->onFinished.clear();
  }
}
