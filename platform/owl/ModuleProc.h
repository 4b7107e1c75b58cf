// An entry point of a module, bound by name when the object is made and called through it:
//
//     static const owl::TModuleProc2<HTHEME, HWND, LPCWSTR> open(UxThemeModule(), "OpenThemeData");
//     HTHEME theme = open(window, u"BUTTON");
//
// Binding fails as the module classes fail: TXInvalidModule, naming the entry point and the module.
#pragma once

#include "platform/owl/Module.h"

namespace owl {

class TModuleProc {
public:
    TModuleProc(const TModule& module, LPCSTR name);

protected:
    FARPROC Proc;
};

template <typename Result, typename... Parameters> class TModuleProcOf : public TModuleProc {
public:
    using TModuleProc::TModuleProc;

    Result operator()(Parameters... parameters) const
    {
        return reinterpret_cast<Result (*)(Parameters...)>(Proc)(parameters...);
    }
};

template <typename R> using TModuleProc0 = TModuleProcOf<R>;
template <typename R, typename P1> using TModuleProc1 = TModuleProcOf<R, P1>;
template <typename R, typename P1, typename P2> using TModuleProc2 = TModuleProcOf<R, P1, P2>;
template <typename R, typename P1, typename P2, typename P3> using TModuleProc3 = TModuleProcOf<R, P1, P2, P3>;
template <typename R, typename P1, typename P2, typename P3, typename P4>
using TModuleProc4 = TModuleProcOf<R, P1, P2, P3, P4>;
template <typename R, typename P1, typename P2, typename P3, typename P4, typename P5>
using TModuleProc5 = TModuleProcOf<R, P1, P2, P3, P4, P5>;
template <typename R, typename P1, typename P2, typename P3, typename P4, typename P5, typename P6>
using TModuleProc6 = TModuleProcOf<R, P1, P2, P3, P4, P5, P6>;
template <typename R, typename P1, typename P2, typename P3, typename P4, typename P5, typename P6, typename P7>
using TModuleProc7 = TModuleProcOf<R, P1, P2, P3, P4, P5, P6, P7>;
template <typename R, typename P1, typename P2, typename P3, typename P4, typename P5, typename P6, typename P7,
          typename P8>
using TModuleProc8 = TModuleProcOf<R, P1, P2, P3, P4, P5, P6, P7, P8>;
template <typename R, typename P1, typename P2, typename P3, typename P4, typename P5, typename P6, typename P7,
          typename P8, typename P9>
using TModuleProc9 = TModuleProcOf<R, P1, P2, P3, P4, P5, P6, P7, P8, P9>;

} // namespace owl
