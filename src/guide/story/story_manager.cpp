/*
 * Holds one pending trigger and walks it through its stages. TryToTrigger stores it and opens a
 * comic or a dialogue; the end is reported through CompleteComicId or CompleteStoryId, and
 * ClearTrigger finishes the run with the callback. m_Trigger is the shared state: TriggerComic and
 * TriggerStory read the type and value from it, so it has to be set before them.
 */
#include "guide/story/story_manager.h"

#include <algorithm>

#include "config/proto_manager.h"
#include "config/tables/comic.h"
#include "config/tables/story.h"
#include "core/module_core.pb.h"
#include "engine/debug.h"
#include "guide/guide_services.h"
#include "guide/story/npc_talk_popup.h"
#include "guide/tutorial/guide_manager.h"
#include "player/model/player_data.h"
#include "ui/back_key_manager.h"
#include "ui/panel_manager.h"

namespace {

// Both ends count: 300298 is exempt, 300299 is recorded.
bool Exempt(int32_t id) { return id >= StoryManager::kExemptFirst && id <= StoryManager::kExemptLast; }

}  // namespace

StoryManager::StoryManager() {
  m_storyCfg = ProtoManager::Instance().getProto<StoryConfig>();
  m_comicConfig = ProtoManager::Instance().getProto<ComicTriggerConfig>();
}

void StoryManager::InitRecord() {
  // The record inside the client data itself, so an added id is in what is saved.
  mRecord = PlayerData::Instance().clientData.mutable_story_record();
}

bool StoryManager::TryToTrigger(StoryTrigger trigger) {
  // The running trigger is left untouched; the newcomer is refused, but its callback still runs so
  // that its caller can go on.
  if (m_Trigger) {
    engine::Debug::LogError("Current trigger has data.");
    if (trigger.callBack) trigger.callBack();
    return false;
  }
  m_Trigger = std::move(trigger);
  if (TriggerComic() || TriggerStory()) {
    SetInStory(true);
    return true;
  }
  ClearTrigger();
  return false;
}

bool StoryManager::TriggerComic() {
  if (!m_Trigger || !m_comicConfig) return false;
  const auto& rows = m_comicConfig->GetComicTriggers(static_cast<int>(m_Trigger->triggerType));
  for (const config::DBComicTrigger* row : rows) {
    // Finished rows are passed over, so the first unfinished match in table order plays and later
    // ones wait for the next trigger.
    if (row->triggervalue() != m_Trigger->triggerValue || IsInRecord(row->triggerid())) continue;
    auto bundle = std::make_shared<Bundle>();
    bundle->setValue("triggerId", static_cast<int32_t>(row->triggerid()));
    GuideServices::outside().ShowPopup(kComicPopup, bundle);
    return true;
  }
  return false;
}

bool StoryManager::TriggerStory() {
  if (!m_Trigger || !m_storyCfg) return false;
  const auto* list = m_storyCfg->GetStoryListByTrigger(static_cast<int>(m_Trigger->triggerType));
  if (!list) return false;
  for (const StoryData* story : *list) {
    if (story->triggerValue != m_Trigger->triggerValue || IsInRecord(story->talkId)) continue;
    GuideServices::outside().ShowPopup(kTalkPopup, NpcTalkPopup::StoryBundle(*story));
    return true;
  }
  return false;
}

bool StoryManager::IsInRecord(int32_t id) const {
  if (Exempt(id) || !mRecord) return false;
  const auto& list = mRecord->story_list();
  return std::find(list.begin(), list.end(), id) != list.end();
}

void StoryManager::CompleteId(int32_t id) {
  // An id already present adds nothing and causes no save.
  if (Exempt(id) || IsInRecord(id)) return;
  // Before the records are bound there is nowhere to keep the id; bind them now.
  if (!mRecord) InitRecord();
  mRecord->add_story_list(id);
  GuideServices::outside().ChangeClientData();
}

void StoryManager::CompleteStoryId(int32_t id) {
  CompleteId(id);
  ClearTrigger();
}

void StoryManager::CompleteComicId(int32_t id) {
  CompleteId(id);
  // While a dialogue follows, m_Trigger and its callback are kept. A replayed comic has no
  // trigger, so nothing opens and no callback runs.
  if (!TriggerStory()) ClearTrigger();
}

void StoryManager::ClearTrigger() {
  SetInStory(false);
  if (!m_Trigger) return;
  FCallBack callback = std::move(m_Trigger->callBack);
  // Cleared before the callback, which may trigger again.
  m_Trigger.reset();
  if (callback) callback();
}

void StoryManager::ClearFirstBattleStory() {
  if (m_Trigger) m_Trigger->callBack = nullptr;
  ClearTrigger();
}

void StoryManager::ClearCallBack() {
  if (m_Trigger) m_Trigger->callBack = nullptr;
}

void StoryManager::ClearStory() {
  // The callback still runs here, unlike in ClearFirstBattleStory.
  ClearTrigger();
  GuideServices::outside().ClosePopup(kTalkPopup);
  GuideServices::outside().ClosePopup(kComicPopup);
}

void StoryManager::SetInStory(bool value) {
  // Only a change is passed on, so the back key lock and the guide's wait state switch together
  // with m_InStory.
  if (value == m_InStory) return;
  m_InStory = value;
  BackKeyManager::Instance().set_lockBack(value);
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(value);
}
