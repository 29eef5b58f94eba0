/*
 * Drives one chest of the star bar: set_status changes box sprite, bounce and effects together,
 * and OnClick plays the opening effect and passes the tap on. A tap does not change the status;
 * that is left to whoever handles the click. Set index before the status, because the sprite name
 * is worked out there.
 */
#include "campaign/star_award_item.h"

#include <iterator>
#include <limits>

#include "campaign/gate_items.h"
#include "core/language_util.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "tween/action/action_player.h"
#include "uikit/tweens.h"
#include "uikit/ui_widget.h"

namespace {
constexpr int kAvaliableEffect = 3000001;
}  // namespace

StageStarAwardItem::StageStarAwardItem() { RegisterMethod("OnClick", &StageStarAwardItem::OnClick); }

StageStarAwardItem::StageStarAwardItem(const StageStarAwardItem& o)
    : engine::Behaviour(o),
      _box(o._box),
      _receivedTag(o._receivedTag),
      _receivingEffect(o._receivingEffect),
      _textStars(o._textStars),
      _textAmount(o._textAmount) {
  // The default constructor does not run for a copy. Members left out of the list above start
  // afresh, so a copy has status None and creates its own effects.
  RegisterMethod("OnClick", &StageStarAwardItem::OnClick);
}

void StageStarAwardItem::OnClick() {
  if (mStatus == eStatus::Avaliable) {
    if (_openEff) {
      _openEff->SetActive(true);
    } else {
      _openEff = gate_effects::Show(gate_effects::kBoxOpening, transform());
    }
  }
  // The handler is called in every status, so it must check the status itself.
  StageStarAwardItemDelegate click = onClick;
  if (click) click(this);
}

void StageStarAwardItem::set_stars(int v) {
  mStars = v;
  if (_textStars) _textStars->set_text(std::to_string(v));
}

void StageStarAwardItem::set_amount(int amount) {
  if (_textAmount) _textAmount->set_text(LanguageUtil::Get("Common_Multiply", {LanguageUtil::CompressNumber(amount)}));
}

void StageStarAwardItem::set_status(eStatus v) {
  if (v == eStatus::Avaliable && !_avaliableEff) _avaliableEff = gate_effects::Show(kAvaliableEffect, transform());
  if (_avaliableEff) _avaliableEff->SetActive(v == eStatus::Avaliable);
  const bool open = v == eStatus::Gotton;
  // Compares with the old status, which is why mStatus is assigned last. Avaliable to Gotton
  // animates; None to Gotton, a chest first shown as claimed, does not.
  const bool claiming = open && (mStatus == eStatus::Unavaliable || mStatus == eStatus::Avaliable);
  if (_box) {
    // The player component itself marks a bouncing box, so setting Avaliable twice does not start
    // a second bounce.
    ActionPlayer* bounce = _box->GetComponent<ActionPlayer>();
    if (v == eStatus::Avaliable) {
      if (!bounce) {
        bounce = ActionPlayer::Get(_box->gameObject());
        engine::Ref<uikit::UISprite> box = _box;
        bounce->variableGetterFunction = [box](const std::string& name) -> double {
          if (!box) return std::numeric_limits<double>::quiet_NaN();
          const engine::Vector3 p = box->transform()->localPosition();
          if (name == "x") return p.x;
          if (name == "y") return p.y;
          if (name == "z") return p.z;
          return std::numeric_limits<double>::quiet_NaN();
        };
        bounce->playAction(kBounceScript, nullptr);
      }
    } else if (bounce) {
      bounce->stop();
      engine::Object::DestroyImmediate(bounce);
      _box->transform()->set_localPosition(engine::Vector3::zero());
    }
    // Index 1 with Gotton gives "icon_baoxiang_silve_open"; an index outside 0 to 2 leaves the
    // sprite as it was.
    if (index >= 0 && index < static_cast<int>(std::size(kBoxSprites)))
      _box->set_spriteName(std::string(kBoxSprites[index]) + (open ? "_open" : ""));
  }
  if (claiming) {
    if (_receivingEffect) engine::Object::Destroy(_receivingEffect.get(), 5.0f);
    if (_receivedTag) {
      for (uikit::UIWidget* w : _receivedTag->GetComponentsInChildren<uikit::UIWidget>(true)) {
        w->set_alpha(0);
        uikit::TweenAlpha* fade = uikit::TweenAlpha::Begin(w->gameObject(), 0.4f, 1.0f);
        fade->from = 0;
      }
    }
  }
  mStatus = v;
}
