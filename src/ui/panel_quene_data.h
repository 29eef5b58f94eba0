#pragma once
// One delayed UI action of the panel manager's queue.
#include <string>

#include "bundle/bundle.h"

enum class ActionType {
  ChangePanel = 0,
  ShowPopup,
  ClosePopup,
  ClosePopupByPath,
  CloseAllPopups,
  ShowToast,
  ShowAlert,
  CloseAlert,
  ShowBroadcast,
  PanelVisible,
  PopupVisible,
  HideAllPopups,
  ShowAllHidenPopups,
  CloseScreenDone,
  OpenScreenDone,
};

class PanelQueneData {
 public:
  PanelQueneData(ActionType type, std::string path, BundlePtr bundle, float delay, float createdTime)
      : _actionType(type), _path(std::move(path)), _bundle(std::move(bundle)), _delay(delay), _createdTime(createdTime) {}

  // Counts the delay down; whether it is used up.
  bool tick(float delta) {
    _delay -= delta;
    return _delay <= 0;
  }

  ActionType _actionType;
  int _id = -1;
  std::string _path;
  BundlePtr _bundle;
  float _delay;
  float _createdTime;
};
