#pragma once
// UITable lives with UIGrid: both lay out the children of an object.
#include "uikit/ui_grid.h"
