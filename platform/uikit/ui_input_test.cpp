/*
 * Drives the controls the way a player would, with taps and typing from UITestDriver, and checks
 * their values, labels and callbacks. Text inputs come first, then toggles, a slider, a popup
 * list, the TestParam instance and anchors. Controls that are tapped need a box collider, and
 * positions are in the scene's units with the origin at the screen centre. Callbacks capture
 * locals by reference and read the static current pointer, which names the control being reported.
 */
#include "uikit/ui_input.h"

#include <vector>

#include "engine/box_collider.h"
#include "uikit/test_param.h"
#include "uikit/ui_anchor.h"
#include "uikit/ui_popup_list.h"
#include "uikit/ui_progress_bar.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_test_driver.h"
#include "uikit/ui_texture.h"
#include "uikit/ui_toggle.h"
#include "uikit/uikit_test_support.h"

namespace uikit {
namespace {

class UIControlsTest : public UIScene {
 protected:
  // The default text is set explicitly because Awake can run inside AddComponent, before the label
  // is assigned. It would then find no label, mark the default as taken and leave it empty.
  UIInput* MakeInput(const char* defaultText) {
    engine::GameObject* go = Child("Input");
    auto* label = Child("Label", go)->AddComponent<UILabel>();
    label->set_text(defaultText);
    auto* input = go->AddComponent<UIInput>();
    input->label = label;
    input->set_defaultText(defaultText);
    return input;
  }
};

struct TypingCase {
  const char* name;
  UIInput::Validation validation;
  int limit;
  const char* typed;
  const char* value;
};

class Typing : public UIControlsTest, public ::testing::WithParamInterface<TypingCase> {};

// Starts from an empty value, so the result is just what the rule and the limit let through.
TEST_P(Typing, ValidationAndLimitFilterWhatIsTyped) {
  const TypingCase& c = GetParam();
  UIInput* input = MakeInput("");
  input->validation = c.validation;
  input->characterLimit = c.limit;
  UITestDriver::Type(input, c.typed);
  EXPECT_EQ(input->value(), c.value);
}

// The emoji takes two UTF-16 units. With a limit of 3, "a" and the emoji fill it; with a limit of
// 2 the emoji is skipped whole and "b" still fits. The literals are split after \x80 because a hex
// escape would otherwise swallow the following b and c as further digits. In the name case the
// second space is refused, since the text already ends in one.
INSTANTIATE_TEST_SUITE_P(
    Cases, Typing,
    ::testing::Values(TypingCase{"plain", UIInput::Validation::None, 0, "Hello, world", "Hello, world"},
                      TypingCase{"limit_in_utf16_units", UIInput::Validation::None, 3,
                                 "a\xF0\x9F\x98\x80" "bc", "a\xF0\x9F\x98\x80"},
                      TypingCase{"limit_keeps_pairs_whole", UIInput::Validation::None, 2,
                                 "a\xF0\x9F\x98\x80" "b", "ab"},
                      TypingCase{"integer", UIInput::Validation::Integer, 0, "-12a3-4", "-1234"},
                      TypingCase{"float", UIInput::Validation::Float, 0, "1.2.3", "1.23"},
                      TypingCase{"alphanumeric", UIInput::Validation::Alphanumeric, 0, "ab_1 2!", "ab12"},
                      TypingCase{"username", UIInput::Validation::Username, 0, "Joe_99", "joe99"},
                      TypingCase{"name", UIInput::Validation::Name, 0, "jOHN  smith", "John Smith"},
                      TypingCase{"filename", UIInput::Validation::Filename, 0, "a/b:c.txt", "abc.txt"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIControlsTest, SetValueCutsToTheLimitBetweenCharacters) {
  UIInput* input = MakeInput("");
  input->characterLimit = 3;
  // "ab" is two units and the emoji would make four, so the cut falls before it. The "c" is not
  // pulled forward, as it would be when typed.
  input->set_value("ab\xF0\x9F\x98\x80" "c");
  EXPECT_EQ(input->value(), "ab");
  // Changing the limit does not bring back what was cut, so the text is set again.
  input->characterLimit = 0;
  input->set_value("ab\xF0\x9F\x98\x80" "c");
  EXPECT_EQ(input->value(), "ab\xF0\x9F\x98\x80" "c");
}

TEST_F(UIControlsTest, OnValidateCanRefuseOrReplaceCharacters) {
  UIInput* input = MakeInput("");
  input->onValidate = [](const std::string&, int pos, char32_t ch) -> char32_t {
    if (ch == '%' || ch == '/') return 0;
    // The position counts accepted characters: the refused '%' and '/' do not move it, so "d"
    // arrives at 3 and "e" at 4.
    return pos >= 4 ? 0 : ch;
  };
  UITestDriver::Type(input, "a%b/cdef");
  EXPECT_EQ(input->value(), "abcd");
}

TEST_F(UIControlsTest, ChangeAndSubmitCallbacks) {
  UIInput* input = MakeInput("");
  std::vector<std::string> seen;
  EventDelegate::Add(input->onChange, [&] { seen.push_back("change:" + UIInput::current->value()); });
  EventDelegate::Add(input->onSubmit, [&] { seen.push_back("submit:" + UIInput::current->value()); });
  // Both letters arrive in one Insert, hence a single change; the last argument asks for a submit.
  UITestDriver::Type(input, "ab", true);
  input->set_value("ab");  // unchanged: no callback
  EXPECT_EQ(seen, (std::vector<std::string>{"change:ab", "submit:ab"}));
  seen.clear();
  // The return key stores "abc" and then submits. The final store at the end of Insert finds the
  // same value and stays silent, so two entries are expected.
  input->Insert("c\n");  // the return key submits
  EXPECT_EQ(seen, (std::vector<std::string>{"change:abc", "submit:abc"}));
  input->DeleteBackward();
  EXPECT_EQ(input->value(), "ab");
}

TEST_F(UIControlsTest, LabelShowsDefaultTextWhileEmpty) {
  UIInput* input = MakeInput("Enter a name");
  EXPECT_EQ(input->label->text(), "Enter a name");
  // Selecting empties the label although the value is still empty, so typing does not start behind
  // the default text.
  input->set_isSelected(true);
  EXPECT_EQ(input->label->text(), "");
  UITestDriver::Type(input, "Kai");
  EXPECT_EQ(input->label->text(), "Kai");
  input->set_value("");
  // The default text shows only without focus, so this also proves that typing through the driver
  // left the input unselected.
  EXPECT_EQ(input->label->text(), "Enter a name");
  input->inputType = UIInput::InputType::Password;
  // Assigning inputType redraws nothing by itself; the new value is what refreshes the label.
  input->set_value("secret");
  EXPECT_EQ(input->label->text(), "******");
}

TEST_F(UIControlsTest, TappingAnInputSelectsIt) {
  UIInput* input = MakeInput("");
  // The tap finds the input through this collider, which spans 100 to each side and 20 up and
  // down. The later tap at (300, 400) is well outside.
  input->gameObject()->AddComponent<engine::BoxCollider>()->size = {200, 40, 0};
  UITestDriver::Tap(input->gameObject());
  EXPECT_TRUE(input->isSelected());
  EXPECT_EQ(UIInput::selection, input);
  UITestDriver::TapAt(Screen(300, 400));
  EXPECT_FALSE(input->isSelected());  // a tap on empty space takes the focus away
}

TEST_F(UIControlsTest, TogglesInAGroupExcludeEachOther) {
  std::vector<UIToggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* go = Child("Tab" + std::to_string(i));
    // Colliders 100 wide at steps of 100 touch without overlapping.
    go->transform()->set_localPosition({i * 100.0f, 0, 0});
    go->AddComponent<engine::BoxCollider>()->size = {100, 50, 0};
    auto* t = go->AddComponent<UIToggle>();
    t->group = 1;
    toggles.push_back(t);
  }
  int changes = 0;
  EventDelegate::Add(toggles[1]->onChange, [&] { ++changes; });
  UITestDriver::Tap(toggles[0]->gameObject());
  UITestDriver::Tap(toggles[1]->gameObject());
  EXPECT_FALSE(toggles[0]->value());
  EXPECT_TRUE(toggles[1]->value());
  EXPECT_EQ(UIToggle::GetActiveToggle(1), toggles[1]);
  UITestDriver::Tap(toggles[1]->gameObject());  // a group keeps one on
  EXPECT_TRUE(toggles[1]->value());
  // Only the tap that turned the second toggle on counts; tapping it again changed nothing.
  EXPECT_EQ(changes, 1);
}

TEST_F(UIControlsTest, SliderTakesItsValueFromTheTouch) {
  engine::GameObject* go = Child("Volume");
  auto* bg = go->AddComponent<UITexture>();
  bg->SetDimensions(200, 20);
  go->AddComponent<engine::BoxCollider>()->size = {200, 20, 0};
  auto* fg = Child("Fill", go)->AddComponent<UISprite>();
  fg->set_type(UISprite::Type::Filled);
  fg->set_fillDirection(UISprite::FillDirection::Horizontal);
  auto* slider = go->AddComponent<UISlider>();
  slider->backgroundWidget = bg;
  slider->foregroundWidget = fg;
  // Outside the slider's range of 0 to 1, so a callback that never ran cannot pass for a value.
  float seen = -1;
  EventDelegate::Add(slider->onChange, [&] { seen = UIProgressBar::current->value(); });
  // The background spans -100 to 100, so a tap at 50 gives (50 + 100) / 200 = 0.75.
  UITestDriver::TapAt(Screen(50, 0));  // three quarters along
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  EXPECT_FLOAT_EQ(seen, 0.75f);
  EXPECT_FLOAT_EQ(fg->fillAmount(), 0.75f);
  // Five steps leave the values 0, 0.25, 0.5, 0.75 and 1, and 0.3 lies nearest to 0.25.
  slider->numberOfSteps = 5;
  slider->set_value(0.3f);
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(UIControlsTest, PopupListSelectsItems) {
  auto* popup = Child("Popup")->AddComponent<UIPopupList>();
  popup->items = {"Easy", "Normal", "Hard"};
  popup->textLabel = Child("Text")->AddComponent<UILabel>();
  int changes = 0;
  EventDelegate::Add(popup->onChange, [&] { ++changes; });
  popup->OnClick();
  EXPECT_TRUE(popup->isOpen());
  EXPECT_TRUE(popup->Select(2));
  EXPECT_FALSE(popup->isOpen());
  EXPECT_EQ(popup->value(), "Hard");
  EXPECT_EQ(popup->selectedIndex(), 2);
  EXPECT_EQ(popup->textLabel->text(), "Hard");
  // Three items end at index 2, so 3 is refused.
  EXPECT_FALSE(popup->Select(3));
  // With false as the second argument the value is set without a notification, and the count stays
  // at 1.
  popup->Set("Easy", false);
  EXPECT_EQ(changes, 1);
}

TEST_F(UIControlsTest, TestParamHoldsTheTimingDefaultsAndTheLastAwakeWins) {
  // Relies on no TestParam being left over from an earlier test.
  EXPECT_EQ(TestParam::Instance(), nullptr);
  auto* first = engine::GameObject::Create("TestParam")->AddComponent<TestParam>();
  EXPECT_EQ(TestParam::Instance(), first);
  EXPECT_FLOAT_EQ(first->enter_scene, 0.5f);
  EXPECT_FLOAT_EQ(first->toast_distance, 10.0f);
  EXPECT_EQ(first->toast_count, 3);
  EXPECT_FLOAT_EQ(first->toast_stay_m, 3.0f);
  EXPECT_FLOAT_EQ(first->mask_open_fade, 0.4f);
  EXPECT_FLOAT_EQ(first->loading_close_fade, 0.6f);
  auto* inactive = engine::GameObject::Create("Later");
  // Deactivated before the component is added, which holds back its Awake until the object is
  // activated.
  inactive->SetActive(false);
  auto* second = inactive->AddComponent<TestParam>();
  EXPECT_EQ(TestParam::Instance(), first);  // not awake yet
  inactive->SetActive(true);
  EXPECT_EQ(TestParam::Instance(), second);
  engine::Object::DestroyImmediate(inactive);
  // Destroying the latest instance leaves none: the first one is still there but does not take
  // over again.
  EXPECT_EQ(TestParam::Instance(), nullptr);
}

TEST_F(UIControlsTest, AnchorPlacesAtTheScreenCorner) {
  engine::GameObject* go = Child("Corner");
  auto* anchor = go->AddComponent<UIAnchor>();
  anchor->side = UIAnchor::Side::TopRight;
  anchor->pixelOffset = {-10, -20};
  anchor->Apply();
  // Compared in the root's local units. The corner is at (320, 480), and the offset of (-10, -20)
  // gives (310, 460).
  Vector3 p = root->transform()->InverseTransformPoint(go->transform()->position());
  EXPECT_NEAR(p.x, 310, 1e-2);
  EXPECT_NEAR(p.y, 460, 1e-2);
  EXPECT_FALSE(anchor->enabled());  // once only
  // Disabling itself does not take the anchor off the list; destroying its object does.
  EXPECT_EQ(UIAnchor::list(), std::vector<UIAnchor*>{anchor});
  engine::Object::DestroyImmediate(go);
  EXPECT_TRUE(UIAnchor::list().empty());
}

TEST_F(UIControlsTest, AnchorToAWidgetSide) {
  auto* bg = Child("bg")->AddComponent<UITexture>();
  bg->SetDimensions(200, 100);
  engine::GameObject* go = Child("Badge");
  auto* anchor = go->AddComponent<UIAnchor>();
  anchor->container = bg->gameObject();
  anchor->side = UIAnchor::Side::Left;
  anchor->relativeOffset = {0.25f, 0};
  anchor->Apply();
  // The relative offset is a fraction of the container's size: the left edge at -100 plus 0.25 *
  // 200 gives -50.
  EXPECT_NEAR(go->transform()->localPosition().x, -50, 1e-3);
  EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-3);
}

}  // namespace
}  // namespace uikit
