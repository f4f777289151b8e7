/*
 * Setting a size rewinds the cursors in use and ends the run.
 */
#include "dsp/RingBufferVectorizer.h"

namespace dsp {

void RingBufferVectorizer::set_size(std::int64_t size) {
  _size = size;
  for (int c = 0; c < _nbr_curs; ++c) {
    _pos[c] = 0;
  }
  _remaining = 0;
  _seg_len = 0;
}

}  // namespace dsp
