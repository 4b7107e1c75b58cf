// A value asked for once, the first time it is needed: a step that mostly does not need it
// then never pays for the asking.
#pragma once

#include <type_traits>
#include <utility>

namespace VYR {

template <class Ask> class OnDemand {
public:
    using Value = std::invoke_result_t<Ask&>;

    explicit OnDemand(Ask ask) : mAsk(std::move(ask)) {}

    // The answer of the first call; later calls answer the same without asking again.
    const Value& operator()()
    {
        if (!mKnown) {
            mValue = mAsk();
            mKnown = true;
        }
        return mValue;
    }

private:
    Ask mAsk;
    bool mKnown = false;
    Value mValue{};
};

} // namespace VYR
