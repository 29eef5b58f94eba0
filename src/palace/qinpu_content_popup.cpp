/*
 * Reveals a poem column by column, with the fade of the current column acting as the clock.
 * initialize loads the poem and makes the title the first current item; Update then waits for that
 * item's tween, has CreateLine add the next column and lets MoveContent shift the text. When no
 * line is left, set_Complete turns on the share button and, if the text overflowed, dragging. A
 * tap only pushes the running tween to its end, so the same Update path continues from there.
 * Start and OnDestroy form a pair around the guide's wait state and the broadcasts.
 */
#include "palace/qinpu_content_popup.h"

#include "config/proto_manager.h"
#include "config/tables/qinqu.h"
#include "core/textutil/strings.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/instantiate.h"
#include "guide/tutorial/guide_manager.h"
#include "login/screens/share.h"
#include "tween/audio/audio_manager.h"
#include "ui/overlay/broadcast_manager.h"
#include "ui/panel_manager.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_math.h"
#include "utf16/utf16.h"
#include "widgets/controls/ui_dragable_object.h"


void QinpuContentItem::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_TextItem);
  v.Visit(m_TweenAlpha);
}

// The label is made just 2 units wider than one glyph, so the text wraps after each character:
// size 40 gives a width of 42.
void QinpuContentItem::SetFontSize(int value) {
  if (!m_TextItem) return;
  m_TextItem->set_fontSize(value);
  m_TextItem->set_width(value + 2);
}

// The config text carries a backslash followed by the letter n, which becomes a real line break
// here. Alpha goes to 0 before the tween begins, so the column isn't seen at full strength first.
void QinpuContentItem::SetContent(const std::string& text) {
  if (!m_TextItem) return;
  m_TextItem->set_text(textutil::ReplaceAll(textutil::Trim(text), "\\n", "\n"));
  m_TextItem->set_alpha(0);
  m_TweenAlpha = uikit::TweenAlpha::Begin(gameObject(), m_Duration, 1.0f);
}

// Both values are needed: the alpha makes the column visible, and the factor is what the popup's
// Update compares with its threshold.
void QinpuContentItem::ImmediateTween() {
  if (!m_TweenAlpha) return;
  m_TweenAlpha->set_value(1.0f);
  m_TweenAlpha->set_tweenFactor(1.0f);
}

void QinpuContentPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  for (auto* r : {&m_ItemProto, &m_TitleParent, &m_TextParent, &m_SkipButton, &m_ShareRoot, &mShareButton}) v.Visit(*r);
  v.Visit(m_TitleFrame);
  v.Visit(m_DragObject);
  v.Visit(m_Summarize);
  v.VisitAll(m_Items);
  v.Visit(m_CurrentItem);
  v.Visit(m_ClipPanel);
}

void QinpuContentPopup::Start() {
  if (m_ShareRoot) {
    std::vector<engine::Ref<engine::GameObject>> hide;
    if (m_SkipButton) hide.emplace_back(m_SkipButton.get());
    if (ShareButton* share = ShareButton::Create(transform(), m_ShareRoot->transform(), std::move(hide))) {
      mShareButton = share->gameObject();
      mShareButton->SetActive(false);
    }
  }
  if (m_DragObject)
    uikit::UIEventListener::Get(m_DragObject->gameObject())->onClick =
        engine::Bind(this, [](QinpuContentPopup* self, engine::GameObject*) { self->OnScreenClick(); });
  // The skip button closes the reader at any moment, whether or not the columns are complete.
  if (m_SkipButton)
    uikit::UIEventListener::Get(m_SkipButton.get())->onClick = [](engine::GameObject*) {
      PanelManager::Instance().ClosePopup(kPath);
    };
  // Walks up from the text parent itself to the nearest panel that clips; MoveContent measures
  // against that panel and does nothing if there is none.
  for (engine::Transform* t = m_TextParent ? m_TextParent->transform() : nullptr; t; t = t->parent()) {
    auto* panel = t->gameObject()->GetComponent<uikit::UIPanel>();
    if (panel && panel->hasClipping()) {
      m_ClipPanel = panel;
      break;
    }
  }
  if (m_DragObject) m_DragObject->set_enabled(false);
  // The resting position is kept because MoveContent counts its shift from here.
  if (m_TextParent) m_ItemParentPos = m_TextParent->transform()->localPosition();
  PanelBase::Start();
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(true);
  BroadcastOnOff::Disable(BroadcastOnOff::QinPu, ModifyType::ModifyAll);
}

