/*
 * Declares three popups and the items they show. The boss list takes its mode, its bosses and the
 * boss marked at the start from a bundle, gives its rows an OnChoose callback, and in the choosing
 * mode sends the chosen boss when it closes. The award popup is also a message handler, so its
 * boxes can change while it is open. The copy constructors carry over the wired references but
 * none of the run-time fields declared here, so a cloned item or popup starts blank and must be
 * filled by initialize or a setter.
 */
#pragma once
// Around the guild boss: the list of bosses (the next one chosen by the leader
// or an elder, or only looked at), the award boxes opened one at a time, and
// what a boss can give.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/msg_manager.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "guild/module_guild.pb.h"
#include "inventory/pack_item_base.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "widgets/render/ui_sprites.h"

class GuildBossConfigData;

// The boss screen writes the mode into its bundle as a bare int, 0 for choosing, so these numbers
// must stay in step with what the callers put there.
enum class BossPopupType { BossPopup = 0, BossPreviewPopup = 1 };
using OnChoose = std::function<void(engine::GameObject* go)>;

class GuildBossItem : public engine::Behaviour {
 public:
  GuildBossItem() = default;
  // Leaves out mOnChoose and mBossId: a row cloned from another has no callback and id 0 until
  // setData runs.
  GuildBossItem(const GuildBossItem& o)
      : engine::Behaviour(o),
        _name(o._name),
        _desc(o._desc),
        chooseFrame(o.chooseFrame),
        chooseBtn(o.chooseBtn),
        chooseSprite(o.chooseSprite) {}

  engine::Ref<uikit::UILabel> _name, _desc;
  engine::Ref<engine::GameObject> chooseFrame, chooseBtn, chooseSprite;

  void setData(const GuildBossConfigData& row, OnChoose onChoose);
  void Onchoose(engine::GameObject* go);
  void choose();
  void canelChoose();
  void canChoose();
  int bossId() const { return mBossId; }
  // The sprite's active flag is itself the record of the choice; a row without a chooseSprite
  // reports false.
  bool chosen() const { return chooseSprite && chooseSprite->activeSelf(); }
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  OnChoose mOnChoose;
  int mBossId = 0;
};

class GuildBossPreviewPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBossPreviewPopup";
  // What the boss screen's preview button hands it: every boss to look at, none to choose.
  static BundlePtr PreviewBundle();
  // Tall enough for four bosses' rows under the title.
  static constexpr int kFrameHeight = 760;
  // Four steps of 157 come to 628, which fits kFrameHeight's 760, so change the two together.
  static constexpr float ITEM_SPACE = -157.0f;
  static constexpr float ITEM_OFFSET_X = -149.0f;

  GuildBossPreviewPopup() = default;
  GuildBossPreviewPopup(const GuildBossPreviewPopup& o) : PanelBase(o), _item(o._item), _itemRoot(o._itemRoot) {}

  engine::Ref<GuildBossItem> _item;
  engine::Ref<engine::Transform> _itemRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBossPreviewPopup"; }
  void setBossList(const std::vector<const GuildBossConfigData*>& rows);
  void OnChooseItem(engine::GameObject* go);
  void close();
  static void SetPos(const std::vector<GuildBossItem*>& items);
  GuildBossItem* item(int bossId) const;
  int chooseId() const { return mChooseId; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::Ref<class ScrollFrame> mRectFrame;
  int mChooseId = -1;
  std::vector<int> UnlockBossIds;
  // Ordered by boss id whatever order the bosses came in, with one entry at most for an id that is
  // repeated.
  std::map<int, engine::Ref<GuildBossItem>> BossDic;
  // Starts as the mode that only looks, so choosing has to be asked for through the bundle.
  BossPopupType type = BossPopupType::BossPreviewPopup;
};

