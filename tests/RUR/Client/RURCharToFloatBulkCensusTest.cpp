// The cells of the CHAR-to-FLOAT bulk factory counted against the member
// lists that describe them from four sides: the per-pair members with their
// functor settings, the row loop's own members, and the two class tables of
// the custom-segment default with the holes between them. Each list is
// written once, in its own range notation, and read by a small parser; only
// Create is asked which cells hold a converter. Then every class that Create
// hands out is shown to refuse custom segments.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/Client/BulkConversionTestHelpers.h"
#include "RUR/RURSqlToCBulkConverterFactory.h"
#include "Support/AbstractColumnSegment.h"
#include "Support/InvalidOperationException.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToCharIdentEncCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CharToFromWCharCvtFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/OptimizedSqlToCEncodingConverter.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlApproxNumToCFunctor.h"
#include "Support/TypedDataWrapper/ConversionFunctors/SqlCharToCFunctor.h"
#include "Support/TypedDataWrapper/RecordingBulkListener.h"
#include "Support/TypedDataWrapper/SqlToCBulkConverter.h"
#include "Support/ZUZExactNumericType.h"
#include "Support/ZUZType.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;

namespace RURCharToFloatBulkCensusTests
{
    typedef std::pair<int, int> Pair;

    // One row of a list: a SQL type and its C types as "3 BINARY to 14 ULONG,
    // 16*; 21" (names, stars and remarks in parentheses are ignored).
    struct ListRow
    {
        int m_sqlType;
        const char* m_cTypes;
    };

    // Works in two passes: the first drops remarks and turns semicolons into commas, the second
    // reads the pieces between the commas. "3 BINARY to 14 ULONG, 16*; 21" gives 3 to 14, 16 and
    // 21, in the order written and with repeats kept for Pairs to report.
    std::vector<int> ParseCTypes(const std::string& in_text)
    {
        std::string text;
        int depth = 0;
        for (char ch : in_text)
        {
            // An opening parenthesis raises the depth before the test below and so drops itself. A
            // closing one has already brought the depth back to 0, which is why it needs a test of
            // its own.
            depth += ('(' == ch) ? 1 : ((')' == ch) ? -1 : 0);
            if ((0 == depth) && (')' != ch))
            {
                text.push_back((';' == ch) ? ',' : ch);
            }
        }
        std::vector<int> types;
        std::size_t start = 0;
        // The bound includes the size so that an empty last piece is still read. Without a further
        // comma, end becomes the size, and start then moves one past it and ends the loop.
        while (start <= text.size())
        {
            const std::size_t end = std::min(text.find(',', start), text.size());
            const std::string piece = text.substr(start, end - start);
            std::vector<int> numbers;
            for (std::size_t i = 0; i < piece.size(); ++i)
            {
                // A digit starts a number just at the beginning of the piece or after a character
                // that is neither letter nor digit, so a digit within a name would not be read as
                // a C type.
                if (std::isdigit(static_cast<unsigned char>(piece[i])) &&
                    ((0 == i) || !std::isalnum(static_cast<unsigned char>(piece[i - 1]))))
                {
                    numbers.push_back(std::stoi(piece.substr(i)));
                    while ((i + 1 < piece.size()) && std::isdigit(static_cast<unsigned char>(piece[i + 1])))
                    {
                        ++i;
                    }
                }
            }
            // The spaces and lower case matter: INTERVAL_HOUR_TO_SECOND contains _TO_ and must not
            // turn its piece into a range.
            const bool isRange = std::string::npos != piece.find(" to ");
            // A range needs exactly two numbers, another piece has at most one. Two numbers
            // without the word between them, as after a forgotten comma, fail here, and the piece
            // then adds no types.
            EXPECT_EQ(isRange ? 2u : (numbers.empty() ? 0u : 1u), numbers.size()) << "\"" << piece << "\"";
            if (isRange && (2 == numbers.size()))
            {
                // Both ends belong to the range; equal ends give one type and reversed ends give
                // none.
                for (int c = numbers[0]; c <= numbers[1]; ++c)
                {
                    types.push_back(c);
                }
            }
            else if (1 == numbers.size())
            {
                types.push_back(numbers[0]);
            }
            start = end + 1;
        }
        return types;
    }

