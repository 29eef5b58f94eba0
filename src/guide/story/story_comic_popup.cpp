/*
 * Plays a comic from config tables as a chain of timed steps. initialize finds the trigger row and
 * SetTplData adds a page component for the current template; the page clones its cells, and a tap
 * on the mask brings in the next cell or turns the page. A cell that has finished entering shows
 * its text, or clones speech nodes that load a picture and then pop up their words. Textures
 * arrive through callbacks, so cells and nodes hold a life token that LoadInto checks.
 */
#include "guide/story/story_comic_popup.h"

#include "config/proto_manager.h"
#include "core/msg_id.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/instantiate.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/delay_call.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"

namespace {

constexpr int kComicAllBroadcasts = 15;
// The comic with this id closes without telling StoryManager, so it is neither recorded nor
// followed by a dialogue from here.
constexpr int kUnrecordedComic = 1;
// A small band of comics offers no share button.
constexpr int kUnsharedComicFirst = 300201;
// Both ends count: 300201 to 300204 get no button, while 300205 does.
constexpr int kUnsharedComicLast = 300204;

engine::Vector3 V(const config::vec3& v) { return engine::Vector3{v.x(), v.y(), v.z()}; }

void DropTexture(uikit::UITexture* widget) {
  if (!widget) return;
  if (auto* tex = widget->mainTexture()) engine::Object::Destroy(tex);
  widget->set_mainTexture(nullptr);
}

// Loads a texture for a widget of an owner that may be gone when it arrives.
void LoadInto(const std::string& path, std::weak_ptr<bool> alive, engine::Ref<uikit::UITexture> widget,
              std::function<void()> then = nullptr) {
  // The load may finish after the owner is destroyed, so the callback holds a weak token and a Ref
  // instead of the owner itself. If either is gone, the new texture has no holder and is destroyed
  // here. The follow-up step runs only once a texture is in place.
  GuideServices::outside().LoadTexture(path, [alive, widget, then](engine::Texture2D* tex) {
    if (!tex) return;
    uikit::UITexture* w = alive.expired() ? nullptr : widget.get();
    if (!w) {
      engine::Object::Destroy(tex);
      return;
    }
    // The previous texture goes first; overwriting the pointer would leave it with nobody to
    // destroy it.
    DropTexture(w);
    w->set_mainTexture(tex);
    w->set_width(tex->width());
    w->set_height(tex->height());
    if (then) then();
  });
}

}  // namespace

// ---- ComicNode

void ComicNode::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_texBody);
  v.Visit(m_texBubble);
  v.Visit(m_textWords);
  v.Visit(m_textHeroName);
  v.Visit(m_nameGo);
}

void ComicNode::Start() {
  if (!m_texBubble) return;
  m_texBubble->gameObject()->SetActive(false);
  LoadInto("textures/comic/comic_dialog.png", mAlive, m_texBubble);
}

// Fills the node from its row and starts a chain: load the body picture, fade it in over 0.2 s,
// then SetWordsAnimation. A null row only drops the old picture. The row is copied because later
// steps read it after this call has returned.
void ComicNode::SetNodeData(const config::DBComicNode* node) {
  DropTexture(m_texBody.get());
  if (!node) return;
  mNode = *node;
  bodyPath = "textures/heros/battle/" + node->herores();
  if (uikit::UITexture* body = m_texBody.get()) {
    if (node->trun() == "yes") body->transform()->set_localScale(engine::Vector3{-1, 1, 1});
  }
  if (node->words().empty()) {
    if (m_textWords) m_textWords->gameObject()->SetActive(false);
    if (m_texBubble) m_texBubble->gameObject()->SetActive(false);
  }
  LoadInto(bodyPath, mAlive, m_texBody, engine::Bind(this, [](ComicNode* n) {
    if (!n->m_texBody) return;
    n->m_texBody->set_alpha(0);
    uikit::TweenAlpha::Begin(n->m_texBody->gameObject(), 0.2f, 1);
    DelayCall::After(n->gameObject(), 0.2f, engine::Bind(n, &ComicNode::SetWordsAnimation));
  }));
}

