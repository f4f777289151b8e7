#pragma once
// What the host adapters put around each process call, so that no product has to: the
// floating-point mode a DSP object runs in, and input audio made safe to read.

#include <xmmintrin.h>

#include <cstdint>
#include <vector>

namespace rezi {

// Flush-to-zero and denormals-are-zero in the SSE control word for as long as the object lives
// (one host process call); the host's own mode is restored after. Subnormal numbers then never
// reach or leave a product's filters and feedback lines, where they would cost many times an
// ordinary sample and never decay to zero. Inline, as it brackets every process call.
class FlushDenormalsScope {
public:
  FlushDenormalsScope() : _host_csr(_mm_getcsr()) { _mm_setcsr(_host_csr | CSR_FTZ | CSR_DAZ); }
  ~FlushDenormalsScope() { _mm_setcsr(_host_csr); }
  FlushDenormalsScope(const FlushDenormalsScope&) = delete;
  FlushDenormalsScope& operator=(const FlushDenormalsScope&) = delete;

private:
  static constexpr unsigned int CSR_FTZ = 0x8000;  // flush-to-zero
  static constexpr unsigned int CSR_DAZ = 0x0040;  // denormals-are-zero
  unsigned int _host_csr = 0;
};

// The host's input channels with every sample that is not a finite number as 0. A block whose
// samples are all finite (the usual case) is read where the host put it; one that holds a NaN or
// an infinity is copied into storage sized beforehand, so the audio thread never allocates and
// the host's buffers are never written. Main thread: resize. Audio thread: take.
class FiniteInput {
public:
  void resize(int nbr_chn, long max_frames);
  long get_max_frames() const { return _max_frames; }

  // Whether the nbr_chn channels (null channels skipped) hold a non-finite sample in their
  // first nbr_frames.
  static bool has_non_finite(const float* const* chn, int nbr_chn, long nbr_frames);
  // Fills dst[0 .. nbr_chn - 1] with pointers to read frames pos .. pos + nbr_frames - 1 of src
  // from: the guard's copies with non-finite samples as 0 (nbr_frames <= get_max_frames(), at
  // most as many channels as resized), or null where src's channel is null.
  void take(const float* const* src, int nbr_chn, long pos, long nbr_frames, const float** dst);

private:
  std::vector<float> _buf;
  int _nbr_chn = 0;
  long _max_frames = 0;
};

// A product's own net for state that goes non-finite although its input is finite (a feedback
// line or a filter at an extreme setting): whether one of the nbr_chn channels (null ones
// skipped) holds a NaN or an infinity in its first nbr_frames. If one does, every channel's
// nbr_frames are set to 0, and the product clears its state before its next control period.
// Called per sub-block: the look is inline, only the clearing of a block that failed it is a call.
void clear_channels(float* const* chn, int nbr_chn, long nbr_frames);
inline bool silence_non_finite(float* const* chn, int nbr_chn, long nbr_frames) {
  if (!FiniteInput::has_non_finite(chn, nbr_chn, nbr_frames)) return false;
  clear_channels(chn, nbr_chn, nbr_frames);
  return true;
}

}  // namespace rezi
