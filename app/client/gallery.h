#pragma once
// The gallery: every screen the client registers (`panels/...`) that no road reaches,
// opened one after another in a run that logs in once, each with the bundle its opener
// gives it, pictured once it settles and judged by the looks the roads apply, then
// closed before the next. A screen registered later joins by itself; one the gallery
// cannot open as a popup is left out by name with its reason.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "bundle/bundle.h"

namespace client {

// Why a registered screen is no popup the gallery can open.
enum class GalleryLeftOutKind {
  Part,     // no panel of its own: a part of another screen, or of none
  Page,     // a page the player changes to or a popup builds in, never opened over the town
  Overlay,  // shown by a manager on a canvas of its own (an alert, a banner, the toast)
};

struct GalleryLeftOut {
  const char* path;
  GalleryLeftOutKind kind;
  const char* why;
  // A page no scene change reaches: the screen it is built into.
  const char* builtIn = nullptr;
};

// The registered screens the gallery never opens, each with its reason.
const std::vector<GalleryLeftOut>& GalleryLeftOutScreens();

// What makes `out` no true entry of that list (empty when it is one): a part that is a popup,
// a page that is neither one the game changes to nor built into a registered screen, an
// overlay none of the alert, toast or broadcast managers shows. So a popup left out under any
// reason is found.
std::string GalleryLeftOutFault(const GalleryLeftOut& out);

// The screens start-up registers under "panels/", less those `reached` (the roads' own) and
// those left out, in path order. The registry is made again from start-up's registrations
// alone: what a test registered of its own and left behind is gone.
std::vector<std::string> GalleryScreens(const std::set<std::string>& reached);

// The popups the gallery's login opens by itself, by the player's way (its server's role
// holds promotions), and the steps after the login that picture and close them.
const std::vector<std::string>& GalleryLoginPopups();
std::string GalleryLoginSteps();

// How long a screen may take to come to rest once open: the longest a shipped one plays in
// (a story's talk, about 2 s) with room to spare. One still moving then fails the road.
inline constexpr float kGallerySettleSeconds = 10;

// The steps after a login that open each of `screens` in turn: opened, waited for,
// waited for until it has come to rest (the looks judge it, the snapshots picture it, under a
// mark named after it), then every popup closed.
std::string GallerySteps(const std::vector<std::string>& screens);

// What the screen's opener hands it, made from the shipped tables and the role in play
// (an empty one for a screen opened without one). The road's `open` step gives it.
// The bundle tells the gallery each key the screen reads or asks after that it lacks (or reads
// as another type than it holds), and the gallery logs it as an error, but for the screen's
// optional keys.
BundlePtr GalleryBundle(const std::string& path);
bool GalleryHasBundle(const std::string& path);

// A key a screen asks after and does without, as its opener may leave it out: no gap in the
// bundle the gallery gives it.
struct GalleryOptionalKey {
  std::string_view path;
  std::string_view key;
  const char* why;
};
const std::vector<GalleryOptionalKey>& GalleryOptionalKeys();

}  // namespace client
