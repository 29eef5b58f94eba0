/*
 * Exercises the path-based resource cache end to end: files written to a temporary resources
 * folder, prefabs and assets registered in code, and bytes read ahead on the background worker. A
 * typical test registers or writes something, loads it, checks that a second load gives the same
 * object, then unloads or resets and watches what survives. The registry, the cache and the world
 * are static and shared by the whole process, so the fixture empties them around each test. Build
 * counters, Ref handles and live counts show whether an object was reused, rebuilt or destroyed.
 */
#include "engine/resources.h"
#include "engine/registered_prefabs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <functional>
#include <stdexcept>

#include "engine/background_jobs.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/material.h"
#include "engine/media_fixtures_test_support.h"
#include "engine/player.h"
#include "engine/test_support.h"
#include "engine/world.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using namespace media_fixtures;

// A component a prefab fills in, as a prefab's serialized fields.
class Label : public Component {
 public:
  // Plain data a factory fills in; the tests compare it between template and copy to see that the
  // value was carried over and that a later change to the copy stays in the copy.
  std::string text;
};

// Gives each test an empty registry, an empty cache and its own resources folder. Tests may
// therefore reuse paths such as "icons/gold" without meeting each other's objects.
class ResourcesTest : public ::testing::Test {
 protected:
  // The clearing is done here as well as in TearDown because registrations are static: some may
  // have been made before the first test ran, and exact path lists and counts would then fail.
  void SetUp() override {
    Resources::ClearRegistry();
    Resources::Reset();
  }
  void TearDown() override {
    // Several factories capture locals of the test body by reference, and those locals are gone by
    // now. Dropping the registrations ensures that no later Load can run such a factory.
    Resources::ClearRegistry();
    Resources::Reset();
    World::Instance().Reset();
  }

  // `relative` includes the extension, unlike a path given to Load, and missing parent folders are
  // made. The stream is a temporary, so it is flushed and closed at the end of its statement and a
  // Load on the next line sees the whole file. Binary mode keeps newline and zero bytes as given.
  void WriteResource(const std::string& relative, const std::string& bytes) {
    fs::path file = folders_.resources() / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }

  // A member rather than a local of SetUp, so the folders exist before SetUp and until after
  // TearDown.
  ScopedAppFolders folders_;
};

TEST_F(ResourcesTest, FilesLoadAsTheAssetTheirExtensionNames) {
  // The three leading bytes are the UTF-8 byte order mark; text() is expected to leave them out
  // and to keep the newline.
  WriteResource("gameconfig/notes.txt", "\xEF\xBB\xBFline one\n");
  // The explicit length of 3 is needed because the data starts with a zero byte: built from the
  // bare literal, the string would be empty.
  WriteResource("data/table.bytes", std::string("\0\x01\x02", 3));
  WriteResource("textures/backgrounds/equip_background.jpg", Jpeg(640, 1136));
  WriteResource("icons/gold.png", Png(48, 40));
  // One channel at 22050 Hz with 11025 samples lasts 11025 / 22050 = 0.5 seconds, the length
  // expected below. The Ogg file likewise has 44100 * 3 samples at 44100 Hz, so 3 seconds.
  WriteResource("audio/sound/click.wav", Wav(1, 22050, 16, 11025));
  WriteResource("audio/music/town.ogg", OggVorbis(2, 44100, 44100 * 3));
  // For this format the length comes from the sidecar, whose name is the full file name plus
  // ".meta", so "intro.mp3.meta" and not "intro.meta". The tga image below gets its 30 by 20 size
  // the same way.
  WriteResource("audio/music/intro.mp3", "\xFF\xFB\x90\x64 frames");
  WriteResource("audio/music/intro.mp3.meta", R"({"length": 12.5})");
  WriteResource("textures/odd.tga", "tga bytes");
  WriteResource("textures/odd.tga.meta", R"({"width": 30, "height": 20})");

  auto* notes = Resources::Load<TextAsset>("gameconfig/notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->name(), "notes");
  EXPECT_EQ(notes->text(), "line one\n");
  EXPECT_EQ(notes->resourcePath(), "gameconfig/notes");
  auto* table = Resources::Load<TextAsset>("data/table");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->bytes(), std::string("\0\x01\x02", 3));

  struct ImageRow {
    const char* path;
    const char* name;
    int width;
    int height;
  } images[] = {
      {"textures/backgrounds/equip_background", "equip_background", 640, 1136},
      {"icons/gold", "gold", 48, 40},
      {"textures/odd", "odd", 30, 20},
  };
  for (const auto& row : images) {
    auto* tex = Resources::Load<Texture2D>(row.path);
    ASSERT_NE(tex, nullptr) << row.path;
    EXPECT_EQ(tex->name(), row.name);
    EXPECT_EQ(tex->width(), row.width) << row.path;
    EXPECT_EQ(tex->height(), row.height) << row.path;
    // The size is known from the header or the sidecar alone; the pixels were not decoded, so the
    // texture reports itself as not readable.
    EXPECT_FALSE(tex->isReadable()) << row.path;
  }

  struct SoundRow {
    const char* path;
    float length;
  } sounds[] = {
      {"audio/sound/click", 0.5f},
      {"audio/music/town", 3.0f},
      {"audio/music/intro", 12.5f},
  };
  for (const auto& row : sounds) {
    auto* clip = Resources::Load<AudioClip>(row.path);
    ASSERT_NE(clip, nullptr) << row.path;
    EXPECT_NEAR(clip->length(), row.length, 1e-4) << row.path;
  }
}

