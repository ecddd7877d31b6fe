/*
 * Turns UTF-8 text into placed glyphs using font metrics alone. Each attempt at a pixel size
 * splits the decoded text into paragraphs, shapes and measures them, breaks them into lines,
 * places the glyphs in visual order and shifts each line to its alignment in the box. Fitting
 * repeats that whole attempt, because a new size or a shorter text can wrap differently: first the
 * asked size, then smaller whole sizes, then text cut short with an ellipsis. No state is kept
 * between calls.
 */
#include "platform/text/TextArrangement.h"

#include <algorithm>
#include <cmath>

#include "platform/text/ArabicShaping.h"
#include "platform/text/Bidi.h"
#include "platform/text/CharClass.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/Utf8.h"

namespace sky::text {
namespace {

constexpr int kSpacesPerTab = 4;

// One paragraph (text between newlines), shaped, with each character's direction level, glyph and advance.
struct Paragraph {
  std::u32string text;
  std::vector<std::size_t> sources;  // index in the whole decoded text of each character's origin
  TextDirection direction = TextDirection::LeftToRight;
  // Odd levels run right to left. This array and those below hold one entry per character of the
  // shaped text.
  std::vector<std::uint8_t> levels;
  std::vector<GlyphRef> refs;
  std::vector<char32_t> drawn;
  std::vector<float> advances;
};

// Until ArrangeAt moves the line into the box, glyph x counts from the line's own left edge and
// baseline and line are unset.
struct PlacedLine {
  std::vector<ArrangedGlyph> glyphs;
  float width = 0;
  TextDirection direction = TextDirection::LeftToRight;
};

float ScaleOf(const Font* font, float pixelSize) { return font ? font->ScaleForPixelSize(pixelSize) : 0.0f; }

bool IsParagraphEnd(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2029; }

// The pieces are views into text, which PlaceLines relies on to find their offsets. There is
// always at least one: "a\n" gives "a" and an empty last paragraph.
std::vector<std::u32string_view> SplitParagraphs(std::u32string_view text) {
  std::vector<std::u32string_view> paragraphs;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsParagraphEnd(text[i])) continue;
    paragraphs.push_back(text.substr(start, i - start));
    // "\r\n" is one paragraph end; without this skip it would add an empty line.
    if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  paragraphs.push_back(text.substr(start));
  return paragraphs;
}

// Shaping comes first because it can change the number of characters, and the levels, glyphs and
// advances must match the shaped text. The sources it reports count from the paragraph, so start,
// the paragraph's offset in the whole text, is added.
Paragraph Prepare(std::u32string_view raw, std::size_t start, const FontChain& chain, float pixelSize) {
  Paragraph p;
  p.text = ShapeArabic(raw, &p.sources);
  for (std::size_t& source : p.sources) source += start;
  p.direction = DetectDirection(p.text);
  p.levels = ResolveBidiLevels(p.text, p.direction);
  const std::size_t n = p.text.size();
  p.refs.resize(n);
  p.drawn.resize(n);
  p.advances.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = p.text[i];
    // The entry keeps its defaults, with zero advance, so the arrays stay aligned by index.
    if (IsInvisible(c)) continue;
    const bool tab = c == U'\t';
    p.drawn[i] = tab ? U' ' : (p.levels[i] % 2 ? Mirrored(c) : c);
    p.refs[i] = chain.Resolve(p.drawn[i]);
    const float advance = p.refs[i].font ? p.refs[i].font->Advance(p.refs[i].glyph) * ScaleOf(p.refs[i].font, pixelSize) : 0;
    p.advances[i] = tab ? advance * kSpacesPerTab : advance;
  }
  return p;
}

// Spaces cut here count neither in the line's width nor in its alignment: "ab  " as range 0 to 4
// ends at 2. A line of only spaces ends at range.begin.
std::size_t TrimLineEnd(const std::u32string& text, LineRange range) {
  std::size_t end = range.end;
  while (end > range.begin && (IsBreakingSpace(text[end - 1]) || IsInvisible(text[end - 1]))) --end;
  return end;
}

// The middle of the outline, measured from the glyph's origin: a box from 2 to 9 gives 5.5.
float InkCentre(const ArrangedGlyph& g, float pixelSize) {
  if (!g.ref.font) return 0;
  const GlyphBox box = g.ref.font->Box(g.ref.glyph, ScaleOf(g.ref.font, pixelSize));
  return static_cast<float>(box.x0 + box.x1) / 2;
}

// A base at x 40 with its ink centre at 6 and a mark with its centre at -2 put the mark at 48.
float CentredOver(const ArrangedGlyph& base, const ArrangedGlyph& mark, float pixelSize) {
  return base.x + InkCentre(base, pixelSize) - InkCentre(mark, pixelSize);
}

