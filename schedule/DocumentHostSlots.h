// Host interfaces of a data file that the schedule document and its class use and that the
// host's headers do not declare yet. The views keep the host's slot numbers; each has an
// identifier of its own, so that a host that does not know it answers E_NOINTERFACE and the
// step that needs it does nothing.
#pragma once

#include "host/api/IHOXCommandHandler.h"
#include "host/api/IVYRString.h"
#include "platform/com/Guid.h"
#include "platform/com/Unknown.h"

#define RECURRA_HOST_SLOT(n) virtual HRESULT STDMETHODCALLTYPE Reserved##n() = 0;

namespace KymoRecurra::HostSlots {

// A place in a data file: an offset inside a record (block) and the record's index.
struct DataPosition {
    LONG offset;
    LONG block;
};

// What a search for comments near a place covers: up to this offset, comments of this kind.
struct CommentFilter {
    LONG endOffset;
    LONG kind;
};

inline constexpr IID IID_IDataDocumentView = {
    0x8C79D55D, 0xA75C, 0x4699, {0xB1, 0xA4, 0xAD, 0x9B, 0xD5, 0x40, 0x4F, 0xB0}};

// The data document's records, channels and places.
struct IDataDocumentView : IUnknown {
    RECURRA_HOST_SLOT(3)
    // The index of the record that sampling is adding.
    virtual LONG STDMETHODCALLTYPE GetCurrentBlock() = 0; // 4
    virtual LONG STDMETHODCALLTYPE GetChannelCount() = 0; // 5
    RECURRA_HOST_SLOT(6)
    RECURRA_HOST_SLOT(7)
    RECURRA_HOST_SLOT(8)
    // The offset at which the record ends.
    virtual HRESULT STDMETHODCALLTYPE GetBlockEnd(LONG reserved, LONG block, LONG* offset) = 0; // 9
    // clang-format off
    RECURRA_HOST_SLOT(10) RECURRA_HOST_SLOT(11) RECURRA_HOST_SLOT(12) RECURRA_HOST_SLOT(13) RECURRA_HOST_SLOT(14)
    RECURRA_HOST_SLOT(15) RECURRA_HOST_SLOT(16) RECURRA_HOST_SLOT(17) RECURRA_HOST_SLOT(18) RECURRA_HOST_SLOT(19)
    RECURRA_HOST_SLOT(20) RECURRA_HOST_SLOT(21) RECURRA_HOST_SLOT(22) RECURRA_HOST_SLOT(23) RECURRA_HOST_SLOT(24)
    RECURRA_HOST_SLOT(25) RECURRA_HOST_SLOT(26) RECURRA_HOST_SLOT(27) RECURRA_HOST_SLOT(28) RECURRA_HOST_SLOT(29)
    RECURRA_HOST_SLOT(30) RECURRA_HOST_SLOT(31) RECURRA_HOST_SLOT(32) RECURRA_HOST_SLOT(33) RECURRA_HOST_SLOT(34)
    RECURRA_HOST_SLOT(35) RECURRA_HOST_SLOT(36) RECURRA_HOST_SLOT(37) RECURRA_HOST_SLOT(38) RECURRA_HOST_SLOT(39)
    RECURRA_HOST_SLOT(40) RECURRA_HOST_SLOT(41) RECURRA_HOST_SLOT(42) RECURRA_HOST_SLOT(43) RECURRA_HOST_SLOT(44)
    RECURRA_HOST_SLOT(45) RECURRA_HOST_SLOT(46) RECURRA_HOST_SLOT(47) RECURRA_HOST_SLOT(48) RECURRA_HOST_SLOT(49)
    RECURRA_HOST_SLOT(50) RECURRA_HOST_SLOT(51) RECURRA_HOST_SLOT(52) RECURRA_HOST_SLOT(53) RECURRA_HOST_SLOT(54)
    RECURRA_HOST_SLOT(55) RECURRA_HOST_SLOT(56) RECURRA_HOST_SLOT(57) RECURRA_HOST_SLOT(58) RECURRA_HOST_SLOT(59)
    // Brings the place into the document's own form (in place) and answers its position value.
    virtual LONGLONG STDMETHODCALLTYPE ConvertPosition(DataPosition* position) = 0; // 60
    RECURRA_HOST_SLOT(61) RECURRA_HOST_SLOT(62) RECURRA_HOST_SLOT(63) RECURRA_HOST_SLOT(64) RECURRA_HOST_SLOT(65)
    RECURRA_HOST_SLOT(66) RECURRA_HOST_SLOT(67) RECURRA_HOST_SLOT(68) RECURRA_HOST_SLOT(69) RECURRA_HOST_SLOT(70)
    RECURRA_HOST_SLOT(71) RECURRA_HOST_SLOT(72) RECURRA_HOST_SLOT(73) RECURRA_HOST_SLOT(74) RECURRA_HOST_SLOT(75)
    RECURRA_HOST_SLOT(76)
        // clang-format on
        // Bytes that one channel of a record takes.
        virtual LONGLONG STDMETHODCALLTYPE GetBlockBytes(LONG reserved) = 0; // 77

protected:
    ~IDataDocumentView() = default;
};

inline constexpr IID IID_ICommentItem = {0x9A9715C0, 0x7859, 0x4C48, {0x99, 0x1D, 0x75, 0xE8, 0x7C, 0x4F, 0x04, 0x5A}};

struct ICommentItem : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetComment(LONG* kind, LONG* channel, DataPosition* position,
                                                 IVYRString** text) = 0; // 3

protected:
    ~ICommentItem() = default;
};

