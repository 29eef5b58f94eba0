/*
 * Turns the popup's callback into one getVIPAward request, made of the row's level and the index.
 */
#include "store/vip/vip_award_choice.h"

#include "net/net_game_request.h"
#include "net/net_manager.h"

void VipAwardChoice::operator()(int index) const {
  if (!p || !NetManager::isInstance()) return;
  NetManager::Instance().GameRequest().getVIPAward(p->mVipLevel, index);
}
