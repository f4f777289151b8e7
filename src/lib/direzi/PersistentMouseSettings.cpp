#include "direzi/PersistentMouseSettings.h"

namespace direzi {

PersistentMouseSettings& PersistentMouseSettings::get_instance() {
  static PersistentMouseSettings instance;
  return instance;
}

}  // namespace direzi
