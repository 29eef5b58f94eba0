/*
 * Checks the quad's mesh data, the choice of material, fitting into a box, sheet animation and the
 * loading and freeing of textures. The tests build real game objects and drive them with Step or
 * LoadAll from the shared fixture. Ownership is checked with Ref handles taken before a destroy or
 * a replacement, which must read as empty afterwards, or with a count of live textures.
 */
#include "widgets/render/image_3d.h"

#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "widgets/picture_test_support.h"

namespace {

using engine::Color;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

class Image3DTest : public widgettest::PictureWorld {
 protected:
  Image3D* NewImage(const char* name = "Image") {
    return engine::GameObject::Create(name)->AddComponent<Image3D>();
  }
  static void ExpectVec(Vector3 a, Vector3 b, const char* what) {
    EXPECT_FLOAT_EQ(a.x, b.x) << what;
    EXPECT_FLOAT_EQ(a.y, b.y) << what;
    EXPECT_FLOAT_EQ(a.z, b.z) << what;
  }
};

TEST_F(Image3DTest, TheQuadStandsAroundItsPivotWithTheRegionTintAndGreyPair) {
  Image3D* img = NewImage();
  // The fields are written directly, past the setters, so the single resetMesh call below has to
  // pick up all of them.
  img->mAnchor = {0.25f, 0};
  img->mUV = Rect(0.5f, 0.25f, 0.5f, 0.5f);
  img->mColor = Color(1, 0.5f, 0, 0.8f);
  img->mSaturation = 0.25f;
  img->mBrighten = 0.5f;
  img->resetMesh();
  engine::Mesh* mesh = img->ImageMesh()->sharedMesh.get();
  ASSERT_NE(mesh, nullptr);
  ASSERT_EQ(mesh->vertexCount(), 4);
  // A pivot x of 0.25 leaves a quarter of the unit quad to the left and 0.75 to the right; a pivot
  // y of 0 puts the bottom edge on the origin.
  const Vector3 corners[] = {{-0.25f, 0, 0}, {-0.25f, 1, 0}, {0.75f, 1, 0}, {0.75f, 0, 0}};
  const Vector2 uvs[] = {{0.5f, 0.25f}, {0.5f, 0.75f}, {1, 0.75f}, {1, 0.25f}};
  for (int i = 0; i < 4; ++i) {
    ExpectVec(mesh->vertices()[i], corners[i], "corner");
    EXPECT_EQ(mesh->uv()[i], uvs[i]) << i;
    EXPECT_EQ(mesh->colors()[i], img->mColor) << i;
    // Saturation 0.25 is stored as grey 0.75, next to the unchanged brighten value.
    EXPECT_EQ(mesh->uv2()[i], Vector2(0.75f, 0.5f)) << i;
  }
  EXPECT_EQ(mesh->triangles(), (std::vector<int>{0, 1, 2, 2, 3, 0}));

  // Setters rebuild the same mesh; grey and brighten are clamped.
  img->set_saturation(1.5f);
  img->set_brighten(-0.2f);
  EXPECT_EQ(img->saturation(), 1);
  EXPECT_EQ(img->brighten(), 0);
  // Comparing addresses shows that the setters refilled the mesh rather than making another.
  EXPECT_EQ(img->ImageMesh()->sharedMesh.get(), mesh);
  EXPECT_EQ(mesh->uv2()[0], Vector2(0, 0));
  img->set_color(Color::red());
  EXPECT_EQ(mesh->colors()[3], Color::red());
}

TEST_F(Image3DTest, MaterialsComeFromOutsideOrAreMadeHereWithTheTexture) {
  Image3D* img = NewImage();
  auto* tex = engine::Texture2D::Create(64, 32);
  img->set_texture(tex);
  engine::Material* own = img->meshRenderer()->sharedMaterial();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->shader()->name(), "Unlit/Transparent Colored");
  EXPECT_EQ(own->mainTexture(), tex);
  EXPECT_FALSE(img->mSharedMaterial);

  // An outside material is drawn as given, and the texture is forgotten.
  auto* outside = engine::Material::Create(engine::Shader::Find("Unlit/Transparent"));
  img->set_material(outside);
  EXPECT_EQ(img->meshRenderer()->sharedMaterial(), outside);
  // The outside material had no texture and must not receive one from the image.
  EXPECT_EQ(outside->mainTexture(), nullptr);
  EXPECT_TRUE(img->mSharedMaterial);
  EXPECT_EQ(img->texture(), nullptr);

  // A texture afterwards drops the outside material for a fresh one with the image's shader.
  img->mShader = engine::Shader::Find("Unlit/Transparent Colored Saturation");
  // The shader has to be set before this call, since it is read when the new material is made.
  img->set_texture(tex);
  engine::Material* fresh = img->meshRenderer()->sharedMaterial();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, outside);
  EXPECT_EQ(fresh->shader()->name(), "Unlit/Transparent Colored Saturation");
  EXPECT_EQ(img->material(), nullptr);

  // The pixel size of the shown part; the valid flag at the next render.
  img->set_uv(Rect(0, 0, 0.5f, 0.25f));
  // Half of 64 columns is 32, and a quarter of 32 rows is 8.
  EXPECT_EQ(img->PerfectWidth(), 32);
  EXPECT_EQ(img->PerfectHeight(), 8);
  img->set_isValid(false);
  // The flag alone leaves the renderer as it was; renderImage carries it over.
  EXPECT_TRUE(img->meshRenderer()->enabled());
  img->renderImage();
  EXPECT_FALSE(img->meshRenderer()->enabled());

  // A material made here goes with the image.
  engine::Ref<engine::Material> made(fresh);
  engine::Object::Destroy(img->gameObject());
  Step();
  EXPECT_FALSE(made);
}

