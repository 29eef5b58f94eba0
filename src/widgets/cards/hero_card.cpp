/*
 * Turns a hero, an NPC or a player's face into the picture, frame and texts of a card. The id
 * setters look up a config row and end in showHero or showMissing, which use set_resId for the
 * picture and setCardColor for the frame. Small cards take an atlas icon at once, while other
 * sizes and photos arrive in callbacks. Each picture change takes a new request number, and a
 * callback whose card is gone or whose number is outdated is dropped. OnDestroy gives back what
 * the card holds.
 */
#include "widgets/cards/hero_card.h"

#include "config/proto_manager.h"
#include "config/proto_table.h"
#include "config/tables/hero.h"
#include "config/tables/hero_bond.h"
#include "config/tables/npc.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "player/model/player_data.h"
#include "widgets/atlas/icon_atlas.h"
#include "widgets/cards/card_services.h"
#include "widgets/render/render_texture_atlas.h"

namespace {

using config_tables::Table;

// Null stands for a missing table as well as a missing row, so callers need one check.
const HeroResConfigData* ArtRow(int resId) {
  HeroResConfig* t = Table<HeroResConfig>();
  return t ? t->getHeroResConfigData(resId) : nullptr;
}

const HeroConfigData* HeroRow(int heroId) {
  HeroConfig* t = Table<HeroConfig>();
  return t ? t->getHeroConfigData(heroId) : nullptr;
}

// The "file://" form of a local file the bridge answered.
std::string LocalAddress(const std::string& answer) {
  if (answer.rfind("file://", 0) == 0) return answer;
  if (!answer.empty() && answer.front() == '/') return "file://" + answer;
  return CardServices::platform().getSDKCardDatapath() + answer;
}

}  // namespace

// The copy of a card is a card of its own, without an id: it holds its own reference to every
// atlas icon it shows (the copied widgets show them), and no picture load of the original.
HeroCard::HeroCard(const HeroCard& other)
    : CardBase(other), size(other.size), showDefault(other.showDefault), mAvatar(other.mAvatar) {
  // The art id is copied only together with a held icon, since it names the art that icon belongs
  // to.
  if (!mAvatar.empty()) mAvatarResId = other.mAvatarResId;
}

const char* HeroCard::PrefabPath(CardSize cardSize) {
  switch (cardSize) {
    case CardSize::Small: return "card/HeroCardS";
    case CardSize::Embattle: return "card/HeroCardE";
    case CardSize::Large: return "card/HeroCardL";
    case CardSize::Team: return "card/HeroCardT";
  }
  return nullptr;
}

HeroCard* HeroCard::createHeroCard(CardSize cardSize, engine::Transform* parent) {
  const char* path = PrefabPath(cardSize);
  // A value outside the enum, such as 4, has no path and gives no card.
  if (!path) return nullptr;
  engine::GameObject* go = InstantiatePrefab(path, parent);
  return go ? go->GetComponent<HeroCard>() : nullptr;
}

void HeroCard::showMissing() {
  mValid = false;
  // Without showDefault the card keeps the picture and frame it had and only turns invalid.
  if (showDefault) {
    set_resId(1);
    setCardColor(1);
  }
}

void HeroCard::showHero(const HeroFields& row) {
  mValid = true;
  HeroOrientationConfig* classes = Table<HeroOrientationConfig>();
  const HeroOrientationConfigData* cls = classes ? classes->getHeroOrientationConfigData(row.orientationId) : nullptr;
  // A class without a row leaves the description empty.
  mDetail = cls ? cls->orientationDetail : std::string();
  set_resId(row.resId);
  setCardColor(row.color);
  mName = row.name;
}

void HeroCard::set_heroId(int v) {
  mHeroId = v;
  const HeroConfigData* row = HeroRow(v);
  if (!row) {
    showMissing();
    return;
  }
  showHero({row->resId, row->color, row->orientationId, row->heroName});
}

void HeroCard::set_npcId(int v) {
  mNpcId = v;
  NPCHeroConfig* t = Table<NPCHeroConfig>();
  const NPCHeroConfigData* row = t ? t->getNPCHeroConfigData(v) : nullptr;
  if (!row) {
    showMissing();
    return;
  }
  showHero({row->resId, row->color, row->orientationId, row->npcName()});
}