TEST_F(ResourcesTest, WrongTypeMissingAndMalformedPathsGiveNull) {
  WriteResource("icons/gold.png", Png(4, 4));
  WriteResource("gameconfig/notes.txt", "x");
  // This file really exists, one level above the resources folder. The null expected for
  // "../outside" thus shows that the path is refused, not that the file is missing.
  WriteResource("../outside.txt", "x");
  // Each load is wrapped in a function because the type asked for is a template argument and
  // cannot be a column of the table. All of them return Object*, which lets one loop check them.
  struct Row {
    const char* name;
    std::function<Object*()> load;
  } rows[] = {
      {"image as text", [] { return Resources::Load<TextAsset>("icons/gold"); }},
      {"text as image", [] { return Resources::Load<Texture2D>("gameconfig/notes"); }},
      {"text as sound", [] { return Resources::Load<AudioClip>("gameconfig/notes"); }},
      {"text as prefab", [] { return Resources::Load<GameObject>("gameconfig/notes"); }},
      {"text as material", [] { return Resources::Load<Material>("gameconfig/notes"); }},
      {"missing", [] { return Resources::Load("icons/silver"); }},
      {"with its extension", [] { return Resources::Load("icons/gold.png"); }},
      {"a folder", [] { return Resources::Load("icons"); }},
      {"empty", [] { return Resources::Load(""); }},
      {"outside the folder", [] { return Resources::Load("../outside"); }},
      {"absolute", [] { return Resources::Load("/icons/gold"); }},
  };
  for (const auto& row : rows) EXPECT_EQ(row.load(), nullptr) << row.name;
}

TEST_F(ResourcesTest, UnreadableMediaGetDefaultsAndAWarning) {
  WriteResource("icons/broken.png", "not a png");
  WriteResource("audio/sound/raw.mp3", "no header");
  LogCapture log;
  QuietLog quiet;
  auto* tex = Resources::Load<Texture2D>("icons/broken");
  ASSERT_NE(tex, nullptr);
  EXPECT_EQ(tex->width(), Texture2D::kPlaceholderSize);
  auto* clip = Resources::Load<AudioClip>("audio/sound/raw");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->length(), 0.0f);
  // One warning for each of the two files: an unreadable image still loads at the placeholder size
  // and an unreadable sound loads with length 0, so callers get an object rather than null.
  EXPECT_EQ(log.Count(LogType::Warning), 2);
}

TEST_F(ResourcesTest, OnePathMayHoldOneAssetOfEachKind) {
  WriteResource("ui/logo.txt", "text");
  WriteResource("ui/logo.png", Png(2, 3));
  Object* any = Resources::Load("ui/logo");
  auto* text = Resources::Load<TextAsset>("ui/logo");
  auto* image = Resources::Load<Texture2D>("ui/logo");
  EXPECT_EQ(any, text);  // text extensions come first
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width(), 2);
  EXPECT_EQ(Resources::Load<Texture2D>("ui/logo"), image);  // cached
}

