#pragma once
// Widgets a player cannot see because their own screen or popup draws an opaque
// picture over them: a text, or an icon (a sprite or picture well smaller than
// what covers it), drawn before a sprite or texture at full alpha that covers
// nearly all of it. The roads look for them as they look for missing sprites.
#include <map>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}  // namespace engine

namespace client {

struct CoveredWidget {
  std::string widget;  // the covered widget's path, from its root
  std::string ground;  // what is drawn over it
};

// Those under `root`, in the order of the walk; panels are read as they stand. A text is
// measured by its printed text. Widgets that a running tween of place or size that runs
// once, or a spring, moves (on them or above them) are left out: where they stand is a
// moment of their way; a looping one is looked at where it stands. Layers of one picture
// (siblings of one box) and an atlas picture as big as what covers it (a ground under a
// ground) hide nothing.
std::vector<CoveredWidget> CoveredWidgets(engine::GameObject* root);

// Adds to `covered` ("widget under ground" -> the first screen that showed it)
// every covered widget under `roots`.
void NoteCoveredWidgets(const std::string& screen, const std::vector<engine::GameObject*>& roots,
                        std::map<std::string, std::string>& covered);

}  // namespace client
