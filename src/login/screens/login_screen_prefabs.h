#pragma once
// The login road's screens as prefabs, registered by resource path (the
// paths and the object names of their buttons and fields are listed in
// README.md of this folder). Register() also lets the platform bridge
// reach the login screen of the scene.
namespace LoginScreenPrefabs {

void Register();

}  // namespace LoginScreenPrefabs
