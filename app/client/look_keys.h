#pragma once
// What the harness's looks at the screens read, taken without a walk of the
// screens, so that a look whose key reads as at the last one can be left out:
// its answer would be the same. The keys hold the values themselves rather
// than a digest of them, so that two keys that compare equal came from the
// same state.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/game_object.h"

namespace client {

class LookKey {
 public:
  void Clear() { words_.clear(); }
  template <class T>
  void Put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    // Whole words, the last one padded with zeros.
    uint64_t words[(sizeof(T) + sizeof(uint64_t) - 1) / sizeof(uint64_t)] = {};
    std::memcpy(words, &value, sizeof(T));
    for (uint64_t word : words) words_.push_back(word);
  }
  void PutText(std::string_view text) {
    Put(text.size());
    for (size_t at = 0; at < text.size(); at += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, text.data() + at, std::min(sizeof(uint64_t), text.size() - at));
      words_.push_back(word);
    }
  }
  bool operator==(const LookKey& other) const { return words_ == other.words_; }

 private:
  std::vector<uint64_t> words_;
};

// A look taken only when its key moved since the last one taken.
class LookGate {
 public:
  // Whether a look is due: `key` differs from the last key let through, which it then becomes.
  bool Due(LookKey& key);

 private:
  LookKey last_;
  bool taken_ = false;
};

// The missing-sprites look reads, under `roots`, the live objects' sprites and
// sprite rows: their names and atlases (each change of one moves the kit's
// sprite count), which objects are live, and the kit's fallback atlas. The
// atlases' own lists only grow, which makes no sprite missing that was not.
void SpritesLookKey(const std::vector<engine::GameObject*>& roots, LookKey& key);

// The look for tappable scene objects that nothing draws reads, under `scenes`,
// which objects are live, and of the tappable objects (a box collider and no
// widget) and all that is live below them their names, places, layers,
// colliders, renderers, meshes and widgets; and the cameras that show them.
void ModelsLookKey(const std::vector<engine::GameObject*>& scenes, LookKey& key);

// The screens' walk (the records the missing-picture and drawn-over looks read) reads again,
// under `roots`, the subtrees whose objects took a drawn-change mark; what no mark follows
// and the walk reads everywhere, which makes it read all again when it moves: the roots, the
// cameras' settings, the screen's size, the kit's fallback atlas and materials, the changes
// noted on no object, and the delayed destroys that came due.
void ScreenWideLookKey(const std::vector<engine::GameObject*>& roots, LookKey& key);

}  // namespace client
