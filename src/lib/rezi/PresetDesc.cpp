/*
 * Sizes the arrays of a decoded program and copies its author name in and out.
 */
#include "rezi/PresetDesc.h"

#include <cstring>

#include "basic/fnc.h"

namespace rezi {

// A negative count becomes 0; modulations and LFO phases get as many entries as there are
// parameters.
PresetDesc::PresetDesc(long nbr_param) : _nbr_param(nbr_param < 0 ? 0 : nbr_param) {
  _param_arr.resize(std::uint64_t(_nbr_param));
  _midi_mod_arr.resize(std::uint64_t(_nbr_param));
  _lfo_phase_arr.resize(std::uint64_t(_nbr_param));
}

// A null name is stored as an empty one.
void PresetDesc::set_auth_name(const char* name) { basic::strncpy_0(_auth_name, name != nullptr ? name : "", AUTH_NAME_LEN); }

void PresetDesc::get_auth_name(char* txt, long size) const { basic::strncpy_0(txt, _auth_name, size); }

long PresetDesc::get_auth_name_len() const { return long(std::strlen(_auth_name)); }

}  // namespace rezi
