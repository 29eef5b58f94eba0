/*
 * Starts a palace fight from the server's report, handles its end and runs the two popups around
 * it. One bundle carries the data: StartFight reads its "Report" and adds the replay provider and
 * fight type, FightEnd reads the same "Report" to choose between victory and loss, and on a win
 * hands the bundle to PalaceAttackRltPopup, which also takes "IsNpc" and "Drop" from it.
 * PalaceCfmPlunderPlayer works from its own bundle of "From" and "CD". It listens for the cooldown
 * message that FightEnd sends, and FightEnd closes it after a successful rob of the player.
 */
#include "palace/palace_fight.h"

#include "battle/report/battle_type.h"
#include "battle/report/fight_report_provider.h"
#include "battle_view/fight_data.h"
#include "config/proto_manager.h"
#include "config/tables/game_consts.h"
#include "config/tables/hero.h"
#include "config/tables/npc.h"
#include "config/tables/palace.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "drop/module_drop.pb.h"
#include "engine/box_collider.h"
#include "engine/instantiate.h"
#include "inventory/level_up_result_popup.h"
#include "inventory/pack_item_base.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "net/request_access.h"
#include "palace/palace_confirm_popup.h"
#include "palace/palace_target_popup.h"
#include "player/model/player_data.h"
#include "player/palace/palace_struggle.h"
#include "tween/audio/audio_manager.h"
#include "tween/tweener/tweener_transform.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/ui_label_count_down.h"

namespace {

using net_access::Request;

// Goes through two tables: the npc row gives the leader's id, and that id gives the hero row. The
// result is null when a table or the npc row is absent, so callers have to check it.
const NPCHeroConfigData* NpcLeader(int32_t npcId) {
  NPCConfig* npcs = ProtoManager::Instance().getProto<NPCConfig>();
  NPCHeroConfig* heroes = ProtoManager::Instance().getProto<NPCHeroConfig>();
  const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(npcId) : nullptr;
  return npc && heroes ? heroes->getNPCHeroConfigData(npc->leader) : nullptr;
}

const HeroConfigData* HeroRow(int32_t heroId) {
  HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
  return heroes ? heroes->getHeroConfigData(heroId) : nullptr;
}

// A descendant by name, inactive ones included.
engine::Transform* FindDeep(engine::Transform* t, std::string_view name) {
  // Depth first: a child's whole subtree is searched before its next sibling, so when names repeat
  // the first match in that order wins. The starting transform itself is not compared.
  for (int i = 0; i < t->childCount(); ++i) {
    engine::Transform* c = t->GetChild(i);
    if (c->gameObject()->name() == name) return c;
    if (engine::Transform* d = FindDeep(c, name)) return d;
  }
  return nullptr;
}

}  // namespace

// ---- The fight

void PalaceFight::StartFight(const BundlePtr& bundle) {
  if (!bundle) return;
  auto report = bundle->getValue<std::shared_ptr<module_fight::PBFightEndReport>>("Report");
  // The caller has to put the report in the bundle beforehand; without it FIGHT_START is not sent.
  if (!report) return;
  std::shared_ptr<IFightReportProvider> provider = std::make_shared<FightReportReplayProvider>(*report);
  provider->setMapId(kMapId);
  bundle->setValue("isReplay", false);
  // The provider goes under "report", while "Report" keeps the raw server message. FightEnd and
  // the victory popup read the latter afterwards, so the two keys must not be merged.
  bundle->setValue("report", provider);
  bundle->setValue("fightType", static_cast<int32_t>(fight::BattleType::PalaceFight));
  MsgManager::Instance().SendMsg(MsgID::FIGHT_START, bundle);
}

