// A format text as OFormatStream reads it: literal pieces with the positional placeholders %1
// to %20 between them. OFormatStream composes through it; read once and kept, it also fills
// texts into its format without building a stream, giving exactly what an OFormatStream over
// the same format composes for those texts inserted one after another with default flags.
#pragma once

#include "base/String.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace VYR {

class OFormatPattern {
public:
    static constexpr int kMaxPlaceholders = 20;

    OFormatPattern() noexcept;
    explicit OFormatPattern(const String& format);

    const String& Format() const noexcept { return mFormat; }
    LONG PlaceholderCount() const noexcept { return mCount; }
    // The highest number of a placeholder; 0 without placeholders.
    LONG Highest() const noexcept { return mHighest; }
    // The placeholder that shows value `number` (from 1), or -1. Of placeholders with the same
    // number, the last one shows the value; the others stay empty.
    LONG PlaceholderOf(LONG number) const noexcept
    {
        return number >= 1 && number <= kMaxPlaceholders ? mArgumentMap[number - 1] : -1;
    }

    // Writes the composed text through write(const OLECHAR*, std::size_t): the literal pieces,
    // a doubled percent sign before a placeholder as one, and for placeholder i the units that
    // valueOf(i) answers as a std::u16string_view.
    template <class Write, class ValueOf> void Compose(Write&& write, ValueOf&& valueOf) const
    {
        for (LONG i = 0; i < mCount; ++i) {
            WritePiece(write, mPlaceholders[i].literal);
            const std::u16string_view value = valueOf(i);
            if (!value.empty())
                write(value.data(), value.size());
        }
        WritePiece(write, mTrailing);
    }

    // The text for `values`, value n for %n, into `target`, whose storage is used again when
    // it holds it alone and it is large enough. Empty while fewer values are given than the
    // highest number; a format without placeholders stays as it is. Values hold no NUL.
    void Fill(String& target, std::span<const std::u16string_view> values) const;
    // Fill for a `target` that holds what this pattern filled last with values that differ
    // from `values` only where bit n - 1 of `changed` is set for value n: the text before the
    // first placeholder showing one of those stays and is not written again. A target that
    // does not keep its storage, or is shorter than that text, is filled whole.
    void Refill(String& target, std::span<const std::u16string_view> values, std::uint32_t changed) const;
    // Where value `number` starts in the text that Fill composes for `values`, in units; -1
    // when no placeholder shows it or fewer values are given than the highest number. A caller
    // that changes that value alone, to one of the same length, writes it there.
    std::ptrdiff_t OffsetOf(std::span<const std::u16string_view> values, LONG number) const noexcept;

private:
    // A literal piece as it is written: a part of the format, or of the collapsed texts when
    // its doubled percent signs drop a unit. Formats are far shorter than 2^32 units.
    struct Piece {
        std::uint32_t begin = 0;
        std::uint32_t length = 0;
        bool collapsed = false;
    };
    struct Placeholder {
        Piece literal; // the text before it
        LONG number = 0;
        LONG shown = -1; // number - 1 when it shows that value, else -1
    };

    void Parse();
    // Fill, or with `refill` Refill for `changed`.
    void FillFrom(String& target, std::span<const std::u16string_view> values, bool refill,
                  std::uint32_t changed) const;
    Piece MakePiece(const OLECHAR* begin, const OLECHAR* end, bool collapse);
    std::u16string_view Text(const Piece& piece) const noexcept
    {
        return {(piece.collapsed ? mCollapsed.data() : mFormat.c_str()) + piece.begin, piece.length};
    }
    template <class Write> void WritePiece(Write& write, const Piece& piece) const
    {
        if (piece.length != 0)
            write(Text(piece).data(), piece.length);
    }

    // What a fill reads first, together: a status line is filled every second.
    String mFormat;
    LONG mCount = 0;
    LONG mHighest = 0;
    // Units of all literal pieces.
    std::size_t mLiteralUnits = 0;
    Piece mTrailing;
    // Entry n - 1: the placeholder that shows value n, or -1.
    LONG mArgumentMap[kMaxPlaceholders];
    Placeholder mPlaceholders[kMaxPlaceholders] = {};
    std::u16string mCollapsed;
};

} // namespace VYR
