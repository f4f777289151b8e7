/*
 * Keeps a fixed table of channel pointers beside a separate count of those in use. Counts and
 * indexes are checked before anything is written, so a call that throws leaves the object
 * unchanged. Copying goes by the source's count, not by the table size.
 */
#include "zolt/dsp/AudioDataMultiChn.h"

#include <stdexcept>

namespace zolt::dsp {

AudioDataMultiChn::AudioDataMultiChn() : _chn_list{} {}

AudioDataMultiChn::AudioDataMultiChn(int nbr_chn) : _chn_list{} {
  check_nbr_chn(nbr_chn);
  _nbr_chn = nbr_chn;
}

AudioDataMultiChn::AudioDataMultiChn(const AudioDataMultiChn& other)
    : _chn_list{}, _nbr_chn(other._nbr_chn), _activity(other._activity) {
  copy_chn_data(other);
}

AudioDataMultiChn& AudioDataMultiChn::operator=(const AudioDataMultiChn& other) {
  _nbr_chn = other._nbr_chn;
  _activity = other._activity;
  copy_chn_data(other);
  return *this;
}

void AudioDataMultiChn::set_all(int nbr_chn, float** chn_list, long offset) {
  check_nbr_chn(nbr_chn);
  _nbr_chn = nbr_chn;
  for (int c = 0; c < nbr_chn; ++c) {
    _chn_list[c] = chn_list[c] + offset;
  }
}

void AudioDataMultiChn::set_nbr_chn(int nbr_chn) {
  check_nbr_chn(nbr_chn);
  // Starts at the old count, so pointers already in use survive. Going from 2 to 4 nulls entries 2
  // and 3; going from 4 to 2 skips the loop.
  for (int c = _nbr_chn; c < nbr_chn; ++c) {
    _chn_list[c] = nullptr;
  }
  _nbr_chn = nbr_chn;
}

void AudioDataMultiChn::set_chn(int chn, float* ptr) {
  // Checked against the table size, not the count in use. A pointer set above the count is
  // accepted, but set_nbr_chn nulls it when the count later grows past it.
  check_chn(chn);
  _chn_list[chn] = ptr;
}

void AudioDataMultiChn::set_chn_ro(int chn, const float* ptr) {
  check_chn(chn);
  // The read-only view hands the pointer back unchanged; nothing writes through it here.
  _chn_list[chn] = const_cast<float*>(ptr);
}

float* AudioDataMultiChn::use_chn(int chn) const {
  check_chn(chn);
  return _chn_list[chn];
}

const float* AudioDataMultiChn::use_chn_ro(int chn) const {
  check_chn(chn);
  return _chn_list[chn];
}

void AudioDataMultiChn::copy_chn_data(const AudioDataMultiChn& other) {
  for (int c = 0; c < other._nbr_chn; ++c) {
    _chn_list[c] = other._chn_list[c];
  }
}

bool AudioDataMultiChn::is_valid() const {
  // With a count of zero the loop does not run and the result is true.
  for (int c = 0; c < _nbr_chn; ++c) {
    if (_chn_list[c] == nullptr) {
      return false;
    }
  }
  return true;
}

void AudioDataMultiChn::check_nbr_chn(int nbr_chn) {
  if (nbr_chn < 0 || nbr_chn > MAX_NBR_CHN) {
    throw std::out_of_range("zolt::dsp::AudioDataMultiChn: channel count outside 0..64");
  }
}

void AudioDataMultiChn::check_chn(int chn) {
  if (chn < 0 || chn >= MAX_NBR_CHN) {
    throw std::out_of_range("zolt::dsp::AudioDataMultiChn: channel index outside 0..63");
  }
}

}  // namespace zolt::dsp
