/*
 * Keeps the drawing layer's objects as records in one handle table, and implements the calls that
 * create, find, select, describe and delete them. A handle becomes a record through Find, and a
 * selection puts the handle in a slot of the context's state and counts it on the record. Deletion
 * depends on that count: an object still selected is only marked, and the Release that drops its
 * last selection erases it. Stock objects stay outside the counting. The table, the kept records
 * and the stock handles are shared state, reached under the one lock.
 */
#include "platform/gdi/GdiObjects.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/HandleTable.h"
#include "platform/win32/LastError.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace GdiInternals {
namespace {

// Recursive because locked functions call each other: StockBitmap and GetStockObject, for
// instance, can be called by code that already holds it.
std::recursive_mutex gMutex;

// The memory of erased records, emptied, for the next objects: a gradient creates and deletes
// a brush for each of its bands. At most kKeptRecords.
constexpr std::size_t kKeptRecords = 64;

struct Store {
    std::vector<std::unique_ptr<ObjectRecord>> kept; // outlives the table, whose records may erase others as they go
    HandleTable<ObjectRecord> table;
};

// Made on first use, as a static constructor elsewhere may draw already, and reached through a
// pointer: every lookup pays a test and a load. Set and read under the lock.
Store* gStore = nullptr;

[[gnu::noinline]] Store& MadeStore()
{
    // Constructed once, and gStore is set only after that, so TheStore takes its short path only
    // to a finished store.
    static Store store;
    gStore = &store;
    return store;
}

Store& TheStore() { return gStore != nullptr ? *gStore : MadeStore(); }
HandleTable<ObjectRecord>& Table() { return TheStore().table; }
std::vector<std::unique_ptr<ObjectRecord>>& KeptRecords() { return TheStore().kept; }

} // namespace

// Removes the record from the table before emptying it, so whatever runs while its contents are
// destroyed can no longer find this handle. A handle for which Remove gives null changes nothing.
void Erase(HGDIOBJ handle)
{
    std::unique_ptr<ObjectRecord> gone = Table().Remove(reinterpret_cast<ULONG_PTR>(handle));
    std::vector<std::unique_ptr<ObjectRecord>>& kept = KeptRecords();
    // With 64 records already kept, `gone` frees its record on return instead.
    if (gone != nullptr && kept.size() < kKeptRecords) {
        *gone = ObjectRecord{}; // what the object held goes now, as it would with the record
        kept.push_back(std::move(gone));
    }
}

// Unlike Erase, leaves the contents as they are and puts nothing on the kept list: the caller owns
// the record and everything in it.
std::unique_ptr<ObjectRecord> Take(HGDIOBJ handle)
{
    return Table().Remove(reinterpret_cast<ULONG_PTR>(handle));
}

std::unique_lock<std::recursive_mutex> Lock() { return std::unique_lock<std::recursive_mutex>(gMutex); }

std::unique_ptr<ObjectRecord> NewRecord()
{
    std::vector<std::unique_ptr<ObjectRecord>>& kept = KeptRecords();
    if (kept.empty())
        return std::make_unique<ObjectRecord>();
    // An erased record was kept as a new one.
    std::unique_ptr<ObjectRecord> made = std::move(kept.back());
    // The move left a null pointer at the back; it has to go, or the next call would hand it out
    // as a record.
    kept.pop_back();
    return made;
}

// The type given here replaces whatever the record carried. Where the table answers 0, the caller
// gets a null handle and ERROR_NOT_ENOUGH_MEMORY, so results need a test before use.
HGDIOBJ AddRecord(DWORD type, std::unique_ptr<ObjectRecord> record)
{
    record->type = type;
    const ULONG_PTR value = Table().Add(std::move(record));
    if (value == 0)
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return reinterpret_cast<HGDIOBJ>(value);
}

// The whole record is moved across, so flags set beforehand, such as `stock`, survive; only the
// type is set again.
HGDIOBJ AddObject(DWORD type, ObjectRecord&& record)
{
    std::unique_ptr<ObjectRecord> made = NewRecord();
    *made = std::move(record);
    return AddRecord(type, std::move(made));
}

