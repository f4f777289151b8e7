#include "rezi/GuiInterface.h"

#include <stdexcept>

#include "zolt/zdbg/Log.h"

namespace rezi {

int init_gui(GuiInterface& gui) {
  try {
    return gui.init();
  } catch (const std::runtime_error& e) {
    // The sound does not depend on the editor: the instance plays, the editor stays closed.
    ZOLT_LOG_ERROR("%1%", e.what());
    return -1;
  }
}

}  // namespace rezi