void HeroCard::setHeroCard(int hId, int faceId) {
  mHeroId = hId;
  const HeroConfigData* row = HeroRow(hId);
  if (!row) {
    showMissing();
    return;
  }
  const HeroConfigData* face = HeroRow(faceId);
  // Only the art comes from the face row: hero 101 with face 102 shows art 502 under its own name
  // and quality. Without a face row the hero's own art is used.
  if (!face) engine::Debug::LogError("can not find faceId :  " + std::to_string(faceId));
  showHero({face ? face->resId : row->resId, row->color, row->orientationId, row->heroName});
}

void HeroCard::SetHeroCardFace(int faceVersion, int ledraId, int roleId, int hId, int faceId) {
  const PlayerData& me = PlayerData::Instance();
  // Bit 0 asks for the photo: versions 1 and 3 take this branch, 0 and 2 the hero face.
  if ((faceVersion & 1) == 1 && me.isPhotoDataOpen) {
    setResPhotoName(PlayerData::getPathById(ledraId, roleId), hId, roleId == me.roleId);
  } else {
    setHeroCard(hId, faceId);
  }
}

void HeroCard::setResPhotoName(const std::string& photoName, int heroId, bool selfPhoto) {
  const PlayerData& me = PlayerData::Instance();
  if (!me.isPhotoDataOpen || size != CardSize::Small) return;
  mHeroId = heroId;
  const HeroConfigData* row = HeroRow(heroId);
  if (!row) {
    mValid = false;
    if (showDefault) setCardColor(1);
    return;
  }
  mValid = true;
  HeroOrientationConfig* classes = Table<HeroOrientationConfig>();
  const HeroOrientationConfigData* cls = classes ? classes->getHeroOrientationConfigData(row->orientationId) : nullptr;
  mDetail = cls ? cls->orientationDetail : std::string();
  setCardColor(row->color);
  mName = row->heroName;

  engine::Ref<HeroCard> self(this);
  // Taken before the load starts, so a later picture change outdates this photo even if it arrives
  // last.
  const unsigned request = newPictureRequest();
  auto arrive = [self, request](engine::Texture2D* tex, int) {
    if (HeroCard* card = self.get(); card && card->isLatest(request)) {
      card->onPhoto(tex);
    } else if (tex) {
      // No card took the photo, so it has to be destroyed here or it would stay in memory.
      engine::Object::DestroyImmediate(tex);
    }
  };
  if (selfPhoto) {
    // The player's own photo comes from the device if the bridge knows a file; an empty answer
    // falls through to the download.
    const std::string local = CardServices::platform().isExitFile(me.getPhotoCombineName());
    if (!local.empty()) {
      TextureLoader::LoadLocalPhoto<int>(LocalAddress(local), arrive, 0);
      return;
    }
  }
  TextureLoader::LoadOnlinePhoto<int>(photoName, arrive, 0);
}

void HeroCard::onPhoto(engine::Texture2D* tex) {
  // A failed load leaves the current picture in place.
  if (!tex) return;
  // The card owns its photo. The comparison keeps it from destroying the very texture it is about
  // to show.
  if (engine::Texture2D* old = mPhoto.get(); old && old != tex) engine::Object::DestroyImmediate(old);
  mPhoto = tex;
  if (uikit::UITexture* img = ItemImg.get()) {
    // An icon shown earlier leaves its atlas material and cell rectangle on the widget, and a
    // texture of its own needs neither.
    img->set_material(nullptr);
    img->set_mainTexture(tex);
    img->set_uvRect({0, 0, 1, 1});
  }
  showPicture();
  mLoaded = true;
  applyGrey(mIsGray);
}

