// Host objects answer the interface slots that nothing calls yet with E_NOTIMPL.
#pragma once

#include "platform/win32/HResult.h"

#define KYMOREX_RESERVED_SLOT(n)                                                                                       \
    HRESULT STDMETHODCALLTYPE Reserved##n() override                                                                   \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
