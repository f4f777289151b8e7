#include "PresetChunk.h"

#include <cstring>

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
  for (int i = 0; i < nbr_id; ++i) {
    *view_arr[i] = View();
  }
  if (first_ptr == nullptr || len < 8 || first_ptr->get_avail_len() < len) {
    return -4;
  }
  int ret = 0;
  bool plugin_found = false;
  bool identity = false;
  // The walk is bounded by len, not by whatever the caller's buffer holds beyond it.
  basic::IffChunk c(first_ptr->get_data() - basic::IffChunk::HEADER_SIZE, len);
  while (ret == 0 && c.has_header()) {
    const long size = c.compute_aligned_size(1);
    if (size < 0) {
      ret = -1;
      break;
    }
    if (c.compare_id(_id_plugin)) {
      if (plugin_found) {
        ret = -3;
      } else {
        plugin_found = true;
        identity = (size >= 4 && std::memcmp(c.get_data(), _plugin_code, 4) == 0);
      }
    } else {
      for (int i = 0; i < nbr_id; ++i) {
        if (c.compare_id(id_arr[i])) {
          if (view_arr[i]->ptr != nullptr) {
            ret = -3;
          } else {
            view_arr[i]->ptr = c.get_data();
            view_arr[i]->size = size;
          }
          break;
        }
      }
    }
    c = c.jump_to_next(1);
  }
  if (ret == 0 && !identity) {
    ret = -4;
  }
  if (ret != 0) {
    for (int i = 0; i < nbr_id; ++i) {
      *view_arr[i] = View();
    }
  }
  return ret;
}

int PresetChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  View* const view_arr[] = {&_spls, &_misc, &_mmst, &_lpst, &_autn};
  const char* const id_arr[] = {PresetChunk::_id_sample_set, PresetChunk::_id_misc, PresetChunk::_id_midi_mod_set,
                                PresetChunk::_id_lfo_phase_set, PresetChunk::_id_author_name};
  return PresetChunk::walk_chunks(first_ptr, len, id_arr, view_arr, 5);
}
