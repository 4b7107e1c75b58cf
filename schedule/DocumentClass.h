// The class of the schedule documents: the host asks it for the document of each data file it
// opens or creates. What the host keeps of a document class is the host part's; this class
// passes those calls on, noting the last schedule document added.
#pragma once

#include "host/api/IDocumentClass.h"
#include "platform/com/Guid.h"
#include "schedule/Document.h"
#include "schedule/HOXDocumentClass.h"

namespace KymoRecurra {

// The host's class GUID of the schedule documents.
inline constexpr GUID DocumentClassGUID = {
    0x6A0F3C52, 0x9B2E, 0x4D71, {0x8E, 0x44, 0x1C, 0x5B, 0x90, 0xD3, 0x27, 0xA8}};

// IDocumentClass slots that go on unchanged to the host part's, kept apart from the
// same-named slots of ICustomDocClass.
class DocumentClassForwarder : public IDocumentClass {
public:
    HRESULT STDMETHODCALLTYPE Reserved3() final { return Pass(&IDocumentClass::Reserved3); }   // 3
    HRESULT STDMETHODCALLTYPE Reserved4() final { return Pass(&IDocumentClass::Reserved4); }   // 4
    HRESULT STDMETHODCALLTYPE Reserved5() final { return Pass(&IDocumentClass::Reserved5); }   // 5
    HRESULT STDMETHODCALLTYPE Reserved6() final { return Pass(&IDocumentClass::Reserved6); }   // 6
    HRESULT STDMETHODCALLTYPE Reserved7() final { return Pass(&IDocumentClass::Reserved7); }   // 7
    HRESULT STDMETHODCALLTYPE Reserved8() final { return Pass(&IDocumentClass::Reserved8); }   // 8
    HRESULT STDMETHODCALLTYPE Reserved9() final { return Pass(&IDocumentClass::Reserved9); }   // 9
    HRESULT STDMETHODCALLTYPE Reserved10() final { return Pass(&IDocumentClass::Reserved10); } // 10
    HRESULT STDMETHODCALLTYPE Reserved11() final { return Pass(&IDocumentClass::Reserved11); } // 11
    HRESULT STDMETHODCALLTYPE Reserved12() final { return Pass(&IDocumentClass::Reserved12); } // 12
    HRESULT STDMETHODCALLTYPE Reserved13() final { return Pass(&IDocumentClass::Reserved13); } // 13
    HRESULT STDMETHODCALLTYPE Reserved15() final { return Pass(&IDocumentClass::Reserved15); } // 15

protected:
    ~DocumentClassForwarder() = default;
    // The host part's IDocumentClass, or null.
    virtual IDocumentClass* ForwardTarget() = 0;

private:
    HRESULT Pass(HRESULT (STDMETHODCALLTYPE IDocumentClass::*slot)())
    {
        IDocumentClass* target = ForwardTarget();
        return target != nullptr ? (target->*slot)() : E_FAIL;
    }
};

class DocumentClass : public DocumentClassForwarder, public HOXDocumentClass<Document> {
public:
    static constexpr const char* kName = "Kymo Recurra Document";

    DocumentClass();

    // IDocumentClass first, then the base's interfaces.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDocumentClass
    HRESULT STDMETHODCALLTYPE AddDocument(IUnknown* document) override;    // 14
    HRESULT STDMETHODCALLTYPE RemoveDocument(IUnknown* document) override; // 16

    // ICustomDocClass: registers the handler with the framework's command targets.
    HRESULT STDMETHODCALLTYPE RegisterCommandTarget(IHOXCommandHandler* handler, LONG_PTR argument) override; // 14

    // The schedule document added last and not yet removed, with no reference added; null
    // when there is none.
    static IKymoSchedDoc* HeldDocument() noexcept;

protected:
    ~DocumentClass() override = default;

    IDocumentClass* ForwardTarget() override { return HostPartDocumentClass(); }
};

} // namespace KymoRecurra
