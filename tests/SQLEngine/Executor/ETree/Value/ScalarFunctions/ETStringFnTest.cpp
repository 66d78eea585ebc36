// The character-string scalar functions over scripted arguments, each
// member in both representations where it has two: narrow VARCHAR
// (UTF-8 unless a case says latin1) and wide WVARCHAR (UTF-16LE). Every
// case keeps the SQL it stands for over the string table s (nc, c: narrow
// needle and string; nw, w: the wide ones).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETStringFnTestSupport.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETAsciiFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCharFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETConcatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETInsertFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLCaseFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLeftFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLengthFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETLocate3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRTrimFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRepeatFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETReplaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETRightFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSoundExFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSpaceFn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring2Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETSubstring3Fn.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETUCaseFn.h"
#include "Support/AutoPtr.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/vireo_wstring.h"

using namespace Vireo::SQLEngine;
using namespace EngineTestHelpers;
using Vireo::Support::AutoPtr;
using Vireo::Support::EncodingType;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace
{
    // StrN and StrW only select a member: StrBoth instantiates a function template with one and
    // then the other, and pairs each with the matching argument representation. Functions that are
    // not templates, such as ETConcatFn and ETRepeatFn, take no such tag and are called through
    // StrCall directly.
    typedef std::string StrN;
    typedef vireo_wstring StrW;

    // One byte per character. The ASCII case over this representation expects 233 for 'é', which
    // holds only if SText's UTF-8 input reaches the node as the single byte E9; the UTF-8 lead
    // byte C3 would read as 195.
    const StrRep STR_LATIN1 = { SQL_VARCHAR, Vireo::Support::ENC_LATIN1 };

    // The delivered value as the tables write it: narrow bytes as they are,
    // wide ones decoded to UTF-8, an INTEGER in decimal, "NULL", or the
    // error's SQLSTATE, key and parameters.
    std::string StrShow(const StrOutcome& in_outcome, const StrRep& in_result)
    {
        // The error comes first because a failed fetch can still carry a null flag or leftover
        // bytes, and neither may hide the error. The text is SQLSTATE, key and parameters joined
        // by blanks, for example "22003 ScalarFnRangeError REPEAT".
        if (!in_outcome.m_error.empty())
        {
            return in_outcome.m_error;
        }
        if (in_outcome.m_isNull)
        {
            // A string value spelled NULL would look the same here, so a case must not use that
            // word as its delivered text.
            return "NULL";
        }
        // Narrow results are compared byte for byte, with no conversion between the two encodings.
        // That is why CHAR(255) into latin1 is expected as the single byte FF and not as its
        // two-byte UTF-8 form.
        if (Vireo::Support::ENC_UTF8 == in_result.m_encoding || Vireo::Support::ENC_LATIN1 == in_result.m_encoding)
        {
            return in_outcome.m_bytes;
        }
        // The size handed over is in bytes, not in code units. Decoding to UTF-8 lets one expected
        // text serve both members, so "abc" in UTF-16LE, six bytes, shows as the same three
        // letters as the narrow result.
        return vireo_wstring(in_outcome.m_bytes.data(), static_cast<vireo_int32>(in_outcome.m_bytes.size()),
                             in_result.m_encoding)
            .GetAsAnsiString(Vireo::Support::ENC_UTF8);
    }

    // Node over one row of the scripted arguments in in_rep; in_result null
    // for an INTEGER result, else the string result's representation. Every
    // argument must have been asked exactly once (per window).
    template <typename Node>
    std::string StrCall(const StrRep& in_rep, const StrRep* in_result, const std::vector<StrArg>& in_args,
                        vireo_int32 in_window = -1)
    {
        // Declared outside the inner block because the retrieval counters are read after the node
        // is gone. List() gives the node its own references, so the scripted values outlive it
        // through the ones kept here.
        FnArguments arguments;
        AddStrArguments(arguments, in_rep, in_args);
        std::string shown;
        // How often each argument should have been evaluated. It stays 1 for an integer, a NULL,
        // an error and a fetch without a window.
        int calls = 1;
        {
            std::unique_ptr<Node> node;
            // ETSpaceFn takes the result encoding as a third constructor argument. The branch has
            // to be resolved at compile time, since the other nodes would not compile with that
            // call. It also reads in_result, so SPACE must be given a string result and never a
            // null pointer.
            if constexpr (std::is_same<Node, ETSpaceFn>::value)
            {
                node.reset(new Node(arguments.Types(), arguments.List(), in_result->m_encoding));
            }
            else
            {
                node.reset(new Node(arguments.Types(), arguments.List()));
            }
            node->Open();
            // A null in_result selects the integer path. It goes through RetrieveFn, which itself
            // expects RetrieveData to answer false, and it ignores in_window because a fixed-size
            // value comes in one piece.
            if (nullptr == in_result)
            {
                AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_INTEGER));
                const FnResult result = RetrieveFn(*node, *type);
                // The bytes may be read as a number only when there is neither an error nor a
                // NULL: in those cases the holder can still contain the pattern that RetrieveFn
                // put there beforehand.
                shown = !result.m_error.empty() ? result.m_error
                                                : (result.m_isNull ? "NULL" : std::to_string(result.As<vireo_int32>()));
            }
            else
            {
                const StrOutcome outcome = StrFetch(*node, *in_result, in_window);
                shown = StrShow(outcome, *in_result);
                // Only a delivered value in a positive window takes several calls. An error or a
                // NULL ends the fetch with the first one.
                if (outcome.m_error.empty() && !outcome.m_isNull && (0 < in_window))
                {
                    const size_t bytes = outcome.m_bytes.size();
                    const size_t window = static_cast<size_t>(in_window);
                    // Bytes divided by window, rounded up. REPEAT('ab', 3) has 6 bytes: a window
                    // of 4 gives (6 + 3) / 4 = 2 calls, and a window of 3 gives (6 + 2) / 3 = 2,
                    // with no extra call after a last window that is exactly full. An empty value
                    // still costs one call, which the formula alone would count as none.
                    calls = (0 == bytes) ? 1 : static_cast<int>((bytes + window - 1) / window);
                }
            }
        }
        // The check covers NULL and error outcomes too, so a node that stops at its first NULL
        // argument fails here even though it returns the right result. In a windowed fetch it also
        // shows that each window evaluates all the arguments again.
        for (size_t i = 0; i < arguments.Count(); ++i)
        {
            EXPECT_EQ(calls, arguments.Node(i).m_retrievals) << "argument " << i;
        }
        return shown;
    }

    // One call through both members of a family: "narrow|wide".
    template <template <typename> class Fn>
    std::string StrBoth(bool in_integerResult, const std::vector<StrArg>& in_args)
    {
        // The result representation follows the argument representation, narrow to narrow and wide
        // to wide. A function whose two members share one result type has to be called through
        // StrCall instead, as the SOUNDEX test does. Each half builds its own arguments, so the
        // order in which the two run does not matter.
        return StrCall<Fn<StrN>>(STR_NARROW, in_integerResult ? nullptr : &STR_NARROW, in_args) + "|" +
               StrCall<Fn<StrW>>(STR_WIDE, in_integerResult ? nullptr : &STR_WIDE, in_args);
    }

    // One row of a test table. The call is stored and not run while the table is being built, so
    // that it executes under its own trace in StrRunCases.
    struct StrCase
    {
        // A label for failure messages only. It is never parsed, so a changed call in m_run needs
        // a matching change here by hand.
        const char* m_sql;
        std::function<std::string()> m_run;
        // A std::string and not a plain pointer, because the value may contain a zero byte:
        // CHAR(0) is expected as a string of length 1, which a C string would cut to nothing.
        std::string m_expected;
    };

    void StrRunCases(const std::vector<StrCase>& in_cases)
    {
        for (const StrCase& row : in_cases)
        {
            // The trace has to be in place before m_run is called. The retrieval counts are
            // checked inside StrCall, which does not know the row, and this is what adds the row's
            // label to those failures.
            SCOPED_TRACE(row.m_sql);
            EXPECT_EQ(row.m_expected, row.m_run()) << row.m_sql;
        }
    }

    // Names for StrBoth's first argument: with STR_INT the result is fetched as an INTEGER and
    // shown in decimal, with STR_STRING it is fetched as text.
    const bool STR_INT = true;
    const bool STR_STRING = false;
    const char STR_SUPPLEMENTARY[] = "\xF0\x9F\x98\x80"; // U+1F600
    // No split is needed here because 't' is not a hex digit. Elsewhere a literal is broken up, as
    // in "\xC3\xA9" "b", since a hex escape takes in every hex digit that follows it and would
    // swallow the 'b'.
    const char STR_ETE[] = "\xC3\xA9t\xC3\xA9";          // 'été'

    class ETStringFnTest : public StrFnFixture
    {
    };
}

