/*
 * Turns three stock icon ids into the matching standard icons and, when SHGSI_ICON is set, loads
 * one at the system's small or large size.
 */
#include "platform/comctl/StockIcons.h"

#include "platform/gdi/Icons.h"

#include <algorithm>
#include <iterator>

namespace {

LPCWSTR StandardIconOf(SHSTOCKICONID id)
{
    switch (id) {
    case SIID_WARNING: return IDI_WARNING;
    case SIID_INFO: return IDI_INFORMATION;
    case SIID_ERROR: return IDI_ERROR;
    }
    return nullptr;
}

} // namespace

HRESULT SHGetStockIconInfo(SHSTOCKICONID id, UINT flags, SHSTOCKICONINFO* info)
{
    LPCWSTR standard = StandardIconOf(id);
    // The refusals come before the first write to the record.
    if (info == nullptr || info->cbSize != sizeof(SHSTOCKICONINFO) || standard == nullptr)
        return E_INVALIDARG;
    info->hIcon = nullptr;
    info->iSysImageIndex = -1;
    info->iIcon = static_cast<int>(id);
    std::fill(std::begin(info->szPath), std::end(info->szPath), u'\0');
    // Without SHGSI_ICON the call succeeds with a null hIcon; after a failed load the other fields
    // stay filled in.
    if (flags & SHGSI_ICON) {
        const int size = (flags & SHGSI_SMALLICON) ? SmallIconSize() : LargeIconSize();
        info->hIcon = static_cast<HICON>(LoadImageW(nullptr, standard, IMAGE_ICON, size, size, 0));
        if (info->hIcon == nullptr)
            return E_FAIL;
    }
    return S_OK;
}
