/*
 * Lays out and colours an attribute line, fills or empties an item cell, makes a drag card on
 * demand and switches a drop area. In EquipProBar the setters write text and visibility, and
 * setProperityBar then places the widgets from left to right by their widths. set_eNumber runs
 * that layout at once, while set_sNumber queues it by name. Colour has to be set before the texts,
 * because the text setters read _color and mColor at the moment they are called.
 */
#include "equip/equip_small_widgets.h"

#include "equip/equip_widgets.h"
#include "widgets/colors/const_define.h"

// ---- EquipProBar

EquipProBar::EquipProBar() { RegisterMethod("setProperityBar", &EquipProBar::setProperityBar); }

// Members are listed by hand, so a field added to the class must be added here too, or the copy
// starts with its default. The method name is registered again because copying does not run the
// default constructor's body, and set_sNumber invokes the layout by that name.
EquipProBar::EquipProBar(const EquipProBar& o)
    : engine::Behaviour(o),
      mJoinType(o.mJoinType),
      mTitle(o.mTitle),
      mStart(o.mStart),
      mEnd(o.mEnd),
      mPlus(o.mPlus),
      mArrow(o.mArrow),
      mColor(o.mColor),
      _mTitle(o._mTitle),
      _sNumber(o._sNumber),
      _eNumber(o._eNumber),
      _active(o._active),
      _color(o._color) {
  RegisterMethod("setProperityBar", &EquipProBar::setProperityBar);
}

void EquipProBar::VisitRefs(engine::RefVisitor& v) {
  for (auto* r : {&mTitle, &mStart, &mEnd, &mPlus}) v.Visit(*r);
  v.Visit(mArrow);
}

// A negative value selects the inline colour tags in the text setters. Zero stops those tags but
// leaves mColor as it was.
void EquipProBar::set_sColor(int value) {
  _color = value;
  if (value > 0) mColor = ConstDefine::GetColor(value);
}

void EquipProBar::set_Title(const std::string& value) {
  _mTitle = value;
  if (!mTitle) return;
  if (_color < 0) {
    mTitle->set_text("[fffc00]" + value + ":");
  } else {
    mTitle->set_text(value + ":");
    mTitle->set_color(mColor);
  }
}

// An empty value hides the title along with the start number and returns before any layout is
// queued.
void EquipProBar::set_sNumber(const std::string& value) {
  _sNumber = value;
  const bool shown = !value.empty();
  if (mTitle) mTitle->gameObject()->SetActive(shown);
  if (mStart) mStart->gameObject()->SetActive(shown);
  if (!shown) return;
  if (mStart) {
    mStart->set_text(" " + value);
    if (_color > 0) mStart->set_color(mColor);
  }
  Invoke("setProperityBar", 0.05f);
}

void EquipProBar::setStart(const std::string& title, const std::string& start) {
  set_Title(title);
  set_sNumber(start);
}

// An empty value hides the end number and both joiners; otherwise the joiner chosen by mJoinType
// appears with the number.
void EquipProBar::set_eNumber(const std::string& value) {
  _eNumber = value;
  if (value.empty()) {
    equip_ui::Show(mEnd ? mEnd->gameObject() : nullptr, false);
    equip_ui::Show(mPlus ? mPlus->gameObject() : nullptr, false);
    equip_ui::Show(mArrow ? mArrow->gameObject() : nullptr, false);
  } else {
    equip_ui::Show(mEnd ? mEnd->gameObject() : nullptr, true);
    if (mJoinType == JoinType::Arrow) {
      if (mEnd) {
        if (_color < 0) {
          mEnd->set_text("[00ff0c]" + value);
        } else {
          mEnd->set_text(value);
          mEnd->set_color(mColor);
        }
      }
      equip_ui::Show(mArrow ? mArrow->gameObject() : nullptr, true);
    } else {
      equip_ui::Show(mPlus ? mPlus->gameObject() : nullptr, true);
      if (_color < 0) {
        equip_ui::SetText(mPlus.get(), "[00ff0c]+");
        equip_ui::SetText(mEnd.get(), "[00ff0c]" + value);
      } else {
        equip_ui::SetText(mPlus.get(), "+");
        equip_ui::SetText(mEnd.get(), value);
        if (mPlus) mPlus->set_color(mColor);
        if (mEnd) mEnd->set_color(mColor);
      }
    }
  }
  setProperityBar();
}