// The same inputs through both members: a call over UTF-16 answers as one
// over UTF-8, in trailing blanks, whitespace, empty needles and codes.
TEST_F(ETStringFnTest, NarrowAndWideMembers)
{
    // LENGTH ignores trailing blanks but counts a trailing tab, so 'abc' plus tab gives 4 and
    // 'abc' plus two blanks gives 3. The trims are broader and also remove tab, LF, CR, VT and FF.
    // An empty needle is found at the start position as long as a character stands there: in
    // 'abc', start 2 gives 2 and start 4 gives 0, and an empty string always gives 0. ASCII
    // returns the code point up to 255 and 63, the code of '?', above that. UCASE may lengthen a
    // value, as 'straße' becomes 'STRASSE'.
    StrRunCases({
        { "SELECT LENGTH(c), LENGTH(w) FROM s -- 'abc' + TAB",
          [] { return StrBoth<ETLengthFn>(STR_INT, { SText("abc\t") }); }, "4|4" },
        { "LENGTH('abc  ')", [] { return StrBoth<ETLengthFn>(STR_INT, { SText("abc  ") }); }, "3|3" },
        { "LENGTH('  abc')", [] { return StrBoth<ETLengthFn>(STR_INT, { SText("  abc") }); }, "5|5" },
        { "LENGTH('   ')", [] { return StrBoth<ETLengthFn>(STR_INT, { SText("   ") }); }, "0|0" },
        // Characters, not bytes or code units.
        { "LENGTH(supplementary)", [] { return StrBoth<ETLengthFn>(STR_INT, { SText(STR_SUPPLEMENTARY) }); },
          "1|1" },
        { "LENGTH(two-byte e, t, two-byte e, two blanks)",
          [] { return StrBoth<ETLengthFn>(STR_INT, { SText(std::string(STR_ETE) + "  ") }); }, "3|3" },
        { "LTRIM(LF + 'abc')", [] { return StrBoth<ETLTrimFn>(STR_STRING, { SText("\nabc") }); }, "abc|abc" },
        { "LTRIM(' \\t abc ')", [] { return StrBoth<ETLTrimFn>(STR_STRING, { SText(" \t abc ") }); },
          "abc |abc " },
        { "RTRIM('abc' + CR)", [] { return StrBoth<ETRTrimFn>(STR_STRING, { SText("abc\r") }); }, "abc|abc" },
        { "RTRIM(' \\t\\v\\f')", [] { return StrBoth<ETRTrimFn>(STR_STRING, { SText(" \t\v\f") }); }, "|" },
        { "LTRIM('  ')", [] { return StrBoth<ETLTrimFn>(STR_STRING, { SText("  ") }); }, "|" },
        { "LOCATE('', 'abc')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText(""), SText("abc") }); }, "1|1" },
        { "LOCATE('', '')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText(""), SText("") }); }, "0|0" },
        { "LOCATE('', 'abc', 2)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(""), SText("abc"), SInt(2) }); }, "2|2" },
        { "LOCATE('', 'abc', 4)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(""), SText("abc"), SInt(4) }); }, "0|0" },
        { "LOCATE('', '', 1)", [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(""), SText(""), SInt(1) }); },
          "0|0" },
        // Positions and lengths count characters in both members: a UTF-8
        // character is never split.
        { "SELECT LOCATE(nc, c), LOCATE(nw, w) FROM s -- 'b' in 'éb'",
          [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("b"), SText("\xC3\xA9" "b") }); }, "2|2" },
        { "LOCATE('é', 'été', 2)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("\xC3\xA9"), SText(STR_ETE), SInt(2) }); }, "3|3" },
        { "LEFT('é', 1)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText("\xC3\xA9"), SInt(1) }); },
          "\xC3\xA9|\xC3\xA9" },
        { "LEFT('été', 2)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText(STR_ETE), SInt(2) }); },
          "\xC3\xA9t|\xC3\xA9t" },
        { "RIGHT('été', 2)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText(STR_ETE), SInt(2) }); },
          "t\xC3\xA9|t\xC3\xA9" },
        { "SUBSTRING('été', 2, 1)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText(STR_ETE), SInt(2), SInt(1) }); }, "t|t" },
        { "SUBSTRING('été', 3)", [] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText(STR_ETE), SInt(3) }); },
          "\xC3\xA9|\xC3\xA9" },
        { "INSERT('été', 2, 1, 'é')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText(STR_ETE), SInt(2), SInt(1), SText("\xC3\xA9") }); },
          "\xC3\xA9\xC3\xA9\xC3\xA9|\xC3\xA9\xC3\xA9\xC3\xA9" },
        { "LCASE('ÀB') (narrow decodes too)",
          [] { return StrBoth<ETLCaseFn>(STR_STRING, { SText("\xC3\x80" "B") }); }, "\xC3\xA0" "b|\xC3\xA0" "b" },
        { "UCASE('straße')", [] { return StrBoth<ETUCaseFn>(STR_STRING, { SText("stra\xC3\x9F" "e") }); },
          "STRASSE|STRASSE" },
        { "UCASE('')", [] { return StrBoth<ETUCaseFn>(STR_STRING, { SText("") }); }, "|" },
        { "ASCII('A')", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("A") }); }, "65|65" },
        { "ASCII('')", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("") }); }, "NULL|NULL" },
        { "ASCII('é') (the character, not the UTF-8 lead byte)",
          [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("\xC3\xA9") }); }, "233|233" },
        { "ASCII(U+0080)", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("\xC2\x80") }); }, "128|128" },
        { "ASCII('ÿ')", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("\xC3\xBF") }); }, "255|255" },
        { "ASCII(U+0100)", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText("\xC4\x80") }); }, "63|63" },
        { "ASCII(supplementary)", [] { return StrBoth<ETAsciiFn>(STR_INT, { SText(STR_SUPPLEMENTARY) }); },
          "63|63" },
        { "SELECT ASCII(c) FROM s -- latin1 'é'",
          [] { return StrCall<ETAsciiFn<StrN>>(STR_LATIN1, nullptr, { SText("\xC3\xA9") }); }, "233" },
    });
}

