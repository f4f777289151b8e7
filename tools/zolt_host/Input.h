// What the headless host feeds an effect's inputs: silence, a sine, white noise or a WAV file,
// as one or two channels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zolt::host {

class InputSource {
public:
  enum class Kind { SILENCE, SINE, NOISE, FILE };

  // The signal's own channels (1 or 2); the plug-in's inputs take them in turn, a mono signal
  // going to every input.
  void set_channels(int nbr_chn) { _nbr_chn = nbr_chn < 2 ? 1 : 2; }
  int get_channels() const { return _nbr_chn; }
  void set_sine(double hz, double level, double sample_rate);
  // Uniform white noise from -level to level; each channel its own sequence from the seed.
  void set_noise(uint32_t seed, double level);
  // Reads the whole file (libsndfile). False with a message for a file it cannot read, one of
  // another rate, or one with no frames or more than two channels. A stereo file feeds a mono
  // input with the mean of its channels, a mono file both channels of a stereo input.
  bool open_wav(const std::string& path, double sample_rate, std::string& err);
  Kind get_kind() const { return _kind; }

  // The next len frames into chn[0 .. nbr_chn - 1]; silence after the end of a file.
  void fill(float* const* chn, int nbr_chn, long len);
  // Back to the start.
  void rewind();

private:
  float sample(int src_chn, long pos);

  Kind _kind = Kind::SILENCE;
  int _nbr_chn = 2;
  double _hz = 0;
  double _level = 0;
  double _rate = 44100;
  uint32_t _seed = 0;
  uint32_t _state[2] = {0, 0};
  long _pos = 0;
  int _file_chn = 0;
  long _file_frames = 0;
  std::vector<float> _file;  // interleaved
};

}  // namespace zolt::host
