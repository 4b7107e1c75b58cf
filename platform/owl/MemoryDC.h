// OWL's memory context, compatible with another context (or the screen) and freed when it goes;
// a bitmap selected into it is deselected first.
#pragma once

#include "platform/owl/DC.h"

namespace owl {

class TMemoryDC : public TDC {
public:
    TMemoryDC() : TDC(::CreateCompatibleDC(nullptr)) {}
    explicit TMemoryDC(const TDC& compatible) : TDC(::CreateCompatibleDC(compatible)) {}
    ~TMemoryDC() override
    {
        RestoreObjects();
        ::DeleteDC(GetHandle());
    }
};

} // namespace owl
