/*
 * Passes the parsing of whole numbers on to textutil::TryParseInt32.
 */
#include "config/wrappers2/table_reads.h"

#include "core/textutil/cs_number.h"

namespace table_reads {

std::optional<int32_t> WholeNumber(std::string_view text) { return textutil::TryParseInt32(text); }

}  // namespace table_reads