ObjectRecord* Find(HGDIOBJ handle, DWORD type, bool evenIfDeleted)
{
    ObjectRecord* record = Table().Find(reinterpret_cast<ULONG_PTR>(handle));
    // A request for OBJ_DC also accepts OBJ_MEMDC, which is how FindDc serves both kinds of
    // context; a request for OBJ_MEMDC does not accept OBJ_DC. Type 0 skips the type test but
    // still hides objects pending deletion unless `evenIfDeleted` is set.
    const bool matches = record != nullptr && (evenIfDeleted || !record->deletePending) &&
                         (type == 0 || record->type == type || (type == OBJ_DC && record->type == OBJ_MEMDC));
    if (!matches) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return record;
}

// Stock objects are never deleted: their selections go uncounted.
void Reference(HGDIOBJ object)
{
    // Asks the table directly rather than Find: an unknown handle is passed over without touching
    // the last error.
    if (ObjectRecord* record = Table().Find(reinterpret_cast<ULONG_PTR>(object)); record != nullptr && !record->stock)
        ++record->references;
}

// Balances one Reference. A pen selected in two contexts has count 2; after DeleteObject marks it,
// the first Release leaves 1 and the second reaches 0 and erases it. Without the mark, an object
// at 0 stays for its owner to delete.
void Release(HGDIOBJ object)
{
    ObjectRecord* record = Table().Find(reinterpret_cast<ULONG_PTR>(object));
    if (record == nullptr || record->stock)
        return;
    --record->references;
    if (record->references <= 0 && record->deletePending)
        Erase(object);
}

} // namespace GdiInternals

using namespace GdiInternals;

namespace {

// Copies at most 31 characters into the zeroed structure, so the name stays terminated even when
// `face` is longer.
LOGFONTW StockFont(LONG height, LONG weight, const char16_t* face)
{
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfCharSet = DEFAULT_CHARSET;
    for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i)
        font.lfFaceName[i] = face[i];
    return font;
}

// Builds the record without adding it to the table. An index with no case, such as 9, leaves the
// type at 0, and GetStockObject tells failure by that, since the variant holds a PenRecord by
// default either way.
ObjectRecord MakeStock(int index)
{
    ObjectRecord record;
    record.stock = true;
    const auto brush = [&record](UINT style, COLORREF colour) {
        BrushRecord data;
        data.style = style;
        data.colour = colour;
        record.type = OBJ_BRUSH;
        record.data = data;
    };
    const auto pen = [&record](int style, COLORREF colour) {
        record.type = OBJ_PEN;
        record.data = PenRecord{style, 0, colour};
    };
    switch (index) {
    case WHITE_BRUSH: brush(BS_SOLID, RGB(255, 255, 255)); break;
    case LTGRAY_BRUSH: brush(BS_SOLID, RGB(192, 192, 192)); break;
    case GRAY_BRUSH: brush(BS_SOLID, RGB(128, 128, 128)); break;
    case DKGRAY_BRUSH: brush(BS_SOLID, RGB(64, 64, 64)); break;
    case BLACK_BRUSH: brush(BS_SOLID, RGB(0, 0, 0)); break;
    case NULL_BRUSH: brush(BS_NULL, 0); break;
    case DC_BRUSH:
        brush(BS_SOLID, RGB(255, 255, 255));
        // Makes SolidPixelOf take the context's brush colour; the white above is then only what
        // GetObjectW reports.
        std::get<BrushRecord>(record.data).dcBrush = true;
        break;
    case WHITE_PEN: pen(PS_SOLID, RGB(255, 255, 255)); break;
    case BLACK_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break;
    case NULL_PEN: pen(PS_NULL, 0); break;
    case DC_PEN: pen(PS_SOLID, RGB(0, 0, 0)); break; // the colour is the context's, see Shapes
    case SYSTEM_FONT:
        record.type = OBJ_FONT;
        record.data = FontRecord{StockFont(16, FW_BOLD, u"System")};
        break;
    case DEFAULT_GUI_FONT:
        record.type = OBJ_FONT;
        record.data = FontRecord{StockFont(-11, FW_NORMAL, u"MS Shell Dlg")};
        break;
    default:
        break;
    }
    return record;
}

} // namespace

