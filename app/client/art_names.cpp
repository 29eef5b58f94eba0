#include "art_names.h"

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <utility>

#include "campaign/star_award_item.h"
#include "config/db_proto_manager.h"
#include "config/proto_manager.h"
#include "config/tables/guide.h"
#include "config/tables/hero.h"
#include "config_rows/guide_talk_node_config.pb.h"
#include "config_rows/talk_node_config.pb.h"
#include "config_rows/hero_res_config.pb.h"
#include "config_rows/guide_link_panel_config.pb.h"
#include "config_rows/pet_config.pb.h"
#include "config_rows/pvp_config.pb.h"
#include "config_rows/qinqu_config.pb.h"
#include "config_rows/skill_desc_config.pb.h"
#include "config_rows/task_config.pb.h"
#include "config/tables/pet_xinji.h"
#include "config/tables/task.h"
#include "activity/festival/christmas_tree.h"
#include "pvp/hub/pvp_panel.h"
#include "widgets/cards/card_base.h"
#include "core/textutil/cs_number.h"
#include "config/tables/hero_bond.h"
#include "config/tables/item.h"
#include "core/media/unfound_pictures.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/drawn_changes.h"
#include "engine/game_object.h"
#include "engine/registered_prefabs.h"
#include "engine/resources.h"
#include "engine/world.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_view.h"
#include "login/serverlist/server_list.h"
#include "social/chat/face_page_manager.h"
#include "tools/snapshot/snapshot_recorder.h"
#include "tools/snapshot/snapshot_renderer.h"
#include "ui/prefabs/framework_prefabs.h"
#include "uikit/ui_atlas_file.h"
#include "uikit/ui_label.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_root.h"
#include "uikit/ui_sprite.h"
#include "widgets/controls/ui_sprite_mirror.h"
#include "widgets/render/ui_sprites.h"