void ComicNode::SetWordsAnimation() {
  if (!mNode) return;
  const config::DBComicNode& node = *mNode;
  if (!node.heroname().empty() && m_nameGo) {
    m_nameGo->SetActive(true);
    if (m_textHeroName) m_textHeroName->set_text(node.heroname());
    m_nameGo->transform()->set_localPosition(V(node.namepos()));
  }
  // Taken by value, so the delayed call below needs nothing from the node; a callback set after
  // this line is not picked up by this run.
  std::function<void()> done = mCallback;
  if (node.words().empty()) {
    if (done) done();
    return;
  }
  if (uikit::UITexture* bubble = m_texBubble.get()) {
    bubble->gameObject()->SetActive(true);
    bubble->transform()->set_localPosition(V(node.bubblepos()));
    bubble->transform()->set_localScale(engine::Vector3{});
    bubble->set_width(node.bubblewidth());
    bubble->set_height(node.bubbleheight());
    const float x = node.bubbleturn() == "yes" ? -1.0f : 1.0f;
    uikit::TweenScale::Begin(bubble->gameObject(), 0.2f, engine::Vector3{x, 1, 1});
  }
  if (uikit::UILabel* words = m_textWords.get()) {
    words->gameObject()->SetActive(true);
    GuideServices::outside().PlayTalkSound("comic_node_" + std::to_string(node.nodeid()));
    words->set_text(node.words());
    words->set_width(node.labelwidth());
    words->set_height(node.labelheight());
    words->transform()->set_localPosition(V(node.labelpos()));
    words->transform()->set_localScale(engine::Vector3{});
    uikit::TweenScale::Begin(words->gameObject(), 0.2f, engine::Vector3{1, 1, 1});
  }
  DelayCall::After(gameObject(), 0.2f, [done] {
    if (done) done();
  });
}

void ComicNode::OnDestroy() {
  // Resetting the only strong reference expires the weak tokens held by pending loads, so a
  // texture that arrives later is destroyed in LoadInto and not put on a dying widget.
  mAlive.reset();
  DropTexture(m_texBody.get());
  DropTexture(m_texBubble.get());
}

// ---- ComicCell

void ComicCell::VisitRefs(engine::RefVisitor& v) {
  v.Visit(m_texBkg);
  v.Visit(m_text);
  v.Visit(mProto);
}

void ComicCell::SetCellData(const config::DBComicCell* cell) {
  if (cell) {
    mData = *cell;
  } else {
    mData.reset();
  }
  DropTexture(m_texBkg.get());
  if (cell) LoadInto(cell->background(), mAlive, m_texBkg);
}

void ComicCell::EnterByPositon(float duration, engine::Vector3 from, engine::Vector3 to) {
  // Page cells are created at zero scale, so each way of entering has to restore it.
  transform()->set_localScale(engine::Vector3{1, 1, 1});
  transform()->set_localPosition(from);
  uikit::TweenPosition::Begin(gameObject(), duration, to);
  DelayCall::After(gameObject(), duration, engine::Bind(this, &ComicCell::FinishEnter));
}

void ComicCell::EnterByAlpha(float duration) {
  transform()->set_localScale(engine::Vector3{1, 1, 1});
  if (uikit::UITexture* bkg = m_texBkg.get()) {
    bkg->set_alpha(0);
    uikit::TweenAlpha::Begin(bkg->gameObject(), duration, 1);
  }
  DelayCall::After(gameObject(), duration, engine::Bind(this, &ComicCell::FinishEnter));
}

void ComicCell::FinishEnter() {
  SetDetailData();
  if (uikit::UITexture* bkg = m_texBkg.get()) uikit::TweenColor::Begin(bkg->gameObject(), 0.4f, engine::Color{0.5f, 0.5f, 0.5f, 1});
}

