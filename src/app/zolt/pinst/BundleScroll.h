// The parts of the scroll image widget. A viewport (BundleScroll) clips what it holds (a
// BundleScrollable, here a picture) and moves it vertically on the wheel, within limits; a
// scroll bar (BundleScrollBar) draws a thumb for where the content is and lets the user drag
// it. The content's vertical origin is the scroll state: 0 with its top at the viewport's top,
// negative once it moved up; the bar's visible position is its opposite. GUI thread, but for
// the thumb's drawing (video thread).
#pragma once

#include "zolt/kiva/Point.h"
#include "zolt/kiva/Rect.h"
#include "zolt/kiva/Size.h"
#include "zolt/kiva/widget/Bundle.h"
#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kival/EventDispatcherStandard.h"
#include "zolt/kival/Frame.h"
#include "zolt/kival/TrackerBase.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Bitmap.h"
#include "zolt/kivak/Layer.h"
#include "zolt/kivak/LayerClip.h"
#include "zolt/kivak/Primitive.h"
#include "zolt/kivak/Sizable.h"
#include "zolt/kivak/TypeBitmap.h"
#include "zolt/kivak/TypeValues.h"

#include <string>

namespace zolt::pinst {

class BundleScroll;
class BundleScrollBar;

// What a viewport can hold.
class BundleScrollable : public kiva::Bundle {
public:
  explicit BundleScrollable(const char* name_0) : kiva::Bundle(name_0) {}
  ~BundleScrollable() override = default;

  virtual void set_origin(const kiva::Point& origin) = 0;
  virtual kiva::Point get_origin() const = 0;
  virtual kiva::Size get_bounds() const = 0;
};

// A picture as the content; (0, 0) in size until one loads.
class BundleImage : public BundleScrollable {
public:
  BundleImage();
  ~BundleImage() override = default;

  // The picture at the address followed by ".png"; one that does not load leaves what was.
  void dress(const std::string& path);

  void set_origin(const kiva::Point& origin) override;
  kiva::Point get_origin() const override { return _origin; }
  kiva::Size get_bounds() const override { return _size; }

  kivak::Bitmap* get_picture() const { return _picture.get(); }

private:
  kivak::AutoPrimPtr<kivak::Bitmap> _picture;
  kiva::Size _size;
  // As last given here.
  kiva::Point _origin;
};

// The viewport's frame: takes the wheel.
class FrameScroll : public kival::Frame {
public:
  explicit FrameScroll(BundleScroll& scroll);
  void mouse_wheel_moved(kival::Event& event);

private:
  BundleScroll& _scroll;
  kival::EventDispatcherStandard<FrameScroll> _dispatcher;
};

class BundleScroll : public kiva::Bundle {
public:
  // Pixels moved per unit of wheel movement.
  static constexpr float _wheel_step = 28.f;

  BundleScroll();
  ~BundleScroll() override = default;

  void set_content(BundleScrollable& content);
  void set_scroll_bar(BundleScrollBar& bar);
  void layout(const kiva::Rect& rect);
  // The opposite of the content's origin; (0, 0) without content.
  kiva::Point get_content_position() const;
  // The content to this position (only its y counts).
  void req_set_content(const kiva::Point& pos);
  // The content by this many wheel steps (only y counts).
  void req_move_content(const kiva::Point& delta);

  FrameScroll* get_frame() const { return _container_frame.get(); }
  kivak::LayerClip* get_container() const { return _container_layer.get(); }

private:
  void move_content_to(float y);
  void notify_listener();

  kival::AutoFramePtr<FrameScroll> _container_frame;
  kivak::AutoPrimPtr<kivak::LayerClip> _container_layer;
  kival::AutoFramePtr<kival::Frame> _content_frame;
  kivak::AutoPrimPtr<kivak::Layer> _content_layer;
  BundleScrollable* _content_ptr = nullptr;
  BundleScrollBar* _bar_ptr = nullptr;
};

// The thumb: a nine-piece picture along the bar, as long as the visible part of the content
// is of all of it (16 at least). Nothing is drawn when all of the content is visible.
class PrimScrollBar : public virtual kivak::Primitive, public kivak::Sizable {
public:
  static constexpr float _min_thumb = 16.f;

  PrimScrollBar();
  ~PrimScrollBar() override = default;
  void display(kivak::GraphicContext& gc) override;

  kivak::TypeFloat<PrimScrollBar> content_length;
  kivak::TypeFloat<PrimScrollBar> visible_position;
  kivak::TypeFloat<PrimScrollBar> visible_length;
  kivak::TypeBitmap<PrimScrollBar> picture;
  kivak::TypeRect<PrimScrollBar> sprung_rect;

private:
  void something_changed() { invalidate_all(); }
};

// The bar's frame: a press on the thumb drags it; a press beside it does nothing.
class FrameScrollBar : public kival::Frame {
public:
  class TrackerValue : public kival::TrackerBase {
  public:
    explicit TrackerValue(FrameScrollBar& frame) : kival::TrackerBase(frame), _bar_frame(frame) {}

  protected:
    bool do_start(kival::Event& event) override;
    void do_track(kival::Event& event) override;
    void do_commit(kival::Event& /*event*/) override {}
    void do_revert() override {}

  private:
    FrameScrollBar& _bar_frame;
  };

  explicit FrameScrollBar(BundleScrollBar& bar);

  void set_content_length(float len);
  void set_visible_position(float pos);
  void set_visible_length(float len);
  // Where the thumb can be grabbed; both 0 when it cannot.
  float get_thumb_position() const { return _thumb_position; }
  float get_thumb_length() const { return _thumb_length; }

  void mouse_target_lost(const kival::Event& event) override;
  void mouse_button_pressed(kival::Event& event);
  void mouse_button_released(kival::Event& event);
  void mouse_dragged(kival::Event& event);
  void user_input_lost(kival::Event& event);

private:
  void update();
  bool start(float y);
  void track(float delta);

  BundleScrollBar& _bar;
  kival::EventDispatcherStandard<FrameScrollBar> _dispatcher;
  TrackerValue _tracker;
  float _content_length = 0;
  float _visible_position = 0;
  float _visible_length = 0;
  float _thumb_position = 0;
  float _thumb_length = 0;
  float _start_position = 0;
};

class BundleScrollBar : public kiva::Bundle {
public:
  explicit BundleScrollBar(BundleScroll& scroll);
  ~BundleScrollBar() override = default;

  // The thumb picture at the address followed by ".png" (skipped when it does not load) and
  // the centre of its nine-piece cut.
  void dress(const std::string& path, int x, int y, int width, int height);
  void layout(const kiva::Rect& rect);
  void set_content_length(float len);
  void set_visible_position(float pos);
  void set_visible_length(float len);
  // The content scrolled so that this much of it is above the viewport.
  void req_set_position(float pos);

  FrameScrollBar* get_frame() const { return _frame.get(); }
  PrimScrollBar* get_bar() const { return _bar.get(); }

private:
  kival::AutoFramePtr<FrameScrollBar> _frame;
  kivak::AutoPrimPtr<kivak::Layer> _layer;
  kivak::AutoPrimPtr<PrimScrollBar> _bar;
  BundleScroll& _scroll;
};

}  // namespace zolt::pinst
