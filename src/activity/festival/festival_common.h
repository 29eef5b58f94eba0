#pragma once
// What the festival pages share: the screen-height factor of their layouts,
// the date lines of their activity windows, delayed calls that end with their
// object, and showing an item list in the gain popup.
#include <functional>
#include <string>
#include <vector>

#include "core/language_util.h"
#include "engine/game_object.h"
#include "props/module_props.pb.h"

namespace festival {

// (fitted screen height - 960) / 176, clamped to 0..1: 0 on the 960-unit
// design height, 1 on an 1136-unit screen and taller.
float HeightFactor(engine::GameObject* go);

// A time of the server (seconds since 1970) as a local date in the pattern
// named by `patternKey`.
std::string DateText(int64_t seconds, const std::string& patternKey);

// Calls `fn` after `seconds` of game time unless `go` is gone by then.
void After(engine::GameObject* go, float seconds, std::function<void()> fn);

// A tip shown at once at `localPos`, or faded out over 0.3 s and then hidden.
void FadeTip(engine::GameObject* tip, bool show, engine::Vector3 localPos = {});

// Opens the gain popup with `props`.
void ShowGain(const std::vector<module_props::PBPropsInfo>& props);

template <class Repeated>
std::vector<module_props::PBPropsInfo> Props(const Repeated& list) {
  return {list.begin(), list.end()};
}

// The text of `key` with {0} = n.
inline std::string Fmt(std::string_view key, int n) {
  return LanguageUtil::Get(key, std::vector<std::string>{std::to_string(n)});
}

// `go` shown or hidden; nothing when it is null.
inline void Show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

}  // namespace festival
