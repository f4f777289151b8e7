// Owning handle of a frame: on destruction or replacement it detaches the frame from its parents
// and hands it to the FrameBin instead of deleting it.
#pragma once

#include "zolt/kival/Frame.h"

namespace zolt
{
namespace kival
{

template <class T>
class AutoFramePtr
{
public:
	explicit AutoFramePtr(T* frame_ptr = nullptr) : _frame_ptr(frame_ptr) {}
	AutoFramePtr(const AutoFramePtr& other) = delete;
	AutoFramePtr& operator=(const AutoFramePtr& other) = delete;
	virtual ~AutoFramePtr() { destroy(); }

	void reset(T* frame_ptr = nullptr)
	{
		if (frame_ptr != _frame_ptr)
		{
			destroy();
			_frame_ptr = frame_ptr;
		}
	}
	T* get() const { return _frame_ptr; }
	T* operator->() const { return _frame_ptr; }
	T& operator*() const { return *_frame_ptr; }

private:
	void destroy()
	{
		if (_frame_ptr != nullptr)
		{
			_frame_ptr->remove_from_parents();
			_frame_ptr->set_destroyable();
			_frame_ptr = nullptr;
		}
	}

	T* _frame_ptr;
};

}  // namespace kival
}  // namespace zolt
