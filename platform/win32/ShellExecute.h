// Opening documents and addresses through the shell. Nothing is started on this machine: each
// request is kept, so that a test or scenario sees what the user would have had opened.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

inline constexpr int SE_ERR_FNF = 2;

// Answers a value above 32 when the request was taken; SE_ERR_FNF, keeping nothing, for a null
// or empty file. A null verb is the default verb.
HINSTANCE ShellExecuteW(HWND window, LPCWSTR verb, LPCWSTR file, LPCWSTR parameters, LPCWSTR directory,
                        INT showCommand);

namespace PlatformShell {

struct ExecuteRequest {
    HWND window;
    std::u16string verb; // empty for the default verb
    std::u16string file;
    std::u16string parameters;
    std::u16string directory;
    int showCommand;
};

// The requests taken since the last clearing, oldest first.
std::vector<ExecuteRequest> ExecuteRequests();
void ClearExecuteRequests();

} // namespace PlatformShell
