/*
 * Turns the attack table's text asset into the `AttackConfig` that the object owns, with the
 * constructor doing the loading at the path `AssetFile` builds. The folder override is shared by
 * the whole process, so `SetAssetRoot` has to run before an object is constructed.
 */
#include "debug/tests/f_attack_config.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "config/text_table.h"
#include "engine/application.h"

namespace {

// A function-local static is built on first use, so the order of static initialisation does not
// matter.
std::string& AssetRoot() {
  static std::string root;
  return root;
}

}  // namespace

void FAttackConfig::SetAssetRoot(std::string folder) { AssetRoot() = std::move(folder); }

std::string FAttackConfig::AssetFile() {
  const std::string& root = AssetRoot().empty() ? engine::Application::dataPath() : AssetRoot();
  return root + "/" + kAssetPath;
}

FAttackConfig::FAttackConfig() {
  const std::string path = AssetFile();
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("no text asset at " + std::string(kAssetPath));
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::optional<ProtoFile> file = ReadProtoFile(bytes.str());
  if (!file) throw std::runtime_error(std::string("the attack table has no header line: ") + kAssetPath);
  ac = std::make_unique<AttackConfig>(*file);
}
