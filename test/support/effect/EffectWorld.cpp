/*
 * Lets a test load, play, automate and edit a plug-in through one World interface, whichever form
 * it has. make_world picks the implementation, and open has to succeed before anything is played,
 * since it loads the plug-in, attaches the input and prepares the buffers. World::render cuts a
 * length into blocks; the virtual block fills _out, which render copies away before the next one.
 * Editor scripts either render through the host's own script host or, when the caller wants the
 * audio, come back through World::render.
 */
#include "support/effect/EffectWorld.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/coreaudio/AudioUnit.h"
#include "platform/vst2/Vst2Types.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

namespace zolt::fxh {

const char* form_name(Form form) { return form == Form::AU ? "AU" : "VST2"; }

// Samples are widened to double before squaring, and an empty range gives 0 instead of a division
// by zero.
double rms(const float* x, long n) {
  double s = 0;
  for (long i = 0; i < n; ++i) s += double(x[i]) * x[i];
  return n > 0 ? std::sqrt(s / double(n)) : 0.0;
}

// The end is clamped to the data: 768 to 1024 of 1000 samples measures the last 232, and a start
// past the end gives 0.
double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
  to = std::min(to, x.size());
  return to > from ? rms(x.data() + from, long(to - from)) : 0.0;
}

// The floor keeps log10 away from zero, so silence reads as -240 dB.
double db(double ratio) { return 20 * std::log10(std::max(ratio, 1e-12)); }

// Each channel adds the RMS of its windows, then its peak: 1000 samples in windows of 256 give
// four RMS values and one peak. window_len must be above 0, or the inner loop would not advance.
std::vector<double> window_figures(const Channels& out, std::size_t window_len) {
  std::vector<double> figures;
  for (const std::vector<float>& c : out) {
    float peak = 0;
    for (float x : c) peak = std::max(peak, std::fabs(x));
    for (std::size_t w = 0; w < c.size(); w += window_len) figures.push_back(rms(c, w, w + window_len));
    figures.push_back(peak);
  }
  return figures;
}

Channels World::render(long frames, int block_len, Pace pace) {
  const std::size_t nbr_out = std::size_t(get_nbr_out());
  Channels all(nbr_out);
  for (long done = 0; done < frames;) {
    // 1000 frames in blocks of 256 run as 256, 256, 256 and 232; a max_block below block_len
    // shortens them further.
    const int n = int(std::min<long>(std::min(block_len, _setup.max_block), frames - done));
    // A refused block ends the render early, so a caller recognises failure by channels shorter
    // than the frames asked for.
    if (!block(n)) break;
    for (std::size_t c = 0; c < all.size(); ++c) all[c].insert(all[c].end(), _out[c].begin(), _out[c].begin() + n);
    done += n;
    // In real time the host is pumped for as long as the block lasts, 441 frames at 44100 Hz being
    // 0.01 s; otherwise for 0 seconds.
    pump(pace == Pace::REAL_TIME ? double(n) / _setup.rate : 0.0);
  }
  return all;
}

namespace {

// A script's renders played by the world itself and gathered, its MIDI sent before the next one.
class GatheringScriptHost : public host::ScriptHost {
public:
  // renders may be null here, because run_gui_script builds this object in either case; it must
  // then not be used to render.
  GatheringScriptHost(World& world, Channels* renders) : _world(world), _renders(renders) {}
  void pump(double seconds) override { _world.pump(seconds); }
  bool render(long frames, std::string& err) override {
    const Channels got = _world.render(frames, 256);
    // Successive renders of one script are joined end to end per channel, and the list grows to
    // the channel count on first use.
    if (_renders->size() < got.size()) _renders->resize(got.size());
    for (std::size_t c = 0; c < got.size(); ++c) (*_renders)[c].insert((*_renders)[c].end(), got[c].begin(), got[c].end());
    // A short render fails the script, as does a world without outputs, but whatever was played
    // has already been gathered.
    if (!got.empty() && long(got[0].size()) == frames) return true;
    err = "the render failed";
    return false;
  }
  bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, std::string& err) override {
    if (_world.midi(status, data_1, data_2)) return true;
    err = "the MIDI event was refused";
    return false;
  }

private:
  World& _world;
  Channels* _renders;
};

// The editor of an AudioUnit or an AEffect, opened and kept in editor (any earlier one closed
// first); null again when it does not open.
template <class Plugin>
bool open_kept_editor(std::unique_ptr<host::Editor>& editor, Plugin plugin, std::string& err) {
  // The earlier editor is destroyed before another opens, so the plug-in does not face two kept
  // editors at once.
  editor.reset();
  editor = std::make_unique<host::Editor>();
  if (editor->open(plugin, err)) return true;
  // Dropping an editor that failed to open lets pump_and_display rely on a plain null test.
  editor.reset();
  return false;
}

