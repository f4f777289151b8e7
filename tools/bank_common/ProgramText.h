#pragma once
// Parameters of a DSP object by their full names and values as the editor shows them, for the
// factory bank generators.

#include <vector>

namespace rezi {
class DspInterface;
class ProgramSlot;
}  // namespace rezi

namespace bank_common {

// A parameter by its full name and a value as the editor shows it, or "min" / "max".
struct Setting {
  const char* name;
  const char* text;
};

// The index of the parameter of that full name, -1 when there is none.
int find_param(rezi::DspInterface& dsp, const char* name);
// Sets the parameter from text as the editor shows it ("Low Pass", "-6.0", "2400"), or "min" /
// "max" for either end of its range. A list that takes no typed text (an LFO waveform) takes
// the position whose text it is. False, with a message on stderr that starts with tool,
// when there is no such parameter or the text is no value of it.
bool apply_setting(rezi::DspInterface& dsp, const char* tool, const char* name, const char* text);
// Prints every parameter: index, name, value (natural and normalised), its texts at 0, at the
// current value and at 1.
void print_param_list(rezi::DspInterface& dsp);
inline bool apply_setting(rezi::DspInterface& dsp, const char* tool, const Setting& s) {
  return apply_setting(dsp, tool, s.name, s.text);
}
// Applies the settings over the DSP object's current state; slot then takes its program, named
// name. False, with apply_setting's message, at the first setting that fails.
bool make_program(rezi::DspInterface& dsp, const char* tool, const char* name, const std::vector<Setting>& settings,
                  rezi::ProgramSlot& slot);

}  // namespace bank_common
