#pragma once
// One mono filter slot taking any of the 30 filter types. The breed of the current type is
// built in place in the module's storage (the comb breed, whose buffer is costly to rebuild,
// is a permanent member); frequency, resonance, fatness and rate are kept here and handed to
// whichever breed is current.

#include "fb_lib/FilterBreedBiquad.h"
#include "fb_lib/FilterBreedComb.h"
#include "fb_lib/FilterBreedInterface.h"
#include "fb_lib/FilterBreedSvf.h"
#include "fb_lib/FilterType.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace fb_lib {

class FilterModule {
public:
  enum FilterBreed {
    FilterBreed_BIQUAD = 0,
    FilterBreed_SHELF,
    FilterBreed_SVF,
    FilterBreed_MOOG,
    FilterBreed_COMB,
    FilterBreed_RING_MOD,

    FilterBreed_NBR_ELT
  };
  static constexpr float MIN_FREQ = 20.0f;
  static constexpr float MAX_FREQ = 20480.0f;
  // Highest cutoff as a share of the rate, where every breed stays stable.
  static constexpr float MAX_FREQ_REL = 0.49f;

  static int _filter_type_to_breed[FilterType_NBR_ELT];
  static int _filter_shape[FilterType_NBR_ELT];
  static int _filter_cascade[FilterType_NBR_ELT];
  static const char* const _type_name_arr[FilterType_NBR_ELT];
  // Whether type is one of the "SVF" breed's (false for a type out of range).
  static bool is_svf_type(int type) {
    return type >= 0 && type < FilterType_NBR_ELT && _filter_type_to_breed[type] == FilterBreed_SVF;
  }

  FilterModule();
  virtual ~FilterModule();
  FilterModule(const FilterModule&) = delete;
  FilterModule& operator=(const FilterModule&) = delete;

  // A type outside 0..29 is refused: the current type and breed stay.
  void set_type(int type);
  int get_type() const { return _type; }
  int get_breed() const { return _breed; }
  void set_sample_freq(float fs);
  // The setters and updates below are inline: a modulated band calls them on each channel at
  // every sub-block.
  void set_freq(float freq) {
    _freq = freq;
    _breed_ptr->do_set_freq(get_limited_freq());
  }
  void set_reso(float reso) {
    _reso = reso;
    _breed_ptr->do_set_reso(reso);
  }
  void set_fatness(float fatness) {
    _fatness = fatness;
    _breed_ptr->do_set_aux(fatness);
  }
  // set_freq, set_reso and set_fatness in one call to the breed.
  void set_freq_reso_fatness(float freq, float reso, float fatness) {
    _freq = freq;
    _reso = reso;
    _fatness = fatness;
    _breed_ptr->do_set_freq_reso_aux(get_limited_freq(), reso, fatness);
  }
  float get_sample_freq() const { return _sample_freq; }
  float get_freq() const { return _freq; }
  float get_reso() const { return _reso; }
  float get_fatness() const { return _fatness; }
  // The frequency the breed receives: within 20..20480 Hz and below 0.49 times the rate.
  float get_limited_freq() const { return limit_freq(_freq, _sample_freq); }

