/*
 * Keeps the process's table of window classes and finds them by name or atom. RegisterClassExW
 * checks a description and adds an entry with its own copy of the name; FindClass and
 * GetClassInfoExW search the table and copy the result out; UnregisterClassW erases an entry once
 * no window uses it. One mutex guards entries, atoms and counters, and an entry pointer from the
 * helpers may be used only while it is held.
 */
#include "platform/win32/WindowClass.h"

#include "platform/win32/BuiltInControls.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/WindowInternals.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

enum class Scope { Local, Global, BuiltIn };

// More extra bytes than any class needs is a caller's mistake, not an allocation to try.
constexpr int kMaxExtraBytes = 1024;

// Each entry is allocated on its own, so it stays at its address when the vector grows, and the
// pointer from `info` into `name` stays good. Copying or moving an entry would break that.
struct Entry {
    std::u16string name;
    ATOM atom = 0;
    std::uint64_t serial = 0;
    Scope scope = Scope::Local;
    WNDCLASSEXW info{}; // lpszClassName points into `name`
};

struct ClassTable {
    std::mutex lock;
    std::vector<std::unique_ptr<Entry>> entries;
    std::map<std::u16string, ATOM> atoms; // by lower-case name: one atom per name, as on Windows
    // Runs from 0xC000 to 0xFFFF, enough for 16384 names, and then becomes 0 to mark that none are
    // left.
    ATOM nextAtom = 0xC000;
    // Sets apart registrations that share a name and therefore an atom.
    std::uint64_t nextSerial = 1;
};

std::u16string Folded(const std::u16string& name)
{
    std::u16string folded = name;
    std::transform(folded.begin(), folded.end(), folded.begin(), towlower16);
    return folded;
}

// An atom passed as a pointer has nothing above its low 16 bits: 0xC001 >> 16 is 0. A null pointer
// passes this test too.
bool IsAtom(LPCWSTR name)
{
    return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0;
}

// Locked. 0 when the atoms are used up.
ATOM AtomFor(ClassTable& table, const std::u16string& name)
{
    // An atom outlives its class, as UnregisterClassW leaves this map alone. The same name
    // registered again gets its old atom but a new serial.
    const std::u16string key = Folded(name);
    auto found = table.atoms.find(key);
    if (found != table.atoms.end())
        return found->second;
    if (table.nextAtom == 0)
        return 0;
    const ATOM atom = table.nextAtom;
    table.nextAtom = atom == 0xFFFF ? 0 : static_cast<ATOM>(atom + 1);
    table.atoms.emplace(key, atom);
    return atom;
}

// Locked.
Entry& Add(ClassTable& table, const WNDCLASSEXW& info, Scope scope, ATOM atom)
{
    auto entry = std::make_unique<Entry>();
    entry->name = info.lpszClassName;
    entry->atom = atom;
    entry->serial = table.nextSerial++;
    entry->scope = scope;
    entry->info = info;
    // Until this line the copied structure points at the caller's string, which need not outlive
    // the call.
    entry->info.lpszClassName = entry->name.c_str();
    table.entries.push_back(std::move(entry));
    return *table.entries.back();
}

// Never torn down, as the window table; the built-in classes are there from the first use.
ClassTable& TheTable()
{
    // A local static is set up once even if threads race for it, so the built-in classes can be
    // added without taking the lock.
    static ClassTable* table = [] {
        auto* made = new ClassTable;
        for (const BuiltInControls::ClassInfo& builtIn : BuiltInControls::Classes()) {
            WNDCLASSEXW info{};
            info.cbSize = sizeof(info);
            info.style = CS_GLOBALCLASS;
            info.lpfnWndProc = builtIn.procedure;
            info.cbWndExtra = builtIn.windowExtra;
            info.lpszClassName = builtIn.name;
            Add(*made, info, Scope::BuiltIn, AtomFor(*made, builtIn.name));
        }
        return made;
    }();
    return *table;
}

