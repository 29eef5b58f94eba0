/*
 * Shows one guide step at a time and calls back when the player has done it. FillData locks the
 * screen and starts the step's delay, AfterDelayProcess shows the parts its type needs, and
 * SetFocus finds the target button and lays the marker and tap box over it. A press on the box, a
 * press on the mask or a finished jump then calls the function given to Init, which therefore has
 * to run first. Update ends the stay time and counts towards the skip. The step is a borrowed
 * pointer, used until the next FillData or Clear.
 */
#include "guide/tutorial/guide_view.h"

#include <cmath>

#include "config/proto_manager.h"
#include "core/media/texture_loader.h"
#include "core/msg_id.h"
#include "core/msg_manager.h"
#include "engine/bound_call.h"
#include "engine/box_collider.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/tutorial/delay_call.h"
#include "guide/tutorial/guide_action_type.h"
#include "guide/tutorial/guide_jump_view.h"
#include "guide/tutorial/guide_keys.h"
#include "player/model/player_data.h"
#include "ui/ui_config.h"
#include "uikit/tweens.h"
#include "uikit/ui_camera.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_widget.h"
#include "widgets/controls/focus_sprite.h"

// Takes over the references only. The picture names start empty in the copy, so it does not
// believe it has already shown a picture that another view loaded.
GuideTalkNodeView::GuideTalkNodeView(const GuideTalkNodeView& o)
    : MonoBase(o), m_node(o.m_node), m_talkWords(o.m_talkWords), m_liuzhu(o.m_liuzhu) {}

void GuideTalkNodeView::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_node);
  v.Visit(m_talkWords);
  v.Visit(m_liuzhu);
}

void GuideTalkNodeView::SetTalkNodeId(int id) {
  GuideTalkNodeConfig* config = ProtoManager::Instance().getProto<GuideTalkNodeConfig>();
  const TalkNode* node = config ? config->GetGuideTalkNode(id) : nullptr;
  // An unknown id leaves the text, picture and sound of the node before it untouched.
  if (!node) {
    engine::Debug::LogError("talk data does't found! nodeId is: " + std::to_string(id));
    return;
  }
  mData = node;
  if (uikit::UILabel* label = m_talkWords.get()) label->set_text(node->Words);
  mPicture = kPictureFolder + node->TalkRes;
  LoadPicture();
  PlayTalkAnimation(0, 1, 0.6f);
  GuideServices::outside().PlayTalkSound("stop");
  GuideServices::outside().PlayTalkSound("guide_talk_" + node->Music);
}

// mPicture is the picture wanted and mShown the one on screen, and they differ while a load is
// under way. If A is shown, B is asked for and then A again, the last call returns here because A
// is still up; when B arrives it no longer equals mPicture and is unloaded.
void GuideTalkNodeView::LoadPicture() {
  if (!m_liuzhu || mPicture == mShown) return;
  // The load may finish after this view is destroyed, so the callback holds a reference it can
  // test and not a bare this.
  engine::Ref<GuideTalkNodeView> self(this);
  TextureLoader::Load<std::string>(
      mPicture,
      [self](engine::Texture2D* tex, const std::string& asked) {
        GuideTalkNodeView* view = self.get();
        // Gone, or another speaker asked for meanwhile: nobody shows this one.
        if (!view || !view->m_liuzhu || asked != view->mPicture) {
          TextureLoader::Unload(tex);
          return;
        }
        // A failed load keeps the old picture and leaves mShown alone, so asking for the same
        // picture again starts a new load.
        if (!tex) return;
        // Has to come before the new texture is set; afterwards it would find the new one on the
        // widget and unload that.
        view->ReleasePicture();
        view->m_liuzhu->set_mainTexture(tex);
        view->mShown = asked;
      },
      mPicture);
}

void GuideTalkNodeView::ReleasePicture() {
  mShown.clear();
  uikit::UITexture* picture = m_liuzhu.get();
  if (!picture) return;
  if (auto* tex = dynamic_cast<engine::Texture2D*>(picture->mainTexture())) {
    // Taken off the widget before it is unloaded, so the widget never points at a released
    // texture.
    picture->set_mainTexture(nullptr);
    TextureLoader::Unload(tex);
  }
}

