/*
 * Turns a key number into the set of parameter indices that a part mutation works on. do_get_zone
 * empties the set first and then adds ranges, using activate_band, which does no clearing, for the
 * four single-band keys.
 */
#include "grindace/TessalyMutPartZoneSel.h"

namespace {

constexpr int FBK_BASE = 16;
constexpr int FBK_STRIDE = 4;
constexpr int BAND_BASE = 32;
constexpr int BAND_STRIDE = 17;

// Offsets in a band block: shape 0, body 1, disto gain 2 .. alteration 5, gate threshold 6,
// gate attack 7, release 8, amount 9, pan 10, volume 11.
void activate_in_each_band(basic::Subset& zone, int offset, int count) {
  for (int b = 0; b < 4; ++b) zone.activate_range(BAND_BASE + BAND_STRIDE * b + offset, count);
}

}  // namespace

void TessalyMutPartZoneSel::activate_band(int band, basic::Subset& zone) {
  // The highest index touched is 32 + 51 + 11 = 94, so a set of 100 has room for any band.
  if (band < 0 || band >= 4 || zone.get_nbr_elt() < NBR_PARAM) return;
  zone.activate_range(FBK_BASE + FBK_STRIDE * band, 3);
  zone.activate_range(BAND_BASE + BAND_STRIDE * band, 12);
  // Taken back out of the 12-wide range: band 1 gets 20 to 22, and 49 to 60 without 55.
  zone.deactivate_elt(BAND_BASE + BAND_STRIDE * band + 6);
}

void TessalyMutPartZoneSel::do_get_zone(int key, basic::Subset& zone) const {
  zone.deactivate_all();
  if (zone.get_nbr_elt() < NBR_PARAM) return;
  switch (key) {
    case 0:
      zone.activate_range(13, 3);
      break;
    case 1:
    case 3:
    case 6:
    case 8:
      activate_band(key == 1 ? 0 : key == 3 ? 1 : key == 6 ? 2 : 3, zone);
      break;
    case 2:
      activate_in_each_band(zone, 0, 2);
      activate_in_each_band(zone, 7, 3);
      break;
    case 4:
      activate_in_each_band(zone, 2, 4);
      break;
    case 5:
      for (int b = 0; b < 4; ++b) zone.activate_range(FBK_BASE + FBK_STRIDE * b, 3);
      break;
    case 7:
      activate_in_each_band(zone, 10, 2);
      break;
    default:
      break;
  }
}