// Null counts as atom 0, which no entry has, so looking up a null name finds nothing.
bool Names(const Entry& entry, LPCWSTR name)
{
    return IsAtom(name) ? entry.atom == reinterpret_cast<ULONG_PTR>(name) : wcsicmp16(entry.name.c_str(), name) == 0;
}

// Locked. A local class of the instance, else a global one, else a built-in one.
Entry* Find(ClassTable& table, LPCWSTR name, HINSTANCE instance)
{
    // Scope is the outer loop, so it decides before the order of registration does. A local
    // "Button" hides the built-in one, but only for the instance that registered it.
    for (Scope scope : {Scope::Local, Scope::Global, Scope::BuiltIn}) {
        for (const auto& entry : table.entries) {
            if (entry->scope == scope && Names(*entry, name) &&
                (scope != Scope::Local || entry->info.hInstance == instance))
                return entry.get();
        }
    }
    return nullptr;
}

} // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* windowClass)
{
    if (windowClass == nullptr || windowClass->cbSize != sizeof(WNDCLASSEXW) || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || IsAtom(windowClass->lpszClassName) ||
        windowClass->lpszClassName[0] == 0 || windowClass->cbWndExtra < 0 || windowClass->cbWndExtra > kMaxExtraBytes ||
        windowClass->cbClsExtra < 0 || windowClass->cbClsExtra > kMaxExtraBytes) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Scope scope = (windowClass->style & CS_GLOBALCLASS) ? Scope::Global : Scope::Local;
    ClassTable& table = TheTable();
    std::lock_guard guard(table.lock);
    // Only a class of the same scope is in the way: a local class may share its name with a global
    // or built-in one, or with another instance's local class.
    for (const auto& entry : table.entries) {
        if (entry->scope == scope && Names(*entry, windowClass->lpszClassName) &&
            (scope == Scope::Global || entry->info.hInstance == windowClass->hInstance)) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    }
    const ATOM atom = AtomFor(table, windowClass->lpszClassName);
    if (atom == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    return Add(table, *windowClass, scope, atom).atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE instance)
{
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ClassTable& table = TheTable();
    std::lock_guard guard(table.lock);
    auto found = std::find_if(table.entries.begin(), table.entries.end(), [&](const auto& entry) {
        // A global class, too, can be removed only through the instance that registered it; a
        // built-in one cannot be removed.
        return entry->scope != Scope::BuiltIn && Names(*entry, className) && entry->info.hInstance == instance;
    });
    if (found == table.entries.end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    // Asked by serial because a local and a global class can share an atom. The table's mutex is
    // held during the call and is not recursive, so nothing called from here may enter the class
    // table again.
    if (WindowInternals::AnyWindowOfClass((*found)->serial)) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    table.entries.erase(found);
    return TRUE;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCWSTR className, LPWNDCLASSEXW windowClass)
{
    if (className == nullptr || windowClass == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ClassTable& table = TheTable();
    std::lock_guard guard(table.lock);
    const Entry* entry = Find(table, className, instance);
    if (entry == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *windowClass = entry->info;
    windowClass->cbSize = sizeof(WNDCLASSEXW);
    windowClass->lpszClassName = className; // the caller's own, which outlives the answer
    return entry->atom;
}

namespace WindowInternals {

bool FindClass(LPCWSTR className, HINSTANCE instance, ClassRecord& found)
{
    ClassTable& table = TheTable();
    std::lock_guard guard(table.lock);
    const Entry* entry = Find(table, className, instance);
    if (entry == nullptr)
        return false;
    // Copied out under the lock, so the caller is not left with a pointer to an entry that another
    // thread may unregister.
    found.name = entry->name;
    found.serial = entry->serial;
    found.procedure = entry->info.lpfnWndProc;
    found.windowExtra = entry->info.cbWndExtra;
    found.style = entry->info.style;
    found.background = entry->info.hbrBackground;
    found.cursor = entry->info.hCursor;
    return true;
}

} // namespace WindowInternals
