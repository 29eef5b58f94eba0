#pragma once
// The parts the hero screens' prefabs share: the dark body ground, captions
// and value labels, the class icon, the experience bar and tab buttons.
#include <array>

#include "engine/game_object.h"
#include "engine/math.h"

class ExperienceBar;
class HeroOrientation;
class ItemExpBook;
class TpTeamTalent;
class TpTeamTopHeros;
class UIRadioButton;
namespace uikit {
class UILabel;
class UITexture;
}

namespace HeroPrefabs {

void Backdrop(engine::GameObject* body, int w, int h);
// The popup's "Center" (where its frame goes) and the body on its dark ground.
engine::GameObject* FramedBody(engine::GameObject* root);
uikit::UILabel* Caption(const char* name, engine::GameObject* parent, engine::Vector3 pos, const char* key,
                        int width = 120);
uikit::UILabel* Value(const char* name, engine::GameObject* parent, engine::Vector3 pos, int width = 80);
// The class icon shows once a hero is given (HeroOrientation::SetData).
HeroOrientation* Orientation(engine::GameObject* parent, engine::Vector3 pos);
// A hero's picture the screen cross-fades in (hero::LoadCrossFaded), which brings it to its
// size once it has come: none shows before.
uikit::UITexture* CrossFaded(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                             int depth);
// The fill grows from the bar's left end.
ExperienceBar* Bar(engine::GameObject* parent, engine::Vector3 pos, int width);
// The strip of the team's heroes with its position dots.
TpTeamTopHeros* Strip(engine::GameObject* parent, engine::Vector3 pos);
// Four experience books side by side, 105 apart, centred on the row.
std::array<ItemExpBook*, 4> BookRow(engine::GameObject* row);
// A tab of `width` by 48 centred at x, its caption on one line.
UIRadioButton* Tab(const char* name, engine::GameObject* parent, float x, const char* key, int width = 120);
// A clipping area of w x h hanging from `top` that scrolls its "Content" (whose
// origin is the area's top edge) by drags; the area takes the taps that start a drag.
engine::GameObject* ScrollArea(const char* name, engine::GameObject* parent, engine::Vector3 top, int w, int h,
                               int depth);
// The talents of a hero's series under `parent` at `anchor` ("Talent"): a frame of `width`
// centred on `midX` that grows downwards with its bars, the bars' template among them.
TpTeamTalent* TalentBlock(engine::GameObject* parent, engine::Vector3 anchor, float midX, int width);
// The area scrolls up and down, by drags on it and drags its items pass to it.
void ScrollsUpAndDown(engine::GameObject* area);
// The partner collection, the hero change, the keepsake and its materials.
void RegisterPartners();

}  // namespace HeroPrefabs
