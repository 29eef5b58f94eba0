#pragma once
// A row (or column) of atlas sprites by name in one widget: numbers made of
// digit sprites, "+" signs. The widget takes the size of the row it draws.
// Names the atlas lacks count as empty sprites (their quads are still there).
// A row without an atlas of its own draws from the kit's fallback atlas.
#include <string>
#include <vector>

#include "uikit/ui_atlas.h"
#include "uikit/ui_widget.h"

class UISprites : public uikit::UIWidget {
 public:
  enum class DirectType { Horizontal = 0, Vertical = 1 };

  UISprites() = default;
  UISprites(const UISprites&) = default;

  uikit::UIAtlas* atlas() const { return uAtlas.get(); }
  // Stored without a rebuild (a look at the names still sees the change).
  void set_atlas(uikit::UIAtlas* a);
  const std::vector<std::string>& spriteNames() const { return uNames; }
  // The row is rebuilt in the panel's next update. Copied into the row's own list, whose room
  // is kept: a row shown again with new names allocates nothing.
  void set_spriteNames(const std::vector<std::string>& names);
  DirectType type() const { return dType; }
  void set_type(DirectType t);

  engine::Material* material() const override;
  std::string describedSprites() const override;
  std::string describedAtlas() const override;
  void OnFill(std::vector<engine::Vector3>& verts, std::vector<engine::Vector2>& uvs,
              std::vector<engine::Color>& cols) override;

  void VisitRefs(engine::RefVisitor& v) override {
    UIWidget::VisitRefs(v);
    v.Visit(uAtlas);
  }

 protected:
  bool fillsWhileEmpty() const override { return true; }

 private:
  engine::Ref<uikit::UIAtlas> uAtlas;
  std::vector<std::string> uNames = std::vector<std::string>(1);
  DirectType dType = DirectType::Horizontal;
};
