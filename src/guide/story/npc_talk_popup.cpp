/*
 * Plays a story as a sequence of talk nodes: title cards, illustrated narration and two-sided
 * dialogue. NpcTalkPopup::initialize takes the story from its bundle and FillContent shows the
 * node at mNodeIndex. Clicks and the ends of timed sequences go through AdvanceIfAllowed, which
 * steps the index until no node is left and CompleteStory reports the story and closes the popup.
 * Dialogue nodes pass to TalkNodeView, which fills a TalkBody on each side. Textures arrive by
 * callback, perhaps after their popup or body is gone, so those callbacks test a weak copy of
 * mAlive first.
 */
#include "guide/story/npc_talk_popup.h"


#include "config/proto_manager.h"
#include "config/tables/hero.h"
#include "core/language_util.h"
#include "core/textutil/cs_format.h"
#include "core/textutil/cs_number.h"
#include "engine/bound_call.h"
#include "engine/debug.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "guide/guide_services.h"
#include "guide/story/story_manager.h"
#include "guide/tutorial/delay_call.h"
#include "hero/module_hero.pb.h"
#include "player/model/hero_team.h"
#include "player/model/player_data.h"
#include "ui/ui_config.h"
#include "uikit/tweens.h"
#include "uikit/ui_event_listener.h"
#include "uikit/ui_panel.h"
#include "uikit/ui_sprite.h"

namespace {

// Start disables and OnDestroy enables with this same mask, so that what was switched off is
// switched on again.
constexpr int kAllBroadcasts = 15;

bool IsInteger(const std::string& s) { return textutil::TryParseInt32(s).has_value(); }

void Fade(engine::GameObject* go, float duration, float alpha, float delay = 0) {
  if (!go) return;
  // Written even when it is 0, so the default also replaces a delay the tween may already hold.
  if (auto* tween = uikit::TweenAlpha::Begin(go, duration, alpha)) tween->delay = delay;
}

// Runs `fn` `delay` seconds from now on the object's own delayed call.
void FreeTexture(engine::Texture2D*& tex) {
  // The caller's pointer is cleared as well, so a second call, such as OnDestroy after
  // DropTexture, does nothing.
  if (tex) engine::Object::Destroy(tex);
  tex = nullptr;
}

}  // namespace

// ---- TalkBody

void TalkBody::SetData(int resId, int style, engine::Vector3 pos) {
  if (resId == 1) {
    // The player's lead hero, with the face the player chose.
    PlayerData& player = PlayerData::Instance();
    // The lookup goes from team slot 0 to a hero position, the hero, the chosen face and that
    // face's row; a miss at any step ends in resId -1.
    const int heroPos = player.heroTeam ? player.heroTeam->getHeroPosAtTeamIndex(0) : -1;
    const module_hero::PBHero* hero = heroPos >= 0 ? player.getHeroPkgInfoAt(heroPos) : nullptr;
    HeroConfig* heroes = ProtoManager::Instance().getProto<HeroConfig>();
    const int face = hero ? PlayerData::getFaceId(hero->base_info().hero_id(), player.cur_face_id, true) : 0;
    const HeroConfigData* row = heroes && hero ? heroes->getHeroConfigData(face) : nullptr;
    // Without a lead hero (or its row) the side stays empty.
    resId = row ? row->resId : -1;
  }
  // A body that stays on for the next node keeps its texture instead of loading and fading in
  // again; its facing and position stay as first set.
  if (resId == mResId) return;
  mResId = resId;
  int facing = style;
  // This body is mirrored against the others: style 0 becomes 1 and gives x scale -1, style 1
  // becomes 0 and gives x scale 1.
  if (resId == 30020) facing ^= 1;
  transform()->set_localScale(facing > 0 ? engine::Vector3{-1, 1, 1} : engine::Vector3{1, 1, 1});
  transform()->set_localPosition(pos);
  // The old picture goes before the new one is requested, so an empty side or a missing row shows
  // nothing rather than the previous body.
  DropTexture();
  if (mResId < 0) return;
  HeroResConfig* resources = ProtoManager::Instance().getProto<HeroResConfig>();
  const HeroResConfigData* res = resources ? resources->getHeroResConfigData(mResId) : nullptr;
  if (!res) {
    engine::Debug::LogError("Can not find hero res id : " + std::to_string(mResId));
    return;
  }
  loads.push_back(res->battleImage);
  engine::Ref<TalkBody> self(this);
  std::weak_ptr<bool> alive = mAlive;
  GuideServices::outside().LoadTexture(res->battleImage, [self, alive](engine::Texture2D* tex) {
    // OnDestroy resets mAlive, so a texture that arrives later has no body to own it and is
    // destroyed here.
    TalkBody* body = alive.expired() ? nullptr : self.get();
    if (!body) {
      if (tex) engine::Object::Destroy(tex);
      return;
    }
    body->DropTexture();
    body->mText2D = tex;
    if (uikit::UITexture* widget = body->_tex.get()) {
      widget->set_mainTexture(tex);
      widget->set_alpha(0);
      Fade(widget->gameObject(), 0.2f, 1);
    }
  });
}