inline constexpr IID IID_ICommentEnumerator = {
    0xBE724B16, 0x1CE7, 0x4461, {0x8E, 0xD4, 0x0E, 0xF1, 0x51, 0xD0, 0xD3, 0x9F}};

struct ICommentEnumerator : IUnknown {
    // S_OK while it hands out as many items as asked, each with one reference.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, ICommentItem** items, ULONG* fetched) = 0; // 3

protected:
    ~ICommentEnumerator() = default;
};

inline constexpr IID IID_ICommentSource = {
    0x14E9FA4B, 0xE4F3, 0x4E1C, {0xBA, 0x1E, 0xE1, 0x07, 0x6D, 0xBE, 0xC7, 0x04}};

// The comments of a data document.
struct ICommentSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE FindComments(IUnknown* reserved, LONG channel, const DataPosition* position,
                                                   const CommentFilter* filter,
                                                   ICommentEnumerator** comments) = 0; // 3

protected:
    ~ICommentSource() = default;
};

inline constexpr IID IID_IDocumentContainerView = {
    0x2ABB5906, 0xF29C, 0x4E8B, {0x9F, 0x73, 0x5E, 0xBB, 0x63, 0xFE, 0xAE, 0x61}};

// The container side of a data file.
struct IDocumentContainerView : IUnknown {
    RECURRA_HOST_SLOT(3)
    RECURRA_HOST_SLOT(4)
    RECURRA_HOST_SLOT(5)
    // The object that stands for the folder the file lies in; it answers IKymoDocumentLocation.
    virtual HRESULT STDMETHODCALLTYPE GetFolder(IUnknown** folder) = 0; // 6
    // clang-format off
    RECURRA_HOST_SLOT(7) RECURRA_HOST_SLOT(8) RECURRA_HOST_SLOT(9) RECURRA_HOST_SLOT(10) RECURRA_HOST_SLOT(11)
    RECURRA_HOST_SLOT(12) RECURRA_HOST_SLOT(13) RECURRA_HOST_SLOT(14) RECURRA_HOST_SLOT(15) RECURRA_HOST_SLOT(16)
    RECURRA_HOST_SLOT(17) RECURRA_HOST_SLOT(18) RECURRA_HOST_SLOT(19) RECURRA_HOST_SLOT(20) RECURRA_HOST_SLOT(21)
    RECURRA_HOST_SLOT(22) RECURRA_HOST_SLOT(23) RECURRA_HOST_SLOT(24)
        // clang-format on
        // The file's part of the class (class number << 16), or null when it has none.
        virtual HRESULT STDMETHODCALLTYPE FindPart(DWORD classId, LONG index, IUnknown** part) = 0; // 25

protected:
    ~IDocumentContainerView() = default;
};

inline constexpr IID IID_IKymoDocumentLocation = {
    0x37B3D5BE, 0x14B0, 0x4021, {0xBA, 0x8C, 0x92, 0xF6, 0xC6, 0xA0, 0xA3, 0xC7}};

struct IKymoDocumentLocation : IUnknown {
    // The folder of the file; empty for a file never saved.
    virtual HRESULT STDMETHODCALLTYPE GetFolder(IVYRString** folder) = 0; // 3
    // The folder that a new file would be saved in.
    virtual HRESULT STDMETHODCALLTYPE GetDefaultFolder(IVYRString** folder) = 0; // 4

protected:
    ~IKymoDocumentLocation() = default;
};

// The chain through which a data file tells that it is signed or has GLP status: the first
// interface's slot 5 gives an object; the second interface asked of it gives one that answers
// the third only for such a file.
inline constexpr IID IID_ISignedStateChain = {
    0xC78A0A2E, 0x0D89, 0x4B52, {0xB2, 0x1D, 0x09, 0x46, 0x03, 0xAE, 0x09, 0x63}};
inline constexpr IID IID_SignedStateSecond = {
    0x21B10CDF, 0xC960, 0x47FB, {0x9F, 0x10, 0xC5, 0x4D, 0xA6, 0x28, 0x59, 0xBD}};
inline constexpr IID IID_SignedStateThird = {
    0xB1E26DB2, 0xC0FD, 0x4F21, {0xAB, 0xF9, 0x84, 0x4E, 0xBB, 0xAF, 0x2B, 0x09}};

struct ISignedStateChain : IUnknown {
    RECURRA_HOST_SLOT(3)
    RECURRA_HOST_SLOT(4)
    virtual HRESULT STDMETHODCALLTYPE GetStateObject(IUnknown** state) = 0; // 5

protected:
    ~ISignedStateChain() = default;
};

inline constexpr IID IID_ICommandTargetService = {
    0xE0D13F74, 0x3590, 0x4D2C, {0x8D, 0x52, 0x5F, 0x3F, 0x8F, 0xB6, 0x5A, 0x93}};

// The framework service that keeps the command targets of document classes.
struct ICommandTargetService : IUnknown {
    RECURRA_HOST_SLOT(3)
    RECURRA_HOST_SLOT(4)
    RECURRA_HOST_SLOT(5)
    RECURRA_HOST_SLOT(6)
    // The class's handler for the commands of the message class; the holder stands for the
    // registration.
    virtual HRESULT STDMETHODCALLTYPE RegisterTarget(REFGUID messageClass, IHOXCommandHandler* handler,
                                                     LONG_PTR argument, IUnknown** holder) = 0; // 7

protected:
    ~ICommandTargetService() = default;
};

} // namespace KymoRecurra::HostSlots

#undef RECURRA_HOST_SLOT
