/*
 * Refuses negative channel counts before the conversion to std::size_t, where -1 would become
 * huge.
 */
#include "rezi/PinProperty.h"

#include <stdexcept>

namespace rezi {

std::size_t PinProperty::check_count(int nbr_chn) {
  if (nbr_chn < 0) throw std::length_error("rezi::PinProperty : negative channel count.");
  return std::size_t(nbr_chn);
}

}  // namespace rezi
