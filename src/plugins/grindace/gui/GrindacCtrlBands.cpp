// The main display's bands: per-band images at four sub-rows per pixel, their vertical profile
// from shape and body, their horizontal pattern from the gate, and the feedback handles.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "GrindacCtrl.h"

namespace {

// Turns the bound controls' values into the band and handle layers, rebuilding the parts flagged
// dirty. draw_bands() drives it and its order matters: split positions, gate tables and profile
// tables come first because update_band_pre_vol() reads them to fill a band's image. draw_band()
// then averages that image into the shared band layer and stamps the feedback handle. The images
// keep their geometry in member arrays, so a band can be redrawn without being rebuilt.
enum Group : int { SHAPE = 0, BODY, GAIN, GATE_THR, GATE_ATT, GATE_REL, GATE_AMT, SOLO, MUTE, VOL, PAN, FDBK };

}  // namespace

// Sorts the splits with three compare-and-swap steps so that lo() <= hi() holds for every band,
// whatever order the controls are in: 0.7, 0.2, 0.5 becomes 0.2, 0.7, 0.5, then 0.2, 0.5, 0.7.
void GrindacCtrl::update_band_freqs() {
  for (int s = 0; s < NBR_SPLITS; ++s) _split_pos_arr[s] = val(_freq_ctrl_ptr_arr[s]);
  for (const auto& [i, j] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{0, 1}}) {
    if (_split_pos_arr[i] > _split_pos_arr[j]) std::swap(_split_pos_arr[i], _split_pos_arr[j]);
  }
}

void GrindacCtrl::draw_bands() {
  _screen_fresh_flag = false;
  update_band_freqs();
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (_gate_alpha_dirty_flag_arr[b]) {
      refresh_gate_alpha(b);
      _gate_alpha_dirty_flag_arr[b] = false;
    }
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (_sb_alpha_dirty_flag_arr[b]) {
      refresh_shape_body_alpha(b);
      _sb_alpha_dirty_flag_arr[b] = false;
    }
  }
  // Clearing finishes for all dirty bands before any is drawn: neighbours can share a boundary
  // column and draw_band() adds to the layer, so clearing inside the drawing loop would wipe a
  // neighbour's share.
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (!_band_dirty_flag_arr[b]) continue;
    const int l = std::max(int(std::floor(float(_width - 1) * lo(b))), 0);
    const int r = std::min(int(std::ceil(float(_width - 1) * hi(b))), _width - 1);
    if (r < l) continue;
    for (int y = 0; y < _height; ++y) {
      const std::size_t at = std::size_t(y * _width + l);
      std::memset(&_band_layer[at], 0, std::size_t(r - l + 1));
      std::memset(&_handle_layer[at], 0, std::size_t(r - l + 1));
    }
  }
  // One soloed band switches the rule for all four: mute is then ignored, and a band both soloed
  // and muted counts as audible.
  bool solo_mode = false;
  for (int b = 0; b < NBR_BANDS; ++b) solo_mode = solo_mode || val(_ctrl_ptr_arr[SOLO][b]) > 0.5f;
  bool audible[NBR_BANDS];
  for (int b = 0; b < NBR_BANDS; ++b) {
    audible[b] = solo_mode ? val(_ctrl_ptr_arr[SOLO][b]) > 0.5f : val(_ctrl_ptr_arr[MUTE][b]) <= 0.5f;
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (_pre_vol_dirty_flag_arr[b]) {
      update_band_pre_vol(b, audible[b]);
      _pre_vol_dirty_flag_arr[b] = false;
    }
  }
  for (int b = 0; b < NBR_BANDS; ++b) {
    if (_band_dirty_flag_arr[b]) {
      draw_band(b, audible[b]);
      _band_dirty_flag_arr[b] = false;
    }
  }
  _bands_dirty_flag = false;
}

