#pragma once
// Two tiny offsets that keep the recursive filters fed by a buffer away from denormal numbers:
// 5e-20 added to the first sample, 3e-20 taken from the middle one. An empty buffer is left.

constexpr float DENORMAL_OFFSET_FIRST = 5e-20f;
constexpr float DENORMAL_OFFSET_MIDDLE = 3e-20f;

inline void vaccinate_buffer_against_denormals(float* buf, long n) {
  if (n <= 0) return;
  buf[0] += DENORMAL_OFFSET_FIRST;
  buf[n / 2] -= DENORMAL_OFFSET_MIDDLE;
}

// The same on the first nbr_chn (1 or 2) of buf_arr, channel by channel: the addresses and the
// middle frame read once, where the stores into the buffers would have them read again for
// the next channel.
inline void vaccinate_buffers_against_denormals(float* const buf_arr[], int nbr_chn, long n) {
  if (n <= 0) return;
  float* const b0 = buf_arr[0];
  float* const b1 = (nbr_chn > 1) ? buf_arr[1] : nullptr;
  const long h = n / 2;
  b0[0] += DENORMAL_OFFSET_FIRST;
  b0[h] -= DENORMAL_OFFSET_MIDDLE;
  if (b1 == nullptr) return;
  b1[0] += DENORMAL_OFFSET_FIRST;
  b1[h] -= DENORMAL_OFFSET_MIDDLE;
}
