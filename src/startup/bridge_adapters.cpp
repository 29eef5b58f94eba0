/*
 * Lets the login handlers and the player state use the platform bridge whether or not it exists.
 * Each method looks the bridge up anew and keeps no pointer to it, so it may appear or go between
 * two calls.
 */
#include "startup/bridge_adapters.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "login/bridge/platform_interface.h"
#include "handlers/handler_services.h"
#include "startup/handler_text/handler_text_services.h"
#include "player/player_services.h"
#include "core/textutil/cs_number.h"

namespace bridge_adapters {
namespace {

class LoginOnBridge final : public LoginBridge {
 public:
  bool roleInited() override {
    PlatFormInterface* b = PlatFormInterface::Existing();
    // Without a bridge the role counts as inited.
    return !b || b->roleInited;
  }
  void createRoleStatistic() override {
    if (PlatFormInterface* b = PlatFormInterface::Existing()) b->createRoleStatistic();
  }
  void enterGameStatistic() override {
    if (PlatFormInterface* b = PlatFormInterface::Existing()) b->enterGameStatistic();
  }
  void setUser(const std::string& uname, const std::string& uid) override {
    if (PlatFormInterface* b = PlatFormInterface::Existing()) {
      // Without a bridge the user is dropped, not kept for later as the server id is.
      b->getUser().uname = uname;
      b->getUser().uid = uid;
    }
  }
  void setLoginHasRespond(bool responded) override {
    if (PlatFormInterface* b = PlatFormInterface::Existing()) b->loginHasRespond = responded;
  }
};

class ServerIdOnBridge final : public PlatformIdentity {
 public:
  std::string getServerId() override {
    PlatFormInterface* b = PlatFormInterface::Existing();
    return b ? b->getServerId() : kept_;
  }
  void setServerId(const std::string& serverId) override {
    // Kept whatever the text holds, so it can be read back while no bridge exists.
    kept_ = serverId;
    PlatFormInterface* b = PlatFormInterface::Existing();
    // The bridge takes a number: "1024" reaches it as 1024, while text that doesn't parse stays in
    // kept_ only.
    if (std::optional<int32_t> id = textutil::TryParseInt32(serverId); b && id) b->setServerId(*id);
  }

 private:
  std::string kept_;
};

}  // namespace

void Install() {
  HandlerServices::SetBridge(std::make_shared<LoginOnBridge>());
  HandlerTextServices::Install();
  PlayerServices::SetPlatform(std::make_shared<ServerIdOnBridge>());
}

}  // namespace bridge_adapters
