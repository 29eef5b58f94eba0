/*
 * Holds the small helpers behind the festival pages: layout factor, date text, delayed calls, tip
 * fading and the gain popup. They keep no state of their own; delays and fades live in tweens on
 * the object passed in.
 */
#include "activity/festival/festival_common.h"

#include <algorithm>
#include <memory>

#include "core/language_util.h"
#include "core/time_util.h"
#include "engine/bound_call.h"
#include "player/model/gain_props_request.h"
#include "tween/tweener/tweener_path.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"
#include "uikit/event_delegate.h"
#include "uikit/tweens.h"

namespace festival {

float HeightFactor(engine::GameObject* go) {
  // Without a UIConfig above `go` the height counts as 960, which gives 0. A height of 1048 gives
  // 88 / 176 = 0.5.
  UIConfig* config = go ? go->GetComponentInParent<UIConfig>(true) : nullptr;
  const float height = config ? config->FixedScreenHeight() : 960.0f;
  return std::clamp((height - 960.0f) / 176.0f, 0.0f, 1.0f);
}

std::string DateText(int64_t seconds, const std::string& patternKey) {
  return LanguageUtil::FormatTime(TimeUtil::getDateTime(seconds * 1000), LanguageUtil::Get(patternKey));
}

void After(engine::GameObject* go, float seconds, std::function<void()> fn) {
  if (!go || !fn) return;
  TweenerDelay* delay = TweenerDelay::Delay(go, seconds);
  // If no delay can be made, `fn` runs at once rather than being lost.
  if (!delay) {
    fn();
    return;
  }
  delay->onFinish().clear();
  delay->onFinish().push_back([fn = std::move(fn)](TweenerBase*) { fn(); });
}

void FadeTip(engine::GameObject* tip, bool show, engine::Vector3 localPos) {
  if (!tip) return;
  if (show) {
    tip->SetActive(true);
    // Clearing the handlers drops a hide left by an unfinished fade-out, which would otherwise
    // switch the tip off again.
    if (auto* fade = uikit::TweenAlpha::Begin(tip, 0.001f, 1)) fade->onFinished.clear();
    tip->transform()->set_localPosition(localPos);
    return;
  }
  auto* fade = uikit::TweenAlpha::Begin(tip, 0.3f, 0);
  if (!fade) return;
  fade->onFinished.clear();
  uikit::EventDelegate::Add(fade->onFinished, engine::Bind(tip, [](engine::GameObject* g) { g->SetActive(false); }), true);
}

void ShowGain(const std::vector<module_props::PBPropsInfo>& props) {
  GainPropsRequest{.props = props}.ShowOn(PanelManager::Instance());
}

}  // namespace festival