// Covers the guard on templates: destroying one, or any part tried here, logs an error and changes
// nothing, while the factory itself may still destroy what it makes.
TEST_F(ResourcesTest, ALoadedPrefabCannotBeDestroyedButItsBuildMayDestroyHelpers) {
  Player player;
  Resources::RegisterPrefab("panels/Tip", [] {
    GameObject* root = GameObject::Create("Tip");
    GameObject* scratch = GameObject::Create("Scratch", root->transform());
    Object::DestroyImmediate(scratch);  // allowed while building
    GameObject::Create("Text", root->transform())->AddComponent<Label>()->text = "hint";
    return root;
  });
  auto* proto = Resources::Load<GameObject>("panels/Tip");
  ASSERT_NE(proto, nullptr);
  // Two children were made and Scratch was destroyed during the build, so Text alone remains.
  EXPECT_EQ(proto->transform()->childCount(), 1);
  Label* label = proto->GetComponentInChildren<Label>(true);
  ASSERT_NE(label, nullptr);
  struct Row {
    const char* name;
    std::function<void()> destroy;
  } rows[] = {
      {"Destroy(prefab)", [&] { Object::Destroy(proto); }},
      {"Destroy(prefab, delay)", [&] { Object::Destroy(proto, 0.1f); }},
      {"DestroyImmediate(prefab)", [&] { Object::DestroyImmediate(proto); }},
      {"Destroy(child)", [&] { Object::Destroy(label->gameObject()); }},
      {"Destroy(component)", [&] { Object::Destroy(label); }},
      {"DestroyImmediate(component)", [&] { Object::DestroyImmediate(label); }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    LogCapture log;
    QuietLog quiet;
    row.destroy();
    // Two frames of 0.1 seconds go past the 0.1 second delay in the second row, so a delayed
    // destroy that had wrongly been queued would have happened before the checks.
    player.RunFrames(2, 0.1f);
    EXPECT_TRUE(log.Contains(LogType::Error, "Destroying assets is not permitted"));
    ASSERT_TRUE(proto->alive());
    ASSERT_TRUE(label->alive());
    // Checked besides alive(), since a deferred destroy could leave an object alive but marked for
    // the end of the frame.
    EXPECT_FALSE(label->pending_destroy());
    EXPECT_EQ(Resources::Load<GameObject>("panels/Tip"), proto);
  }
  GameObject* copy = Instantiate(proto);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponentInChildren<Label>()->text, "hint");
  Resources::UnregisterPrefab("panels/Tip");
}

TEST_F(ResourcesTest, PrefabsLoadAsTemplatesOutsideTheScene) {
  int builds = 0;
  Resources::RegisterPrefab("panels/AlertCommon", [&builds] {
    ++builds;
    GameObject* root = GameObject::Create("AlertCommon");
    GameObject* title = GameObject::Create("Title", root->transform());
    title->AddComponent<Label>()->text = "Notice";
    return root;
  });
  EXPECT_TRUE(Resources::HasPrefab("panels/AlertCommon"));
  Resources::RegisterPrefab("panels/Aa", [] { return GameObject::Create("Aa"); });
  // Registered second but listed first: the order is that of the paths, and "Aa" sorts before
  // "AlertCommon" because 'a' comes before 'l'.
  EXPECT_EQ(RegisteredPrefabPaths(), (std::vector<std::string>{"panels/Aa", "panels/AlertCommon"}));
  Resources::UnregisterPrefab("panels/Aa");
  auto* proto = Resources::Load<GameObject>("panels/AlertCommon");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(Resources::Load("panels/AlertCommon"), proto);
  EXPECT_EQ(builds, 1);
  EXPECT_TRUE(proto->isAsset());
  EXPECT_EQ(GameObject::Find("AlertCommon"), nullptr);
  // A typed load does not fall back to whatever is at the path: the template is already built and
  // cached here, yet asking for a texture gives null.
  EXPECT_EQ(Resources::Load<Texture2D>("panels/AlertCommon"), nullptr);

  GameObject* copy = Instantiate(proto);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->isAsset());
  EXPECT_EQ(GameObject::Find("AlertCommon(Clone)"), copy);
  auto* label = copy->GetComponentInChildren<Label>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Notice");
  label->text = "changed";
  // The copy's label was changed just above; the template must keep "Notice", or later copies
  // would start from the altered text.
  EXPECT_EQ(proto->GetComponentInChildren<Label>(true)->text, "Notice");

  // A template survives unloading; a new player rebuilds it.
  Resources::UnloadUnusedAssets();
  EXPECT_EQ(Resources::Load<GameObject>("panels/AlertCommon"), proto);
  // From here `proto` points to a destroyed template and must not be used. The rebuild is
  // therefore shown by the counter reaching 2, not by comparing pointers.
  Resources::Reset();
  EXPECT_TRUE(Resources::HasPrefab("panels/AlertCommon"));
  ASSERT_NE(Resources::Load<GameObject>("panels/AlertCommon"), nullptr);
  EXPECT_EQ(builds, 2);
  Resources::UnregisterPrefab("panels/AlertCommon");
  EXPECT_EQ(Resources::Load("panels/AlertCommon"), nullptr);
}

