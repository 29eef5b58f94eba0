/*
 * Stores entries in insertion order and finds them by a linear scan. Lookups through contains and
 * getTypeOf report a missing key to the hook when one is set; removeValue stays silent. A copied
 * bundle has entries of its own, but objects held by shared_ptr are shared between both.
 */
#include "bundle/bundle.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>

namespace bundle_detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string out = status == 0 && name ? name : type.name();
  // __cxa_demangle allocates its result with malloc; on failure the pointer is null, which free
  // accepts.
  std::free(name);
  return out;
}

std::string FloatText(double value, bool single) {
  // Shortest text that reads back as the same value.
  char buf[64];
  // The float 0.1 reads back at 6 digits and gives "0.1"; 17 digits are enough for any finite
  // double.
  for (int precision = single ? 6 : 15; precision <= 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    double back = std::strtod(buf, nullptr);
    if (single ? static_cast<float>(back) == static_cast<float>(value) : back == value) break;
  }
  return buf;
}

}  // namespace bundle_detail

Bundle::Bundle(const Bundle& other) { *this = other; }

Bundle& Bundle::operator=(const Bundle& other) {
  if (this == &other) return *this;
  // Built aside, so a clone that throws leaves this bundle's entries as they were.
  std::vector<Entry> copy;
  copy.reserve(other.mDict.size());
  for (const auto& e : other.mDict) copy.push_back({e.key, e.holder->Clone()});
  mDict = std::move(copy);
  missedRead_ = other.missedRead_;
  return *this;
}

void Bundle::setMissedReadHook(MissedReadHook hook) {
  // An empty hook turns reporting off.
  missedRead_ = hook ? std::make_shared<const MissedReadHook>(std::move(hook)) : nullptr;
}

const Bundle::Entry* Bundle::Find(std::string_view key) const {
  for (const auto& e : mDict) {
    if (e.key == key) return &e;
  }
  return nullptr;
}

bool Bundle::contains(std::string_view key) const {
  if (Find(key)) return true;
  if (missedRead_) (*missedRead_)(key, Missed::Asked);
  return false;
}

const std::type_info* Bundle::getTypeOf(std::string_view key) const {
  const Entry* e = Find(key);
  if (e) return &e->holder->type();
  if (missedRead_) (*missedRead_)(key, Missed::Asked);
  return nullptr;
}

Bundle& Bundle::removeValue(std::string_view key) {
  for (auto it = mDict.begin(); it != mDict.end(); ++it) {
    if (it->key == key) {
      mDict.erase(it);
      // setValue removes a key before adding it, so one match is all there can be.
      break;
    }
  }
  return *this;
}

std::string Bundle::ToString() const {
  std::string out = "[Bundle] : {";
  bool first = true;
  for (const auto& e : mDict) {
    if (!first) out += ",";
    first = false;
    out += e.key + ":" + e.holder->Text();
  }
  return out + "}";
}
