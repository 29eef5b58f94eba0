#pragma once
// Buttons of one named group that exclude each other: a click checks the
// clicked one and unchecks the rest, each showing one object when checked
// and another when not. Setting isChecked from code touches only that button.
#include <map>
#include <string>
#include <vector>

#include "engine/behaviour.h"

class UIRadioButton : public engine::Behaviour {
 public:
  UIRadioButton();
  UIRadioButton(const UIRadioButton&) = default;

  // Every started button, by group.
  static std::map<std::string, std::vector<engine::Ref<UIRadioButton>>>& checkButtons();

  std::string id;
  std::string group;
  engine::Ref<engine::GameObject> backgroundOn;
  engine::Ref<engine::GameObject> backgroundOff;

  bool isChecked() const { return _isChecked; }
  void set_isChecked(bool checked);
  void OnClick();

  // The editor's initial state, applied at start.
  bool _isChecked = false;

  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(backgroundOn);
    v.Visit(backgroundOff);
  }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

// A tab's radio button that shows when it is the chosen one: a lit "tab_select" plate of w x h
// over the tab's own picture, at `depth` (between the tab's picture and its caption), shown
// while checked.
UIRadioButton* ChosenTab(engine::GameObject* tab, int w, int h, int depth);
