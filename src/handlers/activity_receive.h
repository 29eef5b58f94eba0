#pragma once
// The activity hall's replies: the login gifts, the sign-in and its VIP
// multiple and the online gifts feed the gift models or open the online-gift
// popup; the award-list activities, the kitchen, the soul exchange, the grow
// fund, the spending activity and the new-server ranking post the events
// their hall pages redraw from.
class NetManager;

namespace activity_receive {

void Register(NetManager& manager);

}  // namespace activity_receive