void PalaceFight::FightEnd(const BundlePtr& start, bool) {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // Comes before the broadcasts, so that their handlers run with the delays already lifted.
  m.ReleaseDelays();
  MsgManager& bus = MsgManager::Instance();
  bus.SendMsg(MsgID::PALACE_INNER_FLUSH_DATA, nullptr);
  bus.SendMsg(MsgID::PALACE_REFRESH_PLUNDER_CD, nullptr);
  // Checked apart from the fight result: when the flag is set, the win is announced and the
  // rob-player popup is closed by its path before a result popup opens.
  if (start && start->getValue<bool>("PlunderPlayerSuccess")) {
    bus.SendMsg(MsgID::PALACE_PLUNDERPLAYER_WIN, nullptr);
    PanelManager::Instance().ClosePopup(PalaceCfmPlunderPlayer::kPath);
  }
  // The outcome is taken from the report: a fight_result of 1 opens the victory popup, while any
  // other value, a missing report or a null bundle opens the loss popup.
  auto report = start ? start->getValue<std::shared_ptr<module_fight::PBFightEndReport>>("Report") : nullptr;
  if (report && report->fight_result() == 1) {
    PanelManager::Instance().ShowPopup(PalaceAttackRltPopup::kPath, start);
  } else {
    auto b = std::make_shared<Bundle>();
    b->setValue("AudioId", CPalaceStruggleManager::AUDIO_PALACE_LOSE);
    PanelManager::Instance().ShowPopup("panels/BattleLosePopup", b);
  }
}

// ---- The result

void PalaceResultRoleInfo::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_name);
  v.Visit(_level);
  v.Visit(_power);
  v.Visit(_icon);
}

// Setting the fields changes nothing on screen until this copies them into the widgets, so callers
// fill them first and call it last. A widget that is not set is skipped.
void PalaceResultRoleInfo::Refresh() {
  if (_name) {
    _name->set_text(RoleName);
    _name->set_color(MColor);
  }
  if (_level) _level->set_text(LanguageUtil::Get("Palace_Log_RoleLevel", {std::to_string(RoleLevel)}));
  if (_power) _power->set_text(std::to_string(Power));
  if (_icon) {
    // Hero id 12 gives "head_12". An id that GetIdByFaceId could not resolve arrives as -1 and
    // gives "head_-1".
    _icon->set_spriteName("head_" + std::to_string(RoleIconId));
    // A defeated side is shown greyed.
    _icon->set_color(Isdied ? engine::Color(0.5f, 0.5f, 0.5f, 1) : engine::Color(1, 1, 1, 1));
  }
}

void PalaceAttackRltPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(RoleInfo1);
  v.Visit(RoleInfo2);
  for (auto* r : {&WinTitle, &_title, &_btnTip, &_mask, &_root, &_DropItem}) v.Visit(*r);
}

// The id is read as an npc id, resolved through its leader, or as a hero id, depending on the
// flag. An id without a row gives black with zero alpha.
engine::Color PalaceAttackRltPopup::GetHeroColor(int32_t iHeroId, bool bIsNpc) {
  if (bIsNpc) {
    const NPCHeroConfigData* leader = NpcLeader(iHeroId);
    return leader ? ConstDefine::GetColor(leader->color) : engine::Color(0, 0, 0, 0);
  }
  const HeroConfigData* hero = HeroRow(iHeroId);
  return hero ? ConstDefine::GetColor(hero->color) : engine::Color(0, 0, 0, 0);
}

// The same two-way lookup as GetHeroColor, but for the id that names the head sprite, with -1 when
// there is no row.
int32_t PalaceAttackRltPopup::GetIdByFaceId(bool bIsNpc, int32_t faceId) {
  if (bIsNpc) {
    const NPCHeroConfigData* leader = NpcLeader(faceId);
    return leader ? leader->npcHeroId : -1;
  }
  const HeroConfigData* hero = HeroRow(faceId);
  return hero ? hero->heroId : -1;
}

std::string PalaceAttackRltPopup::StarSprite(int32_t stars) {
  if (stars == 1) return "txt_xiansheng";
  if (stars == 3) return "txt_wansheng";
  return "txt_shengli";
}

