/*
 * Converts VARIANT values between types and manages what they own. A conversion to a different
 * type usually runs in two steps through Number: ReadNumber or ParseText loads the source, then
 * StoreNumber writes it out with Fit checking the integer ranges, so no pair of types needs code
 * of its own. Text output goes through NumberText instead. The result is built in a local VARIANT
 * and moved to the target last, which keeps the target unchanged on failure and lets source and
 * target be the same object.
 */
#include "platform/com/Variant.h"

#include "platform/win32/WideChar.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// VT_BOOL is not counted as an integer, so VariantChangeTypeEx tests for it separately.
bool IsInteger(VARTYPE type)
{
    switch (type) {
    case VT_I1:
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_INT:
    case VT_UI1:
    case VT_UI2:
    case VT_UI4:
    case VT_UI8:
    case VT_UINT:
        return true;
    default:
        return false;
    }
}

bool IsReal(VARTYPE type) { return type == VT_R4 || type == VT_R8 || type == VT_DATE; }

// A value on its way from one type to another: integers stay exact, reals stay reals.
struct Number {
    // kind tells which of s, u and r holds the value; the other two stay 0. Two integer members
    // are needed because no single 64-bit type covers both -1 and 18446744073709551615.
    enum Kind { kSigned, kUnsigned, kReal } kind = kSigned;
    long long s = 0;
    unsigned long long u = 0;
    double r = 0;
};

// A tag without a case comes out as signed 0, so the caller must filter the source type first, as
// VariantChangeTypeEx does.
Number ReadNumber(const VARIANT& v)
{
    Number n;
    switch (v.vt) {
    case VT_EMPTY: n.s = 0; break;
    case VT_I1: n.s = v.cVal; break;
    case VT_I2: n.s = v.iVal; break;
    case VT_I4: n.s = v.lVal; break;
    case VT_INT: n.s = v.intVal; break;
    case VT_I8: n.s = v.llVal; break;
    case VT_BOOL: n.s = v.boolVal ? -1 : 0; break;
    case VT_ERROR: n.s = v.scode; break;
    case VT_UI1: n.kind = Number::kUnsigned; n.u = v.bVal; break;
    case VT_UI2: n.kind = Number::kUnsigned; n.u = v.uiVal; break;
    case VT_UI4: n.kind = Number::kUnsigned; n.u = v.ulVal; break;
    case VT_UINT: n.kind = Number::kUnsigned; n.u = v.uintVal; break;
    case VT_UI8: n.kind = Number::kUnsigned; n.u = v.ullVal; break;
    case VT_R4: n.kind = Number::kReal; n.r = v.fltVal; break;
    case VT_R8: n.kind = Number::kReal; n.r = v.dblVal; break;
    case VT_DATE: n.kind = Number::kReal; n.r = v.date; break;
    default: break;
    }
    return n;
}

// Reads a number or a truth word from text; false when the text is neither.
bool ParseText(BSTR text, Number& n)
{
    std::u16string_view view(text ? text : u"", SysStringLen(text));
    std::size_t first = 0;
    while (first < view.size() && iswspace16(view[first]))
        ++first;
    std::size_t last = view.size();
    while (last > first && iswspace16(view[last - 1]))
        --last;
    std::u16string word(view.substr(first, last - first));
    if (word.empty())
        return false;
    // The truth words give the same -1 and 0 that ReadNumber gives for a VT_BOOL.
    if (wcsicmp16(word.c_str(), u"true") == 0) {
        n.s = -1;
        return true;
    }
    if (wcsicmp16(word.c_str(), u"false") == 0) {
        n.s = 0;
        return true;
    }
    std::string ascii;
    // The C parsers take char text. Without the check the cast would drop the high byte, and
    // U+0131 would pass for the digit '1' (0x31).
    for (char16_t unit : word) {
        if (unit >= 0x80)
            return false;
        ascii.push_back(static_cast<char>(unit));
    }
    char* end = nullptr;
    // strtoll sets errno on overflow but does not reset it on success, so an old error would look
    // like a new one.
    errno = 0;
    long long whole = std::strtoll(ascii.c_str(), &end, 10);
    // Whole numbers stay exact and the rest go to strtod: "12.5" stops strtoll at the point and is
    // read as a real, "9223372036854775808" is out of range and becomes the double 2^63, and "12x"
    // fails both.
    if (*end == 0 && errno == 0) {
        n.s = whole;
        return true;
    }
    double real = std::strtod(ascii.c_str(), &end);
    if (*end != 0 || std::isnan(real))
        return false;
    n.kind = Number::kReal;
    n.r = real;
    return true;
}

