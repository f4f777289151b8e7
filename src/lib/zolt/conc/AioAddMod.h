// Atomic integer operation x -> (x + addend) mod modulus, applied to a shared value with a
// compare-and-swap loop (AtomicIntOp).
#pragma once

namespace zolt
{
namespace conc
{

template <class T>
class AioAddMod
{
public:
	AioAddMod(T addend, T modulus)
	: _addend(addend)
	, _modulus(modulus)
	{
	}
	virtual ~AioAddMod() {}

	T operator()(T x) const
	{
		return (x + _addend) % _modulus;
	}

private:
	T _addend;
	T _modulus;
};

}  // namespace conc
}  // namespace zolt
