/*
 * Builds a window's frame tree and layer tree side by side, so that each plane is the same
 * numbered slot in both. The constructor makes the GUI view and init() hangs the rest below it. On
 * a layout change the plane frames are resized before the event goes down the bundle tree, so
 * handlers find the new bounds.
 */
#include "zolt/kiva/widget/BundleView.h"

#include "zolt/kival/VideoThread.h"
#include "zolt/kival/View.h"
#include "zolt/kivak/View.h"
#include "zolt/util/Delegate.h"

namespace zolt
{
namespace kiva
{

const char* const BundleView::_plane_name_0_arr [Plane_NBR_ELT] =
{
	"View::plane_workspace", "View::plane_dialog", "View::plane_popup", "View::plane_overlay"
};

BundleView::BundleView(kival::Window& window)
: Bundle("view")
, _window(window)
{
	_view_ptr = new kival::View(window);
	_owns_view_flag = true;
	init();
}

BundleView::~BundleView()
{
	for (unsigned long plane = 0; plane < Plane_NBR_ELT; ++plane)
	{
		_plane_frame_arr [plane].reset();
		// release() leaves the pointer null, so the member destructors, which run after the layer
		// view is gone, find nothing left to record.
		_plane_layer_arr [plane].release();
	}
	// Released here, while the layer view still sends what is recorded.
	_tool_tip.release();
	if (_view_ptr != nullptr)
	{
		kival::VideoThread::use_instance().deactivate(*_view_ptr);
	}
	if (_layer_view_ptr != nullptr)
	{
		// Goes before the GUI view, from which it was created.
		kivak::View::release(*_layer_view_ptr);
		_layer_view_ptr = nullptr;
	}
	if (_view_ptr != nullptr && _owns_view_flag)
	{
		delete _view_ptr;
		_view_ptr = nullptr;
	}
}

void BundleView::init()
{
	_layer_view_ptr = &kivak::View::create(*_view_ptr);
	kival::Frame& root_frame = _view_ptr->use_root_frame();
	kivak::Layer& root_layer = _layer_view_ptr->use_root();
	set_embeddable(root_frame);
	set_embeddable(static_cast<kivak::Primitive&>(root_layer));
	set_nbr_slot(Plane_NBR_ELT);
	// Ascending order stacks the planes: insert_top() puts each frame above the one before, so
	// Plane_OVERLAY, index 3, ends on top.
	for (unsigned long plane = 0; plane < Plane_NBR_ELT; ++plane)
	{
		const char* const name_0 = _plane_name_0_arr [plane];
		_plane_frame_arr [plane].reset(new kival::Frame(name_0));
		kival::Frame& frame = *_plane_frame_arr [plane];
		root_frame.insert_top(frame);
		frame.set_bounds(root_frame.get_bounds());
		set_slot(plane, frame);

		_plane_layer_arr [plane] = new kivak::Layer;
		kivak::Layer& layer = *_plane_layer_arr [plane];
		layer.set_name(name_0);
		root_layer.push_back(layer);
		set_slot(plane, static_cast<kivak::PrimitiveContainer&>(layer));
	}
	_tool_tip = new PrimToolTip;
	_plane_layer_arr [Plane_OVERLAY]->push_back(*_tool_tip);
	root_frame.mark(_root_mark);
	// Bound last because view_layout_changed() dereferences every plane frame, and these exist
	// only after the loop.
	_view_ptr->_layout_delegate = util::Delegate::make<BundleView, &BundleView::view_layout_changed>(*this);
}

void BundleView::run()
{
	_layer_view_ptr->run();
}

bool BundleView::stop()
{
	return _layer_view_ptr->clear();
}

void BundleView::view_layout_changed()
{
	const kiva::Size bounds = _view_ptr->use_root_frame().get_bounds();
	for (auto& frame_aptr : _plane_frame_arr)
	{
		frame_aptr->set_bounds(bounds);
	}
	EventBundleView event(EventBundleView::Type_LAYOUT_CHANGED);
	process_event(event);
}

}  // namespace kiva
}  // namespace zolt