// Round half to even, as automation rounds reals into integers.
double RoundForInteger(double value) { return std::nearbyint(value); }

// Stores n in out only when it lies within T's range; on false, out is not written.
template <typename T>
bool Fit(const Number& n, T& out)
{
    using Limits = std::numeric_limits<T>;
    switch (n.kind) {
    case Number::kSigned:
        if constexpr (Limits::is_signed) {
            if (n.s < static_cast<long long>(Limits::min()) || n.s > static_cast<long long>(Limits::max()))
                return false;
        } else {
            // The sign is tested before the cast, which would turn -1 into a huge unsigned value.
            if (n.s < 0 || static_cast<unsigned long long>(n.s) > static_cast<unsigned long long>(Limits::max()))
                return false;
        }
        out = static_cast<T>(n.s);
        return true;
    case Number::kUnsigned:
        if (n.u > static_cast<unsigned long long>(Limits::max()))
            return false;
        out = static_cast<T>(n.u);
        return true;
    case Number::kReal: {
        // Rounding comes before the range test: for a BYTE, 255.4 becomes 255 and fits, while
        // 255.5 becomes 256 and does not. In the default rounding mode 2.5 gives 2 and 3.5 gives
        // 4.
        double rounded = RoundForInteger(n.r);
        // Powers of two, so the bounds are exact in double.
        constexpr double lower = static_cast<double>(Limits::min());
        // An exclusive bound, one above the maximum: 32768 for SHORT, 2 * (127 + 1) = 256 for
        // BYTE. The 64-bit maximum itself has no exact double and would round up.
        constexpr double upper = Limits::is_signed ? -static_cast<double>(Limits::min())
                                                   : 2.0 * (static_cast<double>(Limits::max() / 2) + 1);
        // Written as a negation so that NaN, which fails both comparisons, is refused before a
        // cast that would be undefined for it.
        if (!(rounded >= lower && rounded < upper))
            return false;
        out = static_cast<T>(rounded);
        return true;
    }
    }
    return false;
}

// Integers beyond 2^53 may be rounded to a neighbouring double here.
double AsReal(const Number& n)
{
    switch (n.kind) {
    case Number::kSigned: return static_cast<double>(n.s);
    case Number::kUnsigned: return static_cast<double>(n.u);
    case Number::kReal: return n.r;
    }
    return 0;
}

BSTR NumberText(const VARIANT& source, USHORT flags)
{
    char buffer[64];
    if (source.vt == VT_BOOL) {
        const char* word = (flags & VARIANT_ALPHABOOL) ? (source.boolVal ? "True" : "False") : (source.boolVal ? "-1" : "0");
        std::snprintf(buffer, sizeof buffer, "%s", word);
    } else {
        // Seven digits suit the precision of VT_R4: 0.1f is written as 0.1, where 15 digits would
        // show 0.100000001490116. A VT_DATE is written as its plain number.
        Number n = ReadNumber(source);
        if (n.kind == Number::kSigned)
            std::snprintf(buffer, sizeof buffer, "%lld", n.s);
        else if (n.kind == Number::kUnsigned)
            std::snprintf(buffer, sizeof buffer, "%llu", n.u);
        else
            std::snprintf(buffer, sizeof buffer, source.vt == VT_R4 ? "%.7G" : "%.15G", n.r);
    }
    std::u16string wide;
    for (const char* p = buffer; *p; ++p)
        wide.push_back(static_cast<char16_t>(*p));
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

HRESULT StoreNumber(VARIANT& out, const Number& n, VARTYPE type)
{
    bool ok = true;
    switch (type) {
    case VT_I1: ok = Fit(n, out.cVal); break;
    case VT_I2: ok = Fit(n, out.iVal); break;
    case VT_I4: ok = Fit(n, out.lVal); break;
    case VT_INT: ok = Fit(n, out.intVal); break;
    case VT_I8: ok = Fit(n, out.llVal); break;
    case VT_UI1: ok = Fit(n, out.bVal); break;
    case VT_UI2: ok = Fit(n, out.uiVal); break;
    case VT_UI4: ok = Fit(n, out.ulVal); break;
    case VT_UINT: ok = Fit(n, out.uintVal); break;
    case VT_UI8: ok = Fit(n, out.ullVal); break;
    case VT_R4: {
        // The range is tested in double, before narrowing: 1e39 overflows, while infinities and
        // NaN pass through.
        double value = AsReal(n);
        if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
            return DISP_E_OVERFLOW;
        out.fltVal = static_cast<float>(value);
        break;
    }
    case VT_R8: out.dblVal = AsReal(n); break;
    case VT_DATE: out.date = AsReal(n); break;
    // Nothing is rounded here, so 0.3 counts as true although it would become 0 as an integer.
    case VT_BOOL: out.boolVal = AsReal(n) != 0 ? VARIANT_TRUE : VARIANT_FALSE; break;
    default: return DISP_E_BADVARTYPE;
    }
    if (!ok)
        return DISP_E_OVERFLOW;
    out.vt = type;
    return S_OK;
}

} // namespace

