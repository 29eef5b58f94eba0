#pragma once
// The own-account screens as prefabs, registered by resource path:
// "panels/WP8UserLoginPopup" (login and register halves, the account
// drop-down) and "panels/WP8UserProtocolPopup" (the user agreement).
namespace OwnAccountPrefabs {

void Register();

}  // namespace OwnAccountPrefabs
