#pragma once
// What the command words share: opening screens with prepared bags, posting
// bus events and reaching config tables that must be there.
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <typeinfo>

#include "bundle/bundle.h"
#include "config/proto_manager.h"

namespace debug_words {

void Popup(const std::string& path, const BundlePtr& bundle = nullptr);
void Panel(const std::string& path, const BundlePtr& bundle = nullptr);
void Post(int msgId, const BundlePtr& bundle = nullptr);
BundlePtr Bag();
template <class T>
BundlePtr With(std::string_view key, T&& value) {
  BundlePtr b = Bag();
  b->setValue(key, std::forward<T>(value));
  return b;
}

// The registered wrapper; a missing table stops the word.
template <class T>
T& Table() {
  if (T* table = ProtoManager::Instance().getProto<T>()) return *table;
  throw std::runtime_error(std::string("config table not loaded: ") + typeid(T).name());
}

}  // namespace debug_words
