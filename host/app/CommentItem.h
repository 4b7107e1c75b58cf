// One comment of a data file as a comment enumerator hands it out: a copy, so that it may
// outlive the data file.
#pragma once

#include "host/api/IKymoCommentItem.h"
#include "host/app/DataFileContent.h"

#include <atomic>

namespace Kymorex {

class CommentItem final : public IKymoCommentItem {
public:
    // A new item with one reference, the caller's.
    static CommentItem* Create(DataComment comment);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The place is the one its position value stands for.
    HRESULT STDMETHODCALLTYPE GetComment(LONG* kind, LONG* channel, KymoDataPosition* position,
                                         IVYRString** text) override;

private:
    explicit CommentItem(DataComment comment) : mComment(std::move(comment)) {}
    ~CommentItem() = default;

    std::atomic<ULONG> mReferences{1};
    const DataComment mComment;
};

} // namespace Kymorex
