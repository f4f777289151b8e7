#include "zolt/kival/CursorLink.h"

namespace zolt
{
namespace kival
{

void CursorLink::obscure()
{
	obscured = true;
}

}  // namespace kival
}  // namespace zolt
