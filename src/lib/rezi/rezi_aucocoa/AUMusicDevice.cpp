/*
 * Renders the instrument into the buffers of output 0, with no input list, and falls back to
 * silence when the adapter is not ready, declines or throws.
 */
#include "rezi/rezi_aucocoa/AUMusicDevice.h"

#include "rezi/rezi_aucocoa/AUComImpl.h"

namespace rezi {

AUMusicDevice::AUMusicDevice(ComponentInstance ci) : AUComponent<MusicDeviceBase>(ci, 0, 1, 0, 0) { delegate_ctor(); }

OSStatus AUMusicDevice::Render(AudioUnitRenderActionFlags& flags, const AudioTimeStamp&, UInt32 nbr_frames) {
  AudioBufferList* list = nullptr;
  try {
    // The render thread never initialises: an instance that is not initialised renders silence.
    AUOutputElement* out = GetOutput(0);
    if (out == nullptr) throw OSStatus(kAudioUnitErr_InvalidElement);
    if (!out->BuffersAreValid()) throw -1;
    // Set only once the buffers are known to be valid; a throw before this leaves it null, and the
    // clearing below is skipped.
    list = &out->GetBufferList();
    if (is_ready() && use_com_impl()->do_com_process(0, int(list->mNumberBuffers), nullptr, *list, long(nbr_frames))) {
      flags &= ~UInt32(kAudioUnitRenderAction_OutputIsSilence);
      return 0;
    }
  } catch (...) {
  }
  if (list != nullptr) clear_output(*list, nbr_frames, flags);
  return 0;
}

}  // namespace rezi
