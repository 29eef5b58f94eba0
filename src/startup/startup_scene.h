#pragma once
// The start-up scene as the application opens it: the object "Main", which
// outlives every scene load, holding the text table the client ships
// (the text asset "language" under Resources).
#include "engine/object.h"
#include "engine/text_asset.h"

class Main;

namespace startup_scene {

inline constexpr const char* kMainObject = "Main";
inline constexpr const char* kTextTable = "language";

// Creates the start-up object with `texts`, or with the shipped text table
// when none is given. Null (an error logged) when it did not wake, which it
// does not without a text table.
Main* Open(engine::Ref<engine::TextAsset> texts = nullptr);

}  // namespace startup_scene
