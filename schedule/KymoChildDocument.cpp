#include "schedule/KymoChildDocument.h"

namespace {

// What the data file hands out stays alive as long as the data file; the reference each call
// gives is not needed.
template <class Interface> Interface* Unheld(Interface* object) noexcept
{
    if (object != nullptr)
        object->Release();
    return object;
}

} // namespace

KymoChildDocument::KymoChildDocument(IUnknown* hostObject, IUnknown* documentClass, DWORD flags)
    : HOXDocument(hostObject, documentClass, flags)
{
    if (hostObject == nullptr)
        return;
    // The data file may take and drop references to this document while it is asked.
    InternalAddRef();
    try {
        IKymoDocument* hostDocument = nullptr;
        if (SUCCEEDED(hostObject->QueryInterface(IID_IKymoDocument, reinterpret_cast<void**>(&hostDocument))))
            mHostDocument = hostDocument;
        if (mHostDocument != nullptr) {
            IUnknown* dataDocument = nullptr;
            if (SUCCEEDED(mHostDocument->GetDataDocument(&dataDocument)))
                mDataDocument = Unheld(dataDocument);
            if (mDataDocument != nullptr) {
                IKymoDataDocument* data = nullptr;
                if (SUCCEEDED(mDataDocument->QueryInterface(IID_IKymoDataDocument, reinterpret_cast<void**>(&data))))
                    mDataDocumentIface = Unheld(data);
            }
            IKymoRecordingControl* control = nullptr;
            if (SUCCEEDED(mHostDocument->GetRecordingControl(&control)))
                mRecordingControl = Unheld(control);
            IKymoChannelSettings* channels = nullptr;
            if (SUCCEEDED(mHostDocument->GetChannelSettings(&channels)))
                mChannelSettings = Unheld(channels);
        }
    } catch (...) {
        // A data file that fails here leaves the document with what it got so far.
    }
    InternalRelease();
}

KymoChildDocument::~KymoChildDocument()
{
    ReleaseHostDocument();
}

void KymoChildDocument::ReleaseHostDocument() noexcept
{
    mDataDocument = nullptr;
    mDataDocumentIface = nullptr;
    mRecordingControl = nullptr;
    mChannelSettings = nullptr;
    if (IKymoDocument* hostDocument = mHostDocument) {
        mHostDocument = nullptr;
        hostDocument->Release();
    }
}

HRESULT STDMETHODCALLTYPE KymoChildDocument::Detach()
{
    ReleaseHostDocument();
    return HOXDocument::Detach();
}