void VariantInit(VARIANT* value)
{
    value->vt = VT_EMPTY;
    value->wReserved1 = value->wReserved2 = value->wReserved3 = 0;
    value->llVal = 0;
}

// The tag alone decides what is released, so the value must have been initialised before the first
// call.
HRESULT VariantClear(VARIANT* value)
{
    if (value == nullptr)
        return E_INVALIDARG;
    switch (value->vt) {
    case VT_BSTR: SysFreeString(value->bstrVal); break;
    case VT_UNKNOWN:
    case VT_DISPATCH:
        if (value->punkVal)
            value->punkVal->Release();
        break;
    default: break;
    }
    VariantInit(value);
    return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source)
{
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    if (target == source)
        return S_OK;
    VARIANT copy = *source;
    if (source->vt == VT_BSTR && source->bstrVal) {
        // Copying by length instead of up to a terminator keeps zero characters inside the string.
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (copy.bstrVal == nullptr)
            return E_OUTOFMEMORY;
    } else if ((source->vt == VT_UNKNOWN || source->vt == VT_DISPATCH) && source->punkVal) {
        source->punkVal->AddRef();
    }
    // The target is cleared only once the copy owns its string or reference, so a failed
    // allocation leaves it intact and an interface held by both sides does not lose its last
    // reference in between.
    VariantClear(target);
    *target = copy;
    return S_OK;
}

HRESULT VariantChangeTypeEx(VARIANT* target, const VARIANT* source, LCID /*locale*/, USHORT flags, VARTYPE type)
{
    if (target == nullptr || source == nullptr)
        return E_INVALIDARG;
    // This also serves tags that the conversions below refuse, such as VT_UNKNOWN; flags play no
    // part in it.
    if (source->vt == type)
        return VariantCopy(target, source);

    VARIANT result;
    VariantInit(&result);
    if (type == VT_BSTR) {
        if (source->vt == VT_EMPTY) {
            result.bstrVal = SysAllocString(u"");
        } else if (IsInteger(source->vt) || IsReal(source->vt) || source->vt == VT_BOOL) {
            result.bstrVal = NumberText(*source, flags);
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        if (result.bstrVal == nullptr)
            return E_OUTOFMEMORY;
        result.vt = VT_BSTR;
    } else if (IsInteger(type) || IsReal(type) || type == VT_BOOL) {
        Number n;
        if (source->vt == VT_BSTR) {
            if (!ParseText(source->bstrVal, n))
                return DISP_E_TYPEMISMATCH;
        } else if (source->vt == VT_EMPTY || IsInteger(source->vt) || IsReal(source->vt) || source->vt == VT_BOOL) {
            n = ReadNumber(*source);
        } else {
            return DISP_E_TYPEMISMATCH;
        }
        // A numeric result owns nothing, so a failure can simply drop it.
        HRESULT hr = StoreNumber(result, n, type);
        if (FAILED(hr))
            return hr;
    } else if (type == VT_EMPTY) {
        result.vt = VT_EMPTY;
    } else {
        return DISP_E_BADVARTYPE;
    }
    // The plain assignment hands over a string held by result, which is why result itself is not
    // cleared.
    VariantClear(target); // the source may be the target: it is read completely by now
    *target = result;
    return S_OK;
}

HRESULT VariantChangeType(VARIANT* target, const VARIANT* source, USHORT flags, VARTYPE type)
{
    // The locale has no influence on the result, as VariantChangeTypeEx does not read it.
    return VariantChangeTypeEx(target, source, 1033, flags, type);
}