// Over characters outside the Basic Multilingual Plane (four bytes in
// UTF-8, a surrogate pair in UTF-16) every function counts characters and
// never cuts one, in both members alike.
TEST_F(ETStringFnTest, SupplementaryCharactersCountOneInBothMembers)
{
    // '😀a😀b': 4 characters, 10 bytes of UTF-8, 6 code units of UTF-16.
    static const std::string E = STR_SUPPLEMENTARY;
    // Static, so that the lambdas below can use E and T with an empty capture list; as plain
    // locals they would have to be captured.
    static const std::string T = E + "a" + E + "b";
    // Both members must give the same answer, so the expected text is one value written twice:
    // both("4") is "4|4".
    auto both = [](const std::string& in_value) { return in_value + "|" + in_value; };
    // The numbers tell characters from storage units. In T the 'b' is character 4, but code unit 6
    // in UTF-16 and byte 10 in UTF-8, so LOCATE answers 4 only when it counts characters. RIGHT(T,
    // 3) has to skip one character, which is four bytes or two code units, to start at 'a'. Start
    // 5 lies just past the end: LOCATE gives 0 there, even for an empty needle, while INSERT
    // appends.
    StrRunCases({
        { "LENGTH('😀a😀b  ')", [] { return StrBoth<ETLengthFn>(STR_INT, { SText(T + "  ") }); }, both("4") },
        { "LOCATE('a', '😀a')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("a"), SText(E + "a") }); },
          both("2") },
        { "LOCATE('b', '😀a😀b')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("b"), SText(T) }); },
          both("4") },
        { "LOCATE('😀b', '😀a😀b')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText(E + "b"), SText(T) }); },
          both("3") },
        { "LOCATE('😀', '😀a😀b', 2)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(E), SText(T), SInt(2) }); }, both("3") },
        { "LOCATE('b', '😀a😀b', 5)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText(T), SInt(5) }); }, both("0") },
        { "LOCATE('', '😀a😀b', 4)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(""), SText(T), SInt(4) }); }, both("4") },
        { "LOCATE('', '😀a😀b', 5)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText(""), SText(T), SInt(5) }); }, both("0") },
        { "LEFT('😀a', 1)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText(E + "a"), SInt(1) }); }, both(E) },
        { "LEFT('😀a😀b', 3)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText(T), SInt(3) }); },
          both(E + "a" + E) },
        { "RIGHT('😀a😀b', 2)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText(T), SInt(2) }); },
          both(E + "b") },
        { "RIGHT('😀a😀b', 3)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText(T), SInt(3) }); },
          both("a" + E + "b") },
        { "SUBSTRING('😀a😀b', 3)", [] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText(T), SInt(3) }); },
          both(E + "b") },
        { "SUBSTRING('😀a', 1, 1)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText(E + "a"), SInt(1), SInt(1) }); }, both(E) },
        { "SUBSTRING('😀a😀b', 2, 2)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText(T), SInt(2), SInt(2) }); }, both("a" + E) },
        { "INSERT('😀a', 2, 0, 'X')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText(E + "a"), SInt(2), SInt(0), SText("X") }); },
          both(E + "Xa") },
        { "INSERT('😀a😀b', 3, 1, 'é')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText(T), SInt(3), SInt(1), SText("\xC3\xA9") }); },
          both(E + "a\xC3\xA9" "b") },
        { "INSERT('😀a😀b', 5, 9, '😀')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText(T), SInt(5), SInt(9), SText(E) }); }, both(T + E) },
        { "REPLACE('😀a😀b', '😀', 'x')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText(T), SText(E), SText("x") }); }, both("xaxb") },
        { "REPLACE('😀a😀b', 'a', '😀')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText(T), SText("a"), SText(E) }); }, both(E + E + E + "b") },
        { "LTRIM(' \\n😀 ')", [] { return StrBoth<ETLTrimFn>(STR_STRING, { SText(" \n" + E + " ") }); },
          both(E + " ") },
        { "RTRIM(' 😀\\t ')", [] { return StrBoth<ETRTrimFn>(STR_STRING, { SText(" " + E + "\t ") }); },
          both(" " + E) },
        { "UCASE('😀a')", [] { return StrBoth<ETUCaseFn>(STR_STRING, { SText(E + "a") }); }, both(E + "A") },
        { "LCASE('😀A')", [] { return StrBoth<ETLCaseFn>(STR_STRING, { SText(E + "A") }); }, both(E + "a") },
    });
}

// LEFT, RIGHT, SUBSTRING, LOCATE, INSERT and REPLACE: clamped positions,
// never an error, the same answers in both members over ASCII.
TEST_F(ETStringFnTest, PositionsClampInBothMembers)
{
    // A start below 1 counts as 1 and does not shorten the length: SUBSTRING('abcdef', 0, 2) is
    // 'ab', not 'a'. A negative length counts as 0, so INSERT('abc', 2, -1, 'X') removes nothing
    // and gives 'aXbc'. A start past the end appends for INSERT and finds nothing for LOCATE.
    // REPLACE goes left to right and does not look again at what it has written: in 'aaa' the
    // first 'aa' becomes 'a', the last 'a' is copied, and the result is 'aa'. An empty search
    // string changes nothing.
    StrRunCases({
        { "LEFT('abc', 2)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText("abc"), SInt(2) }); }, "ab|ab" },
        { "LEFT('abc', -1)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText("abc"), SInt(-1) }); }, "|" },
        { "LEFT('abc', 5)", [] { return StrBoth<ETLeftFn>(STR_STRING, { SText("abc"), SInt(5) }); }, "abc|abc" },
        { "RIGHT('abc', 2)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText("abc"), SInt(2) }); }, "bc|bc" },
        { "RIGHT('abc', -1)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText("abc"), SInt(-1) }); }, "|" },
        { "RIGHT('abc', 5)", [] { return StrBoth<ETRightFn>(STR_STRING, { SText("abc"), SInt(5) }); }, "abc|abc" },
        { "SUBSTRING('abcdef', 3)",
          [] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText("abcdef"), SInt(3) }); }, "cdef|cdef" },
        { "SUBSTRING('abcdef', -4)",
          [] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText("abcdef"), SInt(-4) }); }, "abcdef|abcdef" },
        { "SUBSTRING('abc', 4)", [] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText("abc"), SInt(4) }); },
          "|" },
        { "SUBSTRING('abcdef', 2, 3)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abcdef"), SInt(2), SInt(3) }); }, "bcd|bcd" },
        { "SUBSTRING('abcdef', 0, 2)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abcdef"), SInt(0), SInt(2) }); }, "ab|ab" },
        { "SUBSTRING('abcdef', -9, 2)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abcdef"), SInt(-9), SInt(2) }); }, "ab|ab" },
        { "SUBSTRING('abc', 2, -1)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abc"), SInt(2), SInt(-1) }); }, "|" },
        { "SUBSTRING('abc', 2, 10)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abc"), SInt(2), SInt(10) }); }, "bc|bc" },
        { "LOCATE('b', 'abcb')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("b"), SText("abcb") }); },
          "2|2" },
        { "LOCATE('abc', 'ab')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("abc"), SText("ab") }); },
          "0|0" },
        { "LOCATE('x', 'abc')", [] { return StrBoth<ETLocate2Fn>(STR_INT, { SText("x"), SText("abc") }); },
          "0|0" },
        { "LOCATE('b', 'abcb', 3)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText("abcb"), SInt(3) }); }, "4|4" },
        { "LOCATE('b', 'abcb', 0)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText("abcb"), SInt(0) }); }, "2|2" },
        { "LOCATE('b', 'abcb', 10)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText("abcb"), SInt(10) }); }, "0|0" },
        { "INSERT('abcdef', 3, 2, 'XY')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abcdef"), SInt(3), SInt(2), SText("XY") }); },
          "abXYef|abXYef" },
        { "INSERT('abc', 0, 1, 'X')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(0), SInt(1), SText("X") }); },
          "Xbc|Xbc" },
        { "INSERT('abc', 10, 2, 'X')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(10), SInt(2), SText("X") }); },
          "abcX|abcX" },
        { "INSERT('abc', 2, -1, 'X')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(2), SInt(-1), SText("X") }); },
          "aXbc|aXbc" },
        { "INSERT('abc', 2, 10, 'X')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(2), SInt(10), SText("X") }); },
          "aX|aX" },
        { "INSERT('abc', 2, 1, '')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(2), SInt(1), SText("") }); },
          "ac|ac" },
        { "REPLACE('aaaa', 'aa', 'b')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("aaaa"), SText("aa"), SText("b") }); }, "bb|bb" },
        { "REPLACE('aaa', 'aa', 'a')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("aaa"), SText("aa"), SText("a") }); }, "aa|aa" },
        { "REPLACE('abc', '', 'x')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("abc"), SText(""), SText("x") }); }, "abc|abc" },
        { "REPLACE('abc', 'b', '')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("abc"), SText("b"), SText("") }); }, "ac|ac" },
        { "REPLACE('abc', 'x', 'y')",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("abc"), SText("x"), SText("y") }); }, "abc|abc" },
    });
}

