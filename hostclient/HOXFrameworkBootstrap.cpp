#include "hostclient/HOXFrameworkBootstrap.h"

#include "base/XHResult.h"
#include "base/XVYR.h"
#include "host/api/HostIds.h"
#include "hostclient/RunOnce.h"
#include "platform/com/ClassTable.h"
#include "platform/win32/Library.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Process.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using DllGetClassObjectFunction = HRESULT (*)(REFCLSID clsid, REFIID iid, void** object);

constexpr DWORD kPathUnits = 260;
constexpr std::size_t kMessageUnits = 512;
constexpr char16_t kLibraryFileName[] = u"Hox.dll";

// What the fallback set up; undone at exit (the module's unloading or the process's end), the
// registration before the library whose code it runs, OLE last. Each step registers its undoing
// when it is taken, so that it runs before the module's objects made earlier (the engine among
// them) are destroyed: the framework releases the class objects it kept when its library goes,
// and they must still be there. The destructor only catches what no exit handler took.
struct Bootstrap {
    INIT_ONCE oleOnce = INIT_ONCE_STATIC_INIT;
    INIT_ONCE loadOnce = INIT_ONCE_STATIC_INIT;
    bool oleInitialised = false;
    HMODULE library = nullptr;
    DWORD cookie = 0;

    constexpr Bootstrap() = default;
    ~Bootstrap()
    {
        ReleaseLibrary();
        ReleaseOle();
    }

    void ReleaseLibrary() noexcept
    {
        if (cookie != 0)
            CoRevokeClassObject(cookie);
        cookie = 0;
        if (library != nullptr)
            FreeLibrary(library);
        library = nullptr;
    }

    void ReleaseOle() noexcept
    {
        if (oleInitialised)
            OleUninitialize();
        oleInitialised = false;
    }
};

constinit Bootstrap gBootstrap;

void ReleaseLibraryAtExit()
{
    gBootstrap.ReleaseLibrary();
}

void ReleaseOleAtExit()
{
    gBootstrap.ReleaseOle();
}

bool IsSeparator(char16_t unit)
{
    return unit == u'\\' || unit == u'/';
}

std::u16string ExecutablePath()
{
    // A path longer than the classic buffer is read whole rather than cut off.
    std::vector<WCHAR> buffer(kPathUnits);
    for (;;) {
        DWORD units = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (units < buffer.size() || buffer.size() >= 0x8000)
            return std::u16string(buffer.data(), std::min<std::size_t>(units, buffer.size() - 1));
        buffer.resize(buffer.size() * 2);
    }
}

void ReportLoadFailure(const std::u16string& path)
{
    std::u16string text = u"Kymo failed to load " + path;
    text.resize(std::min(text.size(), kMessageUnits - 1));
    MessageBoxExW(nullptr, text.c_str(), u"Kymo load failed", MB_OK, 0);
}

} // namespace

std::u16string HOXFrameworkLibraryPath(std::u16string_view executablePath)
{
    std::size_t folderEnd = executablePath.size();
    while (folderEnd > 0 && !IsSeparator(executablePath[folderEnd - 1]) && executablePath[folderEnd - 1] != u':')
        --folderEnd;
    std::u16string_view folder = executablePath.substr(0, folderEnd);

    // The root (a drive, leading separators) stays; "." parts go, ".." takes the part before it.
    std::size_t rootEnd = folder.size() >= 2 && folder[1] == u':' ? 2 : 0;
    while (rootEnd < folder.size() && IsSeparator(folder[rootEnd]))
        ++rootEnd;
    const bool rooted = rootEnd > 0;
    // Parts are joined with the path's own separator: '/' in a native path, '\\' otherwise.
    const bool native =
        folder.find(u'/') != std::u16string_view::npos && folder.find(u'\\') == std::u16string_view::npos;
    const char16_t separator = native ? u'/' : u'\\';
    std::vector<std::u16string_view> parts;
    for (std::size_t at = rootEnd; at < folder.size();) {
        std::size_t end = at;
        while (end < folder.size() && !IsSeparator(folder[end]))
            ++end;
        std::u16string_view part = folder.substr(at, end - at);
        if (part == u"..") {
            if (!parts.empty() && parts.back() != u"..")
                parts.pop_back();
            else if (!rooted)
                parts.push_back(part);
        } else if (!part.empty() && part != u".") {
            parts.push_back(part);
        }
        at = end + 1;
    }

    std::u16string path(folder.substr(0, rootEnd));
    for (std::u16string_view part : parts) {
        path += part;
        path += separator;
    }
    return path + kLibraryFileName;
}

bool LoadHOXFrameworkLibrary()
{
    return LoadHOXFrameworkLibraryFrom(HOXFrameworkLibraryPath(ExecutablePath()).c_str());
}

bool LoadHOXFrameworkLibraryFrom(const WCHAR* path)
{
    if (gBootstrap.library != nullptr) {
        FreeLibrary(gBootstrap.library);
        gBootstrap.library = nullptr;
    }
    gBootstrap.library = LoadLibraryW(path);
    auto getClassObject = gBootstrap.library == nullptr
                              ? nullptr
                              : GetProcAddressAs<DllGetClassObjectFunction>(gBootstrap.library, "DllGetClassObject");
    if (getClassObject == nullptr) {
        ReportLoadFailure(path == nullptr ? std::u16string() : std::u16string(path));
        ExitProcess(static_cast<UINT>(-1));
        return false;
    }

    IUnknown* framework = nullptr;
    HRESULT hr = getClassObject(CLSID_HOXFrameWork, IID_IUnknown, reinterpret_cast<void**>(&framework));
    if (FAILED(hr) || framework == nullptr)
        throw XHResult(FAILED(hr) ? hr : E_POINTER);
    DWORD cookie = 0;
    hr = CoRegisterClassObject(CLSID_HOXFrameWork, framework, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // The registration holds its own reference.
    framework->Release();
    if (FAILED(hr))
        throw XHResult(hr);
    gBootstrap.cookie = cookie;
    return true;
}

void EnsureHOXFramework()
{
    IUnknown* probe = nullptr;
    if (SUCCEEDED(CoGetClassObject(CLSID_HOXFrameWork, CLSCTX_ALL, nullptr, IID_IUnknown,
                                   reinterpret_cast<void**>(&probe)))) {
        probe->Release();
        return;
    }
    RunOnce(gBootstrap.oleOnce, [] {
        // S_FALSE: OLE was already initialised on this thread; that call still wants its own
        // OleUninitialize.
        HRESULT hr = OleInitialize(nullptr);
        if (FAILED(hr))
            throw XVYR(hr);
        gBootstrap.oleInitialised = true;
        std::atexit(ReleaseOleAtExit);
        return true;
    });
    RunOnce(gBootstrap.loadOnce, [] {
        if (!LoadHOXFrameworkLibrary())
            return false;
        std::atexit(ReleaseLibraryAtExit);
        return true;
    });
}

namespace FrameworkAccessTesting {

void ResetBootstrap()
{
    gBootstrap.ReleaseLibrary();
    gBootstrap.ReleaseOle();
    gBootstrap.oleOnce = INIT_ONCE_STATIC_INIT;
    gBootstrap.loadOnce = INIT_ONCE_STATIC_INIT;
}

} // namespace FrameworkAccessTesting
