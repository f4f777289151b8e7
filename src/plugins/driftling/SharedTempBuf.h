#pragma once
// Scratch buffers that the four voices use one after the other during their processing.

class SharedTempBuf {
public:
  enum { BUF_LEN = 256, NBR_BUF = 2 };

  virtual ~SharedTempBuf() = default;

  alignas(16) float _buf_arr[NBR_BUF][BUF_LEN] = {};
};