    // The pairs of a list, each once; a pair listed twice fails.
    std::set<Pair> Pairs(const std::vector<ListRow>& in_rows)
    {
        std::set<Pair> pairs;
        for (const ListRow& row : in_rows)
        {
            for (int c : ParseCTypes(row.m_cTypes))
            {
                // insert answers false in second for a pair already present. The failure is
                // recorded and the loop goes on, so one run names the repeated pairs of the whole
                // list.
                EXPECT_TRUE(pairs.insert(Pair(row.m_sqlType, c)).second)
                    << row.m_sqlType << " to " << c << " listed twice";
            }
        }
        return pairs;
    }

    std::size_t CountOf(const std::set<Pair>& in_pairs, int in_sqlType)
    {
        std::size_t count = 0;
        for (const Pair& pair : in_pairs)
        {
            count += (in_sqlType == pair.first) ? 1 : 0;
        }
        return count;
    }

    // The members over per-pair functors with their settings (stars mark a
    // helper-based functor).
    const std::vector<ListRow> SETTINGS_MEMBERS = {
        {39, "16* to 19*, 20 to 33, 34*"},
        {40, "14*, 16* to 19*, 20 to 33, 34*"},
        {41, "12* to 19*, 20 to 33, 34*"},
        {42, "11* to 14*, 16* to 19*, 20 to 33, 34*"},
        {43, "10* to 14*, 16* to 19*, 20 to 33, 34*"},
        {44, "9* to 14*, 16* to 19*, 20 to 33, 34*"},
        {45, "8* to 17*, 21 to 33"},
        {49, "4 to 14, 16, 17, 21 to 32"},
        {50, "3 to 14, 16, 17, 21 to 31"},
        {51, "2 to 5, 6*, 7*, 8, 9*, 10, 11*, 12, 13, 14*, 15 to 17, 21 to 30"},
        {52, "1 to 4, 5*, 6 to 17, 21 to 28"},
        {53, "0 to 4, 5* to 7*, 8, 9*, 10, 11*, 12, 13, 14*, 15 to 17, 21 to 27"},
        {54, "0 to 4, 5* to 7*, 8, 9, 10*, 11, 12*, 13 to 17, 21 to 26"},
        {55, "0 to 4, 5* to 7*, 8, 9* to 12*, 13, 14*, 15 to 17, 21 to 25"},
        {56, "0 to 4, 5* to 7*, 8, 9, 10* to 13*, 14, 15*, 16, 17, 21 to 24"},
        {57, "0 to 4, 5* to 7*, 8, 9* to 15*, 16, 17, 21 to 23"},
        {58, "0 to 4, 5* to 8*, 9, 10* to 15*, 16, 17, 21, 22"},
        {59, "0 to 17, 21"},
        {60, "0 to 17"},
    };

    // The row loop's own members, both routines of a row joined.
    const std::vector<ListRow> LOOP_MEMBERS = {
        {39, "3 BINARY, 4 NUMERIC; 1 BIT; 5 STINYINT to 14 ULONG"},
        {40, "3 BINARY, 4 NUMERIC; 1 BIT; 5 STINYINT to 13 SLONG"},
        {41, "3 BINARY, 4 NUMERIC; 1 BIT; 5 STINYINT to 11 USHORT"},
        {42, "3 BINARY; 1 BIT; 4 NUMERIC to 10 SSHORT"},
        {43, "3 BINARY; 1 BIT; 4 NUMERIC to 9 UBIGINT"},
        {44, "3 BINARY; 1 BIT; 4 NUMERIC to 8 SBIGINT"},
        {45, "1 BIT, 2 WCHAR; 0 CHAR; 3 BINARY to 7 TINYINT"},
        {46, "0 CHAR, 2 WCHAR, 3 BINARY"},
        {47, "0 CHAR, 2 WCHAR, 3 BINARY"},
        {48, "0 CHAR, 2 WCHAR, 3 BINARY"},
        {49, "0 CHAR to 3 BINARY"},
        {50, "0 CHAR to 2 WCHAR"},
        {51, "0 CHAR, 1 BIT"},
        {52, "0 CHAR"},
    };

