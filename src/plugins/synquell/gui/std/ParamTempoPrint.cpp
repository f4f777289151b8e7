// The standard edition's tempo text: three decimals, cut to seven characters like the first
// edition's. Linked as an object before the instrument's library, whose own file of it is then
// never taken.
#include "synquell/ParamTempo.h"

ParamTempo::ParamTempo() : rezi::ParamTempo("%.3f") {}
