/*
 * Shows a guide hint whose button takes the player to another screen. CreateGuideJumpView builds
 * it from a prefab, SetData fills in its words and remembers the config row and callback, Start
 * fades it in, and Update connects the button after a delay. A tap runs the callback, closes the
 * popups, opens the target screen through the Targets table or by its name, and removes the hint;
 * the skip button completes the guide unit instead. Both the callback and the guide manager may
 * destroy the hint, so the click handlers hold a Ref to it and check it afterwards.
 */
#include "guide/tutorial/guide_jump_view.h"

#include <map>
#include <optional>

#include "config/proto_manager.h"
#include "config/tables/guide.h"
#include "core/textutil/cs_number.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/resources.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/tutorial/guide_manager.h"
#include "ui/panel_manager.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_rect.h"
#include "utf16/utf16.h"

namespace {

BundlePtr With(std::initializer_list<std::pair<const char*, int>> ints) {
  auto b = std::make_shared<Bundle>();
  for (const auto& [k, v] : ints) b->setValue(k, static_cast<int32_t>(v));
  return b;
}

void WrongParam() { engine::Debug::LogError("PanelParam hase something wrong "); }

using Jump = void (*)(const std::string& t, const std::string& param);

// The screens that need a request or a bundle to open.
const std::map<std::string, Jump>& Targets() {
  // The map is built on the first call. Its values are plain function pointers, so an entry's
  // lambda cannot capture anything and must work from its two arguments.
  static const std::map<std::string, Jump> targets = {
      {"panels/ArenaPanel", [](const std::string&, const std::string&) { GuideServices::outside().EnterArena(); }},
      {"panels/MilitaryPanel", [](const std::string&, const std::string&) { GuideServices::outside().enterKungfu(); }},
      {"panels/HeDengPanel",
       [](const std::string& t, const std::string& param) {
         // An empty type means an unknown param, for which no screen opens. A plain int would not
         // do, because 0 is a valid battle type.
         std::optional<int> type;
         bool enter = false;
         if (param == "Risk_Elite") type = 1;
         if (param == "Risk_Normal") type = 0;
         if (param == "Risk_Elite_New") type = 1, enter = true;
         if (param == "Risk_Normal_New") type = 0, enter = true;
         if (!type) return;
         BundlePtr b = With({{"battleType", *type}});
         if (enter) b->setValue("enter_stage", true);
         GuideServices::outside().ChangePanel(t, b);
       }},
      {"panels/ActiveBattlePopup",
       [](const std::string& t, const std::string& param) {
         // A param that is not a number opens nothing and logs nothing, unlike the team and shop
         // entries, which report it.
         if (auto v = textutil::TryParseInt32(param)) GuideServices::outside().ShowPopup(t, With({{"ActiveId", *v}}));
       }},
      {"panels/AwardPopup",
       [](const std::string& t, const std::string& param) {
         if (auto v = textutil::TryParseInt32(param)) GuideServices::outside().ShowPopup(t, With({{"AwardId", *v}}));
       }},
      {"panels/palace/PalacePlayerPopup",
       [](const std::string& t, const std::string&) { GuideServices::outside().ShowPopup(t, nullptr); }},
      {"panels/HeroTeamPopup",
       [](const std::string& t, const std::string& param) {
         auto v = textutil::TryParseInt32(param);
         // Both ends are allowed, so 1 and 5 open the popup while 0, 6 and text are logged. The
         // parse is tested first because *v needs a value.
         if (!v || *v < 1 || *v > 5) return WrongParam();
         GuideServices::outside().ShowPopup(t, With({{"teamPos", 0}, {"type", *v}}));
       }},
      {"panels/ShopPopup",
       [](const std::string&, const std::string& param) {
         auto v = textutil::TryParseInt32(param);
         if (!v || *v < 1 || *v > 8) return WrongParam();
         GuideServices::outside().shopGetInfo(*v);
       }},
      {"panels/PlunderPopup",
       [](const std::string&, const std::string& param) {
         if (auto v = textutil::TryParseInt32(param)) GuideServices::outside().PlunderEnter(*v);
       }},
      {"panels/TaskPopup",
       [](const std::string&, const std::string& param) {
         // Every param other than "DailyTask", an empty one included, opens panel 1.
         GuideServices::outside().ShowTaskPanel(param == "DailyTask" ? 2 : 1);
       }},
  };
  return targets;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  // The size test comes first, since for a shorter string the subtraction would wrap around.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

void GuideJumpView::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_textWords);
  v.Visit(m_button);
  v.Visit(m_guideskip);
}