// The pen moves rightward through the visual order, whatever the text's direction, and ends as the
// line's width. Kerning looks at the previous glyph, while marks look at base, which skips over
// earlier marks.
PlacedLine PlaceLine(const Paragraph& p, LineRange range, float pixelSize) {
  PlacedLine line;
  line.direction = p.direction;
  const std::size_t end = TrimLineEnd(p.text, range);
  float pen = 0;
  const ArrangedGlyph* previous = nullptr;
  const ArrangedGlyph* base = nullptr;  // the last letter placed, which a mark after it is drawn over
  line.glyphs.reserve(range.end - range.begin);  // the pointers above stay valid
  for (std::size_t i : VisualOrder(p.text, p.levels, range.begin, end, p.direction)) {
    if (IsInvisible(p.text[i])) continue;
    ArrangedGlyph glyph;
    glyph.ref = p.refs[i];
    glyph.codePoint = p.drawn[i];
    glyph.source = p.sources[i];
    glyph.rightToLeft = p.levels[i] % 2 == 1;
    // Kerning pairs are defined for left-to-right neighbours of one face; Arabic forms join without them.
    if (previous && previous->ref.font == glyph.ref.font && glyph.ref.font && !previous->rightToLeft && !glyph.rightToLeft)
      pen += glyph.ref.font->Kerning(previous->ref.glyph, glyph.ref.glyph) * ScaleOf(glyph.ref.font, pixelSize);
    if (glyph.rightToLeft && IsCombiningMark(glyph.codePoint) && base) {
      // A right-to-left mark follows its letter on screen; centred over the letter's ink it sits where the font
      // would anchor it, whichever side of its own origin the mark's outline was drawn on.
      glyph.x = CentredOver(*base, glyph, pixelSize);
      // The pen and previous stay untouched, so the mark adds no width.
      line.glyphs.push_back(glyph);
      continue;
    }
    glyph.x = pen;
    pen += p.advances[i];
    line.glyphs.push_back(glyph);
    previous = &line.glyphs.back();
    base = IsCombiningMark(glyph.codePoint) ? base : previous;
  }
  line.width = pen;
  return line;
}

// A line wider than the box gets a negative offset: 120 in a box of 100 starts at -20 when
// right-aligned and at -10 when centred.
float AlignOffset(HorizontalAlign align, TextDirection direction, float boxWidth, float lineWidth) {
  if (align == HorizontalAlign::Natural)
    align = direction == TextDirection::RightToLeft ? HorizontalAlign::Right : HorizontalAlign::Left;
  switch (align) {
    case HorizontalAlign::Right: return boxWidth - lineWidth;
    case HorizontalAlign::Center: return (boxWidth - lineWidth) / 2;
    default: return 0;
  }
}

float VerticalOffset(VerticalAlign align, float boxHeight, float textHeight) {
  switch (align) {
    case VerticalAlign::Bottom: return boxHeight - textHeight;
    case VerticalAlign::Middle: return (boxHeight - textHeight) / 2;
    default: return 0;
  }
}

// Direction is detected per paragraph, so one text can mix left-to-right and right-to-left lines.
// Without wrapping, each paragraph becomes one line.
std::vector<PlacedLine> PlaceLines(std::u32string_view text, const FontChain& chain, const TextLayoutParams& params,
                                   float pixelSize) {
  std::vector<PlacedLine> lines;
  const bool wrap = params.wrap && params.boxWidth > 0;
  for (std::u32string_view raw : SplitParagraphs(text)) {
    const Paragraph p = Prepare(raw, static_cast<std::size_t>(raw.data() - text.data()), chain, pixelSize);
    const auto ranges = wrap ? BreakLines(p.text, p.advances, params.boxWidth) : std::vector<LineRange>{{0, p.text.size()}};
    for (const LineRange& range : ranges) lines.push_back(PlaceLine(p, range, pixelSize));
  }
  return lines;
}