  void update_filter() { _breed_ptr->do_update_filter(); }
  // set_freq_reso_fatness then update_filter_like(*ref) (update_filter without ref) for an
  // "SVF" breed, its own functions called without going through the table of virtual
  // functions: true, with the same result; false, and nothing changed, for another breed.
  bool set_freq_reso_fatness_update_svf(float freq, float reso, float fatness, const FilterModule* ref) {
    if (_breed != FilterBreed_SVF) return false;
    _freq = freq;
    _reso = reso;
    _fatness = fatness;
    auto* b = static_cast<FilterBreedSvf*>(_breed_ptr);
    b->FilterBreedSvf::do_set_freq_reso_aux(get_limited_freq(), reso, fatness);
    b->update_filter_like((ref != nullptr && ref->_breed == FilterBreed_SVF)
                            ? static_cast<const FilterBreedSvf*>(ref->_breed_ptr)
                            : nullptr);
    return true;
  }
  // set_freq_reso_fatness then update_filter on l and update_filter_like(l) on r (a band's
  // two channels on the same values), for "SVF" breeds at one rate whose cutoff alone moves
  // (FilterBreedSvf::retune_pair): true, with the same result; false otherwise, nothing changed
  // but, for two "SVF" breeds, the modules' own values, already set as
  // set_freq_reso_fatness would (the caller then goes on to it, or to
  // set_freq_reso_fatness_update_svf, with the same values). Set first, so that the breeds'
  // call comes last.
  // The rates are told apart by the breeds' call alone: each breed holds its module's rate.
  // With kept, as FilterBreedSvf::retune_pair's: the caller vouches for this call's true return
  // last time on these modules, nothing moved since but the cutoff.
  static bool set_values_update_svf_pair(FilterModule& l, FilterModule& r, float freq, float reso, float fatness,
                                         bool kept) {
    if (!kept && (l._breed != FilterBreed_SVF || r._breed != FilterBreed_SVF)) return false;
    for (FilterModule* m : {&l, &r}) {
      m->_freq = freq;
      m->_reso = reso;
      m->_fatness = fatness;
    }
    return FilterBreedSvf::retune_pair(*static_cast<FilterBreedSvf*>(l._breed_ptr),
                                       *static_cast<FilterBreedSvf*>(r._breed_ptr), limit_freq(freq, l._sample_freq),
                                       reso, fatness, kept);
  }
  // update_filter, with the same result, taking what it can from ref's breed when both are
  // "SVF" breeds and ref is up to date (see FilterBreedSvf::update_filter_like).
  void update_filter_like(const FilterModule& ref) {
    if (_breed == FilterBreed_SVF && ref._breed == FilterBreed_SVF) {
      static_cast<FilterBreedSvf*>(_breed_ptr)->update_filter_like(static_cast<const FilterBreedSvf*>(ref._breed_ptr));
    } else {
      _breed_ptr->do_update_filter();
    }
  }
  void process_block(float* out, const float* in, long nbr_spl);
  // With an "STD" type: its breed, brought up to date as process_block would before
  // rendering, for a caller that renders it; otherwise nullptr.
  FilterBreedBiquad* prepare_biquad_breed() { return prepare_breed<FilterBreedBiquad>(FilterBreed_BIQUAD); }
  // The same with an "SVF" type.
  FilterBreedSvf* prepare_svf_breed() { return prepare_breed<FilterBreedSvf>(FilterBreed_SVF); }
  void clear_buffers();
  void get_aux_label(char* txt, long len) const;
  int get_filter_breed_from_filter_type(int type) const;

  FilterBreedInterface* use_breed() { return _breed_ptr; }
  const FilterBreedInterface* use_breed() const { return _breed_ptr; }

  static void init_tables();

private:
  static float limit_freq(float freq, float sample_freq) {
    const float hi = std::min(MAX_FREQ, sample_freq * MAX_FREQ_REL);
    return (freq >= MIN_FREQ) ? std::min(freq, hi) : MIN_FREQ;  // NaN gives the floor
  }
  void set_filter_breed(int breed);
  void destroy_breed();
  template <class T>
  T& build_breed();
  // The current breed as a T when it is the given breed, brought up to date; otherwise nullptr.
  // The breed was built as a T, so its own functions are called without going through the
  // table of virtual functions.
  template <class T>
  T* prepare_breed(int breed) {
    if (_breed != breed) {
      return nullptr;
    }
    T* b = static_cast<T*>(_breed_ptr);
    if (b->T::do_is_update_needed()) {
      b->T::do_update_filter();
    }
    return b;
  }

  int _type = -1;
  int _breed = -1;
  float _sample_freq = 44100;
  float _freq = 2000;
  float _reso = 0;
  float _fatness = 1.0f;
  FilterBreedInterface* _breed_ptr = nullptr;
  alignas(std::max_align_t) unsigned char _breed_storage[512] = {};
  FilterBreedComb _comb;
};

}  // namespace fb_lib
