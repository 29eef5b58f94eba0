#pragma once
// The parts of the 3D battle card, as its prefab lays them out: the card mesh
// (frame and picture), the shadow, the two bars, the class icon on its circle
// and the name label, all in card units (the card is 1.9 x 2.6).
#include <string>
#include <vector>

#include "battle_view/battle_card.h"
#include "engine/game_object.h"
#include "uikit/ui_atlas.h"

namespace battle_card_prefab {

// Builds the parts under `go` and hands them to `card`; the frame is drawn in the colour's texture.
void Build(engine::GameObject* go, BattleCardModel* card, int colorLevel);
// The death card: the card mesh on a skinned renderer whose root bone is the mesh's own
// object ("cardroot"), the fall's clip on an animation and the falls' curves and lengths.
void BuildDead(engine::GameObject* go, BattleCardDead* dead, int colorLevel);
// Whether `mesh` is the card mesh the prefab shares among its cards (never to be written).
bool IsSharedCardMesh(const engine::Mesh* mesh);
// Draws the frame texture and makes the frame and shadow materials of the colour level now, when
// they are not made yet (the views take them later).
void PrepareFrame(int colorLevel);
// Draws the frames' pixels of the colour levels on the worker, for their textures to take when
// done (one still drawing then is not waited for). Nothing for a level drawn already.
void DrawFramesAhead(const std::vector<int>& colorLevels);
// The sprites of the bars, the circle and the class icons (one shared atlas, kept across scenes).
uikit::UIAtlas* PartsAtlas();
// Gives the class icon `icon` a cell of the atlas with its picture
// ("textures/battle_card/<icon>.png"); an icon without one keeps an empty cell.
void AddClassIcon(uikit::UIAtlas* atlas, const std::string& icon);
// Reads and samples the class icon's picture on the worker, for its AddClassIcon to take when done
// (one still reading then is not waited for). Nothing for an icon the atlas has already.
void ReadClassIconAhead(const std::string& icon);

}  // namespace battle_card_prefab