TextArrangement ArrangeAt(std::u32string_view text, const FontChain& chain, const TextLayoutParams& params, float pixelSize) {
  TextArrangement out;
  out.pixelSize = pixelSize;
  const Font* primary = chain.primary();
  // The empty result has fits true, so ArrangeText returns it without trying to shrink or shorten
  // anything.
  if (!primary || text.empty()) return out;

  const auto snap = [&](float v) { return params.snapToPixels ? std::round(v) : v; };
  const float scale = primary->ScaleForPixelSize(pixelSize);
  const FontVMetrics vm = primary->vmetrics();
  const float ascent = vm.ascent * scale;
  const float lineAdvance = (vm.ascent - vm.descent + vm.lineGap) * scale * params.lineSpacing;

  std::vector<PlacedLine> lines = PlaceLines(text, chain, params, pixelSize);
  out.lineCount = static_cast<int>(lines.size());
  for (const auto& line : lines) out.width = std::max(out.width, line.width);
  // Line spacing applies between baselines only, so one line is just ascent minus descent high.
  // There is at least one line here, so the unsigned subtraction cannot wrap around.
  out.height = (vm.ascent - vm.descent) * scale + static_cast<float>(lines.size() - 1) * lineAdvance;

  const float boxWidth = params.boxWidth > 0 ? params.boxWidth : out.width;
  const float boxHeight = params.boxHeight > 0 ? params.boxHeight : out.height;
  out.top = snap(VerticalOffset(params.vertical, boxHeight, out.height));
  // Starts at the box's right edge and drops to the smallest line offset.
  out.left = boxWidth;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const float offset = snap(AlignOffset(params.horizontal, lines[k].direction, boxWidth, lines[k].width));
    // Each baseline is rounded from its exact position, so errors do not add up: with top 0,
    // ascent 16 and an advance of 20.4, the baselines are 16, 36 and 57.
    const float baseline = snap(out.top + ascent + static_cast<float>(k) * lineAdvance);
    out.left = std::min(out.left, offset);
    for (ArrangedGlyph& glyph : lines[k].glyphs) {
      glyph.x += offset;
      glyph.baseline = baseline;
      glyph.line = static_cast<int>(k);
      out.glyphs.push_back(glyph);
    }
  }
  constexpr float kTolerance = 0.5f;
  out.fits = (params.boxWidth <= 0 || out.width <= params.boxWidth + kTolerance) &&
             (params.boxHeight <= 0 || out.height <= params.boxHeight + kTolerance);
  return out;
}

// The arrangement of the largest n in [low, high] whose arrangement fits (a binary search: fitting is taken to hold
// for every n below one that fits); that of `low` when none does.
template <class Number, class Arrange>
TextArrangement LargestThatFits(Number low, Number high, const Arrange& arrange) {
  TextArrangement best = arrange(low);
  if (!best.fits) return best;
  while (low < high) {
    // Rounding up guarantees progress: with low 4 and high 5 it tries 5, where rounding down would
    // try 4 forever. It also keeps mid above low, so mid - 1 cannot wrap for unsigned numbers.
    const Number mid = (low + high + 1) / 2;
    TextArrangement attempt = arrange(mid);
    if (attempt.fits) {
      low = mid;
      best = std::move(attempt);
    } else {
      high = mid - 1;
    }
  }
  return best;
}

// An asked size of 32 searches up to 31, and 32.5 up to 32; a minimum of 9.5 starts at 10. When no
// whole size lies between, the full arrangement comes back unchanged.
TextArrangement BestFit(std::u32string_view text, const FontChain& chain, const TextLayoutParams& params,
                        TextArrangement full) {
  int low = std::max(1, static_cast<int>(std::ceil(params.minPixelSize)));
  int high = static_cast<int>(std::ceil(params.pixelSize)) - 1;  // whole sizes below the one that did not fit
  if (low > high) return full;
  return LargestThatFits(low, high, [&](int size) { return ArrangeAt(text, chain, params, static_cast<float>(size)); });
}

// The longest beginning of the text that fits with "…" after it, at the size already chosen (a binary search over
// the number of characters kept; spaces before the cut are dropped). Nothing but "…" when not even one character fits.
TextArrangement Ellipsize(std::u32string_view text, const FontChain& chain, const TextLayoutParams& params,
                          float pixelSize) {
  const auto cutAt = [&](std::size_t kept) {
    std::u32string shortened(text.substr(0, kept));
    while (!shortened.empty() && (IsBreakingSpace(shortened.back()) || IsInvisible(shortened.back()))) shortened.pop_back();
    shortened += U'\u2026';
    TextArrangement a = ArrangeAt(shortened, chain, params, pixelSize);
    a.ellipsized = true;
    return a;
  };
  // The whole text has already failed to fit, so at least one character is given up.
  return LargestThatFits(std::size_t{0}, text.empty() ? std::size_t{0} : text.size() - 1, cutAt);
}

}  // namespace

// Shrinking comes before cutting, so text is lost only when no size in the range fits. The cut
// then uses the size the shrink ended on, which is the smallest one tried.
TextArrangement ArrangeText(std::string_view utf8, const FontChain& font, const TextLayoutParams& params) {
  const std::u32string text = DecodeUtf8(utf8);
  TextArrangement full = ArrangeAt(text, font, params, params.pixelSize);
  if (full.fits) return full;
  TextArrangement fitted = params.bestFit ? BestFit(text, font, params, std::move(full)) : std::move(full);
  if (fitted.fits || !params.ellipsis) return fitted;
  return Ellipsize(text, font, params, fitted.pixelSize);
}

}  // namespace sky::text