namespace client {
namespace {

struct Seen {
  int width = 0;
  int height = 0;
  bool tap = false;
  bool fill = false;
  bool text = false;
  const char* part = nullptr;  // a mirrored sprite's: the part of the whole picture it holds
};

// The part of its whole picture a mirrored sprite holds, as the art's roles name it
// ("top-half,left-half" a quarter), and whether it is half the widget's width, height.
struct MirrorPart {
  const char* roles;
  bool halfWide, halfHigh;
};
MirrorPart PartOf(UISpriteMirror::eSourcePosition p) {
  using Pos = UISpriteMirror::eSourcePosition;
  switch (p) {
    case Pos::Top: return {"top-half", false, true};
    case Pos::Bottom: return {"bottom-half", false, true};
    case Pos::Left: return {"left-half", true, false};
    case Pos::Right: return {"right-half", true, false};
    case Pos::TopLeft: return {"top-half,left-half", true, true};
    case Pos::TopRight: return {"top-half,right-half", true, true};
    case Pos::BottomLeft: return {"bottom-half,left-half", true, true};
    case Pos::BottomRight: return {"bottom-half,right-half", true, true};
  }
  return {"left-half", true, false};
}

void Collect(engine::GameObject* root, std::map<std::string, Seen>& names) {
  std::vector<const uikit::UIWidget*> fills;
  for (const uikit::UIProgressBar* bar : root->GetComponentsInChildren<uikit::UIProgressBar>(true))
    fills.push_back(bar->foregroundWidget.get());
  for (const uikit::UISprite* s : root->GetComponentsInChildren<uikit::UISprite>(true)) {
    if (s->atlas() || s->spriteName().empty()) continue;
    auto [it, fresh] = names.try_emplace(s->spriteName());
    Seen& seen = it->second;
    if (fresh) {
      seen.width = s->width();
      seen.height = s->height();
    }
    seen.tap = seen.tap || s->GetComponent<engine::BoxCollider>() != nullptr;
    seen.fill = seen.fill || s->type() == uikit::UISprite::Type::Filled ||
                std::find(fills.begin(), fills.end(), s) != fills.end();
    seen.text = seen.text || !s->GetComponentsInChildren<uikit::UILabel>(true).empty();
  }
  // A mirrored sprite shows its part twice or four times: its name is that part, at its size.
  for (const UISpriteMirror* m : root->GetComponentsInChildren<UISpriteMirror>(true)) {
    if (m->atlas() || m->spriteName().empty()) continue;
    auto [it, fresh] = names.try_emplace(m->spriteName());
    Seen& seen = it->second;
    const MirrorPart part = PartOf(m->SourcePosition());
    seen.part = part.roles;
    if (fresh) {
      seen.width = part.halfWide ? (m->width() + 1) / 2 : m->width();
      seen.height = part.halfHigh ? (m->height() + 1) / 2 : m->height();
    }
    seen.tap = seen.tap || m->GetComponent<engine::BoxCollider>() != nullptr;
  }
}

// A name the screens compose in code, at the size of the widget that shows it.
void Composed(std::map<std::string, Seen>& names, const std::string& name, int width, int height) {
  auto [it, fresh] = names.try_emplace(name);
  if (fresh) it->second.width = width, it->second.height = height;
}

// The sprites named by code rather than by a prefab, at their widgets' sizes:
// the power, VIP, gold, green and red digits the HUD, the rank rows, the
// trial and the attribute change spell out (the art script finds the rest of
// the code's names itself), the star chests opened, the chat's emoji, the
// server list's tags and the roles' heads.
void CollectComposed(std::map<std::string, Seen>& names) {
  for (char digit = '0'; digit <= '9'; ++digit) {
    Composed(names, std::string("txt_power_") + digit, 18, 24);
    Composed(names, std::string("txt_vip_") + digit, 18, 24);
    Composed(names, std::string("txt_") + digit + "_gold", 18, 24);
    Composed(names, std::string("green_") + digit, 28, 36);
    Composed(names, std::string("red_") + digit, 28, 36);
    // The guild boss's reward boxes, numbered.
    Composed(names, std::string("sl_") + digit, 28, 36);
  }
  // The attribute change's power line: its word, its sign, then the digits above.
  for (const char* name : {"zhanli_green", "zhanli_red"}) Composed(names, name, 80, 36);
  for (const char* sign : {"+", "-"}) Composed(names, sign, 28, 36);
  // The chat's emoji, named by their numbers: every place of the last page too.
  const int emojiPages = (FacePageManager::emojiNum + FacePageManager::pageEmojiNum - 1) / FacePageManager::pageEmojiNum;
  for (int n = 1; n <= emojiPages * FacePageManager::pageEmojiNum; ++n) Composed(names, std::to_string(n), 48, 48);
  for (const char* box : StageStarAwardItem::kBoxSprites) Composed(names, std::string(box) + "_open", 60, 60);
  Composed(names, "txt_vip_label", 40, 24);
  for (ServerTag tag : {ServerTag::None, ServerTag::Stop, ServerTag::Hot, ServerTag::Recommend, ServerTag::New})
    Composed(names, std::string("txt_server_") + ServerTagName(tag), 60, 30);
  // The alert's OK button focused: the code gives its mirrored background this half.
  Composed(names, FrameworkPrefabs::kFocusedButtonHalf, (FrameworkPrefabs::kButtonWidth + 1) / 2,
           FrameworkPrefabs::kButtonHeight);
  names[FrameworkPrefabs::kFocusedButtonHalf].part = PartOf(UISpriteMirror::eSourcePosition::Left).roles;
  // The gem row's button in its take-off state: the row's caption lies over it, as over the
  // inlay state's picture the prefab shows, so neither picture writes a word of its own.
  Composed(names, "button_lanse", 140, 56);
  names["button_lanse"].text = true;
  // A role's head is its chosen face (the palace fight's sides).
  if (auto* faces = ProtoManager::Instance().getProto<HeroFaceConfig>())
    for (int32_t face : faces->getFaceIds()) Composed(names, "head_" + std::to_string(face), 90, 90);
}

// The item table's small icons: the currencies' pictures on the money rows and cost labels.
void CollectItemIcons(std::map<std::string, Seen>& names) {
  ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>();
  if (!items) return;
  for (const ItemConfigData& item : items->getAllItemConfigData().value_or(std::vector<ItemConfigData>{}))
    if (!item.ItemResSmall.empty()) Composed(names, item.ItemResSmall, 32, 32);
}

}  // namespace

std::string ListArtNames() {
  std::map<std::string, Seen> names;
  for (const std::string& path : engine::RegisteredPrefabPaths()) {
    try {
      if (engine::GameObject* prefab = engine::Resources::Load<engine::GameObject>(path)) Collect(prefab, names);
    } catch (const std::exception& e) {
      engine::Debug::LogError("art names: the prefab " + path + " could not be built: " + e.what());
    }
  }
  CollectComposed(names);
  CollectItemIcons(names);
  std::string out;
  for (const auto& [name, seen] : names) {
    std::string roles;
    for (const auto& [on, role] : {std::pair{seen.tap, "tap"}, {seen.fill, "fill"}, {seen.text, "text"},
                                   {seen.part != nullptr, seen.part ? seen.part : ""}})
      if (on) roles += (roles.empty() ? "" : ",") + std::string(role);
    out += name + " " + std::to_string(seen.width) + " " + std::to_string(seen.height) + " " +
           (roles.empty() ? "-" : roles) + "\n";
  }
  return out;
}

std::string ListArtPictures() {
  std::set<std::string> paths;
  DBProtoManager& tables = DBProtoManager::Instance();
  // The heroes' portraits, fight pictures, backs and heads (the hero choice, the stage pictures, the cards).
  if (auto rows = tables.GetAllItem<config::hero_res_config>(ConfigFile::hero_res_config))
    for (const auto& row : *rows) {
      const HeroResConfigData art = HeroResConfig::transitionClass(row);
      if (!row.imgname().empty()) paths.insert({art.imageName, art.iconName});
      if (!row.battleimg().empty()) paths.insert(art.battleImage);
      if (!row.backimg().empty()) paths.insert(art.backImage);
    }
  if (auto rows = tables.GetAllItem<config::pet_config>(ConfigFile::pet_config))
    for (const auto& row : *rows) {
      const PetDetailData pet = PetConfig::transitionClass(row);
      if (!row.imagename().empty()) paths.insert(pet.ImageName);
      if (!row.battleimg().empty()) paths.insert(pet.BattleImg);
      if (!row.backimg().empty()) paths.insert(pet.BackImg);
    }
  // The guide's speakers.
  if (auto rows = tables.GetAllItem<config::guide_talk_node_config>(ConfigFile::guide_talk_node_config))
    for (const auto& row : *rows)
      if (!row.talkres().empty()) paths.insert(GuideTalkNodeView::kPictureFolder + row.talkres());
  if (auto rows = tables.GetAllItem<config::DBGuideLinkPanel>(ConfigFile::guide_link_panel_config))
    for (const auto& row : *rows)
      if (!row.talkres().empty()) paths.insert(GuideTalkNodeView::kPictureFolder + row.talkres());
  // The stories' backgrounds behind their talk.
  if (auto rows = tables.GetAllItem<config::DBTalkNode>(ConfigFile::talk_node_config))
    for (const auto& row : *rows)
      if (!row.talkbgres().empty()) paths.insert(row.talkbgres());
  // Icons the icon atlas cuts from pictures by the tables' names: skills, songs, tasks.
  if (auto rows = tables.GetAllItem<config::skill_desc_config>(ConfigFile::skill_desc_config))
    for (const auto& row : *rows) paths.insert(row.skillicon());
  if (auto rows = tables.GetAllItem<config::DBQinqu>(ConfigFile::qinqu_config))
    for (const auto& row : *rows) paths.insert(row.iconres());
  if (auto rows = tables.GetAllItem<config::task_config>(ConfigFile::task_config))
    for (const auto& row : *rows)
      if (!textutil::TryParseInt32(row.itemres()) && !row.itemres().empty()) paths.insert(TaskConfig::Convert(row).iconRes);
  // The items' large pictures.
  if (ItemConfig* items = ProtoManager::Instance().getProto<ItemConfig>())
    for (const ItemConfigData& item : items->getAllItemConfigData().value_or(std::vector<ItemConfigData>{}))
      paths.insert(item.ItemResBig);
  // The pvp hub's entries.
  if (auto rows = tables.GetAllItem<config::pvp_config>(ConfigFile::pvp_config))
    for (const auto& row : *rows)
      if (!row.pvpbackground().empty()) paths.insert(PvpItem::kBackgroundFolder + row.pvpbackground());
  // The cards' quality frames and grounds, small and large.
  for (int color = 1; color <= 7; ++color) {
    std::string frame, ground;
    if (!CardBase::QualityNames(color, frame, ground)) continue;
    for (const char* suffix : {"_s", "_l"})
      for (const std::string* name : {&frame, &ground})
        paths.insert(std::string(CardBase::FRAME_BASE) + "frame/" + *name + suffix + ".png");
  }
  // The festive tree's gift pictures, one pair a kind of gift.
  for (int kind = 1; kind <= ChristmasGift::kGiftKinds; ++kind)
    for (const char* stem : {ChristmasGift::mTitleTop, ChristmasGift::mTitleBot})
      paths.insert(stem + std::to_string(kind) + ChristmasGift::mEnd);
  // A folder alone is no picture (an item without a large one names its folder).
  std::erase_if(paths, [](const std::string& path) { return path.empty() || path.back() == '/'; });
  std::string out;
  for (const std::string& path : paths) out += path + "\n";
  return out;
}

std::vector<engine::GameObject*> MissingSpriteRoots() {
  std::vector<engine::GameObject*> roots;
  for (uikit::UIRoot* r : uikit::UIRoot::list())
    if (r->gameObject() && r->gameObject()->activeInHierarchy()) roots.push_back(r->gameObject());
  for (engine::GameObject* scene : snapshot::SceneRootsWithCameras())
    if (std::find(roots.begin(), roots.end(), scene) == roots.end()) roots.push_back(scene);
  return roots;
}

void NoteMissingSprites(const std::string& screen, std::map<std::string, std::string>& missing) {
  NoteMissingSprites(screen, MissingSpriteRoots(), missing);
}

// The objects a screen shows (live and not due to go this frame), as the text walk
// finds them, each with its first widget: a sprite's or a mirrored sprite's name missing
// from the atlas it draws from, or a sprite row's names missing from its own.
namespace {

struct SpritesPass {
  SpritesPass(const std::string& screen, std::map<std::string, std::string>& missing,
       std::vector<engine::Ref<uikit::UIAtlas>>* atlases)
      : screen(screen), missing(missing), atlases(atlases) {}
  const std::string& screen;
  std::map<std::string, std::string>& missing;
  // Where the atlases drawn from are kept (none: not kept).
  std::vector<engine::Ref<uikit::UIAtlas>>* atlases;
  const engine::World& world = engine::World::Instance();
  // No destroy due: no object needs looking up in the queue.
  const bool anyDue = world.DestroysDue() > 0;