void GrindacCtrl::update_band_pre_vol(int b, bool audible) {
  std::vector<std::uint8_t>& img = _band_img_arr[b];
  std::fill(img.begin(), img.end(), std::uint8_t(0));
  const float W = float(_width);
  const float span = (hi(b) - lo(b)) * W;
  // Under one pixel wide, the band keeps its old geometry but its image is already zeroed, so
  // draw_band() adds nothing to the band layer.
  if (!(span >= 1)) return;
  const float xl = lo(b) * W;
  const float xr = hi(b) * W;
  const int x0 = int(std::floor(xl));
  const int x1 = int(std::ceil(xr));
  const int w = x1 - x0;
  _band_w_arr[b] = w;
  _band_x_arr[b] = x0;
  const double v = double(val(_ctrl_ptr_arr[VOL][b]));
  const float p = val(_ctrl_ptr_arr[PAN][b]);
  const float g = val(_ctrl_ptr_arr[GAIN][b]);
  const float amp = g * 15 + 10;
  // Height 245, volume 0.5, gain 1 and pan 0.5 give yv = 145, amp = 25 and both top corners at
  // 132.5, hence y0 = 132 and h = 13. Pan tilts the top edge: at 0 the left corner rises by the
  // full amp and the right one stays at yv.
  const float yv = float(_height) - float(v) * float(_height - 45);
  const float yl = yv - (1 - p) * amp;
  const float yr = yv - p * amp;
  const float ymin = yl < yr ? yl : yr;
  const int y0 = int(std::floor(ymin));
  const int h = int(std::ceil(yv)) - y0;
  _band_h_arr[b] = h;
  _band_y_arr[b] = y0;
  // Edge columns are weighted by the part of the pixel they cover: xl = 10.25 gives 191, xr = 20.5
  // gives 127.
  const auto a_l = std::uint32_t((1 - (xl - float(x0))) * 255);
  const auto a_r = std::uint32_t((xr - float(x1 - 1)) * 255);
  const auto slope = std::int32_t((yr - yl) * 65536 / (xr - xl));
  // 16.16 fixed point; the half slope samples the top edge at the column's centre.
  std::int32_t top = std::int32_t(yl * 65536) + (slope >> 1);
  const std::int32_t ymin8 = std::int32_t(ymin * 65536) >> 8;
  const std::int32_t span8 = std::int32_t((yv - ymin) * 65536) >> 8;
  if (w <= 0 || h <= 0 || std::size_t(4 * h) * std::size_t(w) > img.size()) return;
  const int shift = audible ? 16 : 17;
  for (int c = 0; c < w; ++c) {
    const std::uint32_t a = c == 0 ? a_l : (c == w - 1 ? a_r : 255u);
    const std::uint32_t k = a * get_gate_alpha(b, c);
    const std::int32_t t8 = top >> 8;
    const std::int32_t div = 256 * h - (t8 - 256 * y0);
    // Stretches the whole profile over the column's height, q running from 0 towards 65536. A
    // 16-pixel column has div = 4096, so step = 1024 over 64 sub-rows.
    const std::int32_t step = div != 0 ? 4194304 / div : 0;
    const std::int32_t count = ((span8 - (t8 - ymin8)) >> 6) - 1;
    std::int64_t index = std::int64_t(4 * h - 4) * w + c;
    std::int32_t q = 0;
    // Fills upwards from the first sub-row of the bottom pixel row. count can exceed the rows
    // above that start, hence the index test.
    for (std::int32_t written = 0; written < count && index >= 0; ++written) {
      const int row = std::uint8_t(255 - (q >> 8)) / 16;
      const std::uint32_t level = _sb_alpha_table[row][b];
      const std::uint32_t u = (level * k) >> shift;
      // A curve that lifts mid-levels yet stays within a byte: full input gives u = 253 and 254
      // out, while an inaudible band's 126 still gives 177.
      img[std::size_t(index)] = std::uint8_t((u * (119000u - 210u * u)) >> 16);
      index -= w;
      q += step;
    }
    top += slope;
  }
}

void GrindacCtrl::draw_band(int b, bool) {
  const int w = _band_w_arr[b], h = _band_h_arr[b], x0 = _band_x_arr[b], y0 = _band_y_arr[b];
  if (w > 0 && h > 0) {
    const std::vector<std::uint8_t>& img = _band_img_arr[b];
    for (int r = 0; r < h; ++r) {
      const int y = y0 + r;
      if (y < 0 || y >= _height) continue;
      for (int c = 0; c < w; ++c) {
        const int x = x0 + c;
        if (x < 0 || x >= _width) continue;
        const std::size_t at = std::size_t(4 * r) * std::size_t(w) + std::size_t(c);
        const int mean = (img[at] + img[at + std::size_t(w)] + img[at + 2 * std::size_t(w)] + img[at + 3 * std::size_t(w)]) >> 2;
        std::uint8_t& dst = _band_layer[std::size_t(y * _width + x)];
        // Saturating add, so two bands' partial coverages sum in a shared column without wrapping.
        dst = std::uint8_t(std::min(int(dst) + mean, 255));
      }
    }
  }
  const float f = val(_ctrl_ptr_arr[FDBK][b]);
  if (!(f > 0)) return;
  const float W = float(_width);
  const float xl = lo(b) * W;
  const float xr = hi(b) * W;
  const double v = double(val(_ctrl_ptr_arr[VOL][b]));
  const float p = val(_ctrl_ptr_arr[PAN][b]);
  const float g = val(_ctrl_ptr_arr[GAIN][b]);
  const float amp = g * 15 + 10;
  const float d = (p - 0.5f) * 2;
  const float yv = float(_height) - float(v) * float(_height - 45);
  const float yr = yv - p * amp;
  const float yl = yv - (1 - p) * amp;
  // The corner average cancels pan, leaving yv - amp / 4 - 8; the next line lifts the handle by up
  // to 5 more pixels with gain and off-centre pan. Sideways, pan moves it between one and three
  // quarters of the band's width, less 10.
  float y = (yr + (yl + 2 * yv)) * 0.25f - 8;
  y = float(double(y) + double(g) * std::fabs(double(d)) * -5.0);
  _handle_pen.draw_start(_handle_layer.data(), _width, _height, std::uint8_t(f * 255));
  _handle_pen.draw((xl + xr) * 0.5f + d * (xr - xl) * 0.25f - 10, y - 1);
  _handle_pen.draw_end();
}

