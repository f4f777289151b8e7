#include "rezi/rezi_aucocoa/AUPlugIn.h"

#include "rezi/rezi_aucocoa/AUComImplRender.h"

namespace rezi {

AUPlugIn::AUPlugIn(ComponentInstance ci) : AUComponent<AUMIDIEffectBase>(ci, false) { delegate_ctor(); }

namespace {

// ProcessBufferLists' processing, inline in it and in the render selector's frame: false when
// nothing was rendered (the caller clears the output).
[[gnu::always_inline]] inline bool process_lists(AUComImpl* impl, bool ready, AudioUnitRenderActionFlags& flags,
                                                 const AudioBufferList& in, AudioBufferList& out, UInt32 nbr_frames) {
  // The render thread never initialises; the SDK refuses renders before initialisation.
  if (ready && impl->process_block(int(in.mNumberBuffers), int(out.mNumberBuffers), &in, out, long(nbr_frames))) {
    flags &= ~UInt32(kAudioUnitRenderAction_OutputIsSilence);
    return true;
  }
  return false;
}

}  // namespace

OSStatus AUPlugIn::ProcessBufferLists(AudioUnitRenderActionFlags& flags, const AudioBufferList& in,
                                      AudioBufferList& out, UInt32 nbr_frames) {
  if (!process_lists(use_com_impl(), is_ready(), flags, in, out, nbr_frames)) clear_output(out, nbr_frames, flags);
  return 0;
}

[[gnu::always_inline]] inline OSStatus AUPlugIn::RenderSelector(ComponentParameters* params) {
  // Every step inline, in the one frame; the arguments read past one look at the block's size.
  return AUDispatchRender<true>(params, [this](AudioUnitRenderActionFlags& flags, const AudioTimeStamp& time_stamp,
                                               UInt32 bus, UInt32 nbr_frames, AudioBufferList& data)
                                            __attribute__((always_inline)) {
    return DoRenderInHostList(bus, nbr_frames, data, [&](AudioBufferList& out_list) __attribute__((always_inline)) {
      return RenderInto(out_list, time_stamp, nbr_frames,
                        [&](const AudioBufferList& in, AudioBufferList& out) __attribute__((always_inline)) {
        if (!process_lists(use_com_impl(), is_ready(), flags, in, out, nbr_frames)) {
          clear_output(out, nbr_frames, flags);
        }
        return OSStatus(0);
      });
    });
  });
}

ComponentResult AUPlugIn::RenderEntry(ComponentParameters* params, AUPlugIn* storage) {
  AUPlugIn* const This = ComponentEntryPoint<AUPlugIn>::Object(storage);
  if (This == nullptr) return badComponentInstance;
  return ComponentEntryPoint<AUPlugIn>::Guarded([&] { return ComponentResult(This->RenderSelector(params)); });
}

}  // namespace rezi
