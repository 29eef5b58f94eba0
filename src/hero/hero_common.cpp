/*
 * Helpers shared by the hero screens: config lookups that answer null instead of failing, texts
 * built from them, popup frames, effects, and the loading and swapping of pictures. Loads finish
 * later through a callback, so those functions hold their targets in engine::Ref and test them
 * again once the texture arrives. A picture that can no longer be shown is unloaded on the spot.
 * Atlas icons work differently: the caller keeps the path it holds, and that string decides what
 * is released.
 */
#include "hero/hero_common.h"

#include "config/proto_manager.h"
#include "config/tables/audio_effect.h"
#include "config/tables/hero.h"
#include "config/tables/skill.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/transform.h"
#include "player/model/player_data.h"
#include "ui/overlay/game_masks.h"
#include "ui/overlay/toast_data.h"
#include "ui/panel_manager.h"
#include "widgets/atlas/icon_atlas.h"
#include "uikit/tweens.h"
#include "widgets/controls/frame_tpl.h"
#include "ui/overlay/toasts.h"

namespace hero {

// Evolution 0 adds nothing, while 2 turns "Li" into "Li+2" before the localized level text is
// appended.
std::string NameLine(const std::string& name, int evolution, int level) {
  std::string line = name;
  if (evolution >= 1) line += "+" + std::to_string(evolution);
  return line + LanguageUtil::Get("HeroTeamPopup_RoleLevel", std::vector<std::string>{std::to_string(level)});
}

// Type 1 has its own caption; every other value gets the second one.
std::string AtkCaption(int atkType) { return LanguageUtil::Get(atkType == 1 ? "EM_WULI_ATC" : "EM_FASHU_ATC"); }

// Pack position 1 stands for the player's own hero here, whatever the team looks like.
std::string ShownName(int packPos, const HeroConfigData& row) {
  return packPos == 1 ? PlayerData::Instance().roleName : row.heroName;
}

// Null when the table isn't there, so callers must test the result before reading a field. The
// soul cell also asks with -1 when it has no hero.
const HeroConfigData* HeroRow(int heroId) {
  auto* table = ProtoManager::Instance().getProto<HeroConfig>();
  return table ? table->getHeroConfigData(heroId) : nullptr;
}

const HeroResConfigData* ResRow(int resId) {
  auto* table = ProtoManager::Instance().getProto<HeroResConfig>();
  return table ? table->getHeroResConfigData(resId) : nullptr;
}

const HeroExpConfigData* ExpRow(int level) {
  auto* table = ProtoManager::Instance().getProto<HeroExpConfig>();
  return table ? table->getExpConfigData(level) : nullptr;
}

void SetScale(const engine::Ref<engine::GameObject>& go, float s) {
  if (go) go->transform()->set_localScale({s, s, s});
}

// Compares first, so a state that already holds causes no second SetActive.
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go && go->activeSelf() != on) go->SetActive(on);
}

// Needs a child named "Center" in the popup and returns null without one. closeKey may be null,
// which leaves the button's text alone; titleKey is passed on untested.
ScrollFrame* MakeFrame(engine::Component* popup, int height, const char* titleKey, const char* closeKey,
                       uikit::UIEventListener::VoidDelegate onClose) {
  engine::Transform* center = popup->transform()->Find("Center");
  ScrollFrame* frame = center ? ScrollFrame::Create(center) : nullptr;
  if (!frame) return nullptr;
  frame->ResizeHeight(height);
  // Keeps the button at the frame's upper edge whatever the height: 600 puts it at y 300.
  if (frame->m_btnClose) frame->m_btnClose->transform()->set_localPosition({250, height * 0.5f, 0});
  if (closeKey) frame->SetButtonCloseKey(closeKey);
  frame->OnButtonCloseClick(std::move(onClose));
  frame->SetTitleKey(titleKey);
  return frame;
}

// Cross-fades by cloning the widget: the clone fades in with the new picture while the old one
// fades out and is then destroyed. Callers must go on with the returned widget, as the one passed
// in is about to disappear.
uikit::UITexture* ChangeTextureEffect(uikit::UITexture* from, engine::Texture2D* tex) {
  if (!from) return nullptr;
  engine::Transform* old = from->transform();
  engine::GameObject* copyGo = engine::Instantiate(from->gameObject(), old->parent());
  // Name and pose are carried over, so a lookup by name finds the copy where the original stood.
  copyGo->set_name(from->gameObject()->name());
  copyGo->transform()->set_localPosition(old->localPosition());
  copyGo->transform()->set_localRotation(old->localRotation());
  copyGo->transform()->set_localScale(old->localScale());
  auto* copy = copyGo->GetComponent<uikit::UITexture>();
  copy->set_mainTexture(tex);
  // Must come before Begin, which takes the current alpha as its start; otherwise the copy would
  // appear at full strength.
  copy->set_alpha(0);
  uikit::TweenAlpha::Begin(copyGo, 0.3f, 1.0f)->onFinished.clear();
  if (!from->mainTexture()) {
    // It showed no picture: there is nothing to fade out, and it is not to be seen while the new one fades in.
    from->gameObject()->SetActive(false);
    engine::Object::Destroy(from->gameObject());
    return copy;
  }
  uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(from->gameObject(), 0.3f, 0.0f);
  fade->onFinished.clear();
  // The widget may be destroyed by other code during the 0.3 seconds, so the callback holds a
  // reference it can test instead of a bare pointer.
  engine::Ref<uikit::UITexture> oldRef(from);
  uikit::EventDelegate::Add(
      fade->onFinished,
      [oldRef] {
        if (!oldRef) return;
        // The old texture is destroyed along with its widget, so nothing else may still be showing
        // it.
        if (auto* t = dynamic_cast<engine::Texture2D*>(oldRef->mainTexture())) engine::Object::Destroy(t);
        oldRef->set_mainTexture(nullptr);
        engine::Object::Destroy(oldRef->gameObject());
      },
      true);
  return copy;
}