HGDIOBJ GetStockObject(int index)
{
    auto lock = Lock();
    // Every context made takes three of them: found by index, made on first use.
    constexpr int kStockCount = DC_PEN + 1;
    // Indexed by the stock number, 0 to 19. Numbers without an object keep a null slot, so they
    // reach MakeStock on each call and fail there.
    static std::array<HGDIOBJ, kStockCount> stock{};
    const bool known = index >= 0 && index < kStockCount;
    if (known && stock[static_cast<std::size_t>(index)] != nullptr)
        return stock[static_cast<std::size_t>(index)];
    ObjectRecord record = MakeStock(index);
    if (record.type == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const DWORD type = record.type;
    HGDIOBJ handle = AddObject(type, std::move(record));
    // Only a handle that was really made is stored, so after a failure the next call tries again.
    if (handle != nullptr && known)
        stock[static_cast<std::size_t>(index)] = handle;
    return handle;
}

HBITMAP GdiInternals::StockBitmap()
{
    auto lock = Lock();
    // Built on the first call and shared from then on. Marked as stock, it can sit in many memory
    // contexts at once, since SelectObject records no holder for it.
    static HBITMAP bitmap = [] {
        ObjectRecord record;
        record.stock = true;
        BitmapRecord data;
        data.width = 1;
        data.height = 1;
        data.bitsPerPixel = 1;
        data.pixels.assign(1, 0);
        record.data = std::move(data);
        return reinterpret_cast<HBITMAP>(AddObject(OBJ_BITMAP, std::move(record)));
    }();
    return bitmap;
}

// Contexts are refused here. Find hides objects already marked, so a second deletion of a selected
// object answers FALSE.
BOOL DeleteObject(HGDIOBJ object)
{
    auto lock = Lock();
    ObjectRecord* record = Find(object);
    if (record == nullptr || record->type == OBJ_DC || record->type == OBJ_MEMDC)
        return FALSE;
    // Has to come before the count is looked at: stock selections are not counted, so a stock
    // object in use would show 0 and be erased.
    if (record->stock)
        return TRUE;
    if (record->references > 0) {
        record->deletePending = true; // goes when its context lets it go
        return TRUE;
    }
    Erase(object);
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ object)
{
    auto lock = Lock();
    const ObjectRecord* record = Find(object);
    return record == nullptr ? 0 : record->type;
}

namespace {

// Copies all or nothing. For a LOGFONTW of 92 bytes, a null buffer answers 92 whatever `size` is,
// while a buffer of 50 gets nothing and the answer is 0.
template <typename T> int Answer(const T& value, int size, LPVOID buffer)
{
    if (buffer == nullptr)
        return static_cast<int>(sizeof(T));
    if (size < static_cast<int>(sizeof(T))) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, &value, sizeof(T));
    return static_cast<int>(sizeof(T));
}

} // namespace

