#pragma once
// The portrait of the coming enemy group that slides in when the camera's walk
// reaches it ("enemy_show" under the battle camera): its picture and name from
// the hero or NPC config, a fade-in with its slide clip and sound, then the
// story before the fight with that enemy, after which the walk goes on.
#include <string>

#include "core/callbacks.h"
#include "engine/animation.h"
#include "engine/behaviour.h"
#include "engine/game_object.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "uikit/ui_texture.h"

class MoveEnemyShow : public engine::Behaviour {
 public:
  static constexpr const char* kPrefab = "enemy_show";
  static constexpr float kSlideLength = 1.0f;  // the slide-in clip's art
  static constexpr float kStoryWait = 1.0f;

  engine::Ref<uikit::UITexture> enemyImage;
  engine::Ref<engine::GameObject> enemyShowGo;
  engine::Ref<engine::GameObject> enemyNameGo;
  engine::Ref<engine::Animation> enemyAni;
  std::string clipNameEnemy = "enemy_show";
  int decId = 0;
  FCallBack callback;
  FCallBack imgLoadCallback;
  bool _initShow = true;

  static void RegisterPrefab();
  // A portrait from the prefab under `parent` at zero position, identity rotation and unit scale.
  static MoveEnemyShow* Create(engine::Transform* parent);

  const FCallBack& ImgLoadCallback() const { return imgLoadCallback; }
  void set_ImgLoadCallback(FCallBack f) { imgLoadCallback = std::move(f); }
  bool initShow() const { return _initShow; }
  void set_initShow(bool v) { _initShow = v; }

  void EnemyImageLoad(int decId, FCallBack callback, bool isNpc, const std::string& showName);
  void EnemyShow();
  void EnemyShowOff();
  void SetEnemyShowAlpha(float alp, float duration);
  void showName(bool show);
  void changeColorAndBrighten(engine::Color color, float brighten);
  // The name the plate shows.
  std::string shownName() const;

  void OnDestroy() override;
  void VisitRefs(engine::RefVisitor& v) override {
    v.Visit(enemyImage);
    v.Visit(enemyShowGo);
    v.Visit(enemyNameGo);
    v.Visit(enemyAni);
  }

 private:
  void OnTexture(engine::Texture2D* tex);
  engine::Ref<engine::Texture2D> mTexture;
};
