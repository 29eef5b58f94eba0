#include "ui/framework_services.h"

#include "engine/transform.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/item_tips.h"
#include "ui/ui_hooks.h"

namespace FrameworkServices {

void Install() {
  UIHooks::Get().initTipRoot = [](engine::Transform* root) { TipManager::Instance().InitTrans(root); };
  // The banner managers take the panel manager's broadcasts from here on.
  BroadcastManagers::Install();
}

}  // namespace FrameworkServices
