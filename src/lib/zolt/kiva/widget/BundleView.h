// The root bundle of one window: it makes the window's GUI view and the layer-kit view drawn into
// it, and divides both into four planes from bottom to top: workspace, dialog, pop-up and
// overlay. The tool tip lives in the overlay plane. Main thread only.
#pragma once

#include "zolt/kiva/widget/Bundle.h"
#include "zolt/kiva/widget/PrimToolTip.h"
#include "zolt/kival/AutoFramePtr.h"
#include "zolt/kivak/AutoPrimPtr.h"
#include "zolt/kivak/Layer.h"

#include <array>

namespace zolt
{
namespace kival
{
class View;
class Window;
}
namespace kivak
{
class View;
}

namespace kiva
{

class BundleView : public Bundle
{
public:
	enum Plane : unsigned long
	{
		Plane_WORKSPACE = 0,
		Plane_DIALOG,
		Plane_POPUP,
		Plane_OVERLAY,

		Plane_NBR_ELT
	};

	static const char* const _plane_name_0_arr [Plane_NBR_ELT];
	static constexpr unsigned int _root_mark = ('r' << 24) | ('o' << 16) | ('o' << 8) | 't';

	explicit BundleView(kival::Window& window);
	~BundleView() override;

	// Starts the layer view: the scene attaches at the video thread's next replay.
	void run();
	// Clears the layer view and returns once the video thread applied it; with no video thread
	// running the clear is applied at once. The wait's result: true when it timed out, which a
	// wait without time-out never does.
	bool stop();
	// The GUI view gave its root frame new bounds.
	void view_layout_changed();

	kival::Window& use_window() { return _window; }
	kival::View& use_view() { return *_view_ptr; }
	kivak::View& use_layer_view() { return *_layer_view_ptr; }
	PrimToolTip& use_tool_tip() { return *_tool_tip; }

private:
	void init();

	kival::Window& _window;
	bool _owns_view_flag = false;
	kival::View* _view_ptr = nullptr;
	kivak::View* _layer_view_ptr = nullptr;
	std::array<kival::AutoFramePtr<kival::Frame>, Plane_NBR_ELT> _plane_frame_arr;
	std::array<kivak::AutoPrimPtr<kivak::Layer>, Plane_NBR_ELT> _plane_layer_arr;
	kivak::AutoPrimPtr<PrimToolTip> _tool_tip;
};

}  // namespace kiva
}  // namespace zolt