// A component pointing into its own prefab, as a popup's fields point at its parts.
class TitleHolder : public Component {
 public:
  // Passed to the visitor so that Instantiate can deal with it: where the target lies inside the
  // copied tree the copy's field leads to the copied part, and where it lies outside it still
  // leads to the original. The next two tests show one case each.
  Ref<Label> title;
  void VisitRefs(RefVisitor& v) override { v.Visit(title); }
};

// A factory may make objects beside its root (an atlas made on first need): a copy points at
// them, so the template tells that it shares them.
TEST_F(ResourcesTest, ATemplateWithObjectsBesideItsRootSaysItSharesThem) {
  Player player;
  Resources::RegisterPrefab("panels/Alone", [] {
    GameObject* root = GameObject::Create("Alone");
    GameObject::Create("Part", root->transform());
    return root;
  });
  Resources::RegisterPrefab("panels/Sharing", [] {
    // Made without a parent, so it lies outside the tree of the returned root. That is what makes
    // PrefabSharesObjects true for this prefab, while "panels/Alone" parents its extra object and
    // stays false.
    GameObject* atlas = GameObject::Create("Atlas");
    GameObject* root = GameObject::Create("Sharing");
    root->AddComponent<TitleHolder>()->title = atlas->AddComponent<Label>();
    return root;
  });
  for (const char* path : {"panels/Alone", "panels/Sharing", "panels/Unknown"})
    EXPECT_FALSE(Resources::PrefabSharesObjects(path)) << path << ": not built";
  ASSERT_NE(Resources::Load<GameObject>("panels/Alone"), nullptr);
  GameObject* sharing = Resources::Load<GameObject>("panels/Sharing");
  ASSERT_NE(sharing, nullptr);
  EXPECT_FALSE(Resources::PrefabSharesObjects("panels/Alone"));
  EXPECT_TRUE(Resources::PrefabSharesObjects("panels/Sharing"));
  // What the copy points at is the template's.
  GameObject* copy = Instantiate(sharing);
  // Held as a Ref because the target is destroyed below: a Ref then reads as false, where a raw
  // pointer would be left dangling.
  Ref<Label> shared = copy->GetComponent<TitleHolder>()->title;
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared.get(), sharing->GetComponent<TitleHolder>()->title.get());
  Resources::UnloadPrefab("panels/Sharing");
  EXPECT_FALSE(shared) << "letting it go takes it from the copy";
  EXPECT_FALSE(Resources::PrefabSharesObjects("panels/Sharing"));
}