void PalaceAttackRltPopup::Start() {
  // The collider of the loot template serves as its size. The loot is spaced by this width in
  // initialize, which therefore depends on the measurement being taken first.
  if (_DropItem)
    if (auto* box = _DropItem->GetComponent<engine::BoxCollider>()) mSize = engine::Vector2(box->size.x, box->size.y);
  uikit::OnClick(_mask, this, [](PalaceAttackRltPopup* self, engine::GameObject*) { self->onClose(); });
  mTextureId = 3;
  PanelBase::Start();
  if (AudioManager* a = AudioManager::Instance()) {
    a->PlayMusic(std::string("stop"));
    a->PlayOneShortSound("audio/sound/zd_shengli");
  }
  if (_title) {
    _title->SetActive(true);
    // Only x is centred; y and z stay as the layout has them.
    engine::Vector3 p = _title->transform()->localPosition();
    _title->transform()->set_localPosition({0, p.y, p.z});
  }
}

void PalaceAttackRltPopup::initialize(const BundlePtr& bundle) {
  // Stands before the bundle check, so it runs even when there is no result to show.
  LevelUpResultPopup::CheckLevelUp(0, 0);
  if (!bundle) return;
  mFightEndReport = bundle->getValue<std::shared_ptr<module_fight::PBFightEndReport>>("Report");
  const bool isNpc = bundle->getValue<bool>("IsNpc");
  auto drop = bundle->getValue<std::shared_ptr<module_drop::PBDropList>>("Drop");
  if (AudioManager* a = AudioManager::Instance()) a->PlayTalkSound(CPalaceStruggleManager::AUDIO_PALACE_WIN);
  // The two sides, the glow and the star title are filled in only for a win, whereas the loot
  // further down depends on the drop list alone.
  mIsWin = mFightEndReport && mFightEndReport->fight_result() == 1;
  if (mIsWin) {
    const module_fight::PBClientSquare& src = mFightEndReport->src_client();
    const module_fight::PBClientSquare& dec = mFightEndReport->dec_client();
    // The attacking side is the local player, so name and level come from PlayerData, while face
    // and power come from the report.
    if (RoleInfo1) {
      RoleInfo1->MColor = GetHeroColor(src.face_id(), false);
      RoleInfo1->RoleName = PlayerData::isInstance() ? PlayerData::Instance().roleName : std::string();
      RoleInfo1->RoleLevel = PlayerData::isInstance() ? PlayerData::Instance().level : 0;
      RoleInfo1->RoleIconId = GetIdByFaceId(false, src.face_id());
      RoleInfo1->Power = src.power();
      RoleInfo1->Refresh();
    }
    if (RoleInfo2) {
      RoleInfo2->Power = dec.power();
      std::string name = dec.name();
      // A player's name comes with the report; an npc's is looked up by dec_id and is empty when
      // there is no row. This choice follows the report's isplayer, whereas colour and icon follow
      // the bundle's "IsNpc".
      if (!dec.isplayer()) {
        NPCConfig* npcs = ProtoManager::Instance().getProto<NPCConfig>();
        const NPCConfigData* npc = npcs ? npcs->getNPCConfigData(mFightEndReport->dec_id()) : nullptr;
        name = npc ? npc->npcName() : std::string();
      }
      RoleInfo2->MColor = GetHeroColor(dec.face_id(), isNpc);
      RoleInfo2->RoleName = name;
      RoleInfo2->RoleLevel = dec.level();
      RoleInfo2->IsNpc = isNpc;
      // This branch runs only for a win, so the defender is the beaten side and Refresh greys its
      // icon.
      RoleInfo2->Isdied = true;
      RoleInfo2->RoleIconId = GetIdByFaceId(isNpc, dec.face_id());
      RoleInfo2->Refresh();
    }
    // The glow is searched for by name at any depth. Its end angle of 360 looks the same as 0, so
    // a loop that starts from 0 shows no jump.
    if (WinTitle)
      if (engine::Transform* glow = FindDeep(WinTitle->transform(), "Glow")) {
        TweenerRotationZ* spin = TweenerRotationZ::By(glow->gameObject(), 10.0f, 0.0f);
        if (spin) {
          spin->to = 360.0f;
          spin->loop = TweenerBase::LoopStyle::Loop;
        }
      }
    // The title depends on the star count held by FightData, not on the report.
    if (engine::Transform* star = transform()->Find("Offset/WinLabel/Sprite"))
      if (auto* sprite = star->gameObject()->GetComponent<uikit::UISprite>())
        sprite->set_spriteName(StarSprite(FightData::Instance().Star));
  }
  if (drop && drop->props_list_size() > 0 && _DropItem && _root) {
    const std::vector<float> xs = PositionCalc::calcPositions(0, drop->props_list_size(), mSize.x);
    // The loop is bounded by the positions as well as the drops, so a shorter list of positions
    // leaves items out instead of reading past its end.
    for (int i = 0; i < drop->props_list_size() && static_cast<size_t>(i) < xs.size(); ++i) {
      engine::GameObject* item = engine::Instantiate(_DropItem.get(), _root->transform());
      item->transform()->set_localPosition({xs[static_cast<size_t>(i)], 0, 0});
      item->transform()->set_localScale(engine::Vector3::one());
      item->SetActive(true);
      if (auto* pack = item->GetComponent<PackItemBase>()) pack->setItem(drop->props_list(i), 0);
    }
  }
  // Hidden after the copies are made, and also when there is no loot, so the bare template does
  // not show. The copies were activated one by one and are not affected.
  if (_DropItem) _DropItem->SetActive(false);
}

