#pragma once
// Shader records: a name and the render queue it draws in. Shaders are found
// by name and live for the whole process; nothing is compiled.
#include <functional>
#include <string>
#include <string_view>

#include "engine/object.h"

namespace engine {

class Material;
class RenderTexture;
class Texture;

class Shader final : public Object {
 public:
  // Render queues of the engine's conventions.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  // The shader of that name, made on first use; null for an empty name.
  // A name containing "Transparent" draws in the transparent queue.
  static Shader* Find(std::string_view name);

  int renderQueue() const { return render_queue_; }

  // The number standing for a property name (the same name, the same number,
  // for the whole process); materials take either.
  static int PropertyToID(std::string_view name);
  // The name of a number PropertyToID gave; empty for any other number.
  static const std::string& PropertyName(int id);

  // What a blit through this shader writes into its target, for shaders whose
  // result the game reads back (the game supplies the formula of its own
  // shaders). Without one, a blit copies the source over the whole target.
  using BlitProgram = std::function<void(const Texture* source, RenderTexture& dest, const Material& material)>;
  const BlitProgram& blitProgram() const { return blit_program_; }
  void set_blitProgram(BlitProgram program) { blit_program_ = std::move(program); }
  // Global keyword switches, kept for tests to read.
  static void EnableKeyword(std::string_view keyword);
  static void DisableKeyword(std::string_view keyword);
  static bool IsKeywordEnabled(std::string_view keyword);

  explicit Shader(std::string name, int render_queue) : Object(std::move(name)), render_queue_(render_queue) {}

 private:
  // Shaders outlive every material, so they are never destroyed.
  void DestroyNow() override {}
  void ScheduleDestroy(float) override {}

  int render_queue_;
  BlitProgram blit_program_;
};

}  // namespace engine
