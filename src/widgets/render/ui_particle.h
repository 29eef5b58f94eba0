#pragma once
// Draws the live particles of an engine particle system as sprite quads of
// the UI kit, so that they batch, sort by depth and clip like any other
// widget. The geometry is rebuilt every frame from at most 128 particles.
#include <vector>

#include "engine/animation_curve.h"
#include "engine/gradient.h"
#include "engine/renderer.h"
#include "uikit/ui_sprite.h"

class UIParticle : public uikit::UISprite {
 public:
  using RequiredComponents = std::tuple<engine::ParticleSystem>;
  static constexpr int MaxParticleSize = 128;

  UIParticle();
  UIParticle(const UIParticle&) = default;

  bool mUseFixedSeed = false;
  int mFixedSeed = 0;
  // Turns each quad along its particle's velocity.
  bool mFollowDirection = false;
  uikit::Vector2 mStartSize{1, 1};
  uikit::Vector2 mEndSize{1, 1};
  engine::AnimationCurve mSizeCurve;
  engine::Gradient mColorGradient;

  void Initialize();
  void Play();
  void Stop();
  engine::Vector3 GetLocalPosition(engine::Vector3 position) const;
  engine::ParticleSystem* particleSystem() const { return mParticleSystem.get(); }

  void OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
              std::vector<uikit::Color>& cols) override;

  // The quad of one particle at local position p, of the given size (after the
  // size curve), turned by `angle` radians, with the texture corners
  // uv0 (min), uv1 (max), uv2 (max x, min y), uv3 (min x, max y).
  static void DrawParticle(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                           std::vector<uikit::Color>& cols, engine::Vector3 p, uikit::Vector2 size, float angle,
                           const uikit::Vector2 (&uv)[4], uikit::Color color);
  // The quad's turn: along the velocity, or the particle's own rotation.
  static float ParticleAngle(const engine::Particle& particle, bool followDirection);

  void VisitRefs(engine::RefVisitor& v) override {
    UISprite::VisitRefs(v);
    v.Visit(mParticleSystem);
    v.Visit(mSelfTransform);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void InitUV();

  bool mUVHasInited = false;
  engine::Ref<engine::ParticleSystem> mParticleSystem;
  std::vector<engine::Particle> particleList;
  bool mIsLocalTransform = true;
  engine::Ref<engine::Transform> mSelfTransform;
  uikit::Vector2 mUV[4] = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
};
