#include "platform/cocoa/NSView.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/cocoa/CxxClass.h"

using platform::cocoa::as_imp;
using platform::cocoa::msg_send;

// The lists of a display pass, kept from one pass to the next so that a pass over views that
// drew before allocates nothing: the rectangles being drawn (they change places with the marks),
// what each subview is handed, and the subviews as the pass found them.
struct NSView::DisplayLists {
  std::vector<NSRect> rects;
  std::vector<NSRect> over;
  std::vector<NSView*> subviews;
  std::vector<std::pair<const NSView*, bool>> chain;  // the view and its superviews, flipped or not
};

struct NSView::State {
  NSView* superview = nullptr;  // not retained
  std::vector<NSView*> subviews;
  NSWindow* window = nullptr;  // set on a window's content view
  std::vector<NSRect> dirty;
  const std::vector<NSRect>* drawing = nullptr;
  DisplayLists pass;
  bool displaying = false;  // a pass of this view is under way (a nested one gets lists of its own)

  // Room for the marks of a few areas from the start, so that the first marks of a view, and its
  // first passes, allocate nothing.
  static constexpr std::size_t FIRST_ROOM = 8;
  State() {
    dirty.reserve(FIRST_ROOM);
    pass.rects.reserve(FIRST_ROOM);
    pass.over.reserve(FIRST_ROOM);
  }
};

namespace {

bool is_empty(const NSRect& r) { return !(r.size.width > 0) || !(r.size.height > 0); }

NSRect intersect(const NSRect& a, const NSRect& b) {
  const double x0 = std::fmax(a.origin.x, b.origin.x);
  const double y0 = std::fmax(a.origin.y, b.origin.y);
  const double x1 = std::fmin(a.origin.x + a.size.width, b.origin.x + b.size.width);
  const double y1 = std::fmin(a.origin.y + a.size.height, b.origin.y + b.size.height);
  return NSRect{{x0, y0}, {x1 - x0, y1 - y0}};
}

bool contains(const NSRect& outer, const NSRect& inner) {
  return inner.origin.x >= outer.origin.x && inner.origin.y >= outer.origin.y &&
         inner.origin.x + inner.size.width <= outer.origin.x + outer.size.width &&
         inner.origin.y + inner.size.height <= outer.origin.y + outer.size.height;
}

// Adds a rectangle to a list of rectangles to draw, as the platform's list: no rectangle in it
// lies inside another.
void add_rect(std::vector<NSRect>& list, const NSRect& r) {
  if (is_empty(r)) return;
  for (const NSRect& q : list) {
    if (contains(q, r)) return;
  }
  list.erase(std::remove_if(list.begin(), list.end(), [&](const NSRect& q) { return contains(r, q); }), list.end());
  list.push_back(r);
}

NSRect bounding_box(const NSPoint& p, const NSPoint& q) {
  const double x0 = std::fmin(p.x, q.x);
  const double y0 = std::fmin(p.y, q.y);
  return NSRect{{x0, y0}, {std::fabs(p.x - q.x), std::fabs(p.y - q.y)}};
}

bool is_flipped(const NSView* v) { return v != nullptr && const_cast<NSView*>(v)->isFlipped() != NO; }

// A point of the view's coordinates in its superview's (the window's base coordinates for a top
// view), and back; the flags are the answers of the view and of its superview to "isFlipped".
NSPoint to_parent(const NSView* v, NSPoint p, bool flipped, bool parent_flipped) {
  const NSRect f = v->frame();
  const double up = flipped ? f.size.height - p.y : p.y;  // from the view's bottom edge
  if (parent_flipped) return NSPoint{f.origin.x + p.x, f.origin.y + f.size.height - up};
  return NSPoint{f.origin.x + p.x, f.origin.y + up};
}

NSPoint to_parent(const NSView* v, NSPoint p) { return to_parent(v, p, is_flipped(v), is_flipped(v->superview())); }

NSPoint from_parent(const NSView* v, NSPoint q, bool flipped, bool parent_flipped) {
  const NSRect f = v->frame();
  const double up = parent_flipped ? f.size.height - (q.y - f.origin.y) : q.y - f.origin.y;
  return NSPoint{q.x - f.origin.x, flipped ? f.size.height - up : up};
}

NSPoint from_parent(const NSView* v, NSPoint q) { return from_parent(v, q, is_flipped(v), is_flipped(v->superview())); }

NSPoint to_base(const NSView* v, NSPoint p) {
  for (; v != nullptr; v = v->superview()) p = to_parent(v, p);
  return p;
}

NSPoint from_base(const NSView* v, NSPoint p) {
  if (v == nullptr) return p;
  return from_parent(v, from_base(v->superview(), p));
}

// A view and its superviews up to the top view, each with its answer to "isFlipped", asked once
// for all the conversions of a display pass.
using FlippedChain = std::vector<std::pair<const NSView*, bool>>;

void make_chain(const NSView* v, FlippedChain& chain) {
  chain.clear();
  for (; v != nullptr; v = v->superview()) chain.emplace_back(v, is_flipped(v));
}

// A point of view chain[i]'s coordinates in the window's base coordinates.
NSPoint to_base(const FlippedChain& chain, std::size_t i, NSPoint p) {
  for (std::size_t k = i; k < chain.size(); ++k) {
    p = to_parent(chain[k].first, p, chain[k].second, k + 1 < chain.size() && chain[k + 1].second);
  }
  return p;
}

NSRect rect_to_base(const FlippedChain& chain, std::size_t i, const NSRect& r) {
  return bounding_box(to_base(chain, i, r.origin),
                      to_base(chain, i, NSPoint{r.origin.x + r.size.width, r.origin.y + r.size.height}));
}

id view_init_with_frame(id self, SEL, NSRect frame) {
  static_cast<NSView*>(self)->setFrame(frame);
  return self;
}

void view_set_frame(id self, SEL, NSRect frame) { static_cast<NSView*>(self)->setFrame(frame); }

BOOL answer_no(id, SEL) { return NO; }

void view_draw_rect(id, SEL, NSRect) {}

// Events go up the responder chain: the superview, then the window, which drops them.
void view_pass_event(id self, SEL op, id event) {
  NSView* v = static_cast<NSView*>(self);
  if (NSView* s = v->superview()) {
    reinterpret_cast<void (*)(id, SEL, id)>(&objc_msgSend)(s, op, event);
  } else if (op == sel_registerName("keyDown:") && v->window() != nullptr) {
    v->window()->zw_count_unhandled_key();
  }
}

// The subviews of the hit tests under way on this thread, one test's after the other's (a test
// made inside another adds its own at the end): kept, so that hit testing allocates nothing
// once it has gone as deep before.
std::vector<NSView*>& hit_test_lists() {
  thread_local std::vector<NSView*> lists;
  return lists;
}

}  // namespace

