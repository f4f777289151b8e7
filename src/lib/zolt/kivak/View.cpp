/*
 * Carries a layer scene from recorded GUI commands to drawing calls on the video side. run and
 * clear only record a static procedure with this view's address; the procedure attaches or empties
 * the root layer when the transaction is replayed. post_process, hooked into the run loop by the
 * constructor, sends what was recorded, while clear sends by itself and then blocks on _sync until
 * do_clear signals. Drawing enters through draw, which wraps the context and passes it to display.
 */
#include "zolt/kivak/View.h"

#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/task/RunLoopGui.h"
#include "zolt/util/Delegate.h"
#include "zolt/zdbg/Log.h"

#include <algorithm>

namespace zolt
{
namespace kivak
{

View& View::create(kival::View& view)
{
	return *new View(view);
}

void View::release(View& view)
{
	delete &view;
}

View::View(kival::View& view)
: _root_aptr(new Layer)
, _view(view)
, _observer("zolt.kivak.View")
{
	set_name("View");
	// Both bases are called Primitive; the cast picks the kival one, through which the view asks
	// for drawing.
	_view.bind(static_cast<kival::Primitive&>(*this));
	_observer._post_delegate = util::Delegate::make<View, &View::post_process>(*this);
	_observer.set_order(_observer_order);
	task::RunLoopGui::use_instance().add(_observer);
}

View::~View()
{
	// The observer goes first, so the run loop cannot call post_process on a view that is being
	// torn down.
	task::RunLoopGui::use_instance().remove(_observer);
	_view.unbind(static_cast<kival::Primitive&>(*this));
	// The root layer keeps a pointer to its parent, this view: it is detached before the view goes.
	if (_attached_flag)
	{
		// clear has to come before the root is released: do_clear still works on _root_aptr, and
		// the recorded command holds a raw pointer to this view until it has been replayed.
		clear();
	}
	_root_aptr.release();
	// Nobody may post this pass any more: the root layer goes at the next frame.
	TransactionMaster::use_instance().send();
}

void View::run()
{
	// The address is converted to kivak::Primitive* before it becomes a void*, and the procedures
	// undo the same two steps. With two bases, a direct cast from void* to View* could give a
	// wrong address.
	TransactionMaster::use().push(&do_create_proc, static_cast<kivak::Primitive*>(this), 0, nullptr);
	_attached_flag = true;
}

void View::stop()
{
	record_stop();
}

bool View::clear()
{
	TransactionMaster::use().push(&do_clear_proc, static_cast<kivak::Primitive*>(this), 0, nullptr);
	_attached_flag = false;
	TransactionMaster& master = TransactionMaster::use_instance();
	// Without a video thread nobody would replay the command and the endless wait below would
	// never return. receive runs do_clear here, so in this branch the signal comes before the
	// wait.
	if (!kival::VideoThread::use_instance().is_running())
	{
		ZOLT_LOG_INFO("kivak View::clear(): no video thread running; replaying at once.");
		master.send();
		master.receive();
	}
	else
	{
		master.send();
	}
	return _sync.wait(-1);
}

void View::post_process()
{
	TransactionMaster::use_instance().send();
}

void View::draw(kival::GraphicContextInterface& context)
{
	GraphicContext gc(context);
	display(gc);
}

void View::display(GraphicContext& gc)
{
	kival::GraphicContextInterface& kgc = gc.get();
	// Saved and restored even without a root, so the pair stays balanced and the root's
	// translation does not leak into later drawing.
	kgc.save_graphic_state();
	if (_root_aptr)
	{
		Layer& root = *_root_aptr;
		kgc.concat_translate(root.origin.x.get_cur_val(), root.origin.y.get_cur_val());
		root.display(gc);
	}
	kgc.restore_graphic_state();
}

void View::request_invalidate_all()
{
	invalidate();
}

void View::invalidate()
{
	const kiva::Size size = _view.get_bounds();
	invalidate(kiva::Rect(0, 0, size.width, size.height), kiva::Margin::_zero);
}

void View::invalidate(const kiva::Rect& rect, const kiva::Margin& margin)
{
	kiva::Rect grown = rect;
	grown += margin;
	_view.invalidate(grown);
}

void View::do_stop()
{
	if (_root_aptr)
	{
		_root_aptr->do_stop();
	}
}

bool View::is_animating()
{
	return _root_aptr && _root_aptr->is_animating();
}

void View::do_create_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
{
	View& view = *static_cast<View*>(static_cast<kivak::Primitive*>(target_ptr));
	if (view._root_aptr)
	{
		view._root_aptr->do_attach(view);
	}
}

void View::do_clear_proc(void* target_ptr, unsigned long /*len*/, const uint8_t* /*data_ptr*/)
{
	static_cast<View*>(static_cast<kivak::Primitive*>(target_ptr))->do_clear();
}

void View::do_clear()
{
	if (_root_aptr)
	{
		Layer& root = *_root_aptr;
		root.do_stop();
		root.do_clear(true);
		const std::vector<kivak::Primitive*>& parents = root.get_parents();
		// The root has this view as a parent only if a recorded run was replayed; a clear without
		// one must skip the detach.
		if (std::find(parents.begin(), parents.end(), static_cast<kivak::Primitive*>(this)) != parents.end())
		{
			root.do_detach(*this);
		}
	}
	// Signalled with or without a root, or clear would hang. It must stay the last step: once
	// woken, the GUI thread may delete this view.
	_sync.signal();
}

}  // namespace kivak
}  // namespace zolt
