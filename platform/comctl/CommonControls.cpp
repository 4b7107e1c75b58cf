/*
 * Accepts a record by its dwSize alone; dwICC is not read, so any class bits succeed.
 */
#include "platform/comctl/CommonControls.h"

#include "platform/win32/LastError.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    if (init == nullptr || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}
