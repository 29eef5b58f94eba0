/*
 * Maps layer numbers to names through one table shared by the whole process and builds bit masks
 * from names. Lookups scan the table from layer 0, so a name given twice resolves to the lower
 * number.
 */
#include "engine/layer_mask.h"

#include <array>

#include "engine/debug.h"

namespace engine {
namespace {

constexpr int kFirstProjectLayer = 8;

std::array<std::string, LayerMask::kLayerCount> BuiltIn() {
  std::array<std::string, LayerMask::kLayerCount> names{};
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltIn();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so without this check an empty name would match the first
  // of them, layer 3.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[static_cast<size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < kFirstProjectLayer || layer >= kLayerCount) {
    Debug::LogError("layer " + std::to_string(layer) + " cannot be named; project layers are 8 to 31");
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (std::string_view n : names) {
    int layer = NameToLayer(n);
    // The unsigned 1 lets layer 31 use the top bit. Water and UI give 16 | 32 = 48.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

void LayerMask::ResetNames() { Names() = BuiltIn(); }

}  // namespace engine
