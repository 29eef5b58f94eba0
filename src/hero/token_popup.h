/*
 * Declares the screen that shows and upgrades a worn keepsake, and the popup its materials are
 * chosen from. TokenPopup learns team position, slot and tab from a bundle, and holds the chosen
 * materials as bag positions in its TokenUpgradeItem slots. The slots change through
 * onSelectedCallback, which takes a choice made in TokenSelectPopup, or through onAutoAdd. The
 * experience preview and the request of onUpgrade both follow from them. HandleMessage brings the
 * screen up to date afterwards, so the bag has to hold the new state before the message is sent.
 */
#pragma once
// The keepsake screen of a team position: one worn keepsake at a time (its
// picture, name and level, its holder), an info tab and an upgrade tab with
// material slots, an automatic fill and a preview of the levels the chosen
// materials would give. And the popup that picks those materials among the
// free keepsakes of the bag.
#include <functional>
#include <string>
#include <vector>

#include "core/mono_base.h"
#include "core/msg_manager.h"
#include "engine/not_copied.h"
#include "engine/texture.h"
#include "inventory/pack_item_base.h"
#include "player/model/records.h"
#include "ui/motion/experience_bar.h"
#include "ui/panel_base.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"
#include "widgets/cards/item_card.h"

// Named here only through a Ref and a pointer; code that touches their members must include the
// definitions itself.
class UIRadioButton;
class ProperityConfigData;

// One keepsake slot of the position in the strip above the screen.
class TokenNavigationItem : public MonoBase {
 public:
  // Empty marks a slot without a keepsake. TokenPopup answers a click on it by opening the change
  // popup with the slot's one-based number, so the second item passes 2.
  enum class Status { None = 0, Empty = 1 };
  using OnTokenItemClick = std::function<void(TokenNavigationItem*)>;

  TokenNavigationItem() = default;
  TokenNavigationItem(const TokenNavigationItem& o);

  engine::Ref<engine::GameObject> _add, _select;
  engine::Ref<engine::Transform> _cardRoot;

  void setData(int tokenId, int level, Status status, int index, OnTokenItemClick click);
  void setSelect(bool select);
  int tokenIndex() const { return mTokenIndex; }
  Status status() const { return mTokenStatus; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::NotCopied<OnTokenItemClick> mOnTokenItemClick;
  engine::Ref<ItemCard> mCard;
  int mTokenIndex = 0;
  Status mTokenStatus = Status::Empty;
  int mTokenId = 0;
};

// One material slot of the upgrade tab.
class TokenUpgradeItem : public MonoBase {
 public:
  using OnItemClick = std::function<void(TokenUpgradeItem*)>;

  TokenUpgradeItem() = default;
  TokenUpgradeItem(const TokenUpgradeItem& o);

  engine::Ref<engine::GameObject> _plus, _thing, _btnCancel, _btnPlus, _listPanel;
  engine::Ref<engine::Transform> _cardRoot;

  void Init(OnItemClick plus, OnItemClick cancel, int index);
  int TokenPos() const { return tokenPos; }
  void set_TokenPos(int pos);
  int index() const { return mIndex; }
  int tokenId() const { return mTokenId; }
  int tokenExp() const { return mTokenExp; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::NotCopied<OnItemClick> mCancelClick, mPlusClick;
  engine::Ref<ItemCard> mCard;
  int mIndex = 0;
  int mTokenId = 0;
  int mTokenExp = 0;
  // A bag position, or -1 while the slot is empty. Slots do not close up when one is cancelled, so
  // -1, 16, -1, 13, -1 is a normal state and readers must skip the gaps.
  int tokenPos = -1;
};

struct TokenInfoPanel {
  engine::Ref<engine::GameObject> _panel, _btnChange;
  engine::Ref<uikit::UILabel> _baseInfo, _description, _tokenLevel;
};

// _consume adds up the Consume of the materials, not of the worn keepsake: two materials at 20
// each show 40. At the highest level _nextLevel repeats _currentLevel.
struct TokenUpgradePanel {
  engine::Ref<engine::GameObject> _panel, _btnAutoAdd, _btnUpgrade;
  engine::Ref<uikit::UILabel> _currentLevel, _nextLevel, _currentProperty, _currentPropertyValue, _nextProperty,
      _nextPropertyValue, _consume, _expLabel;
  engine::Ref<ExperienceBar> _expBar;
  engine::Ref<uikit::UISprite> _consumeIcon;
  std::vector<engine::Ref<TokenUpgradeItem>> _items;
};

class TokenPopup : public PanelBase, public IMsgHandler {
 public:
  static constexpr const char* kPath = "panels/TokenPopup";
  // Bundles carry the tab as a plain int, so these values are shared with the callers: 2 opens the
  // upgrade tab.
  enum class TabIndex { None = 0, Info = 1, Upgrade = 2 };

  TokenPopup();
  TokenPopup(const TokenPopup& o);
  ~TokenPopup() override;

  engine::Ref<UIRadioButton> _tabInfo, _tabUpgrade;
  TokenInfoPanel _infoPanel;
  TokenUpgradePanel _UpgradePanel;
  engine::Ref<uikit::UITexture> _backgroundTex, _tokenTex;
  engine::Ref<uikit::UILabel> _tokenName, _tokenMaster;
  engine::Ref<engine::GameObject> _leftArrow, _rightArrow;
  std::vector<engine::Ref<TokenNavigationItem>> _items;
  engine::Ref<engine::Transform> _frameRoot;

