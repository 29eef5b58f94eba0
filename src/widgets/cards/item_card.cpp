/*
 * Shows an item on a card. set_ItemId looks up the row and hands its picture to set_resId and its
 * quality to setCardColor, which leads on to the frame and background. set_resId takes one of
 * three ways: a decimal string is a hero avatar, a big equipment picture is loaded with a
 * callback, and other strings are atlas icons. Icons held for the former picture are given back
 * before the next is asked for, and a running request number tells a late big picture from the
 * current one.
 */
#include "widgets/cards/item_card.h"

#include <optional>

#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/hero.h"
#include "config/tables/item.h"
#include "config/tables/token.h"
#include "core/media/texture_loader.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "widgets/atlas/icon_atlas.h"

namespace {

using config_tables::Table;

// Only a plain decimal number names a hero art id.
std::optional<int> ArtId(const std::string& s) {
  // An empty string and a lone "-" are refused here, since the digit loop would let both through.
  if (s.empty()) return std::nullopt;
  size_t i = s[0] == '-' ? 1 : 0;
  if (i == s.size()) return std::nullopt;
  for (; i < s.size(); ++i)
    if (s[i] < '0' || s[i] > '9') return std::nullopt;
  // Digits alone can still exceed 32 bits: "99999999999" gives no art id and is then treated as a
  // path.
  std::optional<int32_t> v = textutil::TryParseInt32(s);
  return v ? std::optional<int>(*v) : std::nullopt;
}

}  // namespace

// The copy of a card is a card of its own, without an id: it holds its own reference to every
// atlas icon it shows (the copied widgets show them), and no picture load of the original.
ItemCard::ItemCard(const ItemCard& other)
    : CardBase(other),
      _token(other._token),
      checkFragment(other.checkFragment),
      mSize(other.mSize),
      mAvatar(other.mAvatar),
      mItemPath(other.mItemPath) {
  // The art id is taken over only together with a held avatar, so that avatarResId does not name a
  // picture the copy has no hold on.
  if (!mAvatar.empty()) mAvatarResId = other.mAvatarResId;
}

const char* ItemCard::PrefabPath(CardSize cardSize) {
  switch (cardSize) {
    case CardSize::Small: return "card/ItemCardS";
    case CardSize::Center: return "card/ItemCardC";
    case CardSize::Large: return "card/ItemCardL";
  }
  return nullptr;
}

ItemCard* ItemCard::createItemCard(CardSize cardSize, engine::Transform* parent) {
  const char* path = PrefabPath(cardSize);
  if (!path) return nullptr;
  engine::GameObject* go = InstantiatePrefab(path, parent);
  ItemCard* card = go ? go->GetComponent<ItemCard>() : nullptr;
  // The size has to be in place before an id is set: it decides between big and small picture and
  // picks the frame suffix.
  if (card) card->set_Size(cardSize);
  return card;
}

// The row's index chooses the attack (1) or shield (2) icon and its property type the plain (1) or
// "fa" (2) form: index 2 with type 1 gives "icon_roudun". A missing row or another pair gives "".
std::string ItemCard::setTokenType(int tokenId, int level) {
  TokenConfig* t = Table<TokenConfig>();
  const config::token_config* row = t ? t->getTokenConfig(tokenId, level) : nullptr;
  if (!row) return {};
  const int index = row->tokenindex(), kind = row->tokenpropertytype();
  if (index == 1 && kind == 1) return "icon_gongji";
  if (index == 1 && kind == 2) return "icon_fa_gongji";
  if (index == 2 && kind == 1) return "icon_roudun";
  if (index == 2 && kind == 2) return "icon_fa_roudun";
  return {};
}

// Follows the hero at team index 0 to its config row; a gap anywhere on the way gives "". Gender 1
// gives "30010", another value "30020", and being decimal both are shown by set_resId as hero
// avatars.
std::string ItemCard::RoleSoulPicture() {
  if (!PlayerData::isInstance()) return {};
  const PlayerData& me = PlayerData::Instance();
  if (!me.heroTeam) return {};
  const module_hero::PBHero* hero = me.getHeroPkgInfoAt(me.heroTeam->getHeroPosAtTeamIndex(0));
  if (!hero || !hero->has_base_info()) return {};
  HeroConfig* heroes = Table<HeroConfig>();
  const HeroConfigData* row = heroes ? heroes->getHeroConfigData(hero->base_info().hero_id()) : nullptr;
  if (!row) return {};
  return row->gender == 1 ? mRoleResMan : mRoleResWomam;
}

