/*
 * Builds the start-up object and hands it the text table, falling back to the shipped one.
 */
#include "startup/startup_scene.h"

#include <string>
#include <utility>

#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/resources.h"
#include "startup/main.h"

namespace startup_scene {

Main* Open(engine::Ref<engine::TextAsset> texts) {
  if (!texts) texts = engine::Resources::Load<engine::TextAsset>(kTextTable);
  // Logging does not stop the opening: the object is still created, and the lookup below reports
  // whether Main stayed on it.
  if (!texts) engine::Debug::LogError(std::string("no text table at Resources/") + kTextTable);
  engine::GameObject* go = engine::GameObject::Create(kMainObject);
  go->AddComponent<Main>(std::move(texts));
  Main* main = go->GetComponent<Main>();
  if (!main) engine::Debug::LogError("the start-up object did not wake");
  return main;
}

}  // namespace startup_scene
