#pragma once
// Named game values, loading tips, panel backgrounds and the login screen's
// list of icons to warm up.
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"

namespace config {
class loadingtips_config;
}

class GameConfig : public BaseProtoData {
 public:
  // The value named `key` as decimal text, or "" when there is no such row.
  std::string getGameValue(const std::string& key);

 private:
  std::unordered_map<std::string, std::string> mConfigs;
};

// A set of bits: a tip belongs to every kind whose bit it holds.
enum class LoadingTipType : int32_t { Tips = 1, Motto = 2 };
constexpr LoadingTipType operator|(LoadingTipType a, LoadingTipType b) {
  return static_cast<LoadingTipType>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

class LoadingTipData {
 public:
  LoadingTipType tipType = LoadingTipType::Tips;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  std::string content;
  std::string sign;
};

class LoadingTipConfig : public BaseProtoData {
 public:
  LoadingTipConfig();
  static LoadingTipData transitionClass(const config::loadingtips_config& lc);
  // A random tip among those of the kinds in `type` that fit `level`, or null.
  const LoadingTipData* getTip(LoadingTipType type, int level) const;
  const std::vector<LoadingTipData>& tips() const { return mConfigs; }

 private:
  std::vector<LoadingTipData> mConfigs;
};

class BackgroundTexConfig : public BaseProtoData {
 public:
  // The texture path of a background, or "" when there is no such row.
  std::string GetTexPath(int id);

 private:
  std::unordered_map<int32_t, std::string> mConfigs;
};

// The icon names of the preload table in index order; the table can be read
// once per run (a later read gives nothing and the reader warns).
std::optional<std::vector<std::string>> ReadIconPreloadList();
