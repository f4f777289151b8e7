// zolt_host: runs an Audio Unit bundle (a music device or an effect), or a VST 2 plug-in (a
// Name.vst bundle or a shared object Name.so), without a window server.
//
//   zolt_host <bundle> [--rate HZ] [--block N] [--channels N] [--tempo BPM | --no-tempo]
//             [--frames N | --seconds S] [--list] [--set ID=VALUE]... [--midi FILE] [--restore FILE]
//             [--save FILE] [--out FILE.wav] [--editor-script FILE] [--editor-png FILE.png]
//             [--gui-script FILE] [--events-out FILE]
//             [--in FILE.wav | --noise SEED | --sine HZ] [--level L] [--in-channels N]
//
// An effect's inputs get one of: a WAV file (--in, at the rate of --rate), white noise from a
// seed (--noise), a sine (--sine), at level L for the last two (default 0.5), as N channels
// (--in-channels, 1 or 2, default 2); silence without one. --channels is the output.
// For a VST 2 plug-in, IDs are parameter indices and values normalised (0 to 1); the state is
// the plug-in's bank chunk, or its parameter values as text when it keeps no chunks. The editor options serve both kinds: a
// VST 2 editor opens in a view of the size the plug-in answers (opcodes 13, 14; 19 at each pump;
// 15 when done).
//
// The MIDI file is text (see parse_midi_text) or a standard MIDI file. The editor script holds
// mouse, wheel and key events for the plug-in's editor (see Editor::run_script); the GUI script
// also renders (into the WAV file of --out, before the render of --frames), sends MIDI, answers
// alerts, waits on the test clock, takes screenshots and reopens the editor (see
// Editor::run_gui_script); on a VST 2 plug-in too "wait" moves the host's clock, which its
// timers and up-time clock follow. --events-out writes the parameter events heard, at the end
// (a VST 2 plug-in's begin edit, automate and end edit as "begin", "value" and "end").
// Order: load, open, stream format, initialise, restore, parameters, the editor (opened offscreen
// when a script or a PNG is asked for: the script runs, the PNG is written, the editor closes),
// list, render with the MIDI file's events, write the WAV, save, close.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"
#include "tools/zolt_host/Vst2Host.h"

