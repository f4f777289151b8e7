/*
 * Finds the two sibling parameters a split knob mirrors: own 1 gives 13 and 15.
 */
#include "RcMgr.h"

void RcMgrFreqSplit::init(int own) {
  _mirror_arr[0] = _mirror_arr[1] = -1;
  if (own < 0 || own >= NBR_SPLITS) return;
  int pos = 0;
  for (int i = 0; i < NBR_SPLITS && pos < NBR_MIRRORS; ++i) {
    if (i != own) _mirror_arr[pos++] = FIRST_SPLIT + i;
  }
}
