#include "social/social_prefabs.h"

namespace SocialPrefabs {

void Register() {
  RegisterMail();
  RegisterFriends();
  RegisterService();
}

}  // namespace SocialPrefabs
