#pragma once
// The shapes most handlers take: post a bus event with the message in a
// bundle, post a bare event, or open a screen with the message in a bundle.
#include <memory>
#include <string>

#include "bundle/bundle.h"
#include "core/msg_manager.h"
#include "handlers/handler_services.h"
#include "player/model/gain_props_request.h"

namespace handlers {

inline void Post(int msgID, const BundlePtr& bundle = nullptr) { MsgManager::Instance().SendMsg(msgID, bundle); }

template <class T>
BundlePtr BundleWith(const std::string& key, const std::shared_ptr<T>& message) {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue(key, message);
  return bundle;
}

template <class T>
void Forward(int msgID, const std::string& key, const std::shared_ptr<T>& message) {
  Post(msgID, BundleWith(key, message));
}

template <class T>
void Popup(const std::string& path, const std::string& key, const std::shared_ptr<T>& message) {
  HandlerServices::ui().ShowPopup(path, BundleWith(key, message));
}

template <class T>
void Panel(const std::string& path, const std::string& key, const std::shared_ptr<T>& message) {
  HandlerServices::ui().ChangePanel(path, BundleWith(key, message));
}

// The gain popup.
inline void ShowGainProps(const GainPropsRequest& request) {
  request.ShowOn(HandlerServices::ui());
}

// The gain popup with a list of items.
template <class List>
void ShowGainProps(const List& props) {
  ShowGainProps(GainPropsRequest::Of(props));
}

}  // namespace handlers
