/*
 * Checks the exclusive click, the direct setter, the tab plate and the removal of destroyed
 * buttons. The tests create buttons, step one frame so that Start enters them in the static group
 * table, and only then click or set them.
 */
#include "widgets/controls/ui_radio_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "uikit/ui_sprite.h"
#include "uikit/uikit_test_support.h"

namespace {

class RadioButtonTest : public uikit::UIScene {
 protected:
  // The table is static and outlives each scene, so entries left here would show up in the next
  // test's groups.
  ~RadioButtonTest() override { UIRadioButton::checkButtons().clear(); }
  UIRadioButton* Radio(const std::string& name, const std::string& group, bool checked = false) {
    auto* go = Child(name);
    auto* r = go->AddComponent<UIRadioButton>();
    r->group = group;
    r->backgroundOn = Child("on", go);
    r->backgroundOff = Child("off", go);
    // Written to the field, not through the setter, so that the backgrounds change only when Start
    // applies it.
    r->_isChecked = checked;
    return r;
  }
  static bool Shows(UIRadioButton* r) { return r->backgroundOn->activeSelf() && !r->backgroundOff->activeSelf(); }
};

TEST_F(RadioButtonTest, AClickChecksOnlyItsOwnGroup) {
  UIRadioButton* a1 = Radio("a1", "tabs", true);
  UIRadioButton* a2 = Radio("a2", "tabs");
  UIRadioButton* a3 = Radio("a3", "tabs");
  UIRadioButton* b1 = Radio("b1", "sort", true);
  player.StepFrame(0.1f);
  EXPECT_TRUE(Shows(a1));
  EXPECT_FALSE(a2->backgroundOn->activeSelf());
  // Sent by name, which also covers the registration made in the constructor.
  a2->gameObject()->SendMessage("OnClick");
  EXPECT_EQ((std::vector<bool>{a1->isChecked(), a2->isChecked(), a3->isChecked()}),
            (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(Shows(a2));
  EXPECT_TRUE(b1->isChecked()) << "another group is left alone";
}

// A chosen tab shows a lit plate over its picture, under its caption; the others none.
TEST_F(RadioButtonTest, AChosenTabShowsItsLitPlate) {
  UIRadioButton* tabs[] = {ChosenTab(Child("t1"), 140, 56, 5), ChosenTab(Child("t2"), 140, 56, 5)};
  // Set after the component is added but before the frame that starts it, which is early enough
  // for the table.
  for (UIRadioButton* t : tabs) t->group = "shop";
  tabs[0]->_isChecked = true;
  player.StepFrame(0.1f);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(tabs[i]->backgroundOn);
    EXPECT_EQ(tabs[i]->backgroundOn->activeSelf(), i == 0) << i;
    const auto* plate = tabs[i]->backgroundOn->GetComponent<uikit::UISprite>();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->spriteName(), "tab_select");
    EXPECT_EQ(plate->depth(), 5);
  }
  tabs[1]->gameObject()->SendMessage("OnClick");
  EXPECT_FALSE(tabs[0]->backgroundOn->activeSelf());
  EXPECT_TRUE(tabs[1]->backgroundOn->activeSelf());
}

TEST_F(RadioButtonTest, SettingFromCodeTouchesOneButton) {
  UIRadioButton* a1 = Radio("a1", "tabs", true);
  UIRadioButton* a2 = Radio("a2", "tabs");
  player.StepFrame(0.1f);
  // The setter never reads the group table, so a1 stays checked beside a2.
  a2->set_isChecked(true);
  EXPECT_TRUE(a1->isChecked());
  EXPECT_TRUE(a2->isChecked());
}

TEST_F(RadioButtonTest, ADestroyedButtonLeavesItsGroup) {
  UIRadioButton* a1 = Radio("a1", "tabs", true);
  UIRadioButton* a2 = Radio("a2", "tabs");
  player.StepFrame(0.1f);
  engine::Object::Destroy(a1->gameObject());
  // One more frame lets the destruction take effect before the list is counted; of two entries one
  // must remain.
  player.StepFrame(0.1f);
  ASSERT_EQ(UIRadioButton::checkButtons()["tabs"].size(), 1u);
  a2->OnClick();
  EXPECT_TRUE(a2->isChecked());
}

}  // namespace