// slot is kept as a plain pointer until the load ends, so it must live inside owner or at least as
// long. heroId serves only the error message.
void LoadCrossFaded(const std::string& path, int heroId, engine::Ref<uikit::UITexture>* slot,
                    engine::Ref<engine::Behaviour> owner) {
  if (path.empty()) {
    engine::Debug::LogError("Can not find the background texture by id : " + std::to_string(heroId));
    return;
  }
  TextureLoader::Load<int>(
      path,
      [slot, owner](engine::Texture2D* tex, int) {
        // owner is tested first because *slot may be read only while the owner exists. A texture
        // that arrives too late is unloaded, since no widget will take it.
        if (!owner || !*slot) {
          if (tex) TextureLoader::Unload(tex);
          return;
        }
        uikit::UITexture* widget = slot->get();
        // Set before the swap because the copy takes over the old widget's scale; a failed load
        // thus ends in a widget scaled to zero.
        widget->transform()->set_localScale(tex ? engine::Vector3::one() : engine::Vector3::zero());
        *slot = ChangeTextureEffect(widget, tex);
      },
      0);
}

// Goes from id to url to prefab to instance and returns null if a step yields nothing, or if there
// is no parent.
engine::GameObject* EffectUnder(int effectId, engine::Transform* parent) {
  auto* effects = ProtoManager::Instance().getProto<UIEffectConfig>();
  const std::string url = effects ? effects->GetEffecetUrl(effectId) : std::string();
  auto* prefab = url.empty() ? nullptr : engine::Resources::Load<engine::GameObject>(url);
  if (!prefab || !parent) return nullptr;
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localPosition(engine::Vector3::zero());
  go->transform()->set_localScale(engine::Vector3::one());
  go->transform()->set_localRotation(engine::Quaternion::identity());
  return go;
}

engine::GameObject* PlayFullScreenEffect(int effectId, engine::Transform* parent, float seconds) {
  engine::GameObject* effect = EffectUnder(effectId, parent);
  if (!effect) {
    engine::Debug::LogWarning("no UI effect " + std::to_string(effectId) + " to play");
    return nullptr;
  }
  effect->SetActive(true);
  GameMasks::PlayFullScreenEffect(effect, seconds);
  // Destruction is scheduled here, so the returned object is good for that many seconds and
  // callers must not keep it longer.
  engine::Object::Destroy(effect, seconds);
  return effect;
}

// Swaps the picture in place without a fade. A failed load leaves the old picture standing.
void LoadPicture(const std::string& path, int id, engine::Ref<uikit::UITexture> widget) {
  if (path.empty()) {
    engine::Debug::LogError("Can not find the background texture by id : " + std::to_string(id));
    return;
  }
  TextureLoader::Load<int>(
      path,
      [widget](engine::Texture2D* tex, int) {
        if (!tex) return;
        if (!widget) {
          TextureLoader::Unload(tex);
          return;
        }
        // The comparison matters when the same texture is delivered again: without it, the picture
        // about to be shown would be unloaded.
        if (auto* old = dynamic_cast<engine::Texture2D*>(widget->mainTexture()); old && old != tex)
          TextureLoader::Unload(old);
        widget->set_mainTexture(tex);
      },
      0);
}

// held names the atlas item the caller has taken, and is empty when there is none. The old item is
// released once and held cleared before the new one is asked for, so a failed request is not
// released later by mistake. Even with a null tex the item is taken and recorded.
void SetAtlasIcon(uikit::UITexture* tex, std::string& held, const std::string& path) {
  if (path == held) return;
  IconAtlas& atlas = IconAtlas::Instance();
  if (!held.empty()) atlas.releaseItem(held);
  held.clear();
  engine::Material* mat = nullptr;
  engine::Rect uv;
  if (!atlas.getItem(path, mat, uv)) return;
  held = path;
  if (tex) {
    tex->set_material(mat);
    tex->set_uvRect(uv);
  }
}

// An unknown skill leaves the slot as it was. An unknown skill type is logged, and the name is
// then shown without a type after it.
void FillSkillSlot(int skillId, const engine::Ref<uikit::UILabel>& title, const engine::Ref<uikit::UILabel>& des,
                   uikit::UITexture* tex, std::string& held) {
  auto* skills = ProtoManager::Instance().getProto<SkillDescConfig>();
  const SkillDescConfigData* skill = skills ? skills->getSkill(skillId) : nullptr;
  if (!skill) return;
  std::string type;
  switch (skill->skillType) {
    case 3: type = LanguageUtil::Get("SKILL_NUQI"); break;
    case 2: type = LanguageUtil::Get("SKILL_JINNEG"); break;
    case 1: type = LanguageUtil::Get("SKILL_PUTONG"); break;
    default: engine::Debug::LogError("skill_desc_config skill type error, skillId " + std::to_string(skillId)); break;
  }
  SetText(title, skill->skillName + type);
  SetText(des, skill->skillDesc);
  SetAtlasIcon(tex, held, skill->skillIcon);
}

// Destroys texture and widget object and empties the slot, so a second call finds nothing to do.
// The cast limits this to Texture2D; a texture of another kind is only detached.
void FreeTexture(engine::Ref<uikit::UITexture>& slot) {
  if (!slot) return;
  if (auto* t = dynamic_cast<engine::Texture2D*>(slot->mainTexture())) engine::Object::Destroy(t);
  slot->set_mainTexture(nullptr);
  engine::Object::Destroy(slot->gameObject());
  slot = nullptr;
}

}  // namespace hero
