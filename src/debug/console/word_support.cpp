/*
 * Carries out the helpers the command words share: screens open through the panel manager, events
 * go out through the message manager, and bags start empty.
 */
#include "debug/console/word_support.h"

#include "core/msg_manager.h"
#include "ui/panel_manager.h"

namespace debug_words {

void Popup(const std::string& path, const BundlePtr& bundle) { PanelManager::Instance().ShowPopup(path, bundle); }
void Panel(const std::string& path, const BundlePtr& bundle) { PanelManager::Instance().ChangePanel(path, bundle); }
void Post(int msgId, const BundlePtr& bundle) { MsgManager::Instance().SendMsg(msgId, bundle); }
BundlePtr Bag() { return std::make_shared<Bundle>(); }

}  // namespace debug_words
