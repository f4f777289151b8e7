/*
 * Passes a selection on to the group editor, and does nothing until init has set the pointers.
 */
#include "rezi/ParamMidiCmd.h"

namespace rezi {

void ParamMidiCmdMain::select() {
  if (_group_mgr_ptr != nullptr) _group_mgr_ptr->select();
}

void ParamMidiCmdMod::select() {
  if (_group_mgr_ptr != nullptr && _sel_mode_ptr != nullptr && _sel_mode_ptr->get_mode() == 1) {
    _group_mgr_ptr->select();
  }
}

}  // namespace rezi
