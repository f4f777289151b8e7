// The bridge from a scene of layer-kit primitives to one kival view. It owns the scene's root
// layer, draws it when the view's back end asks (video thread), turns the scene's invalidations
// into the view's, and sends the GUI thread's recorded changes after every pass of the GUI run
// loop, so that changes made while handling one batch of events show together in the next frame.
//
// GUI thread: create, run, stop, clear, release. Video thread: draw, display, the invalidations.
// An owner calls clear before release; release clears a scene still attached itself.
#pragma once

#include "zolt/kival/Primitive.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Layer.h"
#include "zolt/sys/carbon/ThreadSync.h"
#include "zolt/task/Observer.h"

namespace zolt
{
namespace kival
{
class View;
}

namespace kivak
{

class View : public kivak::Primitive, public kival::Primitive
{
public:
	static constexpr float _observer_order = 1000;

	static View& create(kival::View& view);
	static void release(View& view);

	explicit View(kival::View& view);
	~View() override;

	// GUI side.
	void run();
	void stop() override;
	// Sends at once and returns when the video thread has emptied and detached the root layer.
	// With no video thread running, the scene is replayed here (logged). The wait's result
	// (true on a time-out, which a wait without limit never has).
	bool clear();
	void post_process();

	Layer& use_root() { return *_root_aptr; }

	// Video side.
	void draw(kival::GraphicContextInterface& context) override;
	void request_invalidate_all() override;
	void display(GraphicContext& gc) override;
	void invalidate(const kiva::Rect& rect, const kiva::Margin& margin) override;
	void do_stop() override;
	bool is_animating() override;
	virtual void invalidate();
	virtual void bounding_box_changed() {}
	virtual void do_propagate_child_bounding_box_changed() {}

	static void do_create_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);
	static void do_clear_proc(void* target_ptr, unsigned long len, const uint8_t* data_ptr);

private:
	void do_clear();

	AutoPrimPtr<Layer> _root_aptr;
	kival::View& _view;
	task::Observer _observer;
	sys::ThreadSync _sync;
	// GUI side: run recorded and no clear since.
	bool _attached_flag = false;
};

}  // namespace kivak
}  // namespace zolt
