/*
 * Maps a key to fixed ranges of parameter indices and marks them in the caller's subset, which is
 * emptied first so that an unknown key leaves it empty.
 */
#include "synquell/TessalyMutPartZoneSel.h"

namespace {

struct Range {
  int first;
  int last;  // inclusive
};

struct Zone {
  Range range_arr[2];
  int nbr;
};

// Indices 0, 404, 405 and 630 .. 651 are in no zone.
const Zone ZONE_ARR[TessalyMutPartZoneSel::NBR_ZONES] = {
    {{{1, 232}, {0, 0}}, 1},         {{{262, 318}, {0, 0}}, 1},   {{{319, 361}, {0, 0}}, 1},
    {{{233, 261}, {390, 403}}, 2},   {{{362, 389}, {406, 629}}, 2}, {{{652, 792}, {0, 0}}, 1},
    {{{793, 933}, {0, 0}}, 1},       {{{934, 1074}, {0, 0}}, 1},  {{{1075, 1215}, {0, 0}}, 1},
};

}  // namespace

void TessalyMutPartZoneSel::do_get_zone(int key, basic::Subset& zone) const {
  zone.deactivate_all();
  if (key < 0 || key >= NBR_ZONES) return;
  const Zone& z = ZONE_ARR[key];
  for (int r = 0; r < z.nbr; ++r) {
    const Range& range = z.range_arr[r];
    // A range reaching past the subset is dropped whole, not shortened. The second argument is a
    // count: 390 to 403 gives 14.
    if (range.last < zone.get_nbr_elt()) zone.activate_range(range.first, range.last - range.first + 1);
  }
}
