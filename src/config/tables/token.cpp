#include "config/tables/token.h"

#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER(TokenConfig, 71);
REGISTER_CONFIG_WRAPPER(TokenDefineConfig, 87);


const config::token_config* TokenConfig::getTokenConfig(int tokenId, int tokenLevel) {
  return wrapper_support::ReadCached<config::token_config>(mConfigs, ConfigFile::token_config,
                                                          std::make_pair(tokenId, tokenLevel),
                                                          &wrapper_support::MoveRow<config::token_config>);
}

std::vector<AttrPair> TokenConfig::getPropety(int tokenId, int tokenLevel) {
  std::vector<AttrPair> pairs;
  const config::token_config* row = getTokenConfig(tokenId, tokenLevel);
  if (!row) return pairs;
  if (row->value1() > 0) pairs.emplace_back(row->type1(), row->value1());
  if (row->value2() > 0) pairs.emplace_back(row->type2(), row->value2());
  return pairs;
}

const config::token_define_config* TokenDefineConfig::getTokenDefineConfig(int tokenId) {
  return wrapper_support::ReadCached<config::token_define_config>(
      mConfigs, ConfigFile::token_define_config, tokenId, &wrapper_support::MoveRow<config::token_define_config>);
}
