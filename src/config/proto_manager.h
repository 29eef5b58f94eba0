#pragma once
// The registry of config table wrappers, fetched by class:
// ProtoManager::Instance().getProto<ErrorConfig>(). It also holds the lines of
// the fight template file.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/singleton.h"

class ProtoFile;
class ProtoScriptableBase;

// Base of every table wrapper. A wrapper is always found by its class and
// never called through this base.
class BaseProtoData {
 public:
  BaseProtoData() = default;
  // Wrappers of the older text tables are made from the parsed table or from
  // an asset naming one; the base itself keeps nothing of either.
  explicit BaseProtoData(const ProtoFile& /*file*/) {}
  explicit BaseProtoData(const ProtoScriptableBase& /*asset*/) {}
  virtual ~BaseProtoData() = default;
  BaseProtoData(const BaseProtoData&) = delete;
  BaseProtoData& operator=(const BaseProtoData&) = delete;

  // The integer written in decimal in `strValue`, or 0 when it is not one.
  static int ParseInt(std::string_view strValue);
};

// The fallback of wrappers that answer a missing key with some other row: the
// value of the map's first entry in its enumeration order, or V's empty value.
template <class K, class V>
struct DefaultConfigData {
  template <class Map>
  static V Get(const Map& dic) {
    if (dic.begin() == dic.end()) return V{};
    return dic.begin()->second;
  }
};

class ProtoManager : public Singleton<ProtoManager> {
 public:
  // The registered wrapper of class T, or null.
  template <class T>
  T* getProto() const {
    auto it = mProtos.find(std::type_index(typeid(T)));
    return it == mProtos.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Registers `proto` as the wrapper of class T. An already registered wrapper
  // is kept (false) unless `force`, when it is replaced. True when `proto` was
  // registered.
  template <class T>
  bool setProto(std::unique_ptr<T> proto, bool force) {
    auto key = std::type_index(typeid(T));
    auto it = mProtos.find(key);
    if (it != mProtos.end()) {
      if (!force) return false;
      mProtos.erase(it);
    }
    mProtos.emplace(key, std::move(proto));
    return true;
  }

  size_t protoCount() const { return mProtos.size(); }

  // The fight template lines, or null before they are loaded (or when the file is missing).
  const std::vector<std::string>* getFightConfigs() const { return mFights ? &*mFights : nullptr; }
  void setFightConfigs(std::vector<std::string> fights) { mFights = std::move(fights); }

 private:
  std::unordered_map<std::type_index, std::unique_ptr<BaseProtoData>> mProtos;
  std::optional<std::vector<std::string>> mFights;
};
