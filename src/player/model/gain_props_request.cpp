/*
 * Packs typed popup arguments into string-keyed bundles. An optional field becomes a key only when
 * it is set, and an empty callback counts as not set, so a reader can tell an absent value from an
 * empty one.
 */
#include "player/model/gain_props_request.h"

#include <memory>

BundlePtr GainPropsRequest::ToBundle() const {
  auto bundle = std::make_shared<Bundle>();
  bundle->setValue("props", props);
  if (callback) bundle->setValue("callback", callback);
  if (adapter) bundle->setValue("adapter", *adapter);
  if (offset) bundle->setValue("offset", *offset);
  if (bottomLabel) bundle->setValue("bottomLabel", *bottomLabel);
  if (title) bundle->setValue("title", *title);
  return bundle;
}

BundlePtr HeroAwardBundle(const module_drop::PBDropList& list, const module_drop::PBDropList* real) {
  auto bundle = std::make_shared<Bundle>();
  // Copied, so the bundle does not depend on the caller's list staying alive.
  bundle->setValue("list", std::make_shared<module_drop::PBDropList>(list));
  if (real) bundle->setValue("reallist", std::make_shared<module_drop::PBDropList>(*real));
  return bundle;
}
