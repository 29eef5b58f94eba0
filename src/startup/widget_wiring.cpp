/*
 * Fills the widgets' callback slots with functions from higher layers, so the widgets need not
 * include them. Cards for tips pass through FromCard, which flattens a card into the plain record
 * the tips use.
 */
#include "startup/widget_wiring.h"

#include <cstdint>
#include <memory>
#include <string>

#include "guide/tutorial/guide_keys.h"
#include "player/player_services.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/overlay/item_tips.h"
#include "widgets/cards/card_base.h"
#include "widgets/cards/card_creater.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/frame_tpl.h"
#include "widgets/render/render_texture_atlas.h"

namespace widget_wiring {
namespace {

class GmBannerCount final : public GmBroadcast {
 public:
  void setMaxCount(int32_t num) override { GMBroadcastManager::Instance().setMaxCount(num); }
};

TipCard FromCard(CardBase* card) {
  TipCard tip;
  // With no card the record stays at its defaults, so callers get an empty tip rather than a null
  // dereference.
  if (!card) return tip;
  // The record refers to the card's own object; only the name, colour and detail are read out
  // here.
  tip.object = card->gameObject();
  tip.CardName = card->CardName();
  tip.CardColor = card->CardColor();
  tip.CardDetail = card->CardDetail();
  return tip;
}

}  // namespace

void Install() {
  FrameTPL::SetButtonKeyBinder(
      [](engine::GameObject* button, const std::string& key) -> engine::Behaviour* { return ButtonBase::Creat(button, key); });
  RenderTextureAtlas::SetLabelColorSource([](int colour) { return ConstDefine::GetColor(colour); });
  TipCardFactory& tips = TipCardFactory::Get();
  // The item's id fills both of CreateCard's first two parameters: item 5 of type 2 becomes
  // CreateCard(5, 5, 2).
  tips.createCard = [](int itemId, int type) { return FromCard(CardCreater::CreateCard(itemId, itemId, type)); };
  tips.createHeroCard = [](int heroId, bool isNpc) { return FromCard(CardCreater::CreateHeroCard(heroId, isNpc)); };
  PlayerServices::SetGmBroadcast(std::make_shared<GmBannerCount>());
}

}  // namespace widget_wiring
