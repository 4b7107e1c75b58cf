/*
 * Selects objects into the context, remembering what they replaced, and draws or measures text
 * with counts worked out by Length.
 */
#include "platform/owl/DC.h"

#include "platform/win32/WideChar.h"

namespace owl {

void TDC::Select(HGDIOBJ object, HGDIOBJ& original)
{
    HGDIOBJ previous = ::SelectObject(mHandle, object);
    // Only the first selection is remembered: with pen A and then pen B selected, Restore brings
    // back the pen from before A.
    if (original == nullptr)
        original = previous;
}

void TDC::Restore(HGDIOBJ& original)
{
    if (original != nullptr)
        ::SelectObject(mHandle, original);
    // Null again, so that the next Select remembers afresh.
    original = nullptr;
}

void TDC::RestoreObjects()
{
    if (mHandle == nullptr)
        return;
    RestoreBrush();
    RestorePen();
    RestoreFont();
    RestoreBitmap();
}

namespace {

UINT Length(LPCWSTR text, int count)
{
    if (text == nullptr)
        return 0;
    // A negative count means the text ends in a null: -1 with u"abc" gives 3.
    return static_cast<UINT>(count < 0 ? wcslen16(text) : static_cast<std::size_t>(count));
}

} // namespace

bool TDC::TextOut(int x, int y, LPCWSTR text, int count) const
{
    return ::TextOutW(mHandle, x, y, text, static_cast<int>(Length(text, count))) != 0;
}

bool TDC::ExtTextOut(int x, int y, UINT options, const TRect* rect, LPCWSTR text, int count, const INT* dx) const
{
    return ::ExtTextOutW(mHandle, x, y, options, rect, text, Length(text, count), dx) != 0;
}

SIZE TDC::GetTextExtent(LPCWSTR text, int count) const
{
    SIZE size{};
    ::GetTextExtentPoint32W(mHandle, text, static_cast<int>(Length(text, count)), &size);
    return size;
}

} // namespace owl