void TalkBody::SetIsSpeaker(bool speaker) {
  // The higher depth draws the speaker in front of the other body.
  if (uikit::UITexture* widget = _tex.get()) widget->set_depth(speaker ? 1 : -11);
}

void TalkBody::DropTexture() {
  FreeTexture(mText2D);
  if (uikit::UITexture* widget = _tex.get()) widget->set_mainTexture(nullptr);
}

void TalkBody::ClearTexture() {
  DropTexture();
  // Forgetting the id lets the next SetData load a texture again, even for the same body.
  mResId = -1;
}

void TalkBody::OnDestroy() {
  mAlive.reset();
  FreeTexture(mText2D);
}

// ---- TalkNodeView

void TalkNodeView::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_npcLeft);
  v.Visit(_npcRight);
  v.Visit(_speakerName);
  v.Visit(_talkWords);
  v.Visit(_nameGo);
  v.Visit(_nameBkg);
}

void TalkNodeView::SetData(const config::DBTalkNode& node) {
  // Fills one side. speakerValue is that side's number in the node's speaker field, 1 for left and
  // 2 for right; with another value neither body comes forward and the name plate keeps its place.
  auto side = [this, &node](TalkBody* body, int resId, int style, engine::Vector3 to, int speakerValue) {
    if (!body) return;
    body->gameObject()->SetActive(resId > 0);
    body->SetData(resId, style, to);
    body->SetIsSpeaker(node.speaker() == speakerValue);
    if (node.speaker() == speakerValue && _nameGo) _nameGo->transform()->set_localPosition(engine::Vector3{to.x, 0, 0});
  };
  side(_npcLeft.get(), node.resid1(), node.style1(), m_leftTo, 1);
  side(_npcRight.get(), node.resid2(), node.style2(), m_rightTo, 2);
  const std::string& roleName = PlayerData::Instance().roleName;
  if (node.stringparam1().empty()) {
    if (_nameGo) _nameGo->SetActive(false);
  } else {
    if (_nameGo) _nameGo->SetActive(true);
    if (uikit::UILabel* name = _speakerName.get()) {
      // An integer in the name field stands for the player, whose role name is shown instead.
      name->set_text(IsInteger(node.stringparam1()) ? roleName : node.stringparam1());
      // Read after set_text, so the plate fits the new name: a width of 100 gives a plate of 152.
      if (uikit::UIWidget* bkg = _nameBkg.get()) bkg->set_width(name->width() + 52);
    }
  }
  if (uikit::UILabel* words = _talkWords.get()) words->set_text("");
  // The role name is the format's only argument, which lets a line address the player.
  const std::string text = textutil::Format(node.stringparam2(), std::vector<std::string>{roleName});
  // Ends the previous node's voice before the new one starts; node 12 asks for "talk_node_12".
  GuideServices::outside().PlayTalkSound("stop");
  GuideServices::outside().PlayTalkSound("talk_node_" + std::to_string(node.talknodeid()));
  if (uikit::UILabel* words = _talkWords.get()) words->set_text(LanguageUtil::FormatNewLine(text));
}