// Builds one gate period at 16 entries per column, so threshold 0.5 gives 80 entries, or 5
// columns. Attack and release each take 5 to 50 % of the period.
void GrindacCtrl::refresh_gate_alpha(int b) {
  std::vector<std::uint8_t>& table = _gate_alpha_arr[b];
  const double t = double(val(_ctrl_ptr_arr[GATE_THR][b]));
  const float at = val(_ctrl_ptr_arr[GATE_ATT][b]);
  const float rl = val(_ctrl_ptr_arr[GATE_REL][b]);
  const float am = val(_ctrl_ptr_arr[GATE_AMT][b]);
  const float g = am * 2 - 1;
  const int n = std::min(int(std::floor(float(t) * 10 * 16)), MAX_GATE_LEN);
  // A single opaque entry means no pattern, and it keeps n - 1 below from being zero.
  if (n <= 1) {
    table.assign(1, 255);
    return;
  }
  table.resize(std::size_t(n));
  const float fa = at * 0.45f + 0.05f;
  const float fr = 1 - (0.05f + rl * 0.45f);
  const float fl = 1 - fr;
  for (int i = 0; i < n; ++i) {
    const float x = float(i) / float(n - 1);
    float env = 1;
    if (fa >= x) {
      env = fa == 0 ? 1 : x / fa;
    } else if (x > fr) {
      env = fr == 1 ? 1 : 1 - (x - fr) / fl;
    }
    // Amount 1 follows the envelope, 0 inverts it and 0.5 is flat at one half, where both branches
    // meet. At 0.75 the table swings between 63 and 191.
    const float a = !(g < 0) ? env * g + (1 - g) * 0.5f : (1 - env) * (1 - (g + 1)) + 0.5f * (g + 1);
    table[std::size_t(i)] = std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255);
  }
}

// Averages the column's 16 entries, wrapping at the table's end so that periods need not be whole
// columns. Columns count from the band's left edge, so the pattern moves with it.
std::uint8_t GrindacCtrl::get_gate_alpha(int b, int col) const {
  const std::vector<std::uint8_t>& table = _gate_alpha_arr[b];
  const int n = int(table.size());
  if (n <= 0) return 255;
  int i = (16 * col) % n;
  int sum = 0;
  for (int k = 0; k < 16; ++k) {
    sum += table[std::size_t(i)];
    i = i + 1 < n ? i + 1 : 0;
  }
  return std::uint8_t(sum >> 4);
}

void GrindacCtrl::refresh_shape_body_alpha(int b) {
  const float s = val(_ctrl_ptr_arr[SHAPE][b]);
  const float y = val(_ctrl_ptr_arr[BODY][b]);
  // m runs from 1 at shape 0 to -1 at shape 1. With body 1, shape 0 gives edge 0 and centre 1, and
  // shape 1 the reverse. At shape 0.5, e is 0 and body acts through the knee alone.
  const float m = (1 - s) * 2 - 1;
  const float e = std::sqrt(std::fabs(m) * y);
  _sb_edge_arr[b] = (m * -0.5f + 0.5f) * e;
  _sb_centre_arr[b] = m * 0.5f * e + 0.5f;
  _sb_width_arr[b] = m * -0.15f * std::sqrt(y) + 0.3f;
  _sb_knee_arr[b] = y * -0.09f + 0.9f;
  for (int r = 0; r < 16; ++r) {
    _sb_alpha_table[r][b] = std::uint8_t(255 * std::clamp(calculate_shape_body_alpha(b, float(r) / 15), 0.0f, 1.0f));
  }
}

// Folds x about the middle, so the profile is symmetric, then blends from edge to centre level in
// two straight pieces that meet halfway at the knee. With edge 0, centre 0.5, width 0.3 and knee
// 0.9, x = 0.27 gives 0.25 and x = 0.3 or more gives 0.5.
float GrindacCtrl::calculate_shape_body_alpha(int b, float x) const {
  if (!(x >= 0 && x <= 1)) return 0;
  if (x > 0.5f) x = 1 - x;
  const float E = _sb_edge_arr[b], B = _sb_width_arr[b], C = _sb_centre_arr[b], K = _sb_knee_arr[b];
  if (!(B > x)) return C;
  const float u = x / B;
  float a;
  if (K >= u) {
    a = K == 0 ? 0.5f : u / K * 0.5f;
  } else {
    a = K == 1 ? 0.5f : (u - K) / (1 - K) * 0.5f + 0.5f;
  }
  return (1 - a) * E + a * C;
}
