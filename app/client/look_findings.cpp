/*
 * Turns the raw results of a run's looks into the lines that are reported, leaving out what the
 * screens show on purpose. FindingsOf goes through the outcome's lists one after another and asks
 * a by-design question of the kinds that have a table; a yes only raises a count, a no adds a
 * line, and DescribeFindings makes the printed text from both. Sprites, pictures and widgets are
 * looked up exactly as given, while drawn-over, past-room and out-of-place findings first have
 * their numbers folded to "#" and "UIRoot/" dropped. Nothing is kept between calls, so excusing
 * another finding means adding a table entry in the form its comparison expects.
 */
#include "look_findings.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <iterator>
#include <map>

namespace client {
namespace {

// Sprites a road may show without a picture, each with the reason.
const std::map<std::string, std::string> kSpritesWithoutArt = {
    {"(none in Frag)", "the fragment puzzle's piece template stays shown under the stage information, naming no piece"},
};

// Pictures a road may ask for that ship no file (their widgets stay blank), each with the reason.
const std::map<std::string, std::string> kPicturesWithoutArt = {
    {"textures/item/", "an item the table gives no large picture names the folder alone; its details show none"},
};

// Widgets a road may show without a picture, by their paths, each with the reason.
const std::map<std::string, std::string> kWidgetsWithoutArt = {
    {"UIRoot/PopupCanvas/XinjiPopup(Clone)/Body/Slots/Slot3/Icon", "a charm place the hero has filled no charm into shows none"},
    {"UIRoot/PopupCanvas/XinjiPopup(Clone)/Body/Slots/Slot4/Icon", "a charm place the hero has filled no charm into shows none"},
    {"UIRoot/PopupCanvas/HeroTeamPopup(Clone)/Center/Body/TabArea/TpXinji(Clone)/Panel/Icons/Icon3/tex", "a charm place the hero has filled no charm into shows none"},
    {"UIRoot/PopupCanvas/HeroTeamPopup(Clone)/Center/Body/TabArea/TpXinji(Clone)/Panel/Icons/Icon4/tex", "a charm place the hero has filled no charm into shows none"},
    {"UIRoot/PopupCanvas/HeroTeamPopup(Clone)/Center/Body/TabArea/TpXinji(Clone)/List/Content/Xinji3/Icon", "a charm place the hero has filled no charm into shows none"},
    {"UIRoot/PopupCanvas/EquipDetailPopup(Clone)/Strip/Root/Part4/ItemCardS(Clone)/Bg",
     "an empty equipment place shows its add mark; its card holds no item"},
    {"UIRoot/PopupCanvas/EquipDetailPopup(Clone)/Strip/Root/Part4/ItemCardS(Clone)/Frame",
     "an empty equipment place shows its add mark; its card holds no item"},
    {"UIRoot/ContentCanvas/GuildPanel(Clone)/OverviewPage/Heads/ManagerHead(Clone)/Face",
     "a manager place nobody holds shows no face"},
    {"UIRoot/PopupCanvas/SevenDayPopup(Clone)/Content/Talk/Back",
     "the guide's bubble carries her words on its sprite: no picture is asked for behind them"},
};

// Pictures meant to lie over what their screen drew before them, each with what it may cover,
// by their paths under the root (a run of digits stands for any number; a covered path
// ending in "/" stands for all under it), and the reason.
struct GroundOverContent {
  // Compared whole with the folded ground of a finding, so it is written without "UIRoot/" and
  // with "#" for each number; an entry holding a literal digit could never match.
  const char* ground;
  // The last character picks the kind of match: ".../Board/" allows ".../Board/Cost" but not
  // ".../Board" itself, while ".../Add" allows that one path and nothing below it.
  const char* covered;
  // No code reads the reason, so changing it alters no answer; it is what tells whether the entry
  // still holds when a screen changes.
  const char* why;
};
// One matching entry is enough, so the order is free and a ground may stand in several entries, as
// the red packet does for the channels and for the popup's centre. Each entry allows just its own
// pair: the same ground over anything else is still reported.
const GroundOverContent kGroundsOverContent[] = {
    {"PopupCanvas/ChatPopup(Clone)/Center/RedPacket(Clone)", "PopupCanvas/ChatPopup(Clone)/Channels/",
     "a red packet opened lies over the channel it was sent in until it is closed"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Role/Marker",
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/",
     "the player's piece stands on the square it reached"},
    {"PopupCanvas/GateMapPopup(Clone)/Map/StageRoot/StageDragRoot/GatePage#/AreaItem#/Node/SmallIconGo",
     "PopupCanvas/GateMapPopup(Clone)/Map/StageRoot/StageDragRoot/",
     "the path's dots run under the stages they join"},
    {"PopupCanvas/GateMapPopup(Clone)/Map/StageRoot/StageDragRoot/GatePage#/AreaItem#/Node/BigIconGo/HeroCardS(Clone)/Bg",
     "PopupCanvas/GateMapPopup(Clone)/Map/StageRoot/StageDragRoot/",
     "the path's dots run under the stages they join"},
    {"AlertCanvas/LogView/Ground",
     "AlertCanvas/DebugConsole/",
     "the console's log view is a window of its own, opened over the console"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Anchor#/Square#/Got",
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Anchor#/Square#/",
     "a square whose gift was taken is marked over it"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Detail/Talk/Window/Frame",
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/",
     "the hero's talk is a dialog over the board, behind its own mask"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveYXLantern(Clone)/Poem/Paper",
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveYXLantern(Clone)/Top/Content/",
     "the poem's scroll opens over the lanterns as a sheet of its own"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/AwardSignInGift(Clone)/List/Cells/Day#/Mask",
     "PopupCanvas/AwardPopup(Clone)/Pages/AwardSignInGift(Clone)/List/Cells/Day#/",
     "a claimed day's mark lies over its gift"},
    {"PopupCanvas/ChatPopup(Clone)/Center/RedPacket(Clone)",
     "PopupCanvas/ChatPopup(Clone)/Center/",
     "the red packet swoops in from eight times its size over the chat for a third of a second, then rests over the messages to be grabbed"},
    {"PopupCanvas/ShopPopup(Clone)/Pages/NormalPage/Body/Content/ShopItem(Clone)/SoldOut",
     "PopupCanvas/ShopPopup(Clone)/Pages/NormalPage/Body/Content/ShopItem(Clone)/",
     "a sold-out cell's mark lies over the whole cell"},
    {"ContentCanvas/SmithyPanel(Clone)/PartLeft/Slot#/HeroCardS(Clone)/Bg",
     "ContentCanvas/SmithyPanel(Clone)/PartLeft/Slot#/Add",
     "a card placed in a furnace slot covers the slot's add sign, which the slot never hides"},
    {"ContentCanvas/SmithyPanel(Clone)/PartRight/Slot#/HeroCardS(Clone)/Bg",
     "ContentCanvas/SmithyPanel(Clone)/PartRight/Slot#/Add",
     "a card placed in a furnace slot covers the slot's add sign, which the slot never hides"},
    {"PopupCanvas/ChangeFacePopup(Clone)/OwnPhoto/Card/HeroCardS(Clone)/Bg",
     "PopupCanvas/ChangeFacePopup(Clone)/OwnPhoto/Add",
     "the new photo's card covers the add sign from the version's reply until the download's reply hides the sign"},
    {"PopupCanvas/ChangeFacePopup(Clone)/OwnPhoto/Card/HeroCardS(Clone)/Frame",
     "PopupCanvas/ChangeFacePopup(Clone)/OwnPhoto/Add",
     "the new photo's card covers the add sign from the version's reply until the download's reply hides the sign"},
};

// A finding a screen shows on purpose, as its check gives it (by paths under the root, a run of
// digits standing for any number), with the reason.
struct ByDesign {
  // Both paths and the word between them ("past", "across", "outside") form one string that is
  // compared whole. There is no "/" rule here, so a label crossing a second ground needs a second
  // entry, as the squares' Text has one for Role and one for the talk's Frame.
  const char* found;
  const char* why;
};

// Labels a screen prints past their room on purpose ("label past room").
const ByDesign kLabelsPastRoom[] = {
    {"AlertCanvas/LogView/Entry# past AlertCanvas/LogView/Ground",
     "the console's log runs on past the screen's foot, its last line cut there; a drag brings the later lines up"},
    {"PopupCanvas/ChatPopup(Clone)/Tabs/TabGuild/Label across PopupCanvas/ChatPopup(Clone)/Center/RedPacket(Clone)",
     "the red packet swoops in from eight times its size over the chat, then rests over it to be grabbed"},
    {"PopupCanvas/ChatPopup(Clone)/Tabs/TabPublic/Label across PopupCanvas/ChatPopup(Clone)/Center/RedPacket(Clone)",
     "the red packet swoops in from eight times its size over the chat, then rests over it to be grabbed"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Anchor#/Square#/Text across "
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Role",
     "the player's piece stands on the square it reached"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Anchor#/Square#/Num/Text across "
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Role",
     "the player's piece stands on the square it reached"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Anchor#/Square#/Text across "
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Detail/Talk/Window/Frame",
     "the hero's talk is a dialog over the board, behind its own mask"},
    {"PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Board/Cost across "
     "PopupCanvas/AwardPopup(Clone)/Pages/ActiveFairTemple(Clone)/Detail/Talk/Window/Award/Icon(Clone)/Number",
     "the hero's talk is a dialog over the board, behind its own mask"},
    {"PopupCanvas/StoryComicPopup(Clone)/Page/Cell#/Node(Clone)/Name/Label across "
     "PopupCanvas/StoryComicPopup(Clone)/Share(Clone)/_buttonRoot/_itemRoot/share_#/_itemIcon",
     "the share strip opens over the comic's page"},
    {"PopupCanvas/StoryComicPopup(Clone)/Share(Clone)/_buttonRoot/_itemRoot/share_#/_shareItemName across "
     "PopupCanvas/StoryComicPopup(Clone)/Page/Cell#/Bkg",
     "the share strip opens over the comic's page"},
};

// Widgets a screen shows out of their place on purpose (frame_room.h's line).
const ByDesign kOutOfPlaceByDesign[] = {
    {"PopupCanvas/ShareShowPopup(Clone)/_btnCancel outside PopupCanvas/ShareShowPopup(Clone)/_tex",
     "the share preview shows the picture to share, its buttons below it on the screen's dim ground"},
    {"PopupCanvas/ShareShowPopup(Clone)/_btnCancel/Label outside PopupCanvas/ShareShowPopup(Clone)/_tex",
     "the share preview shows the picture to share, its buttons below it on the screen's dim ground"},
    {"PopupCanvas/ShareShowPopup(Clone)/_btnShare outside PopupCanvas/ShareShowPopup(Clone)/_tex",
     "the share preview shows the picture to share, its buttons below it on the screen's dim ground"},
    {"PopupCanvas/ShareShowPopup(Clone)/_btnShare/Label outside PopupCanvas/ShareShowPopup(Clone)/_tex",
     "the share preview shows the picture to share, its buttons below it on the screen's dim ground"},
};

// A path with each run of digits as "#".
std::string AnyNumber(const std::string& path) {
  // "Slot12/Icon3" becomes "Slot#/Icon#": a run gives one "#" however long it is, so 3 and 12 read
  // alike. Which number it was is lost, so two numbers in one finding need not agree to match an
  // entry.
  std::string out;
  for (size_t i = 0; i < path.size(); ++i) {
    // The cast matters for names with bytes outside ASCII: isdigit is undefined for a negative
    // char other than EOF.
    if (!std::isdigit(static_cast<unsigned char>(path[i]))) {
      out += path[i];
      continue;
    }
    // The inner loop stops on the run's last digit, and the outer loop's own step then moves past
    // it.
    out += '#';
    while (i + 1 < path.size() && std::isdigit(static_cast<unsigned char>(path[i + 1]))) ++i;
  }
  return out;
}

// "widget under ground", as the check gives it, drawn over as the table allows.
bool DrawnOverByDesignIn(const std::string& covered) {
  // The first " under " splits the finding: the covered widget stands before it, the ground drawn
  // over it after.
  const size_t under = covered.find(" under ");
  // Text without the separator names no pair, so it is not excused and will be reported.
  if (under == std::string::npos) return false;
  const std::string root = "UIRoot/";
  // Takes the root off only where the path begins with it, then folds the numbers; a path given
  // without the root passes through and can match as well.
  auto below = [&root](const std::string& path) {
    return AnyNumber(path.rfind(root, 0) == 0 ? path.substr(root.size()) : path);
  };
  // 7 is the length of " under ", spaces included. For example
  // "UIRoot/ContentCanvas/SmithyPanel(Clone)/PartLeft/Slot2/Add under ..." gives the widget
  // "ContentCanvas/SmithyPanel(Clone)/PartLeft/Slot#/Add".
  const std::string widget = below(covered.substr(0, under)), ground = below(covered.substr(under + 7));
  return std::any_of(std::begin(kGroundsOverContent), std::end(kGroundsOverContent), [&](const GroundOverContent& g) {
    const std::string may = g.covered;
    // The ground must be equal in full, so a child or parent of a listed ground is not excused;
    // only the covered side can match by prefix.
    return ground == g.ground && (may.ends_with('/') ? widget.rfind(may, 0) == 0 : widget == may);
  });
}

// A finding as the check gives it, shown so as `table` allows.
template <size_t N>
bool ListedIn(const ByDesign (&table)[N], const std::string& found) {
  // The table comes in as a reference to an array, so its length N is deduced and tables of
  // different sizes share this one function.
  const std::string root = "UIRoot/";
  std::string path = AnyNumber(found);
  // A finding names two paths, so the root is taken out wherever it stands: "UIRoot/A outside
  // UIRoot/B" becomes "A outside B". Each pass shortens the string by the root's length, so the
  // loop ends.
  for (size_t at; (at = path.find(root)) != std::string::npos;) path.erase(at, root.size());
  // Equality of the whole string: the joining word counts too, so an "across" entry does not
  // excuse the same two paths joined by "past".
  return std::any_of(std::begin(table), std::end(table), [&](const ByDesign& d) { return path == d.found; });
}

}  // namespace

// The lookup takes the name as it is, with no folding of digits.
bool SpriteWithoutArtByDesign(const std::string& sprite) { return kSpritesWithoutArt.contains(sprite); }
// Only the bare folder is excused; a path that goes on to name a file under "textures/item/" is
// still reported.
bool PictureWithoutArtByDesign(const std::string& picture) { return kPicturesWithoutArt.contains(picture); }
// Paths here keep "UIRoot/" and their real numbers, unlike the folded tables: Slot3 and Slot4 each
// need an entry, and Slot5 would be reported.
bool WidgetWithoutArtByDesign(const std::string& path) { return kWidgetsWithoutArt.contains(path); }
bool DrawnOverByDesign(const std::string& covered) { return DrawnOverByDesignIn(covered); }
// Labels and placements go through the same comparison but have separate tables, so an entry in
// one never excuses a finding of the other look.
bool PrintedPastByDesign(const std::string& found) { return ListedIn(kLabelsPastRoom, found); }
bool PlacedSoByDesign(const std::string& found) { return ListedIn(kOutOfPlaceByDesign, found); }

// Each entry of the lists below ends up either as a line or in the count, so lines.size() plus
// byDesign is the number of entries gone through. The lines keep the order of the loops, then each
// list's own order.
LookFindings FindingsOf(const MainJobOutcome& outcome) {
  LookFindings out;
  // The text is built before the call even for a finding that is only counted; taking it by value
  // lets it be moved into the list.
  auto note = [&out](bool byDesign, std::string line) {
    if (byDesign)
      ++out.byDesign;
    else
      out.lines.push_back(std::move(line));
  };
  // No table exists for this look, so each entry becomes a line; the same holds for taps under
  // popups and for low contrast below.
  for (const std::string& path : outcome.withoutModel) note(false, "no model for the tappable " + path);
  // Only the sprite's name decides. The screen goes into the text alone, so an excused sprite is
  // excused on whichever screen it was met.
  for (const auto& [sprite, screen] : outcome.missingSprites)
    note(SpriteWithoutArtByDesign(sprite), "sprite " + sprite + " has no picture (first on " + screen + ")");
  for (const auto& [picture, screen] : outcome.missingPictures)
    note(PictureWithoutArtByDesign(picture), "no file for the picture " + picture + " (first on " + screen + ")");
  for (const auto& [path, screen] : outcome.withoutPicture)
    note(WidgetWithoutArtByDesign(path), "no picture shown by " + path + " (first on " + screen + ")");
  // The key must reach the question unchanged, as "widget under ground"; the "drawn over: " prefix
  // belongs to the printed line only, and in the question it would keep the root from being found
  // at the front.
  for (const auto& [covered, screen] : outcome.coveredWidgets)
    note(DrawnOverByDesign(covered), "drawn over: " + covered + " (first on " + screen + ")");
  for (const auto& [tapped, screen] : outcome.tapsUnderPopups)
    note(false, "a tap reaches " + tapped + " (first on " + screen + ")");
  // The label's entry already carries the joining word and the second path, so the line reads as
  // "printed ... past ..." or "printed ... across ...".
  for (const auto& [label, screen] : outcome.labelsOutOfRoom)
    note(PrintedPastByDesign(label), "printed " + label + " (first on " + screen + ")");
  for (const auto& [widget, screen] : outcome.outOfPlace)
    note(PlacedSoByDesign(widget), "out of place: " + widget + " (first on " + screen + ")");
  for (const auto& [label, screen] : outcome.lowContrastLabels)
    note(false, "hard to read: " + label + " (first on " + screen + ")");
  return out;
}

// The result is never empty: its first line is the summary, and each finding follows as one more
// line. A caller that needs to know whether something was found must ask findings.lines, not the
// size of this.
std::vector<std::string> DescribeFindings(const LookFindings& findings) {
  std::vector<std::string> lines;
  // With a count of 0 the bracket is left out altogether; with 3 it reads " (3 more as the screens
  // are meant to be)".
  const std::string designed =
      findings.byDesign == 0 ? "" : " (" + std::to_string(findings.byDesign) + " more as the screens are meant to be)";
  // Findings shown by design do not count as found: with no lines and a count of 3 the summary
  // still says "nothing", followed by the bracket.
  if (findings.lines.empty()) {
    lines.push_back("the looks found nothing" + designed);
    return lines;
  }
  const size_t n = findings.lines.size();
  // Two lines and a count of 3 give "the looks found 2 things (3 more as the screens are meant to
  // be):"; a single line gives "1 thing".
  lines.push_back("the looks found " + std::to_string(n) + (n == 1 ? " thing" : " things") + designed + ":");
  for (const std::string& line : findings.lines) lines.push_back("  " + line);
  return lines;
}

}  // namespace client