// A NULL in any argument gives NULL, and every argument is still asked.
TEST_F(ETStringFnTest, AnyNullArgumentGivesNull)
{
    // The NULL is placed in first, middle and last positions, because StrCall's retrieval count
    // then shows that the arguments after it were still evaluated. REPEAT('ab', -1) belongs here
    // although no argument is NULL: a negative count gives NULL, unlike LEFT or RIGHT, where it
    // gives an empty string.
    StrRunCases({
        { "LENGTH(NULL)", [] { return StrBoth<ETLengthFn>(STR_INT, { S_NULL_TEXT }); }, "NULL|NULL" },
        { "SOUNDEX(NULL)", [] { return StrBoth<ETSoundExFn>(STR_STRING, { S_NULL_TEXT }); }, "NULL|NULL" },
        { "CONCAT(NULL, 'x')",
          [] { return StrCall<ETConcatFn>(STR_NARROW, &STR_NARROW, { S_NULL_TEXT, SText("x") }); }, "NULL" },
        { "CONCAT('x', NULL)",
          [] { return StrCall<ETConcatFn>(STR_WIDE, &STR_WIDE, { SText("x"), S_NULL_TEXT }); }, "NULL" },
        { "REPEAT(NULL, 2)", [] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { S_NULL_TEXT, SInt(2) }); },
          "NULL" },
        { "REPEAT('ab', NULL)",
          [] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("ab"), S_NULL_INT }); }, "NULL" },
        { "REPEAT('ab', -1)", [] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("ab"), SInt(-1) }); },
          "NULL" },
        { "LOCATE(NULL, 'a', 1)",
          [] { return StrBoth<ETLocate3Fn>(STR_INT, { S_NULL_TEXT, SText("a"), SInt(1) }); }, "NULL|NULL" },
        { "INSERT('a', 1, 1, NULL)",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("a"), SInt(1), SInt(1), S_NULL_TEXT }); },
          "NULL|NULL" },
        { "INSERT('a', NULL, 1, 'b')",
          [] { return StrBoth<ETInsertFn>(STR_STRING, { SText("a"), S_NULL_INT, SInt(1), SText("b") }); },
          "NULL|NULL" },
        { "REPLACE('a', 'a', NULL)",
          [] { return StrBoth<ETReplaceFn>(STR_STRING, { SText("a"), SText("a"), S_NULL_TEXT }); }, "NULL|NULL" },
        { "SUBSTRING('a', 1, NULL)",
          [] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("a"), SInt(1), S_NULL_INT }); }, "NULL|NULL" },
        { "CHAR(NULL)", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_NARROW, { S_NULL_INT }); }, "NULL" },
        { "SPACE(NULL)", [] { return StrCall<ETSpaceFn>(STR_NARROW, &STR_WIDE, { S_NULL_INT }); }, "NULL" },
    });
}

