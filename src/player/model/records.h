#pragma once
// How the player state holds server records: each stored record is one
// object, shared with the lists that queries hand out, so that a record
// changed in place is seen by every holder. Queries return new lists of the
// stored records, read-only for their callers.
#include <memory>
#include <vector>

#include "props/module_props.pb.h"

using GridPtr = std::shared_ptr<module_props::PBPropsGrid2>;
using ConstGridPtr = std::shared_ptr<const module_props::PBPropsGrid2>;
using GridRecords = std::vector<ConstGridPtr>;

// The item config id of a grid (0 without its sub-records).
inline int32_t GridItemId(const module_props::PBPropsGrid2& grid) { return grid.props().props_info().props_info_id(); }
