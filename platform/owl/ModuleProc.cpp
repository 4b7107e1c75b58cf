/*
 * Looks the entry point up once, on construction, and throws TXInvalidModule when the lookup gives
 * null, so a finished object holds a pointer that can be called.
 */
#include "platform/owl/ModuleProc.h"

#include "platform/owl/InvalidModule.h"
#include "platform/win32/WideChar.h"

#include <string>

namespace owl {

TModuleProc::TModuleProc(const TModule& module, LPCSTR name) : Proc(module.GetProcAddress(name))
{
    if (Proc == nullptr) {
        throw TXInvalidModule("The entry point \"" + std::string(name ? name : "") + "\" is not in the library \"" +
                              Utf16ToUtf8(module.GetName()) + "\"; another version of the library is needed.");
    }
}

} // namespace owl
