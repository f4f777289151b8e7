#pragma once

#include "rezi/rezi_aucocoa/DynObjcCocoaView.h"

#include "rezi/rezi_aucocoa/AUComponent.h"

namespace rezi {

// The Audio Unit effect component, an effect that also receives MIDI: opens the log file and
// builds the adapter when the host opens it, and forwards every host call to the adapter,
// initialising it first where needed. Processing in place is off.
class AUPlugIn final : public AUComponent<AUMIDIEffectBase> {
public:
  explicit AUPlugIn(ComponentInstance ci);

  // The render selector, which the host makes at every slice: the entry jumps here with the
  // instance's storage, and the object renders in this frame (RenderSelector). Every other
  // selector goes through the SDK's dispatch.
  static ComponentResult RenderEntry(ComponentParameters* params, AUPlugIn* storage);
  // The SDK's processing, which the SDK's render (AUEffectBase::Render: the pull, then this
  // unless the host bypasses the effect) calls on the road past AUBase::DoRender.
  OSStatus ProcessBufferLists(AudioUnitRenderActionFlags& flags, const AudioBufferList& in, AudioBufferList& out,
                              UInt32 nbr_frames) override;

private:
  // The SDK's render dispatch (its checks, DoRender, Render, ProcessBufferLists and the
  // adapter's block) in one frame, rendering in the host's list itself.
  [[gnu::always_inline]] inline OSStatus RenderSelector(ComponentParameters* params);
};

}  // namespace rezi

// The effect bundle's component entry and its exported view-factory class, named after the
// product's descriptor, for the bundle's own source file:
//   REZI_AU_PLUGIN_ENTRY(CocoaViewFactory_Testfx_1_0_1)
#define REZI_AU_PLUGIN_ENTRY(view_factory)                                                                  \
  extern "C" __attribute__((visibility("default"))) ComponentResult AUPlugInEntry(ComponentParameters* params, \
                                                                                 rezi::AUPlugIn* obj) {        \
    return ComponentEntryPoint<rezi::AUPlugIn>::Dispatch(params, obj);                                      \
  }                                                                                                         \
  extern "C" {                                                                                              \
  __attribute__((visibility("default"))) Class view_factory = ::rezi::au_export_view_factory(#view_factory); \
  }
