/*
 * Turns the particles of a system on the same object into sprite quads. Enabling finds the system,
 * applies the seed and starts it. Update marks the widget changed, so that OnFill reads the
 * particles into a reused list, works out age, size, angle and colour, and hands them to
 * DrawParticle for the vertices. Disabling stops the system and drops the reference, so the next
 * enabling looks it up again.
 */
#include "widgets/render/ui_particle.h"

#include <algorithm>
#include <cmath>

#include "uikit/ui_math.h"

// The default curve climbs from 0 to 1 with flat ends. The list gets its full length here because
// GetParticles writes straight into its storage.
UIParticle::UIParticle()
    : mSizeCurve({engine::Keyframe(0, 0, 0, 0), engine::Keyframe(1, 1, 0, 0)}),
      particleList(MaxParticleSize) {}

void UIParticle::Initialize() {
  if (!mParticleSystem) mParticleSystem = GetComponent<engine::ParticleSystem>();
  if (!mParticleSystem) return;
  mParticleSystem->randomSeed = mUseFixedSeed ? static_cast<uint32_t>(mFixedSeed) : 0u;
  mIsLocalTransform = mParticleSystem->simulationSpace == engine::ParticleSystemSimulationSpace::Local;
  mSelfTransform = transform();
}

void UIParticle::Play() {
  if (mParticleSystem) mParticleSystem->Play();
}

void UIParticle::Stop() {
  if (!mParticleSystem) return;
  mParticleSystem->Stop();
  mParticleSystem->Clear();
}

void UIParticle::OnEnable() {
  UISprite::OnEnable();
  Initialize();
  Play();
}

void UIParticle::OnDisable() {
  // Stop has to come before the reference is dropped, since it does nothing without one.
  Stop();
  mParticleSystem = nullptr;
  UISprite::OnDisable();
}

void UIParticle::Update() {
  // The particles move every frame, so the quads are rebuilt every frame.
  MarkAsChanged();
  UISprite::Update();
}

// World positions are brought into the widget's own space, where the vertices are given.
engine::Vector3 UIParticle::GetLocalPosition(engine::Vector3 position) const {
  if (mIsLocalTransform || !mSelfTransform) return position;
  return mSelfTransform->InverseTransformPoint(position);
}

void UIParticle::InitUV() {
  if (mUVHasInited) return;
  engine::Rect outer(0, 0, 1, 1);
  if (material()) {
    const uikit::UISpriteData* s = GetAtlasSprite();
    if (!s) return;  // tried again at the next fill
    if (engine::Texture* tex = mainTexture()) {
      outer = uikit::UIMath::ConvertToTexCoords(
          engine::Rect(static_cast<float>(s->x), static_cast<float>(s->y), static_cast<float>(s->width),
                       static_cast<float>(s->height)),
          tex->width(), tex->height());
    }
  }
  mUV[0] = {outer.xMin(), outer.yMin()};
  mUV[1] = {outer.xMax(), outer.yMax()};
  mUV[2] = {outer.xMax(), outer.yMin()};
  mUV[3] = {outer.xMin(), outer.yMax()};
  mUVHasInited = true;
}

float UIParticle::ParticleAngle(const engine::Particle& particle, bool followDirection) {
  if (!followDirection) return particle.rotation * 3.14159265f / 180.0f;
  const engine::Vector3 n = particle.velocity.normalized();
  // Without this a particle at rest, or moving straight along z, would come out a quarter turn
  // off, because atan2(0, 0) is 0.
  if (n.x == 0 && n.y == 0) return 0;
  // Zero means upwards: a velocity along x gives 0 - 90 degrees, a quarter turn clockwise.
  return std::atan2(n.y, n.x) - 3.14159265f / 2;
}

void UIParticle::DrawParticle(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                              std::vector<uikit::Color>& cols, engine::Vector3 p, uikit::Vector2 size, float angle,
                              const uikit::Vector2 (&uv)[4], uikit::Color color) {
  // Deeper particles are drawn larger, never shrinking by more than one unit.
  const float k = std::max(p.z * 0.002f, -1.0f);
  const uikit::Vector2 half = (size + uikit::Vector2(k, k)) * 0.5f;
  const float c = std::cos(angle), s = std::sin(angle);
  // Half the quad's width and height as axes turned by the angle; adding and subtracting them
  // gives the corners.
  const uikit::Vector2 right(half.x * c, half.x * s), up(-half.y * s, half.y * c);
  const uikit::Vector2 centre(p.x + 0.5f, p.y - 0.5f);
  verts.insert(verts.end(), {uikit::Vector3(centre + up - right), uikit::Vector3(centre - up - right),
                             uikit::Vector3(centre - up + right), uikit::Vector3(centre + up + right)});
  uvs.insert(uvs.end(), {uv[0], uv[3], uv[1], uv[2]});
  cols.insert(cols.end(), 4, color);
}

void UIParticle::OnFill(std::vector<uikit::Vector3>& verts, std::vector<uikit::Vector2>& uvs,
                        std::vector<uikit::Color>& cols) {
  engine::ParticleSystem* ps = mParticleSystem.get();
  if (!ps) return;
  InitUV();
  if (!ps->IsAlive()) return;
  const int count = ps->GetParticles(particleList.data(), MaxParticleSize);
  for (int i = 0; i < count; ++i) {
    const engine::Particle& particle = particleList[static_cast<size_t>(i)];
    // Age runs from 0 at birth to 1 at the end, 0.5 with 1 of 2 seconds left. A zero lifetime
    // counts as the end, which avoids a division by zero.
    const float age = particle.startLifetime > 0 ? 1 - particle.remainingLifetime / particle.startLifetime : 1;
    const uikit::Vector2 size = mStartSize + (mEndSize - mStartSize) * mSizeCurve.Evaluate(age);
    DrawParticle(verts, uvs, cols, GetLocalPosition(particle.position), size,
                 ParticleAngle(particle, mFollowDirection), mUV, mColorGradient.Evaluate(age));
  }
}
