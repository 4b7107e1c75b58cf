/*
 * Stores font descriptions as GDI objects and answers questions about the font selected into a
 * device context. Creating a font only records its description; no face is opened for it here.
 * GetTextMetricsW needs the realised font, which it gets through TextRun::FontOf, and turns its
 * device pixels into logical units. GetTextFaceW reads the stored description alone.
 */
#include "platform/gdi/Fonts.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/TextRun.h"
#include "platform/win32/LastError.h"

using namespace GdiInternals;

HFONT CreateFontIndirectW(const LOGFONTW* font)
{
    if (font == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    ObjectRecord record;
    // Works on a copy, so the caller's structure stays untouched when the name is cut.
    FontRecord data{*font};
    data.logFont.lfFaceName[LF_FACESIZE - 1] = 0; // a name without its end stays within the field
    record.data = data;
    return reinterpret_cast<HFONT>(AddObject(OBJ_FONT, std::move(record)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR faceName)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWidth = width;
    font.lfEscapement = escapement;
    font.lfOrientation = orientation;
    font.lfWeight = weight;
    font.lfItalic = static_cast<BYTE>(italic);
    font.lfUnderline = static_cast<BYTE>(underline);
    font.lfStrikeOut = static_cast<BYTE>(strikeOut);
    font.lfCharSet = static_cast<BYTE>(charSet);
    font.lfOutPrecision = static_cast<BYTE>(outPrecision);
    font.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    font.lfQuality = static_cast<BYTE>(quality);
    font.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // At most LF_FACESIZE - 1 characters go over, and the zeroed structure supplies the
    // terminator. A null name leaves the field empty.
    for (int i = 0; faceName != nullptr && faceName[i] != 0 && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = faceName[i];
    return CreateFontIndirectW(&font);
}

BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics)
{
    if (metrics == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    // An unknown context also ends up as a null font, so the one test below guards both pointers.
    auto font = context == nullptr ? nullptr : TextRun::FontOf(dc);
    if (font == nullptr)
        return FALSE;
    const FontRecord* record = FindFont(context->state.font);
    // Without a font record the style fields read as zero. The temporary in the conditional makes
    // its result a copy, which the reference keeps alive until the function returns.
    const LOGFONTW& description = record != nullptr ? record->logFont : LOGFONTW{};
    const FontEngine::Metrics& m = font->Measures();
    const DcState& state = context->state;
    *metrics = TEXTMETRICW{};
    metrics->tmHeight = UnscaleY(state, m.height);
    metrics->tmAscent = UnscaleY(state, m.ascent);
    metrics->tmDescent = UnscaleY(state, m.descent);
    // What the cell has beyond the em: 19 pixels high with an em of 16 gives 3, before scaling.
    metrics->tmInternalLeading = UnscaleY(state, m.height - m.emHeight);
    metrics->tmExternalLeading = UnscaleY(state, m.externalLeading);
    metrics->tmAveCharWidth = UnscaleX(state, m.aveCharWidth);
    metrics->tmMaxCharWidth = UnscaleX(state, m.maxCharWidth);
    // Tells the weight of the face in use, not the one requested: Realise takes the bold face from
    // FW_SEMIBOLD up, so a request for 600 reports 700 and one for 500 reports 400.
    metrics->tmWeight = font->Bold() ? FW_BOLD : FW_NORMAL;
    metrics->tmDigitizedAspectX = 96;
    metrics->tmDigitizedAspectY = 96;
    metrics->tmFirstChar = 0x20;
    metrics->tmLastChar = 0xFFFC;
    metrics->tmDefaultChar = 0x1F;
    metrics->tmBreakChar = 0x20;
    metrics->tmItalic = description.lfItalic != 0 ? 1 : 0;
    metrics->tmUnderlined = description.lfUnderline != 0 ? 1 : 0;
    metrics->tmStruckOut = description.lfStrikeOut != 0 ? 1 : 0;
    metrics->tmPitchAndFamily = 0x26; // variable pitch, vector, TrueType, Swiss
    metrics->tmCharSet = description.lfCharSet;
    return TRUE;
}

int GetTextFaceW(HDC dc, int size, LPWSTR name)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return 0;
    const FontRecord* record = FindFont(context->state.font);
    const WCHAR* face = record != nullptr ? record->logFont.lfFaceName : u"System";
    int length = 0;
    while (length < LF_FACESIZE - 1 && face[length] != 0)
        ++length;
    // Asked for the length only, it counts the terminator and ignores `size`: "System" answers 7.
    // This has to come before the size check, or a null name with size 0 would fail.
    if (name == nullptr)
        return length + 1;
    if (size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Leaves room for the terminator, which the answer does not count: "System" into a size of 4
    // gives "Sys" and answers 3.
    const int copied = std::min(length, size - 1);
    for (int i = 0; i < copied; ++i)
        name[i] = face[i];
    name[copied] = 0;
    return copied;
}
