/*
 * Maps a filter type number to a breed, a shape and a count of stages, then sets the module up to
 * run it. set_type is the way in: it has set_filter_breed replace the breed if the number differs,
 * gives it the rate, then the shape and stages, and last the stored cutoff, resonance and fatness.
 * The constructor goes through set_type as well, which leaves _breed_ptr set for the methods that
 * use it without a test. Audio passes through process_block, which brings the breed up to date
 * first when it asks for it.
 */
#include "fb_lib/FilterModule.h"

#include "basic/fnc.h"
#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/FilterBreedMoog.h"
#include "fb_lib/FilterBreedRingMod.h"
#include "fb_lib/FilterBreedShelf.h"
#include "fb_lib/FilterBreedSvf.h"

#include <algorithm>
#include <new>
#include <typeinfo>

namespace fb_lib {

namespace {

// _breed is a FilterModule::FilterBreed number. _shape is a FilterShape, except for the comb,
// where it is the polarity. _cascade is read for the biquad and SVF breeds alone and is 0 on the
// other rows.
struct TypeDesc {
  const char* _name;
  int _breed;
  int _shape;
  int _cascade;
};

// The row number is the FilterType value: row 12, "HP STD 24dB", gives {0, 1, 2}, a biquad breed
// with the HP shape and 2 stages. The LP and HP "STD 6dB" rows name the shelf breed (1), not the
// biquad.
constexpr TypeDesc TYPE_DESC_ARR[FilterType_NBR_ELT] = {
  {"LP SVF 12dB", 2, 0, 1}, {"LP SVF 24dB", 2, 0, 2}, {"LP SVF 36dB", 2, 0, 3},
  {"LP STD 6dB", 1, 0, 0},  {"LP STD 12dB", 0, 0, 1}, {"LP STD 24dB", 0, 0, 2},
  {"LP STD 36dB", 0, 0, 3}, {"HP SVF 12dB", 2, 1, 1}, {"HP SVF 24dB", 2, 1, 2},
  {"HP SVF 36dB", 2, 1, 3}, {"HP STD 6dB", 1, 1, 0},  {"HP STD 12dB", 0, 1, 1},
  {"HP STD 24dB", 0, 1, 2}, {"HP STD 36dB", 0, 1, 3}, {"BP SVF 6dB", 2, 3, 1},
  {"BP SVF 12dB", 2, 3, 2}, {"BP SVF 18dB", 2, 3, 2}, {"BP STD 6dB", 0, 3, 1},
  {"BP STD 12dB", 0, 3, 2}, {"BP STD 18dB", 0, 3, 3}, {"Peak SVF 2-p", 2, 2, 1},
  {"Peak SVF 4-p", 2, 2, 2}, {"Peak STD 2-p", 0, 2, 1}, {"Peak STD 4-p", 0, 2, 2},
  {"Notch SVF", 2, 4, 1},   {"Notch STD", 0, 4, 1},   {"LP Moog", 3, 0, 0},
  {"Comb +", 4, 0, 0},      {"Comb -", 4, 1, 0},      {"Ring Mod", 5, 0, 0},
};

constexpr const char* name_of(int t) { return TYPE_DESC_ARR[t]._name; }

}  // namespace

// These three stay at zero until init_tables runs in the first constructor; until then is_svf_type
// answers false for every type.
int FilterModule::_filter_type_to_breed[FilterType_NBR_ELT];
int FilterModule::_filter_shape[FilterType_NBR_ELT];
int FilterModule::_filter_cascade[FilterType_NBR_ELT];
// Built from constants, so the names can be read before any module exists. A new type needs its
// name_of entry here too, or its name is a null pointer.
const char* const FilterModule::_type_name_arr[FilterType_NBR_ELT] = {
  name_of(0),  name_of(1),  name_of(2),  name_of(3),  name_of(4),  name_of(5),
  name_of(6),  name_of(7),  name_of(8),  name_of(9),  name_of(10), name_of(11),
  name_of(12), name_of(13), name_of(14), name_of(15), name_of(16), name_of(17),
  name_of(18), name_of(19), name_of(20), name_of(21), name_of(22), name_of(23),
  name_of(24), name_of(25), name_of(26), name_of(27), name_of(28), name_of(29),
};

// build_breed constructs into _breed_storage, 512 bytes long, without a test of its own. The comb
// is absent because it never goes there.
static_assert(sizeof(FilterBreedBiquad) <= 512 && sizeof(FilterBreedSvf) <= 512
                && sizeof(FilterBreedShelf) <= 512 && sizeof(FilterBreedMoog) <= 512
                && sizeof(FilterBreedRingMod) <= 512,
              "a breed does not fit the module's storage");

void FilterModule::init_tables() {
  for (int t = 0; t < FilterType_NBR_ELT; ++t) {
    _filter_type_to_breed[t] = TYPE_DESC_ARR[t]._breed;
    _filter_shape[t] = TYPE_DESC_ARR[t]._shape;
    _filter_cascade[t] = TYPE_DESC_ARR[t]._cascade;
  }
}

FilterModule::FilterModule() {
  init_tables();
  set_type(FilterType_LP_STD_12);
}

FilterModule::~FilterModule() { destroy_breed(); }

int FilterModule::get_filter_breed_from_filter_type(int type) const {
  // -1 is no breed's number, so a caller can tell a type out of range.
  return (type >= 0 && type < FilterType_NBR_ELT) ? _filter_type_to_breed[type] : -1;
}

void FilterModule::set_type(int type) {
  // Setting the current type again returns here, before any breed is touched.
  if (type == _type || type < 0 || type >= FilterType_NBR_ELT) {
    return;
  }
  // No type is current while the breed changes. If a cast below threw, a second call with the same
  // type would still do the work and not return early.
  _type = -1;
  // Types of one breed keep the same object: going from LP SVF 12dB to HP SVF 24dB only sets a new
  // shape and count of stages on it.
  set_filter_breed(_filter_type_to_breed[type]);
  const auto shape = FilterShape(_filter_shape[type]);
  const int cascade = _filter_cascade[type];
  switch (_breed) {
    case FilterBreed_BIQUAD: {
      auto& b = dynamic_cast<FilterBreedBiquad&>(*_breed_ptr);
      b.set_shape(shape);
      b.set_nbr_stages(cascade);
      break;
    }
    case FilterBreed_SHELF: dynamic_cast<FilterBreedShelf&>(*_breed_ptr).set_shape(shape); break;
    case FilterBreed_SVF: {
      auto& b = dynamic_cast<FilterBreedSvf&>(*_breed_ptr);
      b.set_shape(shape);
      b.set_nbr_stages(cascade);
      break;
    }
    case FilterBreed_COMB:
      // The table's shape column is read as a polarity here: 0 for "Comb +", 1 for "Comb -".
      dynamic_cast<FilterBreedComb&>(*_breed_ptr).set_polarity(FilterBreedComb::Polarity(shape));
      break;
    default: break;
  }
  _type = type;
  // A breed just built knows none of the module's values, so all three are handed over at each
  // change of type.
  _breed_ptr->do_set_freq(get_limited_freq());
  _breed_ptr->do_set_reso(_reso);
  _breed_ptr->do_set_aux(_fatness);
}

template <class T>
T& FilterModule::build_breed() {
  // Placement new over the raw storage: the former breed must have been destroyed first, as
  // set_filter_breed does.
  T* b = new (_breed_storage) T;
  _breed_ptr = b;
  return *b;
}

void FilterModule::destroy_breed() {
  // The storage's breeds need an explicit destructor call. The comb is a member that the module's
  // own destruction ends, so destroying it here would end it twice.
  if (_breed_ptr != nullptr && _breed_ptr != &_comb) {
    _breed_ptr->~FilterBreedInterface();
  }
  _breed_ptr = nullptr;
  _breed = -1;
}

void FilterModule::set_filter_breed(int breed) {
  if (breed == _breed || breed < 0 || breed >= FilterBreed_NBR_ELT) {
    return;
  }
  destroy_breed();
  switch (breed) {
    case FilterBreed_BIQUAD: build_breed<FilterBreedBiquad>(); break;
    case FilterBreed_SHELF: build_breed<FilterBreedShelf>(); break;
    case FilterBreed_SVF: build_breed<FilterBreedSvf>(); break;
    case FilterBreed_MOOG: build_breed<FilterBreedMoog>(); break;
    case FilterBreed_COMB: _breed_ptr = &_comb; break;
    case FilterBreed_RING_MOD: build_breed<FilterBreedRingMod>(); break;
    default: break;
  }
  _breed = breed;
  // The rate goes in before set_type sends the cutoff, which is limited by that same rate.
  _breed_ptr->do_set_sample_freq(_sample_freq);
}

void FilterModule::set_sample_freq(float fs) {
  _sample_freq = fs;
  _breed_ptr->do_set_sample_freq(fs);
  // The frequency limit follows the rate.
  _breed_ptr->do_set_freq(get_limited_freq());
}

void FilterModule::process_block(float* out, const float* in, long nbr_spl) {
  if (_breed_ptr->do_is_update_needed()) {
    _breed_ptr->do_update_filter();
  }
  _breed_ptr->do_process_block(out, in, nbr_spl);
}

void FilterModule::clear_buffers() { _breed_ptr->do_clear_buffers(); }

void FilterModule::get_aux_label(char* txt, long len) const {
  _breed_ptr->do_get_aux_label(txt, len);
}

}  // namespace fb_lib