// Each step reads the position the step before has just written, so the order start, joiner, end
// matters. The y of the title carries through the whole line.
void EquipProBar::setProperityBar() {
  auto after = [](uikit::UIWidget* prev, uikit::UIWidget* next) {
    if (!prev || !next) return;
    const engine::Vector3 p = prev->transform()->localPosition();
    next->transform()->set_localPosition({p.x + static_cast<float>(prev->width()), p.y, p.z});
  };
  if (mTitle && mStart) {
    const engine::Vector3 t = mTitle->transform()->localPosition();
    // The start number moves 10 units back over the title's right edge: a title at x 0 with width
    // 80 puts it at 70.
    mStart->transform()->set_localPosition({t.x + static_cast<float>(mTitle->width()) - 10, t.y, t.z});
  }
  if (mJoinType == JoinType::Arrow) {
    after(mStart.get(), mArrow.get());
    after(mArrow.get(), mEnd.get());
  } else {
    after(mStart.get(), mPlus.get());
    after(mPlus.get(), mEnd.get());
  }
  // _active is read here alone, so set_Active shows at the next layout. Dimming replaces the tint
  // of all five widgets with mColor at alpha 150/255, about 0.59.
  if (_active) return;
  engine::Color dim = mColor;
  dim.a = 150 * colorTo255;
  for (uikit::UIWidget* w : {static_cast<uikit::UIWidget*>(mTitle.get()), static_cast<uikit::UIWidget*>(mStart.get()),
                             static_cast<uikit::UIWidget*>(mEnd.get()), static_cast<uikit::UIWidget*>(mPlus.get()),
                             static_cast<uikit::UIWidget*>(mArrow.get())})
    if (w) w->set_color(dim);
}

// ---- ItemResolve

void ItemResolve::VisitRefs(engine::RefVisitor& v) {
  ItemListItemBase<ItemResolve, ItemData>::VisitRefs(v);
  v.Visit(_background);
  v.Visit(_frame);
  v.Visit(mCard);
}

// Id 0 disables the cell but still shows the card; ClearItem is what brings the background and
// frame back.
void ItemResolve::setData(const ItemData& data) {
  mItemId = data.itemId;
  mItemPos = data.itemPos;
  OnDrag = data.onDrag;
  OnDragOver = data.onDragOver;
  set_isEnabled(data.itemId != 0);
  ShowItem(true);
  if (mCard) mCard->set_ItemId(mItemId);
}

void ItemResolve::ShowItem(bool visible) {
  if (mCard) mCard->gameObject()->SetActive(visible);
  equip_ui::Show(_background.get(), !visible);
  equip_ui::Show(_frame.get(), !visible);
}

void ItemResolve::ClearItem() {
  mItemId = 0;
  mItemPos = 0;
  set_isEnabled(false);
  ShowItem(false);
}

// ---- ItemDragComponent

void ItemDragComponent::set_itemId(int value) {
  // The card is created on the first call and reused afterwards.
  if (!mCard) mCard = equip_ui::PlaceItemCard(ItemCard::CardSize::Small, transform(), 0);
  if (mCard) mCard->set_ItemId(value);
}

// ---- ItemCollision

void ItemCollision::set_Enable(bool value) {
  if (mCollider) mCollider->enabled = value;
  set_enabled(value);
}

// Until this runs mCollider is null and set_Enable changes just the component. An area switched on
// earlier is switched off again here.
void ItemCollision::Start() {
  mCollider = GetComponent<engine::BoxCollider>();
  set_Enable(false);
}
