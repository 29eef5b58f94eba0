#pragma once
// The few shapes every guild screen uses: the request class when the network
// is there, the reply a bus event carries under "res" and a short toast of a
// text key.
#include <functional>
#include <memory>

#include "bundle/bundle.h"
#include "core/language_util.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "ui/overlay/toasts.h"

namespace guild_shapes {

inline NetGameRequest* Requests() { return NetManager::isInstance() ? &NetManager::Instance().GameRequest() : nullptr; }

template <class T>
std::shared_ptr<T> Res(const BundlePtr& bundle) {
  return bundle && bundle->contains("res") ? bundle->getValue<std::shared_ptr<T>>("res") : nullptr;
}


}  // namespace guild_shapes
