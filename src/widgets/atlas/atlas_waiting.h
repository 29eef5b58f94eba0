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

// Which of an atlas's materials a caller wants.
enum class eShaderType { TransparentColored = 0, Transparent = 1 };

using TextureLoadedHandler = std::function<void(engine::Material* mat, engine::Rect uv)>;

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
  void Clear() { lists_.clear(); }
  int keys() const { return static_cast<int>(lists_.size()); }

 private:
  std::map<std::string, std::vector<AtlasLoadedHandler>> lists_;
};
