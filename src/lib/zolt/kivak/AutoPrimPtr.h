// The GUI side's hold on a primitive. Letting go never deletes it here: the holder records a
// stop, the removal from its parents and the release, and the video thread deletes it when the
// atoms are replayed. Stopping first means no running animation (a looping caret or glow, say)
// keeps a released primitive in its containers, drawn.
#pragma once

#include "zolt/kivak/Primitive.h"

namespace zolt
{
namespace kivak
{

template <class T>
class AutoPrimPtr
{
public:
	AutoPrimPtr() = default;
	explicit AutoPrimPtr(T* prim_ptr) : _prim_ptr(prim_ptr) {}
	AutoPrimPtr(const AutoPrimPtr&) = delete;
	AutoPrimPtr& operator=(const AutoPrimPtr&) = delete;
	virtual ~AutoPrimPtr() { release(); }

	// Releases what was held unless it is the same primitive.
	AutoPrimPtr& operator=(T* prim_ptr)
	{
		if (prim_ptr != _prim_ptr)
		{
			release();
			_prim_ptr = prim_ptr;
		}
		return *this;
	}

	T* get() const { return _prim_ptr; }
	T* operator->() const { return _prim_ptr; }
	T& operator*() const { return *_prim_ptr; }
	explicit operator bool() const { return _prim_ptr != nullptr; }

	void release()
	{
		if (_prim_ptr == nullptr)
		{
			return;
		}
		Primitive& prim = *_prim_ptr;
		prim.record_stop();
		prim.remove_from_parents();
		_prim_ptr->set_destroyable();
		_prim_ptr = nullptr;
	}

private:
	T* _prim_ptr = nullptr;
};

}  // namespace kivak
}  // namespace zolt
