/*
 * Lists level tasks with their rewards, takes claims one at a time and replaces finished rows.
 * setData starts the picture load, sorts the tasks and has createItem make a row for each one
 * shown; the row lays out its rewards as cards. A tap goes from the row's getAward through
 * onClickOk to onGetAward, which sends the claim and shuts mBtnStatus. HandleMessage opens it
 * again, and on a list refresh also has refresh update, drop and add rows. perGo holds the rows in
 * display order.
 */
#include "activity/hall/award_template_level.h"

#include <algorithm>

#include "activity/widgets/show_if.h"
#include "core/language_util.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/textutil/cs_format.h"
#include "engine/bound_call.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_keys.h"
#include "hud/hud_services.h"
#include "net/net_game_request.h"
#include "net/net_manager.h"
#include "ui/overlay/item_tips.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "widgets/cards/card_creater.h"
#include "widgets/controls/button_common.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

using activity_ui::SetActive;
using engine::GameObject;
using engine::Vector3;

namespace {

// The tutorial's state, as the HUD reads it.
bool Guiding() { return HudServices::features().IsGuiding(); }

}  // namespace

// ---- The reward card

void AwardTemplateListItemCard::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_itemName);
  v.Visit(_cardRoot);
  v.Visit(_dragPanel);
  v.Visit(_count);
}

void AwardTemplateListItemCard::setCard(int id, int infoId, int type, int num) {
  // Stored before the card is made, so the tip has its id even when CreateCard returns null.
  mItemId = infoId;
  CardBase* card = CardCreater::CreateCard(id, infoId, type);
  if (card && _cardRoot) {
    card->transform()->SetParent(_cardRoot.get(), false);
    card->transform()->set_localPosition(Vector3::zero());
    card->transform()->set_localScale(Vector3::one());
    UIWidgetDepthFixer::setBaseDepth(card->gameObject(), 8);
  }
  if (!_itemName) return;
  if (_count) _count->set_text(LanguageUtil::Get("Common_Multiply", std::vector<std::string>{LanguageUtil::CompressNumber(num)}));
  _itemName->set_text(card ? card->CardName() : std::string());
}

void AwardTemplateListItemCard::Start() {
  // The tip gets a function that reads mItemId when called, not the id itself, so it does not
  // matter whether setCard runs before or after Start.
  TipManager::RegisterTipEvent(gameObject(), engine::Bind(this, [](AwardTemplateListItemCard* self) { return self->mItemId; }));
}

void AwardTemplateListItemCard::OnDrag(engine::Vector2 delta) {
  // The card receives the touch in place of the list, so drags and presses are passed on to the
  // panel; without this the list would not follow a drag that begins on a card.
  if (_dragPanel) _dragPanel->SendMessage("OnDrag", delta);
}

void AwardTemplateListItemCard::OnPress(bool isPressed) {
  if (_dragPanel) _dragPanel->SendMessage("OnPress", isPressed);
}

// ---- The row

void AwardTemplateListItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_requirement);
  for (auto& root : _itemRoots) v.Visit(root);
  v.Visit(_isFinish);
  v.Visit(_btnOk);
  v.Visit(_item);
  v.Visit(_btnBackground);
}

void AwardTemplateListItem::Start() {
  if (_btnOk) {
    uikit::UIEventListener::Get(_btnOk.get())->onClick = engine::Bind(this, &AwardTemplateListItem::getAward);
    // The name is given only by a row that finds btbase at 0. The count goes up with or without a
    // button, so a row lacking one still uses up its turn.
    if (btbase++ == 0) ButtonBase::Creat(_btnOk.get(), "award_awarditem_1");
  } else {
    ++btbase;
  }
}

void AwardTemplateListItem::set_Statu(int value) {
  statu = static_cast<module_task::eTaskStatu>(value);
  auto* button = _btnOk ? _btnOk->GetComponent<ButtonCommon>() : nullptr;
  switch (value) {
    case module_task::TASK_END:
      SetActive(_isFinish.get(), true);
      SetActive(_btnOk.get(), false);
      break;
    case module_task::TASK_COMPLATE:
    case module_task::TASK_ING: {
      const bool claimable = value == module_task::TASK_COMPLATE;
      SetActive(_isFinish.get(), false);
      if (_btnBackground) {
        // An unclaimable button is drawn without colour as well as disabled; MarkAsChanged is
        // needed because saturation is set as a plain field.
        _btnBackground->saturation = claimable ? 1.0f : 0.0f;
        _btnBackground->MarkAsChanged();
      }
      if (button) button->set_isEnabled(claimable);
      break;
    }
    default: break;
  }
}

