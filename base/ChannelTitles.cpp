/*
 * Collects the channel titles of a host document. Both public functions ask for the data document
 * first, which also covers a null document, and only then take the count from CountOf, which does
 * not test for null itself. Interface references are held by unique_ptr, so they are released on
 * every way out.
 */
#include "base/ChannelTitles.h"

#include "base/ChannelListText.h"
#include "base/StringOut.h"
#include "host/api/IKymoDataDocument.h"

#include <algorithm>
#include <memory>

namespace VYR {

namespace {

struct Releaser {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};
using HeldDataDocument = std::unique_ptr<IKymoDataDocument, Releaser>;

// The document's data document, or null.
HeldDataDocument DataDocumentOf(IKymoDocument* document)
{
    if (document == nullptr)
        return nullptr;
    IUnknown* data = nullptr;
    if (FAILED(document->GetDataDocument(&data)) || data == nullptr)
        return nullptr;
    // Takes over the first reference, so it is released whether or not QueryInterface succeeds;
    // the result carries a reference of its own.
    const std::unique_ptr<IUnknown, Releaser> held(data);
    IKymoDataDocument* face = nullptr;
    if (FAILED(data->QueryInterface(IID_IKymoDataDocument, reinterpret_cast<void**>(&face))))
        return nullptr;
    return HeldDataDocument(face);
}

// The host's count, kept to the channel numbers that a list can name.
LONG CountOf(IKymoDocument* document)
{
    // A host count of 0 becomes 1, and 5000 becomes 4096.
    return std::clamp<LONG>(document->GetNumberOfChannels(0), 1, static_cast<LONG>(kMaxChannelNumber));
}

} // namespace

std::map<LONG, String> GetChannelTitles(IKymoDocument* document)
{
    std::map<LONG, String> titles;
    const HeldDataDocument data = DataDocumentOf(document);
    if (!data)
        return titles;
    const LONG count = CountOf(document);
    for (LONG channel = 0; channel < count; ++channel) {
        // A fresh string per channel keeps one title from showing up under the next.
        String title;
        if (FAILED(data->GetChannelTitle(kChannelTitleNow, channel, kChannelTitleNow, RepOut(title))))
            title = String(); // whatever a failing call left
        titles.emplace(channel, title);
    }
    return titles;
}

LONG GetChannelCount(IKymoDocument* document)
{
    return DataDocumentOf(document) ? CountOf(document) : 0;
}

} // namespace VYR