    // The first class table of the custom-segment default, without its 34
    // character classes.
    const std::vector<ListRow> CUSTOM_CLASSES_FIRST = {
        {39, "28 INTERVAL_MINUTE to 34 GUID"},
        {40, "27 INTERVAL_HOUR_TO_SECOND to 34 GUID"},
        {41, "26 INTERVAL_HOUR_TO_MINUTE to 34 GUID"},
        {42, "25 INTERVAL_HOUR to 34 GUID"},
        {43, "24 INTERVAL_DAY_TO_SECOND to 34 GUID"},
        {44, "23 INTERVAL_DAY_TO_MINUTE to 34 GUID"},
        {45, "22 INTERVAL_DAY_TO_HOUR to 33 INTERVAL_YEAR_TO_MONTH"},
        {49, "21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {50, "16 FLOAT, 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {51, "15 LONG to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {52, "14 ULONG to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {53, "13 SLONG to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {54, "12 SHORT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {55, "11 USHORT to 17 DOUBLE; 21 INTERVAL_DAY to 28 INTERVAL_MINUTE; "
             "30 INTERVAL_MONTH to 33 INTERVAL_YEAR_TO_MONTH"},
        {56, "10 SSHORT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {57, "9 UBIGINT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {58, "8 SBIGINT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {59, "7 TINYINT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
        {60, "6 UTINYINT to 17 DOUBLE; 21 INTERVAL_DAY to 33 INTERVAL_YEAR_TO_MONTH"},
    };

    // The second class table of the custom-segment default.
    const std::vector<ListRow> CUSTOM_CLASSES_SECOND = {
        {39, "1 BIT; 3 BINARY to 14 ULONG; 16 FLOAT to 27 INTERVAL_HOUR_TO_SECOND"},
        {40, "1 BIT; 3 BINARY to 14 ULONG; 16 FLOAT to 26 INTERVAL_HOUR_TO_MINUTE"},
        {41, "1 BIT; 3 BINARY to 25 INTERVAL_HOUR (15 LONG included)"},
        {42, "1 BIT; 3 BINARY to 14 ULONG; 16 FLOAT to 24 INTERVAL_DAY_TO_SECOND"},
        {43, "1 BIT; 3 BINARY to 14 ULONG; 16 FLOAT to 23 INTERVAL_DAY_TO_MINUTE"},
        {44, "1 BIT; 3 BINARY to 14 ULONG; 16 FLOAT to 22 INTERVAL_DAY_TO_HOUR"},
        {45, "0 CHAR to 17 DOUBLE; 21 INTERVAL_DAY"},
        {46, "0 CHAR; 2 WCHAR; 3 BINARY"},
        {47, "0 CHAR; 2 WCHAR; 3 BINARY"},
        {48, "0 CHAR; 2 WCHAR; 3 BINARY"},
        {49, "0 CHAR to 14 ULONG; 16 FLOAT; 17 DOUBLE"},
        {50, "0 CHAR to 14 ULONG"},
        {51, "0 CHAR to 14 ULONG"},
        {52, "0 CHAR to 13 SLONG"},
        {53, "0 CHAR to 12 SHORT"},
        {54, "0 CHAR to 11 USHORT"},
        {55, "0 CHAR to 10 SSHORT"},
        {56, "0 CHAR to 9 UBIGINT"},
        {57, "0 CHAR to 8 SBIGINT"},
        {58, "0 CHAR to 7 TINYINT"},
        {59, "0 CHAR to 6 UTINYINT"},
        {60, "0 CHAR to 5 STINYINT"},
    };

    // The pairs of the range without a converter of any kind, rule by rule.
    std::set<Pair> Holes()
    {
        std::set<Pair> holes;
        // Adds the product of the two lists. A pair named by two rules is kept once, which matters
        // for the sum of cells and holes at the end of the class table test.
        const auto add = [&holes](std::vector<int> in_sqlTypes, std::vector<int> in_cTypes) {
            for (int sqlType : in_sqlTypes)
            {
                for (int cType : in_cTypes)
                {
                    holes.insert(Pair(sqlType, cType));
                }
            }
        };
        std::vector<int> everySqlType;
        // 45 is entered by hand because the loop below adds from ZUZ_SQL_NUMERIC upwards.
        std::vector<int> numbers = {45};
        for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_FLOAT; ++sqlType)
        {
            everySqlType.push_back(sqlType);
            if (ZUZ_SQL_NUMERIC <= sqlType)
            {
                numbers.push_back(sqlType);
            }
        }
        std::vector<int> allButText;
        for (int cType = 0; cType <= ZUZ_C_CUSTOM; ++cType)
        {
            // C DEFAULT is left out along with the three types that rows 46 to 48 do have, because
            // FilledCells does not ask for it and the final sum does not count it.
            if ((ZUZ_C_CHAR != cType) && (ZUZ_C_WCHAR != cType) && (ZUZ_C_BINARY != cType) &&
                (ZUZ_C_DEFAULT != cType))
            {
                allButText.push_back(cType);
            }
        }
        // C type 15 is LONG. 41 is absent from this list because its row in the second class table
        // includes 15.
        add({39, 40, 42, 43, 44, 49, 50}, {15});
        // The gap between 28 and 30 in the row of 55 in the first class table.
        add({55}, {29});
        add(numbers, {18, 19, 20, 34});
        add({46, 47, 48}, allButText);
        add(everySqlType, {36, 37});
        return holes;
    }

    class BulkCensusTest : public BulkConversionTestHelpers::BulkFactoryConnectionTest
    {
    protected:
        // The cells for which Create answers a converter, over every SQL type
        // of the range and every C column.
        std::set<Pair> FilledCells()
        {
            std::set<Pair> cells;
            // One metadata object is given a new ZUZ type for each cell; the rest of it stays as
            // made for SQL_C_CHAR, since the question here is just whether a converter comes back.
            AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
            for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_FLOAT; ++sqlType)
            {
                std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(sqlType);
                // Going over the full width of the table, not just the listed types, lets an
                // unlisted converter show up as an extra cell.
                for (int cType = 0; cType < SQL_TO_C_BULK_COLUMNS; ++cType)
                {
                    if (ZUZ_C_DEFAULT == cType)
                    {
                        continue;
                    }
                    cMetadata->SetZUZType(static_cast<ZUZType>(cType));
                    if (!m_factory->Create(*sqlMetadata, *cMetadata, m_warnings).IsNull())
                    {
                        cells.insert(Pair(sqlType, cType));
                    }
                }
            }
            return cells;
        }
    };

    // Overlap is found by size: the tests compare the size of the result with the sum of the two
    // sizes.
    std::set<Pair> Joined(const std::set<Pair>& in_first, const std::set<Pair>& in_second)
    {
        std::set<Pair> joined(in_first);
        joined.insert(in_second.begin(), in_second.end());
        return joined;
    }
}

using namespace RURCharToFloatBulkCensusTests;

// The member lists count as they say, do not overlap, and every member has a
// converter.
TEST_F(BulkCensusTest, EveryListedMemberHasAConverter)
{
    const std::set<Pair> settings = Pairs(SETTINGS_MEMBERS);
    const std::set<Pair> loop = Pairs(LOOP_MEMBERS);
    // Counts written separately, as a check on the lists and on the parser: the row of 39 has 16
    // to 19, 20 to 33 and 34, which is 4 + 14 + 1 = 19.
    const std::map<int, std::size_t> settingsPerType = {
        {39, 19}, {40, 20}, {41, 23}, {42, 23}, {43, 24}, {44, 25}, {45, 23}, {49, 25}, {50, 25}, {51, 26},
        {52, 25}, {53, 25}, {54, 24}, {55, 23}, {56, 22}, {57, 21}, {58, 20}, {59, 19}, {60, 18}};
    // Types 46 to 48 appear here and not above, and 53 to 60 the other way round. A type missing
    // from a map gets no count of its own but still enters the totals below.
    const std::map<int, std::size_t> loopPerType = {{39, 13}, {40, 12}, {41, 10}, {42, 9}, {43, 8},
                                                    {44, 7},  {45, 8},  {46, 3},  {47, 3}, {48, 3},
                                                    {49, 4},  {50, 3},  {51, 2},  {52, 1}};
    for (const auto& count : settingsPerType)
    {
        EXPECT_EQ(count.second, CountOf(settings, count.first)) << "SQL type " << count.first;
    }
    for (const auto& count : loopPerType)
    {
        EXPECT_EQ(count.second, CountOf(loop, count.first)) << "SQL type " << count.first;
    }
    EXPECT_EQ(430u, settings.size());
    EXPECT_EQ(86u, loop.size());
    // 430 + 86 = 516, so a union of that size shows that no pair is in both lists.
    EXPECT_EQ(516u, Joined(settings, loop).size());

    const std::set<Pair> filled = FilledCells();
    // This goes one way: the members must be filled, while the 98 further cells of the 614 are
    // left to the next test.
    for (const Pair& member : Joined(settings, loop))
    {
        EXPECT_EQ(1u, filled.count(member)) << member.first << " to " << member.second;
    }
}

// The two class tables of the custom-segment default are exactly the cells
// over per-pair functors; with the twelve character cells they are every
// cell Create fills, and the holes between them give nothing.
TEST_F(BulkCensusTest, TheClassTablesAreExactlyTheFilledCells)
{
    const std::set<Pair> first = Pairs(CUSTOM_CLASSES_FIRST);
    const std::set<Pair> second = Pairs(CUSTOM_CLASSES_SECOND);
    EXPECT_EQ(301u, first.size());
    EXPECT_EQ(301u, second.size());
    std::set<Pair> expected = Joined(first, second);
    // 301 + 301 = 602 holds only while the two tables share no pair.
    EXPECT_EQ(602u, expected.size());
    // Six character types with two text targets give the 12 cells that the tables leave out.
    // insert has to succeed for them, so a table that named one would fail here.
    for (int sqlType = ZUZ_SQL_CHAR; sqlType <= ZUZ_SQL_WLONGVARCHAR; ++sqlType)
    {
        for (int cType : {ZUZ_C_CHAR, ZUZ_C_WCHAR})
        {
            EXPECT_TRUE(expected.insert(Pair(sqlType, cType)).second) << sqlType << " to " << cType;
        }
    }
    EXPECT_EQ(614u, expected.size());

    const std::set<Pair> filled = FilledCells();
    // Set equality works both ways: a listed cell without a converter fails, and so does a
    // converter that no table lists.
    EXPECT_EQ(expected, filled);
    const std::set<Pair> holes = Holes();
    for (const Pair& hole : holes)
    {
        EXPECT_EQ(0u, filled.count(hole)) << hole.first << " to " << hole.second;
        EXPECT_EQ(0u, expected.count(hole)) << hole.first << " to " << hole.second;
    }
    // Every pair of the range with a C type up to 37, C DEFAULT aside, is a
    // cell or a hole.
    EXPECT_EQ(22u * 37u, filled.size() + holes.size());
}

namespace RURCharToFloatBulkCensusTests
{
    // Known contents for slot, target and counter before a call, so that a write to them can be
    // seen afterwards. The counter is not 0, so a reset would show as well as an increase.
    const SQLLEN SLOT_FILL = 7;
    const unsigned char TARGET_FILL = 0x5A;
    const vireo_uint32 COUNTER = 5;
    // Also the octet length given to the metadata, so the buffer is as large as the capacity a
    // converter is built with.
    const SQLLEN TARGET_LENGTH = 64;

    // The bytes of the argument in the order of the machine. The argument's type sets the width,
    // so callers choose it on purpose: 1.0F gives four bytes and 1.0 gives eight.
    template <typename T>
    std::string Image(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // The one value "1" in the holder of a SQL type of the range.
    std::string OneOf(int in_sqlType)
    {
        switch (in_sqlType)
        {
            case ZUZ_SQL_WCHAR:
            case ZUZ_SQL_WVARCHAR:
            case ZUZ_SQL_WLONGVARCHAR:
                // The explicit length keeps the zero byte, at which a construction from the bare
                // literal would stop. The order is little endian, like the encoding set in
                // EveryPairClassRefusesCustomSegments.
                return std::string("1\0", 2);
            case ZUZ_SQL_NUMERIC:
            case ZUZ_SQL_DECIMAL:
                return Image(ZUZExactNumericType("1", true));
            case ZUZ_SQL_SSMALLINT:
            case ZUZ_SQL_USMALLINT:
                // Signed and unsigned types can share a holder because 1 has the same bytes in
                // both.
                return Image(vireo_uint16(1));
            case ZUZ_SQL_SINTEGER:
            case ZUZ_SQL_UINTEGER:
                return Image(vireo_uint32(1));
            case ZUZ_SQL_SBIGINT:
            case ZUZ_SQL_UBIGINT:
                return Image(vireo_uint64(1));
            case ZUZ_SQL_REAL:
                return Image(1.0F);
            case ZUZ_SQL_FLOAT:
                return Image(1.0);
            case ZUZ_SQL_BIT:
            case ZUZ_SQL_STINYINT:
            case ZUZ_SQL_UTINYINT:
                // The number 1 in one byte, as opposed to the character 1 of the default case,
                // which serves the narrow character and the binary types.
                return std::string(1, '\1');
            default:
                return "1";
        }
    }

    // "1" in a character encoding: one code unit of its width and order.
    std::string OneIn(EncodingType in_encoding)
    {
        switch (in_encoding)
        {
            case ENC_UTF16_LE:
                return std::string("1\0", 2);
            case ENC_UTF16_BE:
                // Two literals, because \01 in one would be read as a single octal escape.
                return std::string("\0" "1", 2);
            case ENC_UTF32_LE:
                return std::string("1\0\0\0", 4);
            case ENC_UTF32_BE:
                return std::string("\0\0\0" "1", 4);
            default:
                return "1";
        }
    }

    // A segment of the kind with two rows whose values would convert, were
    // the kind one the converter reads.
    struct KindSegment : StridedColumnSegment
    {
        // The segment points into in_value and at its own m_length, so the string must outlive it,
        // and a copy of the segment would still refer to the length of the original.
        KindSegment(vireo_uint32 in_kind, const std::string& in_value, vireo_uint32 in_rows)
            : m_length(static_cast<vireo_int32>(in_value.size()))
        {
            m_kind = in_kind;
            m_rowCount = in_rows;
            m_data = in_value.data();
            // With both strides 0 the rows share one value and one length.
            m_dataStride = 0;
            m_lengths = &m_length;
            m_lengthStride = 0;
        }

        vireo_int32 m_length;
    };

    void ExpectTheCustomRefusal(const InvalidOperationException& in_error)
    {
        EXPECT_EQ(DIAG_GENERAL_ERROR, in_error.GetStateKey());
        EXPECT_EQ(SUPPORT_ERROR, in_error.GetComponentId());
        EXPECT_EQ("InvalidOperation", in_error.GetMessageKeyOrText().GetAsUTF8());
        EXPECT_FALSE(in_error.HasCustomState());
        EXPECT_EQ(-1, in_error.GetRowNumber());
        EXPECT_EQ(-1, in_error.GetColumnNumber());
        const std::vector<vireo_wstring>& params = in_error.GetMessageParams();
        // The size has to be asserted before the indexing below; a failure leaves this function
        // but not the caller, which goes on to check the fills.
        ASSERT_EQ(3u, params.size());
        EXPECT_EQ("SqlToCBulkConverter::ConvertCustom", params[0].GetAsUTF8());
        EXPECT_EQ("../../../Include/Support/TypedDataWrapper/SqlToCBulkConverter", params[1].GetAsUTF8());
        // The last parameter is compared as literal text like the other two, so an edit that
        // changes what the refusal passes here needs a matching edit in this place.
        EXPECT_EQ("369", params[2].GetAsUTF8());
    }

    // The call, over slots and a target of their fill and a counter at 5,
    // ends in the refusal and leaves all three as they were.
    template <typename Call>
    void ExpectRefusedWithNothingTouched(Call in_call)
    {
        SQLLEN slots[2] = {SLOT_FILL, SLOT_FILL};
        // Room for two rows of 64 bytes, as the segments have up to two and the callers pass
        // TARGET_LENGTH as the stride.
        std::vector<unsigned char> target(2 * TARGET_LENGTH, TARGET_FILL);
        TypedDataTestFakes::RecordingBulkListener listener;
        listener.m_rowNumber = COUNTER;
        try
        {
            in_call(target.data(), slots, listener);
            // Reached only when the call returns. Another type of exception is not caught here and
            // leaves the function before the checks below.
            ADD_FAILURE() << "no exception";
        }
        catch (const InvalidOperationException& e)
        {
            ExpectTheCustomRefusal(e);
        }
        EXPECT_EQ(SLOT_FILL, slots[0]);
        EXPECT_EQ(SLOT_FILL, slots[1]);
        EXPECT_EQ(std::vector<unsigned char>(2 * TARGET_LENGTH, TARGET_FILL), target);
        EXPECT_EQ(COUNTER, listener.m_rowNumber);
        EXPECT_TRUE(listener.m_posts.empty());
    }

    // Custom kinds end in the refusal with slots, target and counter as they
    // were; then the same converter converts a strided row of the value.
    void ExpectCustomSegmentsRefused(ISqlToCBulkConverter& io_converter, const std::string& in_value)
    {
        // 0xFFFFFFFF is the largest 32-bit kind, so the refusal is tried at the upper end of the
        // range too.
        for (vireo_uint32 kind : {0x8000u, 0xFFFFFFFFu})
        {
            SCOPED_TRACE(kind);
            const KindSegment segment(kind, in_value, 2);
            ExpectRefusedWithNothingTouched(
                [&](void* io_target, SQLLEN* io_slots, IBulkConversionListener& io_listener) {
                    io_converter.Convert(segment, io_target, TARGET_LENGTH, TARGET_LENGTH, io_slots,
                                         sizeof(SQLLEN), io_listener);
                });
        }
        // The same value in a standard kind converts, which rules out the value as the reason for
        // the refusals and shows that they left the converter usable.
        const KindSegment strided(COLUMN_SEGMENT_STRIDED, in_value, 1);
        std::vector<unsigned char> target(TARGET_LENGTH, TARGET_FILL);
        SQLLEN slot = SLOT_FILL;
        TypedDataTestFakes::RecordingBulkListener listener;
        listener.m_rowNumber = COUNTER;
        EXPECT_EQ(1u, io_converter.Convert(strided, target.data(), TARGET_LENGTH, 0, &slot, 0, listener));
        EXPECT_EQ(COUNTER + 1, listener.m_rowNumber);
        // A length, not a negative indicator such as SQL_NULL_DATA, which is -1.
        EXPECT_LE(0, slot);
    }
}

// Every converter the factory hands out for a cell over a per-pair functor
// refuses custom segments alike.
TEST_F(BulkCensusTest, EveryPairClassRefusesCustomSegments)
{
    int refused = 0;
    for (const Pair& cell : FilledCells())
    {
        // The class behind a character cell depends on the encodings and not just on the pair, so
        // these twelve are left to the next test.
        if ((cell.first <= ZUZ_SQL_WLONGVARCHAR) && ((ZUZ_C_CHAR == cell.second) || (ZUZ_C_WCHAR == cell.second)))
        {
            continue;
        }
        SCOPED_TRACE(std::to_string(cell.first) + " to " + std::to_string(cell.second));
        std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(cell.first);
        // OneOf writes wide text as UTF-16 little endian, so the metadata has to say the same for
        // the final conversion to read it.
        sqlMetadata->SetEncoding(ENC_UTF16_LE);
        AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
        cMetadata->SetZUZType(static_cast<ZUZType>(cell.second));
        // Has to be set before Create, since a converter keeps the capacity it was built with.
        cMetadata->SetOctetLength(TARGET_LENGTH);
        AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sqlMetadata, *cMetadata, m_warnings);
        ASSERT_FALSE(converter.IsNull());
        ExpectCustomSegmentsRefused(*converter, OneOf(cell.first));
        ++refused;
    }
    // 614 filled cells less the 12 character cells. The count also fails when FilledCells gives
    // too little, which would otherwise let the loop pass unnoticed.
    EXPECT_EQ(602, refused);
}

// Every character class, reached through every pair of encodings that the
// character cells choose from, refuses custom segments alike.
TEST_F(BulkCensusTest, EveryCharacterClassRefusesCustomSegments)
{
    // Several encoding pairs lead to one class, so the names collected here limit the check to the
    // first pair that reaches it.
    std::set<std::string> classes;
    std::unique_ptr<SqlTypeMetadata> sqlMetadata = Sql(ZUZ_SQL_VARCHAR);
    AutoPtr<SqlCTypeMetadata> cMetadata = C(SQL_C_CHAR);
    cMetadata->SetOctetLength(TARGET_LENGTH);
    for (int source = 0; source <= ENC_MAX; ++source)
    {
        for (int target = 0; target <= ENC_MAX; ++target)
        {
            sqlMetadata->SetEncoding(static_cast<EncodingType>(source));
            cMetadata->SetEncoding(static_cast<EncodingType>(target));
            AutoPtr<ISqlToCBulkConverter> converter = m_factory->Create(*sqlMetadata, *cMetadata, m_warnings);
            ASSERT_FALSE(converter.IsNull());
            // typeid of a reference to a polymorphic object gives the class that Create made, not
            // the interface.
            const ISqlToCBulkConverter& made = *converter;
            if (classes.insert(typeid(made).name()).second)
            {
                SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target));
                // The value is written in the source encoding because the check ends with a
                // conversion that has to read it.
                ExpectCustomSegmentsRefused(*converter, OneIn(static_cast<EncodingType>(source)));
            }
        }
    }
    // 30 optimized pairs, the copies of width 1, 2 and 4, the general one.
    EXPECT_EQ(34u, classes.size());
}

// Called directly, the default refuses whatever it is handed: no target, no
// rows, a standard kind.
TEST_F(BulkCensusTest, TheDefaultRefusesEveryDirectCall)
{
    // Default-constructed converters, without factory or metadata: two over per-pair functors and
    // three over character functors, one for each form of character class.
    SqlToCBulkConverter<SqlToCFunctor<ZUZ_SQL_FLOAT, ZUZ_C_INTERVAL_YEAR_TO_MONTH>, false> floatToYearMonth;
    SqlToCBulkConverter<SqlToCFunctor<ZUZ_SQL_CHAR, ZUZ_C_GUID>, false> charToGuid;
    SqlToCBulkConverter<OptimizedSqlToCEncodingConverter<ENC_UTF8, ENC_UTF16_LE>, false> utf8ToUtf16;
    SqlToCBulkConverter<CharToCharIdentEncCvtFunctor<2>, false> copyOfWidth2;
    SqlToCBulkConverter<CharToFromWCharCvtFunctor, false> general;
    const std::string value = "1";
    struct Call
    {
        const char* m_name;
        bool m_hasTarget;
        vireo_uint32 m_kind;
        vireo_uint32 m_rows;
    };
    // No rows means there would be nothing to convert, and the strided kind is one that Convert
    // handles itself. The refusal comes all the same, so it depends on neither.
    const Call calls[] = {{"no target", false, 0x8000u, 2},
                          {"no rows", true, 0xFFFFFFFFu, 0},
                          {"a standard kind", true, COLUMN_SEGMENT_STRIDED, 2}};
    // A generic lambda, because the five converters are objects of five different classes.
    const auto refuse = [&](auto& io_converter) {
        for (const Call& call : calls)
        {
            SCOPED_TRACE(call.m_name);
            const KindSegment segment(call.m_kind, value, call.m_rows);
            ExpectRefusedWithNothingTouched(
                [&](void* io_target, SQLLEN* io_slots, IBulkConversionListener& io_listener) {
                    // Without a target the converter gets a null pointer, while the buffer of the
                    // helper is still checked for its fill.
                    io_converter.ConvertCustom(segment, call.m_hasTarget ? io_target : nullptr, TARGET_LENGTH,
                                               TARGET_LENGTH, io_slots, sizeof(SQLLEN), io_listener);
                });
        }
    };
    refuse(floatToYearMonth);
    refuse(charToGuid);
    refuse(utf8ToUtf16);
    refuse(copyOfWidth2);
    refuse(general);
}
