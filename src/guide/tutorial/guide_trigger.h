#pragma once
// The kinds of tutorial trigger. A trigger travels on the bus as GUIDE_TRIGGER
// with its kind under "trigger"; guide rows name the kind they wait for.
#include <cstdint>
#include <string_view>

#include "bundle/bundle.h"
#include "core/trigger_sender.h"

// The kinds are the core's `eGuideTrigger` (core/trigger_sender.h), which
// every feature sends through `TriggerSender`.

namespace guide_bundle {

// An integer value of a trigger bundle, whether the sender stored it as an
// int, a wider or narrower integer or the trigger enumeration. False when the
// key is absent or holds something else.
bool ReadInt(const BundlePtr& bundle, std::string_view key, int32_t& out);
bool ReadInt(const Bundle* bundle, std::string_view key, int32_t& out);

}  // namespace guide_bundle