namespace {

void print_usage(std::FILE* to) {
  std::fprintf(to,
               "usage: zolt_host <bundle> [--rate HZ] [--block N] [--channels N] [--tempo BPM | --no-tempo]\n"
               "                 [--frames N | --seconds S] [--list] [--set ID=VALUE]... [--midi FILE]\n"
               "                 [--restore FILE] [--save FILE] [--out FILE.wav]\n"
               "                 [--in FILE.wav | --noise SEED | --sine HZ] [--level L] [--in-channels N]\n"
               "                 [--editor-script FILE] [--editor-png FILE.png] [--gui-script FILE]\n"
               "                 [--events-out FILE] [--program N]\n"
               "       zolt_host --help\n"
               "An effect's inputs: a WAV file at the rate of --rate (--in), white noise from a seed (--noise)\n"
               "or a sine (--sine), at level L (0 to 1, default 0.5), in 1 or 2 channels (--in-channels,\n"
               "default 2); silence without one. --channels is the output. --program makes a VST 2\n"
               "plug-in's program N current before the parameters are set.\n");
}

int usage() {
  print_usage(stderr);
  return 2;
}

// The status of an argument that cannot be honoured, after its message.
int bad_argument(const std::string& option, const std::string& value, const std::string& reason) {
  std::fprintf(stderr, "zolt_host: %s %s: %s\n", option.c_str(), value.c_str(), reason.c_str());
  return 2;
}

// A finite number, the whole text.
bool to_double(const std::string& txt, double& v) {
  char* end = nullptr;
  v = std::strtod(txt.c_str(), &end);
  return end != txt.c_str() && *end == '\0' && std::isfinite(v);
}

// A whole number from min to max.
bool to_whole(const std::string& txt, double min, double max, double& v) {
  return to_double(txt, v) && v == std::floor(v) && v >= min && v <= max;
}

struct ParamSet {
  AudioUnitParameterID id = 0;
  float value = 0;
  std::string text;  // as given, for messages
};

// The editor step when a script or a PNG is asked for: open offscreen, run the script, write the
// PNG, close. Non-zero after a message when a step fails.
template <class OpenProc>
int run_editor(const std::string& script_path, const std::string& png_path, OpenProc open_editor,
               void (*pump)(void* user, double seconds), void* user) {
  if (script_path.empty() && png_path.empty()) return 0;
  std::string script;
  if (!script_path.empty() && !zolt::host::read_file(script_path, script)) {
    std::fprintf(stderr, "zolt_host: cannot read %s\n", script_path.c_str());
    return 1;
  }
  zolt::host::Editor editor;
  std::string err;
  if (!open_editor(editor, err) || !editor.run_script(script, pump, user, err) ||
      (!png_path.empty() && !editor.write_png(png_path, err))) {
    std::fprintf(stderr, "zolt_host: editor: %s\n", err.c_str());
    return 1;
  }
  editor.close();
  return 0;
}

struct Vst2Run {
  std::string path;
  double rate = 44100;
  int block = 512;
  double tempo = 120;
  long frames = 0;
  bool list_flag = false;
  std::vector<ParamSet> sets;
  int program = -1;  // none
  std::string midi_path, restore_path, save_path, out_path, editor_script_path, editor_png_path;
  std::string gui_script_path, events_out_path;
  bool tempo_known = true;
  zolt::host::InputSource* input = nullptr;  // null: no input option given
};

int run_vst2(const Vst2Run& r) {
  zolt::host::Vst2Host host;
  std::string err;
  host.set_tempo(r.tempo);
  host.set_tempo_known(r.tempo_known);
  if (!host.load(r.path, err) || !host.open(r.rate, r.block, err)) {
    std::fprintf(stderr, "zolt_host: %s\n", err.c_str());
    return 1;
  }
  if (r.input != nullptr && host.effect()->numInputs <= 0) {
    std::fprintf(stderr, "zolt_host: the plug-in has no input to feed\n");
    return 1;
  }
  host.set_input(r.input);
  if (!r.restore_path.empty()) {
    std::string bytes;
    if (!zolt::host::read_file(r.restore_path, bytes) || !host.restore_state(bytes, err)) {
      std::fprintf(stderr, "zolt_host: restoring %s failed%s%s\n", r.restore_path.c_str(), err.empty() ? "" : ": ",
                   err.c_str());
      return 1;
    }
  }
  if (r.program >= 0) {
    host.call(effSetProgram, 0, r.program);
    if (host.call(effGetProgram) != r.program) {
      bad_argument("--program", std::to_string(r.program), "the plug-in has no such program");
      return 1;
    }
  }
  for (const ParamSet& s : r.sets) {
    if (s.id >= AudioUnitParameterID(host.get_nbr_params())) {
      bad_argument("--set", s.text, "the plug-in has no parameter " + std::to_string(s.id));
      return 1;
    }
    if (!(s.value >= 0 && s.value <= 1)) {
      bad_argument("--set", s.text, "a VST 2 parameter value is from 0 to 1");
      return 1;
    }
    host.set_param(int(s.id), s.value);
  }
  const auto vst2_pump = [](void* user, double seconds) { static_cast<zolt::host::Vst2Host*>(user)->pump(seconds); };
  // The WAV file takes the GUI script's renders, then the render below.
  const int nbr_out = host.effect()->numOutputs;
  zolt::host::WavWriter wav;
  if (!r.out_path.empty() && (nbr_out <= 0 || !wav.open(r.out_path, nbr_out, int(r.rate), err))) {
    std::fprintf(stderr, "zolt_host: %s\n", nbr_out <= 0 ? "the plug-in has no output" : err.c_str());
    return 1;
  }
  if (!r.gui_script_path.empty()) {
    // The GUI script runs after the editor script, in the same editor.
    std::string script, gui_script;
    for (const auto& [path, text] :
         {std::pair{&r.editor_script_path, &script}, std::pair{&r.gui_script_path, &gui_script}}) {
      if (!path->empty() && !zolt::host::read_file(*path, *text)) {
        std::fprintf(stderr, "zolt_host: cannot read %s\n", path->c_str());
        return 1;
      }
    }
    zolt::host::Editor editor;
    zolt::host::Vst2ScriptHost script_host(host, r.block, r.out_path.empty() ? nullptr : &wav);
    if (!editor.open(host.effect(), err) || !editor.run_script(script, vst2_pump, &host, err) ||
        !editor.run_gui_script(gui_script, host.effect(), script_host, err) ||
        (!r.editor_png_path.empty() && !editor.write_png(r.editor_png_path, err))) {
      std::fprintf(stderr, "zolt_host: editor: %s\n", err.c_str());
      return 1;
    }
    editor.close();
  } else if (run_editor(
                 r.editor_script_path, r.editor_png_path,
                 [&host](zolt::host::Editor& ed, std::string& e) { return ed.open(host.effect(), e); }, vst2_pump,
                 &host) != 0) {
    return 1;
  }
  if (r.list_flag) {
    std::printf("# %s / %s / %s, %d in, %d out, flags 0x%x, id %d\n", host.get_param_text(effGetEffectName, 0).c_str(),
                host.get_param_text(effGetVendorString, 0).c_str(), host.get_param_text(effGetProductString, 0).c_str(),
                host.effect()->numInputs, host.effect()->numOutputs, unsigned(host.effect()->flags),
                int(host.effect()->uniqueID));
    for (int i = 0; i < host.get_nbr_params(); ++i) {
      std::printf("%d\t%s\t%g\t%s %s\n", i, host.get_param_text(effGetParamName, i).c_str(), double(host.get_param(i)),
                  host.get_param_text(effGetParamDisplay, i).c_str(), host.get_param_text(effGetParamLabel, i).c_str());
    }
  }
  std::vector<zolt::host::MidiEvent> events;
  if (!r.midi_path.empty()) {
    std::string text;
    if (!zolt::host::read_file(r.midi_path, text) || !zolt::host::parse_midi(text, r.rate, events, err)) {
      std::fprintf(stderr, "zolt_host: %s\n", err.empty() ? ("cannot read " + r.midi_path).c_str() : err.c_str());
      return 1;
    }
  }
  const bool ok = host.render(r.frames, r.block, events, 0, 0, [&](const float* const* chn, int len) {
    return r.out_path.empty() || wav.write(chn, std::size_t(len), err);
  });
  if (!ok) {
    std::fprintf(stderr, "zolt_host: render failed%s%s\n", err.empty() ? "" : ": ", err.c_str());
    return 1;
  }
  wav.close();
  if (!r.save_path.empty()) {
    std::string bytes;
    if (!host.save_state(bytes) || !zolt::host::write_file(r.save_path, bytes)) {
      std::fprintf(stderr, "zolt_host: saving the state failed\n");
      return 1;
    }
  }
  if (!r.events_out_path.empty() &&
      !zolt::host::write_file(r.events_out_path, zolt::host::format_heard_events(host.heard_param_events()))) {
    std::fprintf(stderr, "zolt_host: cannot write %s\n", r.events_out_path.c_str());
    return 1;
  }
  host.close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--help") {
      print_usage(stdout);
      return 0;
    }
  }
  if (argc < 2) return usage();
  const std::string bundle = argv[1];
  double rate = 44100;
  double block = 512;
  double channels = 2;
  double tempo = 120;
  double sine_hz = 0;
  double level = 0.5;
  double in_channels = 2;
  bool tempo_known = true;
  std::string in_path, noise_text;
  double noise_seed = 0;
  std::vector<std::string> input_options;  // the input options given, for the one-input rule
  // The length: --frames, or --seconds at the rate given anywhere on the line.
  std::string length_option = "--frames";
  std::string length_text = "44100";
  double length = 44100;
  bool list_flag = false;
  std::vector<ParamSet> sets;
  double program = -1;
  std::string midi_path, restore_path, save_path, out_path, editor_script_path, editor_png_path;
  std::string gui_script_path, events_out_path;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--list") {
      list_flag = true;
      continue;
    }
    if (a == "--no-tempo") {
      tempo_known = false;
      continue;
    }
    static const char* const with_value[] = {"--rate",    "--block",   "--channels", "--tempo",
                                             "--frames",  "--seconds", "--set",      "--midi",
                                             "--restore", "--save",    "--out",      "--sine",
                                             "--level",   "--editor-script", "--editor-png",
                                             "--gui-script", "--events-out", "--in",
                                             "--noise",   "--in-channels", "--program"};
    bool known = false;
    for (const char* o : with_value) known = known || a == o;
    if (!known) {
      std::fprintf(stderr, "zolt_host: unknown option %s\n", a.c_str());
      return usage();
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "zolt_host: %s needs a value\n", a.c_str());
      return usage();
    }
    const std::string v = argv[++i];
    if (a == "--rate") {
      if (!to_whole(v, 1, 1000000, rate))
        return bad_argument(a, v, "the rate must be a whole number of hertz from 1 to 1000000");
    } else if (a == "--block") {
      if (!to_whole(v, 1, 65536, block))
        return bad_argument(a, v, "the block must be a whole number of frames from 1 to 65536");
    } else if (a == "--channels") {
      if (!to_whole(v, 1, 2, channels)) return bad_argument(a, v, "the plug-in renders 1 or 2 channels");
    } else if (a == "--tempo") {
      if (!to_double(v, tempo) || !(tempo > 0))
        return bad_argument(a, v, "the tempo must be a positive number of beats per minute");
    } else if (a == "--frames" || a == "--seconds") {
      const bool ok = a == "--frames" ? to_whole(v, 0, 1e300, length) : to_double(v, length) && length >= 0;
      if (!ok)
        return bad_argument(a, v,
                            a == "--frames" ? "the length must be a whole number of frames"
                                            : "the length must be a number of seconds, 0 or more");
      length_option = a;
      length_text = v;
    } else if (a == "--set") {
      const std::size_t eq = v.find('=');
      double id = 0;
      double val = 0;
      if (eq == std::string::npos) return bad_argument(a, v, "expected ID=VALUE");
      if (!to_whole(v.substr(0, eq), 0, 4294967295.0, id))
        return bad_argument(a, v, "the parameter id must be a whole number from 0 to 4294967295");
      if (!to_double(v.substr(eq + 1), val) || std::fabs(val) > FLT_MAX)
        return bad_argument(a, v, "the value must be a finite number");
      sets.push_back({AudioUnitParameterID(id), float(val), v});
    } else if (a == "--program") {
      if (!to_whole(v, 0, 2147483647.0, program)) return bad_argument(a, v, "the program must be a whole number");
    } else if (a == "--sine") {
      if (!to_double(v, sine_hz) || !(sine_hz > 0 && sine_hz < 1e6))
        return bad_argument(a, v, "the sine needs a frequency in hertz above 0");
      input_options.push_back(a);
    } else if (a == "--in") {
      in_path = v;
      input_options.push_back(a);
    } else if (a == "--noise") {
      if (!to_whole(v, 0, 4294967295.0, noise_seed))
        return bad_argument(a, v, "the seed must be a whole number from 0 to 4294967295");
      input_options.push_back(a);
    } else if (a == "--in-channels") {
      if (!to_whole(v, 1, 2, in_channels)) return bad_argument(a, v, "the host feeds 1 or 2 input channels");
    } else if (a == "--level") {
      if (!to_double(v, level) || !(level >= 0 && level <= 1)) return bad_argument(a, v, "the level is from 0 to 1");
    } else if (a == "--midi") {
      midi_path = v;
    } else if (a == "--restore") {
      restore_path = v;
    } else if (a == "--save") {
      save_path = v;
    } else if (a == "--editor-script") {
      editor_script_path = v;
    } else if (a == "--editor-png") {
      editor_png_path = v;
    } else if (a == "--gui-script") {
      gui_script_path = v;
    } else if (a == "--events-out") {
      events_out_path = v;
    } else {
      out_path = v;
    }
  }
  if (input_options.size() > 1) {
    std::fprintf(stderr, "zolt_host: %s and %s: give one input (--in, --noise or --sine)\n",
                 input_options[0].c_str(), input_options[1].c_str());
    return 2;
  }
  zolt::host::InputSource input;
  input.set_channels(int(in_channels));
  if (!in_path.empty()) {
    std::string err;
    if (!input.open_wav(in_path, rate, err)) return bad_argument("--in", in_path, err);
  } else if (!input_options.empty() && input_options[0] == "--noise") {
    input.set_noise(uint32_t(noise_seed), level);
  } else if (sine_hz > 0) {
    input.set_sine(sine_hz, level, rate);
  }
  // --in-channels alone feeds silence in that many channels.
  const bool input_given = !input_options.empty() || in_channels != 2;
  const double frames = length_option == "--seconds" ? std::floor(length * rate) : length;
  const long max_frames = zolt::host::WavWriter::max_frames(int(channels));
  if (frames > double(max_frames)) {
    return bad_argument(length_option, length_text,
                        "longer than one WAV file holds (at most " + std::to_string(max_frames) +
                            " frames of " + std::to_string(int(channels)) + " channels)");
  }

  if (zolt::host::Vst2Host::is_vst2_path(bundle)) {
    Vst2Run r;
    r.path = bundle;
    r.rate = rate;
    r.block = int(block);
    r.tempo = tempo;
    r.frames = long(frames);
    r.list_flag = list_flag;
    r.sets = sets;
    r.program = int(program);
    r.midi_path = midi_path;
    r.restore_path = restore_path;
    r.save_path = save_path;
    r.out_path = out_path;
    r.tempo_known = tempo_known;
    r.input = input_given ? &input : nullptr;
    r.editor_script_path = editor_script_path;
    r.editor_png_path = editor_png_path;
    r.gui_script_path = gui_script_path;
    r.events_out_path = events_out_path;
    return run_vst2(r);
  }
  if (program >= 0) return bad_argument("--program", std::to_string(int(program)), "for a VST 2 plug-in only");
  zolt::host::AUHost host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(err)) {
    std::fprintf(stderr, "zolt_host: %s\n", err.c_str());
    return 1;
  }
  if (input_given && !host.is_effect()) {
    std::fprintf(stderr, "zolt_host: the plug-in has no input to feed\n");
    return 1;
  }
  host.set_input(&input);
  host.set_tempo(tempo);
  host.set_tempo_known(tempo_known);
  OSStatus r = host.set_format(rate, UInt32(channels), UInt32(block));
  if (r == 0) r = host.initialize();
  if (r != 0) {
    std::fprintf(stderr, "zolt_host: initialisation failed with %d\n", int(r));
    return 1;
  }
  if (!restore_path.empty()) {
    std::string xml;
    if (!zolt::host::read_file(restore_path, xml)) {
      std::fprintf(stderr, "zolt_host: cannot read %s\n", restore_path.c_str());
      return 1;
    }
    r = host.restore_state(xml);
    if (r != 0) {
      std::fprintf(stderr, "zolt_host: restoring the state failed with %d\n", int(r));
      return 1;
    }
  }
  std::vector<zolt::host::ParamDesc> params;
  r = host.list_params(params);
  if (r != 0) {
    std::fprintf(stderr, "zolt_host: listing the parameters failed with %d\n", int(r));
    return 1;
  }
  for (const ParamSet& s : sets) {
    const zolt::host::ParamDesc* desc = nullptr;
    for (const auto& p : params) desc = desc == nullptr && p.id == s.id ? &p : desc;
    if (desc == nullptr) {
      bad_argument("--set", s.text, "the plug-in has no parameter " + std::to_string(s.id));
      return 1;
    }
    const float lo = std::min(desc->min_value, desc->max_value);
    const float hi = std::max(desc->min_value, desc->max_value);
    if (!(s.value >= lo && s.value <= hi)) {
      char range[64];
      std::snprintf(range, sizeof(range), "[%g, %g]", double(lo), double(hi));
      bad_argument("--set", s.text, std::string("the value is outside the parameter's range ") + range);
      return 1;
    }
    r = host.set_param(s.id, s.value);
    if (r != 0) {
      bad_argument("--set", s.text, "the plug-in refused the value (" + std::to_string(int(r)) + ")");
      return 1;
    }
  }
  // The WAV file takes the GUI script's renders, then the render below; it goes to the file
  // block by block, so its length costs no memory.
  zolt::host::WavWriter wav;
  if (!out_path.empty() && !wav.open(out_path, int(channels), int(rate), err)) {
    std::fprintf(stderr, "zolt_host: %s\n", err.c_str());
    return 1;
  }
  if (!editor_script_path.empty() || !editor_png_path.empty() || !gui_script_path.empty()) {
    std::string script;
    std::string gui_script;
    for (const auto& [path, text] : {std::pair{&editor_script_path, &script}, std::pair{&gui_script_path, &gui_script}}) {
      if (!path->empty() && !zolt::host::read_file(*path, *text)) {
        std::fprintf(stderr, "zolt_host: cannot read %s\n", path->c_str());
        return 1;
      }
    }
    zolt::host::Editor editor;
    zolt::host::AUScriptHost script_host(host, UInt32(block), out_path.empty() ? nullptr : &wav);
    const auto pump = [](void* user, double seconds) { static_cast<zolt::host::AUHost*>(user)->pump(seconds); };
    if (!editor.open(host.use_unit(), err) || !editor.run_script(script, pump, &host, err) ||
        !editor.run_gui_script(gui_script, host.use_unit(), script_host, err) ||
        (!editor_png_path.empty() && !editor.write_png(editor_png_path, err))) {
      std::fprintf(stderr, "zolt_host: editor: %s\n", err.c_str());
      return 1;
    }
    editor.close();
  }
  if (list_flag) {
    for (const auto& p : params) {
      float v = 0;
      host.get_param(p.id, v);
      std::printf("%u\t%s\t%g\t[%g, %g]\t%s %s\n", p.id, p.name.c_str(), double(v), double(p.min_value),
                  double(p.max_value), host.get_value_text(p.id).c_str(), p.unit.c_str());
    }
  }
  std::vector<zolt::host::MidiEvent> events;
  if (!midi_path.empty()) {
    std::string text;
    if (!zolt::host::read_file(midi_path, text) || !zolt::host::parse_midi(text, rate, events, err)) {
      std::fprintf(stderr, "zolt_host: %s\n",
                   err.empty() ? ("cannot read " + midi_path).c_str() : err.c_str());
      return 1;
    }
  }
  r = host.render(long(frames), UInt32(block), events, [&](const float* const* chn, UInt32 len) {
    return out_path.empty() || wav.write(chn, len, err);
  });
  if (r != 0) {
    std::fprintf(stderr, "zolt_host: render failed with %d%s%s\n", int(r), err.empty() ? "" : ": ",
                 err.c_str());
    return 1;
  }
  wav.close();
  if (!save_path.empty()) {
    std::string xml;
    r = host.save_state(xml);
    if (r != 0 || !zolt::host::write_file(save_path, xml)) {
      std::fprintf(stderr, "zolt_host: saving the state failed (%d)\n", int(r));
      return 1;
    }
  }
  if (!events_out_path.empty() &&
      !zolt::host::write_file(events_out_path, zolt::host::format_heard_events(host.use_heard_events()))) {
    std::fprintf(stderr, "zolt_host: cannot write %s\n", events_out_path.c_str());
    return 1;
  }
  host.close();
  return 0;
}
