#pragma once
// Flies an icon (a dropped item) along a scripted path into a counter and
// reports when it has arrived: after a delay it snaps to its start scale,
// moves to a middle point while turning, fading in and shrinking, pulses, and
// travels on a Bezier curve to the end point.
#include <functional>
#include <string>

#include "core/cs_dictionary.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"

class UIParabolicImg : public engine::Behaviour {
 public:
  using AddItemsDelegate = std::function<void(int items, int silver)>;
  static constexpr const char* kScript =
      "Sequence(Delay(delay),Spawn(ScaleTo(sfrom,sfrom,sfrom,0.01),RotateTo(0,0,180,0.01)),"
      "Spawn(MoveTo(xm,ym,0,d*0.3),RotateTo(0,0,360,d*0.3),CallFunc(TweenA,0.3*d,a),ScaleTo(0.8,0.8,0.8,0.3*d)),"
      "ScaleTo(smiddle,smiddle,smiddle,0.11*d),ScaleTo(0.8,0.8,0.8,0.11*d),"
      "Spawn(BezierMove(xm,ym,0,-90,0,0,x1-xm,y1-ym+400,0,x1,y1,0,0.6*d),ScaleTo(sto,sto,sto,0.6*d)))";

  UIParabolicImg() = default;
  UIParabolicImg(const UIParabolicImg&) = default;

  engine::Ref<engine::GameObject> gobj;
  // The script's variables.
  CsDictionary<std::string, float> d1;
  AddItemsDelegate addItems;

  // Flies `go` for a flight of `dr` seconds after `delay`; at the end `go` is
  // destroyed and addItems(items, silvers) called.
  void TweenImg(engine::GameObject* go, float xm, float ym, float x1, float y1, float dr, float delay, float a,
                float sfrom, float smiddle, float sto, int items, int silvers);
  // Fades every active widget below the icon in from the alpha to 1; both
  // texts are expressions over the script's variables.
  void PlayTweenAlpha(const std::string& duration, const std::string& alpha);

  void VisitRefs(engine::RefVisitor& v) override { v.Visit(gobj); }
};
