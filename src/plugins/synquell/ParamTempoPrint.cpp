// The tempo's text, on its own so that an editor edition can link its own (the standard edition
// prints three decimals): this file defines nothing else.
#include "synquell/ParamTempo.h"

ParamTempo::ParamTempo() : rezi::ParamTempo("%.2f") {}
