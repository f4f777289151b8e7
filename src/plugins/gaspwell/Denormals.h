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
