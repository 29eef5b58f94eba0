/*
 * Forwards the player state's guide calls to the message bus and to the guide and story managers.
 */
#include "guide/guide_hooks.h"

#include <memory>

#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/guide_keys.h"
#include "guide/tutorial/guide_manager.h"

void GuidePlayerHooks::SendTrigger(int32_t trigger, const BundlePtr& bundle) {
  BundlePtr b = bundle ? bundle : std::make_shared<Bundle>();
  // Written into the caller's own bundle when one was given, so that bundle gains the "trigger"
  // value too.
  b->setValue("trigger", static_cast<eGuideTrigger>(trigger));
  MsgManager::Instance().SendMsg(MsgID::GUIDE_TRIGGER, b, 0.0f);
}

// Qualified, because the bare name would find this member again and recurse.
void GuidePlayerHooks::ClearGuide() { guide_entry::ClearGuide(); }

void GuidePlayerHooks::DropStoryManager() { StoryManager::clearInstance(); }

void GuidePlayerHooks::Install() { PlayerServices::SetGuide(std::make_shared<GuidePlayerHooks>()); }

namespace guide_entry {

void ClearGuide() {
  if (GuideManager* manager = GuideManager::Instance()) manager->ClearGuide();
}

void ClearStory() {
  // Calling Instance() without this check would make a manager just to clear it.
  if (StoryManager::isInstance()) StoryManager::Instance().ClearStory();
}

}  // namespace guide_entry
