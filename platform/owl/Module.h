// The OWL module object: one per loaded image that OWL code works with, for the image's
// instance handle, under which its resources are found and its entry points bound.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

namespace owl {

class TModule {
public:
    // For an image that is already loaded; the object neither loads nor frees it. The name is
    // only for showing, and may be null.
    TModule(LPCWSTR name, HINSTANCE instance);
    // By library name: with `shouldLoad` the object loads the library (LoadLibraryW) and frees
    // it when it goes; without, it takes the handle of a library that is loaded already. A
    // library that cannot be had throws TXInvalidModule when `mustLoad`, else leaves a module
    // without a handle. With `addToList` the module can be found with FindModule while it lives.
    TModule(LPCWSTR name, bool shouldLoad, bool mustLoad = true, bool addToList = true);
    virtual ~TModule();
    TModule(const TModule&) = delete;
    TModule& operator=(const TModule&) = delete;

    HINSTANCE GetHandle() const noexcept { return mInstance; }
    operator HINSTANCE() const noexcept { return mInstance; }
    // Empty without a name.
    LPCWSTR GetName() const noexcept { return mName.c_str(); }
    // Null when the module has no handle or no such export.
    FARPROC GetProcAddress(LPCSTR name) const noexcept;

    // A listed module of that handle, or null.
    static TModule* FindModule(HINSTANCE instance) noexcept;

private:
    std::u16string mName;
    HINSTANCE mInstance;
    bool mOwnsInstance = false;
    bool mListed = false;
};

} // namespace owl
