#pragma once
// Parameters of a DSP object by their full names and values as the editor shows them, for the
// factory bank generators.

#include <utility>
#include <vector>

namespace rezi {
class BankManager;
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
// The DSP object's default state with the settings applied, into slot under that name; values
// (parameter index, natural value) are set first, for parameters that take no typed text. False,
// with apply_setting's message, when a setting is refused.
bool make_program(rezi::DspInterface& dsp, const char* tool, const char* name, const std::vector<Setting>& settings,
                  rezi::ProgramSlot& slot, const std::vector<std::pair<int, double>>& values = {});
// What every bank tool does first, on its one argument (a bank file, or "--list"): the DSP
// object initialised, at 44.1 kHz, in its default state; "--list" prints its parameters. -1 to
// go on and write the bank to argv[1], else the tool's exit status (2 for a wrong usage).
int start_bank_tool(int argc, char** argv, const char* tool, rezi::DspInterface& dsp);
// Writes the bank file; false, with a message on stderr that starts with tool, when it fails.
bool save_bank(const char* tool, const char* path, const rezi::BankManager& bank);

}  // namespace bank_common
