/*
 * Stores a highlight level before calling do_highlight, so an override that reads the control sees
 * the new level.
 */
#include "direzi/ControlInterface.h"

namespace direzi {

void ControlInterface::highlight(int index, float level) {
  if (!HighlightInfo::is_index(index)) {
    return;
  }
  _highlight.set(index, level);
  do_highlight(index, level);
}

float ControlInterface::get_highlight_val(int index) const {
  return HighlightInfo::is_index(index) ? _highlight.get(index) : 0.0f;
}

}  // namespace direzi