  void Keep(uikit::UIAtlas* atlas) {
    if (!atlas || !atlases) return;
    for (const engine::Ref<uikit::UIAtlas>& a : *atlases)
      if (a.get() == atlas) return;
    atlases->emplace_back(atlas);
  }

  void Own(engine::GameObject* go) {
    uikit::UIWidget* w = go->GetComponent<uikit::UIWidget>();
    if (!w) return;
    if (const auto* s = w->As<uikit::UISprite>()) {
      Keep(s->atlas());
      // A name noted already adds nothing, and asking the atlas for a missing one costs a search of all its sprites.
      const std::string& name = s->spriteName();
      if ((name.empty() || !missing.contains(name)) && !s->isValid()) {
        const uikit::UIAtlas* used = uikit::UsedAtlas(*s);
        if (!name.empty()) missing.try_emplace(name, screen);
        else if (used && !used->name().empty()) missing.try_emplace("(none in " + used->name() + ")", screen);
      }
    } else if (const auto* mirror = w->As<UISpriteMirror>()) {
      Keep(mirror->atlas());
      // Mirrored halves draw nothing when their atlas lacks the name or there is no atlas at all.
      const std::string& name = mirror->spriteName();
      const uikit::UIAtlas* used = mirror->usedAtlas();
      if (!name.empty() && !missing.contains(name) && (!used || !used->GetSprite(name))) missing.emplace(name, screen);
      else if (name.empty() && mirror->atlas() && !mirror->atlas()->name().empty())
        missing.try_emplace("(none in " + mirror->atlas()->name() + ")", screen);
    } else if (const auto* row = w->As<UISprites>()) {
      Keep(row->atlas());
      // A row's text marks it missing while it has no quads (hidden, not yet filled): each name is looked up.
      const uikit::UIAtlas* atlas = row->atlas() ? row->atlas() : uikit::FallbackAtlas();
      for (const std::string& name : row->spriteNames())
        if (!name.empty() && !missing.contains(name) && (!atlas || !atlas->GetSprite(name))) missing.emplace(name, screen);
    }
  }

