#pragma once

#include "rezi/ParamTempo.h"

// The instrument's tempo parameter: the framework's, with the editor edition's text form
// (ParamTempoPrint.cpp of each edition defines the constructor). The host is not taken to supply
// the tempo until the DSP object says so.
class ParamTempo : public rezi::ParamTempo {
public:
  ParamTempo();
};
