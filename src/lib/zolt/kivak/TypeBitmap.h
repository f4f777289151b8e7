// A picture sent from the GUI side to the video thread in one atom. The GUI side sets width,
// height and data (not owned) and calls signal, which copies the pixels at once into the atom;
// the video thread replaces its bitmap with them and tells the owner.
#pragma once

#include "zolt/kival/Bitmap.h"
#include "zolt/kival/PngLoader.h"
#include "zolt/kivak/TransactionMaster.h"
#include "zolt/zdbg/Log.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace zolt
{
namespace kivak
{

template <class Owner>
class TypeBitmap
{
public:
	typedef void (Owner::*Callback)();

	static constexpr size_t _head_len = 8;

	TypeBitmap(Owner& owner, Callback change_callback) : _owner_ptr(&owner), _change_callback(change_callback) {}
	TypeBitmap(const TypeBitmap&) = delete;
	TypeBitmap& operator=(const TypeBitmap&) = delete;
	virtual ~TypeBitmap() = default;

	// Pictures past the PNG loader's limits are refused (logged); nothing is recorded.
	void signal()
	{
		if (!fits(width, height))
		{
			ZOLT_LOG_ERROR("kivak TypeBitmap::signal(): a picture of %1% x %2% pixels is past the limits; not sent.", width, height);
			return;
		}
		const size_t nbr_pix = size_t(width) * size_t(height);
		std::vector<uint8_t> buf(_head_len + 4 * nbr_pix, 0);
		std::memcpy(buf.data(), &width, 4);
		std::memcpy(buf.data() + 4, &height, 4);
		if (nbr_pix > 0)
		{
			std::memcpy(buf.data() + _head_len, data, 4 * nbr_pix);
		}
		TransactionMaster::use().push(&do_signal_proc, static_cast<void*>(this), (unsigned long)buf.size(), buf.data());
	}

	// A payload shorter or longer than its head announces is refused (logged).
	static void do_signal_proc(void* target_ptr, unsigned long len, const uint8_t* payload_ptr)
	{
		TypeBitmap& prop = *static_cast<TypeBitmap*>(target_ptr);
		uint32_t w = 0;
		uint32_t h = 0;
		if (len >= _head_len)
		{
			std::memcpy(&w, payload_ptr, 4);
			std::memcpy(&h, payload_ptr + 4, 4);
		}
		if (len < _head_len || !fits(w, h) || size_t(len) != _head_len + 4 * size_t(w) * size_t(h))
		{
			ZOLT_LOG_ERROR("kivak TypeBitmap: a picture payload of %1% bytes does not match its size; ignored.", (uint64_t)len);
			return;
		}
		prop.bitmap.resize(w, h);
		if (size_t(w) * size_t(h) > 0)
		{
			std::memcpy(prop.bitmap.data(), payload_ptr + _head_len, 4 * size_t(w) * size_t(h));
		}
		(prop._owner_ptr->*prop._change_callback)();
	}

	// GUI side.
	uint32_t width = 0;
	uint32_t height = 0;
	const uint32_t* data = nullptr;

	// Video side.
	kival::Bitmap bitmap;

private:
	static bool fits(uint32_t w, uint32_t h)
	{
		return w <= kival::PngLoader::_max_side && h <= kival::PngLoader::_max_side
		    && uint64_t(w) * uint64_t(h) * 4 <= kival::PngLoader::_max_bytes;
	}

	Owner* _owner_ptr;
	Callback _change_callback;
};

}  // namespace kivak
}  // namespace zolt