TEST_F(ResourcesTest, AnUnloadedPrefabIsBuiltAgainAndItsCopiesStay) {
  Player player;
  int builds = 0;
  // The build number goes into the label text, so a copy shows which build it came from: "Build 1"
  // before the unload, "Build 2" after it.
  Resources::RegisterPrefab("panels/award/Page", [&builds] {
    ++builds;
    GameObject* root = GameObject::Create("Page");
    GameObject* title = GameObject::Create("Title", root->transform());
    auto* label = title->AddComponent<Label>();
    label->text = "Build " + std::to_string(builds);
    root->AddComponent<TitleHolder>()->title = label;
    return root;
  });
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/award/Page"));
  EXPECT_FALSE(Resources::UnloadPrefab("panels/award/Page"));  // registered, never built

  Ref<GameObject> first = Resources::Load<GameObject>("panels/award/Page");
  ASSERT_TRUE(first);
  EXPECT_TRUE(Resources::IsPrefabLoaded("panels/award/Page"));
  EXPECT_EQ(Resources::LoadedPrefabCount(), 1u);
  Ref<Label> firstLabel = first->GetComponentInChildren<Label>(true);
  GameObject* copy = Instantiate(first.get());
  ASSERT_NE(copy, nullptr);
  // A frame frees the dead objects that are waiting, so what is counted after the unload belongs
  // to the unloaded template.
  player.RunFrames(1, 0.1f);

  LogCapture log;
  EXPECT_TRUE(Resources::UnloadPrefab("panels/award/Page"));
  // Gone at once for whoever pointed at it; its memory goes with the frame's dead objects.
  EXPECT_FALSE(first);
  EXPECT_FALSE(firstLabel);
  // The two are the game objects Page and Title; their components are not counted separately. The
  // next frame brings the count back to 0.
  EXPECT_EQ(World::Instance().waiting_to_free(), 2);
  EXPECT_FALSE(Resources::IsPrefabLoaded("panels/award/Page"));
  EXPECT_EQ(Resources::LoadedPrefabCount(), 0u);
  EXPECT_TRUE(Resources::HasPrefab("panels/award/Page"));
  EXPECT_FALSE(Resources::UnloadPrefab("panels/award/Page"));  // once is enough
  EXPECT_FALSE(Resources::UnloadPrefab("panels/award/Unknown"));
  EXPECT_FALSE(Resources::UnloadPrefab("../outside"));
  EXPECT_EQ(log.Count(LogType::Error), 0);

  // The copy lives on whole, still pointing at its own parts.
  ASSERT_TRUE(copy->alive());
  auto* holder = copy->GetComponent<TitleHolder>();
  ASSERT_NE(holder, nullptr);
  ASSERT_TRUE(holder->title);
  // Shows that the copy's reference was redirected to its own Title. Had it still led to the
  // template's label, it would have gone with the unload.
  EXPECT_EQ(holder->title->gameObject()->transform()->parent(), copy->transform());
  EXPECT_EQ(holder->title->text, "Build 1");
  player.RunFrames(1, 0.1f);
  EXPECT_EQ(World::Instance().waiting_to_free(), 0);
  EXPECT_TRUE(copy->alive());

  // The next load builds anew from the registration.
  auto* second = Resources::Load<GameObject>("panels/award/Page");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Resources::Load<GameObject>("panels/award/Page"), second);
  EXPECT_EQ(second->GetComponentInChildren<Label>(true)->text, "Build 2");
  GameObject* again = Instantiate(second);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetComponentInChildren<Label>()->text, "Build 2");
  EXPECT_EQ(Resources::LoadedPrefabCount(), 1u);
}

