// The OWL module object: one per loaded image that OWL code works with, for the image's
// instance handle, under which its resources are found.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

namespace owl {

class TModule {
public:
    // For an image that is already loaded; the object neither loads nor frees it. The name is
    // only for showing, and may be null.
    TModule(LPCWSTR name, HINSTANCE instance);
    virtual ~TModule() = default;
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    HINSTANCE GetHandle() const noexcept { return mInstance; }
    operator HINSTANCE() const noexcept { return mInstance; }
    // Empty without a name.
    LPCWSTR GetName() const noexcept { return mName.c_str(); }

private:
    std::u16string mName;
    HINSTANCE mInstance;
};

} // namespace owl
