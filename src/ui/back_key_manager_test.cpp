/*
 * Checks which handler a back key press reaches, what the press returns, and how locks and stale
 * entries change that. Each test registers local handlers with the shared manager, presses the key
 * and compares the press counts.
 */
#include "ui/back_key_manager.h"

#include <gtest/gtest.h>

#include "engine/player.h"

namespace {

// Counts its presses and returns a fixed answer. It creates its object but does not destroy it.
class Handler : public IBackKeyHandler {
 public:
  Handler(const char* name, bool answer = true) : go(engine::GameObject::Create(name)), answer(answer) {}
  engine::GameObject* backKeyObject() const override { return go; }
  bool onBackKey() override {
    ++presses;
    return answer;
  }
  engine::GameObject* go;
  bool answer;
  int presses = 0;
};

class BackKeyTest : public ::testing::Test {
 protected:
  // Drops the shared manager after each test, so entries and locks do not carry over to the next
  // one.
  ~BackKeyTest() override { BackKeyManager::clearInstance(); }
  BackKeyManager& chain() { return BackKeyManager::Instance(); }
  engine::Player player;
};

TEST_F(BackKeyTest, ThePressGoesToTheTopVisibleHandlerOnly) {
  Handler scene("scene"), a("a"), b("b");
  chain().AddBackKeyHandler(&scene);
  chain().AddBackKeyHandler(&a);
  chain().AddBackKeyHandler(&b);
  EXPECT_TRUE(chain().onBackKey());
  EXPECT_EQ(b.presses, 1);
  EXPECT_EQ(a.presses, 0);
  b.go->SetActive(false);
  EXPECT_TRUE(chain().onBackKey());
  EXPECT_EQ(a.presses, 1);
  EXPECT_EQ(b.presses, 1);
}

// The child is inactive in the hierarchy but its own flag is still set, which is the one the
// manager reads.
TEST_F(BackKeyTest, OnlyTheHandlersOwnActiveFlagCounts) {
  Handler parent("parent"), child("child");
  child.go->transform()->SetParent(parent.go->transform());
  chain().AddBackKeyHandler(&child);
  parent.go->SetActive(false);
  EXPECT_TRUE(chain().onBackKey());
  EXPECT_EQ(child.presses, 1);
}

// The handler's false comes back as the result, and no older handler is tried.
TEST_F(BackKeyTest, ATopHandlerThatDeclinesDoesNotPassTheKeyOn) {
  Handler below("below"), top("top", false);
  chain().AddBackKeyHandler(&below);
  chain().AddBackKeyHandler(&top);
  EXPECT_FALSE(chain().onBackKey());
  EXPECT_EQ(below.presses, 0);
}

// Adding `a` again does not move it to the top, so `b` stays there.
TEST_F(BackKeyTest, AddingTwiceKeepsOneEntryInItsPlace) {
  Handler a("a"), b("b");
  chain().AddBackKeyHandler(&a);
  chain().AddBackKeyHandler(&b);
  chain().AddBackKeyHandler(&a);
  EXPECT_EQ(chain().handlerCount(), 2);
  EXPECT_EQ(chain().top(), &b);
}

TEST_F(BackKeyTest, LocksSwallowTheKeyAndExtraReleasesDoNotUndoLaterLocks) {
  Handler a("a");
  chain().AddBackKeyHandler(&a);
  chain().set_lockBack(true);
  chain().set_lockBack(true);
  chain().set_lockBack(false);
  // Two locks less one release leaves one, which still swallows the key.
  EXPECT_TRUE(chain().onBackKey());
  EXPECT_EQ(a.presses, 0);
  chain().set_lockBack(false);
  chain().set_lockBack(false);  // one too many
  EXPECT_EQ(chain().lockCount(), 0);
  // The count goes from 0 to 1. Had the extra release taken it to -1, this lock would only bring
  // it back to 0.
  chain().set_lockBack(true);
  EXPECT_TRUE(chain().lockBack());
  chain().onBackKey();
  EXPECT_EQ(a.presses, 0);
}

TEST_F(BackKeyTest, EmptyAndAllHiddenChains) {
  EXPECT_FALSE(chain().onBackKey());
  Handler a("a");
  chain().AddBackKeyHandler(&a);
  a.go->SetActive(false);
  EXPECT_TRUE(chain().onBackKey()) << "entries remain, none visible";
}

TEST_F(BackKeyTest, EntriesOfDestroyedObjectsAreDropped) {
  Handler a("a");
  {
    // Leaving this scope ends the handler but not its object, so it is the expired token that
    // makes the entry stale.
    Handler gone("gone");
    chain().AddBackKeyHandler(&a);
    chain().AddBackKeyHandler(&gone);
  }
  EXPECT_TRUE(chain().onBackKey());
  EXPECT_EQ(a.presses, 1);
  // The press itself removed the stale entry.
  EXPECT_EQ(chain().handlerCount(), 1);
  chain().RemoveBackKeyHandler(&a);
  EXPECT_EQ(chain().handlerCount(), 0);
}

}  // namespace
