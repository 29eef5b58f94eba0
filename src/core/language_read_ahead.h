#pragma once
// The client's text table read ahead of the start-up that takes it.
#include <string_view>

// Starts reading a table on the engine's worker, ahead of the LanguageUtil::Init
// that will take the same bytes, so that Init only takes the rows. An Init of
// other bytes, or one that comes before the worker has begun, reads on its own thread.
void ReadLanguageTableAhead(std::string_view bytes);
