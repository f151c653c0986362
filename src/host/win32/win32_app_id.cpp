/*
 * Gives the process its explicit taskbar identity through one shell call.
 */
#include "win32_app_id.h"

#include <shobjidl.h>

namespace Win32AppId {

bool set()
{
    return SUCCEEDED(SetCurrentProcessExplicitAppUserModelID(id));
}

} // namespace Win32AppId
