/*
 * Pins down how a bundle keeps values under text keys and gives them back by type, and how a
 * callback holder runs what it carries. The tests share no fixture, so nothing one of them stores
 * reaches the next. A read succeeds when it asks for the stored type, or for a shared pointer to a
 * base of the declared object type; otherwise it yields an empty value and does not throw. The
 * last test joins both halves by sending a holder through a bundle and running it through its base
 * class.
 */
#include "bundle/bundle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "bundle/callback_delegate.h"

namespace {

// The values start at 1, so Fruit{} (0) equals neither name and a defaulted read cannot pass for a
// stored one.
enum class Fruit { Apple = 1, Pear = 2 };

struct Base {
  virtual ~Base() = default;
  int base_field = 1;
};
struct Derived : Base {
  int derived_field = 2;
};
struct Unrelated {
  virtual ~Unrelated() = default;
};
struct Interface {
  virtual ~Interface() = default;
  virtual int Answer() const = 0;
};
// Interface is the second base, so a pointer to it generally differs from the pointer to the whole
// object. A read through Interface has to convert the pointer; reusing the stored address would
// not do.
struct Implementer : Base, Interface {
  int Answer() const override { return 42; }
};

struct Vec3 {
  float x, y, z;
};
// Prints x alone, cut to an integer, so Vec3{2, 0, 0} gives "(2)". TextForm relies on the bundle
// picking up this function for a type it knows nothing else about.
std::string ToString(const Vec3& v) { return "(" + std::to_string(int(v.x)) + ")"; }

TEST(BundleTest, IntegerIsReadOnlyAsExactlyAnInteger) {
  Bundle b;
  b.setValue("k", 5);
  EXPECT_EQ(b.getValue<int>("k"), 5);
  // C++ would convert 5 to each of the types below, but the bundle does not: a stored int read as
  // another number type gives that type's zero.
  EXPECT_EQ(b.getValue<int64_t>("k"), 0);
  EXPECT_EQ(b.getValue<float>("k"), 0.0f);
  EXPECT_FALSE(b.getValue<bool>("k"));
  EXPECT_EQ(b.getValue<uint32_t>("k"), 0u);
}

TEST(BundleTest, EnumerationIsItsOwnType) {
  Bundle b;
  b.setValue("fightType", Fruit::Pear);
  EXPECT_EQ(b.getValue<int>("fightType"), 0);
  EXPECT_EQ(b.getValue<Fruit>("fightType"), Fruit::Pear);
  b.setValue("n", 2);
  // The other direction is closed too: 2 is Pear's number, yet an int entry read as Fruit gives
  // Fruit{}.
  EXPECT_EQ(b.getValue<Fruit>("n"), Fruit{});
}

TEST(BundleTest, DefaultsForMissingKeys) {
  Bundle b;
  EXPECT_EQ(b.getValue<int>("none"), 0);
  EXPECT_EQ(b.getValue<std::string>("none"), "");
  EXPECT_EQ(b.getValue<std::shared_ptr<Base>>("none"), nullptr);
  EXPECT_FALSE(b.contains("none"));
  // The type comes back as a pointer, null for an absent key, so a caller must check it before
  // dereferencing.
  EXPECT_EQ(b.getTypeOf("none"), nullptr);
  // The default is value-initialized, so even a plain struct of floats comes back as zeros and not
  // as indeterminate values.
  Vec3 v = b.getValue<Vec3>("none");
  EXPECT_EQ(v.x, 0);
  EXPECT_EQ(v.z, 0);
}

// A key the bundle lacks is told to its hook each time it is read or asked after, and one read as
// a type it was not stored as, with which of these; a key it holds read as its own type or as a
// base of its object is not. A copy tells the same hook.
TEST(BundleTest, AMissedKeyIsToldToItsHook) {
  Bundle b;
  b.setValue("level", 3);
  std::vector<std::pair<std::string, Bundle::Missed>> missed;
  // The hook gets a view of the key; emplace_back turns it into an owned string, so the list stays
  // valid after the call.
  b.setMissedReadHook([&missed](std::string_view key, Bundle::Missed how) { missed.emplace_back(key, how); });
  EXPECT_EQ(b.getValue<int>("level"), 3);
  EXPECT_TRUE(b.contains("level"));
  EXPECT_NE(b.getTypeOf("level"), nullptr);
  EXPECT_FALSE(b.contains("title"));
  EXPECT_EQ(b.getValue<std::string>("title"), "");
  const Bundle copy = b;
  EXPECT_EQ(copy.getValue<int>("count"), 0);
  EXPECT_EQ(copy.getTypeOf("kind"), nullptr);
  b.setValue("hero", std::make_shared<Derived>());
  EXPECT_NE(b.getValue<std::shared_ptr<Base>>("hero"), nullptr);
  EXPECT_EQ(b.getValue<int64_t>("level"), 0);
  EXPECT_EQ(b.getValue<std::shared_ptr<Vec3>>("hero"), nullptr);
  using enum Bundle::Missed;
  // The order counts as well as the content. For an absent key, contains and getTypeOf report
  // Asked and getValue reports Read; Mistyped is for a key that is there under another type.
  EXPECT_EQ(missed, (std::vector<std::pair<std::string, Bundle::Missed>>{{"title", Asked},
                                                                          {"title", Read},
                                                                          {"count", Read},
                                                                          {"kind", Asked},
                                                                          {"level", Mistyped},
                                                                          {"hero", Mistyped}}));
}

TEST(BundleTest, NullObjectErasesTheKey) {
  Bundle b;
  b.setValue("k", std::make_shared<Derived>());
  ASSERT_TRUE(b.contains("k"));
  b.setValue("k", std::shared_ptr<Derived>());
  EXPECT_FALSE(b.contains("k"));

  b.setValue("f", std::function<void()>([] {}));
  EXPECT_TRUE(b.contains("f"));
  // An empty std::function counts as null just like an empty shared pointer, so an entry that is
  // present can be called.
  b.setValue("f", std::function<void()>());
  EXPECT_FALSE(b.contains("f"));

  const char* null_text = nullptr;
  b.setValue("t", "x");
  // A std::string must not be built from a null pointer, so null text has to be caught before
  // conversion; here it removes the stored "x".
  b.setValue("t", null_text);
  EXPECT_FALSE(b.contains("t"));
  // The key was never set, so this also shows that erasing an absent key is harmless.
  b.setValue("p", nullptr);
  EXPECT_FALSE(b.contains("p"));
}

TEST(BundleTest, PlainValuesAlwaysLeaveAnEntry) {
  Bundle b;
  // These three equal what a missing key reads as, so only contains can tell them from absence.
  b.setValue("zero", 0).setValue("no", false).setValue("empty", std::string());
  EXPECT_TRUE(b.contains("zero"));
  EXPECT_TRUE(b.contains("no"));
  EXPECT_TRUE(b.contains("empty"));
  EXPECT_EQ(b.size(), 3u);
}

TEST(BundleTest, SecondSetKeepsOnlyTheSecondValueAndType) {
  Bundle b;
  b.setValue("k", 5);
  b.setValue("k", 2.5f);
  EXPECT_EQ(*b.getTypeOf("k"), typeid(float));
  EXPECT_EQ(b.getValue<float>("k"), 2.5f);
  EXPECT_EQ(b.getValue<int>("k"), 0);
  EXPECT_EQ(b.size(), 1u);
}

TEST(BundleTest, ChainedSetsGiveOneEntryPerKey) {
  Bundle b;
  b.setValue("a", 1).setValue("b", 2).setValue("a", 3);
  EXPECT_EQ(b.size(), 2u);
  EXPECT_EQ(b.getValue<int>("a"), 3);
}

TEST(BundleTest, TextsAreStoredAsStrings) {
  Bundle b;
  b.setValue("name", "hero");
  std::string_view view = "view";
  b.setValue("v", view);
  EXPECT_EQ(b.getValue<std::string>("name"), "hero");
  EXPECT_EQ(b.getValue<std::string>("v"), "view");
  EXPECT_EQ(*b.getTypeOf("name"), typeid(std::string));
}

TEST(BundleTest, ObjectsReadThroughBaseClassesAndInterfaces) {
  Bundle b;
  auto d = std::make_shared<Derived>();
  b.setValue("obj", d);
  EXPECT_EQ(b.getValue<std::shared_ptr<Derived>>("obj"), d);
  auto as_base = b.getValue<std::shared_ptr<Base>>("obj");
  EXPECT_EQ(as_base.get(), d.get());
  EXPECT_EQ(b.getValue<std::shared_ptr<Unrelated>>("obj"), nullptr);
  // The declared type is the type of the set call, not the run-time class.
  b.setValue("as_base", std::shared_ptr<Base>(d));
  EXPECT_EQ(*b.getTypeOf("as_base"), typeid(std::shared_ptr<Base>));
  // The object really is a Derived, but it went in as a Base pointer, and reads go up from the
  // declared type, not down.
  EXPECT_EQ(b.getValue<std::shared_ptr<Derived>>("as_base"), nullptr);

  auto impl = std::make_shared<Implementer>();
  b.setValue("impl", impl);
  auto iface = b.getValue<std::shared_ptr<Interface>>("impl");
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->Answer(), 42);
  // The shared owner keeps the object alive after the bag lets go.
  b.removeValue("impl");
  impl.reset();
  EXPECT_EQ(iface->Answer(), 42);
}

