#pragma once
// Small components that feed values into the materials of scene objects:
// scrolling textures, a sine timer, and the scene's point lights copied into
// materials whose shaders light themselves.
#include "engine/behaviour.h"
#include "engine/material.h"
#include "engine/object.h"
#include "engine/renderer.h"

class ScrollUV : public engine::Behaviour {
 public:
  float MainTex_ScrollSpeed_X = 0, MainTex_ScrollSpeed_Y = 0.5f;
  float Tex2_ScrollSpeed_X = 0, Tex2_ScrollSpeed_Y = 0.3f;
  float Mask_ScrollSpeed_X = 0, Mask_ScrollSpeed_Y = 0.3f;
  bool mRender = false;

  static engine::Material* getMaterial(engine::Renderer* r) { return r ? r->sharedMaterial() : nullptr; }
  void Update() override;
};

class ShaderTimer : public engine::Behaviour {
 public:
  enum class TimerMode { Sin = 0 };
  TimerMode _TimeMode = TimerMode::Sin;
  float Speed = 1.0f;  // 0.1..10

  void Start() override;
  // Real time, so the value moves on while the game is slowed or paused.
  void Update() override;

 private:
  engine::Ref<engine::Material> _material;
};

class SteupLight : public engine::Behaviour {
 public:
  void Start() override { setMaterialLightInfo(); }
  // Once: lights registered later are not seen.
  void setMaterialLightInfo();
};
