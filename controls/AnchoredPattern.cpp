/*
 * Compiles a small regular-expression subset into a list of items, then matches text against it by
 * backtracking. The constructor parses once; a malformed pattern leaves mValid false, and Matches
 * then rejects every text. Matches tries start positions in turn, and MatchFrom recurses through
 * the items, each testing code units through Item::Accepts.
 */
#include "controls/AnchoredPattern.h"

#include <algorithm>

AnchoredPattern::AnchoredPattern(std::u16string_view pattern)
{
    std::size_t at = 0;
    if (at < pattern.size() && pattern[at] == u'^') {
        mAnchoredStart = true;
        ++at;
    }
    while (at < pattern.size()) {
        const char16_t unit = pattern[at++];
        // A dollar sign is an anchor only as the last unit; elsewhere it is an ordinary character.
        if (unit == u'$' && at == pattern.size()) {
            mAnchoredEnd = true;
            break;
        }
        if (unit == u'*' || unit == u'+') {
            // A quantifier needs an unquantified item before it, so "*a" and "a+*" are both
            // invalid.
            if (mItems.empty() || mItems.back().unbounded) {
                mValid = false;
                return;
            }
            mItems.back().unbounded = true;
            mItems.back().minimum = unit == u'+' ? 1 : 0;
            continue;
        }
        Item item;
        if (unit == u'\\') {
            if (at == pattern.size()) {
                mValid = false;
                return;
            }
            item.ranges.emplace_back(pattern[at], pattern[at]);
            ++at;
        } else if (unit == u'[') {
            bool closed = false;
            while (at < pattern.size()) {
                char16_t first = pattern[at++];
                if (first == u']') {
                    closed = true;
                    break;
                }
                if (first == u'\\') {
                    if (at == pattern.size())
                        break;
                    first = pattern[at++];
                }
                char16_t last = first;
                // A dash just before the closing bracket is literal: "[a-]" yields the ranges a-a
                // and dash-dash.
                if (at + 1 < pattern.size() && pattern[at] == u'-' && pattern[at + 1] != u']') {
                    last = pattern[at + 1];
                    at += 2;
                }
                item.ranges.emplace_back(first, last);
            }
            if (!closed || item.ranges.empty()) {
                mValid = false;
                return;
            }
        } else {
            item.ranges.emplace_back(unit, unit);
        }
        mItems.push_back(std::move(item));
    }
}

bool AnchoredPattern::Item::Accepts(char16_t unit) const
{
    for (const auto& [first, last] : ranges) {
        if (unit >= first && unit <= last)
            return true;
    }
    return false;
}

bool AnchoredPattern::Matches(std::u16string_view text) const
{
    if (!mValid)
        return false;
    // The bound includes text.size(), so a pattern that can match nothing also succeeds on empty
    // text.
    for (std::size_t start = 0; start <= text.size(); ++start) {
        if (MatchFrom(0, text.substr(start)))
            return true;
        if (mAnchoredStart)
            break;
    }
    return false;
}

// Recursion deepens by one level per item, not per character.
bool AnchoredPattern::MatchFrom(std::size_t item, std::u16string_view rest) const
{
    if (item == mItems.size())
        return !mAnchoredEnd || rest.empty();
    const Item& current = mItems[item];
    const std::size_t most = current.unbounded ? rest.size() : std::min<std::size_t>(1, rest.size());
    std::size_t taken = 0;
    while (taken < most && current.Accepts(rest[taken]))
        ++taken;
    // Greedy, giving back one unit at a time.
    for (std::size_t count = taken + 1; count-- > current.minimum;) {
        if (MatchFrom(item + 1, rest.substr(count)))
            return true;
    }
    return false;
}
