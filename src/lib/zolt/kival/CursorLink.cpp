/*
 * Forwards the request to the Application singleton, then marks itself obscured.
 */
#include "zolt/kival/CursorLink.h"

#include "zolt/kival/Application.h"

namespace zolt
{
namespace kival
{

void CursorLink::obscure()
{
	Application::use_instance().obscure_cursor(this);
	obscured = true;
}

}  // namespace kival
}  // namespace zolt
