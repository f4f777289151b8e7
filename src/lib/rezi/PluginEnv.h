#pragma once

#include <string>

namespace rezi {

// Process-wide set-up shared by the host adapters.
class PluginEnv {
public:
  // Opens "Zolt Werks <plug-in name> <form>.log.txt" in the user's Logs folder (made when
  // missing) and switches the debug log to it. Opened, and truncated, once per process: a second
  // instance writes to the same file.
  static void open_log(const char* form);

  // Finds the bundle "com.Zolt Werks.<plug-in name><id_suffix>" and stores its path and its
  // folder (or get_shared_preset_dir() with shared presets, after logging shared_msg) in the
  // platform variables, logging both. False, after logging "Bundle path search failed !", when the bundle
  // or its folder is missing.
  static bool set_plugin_paths(const char* id_suffix, const char* shared_msg);
};

}  // namespace rezi