// SOUNDEX: the classic names, the first byte kept as it is, and any
// non-ASCII character refused in both members.
TEST_F(ETStringFnTest, SoundEx)
{
    // SQLSTATE and message key with nothing after them, so the error is expected to carry no
    // parameters.
    const char* const SOUNDEX_ERROR = "42000 InvalidArgForSoundExFn";
    // Letters with the same code merge when adjacent or separated by 'h', but not across a vowel.
    // Ashcraft: s and c are both 2 and merge over the h, r is 6, f is 1, giving A261. Tymczak: m
    // is 5, c and z merge to 2, and k after the 'a' adds another 2, giving T522. In Pfister the f
    // shares the P's code and is dropped. Short codes are filled with zeros, while an empty input
    // stays empty. A leading digit or blank is kept as the first character, and a leading
    // lower-case letter comes out in upper case.
    const std::vector<std::pair<const char*, std::string>> cases = {
        { "Robert", "R163" },   { "Rupert", "R163" },  { "Ashcraft", "A261" },  { "Pfister", "P236" },
        { "Tymczak", "T522" },  { "Honeyman", "H555" }, { "", "" },            { "A", "A000" },
        { "H", "H000" },        { "123", "1000" },      { " Robert", " 616" },  { "robert", "R163" },
        { "Jos\xC3\xA9", SOUNDEX_ERROR },
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(std::string("SOUNDEX('") + row.first + "')");
        // VARCHAR(4) from both members.
        EXPECT_EQ(row.second, StrCall<ETSoundExFn<StrN>>(STR_NARROW, &STR_NARROW, { SText(row.first) }));
        // The wide member is asked for a narrow result, which StrBoth cannot express because it
        // would request WVARCHAR here. SOUNDEX can go through StrBoth in the NULL test since no
        // text is delivered there.
        EXPECT_EQ(row.second, StrCall<ETSoundExFn<StrW>>(STR_WIDE, &STR_NARROW, { SText(row.first) }));
    }
    // Narrow: any stored byte of 0x80 or more, in any narrow encoding.
    EXPECT_EQ(SOUNDEX_ERROR, StrCall<ETSoundExFn<StrN>>(STR_LATIN1, &STR_NARROW, { SRaw("Jos\xE9") }));
}