// Registrations, replacements and removals in a fixed, mixed order, with more
// paths than the registry first makes room for, agree with a plain ordered map.
TEST_F(ResourcesTest, ManyRegistrationsReplacementsAndRemovalsKeepEveryPathFindable) {
  std::map<std::string, int> expected;  // path -> the generation its factory names
  uint32_t state = 12345;
  // A fixed seed and wrapping 32-bit arithmetic give the same sequence on each run, so a failure
  // can be repeated. The low 8 bits are dropped because they repeat quickly in such a generator:
  // the lowest two have a period of at most 4, which would make next(4) a regular pattern. The
  // result lies in 0 to bound - 1.
  auto next = [&state](uint32_t bound) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % bound;
  };
  // Spreads the panels over seven folders: 1234 % 7 is 2, so 1234 gives "screens/2/Panel1234". The
  // same number always gives the same path, which lets the later loop go over all 1400 candidates.
  auto path_of = [](uint32_t n) { return "screens/" + std::to_string(n % 7) + "/Panel" + std::to_string(n); };
  // 6000 steps over 1400 paths touch a path about four times on average, so replacing, removing
  // and registering again all occur.
  for (int step = 0; step < 6000; ++step) {
    const std::string path = path_of(next(1400));
    // About one step in four removes, and the path may not be registered at that moment; both the
    // registry and the map must take that as no change.
    if (next(4) == 0) {
      Resources::UnregisterPrefab(path);
      expected.erase(path);
    } else {
      const std::string name = "gen" + std::to_string(step);
      // The name is captured by value because the factory runs long after this step, when the
      // loaded template is checked against its generation.
      Resources::RegisterPrefab(path, [name] { return GameObject::Create(name); });
      expected[path] = step;
    }
  }
  std::vector<std::string> paths;
  for (const auto& [path, gen] : expected) paths.push_back(path);
  // std::map iterates its keys in string order, so this compares the order as well as the
  // contents.
  EXPECT_EQ(RegisteredPrefabPaths(), paths);
  for (uint32_t n = 0; n < 1400; ++n) {
    const std::string path = path_of(n);
    ASSERT_EQ(Resources::HasPrefab(path), expected.count(path) == 1) << path;
  }
  int checked = 0;
  for (const auto& [path, gen] : expected) {
    // Builds every ninth template only, which samples the whole range without building them all.
    if (++checked % 9 != 0) continue;
    auto* proto = Resources::Load<GameObject>(path);
    ASSERT_NE(proto, nullptr) << path;
    EXPECT_EQ(proto->name(), "gen" + std::to_string(gen)) << path;
  }
  // Has the form path_of gives, since 999999 % 7 is 0, but the number is beyond the 1400 used, so
  // it was not registered.
  EXPECT_EQ(Resources::Load("screens/0/Panel999999"), nullptr);
  for (const auto& [path, gen] : expected) Resources::UnregisterPrefab(path);
  EXPECT_TRUE(RegisteredPrefabPaths().empty());
  // `expected` was left unchanged by the removals, so its first key is still there to ask about.
  EXPECT_FALSE(Resources::HasPrefab(expected.begin()->first));
}

// The paths under a prefix are the registered ones that start with it, in path order: a
// path one letter off the prefix, a removed path and a path only sharing a stem are not.
TEST_F(ResourcesTest, PathsUnderAPrefixAreTheRegisteredOnesStartingWithIt) {
  // "panelsX/Other" differs from "panels/" at the slash, and "effects/panels/Tip" holds the prefix
  // but not at its start. "panels/b/Deep" is registered before "panels/Alert", yet must come out
  // after it because 'A' sorts before 'b'.
  for (const char* path : {"panels/b/Deep", "panels/Alert", "panelsX/Other", "effects/panels/Tip", "panels/Gone"})
    Resources::RegisterPrefab(path, [] { return GameObject::Create("p"); });
  Resources::UnregisterPrefab("panels/Gone");
  EXPECT_EQ(Resources::PrefabPathsUnder("panels/"), (std::vector<std::string>{"panels/Alert", "panels/b/Deep"}));
  EXPECT_EQ(Resources::PrefabPathsUnder("panels/b/"), std::vector<std::string>{"panels/b/Deep"});
  EXPECT_TRUE(Resources::PrefabPathsUnder("screens/").empty());
  EXPECT_EQ(Resources::PrefabPathsUnder("").size(), 4u);
  for (const char* path : {"panels/b/Deep", "panels/Alert", "panelsX/Other", "effects/panels/Tip"})
    Resources::UnregisterPrefab(path);
}

// A factory may register more prefabs while it builds, however many.
TEST_F(ResourcesTest, AFactoryMayRegisterPrefabsWhileItBuilds) {
  // Captured by value and read after the 2000 registrations. If the registry moved or freed the
  // running factory while making room, this string would go with it; it is long enough that common
  // string implementations keep it on the heap rather than inside the object.
  const std::string tag = "built by a factory that registers";
  Resources::RegisterPrefab("outer", [tag] {
    for (int i = 0; i < 2000; ++i)
      Resources::RegisterPrefab("inner/" + std::to_string(i), [] { return GameObject::Create("inner"); });
    return GameObject::Create(tag);
  });
  auto* proto = Resources::Load<GameObject>("outer");
  ASSERT_NE(proto, nullptr);
  EXPECT_EQ(proto->name(), tag);
  EXPECT_TRUE(Resources::HasPrefab("inner/0"));
  EXPECT_TRUE(Resources::HasPrefab("inner/1999"));
  // The 2000 inner paths plus "outer" itself.
  EXPECT_EQ(RegisteredPrefabPaths().size(), 2001u);
}

