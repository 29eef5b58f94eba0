/*
 * Follows a hero id through two config tables, the hero's row and then its art row, and starts a
 * load whose callback hands the finished picture to the target or unloads it.
 */
#include "palace/palace_resident_picture.h"

#include <utility>

#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/media/texture_loader.h"

namespace palace_pictures {

bool LoadResident(int32_t heroId, engine::Ref<uikit::UITexture> target, std::function<bool()> gone) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  HeroResConfig* arts = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(heroId) : nullptr;
  const HeroResConfigData* res = hero && arts ? arts->getHeroResConfigData(hero->resId) : nullptr;
  if (!res) return false;
  TextureLoader::Load<int>(
      res->battleImage,
      [target, gone = std::move(gone)](engine::Texture2D* tex, int) {
        if (!tex) return;
        // `target` is tested first, so `gone` is asked only while a target remains; an empty
        // `gone` skips that question.
        if (!target || (gone && gone())) {
          TextureLoader::Unload(tex);
          return;
        }
        target->set_mainTexture(tex);
      },
      0);
  return true;
}

}  // namespace palace_pictures
