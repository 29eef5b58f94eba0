#pragma once
// What the inventory and player screens reach in subsystems above them; quiet
// defaults until start-up installs the real ones.
#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"

class InventoryFeatures {
 public:
  virtual ~InventoryFeatures() = default;
  // The scene effect `effectId` under `parent`; null when none was made.
  virtual engine::GameObject* ShowSceneEffect(int /*effectId*/, engine::Transform* /*parent*/) { return nullptr; }
  // The guqin score screen; logged until that screen exists.
  virtual void ShowQinpuPanel();
  // The hero orientation widget on `go` shows hero `heroId`'s orientation; nothing until it exists.
  virtual void ShowHeroOrient(engine::GameObject* /*go*/, int /*heroId*/) {}
};

// The platform edition's buttons of the settings popup; by default the
// platform bridge when it exists.
class PlayerEdition {
 public:
  virtual ~PlayerEdition() = default;
  virtual bool isTaiwanSpecial();
  virtual bool hasUserCenter();
  virtual void enterGuanWang();
  virtual void enterFBUrl();
  virtual void onBindAccount();
  virtual void enterUserCenter();
  // The role's photo: choose and upload it under `id`, or delete it; `done` gets the platform's answer.
  virtual void selectHeroPhoto(const std::string& id, std::function<void(const std::string&)> done,
                               const std::string& imageUrl);
  virtual void deleteHeroPhoto(const std::string& id, std::function<void(const std::string&)> done);
};

namespace InventoryServices {
InventoryFeatures& features();
void SetFeatures(std::shared_ptr<InventoryFeatures> features);
PlayerEdition& edition();
void SetEdition(std::shared_ptr<PlayerEdition> edition);
void Reset();
}  // namespace InventoryServices
