#pragma once
// The DSP sample manager. The editor's requests arrive through lock-free rings and are applied
// on the audio thread at the start of every block (check_events), with the program loader's
// requests and the bank changes of the sample banker; it keeps the table of tracked samples
// with their status, hands loaded samples to the voices' oscillators and reports every status
// change to the editor.

#include "SplDspInterfaces.h"
#include "basic/LockFreeBuffer.h"
#include "basic/LockFreeMpscFifo.h"
#include "basic/LockFreeRingFifo.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

namespace dsp {
class SplLoadMono;
class SplLoadObjInfo;
}  // namespace dsp

class SampleBanker;

class SplDsp : public SplDspInterface {
public:
  static constexpr int NBR_SPL = 64;
  static constexpr int NBR_OSC = 2;
  static constexpr int FIFO_SIZE = 64;
  static constexpr long PATH_LEN = 1024;

  class LoadRequest {
  public:
    int _osc = 0;
    std::int64_t _key = 0;
    std::uint64_t _seq = 0;  // a program request's number, from 1; 0 for the editor's
    char _path[PATH_LEN] = {};
  };

  // The oscillators' samples as the last block start left them: set, key, name (the path the
  // file was found under once loaded).
  class OscSampleInfo {
  public:
    std::uint64_t _seq_arr[NBR_OSC] = {};  // the last program request applied (or queued)
    bool _set_arr[NBR_OSC] = {};
    std::int64_t _key_arr[NBR_OSC] = {};
    char _name_arr[NBR_OSC][PATH_LEN] = {};
  };

  SplDsp(SplVoiceOscInterface& voices, SampleBanker& banker);
  ~SplDsp() override = default;
  SplDsp(const SplDsp&) = delete;
  SplDsp& operator=(const SplDsp&) = delete;

  void set_spl_loader(dsp::SplLoadMono& loader) { _loader_ptr = &loader; }
  SplProcGuiInterface* sb_use_proc_gui() const { return _gui_ptr; }
  SplProcBkgInterface* use_bkg() const { return _bkg_ptr; }

  // Audio thread, start of every block.
  void check_events();
  void restore();

  // The program loader's sample of an oscillator, from the thread that sets the program (one
  // such thread at a time): applied by the next check_events, after the editor's requests that
  // were queued before. A null or empty path releases the oscillator's sample.
  bool queue_program_sample(int osc, long key, const char* path_0);

  // Audio thread, for the banker.
  void sb_set_osc(int osc, long key);
  void sb_release_osc(int osc);
  void sb_release_sample(long key);
  // The record of the sample's use request, or null when the sample cannot be tracked (the
  // table is full, or no request record is free); the oscillators set to the key then learn
  // FAILED. A request that could not reach the loader is tracked as FAILED, so a rescan sends it
  // again.
  const dsp::SplLoadObjInfo* sb_load_sample(long key, int chn_info, const char* path_0);
  const char* sb_get_osc_sample_name(int osc) const;
  // An oscillator's sample that is not loaded yet loads before the bank's others.
  void sb_load_first(long key);

  // Any thread but the audio thread (the readers take turns on a lock of their own). A program
  // sample queued and not yet applied is given as queued: a program read back right after it
  // was set holds its samples.
  void get_osc_sample_info(OscSampleInfo& info);

  // SplStatus_INVALID when the key is not tracked.
  SplStatus get_sample_status(long key) const;
  // Audio side: whether an oscillator's sample is asked for and neither loaded nor failed yet.
  bool is_osc_sample_pending() const;
  int get_nbr_tracked_samples() const;

protected:
  void do_report_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr) override;
  void do_connect_proc_to_bkg_interface(SplProcBkgInterface& link) override { _bkg_ptr = &link; }
  void do_rescan_sample(long key) override;
  void do_rescan_all_bad_samples() override;
  bool do_set_sample(int osc, long key, const char* path_0) override;
  void do_connect_proc_to_gui_interface(SplProcGuiInterface& link) override { _gui_ptr = &link; }

private:
  class SplEntry {
  public:
    bool _in_use = false;
    const dsp::SplLoadObjInfo* _info_ptr = nullptr;
    SplStatus _status = SplStatus_MISSING;
    SampleLoadObj* _obj_ptr = nullptr;
  };
  class OscEntry {
  public:
    std::int64_t _key = 0;
    bool _set = false;
  };

  SplEntry* find_entry(long key);
  const SplEntry* find_entry(long key) const;
  // The entry of the record's key, taken now when missing; null when the table is full.
  SplEntry* allocate_if_missing(const dsp::SplLoadObjInfo& info);
  void store_sample_status(long key, SplStatus status, SampleLoadObj* obj_ptr);
  void report_sample_status_to_osc(long key, SplStatus status, SampleLoadObj* obj_ptr) const;
  void report_global_sample_status_to_gui() const;
  void clear_sample_array();
  void clear_osc_array();
  void dsp_rescan_sample(long key);
  void dsp_rescan_all_bad_samples();
  void apply_request(const LoadRequest& req);
  static void fill_request(LoadRequest& req, int osc, long key, const char* path_0);
  void publish_osc_sample_info();

  SplVoiceOscInterface& _voices;
  SampleBanker& _banker;
  SplProcBkgInterface* _bkg_ptr = nullptr;
  SplProcGuiInterface* _gui_ptr = nullptr;
  dsp::SplLoadMono* _loader_ptr = nullptr;
  SplEntry _spl_arr[NBR_SPL];
  OscEntry _osc_arr[NBR_OSC];
  basic::LockFreeRingFifo<std::int64_t> _rescan_fifo;
  basic::LockFreeRingFifo<LoadRequest> _load_fifo;
  // Programs are set on the audio thread (MIDI) and, at a state restore, on the main thread.
  basic::LockFreeMpscFifo<LoadRequest> _prog_fifo;
  // Where check_events takes each request it pops (its callers take turns with the block): a
  // request holds a whole path, and a local one zeroed at every block start cost more than the
  // rest of the check.
  LoadRequest _popped;
  std::atomic<bool> _rescan_all_flag{false};
  // Oscillator samples for the threads that store programs: written at the end of a block
  // start that changed them, read under _osc_info_mutex by those threads only.
  bool _osc_info_dirty_flag = false;
  std::unique_ptr<OscSampleInfo> _osc_info_work;
  std::unique_ptr<basic::LockFreeBuffer<OscSampleInfo> > _osc_info_buf;
  std::unique_ptr<OscSampleInfo> _osc_info_read;
  std::uint64_t _applied_seq_arr[NBR_OSC] = {};  // audio thread
  // The program samples as queued, from the thread that sets programs to the readers.
  std::uint64_t _prog_seq = 0;
  std::unique_ptr<OscSampleInfo> _prog_queued_work;
  std::unique_ptr<basic::LockFreeBuffer<OscSampleInfo> > _prog_queued_buf;
  std::unique_ptr<OscSampleInfo> _prog_queued_read;
  std::mutex _osc_info_mutex;
};
