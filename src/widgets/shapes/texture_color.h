#pragma once
// The vertex colour of the texture widgets: red, green and blue are
// multiplied by the alpha when the widget draws with a premultiplied shader.
#include <string>

#include "engine/material.h"
#include "engine/shader.h"
#include "uikit/ui_text.h"

inline bool IsPremultipliedShader(const engine::Shader* s) {
  return s && s->name().find("Premultiplied") != std::string::npos;
}

inline uikit::Color TextureVertexColor(uikit::Color drawColor, const engine::Material* material) {
  return material && IsPremultipliedShader(material->shader()) ? uikit::UIText::ApplyPMA(drawColor) : drawColor;
}