// SPACE into each result encoding, CHAR of the latin1 range, CONCAT's
// encoding check.
TEST_F(ETStringFnTest, EncodedResults)
{
    const StrRep utf16 = STR_WIDE;
    const StrRep utf32 = { SQL_WVARCHAR, Vireo::Support::ENC_UTF32_LE };
    // Returns the raw bytes instead of going through StrCall, which would decode wide results to
    // UTF-8 and so hide the width and byte order of the blanks that the checks below are about.
    auto spaceBytes = [](const StrRep& in_result, vireo_int32 in_count)
    {
        FnArguments arguments;
        AddStrArguments(arguments, STR_NARROW, { SInt(in_count) });
        ETSpaceFn node(arguments.Types(), arguments.List(), in_result.m_encoding);
        node.Open();
        const StrOutcome outcome = StrFetch(node, in_result);
        EXPECT_TRUE(outcome.m_error.empty()) << outcome.m_error;
        return outcome.m_bytes;
    };
    EXPECT_EQ(std::string("   "), spaceBytes(STR_NARROW, 3));
    // The explicit length is needed because a std::string made from the literal alone would end at
    // the first zero byte. Three blanks take 3 * 2 = 6 bytes here and 3 * 4 = 12 in UTF-32 below.
    EXPECT_EQ(std::string(" \0 \0 \0", 6), spaceBytes(utf16, 3));
    EXPECT_EQ(std::string(" \0\0\0 \0\0\0 \0\0\0", 12), spaceBytes(utf32, 3));
    EXPECT_EQ(std::string(), spaceBytes(STR_NARROW, 0));
    EXPECT_EQ(std::string(), spaceBytes(utf16, -1));
    // The smallest 32-bit integer is written as a subtraction because 2147483648 does not fit a
    // 32-bit int, so negating that literal would not be an int expression. Zero and negative
    // counts are all expected to yield no bytes.
    EXPECT_EQ(std::string(), spaceBytes(utf16, -2147483647 - 1));
    EXPECT_EQ(std::string(255, ' '), spaceBytes(STR_NARROW, 255));
    // One past the limit: SPACE stops at 255 blanks and raises no error, whether 256 or 100000 are
    // asked for.
    EXPECT_EQ(std::string(255, ' '), spaceBytes(STR_NARROW, 256));
    EXPECT_EQ(std::string(255, ' '), spaceBytes(STR_NARROW, 100000));
    // The limit is on characters, not bytes, so UTF-16 gives 255 * 2 = 510 bytes. Twice the
    // requested count would not fit in 32 bits, which makes this a check that the count is cut
    // before it is turned into a size.
    EXPECT_EQ(510u, spaceBytes(utf16, 2147483647).size());

    // CHAR takes 0 to 255 as a code point and then encodes it for the result, so 233 becomes the
    // two bytes C3 A9 in UTF-8; 256 and -1 give NULL, not an error. CHAR(0) is a value of one zero
    // byte, built with the count constructor because the literal "\0" would convert to an empty
    // string. The latin1 CONCAT uses bytes that are not valid UTF-8, so any decoding on the way
    // would change them.
    StrRunCases({
        { "CHAR(233) into UTF-8", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_NARROW, { SInt(233) }); },
          "\xC3\xA9" },
        { "CHAR(65) into UTF-16LE", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_WIDE, { SInt(65) }); }, "A" },
        { "CHAR(0)", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_NARROW, { SInt(0) }); }, std::string(1, '\0') },
        { "CHAR(255) into latin1", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_LATIN1, { SInt(255) }); },
          "\xFF" },
        { "CHAR(256)", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_NARROW, { SInt(256) }); }, "NULL" },
        { "CHAR(-1)", [] { return StrCall<ETCharFn>(STR_NARROW, &STR_NARROW, { SInt(-1) }); }, "NULL" },
        { "CONCAT over latin1 bytes, nothing decoded",
          [] { return StrCall<ETConcatFn>(STR_LATIN1, &STR_LATIN1, { SRaw("\xE9"), SRaw("\xFF") }); },
          "\xE9\xFF" },
        { "CONCAT('', '')", [] { return StrCall<ETConcatFn>(STR_NARROW, &STR_NARROW, { SText(""), SText("") }); },
          "" },
    });

    // Filled by two calls so that the arguments differ in encoding, UTF-8 first and latin1 second.
    // Construction and Open are expected to accept that; the mismatch is reported only when a
    // value is fetched.
    FnArguments mixed;
    AddStrArguments(mixed, STR_NARROW, { SText("a") });
    AddStrArguments(mixed, STR_LATIN1, { SText("b") });
    ETConcatFn concat(mixed.Types(), mixed.List());
    concat.Open();
    // The expected text is the asserted condition itself, so rewording that condition in the
    // CONCAT node means changing this string as well.
    ExpectAssertion([&] { StrFetch(concat, STR_NARROW); },
                    "m_firstData.GetSqlData()->GetMetadata()->GetEncoding() == "
                    "m_secondData.GetSqlData()->GetMetadata()->GetEncoding()");
    // The encodings are compared before any argument is evaluated, so the first one has not been
    // asked even once.
    EXPECT_EQ(0, mixed.Node(0).m_retrievals);
}

