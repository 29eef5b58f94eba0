/*
 * Builds small scene trees and checks what GameObject answers about them: components by type,
 * objects by name or path, active state, order among siblings, layers, tags and messages sent by
 * name. Several tests share the five-object tree of BuildTree, in which one object is inactive, so
 * that one call can show both the order of a walk and what it leaves out. Results are compared as
 * text: Marker carries a string to read back, and Listener appends each call to a vector the test
 * owns. Where an error is expected, the echo to standard error is switched off around the call and
 * the log is read through a LogCapture.
 */
#include "engine/game_object.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/recorder_test_support.h"

namespace engine {
namespace {

class Marker : public Behaviour {
 public:
  // The default argument is needed: GetOrAddComponent, and AddComponent for a type that requires a
  // Marker, construct one with no arguments.
  explicit Marker(std::string tag = {}) : tag(std::move(tag)) {}
  std::string tag;
};

class Panel : public Behaviour {};
// AddComponent goes through the tuple in order before it constructs the ScreenPanel, and adds only
// the types the object does not have yet.
class ScreenPanel : public Behaviour {
 public:
  using RequiredComponents = std::tuple<Panel, Marker>;
};

// The pointers own nothing: the scene owns root, and each other object is owned by its parent.
// They stay null in a test that does not call BuildTree.
class GameObjectTest : public test_util::PlayerTest {
 public:
  // root
  //   a         (Marker "a")
  //     a1      (inactive, Marker "a1")
  //   b         (Marker "b")
  //     b1      (Marker "b1")
  void BuildTree() {
    root = GameObject::Create("root");
    a = GameObject::Create("a", root->transform());
    a1 = GameObject::Create("a1", a->transform());
    b = GameObject::Create("b", root->transform());
    b1 = GameObject::Create("b1", b->transform());
    // The root gets no Marker, so a search down from it has to reach its children, and a search up
    // that ends at it finds nothing.
    for (GameObject* g : {a, a1, b, b1}) g->AddComponent<Marker>(g->name());
    a1->SetActive(false);
  }
  // Joins in the order given, with no comma before the first; an empty list gives an empty string.
  static std::string Tags(const std::vector<Marker*>& ms) {
    std::string out;
    for (auto* m : ms) out += (out.empty() ? "" : ",") + m->tag;
    return out;
  }
  GameObject *root = nullptr, *a = nullptr, *a1 = nullptr, *b = nullptr, *b1 = nullptr;
};

TEST_F(GameObjectTest, ComponentsInChildrenRootFirstThenDepthFirst) {
  BuildTree();
  EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>(true)), "a,a1,b,b1");
  // CollectComponents returns at once at an inactive object, so a1 drops out and the order of the
  // rest holds.
  EXPECT_EQ(Tags(root->GetComponentsInChildren<Marker>(false)), "a,b,b1");
  EXPECT_EQ(root->GetComponentInChildren<Marker>()->tag, "a");
  // The object asked is itself inactive, so the search ends before it looks at its own components.
  EXPECT_EQ(a1->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(a1->GetComponentInChildren<Marker>(true)->tag, "a1");
  // One Transform for each of the five objects: it is in the component list like any other
  // component.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 5u);
}

// A class beside Component, as an interface a behaviour also is.
struct Tagged {
  virtual ~Tagged() = default;
};
// Tagged is a second base, so a Tagged pointer may hold another address than the component's; the
// expectations below convert with static_cast before they compare.
class TaggedPanel : public Panel, public Tagged {};

// A lookup by type answers as a cast would, the first time and from what it found before:
// the type itself, its bases, a class beside Component, an unrelated one; and a copy as its original.
// An object and everything below it, inactive objects too, take the layer; its parent and a
// sibling keep theirs.
TEST_F(GameObjectTest, ALayerSetRecursivelyReachesEveryObjectBelow) {
  GameObject* root = GameObject::Create("root");
  GameObject* top = GameObject::Create("top", root->transform());
  GameObject* hidden = GameObject::Create("hidden", top->transform());
  hidden->SetActive(false);
  // Lies below an inactive object, so a walk that stopped at inactive ones would leave it on layer
  // 0.
  GameObject* deep = GameObject::Create("deep", hidden->transform());
  GameObject* sibling = GameObject::Create("sibling", root->transform());
  top->SetLayerRecursively(30);
  EXPECT_EQ(top->layer(), 30);
  EXPECT_EQ(hidden->layer(), 30);
  EXPECT_EQ(deep->layer(), 30);
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(sibling->layer(), 0);
}

TEST_F(GameObjectTest, LookupsByTypeAnswerAsACastWould) {
  GameObject* go = GameObject::Create("a");
  auto* panel = go->AddComponent<TaggedPanel>();
  auto* marker = go->AddComponent<Marker>("m");
  GameObject* copy = nullptr;
  // The first round asks the original only, as there is no copy yet. The second asks the original
  // again, now that its types have been looked up before, and then the copy.
  for (int round = 0; round < 2; ++round) {
    for (GameObject* g : {go, copy}) {
      if (!g) continue;
      SCOPED_TRACE(std::to_string(round) + " " + g->name());
      auto* p = g->GetComponent<TaggedPanel>();
      ASSERT_NE(p, nullptr);
      // Compares two truths: the original must give back the very panel added to it, and the copy
      // must give one of its own.
      EXPECT_EQ(g == go, p == panel);
      EXPECT_EQ(g->GetComponent<Panel>(), p);
      EXPECT_EQ(g->GetComponent<Behaviour>(), p);
      // Every component matches here, so the first in the list is returned, and that is the
      // Transform, added by the object's constructor.
      EXPECT_EQ(g->GetComponent<Component>(), g->transform());
      EXPECT_EQ(g->GetComponent<Tagged>(), static_cast<Tagged*>(p));
      EXPECT_EQ(g->GetComponent<Transform>(), g->transform());
      EXPECT_EQ(g->GetComponent<ScreenPanel>(), nullptr);
      EXPECT_EQ(g->GetComponent<Marker>()->tag, "m");
      EXPECT_EQ(g->GetComponents<Behaviour>().size(), 2u);
      EXPECT_EQ(g->GetComponentInChildren<Tagged>(), static_cast<Tagged*>(p));
    }
    if (!copy) copy = Instantiate(go);
  }
  EXPECT_EQ(go->GetComponent<Marker>(), marker);
  Object::DestroyImmediate(marker);
  EXPECT_EQ(go->GetComponent<Marker>(), nullptr) << "a destroyed component is not found";
}

TEST_F(GameObjectTest, FindObjectsOfTypeSearchesActiveSceneObjects) {
  BuildTree();
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Marker>("other");
  // Roots come in creation order and each is walked depth first, so everything under root precedes
  // other.
  EXPECT_EQ(Tags(FindObjectsOfType<Marker>()), "a,b,b1,other");
  EXPECT_EQ(FindObjectOfType<Marker>()->tag, "a");
  EXPECT_EQ(FindObjectOfType<ScreenPanel>(), nullptr);
}

TEST_F(GameObjectTest, ComponentInParentStartsWithItself) {
  BuildTree();
  EXPECT_EQ(b1->GetComponentInParent<Marker>()->tag, "b1");
  GameObject* plain = GameObject::Create("plain", b1->transform());
  EXPECT_EQ(plain->GetComponentInParent<Marker>()->tag, "b1");
  EXPECT_EQ(root->GetComponentInParent<Marker>(), nullptr);
  // a1 has a Marker of its own, but the walk passes over inactive objects and goes on to the
  // parent.
  EXPECT_EQ(a1->GetComponentInParent<Marker>()->tag, "a");  // the inactive one itself is skipped
  EXPECT_EQ(a1->GetComponentInParent<Marker>(true)->tag, "a1");
}

TEST_F(GameObjectTest, FindByNameAndPath) {
  BuildTree();
  struct Row {
    const char* query;
    // A pointer to a fixture member; null stands for a query that must find nothing.
    GameObject* GameObjectTest::*expected;
  } rows[] = {
      {"b1", &GameObjectTest::b1}, {"root", &GameObjectTest::root}, {"root/b/b1", &GameObjectTest::b1},
      {"/root/a", &GameObjectTest::a}, {"a1", nullptr},  // inactive
      {"root/a/a1", nullptr}, {"nothing", nullptr}, {"b/b1", nullptr},  // a path starts at a root
  };
  // For "root/a/a1" Find picks the root named root and hands "a/a1" to Transform::Find, which does
  // reach a1; the result is still null because a1 is not active in the hierarchy. "b/b1" fails
  // earlier, as no root is named b.
  for (const auto& row : rows) {
    GameObject* want = row.expected ? this->*row.expected : nullptr;
    EXPECT_EQ(GameObject::Find(row.query), want) << row.query;
  }
  EXPECT_EQ(root->transform()->Find("a/a1"), a1->transform());  // inactive reachable by Transform::Find
  EXPECT_EQ(root->transform()->Find("a/zz"), nullptr);
  // An empty path takes no step and gives the transform it was asked of.
  EXPECT_EQ(root->transform()->Find(""), root->transform());
}

TEST_F(GameObjectTest, APathGoesOnThroughTheFirstNamesakeThatHasTheRest) {
  GameObject* top = GameObject::Create("top");
  GameObject* first = GameObject::Create("slot", top->transform());
  GameObject* second = GameObject::Create("slot", top->transform());
  second->SetActive(false);
  // Made before early_icon, yet "slot/icon" must give early_icon: the order of the two slots under
  // top decides, not the order in which the icons were made.
  GameObject* icon = GameObject::Create("icon", second->transform());
  GameObject* early_icon = GameObject::Create("icon", first->transform());
  GameObject* label = GameObject::Create("label", second->transform());
  struct Row {
    const char* path;
    GameObject* expected;
  } rows[] = {
      {"slot", first},          {"slot/icon", early_icon}, {"slot/label", label},  // only the second has it
      {"slot//label", label},   {"slot/label/", label},    {"slot/nothing", nullptr},
      {"icon", nullptr},        // a path starts at the children
  };
  // "slot/label" fails under the first slot and is tried again under the second, though that one
  // is inactive. Doubled and trailing slashes add no step.
  for (const auto& row : rows) {
    Transform* t = top->transform()->Find(row.path);
    EXPECT_EQ(t ? t->gameObject() : nullptr, row.expected) << row.path;
  }
  EXPECT_NE(icon, early_icon);
}

// Objects named by their prefab's path keep the slash in their name; a path reaches them and
// what lies under them, and a shorter or longer name beside them is not taken for them.
TEST_F(GameObjectTest, ANameWithASlashIsOneStepOfAPath) {
  GameObject* top = GameObject::Create("top");
  // Stands before the card among the children, so a search that took "card" as a whole step and
  // stayed with it would look for BattleCardBlue in here and find nothing.
  GameObject* folder = GameObject::Create("card", top->transform());
  GameObject* card = GameObject::Create("card/BattleCardBlue", top->transform());
  GameObject* face = GameObject::Create("face", card->transform());
  GameObject* longer = GameObject::Create("card/BattleCardBlueX", top->transform());
  struct Row {
    const char* path;
    GameObject* expected;
  } rows[] = {
      {"card/BattleCardBlue", card},        {"card/BattleCardBlue/face", face}, {"card", folder},
      {"card/BattleCardBlueX", longer},     {"card/BattleCard", nullptr},       {"card/BattleCardBlue/nothing", nullptr},
  };
  for (const auto& row : rows) {
    Transform* t = top->transform()->Find(row.path);
    EXPECT_EQ(t ? t->gameObject() : nullptr, row.expected) << row.path;
  }
  // GameObject::Find cuts only at the first slash: it matches the root top and leaves
  // "card/BattleCardBlue/face" to Transform::Find.
  EXPECT_EQ(GameObject::Find("top/card/BattleCardBlue/face"), face);
}

TEST_F(GameObjectTest, ActiveInHierarchyFollowsParents) {
  BuildTree();
  a->SetActive(false);
  // Only a1's own flag turns on; it becomes active in the hierarchy when its parent does, without
  // another call on a1.
  a1->SetActive(true);
  EXPECT_TRUE(a1->activeSelf());
  EXPECT_FALSE(a1->activeInHierarchy());
  a->SetActive(true);
  EXPECT_TRUE(a1->activeInHierarchy());
  // Moving under an inactive parent deactivates.
  b->SetActive(false);
  a1->transform()->SetParent(b->transform());
  EXPECT_FALSE(a1->activeInHierarchy());
}

TEST_F(GameObjectTest, AComponentsNameIsItsObjectsName) {
  GameObject* go = GameObject::Create("first");
  auto* m = go->AddComponent<Marker>();
  EXPECT_EQ(m->name(), "first");
  m->set_name("second");
  EXPECT_EQ(go->name(), "second");
  EXPECT_EQ(go->transform()->name(), "second");
}

TEST_F(GameObjectTest, GetOrAddAndRequiredComponents) {
  GameObject* go = GameObject::Create("s");
  auto* m = go->GetOrAddComponent<Marker>();
  EXPECT_EQ(go->GetOrAddComponent<Marker>(), m);
  go->AddComponent<ScreenPanel>();
  EXPECT_NE(go->GetComponent<Panel>(), nullptr);
  EXPECT_EQ(go->GetComponents<Marker>().size(), 1u);  // already there: not added again
  // Marker, the Panel added because ScreenPanel requires it, and ScreenPanel itself; the Transform
  // is not a Behaviour.
  EXPECT_EQ(go->GetComponents<Behaviour>().size(), 3u);
}

TEST_F(GameObjectTest, SiblingOrderAndCycles) {
  BuildTree();
  b->transform()->SetAsFirstSibling();
  EXPECT_EQ(root->transform()->GetChild(0), b->transform());
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
  // root has two children, so index 5 is out of range and gives null.
  EXPECT_EQ(root->transform()->GetChild(5), nullptr);
  Debug::SetEchoToStderr(false);
  LogCapture log;
  // b1 lies below root, so this would close a cycle. The move is refused with an error and root
  // stays without a parent.
  root->transform()->SetParent(b1->transform());
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(LogType::Error, "descendant"));
  EXPECT_EQ(root->transform()->parent(), nullptr);
  b1->transform()->SetParent(nullptr);
  EXPECT_EQ(b1->transform()->parent(), nullptr);
  EXPECT_EQ(GameObject::Find("b1"), b1);
}

