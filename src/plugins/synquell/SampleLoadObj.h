#pragma once
// One user sample as the background loader holds it: key, path, channel, load state, the
// 16-bit table set with its mip-map levels and the file's sample rate. Once AVAILABLE it is
// never loaded again, so the audio thread may read its tables and rate without further care.

#include "SplTypes.h"
#include "basic/BkgLoadObjInterface.h"
#include "dsp/SplLoadMonoData.h"

#include <cstdint>
#include <memory>
#include <string>

class SampleLoader;
class SplPathTweakerInterface;
namespace dsp {
template <class SD>
class SampleMipMapper;
}

class SampleLoadObj : public basic::BkgLoadObjInterface {
public:
  static constexpr long MARGIN = 1000;
  // Blocks of the mip-map build per load part: about 2 ms in an optimised build, so that the
  // idle timer's pass (two parts) stays under 5 ms.
  static constexpr long BLOCKS_PER_STEP = 64;
  // Samples of a table set (all its levels and guards) up to which a loaded set gets the
  // interpolation's pairs beside its tables, four bytes a sample (2 MiB at the most, a sample
  // of about 250,000 frames), made in the load's last part (under 2 ms in an optimised build,
  // most of it the new memory's first touch); longer samples play from the tables alone.
  static constexpr std::int64_t MAX_PAIRED = std::int64_t(1) << 19;

  // info must be a dsp::SplLoadObjInfo (std::bad_cast otherwise).
  SampleLoadObj(const basic::BkgLoadObjInfoInterface& info, SplPathTweakerInterface& tweaker);
  ~SampleLoadObj() override;
  SampleLoadObj(const SampleLoadObj&) = delete;
  SampleLoadObj& operator=(const SampleLoadObj&) = delete;

  const FbtSampleData& use_sample_data() const { return _store.use_sample_data(); }
  FbtSampleData& use_sample_data() { return _store.use_sample_data(); }
  // Frames of the sample (level 0), 0 until loaded.
  std::int64_t get_length() const { return _store.get_length(); }
  int get_chn_info() const { return _chn_info; }
  const std::string& get_pathname() const { return _pathname; }
  float get_sample_freq() const { return _sample_freq; }
  // The result of the last load: 0, -1 when no candidate file opened, or the builder's result.
  int get_load_result() const { return _load_result; }

protected:
  long do_get_key() const override { return long(_key); }
  void do_change_loading_info(basic::BkgLoadObjInfoInterface& info) override;
  State do_get_state() const override { return _state; }
  void* do_get_handle() override { return this; }
  void do_load() override;
  bool do_load_step() override;

private:
  // A load under way: the open file and the build, kept from one part to the next.
  struct Build;

  int open_from_candidates(Build& build);
  void end_load(int result);

  SplPathTweakerInterface& _tweaker;
  std::int64_t _key;
  std::string _pathname;
  int _chn_info;
  State _state = State_MISSING;
  dsp::SplLoadMonoData<FbtSampleData> _store;
  float _sample_freq = 0;
  int _load_result = 0;
  std::unique_ptr<Build> _build;
};
