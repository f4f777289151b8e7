/*
 * Pairs each data chunk's tag with the view it fills and leaves the walk over the block to
 * rezi::walk_chunk_list.
 */
#include "PresetChunk.h"

// The tags are four bare characters without a closing NUL, so string functions such as strcmp must
// not be used on them.
const char PresetChunk::_id_plugin[4] = {'P', 'I', 'I', 'D'};
const char PresetChunk::_id_sample_set[4] = {'S', 'P', 'L', 'S'};
const char PresetChunk::_id_misc[4] = {'M', 'I', 'S', 'C'};
const char PresetChunk::_id_midi_mod_set[4] = {'M', 'M', 'S', 'T'};
const char PresetChunk::_id_lfo_phase_set[4] = {'L', 'P', 'S', 'T'};
const char PresetChunk::_id_author_name[4] = {'A', 'U', 'T', 'N'};
const char PresetChunk::_plugin_code[4] = {'Z', 'F', 'B', 'T'};

void PresetChunkPreformated::clear() { _spls = _misc = _mmst = _lpst = _autn = View(); }

int PresetChunk::walk_chunks(const basic::IffChunk* first_ptr, long len, const char* const id_arr[],
                             View* const view_arr[], int nbr_id) {
  return rezi::walk_chunk_list(first_ptr, len, _plugin_code, id_arr, view_arr, nbr_id);
}

int PresetChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  // view_arr and id_arr run in parallel: the tag at an index fills the view at that index. A new
  // chunk needs an entry at the same place in both and a higher count below.
  View* const view_arr[] = {&_spls, &_misc, &_mmst, &_lpst, &_autn};
  const char* const id_arr[] = {PresetChunk::_id_sample_set, PresetChunk::_id_misc, PresetChunk::_id_midi_mod_set,
                                PresetChunk::_id_lfo_phase_set, PresetChunk::_id_author_name};
  return PresetChunk::walk_chunks(first_ptr, len, id_arr, view_arr, 5);
}