// ---- NpcTalkPopup

NpcTalkPopup::NpcTalkPopup(const NpcTalkPopup& o)
    : PanelBase(o),
      m_BtnSkip(o.m_BtnSkip),
      _boxCol(o._boxCol),
      _centerTex(o._centerTex),
      m_titleBgTex(o.m_titleBgTex),
      _talkNode(o._talkNode),
      _titleGo(o._titleGo),
      _clipGo(o._clipGo),
      _textTitle(o._textTitle),
      _textSubTitle(o._textSubTitle),
      _textIntro(o._textIntro),
      _introGo(o._introGo),
      _maskTop(o._maskTop),
      _maskCenter(o._maskCenter),
      _maskBottom(o._maskBottom),
      _maskDuration(o._maskDuration),
      m_title_bg_enter(o.m_title_bg_enter),
      m_title_text_extern(o.m_title_text_extern),
      m_sub_title_delay(o.m_sub_title_delay),
      m_sub_title_show(o.m_sub_title_show),
      m_title_die(o.m_title_die),
      m_center_mask_alpha(o.m_center_mask_alpha),
      m_intro_text_duration(o.m_intro_text_duration) {}

BundlePtr NpcTalkPopup::StoryBundle(const StoryData& story) {
  auto bundle = std::make_shared<Bundle>();
  // The popup gets its own copy, independent of the caller's StoryData. initialize reads the value
  // back as this same shared_ptr type, so the two must change together.
  bundle->setValue("story", std::make_shared<StoryData>(story));
  return bundle;
}

void NpcTalkPopup::VisitRefs(engine::RefVisitor& v) {
  // The references visited below are the ones the copy constructor takes over; a new one belongs
  // in both lists.
  PanelBase::VisitRefs(v);
  v.Visit(m_BtnSkip);
  v.Visit(_boxCol);
  v.Visit(_centerTex);
  v.Visit(m_titleBgTex);
  v.Visit(_talkNode);
  v.Visit(_titleGo);
  v.Visit(_clipGo);
  v.Visit(_textTitle);
  v.Visit(_textSubTitle);
  v.Visit(_textIntro);
  v.Visit(_introGo);
  v.Visit(_maskTop);
  v.Visit(_maskCenter);
  v.Visit(_maskBottom);
}

void NpcTalkPopup::Start() {
  if (engine::BoxCollider* box = _boxCol.get()) {
    uikit::OnClick(box->gameObject(), this, &NpcTalkPopup::OnClickNext);
  }
  if (uikit::UILabel* intro = _textIntro.get()) intro->set_text("");
  if (UIConfig* config = gameObject()->GetComponentInParent<UIConfig>()) {
    // Half of the height beyond 660: a screen height of 768 gives (768 - 660) >> 1 = 54 for each
    // bar. InitTopBottom uses the same value as the bars' starting offset.
    mMaskHeight = (static_cast<int>(config->FixedScreenHeight()) - 660) >> 1;
    for (auto* bar : {_maskTop.get(), _maskBottom.get()}) {
      if (auto* sprite = bar ? bar->GetComponent<uikit::UISprite>() : nullptr) sprite->set_height(mMaskHeight);
    }
  }
  PanelBase::Start();
  GuideServices::outside().BroadcastDisable("NpcTalk", kAllBroadcasts);
}