// ---- messages by name ----

class Listener : public Behaviour {
 public:
  // Methods are found by the name registered here, not by their C++ name. The vector is not owned
  // and must outlive every call delivered.
  explicit Listener(std::vector<std::string>* out) : out_(out) {
    RegisterMethod("OnPress", &Listener::OnPress);
    RegisterMethod("Hello", &Listener::Hello);
  }
  Listener(const Listener&) = default;
  void OnPress(bool down) { out_->push_back(gameObject()->name() + (down ? ":down" : ":up")); }
  void Hello() { out_->push_back(gameObject()->name() + ":hello"); }

 private:
  std::vector<std::string>* out_;
};

TEST_F(GameObjectTest, SendBroadcastAndUpwards) {
  BuildTree();
  std::vector<std::string> got;
  for (GameObject* g : {root, a, a1, b, b1}) g->AddComponent<Listener>(&got);
  b->GetComponent<Listener>()->set_enabled(false);  // disabled behaviours still receive

  EXPECT_TRUE(b->SendMessage("OnPress", true));
  // Each object is reached before its children and the children in sibling order; a1 is passed
  // over as inactive.
  EXPECT_TRUE(root->BroadcastMessage("Hello"));
  // Starts at b1 itself and then goes through b to root, hence the three ":up" entries in that
  // order.
  EXPECT_TRUE(b1->SendMessageUpwards("OnPress", false));
  EXPECT_FALSE(a1->SendMessage("Hello"));  // inactive: nothing is delivered
  EXPECT_FALSE(root->SendMessage("Nobody"));  // no receiver is not an error
  EXPECT_EQ(got, (std::vector<std::string>{"b:down", "root:hello", "a:hello", "b:hello", "b1:hello", "b1:up", "b:up",
                                           "root:up"}));
  Debug::SetEchoToStderr(false);
  LogCapture log;
  root->SendMessage("Nobody", {}, SendMessageOptions::RequireReceiver);
  // OnPress takes a bool, so the call throws; DeliverMessage catches and logs it, and the test
  // goes on.
  root->SendMessage("OnPress", std::string("wrong type"));
  Debug::SetEchoToStderr(true);
  EXPECT_TRUE(log.Contains(LogType::Error, "SendMessage Nobody has no receiver!"));
  EXPECT_TRUE(log.Contains(LogType::Exception, "wrong type"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Builds children of its object's sibling while its object wakes.
class SiblingBuilder : public Behaviour {
 public:
  Ref<GameObject> sibling;
  Ref<GameObject> made;

 protected:
  void Awake() override {
    if (sibling) made = Ref<GameObject>(GameObject::Create("made", sibling->transform()));
  }
};

TEST_F(GameObjectTest, ObjectsMadeWhileTheirAncestorsTurnOnTurnOnToo) {
  GameObject* picker = GameObject::Create("picker");
  GameObject* first = GameObject::Create("first", picker->transform());
  GameObject* pages = GameObject::Create("pages", picker->transform());
  // Turned off before the builder is added, so that its Awake waits until sibling has been set;
  // with sibling still null, Awake would make nothing.
  picker->SetActive(false);
  auto* builder = first->AddComponent<SiblingBuilder>();
  builder->sibling = Ref<GameObject>(pages);
  picker->SetActive(true);  // "first" wakes before "pages" has turned on
  ASSERT_TRUE(builder->made);
  // It was made under a parent that was still inactive, so it must have been turned on as the
  // activation went on to pages.
  EXPECT_TRUE(builder->made->activeInHierarchy());
  picker->SetActive(false);
  EXPECT_FALSE(builder->made->activeInHierarchy());
}

// Objects point at one kept copy of each tag; a copy keeps its original's tag.
TEST_F(GameObjectTest, TagsAreSharedAndKeptByCopies) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  EXPECT_EQ(a->tag(), "Untagged");
  EXPECT_TRUE(a->CompareTag("Untagged"));
  // tag() returns a reference to the kept string, so equal addresses show that both objects point
  // at the same copy.
  EXPECT_EQ(&a->tag(), &b->tag());
  a->set_tag("Player");
  // Put together at run time, so the shared address must come from looking up the text, not from
  // two equal literals.
  b->set_tag(std::string("Play") + "er");
  EXPECT_EQ(&a->tag(), &b->tag());
  EXPECT_TRUE(b->CompareTag("Player"));
  EXPECT_FALSE(b->CompareTag("Untagged"));
  GameObject* copy = Instantiate(a);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(copy->CompareTag("Player"));
  b->set_tag("Untagged");
  // Setting the default tag by name leads back to the same string that new objects start with, not
  // to a second copy of it.
  EXPECT_EQ(&b->tag(), &GameObject::Create("c")->tag());
  EXPECT_EQ(a->tag(), "Player");
}

}  // namespace
}  // namespace engine
