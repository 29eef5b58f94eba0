#pragma once
// Start-up's link between the message handlers and the features above them:
// the fight start bundles carry the battle's report providers, and the login
// and game entry reach the tutorial and the story.

namespace handler_wiring {

// Installs the fight reports and the features into HandlerServices; once at
// start-up, after the handlers are installed. Features not built yet keep
// their quiet answers.
void Install();

}  // namespace handler_wiring