// Plays an Audio Unit: parameters keep their own ranges, and events and parameter changes are
// passed on at once with their frame offset.
class AUWorld : public World {
public:
  Form get_form() const override { return Form::AU; }

  bool open(const Setup& setup, std::string& err) override {
    // Stored first because block, render and set_rate later read their limits and rate from it.
    _setup = setup;
    if (!_host.load(setup.bundle, err) || !_host.open(err)) return false;
    if (!_host.is_effect() && !setup.instrument) {
      err = setup.bundle + " holds no effect";
      return false;
    }
    _input.set_channels(setup.in_chn);
    _host.set_input(&_input);
    // The format comes before initialisation, since an Audio Unit's stream format and maximum
    // block are settled while it is uninitialised.
    if (const OSStatus r = _host.set_format(setup.rate, UInt32(setup.out_chn), UInt32(setup.max_block)); r != 0) {
      err = "the format was refused (" + std::to_string(r) + ")";
      return false;
    }
    if (const OSStatus r = _host.initialize(); r != 0) {
      err = "the initialisation failed (" + std::to_string(r) + ")";
      return false;
    }
    make_out(setup.out_chn, setup.max_block);
    // AudioBufferList is a variable-length struct, so raw bytes provide its header and two
    // AudioBuffers. This bounds the outputs at two channels.
    _list_mem.assign(offsetof(AudioBufferList, mBuffers) + 2 * sizeof(AudioBuffer), 0);
    return true;
  }

  std::vector<Param> params() override {
    std::vector<host::ParamDesc> desc;
    std::vector<Param> list;
    if (_host.list_params(desc) != 0) return list;
    for (const host::ParamDesc& d : desc) list.push_back({d.id, d.name, d.min_value, d.max_value, d.default_value});
    return list;
  }
  bool set_param(const Param& p, float value, int frame) override {
    return AudioUnitSetParameter(_host.use_unit(), p.id, kAudioUnitScope_Global, 0, value, UInt32(frame)) == 0;
  }
  float get_param(const Param& p) override {
    float v = 0;
    _host.get_param(p.id, v);
    return v;
  }
  int get_nbr_programs() override { return 0; }
  bool set_program(int) override { return false; }
  bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, int frame) override {
    return MusicDeviceMIDIEvent(_host.use_unit(), status, data_1, data_2, UInt32(frame)) == 0;
  }
  bool block(int n) override {
    if (n < 1 || n > _setup.max_block) return false;
    auto* list = reinterpret_cast<AudioBufferList*>(_list_mem.data());
    list->mNumberBuffers = UInt32(_out.size());
    // One non-interleaved buffer per channel, at 4 bytes per float sample: 256 frames are 1024
    // bytes. The list is written anew for each block, as n may differ.
    for (std::size_t c = 0; c < _out.size(); ++c) list->mBuffers[c] = {1, UInt32(n) * 4, _out[c].data()};
    AudioUnitRenderActionFlags flags = 0;
    AudioTimeStamp ts{};
    ts.mSampleTime = _time;
    ts.mFlags = kAudioTimeStampSampleTimeValid;
    // The sample clock advances before the render is tried, so the next block gets a later time
    // even when this one fails.
    _time += n;
    return AudioUnitRender(_host.use_unit(), &flags, &ts, 0, UInt32(n), list) == 0;
  }
  void pump(double seconds) override { _host.pump(seconds); }
  void pump_and_display(double seconds) override {
    _host.pump(seconds);
    if (_editor) _editor->display();
  }
  void reset() override { AudioUnitReset(_host.use_unit(), kAudioUnitScope_Global, 0); }
  bool set_rate(double rate) override {
    // The unit has to leave its initialised state before the format can change, then be
    // initialised again.
    AudioUnitUninitialize(_host.use_unit());
    if (_host.set_format(rate, UInt32(_setup.out_chn), UInt32(_setup.max_block)) != 0 || _host.initialize() != 0)
      return false;
    // Reached only after both steps succeed; real-time pacing in render divides by this rate.
    _setup.rate = rate;
    return true;
  }
  void set_tempo(double bpm) override { _host.set_tempo(bpm); }

  bool save_state(std::string& state) override { return _host.save_state(state) == 0; }
  bool restore_state(const std::string& state) override { return _host.restore_state(state) == 0; }
  std::string truncated(const std::string& state, int sixteenths) const override {
    // The framework's part is the object chunk's data (base64, cut on a whole group).
    const std::size_t key = state.find("<key>Object Chunk</key>");
    // A marker that is not found passes npos along, which leads to the plain prefix cut below.
    const std::size_t pos = key == std::string::npos ? key : state.find("<data>", key);
    const std::size_t end = pos == std::string::npos ? pos : state.find("</data>", pos);
    if (end == std::string::npos) return state.substr(0, state.size() * std::size_t(sixteenths) / 16);
    // The 6 is the length of "<data>". Clearing the low two bits rounds down to a group of four
    // characters: 8 sixteenths of 100 characters is 50, cut to 48.
    const std::size_t len = ((end - pos - 6) * std::size_t(sixteenths) / 16) & ~std::size_t(3);
    std::string cut = state;
    // Just the tail of the data goes; the closing tag and the rest of the property list stay in
    // place.
    cut.erase(pos + 6 + len, end - pos - 6 - len);
    return cut;
  }

  // Opens an editor of its own for the script, apart from the one open_editor keeps, and closes it
  // whether or not the script succeeds. A null renders means the audio is not collected.
  bool run_gui_script(const std::string& script, std::string& err, Channels* renders) override {
    host::Editor editor;
    if (!editor.open(_host.use_unit(), err)) return false;
    host::AUScriptHost au_host(_host, 512);
    GatheringScriptHost gathering(*this, renders);
    // The cast gives both branches the common base type, so the reference binds to the chosen host
    // without a copy.
    host::ScriptHost& script_host = renders != nullptr ? static_cast<host::ScriptHost&>(gathering) : au_host;
    const bool ok = editor.run_gui_script(script, _host.use_unit(), script_host, err);
    editor.close();
    return ok;
  }
  bool open_editor(std::string& err) override { return open_kept_editor(_editor, _host.use_unit(), err); }
  void close_editor() override { _editor.reset(); }
  std::vector<host::HeardEvent> heard() const override { return _host.use_heard_events(); }
  void clear_heard() override { _host.clear_heard_events(); }

