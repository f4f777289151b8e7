/*
 * Runs the installer's boot script in a V8 isolate made for that one run and gives it a zolt
 * object whose functions call the bound Engine. run_boot sets the limits, builds the templates and
 * the context, runs the text and answers an empty string or the failure; run executes a further
 * text inside the context already running. The natives check their arguments before they call the
 * engine. A limit or terminate ends the script through V8's termination, which the inner catch
 * blocks pass on. bind must come before run_boot, and a terminate stays in force until allow.
 */
#include "zolt/pinst/V8Wrapper.h"

#include "zolt/pinst/BoundedBufferAllocator.h"

#include "zolt/pinst/Engine.h"
#include "zolt/zdbg/Log.h"

#include <libplatform/libplatform.h>
#include <v8.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace zolt::pinst {

namespace {

typedef v8::FunctionCallbackInfo<v8::Value> Args;
typedef std::pair<const char*, v8::FunctionCallback> NativeEntry;

void init_v8_once() {
  // A static's initialiser runs once, even when several threads arrive together, and later calls
  // find it done.
  static const bool done_flag = [] {
    // Kept for the life of the process: V8 may not start twice.
    v8::Platform* const platform_ptr = v8::platform::NewDefaultPlatform().release();
    // The platform has to be set before V8 itself is initialised.
    v8::V8::InitializePlatform(platform_ptr);
    v8::V8::Initialize();
    return true;
  }();
  (void)done_flag;
}

// The pointer is followed without a test, so an engine must be bound before a script can call a
// native.
Engine& use_engine() { return *V8Wrapper::use_instance().get_engine(); }

// Logs the error and answers its text.
std::string log_exception(v8::Isolate* isolate, v8::TryCatch& try_catch) {
  // Tested first because a termination is no ordinary exception and carries no message for the
  // user.
  if (try_catch.HasTerminated()) {
    ZOLT_LOG_ERROR("%1%", "script terminated");
    return "script terminated";
  }
  // Stays when V8 fails without an exception, or when the exception cannot be turned into text:
  // the conversion may run script of its own and throw, which leaves *utf8 null.
  std::string text = "unknown script error";
  if (!try_catch.Exception().IsEmpty()) {
    v8::String::Utf8Value utf8(isolate, try_catch.Exception());
    if (*utf8 != nullptr) {
      text = std::string(*utf8, size_t(utf8.length()));
    }
  }
  ZOLT_LOG_ERROR("%1%", text.c_str());
  return text;
}

// A termination must go on up to the boot script; anything else a native catches is dropped.
void pass_termination(v8::TryCatch& try_catch) {
  if (try_catch.HasTerminated()) {
    try_catch.ReThrow();
  }
}

// Takes text up to its first zero byte. A failed conversion becomes the empty string, so callers
// always get a handle they can use.
v8::Local<v8::String> make_str(v8::Isolate* isolate, const char* txt_0) {
  v8::Local<v8::String> s;
  if (!v8::String::NewFromUtf8(isolate, txt_0).ToLocal(&s)) {
    s = v8::String::Empty(isolate);
  }
  return s;
}

// Accepts real strings only and converts nothing else, so no toString of the script runs here. out
// is left as it was when the answer is false.
bool to_string(v8::Isolate* isolate, v8::Local<v8::Value> val, std::string& out) {
  if (val.IsEmpty() || !val->IsString()) {
    return false;
  }
  v8::String::Utf8Value utf8(isolate, val);
  if (*utf8 == nullptr) {
    return false;
  }
  // The length is passed on, so a zero character inside the script's string does not cut the text.
  out.assign(*utf8, size_t(utf8.length()));
  return true;
}

// out is written for NaN and infinities too, although the answer is then false; use it only after
// true.
bool to_double(v8::Local<v8::Value> val, double& out) {
  if (val.IsEmpty() || !val->IsNumber()) {
    return false;
  }
  out = val.As<v8::Number>()->Value();
  return std::isfinite(out);
}

// Truncated toward zero; NaN, infinities and values outside 32 bits are refused.
bool to_int(v8::Local<v8::Value> val, int& out) {
  double d = 0;
  if (!to_double(val, d)) {
    return false;
  }
  d = std::trunc(d);
  // The range is tested on the double, since casting a value outside int's range is undefined.
  // 2147483647.9 is cut to 2147483647 and passes, 2147483648 is refused, and -0.5 becomes 0.
  if (d < -2147483648.0 || d > 2147483647.0) {
    return false;
  }
  out = int(d);
  return true;
}

// Reads the properties of an object argument; false when it is no object or a read throws.
class PropReader {
public:
  // A missing argument becomes an empty handle, which makes the reader fail from the start instead
  // of reading past the arguments.
  PropReader(const Args& args, int index)
      : PropReader(args.GetIsolate(), index < args.Length() ? args[index] : v8::Local<v8::Value>()) {}
  // Failure sticks: once _ok_flag is false, get reads nothing more and every typed read answers
  // false. Callers can therefore chain reads with && and touch the engine only after the last one.
  // The handles kept here live in the caller's handle scope, so a reader must not outlive the
  // native call.
  PropReader(v8::Isolate* isolate, v8::Local<v8::Value> val) : _isolate(isolate), _context(_isolate->GetCurrentContext()) {
    _ok_flag = (!val.IsEmpty() && val->IsObject());
    if (_ok_flag) {
      _obj = val.As<v8::Object>();
    }
  }
  // The one argument of a call that takes exactly one object; fails for any other count.
  static PropReader single(const Args& args) {
    return PropReader(args.GetIsolate(), args.Length() == 1 ? args[0] : v8::Local<v8::Value>());
  }
  // A nested object property; a reader that fails all its reads when this one failed.
  PropReader sub(const char* name_0) {
    const v8::Local<v8::Value> val = get(name_0);
    // The new reader has its own flag. A property that is no object fails both readers, but a read
    // that fails later on the nested one does not reach the parent, so callers must look at both.
    PropReader rd(_isolate, _ok_flag ? val : v8::Local<v8::Value>());
    _ok_flag = _ok_flag && rd.ok();
    return rd;
  }
  // A property that does not exist is no failure here: it reads as undefined, and the typed
  // readers then refuse it. Only a throwing read, such as a getter that throws, fails the reader
  // at this point.
  v8::Local<v8::Value> get(const char* name_0) {
    v8::Local<v8::Value> val;
    if (_ok_flag) {
      v8::TryCatch try_catch(_isolate);
      if (!_obj->Get(_context, make_str(_isolate, name_0)).ToLocal(&val)) {
        _ok_flag = false;
        // The exception of a getter is swallowed when try_catch goes out of scope. A termination
        // must be thrown again, or the script would run on after it was told to stop.
        pass_termination(try_catch);
      }
    }
    return val;
  }
  bool str(const char* name_0, std::string& out) {
    const v8::Local<v8::Value> val = get(name_0);
    // The flag is tested after get, because get itself may have cleared it.
    _ok_flag = _ok_flag && to_string(_isolate, val, out);
    return _ok_flag;
  }
  bool num(const char* name_0, int& out) {
    const v8::Local<v8::Value> val = get(name_0);
    _ok_flag = _ok_flag && to_int(val, out);
    return _ok_flag;
  }
  bool boolean(const char* name_0, bool& out) {
    const v8::Local<v8::Value> val = get(name_0);
    _ok_flag = _ok_flag && !val.IsEmpty() && val->IsBoolean();
    if (_ok_flag) {
      out = val.As<v8::Boolean>()->Value();
    }
    return _ok_flag;
  }
  bool ok() const { return _ok_flag; }

private:
  v8::Isolate* _isolate;
  v8::Local<v8::Context> _context;
  v8::Local<v8::Object> _obj;
  bool _ok_flag = false;
};

// Sets a number or string property of a result object; a failed set leaves it out.
void set_prop(v8::Isolate* isolate, v8::Local<v8::Object> obj, const char* name_0, v8::Local<v8::Value> val) {
  const bool set_flag = obj->Set(isolate->GetCurrentContext(), make_str(isolate, name_0), val).FromMaybe(false);
  (void)set_flag;
}

// Makes the {error: number} object that the sys functions answer; callers add their results to the
// same object.
v8::Local<v8::Object> error_object(v8::Isolate* isolate, int error) {
  v8::Local<v8::Object> obj = v8::Object::New(isolate);
  set_prop(isolate, obj, "error", v8::Integer::New(isolate, error));
  return obj;
}

// zolt

void native_execute_js(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  v8::Isolate* const isolate = args.GetIsolate();
  std::string address;
  if (!to_string(isolate, args[0], address)) {
    // Null is also the answer for success below, so the script sees a text only when the engine
    // reports a failure.
    args.GetReturnValue().SetNull();
    return;
  }
  if (use_engine().api_execute_js(address) == 0) {
    args.GetReturnValue().SetNull();
  } else {
    args.GetReturnValue().Set(make_str(isolate, ("failed executing " + address).c_str()));
  }
}

// zolt.console

template <void (Engine::*M)(const std::string&)>
void native_console(const Args& args) {
  // The engine's method is a template argument because a V8 callback is a plain function pointer
  // with no room for one. Each use makes a separate function, and a call with a wrong argument is
  // ignored.
  std::string text;
  if (args.Length() == 1 && to_string(args.GetIsolate(), args[0], text)) {
    (use_engine().*M)(text);
  }
}

// zolt.sys

void native_sleep(const Args& args) {
  double seconds = 0;
  // NaN and infinities are refused by to_double and never reach the engine. A negative number does
  // reach it.
  if (args.Length() == 1 && to_double(args[0], seconds)) {
    use_engine().api_sys_sleep(seconds);
  }
}

void native_get_platform(const Args& args) {
  if (args.Length() == 0) {
    args.GetReturnValue().Set(make_str(args.GetIsolate(), "macos"));
  }
}

void native_get_os_version(const Args& args) {
  v8::Isolate* const isolate = args.GetIsolate();
  if (args.Length() != 0) {
    args.GetReturnValue().Set(error_object(isolate, -1));
    return;
  }
  long major = 0;
  long minor = 0;
  long patch = 0;
  // The three numbers are added whatever err is, so the script has to look at error first. They
  // are 0 unless the engine sets them.
  const int err = use_engine().api_sys_get_os_version(major, minor, patch);
  v8::Local<v8::Object> obj = error_object(isolate, err);
  set_prop(isolate, obj, "major", v8::Number::New(isolate, double(major)));
  set_prop(isolate, obj, "minor", v8::Number::New(isolate, double(minor)));
  set_prop(isolate, obj, "subminor", v8::Number::New(isolate, double(patch)));
  args.GetReturnValue().Set(obj);
}

void native_dialog_ok(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string title;
  std::string message;
  std::string ok;
  // The && chain stops at the first property that is missing or no string, and then no dialog is
  // requested.
  if (rd.str("title", title) && rd.str("message", message) && rd.str("ok", ok)) {
    use_engine().api_sys_dialog_ok(title, message, ok);
  }
}

void native_directory_selector(const Args& args) {
  v8::Isolate* const isolate = args.GetIsolate();
  if (args.Length() != 1) {
    args.GetReturnValue().Set(error_object(isolate, -1));
    return;
  }
  PropReader rd(args, 0);
  std::string title;
  std::string path;
  if (!(rd.str("title", title) && rd.str("path", path))) {
    args.GetReturnValue().Set(error_object(isolate, -1));
    return;
  }
  // path goes both ways: it holds the script's path on entry, and on success the text found in it
  // afterwards is what the script gets back.
  const int err = use_engine().api_sys_directory_selector(title, path);
  v8::Local<v8::Object> obj = error_object(isolate, err);
  if (err == 0) {
    set_prop(isolate, obj, "path", make_str(isolate, path.c_str()));
  }
  args.GetReturnValue().Set(obj);
}

void native_check_dir_path(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string path;
  // A wrong argument leaves the return value undefined, which the script can tell from an answer
  // of the engine.
  if (rd.str("path", path)) {
    args.GetReturnValue().Set(use_engine().api_sys_check_dir_path(path));
  }
}

void native_expand_path(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string path;
  if (rd.str("path", path)) {
    std::string out;
    // Null means that the engine could not expand the path, undefined that the call itself was
    // wrong.
    if (use_engine().api_sys_expand_path(path, out)) {
      args.GetReturnValue().Set(make_str(args.GetIsolate(), out.c_str()));
    } else {
      args.GetReturnValue().SetNull();
    }
  }
}

// Stands behind all the zolt.sys.win functions: they exist, so a script may call them, but do
// nothing and return undefined.
void native_nothing(const Args& /*args*/) {}

// zolt.inst

void native_describe(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string pack;
  std::string path;
  std::string rsrc;
  std::string rc_id;
  std::string rights;
  int weight = 0;
  if (rd.str("pack", pack) && rd.str("path", path) && rd.str("rsrc", rsrc) && rd.str("rc_id", rc_id)
      && rd.str("rights", rights) && rd.num("weight", weight)) {
    // Reached only when all six properties were read with the right type; a partial description is
    // dropped whole.
    use_engine().api_inst_describe(pack, path, rsrc, rc_id, rights, weight);
  }
}

void native_substitute(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string pattern;
  std::string replacement;
  if (rd.str("pattern", pattern) && rd.str("replacement", replacement)) {
    use_engine().api_inst_substitute(pattern, replacement);
  }
}

void native_trash(const Args& args) {
  if (args.Length() != 1) {
    return;
  }
  PropReader rd(args, 0);
  std::string pack;
  std::string path;
  if (rd.str("pack", pack) && rd.str("path", path)) {
    use_engine().api_inst_trash(pack, path);
  }
}

void native_install(const Args& args) {
  if (args.Length() != 1 || !args[0]->IsArray()) {
    return;
  }
  v8::Isolate* const isolate = args.GetIsolate();
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const v8::Local<v8::Array> arr = args[0].As<v8::Array>();
  std::vector<std::string> pack_arr;
  const uint32_t len = arr->Length();
  for (uint32_t i = 0; i < len; ++i) {
    // One catch block for each element, so it closes before the next element is read.
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::Value> elt;
    if (!arr->Get(context, i).ToLocal(&elt)) {
      // A throwing element getter makes the whole call a wrong one.
      pass_termination(try_catch);
      return;
    }
    std::string name;
    // Elements that are no strings are skipped without a word: ["a", 3, "b"] installs "a" and "b".
    // An empty array still calls the engine, with no names.
    if (to_string(isolate, elt, name)) {
      pack_arr.push_back(name);
    }
  }
  // Here null means success and a text means failure, as with execute_js. A wrong argument gives
  // undefined.
  if (use_engine().api_inst_install(pack_arr)) {
    args.GetReturnValue().SetNull();
  } else {
    args.GetReturnValue().Set(make_str(isolate, "Installation failed"));
  }
}

// zolt.gui

void set_ref(const Args& args, int ref) { args.GetReturnValue().Set(v8::Integer::New(args.GetIsolate(), ref)); }

// The number elements of an array argument as ints, in order (other elements, and numbers that
// are no 32-bit int, skipped); false when the argument is no array or an element read throws.
bool read_refs(const Args& args, std::vector<int>& ref_arr) {
  if (args.Length() < 1 || !args[0]->IsArray()) {
    return false;
  }
  v8::Isolate* const isolate = args.GetIsolate();
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  const v8::Local<v8::Array> arr = args[0].As<v8::Array>();
  const uint32_t len = arr->Length();
  // The length was read once before the loop. If a getter shortens the array meanwhile, the
  // missing elements read as undefined and are skipped.
  for (uint32_t i = 0; i < len; ++i) {
    v8::TryCatch try_catch(isolate);
    v8::Local<v8::Value> elt;
    if (!arr->Get(context, i).ToLocal(&elt)) {
      pass_termination(try_catch);
      return false;
    }
    int ref = 0;
    if (to_int(elt, ref)) {
      ref_arr.push_back(ref);
    }
  }
  return true;
}

void native_create_window(const Args& args) {
  // single fails for any count of arguments but one, so the reads below refuse such a call without
  // a test of their own.
  PropReader rd = PropReader::single(args);
  std::string title;
  int width = 0;
  int height = 0;
  // The title is the one optional property: anything else than a string is the empty one.
  if (!to_string(args.GetIsolate(), rd.get("title"), title)) {
    title.clear();
  }
  // get was used for the title, not str, because str would have failed the reader for a missing
  // title and with it these two reads. A title getter that throws still fails the whole call.
  if (rd.num("width", width) && rd.num("height", height)) {
    set_ref(args, use_engine().api_gui_create_window(title, width, height));
  }
}

// create_image, create_button, create_flip_flop: {path, x, y}.
template <int (Engine::*M)(const std::string&, int, int)>
void native_create_at(const Args& args) {
  PropReader rd = PropReader::single(args);
  std::string path;
  int x = 0;
  int y = 0;
  // The engine's method comes from the template argument, so images, buttons and flip-flops share
  // this one check of their arguments.
  if (rd.str("path", path) && rd.num("x", x) && rd.num("y", y)) {
    set_ref(args, (use_engine().*M)(path, x, y));
  }
}

// Fills the box in the order x, y, width, height, which the callers rely on when they pass its
// elements on one by one. After false, the box may be filled in part.
bool read_box(PropReader& rd, int (&box)[4]) {
  return rd.num("x", box[0]) && rd.num("y", box[1]) && rd.num("width", box[2]) && rd.num("height", box[3]);
}

// {path, x, y, width, height}: a picture cut in nine by the rectangle.
bool read_sprung(PropReader& rd, std::string& path, int (&box)[4]) {
  PropReader sprung = rd.sub("sprung");
  // Both readers are asked: sprung for its own reads, rd for whether the nested object was there.
  return sprung.str("path", path) && read_box(sprung, box) && rd.ok();
}

void native_create_click_zone(const Args& args) {
  PropReader rd = PropReader::single(args);
  int b[4] = {};
  if (read_box(rd, b)) {
    set_ref(args, use_engine().api_gui_create_click_zone(b[0], b[1], b[2], b[3]));
  }
}

void native_create_scroll_image(const Args& args) {
  PropReader rd = PropReader::single(args);
  std::string path;
  std::string scroll;
  int b[4] = {};
  // In order: the width of the scroll bar, then x, y, width and height of its sprung rectangle.
  int sb[5] = {};
  if (rd.str("path", path) && rd.str("scroll", scroll) && read_box(rd, b) && rd.num("sb_width", sb[0])
      && rd.num("sb_sprung_x", sb[1]) && rd.num("sb_sprung_y", sb[2]) && rd.num("sb_sprung_w", sb[3])
      && rd.num("sb_sprung_h", sb[4])) {
    set_ref(args, use_engine().api_gui_create_scroll_image(path, scroll, b[0], b[1], b[2], b[3], sb[0], sb[1], sb[2], sb[3],
                                                           sb[4]));
  }
}

void native_create_text_input(const Args& args) {
  PropReader rd = PropReader::single(args);
  int b[4] = {};
  std::string path;
  int s[4] = {};
  std::string font_name;
  int font_size = 0;
  if (!(read_box(rd, b) && read_sprung(rd, path, s))) {
    return;
  }
  PropReader font = rd.sub("font");
  if (font.str("name", font_name) && font.num("size", font_size) && rd.ok()) {
    // The engine takes the picture's sprung rectangle before the widget's own box, the reverse of
    // the order in which they were read. All eight are ints, so the compiler would not notice a
    // swap.
    set_ref(args, use_engine().api_gui_create_text_input(path, s[0], s[1], s[2], s[3], b[0], b[1], b[2], b[3], font_name,
                                                         font_size));
  }
}

void native_create_text_label(const Args& args) {
  PropReader rd = PropReader::single(args);
  int b[4] = {};
  std::string text;
  std::string font_name;
  int font_size = 0;
  if (!(read_box(rd, b) && rd.str("text", text))) {
    return;
  }
  PropReader font = rd.sub("font");
  if (font.str("name", font_name) && font.num("size", font_size) && rd.ok()) {
    // Unlike the text input, the box comes first here, then the text and the font.
    set_ref(args, use_engine().api_gui_create_text_label(b[0], b[1], b[2], b[3], text, font_name, font_size));
  }
}

void native_create_progress(const Args& args) {
  PropReader rd = PropReader::single(args);
  int b[4] = {};
  std::string path;
  int s[4] = {};
  if (read_box(rd, b) && read_sprung(rd, path, s)) {
    set_ref(args, use_engine().api_gui_create_progress(path, s[0], s[1], s[2], s[3], b[0], b[1], b[2], b[3]));
  }
}

void native_set_focus_chain(const Args& args) {
  // Holds only the elements that were valid numbers, so the chain closes over those and not over
  // the array's own length.
  std::vector<int> ref_arr;
  if (!read_refs(args, ref_arr)) {
    return;
  }
  // Closed: the last one leads back to the first.
  for (size_t i = 0; i < ref_arr.size(); ++i) {
    // For [5, 7, 9] the calls are 5 to 7, 7 to 9 and 9 to 5; a single widget leads to itself. An
    // empty list never enters the loop, so the remainder is never taken by 0.
    use_engine().api_gui_set_next_focus(ref_arr[i], ref_arr[(i + 1) % ref_arr.size()]);
  }
}

// {ref: number, <name>: string} to the engine's change of that widget.
void change_with_string(const Args& args, const char* name_0, void (Engine::*method)(int, const std::string&)) {
  // The property name and the engine's method are chosen by the small natives that call this; a
  // missing ref or a value that is no string changes nothing.
  PropReader rd = PropReader::single(args);
  int ref = 0;
  std::string value;
  if (rd.num("ref", ref) && rd.str(name_0, value)) {
    (use_engine().*method)(ref, value);
  }
}

void native_set_image(const Args& args) { change_with_string(args, "path", &Engine::api_gui_set_image); }

void native_set_flip_flop(const Args& args) {
  PropReader rd = PropReader::single(args);
  int ref = 0;
  bool on_flag = false;
  // The flag must be a real boolean; 0, 1 or a string is refused, not converted.
  if (rd.num("ref", ref) && rd.boolean("on_flag", on_flag)) {
    use_engine().api_gui_set_flip_flop(ref, on_flag);
  }
}

void native_set_text(const Args& args) { change_with_string(args, "text", &Engine::api_gui_set_text); }

void native_get_text(const Args& args) {
  PropReader rd = PropReader::single(args);
  int ref = 0;
  if (rd.num("ref", ref)) {
    args.GetReturnValue().Set(make_str(args.GetIsolate(), use_engine().api_gui_get_text(ref).c_str()));
  }
}

void native_stop_glowing(const Args& args) {
  PropReader rd = PropReader::single(args);
  int ref = 0;
  if (rd.num("ref", ref)) {
    use_engine().api_gui_progress_stop_glowing(ref);
  }
}

void native_synchronize(const Args& /*args*/) { use_engine().api_gui_synchronize(); }

void native_wait_signal(const Args& args) { set_ref(args, use_engine().api_gui_wait_signal()); }

void native_release(const Args& args) {
  int ref = 0;
  // Takes a single number or an array of numbers. A number that is no 32-bit int falls through to
  // read_refs, which refuses it because it is no array.
  if (args.Length() >= 1 && to_int(args[0], ref)) {
    use_engine().api_gui_release(ref);
    return;
  }
  std::vector<int> ref_arr;
  if (read_refs(args, ref_arr)) {
    for (int r : ref_arr) {
      use_engine().api_gui_release(r);
    }
  }
}

// The templates only describe objects, which are made together with the context. The tables must
// therefore be filled in before Context::New.
void set_natives(v8::Isolate* isolate, v8::Local<v8::ObjectTemplate> tpl, const std::vector<NativeEntry>& table) {
  for (const NativeEntry& e : table) {
    tpl->Set(make_str(isolate, e.first), v8::FunctionTemplate::New(isolate, e.second));
  }
}

// The heap nears its limit: the script is terminated, and the unwinding gets a headroom once.
// Past that the engine runs out of memory (a built-in that allocates in one call sees no
// termination) and out_of_memory ends the installer.
size_t near_heap_limit(void* data_ptr, size_t current_limit, size_t /*initial_limit*/) {
  V8Wrapper::Limits& limits = *static_cast<V8Wrapper::Limits*>(data_ptr);
  // Reported before the headroom is considered. The two are separate: when the buffer limit was
  // reached first, reach does nothing here, yet the heap still gets its one headroom.
  limits.reach(V8Wrapper::Limit_HEAP, current_limit);
  if (limits.headroom_flag.exchange(true)) {
    // An unchanged limit tells V8 that no more memory will come, and it then ends in
    // out_of_memory.
    return current_limit;
  }
  return current_limit + V8Wrapper::_heap_headroom;
}

// The script engine cannot go on (its heap is exhausted): the state of its heap is lost, so the
// installer tells the user and ends here with the failure status. Nothing is being installed
// (installing runs outside the script heap), and the run's lock goes with the process.
void out_of_memory(const char* location_0, bool heap_flag) {
  ZOLT_LOG_ERROR("script terminated : out of %1% memory in %2%", heap_flag ? "script" : "process",
                 location_0 != nullptr ? location_0 : "?");
  // Asked for directly and not through use_engine, because an engine may be absent here and the
  // process must still reach its end below.
  Engine* const engine_ptr = V8Wrapper::use_instance().get_engine();
  if (engine_ptr != nullptr) {
    engine_ptr->tell_boot_failure(std::string("script terminated : ") + V8Wrapper::describe(V8Wrapper::Limit_HEAP));
  }
  // _Exit runs no destructors, no exit handlers and no flushing, so buffered output has to be
  // written out first.
  std::fflush(nullptr);
  std::_Exit(1);
}

// The limit of the script stack: well inside the calling thread's stack.
uintptr_t get_stack_limit() {
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) != 0) {
    // 0 means unknown, and run_boot then leaves V8's own default in place.
    return 0;
  }
  void* low_ptr = nullptr;
  size_t size = 0;
  const int ret = pthread_attr_getstack(&attr, &low_ptr, &size);
  pthread_attr_destroy(&attr);
  if (ret != 0 || size == 0) {
    return 0;
  }
  // The stack grows down toward low_ptr, so the limit lies above it by the margin, which is left
  // for native code called from the script. A stack of 8 MiB keeps 1 MiB, one of 512 KiB keeps
  // half, 256 KiB.
  const size_t margin = std::min(size / 2, size_t(1) << 20);
  return reinterpret_cast<uintptr_t>(low_ptr) + margin;
}

}  // namespace