// Every window size from 1 to the value's length: the windows add up to
// the value, each but the last answers true, and an offset at or beyond
// the end gives nothing and false. The holder starts with room for two
// characters and grows on the way.
TEST_F(ETStringFnTest, WindowsAddUpToTheValue)
{
    // The window passed to m_run counts characters. Narrow cases hand it on unchanged, and UTF-16
    // cases double it because StrCall measures windows in bytes.
    struct WindowCase
    {
        const char* m_sql;
        std::function<std::string(vireo_int32)> m_run;
        std::string m_expected;
    };
    // The expected texts have to stay ASCII: the loop below takes their size in bytes as the
    // number of characters. The cases make window edges fall inside copied, repeated and inserted
    // pieces. UCASE turns six characters into seven, so its windows have to be cut from the
    // converted text and not from the source.
    const std::vector<WindowCase> cases = {
        { "CONCAT('abc', 'de')",
          [](vireo_int32 w) { return StrCall<ETConcatFn>(STR_NARROW, &STR_NARROW, { SText("abc"), SText("de") }, w); },
          "abcde" },
        { "REPEAT('ab', 3)",
          [](vireo_int32 w) { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("ab"), SInt(3) }, w); },
          "ababab" },
        { "REPEAT(w, 2) in UTF-16LE",
          [](vireo_int32 w) { return StrCall<ETRepeatFn>(STR_WIDE, &STR_WIDE, { SText("xyz"), SInt(2) }, w * 2); },
          "xyzxyz" },
        { "INSERT('abcdef', 3, 2, 'XYZ')",
          [](vireo_int32 w) {
              return StrCall<ETInsertFn<StrN>>(STR_NARROW, &STR_NARROW,
                                               { SText("abcdef"), SInt(3), SInt(2), SText("XYZ") }, w);
          },
          "abXYZef" },
        { "INSERT(w, 3, 2, 'XYZ')",
          [](vireo_int32 w) {
              // Doubling keeps each window on a code unit boundary. A window of 3 characters
              // becomes 6 bytes, and the 14 bytes of 'abXYZef' then arrive in (14 + 5) / 6 = 3
              // calls.
              return StrCall<ETInsertFn<StrW>>(STR_WIDE, &STR_WIDE, { SText("abcdef"), SInt(3), SInt(2), SText("XYZ") },
                                               w * 2);
          },
          "abXYZef" },
        { "REPLACE('abab', 'b', 'xy')",
          [](vireo_int32 w) {
              return StrCall<ETReplaceFn<StrN>>(STR_NARROW, &STR_NARROW, { SText("abab"), SText("b"), SText("xy") },
                                                w);
          },
          "axyaxy" },
        { "SUBSTRING('abcdef', 2, 4)",
          [](vireo_int32 w) {
              return StrCall<ETSubstring3Fn<StrN>>(STR_NARROW, &STR_NARROW, { SText("abcdef"), SInt(2), SInt(4) }, w);
          },
          "bcde" },
        { "UCASE('straße') into UTF-8",
          [](vireo_int32 w) { return StrCall<ETUCaseFn<StrN>>(STR_NARROW, &STR_NARROW, { SText("stra\xC3\x9F" "e") }, w); },
          "STRASSE" },
        { "UCASE(w) into UTF-16LE",
          [](vireo_int32 w) { return StrCall<ETUCaseFn<StrW>>(STR_WIDE, &STR_WIDE, { SText("stra\xC3\x9F" "e") }, w * 2); },
          "STRASSE" },
        { "SPACE(5)",
          [](vireo_int32 w) { return StrCall<ETSpaceFn>(STR_NARROW, &STR_NARROW, { SInt(5) }, w); }, "     " },
    };
    for (const WindowCase& row : cases)
    {
        // Starts at 1, since StrCall treats only positive values as windows, and includes the full
        // length, where a single call must be enough. For 'abcde' the windows 1 to 5 take 5, 3, 2,
        // 2 and 1 calls, and StrCall checks those counts against the arguments.
        for (vireo_int32 window = 1; window <= static_cast<vireo_int32>(row.m_expected.size()); ++window)
        {
            SCOPED_TRACE(std::string(row.m_sql) + " in windows of " + std::to_string(window));
            EXPECT_EQ(row.m_expected, row.m_run(window));
        }
    }
}

// The windows the Parts name, and offsets at and beyond the end.
TEST_F(ETStringFnTest, NamedWindows)
{
    FnArguments args;
    AddStrArguments(args, STR_NARROW, { SText("abc"), SText("de") });
    ETConcatFn concat(args.Types(), args.List());
    concat.Open();
    AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_VARCHAR));
    // Shorter than any window asked for below, so the first fetch of four bytes works only if the
    // holder can outgrow its declared length. The same request then serves both nodes, which shows
    // that nothing from an earlier window leaks into a later one.
    type->SetLength(1);
    Vireo::Support::DataRequest request(*type, true);
    std::string bytes;
    // The numbers are the byte offset and the window size, and the answer tells whether more
    // follows. Four of the five bytes of 'abcde' are delivered here, so 'e' is still to come.
    EXPECT_TRUE(StrWindow(concat, request, 0, 4, bytes));
    EXPECT_EQ("abcd", bytes);
    EXPECT_FALSE(StrWindow(concat, request, 4, 4, bytes));
    EXPECT_EQ("e", bytes);
    // Offset 5 is exactly the length: nothing is left and the answer is false, without an error.
    EXPECT_FALSE(StrWindow(concat, request, 5, 4, bytes));
    EXPECT_EQ("", bytes);
    // A size of -1 asks for everything from the offset on. From beyond the end that is still
    // nothing.
    EXPECT_FALSE(StrWindow(concat, request, 9, -1, bytes));
    EXPECT_EQ("", bytes);

    FnArguments repeatArgs;
    AddStrArguments(repeatArgs, STR_NARROW, { SText("ab"), SInt(3) });
    ETRepeatFn repeat(repeatArgs.Types(), repeatArgs.List());
    repeat.Open();
    // Offset 3 falls in the middle of a repeated 'ab': in 'ababab' the bytes at 3 and 4 are 'b'
    // and 'a'. The window ends at 5 of 6 bytes, so more follows.
    EXPECT_TRUE(StrWindow(repeat, request, 3, 2, bytes));
    EXPECT_EQ("ba", bytes);
    EXPECT_FALSE(StrWindow(repeat, request, 6, 2, bytes));
    EXPECT_EQ("", bytes);
}

// Each window recomputes from the current row: a long row followed by a
// short one delivers the short row's bytes only (INSERT reuses its larger
// scratch buffer).
TEST_F(ETStringFnTest, ShortRowAfterLongRow)
{
    FnArguments args;
    AddStrArguments(args, STR_NARROW, { SText("abcdefghij"), SInt(2), SInt(1), SText("XYZ") });
    // Row 1 is added to each argument in turn, since all of them are moved to it together below.
    // It stands for INSERT('ab', 2, 0, 'Z'), which gives 3 bytes after the 12 of row 0.
    args.Node(0).AddRow("ab");
    args.Node(1).AddFixedRow(vireo_int32(2));
    args.Node(2).AddFixedRow(vireo_int32(0));
    args.Node(3).AddRow("Z");
    ETInsertFn<StrN> insert(args.Types(), args.List());
    insert.Open();
    EXPECT_EQ("aXYZcdefghij", StrFetch(insert, STR_NARROW).m_bytes);
    for (size_t i = 0; i < args.Count(); ++i)
    {
        // The scripted values are moved by hand, in place of a scan advancing to its next row. An
        // argument left on row 0 would mix the inputs of two rows.
        args.Node(i).m_row = 1;
    }
    EXPECT_EQ("aZb", StrFetch(insert, STR_NARROW).m_bytes);
    // Three windows of one byte. Each recomputes the value in the scratch buffer that row 0
    // enlarged, so neither the end of the value nor its bytes may be taken from what that buffer
    // held before.
    EXPECT_EQ("aZb", StrFetch(insert, STR_NARROW, 1).m_bytes);
}

