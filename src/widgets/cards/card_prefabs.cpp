/*
 * Registers a factory under each card path, so that a card's objects are built from code. Hero and
 * Item each make the root and its card component, then Build adds the widgets both kinds share and
 * stores them in the card's fields. The factories can run after Register has returned, so they
 * capture the size and Look by value.
 */
#include "widgets/cards/card_prefabs.h"

#include "engine/resources.h"
#include "widgets/cards/hero_card.h"
#include "widgets/cards/item_card.h"

namespace {

struct Look {
  int width, height;
  bool sprites;  // background and frame are atlas sprites
};

template <class W>
W* Part(engine::GameObject* root, const char* name, int depth, const Look& look) {
  auto* w = engine::GameObject::Create(name, root->transform())->AddComponent<W>();
  w->SetDimensions(look.width, look.height);
  w->set_depth(depth);
  return w;
}

// Depths run from the background at 0 through picture 1 and frame 2 to the soul mark at 3.
void Build(engine::GameObject* root, CardBase* card, const Look& look) {
  if (look.sprites) {
    card->background0 = Part<uikit::UISprite>(root, "Bg", 0, look);
  } else {
    card->background0 = Part<uikit::UITexture>(root, "Bg", 0, look);
  }
  card->ItemImg = Part<uikit::UITexture>(root, "Img", 1, look);
  card->ItemImg->gameObject()->SetActive(false);
  if (look.sprites) {
    card->frame = Part<uikit::UISprite>(root, "Frame", 2, look);
  } else {
    card->frame = Part<uikit::UITexture>(root, "Frame", 2, look);
  }
  // Integer division: a 92 wide card gets a 30 wide mark, a 256 wide one gets 85.
  card->soul = Part<uikit::UISprite>(root, "Soul", 3, {look.width / 3, look.height / 3, true});
  card->soul->set_spriteName("icon_soul");
  card->soul->gameObject()->SetActive(false);
}

void Hero(const char* path, HeroCard::CardSize size, Look look) {
  engine::Resources::RegisterPrefab(path, [size, look, path] {
    // Dropping the five characters of "card/" names the root "HeroCardS" for "card/HeroCardS". The
    // lambda keeps only the pointer, so the path must outlive the registration;
    // HeroCard::PrefabPath returns literals.
    auto* root = engine::GameObject::Create(std::string(path).substr(5));
    auto* card = root->AddComponent<HeroCard>();
    card->size = size;
    card->showDefault = true;
    Build(root, card, look);
    return root;
  });
}

void Item(const char* path, Look look) {
  engine::Resources::RegisterPrefab(path, [look, path] {
    auto* root = engine::GameObject::Create(std::string(path).substr(5));
    auto* card = root->AddComponent<ItemCard>();
    Build(root, card, look);
    // Depth 4 puts the token one step beyond the soul mark that Build placed at 3.
    card->_token = Part<uikit::UISprite>(root, "Token", 4, {look.width / 3, look.height / 3, true});
    card->_token->gameObject()->SetActive(false);
    return root;
  });
}

}  // namespace

void CardPrefabs::Register() {
  Hero(HeroCard::PrefabPath(HeroCard::CardSize::Small), HeroCard::CardSize::Small, {92, 92, false});
  Hero(HeroCard::PrefabPath(HeroCard::CardSize::Embattle), HeroCard::CardSize::Embattle, {120, 160, true});
  Hero(HeroCard::PrefabPath(HeroCard::CardSize::Large), HeroCard::CardSize::Large, {256, 360, false});
  Hero(HeroCard::PrefabPath(HeroCard::CardSize::Team), HeroCard::CardSize::Team, {100, 130, true});
  Item(ItemCard::PrefabPath(ItemCard::CardSize::Small), {92, 92, false});
  Item(ItemCard::PrefabPath(ItemCard::CardSize::Center), {110, 110, true});
  Item(ItemCard::PrefabPath(ItemCard::CardSize::Large), {256, 256, false});
}
