/*
 * Turns key presses into mutated programs and glides the morpher to them. Two slots carry the
 * state: _source, captured from the DSP, and _mutated, derived from it by the mutator and then
 * passed to the consistency checker. Activation has to come first, as it fills both slots with the
 * sounding program. TessalyMutate rewrites the whole program at each mutation key, whereas
 * TessalyMutatePart builds up its result zone by zone.
 */
#include "rezi/TessalyMutate.h"

#include "rezi/DspInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/PMorpher.h"
#include "rezi/PresetMutator.h"
#include "rezi/PresetStLdMgr.h"

namespace rezi {

TessalyMutateBase::TessalyMutateBase(int nbr_param) {
  _source.set_nbr_param(nbr_param);
  _mutated.set_nbr_param(nbr_param);
  for (int i = 0; i < nbr_param; ++i) {
    _source.set_param(i, 0.0f);
    _mutated.set_param(i, 0.0f);
  }
}

// The slots keep the size given at construction: a DSP of more parameters is read only that
// far, so nothing grows on the audio thread.
void TessalyMutateBase::capture_source() {
  DspInterface* dsp = use_toolkit().use_dsp();
  if (dsp == nullptr) return;
  const int n = _source.get_nbr_param();
  if (dsp->get_nbr_param() == n) {
    dsp->do_get_program_parameters(_source);
    return;
  }
  // With differing sizes only the common first parameters are read; the rest of _source keeps its
  // earlier values.
  const int m = dsp->get_nbr_param() < n ? dsp->get_nbr_param() : n;
  for (int i = 0; i < m; ++i) _source.set_param(i, dsp->get_param_ref(i).get_val_norm());
}

void TessalyMutateBase::check_mutated() {
  if (_checker != nullptr) _checker->check_preset(_mutated);
}

void TessalyMutateBase::glide_to(const ProgramSlot& prog, float velo) {
  PMorpherCmdInterface* morpher = use_toolkit().use_morpher();
  if (morpher != nullptr) morpher->do_start(prog, compute_morph_time(velo));
}

namespace {

// Copies the common first parameters only and never resizes dst.
void copy_values(ProgramSlot& dst, const ProgramSlot& src) {
  const int n = dst.get_nbr_param() < src.get_nbr_param() ? dst.get_nbr_param() : src.get_nbr_param();
  for (int i = 0; i < n; ++i) dst.set_param(i, src.get_param(i));
}

}  // namespace

void TessalyMutate::do_activate(bool flag) {
  if (!flag) return;
  capture_source();
  // Makes key 9 glide to the program captured at activation when nothing has been mutated yet.
  copy_values(_mutated, _source);
}

void TessalyMutate::do_send_key_down(int key, float velo) {
  if (key >= 0 && key < KEY_AGAIN) {
    PresetMutatorInterface* mutator = use_toolkit().use_mutator();
    // Key 0 mutates by 1/9, key 4 by 5/9 and key 8 by 1. The start is _source, not the last
    // result, so repeated presses don't pile up.
    if (mutator != nullptr) mutator->do_mutate(_mutated, _source, float(key + 1) / 9.0f);
    check_mutated();
    _held_key = key;
    glide_to(_mutated, velo);
  } else if (key == KEY_AGAIN) {
    glide_to(_mutated, velo);
  } else if (key == KEY_TAKE) {
    // _mutated is left alone, so key 9 still returns to the last mutation.
    capture_source();
  } else if (key == KEY_BACK) {
    glide_to(_source, velo);
  }
}

void TessalyMutate::do_send_key_up(int key, float) {
  // Only the latest mutation key stops the glide; keys 9 to 11 are never recorded here. The test
  // for negative keys matters because -1 also means that no key is held.
  if (key != _held_key || key < 0) return;
  _held_key = -1;
  PMorpherCmdInterface* morpher = use_toolkit().use_morpher();
  if (morpher != nullptr) morpher->do_stop();
}

TessalyMutatePart::TessalyMutatePart(int nbr_param) : TessalyMutateBase(nbr_param) { _zone.set_nbr_elt(nbr_param); }

void TessalyMutatePart::do_activate(bool flag) {
  if (!flag) return;
  capture_source();
  copy_values(_mutated, _source);
  _restart = false;
}

void TessalyMutatePart::part_mutation(int key, float amount) {
  // The zone is fetched only when the key changes; a repeated key reuses the one in _zone.
  if (key != _zone_key) {
    if (_zone_sel == nullptr) return;
    _zone_sel->get_zone(key, _zone);
    _zone_key = key;
  }
  PresetMutatorInterface* mutator = use_toolkit().use_mutator();
  if (mutator != nullptr) {
    for (_zone.start(); _zone.end(); _zone.next()) {
      mutator->do_mutate(_mutated, _source, amount, int(_zone.get_cur_pos()), 1);
    }
  }
  check_mutated();
}

void TessalyMutatePart::do_send_key_down(int key, float velo) {
  if (key == KEY_AGAIN) {
    glide_to(_mutated, velo);
  } else if (key == KEY_TAKE) {
    capture_source();
    // The next zone key then starts over from the new source, dropping the zones mutated from the
    // old one.
    _restart = true;
  } else if (key == KEY_BACK) {
    glide_to(_source, velo);
    _restart = true;
  } else if (key >= 0 && key < KEY_AGAIN) {
    if (_restart) {
      // Done before the mutation, which touches just one zone: the others would otherwise keep
      // values from before the restart.
      copy_values(_mutated, _source);
      _restart = false;
    }
    part_mutation(key, 0.5f);
    glide_to(_mutated, velo);
  }
}

}  // namespace rezi