void AwardTemplateListItem::set_AwardIds(const module_drop::PBDropList& list) {
  awardIds = list;
  if (!_item) return;
  // The template is on while it is copied, so the copies come out active, and goes off again after
  // the loop.
  SetActive(_item.get(), true);
  // Shows at most three rewards, fewer if the list or the roots run out: five props with three
  // roots show the first three. A null root loses its reward; the next one does not move up.
  for (int i = 0; i < 3 && i < list.props_list_size() && i < static_cast<int>(_itemRoots.size()); ++i) {
    if (!_itemRoots[static_cast<size_t>(i)]) continue;
    GameObject* copy = engine::Instantiate(_item.get(), _itemRoots[static_cast<size_t>(i)].get());
    copy->transform()->set_localPosition(Vector3::zero());
    copy->transform()->set_localScale(Vector3::one());
    const auto& p = list.props_list(i);
    if (auto* card = copy->GetComponent<AwardTemplateListItemCard>())
      card->setCard(p.props_id(), p.props_info_id(), p.props_type(), p.props_num());
  }
  SetActive(_item.get(), false);
}

void AwardTemplateListItem::set_Requirement(const std::string& text) {
  requirement = text;
  if (_requirement) _requirement->set_text(text);
}

// The owner's claim handler advances a running guide; the row posts nothing
// of its own, so one tap is one tutorial step.
void AwardTemplateListItem::getAward() {
  if (onClickOk) onClickOk(this);
}

// ---- The page

void AwardTemplateLevel::VisitRefs(engine::RefVisitor& v) {
  AwardTemplateBase::VisitRefs(v);
  v.Visit(_heroImg);
  v.Visit(_embellish);
  v.Visit(_itemRoot);
  v.Visit(_awardItem);
  v.Visit(_Panel);
  v.Visit(_contentPanel);
  for (auto& row : perGo) v.Visit(row);
}

// Keeps the order of the input, skips null and ended tasks and stops at kMaxRows. Ended tasks do
// not use up places, so later ones move into view.
std::vector<TaskPtr> AwardTemplateLevel::shownTasks(const TaskList& tasks) {
  std::vector<TaskPtr> shown;
  for (const TaskPtr& task : tasks) {
    if (!task || task->task_statu() == module_task::TASK_END) continue;
    shown.push_back(task);
    if (shown.size() == static_cast<size_t>(kMaxRows)) break;
  }
  return shown;
}

void AwardTemplateLevel::setData(const AwardClass& info) {
  MsgManager::Instance().AddMsgHandler(MsgID::TASK_LIST_REFRESH, this);
  // A refused claim comes back as the server error answering it: claims open again.
  MsgManager::Instance().AddMsgHandler(MsgID::ON_SERVER_ERROR, this);
  engine::Ref<AwardTemplateLevel> self(this);
  engine::Ref<uikit::UITexture> target = _embellish;
  TextureLoader::Load<int>(
      kEmbellish,
      [self, target](engine::Texture2D* tex, int) {
        // a texture that comes after the page is gone is released
        if (self) {
          // While the page can be reached, loaded decides between showing and unloading; once it
          // cannot, there is no object to call and the texture is unloaded directly.
          self->loaded(tex, target.get());
        } else if (tex) {
          TextureLoader::Unload(tex);
        }
      },
      0);
  // Kept in the page because refresh creates rows later, when info is no longer at hand.
  mAwardRequirement = info.awardRequirement;
  mSize = {575, 200};
  const ActiveCell* cell = info.activeData();
  std::shared_ptr<TaskList> tasks = cell ? cell->getModuleData<TaskList>() : nullptr;
  if (!tasks) return;
  // Sorts the shared list in place, lowest need_value first. Equal values keep their order and a
  // null task counts as 0: 30, 10, null, 20 becomes null, 10, 20, 30. shownTasks relies on this
  // order to pick the nearest tasks.
  std::stable_sort(tasks->begin(), tasks->end(), [](const TaskPtr& a, const TaskPtr& b) {
    return (a ? a->need_value() : 0) < (b ? b->need_value() : 0);
  });
  const std::vector<TaskPtr> shown = shownTasks(*tasks);
  if (shown.empty()) return;
  for (const TaskPtr& task : shown) createItem(*task);
  placeRows();
}