void NpcTalkPopup::initialize(const BundlePtr& bundle) {
  mStoryData = bundle ? bundle->getValue<std::shared_ptr<StoryData>>("story") : nullptr;
  TalkNodeConfig* nodes = ProtoManager::Instance().getProto<TalkNodeConfig>();
  // Without a story or the table the list is not filled, and a popup with no nodes completes in
  // the FillContent call below.
  if (mStoryData && nodes) mNodeList = nodes->GetTalkNodes(mStoryData->nodes);
  if (mStoryData) GuideServices::outside().PlayMusic(mStoryData->music);
  mNodeIndex = 0;
  FillContent();
  if (engine::GameObject* skip = m_BtnSkip.get()) {
    // Skipping ends the story just as reading to the end does, but regardless of m_canNext and the
    // stay time.
    uikit::OnClick(skip, this, [](NpcTalkPopup* p) { p->CompleteStory(); });
  }
}

void NpcTalkPopup::Update() {
  if (m_stayTime > 0) m_stayTime -= engine::Time::deltaTime();
}

const config::DBTalkNode* NpcTalkPopup::Current() const {
  return mNodeIndex >= 0 && mNodeIndex < static_cast<int>(mNodeList.size()) ? &mNodeList[mNodeIndex] : nullptr;
}

void NpcTalkPopup::OnClickNext(engine::GameObject*) { AdvanceIfAllowed(); }

void NpcTalkPopup::AdvanceIfAllowed() {
  // A refused call is not remembered. The timed callers do not try again when the stay time runs
  // out, so the player's next click has to move on.
  if (!m_canNext || m_stayTime > 0 || mCompleted) return;
  ++mNodeIndex;
  FillContent();
}

void NpcTalkPopup::FillContent() {
  const config::DBTalkNode* node = Current();
  if (!node) {
    CompleteStory();
    return;
  }
  // Milliseconds to seconds: 1500 gives 1.5, which Update counts down before an advance is
  // allowed.
  m_stayTime = node->staytime() * 0.001f;
  const int type = node->type();
  if (_titleGo) _titleGo->SetActive(type == 0);
  if (_introGo) _introGo->SetActive(type == 1);
  if (TalkNodeView* talk = _talkNode.get()) talk->gameObject()->SetActive(type == 2);
  if (type == 0) {
    // Clicks are refused until the title's timeline has ended, where StartTitle sets this back to
    // true.
    m_canNext = false;
    if (_clipGo) _clipGo->SetActive(false);
    StartTitle(*node);
  } else if (type == 1) {
    m_canNext = true;
    // Hides the previous narration until IntroContinuation has set this node's text and fades it
    // in.
    if (uikit::UILabel* intro = _textIntro.get()) intro->set_alpha(0);
    SetCenterTexture(node->talkbgres());
    InitedCenter(engine::Bind(this, &NpcTalkPopup::IntroContinuation));
  } else if (type == 2) {
    m_canNext = true;
    if (TalkNodeView* talk = _talkNode.get()) talk->SetData(*node);
    // An earlier narration node may have left the centre mask at m_center_mask_alpha; dialogue
    // fades it out.
    Fade(_maskCenter.get(), _maskDuration, 0);
  }
}

