#include "uikit/test_param.h"

TestParam::~TestParam() {
  if (instance_ == this) instance_ = nullptr;
}
