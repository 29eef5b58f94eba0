#pragma once
// What the hero screens share: the hero's name line, the attack caption, the
// config rows of a hero, click binding and the picture cross-fade.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "uikit/optional_parts.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_texture.h"
#include "ui/overlay/toasts.h"

class HeroConfigData;
class HeroResConfigData;
class HeroExpConfigData;
class ScrollFrame;

namespace hero {

// "name", "+N" when evolved, then "HeroTeamPopup_RoleLevel" with the level.
std::string NameLine(const std::string& name, int evolution, int level);
// "EM_WULI_ATC" for attack type 1, else "EM_FASHU_ATC".
std::string AtkCaption(int atkType);
// The shown name: the role's at pack position 1, else the config's.
std::string ShownName(int packPos, const HeroConfigData& row);

const HeroConfigData* HeroRow(int heroId);
const HeroResConfigData* ResRow(int resId);
const HeroExpConfigData* ExpRow(int level);

// Setters of a screen's optional parts: a missing one is skipped. SetActive
// leaves an object already in that state alone.
using uikit::optional_parts::SetText;
void SetScale(const engine::Ref<engine::GameObject>& go, float s);
void SetActive(const engine::Ref<engine::GameObject>& go, bool on);

// A comparison that puts the larger first: -1, 0 or 1.
inline int Desc(int a, int b) { return a > b ? -1 : (a < b ? 1 : 0); }

// The scroll frame of a hero popup around its child "Center", `height` tall,
// its close button at the top right; null without a "Center".
ScrollFrame* MakeFrame(engine::Component* popup, int height, const char* titleKey, const char* closeKey,
                       uikit::UIEventListener::VoidDelegate onClose);

// Fades `from` out and a copy of it holding `tex` in over 0.3 s; the old
// widget and its texture go when its fade ends. Returns the copy.
uikit::UITexture* ChangeTextureEffect(uikit::UITexture* from, engine::Texture2D* tex);

// Loads a hero's picture path into a widget through the cross-fade (an empty
// path is logged with the hero id). `slot` is the field that holds the widget.
void LoadCrossFaded(const std::string& path, int heroId, engine::Ref<uikit::UITexture>* slot,
                    engine::Ref<engine::Behaviour> owner);

// The UI effect `effectId` instantiated under `parent` (position zero, scale
// one, no rotation); null without a row or a prefab.
engine::GameObject* EffectUnder(int effectId, engine::Transform* parent);
// That effect shown as a full-screen effect for `seconds`, then destroyed; null when there is none.
engine::GameObject* PlayFullScreenEffect(int effectId, engine::Transform* parent, float seconds);

// Loads a picture into a widget: the old texture is handed back when the new
// one arrives; a load without a texture changes nothing. An empty path is
// logged with `id`.
void LoadPicture(const std::string& path, int id, engine::Ref<uikit::UITexture> widget);

// The icon at `path` of the icon atlas on `tex`; the icon held before is
// released. A path the atlas lacks leaves the widget as it was.
void SetAtlasIcon(uikit::UITexture* tex, std::string& held, const std::string& path);

// A skill slot: the title is the skill's name and its type text, then its
// description and its atlas icon. A skill without a row leaves the slot as
// it was; an unknown type is logged and shown without a type text.
void FillSkillSlot(int skillId, const engine::Ref<uikit::UILabel>& title, const engine::Ref<uikit::UILabel>& des,
                   uikit::UITexture* tex, std::string& held);

// Destroys the widget's texture and the widget (the screens' OnDestroy).
void FreeTexture(engine::Ref<uikit::UITexture>& slot);

}  // namespace hero
