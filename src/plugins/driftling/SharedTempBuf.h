#pragma once
// Scratch buffers that the four voices use one after the other during their processing, and the
// last rotator start one of them worked out.

#include <cstdint>

class SharedTempBuf {
public:
  enum { BUF_LEN = 256, NBR_BUF = 2 };

  virtual ~SharedTempBuf() = default;

  alignas(16) float _buf_arr[NBR_BUF][BUF_LEN] = {};
  // A start's bits and the floats of its cosine and sine (those of 0 to begin with): a voice
  // whose start has the same bits (voices at one rate turn alike) takes them.
  struct Start {
    std::uint64_t key = 0;
    float c = 1;
    float s = 0;
  } _start;
};
