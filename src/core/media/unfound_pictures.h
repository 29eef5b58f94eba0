#pragma once
// The picture names the texture loader was asked for that no file answered,
// in the order first asked: the pictures a screen shows blank. A tool lists
// those that lack stand-in art; a new process starts the list again.
#include <string>
#include <vector>

const std::vector<std::string>& UnfoundPictures();
void ClearUnfoundPictures();