void HeroCard::set_resId(int v) {
  mResId = v;
  mLoaded = false;
  engine::Ref<HeroCard> self(this);
  const unsigned request = newPictureRequest();
  switch (size) {
    case CardSize::Small: {
      IconAtlas& atlas = IconAtlas::Instance();
      // The old icon is given back first, and the id reads -1 unless the new icon is granted.
      mAvatar.reset();
      mAvatarResId = -1;
      engine::Material* mat = nullptr;
      engine::Rect uv;
      const bool granted =
          contentSaturation ? atlas.getHeroAvatarSaturation(v, mat, uv) : atlas.getHeroAvatar(v, mat, uv);
      if (!granted) {
        clearPicture();  // the cell shown so far was given back
        return;
      }
      // Takes over the reference the atlas call has already counted, so the card holds exactly
      // one.
      mAvatar.adopt(IconAtlas::AvatarPath(v));
      showAtlasPicture(mat, uv);
      mLoaded = true;
      applyGrey(mIsGray);
      mAvatarResId = v;
      return;
    }
    case CardSize::Embattle:
    case CardSize::Team: {
      const HeroResConfigData* art = ArtRow(v);
      // The request number has already moved on, so a load still running for the previous id is
      // dropped even though no new one starts.
      if (!art) return;
      RenderTextureAtlas::Instance()->getUITexture(art->battleImage, [self, request](engine::Material* mat,
                                                                                     engine::Rect uv) {
        HeroCard* card = self.get();
        if (!card || !card->isLatest(request)) return;
        if (uikit::UITexture* img = card->ItemImg.get()) {
          img->set_mainTexture(nullptr);
          img->set_material(mat);
          img->set_uvRect(uv);
          // Without a material there is nothing to draw, so the widget is hidden.
          img->gameObject()->SetActive(mat != nullptr);
        }
        card->mLoaded = true;
      });
      return;
    }
    case CardSize::Large: {
      const HeroResConfigData* art = ArtRow(v);
      if (!art) return;
      // Copied, so the callback does not depend on the config row.
      const engine::Rect rectBig = art->rectBig;
      TextureLoader::Load<engine::Rect>(
          art->imageName,
          [self, request](engine::Texture2D* tex, engine::Rect rect) {
            if (HeroCard* card = self.get(); card && card->isLatest(request)) {
              card->onLarge(tex, rect);
            } else {
              TextureLoader::Unload(tex);
            }
          },
          rectBig);
      return;
    }
  }
}

void HeroCard::onLarge(engine::Texture2D* tex, engine::Rect rectBig) {
  engine::Rect uv(0, 0, 1, 1);
  if (tex && tex->width() > 0 && tex->height() > 0) {
    // For (10, 20, 100, 50) in a 200 x 100 picture, x is 10 / 200 = 0.05 and y, counted from the
    // bottom, is (100 - 50 - 20) / 100 = 0.3; width and height are both 0.5.
    const float w = static_cast<float>(tex->width()), h = static_cast<float>(tex->height());
    // The row's rectangle counts from the picture's top left.
    uv = {rectBig.x / w, (h - rectBig.height - rectBig.y) / h, rectBig.width / w, rectBig.height / h};
  }
  if (uikit::UITexture* img = ItemImg.get()) {
    img->set_material(nullptr);
    img->set_mainTexture(tex);
    img->set_uvRect(uv);
  }
  // The widget already shows the new texture, so unloading the old one does not leave it on a
  // freed picture.
  if (engine::Texture2D* old = mTexLarge.get(); old && old != tex) TextureLoader::Unload(old);
  mTexLarge = tex;
  showPicture();
  mLoaded = true;
  applyGrey(mIsGray);
}

void HeroCard::setCardColor(int color) {
  std::string strFrame, strBg;
  // A number without names, such as 0 or 8, changes neither the stored quality nor the frame.
  if (!QualityNames(color, strFrame, strBg)) return;
  mColor = color;
  setFrameAndBg(engine::Color::white(), strFrame, strBg);
}

void HeroCard::setFrameAndBg(engine::Color, const std::string& strFrame, const std::string& strBg) {
  const bool middle = size == CardSize::Embattle || size == CardSize::Team;
  // Quality 7 becomes "card_frame_orange_s" on a small card and "card_frame_orange_l" on a large
  // one; the middle sizes pass no suffix and use sprites.
  const char* suffix = size == CardSize::Small ? "_s" : size == CardSize::Large ? "_l" : "";
  applyFrameAndBg(strFrame, strBg, middle, suffix);
}

void HeroCard::set_isGray(bool g) {
  // Kept because pictures that arrive later are greyed from this field.
  mIsGray = g;
  applyGrey(g);
}

void HeroCard::OnDestroy() {
  mDestroyed = true;
  // Large pictures go back through the loader they came from, while photos are destroyed directly.
  if (engine::Texture2D* t = mTexLarge.get()) TextureLoader::Unload(t);
  if (engine::Texture2D* p = mPhoto.get()) engine::Object::DestroyImmediate(p);
  mAvatar.reset();
  mAvatarResId = -1;
  releaseFrameAndBg();
}
