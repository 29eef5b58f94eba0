#pragma once
// The framed picture that stands for a hero, an NPC, a player or an item on
// almost every screen: a card prefab whose root carries a card behaviour
// holding its three widgets (background, picture, quality frame) and the
// soul mark. Small and large cards draw frame and background from the icon
// atlas (so lists of cards batch); the middle sizes use atlas sprites. A card
// releases every atlas reference it holds when it changes or goes.
#include <string>

#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"
#include "widgets/atlas/icon_atlas.h"

class CardBase : public engine::Behaviour {
 public:
  static constexpr const char* FRAME_BASE = "textures/icons/item/";

  CardBase() = default;
  CardBase(const CardBase&) = default;

  // A texture widget on small and large cards, a sprite on the middle sizes.
  engine::Ref<uikit::UIWidget> background0;
  engine::Ref<uikit::UITexture> ItemImg;
  engine::Ref<uikit::UIWidget> frame;
  // The soul (fragment) mark; may be missing.
  engine::Ref<uikit::UISprite> soul;
  engine::Color bgColor = engine::Color::white();
  engine::Color imgColor = engine::Color::white();
  engine::Color frameColor = engine::Color::white();
  // Set before an id: frame and background (or the picture) from the grey atlas material.
  bool frameSaturation = false;
  bool contentSaturation = false;

  virtual std::string CardName() const { return {}; }
  virtual std::string CardDetail() const { return {}; }
  // The quality level (for the quality colour).
  virtual int CardColor() const { return -1; }
  virtual bool loaded() const { return false; }
  virtual bool valid() const { return false; }

  void setActive(bool enabel);
  void recordColor();
  void restoreColor();
  // Tints each widget that still has its recorded colour (a tinted one is left alone).
  void mixColor(engine::Color color);
  void setColor(engine::Color color);
  void setBrighten(float brighten);
  void setSaturation(float saturation);

  // A copy of the card prefab at `path` (loaded once, then kept for the
  // run); null, logged, when there is no such prefab.
  // Under `parent` when given: a copy made under a hidden cell wakes only when the cell shows.
  static engine::GameObject* InstantiatePrefab(const char* path, engine::Transform* parent = nullptr);
  // The frame and background base names of a quality (1..7), or false.
  static bool QualityNames(int color, std::string& strFrame, std::string& strBg);

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(background0);
    v.Visit(ItemImg);
    v.Visit(frame);
    v.Visit(soul);
  }

 protected:
  // Releases the frame and background references held, then shows the
  // quality: sprite names on the middle sizes, atlas icons "textures/icons/
  // item/frame/<name><suffix>.png" on the others (suffix "_s" or "_l").
  void applyFrameAndBg(const std::string& strFrame, const std::string& strBg, bool middleSize, const char* suffix);
  void releaseFrameAndBg();
  // The picture widget shows the atlas material and rectangle.
  void showAtlasPicture(engine::Material* mat, engine::Rect uv);
  void showPicture();
  // Frame, background and picture grey (0) or in full colour.
  void applyGrey(bool grey);

  // The picture widget shows nothing (a picture refused, or its cell given back).
  void clearPicture();

  // The atlas icons held for background and frame; a copy, showing them too, holds its own.
  HeldIcon mBg0Path;
  HeldIcon mFramePath;

 private:
  bool requestIcon(uikit::UIWidget* widget, std::string path, HeldIcon& held);
};
