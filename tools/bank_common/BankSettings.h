#pragma once
// What the factory-bank tools share: a program's settings by parameter name with the texts the
// editor shows, applied to a product's DSP object, and the parameter list they print for the
// sound designer. Dsp is the product's DSP object (get_nbr_param, get_param_ref).
#include <cstdio>
#include <cstring>

#include "rezi/NormalizedParamInterface.h"

namespace bank_common {

// A parameter by its full name and a value as the editor shows it ("Low Pass", "-6.0", "1/4";
// times at 120 BPM), or "min" / "max" for either end of its range.
struct Setting {
  const char* name;
  const char* text;
};

template <class Dsp>
int find_param(Dsp& dsp, const char* name) {
  char txt[256];
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    dsp.get_param_ref(i).get_name(txt, sizeof(txt));
    if (std::strcmp(txt, name) == 0) return i;
  }
  return -1;
}

// Sets the parameter; false with a message on stderr (tool: the tool's name) when there is no
// such parameter or the text is none of its values. A list that takes no typed text (an LFO
// waveform) takes the position whose text it is.
template <class Dsp>
bool apply(Dsp& dsp, const Setting& s, const char* tool) {
  const int index = find_param(dsp, s.name);
  if (index < 0) {
    std::fprintf(stderr, "%s: no parameter \"%s\"\n", tool, s.name);
    return false;
  }
  rezi::NormalizedParamInterface& p = dsp.get_param_ref(index);
  float norm = 0;
  if (std::strcmp(s.text, "min") == 0) {
    norm = 0;
  } else if (std::strcmp(s.text, "max") == 0) {
    norm = 1;
  } else {
    bool ok = false;
    double real = p.scan_val(s.text, ok);
    for (int i = 0; !ok && i <= 1000; ++i) {
      char txt[64];
      real = p.denormalize_val(float(i) / 1000.0f);
      p.print_val(txt, sizeof(txt), real);
      ok = std::strcmp(txt, s.text) == 0;
    }
    if (!ok) {
      std::fprintf(stderr, "%s: \"%s\" is no value of \"%s\"\n", tool, s.text, s.name);
      return false;
    }
    norm = p.normalize_val(real);
  }
  p.set_val_norm(norm);
  return true;
}

// Every parameter: index, name, default value (natural and normalised), its texts at 0, at the
// default and at 1.
template <class Dsp>
void list_params(Dsp& dsp) {
  char txt[256];
  for (int i = 0; i < dsp.get_nbr_param(); ++i) {
    rezi::NormalizedParamInterface& p = dsp.get_param_ref(i);
    p.get_name(txt, sizeof(txt));
    char lo[64], hi[64], def[64];
    p.print_val(lo, sizeof(lo), p.denormalize_val(0.0f));
    p.print_val(def, sizeof(def));
    p.print_val(hi, sizeof(hi), p.denormalize_val(1.0f));
    std::printf("%d\t%s\t%g\t%g\t%s | %s | %s\n", i, txt, p.get_val(), p.get_val_norm(), lo, def, hi);
  }
}

}  // namespace bank_common
