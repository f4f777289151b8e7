/*
 * Brackets one engine's lifetime with the video thread's: the video thread starts first and stops
 * last, and the engine lives in between. run() blocks in the GUI loop until quit() requests its
 * end, then reads the outcome from the engine before destroying it.
 */
#include "zolt/pinst/Application.h"

#include "zolt/kival/Application.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kivak/Animator.h"
#include "zolt/pinst/Engine.h"

#include "platform/cocoa/AppKit.h"
#include "platform/cocoa/Foundation.h"

namespace zolt::pinst {

Application::Application() { kival::Application::use_instance(); }

Application::~Application() = default;

void Application::run() {
  // The layer kit's animations advance once the video thread has joined the clock.
  kival::VideoThread::use_instance().set_layer_kit([] { kivak::Animator::use_instance().init(); },
                                                   [] { kivak::Animator::use_instance().restore(); });
  kival::VideoThread::use_instance().run();
  _engine_aptr.reset();
  _failed_flag = false;
  _engine_aptr = std::make_unique<Engine>();
  bool cancelled_flag = false;
  if (_engine_aptr->run() == 0) {
    kival::Application::use_instance().run();
    _engine_aptr->stop();
    // Both answers are copied out here because the reset below destroys the engine they come from.
    cancelled_flag = _engine_aptr->cancel_install();
    _failed_flag = _engine_aptr->has_failed();
  }
  // Ends the engine thread: a cancelled install first puts back what it had moved.
  _engine_aptr.reset();
  // Shown only after the reset, so the moved files have been put back by the time the text says
  // so.
  if (cancelled_flag) {
    alert("The installation was stopped when you quit. Each plug-in is either as it was before or "
          "installed whole; start the installer again to install the others.",
          "OK");
  }
  kival::VideoThread::use_instance().stop();
}

void Application::alert(const char* message_0, const char* button_0) {
  NSAutoreleasePool* const pool_ptr = NSAutoreleasePool::alloc()->init();
  NSString* const title_ptr = NSString::zw_make("ZoltWerks Plugin Installer");
  NSString* const message_ptr = NSString::zw_make(message_0);
  NSString* const button_ptr = NSString::zw_make(button_0);
  // If a string could not be made, no panel is shown; the pool is still drained.
  if (title_ptr != nullptr && message_ptr != nullptr && button_ptr != nullptr) {
    NSRunAlertPanel(title_ptr, message_ptr, button_ptr, nullptr, nullptr);
  }
  pool_ptr->drain();
}

void Application::quit() { kival::Application::use_instance().request_quit(); }

}  // namespace zolt::pinst
