/*
 * Routes a parameter change by index to its meta-control and returns whether that control took it.
 */
#include "rezi/MetaControl.h"

#include "direzi/ControlInterface.h"
#include "rezi/ListenerBase.h"
#include "rezi/NormalizedParamInterface.h"

namespace rezi {

bool MetaControlList::set_param(int index, double val, int priority) {
  if (index < 0 || std::uint64_t(index) >= size()) return false;
  return (*this)[std::uint64_t(index)].set_param(val, priority);
}

}  // namespace rezi
