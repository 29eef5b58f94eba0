/*
 * Widgets configured through public fields, with their running state kept private and changed by
 * clicks, tween callbacks or Update. Each VisitRefs reports every engine::Ref its widget holds, so
 * a Ref field added here must be added there too.
 */
#pragma once
// Small town widgets: a fan of buttons that opens from a toggle, a sprite
// that swings from side to side flipping through frames, and a material
// setter for meshes.
#include <string>
#include <vector>

#include "engine/animation_curve.h"
#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/transform.h"

namespace uikit {
class TweenPosition;
class UISprite;
}  // namespace uikit

class ButtonsControl : public engine::Behaviour {
 public:
  static constexpr const char* kSound = "audio/sound/dj_anniu";

  ButtonsControl();
  ButtonsControl(const ButtonsControl& o);

  engine::Ref<engine::Transform> mRotebg;
  std::vector<engine::Ref<engine::Transform>> mTransItems;
  engine::Ref<engine::GameObject> mGoFrame;
  bool isVertical = true;
  float mCloseAngle = 0;
  float mOpenAngle = 0;
  // Step between neighbouring items along the axis chosen by isVertical.
  float mDistance = 120;
  float mShowIconTime = 0.2f;
  float mShowRotateTime = 0.2f;

  // The toggle's click (also the UI kit's "OnClick" message).
  void OnClick();
  bool isMoving() const { return mIsMoving; }
  bool isOpen() const { return mIsOpen; }

  void VisitRefs(engine::RefVisitor& v) override;

 private:
  void Open();
  void Close();
  void ShowItems();
  void Finish();

  // True from an accepted click until Finish.
  bool mIsMoving = false;
  // Changes only in Finish, so while the fan moves it still tells the state before the click.
  bool mIsOpen = false;
};

class BeatFaceAnimation : public engine::Behaviour {
 public:
  enum class AniDir { ToLeft = 0, ToRight = 1 };

  BeatFaceAnimation();
  BeatFaceAnimation(const BeatFaceAnimation&) = default;

  float m_aniTime = 1;
  engine::AnimationCurve m_curve;
  AniDir m_startDir = AniDir::ToLeft;
  engine::Vector3 m_rightPos{68, 0, 0};
  engine::Vector3 m_leftPos{-68, 0, 0};
  std::vector<std::string> mSpriteNames;
  // Frames covered by one swing in one direction. The way back starts at half of mSpriteNames, so
  // 40 fits a list of 80 names.
  int mPerRound = 40;

  void BeginAnimation();
  void RefreshIcon() {}
  AniDir aniDir() const { return m_aniDir; }
  int frameIndex() const { return mFrameIndex; }

  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetEnds();
  void ChangeDirection();

  // Stays at -1 until Start has set up the tween, which keeps Update from choosing a frame.
  int mFrameIndex = -1;
  // Direction of the current swing; compared with m_startDir to pick the half of the frames.
  AniDir m_aniDir = AniDir::ToLeft;
  engine::Ref<uikit::TweenPosition> mTp;
  engine::Ref<uikit::UISprite> mSprite;
};

class InitMeshMaterial : public engine::Behaviour {
 public:
  InitMeshMaterial() = default;
  InitMeshMaterial(const InitMeshMaterial&) = default;
  engine::Ref<engine::Material> _material;
  void VisitRefs(engine::RefVisitor& v) override { v.Visit(_material); }

 protected:
  void Start() override;
};
