#pragma once
// The comb resonator's voices and their MIDI road. Ten comb voices render the input; events
// queued with their frame stamps start, bend and release them at their exact frames, each
// sub-block being cut further at the stamps. "Classic" and "MIDI Mono" keep voice 0 always
// sounding (at the "Comb" frequency, or at the last note), "MIDI Poly" gives each held note a
// voice of its own, up to ten. Everything runs on the audio thread and allocates nothing after
// construction.

#include <span>

#include "dsp/BiquadLanes.h"
#include "dsp/Filter2p.h"
#include "gaspwell/CombMode.h"
#include "gaspwell/Denormals.h"
#include "gaspwell/ShortBlock.h"
#include "gaspwell/SynthGroup.h"
#include "gaspwell/Voice.h"
#include "rezi/MidiReceiverAsync2Sync.h"
#include "rezi/SVoiceAllocator.h"

struct SynthEvent {
  enum Type { Type_NOTE_ON = 0, Type_NOTE_OFF, Type_VELO, Type_PITCH_BEND, Type_ALL_SOUND_OFF };
  int _type = Type_NOTE_ON;
  long _time_stamp = 0;
  int _chn = 0;
  int _note = 0;
  float _bend = 0;
  float _val_arr[3] = {0, 0, 0};  // note on: pitch, glide, velocity; else the velocity first
  bool _flag = false;
};

class SynthCore : public rezi::QueueTSClientInterface {
public:
  enum { NBR_VOICES = 10, NBR_GROUPS = 16, POOL_SIZE = 256, MAX_BLOCK = 64 };

  SynthCore();
  ~SynthCore() override = default;
  SynthCore(const SynthCore&) = delete;
  SynthCore& operator=(const SynthCore&) = delete;

  void signal_queue_overflow() override {}

  void set_sample_offset(long offset) { _sample_offset = offset; }
  void enqueue_note_on(int chn, int note, float pitch, float glide, float velo, bool flag);
  void enqueue_note_off(int chn, int note, float velo);
  void enqueue_velo(int chn, int note, float velo);
  void enqueue_pitch_bend(int chn, float bend);
  void enqueue_all_sound_off(int chn);

  // Called every sub-block: the test in line, the change out of it.
  void set_nbr_chn(int nbr_chn) {
    if (nbr_chn != _nbr_chn) change_nbr_chn(nbr_chn);
  }
  // A rate outside the voices' range is refused (see Voice::set_sample_freq).
  void set_sample_freq(float fs);
  // Renders n <= 64 frames of the channel count into dst from src.
  void process_block(float** dst, const float** src, long n);
  // process_block in line, for the DSP's sub-block of 1 to 64 frames: nbr_chn is the channel
  // count set, given by a caller that knows it where it sets it. The usual stereo block, a steady
  // plan with no event queued, the DC blockers held in their lanes and nothing for the block to
  // start (the single modes' comb sounding), runs the plan and the blockers without the general
  // block's set-up; any other calls process_block.
  [[gnu::always_inline]] void process_in_line(float** dst, const float** src, int nbr_chn, long n) {
    if (nbr_chn == 2 && _plan_len > 0 && _dc_held && _queue.is_empty() &&
        (_voice_arr[0].is_key_on() || _comb_mode == CombMode_MIDI_POLY)) {
      short_block::zero(dst, 2, n);
      run_plan(dst, src, n);
      _cur_time += n;
      vaccinate_buffers_against_denormals_2(dst, n);
      run_dc_held(dst, n);
      return;
    }
    process_block(dst, src, n);
  }
  // End of the host block: events stamped beyond it are applied now. Most blocks leave none:
  // the test in line.
  void terminate_block() {
    if (_queue.is_empty()) {
      _pool_pos = 0;
    } else {
      flush_events();
    }
    _cur_time = 0;
  }
  // Silences every voice and the DC blockers; the queued events stay for the block to come.
  void clear_buffers();
  void set_polyphony(int p);
  void flush_events();
  // A voice's steadiness ended, or something the plan does not see may have changed which
  // voices sound: the next block looks at every voice again (see _plan).
  void drop_plan() {
    _plan_len = 0;
    _plan_dropped = true;
  }

  // The comb stage hands every value on at each change of one of them: the tests in line, the
  // changes out of it.
  void set_comb_mode(CombMode mode) {
    if (int(mode) != _comb_mode) change_comb_mode(mode);
  }
  void set_comb_freq(float freq, float octaves) {
    if (differs(freq, _comb_freq) || differs(octaves, _comb_octaves)) change_comb_freq(freq, octaves);
  }
  void set_fdbk_amnt(float amnt) {
    if (differs(amnt, _fdbk_amnt)) change_fdbk_amnt(amnt);
  }
  void set_fdbk_polar(bool neg_flag) {
    if (neg_flag != _fdbk_polar) change_fdbk_polar(neg_flag);
  }
  void set_fdbk_filt_freq(float freq) {
    if (differs(freq, _fdbk_filt_freq)) change_fdbk_filt_freq(freq);
  }
  void set_fdbk_filt_reso(float reso) {
    if (differs(reso, _fdbk_filt_reso)) change_fdbk_filt_reso(reso);
  }
  void set_fdbk_filt_amnt(float amnt) {
    if (differs(amnt, _fdbk_filt_amnt)) change_fdbk_filt_amnt(amnt);
  }

