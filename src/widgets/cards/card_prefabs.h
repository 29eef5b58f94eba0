#pragma once
// The card prefabs, built in code: "card/HeroCardS", "card/HeroCardE",
// "card/HeroCardL", "card/HeroCardT", "card/ItemCardS", "card/ItemCardC",
// "card/ItemCardL". Each root carries its card behaviour with the widgets
// "Bg" (background), "Img" (picture, hidden until one is shown) and "Frame",
// and the hidden "Soul" mark (item cards also "Token"); small and large
// cards use texture widgets for background and frame, the middle sizes
// sprites. Start-up registers them once.
class CardPrefabs {
 public:
  static void Register();
};