void NpcTalkPopup::StartTitle(const config::DBTalkNode& node) {
  engine::Ref<NpcTalkPopup> self(this);
  std::weak_ptr<bool> alive = mAlive;
  // Copied, because the load may finish after this call and the callback should not depend on a
  // reference to the node.
  const std::string title = node.stringparam1(), subtitle = node.stringparam2();
  GuideServices::outside().LoadTexture(node.talkbgres(), [self, alive, title, subtitle](engine::Texture2D* tex) {
    NpcTalkPopup* p = alive.expired() ? nullptr : self.get();
    if (!p) {
      if (tex) engine::Object::Destroy(tex);
      return;
    }
    if (uikit::UITexture* bg = p->m_titleBgTex.get()) {
      // The popup owns the textures it puts on its widgets, so the replaced one is destroyed here.
      if (auto* old = bg->mainTexture()) engine::Object::Destroy(old);
      bg->set_mainTexture(tex);
      // A null texture only skips the sizing. The timeline below still runs, so a missing
      // background does not leave the story waiting with m_canNext false.
      if (tex) {
        bg->set_width(tex->width());
        bg->set_height(tex->height());
      }
      bg->set_alpha(0);
      Fade(bg->gameObject(), p->m_title_bg_enter, 1);
    } else if (tex) {
      engine::Object::Destroy(tex);
    }
    engine::GameObject* clip = p->_clipGo.get();
    if (clip) clip->SetActive(true);
    if (uikit::UILabel* t = p->_textTitle.get()) t->set_text(title);
    if (uikit::UILabel* t = p->_textSubTitle.get()) t->set_text(subtitle);
    uikit::UIPanel* panel = clip ? clip->GetComponent<uikit::UIPanel>() : nullptr;
    if (panel) panel->set_alpha(0);
    // Background, reveal of the title from a thin strip, pause, subtitle, fade-out.
    DelayCall::After(clip, p->m_title_bg_enter, [panel = engine::Ref<uikit::UIPanel>(panel)] {
      if (uikit::UIPanel* pn = panel.get()) pn->set_alpha(1);
    });
    // Times count from the texture's arrival. With an enter time of 0.5, a text time of 1 and a
    // delay of 0.25, the subtitle starts at 1.75; with a show time of 0.5 the fade-out begins at
    // 2.25.
    const float subtitleStart = p->m_title_bg_enter + p->m_title_text_extern + p->m_sub_title_delay;
    if (uikit::UILabel* t = p->_textSubTitle.get()) {
      t->set_alpha(0);
      Fade(t->gameObject(), p->m_sub_title_show, 1, subtitleStart);
    }
    engine::GameObject* timeline = p->_textTitle ? p->_textTitle->gameObject() : p->gameObject();
    DelayCall::After(timeline, subtitleStart + p->m_sub_title_show, [self] {
      NpcTalkPopup* q = self.get();
      if (!q || !q->_titleGo) return;
      Fade(q->_titleGo.get(), q->m_title_die, 0);
      DelayCall::After(q->_titleGo.get(), q->m_title_die, [self] {
        if (NpcTalkPopup* r = self.get()) {
          r->m_canNext = true;
          // Moves on by itself only if the stay time is over; otherwise the title waits for a
          // click, which m_canNext now permits.
          r->AdvanceIfAllowed();
        }
      });
    });
  });
}

void NpcTalkPopup::SetCenterTexture(const std::string& path) {
  // An empty path leaves the earlier picture in place; the node's flow goes on without a new one.
  if (path.empty()) {
    const config::DBTalkNode* node = Current();
    engine::Debug::LogError("Background res is null : " + std::to_string(node ? node->talknodeid() : 0));
    return;
  }
  if (path == mTexPath) return;
  // Recorded at the request, not on arrival, so following nodes with the same picture do not load
  // it again while the first load is under way.
  mTexPath = path;
  engine::Ref<NpcTalkPopup> self(this);
  std::weak_ptr<bool> alive = mAlive;
  GuideServices::outside().LoadTexture(path, [self, alive](engine::Texture2D* tex) {
    NpcTalkPopup* p = alive.expired() ? nullptr : self.get();
    uikit::UITexture* center = p ? p->_centerTex.get() : nullptr;
    if (!center) {
      if (tex) engine::Object::Destroy(tex);
      return;
    }
    if (auto* old = center->mainTexture()) engine::Object::Destroy(old);
    center->set_mainTexture(tex);
  });
}

void NpcTalkPopup::InitedCenter(std::function<void()> continuation) {
  // Only the first intro node goes through the mask fade and the bars; later ones run their
  // continuation immediately.
  if (m_centerInited) {
    continuation();
    return;
  }
  m_centerInited = true;
  const config::DBTalkNode* node = Current();
  // A node with text dims the picture to m_center_mask_alpha behind the words; one without text
  // clears the mask fully.
  const bool narration = node && !node->stringparam1().empty();
  Fade(_maskCenter.get(), _maskDuration, narration ? m_center_mask_alpha : 0);
  InitTopBottom(std::move(continuation));
}