private:
  host::AUHost _host;
  std::unique_ptr<host::Editor> _editor;  // declared after the host: it goes first
  std::vector<UInt8> _list_mem;
  double _time = 0;
};

// Plays a VST 2 plug-in: parameters run from 0 to 1, and MIDI waits in a queue that block hands
// over ahead of the audio.
class Vst2World : public World {
public:
  static constexpr int MAX_EVENTS = 256;

  ~Vst2World() override { _host.close(); }
  Form get_form() const override { return Form::VST2; }

  bool open(const Setup& setup, std::string& err) override {
    _setup = setup;
    _input.set_channels(setup.in_chn);
    _host.set_input(&_input);
    if (!_host.load(setup.bundle, err) || !_host.open(setup.rate, setup.max_block, err)) return false;
    AEffect* e = _host.effect();
    // A plug-in without inputs is accepted only when the setup declares an instrument.
    if (e->numInputs < 1 && !setup.instrument) {
      err = setup.bundle + " has no inputs";
      return false;
    }
    // At least one channel is kept even for zero inputs, so the pointer array passed on is never
    // empty.
    _in.assign(std::size_t(std::max(e->numInputs, 1)), std::vector<float>(std::size_t(setup.max_block), 0.0f));
    for (auto& c : _in) _in_ptr.push_back(c.data());
    make_out(std::max(e->numOutputs, 0), setup.max_block);
    for (auto& c : _out) _out_ptr.push_back(c.data());
    // Allocated in full here, so midi and block can use the slots without allocating and the event
    // pointers stay valid.
    _events.assign(MAX_EVENTS, VstMidiEvent{});
    _list_mem.assign(sizeof(VstEvents) + sizeof(VstEvent*) * MAX_EVENTS, 0);
    return true;
  }

