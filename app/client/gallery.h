#pragma once
// The gallery: every screen the client registers (`panels/...`) that no road reaches,
// opened one after another in a run that logs in once, each with the bundle its opener
// gives it, pictured once it settles and judged by the looks the roads apply, then
// closed before the next. A screen registered later joins by itself; one the gallery
// cannot open as a popup is left out by name with its reason.
#include <set>
#include <string>
#include <vector>

#include "bundle/bundle.h"

namespace client {

struct GalleryLeftOut {
  const char* path;
  const char* why;
};

// The registered screens the gallery never opens, each with its reason.
const std::vector<GalleryLeftOut>& GalleryLeftOutScreens();

// The registered screens under "panels/", less those `reached` (the roads' own) and
// those left out, in path order. The screens must be registered (start-up's services).
std::vector<std::string> GalleryScreens(const std::set<std::string>& reached);

// The popups the gallery's login opens by itself, by the player's way (its server's role
// holds promotions), and the steps after the login that picture and close them.
const std::vector<std::string>& GalleryLoginPopups();
std::string GalleryLoginSteps();

// The steps after a login that open each of `screens` in turn: opened, waited for,
// let settle (the looks judge it, the snapshots picture it, under a mark named after it), then
// every popup closed.
std::string GallerySteps(const std::vector<std::string>& screens);

// What the screen's opener hands it, made from the shipped tables and the role in play
// (null for a screen opened without one). The road's `open` step gives it.
BundlePtr GalleryBundle(const std::string& path);

}  // namespace client