class GuildBossAwardItem : public PackItemBase {
 public:
  GuildBossAwardItem() = default;
  // The id and the open flag are not copied, so a clone of an opened box starts closed with id 0.
  GuildBossAwardItem(const GuildBossAwardItem& o)
      : PackItemBase(o), Box(o.Box), PlayerName(o.PlayerName), CardIconProto(o.CardIconProto), Num(o.Num) {}

  engine::Ref<uikit::UISprite> Box;
  engine::Ref<uikit::UILabel> PlayerName;
  engine::Ref<engine::GameObject> CardIconProto;
  engine::Ref<UISprites> Num;

  void Setdata(const module_guild::PBGuildBossBox& box);
  void Open();
  // Gives one sprite for a single digit and two, tens then units, for the larger numbers tried in
  // the test: 7 gives sl_7, 12 gives sl_1 and sl_2, and 105 loses its hundreds and gives sl_0 and
  // sl_5.
  static std::vector<std::string> getSpriteName(int n);
  int AwardSerialId() const { return mAwardSerialId; }
  bool isOpen() const { return mIsOpen; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  // Matches the box_id of the server's box, the key by which the boxes are ordered.
  int mAwardSerialId = 0;
  bool mIsOpen = false;
};

class GuildBossAwardPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBossAwardPopup";

  GuildBossAwardPopup() = default;
  GuildBossAwardPopup(const GuildBossAwardPopup& o)
      : PanelBase(o), IMsgHandler(o), _item(o._item), _itemRoot(o._itemRoot), _btnClose(o._btnClose), remainBox(o.remainBox),
        _btnPreview(o._btnPreview) {}
  ~GuildBossAwardPopup() override;

  engine::Ref<GuildBossAwardItem> _item;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<engine::GameObject> _btnClose;
  engine::Ref<uikit::UILabel> remainBox;
  engine::Ref<engine::GameObject> _btnPreview;

  void initialize(const BundlePtr& bundle) override;
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBossAwardPopup"; }
  void setData(std::vector<module_guild::PBGuildBossBox> boxes);
  // The list can be partial and in another order than mItems: after one box is opened the test
  // sends two of seven, box 2 before box 1, so an entry's place in the message does not tell which
  // item it belongs to.
  void RefreshData(std::vector<module_guild::PBGuildBossBox> boxes);
  void OnClickAwardPreview();
  const std::vector<engine::Ref<GuildBossAwardItem>>& items() const { return mItems; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  void ShowRemain();
  // In ascending box id, so with ids 1 to 7 item 0 is box 1 and item 6 is box 7.
  std::vector<engine::Ref<GuildBossAwardItem>> mItems;
  int OpenBoxNum = 0;
  int bossid = 0;
};

class GuildBossAwardPreviewItem : public PackItemBase {
 public:
  GuildBossAwardPreviewItem() = default;
  GuildBossAwardPreviewItem(const GuildBossAwardPreviewItem& o) : PackItemBase(o) {}
  void ShowItemById(int id, int num);
};

class GuildBossAwardPreviewPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/guild/GuildBossAwardPreviewPopup";
  // What a boss's award buttons hand it: the boss's awards.
  static BundlePtr AwardsBundle(std::vector<int> awardIds);

  GuildBossAwardPreviewPopup() = default;
  GuildBossAwardPreviewPopup(const GuildBossAwardPreviewPopup& o) : PanelBase(o), _item(o._item), _itemRoot(o._itemRoot) {}

  engine::Ref<GuildBossAwardPreviewItem> _item;
  engine::Ref<engine::Transform> _itemRoot;

  void initialize(const BundlePtr& bundle) override;
  bool onBackKey() override;
  std::string panelClassName() const override { return "GuildBossAwardPreviewPopup"; }
  void setData(const std::vector<int>& ids);
  void close();
  int cells() const { return static_cast<int>(mCells.size()); }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  std::vector<engine::Ref<GuildBossAwardPreviewItem>> mCells;
};

// Three cells a row, the middle one centred: cell i's position.
engine::Vector3 GuildGridPosition(int i, engine::Vector3 cell);
