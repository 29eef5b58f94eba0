#pragma once
// The prefabs of the mailbox, the friend screens and the customer-service
// screens, registered by their resource paths (start-up calls Register once).
#include "engine/game_object.h"
#include "engine/math.h"

namespace SocialPrefabs {

void Register();

// Parts: each group's registration, and a clipped scroll area of w x h that takes drags.
void RegisterMail();
void RegisterFriends();
void RegisterService();
void RegisterChat();
engine::GameObject* ScrollArea(const char* name, engine::GameObject* parent, engine::Vector3 pos, int w, int h,
                               int depth);

}  // namespace SocialPrefabs