GuideJumpView* GuideJumpView::CreateGuideJumpView(engine::Transform* parent) {
  auto* prefab = engine::Resources::Load<engine::GameObject>(kPrefab);
  if (!prefab) {
    engine::Debug::LogError(std::string("can't load ") + kPrefab);
    return nullptr;
  }
  engine::GameObject* go = engine::Instantiate(prefab, parent);
  go->transform()->set_localPosition(engine::Vector3{});
  go->transform()->set_localScale(engine::Vector3{1, 1, 1});
  return go->GetComponent<GuideJumpView>();
}

void GuideJumpView::Start() {
  if (engine::GameObject* skip = m_guideskip.get()) {
    uikit::OnClick(skip, this, [](GuideJumpView* v) { v->OnClickSkip(); });
  }
  // Setting zero starts the count. Update does nothing while the value is negative, so the delay
  // runs from here.
  mSinceStart = 0;
  if (auto* rect = gameObject()->GetComponent<uikit::UIRect>()) {
    rect->set_alpha(0);
    uikit::TweenAlpha::Begin(gameObject(), 0.5f, 1);
  }
}

void GuideJumpView::Update() {
  // Once ready, Update stops here, so the click handler is attached a single time.
  if (mJumpReady || mSinceStart < 0) return;
  mSinceStart += engine::Time::deltaTime();
  if (mSinceStart < kJumpDelay) return;
  // Only now does the jump button answer, so an early tap does nothing.
  mJumpReady = true;
  if (engine::GameObject* button = m_button.get()) {
    uikit::OnClick(button, this, [](GuideJumpView* v) { v->OnChangePanel(); });
  }
}

void GuideJumpView::SetData(int id, std::function<void()> callback) {
  mCallback = std::move(callback);
  GuideLinkPanelConfig* config = ProtoManager::Instance().getProto<GuideLinkPanelConfig>();
  mPanel = config ? config->GetGuideLinkPanel(id) : nullptr;
  // Without a row the callback is still kept: a tap then runs it and removes the hint but opens no
  // screen.
  if (!mPanel) {
    engine::Debug::LogError("can't find the JumpPanel which id is:" + std::to_string(id));
    return;
  }
  if (uikit::UILabel* label = m_textWords.get()) label->set_text(mPanel->talkworlds());
  mPicture = "textures/guide/" + mPanel->talkres();
  GuideServices::outside().PlayTalkSound("stop");
  GuideServices::outside().PlayTalkSound("guide_talk_" + mPanel->music());
}

void GuideJumpView::OnChangePanel() {
  // Copies: the callback may clear the guide, which destroys this hint.
  std::function<void()> callback = mCallback;
  const config::DBGuideLinkPanel* panel = mPanel;
  // After the callback, this object may be gone. Only the local copies and this Ref are used from
  // then on; the row belongs to the config table, not to the hint.
  engine::Ref<GuideJumpView> self(this);
  if (callback) {
    GuideServices::outside().PlayTalkSound("stop");
    callback();
  }
  if (panel) {
    GuideServices::outside().CloseAllPopups();
    const std::string t = panel->jumptopanel();
    if (!t.empty()) {
      // The table is asked before the name ending. Otherwise "panels/ShopPopup" would match the
      // Popup ending and open without its param.
      auto it = Targets().find(t);
      if (it != Targets().end()) {
        it->second(t, panel->panelparam());
      } else if (EndsWith(t, "Popup")) {
        GuideServices::outside().ShowPopup(t, nullptr);
      } else {
        GuideServices::outside().ChangePanel(t, nullptr);
      }
    }
  }
  if (GuideJumpView* v = self.get()) v->DestroyHint();
}

void GuideJumpView::OnClickSkip() {
  // Completing the unit can destroy this hint, so the Ref decides whether there is still something
  // to remove. Skipping neither runs the callback nor opens a screen.
  engine::Ref<GuideJumpView> self(this);
  if (GuideManager* manager = GuideManager::Instance()) manager->GuideUnitComplete();
  if (GuideJumpView* v = self.get()) v->DestroyHint();
}

void GuideJumpView::DestroyHint() {
  if (engine::GameObject* go = gameObject(); go && alive()) engine::Object::Destroy(go);
}

std::string GuideJumpView::WordsBlockSet(const std::string& words, int num_perline, int num_left) {
  // This also keeps the modulo below from dividing by zero.
  if (num_perline <= 0) return words;
  // Lengths count UTF-16 units, as the label's line breaking does.
  const int remainder = utf16::Length(words) % num_perline;
  // Pads the text when its last line leaves fewer than num_left places free. With 10 per line, 4
  // to leave and 18 units of text, the last line holds 8; 10 - 4 = 6 is less than 8, so 10 - 8 + 3
  // = 5 spaces follow and run past the line's end. A last line of 5 stays as it is.
  if (num_perline - num_left < remainder) return words + std::string(num_perline - remainder + 3, ' ');
  return words;
}
