#include "platform/win32/BuiltInControls.h"

#include "platform/win32/WindowClass.h"

#include <array>

namespace BuiltInControls {

std::span<const ClassInfo> Classes()
{
    static constexpr std::array<ClassInfo, 3> classes = {{
        {WC_STATICW, StaticProcedure, kStaticExtra},
        {WC_BUTTONW, ButtonProcedure, kButtonExtra},
        {PROGRESS_CLASSW, ProgressProcedure, kProgressExtra},
    }};
    return classes;
}

} // namespace BuiltInControls
