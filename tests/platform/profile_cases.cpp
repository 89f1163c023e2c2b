/*
 * Holds two fixed tables of profile-file cases, one for reads and one for writes, which tests
 * fetch as spans through ReadCases and WriteCases. Each read row gives a name, the file's bytes, a
 * section, a key and the value expected; a null file pointer is used where the row is named for
 * having no file. Each write row also gives the value written and the whole file text expected
 * afterwards, and ends in a flag. The rows with long values take their text from arrays that
 * AroundLongValue builds at compile time, so no 5000-character literal is written out.
 */
#include "tests/platform/profile_cases.h"

#include <array>
#include <cstddef>

namespace profile_cases {
namespace {

// Longer than the 2047 characters a 2048-character buffer holds.
constexpr std::size_t kLongValueSize = 5000;

// before, then kLongValueSize digits cycling 0 to 9, then after (with its terminating zero).
template <std::size_t B, std::size_t A>
constexpr std::array<char, B - 1 + kLongValueSize + A> AroundLongValue(const char (&before)[B],
                                                                       const char (&after)[A]) {
  // B - 1 drops the terminating zero of before, while all A characters of after are kept,
  // including its zero. That makes the array end in a zero, so data() is a C string. For example,
  // AroundLongValue("", "") has B = 1 and A = 1, which gives 0 + 5000 + 1 = 5001 chars. The braces
  // zero the array so it can be built in a constant expression.
  std::array<char, B - 1 + kLongValueSize + A> text{};
  // at is the next free slot. The three loops together advance it by B - 1, then kLongValueSize,
  // then A, so it ends exactly at the array's size and leaves no slot unwritten or overrun.
  std::size_t at = 0;
  // The bound i + 1 < B copies every character of before except its terminating zero. For
  // "[Timer]\r\nValue=", B is 16, so 15 characters are copied and the first digit lands right
  // after the '='.
  for (std::size_t i = 0; i + 1 < B; ++i) {
    text[at++] = before[i];
  }
  for (std::size_t i = 0; i < kLongValueSize; ++i) {
    // Digit i is '0' + i % 10. Positions 0 to 9 get '0' to '9', position 10 starts again at '0',
    // and the last position, 4999, gets '9'.
    text[at++] = static_cast<char>('0' + i % 10);
  }
  // This copies after in full, so its terminating zero fills the array's last slot.
  for (std::size_t i = 0; i < A; ++i) {
    text[at++] = after[i];
  }
  return text;
}

// The bare 5000 digits. The LongValue write row writes this text, and the LongValueWhole read row
// expects it back.
constexpr auto kLongValue = AroundLongValue("", "");
// Another key follows the long value on the next line. The reader must therefore end the value at
// its line end rather than at the end of the file, and must return all 5000 digits.
constexpr auto kLongValueFile = AroundLongValue("[Timer]\r\nValue=", "\r\nOther=1\r\n");
// This is the file the LongValue write row expects. Its starting text holds only [Timer] and
// Value=3000, so after the replacement nothing but the section line and the long value line
// remain.
constexpr auto kLongValueStored = AroundLongValue("[Timer]\r\nValue=", "\r\n");

// The read rows expect section and key names to match without regard to letter case, while the
// value keeps its own letter case. Blanks around the key and around the value are dropped. One
// matching pair of quotes is removed, so ''3000'' gives '3000', while unpaired quotes stay. The
// first section with a matching name decides the result even when it lacks the key. For example,
// DuplicateSectionFirstDecides expects "" although a later [Timer] holds Value=9. Lines may end in
// CR, LF, CR LF, LF CR or CR CR LF. A UTF-8 byte order mark is skipped only at the very start of
// the file.
const ReadCase kReadCases[] = {
    {"OtherLetterCase", "[AutoStart]\r\nStatus=start\r\n", "autostart", "STATUS", "start"},
    {"ValueLetterCaseKept", "[AutoStart]\r\nStatus=Start\r\n", "AutoStart", "Status", "Start"},
    {"BlanksAroundValue", "[Timer]\r\nValue= \t4000 \t\r\n", "Timer", "Value", "4000"},
    {"BlankAfterValue", "[AutoStart]\r\nStatus=start \r\n", "AutoStart", "Status", "start"},
    {"BlanksAroundKey", "[Timer]\r\n  Value \t= 4000\r\n", "Timer", "Value", "4000"},
    {"BlankInsideValueKept", "[Timer]\r\nValue=3 000\r\n", "Timer", "Value", "3 000"},
    {"DoubleQuotes", "[Timer]\r\nValue=\"3000\"\r\n", "Timer", "Value", "3000"},
    {"SingleQuotes", "[Timer]\r\nValue='3000'\r\n", "Timer", "Value", "3000"},
    {"BlanksInsideQuotesKept", "[Timer]\r\nValue= \" 4000 \" \r\n", "Timer", "Value", " 4000 "},
    {"MismatchedQuotesKept", "[Timer]\r\nValue=\"3000'\r\n", "Timer", "Value", "\"3000'"},
    {"OpeningQuoteOnlyKept", "[Timer]\r\nValue=\"3000\r\n", "Timer", "Value", "\"3000"},
    {"ClosingQuoteOnlyKept", "[Timer]\r\nValue=3000'\r\n", "Timer", "Value", "3000'"},
    {"LoneQuoteKept", "[Timer]\r\nValue=\"\r\n", "Timer", "Value", "\""},
    {"EmptyQuotes", "[Timer]\r\nValue=''\r\n", "Timer", "Value", ""},
    {"OnlyOnePairRemoved", "[Timer]\r\nValue=''3000''\r\n", "Timer", "Value", "'3000'"},
    {"QuoteInsideKept", "[Timer]\r\nValue=\"a\"b\"\r\n", "Timer", "Value", "a\"b"},
    {"EqualsInValue", "[Timer]\r\nValue=a=b\r\n", "Timer", "Value", "a=b"},
    {"SemicolonInValueKept", "[Timer]\r\nValue=3000 ;ms\r\n", "Timer", "Value", "3000 ;ms"},
    {"NoFile", nullptr, "Timer", "Value", ""},
    {"EmptyFile", "", "Timer", "Value", ""},
    {"MissingSection", "[AutoStart]\r\nStatus=start\r\n", "Timer", "Value", ""},
    {"MissingKey", "[Timer]\r\nOther=1\r\n", "Timer", "Value", ""},
    {"KeyOnlyInEarlierSection", "[AutoStart]\r\nStatus=start\r\n[IniciarWindows]\r\nOther=1\r\n",
     "IniciarWindows", "Status", ""},
    {"KeyOnlyInLaterSection", "[Timer]\r\nOther=1\r\n[AutoStart]\r\nValue=9\r\n", "Timer", "Value",
     ""},
    {"EmptyValue", "[Timer]\r\nValue=\r\n", "Timer", "Value", ""},
    {"BlankValue", "[Timer]\r\nValue= \t \r\n", "Timer", "Value", ""},
    {"SectionNamePrefix", "[TimerX]\r\nValue=1\r\n[Timer]\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"KeyNamePrefix", "[Timer]\r\nValue2=1\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"DuplicateSectionFirstWins", "[Timer]\r\nValue=1\r\n[timer]\r\nValue=9\r\n", "Timer", "Value",
     "1"},
    {"DuplicateSectionFirstDecides", "[Timer]\r\nOther=1\r\n[Timer]\r\nValue=9\r\n", "Timer",
     "Value", ""},
    {"DuplicateKeyFirstWins", "[Timer]\r\nValue=1\r\nVALUE=2\r\n", "Timer", "Value", "1"},
    {"CommentLines", "; Velmora\r\n[Timer]\r\n;Value=1\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"CommentedOutKeyOnly", "[Timer]\r\n;Value=1\r\n", "Timer", "Value", ""},
    {"BlankLinesInSection", "[Timer]\r\n\r\nOther=1\r\n\r\nValue=3000\r\n", "Timer", "Value",
     "3000"},
    {"LfOnly", "[AutoStart]\nStatus=start\n[Timer]\nValue=4000\n", "Timer", "Value", "4000"},
    {"MixedLineEnds", "[AutoStart]\nStatus=start\r\n[Timer]\r\nValue=4000\n", "AutoStart", "Status",
     "start"},
    {"NoFinalNewline", "[Timer]\r\nValue=3000", "Timer", "Value", "3000"},
    {"NoFinalNewlineEmptyValue", "[Timer]\r\nValue=", "Timer", "Value", ""},
    {"LongValueWhole", kLongValueFile.data(), "Timer", "Value", kLongValue.data()},
    {"NonAsciiBytes", "[Timer]\r\nPasta=Cora\xe7\xe3o \xa9\r\n", "Timer", "Pasta",
     "Cora\xe7\xe3o \xa9"},
    {"CrOnly", "[AutoStart]\rStatus=start\r[Timer]\rValue=4000\r", "Timer", "Value", "4000"},
    {"LfCrEnds", "[AutoStart]\n\rStatus=start\n\r[Timer]\n\rValue=4000\n\r", "Timer", "Value",
     "4000"},
    {"CrCrLfEnds", "[Timer]\r\r\nValue=4000\r\r\nOther=1\r\r\n", "Timer", "Value", "4000"},
    {"BlanksInsideSectionBrackets", "[ Timer ]\r\nValue=4000\r\n", "Timer", "Value", "4000"},
    {"TabsInsideSectionBrackets", "[\tTimer\t]\r\nValue=4000\r\n", "Timer", "Value", "4000"},
    {"BlanksAroundSectionLine", "  [Timer] \t\r\nValue=4000\r\n", "Timer", "Value", "4000"},
    {"BlanksInsideBracketsFirstDecides", "[ Timer ]\r\nOther=1\r\n[Timer]\r\nValue=9\r\n", "Timer",
     "Value", ""},
    {"SectionAndKeyPassedWithBlanks", "[Timer]\r\nValue=4000\r\n", " Timer\t", "\t Value ", "4000"},
    {"TextAfterSectionLine", "[Timer] ; interval\r\nValue=4000\r\n", "Timer", "Value", "4000"},
    {"SectionNameEndsAtLastBracket", "[Tim]er]\r\nValue=4000\r\n", "Tim]er", "Value", "4000"},
    {"SectionNameNotCutAtFirstBracket", "[Tim]er]\r\nValue=4000\r\n", "Tim", "Value", ""},
    {"UnclosedSectionLineIsNoSection", "[Timer\r\nValue=1\r\n[Timer]\r\nValue=2\r\n", "Timer",
     "Value", "2"},
    {"UnclosedSectionLineEndsNoSection", "[Timer]\r\n[Other\r\nValue=4000\r\n", "Timer", "Value",
     "4000"},
    {"EmptySectionName", "[]\r\nValue=1\r\n[Timer]\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"KeyBeforeAnySection", "Value=1\r\n[Timer]\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"KeyWithoutEqualsFirstDecides", "[Timer]\r\nValue\r\nValue=2\r\n", "Timer", "Value", ""},
    {"KeyWithBlankInsideNotMatched", "[Timer]\r\nVal ue=1\r\nValue=2\r\n", "Timer", "Value", "2"},
    {"Utf8ByteOrderMark", "\xef\xbb\xbf[Timer]\r\nValue=4000\r\n", "Timer", "Value", "4000"},
    {"Utf8ByteOrderMarkBeforeBlanks", "\xef\xbb\xbf  [Timer]\r\nValue=4000\r\n", "Timer", "Value",
     "4000"},
    {"ByteOrderMarkLaterIsText", "[AutoStart]\r\n\xef\xbb\xbf[Timer]\r\nValue=4000\r\n", "Timer",
     "Value", ""},
    {"OtherSpaceCharactersAroundKey", "[Timer]\r\n\x1aValue\v=4000\r\n", "Timer", "Value", "4000"},
    {"OtherSpaceCharactersAroundValue", "[Timer]\r\nValue=\v\f4000\f\v\x1a\r\n", "Timer", "Value",
     "4000"},
    {"QuotesAfterBlanksAroundValue", "[Timer]\r\nValue=\t'3000'\t\r\n", "Timer", "Value", "3000"},
    {"QuotesAroundBlanksOnly", "[Timer]\r\nValue=\" \"\r\n", "Timer", "Value", " "},
    {"QuotedKeyNotUnquoted", "[Timer]\r\n\"Value\"=1\r\nValue=2\r\n", "Timer", "Value", "2"},
};

// The write rows expect every other line to be kept byte for byte. A new key goes right after the
// last key line of the first matching section, ahead of any blank lines that follow it. A new
// section is appended at the end of the file. Added lines always end in CR LF, even in an LF-only
// or CR-only file; LfOnlyNewKey, for example, expects "Other=2\r\n". A last line without a newline
// gets a CR LF before anything is appended after it. A replaced line loses the blanks around its
// key and value but keeps its own line ending, and a byte order mark at the start stays.
const WriteCase kWriteCases[] = {
    {"NewFile", nullptr, "Timer", "Value", "3000", "[Timer]\r\nValue=3000\r\n", false},
    {"NewFileEmptyValue", nullptr, "Timer", "Value", "", "[Timer]\r\nValue=\r\n", false},
    {"EmptyFile", "", "Timer", "Value", "3000", "[Timer]\r\nValue=3000\r\n", false},
    {"NewSection", "[Timer]\r\nValue=3000\r\n", "AutoStart", "Status", "start",
     "[Timer]\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n", false},
    {"NewSectionNotAPrefixMatch", "[TimerX]\r\nValue=1\r\n", "Timer", "Value", "3000",
     "[TimerX]\r\nValue=1\r\n[Timer]\r\nValue=3000\r\n", false},
    {"NewKey", "[Timer]\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n", "Timer", "Other", "1",
     "[Timer]\r\nValue=3000\r\nOther=1\r\n[AutoStart]\r\nStatus=start\r\n", false},
    {"NewKeyInEmptySection", "[Timer]\r\n[AutoStart]\r\nStatus=start\r\n", "Timer", "Value", "3000",
     "[Timer]\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n", false},
    {"ReplacedKey", "[Timer]\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n", "Timer", "Value",
     "5000", "[Timer]\r\nValue=5000\r\n[AutoStart]\r\nStatus=start\r\n", false},
    {"ReplacedKeyWithBlankInValue", "[AutoStart]\r\nStatus=start\r\n", "AutoStart", "Status",
     "no start", "[AutoStart]\r\nStatus=no start\r\n", false},
    {"ReplacedKeyInOtherLetterCase", "[Timer]\r\nValue=3000\r\n", "TIMER", "value", "5000",
     "[Timer]\r\nValue=5000\r\n", false},
    {"ReplacedKeyEmptyValue", "[Timer]\r\nValue=3000\r\n", "Timer", "Value", "",
     "[Timer]\r\nValue=\r\n", false},
    {"ReplacedFirstOfDuplicateKeys", "[Timer]\r\nValue=1\r\nValue=2\r\n", "Timer", "Value", "3",
     "[Timer]\r\nValue=3\r\nValue=2\r\n", false},
    {"NonAsciiBytesKept", "[Timer]\r\nPasta=Cora\xe7\xe3o\r\nValue=1\r\n", "Timer", "Value",
     "Ol\xe1", "[Timer]\r\nPasta=Cora\xe7\xe3o\r\nValue=Ol\xe1\r\n", false},
    {"LongValue", "[Timer]\r\nValue=3000\r\n", "Timer", "Value", kLongValue.data(),
     kLongValueStored.data(), false},
    {"ReplacedKeyWithBlanksAroundIt", "[Timer]\r\n  Value = 1 \r\n", "Timer", "Value", "2",
     "[Timer]\r\nValue=2\r\n", true},
    {"UnknownLinesAndCommentsKept",
     "; Velmora\r\n[Timer]\r\n; interval in ms\r\nValue = 3000 \r\nno equals sign\r\n\r\n"
     "[Other]\r\nk = v\r\n",
     "Timer", "Value", "100",
     "; Velmora\r\n[Timer]\r\n; interval in ms\r\nValue=100\r\nno equals sign\r\n\r\n"
     "[Other]\r\nk = v\r\n",
     true},
    {"CommentedOutKeyKept", "[Timer]\r\n;Value=1\r\n", "Timer", "Value", "2",
     "[Timer]\r\n;Value=1\r\nValue=2\r\n", true},
    {"NewKeyBeforeBlankLines", "[Timer]\r\nValue=1\r\n\r\n\r\n[AutoStart]\r\nStatus=start\r\n",
     "Timer", "Other", "2",
     "[Timer]\r\nValue=1\r\nOther=2\r\n\r\n\r\n[AutoStart]\r\nStatus=start\r\n", true},
    {"NewSectionAfterBlankLine", "[AutoStart]\r\nStatus=start\r\n\r\n", "Timer", "Value", "3000",
     "[AutoStart]\r\nStatus=start\r\n\r\n[Timer]\r\nValue=3000\r\n", true},
    {"LfOnlyReplacedKey", "[Timer]\nValue=1\n[AutoStart]\nStatus=start\n", "Timer", "Value", "2",
     "[Timer]\nValue=2\n[AutoStart]\nStatus=start\n", true},
    {"LfOnlyNewKey", "[Timer]\nValue=1\n", "Timer", "Other", "2", "[Timer]\nValue=1\nOther=2\r\n",
     true},
    {"MixedLineEndsKept", "[Timer]\nValue=1\r\n[AutoStart]\r\nStatus=start\n", "Timer", "Value",
     "2", "[Timer]\nValue=2\r\n[AutoStart]\r\nStatus=start\n", true},
    {"NoFinalNewlineReplacedKey", "[Timer]\r\nValue=1", "Timer", "Value", "2", "[Timer]\r\nValue=2",
     true},
    {"NoFinalNewlineNewKey", "[Timer]\r\nValue=1", "Timer", "Other", "2",
     "[Timer]\r\nValue=1\r\nOther=2\r\n", true},
    {"SectionLineWithoutNewline", "[Timer]", "Timer", "Value", "3000", "[Timer]\r\nValue=3000\r\n",
     true},
    {"NoFinalNewlineNewSection", "[Timer]\r\nValue=1", "AutoStart", "Status", "start",
     "[Timer]\r\nValue=1\r\n[AutoStart]\r\nStatus=start\r\n", true},
    {"DuplicateSectionsFirstTakesNewKey",
     "[Timer]\r\nOther=1\r\n[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=9\r\n", "Timer",
     "Value", "3000",
     "[Timer]\r\nOther=1\r\nValue=3000\r\n[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=9\r\n",
     true},
    {"DuplicateSectionsFirstReplaced", "[Timer]\r\nValue=1\r\n[Timer]\r\nValue=9\r\n", "Timer",
     "Value", "3000", "[Timer]\r\nValue=3000\r\n[Timer]\r\nValue=9\r\n", true},
    {"SectionAndKeyPassedWithBlanks", nullptr, " Timer\t", "\t Value ", "3000",
     "[Timer]\r\nValue=3000\r\n", true},
    {"SectionAndKeyPassedWithBlanksReplaced", "[Timer]\r\nValue=1\r\n", " Timer ", " Value ",
     "3000", "[Timer]\r\nValue=3000\r\n", false},
    {"BlanksInsideSectionBracketsReplaced", "[ Timer ]\r\nValue=1\r\n", "Timer", "Value", "3000",
     "[ Timer ]\r\nValue=3000\r\n", true},
    {"BlanksInsideSectionBracketsNewKey", "[ Timer ]\r\nOther=1\r\n", "Timer", "Value", "3000",
     "[ Timer ]\r\nOther=1\r\nValue=3000\r\n", true},
    {"CrOnlyReplacedKey", "[Timer]\rValue=1\r[AutoStart]\rStatus=start\r", "Timer", "Value", "2",
     "[Timer]\rValue=2\r[AutoStart]\rStatus=start\r", true},
    {"CrOnlyNewKey", "[Timer]\rValue=1\r[AutoStart]\rStatus=start\r", "Timer", "Other", "2",
     "[Timer]\rValue=1\rOther=2\r\n[AutoStart]\rStatus=start\r", true},
    {"CrOnlyNewSection", "[AutoStart]\rStatus=start\r", "Timer", "Value", "3000",
     "[AutoStart]\rStatus=start\r[Timer]\r\nValue=3000\r\n", true},
    {"CrCrLfReplacedKey", "[Timer]\r\r\nValue=1\r\r\n", "Timer", "Value", "2",
     "[Timer]\r\r\nValue=2\r\r\n", true},
    {"TextAfterSectionLineKept", "[Timer] ; interval\r\nValue=1\r\n", "Timer", "Value", "2",
     "[Timer] ; interval\r\nValue=2\r\n", true},
    {"UnclosedSectionLineIsNoSection", "[Timer\r\nValue=1\r\n", "Timer", "Value", "2",
     "[Timer\r\nValue=1\r\n[Timer]\r\nValue=2\r\n", true},
    {"KeyWithoutEqualsReplaced", "[Timer]\r\nValue\r\nOther=1\r\n", "Timer", "Value", "2",
     "[Timer]\r\nValue=2\r\nOther=1\r\n", true},
    {"Utf8ByteOrderMarkKept", "\xef\xbb\xbf[Timer]\r\nValue=1\r\n", "Timer", "Value", "2",
     "\xef\xbb\xbf[Timer]\r\nValue=2\r\n", false},
    {"Utf8ByteOrderMarkOnly", "\xef\xbb\xbf", "Timer", "Value", "3000",
     "\xef\xbb\xbf[Timer]\r\nValue=3000\r\n", false},
    {"Utf8ByteOrderMarkNewSection", "\xef\xbb\xbf[AutoStart]\r\nStatus=start\r\n", "Timer", "Value",
     "3000", "\xef\xbb\xbf[AutoStart]\r\nStatus=start\r\n[Timer]\r\nValue=3000\r\n", false},
};

}  // namespace

// The array has static storage, so the span stays valid for the whole run, as do the data()
// pointers held in the rows. The span takes its length from the array's bound, so adding a row
// needs no count to be changed.
std::span<const ReadCase> ReadCases() {
  return kReadCases;
}
// The same holds for the write table: the span stays valid for the run and takes its length from
// kWriteCases' bound.
std::span<const WriteCase> WriteCases() {
  return kWriteCases;
}

}  // namespace profile_cases
