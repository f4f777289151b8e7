#pragma once
// The parameter zones of the effect's part mutation: keys 0 to 8 name the splits, the four
// bands (keys 1, 3, 6, 8: a band's feedback trio and its block without the gate threshold) and
// four groups across the bands; any other key an empty zone. The dry/wet, mid/side, solo and
// mute of a band, the reserved slots and the global parameters 0 to 12 are in no zone.

#include "rezi/TessalyMutate.h"

class TessalyMutPartZoneSel : public rezi::TessalyZoneInterface {
public:
  enum { NBR_ZONES = 9, NBR_PARAM = 100 };

  // Adds band b's zone to the subset, without clearing it first.
  static void activate_band(int band, basic::Subset& zone);

protected:
  // Empties the subset, then adds the zone. A subset with room for fewer than the effect's 100
  // parameters is only emptied.
  void do_get_zone(int key, basic::Subset& zone) const override;
};
