#pragma once
// Callers waiting for one picture of a runtime atlas, by key. Each asks for
// one of the atlas's two materials; all are answered together, in the order
// they asked, once the picture is in the atlas. A caller that throws is
// logged and the others are still answered.
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/debug.h"
#include "engine/material.h"
#include "engine/math.h"
#include "engine/texture.h"

// Which of an atlas's materials a caller wants.
enum class eShaderType { TransparentColored = 0, Transparent = 1 };

using TextureLoadedHandler = std::function<void(engine::Material* mat, engine::Rect uv)>;

// A picture asked for by path, at its own size or at width x height.
struct AtlasLoadParam {
  std::string path;
  int width = -1;
  int height = -1;
  bool resize() const { return width > 0 && height > 0; }
  // The path, or path + "_" + width + "x" + height when resized ("a.png_128x64").
  std::string key() const {
    std::string out;
    KeyOf(path, width, height, out);
    return out;
  }
  // The same key written over `out`, which keeps its room: a lookup by a kept string allocates nothing.
  static void KeyOf(const std::string& path, int width, int height, std::string& out) {
    out.assign(path);
    if (width <= 0 || height <= 0) return;
    out += '_';
    out += std::to_string(width);
    out += 'x';
    out += std::to_string(height);
  }
};

struct AtlasLoadedHandler {
  TextureLoadedHandler handler;
  eShaderType type = eShaderType::TransparentColored;
};

class AtlasWaiting {
 public:
  bool waiting(const std::string& key) const { return lists_.count(key) != 0; }
  // Joins the callers of a key under way; no handler joins nothing.
  void Join(const std::string& key, AtlasLoadedHandler h) {
    if (h.handler) lists_[key].push_back(std::move(h));
  }
  // Starts the list of a key (with the handler when there is one).
  void Start(const std::string& key, AtlasLoadedHandler h) {
    auto& list = lists_[key];
    if (h.handler) list.push_back(std::move(h));
  }
  // Removes the key's list and answers it: `transparent` for Transparent
  // callers, `colored` for the others.
  void Answer(const std::string& key, engine::Material* colored, engine::Material* transparent, engine::Rect uv) {
    auto it = lists_.find(key);
    if (it == lists_.end()) return;
    std::vector<AtlasLoadedHandler> list = std::move(it->second);
    lists_.erase(it);
    for (const AtlasLoadedHandler& h : list) Call(h, colored, transparent, uv);
  }
  static void Call(const AtlasLoadedHandler& h, engine::Material* colored, engine::Material* transparent,
                   engine::Rect uv) {
    try {
      h.handler(h.type == eShaderType::Transparent ? transparent : colored, uv);
    } catch (const std::exception& e) {
      engine::Debug::LogError(std::string(e.what()) + "\n  in an atlas picture's callback");
    }
  }
  // The end of a load for `param`: the picture is placed (by `place`, which
  // gives its rectangle) and freed, and the key's callers are answered with
  // the materials as they are then. A missing picture answers the whole
  // rectangle; a picture that cannot be placed (it throws) is logged and
  // answered the same way. Nothing is placed when nobody waits any more.
  void Complete(engine::Texture2D* tex, const AtlasLoadParam& param,
                const std::function<engine::Rect(engine::Texture2D& tex)>& place,
                const engine::Ref<engine::Material>& colored, const engine::Ref<engine::Material>& transparent);
  void Clear() { lists_.clear(); }
  int keys() const { return static_cast<int>(lists_.size()); }

 private:
  std::map<std::string, std::vector<AtlasLoadedHandler>> lists_;
};