TEST_F(ResourcesTest, BrokenPrefabFactoriesGiveNullAndAnError) {
  // A factory that throws is reported twice, as the exception and then as having built nothing;
  // the one returning null gives just the second message. Neither lets the exception reach the
  // caller of Load.
  Resources::RegisterPrefab("bad/throws", []() -> GameObject* { throw std::runtime_error("boom"); });
  Resources::RegisterPrefab("bad/nothing", []() -> GameObject* { return nullptr; });
  LogCapture log;
  QuietLog quiet;
  EXPECT_EQ(Resources::Load("bad/throws"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Exception, "boom"));
  EXPECT_EQ(Resources::Load("bad/nothing"), nullptr);
  EXPECT_TRUE(log.Contains(LogType::Error, "bad/nothing built nothing"));
  EXPECT_TRUE(log.Contains(LogType::Error, "bad/throws built nothing"));
  // Nothing the failed builds made is left in the scene.
  EXPECT_TRUE(World::Instance().roots().empty());
}

TEST_F(ResourcesTest, RegisteredAssetsLoadByPath) {
  int made = 0;
  Resources::RegisterAsset("materials/grey", [&made] {
    ++made;
    return std::make_unique<Material>(Shader::Find("Unlit/Transparent Colored Saturation"));
  });
  auto* m = Resources::Load<Material>("materials/grey");
  ASSERT_NE(m, nullptr);
  // The material's name comes from its shader, not from the path it was registered under.
  EXPECT_EQ(m->name(), "Unlit/Transparent Colored Saturation");
  EXPECT_EQ(Resources::Load<Material>("materials/grey"), m);
  // Asking for the wrong type gives null and does not run the factory again, so `made` stays 1.
  EXPECT_EQ(Resources::Load<Texture2D>("materials/grey"), nullptr);
  EXPECT_EQ(made, 1);
}

TEST_F(ResourcesTest, UnloadingDestroysLoadedAssetsNothingHolds) {
  WriteResource("icons/a.png", Png(1, 1));
  WriteResource("icons/b.png", Png(1, 1));
  WriteResource("icons/c.png", Png(1, 1));
  Ref<Texture2D> held = Resources::Load<Texture2D>("icons/a");
  ASSERT_NE(Resources::Load<Texture2D>("icons/b"), nullptr);  // loaded, held by nothing
  Ref<Texture2D> unloaded = Resources::Load<Texture2D>("icons/c");
  Texture2D* runtime = Texture2D::Create(2, 2);
  Material* material = Material::Create(Shader::Find("Diffuse"));
  // Icons a, b and c plus the texture made at run time.
  EXPECT_EQ(Assets::LiveCount<Texture>(), 4);
  EXPECT_EQ(Assets::LiveCount<Material>(), 1);

  Resources::UnloadAsset(unloaded.get());
  EXPECT_FALSE(unloaded);
  // An explicit unload destroys c although a Ref still points to it; that Ref then reads as gone.
  // Left are a, b and the run-time texture.
  EXPECT_EQ(Assets::LiveCount<Texture>(), 3);

  EXPECT_EQ(Resources::UnloadUnusedAssets(), 1);  // only b: a is held, the others are not loaded ones
  EXPECT_EQ(Assets::LiveCount<Texture>(), 2);
  EXPECT_TRUE(held);
  EXPECT_TRUE(runtime->alive());
  EXPECT_TRUE(material->alive());

  // The next load reads the file again.
  Texture2D* again = Resources::Load<Texture2D>("icons/b");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 3);

  Object::DestroyImmediate(runtime);
  Object::DestroyImmediate(material);
  EXPECT_EQ(Assets::LiveCount<Texture>(), 2);
  EXPECT_EQ(Assets::LiveCount<Material>(), 0);
  // Unlike UnloadUnusedAssets, a reset takes held assets too, so the Ref to a is empty afterwards.
  Resources::Reset();
  EXPECT_EQ(Assets::LiveCount<Asset>(), 0);
  EXPECT_FALSE(held);
}