void QinpuContentPopup::initialize(const BundlePtr& bundle) {
  if (!bundle || !bundle->contains("qinquId")) {
    // The field is set directly, not through set_Complete, so the share button stays hidden and
    // dragging stays off, while the next tap closes the reader.
    m_Complete = true;
    return;
  }
  const int id = bundle->getValue<int>("qinquId");
  QinquPoemConfig* poems = ProtoManager::Instance().getProto<QinquPoemConfig>();
  const config::DBQinquPoem* poem = poems ? poems->GetQinquPoem(id) : nullptr;
  if (!poem) {
    engine::Debug::LogError("Can not find the qinqu poem : " + std::to_string(id));
    m_Complete = true;
    return;
  }
  m_Contents = textutil::Split(poem->contents(), ',');
  m_FontSize = poem->fontsize();
  if (m_Summarize) {
    m_Summarize->set_text(poem->summarize());
    m_Summarize->set_alpha(0);
    uikit::TweenAlpha::Begin(m_Summarize->gameObject(), m_SummarizeTweenDuration, 1.0f);
  }
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayMusic(poem->sound());
  // The title is not added to m_Items, but as the current item its fade holds back the first line.
  m_CurrentItem = NewItem(m_TitleParent ? m_TitleParent.get() : gameObject(), {0, 0, 0}, m_TitleFontSize, poem->name());
  if (m_TitleFrame) {
    m_TitleFrame->transform()->set_localPosition({0, static_cast<float>(m_TitleFrameExt), 0});
    // Length is counted in UTF-16 units, not UTF-8 bytes. With size 60, a margin of 10 and four
    // such characters the frame is 80 wide and 260 high.
    const int chars = utf16::Length(poem->name());
    m_TitleFrame->SetDimensions(m_TitleFontSize + 2 * m_TitleFrameExt, chars * m_TitleFontSize + 2 * m_TitleFrameExt);
  }
}

QinpuContentItem* QinpuContentPopup::NewItem(engine::GameObject* parent, engine::Vector3 pos, int fontSize,
                                             const std::string& text) {
  if (!m_ItemProto) return nullptr;
  engine::GameObject* go = engine::Instantiate(m_ItemProto.get(), parent->transform());
  go->SetActive(true);
  go->transform()->set_localPosition(pos);
  go->transform()->set_localScale(engine::Vector3::one());
  auto* item = go->GetComponent<QinpuContentItem>();
  if (!item) return nullptr;
  item->SetFontSize(fontSize);
  item->SetContent(text);
  return item;
}

void QinpuContentPopup::Update() {
  if (m_Complete || !m_CurrentItem || !m_CurrentItem->Tweener()) return;
  // A finished fade reads 1.0 exactly, so the threshold counts as reached.
  if (m_CurrentItem->Tweener()->tweenFactor() < m_TweenFactor) return;
  CreateLine();
  // Measuring after each new column means m_EnableDrag already covers the last one when a later
  // CreateLine finds no more lines and calls set_Complete.
  MoveContent();
}

void QinpuContentPopup::CreateLine() {
  if (m_Contents.empty() || m_Index >= static_cast<int>(m_Contents.size())) {
    set_Complete(true);
    return;
  }
  // Columns run leftwards: index 2 at font size 40 and factor 1.5 lands at x = -120.
  const float x = m_DisFactor * (-static_cast<float>(m_Index) * static_cast<float>(m_FontSize));
  QinpuContentItem* item = NewItem(m_TextParent ? m_TextParent.get() : gameObject(), {x, 0, 0}, m_FontSize,
                                   m_Contents[static_cast<size_t>(m_Index)]);
  if (item) m_Items.emplace_back(item);
  m_CurrentItem = item;
  ++m_Index;
}

void QinpuContentPopup::MoveContent() {
  if (!m_TextParent || !m_ClipPanel) return;
  const engine::Bounds bounds = uikit::UIMath::CalculateRelativeWidgetBounds(m_TextParent->transform());
  // The region's z is its width, and soft edges count as lost space on both sides: 700 of text in
  // a 600 region with softness 10 overflows by 120.
  float overflow = bounds.size.x - m_ClipPanel->finalClipRegion().z;
  if (m_ClipPanel->clipping() == uikit::UIPanel::Clipping::SoftClip) overflow += 2 * m_ClipPanel->clipSoftness().x;
  m_EnableDrag = overflow > 0;
  // The target is the resting position plus the whole overflow, not an addition to the current
  // position, so repeated calls don't accumulate.
  if (overflow > 0)
    uikit::TweenPosition::Begin(m_TextParent.get(), 0.2f,
                                {m_ItemParentPos.x + overflow, m_ItemParentPos.y, m_ItemParentPos.z});
}

void QinpuContentPopup::set_Complete(bool value) {
  if (m_Complete == value) return;
  m_Complete = value;
  if (mShareButton) mShareButton->SetActive(value);
  if (m_DragObject) m_DragObject->set_enabled(value && m_EnableDrag);
}

// A tap during the last column's fade only finishes that fade; Update sets m_Complete afterwards,
// and it takes another tap to close.
void QinpuContentPopup::OnScreenClick() {
  if (m_CurrentItem) m_CurrentItem->ImmediateTween();
  if (m_Complete) PanelManager::Instance().ClosePopup(kPath);
}

// Undoes what Start switched, and puts the interface music back in place of the poem's.
void QinpuContentPopup::OnDestroy() {
  BroadcastOnOff::Enable(BroadcastOnOff::QinPu, ModifyType::ModifyAll);
  if (AudioManager* audio = AudioManager::Instance()) audio->TryPlayMusic("audio/music/ui", true);
  if (GuideManager* guide = GuideManager::Instance()) guide->SetWaitState(false);
  PanelBase::OnDestroy();
}
