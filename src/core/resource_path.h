#pragma once
// Where a raw resource is read from: a copy downloaded into the documents
// folder ("Data/Raw/<name>") replaces the one shipped with the application
// ("Raw/<name>" in the data folder). The config reader, the texture loader and
// the login bridge all resolve names through here.
#include <string>
#include <string_view>

// The file path of `name` (relative, "/"-separated, e.g. "textures/award/a.png").
// Names that would leave the resource folders (absolute, or with a ".."
// segment) are refused: an error is logged and the result is empty.
std::string GetResourcePath(std::string_view name);
// The same rule with the documents folder given (the native layer names it).
std::string GetResourcePath(std::string_view name, std::string_view documentsFolder);

// The same as a "file://" address, for the download client.
std::string GetResourceUrl(std::string_view name);

// A "file://" address back to a path; other texts are returned unchanged.
std::string StripFileScheme(std::string_view url);

// Whether `name` stays inside the folder it is resolved against.
bool IsSafeResourceName(std::string_view name);
