#pragma once
// The guild's own shop as a page: the goods the guild shop sends (one entry
// each, dearest quality first), the contribution held, and the countdown to
// the next renewal with an early renewal.
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "shop/module_shop.pb.h"
#include "uikit/ui_label.h"

class ArenaShopGoodsCell;

class GuildShopPage : public engine::Behaviour, public IMsgHandler {
 public:
  static constexpr float ITEM_POS_START_X = 350.0f;
  static constexpr float ITEM_POS_SPACE_Y = -130.0f;
  static constexpr int kGuildShopType = 4;
  // A host loads the page by this path.
  static constexpr const char* kPath = "panels/guild/GuildShopPage";

  GuildShopPage() = default;
  GuildShopPage(const GuildShopPage& o)
      : engine::Behaviour(o), IMsgHandler(o),
        m_btnRefresh(o.m_btnRefresh),
        m_labelContribution(o.m_labelContribution),
        m_itemProto(o.m_itemProto),
        m_itemRoot(o.m_itemRoot),
        m_goRefresh(o.m_goRefresh),
        m_labelRefresh(o.m_labelRefresh) {}
  ~GuildShopPage() override;

  engine::Ref<engine::GameObject> m_btnRefresh;
  engine::Ref<uikit::UILabel> m_labelContribution;
  engine::Ref<ArenaShopGoodsCell> m_itemProto;
  engine::Ref<engine::Transform> m_itemRoot;
  engine::Ref<engine::GameObject> m_goRefresh;
  engine::Ref<uikit::UILabel> m_labelRefresh;

  void SetContent(bool playAnimation);
  void RefershContent(const google::protobuf::RepeatedPtrField<module_shop::PBShopGoodsInfo>& goods);
  void checkRefreshTime(int time);
  void PlayAnimation();
  void itemClick(ArenaShopGoodsCell* item);
  void timeFinished();
  void OnClickRefresh();
  void SetGuildMemberInfo(const module_guild::PBGuildMember* member);
  // The day word and the hour of a renewal at `refreshSeconds` (since 1970), seen now.
  static std::string RefreshText(int64_t refreshSeconds);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  const std::vector<engine::Ref<ArenaShopGoodsCell>>& entries() const { return mItemList; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  std::vector<engine::Ref<ArenaShopGoodsCell>> mItemList;
  std::vector<module_shop::PBShopGoodsInfo> mGoodsList;
  bool mInited = false;
  bool mStarted = false;
};