  SynthGroup& use_group(int chn) { return _group_arr[chn]; }
  Voice& use_voice(int index) { return _voice_arr[index]; }
  const Voice& use_voice(int index) const { return _voice_arr[index]; }
  float* use_temp_buf(int index) { return _tmp_buf[index]; }
  // For the tests: the voices of the steady plan (0: none).
  int get_plan_len() const { return _plan_len; }
  int get_comb_mode() const { return _comb_mode; }
  float get_fdbk_amnt() const { return _fdbk_amnt; }
  float get_comb_freq() const { return _comb_freq; }
  float get_comb_octaves() const { return _comb_octaves; }
  bool get_fdbk_polar() const { return _fdbk_polar; }
  float get_fdbk_filt_freq() const { return _fdbk_filt_freq; }
  float get_fdbk_filt_reso() const { return _fdbk_filt_reso; }
  float get_fdbk_filt_amnt() const { return _fdbk_filt_amnt; }

private:
  SynthEvent& take_event(int type, int chn);
  void process_next_event();
  void regenerate_comb();
  void change_nbr_chn(int nbr_chn);
  void process_voices(float* const dst[2], const float* const src[2], long n);
  // The steady plan's voices (_plan_len > 0) on the block.
  [[gnu::always_inline]] void run_plan(float* const dst[2], const float* const src[2], long n) {
    // The whole plan runs, even where a voice that ends in it drops it for the next block.
    const int len = _plan_len;
    if (len > 1) Voice::run_steady_pairs(_plan, len & ~1, src, dst, n);
    if ((len & 1) != 0) _plan[len - 1]->run_alone_steady(src, dst, n);
  }
  // The stereo DC blockers on dst in place, held in their lanes (_dc_held).
  [[gnu::always_inline]] void dc_held(float* const dst[2], long n);
  // dc_held out of line, for process_in_line.
  void run_dc_held(float* const dst[2], long n);
  void change_comb_mode(CombMode mode);
  void change_comb_freq(float freq, float octaves);
  void change_fdbk_amnt(float amnt);
  void change_fdbk_polar(bool neg_flag);
  void change_fdbk_filt_freq(float freq);
  void change_fdbk_filt_reso(float reso);
  void change_fdbk_filt_amnt(float amnt);
  // The comb frequency and octaves, the shaped feedback amount and the feedback filter's
  // frequency, resonance and amount, which only the sounding voices are told of as they change,
  // handed to v before its note starts.
  void hand_settings(Voice& v) const;
  // The DC blockers' states stored back from the lanes that hold them between stereo blocks,
  // before anything else reads or changes the filters.
  void release_dc();
  static bool differs(float a, float b) { return !(a == b); }
  // The voices that may sound: outside MIDI Poly voice 0 alone, which takes every note there
  // (the change of mode deactivates the others).
  std::span<Voice> sounding_voices() {
    return {_voice_arr, _comb_mode == CombMode_MIDI_POLY ? std::size_t(NBR_VOICES) : std::size_t(1)};
  }

  int _nbr_chn = -1;
  float _sample_freq = 0;
  SynthGroup _group_arr[NBR_GROUPS];
  Voice _voice_arr[NBR_VOICES];
  SynthEvent _pool[POOL_SIZE];
  // 0 and 1: a voice's work; 2: silence.
  alignas(16) float _tmp_buf[3][MAX_BLOCK] = {};
  // The work of two voices run side by side, a channel each.
  alignas(16) float _pair_buf[4][MAX_BLOCK] = {};
  rezi::QueueTimeStamped<SynthEvent, long> _queue{POOL_SIZE};
  int _pool_pos = 0;
  long _sample_offset = 0;
  long _cur_time = 0;
  rezi::SVoiceAllocAlgoSimple _algo;
  rezi::SVoiceAllocator _allocator{NBR_VOICES, _algo};
  dsp::Filter2p _dc_arr[2];
  // A stereo block after another keeps the two DC blockers in lanes (loaded unless they are
  // there, stepped _dc_held_spl times since).
  dsp::BiquadLanes _dc_lanes;
  bool _dc_held = false;
  long _dc_held_spl = 0;
  // The steady plan: the pairs of the last block, _plan[2 k] and _plan[2 k + 1], when that
  // block ran every sounding voice in run_pair's usual block, each voice steady, but for the
  // last one, which may have run alone in its usual block (run_alone_usual; an odd _plan_len).
  // While no voice's steadiness ends and no event, clear or mode change comes (each drops the
  // plan), the next block would find the same pairs and run the same usual blocks: it runs
  // them at once.
  Voice* _plan[NBR_VOICES] = {};
  int _plan_len = 0;
  bool _plan_dropped = false;  // since the block's voices began
  int _comb_mode = -1;
  float _comb_freq = 440;
  float _comb_octaves = 0;
  float _fdbk_amnt = 0.9f;
  // What the voices take of _fdbk_amnt (its sine curve; at first the amount a voice starts with).
  float _fdbk_shaped = 0.9f;
  bool _fdbk_polar = false;
  float _fdbk_filt_freq = 1000;
  float _fdbk_filt_reso = 0;
  float _fdbk_filt_amnt = 1;
};