// The mask click and the back key both come here, because leaving the screen must also send
// FIGHT_END; closing the popup alone would not send it.
void PalaceAttackRltPopup::onClose() {
  MsgManager::Instance().SendMsg(MsgID::FIGHT_END, nullptr);
  PanelManager::Instance().ClosePopup(gameObject(), 0.2f);
}

bool PalaceAttackRltPopup::onBackKey() {
  onClose();
  return true;
}

// ---- The rob-player popup

void PalaceCfmPlunderPlayer::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(_buffLabel);
  v.Visit(_buffIcon);
  v.Visit(_labelRobTimer);
  for (auto* r : {&_btnPlunder, &_btnClose, &_btnCurse}) v.Visit(*r);
  v.Visit(_tex);
}

void PalaceCfmPlunderPlayer::Start() {
  uikit::OnClick(_btnClose, this, &PalaceCfmPlunderPlayer::onClose);
  uikit::OnClick(_btnPlunder, this, &PalaceCfmPlunderPlayer::onPlunder);
  uikit::OnClick(_btnCurse, this, &PalaceCfmPlunderPlayer::onCurse);
  MsgManager::Instance().AddMsgHandler(MsgID::PALACE_REFRESH_PLUNDER_CD, this);
  MsgManager::Instance().AddMsgHandler(MsgID::PALACE_CURSE_PLAYER, this);
  // Stays hidden until HandleMessage receives a curse with a known row and shows this parent
  // again.
  if (_buffLabel && _buffLabel->transform()->parent()) _buffLabel->transform()->parent()->gameObject()->SetActive(false);
  PanelBase::Start();
  // The picture may arrive after the popup is destroyed, so the callback holds a reference it can
  // test instead of a bare pointer.
  engine::Ref<PalaceCfmPlunderPlayer> self(this);
  TextureLoader::Load<int>(PalaceConfirmPopup::kPortrait, [self](engine::Texture2D* tex, int) {
    if (!tex) return;
    // a texture that comes after the popup is gone is released
    if (!self || self->mDestroy) {
      TextureLoader::Unload(tex);
      return;
    }
    // The widget takes the texture's own size, so the picture is not stretched to the layout's.
    if (self->_tex) {
      self->_tex->set_mainTexture(tex);
      self->_tex->set_width(tex->width());
      self->_tex->set_height(tex->height());
    }
  }, 0);
}

