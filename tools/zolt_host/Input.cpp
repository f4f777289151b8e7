#include "tools/zolt_host/Input.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>

namespace zolt::host {

void InputSource::set_sine(double hz, double level, double sample_rate) {
  _kind = Kind::SINE;
  _hz = hz;
  _level = level;
  _rate = sample_rate;
  rewind();
}

void InputSource::set_noise(uint32_t seed, double level) {
  _kind = Kind::NOISE;
  _seed = seed;
  _level = level;
  rewind();
}

bool InputSource::open_wav(const std::string& path, double sample_rate, std::string& err) {
  SF_INFO info{};
  SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
  if (f == nullptr) {
    err = "cannot read " + path + ": " + sf_strerror(nullptr);
    return false;
  }
  bool ok = false;
  if (info.channels < 1 || info.channels > 2) {
    err = path + " has " + std::to_string(info.channels) + " channels; the host feeds 1 or 2";
  } else if (info.frames <= 0) {
    err = path + " holds no frames";
  } else if (double(info.samplerate) != sample_rate) {
    err = path + " is at " + std::to_string(info.samplerate) + " Hz; give --rate " + std::to_string(info.samplerate);
  } else if (info.frames > (sf_count_t(1) << 31) / info.channels) {
    err = path + " is too long";
  } else {
    std::vector<float> data(std::size_t(info.frames) * std::size_t(info.channels));
    const sf_count_t got = sf_readf_float(f, data.data(), info.frames);
    if (got <= 0) {
      err = "cannot read the samples of " + path;
    } else {
      data.resize(std::size_t(got) * std::size_t(info.channels));
      _file.swap(data);
      _file_chn = info.channels;
      _file_frames = long(got);
      _kind = Kind::FILE;
      ok = true;
    }
  }
  sf_close(f);
  rewind();
  return ok;
}

void InputSource::rewind() {
  _pos = 0;
  _state[0] = _seed * 2654435761u + 0x9E3779B9u;
  _state[1] = (_seed + 1) * 2654435761u + 0x7F4A7C15u;
  for (uint32_t& s : _state) {
    if (s == 0) s = 1;
  }
}

float InputSource::sample(int src_chn, long pos) {
  switch (_kind) {
    case Kind::SINE:
      return float(_level * std::sin(2 * M_PI * _hz * double(pos) / _rate));
    case Kind::FILE: {
      if (pos >= _file_frames) return 0;
      const float* frame = &_file[std::size_t(pos) * std::size_t(_file_chn)];
      if (_nbr_chn == 1 && _file_chn == 2) return 0.5f * (frame[0] + frame[1]);
      return frame[src_chn < _file_chn ? src_chn : 0];
    }
    case Kind::SILENCE:
    default:
      return 0;
  }
}

namespace {

// One channel's xorshift32 stream (each channel has its own generator): len values from state on,
// scaled to -level .. level, the same numbers whatever the blocks. The integer recursion runs first
// and the conversion after it, a chunk at a time, so the conversion takes several values to a
// vector; a null dst only moves the state on.
void noise_block(uint32_t& state, double level, float* dst, long len) {
  constexpr long chunk = 256;
  uint32_t raw[chunk];
  uint32_t s = state;
  for (long done = 0; done < len; done += chunk) {
    const long n = std::min(chunk, len - done);
    for (long i = 0; i < n; ++i) {
      s ^= s << 13;
      s ^= s >> 17;
      s ^= s << 5;
      raw[i] = s;
    }
    if (dst == nullptr) continue;
    float* out = dst + done;
    for (long i = 0; i < n; ++i) {
      // double(raw[i]), exactly, through the signed conversion a vector has
      const double v = double(int32_t(raw[i] ^ 0x80000000u)) + 2147483648.0;
      out[i] = float(level * (v / 2147483647.5 - 1.0));
    }
  }
  state = s;
}

}  // namespace

void InputSource::fill(float* const* chn, int nbr_chn, long len) {
  if (len > 0 && (_kind == Kind::NOISE || _kind == Kind::SILENCE)) {
    // Each signal channel straight into its input; inputs past the signal's channels copy the first.
    for (int s = 0; s < _nbr_chn; ++s) {
      float* dst = s < nbr_chn ? chn[s] : nullptr;
      if (_kind == Kind::NOISE) {
        noise_block(_state[s], _level, dst, len);
      } else if (dst != nullptr) {
        std::fill(dst, dst + len, 0.0f);
      }
    }
    for (int c = _nbr_chn; c < nbr_chn; ++c) std::copy(chn[0], chn[0] + len, chn[c]);
  } else {
    for (long i = 0; i < len; ++i) {
      float v[2] = {0, 0};
      for (int s = 0; s < _nbr_chn; ++s) v[s] = sample(s, _pos + i);
      for (int c = 0; c < nbr_chn; ++c) chn[c][i] = v[c < _nbr_chn ? c : 0];
    }
  }
  _pos += len;
}

}  // namespace zolt::host
