/*
 * Both conversions split the number less one into family and position, then rebuild it with the
 * other numbering's stride, 37 or 50.
 */
#include "grindace/DistTypeMap.h"

#include "grindace/DistType.h"

int DistTypeMap::convert_type_to_slot(int type) {
  if (type <= 0) {
    return 0;
  }
  if (type >= DistType::NBR_TYPES) {
    return 1;
  }
  const int fam = (type - 1) / DistType::NBR_BASE_TYPES;
  const int pos = type - 1 - DistType::NBR_BASE_TYPES * fam;
  return NBR_SLOTS_PER_FAMILY * fam + pos + 1;
}

int DistTypeMap::convert_slot_to_type(int slot) {
  if (slot <= 0) {
    return 0;
  }
  const int fam = (slot - 1) / NBR_SLOTS_PER_FAMILY;
  int pos = (slot - 1) % NBR_SLOTS_PER_FAMILY;
  if (fam >= DistType::NBR_FAMILIES) {
    return 0;
  }
  // Slot 90 gives family 1, position 39, held to 36: type 74.
  if (pos >= DistType::NBR_BASE_TYPES) {
    pos = DistType::NBR_BASE_TYPES - 1;
  }
  return DistType::NBR_BASE_TYPES * fam + pos + 1;
}
