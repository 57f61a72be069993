#pragma once

#include <string_view>

namespace tl {

// The default flatten.ini, built into the programs from the shipped file's bytes, so that a first
// start writes it wherever the program was copied.
std::string_view defaultSettingsText();

}  // namespace tl