void NpcTalkPopup::InitTopBottom(std::function<void()> continuation) {
  if (m_topBtmInited) {
    continuation();
    return;
  }
  m_topBtmInited = true;
  // The top bar starts mMaskHeight above its resting place and the bottom bar the same distance
  // below; slidIn puts both at the local origin.
  if (_maskTop) _maskTop->transform()->set_localPosition(engine::Vector3{0, static_cast<float>(mMaskHeight), 0});
  if (_maskBottom) _maskBottom->transform()->set_localPosition(engine::Vector3{0, static_cast<float>(-mMaskHeight), 0});
  // The bars slide in over the mask duration; then the continuation, and 0.3 s later a check.
  auto slidIn = engine::Bind(this, [continuation](NpcTalkPopup* p) {
    for (auto* bar : {p->_maskTop.get(), p->_maskBottom.get()}) {
      if (bar) bar->transform()->set_localPosition(engine::Vector3{});
    }
    continuation();
    DelayCall::After(p->_maskTop ? p->_maskTop.get() : p->gameObject(), 0.3f, engine::Bind(p, [](NpcTalkPopup* q) {
      // Looked up again, because the continuation or a click may have changed the node during the
      // wait. A picture without text gets a second chance to advance here, in case its stay time
      // blocked the first.
      const config::DBTalkNode* node = q->Current();
      if (!node) {
        q->CompleteStory();
      } else if (node->type() == 1 && node->stringparam1().empty()) {
        q->AdvanceIfAllowed();
      }
    }));
  });
  if (_maskBottom) {
    // Without a bottom bar to carry the delay, slidIn runs at once, so the continuation is still
    // reached.
    DelayCall::After(_maskBottom.get(), _maskDuration, slidIn);
  } else {
    slidIn();
  }
}

void NpcTalkPopup::IntroContinuation() {
  const config::DBTalkNode* node = Current();
  // The first call comes after the bars' delay, when a click may already have led to another kind
  // of node; the text and voice below belong to the current node.
  if (!node || node->type() != 1) return;
  if (node->stringparam1().empty()) {
    // A picture without text passes straight on. Several such nodes in a row with no stay time are
    // walked through in one nested chain of FillContent calls.
    AdvanceIfAllowed();
    return;
  }
  GuideServices::outside().PlayTalkSound("stop");
  GuideServices::outside().PlayTalkSound("talk_node_" + std::to_string(node->talknodeid()));
  if (uikit::UILabel* intro = _textIntro.get()) {
    intro->set_text(LanguageUtil::FormatNewLine(node->stringparam1()));
    Fade(intro->gameObject(), m_intro_text_duration, 1);
  }
}

void NpcTalkPopup::CompleteStory() {
  if (mCompleted) return;
  // Set before the calls below. The skip button, the end of the list and the delayed check can
  // each arrive here, and the story must be reported and closed once.
  mCompleted = true;
  if (mStoryData) {
    // Without story data there is nothing to report, and the popup only closes.
    StoryManager::Instance().CompleteId(mStoryData->talkId);
    StoryManager::Instance().ClearTrigger();
  }
  if (alive()) GuideServices::outside().ClosePopupObject(gameObject());
}

void NpcTalkPopup::OnDestroy() {
  // Expires the weak copies held by pending texture loads, so their callbacks destroy the texture
  // instead of touching this popup.
  mAlive.reset();
  GuideServices::outside().PlayTalkSound("stop");
  for (uikit::UITexture* tex : {_centerTex.get(), m_titleBgTex.get()}) {
    if (!tex) continue;
    if (auto* t = tex->mainTexture()) engine::Object::Destroy(t);
    // Cleared after the destroy, so the widget does not keep pointing at a texture that is gone.
    tex->set_mainTexture(nullptr);
  }
  // Lifts the block set in Start; the key and the mask must match that call.
  GuideServices::outside().BroadcastEnable("NpcTalk", kAllBroadcasts);
  PanelBase::OnDestroy();
}