// Chooses by what the variant holds, not by the record's type. Regions and contexts match no
// branch and end in ERROR_INVALID_HANDLE, although their handles are valid.
int GetObjectW(HGDIOBJ object, int size, LPVOID buffer)
{
    auto lock = Lock();
    ObjectRecord* record = Find(object);
    if (record == nullptr)
        return 0;
    if (const auto* pen = std::get_if<PenRecord>(&record->data))
        return Answer(LOGPEN{static_cast<UINT>(pen->style), {pen->width, 0}, pen->colour}, size, buffer);
    if (const auto* brush = std::get_if<BrushRecord>(&record->data))
        return Answer(LOGBRUSH{brush->style, brush->colour, static_cast<ULONG_PTR>(brush->hatch)}, size, buffer);
    if (const auto* font = std::get_if<FontRecord>(&record->data))
        return Answer(font->logFont, size, buffer);
    if (auto* bitmap = std::get_if<BitmapRecord>(&record->data)) {
        BITMAP info{};
        info.bmWidth = bitmap->width;
        info.bmHeight = bitmap->height;
        info.bmPlanes = 1;
        info.bmBitsPixel = bitmap->bitsPerPixel;
        // Monochrome rows are rounded up to whole 16-bit words: a width of 17 gives 4 bytes, where
        // 32 bits per pixel gives 68.
        info.bmWidthBytes = bitmap->bitsPerPixel == 1 ? ((bitmap->width + 15) / 16) * 2 : bitmap->width * 4;
        info.bmBits = bitmap->section ? bitmap->pixels.data() : nullptr;
        // The longer form needs a section and a buffer with room for it. A null buffer therefore
        // gets the size of BITMAP even for a section.
        if (bitmap->section && buffer != nullptr && size >= static_cast<int>(sizeof(DIBSECTION))) {
            DIBSECTION section{};
            section.dsBm = info;
            section.dsBmih.biSize = sizeof(BITMAPINFOHEADER);
            section.dsBmih.biWidth = bitmap->width;
            // A positive height means rows stored from the bottom up, a negative one from the top
            // down.
            section.dsBmih.biHeight = bitmap->bottomUp ? bitmap->height : -bitmap->height;
            section.dsBmih.biPlanes = 1;
            section.dsBmih.biBitCount = 32;
            section.dsBmih.biSizeImage = static_cast<DWORD>(bitmap->width * bitmap->height * 4);
            return Answer(section, size, buffer);
        }
        return Answer(info, size, buffer);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    // Looked up only once the context is found, so a bad context's error is not overwritten. An
    // object pending deletion cannot be selected again.
    ObjectRecord* record = context == nullptr ? nullptr : Find(object);
    if (record == nullptr)
        return nullptr;
    // The answer is a small number in a handle's type, not an object; no slot or count changes
    // here.
    if (record->type == OBJ_REGION) {
        const int kind = SelectClipRgn(dc, reinterpret_cast<HRGN>(object));
        return reinterpret_cast<HGDIOBJ>(static_cast<ULONG_PTR>(kind));
    }
    HGDIOBJ* slot = nullptr;
    switch (record->type) {
    case OBJ_PEN: slot = &context->state.pen; break;
    case OBJ_BRUSH: slot = &context->state.brush; break;
    case OBJ_FONT: slot = &context->state.font; break;
    case OBJ_BITMAP: {
        auto& bitmap = std::get<BitmapRecord>(record->data);
        if (context->kind != DcRecord::Kind::Memory ||
            (!record->stock && bitmap.selectedInto != nullptr && bitmap.selectedInto != dc)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        slot = &context->state.bitmap;
        // The old bitmap must lose its mark while the slot still names it, or other contexts would
        // go on being refused it. Selecting the same bitmap again keeps the mark.
        if (auto* previous = FindBitmap(reinterpret_cast<HBITMAP>(*slot)); previous != nullptr && *slot != object)
            previous->selectedInto = nullptr;
        // Every fresh memory context holds the stock bitmap: it belongs to none of them.
        if (!record->stock)
            bitmap.selectedInto = dc;
        break;
    }
    default:
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    HGDIOBJ previous = *slot;
    // Selecting what is already there must not count twice, as the slot is released only once.
    if (previous == object)
        return previous;
    Reference(object);
    *slot = object;
    // Comes last because it may erase the previous object; by now the slot names the new one, so
    // the context never points at an erased record.
    Release(previous);
    return previous;
}

// Answers the handle as the slot holds it, without counting a reference. It may name an object
// already marked for deletion, which Find would refuse.
HGDIOBJ GetCurrentObject(HDC dc, UINT type)
{
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    if (context == nullptr)
        return nullptr;
    switch (type) {
    case OBJ_PEN: return context->state.pen;
    case OBJ_BRUSH: return context->state.brush;
    case OBJ_FONT: return context->state.font;
    case OBJ_BITMAP: return context->state.bitmap;
    default: SetLastError(ERROR_INVALID_PARAMETER); return nullptr;
    }
}
