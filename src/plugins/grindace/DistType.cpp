/*
 * Builds the display-name table by pasting each family's prefix onto one shared list of 37 names.
 */
#include "grindace/DistType.h"

namespace DistType {

// P must be a string literal, even when empty, as adjacent literals are joined; a name's place in
// the list fixes its type number.
#define GRINDACE_BASE_NAMES(P)                                                                 \
  P "Porridge", P "Soft Clip", P "Harder", P "Stronger", P "Crest", P "Hollowed", P "Lopsided", \
      P "Attractor", P "SmartE", P "Sastrugi", P "Puncher", P "NoizE", P "Antipole",             \
      P "Rotten Luck", P "Vacuum", P "Cubic", P "Rectifier", P "Squared", P "Slew 1",            \
      P "Slew 2", P "Random Walk", P "Angry Mouse", P "Decimator", P "Bitcrush", P "Jellyfish",  \
      P "Fractal", P "Accumulator", P "Freezer", P "Clicks", P "Chastity Belt",                  \
      P "Suspender Belt", P "Hole", P "Hip", P "Hop", P "Bounce", P "Zippy", P "Valve"

// "3x Porridge" lands at 1 + 37 = 38. A missing name would leave a null pointer at the end.
const char* const _type_name_0_arr[NBR_TYPES] = {
    "None", GRINDACE_BASE_NAMES(""), GRINDACE_BASE_NAMES("3x "), GRINDACE_BASE_NAMES("Odd ")};

#undef GRINDACE_BASE_NAMES

}  // namespace DistType
