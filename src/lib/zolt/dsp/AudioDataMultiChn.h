#pragma once

namespace zolt::dsp {

// One block of audio over several channels: a pointer per channel, the number of channels in
// use and an activity marker. The object never owns, dereferences or frees the sample memory,
// and does not know the block length. Channel indexes run from 0 to MAX_NBR_CHN - 1, counts
// from 0 to MAX_NBR_CHN; an index or count outside throws std::out_of_range.
class AudioDataMultiChn {
public:
  static constexpr int MAX_NBR_CHN = 64;

  enum Activity : int {
    Activity_UNKNOWN = 0,
    Activity_SILENT,
    Activity_SIGNAL,
  };

  AudioDataMultiChn();
  explicit AudioDataMultiChn(int nbr_chn);
  AudioDataMultiChn(const AudioDataMultiChn& other);
  virtual ~AudioDataMultiChn() = default;

  // Copies the count, the activity and the other object's channels; the entries above its count
  // keep their previous pointers.
  AudioDataMultiChn& operator=(const AudioDataMultiChn& other);

  // Channel c gets chn_list[c] + offset (offset in samples). The activity is left as it is.
  void set_all(int nbr_chn, float** chn_list, long offset);
  // A larger count nulls the entries it adds; a smaller one clears nothing.
  void set_nbr_chn(int nbr_chn);
  int get_nbr_chn() const { return _nbr_chn; }

  void set_chn(int chn, float* ptr);
  void set_chn_ro(int chn, const float* ptr);
  float* use_chn(int chn) const;
  const float* use_chn_ro(int chn) const;
  float* const* use_chn_list() const { return _chn_list; }
  const float* const* use_chn_list_ro() const { return _chn_list; }

  // Copies the other object's channels into the same entries; count and activity stay.
  void copy_chn_data(const AudioDataMultiChn& other);

  // True when no channel in use holds a null pointer.
  bool is_valid() const;

  Activity get_activity() const { return _activity; }
  void set_activity(Activity activity) const { _activity = activity; }

private:
  static void check_nbr_chn(int nbr_chn);
  static void check_chn(int chn);

  // Both views share the entries: float* converts to const float* and back unchanged.
  float* _chn_list[MAX_NBR_CHN];
  int _nbr_chn = 0;
  mutable Activity _activity = Activity_UNKNOWN;
};

}  // namespace zolt::dsp