TEST(BundleTest, NestedBundleAndListsAreSharedNotCopied) {
  Bundle outer;
  auto inner = std::make_shared<Bundle>();
  outer.setValue("bundle", inner);
  outer.getValue<BundlePtr>("bundle")->setValue("x", 7);
  EXPECT_EQ(inner->getValue<int>("x"), 7);
  EXPECT_EQ(outer.getValue<BundlePtr>("bundle").get(), inner.get());

  auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
  outer.setValue("list", list);
  // Comparing shared pointers compares addresses, so an equal copy of the list would fail here.
  EXPECT_EQ(outer.getValue<std::shared_ptr<std::vector<int>>>("list"), list);
}

TEST(BundleTest, CopyIsIndependentButSharesObjects) {
  Bundle a;
  auto d = std::make_shared<Derived>();
  a.setValue("n", 1).setValue("obj", d);
  // The entries are copied, but a stored shared pointer still names the same object: setting "n"
  // to 2 in the copy leaves 1 in the original, while "obj" is one object in both.
  Bundle b = a;
  b.setValue("n", 2);
  EXPECT_EQ(a.getValue<int>("n"), 1);
  EXPECT_EQ(b.getValue<std::shared_ptr<Derived>>("obj"), d);
}

TEST(BundleTest, TextForm) {
  Bundle empty;
  EXPECT_EQ(empty.ToString(), "[Bundle] : {}");
  Bundle b;
  b.setValue("id", 3).setValue("ok", true).setValue("name", "x").setValue("f", 1.5f);
  b.setValue("list", std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3}));
  // Entries appear in the order they were set, not sorted: "f" would otherwise come before "id". A
  // stored list prints its elements, not its pointer.
  EXPECT_EQ(b.ToString(), "[Bundle] : {id:3,ok:True,name:x,f:1.5,list:[1, 2, 3]}");
  Bundle nested;
  nested.setValue("pos", Vec3{2, 0, 0}).setValue("inner", std::make_shared<Bundle>(empty)).setValue("e", Fruit::Pear);
  EXPECT_EQ(nested.ToString(), "[Bundle] : {pos:(2),inner:[Bundle] : {},e:2}");
}

