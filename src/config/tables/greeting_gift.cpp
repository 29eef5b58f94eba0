/*
 * Loads the two greeting gift tables in the constructors and answers later questions from memory.
 * Each gift row is split into three lists, one per target, which therefore run in parallel and
 * repeat the row's level and experience.
 */
#include "config/tables/greeting_gift.h"

#include <string>

#include "config/config_log.h"
#include "config/wrapper_registry.h"
#include "config/wrapper_support.h"

REGISTER_CONFIG_WRAPPER_APART(QingAnGiftConfig, 46);
REGISTER_CONFIG_WRAPPER_APART(QinganSpecialConfig, 48);

namespace {

QingAnGiftData Gift(const config::qingan_gift_config& row, const google::protobuf::RepeatedField<int32_t>& list,
                    const char* column) {
  // A short list is reported but still gives a gift, so the three lists stay equally long. Numbers
  // past the third are not looked at.
  if (list.size() < 3) {
    config_log::Warning("qingan_gift_config level " + std::to_string(row.qinganlevel()) + ": " + column + " has " +
                        std::to_string(list.size()) + " of its 3 numbers");
  }
  QingAnGiftData data;
  data.Level = row.qinganlevel();
  // The table's order is item, type, number, while the class declares ItemNum before ItemType.
  data.ItemId = wrapper_support::At(list, 0);
  data.ItemType = wrapper_support::At(list, 1);
  data.ItemNum = wrapper_support::At(list, 2);
  data.exp = row.exp();
  return data;
}

}  // namespace

QingAnGiftConfig::QingAnGiftConfig() {
  std::vector<QingAnGiftData> first, second, third;
  if (auto rows = wrapper_support::TryReadWholeTable<config::qingan_gift_config>(ConfigFile::qingan_gift_config)) {
    for (const auto& row : *rows) {
      first.push_back(Gift(row, row.miravel(), "Miravel"));
      second.push_back(Gift(row, row.huafei(), "HuaFei"));
      third.push_back(Gift(row, row.huanghou(), "HuangHou"));
    }
  }
  // The three keys are set even when the table could not be read. The experience methods rely on
  // it, since map::at throws for a missing key.
  mConfigs[1] = std::move(first);
  mConfigs[2] = std::move(second);
  mConfigs[3] = std::move(third);
}

const std::vector<QingAnGiftData>* QingAnGiftConfig::getQingAnConfigData(int targetId) const {
  return wrapper_support::Find(mConfigs, targetId);
}

int QingAnGiftConfig::getQingAnExp(int level) const {
  for (const QingAnGiftData& data : mConfigs.at(1))
    if (data.Level == level) return data.exp;
  return 0;
}

int QingAnGiftConfig::getQingAnMaxExp(int level) const {
  int sum = 0;
  for (const QingAnGiftData& data : mConfigs.at(1))
    if (data.Level <= level) sum += data.exp;
  return sum;
}

QinganSpecialConfig::QinganSpecialConfig() {
  auto rows = wrapper_support::TryReadWholeTable<config::qingan_special_config>(ConfigFile::qingan_special_config);
  if (!rows) return;
  for (const auto& row : *rows) mConfigs.emplace(row.itemid(), QinganSpecialData{row.itemid(), row.targetid()});
}

std::vector<QinganSpecialData> QinganSpecialConfig::getGiftDatasById(int targeId) const {
  // Hands back copies, so the caller may change them without touching the table.
  return wrapper_support::SelectCopies(mConfigs, [targeId](const QinganSpecialData& d) { return d.targetId == targeId; });
}
