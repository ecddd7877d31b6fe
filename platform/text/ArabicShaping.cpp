#include "platform/text/ArabicShaping.h"

#include <vector>

#include "platform/text/CharClass.h"

namespace sky::text {
namespace {

// U: joins neither side; R: joins only the letter before it (alef, dal, reh, waw...); D: joins both sides;
// C: causes joining on both sides without changing shape (tatweel, zero width joiner); T: transparent (marks).
enum class Joining { U, R, D, C, T };

struct Letter {
  char32_t isolated;  // the first of the forms, which follow in the order isolated, final, initial, medial
  int forms;          // 1: isolated only, 2: isolated + final, 4: all four, 0: no presentation forms
  Joining joining;
};

constexpr char32_t kFirstLetter = 0x0621;
constexpr Letter kLetters[] = {
    {0xFE80, 1, Joining::U},  // 0621 hamza
    {0xFE81, 2, Joining::R},  // 0622 alef with madda above
    {0xFE83, 2, Joining::R},  // 0623 alef with hamza above
    {0xFE85, 2, Joining::R},  // 0624 waw with hamza above
    {0xFE87, 2, Joining::R},  // 0625 alef with hamza below
    {0xFE89, 4, Joining::D},  // 0626 yeh with hamza above
    {0xFE8D, 2, Joining::R},  // 0627 alef
    {0xFE8F, 4, Joining::D},  // 0628 beh
    {0xFE93, 2, Joining::R},  // 0629 teh marbuta
    {0xFE95, 4, Joining::D},  // 062A teh
    {0xFE99, 4, Joining::D},  // 062B theh
    {0xFE9D, 4, Joining::D},  // 062C jeem
    {0xFEA1, 4, Joining::D},  // 062D hah
    {0xFEA5, 4, Joining::D},  // 062E khah
    {0xFEA9, 2, Joining::R},  // 062F dal
    {0xFEAB, 2, Joining::R},  // 0630 thal
    {0xFEAD, 2, Joining::R},  // 0631 reh
    {0xFEAF, 2, Joining::R},  // 0632 zain
    {0xFEB1, 4, Joining::D},  // 0633 seen
    {0xFEB5, 4, Joining::D},  // 0634 sheen
    {0xFEB9, 4, Joining::D},  // 0635 sad
    {0xFEBD, 4, Joining::D},  // 0636 dad
    {0xFEC1, 4, Joining::D},  // 0637 tah
    {0xFEC5, 4, Joining::D},  // 0638 zah
    {0xFEC9, 4, Joining::D},  // 0639 ain
    {0xFECD, 4, Joining::D},  // 063A ghain
    {0x063B, 0, Joining::D},  // 063B..063F: later additions without presentation forms
    {0x063C, 0, Joining::D},
    {0x063D, 0, Joining::D},
    {0x063E, 0, Joining::D},
    {0x063F, 0, Joining::D},
    {0x0640, 0, Joining::C},  // 0640 tatweel
    {0xFED1, 4, Joining::D},  // 0641 feh
    {0xFED5, 4, Joining::D},  // 0642 qaf
    {0xFED9, 4, Joining::D},  // 0643 kaf
    {0xFEDD, 4, Joining::D},  // 0644 lam
    {0xFEE1, 4, Joining::D},  // 0645 meem
    {0xFEE5, 4, Joining::D},  // 0646 noon
    {0xFEE9, 4, Joining::D},  // 0647 heh
    {0xFEED, 2, Joining::R},  // 0648 waw
    {0xFEEF, 2, Joining::R},  // 0649 alef maksura
    {0xFEF1, 4, Joining::D},  // 064A yeh
};

constexpr char32_t kLam = 0x0644;
constexpr char32_t kZeroWidthJoiner = 0x200D;

enum Form { kIsolated = 0, kFinal = 1, kInitial = 2, kMedial = 3 };

const Letter* FindLetter(char32_t c) {
  const char32_t index = c - kFirstLetter;
  return c >= kFirstLetter && index < std::size(kLetters) ? &kLetters[index] : nullptr;
}

Joining JoiningOf(char32_t c) {
  if (const Letter* letter = FindLetter(c)) return letter->joining;
  if (c == kZeroWidthJoiner) return Joining::C;
  if (IsCombiningMark(c)) return Joining::T;
  return Joining::U;
}

bool JoinsForward(Joining j) { return j == Joining::D || j == Joining::C; }
bool JoinsBackward(Joining j) { return j == Joining::D || j == Joining::R || j == Joining::C; }

// The isolated lam-alef ligature for an alef variant; its final form is the next code point. 0 for other letters.
char32_t LamAlefLigature(char32_t alef) {
  switch (alef) {
    case 0x0622: return 0xFEF5;
    case 0x0623: return 0xFEF7;
    case 0x0625: return 0xFEF9;
    case 0x0627: return 0xFEFB;
    default: return 0;
  }
}

struct Neighbours {
  bool joinsPrevious = false;
  bool joinsNext = false;
};

class Shaper {
 public:
  explicit Shaper(std::u32string_view text) : text_(text) {
    joining_.reserve(text.size());
    for (char32_t c : text) joining_.push_back(JoiningOf(c));
  }

  std::u32string Run(std::vector<std::size_t>* origins) {
    std::u32string out;
    out.reserve(text_.size());
    const auto emit = [&](char32_t c, std::size_t origin) {
      out += c;
      if (origins) origins->push_back(origin);
    };
    for (std::size_t i = 0; i < text_.size(); ++i) {
      // Lam and alef side by side become one ligature; a vowel mark on the lam keeps the two letters apart, so the
      // mark stays over its own letter.
      const std::size_t next = i + 1;
      if (text_[i] == kLam && next < text_.size() && LamAlefLigature(text_[next])) {
        emit(LamAlefLigature(text_[next]) + (NeighboursOf(i).joinsPrevious ? kFinal : kIsolated), i);
        i = next;
        continue;
      }
      emit(FormOf(i), i);
    }
    return out;
  }

 private:
  std::size_t NextNonTransparent(std::size_t i) const {
    for (std::size_t k = i + 1; k < text_.size(); ++k)
      if (joining_[k] != Joining::T) return k;
    return text_.size();
  }

  const Joining* PreviousNonTransparent(std::size_t i) const {
    for (std::size_t k = i; k-- > 0;)
      if (joining_[k] != Joining::T) return &joining_[k];
    return nullptr;
  }

  Neighbours NeighboursOf(std::size_t i) const {
    const Joining self = joining_[i];
    const Joining* previous = PreviousNonTransparent(i);
    const std::size_t next = NextNonTransparent(i);
    return {previous && JoinsForward(*previous) && JoinsBackward(self),
            next < text_.size() && JoinsForward(self) && JoinsBackward(joining_[next])};
  }

  char32_t FormOf(std::size_t i) const {
    const Letter* letter = FindLetter(text_[i]);
    if (!letter || letter->forms == 0) return text_[i];
    const Neighbours n = NeighboursOf(i);
    Form form = kIsolated;
    if (n.joinsPrevious && n.joinsNext) form = kMedial;
    else if (n.joinsPrevious) form = kFinal;
    else if (n.joinsNext) form = kInitial;
    if (form >= letter->forms) form = n.joinsPrevious && letter->forms >= 2 ? kFinal : kIsolated;
    return letter->isolated + form;
  }

  std::u32string_view text_;
  std::vector<Joining> joining_;
};

}  // namespace

std::u32string ShapeArabic(std::u32string_view text, std::vector<std::size_t>* origins) {
  if (origins) origins->clear();
  return Shaper(text).Run(origins);
}

}  // namespace sky::text