TEST(BundleTest, RemoveValue) {
  Bundle b;
  b.setValue("a", 1);
  b.removeValue("a").removeValue("missing");
  EXPECT_FALSE(b.contains("a"));
}

TEST(CallBackDelegateTest, NotifyCallsWithTheStoredArgument) {
  int got = 0;
  CallBackDelegate<int> holder([&](int v) { got = v; }, 9);
  CallBackDelegateBase& base = holder;
  base.notify();
  EXPECT_EQ(got, 9);
}

TEST(CallBackDelegateTest, BaseAndMissingCallbackRaise) {
  CallBackDelegateBase base;
  // Caught by hand because the message is checked too; FAIL covers the case where nothing is
  // thrown.
  try {
    base.notify();
    FAIL();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "you must override this method");
  }
  // Building a holder around a null callback succeeds; the exception comes only when notify calls
  // it.
  CallBackDelegate<std::string> empty(nullptr, "x");
  EXPECT_THROW(empty.notify(), std::bad_function_call);
}

TEST(CallBackDelegateTest, HolderTravelsInABundle) {
  Bundle b;
  bool called = false;
  b.setValue("ok", std::make_shared<CallBackDelegate<bool>>([&](bool v) { called = v; }, true));
  // The reader needs only the base class: it can run the callback without knowing that the
  // argument is a bool.
  auto holder = b.getValue<std::shared_ptr<CallBackDelegateBase>>("ok");
  ASSERT_NE(holder, nullptr);
  holder->notify();
  EXPECT_TRUE(called);
}

}  // namespace
