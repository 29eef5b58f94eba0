#pragma once
// Setters and a tap handler for the parts a screen holds by reference and
// may lack: a missing part is skipped. In a namespace of their own, so that
// argument lookup from a label or an object does not find them.
#include <string>

#include "engine/game_object.h"
#include "engine/object.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"

namespace uikit::optional_parts {

inline void SetText(const engine::Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

inline void Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

// A tap on `go` runs `f`.
template <class F>
void OnClick(const engine::Ref<engine::GameObject>& go, F f) {
  if (go) UIEventListener::Get(go.get())->onClick = [f](engine::GameObject*) { f(); };
}

}  // namespace uikit::optional_parts