TEST_F(Image3DTest, AdaptionShrinksPicturesIntoTheBoxAndStandsThemOnTheirBottomCentre) {
  // The three rows cover a limit by width (factor 0.7875), no limit at all (both factors above 1,
  // so the scale stays at full size) and a limit by height (792 / 1584 = 0.5).
  struct Row {
    const char* name;
    int w, h;
    Vector3 scale;
  } rows[] = {
      {"800 x 600 in 630 x 792", 800, 600, {630, 472.5f, 1}},
      {"smaller than the box", 300, 400, {300, 400, 1}},
      {"taller than the box", 396, 1584, {198, 792, 1}},
  };
  for (const Row& row : rows) {
    Image3D* img = NewImage(row.name);
    img->set_texture(engine::Texture2D::Create(row.w, row.h));
    auto* fit = img->gameObject()->AddComponent<ImageAdaption>();
    Step();
    ExpectVec(img->transform()->localScale(), row.scale, row.name);
    EXPECT_EQ(img->anchor(), Vector2(0.5f, 0)) << row.name;
    // A new picture fits again in the next update.
    img->set_texture(engine::Texture2D::Create(row.w * 2, row.h * 2));
    Step();
    // The factor changes only if Update noticed the new texture: for the first row it becomes 630
    // / 1600, about 0.394.
    EXPECT_FLOAT_EQ(fit->w_factor, 630.0f / static_cast<float>(row.w * 2)) << row.name;
  }
}

TEST_F(Image3DTest, SheetAnimationStepsOneFramePerUpdate) {
  Image3D* img = NewImage();
  auto* anim = img->gameObject()->AddComponent<Image3DAnimation>();
  // The sheet must be filled in before the first step, because init in Start derives the frame
  // time and the frame size from it.
  anim->mX = 4;
  anim->mY = 2;
  anim->mTotal = 8;
  anim->mFreq = 10;
  Step();  // starts: the first 0.1 s shows frame 1
  EXPECT_EQ(anim->mCurNum, 1);
  Step(4);
  ASSERT_EQ(anim->mCurNum, 5);
  // Frame 5 in rows of 4 is column 1, row 1: x is 1 / 4 and y is (2 - 1) / 2.
  EXPECT_EQ(img->uv(), Rect(0.25f, 0.5f, 0.25f, 0.5f));
  // A long frame still advances one frame only; the count wraps after the last.
  player.StepFrame(1.0f);
  EXPECT_EQ(anim->mCurNum, 6);
  // Two more frames go from 6 to 7 and then to 8, which wraps to 0.
  Step(2);
  EXPECT_EQ(anim->mCurNum, 0);
}

TEST_F(Image3DTest, SpecifierLoadsItsPathOnceAndFreesWhatItLoaded) {
  ShipPicture("textures/bg/town.png", 4, 2, Color::green());
  auto* go = engine::GameObject::Create("Background");
  auto* specifier = go->AddComponent<Image3DSpecifier>();
  // Path and queue are set before the component starts, as Start loads whatever path it finds.
  specifier->image = "textures/bg/town.png";
  specifier->rendererQ = 2500;
  LoadAll();
  auto* img = go->GetComponent<Image3D>();
  ASSERT_NE(img, nullptr);
  engine::Material* mat = specifier->mat.get().get();
  ASSERT_NE(mat, nullptr);
  EXPECT_EQ(img->material(), mat);
  EXPECT_TRUE(img->mSharedMaterial);
  EXPECT_EQ(mat->renderQueue(), 2500);
  auto* shown = dynamic_cast<engine::Texture2D*>(mat->mainTexture());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->width(), 4);
  EXPECT_EQ(shown->SurfacePixel(1, 1), Color::green());

  // The same path again loads nothing.
  specifier->load("textures/bg/town.png");
  // A request would still be waiting here, since LoadAll has not been called again.
  EXPECT_EQ(TextureLoader::loaderCount(), 0);
  EXPECT_EQ(mat->mainTexture(), shown);

  // Another path replaces the texture and frees the old one.
  ShipPicture("textures/bg/palace.png", 2, 2, Color::blue());
  // Taken before the second load, so that it can show afterwards whether the first texture was
  // freed.
  engine::Ref<engine::Texture2D> old(shown);
  specifier->load("textures/bg/palace.png");
  LoadAll();
  EXPECT_FALSE(old);
  engine::Ref<engine::Texture> now(mat->mainTexture());
  EXPECT_EQ(now->width(), 2);

  engine::Ref<engine::Material> material(mat);
  engine::Object::Destroy(go);
  Step();
  EXPECT_FALSE(now);
  EXPECT_FALSE(material) << "its material goes too";
}

TEST_F(Image3DTest, ASpecifierGoneBeforeItsPictureArrivesFreesThePicture) {
  ShipPicture("textures/bg/town.png", 4, 2, Color::green());
  // Counted before the load, so a picture that nobody frees would show up as a higher number.
  const int before = engine::Assets::LiveCount<engine::Texture2D>();
  auto* go = engine::GameObject::Create("Background");
  go->AddComponent<Image3DSpecifier>()->load("textures/bg/town.png");
  // The object must go before LoadAll delivers the picture, so that the callback finds its owner
  // gone.
  engine::Object::DestroyImmediate(go);
  LoadAll();
  EXPECT_EQ(engine::Assets::LiveCount<engine::Texture2D>(), before);
}

}  // namespace
