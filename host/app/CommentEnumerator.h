// The comments that a data file's comment source found, handed out one after the other. It
// keeps copies: the data file may change or go meanwhile.
#pragma once

#include "host/api/IKymoCommentEnumerator.h"
#include "host/app/DataFileContent.h"

#include <atomic>
#include <vector>

namespace Kymorex {

class CommentEnumerator final : public IKymoCommentEnumerator {
public:
    // A new enumerator with one reference, the caller's.
    static CommentEnumerator* Create(std::vector<DataComment> comments);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // E_POINTER without room for the items, or without `fetched` for more than one.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IKymoCommentItem** items, ULONG* fetched) override;

private:
    explicit CommentEnumerator(std::vector<DataComment> comments) : mComments(std::move(comments)) {}
    ~CommentEnumerator() = default;

    std::atomic<ULONG> mReferences{1};
    const std::vector<DataComment> mComments;
    std::size_t mNext = 0;
};

} // namespace Kymorex
