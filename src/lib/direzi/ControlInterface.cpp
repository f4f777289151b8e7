/*
 * Stores a highlight flag before calling the hook that reacts to it.
 */
#include "direzi/ControlInterface.h"

namespace direzi {

void ControlInterface::highlight(int index, bool flag) {
  _highlight.set(index, flag);
  do_highlight(index, flag);
}

}  // namespace direzi