  // `go` and all below it read, but what carries no mark since `since` (0: all of it).
  void Below(engine::GameObject* go, uint64_t since) {
    if (!go->activeInHierarchy() || (anyDue && world.DueForDestroy(go))) return;
    if (since != 0 && go->drawnMark() <= since) {
      if (go->drawnMarkBelow() <= since) return;
    } else {
      Own(go);
      since = 0;
    }
    for (const auto& child : go->children()) Below(child.get(), since);
  }
};

}  // namespace

void NoteMissingSprites(const std::string& screen, const std::vector<engine::GameObject*>& roots,
                        std::map<std::string, std::string>& missing) {
  SpritesPass pass(screen, missing, nullptr);
  for (engine::GameObject* root : roots) pass.Below(root, 0);
}

void MissingSpritesWatch::Look(const std::string& screen, const std::vector<engine::GameObject*>& roots,
                               std::map<std::string, std::string>& missing) {
  uikit::UIAtlas* fallback = uikit::FallbackAtlas();
  bool whole = !taken_ || fallback_.get() != fallback || hadFallback_ != (fallback != nullptr);
  for (const engine::Ref<uikit::UIAtlas>& atlas : atlases_) whole = whole || !atlas;
  if (whole) atlases_.clear();
  const uint64_t since = mark_;
  mark_ = engine::StartDrawnMark();
  SpritesPass pass(screen, missing, &atlases_);
  for (engine::GameObject* root : roots) {
    bool known = false;
    for (const engine::Ref<engine::GameObject>& r : roots_) known = known || r.get() == root;
    pass.Below(root, whole || !known ? 0 : since);
  }
  roots_.assign(roots.begin(), roots.end());
  fallback_ = fallback;
  hadFallback_ = fallback != nullptr;
  taken_ = true;
}

void PicturelessWatch::Look(const std::string& screen, const std::vector<engine::GameObject*>& roots, int frame,
                            std::map<std::string, std::string>& missing, bool arrived) {
  Saw(screen, snapshot::ObjectsWithoutPicture(roots), frame, missing, arrived);
}

void PicturelessWatch::Look(const std::string& screen, const ScreenWalk& walk, int frame,
                            std::map<std::string, std::string>& missing, bool arrived) {
  if (walk.walks() != pathsAt_) {
    paths_ = snapshot::ObjectsWithoutPicture(walk.records());
    pathsAt_ = walk.walks();
  }
  Saw(screen, paths_, frame, missing, arrived);
}

void PicturelessWatch::Saw(const std::string& screen, const std::vector<std::string>& paths, int frame,
                           std::map<std::string, std::string>& missing, bool arrived) {
  std::map<std::string, Seen> still;
  for (const std::string& path : paths) {
    if (missing.contains(path)) continue;
    auto at = pending_.find(path);
    if (arrived) {
      missing.emplace(path, at == pending_.end() ? screen : at->second.screen);
    } else if (at == pending_.end()) {
      still.emplace(path, Seen{frame, screen});
    } else if (frame - at->second.frame >= settle_) {
      missing.emplace(path, at->second.screen);
    } else {
      still.insert(pending_.extract(at));
    }
  }
  // One that got its picture since starts again when it loses it.
  pending_ = std::move(still);
}

void NoteMissingPictures(const std::string& screen, std::map<std::string, std::string>& missing) {
  for (const std::string& name : UnfoundPictures()) missing.try_emplace(name, screen);
}

}  // namespace client
