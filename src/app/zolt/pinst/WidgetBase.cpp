#include "zolt/pinst/WidgetBase.h"

#include "zolt/kiva/widget/BundleView.h"
#include "zolt/kival/Bitmap.h"
#include "zolt/kival/FontManager.h"
#include "zolt/kival/Scripture.h"
#include "zolt/kival/ImageLoader.h"
#include "zolt/pinst/Engine.h"
#include "zolt/pinst/WidgetWindow.h"
#include "zolt/zdbg/Log.h"

#include <vector>

namespace zolt::pinst {

WidgetBase::~WidgetBase() {
  if (_window_ptr != nullptr) {
    _window_ptr->detach(*this);
  }
}

void WidgetBase::bind(Engine& engine, int ref) {
  _engine_ptr = &engine;
  _ref = ref;
  if (!is_window()) {
    _window_ptr = engine.get_current_window();
    if (_window_ptr == nullptr) {
      ZOLT_LOG_ERROR("pinst WidgetBase::bind(): widget %1% has no window; it shows nothing.", ref);
    } else {
      _window_ptr->attach(*this);
    }
  }
  do_bind();
}

void WidgetBase::window_gone() {
  do_window_gone();
  _window_ptr = nullptr;
}

bool WidgetBase::load_picture(kival::Bitmap& bitmap, const std::string& address) {
  std::vector<archi::UByte> data;
  if (Engine::download_to_memory(data, address) != 0 || data.empty()) {
    return false;
  }
  if (!kival::ImageLoader::use_instance().load(bitmap, data.data(), (unsigned long)data.size(), true)) {
    ZOLT_LOG_WARNING("pinst WidgetBase::load_picture(): \"%1%\" is no picture; the widget keeps what it showed.", address.c_str());
    return false;
  }
  return true;
}

void WidgetBase::dress_font(kival::Scripture& scripture, const std::string& font_name, int size) {
  kival::Font& font = kival::FontManager::use_instance().get_font(font_name, float(size));
  scripture.clear_state_font();
  scripture.push_state_font(font);
}

kivak::PrimitiveContainer* WidgetBase::use_slot_layer() const {
  kiva::BundleView* const view_ptr = _window_ptr == nullptr ? nullptr : _window_ptr->get_bundle_view();
  return view_ptr == nullptr ? nullptr : view_ptr->get_slot_layer(0);
}

kival::Frame* WidgetBase::use_slot_frame() const {
  kiva::BundleView* const view_ptr = _window_ptr == nullptr ? nullptr : _window_ptr->get_bundle_view();
  return view_ptr == nullptr ? nullptr : view_ptr->get_slot_frame(0);
}

}  // namespace zolt::pinst
