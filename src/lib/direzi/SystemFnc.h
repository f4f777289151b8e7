#pragma once

namespace direzi {

class SystemFnc {
public:
  // The glyph number of a character code; the code itself on this platform.
  static int map_char_for_disp(int c) { return c; }
};

}  // namespace direzi