// Narration wins over speech: a row with content shows only that, even if it also names heroes.
// SetNpcTalk reads mData unchecked and relies on the test here.
void ComicCell::SetDetailData() {
  if (!mData) {
    engine::Debug::LogError("Current data has not inited");
    return;
  }
  if (!mData->content().empty()) {
    GuideServices::outside().PlayTalkSound("comic_cell_" + std::to_string(mData->comiccell()));
    if (uikit::UILabel* text = m_text.get()) {
      text->set_text(mData->content());
      text->gameObject()->SetActive(true);
    }
    return;
  }
  SetNpcTalk();
}

void ComicCell::SetNpcTalk() {
  // An id of 0 or less means no speaker. The first speaks at once, the second after herotalk2delay
  // seconds: with a delay of 2 it appears two seconds after the cell has entered.
  if (mData->herotalk1() > 0) ShowHeroTalk(mData->herotalk1(), V(mData->pos1()));
  if (mData->herotalk2() > 0) {
    const int id = mData->herotalk2();
    const engine::Vector3 pos = V(mData->pos2());
    DelayCall::After(gameObject(), static_cast<float>(mData->herotalk2delay()),
                     engine::Bind(this, [id, pos](ComicCell* c) { c->ShowHeroTalk(id, pos); }));
  }
}

void ComicCell::ShowHeroTalk(int nodeId, engine::Vector3 pos) {
  ComicNodeConfig* config = ProtoManager::Instance().getProto<ComicNodeConfig>();
  const config::DBComicNode* row = config ? config->GetComicNode(nodeId) : nullptr;
  ComicNode* proto = mProto.get();
  if (!row || !proto) return;
  engine::GameObject* copy = engine::Instantiate(proto->gameObject(), transform());
  copy->SetActive(true);
  copy->transform()->set_localPosition(pos);
  copy->transform()->set_localScale(engine::Vector3{1, 1, 1});
  ComicNode* node = copy->GetComponent<ComicNode>();
  if (!node) return;
  nodes.push_back(node);
  node->SetNodeData(row);
}

void ComicCell::OnDestroy() {
  mAlive.reset();
  DropTexture(m_texBkg.get());
}

// ---- Pages

void ComicTPL::Init(ComicCell* cell, ComicNode* node, const config::DBComicTpl& tpl) {
  mCellProto = engine::Ref<ComicCell>(cell);
  mNodeProto = engine::Ref<ComicNode>(node);
  mData = tpl;
  if (!cell) return;
  for (int i = 0; i < tpl.cellid_size(); ++i) {
    engine::GameObject* copy = engine::Instantiate(cell->gameObject(), transform());
    // Named by its place on the page, so that each cell can be found.
    copy->set_name("Cell" + std::to_string(i + 1));
    copy->SetActive(true);
    copy->transform()->set_localPosition(engine::Vector3{});
    copy->transform()->set_localScale(engine::Vector3{});  // invisible until it enters
    ComicCell* c = copy->GetComponent<ComicCell>();
    if (!c) continue;
    c->InitNodePorot(node);
    mList.push_back(c);
  }
}

void ComicTPL::SetCellData() {
  if (mIndex < 0 || mIndex >= static_cast<int>(mList.size()) || mIndex >= mData.cellid_size()) return;
  ComicCellConfig* config = ProtoManager::Instance().getProto<ComicCellConfig>();
  mList[mIndex]->SetCellData(config ? config->GetComicCell(mData.cellid(mIndex)) : nullptr);
  PlayCellAnimation();
}

// Returns true when no cell was left to show. With four cells, calls one to three bring in cells 1
// to 3; the fourth moves mIndex to 4 and returns true, telling the popup to turn the page.
bool ComicTPL::MoveToNextIndex() {
  ++mIndex;
  if (mIndex >= static_cast<int>(mList.size())) return true;
  SetCellData();
  return false;
}

// The cells are objects of their own under the host, so SetTplData calls this before it destroys
// the page component; otherwise they would stay behind.
void ComicTPL::Clear() {
  for (ComicCell* cell : mList) {
    if (cell && cell->alive()) engine::Object::Destroy(cell->gameObject());
  }
  mList.clear();
}

