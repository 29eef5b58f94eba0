/*
 * Runs the registration of the four social screen groups in turn.
 */
#include "social/social_prefabs.h"

namespace SocialPrefabs {

void Register() {
  RegisterMail();
  RegisterFriends();
  RegisterService();
  RegisterChat();
}

}  // namespace SocialPrefabs
