#pragma once

#include <string>

namespace rezi {

// The folder that products with shared presets keep them under: the machine's Library folder
// ("/Library"), as the folder manager finds it (local domain); "/Library" when it finds none.
std::string get_shared_preset_dir();

}  // namespace rezi