  std::vector<Param> params() override {
    std::vector<Param> list;
    for (int i = 0; i < _host.get_nbr_params(); ++i) {
      // VST 2 has no query for a default, so the last field takes the value at the time of this
      // call.
      list.push_back({uint32_t(i), _host.get_param_text(effGetParamName, i), 0.0f, 1.0f, _host.get_param(i)});
    }
    return list;
  }
  // setParameter carries no frame offset in VST 2, so the frame is ignored, and with no status to
  // pass on the answer is always true.
  bool set_param(const Param& p, float value, int) override {
    _host.set_param(int(p.id), value);
    return true;
  }
  float get_param(const Param& p) override { return _host.get_param(int(p.id)); }
  int get_nbr_programs() override { return std::max(_host.effect()->numPrograms, 0); }
  bool set_program(int index) override {
    if (index < 0 || index >= get_nbr_programs()) return false;
    _host.call(effSetProgram, 0, index);
    // Reading the program back shows whether the plug-in really switched.
    return _host.call(effGetProgram) == index;
  }
  bool midi(uint8_t status, uint8_t data_1, uint8_t data_2, int frame) override {
    // A 257th event before the next block is refused; block empties the queue.
    if (_nbr_events >= MAX_EVENTS) return false;
    VstMidiEvent& ev = _events[std::size_t(_nbr_events++)];
    // Slots are reused from block to block, so fields left from an earlier event are cleared
    // first.
    ev = VstMidiEvent{};
    ev.type = kVstMidiType;
    ev.byteSize = sizeof(ev);
    ev.deltaFrames = frame;
    ev.midiData[0] = char(status);
    ev.midiData[1] = char(data_1);
    ev.midiData[2] = char(data_2);
    return true;
  }
  bool block(int n) override {
    if (n < 1 || n > _setup.max_block) return false;
    AEffect* e = _host.effect();
    if (_nbr_events > 0) {
      // As hosts hand them over: in frame order, events of one frame in the order they came.
      // An insertion sort: it keeps equal frames in order and, unlike std::stable_sort, never
      // allocates inside the counted block.
      const auto first = _events.begin();
      for (int i = 1; i < _nbr_events; ++i) {
        const auto it = std::upper_bound(first, first + i, first[i], [](const VstMidiEvent& a, const VstMidiEvent& b) {
          return a.deltaFrames < b.deltaFrames;
        });
        // Moves event i into its place and shifts those between up by one: frames 0, 64, 32 become
        // 0, 32, 64.
        std::rotate(it, first + i, first + i + 1);
      }
      auto* list = reinterpret_cast<VstEvents*>(_list_mem.data());
      list->numEvents = _nbr_events;
      // Pointers are taken after the sort, since sorting moves the events between slots.
      for (int i = 0; i < _nbr_events; ++i) list->events[i] = reinterpret_cast<VstEvent*>(&_events[std::size_t(i)]);
      // VST 2 expects a block's events before its processReplacing call. The count is then zeroed
      // so that they are not sent again.
      _host.call(effProcessEvents, 0, 0, list);
      _nbr_events = 0;
    }
    _input.fill(_in_ptr.data(), int(_in_ptr.size()), n);
    e->processReplacing(e, _in_ptr.data(), _out_ptr.data(), n);
    return true;
  }
  void pump(double seconds) override { _host.pump(seconds); }
  void pump_and_display(double seconds) override {
    _host.pump(seconds);
    if (_editor) _editor->display();
  }
  void reset() override {
    // Switching the mains off and on suspends and resumes the plug-in, the VST 2 way to clear its
    // running state.
    _host.call(effMainsChanged, 0, 0);
    _host.call(effMainsChanged, 0, 1);
  }
  bool set_rate(double rate) override {
    _host.change_sample_rate(rate);
    _setup.rate = rate;
    return true;
  }
  void set_tempo(double bpm) override { _host.set_tempo(bpm); }

  bool save_state(std::string& state) override { return _host.save_state(state); }
  bool restore_state(const std::string& state) override {
    std::string err;
    // The host's error text is dropped; callers learn only whether it worked.
    return _host.restore_state(state, err);
  }
  std::string truncated(const std::string& state, int sixteenths) const override {
    // A plain prefix of the bytes: 8 sixteenths of 1600 keeps the first 800.
    return state.substr(0, state.size() * std::size_t(sixteenths) / 16);
  }

  bool run_gui_script(const std::string& script, std::string& err, Channels* renders) override {
    host::Editor editor;
    if (!editor.open(_host.effect(), err)) return false;
    host::Vst2ScriptHost vst_host(_host, 512);
    GatheringScriptHost gathering(*this, renders);
    // As in the Audio Unit form, the gathering host is chosen only when renders is given, because
    // it writes through that pointer.
    host::ScriptHost& script_host = renders != nullptr ? static_cast<host::ScriptHost&>(gathering) : vst_host;
    const bool ok = editor.run_gui_script(script, _host.effect(), script_host, err);
    editor.close();
    return ok;
  }
  bool open_editor(std::string& err) override { return open_kept_editor(_editor, _host.effect(), err); }
  void close_editor() override { _editor.reset(); }
  std::vector<host::HeardEvent> heard() const override { return _host.heard_param_events(); }
  void clear_heard() override { _host.clear_heard(); }

private:
  host::Vst2Host _host;
  std::unique_ptr<host::Editor> _editor;  // declared after the host: it goes first
  std::vector<std::vector<float>> _in;
  std::vector<float*> _in_ptr;
  std::vector<float*> _out_ptr;
  std::vector<VstMidiEvent> _events;
  std::vector<uint8_t> _list_mem;
  int _nbr_events = 0;
};

}  // namespace

std::unique_ptr<World> make_world(Form form) {
  if (form == Form::AU) return std::make_unique<AUWorld>();
  return std::make_unique<Vst2World>();
}

}  // namespace zolt::fxh
