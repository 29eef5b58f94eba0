#include "look_keys.h"

#include <typeinfo>
#include <utility>

#include "engine/activity_version.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/drawn_changes.h"
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/renderer.h"
#include "engine/screen.h"
#include "engine/world.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_describe.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_changes.h"

namespace client {

bool LookGate::Due(LookKey& key) {
  if (taken_ && key == last_) return false;
  std::swap(key, last_);
  taken_ = true;
  return true;
}

void SpritesLookKey(const std::vector<engine::GameObject*>& roots, LookKey& key) {
  key.Clear();
  key.Put(engine::ActivityVersion());
  key.Put(engine::GameObject::hierarchyVersion());
  // Atlases only gain sprites, so a widget's other changes (texts, colours, sizes) find nothing new.
  key.Put(uikit::SpriteChangeCount());
  key.Put(uikit::FallbackAtlas());
  for (const engine::GameObject* root : roots) key.Put(root);
}

namespace {

void PutCameras(LookKey& key) {
  const uikit::UICamera* ui = uikit::UICamera::mainCamera();
  key.Put(ui ? ui->cachedCamera() : nullptr);
  for (const engine::Camera* c : uikit::CamerasInDrawingOrder()) {
    key.Put(c);
    key.Put(c->targetTexture.get());
    key.Put(c->cullingMask);
    key.Put(c->depth);
    key.Put(c->pixelRect());
    key.Put(c->projectionMatrix());
    key.Put(c->worldToCameraMatrix());
    // Which camera sees an object goes by the ancestors they share.
    for (const engine::Transform* t = c->transform(); t; t = t->parent()) key.Put(t);
  }
}

}  // namespace

void ScreenWideLookKey(const std::vector<engine::GameObject*>& roots, LookKey& key) {
  key.Clear();
  key.Put(engine::UnplacedDrawnChangeCount());
  key.Put(engine::World::Instance().TimedDestroysDue());
  key.Put(uikit::UnplacedWidgetChangeCount());
  key.Put(uikit::MaterialChangeCount());
  key.Put(uikit::FallbackAtlas());
  key.Put(engine::Screen::width());
  key.Put(engine::Screen::height());
  for (const engine::GameObject* root : roots) key.Put(root);
  PutCameras(key);
}

namespace {

// An object the look describes: what decides whether it shows, or is a tappable object that nothing draws.
// `box` and `w` are its first live box collider and widget.
void PutLooked(const engine::GameObject* go, const engine::BoxCollider* box, const uikit::UIWidget* w, LookKey& key) {
  key.PutText(go->name());
  key.Put(go->layer());
  key.Put(go->transform()->worldStamp());
  if (box) {
    key.Put(box->enabled);
    key.Put(box->center);
    key.Put(box->size);
  }
  if (const auto* r = go->GetComponent<engine::Renderer>()) {
    key.Put(r->enabled());
    const engine::Mesh* mesh = engine::DrawnMesh(*go);
    key.Put(mesh);
    key.Put(mesh ? mesh->vertexCount() : -1);
  }
  if (w) {
    key.Put(w->enabled());
    key.Put(w->panel());
    key.Put(w->isVisible());
  }
}

// The walk the look makes: down to the tappable objects, then all that is live below them.
void PutScene(const engine::GameObject* go, const engine::World& world, bool below, LookKey& key) {
  key.Put(go);
  const bool live = go->activeInHierarchy() && !world.DueForDestroy(go);
  key.Put(live);
  if (!live) return;
  key.Put(go->components().size());
  for (const auto& owned : go->components()) {
    const engine::Component& c = *owned;
    key.Put(c.alive() ? &c : nullptr);
    key.Put(&typeid(c));
  }
  // (each asked once: a tappable object's own are what it is described by)
  const auto* box = go->GetComponent<engine::BoxCollider>();
  const auto* widget = below || box ? go->GetComponent<uikit::UIWidget>() : nullptr;
  below = below || (box && !widget);
  // Paths run from the root: the names above a tappable object count too.
  if (below) PutLooked(go, box, widget, key);
  else key.PutText(go->name());
  key.Put(go->children().size());
  for (const auto& child : go->children()) PutScene(child.get(), world, below, key);
}

}  // namespace

void ModelsLookKey(const std::vector<engine::GameObject*>& scenes, LookKey& key) {
  key.Clear();
  PutCameras(key);
  const engine::World& world = engine::World::Instance();
  for (const engine::GameObject* scene : scenes) PutScene(scene, world, false, key);
}

}  // namespace client
