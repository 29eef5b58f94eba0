#include "activity/festival/festival_common.h"

#include <algorithm>
#include <memory>

#include "core/language_util.h"
#include "core/time_util.h"
#include "tween/tweener/tweener_path.h"
#include "ui/panel_manager.h"
#include "ui/ui_config.h"

namespace festival {

float HeightFactor(engine::GameObject* go) {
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
  if (!delay) {
    fn();
    return;
  }
  delay->onFinish().clear();
  delay->onFinish().push_back([fn = std::move(fn)](TweenerBase*) { fn(); });
}

void ShowGain(const std::vector<module_props::PBPropsInfo>& props) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("props", props);
  PanelManager::Instance().ShowPopup("panels/GainPropPopup", bundle);
}

}  // namespace festival
