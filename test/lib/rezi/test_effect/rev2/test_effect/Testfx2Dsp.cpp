/*
 * Plays the bank's programs from held MIDI keys while the inherited effect renders. Events enter
 * the scheduler under the time stamp set last; render then cuts the block into pieces, and before
 * each one ticks the sequence manager and then the morpher, so that parameter changes come before
 * the audio they apply to. The ticks run only between a successful init and the next restore;
 * outside that span the audio is still processed.
 */
#include "test_effect/Testfx2Dsp.h"

#include "rezi/BkgInterface.h"
#include "rezi/NormalizedParamInterface.h"
#include "rezi/TessalyPresetSeq.h"

const char* const Testfx2Dsp::MorphMgr::MODE_NAME_0[1] = {"Morphing seq"};

Testfx2Dsp::MorphMgr::MorphMgr() : TessAlgoMgrModes(MODE_NAME_0) {
  set_algo(0, new rezi::TessalyPresetSeqKbd(KEY_RANGE));
}

void Testfx2Dsp::MorphMgr::init(rezi::DspInterface& dsp, rezi::PMorpherCmdInterface& morpher,
                                rezi::BankManager& bank, rezi::TessLedMgrDspInterface& leds) {
  _toolkit.init(dsp, bank, morpher, leds);
  link_algos();
  init_algos();
  do_set_mode(0);
}

Testfx2Dsp::Testfx2Dsp() : PMorpherDspPart(10000, 30000) {
  // Room for the editor's twelve memories, so that taking them over on the audio thread copies
  // into reserved storage.
  use_bank().set_nbr_prog(KEY_RANGE);
  use_bank().reserve_memory(Param_NBR_ELT, 0);
  // Registered in the constructor and not in init, so that repeated init and restore cycles do not
  // register the manager again.
  _sched.register_receiver(_morph_mgr);
}

Testfx2Dsp::~Testfx2Dsp() = default;

int Testfx2Dsp::init() {
  const int ret = TestfxDsp::init();
  // A failed base init returns before the flag is set, so after construction or restore render
  // goes on without ticks.
  if (ret != 0) return ret;
  init_morpher();
  set_sample_freq_morpher(_fs);
  // The flag outlives restore, so a second init does not push the same morpher object into the
  // container again. Without a container this step is skipped.
  if (auto* bkg = dynamic_cast<rezi::BkgContainer*>(do_get_bkg()); bkg != nullptr && !_morph_bkg_pushed) {
    bkg->push(use_preset_morpher_bkg());
    _morph_bkg_pushed = true;
  }
  _leds.init();
  _morph_mgr.init(*this, *use_preset_morpher_cmd(), use_bank(), _leds);
  _morph_mgr.do_set_sample_freq(_fs);
  _morph_mgr.do_set_max_morph_time(MAX_MORPH_TIME);
  _morph_mgr.do_set_base_key(BASE_KEY);
  _morph_mgr.do_set_channel(-1);
  _morph_mgr.do_set_activity(true);
  _initialised = true;
  return 0;
}

void Testfx2Dsp::restore() {
  // Cleared first, so that render stops ticking before the parts are taken down, in the reverse of
  // init's order.
  _initialised = false;
  _morph_mgr.restore();
  _leds.restore();
  restore_morpher();
  TestfxDsp::restore();
}

void Testfx2Dsp::set_sample_freq(float hz) {
  TestfxDsp::set_sample_freq(hz);
  // Kept because init passes this rate to the morpher and the manager, whichever of the two calls
  // comes first.
  _fs = hz;
  set_sample_freq_morpher(hz);
  _morph_mgr.do_set_sample_freq(hz);
}

void Testfx2Dsp::do_set_time_stamp(long offset) {
  TestfxDsp::do_set_time_stamp(offset);
  _sched.do_set_time_stamp(offset);
}

// The last note is kept for tests as the test effect keeps it; the keys go to the sequences.
int Testfx2Dsp::do_send_midi_note_on(int chn, int note, float pitch, float second, float velo, bool flag) {
  // The base's result is dropped; the caller gets the queue's.
  TestfxDsp::do_send_midi_note_on(chn, note, pitch, second, velo, flag);
  return _sched.do_send_midi_note_on(chn, note, pitch, second, velo, flag);
}

void Testfx2Dsp::render(float** out, const float** in, long nbr_frames, bool mix) {
  long pos = 0;
  while (pos < nbr_frames) {
    // With 150 frames and one event at frame 70 the pieces are 64, 6, 64 and 16. The length has to
    // be positive, or the loop would not end.
    const long len = _sched.prepare_sub_block(nbr_frames - pos, MAX_SUB_BLOCK);
    if (_initialised) {
      _morph_mgr.do_tick(len);
      tick_morpher(int(len));
    }
    // A mono output is the same buffer twice, and stays so.
    float* o[2] = {out[0] != nullptr ? out[0] + pos : nullptr, nullptr};
    o[1] = out[1] == out[0] ? o[0] : (out[1] != nullptr ? out[1] + pos : nullptr);
    const float* i[2] = {};
    if (in != nullptr) {
      for (int c = 0; c < 2; ++c) i[c] = in[c] != nullptr ? in[c] + pos : nullptr;
    }
    process(o, in != nullptr ? i : nullptr, len, mix);
    _sched.advance_position(len);
    pos += len;
  }
  // Reached for an empty block too, since the loop is then skipped.
  _sched.end_block();
}

void Testfx2Dsp::do_process_replacing(float** out, const float** in, long nbr_frames, bool) {
  render(out, in, nbr_frames, false);
}

void Testfx2Dsp::do_process_mix(float** out, const float** in, long nbr_frames, bool) {
  render(out, in, nbr_frames, true);
}
