// The font caches' threads in the installer's tests: the main thread types and draws text
// (registered before a suite's first case, let go after its last), the video thread joins when
// it joins the clock, as the application does.
#pragma once

#include "zolt/kival/Clock.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/freetype/FTLibrary.h"

namespace zolt::pinst::test {

inline void register_main_thread_fonts() {
  kival::FontManager::use_instance().register_user_input_thread();
  kival::FTLibrary::use_instance().register_user_input_thread();
}
inline void release_fonts() {
  kival::FontManager::use_instance().release_all();
  kival::FTLibrary::use_instance().unregister_video_thread();
  kival::FTLibrary::use_instance().unregister_user_input_thread();
}

class VideoThreadFonts : public kival::ClockListener {
public:
  void init(double /*time*/) override {
    kival::FontManager::use_instance().register_video_thread();
    kival::FTLibrary::use_instance().register_video_thread();
  }
  void tick(double /*time*/) override {}
};

}  // namespace zolt::pinst::test