Class NSView::zw_class() {
  static Class cls = []() {
    Class c = objc_allocateClassPair(NSObject::zw_class(), "NSView", 0);
    class_addIvar(c, "_zw_cxx_part", sizeof(NSView) - class_getInstanceSize(c), 3, "?");
    class_addMethod(c, sel_registerName("initWithFrame:"), as_imp(view_init_with_frame),
                    "@48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    class_addMethod(c, sel_registerName("setFrame:"), as_imp(view_set_frame), "v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    class_addMethod(c, sel_registerName("dealloc"), as_imp(dealloc_imp), "v16@0:8");
    class_addMethod(c, sel_registerName("isFlipped"), as_imp(answer_no), "c16@0:8");
    class_addMethod(c, sel_registerName("acceptsFirstResponder"), as_imp(answer_no), "c16@0:8");
    class_addMethod(c, sel_registerName("drawRect:"), as_imp(view_draw_rect), "v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16");
    for (const char* name : {"mouseDown:", "rightMouseDown:", "mouseUp:", "rightMouseUp:", "mouseMoved:", "mouseDragged:",
                             "rightMouseDragged:", "scrollWheel:", "keyDown:", "keyUp:"}) {
      class_addMethod(c, sel_registerName(name), as_imp(view_pass_event), "v24@0:8@16");
    }
    objc_registerClassPair(c);
    return c;
  }();
  return cls;
}

NSView* NSView::alloc() { return static_cast<NSView*>(class_createInstance(zw_class(), 0)); }

NSView* NSView::initWithFrame(NSRect frame) {
  auto imp = reinterpret_cast<InitWithFrameImp>(class_getMethodImplementation(isa, sel_registerName("initWithFrame:")));
  return static_cast<NSView*>(imp(this, sel_registerName("initWithFrame:"), frame));
}

NSView::State& NSView::use_state() const {
  if (_zw_state == nullptr) _zw_state = new State;
  return *_zw_state;
}

id NSView::dealloc_imp(id self, SEL) {
  NSView* v = static_cast<NSView*>(self);
  if (v->_zw_state != nullptr) {
    std::vector<NSView*> subviews;
    subviews.swap(v->_zw_state->subviews);
    for (NSView* s : subviews) {
      s->use_state().superview = nullptr;
      s->release();
    }
    delete v->_zw_state;
    v->_zw_state = nullptr;
  }
  return object_dispose(self);
}

void NSView::addSubview(NSView* view) {
  if (view == nullptr || view == this) return;
  view->retain();
  view->removeFromSuperview();
  use_state().subviews.push_back(view);
  view->use_state().superview = this;
}

void NSView::removeFromSuperview() {
  NSView* s = superview();
  if (s == nullptr) return;
  if (NSWindow* w = window()) w->zw_forget_view(this);
  auto& list = s->use_state().subviews;
  list.erase(std::find(list.begin(), list.end(), this));
  use_state().superview = nullptr;
  release();
}

NSView* NSView::superview() const { return _zw_state != nullptr ? _zw_state->superview : nullptr; }

const std::vector<NSView*>& NSView::zw_subviews() const { return use_state().subviews; }

NSWindow* NSView::window() const {
  const NSView* top = this;
  while (top->superview() != nullptr) top = top->superview();
  return top->_zw_state != nullptr ? top->_zw_state->window : nullptr;
}

void NSView::zw_set_window(NSWindow* window) { use_state().window = window; }

void NSView::setNeedsDisplayInRect(NSRect rect) { add_rect(use_state().dirty, intersect(rect, bounds())); }

void NSView::setNeedsDisplay(BOOL flag) {
  if (flag != NO) {
    setNeedsDisplayInRect(bounds());
  } else if (_zw_state != nullptr) {
    _zw_state->dirty.clear();
  }
}

BOOL NSView::needsDisplay() const { return (_zw_state != nullptr && !_zw_state->dirty.empty()) ? YES : NO; }

std::vector<NSRect> NSView::zw_dirty_rects() const { return _zw_state != nullptr ? _zw_state->dirty : std::vector<NSRect>(); }

void NSView::getRectsBeingDrawn_count(const NSRect** rects, NSInteger* count) const {
  const std::vector<NSRect>* d = _zw_state != nullptr ? _zw_state->drawing : nullptr;
  if (rects != nullptr) *rects = (d != nullptr && !d->empty()) ? d->data() : nullptr;
  if (count != nullptr) *count = d != nullptr ? NSInteger(d->size()) : 0;
}

NSPoint NSView::convertPoint_fromView(NSPoint point, NSView* view) const {
  return from_base(this, view != nullptr ? to_base(view, point) : point);
}

NSPoint NSView::convertPoint_toView(NSPoint point, NSView* view) const {
  const NSPoint base = to_base(this, point);
  return view != nullptr ? from_base(view, base) : base;
}

NSView* NSView::hitTest(NSPoint point) {
  const NSPoint p = from_parent(this, point);
  const NSRect b = bounds();
  if (!(p.x >= 0 && p.x < b.size.width && p.y >= 0 && p.y < b.size.height)) return nullptr;
  // The subviews as the test found them, front first, each retained while the test is under
  // way: "isFlipped" is a message, and a view's answer may take views out. One taken out of this
  // view before it is tested, or while it is, is passed over (it may be gone once released).
  std::vector<NSView*>& found = hit_test_lists();
  const std::size_t start = found.size();
  const std::vector<NSView*>& subviews = use_state().subviews;
  for (auto it = subviews.rbegin(); it != subviews.rend(); ++it) {
    (*it)->retain();
    found.push_back(*it);
  }
  NSView* hit = nullptr;
  for (std::size_t i = start; i < found.size() && hit == nullptr; ++i) {
    NSView* s = found[i];
    if (s->superview() != this) continue;
    hit = s->hitTest(p);
    if (s->superview() != this) hit = nullptr;
  }
  for (std::size_t i = start; i < found.size(); ++i) found[i]->release();
  found.resize(start);
  return hit != nullptr ? hit : this;
}

void NSView::zw_display(CGContextRef context, const std::vector<NSRect>& drawn_over) {
  State& st = use_state();
  if (st.displaying) {
    DisplayLists nested;
    display_pass(context, drawn_over, nested);
    return;
  }
  st.displaying = true;
  display_pass(context, drawn_over, st.pass);
  st.displaying = false;
}

void NSView::display_pass(CGContextRef context, const std::vector<NSRect>& drawn_over, DisplayLists& pass) {
  State& st = use_state();
  // The marks become the rectangles being drawn; marks made while drawing go to the emptied list.
  std::vector<NSRect>& rects = pass.rects;
  rects.clear();
  rects.swap(st.dirty);
  for (const NSRect& r : drawn_over) add_rect(rects, intersect(r, bounds()));
  if (!rects.empty()) {
    NSRect all = rects.front();
    for (const NSRect& r : rects) {
      const double x1 = std::fmax(all.origin.x + all.size.width, r.origin.x + r.size.width);
      const double y1 = std::fmax(all.origin.y + all.size.height, r.origin.y + r.size.height);
      all.origin.x = std::fmin(all.origin.x, r.origin.x);
      all.origin.y = std::fmin(all.origin.y, r.origin.y);
      all.size = NSSize{x1 - all.origin.x, y1 - all.origin.y};
    }
    CGContextSaveGState(context);
    // The device space is the window's base space: clip to what the view and its superviews
    // show, then to the rectangles, and draw in the view's own coordinates.
    FlippedChain& chain = pass.chain;
    make_chain(this, chain);
    for (std::size_t i = 0; i < chain.size(); ++i) {
      CGContextClipToRect(context, rect_to_base(chain, i, chain[i].first->bounds()));
    }
    CGContextClipToRect(context, rect_to_base(chain, 0, all));
    const NSPoint o = to_base(chain, 0, NSPoint{0, 0});
    const NSPoint ex = to_base(chain, 0, NSPoint{1, 0});
    const NSPoint ey = to_base(chain, 0, NSPoint{0, 1});
    CGContextConcatCTM(context, CGAffineTransform{ex.x - o.x, ex.y - o.y, ey.x - o.x, ey.y - o.y, o.x, o.y});
    NSGraphicsContext* former = NSGraphicsContext::currentContext();
    NSWindow* w = window();
    NSGraphicsContext::setCurrentContext(w != nullptr ? w->graphicsContext() : NSGraphicsContext::zw_make(context));
    st.drawing = &rects;
    retain();
    static const SEL draw_rect = sel_registerName("drawRect:");
    auto imp = reinterpret_cast<DrawRectImp>(class_getMethodImplementation(isa, draw_rect));
    imp(this, draw_rect, all);
    st.drawing = nullptr;
    NSGraphicsContext::setCurrentContext(former);
    CGContextRestoreGState(context);
    release();
  }
  // The subviews as they are now: a view taken out while another draws is still released here.
  std::vector<NSView*>& subviews = pass.subviews;
  subviews.assign(st.subviews.begin(), st.subviews.end());
  for (NSView* s : subviews) s->retain();
  const bool self_flipped = !subviews.empty() && is_flipped(this);
  for (NSView* s : subviews) {
    if (s->superview() == this) {
      pass.over.clear();
      const bool s_flipped = !rects.empty() && is_flipped(s);
      for (const NSRect& r : rects) {
        pass.over.push_back(
            bounding_box(from_parent(s, r.origin, s_flipped, self_flipped),
                         from_parent(s, NSPoint{r.origin.x + r.size.width, r.origin.y + r.size.height}, s_flipped,
                                     self_flipped)));
      }
      s->zw_display(context, pass.over);
    }
    s->release();
  }
}
