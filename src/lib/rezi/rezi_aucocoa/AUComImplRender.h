// The adapter's render, inline in the effect component's: a host's short slices pay every
// frame between the host and the DSP. The music device calls it out of line (do_com_process).
#pragma once

#include <cmath>

#include "rezi/DspInterface.h"
#include "rezi/MidiMgr.h"
#include "rezi/rezi_aucocoa/AUComImpl.h"
#include "rezi/rezi_aucocoa/AUMidiIn.h"

namespace rezi {

[[gnu::always_inline]] inline void AUComImpl::update_tempo(long nbr_frames) {
  if (!_dsp_ptr->reads_tempo_within(nbr_frames)) return;
  // The host's call as last read, read again only where the host has set its callbacks since.
  const std::uint64_t sets = _au_base_ptr->GetHostCallbackSets();
  if (sets != _render_cb_sets) reread_host_tempo_call(sets);
  if (_render_cb_tempo == nullptr) return;
  Float64 t = 0;
  if (_render_cb_tempo(_render_cb_user, nullptr, &t) != 0) return;
  const double host_tempo = t;
  // Most blocks bring the host's last figure again, looked at as the host gives it.
  if (host_tempo == _host_tempo) return;
  _host_tempo = host_tempo;
  const float tempo = float(host_tempo);
  // A host tempo that is not a positive number is not passed on. The one last passed on (a
  // positive number, or 0 before the first) is looked at first: a new figure may round to it.
  if (tempo != _tempo && std::isfinite(tempo) && tempo > 0) {
    _dsp_ptr->set_tempo(tempo);
    // The editor's controls belong to the main thread: it hears of the tempo there.
    _gui_tempo.store(tempo, std::memory_order_relaxed);
    _tempo = tempo;
  }
}

[[gnu::always_inline]] inline bool AUComImpl::process_block(int nbr_in, int nbr_out, const AudioBufferList* in_list,
                                                            AudioBufferList& out_list, long nbr_frames) {
  // The output list's count, read before the scopes' stores (which the compiler cannot tell
  // from the list's): the callers' nbr_out is this count.
  const UInt32 out_bufs = out_list.mNumberBuffers;
  const FlushDenormalsScope flush;
  // The render's place, left on each of the block's ways out: no exception leaves the try.
  _rendering.enter();
  try {
    // The renders come through AUBase::DoRender, which has held the frame count to the slice
    // limit and given each output buffer data of its own or the host's, the frames long (an
    // effect working in place takes its input's, which the pull has checked as long).
    if (_dsp_ptr == nullptr || nbr_out < 1 || out_bufs < 1) {
      _rendering.leave();
      return false;
    }
    // The counts of the last block, most often this one's, kept while they are at hand (neither
    // the finite copy nor the bank's hand-over reads them): a count is then not reloaded after
    // the lists' looks for it.
    if (nbr_in != _nbr_input_chan || nbr_out != _nbr_output_chan) set_channel_counts(nbr_in, nbr_out);
    // The lists first: the bank's hand-over and the MIDI devices' calls (neither of which looks
    // at the lists or the finite copy) then hold nothing of them over their calls. The outputs
    // first: the input's look then leads straight to its branch.
    float* out_ptr[2];
    out_ptr[0] = out_ptr[1] = static_cast<float*>(out_list.mBuffers[0].mData);
    if (nbr_out == 2 && out_bufs >= 2) out_ptr[1] = static_cast<float*>(out_list.mBuffers[1].mData);
    // A stereo input, the usual one, is looked at first. The input's buffers all hold data (the
    // pull has checked them): no channel of a list is null, and without a list both are.
    const float* in_ptr[2];
    bool non_finite = false;
    if (in_list != nullptr && nbr_in == 2) {
      in_ptr[0] = static_cast<const float*>(in_list->mBuffers[0].mData);
      in_ptr[1] = static_cast<const float*>(in_list->mBuffers[1].mData);
      // A block of 4 to 8 frames takes the pair's first look (and its maybe the pair's look), the
      // others the list's.
      non_finite = static_cast<unsigned long>(nbr_frames) - 4u <= 4u
                       ? pair_may_be_non_finite(in_ptr[0], in_ptr[1], nbr_frames) &&
                             pair_is_non_finite_exact(in_ptr[0], in_ptr[1], nbr_frames)
                       : FiniteInput::has_non_finite_in(in_ptr, 2, nbr_frames);
    } else if (in_list != nullptr && nbr_in == 1) {
      in_ptr[0] = in_ptr[1] = static_cast<const float*>(in_list->mBuffers[0].mData);
      non_finite = FiniteInput::has_non_finite_in(in_ptr, 1, nbr_frames);
    } else {
      in_ptr[0] = in_ptr[1] = nullptr;
    }
    // A NaN or an infinity from the host is silence.
    if (non_finite && nbr_frames <= _finite_in.get_max_frames()) {
      const float* src[2] = {in_ptr[0], in_ptr[1]};
      _finite_in.take(src, in_ptr[1] == in_ptr[0] ? 1 : 2, 0, nbr_frames, in_ptr);
      if (src[1] == src[0]) in_ptr[1] = in_ptr[0];
    }
    if (_bank_buffer.has_new_value()) hand_bank_over();
    MidiMgr* const midi = _midi_mgr_ptr;
    // The adapter's own MIDI input, known by its address around a block (as the VST 2 road knows
    // its devices): its calls are direct, and its empty process_post is left out.
    AUMidiIn* const own_in = _own_midi_in;
    // Whether a device besides the adapter's own input takes part in the block (only such a
    // device has anything to do at the block's end) is kept in _other_midi_due, set only where
    // one does: a flag of the frame's would have to be made and held over the DSP's call.
    if (midi != nullptr) {
      // The MIDI manager's process_pre.
      MidiInInterface* in = midi->get_input_device();
      if (in == own_in) {
        own_in->process_pre_block(nbr_frames);
      } else if (in != nullptr) {
        in->process_pre();
        _other_midi_due = true;
      }
      if (MidiOutInterface* out = midi->get_output_device()) {
        out->process_pre();
        _other_midi_due = true;
      }
    }
    update_tempo(nbr_frames);
    _dsp_ptr->do_process_replacing(out_ptr, in_ptr, nbr_frames, false);
    if (_other_midi_due) {
      _other_midi_due = false;
      // The time stamp goes to the output device alone (MidiMgr::do_set_time_stamp).
      midi->reset_time_stamp(0);
      midi->do_set_time_stamp(0);
      // The MIDI manager's process_post. The adapter's own input is found again by its address,
      // not held over the DSP's call.
      MidiInInterface* in = midi->get_input_device();
      if (in != _own_midi_in && in != nullptr) in->process_post();
      if (MidiOutInterface* out = midi->get_output_device()) out->process_post();
    }
    _rendering.leave();
    return true;
  } catch (...) {
    // A block that failed has no end of its own: the devices' next block starts afresh.
    _other_midi_due = false;
    _rendering.leave();
    return false;
  }
}

}  // namespace rezi