// The bound of 3 guards the four-entry table, apart from the number of cells. A fade has no
// movement, so the cell is placed here before EnterByAlpha; a slide sets its own start.
void ComicTPL::Enter(const Entry (&entries)[4], const char* layout) {
  if (mIndex < 0 || mIndex > 3 || mIndex >= static_cast<int>(mList.size())) {
    engine::Debug::LogError(std::string(layout) + " : PlayCellAnimation mIndex error.");
    return;
  }
  const Entry& e = entries[mIndex];
  ComicCell* cell = mList[mIndex];
  if (e.slide) {
    cell->EnterByPositon(e.duration, engine::Vector3{e.from.x, e.from.y, 0}, engine::Vector3{e.to.x, e.to.y, 0});
  } else {
    cell->transform()->set_localPosition(engine::Vector3{e.from.x, e.from.y, 0});
    cell->EnterByAlpha(e.duration);
  }
}

void ComicTPL1::PlayCellAnimation() {
  // An entry is slide or fade, seconds, start and end. Cell 0 rises from y = -250 to 320 in 0.3 s;
  // the last one fades in where it stands, so both points are equal.
  static const Entry kEntries[4] = {{true, 0.3f, {0, -250}, {0, 320}},
                                    {true, 0.3f, {-500, -12}, {-136, -12}},
                                    {true, 0.2f, {500, -12}, {151, -12}},
                                    {false, 0.2f, {0, -330}, {0, -330}}};
  if (mIndex >= 0 && mIndex < static_cast<int>(mList.size())) {
    mList[mIndex]->transform()->set_localScale(engine::Vector3{1, 1, 1});
  }
  Enter(kEntries, "ComicTPL1");
}

void ComicTPL2::PlayCellAnimation() {
  static const Entry kEntries[4] = {{true, 0.3f, {-640, 377}, {0, 377}},
                                    {true, 0.3f, {640, 126}, {0, 126}},
                                    {true, 0.3f, {0, -580}, {0, -126}},
                                    {false, 0.3f, {0, -377}, {0, -377}}};
  Enter(kEntries, "ComicTPL2");
}

void ComicTPL3::PlayCellAnimation() {
  static const Entry kEntries[4] = {{true, 0.3f, {0, 630}, {0, 330}},
                                    {false, 0.3f, {-203, -15}, {-203, -15}},
                                    {false, 0.3f, {125, -15}, {125, -15}},
                                    {false, 0.3f, {0, -348}, {0, -348}}};
  Enter(kEntries, "ComicTPL3");
}

// ---- StoryComicPopup

StoryComicPopup::~StoryComicPopup() {
  // Covers a popup destroyed without OnDestroy; mRegistered keeps the handler from being removed
  // twice.
  if (mRegistered) MsgManager::Instance().RemoveMsgHandler(this);
}

void StoryComicPopup::VisitRefs(engine::RefVisitor& v) {
  PanelBase::VisitRefs(v);
  v.Visit(m_cell);
  v.Visit(m_node);
  v.Visit(m_tplGo);
  v.Visit(m_btnMask);
  v.Visit(m_skipText);
  v.Visit(m_shareRoot);
}

void StoryComicPopup::Start() {
  PanelBase::Start();
  if (engine::GameObject* mask = m_btnMask.get()) {
    uikit::OnClick(mask, this, &StoryComicPopup::OnClickMask);
  }
  // Close turns broadcasts on again with the same name and number, so the arguments of the two
  // calls must stay equal.
  GuideServices::outside().BroadcastDisable("StoryComic", kComicAllBroadcasts);
  MsgManager::Instance().AddMsgHandler(MsgID::CUT_FIRST_BATTLE, this);
  mRegistered = true;
}

void StoryComicPopup::initialize(const BundlePtr& bundle) {
  if (!bundle) return;
  const int id = bundle->getValue<int32_t>("triggerId");
  ComicTriggerConfig* triggers = ProtoManager::Instance().getProto<ComicTriggerConfig>();
  mTrigger = triggers ? triggers->GetComicTrigger(id) : nullptr;
  if (id < kUnsharedComicFirst || id > kUnsharedComicLast) {
    mShareButton = GuideServices::outside().CreateShareButton(transform(), m_shareRoot.get(), {m_skipText});
    if (engine::GameObject* share = mShareButton.get()) share->SetActive(false);
  }
  if (!mTrigger) {
    engine::Debug::LogError("Can not find the DBComicTrigger by id : " + std::to_string(id));
    return;
  }
  GuideServices::outside().PlayMusic(mTrigger->music());
  mTplIndex = 0;
  SetTplData();
}