void ItemCard::set_ItemId(int v) {
  mItemId = v;
  ItemConfig* items = Table<ItemConfig>();
  const ItemConfigData* row = items ? items->getItemConfigData(v) : nullptr;
  // With checkFragment the id would be tried again as a fragment id, which is
  // the same lookup: the card stays empty after the one failed lookup.
  if (!row) {
    setCardColor(1);
    mName.clear();
    // A reused card keeps nothing of the item it showed before.
    mDetail.clear();
    mConfigData = nullptr;
    mValid = false;
    return;
  }
  mValid = true;
  mDetail = row->ItemDescription();
  mName = row->ItemName;
  // Must be set before set_resId, which reads it to choose between texture loader and atlas.
  // Equipment on a Center card takes ItemResBig, the same item on a Small card ItemRes.
  loadBigRes = mSize != CardSize::Small && ItemTypeIDs::getItemType(v) == ItemType::Equip;
  if (v == mRoleSoulId) {
    std::string picture = RoleSoulPicture();
    if (!picture.empty()) set_resId(picture);
  } else {
    set_resId(loadBigRes ? row->ItemResBig : row->ItemRes);
  }
  setCardColor(row->ItemColor);
  mConfigData = row;
  if (uikit::UISprite* token = _token.get()) {
    const bool isToken = row->ItemType == static_cast<int>(ItemType::Token);
    // Switched both ways, because a reused card may still show the mark of a keepsake.
    token->gameObject()->SetActive(isToken);
    if (isToken) token->set_spriteName(setTokenType(v, 1));
  }
}

void ItemCard::set_Empty(EmptyType e) {
  set_ItemId(static_cast<int>(e));
  mEmpty = e;
  // Comes after set_ItemId, which marks the card valid if the negative id does have a row.
  mValid = false;
}

void ItemCard::set_IsSoul(bool b) {
  isSoul = b;
  if (uikit::UISprite* s = soul.get()) s->gameObject()->SetActive(b);
}

// The art id is reset along with the holders, so it stays -1 while no avatar is held.
void ItemCard::releasePicture() {
  mAvatar.reset();
  mAvatarResId = -1;
  mItemPath.reset();
}

void ItemCard::set_resId(const std::string& s) {
  mResId = s;
  mLoaded = false;
  releasePicture();
  // Counted for atlas pictures too, so that a big picture still on its way cannot replace an icon
  // set after it.
  const unsigned request = ++mPictureRequest;
  IconAtlas& atlas = IconAtlas::Instance();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  // Tested before loadBigRes, so a decimal id is shown as an avatar even on a card set to load big
  // pictures.
  if (std::optional<int> art = ArtId(s)) {
    const bool granted =
        contentSaturation ? atlas.getHeroAvatarSaturation(*art, mat, uv) : atlas.getHeroAvatar(*art, mat, uv);
    if (!granted) {
      clearPicture();  // the cell shown so far was given back
      return;
    }
    // The icon just granted is now held by mAvatar, and releasePicture gives it back.
    mAvatar.adopt(IconAtlas::AvatarPath(*art));
    showAtlasPicture(mat, uv);
    mLoaded = true;
    mAvatarResId = *art;
  } else if (loadBigRes) {
    // The load can finish after the card is gone, so the callback holds a Ref and checks it
    // instead of keeping a bare pointer.
    engine::Ref<ItemCard> self(this);
    TextureLoader::Load<std::string>(
        s,
        [self, request](engine::Texture2D* tex, std::string) {
          if (ItemCard* card = self.get(); card && !card->mDestroyed && card->mPictureRequest == request) {
            card->onLarge(tex);
          } else {
            // No card takes this texture over, so it has to be given back here.
            TextureLoader::Unload(tex);
          }
        },
        s);
  } else {
    const bool granted = contentSaturation ? atlas.getItemSaturation(s, mat, uv) : atlas.getItem(s, mat, uv);
    if (!granted) {
      clearPicture();
      return;
    }
    mItemPath.adopt(s);
    showAtlasPicture(mat, uv);
    mLoaded = true;
  }
}

void ItemCard::onLarge(engine::Texture2D* tex) {
  if (uikit::UITexture* img = ItemImg.get()) {
    // An atlas icon shown before leaves its material and cell rectangle on the widget; with them
    // the full picture would be drawn wrongly or cut.
    img->set_material(nullptr);
    img->set_mainTexture(tex);
    img->set_uvRect({0, 0, 1, 1});
    img->gameObject()->SetActive(tex != nullptr);
  }
  mLoaded = true;
  // The former picture is unloaded only now, when the widget no longer shows it.
  if (engine::Texture2D* old = mImageLarge.get(); old && old != tex) TextureLoader::Unload(old);
  mImageLarge = tex;
}

void ItemCard::setCardColor(int color) {
  // Negative qualities count by their size (-3 is blue).
  color = color < 0 ? -color : color;
  std::string strFrame, strBg;
  // A quality without names leaves the colour and the frame as they were.
  if (!QualityNames(color, strFrame, strBg)) return;
  mColor = color;
  setFrameAndBg(engine::Color::white(), strFrame, false, strBg);
}

void ItemCard::setFrameAndBg(engine::Color, const std::string& strFrame, bool, const std::string& strBg) {
  // A Small card's names end in "_s" and a Large card's in "_l"; Center adds nothing.
  const char* suffix = mSize == CardSize::Small ? "_s" : mSize == CardSize::Large ? "_l" : "";
  applyFrameAndBg(strFrame, strBg, mSize == CardSize::Center, suffix);
}

void ItemCard::OnDestroy() {
  // Set first, so that a big picture arriving from now on is unloaded by the callback.
  mDestroyed = true;
  if (engine::Texture2D* t = mImageLarge.get()) TextureLoader::Unload(t);
  // Every reference the card holds goes back, whatever its kind of picture.
  releasePicture();
  releaseFrameAndBg();
}
