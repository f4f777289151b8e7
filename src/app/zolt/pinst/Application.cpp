#include "zolt/pinst/Application.h"

#include "zolt/kival/Application.h"
#include "zolt/kival/VideoThread.h"
#include "zolt/kivak/Animator.h"
#include "zolt/pinst/Engine.h"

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
  if (_engine_aptr->run() == 0) {
    kival::Application::use_instance().run();
    _engine_aptr->stop();
    _failed_flag = _engine_aptr->has_failed();
  }
  _engine_aptr.reset();
  kival::VideoThread::use_instance().stop();
}

void Application::quit() { kival::Application::use_instance().request_quit(); }

}  // namespace zolt::pinst
