#pragma once
// The developer attack table, read from its text asset every time a test
// fight is prepared. The asset path names the developer's asset folder, which
// lies under the data folder here (`SetAssetRoot` for tests); an installation
// without the file cannot load the table.
#include <memory>
#include <string>

#include "config/tables/attack.h"

class FAttackConfig {
 public:
  static constexpr const char* kAssetPath = "Assets/Resources/configs/attack_config.txt";

  // Loads and parses the file. No file, no header line, a missing column, a
  // short row, a cell that is not a number or a repeated index throws: no
  // partial table is made.
  FAttackConfig();

  const AttackConfig& getAttackConfig() const { return *ac; }

  // The folder the asset path is read under ("" goes back to the data folder).
  static void SetAssetRoot(std::string folder);
  static std::string AssetFile();

 private:
  std::unique_ptr<AttackConfig> ac;
};
