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

// The same on the first nbr_chn (1 or 2) of buf_arr, the addresses read before the first
// store, which would otherwise have the second read again after it.
inline void vaccinate_buffers_against_denormals(float* const buf_arr[], int nbr_chn, long n) {
  float* const b1 = (nbr_chn > 1) ? buf_arr[1] : nullptr;
  vaccinate_buffer_against_denormals(buf_arr[0], n);
  if (b1 != nullptr) vaccinate_buffer_against_denormals(b1, n);
}

// The same on two channels, neither of them null (no test for a missing second one).
inline void vaccinate_buffers_against_denormals_2(float* const buf_arr[2], long n) {
  float* const b1 = buf_arr[1];
  vaccinate_buffer_against_denormals(buf_arr[0], n);
  vaccinate_buffer_against_denormals(b1, n);
}
