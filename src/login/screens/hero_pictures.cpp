#include "login/screens/hero_pictures.h"

#include "config/proto_manager.h"
#include "config/tables/hero.h"

namespace login_screens {

int HeroResId(int heroId) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  const HeroConfigData* hero = heroes ? heroes->getHeroConfigData(heroId) : nullptr;
  return hero && hero->heroId == heroId ? hero->resId : 0;
}

std::string HeroImage(int resId) {
  if (resId == 0) return {};
  HeroResConfig* art = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* row = art ? art->getHeroResConfigData(resId) : nullptr;
  // The table answers another row for a missing one; that is not this hero's picture.
  return row && row->resId == resId ? row->imageName : std::string();
}

}  // namespace login_screens
