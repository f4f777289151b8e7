// A host's VST 2 event list, header only so that tests which drive a plug-in in their own
// process use it without the host's library.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/vst2/Vst2Types.h"

namespace zolt::host {

// The event list of the events, built in mem (valid while both live).
inline VstEvents* pack_vst_events(std::vector<VstMidiEvent>& events, std::vector<uint8_t>& mem) {
  mem.assign(sizeof(VstEvents) + sizeof(VstEvent*) * events.size(), 0);
  VstEvents* list = reinterpret_cast<VstEvents*>(mem.data());
  list->numEvents = VstInt32(events.size());
  for (std::size_t i = 0; i < events.size(); ++i) list->events[i] = reinterpret_cast<VstEvent*>(&events[i]);
  return list;
}

}  // namespace zolt::host
