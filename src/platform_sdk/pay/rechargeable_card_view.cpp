#include "platform_sdk/pay/rechargeable_card_view.h"

#include <algorithm>
#include <cfloat>
#include <cstdlib>

#include "device/main_queue.h"
#include "platform_sdk/account/sdk_support.h"

namespace platform_sdk {

namespace {

const int kChannelOfRow[] = {20, 21, 22};
const char* const kFaceValues[] = {"10", "20", "30", "50", "100", "200", "300", "500"};
constexpr float kListRowHeight = 36;
constexpr double kListSeconds = 0.3;
// The drop buttons' marks, for a closed and an open list.
constexpr char kClosedMark[] = "▼";
constexpr char kOpenMark[] = "▲";

void Mark(device::Button& button, bool open) {
  button.selected = open;
  button.title = open ? kOpenMark : kClosedMark;
}

// The leading decimal integer of a text, as the face value choice reads it; none without one.
std::optional<long> LeadingInteger(const std::string& text) {
  const char* begin = text.c_str();
  char* end = nullptr;
  const long v = std::strtol(begin, &end, 10);
  if (end == begin) return std::nullopt;
  return v;
}

// A closed list: no size, its origin kept, and none of its rows show.
void Collapse(device::View& list) {
  const device::NativeRect f = list.frame();
  list.SetFrame({f.x, f.y, 0, 0});
  list.hidden = true;
}

std::shared_ptr<QMTableView> MakeList(const std::string& name) {
  auto list = std::make_shared<QMTableView>();
  list->name = name;
  list->cornerRadius = 3;
  list->hidden = true;
  return list;
}

}  // namespace

std::optional<std::string> RechargeableCardView::convertChargeMoneytoValue(const std::optional<std::string>& amount) {
  const std::optional<long> v = amount ? LeadingInteger(*amount) : std::nullopt;
  if (!v || *v <= 0) return std::nullopt;
  const long bounds[] = {10, 20, 30, 50, 100, 200, 300};
  for (size_t i = 0; i < std::size(bounds); ++i)
    if (*v <= bounds[i]) return std::string(kFaceValues[i]);
  return std::string("500");
}

bool RechargeableCardView::ISIndexPath(const std::optional<CardListPosition>& a,
                                       const std::optional<CardListPosition>& b) {
  return a && b && *a == *b;
}

RechargeableCardView::RechargeableCardView(device::NativeRect frame)
    : QMCardPayPage({"RechargeableCardView", "10", "（1元 = 10钻石,卡面值需与充值金额一致）",
                     "请确认支付信息，输入充值卡卡号密码", "使用充值卡充值", IsPad() ? 15.0f : 12.0f,
                     IsPad() ? 17.0f : 14.0f, kPayStyleRechargeableCard},
                    "卡    号：", "密    码：", IsPad() ? 20.0f : 16.0f) {
  SetFrame(frame);
  noteTail = ",卡面值需与充值金额一致";
  cardStyleArray = {"移 动", "联 通", "电 信"};
  cardValueArray = {"10元", "20元", "30元", "50元", "100元", "200元", "300元", "500元"};
  const float font = IsPad() ? 20 : 16;
  chargeChannelStyle = 20;
  chargeMoneyStyle = 100;
  auto makeChooser = [this, font](const std::string& key, const std::string& caption, const std::string& placeholder,
                                  bool operatorList) {
    auto label = MakePageLabel(key + "Label", caption, font, "black");
    auto box = std::make_shared<device::View>();
    box->name = key + "BgView";
    auto field = std::make_shared<device::TextField>(device::NativeRect{}, placeholder);
    field->name = key + "TextField";
    field->userInteractionEnabled = false;  // it only shows the choice
    auto button = std::make_shared<device::Button>(device::NativeRect{}, kClosedMark);
    button->name = key + "Button";
    button->action = [this, operatorList] { ToggleList(operatorList); };
    box->AddSubview(field);
    box->AddSubview(button);
    auto list = MakeList(key + "TableView");
    QMTableView* raw = list.get();
    list->numberOfRows = [this, operatorList] { return operatorList ? cardStyleArray.size() : cardValueArray.size(); };
    list->heightForRow = [](size_t) { return kListRowHeight; };
    list->cellForRow = [this, operatorList](size_t row) { return CellFor(operatorList, row); };
    list->didSelectRow = [this, raw](size_t row) { didSelectRow(*raw, row); };
    return std::tuple{label, box, field, button, list};
  };
  std::tie(cardStyleLabel, cardStyleBgView, cardStyleTextField, cardStyleButton, cardStyleTableView) =
      makeChooser("cardStyle", "卡类型：", "  请选择卡类型", true);
  setSelectedIndexPath({0, 0}, *cardStyleTableView);
  cardStyleTextField->text = "   " + cardStyleArray[0];
  std::tie(cardValueLabel, cardValueBgView, cardValueTextField, cardValueButton, cardValueTableView) =
      makeChooser("cardValue", "面    值：", "  请选择卡值", false);
  setSelectedIndexPath({0, 0}, *cardValueTableView);
  cardValueTextField->text = "   " + cardValueArray[0];
}

RechargeableCardView::~RechargeableCardView() {
  for (const auto& list : {cardStyleTableView, cardValueTableView}) {
    list->numberOfRows = nullptr;
    list->cellForRow = nullptr;
    list->didSelectRow = nullptr;
  }
  cardStyleButton->action = nullptr;
  cardValueButton->action = nullptr;
}

void RechargeableCardView::setRechargeAmount(const std::optional<std::string>& amount) {
  rechargeAmount = amount;
  SdkLog("rechargeAmount : " + amount.value_or("(null)"));
  const std::optional<std::string> value = convertChargeMoneytoValue(amount);
  int index = 0;
  for (int i = 0; value && i < static_cast<int>(std::size(kFaceValues)); ++i)
    if (*value == kFaceValues[i]) {
      index = i;
      break;
    }
  setSelectedIndexPath({index, 0}, *cardValueTableView);
  cardValueTextField->text = "   " + cardValueArray[index];
  chargeMoneyStyle = static_cast<int>(LeadingInteger(cardValueArray[index]).value_or(0));
  cardValueTableView->reloadData();
  vxReset();
}

void RechargeableCardView::confirmButtonTapped() {
  RunPayment(kPayStyleRechargeableCard);
}

void RechargeableCardView::setSelectedIndexPath(const CardListPosition& position, const QMTableView& table) {
  std::optional<CardListPosition>& kept =
      &table == cardStyleTableView.get() ? cardStyleSelectedIndexPath : cardValueSelectedIndexPath;
  if (ISIndexPath(kept, position)) return;
  kept = position;
}

void RechargeableCardView::didSelectRow(const QMTableView& table, size_t row) {
  const int r = static_cast<int>(row);
  QMTableView& list = &table == cardStyleTableView.get() ? *cardStyleTableView : *cardValueTableView;
  setSelectedIndexPath({r, 0}, list);
  list.reloadData();
  if (&list == cardStyleTableView.get()) {
    if (row < std::size(kChannelOfRow)) chargeChannelStyle = kChannelOfRow[row];
    if (row < cardStyleArray.size()) cardStyleTextField->text = "   " + cardStyleArray[row];
  } else if (row < cardValueArray.size()) {
    chargeMoneyStyle = row < 7 ? std::atoi(kFaceValues[row]) : 500;
    cardValueTextField->text = "   " + cardValueArray[row];
    configChargeGoodsLabelWithValue(cardValueArray[row]);
  }
  CloseLists();
}

void RechargeableCardView::CloseLists() {
  Collapse(*cardStyleTableView);
  Collapse(*cardValueTableView);
  Mark(*cardStyleButton, false);
  Mark(*cardValueButton, false);
}

std::shared_ptr<device::View> RechargeableCardView::CellFor(bool operatorList, size_t row) {
  const std::vector<std::string>& texts = operatorList ? cardStyleArray : cardValueArray;
  if (row >= texts.size()) return nullptr;
  const std::optional<CardListPosition>& chosen = operatorList ? cardStyleSelectedIndexPath : cardValueSelectedIndexPath;
  // The row itself is what the player taps; its text is teal when chosen, grey otherwise.
  auto cell = std::make_shared<device::Button>();
  cell->name = (operatorList ? "cardStyleRow" : "cardValueRow") + std::to_string(row);
  const bool isChosen = ISIndexPath(chosen, CardListPosition{static_cast<int>(row), 0});
  auto text = MakePageLabel(cell->name + "Text", texts[row], IsPad() ? 20 : 16,
                            isChosen ? Ink(64, 205, 188) : Ink(189, 187, 188));
  const float width = (operatorList ? cardStyleBgView : cardValueBgView)->frame().width;
  text->SetFrame({0, 2, width, kListRowHeight - 2});
  cell->AddSubview(std::make_shared<FilledView>(device::NativeRect{0, 0, width, 2}, RGBA{0.92f, 0.92f, 0.92f, 1}));
  cell->AddSubview(text);
  QMTableView* list = (operatorList ? cardStyleTableView : cardValueTableView).get();
  cell->action = [this, list, row] { didSelectRow(*list, row); };
  if (operatorList) SdkLog("self.cardStyleArray objectAtIndex:indexPath.row:" + texts[row]);
  return cell;
}

void RechargeableCardView::ToggleList(bool operatorList) {
  const std::shared_ptr<device::Button>& button = operatorList ? cardStyleButton : cardValueButton;
  const std::shared_ptr<QMTableView>& list = operatorList ? cardStyleTableView : cardValueTableView;
  const std::shared_ptr<device::View>& box = operatorList ? cardStyleBgView : cardValueBgView;
  const std::shared_ptr<device::Button>& otherButton = operatorList ? cardValueButton : cardStyleButton;
  const std::shared_ptr<QMTableView>& otherList = operatorList ? cardValueTableView : cardStyleTableView;
  ++list_generation_;
  if (button->selected) {
    Mark(*button, false);
    Collapse(*list);
    return;
  }
  Mark(*button, true);
  // The box in front, its list just under it.
  AddSubview(list);
  AddSubview(box);
  const device::NativeRect b = box->frame();
  const float room = confirmButton->frame().y - (b.y + b.height);
  Collapse(*otherList);
  Mark(*otherButton, false);
  list->SetFrame({b.x, b.y + b.height - 2, b.width, list->frame().height});
  list->hidden = false;
  list->reloadData();
  const float entries = static_cast<float>(operatorList ? cardStyleArray.size() : cardValueArray.size());
  const float target = std::min(kListRowHeight * entries, room) + (operatorList ? 2 : 3);
  const device::NativeRect to{b.x, b.y + b.height - 2, b.width, target};
  std::weak_ptr<QMTableView> weak = list;
  const unsigned generation = list_generation_;
  // A list closed or switched before the animation ends stays as it was left.
  device::MainQueue::After(kListSeconds, [weak, to, generation, this, alive = weak_from_this()] {
    if (alive.expired() || generation != list_generation_) return;
    if (std::shared_ptr<QMTableView> l = weak.lock()) l->SetFrame(to);
  });
}

void RechargeableCardView::layoutSubviews() {
  const auto [pad, upright, h1, h2, m, t, g, hb] = LayoutMetrics(50, 40);
  const float W = frame().width, H = frame().height;

  PlaceTitleStrip(m, t, W - 2 * m, h1);
  const float labelW = titleLabel1->frame().width;
  const float stripBottom = t + h1;
  const bool phoneLandscape = !pad && !upright;
  const float goodsTop = phoneLandscape ? stripBottom - 5 : stripBottom + g;
  const NativeSize note = FittedSize(unitConversionLabel->text, unitConversionLabel->fontSize, {FLT_MAX, h1});
  const float noteW = pad ? note.width + 18 : std::min(note.width + 18, W - m);
  const float noteTop = phoneLandscape ? goodsTop - note.height / 2 : goodsTop + 20;
  unitConversionLabel->SetFrame({m, noteTop, noteW, note.height});
  PlaceFitted(*infoLabel, m, noteTop + note.height + g, W - m);
  float top = infoLabel->frame().y + infoLabel->frame().height + g;
  const float bw = h2 * 61 / 50;
  for (const auto& [label, box, field, button] :
       {std::tuple{cardStyleLabel, cardStyleBgView, cardStyleTextField, cardStyleButton},
        std::tuple{cardValueLabel, cardValueBgView, cardValueTextField, cardValueButton}}) {
    label->SetFrame({m, top, labelW, h2});
    box->SetFrame({m + labelW, top, 200, h2});
    field->SetFrame({0, 0, 200, h2});
    button->SetFrame({200 - bw, 0, bw, h2});
    top += h2 + g;
  }
  leftAccLabel->SetFrame({m, top, labelW, h2});
  cardAccTextField->SetFrame({m + labelW, top, 200, h2});
  top += h2 + g;
  leftPwdLabel->SetFrame({m, top, labelW, h2});
  cardPwdTextField->SetFrame({m + labelW, top, 200, h2});
  confirmButton->SetFrame({(W - 200) / 2, H - t - (hb - 5), 200, hb - 5});
  AddMissing({titleIMV, unitConversionLabel, infoLabel, cardStyleLabel, cardStyleBgView, cardValueLabel, cardValueBgView,
              leftAccLabel, cardAccTextField, leftPwdLabel, cardPwdTextField, cardStyleTableView, cardValueTableView,
              confirmButton});
}

}  // namespace platform_sdk
