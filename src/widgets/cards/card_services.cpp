/*
 * Keeps one shared platform bridge for the cards and makes the default on demand.
 */
#include "widgets/cards/card_services.h"

#include "engine/application.h"

namespace {

std::shared_ptr<CardPlatform>& Installed() {
  static std::shared_ptr<CardPlatform> platform;
  return platform;
}

}  // namespace

std::string CardPlatform::getSDKCardDatapath() { return "file://" + engine::Application::persistentDataPath(); }

std::string CardPlatform::isExitFile(const std::string&) { return {}; }

CardPlatform& CardServices::platform() {
  auto& p = Installed();
  // Null means first use or a reset through SetPlatform, so the dereference below has an object.
  if (!p) p = std::make_shared<CardPlatform>();
  return *p;
}

void CardServices::SetPlatform(std::shared_ptr<CardPlatform> platform) { Installed() = std::move(platform); }
