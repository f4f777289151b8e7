/*
 * Makes one pass over a tagged chunk list and points the caller's views straight into the walked
 * block. Nothing is copied, so a view is usable only while that buffer lives. The views are
 * cleared on entry and again on an error, so a partial result never reaches the caller.
 */
#include "rezi/ChunkList.h"

#include <cstring>

namespace rezi {

namespace {

const char ID_PLUGIN[4] = {'P', 'I', 'I', 'D'};

void clear_views(ChunkView* const view_arr[], int nbr_id) {
  for (int i = 0; i < nbr_id; ++i) *view_arr[i] = ChunkView();
}

}  // namespace

int walk_chunk_list(const basic::IffChunk* first_ptr, long len, const char plugin_code[4], const char* const id_arr[],
                    ChunkView* const view_arr[], int nbr_id) {
  clear_views(view_arr, nbr_id);
  if (first_ptr == nullptr || len < 8 || first_ptr->get_avail_len() < len) return -4;
  int ret = 0;
  bool plugin_found = false;
  // A short or foreign "PIID" does not stop the walk; it only leaves this false. A bad size or a
  // repeat met later therefore answers -1 or -3, ahead of the -4 given at the end.
  bool identity = false;
  // The walk is bounded by len, not by whatever the caller's buffer holds beyond it.
  basic::IffChunk c(first_ptr->get_data() - basic::IffChunk::HEADER_SIZE, len);
  while (ret == 0 && c.has_header()) {
    const long size = c.compute_aligned_size(1);
    if (size < 0) {
      ret = -1;
      break;
    }
    if (c.compare_id(ID_PLUGIN)) {
      if (plugin_found) {
        ret = -3;
      } else {
        plugin_found = true;
        identity = (size >= 4 && std::memcmp(c.get_data(), plugin_code, 4) == 0);
      }
    } else {
      for (int i = 0; i < nbr_id; ++i) {
        if (c.compare_id(id_arr[i])) {
          // A non-null pointer doubles as the mark that this id was already found, which is why
          // the views must start out cleared.
          if (view_arr[i]->ptr != nullptr) {
            ret = -3;
          } else {
            view_arr[i]->ptr = c.get_data();
            view_arr[i]->size = size;
          }
          // The first matching id takes the chunk, so an id listed twice by the caller fills only
          // its first view.
          break;
        }
      }
    }
    c = c.jump_to_next(1);
  }
  if (ret == 0 && !identity) ret = -4;
  if (ret != 0) clear_views(view_arr, nbr_id);
  return ret;
}

}  // namespace rezi
