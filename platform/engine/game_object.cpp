#include "engine/game_object.h"

#include <mutex>
#include <set>

#include "engine/behaviour.h"
#include "engine/debug.h"
#include "engine/drawn_changes.h"
#include "engine/scratch_list.h"
#include "engine/world.h"

namespace engine {

const std::string* GameObject::Untagged() {
  static const std::string* untagged = new std::string("Untagged");
  return untagged;
}

void GameObject::set_name(std::string name) {
  if (name == name_) return;
  name_ = std::move(name);
  MarkDrawnChange(this);
}

const std::string* GameObject::InternTag(std::string tag) {
  if (tag == *Untagged()) return Untagged();
  // Prefabs may be built off the main thread. The set's nodes never move, and live for the process.
  static std::mutex lock;
  static auto* tags = new std::set<std::string>();
  std::lock_guard<std::mutex> hold(lock);
  return &*tags->insert(std::move(tag)).first;
}

static_assert(sizeof(GameObject) + sizeof(detail::Liveness) < 0x10000, "a part's record says how far it lies in 16 bits");

// Out of line, as Object's: inlined, the compiler pairs them with the global operators inside.
[[gnu::noinline]] void* GameObject::operator new(std::size_t size) { return NewWithPart(size, sizeof(Transform)); }
[[gnu::noinline]] void GameObject::operator delete(void* p) { Object::operator delete(p); }

GameObject::GameObject(std::string name, size_t components) : name_(std::move(name)) {
  components_.reserve(components);
  // In this object's block (see operator new); deleted as any component, which lets the block go.
  std::unique_ptr<Transform> t(new (PartPlace(this, sizeof(GameObject), sizeof(Transform))) Transform());
  transform_ = t.get();
  t->owner_ = this;
  // Numbered as added components are: lookups by type that meet it (every object's
  // first component) then skip dynamic_cast, which fails on it for almost every type asked.
  t->type_number_ = Component::TypeNumber<Transform>();
  components_.push_back(std::move(t));
}

GameObject::GameObject(const GameObject& other) : GameObject(other.name(), other.components_.size()) {
  active_self_ = other.active_self_;
  layer_ = other.layer_;
  tag_ = other.tag_;
}

GameObject::~GameObject() {
  // Children and components go first, while this object still exists. Components read as
  // gone before the first is freed, so no lookup meets one half torn down.
  children_.clear();
  for (auto& c : components_) c->MarkDead();
  components_.clear();
  NoteHierarchyChange();
}

GameObject* GameObject::Create(std::string name) {
  World& world = World::Instance();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  go->asset_ = world.building_asset();
  GameObject* raw = world.AddRoot(std::move(go));
  world.RefreshActive(raw);
  return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  if (!parent) return Create(std::move(name));
  GameObject* p = parent->gameObject();
  std::unique_ptr<GameObject> go(new GameObject(std::move(name)));
  go->asset_ = p->asset_;
  go->parent_ = p;
  GameObject* raw = go.get();
  p->children_.push_back(std::move(go));
  MarkChildrenChange(p);
  World::Instance().RefreshActive(raw);
  return raw;
}

namespace {
GameObject* FindByName(const std::vector<std::unique_ptr<GameObject>>& list, std::string_view name) {
  for (const auto& g : list) {
    if (!g->activeInHierarchy()) continue;
    if (g->name() == name) return g.get();
    if (GameObject* found = FindByName(g->children(), name)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* GameObject::Find(std::string_view name) {
  const auto& roots = World::Instance().roots();
  if (name.find('/') == std::string_view::npos) return FindByName(roots, name);
  if (name.front() == '/') name.remove_prefix(1);
  size_t slash = name.find('/');
  std::string_view first = name.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
  for (const auto& g : roots) {
    if (g->name() != first) continue;
    Transform* t = rest.empty() ? g->transform() : g->transform()->Find(rest);
    if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
  }
  return nullptr;
}

const std::vector<std::unique_ptr<GameObject>>& GameObject::SceneRoots() { return World::Instance().roots(); }

void GameObject::set_layer(int layer) {
  if (layer == layer_) return;
  layer_ = static_cast<int16_t>(layer);
  NoteDrawnChange(this);
}

void GameObject::SetLayerRecursively(int layer) {
  set_layer(layer);
  for (const auto& child : children_) child->SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  World::Instance().RefreshActive(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c, Component::CloneFn clone, uint8_t phases, int type) {
  Component* raw = c.get();
  raw->owner_ = this;
  raw->clone_ = clone;
  raw->type_number_ = type;
  components_.push_back(std::move(c));
  NoteHierarchyChange();
  MarkDrawnChange(this);
  auto* b = dynamic_cast<Behaviour*>(raw);
  raw->is_behaviour_ = b != nullptr;
  if (b) b->phases_ = phases;
  if (raw->ShapesLineage()) NoteLineageChangeBelow();
  if (b && !asset_) World::Instance().AttachBehaviour(b);
  return raw;
}

void GameObject::NoteLineageChangeBelow() {
  // Only the tree that changed: a row moved into a list leaves the rest of the screen's caches.
  for (const auto& c : components_)
    if (c->alive()) c->LineageChanged();
  for (const auto& child : children_)
    if (child->alive()) child->NoteLineageChangeBelow();
}

void GameObject::CollectComponents(std::vector<Component*>& out, bool include_inactive) const {
  if (!include_inactive && !active_in_hierarchy_) return;
  for (const auto& c : components_)
    if (c->alive()) out.push_back(c.get());
  for (const auto& child : children_) child->CollectComponents(out, include_inactive);
}

std::vector<Ref<Behaviour>> GameObject::MethodReceivers(std::string_view method) const {
  std::vector<Ref<Behaviour>> receivers;
  // Asked of every object a broadcast reaches: the class check is by type number, and a transform is never one.
  for (const auto& c : components_) {
    if (c.get() == transform_) continue;
    if (auto* b = c->As<Behaviour>(); b && b->alive() && b->HasMethod(method)) receivers.emplace_back(b);
  }
  return receivers;
}

bool GameObject::DeliverMessage(std::string_view method, const MessageArgument& arg) {
  std::vector<Ref<Behaviour>> receivers = MethodReceivers(method);
  for (auto& r : receivers) {
    if (!r) continue;
    try {
      r->CallMethod(method, arg);
    } catch (const std::exception& e) {
      Debug::LogException(e);
    }
  }
  return !receivers.empty();
}

namespace {
void NoReceiver(std::string_view method, SendMessageOptions options, bool any) {
  if (!any && options == SendMessageOptions::RequireReceiver)
    Debug::LogError("SendMessage " + std::string(method) + " has no receiver!");
}
}  // namespace

bool GameObject::SendMessage(std::string_view method, const MessageArgument& arg, SendMessageOptions options) {
  if (!alive() || !active_in_hierarchy_) return false;
  bool any = DeliverMessage(method, arg);
  NoReceiver(method, options, any);
  return any;
}

bool GameObject::BroadcastMessage(std::string_view method, const MessageArgument& arg, SendMessageOptions options) {
  if (!alive() || !active_in_hierarchy_) return false;
  // Lists kept from call to call (a closing popup's tree is walked whole, and growing lists
  // that large in its frame is most of the walk); never freed, so a broadcast from an exit
  // handler still has them.
  static auto* stack_pool = new ScratchPool<std::vector<const GameObject*>>;
  static auto* targets_pool = new ScratchPool<std::vector<Ref<GameObject>>>;
  Scratch lent_stack(*stack_pool);
  Scratch lent_targets(*targets_pool);
  std::vector<const GameObject*>& stack = lent_stack.list();
  std::vector<Ref<GameObject>>& targets = lent_targets.list();
  stack.push_back(this);
  while (!stack.empty()) {
    const GameObject* g = stack.back();
    stack.pop_back();
    if (!g->active_in_hierarchy_) continue;
    targets.emplace_back(g);
    for (auto it = g->children_.rbegin(); it != g->children_.rend(); ++it) stack.push_back(it->get());
  }
  bool any = false;
  for (auto& t : targets)
    if (t && t->active_in_hierarchy_) any = t->DeliverMessage(method, arg) || any;
  NoReceiver(method, options, any);
  return any;
}

bool GameObject::SendMessageUpwards(std::string_view method, const MessageArgument& arg, SendMessageOptions options) {
  if (!alive() || !active_in_hierarchy_) return false;
  std::vector<Ref<GameObject>> chain;
  for (GameObject* g = this; g; g = g->parent_) chain.emplace_back(g);
  bool any = false;
  for (auto& t : chain)
    if (t) any = t->DeliverMessage(method, arg) || any;
  NoReceiver(method, options, any);
  return any;
}

void GameObject::ScheduleDestroy(float delay) {
  if (World::Instance().RefusesDestroy(this)) return;
  if (delay <= 0) pending_destroy_ = true;
  World::Instance().ScheduleDestroy(this, delay);
}

void GameObject::DestroyNow() { World::Instance().DestroyImmediate(this); }

void GameObject::KeepOnLoad() {
  if (parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root GameObjects or components on root GameObjects.");
    return;
  }
  dont_destroy_on_load_ = true;
}

}  // namespace engine
