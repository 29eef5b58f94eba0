/*
 * Parses decimal integers through textutil, with 0 as the fallback.
 */
#include "config/proto_manager.h"

#include "core/textutil/cs_number.h"

int BaseProtoData::ParseInt(std::string_view strValue) { return textutil::ParseInt32Or(strValue, 0); }
