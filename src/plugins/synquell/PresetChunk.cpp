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

int PresetChunkPreformated::parse_chunk(const basic::IffChunk* first_ptr, long len) {
  clear();
  if (first_ptr == nullptr || len < 8 || first_ptr->get_avail_len() < len) {
    return Err_NOT_OURS;
  }
  int ret = Err_OK;
  bool plugin_found = false;
  bool identity = false;
  View* const known_arr[] = {&_spls, &_misc, &_mmst, &_lpst, &_autn};
  const char* const id_arr[] = {PresetChunk::_id_sample_set, PresetChunk::_id_misc, PresetChunk::_id_midi_mod_set,
                                PresetChunk::_id_lfo_phase_set, PresetChunk::_id_author_name};
  // The walk is bounded by len, not by whatever the caller's buffer holds beyond it.
  basic::IffChunk c(first_ptr->get_data() - basic::IffChunk::HEADER_SIZE, len);
  while (ret == Err_OK && c.has_header()) {
    const long size = c.compute_aligned_size(1);
    if (size < 0) {
      ret = Err_BACKWARDS;
      break;
    }
    if (c.compare_id(PresetChunk::_id_plugin)) {
      if (plugin_found) {
        ret = Err_REPEATED;
      } else {
        plugin_found = true;
        identity = (size >= 4 && std::memcmp(c.get_data(), PresetChunk::_plugin_code, 4) == 0);
      }
    } else {
      for (int i = 0; i < 5; ++i) {
        if (c.compare_id(id_arr[i])) {
          if (known_arr[i]->ptr != nullptr) {
            ret = Err_REPEATED;
          } else {
            known_arr[i]->ptr = c.get_data();
            known_arr[i]->size = size;
          }
          break;
        }
      }
    }
    c = c.jump_to_next(1);
  }
  if (ret == Err_OK && !identity) {
    ret = Err_NOT_OURS;
  }
  if (ret != Err_OK) {
    clear();  // a block that did not parse is not read
  }
  return ret;
}
