#pragma once

namespace sky::text {

// Character properties the layout needs, for the scripts the game ships (a compact subset of the Unicode tables).

// Spaces a line may break after; they hang at a line's end instead of wrapping.
bool IsBreakingSpace(char32_t c);
// Breaking spaces plus the no-break spaces: advance only, no ink.
bool IsSpace(char32_t c);
// Controls, zero-width and direction-format characters: no glyph and no advance.
bool IsInvisible(char32_t c);
// Combining marks (accents, Arabic vowel signs): they stay with the letter before them.
bool IsCombiningMark(char32_t c);
// Scripts written without spaces (Chinese, Japanese kana): a line may break between any two of their characters.
bool IsIdeographic(char32_t c);
// Katakana letters and the prolonged sound mark: a run of them is one loan word (キューブスキン), kept on one line.
bool IsKatakana(char32_t c);
// Closing punctuation and small kana that must not start a line; opening brackets that must not end one.
bool IsNoLineStart(char32_t c);
bool IsNoLineEnd(char32_t c);
// Strong right-to-left letters (Arabic, Hebrew and their presentation forms).
bool IsRightToLeft(char32_t c);
// European and Arabic-Indic digits: laid out left to right even inside right-to-left text.
bool IsDigit(char32_t c);
// Punctuation, symbols and spaces: they take the direction of the text around them.
bool IsNeutral(char32_t c);
// The bracket facing the other way, for characters drawn in right-to-left runs; `c` itself when it has none.
char32_t Mirrored(char32_t c);

}  // namespace sky::text
