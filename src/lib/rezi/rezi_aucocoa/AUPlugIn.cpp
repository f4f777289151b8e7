#include "rezi/rezi_aucocoa/AUPlugIn.h"

#include "rezi/rezi_aucocoa/AUComImplRender.h"

namespace rezi {

AUPlugIn::AUPlugIn(ComponentInstance ci) : AUComponent<AUMIDIEffectBase>(ci, false) { delegate_ctor(); }

OSStatus AUPlugIn::ProcessBufferLists(AudioUnitRenderActionFlags& flags, const AudioBufferList& in,
                                      AudioBufferList& out, UInt32 nbr_frames) {
  // The render thread never initialises; the SDK refuses renders before initialisation.
  if (is_ready() && use_com_impl()->process_block(int(in.mNumberBuffers), int(out.mNumberBuffers),
                                                  &in, out, long(nbr_frames))) {
    flags &= ~UInt32(kAudioUnitRenderAction_OutputIsSilence);
    return 0;
  }
  clear_output(out, nbr_frames, flags);
  return 0;
}

}  // namespace rezi
