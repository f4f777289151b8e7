// A copyable callback bound to an object and one of its member functions, with no parameter or
// with one reference parameter. The receiver must outlive every delegate that can still be
// signalled. Nothing checks that a sender passes the parameter type the delegate was bound for.
#pragma once

#include <cstdint>
#include <typeinfo>

namespace zolt
{
namespace util
{

class Delegate
{
public:
	typedef void (*Proc)(void* receiver_ptr, void* param_ptr);

	Delegate() = default;
	Delegate(void* receiver_ptr, const std::type_info* param_type_ptr, Proc proc)
	: _receiver_ptr(receiver_ptr), _param_type_ptr(param_type_ptr), _proc(proc)
	{
	}
	Delegate(const Delegate& other) = default;
	Delegate& operator=(const Delegate& other) = default;
	virtual ~Delegate() {}

	template <class C, class P, void (C::*M)(P&)>
	static void method_receiver_param_ref(void* receiver_ptr, void* param_ptr)
	{
		(static_cast<C*>(receiver_ptr)->*M)(*static_cast<P*>(param_ptr));
	}

	template <class C, void (C::*M)()>
	static void method_receiver_void(void* receiver_ptr, void* /*param_ptr*/)
	{
		(static_cast<C*>(receiver_ptr)->*M)();
	}

	// Binding helpers for the two forms above.
	template <class C, class P, void (C::*M)(P&)>
	static Delegate make(C& receiver)
	{
		return Delegate(&receiver, &typeid(P), &method_receiver_param_ref<C, P, M>);
	}
	template <class C, void (C::*M)()>
	static Delegate make(C& receiver)
	{
		return Delegate(&receiver, nullptr, &method_receiver_void<C, M>);
	}

	void signal() const
	{
		if (_proc != nullptr)
		{
			_proc(_receiver_ptr, nullptr);
		}
	}

	// For senders with a parameter.
	template <class P>
	void signal(P& param) const
	{
		if (_proc != nullptr)
		{
			_proc(_receiver_ptr, &param);
		}
	}

	bool is_set() const { return _proc != nullptr; }

	void reset()
	{
		_receiver_ptr = nullptr;
		_param_type_ptr = nullptr;
		_proc = nullptr;
	}

	void* get_receiver_ptr() const { return _receiver_ptr; }
	const std::type_info* get_param_type_ptr() const { return _param_type_ptr; }
	Proc get_proc() const { return _proc; }

	// By receiver address, then trampoline address; the parameter type takes no part.
	bool operator<(const Delegate& other) const
	{
		const uintptr_t r = reinterpret_cast<uintptr_t>(_receiver_ptr);
		const uintptr_t ro = reinterpret_cast<uintptr_t>(other._receiver_ptr);
		if (r != ro)
		{
			return r < ro;
		}
		return reinterpret_cast<uintptr_t>(_proc) < reinterpret_cast<uintptr_t>(other._proc);
	}

private:
	void* _receiver_ptr = nullptr;
	const std::type_info* _param_type_ptr = nullptr;
	Proc _proc = nullptr;
};

}  // namespace util
}  // namespace zolt
