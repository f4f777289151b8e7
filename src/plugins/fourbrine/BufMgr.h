#pragma once
// The routing plan of the four bands: which working buffer each band reads, whether its output
// also goes to the sum of bands 1 and 2, what a switched-off band does, whether the engine runs
// in stereo and which buffers feed the six envelope-follower inputs. It never touches audio:
// the DSP object and the stages act on the indices and states it hands out.
//
// Working buffers (20 mono buffers of one sub-block, a stereo signal in two consecutive ones):
//   0, 1    input (left or mono, right)       10, 11  sum of bands 1 and 2
//   2..9    outputs of bands 1 to 4           12, 13  output
//   14      (L + R) / 2 of the stereo input   15..18  (L + R) / 2 of bands 1 to 4
//   19      L + R of the output pair
//
// Audio thread only, except get_band_input_code, which the editor may poll from any thread.

#include <array>
#include <atomic>

namespace fourbrine {

class BufMgr {
public:
  enum { NBR_BANDS = 4, NBR_MOD_INPUTS = 6, NBR_BUFS = 20, BUF_LEN = 64 };
  enum Buf {
    BUF_IN = 0,
    BUF_BAND_1 = 2,
    BUF_SUM_12 = 10,
    BUF_OUT = 12,
    BUF_IN_MONO = 14,
    BUF_BAND_MONO_1 = 15,
    BUF_OUT_SUM = 19
  };
  enum CnxFlag { CNX_12_34 = 0, CNX_1_2 = 1, CNX_3_4 = 2 };
  enum ProcessMode { MODE_MONO = 0, MODE_STEREO = 1, MODE_DUAL_MONO = 2 };
  enum State { STATE_RUN = 0, STATE_SILENT = 1, STATE_PASS = 2 };
  enum { NBR_LABELS = 8, CODE_NOT_RUNNING = 7 };

  class BandConnection {
  public:
    virtual ~BandConnection() = default;
    int _input = -1;
    int _input_2 = -1;
    int _sum_buf = -1;
    bool _sum_mix_flag = false;
    bool _stereo_flag = true;
    int _state = STATE_RUN;
  };

  class ModInput {
  public:
    virtual ~ModInput() = default;
    int _buf = -1;
  };

  BufMgr();
  virtual ~BufMgr() = default;

  void notify_cnx_flag(int index, bool serial_flag);
  // Once a host call, inline in the engine's block loop.
  void notify_stereo_in(bool stereo_flag) {
    if (stereo_flag == _stereo_in_flag) return;
    _stereo_in_flag = stereo_flag;
    _dirty_mask |= DIRTY_STEREO | DIRTY_CNX | DIRTY_MOD;
  }
  void notify_stereo_out(bool stereo_flag) {
    if (stereo_flag == _stereo_out_flag) return;
    _stereo_out_flag = stereo_flag;
    _dirty_mask |= DIRTY_STEREO | DIRTY_CNX | DIRTY_MOD;
  }
  void notify_process_mode(int mode);
  void notify_mute(int band, bool mute_flag);
  // Once a sub-block: the usual one finds nothing dirty, inline.
  void update_if_needed() {
    if (_dirty_mask != 0) update_dirty();
  }

  int get_process_mode() const { return _process_mode; }
  bool is_process_stereo() const { return _process_stereo_flag; }
  const BandConnection& use_band_connection(int band) const { return _band_cnx[band]; }
  // The bands whose state is STATE_RUN, band b as bit b.
  unsigned get_run_mask() const { return _run_mask; }
  // The running bands whose output goes to no sum (no _sum_buf), band b as bit b: past its mono
  // mix, the engine has nothing to do after such a band.
  unsigned get_plain_mask() const { return _plain_mask; }
  // From the bands' inputs as update_band_cnx leaves them: whether the pair's second band reads
  // neither channel of the first one (pair 0 for bands 1 and 2, 1 for bands 3 and 4), and whether
  // bands 3 and 4 both read the input alone. The engine asks at each sub-block.
  bool is_pair_parallel(int pair) const { return _pair_parallel_arr[size_t(pair)]; }
  bool do_bands_3_4_read_the_input() const { return _bands_3_4_read_input_flag; }
  const ModInput& use_mod_input(int index) const { return _mod_input[index]; }
  // Label code 0 to 7 of the band's input; CODE_NOT_RUNNING for a band out of range.
  int get_band_input_code(int band) const;
  // Copies the code's label (at most len - 1 characters and a NUL); an unknown code gives the
  // label of CODE_NOT_RUNNING.
  static void get_band_input_label(int code, char* txt_ptr, int len);

  void update_internal();
  void update_band_cnx();
  void update_band_mute();
  void update_mod_input();
  void get_band_input(int pair, int pos, int& input, int& input_2, bool s12, bool s34, bool s1234) const;
  // The number of distinct inputs the bands read (each needs a delay ring of its own) under these
  // serial switches and process mode, whichever the host's input connection (mono or stereo).
  static int count_band_inputs(bool s12, bool s34, bool s1234, int process_mode);
  static void get_band_copy_settings(int pair, int pos, int& sum_buf, bool& sum_mix_flag, bool s12, bool s1234);
  void init_data();

  static const char* const _name_list[NBR_LABELS];

private:
  // update_if_needed's work once a flag is raised.
  void update_dirty();
  int input_code(int input) const;
  // Dual Mono of a stereo input splits the two channels between the bands.
  static int band_input(int band, bool split, bool s12, bool s34, bool s1234);
  // The answers of is_pair_parallel and do_bands_3_4_read_the_input from the inputs.
  void update_input_answers();

  int _serial_flags = 0;
  std::array<bool, NBR_BANDS> _mute_arr{};
  bool _stereo_in_flag = true;
  bool _stereo_out_flag = true;
  int _process_mode = MODE_STEREO;
  bool _process_stereo_flag = false;
  // What update_dirty has to redo, in its order: the stereo setting, the bands' inputs, their
  // states and the modulation inputs; one word, which the usual sub-block finds 0.
  enum : unsigned { DIRTY_STEREO = 1, DIRTY_CNX = 2, DIRTY_STATE = 4, DIRTY_MOD = 8 };
  unsigned _dirty_mask = DIRTY_STEREO | DIRTY_CNX | DIRTY_STATE | DIRTY_MOD;
  std::array<BandConnection, NBR_BANDS> _band_cnx;
  // get_run_mask's answer, from the states as update_band_mute leaves them.
  unsigned _run_mask = (1u << NBR_BANDS) - 1;
  // get_plain_mask's answer, from the states and the sums, worked out by update_band_mute with
  // _run_mask (the sums change only with the serial switches, which raise DIRTY_STATE too).
  unsigned _plain_mask = (1u << NBR_BANDS) - 1;
  // As update_input_answers works them out from the inputs above (none yet: -1).
  std::array<bool, NBR_BANDS / 2> _pair_parallel_arr{true, true};
  bool _bands_3_4_read_input_flag = false;
  std::array<ModInput, NBR_MOD_INPUTS> _mod_input;
  std::array<std::atomic<int>, NBR_BANDS> _input_code_arr;
};

}  // namespace fourbrine