// Keeps only the address; the engine must outlive every script run.
void V8Wrapper::bind(Engine& engine) { _engine_ptr = &engine; }

// Can be called from another thread while the script runs. The flag catches the time before the
// isolate exists, the pointer the time while it runs, and the mutex keeps run_boot from disposing
// of the isolate during the call.
void V8Wrapper::terminate() {
  std::lock_guard<std::mutex> lock(_isolate_mutex);
  _terminate_flag = true;
  if (_isolate_ptr != nullptr) {
    _isolate_ptr->TerminateExecution();
  }
}

// Until this is called, each new run_boot ends with "script terminated" before its script starts.
void V8Wrapper::allow() {
  std::lock_guard<std::mutex> lock(_isolate_mutex);
  _terminate_flag = false;
}

std::string V8Wrapper::run_boot(const std::string& text) {
  if (text.size() >= _max_script_len) {
    ZOLT_LOG_ERROR("%1%", "script too long");
    return "script too long";
  }
  init_v8_once();
  // Clears what an earlier run recorded, before the allocator and the callbacks of this run begin
  // to use it.
  _limits.reset();
  // Must outlive the isolate, which frees its remaining buffers through it when disposed of. As a
  // local of the whole function it is destroyed after both Dispose calls.
  const std::unique_ptr<v8::ArrayBuffer::Allocator> allocator = make_bounded_buffer_allocator(_limits);
  v8::Isolate::CreateParams params;
  params.array_buffer_allocator = allocator.get();
  params.oom_error_callback = &out_of_memory;
  // 0 leaves the initial heap size to V8; _heap_limit is the maximum at which near_heap_limit is
  // called.
  params.constraints.ConfigureDefaultsFromHeapSize(0, _heap_limit);
  // Computed from the stack of the calling thread, so the script has to run on this same thread,
  // as it does below.
  const uintptr_t stack_limit = get_stack_limit();
  if (stack_limit != 0) {
    params.constraints.set_stack_limit(reinterpret_cast<uint32_t*>(stack_limit));
  }
  v8::Isolate* const isolate = v8::Isolate::New(params);
  {
    std::lock_guard<std::mutex> lock(_isolate_mutex);
    // Flag and pointer are handled under one lock. A terminate that came earlier is seen here, and
    // one that comes later finds the pointer, so none is lost between the two.
    if (_terminate_flag) {
      isolate->Dispose();
      return "script terminated";
    }
    _isolate_ptr = isolate;
  }
  _limits.isolate_ptr = isolate;
  isolate->AddNearHeapLimitCallback(&near_heap_limit, &_limits);
  _nesting = 0;
  std::string failure;
  {
    // The scopes and all handles live in this block, because the isolate may be disposed of only
    // after it has been left. failure is a plain string outside and survives.
    v8::Isolate::Scope isolate_scope(isolate);
    v8::HandleScope handle_scope(isolate);

    const v8::Local<v8::ObjectTemplate> global_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> zolt_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> gui_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> console_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> sys_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> win_tpl = v8::ObjectTemplate::New(isolate);
    const v8::Local<v8::ObjectTemplate> inst_tpl = v8::ObjectTemplate::New(isolate);
    global_tpl->Set(make_str(isolate, "zolt"), zolt_tpl);
    zolt_tpl->Set(make_str(isolate, "gui"), gui_tpl);
    zolt_tpl->Set(make_str(isolate, "console"), console_tpl);
    zolt_tpl->Set(make_str(isolate, "sys"), sys_tpl);
    zolt_tpl->Set(make_str(isolate, "inst"), inst_tpl);
    // The same template under a second name: zolt.variables offers the same functions as
    // zolt.inst.
    zolt_tpl->Set(make_str(isolate, "variables"), inst_tpl);
    sys_tpl->Set(make_str(isolate, "win"), win_tpl);

    set_natives(isolate, gui_tpl, {
      { "create_window", &native_create_window },
      { "create_image", &native_create_at<&Engine::api_gui_create_image> },
      { "create_click_zone", &native_create_click_zone },
      { "create_scroll_image", &native_create_scroll_image },
      { "create_button", &native_create_at<&Engine::api_gui_create_button> },
      { "create_flip_flop", &native_create_at<&Engine::api_gui_create_flip_flop> },
      { "create_text_input", &native_create_text_input },
      { "create_text_label", &native_create_text_label },
      { "create_progress", &native_create_progress },
      { "set_focus_chain", &native_set_focus_chain },
      { "set_image", &native_set_image },
      { "set_flip_flop", &native_set_flip_flop },
      { "set_text", &native_set_text },
      { "get_text", &native_get_text },
      { "stop_glowing", &native_stop_glowing },
      { "synchronize", &native_synchronize },
      { "wait_signal", &native_wait_signal },
      { "release", &native_release } });
    set_natives(isolate, console_tpl, {
      { "log", &native_console<&Engine::api_console_log> },
      { "error", &native_console<&Engine::api_console_error> },
      { "warning", &native_console<&Engine::api_console_warning> } });
    set_natives(isolate, sys_tpl, {
      { "sleep", &native_sleep },
      { "get_platform", &native_get_platform },
      { "get_os_version", &native_get_os_version },
      { "dialog_ok", &native_dialog_ok },
      { "directory_selector", &native_directory_selector },
      { "check_dir_path", &native_check_dir_path },
      { "expand_path", &native_expand_path } });
    set_natives(isolate, win_tpl, {
      { "read_reg_key", &native_nothing },
      { "write_reg_key", &native_nothing },
      { "create_shortcut", &native_nothing },
      { "is_system_64_bit", &native_nothing },
      { "get_64_bit_program_files_path", &native_nothing },
      { "get_32_bit_program_files_path", &native_nothing } });
    // wait_completion is bound to the same function as install, so it also takes an array of names
    // and calls the engine's install.
    set_natives(isolate, inst_tpl, {
      { "describe", &native_describe },
      { "substitute", &native_substitute },
      { "trash", &native_trash },
      { "install", &native_install },
      { "wait_completion", &native_install } });
    set_natives(isolate, zolt_tpl, { { "execute_js", &native_execute_js } });

    const v8::Local<v8::Context> context = v8::Context::New(isolate, nullptr, global_tpl);
    if (context.IsEmpty()) {
      ZOLT_LOG_ERROR("%1%", "no script context");
      failure = "no script context";
    } else {
      v8::Context::Scope context_scope(context);
      // The outermost catch block: terminations passed on by nested scripts and natives arrive
      // here.
      v8::TryCatch try_catch(isolate);
      v8::Local<v8::String> source;
      v8::Local<v8::Script> script;
      v8::Local<v8::Value> result;
      // Each step runs only if the one before gave a value, so a failed conversion, a syntax error
      // and a thrown exception all end in the same failure branch.
      if (!v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, int(text.size())).ToLocal(&source)
          || !v8::Script::Compile(context, source).ToLocal(&script)
          || !script->Run(context).ToLocal(&result)) {
        failure = log_exception(isolate, try_catch);
      }
    }
  }
  {
    std::lock_guard<std::mutex> lock(_isolate_mutex);
    // Cleared under the lock before Dispose, so a terminate from another thread cannot reach an
    // isolate that is gone.
    _isolate_ptr = nullptr;
  }
  // The 0 asks V8 not to set the heap limit back; the isolate is disposed of next.
  isolate->RemoveNearHeapLimitCallback(&near_heap_limit, 0);
  isolate->Dispose();
  _limits.isolate_ptr = nullptr;
  const int reached = _limits.reached.load();
  // What a nested script's RangeError or the termination said, it was the limit.
  if (!failure.empty() && reached != Limit_NONE) {
    failure = "script terminated : " + describe(Limit(reached));
  }
  return failure;
}

