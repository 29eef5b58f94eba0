#pragma once
// Kept for tests outside this folder that still include it; the fixture lives
// in config/config_test_support.h.
#include "config/config_test_support.h"
