/*
 * Fills a row's labels, face card and marks from one role message, and keeps the plain values
 * beside them so that sorting, status changes and the detail popup read fields rather than label
 * text. setItem is the entry for a friend message: it passes the role to setItemData and then runs
 * ShowVIP, which measures the name label just written. Widgets a row may lack are tested before
 * use, and the marks and the face card are made once and reused by later fills.
 */
#include "social/friends/friends_item_base.h"

#include "core/language_util.h"
#include "engine/instantiate.h"
#include "friend/module_friend.pb.h"
#include "widgets/colors/const_define.h"
#include "widgets/controls/sprites_name_tool.h"
#include "widgets/controls/ui_widget_depth_fixer.h"

void FriendsItemBase::VisitRefs(engine::RefVisitor& v) {
  v.Visit(_name);
  v.Visit(_power);
  v.Visit(_guild);
  v.Visit(_online);
  v.Visit(_level);
  v.Visit(_iconRoot);
  v.Visit(MonthCard);
  v.Visit(VipRoot);
  v.Visit(m_SpritesVipLevel);
  v.Visit(mHeroCard);
  v.Visit(_monthCardProto);
  v.Visit(_vipProto);
}

// Returns null only when the slot is empty and no copy could be made. A mark made earlier is
// returned even when `make` is false, which is how ShowVIP reaches it to hide it.
engine::GameObject* FriendsItemBase::MadeOnce(engine::Ref<engine::GameObject>& slot,
                                              const engine::Ref<engine::GameObject>& proto, bool make,
                                              engine::Transform* parent) {
  if (!slot && make && proto && parent) {
    engine::GameObject* go = engine::Instantiate(proto.get(), parent);
    // The copy takes the original's name so that a lookup by name finds it.
    go->set_name(proto->name());
    slot = go;
  }
  return slot.get();
}

void FriendsItemBase::setItem(const module_friend::PBFriend* friendItem) {
  if (!friendItem) return;
  display = friendItem->role_display();
  setItemData(&friendItem->role_display(), friendItem->guild_name(), friendItem->online_flag());
  mstatus = friendItem->status();
  // Both values must be set before ShowVIP reads them. A role without VIP or month card overwrites
  // what an earlier role left, so a reused row hides its old marks.
  VIPLevel = friendItem->role_display().vip_lvl();
  isHasMonthCard = friendItem->role_display().is_month_active() == 1;
  ShowVIP();
}

void FriendsItemBase::setItemData(const module_define::PBRoleDisplay* roleDisplay, const std::string& guildname,
                                  int online) {
  if (!roleDisplay) return;
  if (_name) _name->set_text(roleDisplay->role_name());
  mfriendName = roleDisplay->role_name();
  // A role without a guild stores the translated placeholder, so trnasData hands on that text and
  // not an empty name.
  mguildName = guildname.empty() ? LanguageUtil::Get("Friend_No_Guild") : guildname;
  if (_guild) _guild->set_text(LanguageUtil::Get("Friend_Guild", std::vector<std::string>{mguildName}));
  if (_level) _level->set_text(std::to_string(roleDisplay->role_lvl()));
  mfriendlevel = roleDisplay->role_lvl();
  if (_power)
    _power->set_text(LanguageUtil::Get("Friend_Power", std::vector<std::string>{std::to_string(roleDisplay->power())}));
  mpower = roleDisplay->power();
  mroleId = roleDisplay->role_id();
  if (!mHeroCard && _iconRoot) {
    if (HeroCard* card = HeroCard::createHeroCard(HeroCard::CardSize::Small)) {
      card->transform()->SetParent(_iconRoot.get(), false);
      card->transform()->set_localPosition(engine::Vector3::zero());
      card->transform()->set_localScale(engine::Vector3::one());
      UIWidgetDepthFixer::setBaseDepth(card->gameObject(), kCardDepth);
      mHeroCard = card;
    }
  }
  if (HeroCard* card = mHeroCard.get()) {
    // The face is set before CardColor is read, because the name takes the colour of the face now
    // shown.
    card->SetHeroCardFace(roleDisplay->face_version(), roleDisplay->ledra_id(), roleDisplay->role_id(),
                          roleDisplay->main_hero_id(), roleDisplay->face_id());
    if (_name) _name->set_color(ConstDefine::GetColor(card->CardColor()));
  }
  monlineFlag = online;
  if (_online) _online->set_text(LanguageUtil::Get(online != 0 ? "Friend_Online" : "Friend_Not_Online"));
}

void FriendsItemBase::ShowVIP() {
  if (!_name) return;
  const engine::Vector3 namePos = _name->transform()->localPosition();
  const float nameWidth = _name->printedSize().x;
  // With the name at x 10 and 80 wide, the month card goes to x 90. If its sprite is 40 wide the
  // VIP digits start at 130; without a month card they start at 90.
  if (MadeOnce(MonthCard, _monthCardProto, isHasMonthCard, transform())) {
    MonthCard->SetActive(isHasMonthCard);
    if (isHasMonthCard) MonthCard->transform()->set_localPosition({namePos.x + nameWidth, namePos.y, namePos.z});
  }
  if (MadeOnce(VipRoot, _vipProto, VIPLevel >= 1, transform()) && !m_SpritesVipLevel)
    m_SpritesVipLevel = VipRoot->GetComponent<UISprites>();
  if (!VipRoot || !m_SpritesVipLevel) return;
  if (VIPLevel < 1) {
    VipRoot->SetActive(false);
    return;
  }
  VipRoot->SetActive(true);
  m_SpritesVipLevel->set_spriteNames(SpritesNameTool::GetNumStrings(VIPLevel));
  if (isHasMonthCard && MonthCard) {
    const engine::Vector3 card = MonthCard->transform()->localPosition();
    float cardWidth = 0;
    if (auto* sprite = MonthCard->GetComponent<uikit::UISprite>()) cardWidth = static_cast<float>(sprite->width());
    VipRoot->transform()->set_localPosition({card.x + cardWidth, card.y + 2, card.z});
  } else {
    VipRoot->transform()->set_localPosition({namePos.x + nameWidth, namePos.y + 2, namePos.z});
  }
}

void FriendsItemBase::OnDrag(engine::Vector2 delta) {
  engine::GameObject* root = dragRoot();
  // The row's own object is left out because a message sent to it would come back to this method
  // and repeat without end. OnPress keeps the same guard.
  if (root && root != gameObject()) root->SendMessage("OnDrag", delta);
}

void FriendsItemBase::OnPress(bool pressed) {
  engine::GameObject* root = dragRoot();
  if (root && root != gameObject()) root->SendMessage("OnPress", pressed);
}

FriendsDetilData FriendsItemBase::trnasData() const {
  FriendsDetilData data;
  data.RoleId = mroleId;
  data.FriendName = mfriendName;
  data.FriendLevel = mfriendlevel;
  data.FaceId = mfaceId;
  data.GuildName = mguildName;
  data.Power = mpower;
  data.OnlineFlag = monlineFlag;
  data.IsFriend = mIsFriend;
  data.display = display;
  return data;
}
