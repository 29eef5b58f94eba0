/*
 * Converts one error row from protobuf on its first request and serves it from mConfigs
 * afterwards.
 */
#include "config/error_config.h"

#include "config/db_proto_manager.h"
#include "config/wrapper_registry.h"
#include "config_rows/error_config.pb.h"

REGISTER_CONFIG_WRAPPER(ErrorConfig, 9);

const ErrorConfigData* ErrorConfig::getErrorConfigData(int errorCode) {
  auto it = mConfigs.find(errorCode);
  if (it != mConfigs.end()) return &it->second;
  std::unique_ptr<config::error_config> row =
      DBProtoManager::Instance().GetConfigItem<config::error_config>(ConfigFile::error_config, errorCode);
  if (!row) return nullptr;
  // Inserted only after the row is found, so misses leave no blank entry. Rehashing does not move
  // elements, so pointers returned earlier stay valid.
  ErrorConfigData& data = mConfigs[errorCode];
  data.errorCode = row->errorcode();
  data.alertType = static_cast<ErrorAlertType>(row->alerttype());
  data.title = row->title();
  data.content = row->content();
  return &data;
}