TEST_F(ResourcesTest, AssetsReadAheadLoadAsTheFileReadInTheirFrame) {
  WriteResource("audio/music/hall.wav", Wav(2, 22050, 16, 22050 * 2));
  WriteResource("audio/music/hall.ogg", OggVorbis(1, 44100, 100));  // the wav comes first
  WriteResource("audio/music/town.ogg", OggVorbis(2, 44100, 44100 * 3));
  WriteResource("gameconfig/notes.txt", "line one");
  WriteResource("icons/gold.png", Png(48, 40));

  Resources::ReadAhead("audio/music/hall", Resources::Kind::Audio);
  Resources::ReadAhead("audio/music/town", Resources::Kind::Audio);
  Resources::ReadAhead("gameconfig/notes", Resources::Kind::Any);
  Resources::ReadAhead("icons/gold", Resources::Kind::Texture);
  Resources::ReadAhead("audio/music/none", Resources::Kind::Audio);
  Resources::ReadAhead("../outside", Resources::Kind::Audio);
  // Waits for the worker and hands the bytes back. Without it the loads below might come first and
  // read the changed files themselves.
  BackgroundJobs::Finish();
  // Four for hall, town, notes and gold. The path without a file and the one outside the folder
  // add nothing.
  EXPECT_EQ(Resources::ReadAheadCount(), 4u);

  // The files change after the reads: what was read ahead is what loads.
  WriteResource("audio/music/town.ogg", OggVorbis(2, 44100, 1));
  WriteResource("gameconfig/notes.txt", "line two");
  auto* hall = Resources::Load<AudioClip>("audio/music/hall");
  ASSERT_NE(hall, nullptr);
  EXPECT_EQ(hall->name(), "hall");
  // Two channels tell the wav from the ogg of the same name, which has one.
  EXPECT_EQ(hall->channels(), 2);
  EXPECT_EQ(hall->frequency(), 22050);
  EXPECT_EQ(hall->samples(), 22050 * 2);
  auto* town = Resources::Load<AudioClip>("audio/music/town");
  ASSERT_NE(town, nullptr);
  // The file on disk now holds a single sample, so the old count proves that the bytes read ahead
  // were used.
  EXPECT_EQ(town->samples(), 44100 * 3);
  auto* notes = Resources::Load<TextAsset>("gameconfig/notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "line one");
  auto* gold = Resources::Load<Texture2D>("icons/gold");
  ASSERT_NE(gold, nullptr);
  EXPECT_EQ(gold->width(), 48);
  EXPECT_EQ(Resources::Load<AudioClip>("audio/music/none"), nullptr);
  EXPECT_EQ(Resources::ReadAheadCount(), 0u);

  // Used once: after an unload the file is read again.
  Resources::UnloadAsset(notes);
  // The pointer is assigned anew because the unload destroyed the object it led to.
  notes = Resources::Load<TextAsset>("gameconfig/notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text(), "line two");

  // Loaded before the bytes come back, or reset meanwhile: nothing is kept.
  Resources::ReadAhead("audio/music/hall", Resources::Kind::Audio);
  Resources::UnloadAsset(town);
  Resources::ReadAhead("audio/music/town", Resources::Kind::Audio);
  ASSERT_NE(Resources::Load<AudioClip>("audio/music/town"), nullptr);
  BackgroundJobs::Finish();
  EXPECT_EQ(Resources::ReadAheadCount(), 0u);
  // Town must be unloaded before it is read ahead again; otherwise the final count of 0 could come
  // from its being loaded and would say nothing about the reset.
  Resources::UnloadAsset(Resources::Load<AudioClip>("audio/music/town"));
  Resources::ReadAhead("audio/music/town", Resources::Kind::Audio);
  // The read was requested before the reset and is finished after it; its bytes belong to the
  // state that was cleared and must not show up in the new one.
  Resources::Reset();
  BackgroundJobs::Finish();
  EXPECT_EQ(Resources::ReadAheadCount(), 0u);
}

TEST_F(ResourcesTest, GameObjectsCannotBeUnloadedAsAssets) {
  Resources::RegisterPrefab("p", [] { return GameObject::Create("p"); });
  auto* proto = Resources::Load<GameObject>("p");
  LogCapture log;
  QuietLog quiet;
  // Refused with an error and without effect: a template is let go by UnloadPrefab or by clearing
  // the cache, not as an asset.
  Resources::UnloadAsset(proto);
  EXPECT_TRUE(log.Contains(LogType::Error, "UnloadAsset"));
  EXPECT_TRUE(proto->alive());
}

}  // namespace
}  // namespace engine
