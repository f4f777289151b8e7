// One block of 256 frames rendered by a fuzz target's Audio Unit, with a note started at its
// first frame, into two channel buffers.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/coreaudio/AUBase.h"

inline void render_note_block(AudioUnit au, std::vector<float>& l, std::vector<float>& r) {
  l.assign(256, 0.0f);
  r.assign(256, 0.0f);
  std::vector<UInt8> mem(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer));
  AudioBufferList* list = reinterpret_cast<AudioBufferList*>(mem.data());
  list->mNumberBuffers = 2;
  list->mBuffers[0] = {1, 256 * 4, l.data()};
  list->mBuffers[1] = {1, 256 * 4, r.data()};
  MusicDeviceMIDIEvent(au, 0x90, 60, 100, 0);
  AudioUnitRenderActionFlags flags = 0;
  AudioTimeStamp ts{};
  AudioUnitRender(au, &flags, &ts, 0, 256, list);
}
