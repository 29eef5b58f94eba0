#pragma once
// What the gain popup takes, typed, and the one place that turns it into the
// popup's bundle and opens the popup. Every route that opens the popup (the
// player state, the handlers, the screens) hands over one of these.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bundle/bundle.h"
#include "engine/math.h"
#include "drop/module_drop.pb.h"
#include "props/module_props.pb.h"

struct GainPropsRequest {
  static constexpr const char* kPath = "panels/GainPropPopup";
  // Where the lines stand when no offset is given.
  enum class Adapter { Top = 0, Center = 1, Bottom = 2 };

  // Each field has its own empty start, so a request names only what it gives ({.props = ...}).
  std::vector<module_props::PBPropsInfo> props{};
  // Run as the popup closes.
  std::function<void()> callback{};
  std::optional<Adapter> adapter{};
  // The lines' place, instead of the adapter's.
  std::optional<engine::Vector3> offset{};
  std::optional<std::string> title{};
  std::optional<std::string> bottomLabel{};

  // The items of a list (a repeated field, a vector).
  template <class List>
  static GainPropsRequest Of(const List& list) {
    GainPropsRequest request;
    request.props.assign(list.begin(), list.end());
    return request;
  }

  // "props" always; the other keys only when given.
  BundlePtr ToBundle() const;

  // Opens the gain popup with this request through `ui`, whatever shows popups where the
  // caller stands (the panel manager, the handlers' or the player state's services).
  template <class Ui>
  void ShowOn(Ui& ui) const {
    ui.ShowPopup(kPath, ToBundle());
  }
  // The same after `delay` seconds.
  template <class Ui>
  void ShowOn(Ui& ui, float delay) const {
    ui.ShowPopupDelayed(kPath, ToBundle(), delay);
  }
};

// What a hero award hands its popup ("panels/partner/AwardHeroPopup"), the gain popup's
// counterpart for heroes: the heroes as the drop names them, and what they became (`real`,
// when given).
BundlePtr HeroAwardBundle(const module_drop::PBDropList& list, const module_drop::PBDropList* real);
