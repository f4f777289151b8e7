#include "rezi/rezi_vst2cocoa/Vst2CocoaEditor.h"

#include <new>
#include <stdexcept>

#include "direzi/direzi_mac/WindowCocoa.h"
#include "platform/cocoa/Foundation.h"
#include "rezi/GuiInterface.h"
#include "rezi/HostGuiInterface.h"
#include "sys/sys_cocoa/DynObjcClass.h"
#include "zolt/zdbg/Log.h"

namespace rezi {

namespace {

const char EDITOR_OBJ_CLASS[] = "Vst2CocoaEditorObj";
const char EDITOR_IVAR[] = "_editor_ptr";

id editor_obj_init_with_editor(id self, SEL, Vst2CocoaEditor* editor) {
  if (self == nullptr) return nullptr;
  sys::use_dyn_objc_ivar<Vst2CocoaEditor*>(self, EDITOR_IVAR) = editor;
  return self;
}

void editor_obj_fire(id self, SEL) {
  if (Vst2CocoaEditor* ed = self != nullptr ? sys::use_dyn_objc_ivar<Vst2CocoaEditor*>(self, EDITOR_IVAR) : nullptr) {
    Vst2CocoaEditor::idle_proc(nullptr, ed);
  }
}

}  // namespace

// Each bundle of this adapter in one host has a class of its own, whose methods are its own
// code: the first takes the plain name, the others a name with a unique suffix.
Class vst2_cocoa_editor_obj_class() {
  static const Class cls = []() {
    Class c = sys::allocate_dyn_objc_class_pair(NSObject::zw_class(), EDITOR_OBJ_CLASS);
    if (c == nullptr) return Class(nullptr);
    class_addIvar(c, EDITOR_IVAR, sizeof(void*), 3, "^v");
    class_addMethod(c, sel_registerName("initWithEditor:"), sys::as_dyn_objc_imp(editor_obj_init_with_editor),
                    "@@:^v");
    class_addMethod(c, sel_registerName("fire"), sys::as_dyn_objc_imp(editor_obj_fire), "v@:");
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

Vst2CocoaEditor::Vst2CocoaEditor(AudioEffect* effect, GuiInterface& gui) : AEffEditor(effect), _gui(gui) {
  vst2_cocoa_editor_obj_class();
  _win = new direzi::WindowCocoa(direzi::Coord2D(INITIAL_SIZE, INITIAL_SIZE));
  _gui.set_msg_mgr_ptr(_win);
  if (effect != nullptr) effect->setEditor(this);
}

// The GUI has gone with the plug-in object by now: only the timer is left to remove.
Vst2CocoaEditor::~Vst2CocoaEditor() { remove_timer(); }

bool Vst2CocoaEditor::getRect(ERect** rect) {
  if (rect == nullptr) return false;
  try {
    const HostGuiInterface* host = _gui.get_host();
    int width = 0;
    int height = 0;
    if (host != nullptr && host->get_property("can_resize_window") != 0) {
      _gui.get_window_size(width, height);
    } else {
      _gui.get_max_window_size(width, height);
    }
    _rect.top = 0;
    _rect.left = 0;
    _rect.bottom = int16_t(height);
    _rect.right = int16_t(width);
    *rect = &_rect;
    return true;
  } catch (...) {
    *rect = nullptr;
    return false;
  }
}

bool Vst2CocoaEditor::open(void* ptr) {
  try {
    apply_pending_tempo();
    if (_timer == nullptr) {
      InstallEventLoopTimer(GetCurrentEventLoop(), 0, TIMER_INTERVAL * kEventDurationSecond,
                            NewEventLoopTimerUPP(idle_proc), this, &_timer);
    }
    const int ret = _gui.open(ptr);
    if (ret == 0) {
      systemWindow = ptr;
      return true;
    }
    ZOLT_LOG_ERROR("Vst2CocoaEditor::open : the GUI did not open (code %1%)", ret);
  } catch (const std::exception& e) {
    ZOLT_LOG_ERROR("Vst2CocoaEditor::open : the GUI did not open: '%1%'", e.what());
  } catch (...) {
    ZOLT_LOG_ERROR("Vst2CocoaEditor::open : the GUI did not open.");
  }
  // A GUI that could not open is not open: no timer left running, nothing to close later.
  remove_timer();
  systemWindow = nullptr;
  return false;
}

void Vst2CocoaEditor::close() {
  try {
    remove_timer();
    systemWindow = nullptr;
    _gui.close();
  } catch (...) {
  }
}

void Vst2CocoaEditor::idle() { apply_pending_tempo(); }

void Vst2CocoaEditor::idle_proc(EventLoopTimerRef, void* user_data) {
  auto* self = static_cast<Vst2CocoaEditor*>(user_data);
  if (self == nullptr) return;
  try {
    self->idle();
  } catch (const std::runtime_error& e) {
    ZOLT_LOG_ERROR("runtime_error catched in Vst2CocoaEditor::idle_proc : '%1%'", e.what());
  } catch (const std::bad_alloc&) {
    ZOLT_LOG_ERROR("bad_alloc catched in Vst2CocoaEditor::idle_proc.");
  } catch (...) {
    ZOLT_LOG_ERROR("Unknow exception catched in Vst2CocoaEditor::idle_proc.");
  }
}

// Taking the tempo clears it in one step, so a tempo the audio thread writes meanwhile waits for
// the next call instead of being lost.
void Vst2CocoaEditor::apply_pending_tempo() {
  const double tempo = _pending_tempo.exchange(0.0, std::memory_order_relaxed);
  if (tempo > 0) _gui.set_tempo(float(tempo));
}

void Vst2CocoaEditor::remove_timer() {
  if (_timer == nullptr) return;
  RemoveEventLoopTimer(_timer);
  _timer = nullptr;
}

}  // namespace rezi
