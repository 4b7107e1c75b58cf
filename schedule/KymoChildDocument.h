// A module document made for one host data file: it keeps the data file's main interface
// (counted) and the objects the data file hands out for its data, its recording and its
// channels (not counted: the data file keeps them alive while it holds this document).
#pragma once

#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoRecordingControl.h"
#include "hostclient/HOXDocument.h"

class KymoChildDocument : public HOXDocument {
public:
    KymoChildDocument(IUnknown* hostObject, IUnknown* documentClass, DWORD flags);

    // Lets the data file go and forgets the sender's target.
    HRESULT STDMETHODCALLTYPE Detach() override; // 5

    // Null once detached.
    IKymoDocument* HostDocument() const noexcept { return mHostDocument; }

protected:
    ~KymoChildDocument() override;

    // Releases the data file and forgets what it handed out.
    void ReleaseHostDocument() noexcept;

    IKymoDocument* mHostDocument = nullptr;
    IUnknown* mDataDocument = nullptr;
    IKymoDataDocument* mDataDocumentIface = nullptr;
    IKymoRecordingControl* mRecordingControl = nullptr;
    IKymoChannelSettings* mChannelSettings = nullptr;
};
