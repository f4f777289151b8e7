// zolt_host: runs an Audio Unit music-device bundle without a window server.
//
//   zolt_host <bundle> [--rate HZ] [--block N] [--channels N] [--tempo BPM] [--frames N | --seconds S]
//             [--list] [--set ID=VALUE]... [--midi FILE] [--restore FILE] [--save FILE] [--out FILE.wav]
//             [--editor-script FILE] [--editor-png FILE.png]
//
// The MIDI file is text (see parse_midi_text) or a standard MIDI file. The editor script holds
// mouse, wheel and key events for the plug-in's editor (see Editor::run_script).
// Order: load, open, stream format, initialise, restore, parameters, the editor (opened offscreen
// when a script or a PNG is asked for: the script runs, the PNG is written, the editor closes),
// list, render with the MIDI file's events, write the WAV, save, close.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tools/zolt_host/AUHost.h"
#include "tools/zolt_host/Editor.h"

namespace {

int usage() {
  std::fprintf(stderr,
               "usage: zolt_host <bundle> [--rate HZ] [--block N] [--channels N] [--tempo BPM]\n"
               "                 [--frames N | --seconds S] [--list] [--set ID=VALUE]... [--midi FILE]\n"
               "                 [--restore FILE] [--save FILE] [--out FILE.wav]\n"
               "                 [--editor-script FILE] [--editor-png FILE.png]\n");
  return 2;
}

bool to_double(const char* txt, double& v) {
  char* end = nullptr;
  v = std::strtod(txt, &end);
  return end != txt && *end == '\0';
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string bundle = argv[1];
  double rate = 44100;
  double block = 512;
  double channels = 2;
  double tempo = 120;
  double frames = 44100;
  bool list_flag = false;
  std::vector<std::pair<unsigned, float>> sets;
  std::string midi_path, restore_path, save_path, out_path, editor_script_path, editor_png_path;
  for (int i = 2; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_next = i + 1 < argc;
    double v = 0;
    if (a == "--list") {
      list_flag = true;
    } else if (!has_next) {
      return usage();
    } else if (a == "--rate" && to_double(argv[++i], v)) {
      rate = v;
    } else if (a == "--block" && to_double(argv[++i], v)) {
      block = v;
    } else if (a == "--channels" && to_double(argv[++i], v)) {
      channels = v;
    } else if (a == "--tempo" && to_double(argv[++i], v)) {
      tempo = v;
    } else if (a == "--frames" && to_double(argv[++i], v)) {
      frames = v;
    } else if (a == "--seconds" && to_double(argv[++i], v)) {
      frames = v * rate;
    } else if (a == "--set") {
      const std::string s = argv[++i];
      const std::size_t eq = s.find('=');
      double id = 0;
      double val = 0;
      if (eq == std::string::npos || !to_double(s.substr(0, eq).c_str(), id) ||
          !to_double(s.substr(eq + 1).c_str(), val) || id < 0) {
        return usage();
      }
      sets.emplace_back(unsigned(id), float(val));
    } else if (a == "--midi") {
      midi_path = argv[++i];
    } else if (a == "--restore") {
      restore_path = argv[++i];
    } else if (a == "--save") {
      save_path = argv[++i];
    } else if (a == "--out") {
      out_path = argv[++i];
    } else if (a == "--editor-script") {
      editor_script_path = argv[++i];
    } else if (a == "--editor-png") {
      editor_png_path = argv[++i];
    } else {
      return usage();
    }
  }
  if (!(rate > 0) || !(block >= 1 && block <= 65536) || !(channels >= 1 && channels <= 2) || !(frames >= 0)) {
    return usage();
  }

  zolt::host::AUHost host;
  std::string err;
  if (!host.load(bundle, err) || !host.open(err)) {
    std::fprintf(stderr, "zolt_host: %s\n", err.c_str());
    return 1;
  }
  host.set_tempo(tempo);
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
  for (const auto& s : sets) {
    r = host.set_param(s.first, s.second);
    if (r != 0) std::fprintf(stderr, "zolt_host: parameter %u refused the value (%d)\n", s.first, int(r));
  }
  if (!editor_script_path.empty() || !editor_png_path.empty()) {
    std::string script;
    if (!editor_script_path.empty() && !zolt::host::read_file(editor_script_path, script)) {
      std::fprintf(stderr, "zolt_host: cannot read %s\n", editor_script_path.c_str());
      return 1;
    }
    zolt::host::Editor editor;
    const auto pump = [](void* user, double seconds) { static_cast<zolt::host::AUHost*>(user)->pump(seconds); };
    if (!editor.open(host.use_unit(), err) || !editor.run_script(script, pump, &host, err) ||
        (!editor_png_path.empty() && !editor.write_png(editor_png_path, err))) {
      std::fprintf(stderr, "zolt_host: editor: %s\n", err.c_str());
      return 1;
    }
    editor.close();
  }
  if (list_flag) {
    std::vector<zolt::host::ParamDesc> params;
    host.list_params(params);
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
      std::fprintf(stderr, "zolt_host: %s\n", err.empty() ? ("cannot read " + midi_path).c_str() : err.c_str());
      return 1;
    }
  }
  std::vector<std::vector<float>> out;
  r = host.render(long(frames), UInt32(block), events, out);
  if (r != 0) {
    std::fprintf(stderr, "zolt_host: render failed with %d\n", int(r));
    return 1;
  }
  if (!out_path.empty() && !zolt::host::write_wav(out_path, out, int(rate), err)) {
    std::fprintf(stderr, "zolt_host: %s\n", err.c_str());
    return 1;
  }
  if (!save_path.empty()) {
    std::string xml;
    r = host.save_state(xml);
    if (r != 0 || !zolt::host::write_file(save_path, xml)) {
      std::fprintf(stderr, "zolt_host: saving the state failed (%d)\n", int(r));
      return 1;
    }
  }
  host.close();
  return 0;
}
