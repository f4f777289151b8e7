// A pooled node: a link to the next cell and a payload that lives as long as the cell.
// The link is counted, so a producer that still holds an old view of a queue's tail cannot
// attach its chain to that cell once the cell has left the queue (see LockFreeQueue).
#pragma once

#include "zolt/conc/AtomicPtrIntPair.h"

namespace zolt
{
namespace conc
{

template <class T>
struct alignas(16) LockFreeCell
{
	AtomicPtrIntPair<LockFreeCell<T>> _next;
	T _val {};
};

}  // namespace conc
}  // namespace zolt
