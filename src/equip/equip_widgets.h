#pragma once
// What the equipment screens share of the UI kit: binding a tap to a member
// of a live behaviour, placing a card made once under a holder, a name in its
// quality colour, and showing or hiding by activation or by scale.
#include <string>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "widgets/cards/item_card.h"
#include "ui/overlay/toasts.h"

struct InfoData;

namespace equip_ui {

// A card of `size` under `parent` at position zero with scale `scale` and
// base depth `depth`; null (logged) without the card prefab or a parent.
ItemCard* PlaceItemCard(ItemCard::CardSize size, engine::Transform* parent, int depth, float scale = 1.0f);

// Shows or hides an object (nothing without one).
void Show(engine::GameObject* go, bool visible);
// Shown by scale one, hidden by scale zero.
void ShowByScale(engine::GameObject* go, bool visible);

void SetText(uikit::UILabel* label, const std::string& text);
// The item's name in its quality colour; false (the label unchanged) without the item row.
bool ShowItemName(uikit::UILabel* label, int itemId);
// "a of b" (Common_Num1OfNum2), as the upgrade screens count levels and experience.
std::string NumOfNum(int a, int b);
// An equipment's two property lines, each a name and a value; a missing one shows empty.
void ShowInfoLines(const InfoData& d, uikit::UILabel* n1, uikit::UILabel* v1, uikit::UILabel* n2, uikit::UILabel* v2);

}  // namespace equip_ui

namespace equip_ui {
// While the tutorial runs, tells it the expected tap happened (GUIDE_NEXT).
void GuideNext();
// Registers `go` as the tutorial button `key`.
void GuideKey(engine::GameObject* go, const std::string& key);
}  // namespace equip_ui