void GuideTalkNodeView::OnDestroy() { ReleasePicture(); }

void GuideTalkNodeView::PlayTalkAnimation(float from, float to, float duration) {
  for (uikit::UIWidget* widget : gameObject()->GetComponentsInChildren<uikit::UIWidget>(true)) {
    // Begin is given only the end value, so the starting alpha is put on the widget first.
    widget->set_alpha(from);
    if (auto* tween = uikit::TweenAlpha::Begin(widget->gameObject(), duration, to)) tween->method = uikit::UITweener::Method::EaseOut;
  }
}

GuideView::GuideView() = default;

// Copies the references and IsHideSkip, but not the step, the callbacks or the collider that Init
// looks up. A copy needs its own Init before it can run a step.
GuideView::GuideView(const GuideView& o)
    : MonoBase(o),
      m_buttonSkip(o.m_buttonSkip),
      mFocus(o.mFocus),
      mClickEffect(o.mClickEffect),
      mClickHand(o.mClickHand),
      mDragEffect(o.mDragEffect),
      m_screenMask(o.m_screenMask),
      m_stayLock(o.m_stayLock),
      m_talkNodeView(o.m_talkNodeView),
      m_focus(o.m_focus),
      m_button(o.m_button),
      m_focusSprite(o.m_focusSprite),
      IsHideSkip(o.IsHideSkip) {}

void GuideView::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_buttonSkip);
  v.Visit(mFocus);
  v.Visit(mClickEffect);
  v.Visit(mClickHand);
  v.Visit(mDragEffect);
  v.Visit(m_screenMask);
  v.Visit(m_stayLock);
  v.Visit(m_talkNodeView);
  v.Visit(m_focus);
  v.Visit(m_button);
  v.Visit(m_focusSprite);
}

void GuideView::Show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->SetActive(on);
}

bool GuideView::Shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeSelf(); }

void GuideView::Init(std::function<void()> moveNext) {
  if (engine::GameObject* box = m_button.get()) m_boxcollider = engine::Ref<engine::BoxCollider>(box->GetComponent<engine::BoxCollider>());
  if (engine::GameObject* mask = m_screenMask.get()) {
    uikit::UIEventListener::Get(mask)->onPress = engine::Bind(this, &GuideView::onPress);
  }
  if (engine::GameObject* skip = m_buttonSkip.get()) {
    uikit::OnClick(skip, this, &GuideView::OnClickSkip);
  }
  // The panel's resting place is saved before any step moves it. SetTalkPosition shifts the panel,
  // and AfterDelayProcess uses this value to put it back.
  if (GuideTalkNodeView* talk = m_talkNodeView.get()) mTalkCachPos = talk->transform()->localPosition();
  for (auto* go : {&m_buttonSkip, &mFocus, &mClickEffect, &mDragEffect, &m_screenMask, &m_focusSprite}) Show(*go, false);
  if (GuideTalkNodeView* talk = m_talkNodeView.get()) talk->gameObject()->SetActive(false);
  m_moveNextAction = std::move(moveNext);
}

void GuideView::FillData(ActionData* step) {
  mActionData = step;
  // -5 parks the stay timer: Update counts only while it is above -EPSINON, so nothing runs until
  // AfterDelayProcess sets the step's real time.
  m_stayTime = -5;
  // Stays true through both the delay and the stay time. Until Update clears it, iskeyReadyRefresh
  // is ignored and no time counts towards the skip.
  delayState_ = true;
  is_skip = false;
  // Each step's skip counts from its own start, not from the step before.
  m_waittime = 0;
  LockScreen();
  Show(m_focusSprite, false);
  // Without a delay the talk panel stays up, so talk steps in a row change their words without the
  // panel vanishing in between.
  if (step && step->Delay > 0) {
    if (GuideTalkNodeView* talk = m_talkNodeView.get()) talk->gameObject()->SetActive(false);
  }
  if (Shown(m_buttonSkip)) Show(m_buttonSkip, false);
  // A null step ends here with the screen mask up and presses on it ignored.
  if (!step) return;
  // Delay is in milliseconds: 1500 waits 1.5 s.
  DelayCall* call = DelayCall::Begin(gameObject(), step->Delay * 0.001f);
  call->callback = engine::Bind(this, &GuideView::AfterDelayProcess);
}

