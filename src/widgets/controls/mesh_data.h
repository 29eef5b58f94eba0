#pragma once
// One part of a battle card to merge into the card's single mesh: the part as
// placed in the scene, its texture, and the working copy the merge keeps.
#include "engine/mesh.h"
#include "engine/mesh_filter.h"
#include "engine/object.h"
#include "engine/texture.h"

struct MeshData {
  engine::Ref<engine::MeshFilter> meshFilter;  // the part as placed in the scene
  engine::Ref<engine::Texture> tex;            // the part's texture, or none
  engine::Ref<engine::Mesh> meshNew;           // the working copy, made on the first merge and reused
};
