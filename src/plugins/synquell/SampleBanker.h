#pragma once
// Knows which samples the current bank's programs and the two oscillators need, and has the
// DSP sample manager load or release them when a program sets an oscillator's sample or when a
// new bank arrives. Everything but reports_new_bank runs on the audio thread; a new bank is
// read on the caller's thread and handed over whole to the next audio block.

#include "PresetChunk.h"
#include "basic/LockFreeBuffer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace dsp {
class SplLoadObjInfo;
}
namespace rezi {
class BankManager;
}

class SplDsp;

class SampleBanker {
public:
  static constexpr int NBR_OSC = 2;
  static constexpr int MAX_BANK_SPL = 64;  // as many as the sample table tracks
  static constexpr long PATH_LEN = PresetChunk::NAME_LEN;

  class SplInfo {
  public:
    std::int64_t _key = 0;
    int _chn_info = 0;
    char _path[PATH_LEN] = {};
    const dsp::SplLoadObjInfo* _info_ptr = nullptr;
  };

  SampleBanker();
  virtual ~SampleBanker() = default;
  SampleBanker(const SampleBanker&) = delete;
  SampleBanker& operator=(const SampleBanker&) = delete;

  void set_dsp(SplDsp& spl_dsp) { _spl_dsp_ptr = &spl_dsp; }

  // Audio thread.
  const dsp::SplLoadObjInfo* set_sample(int osc, long key, const char* path_0);
  void release_osc(int osc);
  // Takes over the bank handed over by reports_new_bank, if one waits.
  void apply_new_bank();
  // Forgets the lists and oscillator records (their request records belong to a background
  // object that was restored); the next bank is then requested as in a fresh instance.
  void restore();

  // Any one thread at a time: reads the samples of the bank's programs for the next block.
  // Samples beyond MAX_BANK_SPL distinct keys are not requested.
  void reports_new_bank(const rezi::BankManager& bank);

  bool is_osc_active(int osc) const { return _osc_arr[osc]._active; }
  long get_sample_id(int osc) const { return long(_osc_arr[osc]._info._key); }
  const char* get_sample_name(int osc) const;
  bool is_spl_in_osc_list(long key, const dsp::SplLoadObjInfo** info_ptr_ptr) const;
  static bool is_spl_in_preset_list(const std::vector<SplInfo>& list, long key, const dsp::SplLoadObjInfo** info_ptr_ptr);
  const std::vector<SplInfo>& use_cur_list() const { return _cur_list; }

private:
  class OscRec {
  public:
    SplInfo _info;
    bool _active = false;
  };
  class PendingBank {
  public:
    bool _valid = false;
    int _nbr_spl = 0;
    SplInfo _spl_arr[MAX_BANK_SPL];
  };

  void enumerate_unique_id(const rezi::BankManager& bank, PendingBank& pending);
  void diff_id_list();
  void add_samples();
  void remove_samples();
  static void add_unique(PendingBank& pending, std::int64_t key, int chn_info, const char* path_0);
  static void copy_path(char* dst_ptr, const char* src_ptr);

  OscRec _osc_arr[NBR_OSC];
  std::vector<SplInfo> _cur_list;
  std::vector<SplInfo> _new_list;
  std::vector<SplInfo> _removed_list;
  std::vector<SplInfo> _added_list;
  PresetChunkPreformated _parser;
  SplDsp* _spl_dsp_ptr = nullptr;
  std::unique_ptr<basic::LockFreeBuffer<PendingBank>> _bank_buf;
  std::unique_ptr<PendingBank> _pending_work;
  std::unique_ptr<PendingBank> _pending_read;
};
