/*
 * Picks the highlight picture by index alone, null when unlit or unset.
 */
#include "direzi/Fader.h"

namespace direzi {

const Picture* Fader::shown_highlight_pic(int index) {
  return is_highlighted(index) && has_highlight_pic(index) ? &use_highlight_pic(index) : nullptr;
}

}  // namespace direzi
