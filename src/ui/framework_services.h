#pragma once
// The framework's services behind the UI hooks: the tip layer that a new UI
// root hands its alert canvas to, and the banner managers that take the panel
// manager's broadcasts. Installed by the composition root (and the tests that
// open these), apart from registering the prefabs.
namespace FrameworkServices {

void Install();

}  // namespace FrameworkServices