void GuideView::SetMaskAlpha(float alpha, bool ownOnly) {
  engine::GameObject* mask = m_screenMask.get();
  if (!mask) return;
  uikit::UISprite* sprite = ownOnly ? mask->GetComponent<uikit::UISprite>() : mask->GetComponentInChildren<uikit::UISprite>(true);
  if (sprite) sprite->set_alpha(alpha);
}

void GuideView::LockScreen() {
  // onPress ignores the mask while this is false, so a tap during the delay cannot end a step that
  // has not appeared yet.
  mCanNextStep = false;
  Show(m_screenMask, true);
  Show(mFocus, false);
  if (!mActionData) return;
  // The mask blocks touches but is invisible until the step acts.
  SetMaskAlpha(0, false);
  // For this type Size.x is the rotation. The turn starts with the lock and lasts as long as the
  // delay: with Delay 2000 both take 2 s, so the marker is placed when the scene should have come
  // to rest.
  if (mActionData->GuideActionType == eGuideAction::AUTO_ROTATE) {
    auto b = std::make_shared<Bundle>();
    b->setValue("rotation", mActionData->Size.x);
    b->setValue("duration", mActionData->Delay * 0.001f);
    MsgManager::Instance().SendMsg(MsgID::MENU_SCENE_ROTATE, b);
  }
}

