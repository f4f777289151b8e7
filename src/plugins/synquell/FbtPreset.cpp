/*
 * Moves sample names through bounded copies that end in a terminator, with a null new name stored
 * as empty.
 */
#include "FbtPreset.h"

#include "basic/fnc.h"

#include <cstring>

void FbtPresetSampleSet::get_name(char* txt_ptr, long size) const { basic::strncpy_0(txt_ptr, _name, size); }

long FbtPresetSampleSet::get_name_len() const { return long(std::strlen(_name)); }

void FbtPresetSampleSet::set_name(const char* name_0) {
  basic::strncpy_0(_name, name_0 != nullptr ? name_0 : "", NAME_LEN);
}
