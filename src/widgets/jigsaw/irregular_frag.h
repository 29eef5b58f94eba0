#pragma once
// The emperor trip's picture in nine pieces: the interlocking jigsaw whose
// pre-cut piece sprites overlap by 32 pixels, the plain grid that cuts one
// texture into UV slices, and the store of the whole picture. The trip's map
// page, the boss's stage popup and the jigsaw popup show the pieces held.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/texture.h"
#include "props/module_props.pb.h"
#include "uikit/ui_label.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_texture.h"

class IrregularFragItem : public engine::Behaviour {
 public:
  static constexpr const char* _texName = "frame_pintu_";

  engine::Ref<uikit::UILabel> _labelNumber;
  engine::Ref<uikit::UISprite> _texFrag;
  // May be absent.
  engine::Ref<engine::GameObject> _newFlag;

  int32_t Id() const { return _id; }
  // A negative id is ignored; otherwise the piece shows the sprite of that index.
  void set_Id(int32_t value);
  int FargWidth() const;
  int FargHeight() const;
  void set_width(int w);
  void set_height(int h);
  bool Visible() const { return _visible; }
  // In colour when visible, grey otherwise.
  void set_Visible(bool value);
  int32_t Number() const { return _number; }
  void set_Number(int32_t value);
  void set_ShowNumber(bool value);
  bool IsNew() const { return _isNew; }
  void set_IsNew(bool value);
  // The count badge to (x, -y), the new mark to (x1, x2); nothing without a new mark.
  void fixedPostion(int x, int y, int x1, int x2);
  engine::GameObject* badge() const;
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int32_t _id = 0;
  bool _visible = false;
  int32_t _number = 0;
  bool _isShowNumber = false;
  bool _isNew = false;
};

class IrregularFrag : public engine::Behaviour {
 public:
  engine::Ref<IrregularFragItem> _itemPerfab;

  // Only the first call lays the pieces out; a piece's size is its sprite's.
  void init(int row, int col, int width, int height, IrregularFragItem* perfab);
  void setData(int index, bool visible, int number);
  void showCount(bool show);
  void setNew(int index, bool isNew);
  bool isNew(int index) const;
  IrregularFragItem* item(int index) const;
  int count() const { return static_cast<int>(_itemArray.size()); }
  void VisitRefs(engine::RefVisitor& v) override;

  // The pieces of `frag` held (null: nothing changes); the pieces gained by the
  // last battle are marked new: only new kinds when `onlyNew`, grown ones too otherwise.
  using Frags = google::protobuf::RepeatedPtrField<module_props::PBPropsInfo>;
  static void refreshPintu(IrregularFrag* pintu, const Frags* frag, bool onlyNew);

 private:
  void createItem(int row, int col);

  std::vector<engine::Ref<IrregularFragItem>> _itemArray;
  bool _init = false;
};

class PinTuManager : public Singleton<PinTuManager> {
 public:
  using LoadedHandler = std::function<void(engine::Texture2D*)>;

  // Loads the whole picture and tells `callback` when it has come.
  void init(const std::string& imgPath, int row, int col, LoadedHandler callback);
  engine::Texture2D* texture() const { return _texWhole.get(); }
  int Row() const { return _row; }
  int Col() const { return _col; }
  const LoadedHandler& CallBack() const { return _callBack; }
  // The UV rectangle of a piece; line 0 is the picture's top. Zero without a picture.
  engine::Rect getRect(int index) const;
  // The piece of a fragment item: its last digit less one (0 for a 0).
  static int getIndex(int itemId);
  void destroy();
  // For tests and tools: the picture without loading it.
  void setTexture(engine::Texture2D* tex, int row, int col);

 private:
  engine::Ref<engine::Texture2D> _texWhole;
  int _row = 0;
  int _col = 0;
  LoadedHandler _callBack;
};

class PinTuItem : public engine::Behaviour {
 public:
  engine::Ref<uikit::UILabel> _labelNumber;
  engine::Ref<uikit::UITexture> _texSlice;
  engine::Ref<engine::GameObject> _newFlag;

  void init(int rowNum, int colNum, engine::Texture2D* tex);
  int32_t Id() const { return _id; }
  void set_Id(int32_t value);
  bool Visible() const { return _visible; }
  void set_Visible(bool value);
  void set_Number(int32_t value);
  void set_ShowNumber(bool value);
  void set_IsNew(bool value);
  void VisitRefs(engine::RefVisitor& v) override;

 private:
  int32_t _id = 0;
  bool _visible = false;
  float _width = 1.0f;
  float _height = 1.0f;
  int _row = 1;
  int32_t _number = 0;
};

class PinTu : public engine::Behaviour {
 public:
  engine::Ref<PinTuItem> _itemPerfab;

  void init(engine::Texture2D* tex, int row, int col, int width, int height, PinTuItem* perfab);
  void setData(int index, bool visible, int number);
  engine::Texture2D* getTexture() const { return _texKing.get(); }
  PinTuItem* item(int index) const;
  void VisitRefs(engine::RefVisitor& v) override;

 protected:
  void OnDestroy() override { _texKing = nullptr; }

 private:
  void createItem(int row, int col, int itemW, int itemH);

  std::vector<engine::Ref<PinTuItem>> _itemArray;
  engine::Ref<engine::Texture2D> _texKing;
};

namespace jigsaw_prefab {
// A jigsaw under `parent`: its piece template and the atlas of the nine piece
// sprites (70 by 70: a 38-pixel step with the overlap), hidden until `init`.
IrregularFrag* Build(engine::GameObject* parent, const std::string& name, engine::Vector3 pos, int depth);
// Makes the portrait's pixels on the worker, for the next jigsaw built once they are back
// (a screen that will show one soon calls it, so that its frame does not paint them).
void PreparePortrait();
// Lets go of pixels made ahead that no jigsaw took (the screen that asked for them closes).
void DropPreparedPortrait();
// Whether pixels made ahead wait for the next jigsaw.
bool PortraitPrepared();
}  // namespace jigsaw_prefab
