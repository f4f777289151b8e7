// A stream description with the helpers the SDK classes use.
#pragma once

#include <cstring>

#include "platform/coreaudio/CoreAudioTypes.h"

// Describes an audio stream's format as the plain C struct with constructors and tests added.
// Building from a rate and a channel count zeroes the struct first, so mReserved stays 0;
// SetCanonical then fills in everything else but the sample rate, which it leaves alone. The class
// adds no fields of its own and so keeps the size of the struct.
class CAStreamBasicDescription : public AudioStreamBasicDescription {
public:
  CAStreamBasicDescription() { std::memset(static_cast<AudioStreamBasicDescription*>(this), 0, sizeof(AudioStreamBasicDescription)); }
  CAStreamBasicDescription(const AudioStreamBasicDescription& desc) : AudioStreamBasicDescription(desc) {}
  // 32-bit float linear PCM.
  CAStreamBasicDescription(double sample_rate, UInt32 nbr_channels, bool interleaved) : CAStreamBasicDescription() {
    mSampleRate = sample_rate;
    SetCanonical(nbr_channels, interleaved);
  }

  void SetCanonical(UInt32 nbr_channels, bool interleaved) {
    mFormatID = kAudioFormatLinearPCM;
    mFormatFlags = kAudioFormatFlagsNativeFloatPacked | (interleaved ? 0 : kAudioFormatFlagIsNonInterleaved);
    mChannelsPerFrame = nbr_channels;
    mFramesPerPacket = 1;
    mBitsPerChannel = 32;
    // A frame is counted per buffer: stereo takes 8 bytes interleaved, but 4 when each channel has
    // its own buffer.
    mBytesPerFrame = interleaved ? 4 * nbr_channels : 4;
    mBytesPerPacket = mBytesPerFrame;
  }
  bool IsPCM() const { return mFormatID == kAudioFormatLinearPCM; }
  bool IsInterleaved() const { return (mFormatFlags & kAudioFormatFlagIsNonInterleaved) == 0; }
  UInt32 NumberChannels() const { return mChannelsPerFrame; }
  // 32-bit native float, one channel per buffer.
  bool IsCanonicalNonInterleavedFloat() const {
    return IsPCM() && (mFormatFlags & kAudioFormatFlagIsFloat) != 0 && (mFormatFlags & kAudioFormatFlagIsBigEndian) == 0 &&
           !IsInterleaved() && mBitsPerChannel == 32 && mBytesPerFrame == 4;
  }
};