BundlePtr PalaceCfmPlunderPlayer::TargetBundle(int32_t from, const engine::Ref<UILabelCountDown>& cd) {
  auto b = std::make_shared<Bundle>();
  b->setValue("From", from);
  // Left out when there is no countdown: initialize looks for the key and otherwise leaves mCD as
  // it is, which on a new popup keeps the timer hidden.
  if (cd) b->setValue("CD", cd);
  return b;
}

void PalaceCfmPlunderPlayer::initialize(const BundlePtr& bundle) {
  if (bundle) {
    mFlagFrom = bundle->getValue<int>("From");
    if (bundle->contains("CD")) mCD = bundle->getValue<engine::Ref<UILabelCountDown>>("CD");
  }
  setPlunderCdInfo();
}

void PalaceCfmPlunderPlayer::setPlunderCdInfo() {
  if (!_labelRobTimer) return;
  // Three things must hold for the timer to show: a countdown was handed over, it has seconds
  // left, and the host player's m_iRobOverFlow is set. Each refresh message tests them again, so
  // the label also disappears here.
  const bool show = mCD && mCD->curSecs() > 0 && CPalaceStruggleManager::Instance().HostPlayer().PlayerInfo.m_iRobOverFlow;
  _labelRobTimer->gameObject()->SetActive(show);
  // Can run on each refresh, so the attached flag and the earlier handler live in members;
  // OnDestroy needs both to undo the hook.
  if (show) palace_cd::Follow(mCD.get(), _labelRobTimer, mCdAttached, mCdBefore);
}

void PalaceCfmPlunderPlayer::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::PALACE_REFRESH_PLUNDER_CD) {
    setPlunderCdInfo();
    return;
  }
  if (msgID != MsgID::PALACE_CURSE_PLAYER || !bundle) return;
  NaughtyConfig* t = ProtoManager::Instance().getProto<NaughtyConfig>();
  const config::naughty_config* row = t ? t->getNaughtyConfig(bundle->getValue<int>("NaughtyId")) : nullptr;
  // An unknown id leaves the label and icon as they were.
  if (!row) return;
  if (_buffLabel) {
    if (_buffLabel->transform()->parent()) _buffLabel->transform()->parent()->gameObject()->SetActive(true);
    _buffLabel->set_text(row->usedtitle());
  }
  if (_buffIcon) _buffIcon->set_spriteName(ConsumeIcon::getIconNameByItem(row->naughtyitem()));
}

void PalaceCfmPlunderPlayer::onPlunder() {
  CPalaceStruggleManager& m = CPalaceStruggleManager::Instance();
  // With the overflow flag set no rob is sent; the cost of clearing the cooldown is requested
  // instead. Otherwise the rob goes out with the way the target was found.
  if (m.HostPlayer().PlayerInfo.m_iRobOverFlow)
    Request().PalaceGetClearCDConsume();
  else
    m.TargetPlayer().GivePlunderPlayer(mFlagFrom);
}

void PalaceCfmPlunderPlayer::onCurse() { Request().PalaceGetNaughtyMethod(-1, mFlagFrom); }

void PalaceCfmPlunderPlayer::onClose() { PanelManager::Instance().ClosePopup(gameObject()); }

bool PalaceCfmPlunderPlayer::onBackKey() {
  onClose();
  return true;
}

void PalaceCfmPlunderPlayer::OnDestroy() {
  if (_tex && _tex->mainTexture()) TextureLoader::Unload(dynamic_cast<engine::Texture2D*>(_tex->mainTexture()));
  // A picture still loading finds this flag set and is unloaded by its own callback.
  mDestroy = true;
  // The countdown belongs to the palace screen and can outlive this popup. Its former handler is
  // put back, or its ticks would still go to the one attached for this popup's label.
  if (mCD && mCdAttached) mCD->onCountDown = mCdBefore;
}
