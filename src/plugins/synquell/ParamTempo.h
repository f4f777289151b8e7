#pragma once

#include "rezi/ParamTempo.h"

// The instrument's tempo parameter: the framework's, with the editor edition's text form
// (FbtEdition.h, which the edition's product descriptor gives the DSP object). The host is not
// taken to supply the tempo until the DSP object says so.
class ParamTempo : public rezi::ParamTempo {
public:
  explicit ParamTempo(const char* text_form = "%.2f") : rezi::ParamTempo(text_form) {}
};
