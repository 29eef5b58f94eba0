#pragma once
// What the cards and photo downloads ask of the platform bridge: the folder
// of downloaded card data in its "file://" form, and the local head image of
// a role. Until the bridge installs its own, the card data folder is the
// documents folder and no local head image is found.
#include <memory>
#include <string>

class CardPlatform {
 public:
  virtual ~CardPlatform() = default;
  // "file://" + the folder downloaded card data (player photos) are kept in.
  virtual std::string getSDKCardDatapath();
  // The path of the local head image of `id` ("<server id>_<role id>"), or "".
  virtual std::string isExitFile(const std::string& id);
};

class CardServices {
 public:
  static CardPlatform& platform();
  // Null goes back to the default.
  static void SetPlatform(std::shared_ptr<CardPlatform> platform);
};
