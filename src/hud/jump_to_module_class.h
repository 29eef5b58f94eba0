#pragma once
// Turns a module key of a config row ("MODULE_BAG", ...) into what opens that
// module: a popup, a screen change, the module's enter request, or a toast
// when the module is not available. Every "go to" button of the game uses it.
#include <string>

#include "bundle/bundle.h"

class JumpToModuleClass {
 public:
  // An unknown key, and no key, do nothing.
  static void JumpTo(const std::string& jumpStr, const BundlePtr& bundle);
  // The key's number in the table; -1 for an unknown key.
  static int ModuleNumber(const std::string& jumpStr);
};
