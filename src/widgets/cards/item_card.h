#pragma once
// The card of an item or another kind of drop, in three sizes: Small and
// Center (an atlas icon, or a hero avatar for items that name a hero) and
// Large (the atlas icon, or the full picture for equipment). Setting an id
// looks up the item row and shows name, description, quality and picture.
#include <string>

#include "engine/game_object.h"
#include "engine/texture.h"
#include "widgets/cards/card_base.h"

class ItemConfigData;

class ItemCard : public CardBase {
 public:
  enum class CardSize { Small = 0, Center = 1, Large = 2 };
  // Empty equipment slots (negative ids, normally without a row).
  enum class EmptyType { None = 0, Weapon = -2, Clothes = -3, Hat = -4, Shoes = -5, Jewelry = -6, Ring = -7 };

  static constexpr int mRoleSoulId = 40010;
  static constexpr const char* mRoleResMan = "30010";
  static constexpr const char* mRoleResWomam = "30020";

  ItemCard() = default;
  ItemCard(const ItemCard& other);

  // A card of the size from its prefab; null for another size or a missing prefab.
  static ItemCard* createItemCard(CardSize cardSize, engine::Transform* parent = nullptr);
  static const char* PrefabPath(CardSize cardSize);
  // The sprite name of a keepsake's class mark, or "".
  static std::string setTokenType(int tokenId, int level);

  // The keepsake class mark; may be missing.
  engine::Ref<uikit::UISprite> _token;
  // With this set, an id without a row is tried again as a fragment id.
  bool checkFragment = false;

  int ItemId() const { return mItemId; }
  void set_ItemId(int v);
  // The same as setting the item id; reads -1.
  int FragmentId() const { return mFragment; }
  void set_FragmentId(int v) { set_ItemId(v); }
  EmptyType Empty() const { return mEmpty; }
  void set_Empty(EmptyType e);
  bool IsSoul() const { return isSoul; }
  void set_IsSoul(bool b);
  CardSize Size() const { return mSize; }
  void set_Size(CardSize s) { mSize = s; }
  const ItemConfigData* ConfigData() const { return mConfigData; }
  // An atlas path, a texture path, or a hero art id in decimal.
  const std::string& resId() const { return mResId; }
  void set_resId(const std::string& s);
  void setCardColor(int color);
  void setFrameAndBg(engine::Color color, const std::string& strFrame, bool isGlyph, const std::string& strBg);

  std::string CardName() const override { return mName; }
  std::string CardDetail() const override { return mDetail; }
  int CardColor() const override { return mColor; }
  bool loaded() const override { return mLoaded; }
  bool valid() const override { return mValid; }
  bool loadsBigPicture() const { return loadBigRes; }
  int avatarResId() const { return mAvatarResId; }
  const std::string& itemPath() const { return mItemPath.path(); }

  void VisitRefs(engine::RefVisitor& v) override {
    CardBase::VisitRefs(v);
    v.Visit(_token);
  }

 protected:
  void OnDestroy() override;

 private:
  void releasePicture();
  void onLarge(engine::Texture2D* tex);
  // The picture of item 40010: the leading hero's gender, or "" when there is no such hero.
  static std::string RoleSoulPicture();

  int mItemId = -1;
  std::string mResId;
  int mColor = -1;
  int mFragment = -1;
  bool mLoaded = false;
  bool mValid = false;
  std::string mName;
  std::string mDetail;
  CardSize mSize = CardSize::Small;
  EmptyType mEmpty = EmptyType::None;
  engine::Ref<engine::Texture2D> mImageLarge;
  int mAvatarResId = -1;
  // The atlas icons held; a copy, showing them too, holds its own.
  HeldIcon mAvatar;
  HeldIcon mItemPath;
  // Counts picture requests: a big picture arriving for an earlier one is given back unshown.
  unsigned mPictureRequest = 0;
  bool loadBigRes = false;
  bool isSoul = false;
  bool mDestroyed = false;
  const ItemConfigData* mConfigData = nullptr;
};
