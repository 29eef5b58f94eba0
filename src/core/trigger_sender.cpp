/*
 * Posts a tutorial trigger on the message bus, writing its kind into the caller's own bundle when
 * one is given.
 */
#include "core/trigger_sender.h"

#include "core/msg_id.h"
#include "core/msg_manager.h"

void TriggerSender::SendTrigger(eGuideTrigger value, BundlePtr bundle, float delay) {
  if (!bundle) bundle = std::make_shared<Bundle>();
  // Enumerations travel in bundles as int32.
  bundle->setValue("trigger", static_cast<int32_t>(value));
  // Zero and negative delays fail this test too and take the immediate call.
  if (delay > kNoDelay) {
    MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, bundle, delay);
  } else {
    MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, bundle);
  }
}