// Shows the page at mTplIndex, or ends the comic when none is left; a trigger without pages
// therefore closes at once and counts as finished.
void StoryComicPopup::SetTplData() {
  if (!mTrigger || mTplIndex >= mTrigger->tplid_size()) {
    onBackKey();
    return;
  }
  ComicTplConfig* tpls = ProtoManager::Instance().getProto<ComicTplConfig>();
  const config::DBComicTpl* tpl = tpls ? tpls->GetComicTpl(mTrigger->tplid(mTplIndex)) : nullptr;
  engine::GameObject* host = m_tplGo ? m_tplGo.get() : gameObject();
  if (ComicTPL* old = mTplComp.get()) {
    old->Clear();
    engine::Object::DestroyImmediate(old);
  }
  mTplComp = engine::Ref<ComicTPL>();
  ComicTPL* page = nullptr;
  // A missing row counts as type 0 and lands in the default branch, so tpl is non-null wherever a
  // page was made.
  switch (tpl ? tpl->tpltype() : 0) {
    case 1:
      page = host->AddComponent<ComicTPL1>();
      break;
    case 2:
      page = host->AddComponent<ComicTPL2>();
      break;
    case 3:
      page = host->AddComponent<ComicTPL3>();
      break;
    default:
      // A page that cannot be shown is passed over.
      engine::Debug::LogError("comic page " + std::to_string(mTrigger->tplid(mTplIndex)) + " has no layout");
      ++mTplIndex;
      // Each call moves one page further, so the recursion stops at a page with a layout or at the
      // end, where the comic closes.
      SetTplData();
      return;
  }
  mTplComp = engine::Ref<ComicTPL>(page);
  page->Init(m_cell.get(), m_node.get(), *tpl);
  page->SetCellData();
}

void StoryComicPopup::OnClickMask(engine::GameObject*) {
  if (ComicTPL* page = mTplComp.get()) {
    if (page->MoveToNextIndex()) {
      ++mTplIndex;
      SetTplData();
    }
  }
  // Offered while a page is complete.
  if (engine::GameObject* share = mShareButton.get()) {
    // Read again, because SetTplData may have replaced the page above.
    ComicTPL* page = mTplComp.get();
    share->SetActive(!mClosed && page && page->CheckFinish());
  }
}

// Also the normal end, called by SetTplData after the last page. Leaving early through it records
// the comic as finished just the same. The popup closes before StoryManager is told, because
// CompleteComicId may open the dialogue or run the trigger's callback at once.
bool StoryComicPopup::onBackKey() {
  // A tap after closing leads back here through SetTplData, so the guard keeps the ending to one
  // time.
  if (mClosed) return true;
  GuideServices::outside().PlayTalkSound("stop");
  Close();
  if (mTrigger && mTrigger->triggerid() != kUnrecordedComic) StoryManager::Instance().CompleteComicId(mTrigger->triggerid());
  return true;
}

// Cutting the first battle drops the pending trigger with its callback and does not record the
// comic, unlike onBackKey.
void StoryComicPopup::HandleMessage(int msgID, const BundlePtr&) {
  if (msgID != MsgID::CUT_FIRST_BATTLE || mClosed) return;
  StoryManager::Instance().ClearFirstBattleStory();
  Close();
}

void StoryComicPopup::Close() {
  mClosed = true;
  GuideServices::outside().BroadcastEnable("StoryComic", kComicAllBroadcasts);
  GuideServices::outside().ClosePopupObject(gameObject());
}

void StoryComicPopup::OnDestroy() {
  if (mRegistered) MsgManager::Instance().RemoveMsgHandler(this);
  mRegistered = false;
  PanelBase::OnDestroy();
}
