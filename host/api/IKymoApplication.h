// The host application. Strings cross as IVYRString; QueryVersionReport's first out-value is
// non-zero when the host wants no version report. GetSettingsObject may answer null: the host
// then keeps no settings.
#pragma once

#include "host/api/IKymoDocumentManager.h"
#include "host/api/IKymoPreferenceStore.h"
#include "host/api/IKymoSettings.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

// Gives a module its calling contract with the host application, a COM interface whose calls are
// bound by position in the virtual table. The named methods lead to further host objects
// (documents, preferences, settings), report what the host is doing, and pass it windows and
// texts. The reserved entries between them carry no function here and only hold their places.
// Results come back through out-parameters, while the HRESULT tells whether the call worked.
inline constexpr IID IID_IKymoApplication = {
    0x6FB389F1, 0xB164, 0x4F3F, {0x93, 0x87, 0x99, 0x44, 0x07, 0x84, 0xA2, 0x01}};

// The order of declarations is the binary contract. IUnknown fills slots 0 to 2, so the first
// method here is slot 3, and the number after each line is its slot. ShowHelp, slot 21, lies 21 *
// 8 = 168 bytes into the table in a 64-bit build. Inserting, removing or moving a line makes every
// later call land on another method.
struct IKymoApplication : IUnknown {
    // Slots 3 to 9 are held so that GetMainWindow comes out at 10. The placeholders are pure
    // virtual too, so a class that implements this interface must define them all or it stays
    // abstract. Each has a name of its own because compilers may group overloads of one name in
    // the table, which would shift slots.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                                    // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                                    // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                                    // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                                    // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                                    // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                                    // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                                    // 9
    // An HWND is a plain handle, not a counted reference, so there is nothing to release.
    virtual HRESULT STDMETHODCALLTYPE GetMainWindow(HWND* window) = 0;                                    // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                                                   // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                                                   // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                                                   // 13
    // By COM's rule for interface out-parameters, the caller owns the reference it receives and
    // must release it.
    virtual HRESULT STDMETHODCALLTYPE GetDocumentManager(IKymoDocumentManager** manager) = 0;             // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                                                   // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                                                   // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                                                   // 17
    virtual HRESULT STDMETHODCALLTYPE GetPreferenceStore(IKymoPreferenceStore** store) = 0;               // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                                                   // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                                                   // 20
    // Both strings are in-parameters: the caller keeps its own references and releases them after
    // the call.
    virtual HRESULT STDMETHODCALLTYPE ShowHelp(IVYRString* topic, IVYRString* helpFile) = 0;              // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                                                   // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                                                   // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                                                   // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                                                   // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                                                   // 26
    virtual HRESULT STDMETHODCALLTYPE Reserved27() = 0;                                                   // 27
    virtual HRESULT STDMETHODCALLTYPE Reserved28() = 0;                                                   // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                                                   // 29
    // Non-zero while the host is busy with work of its own (a modal task, a running calculation).
    virtual HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) = 0;                                     // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                                                   // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                                                   // 32
    // A LANGID holds the primary language in its low 10 bits and the sublanguage above them:
    // 0x0409 splits into 0x09 (English) and 1 (United States). Compare only the low part when any
    // variant of a language will do.
    virtual HRESULT STDMETHODCALLTYPE GetUILanguage(LANGID* language) = 0;                                // 33
    // Test the returned pointer as well as the HRESULT before using it.
    virtual HRESULT STDMETHODCALLTYPE GetSettingsObject(IKymoSettings** settings) = 0;                    // 34
    virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;                                                   // 35
    virtual HRESULT STDMETHODCALLTYPE BeginModal(HWND window) = 0;                                        // 36
    // Takes no window, so a call can be matched to its BeginModal only by order.
    virtual HRESULT STDMETHODCALLTYPE EndModal() = 0;                                                     // 37
    // Asks one of the host's own states; `what` 2: the host lets the computer sleep again when
    // the module gives up its claim (the flag comes back set).
    virtual HRESULT STDMETHODCALLTYPE QueryState(LONG reserved, LONG what, VARIANT_BOOL* flag) = 0;       // 38
    // Twelve placeholders, 39 to 50, bring the next method to slot 51.
    virtual HRESULT STDMETHODCALLTYPE Reserved39() = 0;                                                   // 39
    virtual HRESULT STDMETHODCALLTYPE Reserved40() = 0;                                                   // 40
    virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;                                                   // 41
    virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;                                                   // 42
    virtual HRESULT STDMETHODCALLTYPE Reserved43() = 0;                                                   // 43
    virtual HRESULT STDMETHODCALLTYPE Reserved44() = 0;                                                   // 44
    virtual HRESULT STDMETHODCALLTYPE Reserved45() = 0;                                                   // 45
    virtual HRESULT STDMETHODCALLTYPE Reserved46() = 0;                                                   // 46
    virtual HRESULT STDMETHODCALLTYPE Reserved47() = 0;                                                   // 47
    virtual HRESULT STDMETHODCALLTYPE Reserved48() = 0;                                                   // 48
    virtual HRESULT STDMETHODCALLTYPE Reserved49() = 0;                                                   // 49
    virtual HRESULT STDMETHODCALLTYPE Reserved50() = 0;                                                   // 50
    // The sense is inverted: 0 in `noReport` means a report is wanted. Compare with zero, not with
    // VARIANT_TRUE, as this is a LONG for which any other value means no.
    virtual HRESULT STDMETHODCALLTYPE QueryVersionReport(LONG reserved, LONG* noReport, LONG* value) = 0; // 51
    virtual HRESULT STDMETHODCALLTYPE Reserved52() = 0;                                                   // 52
    virtual HRESULT STDMETHODCALLTYPE Reserved53() = 0;                                                   // 53
    virtual HRESULT STDMETHODCALLTYPE Reserved54() = 0;                                                   // 54
    virtual HRESULT STDMETHODCALLTYPE Reserved55() = 0;                                                   // 55
    virtual HRESULT STDMETHODCALLTYPE Reserved56() = 0;                                                   // 56
    virtual HRESULT STDMETHODCALLTYPE AddVersionReport(LONG reserved, IVYRString* text) = 0;              // 57

protected:
    // Protected, so `delete` on an interface pointer does not compile and lifetime stays with
    // AddRef and Release. It is not virtual either, since a virtual destructor would take up table
    // entries that the contract does not have.
    ~IKymoApplication() = default;
};
