#pragma once
// The card of a hero, an NPC hero or a player's face, in four sizes: Small
// (atlas avatar or player photo), Embattle and Team (a slot of the
// render-texture atlas) and Large (the full picture, cut by the art row's
// rectangle). Setting an id looks up the config rows and shows name, class,
// quality and picture; pictures arrive later, in any order relative to later
// setters.
#include <string>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "widgets/cards/card_base.h"

class HeroCard : public CardBase {
 public:
  enum class CardSize { Small = 0, Embattle = 1, Large = 2, Team = 3 };

  HeroCard() = default;
  HeroCard(const HeroCard& other);

  // A card of the size from its prefab; null for another size or a missing prefab.
  static HeroCard* createHeroCard(CardSize cardSize, engine::Transform* parent = nullptr);
  static const char* PrefabPath(CardSize cardSize);

  CardSize size = CardSize::Small;
  // An id without a row shows hero art 1 at quality 1.
  bool showDefault = false;

  int heroId() const { return mHeroId; }
  void set_heroId(int v);
  int npcId() const { return mNpcId; }
  void set_npcId(int v);
  // Hero hId's name, class and quality with the picture of hero faceId.
  void setHeroCard(int hId, int faceId);
  // A player's face: the uploaded photo when the player shows one, else hero hId with faceId's picture.
  void SetHeroCardFace(int faceVersion, int ledraId, int roleId, int hId, int faceId);
  // Hero heroId's name, class and quality with the player photo at photoName (Small cards only).
  void setResPhotoName(const std::string& photoName, int heroId, bool selfPhoto);
  int resId() const { return mResId; }
  void set_resId(int v);
  void setCardColor(int color);
  void setFrameAndBg(engine::Color color, const std::string& strFrame, const std::string& strBg);
  void set_isGray(bool g);

  std::string CardName() const override { return mName; }
  std::string CardDetail() const override { return mDetail; }
  int CardColor() const override { return mColor; }
  bool loaded() const override { return mLoaded; }
  bool valid() const override { return mValid; }
  // The art id whose atlas avatar this card holds (-1: none).
  int avatarResId() const { return mAvatarResId; }

 protected:
  void OnDestroy() override;

 private:
  struct HeroFields {
    int resId;
    int color;
    int orientationId;
    std::string name;
  };
  void showHero(const HeroFields& row);
  void showMissing();
  void onPhoto(engine::Texture2D* tex);
  void onLarge(engine::Texture2D* tex, engine::Rect rectBig);
  // A new picture request: an earlier one's picture, arriving later, is given back unshown.
  unsigned newPictureRequest() { return ++mPictureRequest; }
  bool isLatest(unsigned request) const { return !mDestroyed && request == mPictureRequest; }

  int mHeroId = -1;
  int mNpcId = -1;
  int mResId = -1;
  int mAvatarResId = -1;
  HeldIcon mAvatar;
  unsigned mPictureRequest = 0;
  int mColor = -1;
  std::string mDetail;
  bool mLoaded = false;
  bool mValid = false;
  std::string mName;
  bool mIsGray = false;
  bool mDestroyed = false;
  engine::Ref<engine::Texture2D> mTexLarge;
  // A photo set directly on the picture widget (owned by the card).
  engine::Ref<engine::Texture2D> mPhoto;
};