void AwardTemplateLevel::createItem(const module_task::PBTaskInfo& task) {
  if (!_awardItem || !_itemRoot) return;
  GameObject* go = engine::Instantiate(_awardItem->gameObject(), _itemRoot.get());
  go->SetActive(true);
  go->transform()->set_localScale(Vector3::one());
  auto* row = go->GetComponent<AwardTemplateListItem>();
  if (!row) return;
  row->awardItemId = static_cast<int>(task.task_id());
  row->set_Statu(task.task_statu());
  row->set_AwardIds(task.reward());
  // The activity's requirement text is a format string; the task's need_value fills it.
  row->set_Requirement(textutil::Format(mAwardRequirement, {static_cast<int64_t>(task.need_value())}));
  row->onClickOk = engine::Bind(this, &AwardTemplateLevel::onGetAward);
  perGo.emplace_back(row);
  // Read after the row has been added, so the first row's button is level_award_get_1.
  if (row->BtnGet()) ButtonBase::Creat(row->BtnGet(), "level_award_get_" + std::to_string(perGo.size()));
}

// One row a line, a row's height apart.
void AwardTemplateLevel::placeRows() {
  // With a row height of 200 the rows sit at 0, -200, -400. Positions come from the index alone,
  // so this can be run again after any change to perGo.
  for (size_t i = 0; i < perGo.size(); ++i)
    if (perGo[i]) perGo[i]->transform()->set_localPosition({0, -mSize.y * static_cast<float>(i), 0});
}

void AwardTemplateLevel::onGetAward(AwardTemplateListItem* row) {
  // One claim at a time for the whole page: while an answer is awaited, taps on every row are
  // ignored, not just on the claimed one.
  if (!mBtnStatus || !row) return;
  mBtnStatus = false;
  if (Guiding()) MsgManager::Instance().SendMsg(MsgID::GUIDE_NEXT);
  NetManager::Instance().GameRequest().CompleteTaskReq(row->awardItemId, true);
  // Must directly follow the claim: a request sent in between would make this the serial of
  // another one, and a refusal of the claim would not be recognised.
  mClaimRequest = NetManager::Instance().lastRequestSerial();
}

void AwardTemplateLevel::HandleMessage(int msgID, const BundlePtr& bundle) {
  if (msgID == MsgID::ON_SERVER_ERROR) {
    // Only the claim's own refusal opens it again; another request's error does not.
    if (ErrorAnswers(bundle, mClaimRequest)) {
      mBtnStatus = true;
      mClaimRequest = 0;
    }
    return;
  }
  if (msgID != MsgID::TASK_LIST_REFRESH) return;
  // A refresh of the list ends the wait whichever task it was sent for; serial 0 stands for no
  // claim under way.
  mBtnStatus = true;
  mClaimRequest = 0;
  refresh();
}

void AwardTemplateLevel::refresh() {
  if (perGo.empty()) return;
  const std::optional<TaskList> tasks = ActiveData::Instance().getLevelTaskInfo();
  if (!tasks) return;
  // Rows are gathered in a second list rather than erased during the loop. A row whose task is
  // absent from the new list is kept unchanged; one whose task has ended is destroyed and left
  // out.
  std::vector<engine::Ref<AwardTemplateListItem>> kept;
  for (auto& row : perGo) {
    if (!row) continue;
    const auto it = std::find_if(tasks->begin(), tasks->end(), [&](const TaskPtr& t) {
      return t && static_cast<int>(t->task_id()) == row->awardItemId;
    });
    if (it != tasks->end()) {
      row->set_Statu((*it)->task_statu());
      if ((*it)->task_statu() == module_task::TASK_END) {
        engine::Object::Destroy(row->gameObject());
        continue;
      }
    }
    kept.push_back(row);
  }
  perGo.swap(kept);
  // Runs after the ended rows are out of perGo and fills the freed places. With rows for tasks 1,
  // 2 and 3, if 1 ends and the shown tasks are now 2, 3 and 4, only 4 is created, at the end, and
  // placeRows closes the gap.
  for (const TaskPtr& task : shownTasks(*tasks)) {
    const bool carried = std::any_of(perGo.begin(), perGo.end(), [&](const engine::Ref<AwardTemplateListItem>& r) {
      return r && r->awardItemId == static_cast<int>(task->task_id());
    });
    if (!carried) createItem(*task);
  }
  if (!perGo.empty()) placeRows();
}

void AwardTemplateLevel::setPanelDepth(int mainDepth) {
  // The content lies one above the page's own panel, and both are below the hall's: 9 and 8 for
  // mainDepth 10.
  if (_contentPanel) _contentPanel->set_depth(mainDepth - 1);
  if (_Panel) _Panel->set_depth(mainDepth - 2);
}

void AwardTemplateLevel::OnDestroy() {
  // The base call sets mDestroy, so a picture still on its way is unloaded on arrival; the lines
  // below deal with one already shown.
  AwardTemplateBase::OnDestroy();
  if (_embellish)
    if (auto* tex = dynamic_cast<engine::Texture2D*>(_embellish->mainTexture())) TextureLoader::Unload(tex);
}
