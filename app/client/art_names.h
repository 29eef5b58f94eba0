#pragma once
// --art-names: the sprites the registered prefabs name, for the stand-in art
// script (tools/art/ui_art.py), which draws one picture for each.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"
#include "screen_walk.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace uikit {
class UIAtlas;
}  // namespace uikit

namespace client {

// One line a sprite name that a sprite without an atlas of its own shows in
// any registered prefab (inactive parts too), sorted by name:
// "name width height roles", where the size is the widget's in the first
// prefab (by path) that shows it and the roles, joined by commas ("-": none),
// say what any of its uses is: "tap" (its object takes taps), "fill" (a
// progress bar's foreground or a filled sprite), "text" (a label lies on it),
// and for a mirrored sprite the part of its picture it holds ("left-half",
// "top-half,right-half" a quarter), at that part's size.
// A prefab whose factory throws is logged and skipped. Then the names the
// screens compose in code (digits, server tags) and the item table's small
// icons, at their widgets' usual sizes.
std::string ListArtNames();

// --art-pictures: one line a picture path the screens build from the tables'
// rows (the heroes' portraits and fight pictures, the guide's speakers), sorted,
// for tools/art/picture_art.py, which draws those that ship no file.
std::string ListArtPictures();

// Adds to `missing` (sprite name -> the first screen that showed it) every
// sprite the UI roots and the scenes on screen show whose atlas lacks it, as
// the text walk marks them "(missing)"; an empty name with no atlas is no sprite.
void NoteMissingSprites(const std::string& screen, std::map<std::string, std::string>& missing);
// The roots that look reads: the active UI roots, then the scenes a camera shows.
std::vector<engine::GameObject*> MissingSpriteRoots();
// The same look under roots found before.
void NoteMissingSprites(const std::string& screen, const std::vector<engine::GameObject*>& roots,
                        std::map<std::string, std::string>& missing);

// The same look kept from one look to the next: it reads again only the subtrees whose objects
// took a drawn-change mark since its last look (a sprite's name or atlas set, an object come
// live, a component come or gone, a child moved in), and what lies under a root it did not
// read last time; all of it when the fallback atlas is another or an atlas read is gone (its
// sprites then draw from the fallback). What the others show was noted at an earlier look, and
// atlases only gain sprites: it adds what the plain look would, given the same `missing` each time.
class MissingSpritesWatch {
 public:
  void Look(const std::string& screen, const std::vector<engine::GameObject*>& roots,
            std::map<std::string, std::string>& missing);

 private:
  bool taken_ = false;
  uint64_t mark_ = 0;  // the mark the last look read at
  std::vector<engine::Ref<engine::GameObject>> roots_;
  engine::Ref<uikit::UIAtlas> fallback_;
  bool hadFallback_ = false;
  std::vector<engine::Ref<uikit::UIAtlas>> atlases_;  // the atlases the sprites read draw from
};

// Adds to `missing` (picture name -> the screen on when it was first noted)
// every picture a screen asked the texture loader for that no file answered:
// its widget stays blank, the pictures mark it "(no picture)".
void NoteMissingPictures(const std::string& screen, std::map<std::string, std::string>& missing);

// The texture widgets and renderers a screen shows without a picture, as the
// pictures mark them "(no picture)". One counts once it is seen so at two looks
// `settleFrames` apart or more: a picture still loading at the first look has
// come by the second.
class PicturelessWatch {
 public:
  explicit PicturelessWatch(int settleFrames) : settle_(settleFrames) {}
  // Adds to `missing` (path from its root -> the screen it was first seen on)
  // what shows without a picture under `roots` at `frame` and did at an earlier look;
  // when `arrived` (the screen's pictures have all come), what shows none now.
  void Look(const std::string& screen, const std::vector<engine::GameObject*>& roots, int frame,
            std::map<std::string, std::string>& missing, bool arrived = false);
  // The same among the records of a walk of the screens; read again only after a new walk.
  void Look(const std::string& screen, const ScreenWalk& walk, int frame, std::map<std::string, std::string>& missing,
            bool arrived = false);

 private:
  struct Seen {
    int frame = 0;
    std::string screen;
  };
  void Saw(const std::string& screen, const std::vector<std::string>& paths, int frame,
           std::map<std::string, std::string>& missing, bool arrived);

  int settle_;
  std::map<std::string, Seen> pending_;  // by path: the first look that saw it
  std::vector<std::string> paths_;       // what the walk read last shows without a picture
  uint64_t pathsAt_ = 0;                 // that walk
};

}  // namespace client
