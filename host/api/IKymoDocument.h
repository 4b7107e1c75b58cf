// A host data file. GetNumberOfChannels counts its channels (its argument is 0); RecordFor
// samples for that many seconds, then the block ends; AddComment answers a value >= 0 when the
// comment was added. IsBusy gives non-zero while the file cannot be copied (it samples);
// GetViews gives the object of its windows (IKymoDocumentViews).
#pragma once

#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoRecordingControl.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Lets a module drive one open data file: count its channels, sample a block, add comments, and
// reach the objects that handle its recording, channel settings and windows. The typed getters
// hand out an interface ready for use, while GetDataDocument and GetViews give a bare IUnknown
// that must first be queried. Callers and host agree only on the order of the virtual methods, so
// the declaration order below is binding. State about sampling is split: IsBusy answers here, and
// finer questions go to the object from GetRecordingControl.
inline constexpr IID IID_IKymoDocument = {0xD4B867A8, 0x493A, 0x42CB, {0x97, 0x78, 0x53, 0xA9, 0x0E, 0x43, 0x3C, 0x7E}};

// The number after each method is its index in the virtual table; 0 to 2 belong to IUnknown's
// QueryInterface, AddRef and Release. Interface pointers given through out parameters follow COM's
// rule that the caller releases them.
struct IKymoDocument : IUnknown {
    // The Reserved methods hold their places so that the named ones keep their index. Without this
    // line IsBusy would move from 8 to 7 and the call would land in another method. Their names
    // differ because compilers may group overloads of one name together in the table.
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                              // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                              // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                              // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                              // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                              // 7
    // The answer is in busy, and the HRESULT tells only whether the call worked, so check both.
    // Test for non-zero rather than for 1, since a COM true in 16 bits is -1.
    virtual HRESULT STDMETHODCALLTYPE IsBusy(SHORT* busy) = 0;                      // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                              // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                             // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;                             // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                             // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                             // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                             // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                             // 15
    virtual HRESULT STDMETHODCALLTYPE GetDataDocument(IUnknown** dataDocument) = 0; // 16
    // Returns the count itself, not an HRESULT: a file with 8 channels answers 8, and a comparison
    // with S_OK would hold only for a file with 0 channels.
    virtual LONG STDMETHODCALLTYPE GetNumberOfChannels(LONG reserved) = 0;          // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                             // 18
    virtual HRESULT STDMETHODCALLTYPE Reserved19() = 0;                             // 19
    virtual HRESULT STDMETHODCALLTYPE Reserved20() = 0;                             // 20
    virtual HRESULT STDMETHODCALLTYPE Reserved21() = 0;                             // 21
    virtual HRESULT STDMETHODCALLTYPE Reserved22() = 0;                             // 22
    virtual HRESULT STDMETHODCALLTYPE Reserved23() = 0;                             // 23
    virtual HRESULT STDMETHODCALLTYPE Reserved24() = 0;                             // 24
    virtual HRESULT STDMETHODCALLTYPE Reserved25() = 0;                             // 25
    virtual HRESULT STDMETHODCALLTYPE Reserved26() = 0;                             // 26
    // The length is a DOUBLE, so 2.5 asks for two and a half seconds.
    virtual HRESULT STDMETHODCALLTYPE RecordFor(DOUBLE seconds) = 0;                // 27
    virtual HRESULT STDMETHODCALLTYPE StopSampling() = 0;                           // 28
    virtual HRESULT STDMETHODCALLTYPE Reserved29() = 0;                             // 29
    virtual HRESULT STDMETHODCALLTYPE Reserved30() = 0;                             // 30
    virtual HRESULT STDMETHODCALLTYPE Reserved31() = 0;                             // 31
    virtual HRESULT STDMETHODCALLTYPE Reserved32() = 0;                             // 32
    virtual HRESULT STDMETHODCALLTYPE Reserved33() = 0;                             // 33
    virtual HRESULT STDMETHODCALLTYPE Reserved34() = 0;                             // 34
    virtual HRESULT STDMETHODCALLTYPE Reserved35() = 0;                             // 35
    virtual HRESULT STDMETHODCALLTYPE Reserved36() = 0;                             // 36
    virtual HRESULT STDMETHODCALLTYPE Reserved37() = 0;                             // 37
    virtual HRESULT STDMETHODCALLTYPE Reserved38() = 0;                             // 38
    virtual HRESULT STDMETHODCALLTYPE Reserved39() = 0;                             // 39
    virtual HRESULT STDMETHODCALLTYPE Reserved40() = 0;                             // 40
    virtual HRESULT STDMETHODCALLTYPE Reserved41() = 0;                             // 41
    virtual HRESULT STDMETHODCALLTYPE Reserved42() = 0;                             // 42
    virtual HRESULT STDMETHODCALLTYPE Reserved43() = 0;                             // 43
    virtual HRESULT STDMETHODCALLTYPE Reserved44() = 0;                             // 44
    virtual HRESULT STDMETHODCALLTYPE Reserved45() = 0;                             // 45
    virtual HRESULT STDMETHODCALLTYPE Reserved46() = 0;                             // 46
    virtual HRESULT STDMETHODCALLTYPE Reserved47() = 0;                             // 47
    // Test the result with >= 0: both 0 and 3 mean that the comment was added, -1 that it was not,
    // so a test for non-zero or for S_OK misjudges some results. The position has 64 bits; passing
    // it through a LONG would lose values above 2147483647.
    virtual LONG STDMETHODCALLTYPE AddComment(LONG flags, LONG channel, LONGLONG position, IVYRString* text,
                                              LONG kind) = 0;                                   // 48
    virtual HRESULT STDMETHODCALLTYPE Reserved49() = 0;                                         // 49
    virtual HRESULT STDMETHODCALLTYPE GetRecordingControl(IKymoRecordingControl** control) = 0; // 50
    virtual HRESULT STDMETHODCALLTYPE Reserved51() = 0;                                         // 51
    virtual HRESULT STDMETHODCALLTYPE GetChannelSettings(IKymoChannelSettings** settings) = 0;  // 52
    virtual HRESULT STDMETHODCALLTYPE Reserved53() = 0;                                         // 53
    // Query the result for IID_IKymoDocumentViews before calling ReleaseRecords; a plain cast from
    // IUnknown need not give the right table.
    virtual HRESULT STDMETHODCALLTYPE GetViews(LONG reserved, IUnknown** views) = 0;            // 54

protected:
    // Protected, so that nobody deletes the object through this interface instead of calling
    // Release, and not virtual, so that it adds no entry to the table.
    ~IKymoDocument() = default;
};