// The 32-bit extremes as counts, starts and lengths.
TEST_F(ETStringFnTest, Extremes)
{
    const vireo_int32 minInt = -2147483647 - 1;
    const vireo_int32 maxInt = 2147483647;
    // These inputs break arithmetic done in 32 bits before clamping: start plus length overflows
    // for SUBSTRING('abc', MAX, MAX), and INSERT has the same problem with MAX as its length. For
    // REPEAT, 3 * 1431655766 is 4294967298, which wraps to 2 and would pass a check made after the
    // multiplication, so the true product must be compared and 22003 raised. REPEAT('', MAX) is no
    // error, because the product is 0.
    StrRunCases({
        { "LEFT('abc', MIN)", [=] { return StrBoth<ETLeftFn>(STR_STRING, { SText("abc"), SInt(minInt) }); }, "|" },
        { "LEFT('abc', MAX)", [=] { return StrBoth<ETLeftFn>(STR_STRING, { SText("abc"), SInt(maxInt) }); },
          "abc|abc" },
        { "RIGHT('abc', MIN)", [=] { return StrBoth<ETRightFn>(STR_STRING, { SText("abc"), SInt(minInt) }); },
          "|" },
        { "RIGHT('abc', MAX)", [=] { return StrBoth<ETRightFn>(STR_STRING, { SText("abc"), SInt(maxInt) }); },
          "abc|abc" },
        { "SUBSTRING('abc', MIN, MAX)",
          [=] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abc"), SInt(minInt), SInt(maxInt) }); },
          "abc|abc" },
        { "SUBSTRING('abc', MAX, MAX)",
          [=] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abc"), SInt(maxInt), SInt(maxInt) }); }, "|" },
        { "SUBSTRING('abc', 2, MIN)",
          [=] { return StrBoth<ETSubstring3Fn>(STR_STRING, { SText("abc"), SInt(2), SInt(minInt) }); }, "|" },
        { "SUBSTRING('abc', MIN)",
          [=] { return StrBoth<ETSubstring2Fn>(STR_STRING, { SText("abc"), SInt(minInt) }); }, "abc|abc" },
        { "LOCATE('b', 'abc', MIN)",
          [=] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText("abc"), SInt(minInt) }); }, "2|2" },
        { "LOCATE('b', 'abc', MAX)",
          [=] { return StrBoth<ETLocate3Fn>(STR_INT, { SText("b"), SText("abc"), SInt(maxInt) }); }, "0|0" },
        { "INSERT('abc', MIN, MAX, 'X')",
          [=] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(minInt), SInt(maxInt), SText("X") }); },
          "X|X" },
        { "INSERT('abc', MAX, MIN, 'X')",
          [=] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(maxInt), SInt(minInt), SText("X") }); },
          "abcX|abcX" },
        { "INSERT('abc', 2, MAX, 'X')",
          [=] { return StrBoth<ETInsertFn>(STR_STRING, { SText("abc"), SInt(2), SInt(maxInt), SText("X") }); },
          "aX|aX" },
        { "REPEAT('abc', 1431655766)",
          [] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("abc"), SInt(1431655766) }); },
          "22003 ScalarFnRangeError REPEAT" },
        { "REPEAT('ab', MAX)",
          [=] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("ab"), SInt(maxInt) }); },
          "22003 ScalarFnRangeError REPEAT" },
        { "REPEAT('', MAX)", [=] { return StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText(""), SInt(maxInt) }); },
          "" },
    });

    // The last bytes of a 2147483647-byte value, without building it.
    FnArguments args;
    AddStrArguments(args, STR_NARROW, { SText("x"), SInt(maxInt) });
    ETRepeatFn repeat(args.Types(), args.List());
    repeat.Open();
    AutoPtr<SqlTypeMetadata> type = FnArguments::MakeFnType(FnTypeOf(SQL_VARCHAR));
    type->SetLength(2);
    Vireo::Support::DataRequest request(*type, true);
    std::string bytes;
    // The value has 2147483647 bytes, so 7 remain from this offset. Offset plus window would be
    // 2147483656, more than a signed 32-bit integer holds, so the end has to come from the bytes
    // remaining and not from that sum. The window reaches the end, hence false.
    EXPECT_FALSE(StrWindow(repeat, request, 2147483640, 16, bytes));
    EXPECT_EQ("xxxxxxx", bytes);
}

// REPEAT('abc', 2000) is not held to the declared length of 4096.
TEST_F(ETStringFnTest, RepeatOutgrowsTheDeclaredLength)
{
    const std::string value = StrCall<ETRepeatFn>(STR_NARROW, &STR_NARROW, { SText("abc"), SInt(2000) });
    // An ASSERT, because substr below throws when its start lies beyond the end of the string.
    // With the size wrong, the test stops here instead.
    ASSERT_EQ(6000u, value.size());
    // 5994 is 3 * 1998, so the last six characters begin on a whole repetition.
    EXPECT_EQ("abcabc", value.substr(5994));
}

// The name carries no trace of the narrow or wide member, and it is available without Open.
TEST_F(ETStringFnTest, EveryMemberLogsItsClassName)
{
    FnArguments one;
    AddStrArguments(one, STR_NARROW, { SText("a") });
    // The wide member is built over narrow arguments. That does not matter here, because no value
    // is ever fetched from the node.
    EXPECT_EQ("ETAsciiFn", ETAsciiFn<StrW>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    EXPECT_EQ("ETSoundExFn", ETSoundExFn<StrN>(one.Types(), one.List()).GetLogString().GetAsUTF8());
    FnArguments number;
    AddStrArguments(number, STR_NARROW, { SInt(1) });
    EXPECT_EQ("ETSpaceFn", ETSpaceFn(number.Types(), number.List(), Vireo::Support::ENC_UTF8).GetLogString().GetAsUTF8());
    FnArguments three;
    AddStrArguments(three, STR_NARROW, { SText("a"), SText("b"), SInt(1) });
    EXPECT_EQ("ETLocate3Fn", ETLocate3Fn<StrW>(three.Types(), three.List()).GetLogString().GetAsUTF8());
}
