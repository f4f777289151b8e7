#pragma once
// The parameter zones of the instrument's part mutation: keys 0 to 8 name the oscillators, four
// groups of the voice and mix parameters and the four effect bands; any other key an empty zone.

#include "rezi/TessalyMutate.h"

class TessalyMutPartZoneSel : public rezi::TessalyZoneInterface {
public:
  enum { NBR_ZONES = 9 };

protected:
  // Empties the subset, then adds the zone's ranges that lie inside it.
  void do_get_zone(int key, basic::Subset& zone) const override;
};