bool V8Wrapper::Limits::reach(Limit limit, size_t bytes) {
  int none = Limit_NONE;
  // Only the first limit reached is recorded, logged and acted on. Later calls, also for the other
  // limit, find another value than Limit_NONE and answer false, so the final message names the
  // first cause.
  if (!reached.compare_exchange_strong(none, limit)) {
    return false;
  }
  ZOLT_LOG_ERROR("script terminated : %1% of %2% bytes reached", describe(limit).c_str(), (unsigned long long)bytes);
  if (isolate_ptr != nullptr) {
    isolate_ptr->TerminateExecution();
  }
  return true;
}

std::string V8Wrapper::describe(Limit limit) {
  // Any value but Limit_BUFFERS is described as the heap limit, so callers test for Limit_NONE
  // first.
  return (limit == Limit_BUFFERS) ? "array buffer limit" : "heap limit";
}

int V8Wrapper::run(const std::string& text) {
  // The isolate is taken from the thread and not from _isolate_ptr, so this works only when called
  // from within a running script and needs no lock.
  v8::Isolate* const isolate = v8::Isolate::TryGetCurrent();
  if (isolate == nullptr || !isolate->InContext()) {
    ZOLT_LOG_ERROR("%1%", "no running script");
    return -1;
  }
  if (text.size() >= _max_script_len) {
    ZOLT_LOG_ERROR("%1%", "script too long");
    return -1;
  }
  // Counts the scripts running inside each other below the boot script, which is not counted
  // itself. At the maximum the call is refused before the counter is raised.
  if (_nesting >= _max_nesting) {
    ZOLT_LOG_ERROR("execute_js nested deeper than %1%", _max_nesting);
    return -1;
  }
  ++_nesting;
  v8::HandleScope handle_scope(isolate);
  const v8::Local<v8::Context> context = isolate->GetCurrentContext();
  // An error of the nested script is logged and ends here; the calling script goes on and learns
  // of it only by the result -1. A termination is thrown again and stops the caller too.
  v8::TryCatch try_catch(isolate);
  v8::Local<v8::String> source;
  v8::Local<v8::Script> script;
  v8::Local<v8::Value> result;
  int ret = 0;
  if (!v8::String::NewFromUtf8(isolate, text.data(), v8::NewStringType::kNormal, int(text.size())).ToLocal(&source)
      || !v8::Script::Compile(context, source).ToLocal(&script)
      || !script->Run(context).ToLocal(&result)) {
    log_exception(isolate, try_catch);
    pass_termination(try_catch);
    ret = -1;
  }
  // Reached on success and failure alike, since nothing returns after the counter was raised. An
  // early return added in between would use up one level for the rest of the run.
  --_nesting;
  return ret;
}

}  // namespace zolt::pinst