  // Reads TeamPos, counted from 0, TokenIndex, counted from 1, and TabIndex.
  void initialize(const BundlePtr& bundle) override;
  void SetIndex(TabIndex index);
  void setNavigation();
  void setTokenInfo();
  void setBarValue();
  void calcDot();
  void onItemClick(TokenNavigationItem* item);
  void onChange(engine::GameObject* go);
  // Flips between slots 1 and 2, so a second call leads back to the first; the argument may be
  // null.
  void ChangeTokenIndex(engine::GameObject* go);
  // With no free keepsake in the bag it shows a toast and, about a second later, the popup of
  // keepsake sources.
  void onItemPlus(TokenUpgradeItem* slot);
  void onItemCancel(TokenUpgradeItem* slot);
  // Makes the slots match poses: chosen materials already placed stay where they are, the others
  // leave, the slot at index takes the first new one and the rest go to the empty slots in order.
  // An index of -1 means no slot was tapped.
  void onSelectedCallback(std::vector<int> poses, int index);
  // Keeps what is placed and fills the empty slots from the end of FreeTokens, the lowest ranked
  // first. At the highest level it raises an alert and leaves the slots alone.
  void onAutoAdd(engine::GameObject* go);
  void CalcUpgradeExp();
  void onUpgrade(engine::GameObject* go);
  void HandleMessage(int msgID, const BundlePtr& bundle) override;
  std::string HandlerName() const override { return "TokenPopup"; }
  bool onBackKey() override;

  static std::string formatPropertyName(const std::string& name);
  // A percentage value is in hundredths of a percent, written without trailing zeros: 1550 becomes
  // 15.5%.
  static std::string calcValue(bool percentage, int value);
  static std::string getExclusiveCondition(const std::vector<int>& series);
  // The free keepsakes of the bag, in the bag's order (colour, level, id).
  static GridRecords FreeTokens();

  int currentExp() const { return mCurrentExp; }
  int nextLevelExp() const { return mNextLevelExp; }
  int currentLevel() const { return mCurrentLevel; }
  int previewLevel() const { return mPreviewLevel; }
  int tokenIndex() const { return mTokenIndex; }
  bool btnStatus() const { return mBtnStatus; }
  std::vector<int> materialPositions() const;
  std::string panelClassName() const override { return "TokenPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Init();
  void alertMaxLevel();
  void showCollect();
  void LoadTexture(const std::string& path, engine::Ref<uikit::UITexture> widget, bool resize, bool background);

  int mTeamPos = 0;
  int mTokenIndex = 1;
  // Counted from the start of the current level, while the bag stores a running total: 130 at
  // level 2, which starts at 100, gives 30.
  int mCurrentExp = 0;
  // The span of the current level, not a total; -1 when the tables hold no further level.
  int mNextLevelExp = 0;
  int mCurrentLevel = 0;
  int mTokenId = 0;
  int mBasePropertyValue = 0;
  const ProperityConfigData* mBaseType = nullptr;
  // Blocks a second upgrade request while the first is unanswered; true again after the answer.
  bool mBtnStatus = true;
  // Levels gained, not the level reached: from level 1 to level 3 it is 2.
  int mPreviewLevel = 0;
  bool mDestroy = false;
  TabIndex mIndex = TabIndex::None;
  TabIndex mRequested = TabIndex::Info;
};

class TokenSelectItem : public PackItemBase {
 public:
  using OnTokenItemSelect = std::function<void(TokenSelectItem*)>;

  TokenSelectItem() = default;
  TokenSelectItem(const TokenSelectItem& o);

  engine::Ref<engine::GameObject> _selectItem;
  engine::Ref<uikit::UILabel> _expLabel;

  int setData(const module_props::PBPropsGrid2& prop, bool isSelect, OnTokenItemSelect onselect);
  bool IsSelect() const { return mIsSelect; }
  void set_IsSelect(bool select);
  int itemExp() const { return mItemExp; }
  engine::GameObject* dragRoot() override;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::NotCopied<OnTokenItemSelect> mOnSelect;
  int mItemExp = 0;
  bool mIsSelect = false;
};

// The choice lives in mSelectedPos until onOkClick passes it to the callback, along with the index
// that came in the bundle.
class TokenSelectPopup : public PanelBase {
 public:
  static constexpr const char* kPath = "panels/TokenSelectPopup";
  // A further choice is refused at this count, but a chosen row can still be unchosen.
  static constexpr int kMaxSelected = 9;
  using OnSelectedCallback = std::function<void(std::vector<int> poses, int index)>;

  TokenSelectPopup() = default;
  TokenSelectPopup(const TokenSelectPopup& o);

  // What the upgrade's slot plus hands it: the keepsakes chosen already (their bag places),
  // the slot's index and what takes the choice.
  static BundlePtr SelectBundle(std::vector<int> chosen, int index, OnSelectedCallback callback);

  engine::Ref<engine::GameObject> _btnOk, _btnClose, _item;
  engine::Ref<engine::Transform> _itemRoot;
  engine::Ref<uikit::UILabel> _selectedNum, _ExpPerview;

  void initialize(const BundlePtr& bundle) override;
  void CreateData();
  void setNum();
  void onItemSelect(TokenSelectItem* item);
  void onOkClick(engine::GameObject* go);
  bool onBackKey() override;

  const std::vector<int>& selected() const { return mSelectedPos; }
  int expPreview() const { return mExpPerview; }
  const std::vector<engine::Ref<TokenSelectItem>>& rows() const { return mItems; }
  std::string panelClassName() const override { return "TokenSelectPopup"; }
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;

 private:
  engine::NotCopied<OnSelectedCallback> mCallback;
  std::vector<int> mSelectedPos;
  engine::Vector2 mItemSize{0, 0};
  std::vector<engine::Ref<TokenSelectItem>> mItems;
  // The summed experience of the chosen keepsakes, including those chosen before the popup opened:
  // 5 and 6 give 11.
  int mExpPerview = 0;
  int mIndex = -1;
};
