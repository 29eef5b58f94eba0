/*
 * Checks the instance list twice: bare, on a plain struct, for joining once and keeping order,
 * then through live scene objects whose kit classes join and leave as they are switched on,
 * switched off or destroyed. The list is static per type, so the first test empties its own, and
 * the scene test counts single pointers rather than comparing whole lists.
 */
#include "uikit/instance_list.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "uikit/ui_anchor.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

struct Item {};

TEST(InstanceListTest, JoinsOnceAndLeavesInOrder) {
  Item a, b, c;
  using L = InstanceList<Item>;
  L::Add(&a);
  L::Add(&b);
  L::Add(&a);
  L::Add(&c);
  EXPECT_EQ(L::items(), (std::vector<Item*>{&a, &b, &c}));
  L::Remove(&b);
  // Removing an item that has already left changes nothing.
  L::Remove(&b);
  EXPECT_EQ(L::items(), (std::vector<Item*>{&a, &c}));
  L::Remove(&a);
  L::Remove(&c);
  EXPECT_TRUE(L::items().empty());
}

class InstanceListSceneTest : public UIScene {
 protected:
  template <class T>
  static long Count(const std::vector<T*>& l, const T* t) {
    return std::count(l.begin(), l.end(), t);
  }
};

TEST_F(InstanceListSceneTest, KitClassesListWhatIsLiveOnce) {
  UIRoot* r = root->GetComponent<UIRoot>();
  EXPECT_EQ(Count(UIRoot::list(), r), 1);
  EXPECT_EQ(Count(UIPanel::list(), panel), 1);
  EXPECT_EQ(Count(UICamera::list(), camera), 1);

  root->SetActive(false);
  EXPECT_EQ(Count(UIRoot::list(), r), 0);
  EXPECT_EQ(Count(UIPanel::list(), panel), 0);
  EXPECT_EQ(Count(UICamera::list(), camera), 0);
  root->SetActive(true);
  EXPECT_EQ(Count(UIRoot::list(), r), 1);
  EXPECT_EQ(Count(UIPanel::list(), panel), 1);
  EXPECT_EQ(Count(UICamera::list(), camera), 1);

  auto* anchor = Child("Anchored")->AddComponent<UIAnchor>();
  EXPECT_EQ(Count(UIAnchor::list(), anchor), 1);
  // Taken while the anchor lives, so the check after the destroy needs only the size.
  size_t anchors = UIAnchor::list().size();
  engine::Object::DestroyImmediate(anchor->gameObject());
  EXPECT_EQ(UIAnchor::list().size(), anchors - 1);
}

}  // namespace
}  // namespace uikit
