#pragma once
// Tokens (keepsakes): per token and level the attributes it grants, and per
// token its level limit and what upgrading consumes.
#include <cstdint>
#include <map>
#include <utility>
#include <unordered_map>
#include <vector>

#include "config/proto_manager.h"
#include "config/tables/equip.h"
#include "config_rows/token_config.pb.h"
#include "config_rows/token_define_config.pb.h"

class TokenConfig : public BaseProtoData {
 public:
  const config::token_config* getTokenConfig(int tokenId, int tokenLevel);
  // The attributes of a token level with a value above 0; empty for a token
  // level without a row.
  std::vector<AttrPair> getPropety(int tokenId, int tokenLevel);

 private:
  std::map<std::pair<int32_t, int32_t>, config::token_config> mConfigs;
};

class TokenDefineConfig : public BaseProtoData {
 public:
  const config::token_define_config* getTokenDefineConfig(int tokenId);

 private:
  std::unordered_map<int32_t, config::token_define_config> mConfigs;
};
