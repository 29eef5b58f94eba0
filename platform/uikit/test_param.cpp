/*
 * Unregisters a dying instance, unless a later one has replaced it.
 */
#include "uikit/test_param.h"

TestParam::~TestParam() {
  if (instance_ == this) instance_ = nullptr;
}

void TestParam::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}
