/*
 * Shows content in a clipped viewport and keeps its vertical position in step with a draggable
 * scroll bar. Wheel movement and thumb drags both end in BundleScroll::move_content_to(), which
 * limits the content's origin and then informs the bar through notify_listener(). The bar does not
 * move its own thumb on a drag: it asks the viewport for a position and gets the outcome back
 * through its setters. Those setters feed both the drawn thumb and the separate range in which the
 * mouse can grab it.
 */
#include "zolt/pinst/BundleScroll.h"

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/Image.h"
#include "zolt/kivak/GraphicContext.h"
#include "zolt/kivak/HelperSprungImage.h"
#include "zolt/pinst/WidgetBase.h"

#include <algorithm>

namespace zolt::pinst {

BundleImage::BundleImage() : BundleScrollable("BundleImage") {
  _picture = new kivak::Bitmap;
  set_embeddable(*_picture);
}

// A new size is not announced from here: the viewport reads the size afresh on each move, but the
// bar learns of it at the next BundleScroll::notify_listener().
void BundleImage::dress(const std::string& path) {
  kival::Bitmap bitmap;
  if (WidgetBase::load_picture(bitmap, path + ".png")) {
    WidgetBase::send_picture(_picture->bitmap, bitmap);
    _size = kiva::Size(float(bitmap.get_width()), float(bitmap.get_height()));
  }
}

// Neither limits the origin nor tells the bar; BundleScroll::move_content_to() does both around
// this call.
void BundleImage::set_origin(const kiva::Point& origin) {
  _origin = origin;
  _picture->origin = origin;
}

FrameScroll::FrameScroll(BundleScroll& scroll) : kival::Frame("FrameScroll"), _scroll(scroll), _dispatcher(*this) {
  _dispatcher._mouse.bind_mouse_wheel_moved(kival::Event::Pass_SPATIAL, &FrameScroll::mouse_wheel_moved);
  add(_dispatcher);
}

void FrameScroll::mouse_wheel_moved(kival::Event& event) {
  _scroll.req_move_content(kiva::Point(event.mouse.wheel_delta));
  // Blocked even when there is no content or it is already at its limit.
  event.block();
}

// Builds two parallel trees, frames for input and layers for drawing, each a container around a
// content node. Slot 0 is given the content node of both trees, and set_content() embeds into that
// slot.
BundleScroll::BundleScroll() : kiva::Bundle("BundleScroll") {
  _container_frame.reset(new FrameScroll(*this));
  _container_layer = new kivak::LayerClip;
  _container_layer->set_name("BundleScroll::container");
  set_embeddable(*_container_frame);
  set_embeddable(*_container_layer);
  _content_frame.reset(new kival::Frame("BundleScroll::content"));
  _container_frame->insert_top(*_content_frame);
  _content_layer = new kivak::Layer;
  _content_layer->set_name("BundleScroll::content");
  _container_layer->push_back(*_content_layer);
  set_nbr_slot(1);
  set_slot(0, *_content_frame);
  set_slot(0, *_content_layer);
}

void BundleScroll::set_content(BundleScrollable& content) {
  _content_ptr = &content;
  embed(content, 0);
  notify_listener();
}

void BundleScroll::set_scroll_bar(BundleScrollBar& bar) {
  _bar_ptr = &bar;
  notify_listener();
}

void BundleScroll::layout(const kiva::Rect& rect) {
  _container_frame->set_origin(rect.origin);
  _container_frame->set_bounds(rect.size);
  _container_layer->origin = rect.origin;
  _container_layer->clip_size = rect.size;
  notify_listener();
}

kiva::Point BundleScroll::get_content_position() const {
  if (_content_ptr == nullptr) {
    return kiva::Point(0, 0);
  }
  const kiva::Point origin = _content_ptr->get_origin();
  return kiva::Point(-origin.x, -origin.y);
}

void BundleScroll::req_set_content(const kiva::Point& pos) {
  if (_content_ptr != nullptr) {
    // A position counts the pixels of content above the viewport, so it is negated into an origin:
    // 120 becomes -120 before the limits apply.
    move_content_to(-pos.y);
  }
}

void BundleScroll::req_move_content(const kiva::Point& delta) {
  if (_content_ptr != nullptr) {
    // With an origin of -100 and a wheel delta of -2 the target is -100 + 28 * -2 = -156.
    move_content_to(_content_ptr->get_origin().y + _wheel_step * delta.y);
  }
}

void BundleScroll::move_content_to(float y) {
  // Between the content's bottom at the viewport's bottom and its top at the top.
  const float limit = _container_frame->get_bounds().height - _content_ptr->get_bounds().height;
  // For a viewport of 300 and a content of 1000 the limit is -700: a target of -800 becomes -700,
  // and one of 20 becomes 0.
  y = limit > y ? limit : std::min(y, 0.f);
  _content_ptr->set_origin(kiva::Point(_content_ptr->get_origin().x, y));
  notify_listener();
}

void BundleScroll::notify_listener() {
  // Content and bar may be attached in either order; nothing is sent until both are there.
  if (_content_ptr == nullptr || _bar_ptr == nullptr) {
    return;
  }
  // The bar's frame recalculates its grab range on each of these three calls, so the range is
  // right only after the last one.
  _bar_ptr->set_visible_position(-_content_ptr->get_origin().y);
  _bar_ptr->set_visible_length(_container_frame->get_bounds().height);
  _bar_ptr->set_content_length(_content_ptr->get_bounds().height);
}

PrimScrollBar::PrimScrollBar()
    : content_length(*this, &PrimScrollBar::something_changed),
      visible_position(*this, &PrimScrollBar::something_changed),
      visible_length(*this, &PrimScrollBar::something_changed),
      picture(*this, &PrimScrollBar::something_changed),
      sprung_rect(*this, &PrimScrollBar::something_changed) {}

void PrimScrollBar::display(kivak::GraphicContext& gc) {
  kivak::Primitive::Auto prim_auto(*this, gc);
  const float c = content_length.get_cur_val();
  const float p = visible_position.get_cur_val();
  const float v = visible_length.get_cur_val();
  const float w = size.width.get_cur_val();
  const float h = size.height.get_cur_val();
  // Negated comparisons, so that a NaN ends here too.
  if (!(v <= c) || !(c > 0) || !(v > 0)) {
    return;
  }
  // With c 1000, v 250 and h 200 the thumb is 50 and free is 150. A position p of 375 then gives
  // 375 * 149 / 750 + 1 = 75.5, and the last position, 750, gives 150.
  const float thumb = std::max(_min_thumb, v * h / c);
  const float free = h - thumb;
  // Tested before the division: content exactly as long as the view leaves no room at all.
  if (!(free - 1 > 1)) {
    return;
  }
  float pos = p * (free - 1) / (c - v) + 1;
  pos = pos < 1 ? 1 : std::min(free, pos);
  const kival::Bitmap& bitmap = picture.bitmap;
  if (bitmap.get_width() == 0 || bitmap.get_height() == 0) {
    return;
  }
  const kiva::Rect centre(sprung_rect.origin.x.get_cur_val(), sprung_rect.origin.y.get_cur_val(),
                          sprung_rect.size.width.get_cur_val(), sprung_rect.size.height.get_cur_val());
  const kival::SprungImage image(gc.get(), bitmap, centre, kival::SprungMode_STRETCH, kival::SprungMode_STRETCH,
                                 kival::FilterMode_LINEAR);
  kivak::HelperSprungImage helper(image, kiva::Rect(0, pos, w, thumb));
  helper._color = kival::Color(1.f, 1.f, 1.f, 1.f);
  helper._scale_borders_flag = true;
  helper._grow_by_margin_flag = false;
  helper._snap_flag = true;
  helper.display(gc);
}

FrameScrollBar::FrameScrollBar(BundleScrollBar& bar)
    : kival::Frame("FrameScrollBar"), _bar(bar), _dispatcher(*this), _tracker(*this) {
  kival::EventDispatcherStandardMouse<FrameScrollBar>& mouse = _dispatcher._mouse;
  mouse.bind_mouse_button_pressed(kival::Event::Pass_SPATIAL, 1, 1, &FrameScrollBar::mouse_button_pressed);
  for (int pass : {int(kival::Event::Pass_FOCUS), int(kival::Event::Pass_SPATIAL)}) {
    mouse.bind_mouse_button_released(pass, 1, 1, &FrameScrollBar::mouse_button_released);
    mouse.bind_mouse_dragged(pass, 1, 1, &FrameScrollBar::mouse_dragged);
  }
  _dispatcher._user_input.bind_user_input_lost(&FrameScrollBar::user_input_lost);
  add(_dispatcher);
}

void FrameScrollBar::set_content_length(float len) {
  _content_length = len;
  update();
}

void FrameScrollBar::set_visible_position(float pos) {
  _visible_position = pos;
  update();
}

void FrameScrollBar::set_visible_length(float len) {
  _visible_length = len;
  update();
}

// Works out the range for hit testing from the same three values that PrimScrollBar::display()
// draws from, so a change of geometry concerns both. With a bar of 200, c 1000 and v 250, len is
// 50 and travel 148; position 375 puts the thumb at 75.
void FrameScrollBar::update() {
  const float c = _content_length;
  const float v = _visible_length;
  const float bar = get_bounds().height;
  _thumb_position = 0;
  _thumb_length = 0;
  // Tested before any division: content exactly as long as the view has no thumb to grab.
  if (!(c > v) || !(c > 0) || !(v > 0)) {
    return;
  }
  const float len = std::max(PrimScrollBar::_min_thumb, bar * v / c);
  const float travel = bar - len - 2;
  if (!(travel > 1)) {
    return;
  }
  const float pos = travel * _visible_position / (c - v) + 1;
  _thumb_length = len;
  _thumb_position = pos < 1 ? 1 : std::min(pos, travel);
}

bool FrameScrollBar::start(float y) {
  _start_position = _visible_position;
  // The length test is needed because an absent thumb has both values at 0, and a press at y 0
  // would otherwise count as a hit.
  return _thumb_length > 0 && _thumb_position <= y && y <= _thumb_position + _thumb_length;
}

// The delta runs from the press, not from the previous event, so it is added to the position saved
// by start(). With content 1000, view 250, bar 200 and thumb 50, a drag of 10 scrolls by 750 / 150
// * 10 = 50.
void FrameScrollBar::track(float delta) {
  const float room = get_bounds().height - _thumb_length;
  if (room > 0) {
    _bar.req_set_position((_content_length - _visible_length) / room * delta + _start_position);
  }
}

bool FrameScrollBar::TrackerValue::do_start(kival::Event& event) {
  return _bar_frame.start(kiva::Point(event.mouse.location).y);
}

void FrameScrollBar::TrackerValue::do_track(kival::Event& event) {
  _bar_frame.track(kiva::Point(event.mouse.location).y - kiva::Point(event.mouse.press_location).y);
}

void FrameScrollBar::mouse_button_pressed(kival::Event& event) { _tracker.start(event); }

void FrameScrollBar::mouse_dragged(kival::Event& event) { _tracker.track(event); }

void FrameScrollBar::mouse_button_released(kival::Event& event) { _tracker.stop(event); }

// The tracker's do_commit() and do_revert() are empty, so the content stays where the last drag
// left it.
void FrameScrollBar::user_input_lost(kival::Event& event) { _tracker.stop(event); }

void FrameScrollBar::mouse_target_lost(const kival::Event& /*event*/) { _tracker.mouse_target_lost(); }

BundleScrollBar::BundleScrollBar(BundleScroll& scroll) : kiva::Bundle("BundleScrollBar"), _scroll(scroll) {
  _frame.reset(new FrameScrollBar(*this));
  _layer = new kivak::Layer;
  _bar = new PrimScrollBar;
  _layer->push_back(*_bar);
  set_embeddable(*_frame);
  set_embeddable(*_layer);
}

void BundleScrollBar::dress(const std::string& path, int x, int y, int width, int height) {
  WidgetBase::dress_sprung(_bar->picture, _bar->sprung_rect, path + ".png", x, y, width, height);
}

// The frame reads its height in update(), which runs only from the three setters, so a new height
// counts for grabbing from the next notification on.
void BundleScrollBar::layout(const kiva::Rect& rect) {
  _frame->set_origin(rect.origin);
  _frame->set_bounds(rect.size);
  _layer->origin = rect.origin;
  _bar->size = rect.size;
}

// The primitive and the frame keep separate copies; a value given to one alone would part the
// drawn thumb from the range that can be grabbed.
void BundleScrollBar::set_content_length(float len) {
  _bar->content_length.assign(len);
  _frame->set_content_length(len);
}

void BundleScrollBar::set_visible_position(float pos) {
  _bar->visible_position.assign(pos);
  _frame->set_visible_position(pos);
}

void BundleScrollBar::set_visible_length(float len) {
  _bar->visible_length.assign(len);
  _frame->set_visible_length(len);
}

// Only y is replaced. The viewport limits the request and answers through set_visible_position(),
// so the thumb stops at the ends even when the mouse goes on.
void BundleScrollBar::req_set_position(float pos) {
  kiva::Point at = _scroll.get_content_position();
  at.y = pos;
  _scroll.req_set_content(at);
}

}  // namespace zolt::pinst
