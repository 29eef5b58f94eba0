/*
 * Builds and fills the small parts that the charge pages have in common. The functions keep no
 * state between calls and tolerate null widgets by skipping the work that needs them. A loaded
 * texture always has one holder: ShowPicture either hands it to the widget, after UnloadPicture
 * has released the one before, or returns it to the loader.
 */
#include "activity/charge/page_parts.h"

#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/textutil/cs_number.h"
#include "core/time_util.h"
#include "engine/instantiate.h"
#include "inventory/pack_item_base.h"
#include "player/model/config_tables.h"
#include "ui/data_textures/data_textures.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

namespace charge_pages {

// Only the copies are switched on, so the template can stay hidden. The third icon, i = 2, lands
// at x = 180.
std::vector<engine::Ref<engine::GameObject>> ShowRewards(engine::GameObject* item, engine::Transform* root,
                                                         const module_drop::PBDropList& rewards) {
  std::vector<engine::Ref<engine::GameObject>> out;
  if (!item || !root) return out;
  for (int i = 0; i < rewards.props_list_size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(item, root);
    copy->SetActive(true);
    copy->transform()->set_localScale({kRewardScale, kRewardScale, kRewardScale});
    copy->transform()->set_localPosition({kRewardStep * static_cast<float>(i), 0, 0});
    if (auto* pack = copy->GetComponent<PackItemBase>()) pack->setItem(rewards.props_list(i), 0);
    UIWidgetDepthFixer::setBaseDepth(copy, kRewardDepth);
    out.emplace_back(copy);
  }
  return out;
}

void LoadRole(UITextureSpecify* role, const std::string& mainTexture) {
  const std::optional<int32_t> resId = textutil::TryParseInt32(mainTexture);
  if (!role || !resId) return;
  auto* table = ConfigTable<HeroResConfig>();
  const HeroResConfigData* res = table ? table->getHeroResConfigData(*resId) : nullptr;
  if (res) role->loadImage(res->battleImage);
}

std::string PeriodText(const std::string& key, int64_t seconds, const std::string& pattern, bool periodSet) {
  if (!periodSet) return "";
  return LanguageUtil::Get(key, {LanguageUtil::FormatTime(TimeUtil::getDateTime(seconds * 1000), pattern)});
}

// The parent's visibility follows this one label, so the parent should hold nothing that must stay
// visible without the text.
void SetLine(uikit::UILabel* label, const std::string& text) {
  if (!label) return;
  label->set_text(text);
  if (engine::Transform* parent = label->transform()->parent()) parent->gameObject()->SetActive(!text.empty());
}

}  // namespace charge_pages

namespace charge_pages {

// The check on the second list runs last, so two empty lists give 1: from 0, t goes to 1, then 2,
// then back to 1. With only the second list filled, 0 gives 2.
int ChooseTab(engine::GameObject* first, engine::GameObject* second, bool hasFirst, bool hasSecond, int current) {
  int t = current == 0 ? 1 : current;
  if (first) first->SetActive(hasFirst);
  if (!hasFirst && (current == 0 || current == 1)) t = 2;
  if (second) second->SetActive(hasSecond);
  if (first && second && !hasFirst && hasSecond)
    second->transform()->set_localPosition(first->transform()->localPosition());
  if (!hasSecond && t == 2) t = 1;
  return t;
}

}  // namespace charge_pages

namespace charge_pages {

void ShowPicture(engine::Texture2D* tex, bool screenAlive, uikit::UITexture* target) {
  if (!tex) return;
  if (!screenAlive || !target) {
    TextureLoader::Unload(tex);
    return;
  }
  UnloadPicture(target);
  target->set_mainTexture(tex);
  target->SetDimensions(tex->width(), tex->height());
}

void UnloadPicture(uikit::UITexture* target) {
  if (!target) return;
  // The widget is cleared before the unload so that it never points at a released texture. A
  // texture of another type is left in place.
  if (auto* tex = dynamic_cast<engine::Texture2D*>(target->mainTexture())) {
    target->set_mainTexture(nullptr);
    TextureLoader::Unload(tex);
  }
}

}  // namespace charge_pages
