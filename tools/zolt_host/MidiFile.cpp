/*
 * Turns the bytes of a standard MIDI file into channel events stamped with sample frames. The
 * header gives the track count and the meaning of a tick, then each track is read through a Reader
 * of its own into two shared lists, one of events and one of tempo changes, both in ticks. After
 * all tracks are read, the lists are sorted by tick and walked together to turn ticks into seconds
 * and seconds into frames. Input without the file signature goes to the text parser instead. A
 * failure puts a short message in err and returns false.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/zolt_host/AUHost.h"

namespace zolt::host {

namespace {

class Reader {
public:
  Reader(const uint8_t* p, std::size_t n) : _p(p), _n(n) {}
  // Subtracting cannot wrap, since no read moves _pos past _n; adding k to _pos could overflow for
  // a huge length.
  bool has(std::size_t k) const { return _n - _pos >= k; }
  bool u8(uint32_t& v) {
    if (!has(1)) return false;
    v = _p[_pos++];
    return true;
  }
  bool be(int nbr, uint32_t& v) {
    if (!has(std::size_t(nbr))) return false;
    v = 0;
    for (int i = 0; i < nbr; ++i) v = (v << 8) | _p[_pos++];
    return true;
  }
  // Variable-length quantity of at most four bytes.
  bool vlq(uint32_t& v) {
    // Seven bits a byte, high group first, the top bit saying that more follow: 0x81 0x48 gives 1
    // * 128 + 72 = 200. A fourth byte that still has its top bit set is an error.
    v = 0;
    for (int i = 0; i < 4; ++i) {
      uint32_t b = 0;
      if (!u8(b)) return false;
      v = (v << 7) | (b & 0x7F);
      if ((b & 0x80) == 0) return true;
    }
    return false;
  }
  bool skip(std::size_t k) {
    if (!has(k)) return false;
    _pos += k;
    return true;
  }
  bool at_end() const { return _pos == _n; }
  std::size_t pos() const { return _pos; }
  const uint8_t* here() const { return _p + _pos; }

private:
  const uint8_t* _p;
  std::size_t _n;
  std::size_t _pos = 0;
};

struct TickEvent {
  uint64_t tick;
  MidiEvent ev;
};

struct Tempo {
  uint64_t tick;
  uint32_t us_per_quarter;
};

// Appends to lists shared by all tracks, so the event limit counts the whole file. Ticks start at
// 0 in each track and add up from the deltas of every kind of event, including those that are
// dropped.
bool read_track(Reader& r, std::vector<TickEvent>& out, std::vector<Tempo>& tempos, std::string& err) {
  uint64_t tick = 0;
  uint32_t status = 0;
  while (!r.at_end()) {
    uint32_t delta = 0;
    if (!r.vlq(delta)) return (err = "bad delta time"), false;
    tick += delta;
    uint32_t b = 0;
    if (!r.u8(b)) return (err = "cut event"), false;
    if (b == 0xFF) {
      uint32_t type = 0;
      uint32_t len = 0;
      if (!r.u8(type) || !r.vlq(len) || !r.has(len)) return (err = "cut meta event"), false;
      if (type == 0x51 && len == 3) {
        const uint8_t* p = r.here();
        const uint32_t us = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        // A tempo of zero would stop time, so it is ignored and the previous one goes on.
        if (us > 0) tempos.push_back({tick, us});
      }
      r.skip(len);
      if (type == 0x2F) return true;  // end of track
      continue;
    }
    if (b == 0xF0 || b == 0xF7) {
      uint32_t len = 0;
      if (!r.vlq(len) || !r.skip(len)) return (err = "cut system exclusive"), false;
      continue;
    }
    uint32_t d1 = 0;
    if (b & 0x80) {
      if (b >= 0xF0) return (err = "system message in a track"), false;
      status = b;
      if (!r.u8(d1)) return (err = "cut channel message"), false;
    } else {
      // Running status: a first byte below 0x80 is already data for the last channel status, so 90
      // 3C 40 followed by a delta and 3E 40 gives a second 90 message. Meta and exclusive events
      // leave the status as it was.
      if (status == 0) return (err = "data byte without status"), false;
      d1 = b;
    }
    uint32_t d2 = 0;
    const uint32_t cmd = status & 0xF0;
    // Program change and channel pressure have one data byte; their second stays 0.
    if (cmd != 0xC0 && cmd != 0xD0 && !r.u8(d2)) return (err = "cut channel message"), false;
    if (d1 > 127 || d2 > 127) return (err = "data byte above 127"), false;
    if (out.size() >= MAX_SMF_EVENTS) return (err = "too many events"), false;
    out.push_back({tick, {0, uint8_t(status), uint8_t(d1), uint8_t(d2)}});
  }
  return true;
}

}  // namespace

bool parse_midi_file(const std::string& bytes, double sample_rate, std::vector<MidiEvent>& events, std::string& err) {
  events.clear();
  if (!(sample_rate > 0)) return (err = "bad sample rate"), false;
  Reader r(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  uint32_t magic = 0;
  uint32_t len = 0;
  uint32_t format = 0;
  uint32_t nbr_tracks = 0;
  uint32_t division = 0;
  // Tests run left to right, so len is known to be at least 6 before len - 6 is taken; a longer
  // header has its extra bytes skipped.
  if (!r.be(4, magic) || magic != 0x4D546864 || !r.be(4, len) || len < 6 || !r.be(2, format) || !r.be(2, nbr_tracks) ||
      !r.be(2, division) || !r.skip(len - 6)) {
    return (err = "not a standard MIDI file header"), false;
  }
  if (format > 1) return (err = "only formats 0 and 1 are read"), false;
  if (division == 0) return (err = "zero division"), false;
  std::vector<TickEvent> tick_events;
  std::vector<Tempo> tempos;
  for (uint32_t t = 0; t < nbr_tracks; ++t) {
    uint32_t id = 0;
    uint32_t track_len = 0;
    if (!r.be(4, id) || !r.be(4, track_len) || !r.has(track_len)) return (err = "cut track"), false;
    if (id != 0x4D54726B) {  // not "MTrk": an unknown chunk is skipped
      r.skip(track_len);
      // Skipped chunks do not count as tracks. At t = 0 the unsigned value wraps and the loop's
      // increment brings it back to 0.
      --t;
      if (r.at_end()) break;
      continue;
    }
    Reader track(r.here(), track_len);
    r.skip(track_len);
    if (!read_track(track, tick_events, tempos, err)) return false;
  }
  // Stable, so events on one tick keep the order of their tracks and their order within a track.
  std::stable_sort(tick_events.begin(), tick_events.end(),
                   [](const TickEvent& a, const TickEvent& b) { return a.tick < b.tick; });
  std::stable_sort(tempos.begin(), tempos.end(), [](const Tempo& a, const Tempo& b) { return a.tick < b.tick; });
  // Seconds of a tick, through the tempo map (500000 us a quarter until the first change).
  double ticks_per_second_smpte = 0;
  if (division & 0x8000) {
    // The high byte is the negated frame rate and the low byte the ticks per frame: 0xE728 is 25 *
    // 40 = 1000 ticks a second. The tempo map is not used then.
    const int fps = -int(int8_t(division >> 8));
    ticks_per_second_smpte = double(fps == 29 ? 29.97 : fps) * double(division & 0xFF);
    if (!(ticks_per_second_smpte > 0)) return (err = "bad SMPTE division"), false;
  }
  std::size_t ti = 0;
  uint64_t seg_tick = 0;
  double seg_sec = 0;
  uint32_t us = 500000;
  events.reserve(tick_events.size());
  for (const TickEvent& te : tick_events) {
    double sec = 0;
    if (ticks_per_second_smpte > 0) {
      sec = double(te.tick) / ticks_per_second_smpte;
    } else {
      // Closes each tempo segment up to this event. With 480 ticks a quarter and a change to
      // 250000 us at tick 480, tick 960 lies at 0.5 + 0.25 = 0.75 s, frame 33075 at 44100 Hz.
      while (ti < tempos.size() && tempos[ti].tick <= te.tick) {
        seg_sec += double(tempos[ti].tick - seg_tick) * us * 1e-6 / double(division);
        seg_tick = tempos[ti].tick;
        us = tempos[ti].us_per_quarter;
        ++ti;
      }
      sec = seg_sec + double(te.tick - seg_tick) * us * 1e-6 / double(division);
    }
    const double frame = std::floor(sec * sample_rate + 0.5);
    // Written negated so that NaN fails too; below this bound a double still holds whole frames
    // exactly.
    if (!(frame < 9e15)) return (err = "event too late"), false;
    MidiEvent e = te.ev;
    e.frame = long(frame);
    events.push_back(e);
  }
  return true;
}

bool parse_midi(const std::string& bytes, double sample_rate, std::vector<MidiEvent>& events, std::string& err) {
  if (bytes.compare(0, 4, "MThd") == 0) return parse_midi_file(bytes, sample_rate, events, err);
  return parse_midi_text(bytes, events, err);
}

}  // namespace zolt::host