void GuideView::AfterDelayProcess() {
  ActionData* step = mActionData;
  // Clear may have run during the delay, and then there is no step left to show.
  if (!step) return;
  m_stayTime = step->StayTime * 0.001f;
  Show(m_stayLock, m_stayTime > 0);
  if (engine::Transform* focus = m_focus.get()) {
    // SetFocus switches this box off for some keys, so each step has to start by switching it on
    // again.
    if (auto* box = focus->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = true;
  }
  if (!IsHideSkip) Show(m_buttonSkip, true);
  GuideTalkNodeView* talk = m_talkNodeView.get();
  auto showTalk = [talk](bool on) {
    if (talk) talk->gameObject()->SetActive(on);
  };
  // mCanNextStep decides whether a press on the mask ends the step. CLICK and DRAG leave it false.
  // In every type that calls SetFocus, the hand and marker are set before that call, because
  // SetFocus hides them again when the target is missing.
  switch (step->GuideActionType) {
    case eGuideAction::TALK:
      mCanNextStep = true;
      Show(m_screenMask, true);
      SetMaskAlpha(0.8f, true);
      Show(mFocus, false);
      Show(mClickEffect, false);
      Show(mDragEffect, false);
      break;
    case eGuideAction::CLICK:
      showTalk(false);
      Show(mFocus, true);
      Show(m_screenMask, false);
      Show(mClickEffect, true);
      Show(mClickHand, true);
      Show(mDragEffect, false);
      SetFocus();
      break;
    case eGuideAction::DRAG:
      showTalk(false);
      Show(mFocus, true);
      Show(m_screenMask, false);
      Show(mClickEffect, false);
      Show(mDragEffect, true);
      SetFocus();
      break;
    // The mask from LockScreen is left up and invisible, so a tap anywhere on it moves the guide
    // on.
    case eGuideAction::AUTO_ROTATE:
      mCanNextStep = true;
      Show(mFocus, true);
      Show(mClickEffect, true);
      Show(mClickHand, false);
      Show(mDragEffect, false);
      SetFocus();
      break;
    case eGuideAction::JUMP: {
      mCanNextStep = true;
      gameObject()->SetActive(false);
      if (!jumpview) {
        // The hint hangs on the parent because this view has just been made inactive, and a child
        // of it would be hidden too. It is kept for later jump steps until Clear.
        engine::Transform* parent = transform()->parent();
        if (GuideJumpView* hint = GuideJumpView::CreateGuideJumpView(parent)) jumpview = engine::Ref<GuideJumpView>(hint);
      }
      if (GuideJumpView* hint = jumpview.get()) {
        hint->SetData(step->LinkId, engine::Bind(this, &GuideView::OnAfterJump));
      }
      break;
    }
    case eGuideAction::TALK_ClICK:
      mCanNextStep = true;
      Show(mFocus, true);
      Show(m_screenMask, false);
      Show(mClickEffect, true);
      Show(mClickHand, true);
      Show(mDragEffect, false);
      SetFocus();
      // Needs the m_click_pos that SetFocus has just stored, so it cannot come earlier.
      SetTalkPosition();
      showTalk(true);
      break;
    default:
      engine::Debug::LogError("Unknow guide action type : " + std::to_string(step->GuideActionType));
      break;
  }
  const int type = step->GuideActionType;
  if (step->TalkNodeId >= 1 &&
      (type == eGuideAction::TALK || type == eGuideAction::AUTO_ROTATE || type == eGuideAction::TALK_ClICK) && talk) {
    // Only a hidden panel goes back to its resting place. TALK_ClICK has already shown it and
    // moved it beside the target, and a reset here would undo that.
    if (!talk->gameObject()->activeSelf()) {
      talk->gameObject()->SetActive(true);
      talk->transform()->set_localPosition(mTalkCachPos);
    }
    talk->SetTalkNodeId(step->TalkNodeId);
  }
}

void GuideView::OnAfterJump() {
  // The view comes back even when the link row is missing, but in that case the guide does not
  // move on.
  gameObject()->SetActive(true);
  const int linkId = mActionData ? mActionData->LinkId : 0;
  GuideLinkPanelConfig* config = ProtoManager::Instance().getProto<GuideLinkPanelConfig>();
  const config::DBGuideLinkPanel* row = config ? config->GetGuideLinkPanel(linkId) : nullptr;
  if (!row) {
    engine::Debug::LogError("can't find the JumpPanel which id is:" + std::to_string(linkId));
    return;
  }
  auto b = std::make_shared<Bundle>();
  b->setValue("jumpPanel", row->jumptopanel());
  MsgManager::Instance().SendMsg(MsgID::GUIDE_SET_JUMPBLOCK, b);
  std::function<void()> next = m_moveNextAction;
  if (next) next();
}

// The result is in the space of "Center" when there is one and otherwise in this view's own.
// SetTalkPosition reads its y to place the panel.
void GuideView::SetClickPos(engine::Vector3 world) {
  if (engine::Transform* center = transform()->Find("Center")) {
    m_click_pos = center->InverseTransformPoint(world);
  } else {
    m_click_pos = transform()->InverseTransformPoint(world);
  }
}

// Without a handler the listener is removed, so a press on the box no longer reaches OnBoxPress
// and does not move the guide on. SetFocus asks for that with "buzhen_point_3" and
// "palace_select".
void GuideView::PlaceBox(engine::Vector3 c, engine::Vector3 size, bool withHandler) {
  engine::BoxCollider* box = m_boxcollider.get();
  if (!box) return;
  box->center = c;
  box->size = size;
  box->enabled = true;
  engine::GameObject* go = m_button.get();
  if (!go) return;
  if (withHandler) {
    uikit::UIEventListener::Get(go)->onPress = engine::Bind(this, &GuideView::OnBoxPress);
    mBoxHandler = true;
  } else if (auto* listener = go->GetComponent<uikit::UIEventListener>()) {
    engine::Object::Destroy(listener);
    mBoxHandler = false;
  }
}

void GuideView::SetFocus() {
  ActionData* step = mActionData;
  if (!step) return;
  // A reference, so the resolved name is written back into the step. With stage 3, "HEDENG"
  // becomes "hedeng_3", and later calls and iskeyReadyRefresh see that name. "gatemap_focus" with
  // battle 105 becomes "gatemap_105" and stays as it is while the battle id is 0.
  std::string& k = step->buttonkey;
  if (k == "HEDENG") {
    k = "hedeng_" + std::to_string(ButtonBase::mStage);
  } else if (k == "gatemap_focus" && PlayerData::Instance().focusBattleID != 0) {
    k = "gatemap_" + std::to_string(PlayerData::Instance().focusBattleID);
  }
  engine::GameObject* target = ButtonBase::GetBtn(k);
  m_clickbutton = engine::Ref<engine::GameObject>(target);
  engine::Transform* focus = m_focus.get() ? m_focus.get() : transform();
  // A missing target is not an error yet: the marker is hidden and is_skip lets Update count
  // towards the skip. If the button turns up in time, iskeyReadyRefresh runs SetFocus again.
  auto missing = [this] {
    Show(mClickHand, false);
    Show(mClickEffect, false);
    is_skip = true;
  };
  auto placeMarker = [this](engine::Vector3 p) {
    if (engine::GameObject* marker = mClickEffect.get()) marker->transform()->set_localPosition(p);
  };
  if (k.find("hedeng") != std::string::npos) {
    if (!target) return missing();
    Show(mClickHand, true);
    Show(mClickEffect, true);
    is_skip = false;
    m_waittime = 0;
    // The lamp stands in the campaign scene: through its camera to the screen, then back with the UI's.
    engine::Vector3 world = target->transform()->position();
    engine::Camera* scene = GuideServices::outside().campaignCamera();
    // The interface's camera draws this view; the scene's main camera would put the marker in the pond.
    uikit::UICamera* ui = uikit::UICamera::mainCamera();
    if (scene && ui) {
      const engine::Vector3 onScreen = scene->WorldToScreenPoint(world);
      world = ui->ScreenToWorldPoint({onScreen.x, onScreen.y});
    } else if (engine::Camera* main = engine::Camera::main(); scene && main) {
      world = main->ScreenToWorldPoint(scene->WorldToScreenPoint(world));
    }
    SetClickPos(world);
    const engine::Vector3 l = focus->InverseTransformPoint(world);
    placeMarker({l.x, l.y, -200});
    PlaceBox({l.x, l.y, -200}, {step->Size.x, step->Size.y, 1}, true);
    EnableFocusSprite(l);
  } else if (k == "fangjineng") {
    const engine::Vector3 p{step->Position.x, step->Position.y + 90, -200};
    placeMarker(p);
    if (auto* box = focus->gameObject()->GetComponent<engine::BoxCollider>()) box->enabled = false;
    if (engine::BoxCollider* box = m_boxcollider.get()) box->enabled = false;
    EnableFocusSprite(p);
    // Reads the marker's world position, so it has to follow placeMarker.
    if (engine::GameObject* marker = mClickEffect.get()) SetClickPos(marker->transform()->position());
  } else {
    if (k == "palace_select") {
      // The step names the palace choice, but the marked place and m_clickbutton are those of its
      // close button.
      target = ButtonBase::GetBtn("palace_select_close");
      m_clickbutton = engine::Ref<engine::GameObject>(target);
    }
    if (!target) return missing();
    const engine::Vector3 world = target->transform()->position();
    const engine::Vector3 l = focus->InverseTransformPoint(world);
    SetClickPos(world);
    auto* focusBox = focus->gameObject()->GetComponent<engine::BoxCollider>();
    if (k == "buzhen_point_3") {
      if (focusBox) focusBox->enabled = false;
      // The box sits 150 to the right of and above the target, while the drag effect starts on the
      // target itself.
      PlaceBox({l.x + 150, l.y + 150, -200}, {120, 120, 1}, false);
      if (engine::GameObject* drag = mDragEffect.get()) drag->transform()->set_localPosition(l);
    } else if (k == "palace_select") {
      if (focusBox) focusBox->enabled = false;
      PlaceBox({l.x, l.y, -200}, {120, 120, 1}, false);
      Show(mClickHand, false);
      Show(mClickEffect, false);
    } else {
      Show(mClickHand, true);
      Show(mClickEffect, true);
      is_skip = false;
      m_waittime = 0;
      auto* collider = target->GetComponent<engine::BoxCollider>();
      if (!collider) {
        engine::Debug::LogError("Cannot find the boxcollider on : " + target->name());
        return;
      }
      // The collider may be off the button's origin, so its centre is added: a button at (200,
      // 100) with centre (10, -5) gets box and marker at (210, 95).
      const engine::Vector3 c{l.x + collider->center.x, l.y + collider->center.y, -200};
      const engine::Vector3 size = k == "mainmenu_cardroot_1" ? engine::Vector3{100, 200, 1} : collider->size;
      PlaceBox(c, size, true);
      placeMarker(c);
      EnableFocusSprite(c);
    }
  }
  // Comes last because it reads where the marker ended up. Near the right edge the hand is turned
  // 180 degrees about y, so that it points from the other side.
  if (Shown(mClickHand) && mClickEffect) {
    mHandMirrored = CalcRotation(mClickEffect->transform()->localPosition().x);
    const engine::Vector3 euler = mHandMirrored ? engine::Vector3{0, 180, 15} : engine::Vector3{0, 0, 15};
    mClickHand->transform()->set_localRotation(engine::Quaternion::Euler(euler.x, euler.y, euler.z));
  }
}

void GuideView::EnableFocusSprite(engine::Vector3 p) {
  if (!mActionData) return;
  if (std::fabs(mFocusRect.x - p.x) <= 1 && std::fabs(mFocusRect.y - p.y) <= 1) return;
  Show(m_focusSprite, true);
  // The hole shrinks from 480 to 240 over 0.5 s around the target.
  mFocusRect = engine::Vector4{p.x, p.y, 240, 240};
  FocusSprite* hole = m_focusSprite ? m_focusSprite->GetComponent<FocusSprite>() : nullptr;
  if (hole == nullptr) return;
  TweenFocusRect* shrink = TweenFocusRect::Begin(hole, 0.5f);
  shrink->from = engine::Rect(p.x, p.y, 480, 480);
  shrink->to = engine::Rect(p.x, p.y, 240, 240);
  // Set at once, so the hole does not show its old place until the tween's first update.
  hole->set_FocusRect(shrink->from);
}

// True when the marker is so far right that the hand would not fit. The width counted depends on
// the pivot: all of it at 0, half at 0.5, none otherwise. A hand 100 wide with pivot 0.5 on a 640
// screen gives a limit of 640 - 50 = 590, plus mHandBorder.
bool GuideView::CalcRotation(float x) {
  UIConfig* config = gameObject()->GetComponentInParent<UIConfig>();
  uikit::UIWidget* hand = mClickHand ? mClickHand->GetComponent<uikit::UIWidget>() : nullptr;
  float w = 0;
  if (hand) {
    const float pivot = hand->pivotOffset().x;
    if (pivot == 0) {
      w = static_cast<float>(hand->width());
    } else if (pivot == 0.5f) {
      w = hand->width() * 0.5f;
    }
  }
  const float screenWidth = config ? config->FixedScreenWidth() : 640.0f;
  const float limit = screenWidth - w + mHandBorder;
  engine::Debug::Log("limit : " + std::to_string(limit));
  engine::Debug::Log("width : " + std::to_string(w));
  engine::Debug::Log("mHandBorder : " + std::to_string(mHandBorder));
  return x >= limit;
}

void GuideView::SetTalkPosition() {
  GuideTalkNodeView* talk = m_talkNodeView.get();
  if (!talk || !mActionData) return;
  engine::Vector3 p = talk->transform()->localPosition();
  // With the target at y 50 the panel goes to 150 for TOP and to -250 for BOTTOM. Any other type
  // leaves it where it is.
  if (mActionData->PositionType == eGuidePosType::TOP) {
    p.y = m_click_pos.y + 100;
  } else if (mActionData->PositionType == eGuidePosType::BOTTOM) {
    p.y = m_click_pos.y - 300;
  } else {
    return;
  }
  talk->transform()->set_localPosition(p);
}

void GuideView::RotateAfterLoaded() {
  // On a talk step Size.x is a rotation the scene should already have, and 0 means none. The
  // duration of 0.001 s makes it a jump and not a visible turn.
  if (!mActionData || mActionData->GuideActionType != eGuideAction::TALK || mActionData->Size.x == 0) return;
  auto b = std::make_shared<Bundle>();
  b->setValue("rotation", mActionData->Size.x);
  b->setValue("duration", 0.001f);
  MsgManager::Instance().SendMsg(MsgID::MENU_SCENE_ROTATE, b);
}

void GuideView::OnBoxPress(engine::GameObject*, bool pressed) {
  engine::GameObject* target = m_clickbutton.get();
  if (target) {
    // Press and release are both passed on, so the real button under the box can react to them.
    // Only the release moves the guide on.
    target->SendMessage("OnPress", pressed);
  } else {
    engine::Debug::LogError("Cannot find the target button.");
  }
  if (pressed || !target) return;
  // A local copy keeps the function alive while it runs, even if the call replaces the member or
  // destroys this view.
  std::function<void()> next = m_moveNextAction;
  if (!next) {
    engine::Debug::LogError("GuideView m_moveNextAction is null.");
    return;
  }
  GuideServices::outside().PlayTalkSound("stop");
  // next() may bring up another step, which changes m_clickbutton, or destroy the button. The
  // reference keeps hold of this target and is tested again before the click is sent.
  engine::Ref<engine::GameObject> keep(target);
  // The guide advances before the real button reacts.
  next();
  if (engine::GameObject* still = keep.get()) still->SendMessage("OnClick");
}

void GuideView::onPress(engine::GameObject*, bool pressed) {
  // Acts on the press, unlike the box, which waits for the release.
  if (!mCanNextStep || !pressed) return;
  std::function<void()> next = m_moveNextAction;
  if (!next) {
    engine::Debug::LogError("GuideView m_moveNextAction is null.");
    return;
  }
  GuideServices::outside().PlayTalkSound("stop");
  next();
}

void GuideView::OnClickSkip(engine::GameObject*) {
  std::function<void()> skip = skipGuideCallback;
  if (skip) skip();
}

void GuideView::Update() {
  // StayTime 2000 counts down from 2.0. Once below -EPSINON the outer test fails too, so the end
  // runs once per step. A stay time of 0 also passes through here, which is how delayState_ is
  // cleared for steps without one.
  if (m_stayTime > -EPSINON) {
    m_stayTime -= engine::Time::deltaTime();
    if (m_stayTime < -EPSINON) {
      Show(m_stayLock, false);
      delayState_ = false;
      // Looks the target up again, since it may have appeared or moved during the stay.
      SetFocus();
    }
  }
  // Only CLICK steps are counted. is_skip is true only after SetFocus failed to find the target,
  // and finding it sets the count back to 0.
  if (mActionData && mActionData->GuideActionType == eGuideAction::CLICK && !delayState_) {
    m_waittime += engine::Time::deltaTime();
    if (is_skip && m_waittime > SKIP_TIME_LIMIT) {
      // As a tap on the skip button would: a hidden button takes no tap, and the step waits for its target.
      m_waittime = 0;
      is_skip = false;
      if (engine::GameObject* skip = m_buttonSkip.get()) skip->SendMessage("OnClick");
    }
  }
}

void GuideView::iskeyReadyRefresh(const std::string& key) {
  // The key is compared with the name SetFocus wrote into the step. During the delay and the stay
  // nothing is lost by returning, because Update calls SetFocus when the stay ends.
  if (!mActionData || key.empty() || key != mActionData->buttonkey || delayState_) return;
  SetFocus();
}

void GuideView::Clear() {
  IsHideSkip = false;
  // With no step, a delay call still under way does nothing when it fires, and SetFocus and the
  // skip count stop as well. The function given to Init is kept, so the view can take a new step
  // without another Init.
  mActionData = nullptr;
  if (GuideTalkNodeView* talk = m_talkNodeView.get()) talk->Clear();
  jumpview = engine::Ref<GuideJumpView>();
}
