/*
 * Reads one integer from a trigger bundle by looking up the stored type first and then fetching
 * the value as exactly that type.
 */
#include "guide/tutorial/guide_trigger.h"

#include <cstdint>

namespace guide_bundle {

// On false, out keeps its old value, so a caller can set a default beforehand.
bool ReadInt(const Bundle* bundle, std::string_view key, int32_t& out) {
  if (!bundle) return false;
  const std::type_info* type = bundle->getTypeOf(key);
  if (!type) return false;
  if (*type == typeid(int32_t)) {
    out = bundle->getValue<int32_t>(key);
  } else if (*type == typeid(eGuideTrigger)) {
    out = static_cast<int32_t>(bundle->getValue<eGuideTrigger>(key));
  } else if (*type == typeid(int64_t)) {
    // Wider values are cut to 32 bits: 4294967301 comes out as 5.
    out = static_cast<int32_t>(bundle->getValue<int64_t>(key));
  } else if (*type == typeid(int16_t)) {
    out = bundle->getValue<int16_t>(key);
  } else if (*type == typeid(uint32_t)) {
    out = static_cast<int32_t>(bundle->getValue<uint32_t>(key));
  } else {
    return false;
  }
  return true;
}

bool ReadInt(const BundlePtr& bundle, std::string_view key, int32_t& out) { return ReadInt(bundle.get(), key, out); }

}  // namespace guide_bundle
