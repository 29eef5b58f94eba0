/*
 * Creates a game object that carries the start-up behaviour, whose Start logs the two folder
 * strings given when the component was added.
 */
#include "startup.h"

#include "engine/debug.h"
#include "engine/game_object.h"

namespace client {

void ClientStartup::Start() {
  engine::Debug::Log("client: started (data " + data_ + ", documents " + documents_ + ")");
}

ClientStartup* CreateStartupObject(const std::string& data, const std::string& documents) {
  engine::GameObject* go = engine::GameObject::Create("ClientStartup");
  return go->AddComponent<ClientStartup>(data, documents);
}

}  // namespace client
