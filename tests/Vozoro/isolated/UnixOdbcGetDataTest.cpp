// SQLGetData through unixODBC against the emulator, on pages and on the
// result stream: every cell type read whole, in parts and with the C type
// changing from row to row agrees with what a bound rowset receives, and a
// C type set through the descriptor, a new binding, SQL_ATTR_RETRIEVE_DATA or
// a new result are followed on the next call. Numbers and texts cut to a
// buffer read the same through SQLGetData and a bound rowset. A buffer of no
// room or of a few bytes tells NULL, empty and the whole length, bound alike,
// and the calls .NET's readers make read every value.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcRoads.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    using VozoroTestHelpers::Road;
    using VozoroTestHelpers::RoadName;

    const char* const QUERY = "select cells from t";
    // Pages of two rows, so that the paged road reads across pages.
    const char* const SCRIPT =
        R"({"text":"select cells from t","pageSize":2,"columns":[)"
        R"({"name":"i","type":"integer"},{"name":"b","type":"bigint"},{"name":"d","type":"double"},)"
        R"js({"name":"n","type":"decimal(10,2)"},{"name":"v","type":"varchar"},{"name":"dt","type":"date"},)js"
        R"({"name":"ts","type":"timestamp"},{"name":"f","type":"boolean"}],"rows":[)"
        R"(["1","9000000000","1.5","12.50","plain text","2024-01-31","2024-01-31 13:45:07.123","true"],)"
        R"(["-2147483648","-9223372036854775808","-0.25","-0.01","Zo\u00eb's \u6771\u4eac","1999-12-31",)"
        R"("2000-02-29 00:00:00.000","false"],)"
        R"([null,null,null,null,null,null,null,null],)"
        R"(["2147483647","9223372036854775807","1024.0","99999999.99","","0001-01-01",)"
        R"("1970-01-01 00:00:00.001","true"],)"
        R"(["7","7","7.0","7.00","a longer text that takes several parts","2024-02-29",)"
        R"("2024-02-29 23:59:59.999","false"]]})";
    const SQLUSMALLINT COLUMNS = 8;
    // The character column, the one a value is read from in parts (a number
    // cut short is an error, not a part).
    const SQLUSMALLINT TEXT_COLUMN = 5;
    const SQLSMALLINT NATIVE[COLUMNS] = { SQL_C_SLONG,  SQL_C_SBIGINT,   SQL_C_DOUBLE,         SQL_C_DOUBLE,
                                          SQL_C_CHAR,   SQL_C_TYPE_DATE, SQL_C_TYPE_TIMESTAMP, SQL_C_BIT };

    // One cell as the application received it: the indicator and the bytes
    // the length (or the C type's size) covers.
    struct Cell
    {
        SQLLEN indicator;
        std::string bytes;

        bool operator==(const Cell& in_other) const
        {
            return (indicator == in_other.indicator) && (bytes == in_other.bytes);
        }
    };

    using Rows = std::vector<std::vector<Cell>>;

    std::size_t FixedSize(SQLSMALLINT in_cType)
    {
        switch (in_cType)
        {
            case SQL_C_SLONG:
                return sizeof(SQLINTEGER);
            case SQL_C_SBIGINT:
                return sizeof(SQLBIGINT);
            case SQL_C_DOUBLE:
                return sizeof(double);
            case SQL_C_TYPE_DATE:
                return sizeof(SQL_DATE_STRUCT);
            case SQL_C_TYPE_TIMESTAMP:
                return sizeof(SQL_TIMESTAMP_STRUCT);
            case SQL_C_BIT:
                return 1;
            default:
                return 0;
        }
    }

    Cell MakeCell(SQLSMALLINT in_cType, const unsigned char* in_buffer, SQLLEN in_indicator)
    {
        if (SQL_NULL_DATA == in_indicator)
        {
            return { in_indicator, std::string() };
        }
        const std::size_t size = FixedSize(in_cType);
        const std::size_t length = (0 != size) ? size : static_cast<std::size_t>(in_indicator);
        return { (0 != size) ? 0 : in_indicator, std::string(reinterpret_cast<const char*>(in_buffer), length) };
    }

    // The C type of a cell in a pass: the column's own, or text.
    using TypeOf = std::function<SQLSMALLINT(std::size_t in_row, SQLUSMALLINT in_column)>;

    // A number or a text, a cell of a column of CutScript's, read as text
    // into a buffer of a capacity: the answer, the state of the record it
    // posts ("" for none), the indicator and what the buffer holds, narrow.
    struct CutCase
    {
        SQLUSMALLINT m_column; // 1 decimal(10,4), 2 integer, 3 bigint, 4 decimal(6,2), 5 double, 6 varchar
        const char* m_cell;
        SQLSMALLINT m_cType;
        SQLLEN m_bufferLength;
        SQLRETURN m_rc;
        const char* m_state;
        SQLLEN m_indicator;
        const char* m_text;
    };

    const SQLUSMALLINT CUT_COLUMNS = 6;
    const SQLUSMALLINT CUT_TEXT_COLUMN = 6;

    std::vector<CutCase> CutCases()
    {
        const SQLLEN W = sizeof(SQLWCHAR);
        return {
            {1, "12.5000", SQL_C_CHAR, 64, SQL_SUCCESS, "", 7, "12.5000"},
            {1, "12.5000", SQL_C_CHAR, 5, SQL_SUCCESS_WITH_INFO, "01004", 7, "12.5"},
            {1, "12.5000", SQL_C_CHAR, 4, SQL_SUCCESS_WITH_INFO, "01004", 7, "12."},
            {1, "12.5000", SQL_C_CHAR, 3, SQL_SUCCESS_WITH_INFO, "01004", 7, "12"},
            {1, "12.5000", SQL_C_CHAR, 2, SQL_ERROR, "22003", 0, ""},
            {1, "-12.5000", SQL_C_CHAR, 5, SQL_SUCCESS_WITH_INFO, "01004", 8, "-12."},
            {1, "12.5000", SQL_C_WCHAR, 64, SQL_SUCCESS, "", 7 * W, "12.5000"},
            {1, "12.5000", SQL_C_WCHAR, 5 * W, SQL_SUCCESS_WITH_INFO, "01004", 7 * W, "12.5"},
            {4, "-123.45", SQL_C_CHAR, 6, SQL_SUCCESS_WITH_INFO, "01004", 7, "-123."},
            {4, "-123.45", SQL_C_WCHAR, 6 * W, SQL_SUCCESS_WITH_INFO, "01004", 7 * W, "-123."},
            {4, "-123.45", SQL_C_CHAR, 4, SQL_ERROR, "22003", 0, ""},
            {4, "1.56", SQL_C_CHAR, 3, SQL_SUCCESS_WITH_INFO, "01004", 4, "1."},
            {4, "1.56", SQL_C_WCHAR, 3 * W, SQL_SUCCESS_WITH_INFO, "01004", 4 * W, "1."},
            {4, "0.50", SQL_C_CHAR, 3, SQL_SUCCESS_WITH_INFO, "01004", 3, ".5"},
            {5, "1.56", SQL_C_CHAR, 3, SQL_SUCCESS_WITH_INFO, "01004", 4, "1."},
            {5, "-1.56", SQL_C_WCHAR, 4 * W, SQL_SUCCESS_WITH_INFO, "01004", 5 * W, "-1."},
            {5, "-1.56", SQL_C_CHAR, 2, SQL_ERROR, "22003", 0, ""},
            {1, "12.5000", SQL_C_WCHAR, 2 * W, SQL_ERROR, "22003", 0, ""},
            {1, "-0.0100", SQL_C_CHAR, 64, SQL_SUCCESS, "", 6, "-.0100"},
            {1, "0.0000", SQL_C_CHAR, 64, SQL_SUCCESS, "", 1, "0"},
            {1, "+1.50", SQL_C_CHAR, 64, SQL_SUCCESS, "", 4, "1.50"},
            {1, "007.5", SQL_C_WCHAR, 64, SQL_SUCCESS, "", 3 * W, "7.5"},
            {1, "1E2", SQL_C_CHAR, 64, SQL_SUCCESS, "", 3, "100"},
            {1, nullptr, SQL_C_CHAR, 64, SQL_SUCCESS, "", SQL_NULL_DATA, ""},
            {2, "-42", SQL_C_CHAR, 64, SQL_SUCCESS, "", 3, "-42"},
            {2, "-42", SQL_C_CHAR, 3, SQL_ERROR, "22003", 0, ""},
            {2, "-2147483648", SQL_C_CHAR, 64, SQL_SUCCESS, "", 11, "-2147483648"},
            {2, "0", SQL_C_WCHAR, 64, SQL_SUCCESS, "", W, "0"},
            {2, "-42", SQL_C_WCHAR, 3 * W, SQL_ERROR, "22003", 0, ""},
            {3, "-9000000000", SQL_C_WCHAR, 64, SQL_SUCCESS, "", 11 * W, "-9000000000"},
            {3, "9223372036854775807", SQL_C_CHAR, 64, SQL_SUCCESS, "", 19, "9223372036854775807"},
            {3, nullptr, SQL_C_WCHAR, 64, SQL_SUCCESS, "", SQL_NULL_DATA, ""},
            {6, "plain text", SQL_C_CHAR, 64, SQL_SUCCESS, "", 10, "plain text"},
            {6, "plain text", SQL_C_CHAR, 6, SQL_SUCCESS_WITH_INFO, "01004", 10, "plain"},
            {6, "plain text", SQL_C_WCHAR, 6 * W, SQL_SUCCESS_WITH_INFO, "01004", 10 * W, "plain"},
            {6, "plain text", SQL_C_CHAR, 1, SQL_SUCCESS_WITH_INFO, "01004", 10, ""},
        };
    }

    // The script of one query over the columns of CutCase, a row for each
    // cell: the cell in its column (none for NULL) and NULL in the others.
    std::string CutScript(const char* in_text, const std::vector<std::pair<SQLUSMALLINT, const char*>>& in_rows)
    {
        std::string script = std::string(R"({"text":")") + in_text + R"(","pageSize":4,"columns":[)" +
                             R"js({"name":"n","type":"decimal(10,4)"},{"name":"i","type":"integer"},)js"
                             R"js({"name":"b","type":"bigint"},{"name":"m","type":"decimal(6,2)"},)js"
                             R"({"name":"d","type":"double"},{"name":"v","type":"varchar"}],"rows":[)";
        for (std::size_t row = 0; row < in_rows.size(); ++row)
        {
            script += (0 == row) ? "[" : ",[";
            for (SQLUSMALLINT c = 1; c <= CUT_COLUMNS; ++c)
            {
                const bool here = (c == in_rows[row].first) && (nullptr != in_rows[row].second);
                script += std::string((1 == c) ? "" : ",") + (here ? "\"" + std::string(in_rows[row].second) + "\"" : "null");
            }
            script += "]";
        }
        return script + "]}";
    }

    // What a case's buffer holds after the read: the text in the C type's
    // units and its terminator.
    std::string Written(const CutCase& in_case)
    {
        std::string expected = in_case.m_text;
        if (SQL_C_WCHAR == in_case.m_cType)
        {
            std::string wide;
            for (char c : expected)
            {
                SQLWCHAR unit = static_cast<SQLWCHAR>(c);
                wide.append(reinterpret_cast<const char*>(&unit), sizeof(unit));
            }
            expected = wide;
        }
        return expected.append((SQL_C_WCHAR == in_case.m_cType) ? sizeof(SQLWCHAR) : 1, '\0');
    }

    std::string CaseName(const CutCase& in_case)
    {
        return (testing::Message() << "column " << in_case.m_column << " '"
                                   << (in_case.m_cell ? in_case.m_cell : "NULL") << "' as " << in_case.m_cType
                                   << " into " << in_case.m_bufferLength)
            .GetString();
    }

    // The columns of the short-buffer table: a varbinary, a text of one-byte
    // characters and one of longer ones, each of them NULL, empty or long,
    // beside a NULL of every other type.
    struct ShortColumn
    {
        const char* m_name;
        const char* m_type;
        // What ODBC converts the SQL type into besides text and binary: the
        // numbers and the bit, and the dates and timestamps.
        bool m_toNumber;
        bool m_toDate;
    };

    const ShortColumn SHORT_COLUMNS[] = { { "vb", "varbinary", false, false },  { "v", "varchar", true, true },
                                          { "w", "varchar", true, true },       { "f", "boolean", true, false },
                                          { "i", "integer", true, false },      { "b", "bigint", true, false },
                                          { "d", "double", true, false },       { "n", "decimal(10,2)", true, false },
                                          { "dt", "date", false, true },        { "ts", "timestamp", false, true } };
    const SQLUSMALLINT SHORT_COLUMN_COUNT = sizeof(SHORT_COLUMNS) / sizeof(SHORT_COLUMNS[0]);
    const SQLUSMALLINT VARBINARY_COLUMN = 1;
    const SQLUSMALLINT ONE_BYTE_TEXT_COLUMN = 2;
    const SQLUSMALLINT WIDER_TEXT_COLUMN = 3;
    const std::size_t LONG_BINARY_BYTES = 300;
    const std::size_t LONG_TEXT_CHARACTERS = 1000;

    enum class Held
    {
        Null,
        Empty,
        Long
    };

    // The long cells as the service sends them: the varbinary in hexadecimal
    // pairs.
    std::string LongCell(SQLUSMALLINT in_column)
    {
        std::string cell;
        if (VARBINARY_COLUMN == in_column)
        {
            for (std::size_t index = 0; index < LONG_BINARY_BYTES; ++index)
            {
                char pair[4];
                std::snprintf(pair, sizeof(pair), "%02x ", static_cast<unsigned>(index % 256));
                cell += pair;
            }
            return cell;
        }
        if (ONE_BYTE_TEXT_COLUMN == in_column)
        {
            for (std::size_t index = 0; index < LONG_TEXT_CHARACTERS; ++index)
            {
                cell += static_cast<char>('a' + index % 26);
            }
            return cell;
        }
        // Two, three and four bytes of UTF-8: a character beyond the BMP.
        return "a\\u00e9\\u6771\\ud83d\\ude00z";
    }

    std::string Widened(const std::string& in_ascii)
    {
        std::u16string wide(in_ascii.begin(), in_ascii.end());
        return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(char16_t));
    }

    SQLSMALLINT TextTypeOf(SQLUSMALLINT in_column, SQLSMALLINT in_cType)
    {
        if (SQL_C_DEFAULT != in_cType)
        {
            return in_cType;
        }
        return (VARBINARY_COLUMN == in_column) ? SQL_C_BINARY : SQL_C_CHAR;
    }

    // The whole value in the C type's representation, terminator excluded.
    std::string Whole(SQLUSMALLINT in_column, Held in_held, SQLSMALLINT in_cType)
    {
        if (Held::Long != in_held)
        {
            return std::string();
        }
        const SQLSMALLINT cType = TextTypeOf(in_column, in_cType);
        if (VARBINARY_COLUMN == in_column)
        {
            std::string bytes;
            std::string hex;
            for (std::size_t index = 0; index < LONG_BINARY_BYTES; ++index)
            {
                bytes += static_cast<char>(index % 256);
                char pair[3];
                std::snprintf(pair, sizeof(pair), "%02X", static_cast<unsigned>(index % 256));
                hex += pair;
            }
            return (SQL_C_BINARY == cType) ? bytes : ((SQL_C_CHAR == cType) ? hex : Widened(hex));
        }
        if (ONE_BYTE_TEXT_COLUMN == in_column)
        {
            const std::string text = LongCell(in_column);
            return (SQL_C_WCHAR == cType) ? Widened(text) : text;
        }
        if (SQL_C_WCHAR == cType)
        {
            const std::u16string text = u"a\u00e9\u6771\U0001F600z";
            return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
        }
        return "a\xC3\xA9\xE6\x9D\xB1\xF0\x9F\x98\x80z";
    }

    // The terminator's bytes in the C type: none for binary.
    std::size_t TerminatorOf(SQLUSMALLINT in_column, SQLSMALLINT in_cType)
    {
        switch (TextTypeOf(in_column, in_cType))
        {
            case SQL_C_CHAR:
                return 1;
            case SQL_C_WCHAR:
                return sizeof(SQLWCHAR);
            default:
                return 0;
        }
    }

    // A value of a character or binary column read as text or binary: the
    // reads that go in parts, whose zero-length call is a probe.
    bool IsInParts(SQLUSMALLINT in_column, SQLSMALLINT in_cType)
    {
        return (in_column <= WIDER_TEXT_COLUMN) && ((SQL_C_CHAR == in_cType) || (SQL_C_WCHAR == in_cType) ||
                                                    (SQL_C_BINARY == in_cType) || (SQL_C_DEFAULT == in_cType));
    }

    // One read through a buffer of a length: the answer, the state of its
    // record ("" for none), the indicator and how many bytes of the value's
    // whole representation the buffer received before its terminator.
    struct ShortCase
    {
        SQLUSMALLINT m_column;
        Held m_held;
        SQLSMALLINT m_cType;
        SQLLEN m_bufferLength;
        SQLRETURN m_rc;
        const char* m_state;
        SQLLEN m_indicator;
        SQLLEN m_delivered;
    };

    std::vector<ShortCase> ShortCases()
    {
        const SQLLEN W = sizeof(SQLWCHAR);
        const SQLRETURN CUT = SQL_SUCCESS_WITH_INFO;
        const SQLLEN BIN = static_cast<SQLLEN>(LONG_BINARY_BYTES);
        const SQLLEN TEXT = static_cast<SQLLEN>(LONG_TEXT_CHARACTERS);
        std::vector<ShortCase> cases = {
            // The empty varbinary: no terminator is due as binary; as text
            // one that does not fit cuts it.
            { 1, Held::Empty, SQL_C_BINARY, 0, SQL_SUCCESS, "", 0, 0 },
            { 1, Held::Empty, SQL_C_DEFAULT, 0, SQL_SUCCESS, "", 0, 0 },
            { 1, Held::Empty, SQL_C_CHAR, 0, CUT, "01004", 0, 0 },
            { 1, Held::Empty, SQL_C_CHAR, 1, SQL_SUCCESS, "", 0, 0 },
            { 1, Held::Empty, SQL_C_WCHAR, 0, CUT, "01004", 0, 0 },
            { 1, Held::Empty, SQL_C_WCHAR, 1, CUT, "01004", 0, 0 },
            { 1, Held::Empty, SQL_C_WCHAR, W, SQL_SUCCESS, "", 0, 0 },
            // The long varbinary: its whole length in the C type, two digits
            // a byte as text, a cut part filled to its terminator (a pair
            // split between parts).
            { 1, Held::Long, SQL_C_BINARY, 0, CUT, "01004", BIN, 0 },
            { 1, Held::Long, SQL_C_DEFAULT, 0, CUT, "01004", BIN, 0 },
            { 1, Held::Long, SQL_C_BINARY, 7, CUT, "01004", BIN, 7 },
            { 1, Held::Long, SQL_C_BINARY, 512, SQL_SUCCESS, "", BIN, BIN },
            { 1, Held::Long, SQL_C_CHAR, 0, CUT, "01004", 2 * BIN, 0 },
            { 1, Held::Long, SQL_C_CHAR, 1, CUT, "01004", 2 * BIN, 0 },
            { 1, Held::Long, SQL_C_CHAR, 2, CUT, "01004", 2 * BIN, 1 },
            { 1, Held::Long, SQL_C_CHAR, 6, CUT, "01004", 2 * BIN, 5 },
            { 1, Held::Long, SQL_C_WCHAR, 0, CUT, "01004", 4 * BIN, 0 },
            { 1, Held::Long, SQL_C_WCHAR, W, CUT, "01004", 4 * BIN, 0 },
            { 1, Held::Long, SQL_C_WCHAR, 2 * W, CUT, "01004", 4 * BIN, W },
            { 1, Held::Long, SQL_C_WCHAR, 4 * W, CUT, "01004", 4 * BIN, 3 * W },
            // The empty text.
            { 2, Held::Empty, SQL_C_CHAR, 0, CUT, "01004", 0, 0 },
            { 2, Held::Empty, SQL_C_CHAR, 1, SQL_SUCCESS, "", 0, 0 },
            { 2, Held::Empty, SQL_C_WCHAR, 0, CUT, "01004", 0, 0 },
            { 2, Held::Empty, SQL_C_WCHAR, 1, CUT, "01004", 0, 0 },
            { 2, Held::Empty, SQL_C_WCHAR, W, SQL_SUCCESS, "", 0, 0 },
            { 2, Held::Empty, SQL_C_BINARY, 0, SQL_SUCCESS, "", 0, 0 },
            // The long texts: the whole length in the C type's units.
            { 2, Held::Long, SQL_C_CHAR, 0, CUT, "01004", TEXT, 0 },
            { 2, Held::Long, SQL_C_DEFAULT, 0, CUT, "01004", TEXT, 0 },
            { 2, Held::Long, SQL_C_CHAR, 1, CUT, "01004", TEXT, 0 },
            { 2, Held::Long, SQL_C_CHAR, 5, CUT, "01004", TEXT, 4 },
            { 2, Held::Long, SQL_C_WCHAR, 0, CUT, "01004", TEXT * W, 0 },
            { 2, Held::Long, SQL_C_WCHAR, 1, CUT, "01004", TEXT * W, 0 },
            { 2, Held::Long, SQL_C_WCHAR, W, CUT, "01004", TEXT * W, 0 },
            { 2, Held::Long, SQL_C_WCHAR, 5 * W, CUT, "01004", TEXT * W, 4 * W },
            { 2, Held::Long, SQL_C_BINARY, 0, CUT, "01004", TEXT, 0 },
            { 2, Held::Long, SQL_C_BINARY, 4, CUT, "01004", TEXT, 4 },
            { 3, Held::Long, SQL_C_WCHAR, 0, CUT, "01004", 6 * W, 0 },
            // A part fills the buffer to its terminator: the pair is cut.
            { 3, Held::Long, SQL_C_WCHAR, 5 * W, CUT, "01004", 6 * W, 4 * W },
            { 3, Held::Long, SQL_C_WCHAR, 64, SQL_SUCCESS, "", 6 * W, 6 * W },
            { 3, Held::Long, SQL_C_BINARY, 0, CUT, "01004", 11, 0 },
            { 3, Held::Long, SQL_C_BINARY, 64, SQL_SUCCESS, "", 11, 11 },
        };
        // A NULL of every column read as every C type into a buffer of no
        // room, of one or two bytes and of one or two wide characters.
        const SQLSMALLINT cTypes[] = { SQL_C_CHAR,   SQL_C_WCHAR,  SQL_C_BINARY, SQL_C_DEFAULT,   SQL_C_BIT,
                                       SQL_C_SLONG,  SQL_C_SBIGINT, SQL_C_DOUBLE, SQL_C_NUMERIC, SQL_C_TYPE_DATE,
                                       SQL_C_TYPE_TIMESTAMP };
        for (SQLUSMALLINT column = 1; column <= SHORT_COLUMN_COUNT; ++column)
        {
            const ShortColumn& info = SHORT_COLUMNS[column - 1];
            for (SQLSMALLINT cType : cTypes)
            {
                const bool isDate = (SQL_C_TYPE_DATE == cType) || (SQL_C_TYPE_TIMESTAMP == cType);
                const bool isText = (SQL_C_CHAR == cType) || (SQL_C_WCHAR == cType) || (SQL_C_BINARY == cType) ||
                                    (SQL_C_DEFAULT == cType);
                const bool legal = isText || (isDate ? info.m_toDate : info.m_toNumber);
                for (SQLLEN bufferLength : { SQLLEN(0), SQLLEN(1), SQLLEN(2), 2 * W })
                {
                    cases.push_back(legal ? ShortCase{ column, Held::Null, cType, bufferLength, SQL_SUCCESS, "",
                                                       SQL_NULL_DATA, 0 }
                                          : ShortCase{ column, Held::Null, cType, bufferLength, SQL_ERROR, "07006",
                                                       0, 0 });
                }
            }
        }
        return cases;
    }

    std::string ShortCaseName(const ShortCase& in_case)
    {
        const char* held = (Held::Null == in_case.m_held) ? "NULL" : ((Held::Empty == in_case.m_held) ? "empty" : "long");
        return (testing::Message() << held << " " << SHORT_COLUMNS[in_case.m_column - 1].m_type << " as C type "
                                   << in_case.m_cType << " into " << in_case.m_bufferLength)
            .GetString();
    }

    // What each column holds in one row.
    using ShortRow = std::vector<Held>;

    ShortRow CaseRow(const ShortCase& in_case)
    {
        ShortRow row(SHORT_COLUMN_COUNT, Held::Null);
        row[in_case.m_column - 1] = in_case.m_held;
        return row;
    }

    std::string ShortScript(const char* in_text, const std::vector<ShortRow>& in_rows)
    {
        std::string script = std::string(R"({"text":")") + in_text + R"(","pageSize":64,"columns":[)";
        for (SQLUSMALLINT column = 1; column <= SHORT_COLUMN_COUNT; ++column)
        {
            script += std::string((1 == column) ? "" : ",") + R"({"name":")" + SHORT_COLUMNS[column - 1].m_name +
                      R"(","type":")" + SHORT_COLUMNS[column - 1].m_type + R"("})";
        }
        script += R"(],"rows":[)";
        for (std::size_t row = 0; row < in_rows.size(); ++row)
        {
            script += (0 == row) ? "[" : ",[";
            for (SQLUSMALLINT column = 1; column <= SHORT_COLUMN_COUNT; ++column)
            {
                const Held held = in_rows[row][column - 1];
                const std::string cell = (Held::Null == held)
                                             ? "null"
                                             : "\"" + ((Held::Long == held) ? LongCell(column) : std::string()) + "\"";
                script += ((1 == column) ? "" : ",") + cell;
            }
            script += "]";
        }
        return script + "]}";
    }

    // One row a case: the case's value in its column, NULL in the others.
    std::vector<ShortRow> CaseRows(const std::vector<ShortCase>& in_cases)
    {
        std::vector<ShortRow> rows;
        for (const ShortCase& test : in_cases)
        {
            rows.push_back(CaseRow(test));
        }
        return rows;
    }

    // How the application runs a statement: directly or prepared, through
    // the narrow calls or the wide ones of a wide connection, as .NET does.
    struct Calls
    {
        bool m_prepared;
        bool m_wide;
    };

    const Calls EVERY_CALLS[] = { { false, false }, { true, false }, { false, true }, { true, true } };

    std::string CallsName(const Calls& in_calls)
    {
        return std::string(in_calls.m_prepared ? "prepared" : "direct") + (in_calls.m_wide ? ", wide" : ", narrow");
    }

    std::vector<SQLWCHAR> WideText(const std::string& in_ascii)
    {
        std::vector<SQLWCHAR> wide(in_ascii.begin(), in_ascii.end());
        wide.push_back(0);
        return wide;
    }

    // What a buffer of a case holds after the read: the bytes of the value
    // it received and the terminator where one fits.
    std::string Received(const ShortCase& in_case, const std::string& in_value)
    {
        if ((SQL_ERROR == in_case.m_rc) || (Held::Null == in_case.m_held))
        {
            return std::string();
        }
        const std::size_t terminator = TerminatorOf(in_case.m_column, in_case.m_cType);
        std::string received = in_value.substr(0, static_cast<std::size_t>(in_case.m_delivered));
        if ((0 < terminator) && (static_cast<std::size_t>(in_case.m_bufferLength) >= terminator))
        {
            received.append(terminator, '\0');
        }
        return received;
    }

    // A buffer of the case's length, with sentinels after it.
    struct GuardedBuffer
    {
        explicit GuardedBuffer(SQLLEN in_length) : m_bytes(static_cast<std::size_t>(in_length) + 8, 0xAA) {}

        // in_expected at the start and nothing written after it.
        void Expect(const std::string& in_expected) const
        {
            ASSERT_LE(in_expected.size(), m_bytes.size() - 1);
            EXPECT_EQ(in_expected, std::string(reinterpret_cast<const char*>(m_bytes.data()), in_expected.size()));
            for (std::size_t index = in_expected.size(); index < m_bytes.size(); ++index)
            {
                ASSERT_EQ(0xAA, m_bytes[index]) << "written at " << index;
            }
        }

        std::vector<unsigned char> m_bytes;
    };

    class UnixOdbcGetDataTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                public testing::WithParamInterface<Road>
    {
    protected:
        std::string ConnectionKeys() const override
        {
            return "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;" +
                   VozoroTestHelpers::RoadKeys(GetParam());
        }

        // Connects again as in_calls do and runs in_text, whose rows are
        // in_rows, directly or prepared (its probe answers the columns
        // alone): false with a failure posted when that fails.
        bool RunAs(const Calls& in_calls, const std::string& in_text, const std::vector<ShortRow>& in_rows)
        {
            SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
            m_stmt = SQL_NULL_HSTMT;
            SQLDisconnect(m_dbc);
            std::vector<SQLWCHAR> wide = WideText(ConnectionText(ConnectionKeys()));
            const SQLRETURN connected =
                in_calls.m_wide ? SQLDriverConnectW(m_dbc, nullptr, wide.data(), SQL_NTS, nullptr, 0, nullptr,
                                                    SQL_DRIVER_NOPROMPT)
                                : DriverConnect(ConnectionKeys());
            if (!SQL_SUCCEEDED(connected) ||
                ((SQL_NULL_HSTMT == m_stmt) && !SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt))))
            {
                ADD_FAILURE() << Diagnostic(SQL_HANDLE_DBC, m_dbc);
                return false;
            }
            PostControl(Emulator(), "/script", ShortScript(in_text.c_str(), in_rows));
            const std::string probe = "SELECT * FROM (" + in_text + ") T LIMIT 0";
            PostControl(Emulator(), "/script", ShortScript(probe.c_str(), std::vector<ShortRow>()));
            wide = WideText(in_text);
            SQLRETURN rc = SQL_SUCCESS;
            if (in_calls.m_prepared)
            {
                rc = in_calls.m_wide ? SQLPrepareW(m_stmt, wide.data(), SQL_NTS) : Prepare(in_text);
                rc = SQL_SUCCEEDED(rc) ? SQLExecute(m_stmt) : rc;
            }
            else
            {
                rc = in_calls.m_wide ? SQLExecDirectW(m_stmt, wide.data(), SQL_NTS) : ExecDirect(in_text);
            }
            EXPECT_TRUE(SQL_SUCCEEDED(rc)) << StatementDiagnostic();
            return SQL_SUCCEEDED(rc);
        }

        // A fetched row's read of a case: the answer, the indicator and the
        // buffer, and the rest of the value on the next call.
        void ExpectShortRead(const ShortCase& in_case)
        {
            const std::string value = Whole(in_case.m_column, in_case.m_held, in_case.m_cType);
            GuardedBuffer buffer(in_case.m_bufferLength);
            SQLLEN indicator = 0x5A5A;
            EXPECT_EQ(in_case.m_rc, SQLGetData(m_stmt, in_case.m_column, in_case.m_cType, buffer.m_bytes.data(),
                                               in_case.m_bufferLength, &indicator));
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(in_case.m_state, diagnostic.substr(0, std::strlen(in_case.m_state))) << diagnostic;
            if (SQL_ERROR == in_case.m_rc)
            {
                return;
            }
            EXPECT_EQ(in_case.m_indicator, indicator);
            buffer.Expect(Received(in_case, value));
            const bool probe = (0 == in_case.m_bufferLength) && IsInParts(in_case.m_column, in_case.m_cType);
            GuardedBuffer rest(4096);
            if (probe || (SQL_SUCCESS_WITH_INFO == in_case.m_rc))
            {
                const std::size_t from = probe ? 0 : static_cast<std::size_t>(in_case.m_delivered);
                EXPECT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, in_case.m_column, in_case.m_cType, rest.m_bytes.data(),
                                                  4096, &indicator))
                    << StatementDiagnostic();
                const bool isNull = (Held::Null == in_case.m_held);
                EXPECT_EQ(isNull ? SQL_NULL_DATA : static_cast<SQLLEN>(value.size() - from), indicator);
                rest.Expect(isNull ? std::string()
                                   : value.substr(from) +
                                         std::string(TerminatorOf(in_case.m_column, in_case.m_cType), '\0'));
            }
            EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, in_case.m_column, in_case.m_cType, rest.m_bytes.data(), 4096,
                                              &indicator));
        }

        // One value of a fetched row read as .NET's sequential reader reads
        // it as in_cType: the probes, then chunks of 128 bytes.
        void ExpectSequentialRead(SQLUSMALLINT in_column, Held in_held, SQLSMALLINT in_cType)
        {
            const SQLLEN CHUNK = 128;
            SCOPED_TRACE(testing::Message()
                         << SHORT_COLUMNS[in_column - 1].m_name << " as C type " << in_cType << " "
                         << ((Held::Null == in_held) ? "NULL" : ((Held::Empty == in_held) ? "empty" : "long")));
            const std::string value = Whole(in_column, in_held, in_cType);
            const std::size_t terminator = TerminatorOf(in_column, in_cType);
            for (int probe = (0 == terminator) ? 2 : 1; 0 < probe; --probe)
            {
                GuardedBuffer buffer(static_cast<SQLLEN>(terminator));
                SQLLEN indicator = 0x5A5A;
                EXPECT_EQ((Held::Long == in_held) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS,
                          SQLGetData(m_stmt, in_column, in_cType, buffer.m_bytes.data(), static_cast<SQLLEN>(terminator),
                                     &indicator))
                    << StatementDiagnostic();
                EXPECT_EQ((Held::Null == in_held) ? SQL_NULL_DATA : static_cast<SQLLEN>(value.size()), indicator);
                buffer.Expect((Held::Null == in_held) ? std::string() : std::string(terminator, '\0'));
            }
            if (Held::Null == in_held)
            {
                return;
            }
            const std::size_t room = static_cast<std::size_t>(CHUNK) - terminator;
            std::string read;
            for (SQLRETURN rc = SQL_SUCCESS_WITH_INFO; SQL_SUCCESS_WITH_INFO == rc;)
            {
                GuardedBuffer chunk(CHUNK);
                SQLLEN indicator = 0x5A5A;
                rc = SQLGetData(m_stmt, in_column, in_cType, chunk.m_bytes.data(), CHUNK, &indicator);
                if ((SQL_NO_DATA == rc) && (0 < terminator) && value.empty())
                {
                    // The probe's room for the terminator took the whole value.
                    break;
                }
                ASSERT_TRUE(SQL_SUCCEEDED(rc)) << rc << " " << StatementDiagnostic();
                EXPECT_EQ(static_cast<SQLLEN>(value.size() - read.size()), indicator);
                const std::string part = value.substr(read.size(), room);
                chunk.Expect(part + std::string(terminator, '\0'));
                read += part;
                ASSERT_EQ((read.size() < value.size()) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS, rc);
            }
            EXPECT_EQ(value, read);
            GuardedBuffer after(CHUNK);
            SQLLEN indicator = 0;
            EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, in_column, in_cType, after.m_bytes.data(), CHUNK, &indicator));
        }

        void Execute()
        {
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_UNBIND);
            PostControl(Emulator(), "/script", SCRIPT);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(QUERY))) << StatementDiagnostic();
        }

        // Every row through columns bound in the C type of in_text or the
        // column's own.
        Rows Bound(bool in_text)
        {
            Execute();
            unsigned char buffers[COLUMNS][128] = {};
            SQLLEN indicators[COLUMNS] = {};
            for (SQLUSMALLINT c = 0; c < COLUMNS; ++c)
            {
                EXPECT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, c + 1, in_text ? SQL_C_CHAR : NATIVE[c], buffers[c],
                                                     sizeof(buffers[c]), &indicators[c])));
            }
            Rows rows;
            for (SQLRETURN rc = SQLFetch(m_stmt); SQL_NO_DATA != rc; rc = SQLFetch(m_stmt))
            {
                EXPECT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
                if (!SQL_SUCCEEDED(rc))
                {
                    break;
                }
                rows.emplace_back();
                for (SQLUSMALLINT c = 0; c < COLUMNS; ++c)
                {
                    rows.back().push_back(MakeCell(in_text ? SQL_C_CHAR : NATIVE[c], buffers[c], indicators[c]));
                }
            }
            EXPECT_EQ(5U, rows.size());
            return rows;
        }

        // One cell read whole by SQLGetData.
        Cell GetWhole(SQLUSMALLINT in_column, SQLSMALLINT in_cType, SQLSMALLINT in_typeOfBuffer)
        {
            unsigned char buffer[128] = {};
            SQLLEN indicator = 0;
            EXPECT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, in_column, in_cType, buffer, sizeof(buffer), &indicator))
                << StatementDiagnostic();
            // A fixed-size value is read once.
            if (0 != FixedSize(in_typeOfBuffer))
            {
                EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, in_column, in_cType, buffer, sizeof(buffer), &indicator));
            }
            return MakeCell(in_typeOfBuffer, buffer, indicator);
        }

        // One text cell read in parts of three bytes and a terminator.
        Cell GetInParts(SQLUSMALLINT in_column)
        {
            std::string text;
            for (int part = 0;; ++part)
            {
                char buffer[4] = {};
                SQLLEN indicator = 0;
                const SQLRETURN rc = SQLGetData(m_stmt, in_column, SQL_C_CHAR, buffer, sizeof(buffer), &indicator);
                if (SQL_NULL_DATA == indicator)
                {
                    EXPECT_EQ(SQL_SUCCESS, rc);
                    return { SQL_NULL_DATA, std::string() };
                }
                if (SQL_SUCCESS == rc)
                {
                    text += buffer;
                    EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, in_column, SQL_C_CHAR, buffer, sizeof(buffer),
                                                      &indicator));
                    return { static_cast<SQLLEN>(text.size()), text };
                }
                EXPECT_EQ(SQL_SUCCESS_WITH_INFO, rc) << StatementDiagnostic();
                EXPECT_EQ(0U, StatementDiagnostic().find("01004"));
                // Either the whole remaining length or "not known".
                EXPECT_TRUE((SQL_NO_TOTAL == indicator) || (indicator > 3)) << indicator;
                text += buffer;
                if ((SQL_SUCCESS_WITH_INFO != rc) || (part > 64))
                {
                    ADD_FAILURE() << "column " << in_column;
                    return {};
                }
            }
        }

        // Every row through SQLGetData, each cell in the C type in_typeOf
        // gives, the text column in parts with in_inParts.
        Rows Read(const TypeOf& in_typeOf, bool in_inParts = false)
        {
            Execute();
            Rows rows;
            for (std::size_t row = 0;; ++row)
            {
                const SQLRETURN rc = SQLFetch(m_stmt);
                if (SQL_NO_DATA == rc)
                {
                    break;
                }
                EXPECT_EQ(SQL_SUCCESS, rc) << StatementDiagnostic();
                if (!SQL_SUCCEEDED(rc))
                {
                    break;
                }
                rows.emplace_back();
                for (SQLUSMALLINT c = 1; c <= COLUMNS; ++c)
                {
                    SCOPED_TRACE(testing::Message() << "row " << row << " column " << c);
                    const SQLSMALLINT cType = in_typeOf(row, c);
                    rows.back().push_back((in_inParts && (TEXT_COLUMN == c)) ? GetInParts(c) : GetWhole(c, cType, cType));
                }
            }
            return rows;
        }

        // The cell of the bound passes that a read in in_cType must equal.
        static Cell Expected(const Rows& in_text, const Rows& in_native, std::size_t in_row, SQLUSMALLINT in_column,
                             SQLSMALLINT in_cType)
        {
            return ((SQL_C_CHAR == in_cType) ? in_text : in_native)[in_row][in_column - 1];
        }

        static void ExpectRows(const Rows& in_text, const Rows& in_native, const Rows& in_read, const TypeOf& in_typeOf)
        {
            ASSERT_EQ(in_text.size(), in_read.size());
            for (std::size_t row = 0; row < in_read.size(); ++row)
            {
                for (SQLUSMALLINT c = 1; c <= COLUMNS; ++c)
                {
                    const Cell want = Expected(in_text, in_native, row, c, in_typeOf(row, c));
                    EXPECT_TRUE(want == in_read[row][c - 1])
                        << "row " << row << " column " << c << ": " << in_read[row][c - 1].indicator << " '"
                        << in_read[row][c - 1].bytes << "', want " << want.indicator << " '" << want.bytes << "'";
                }
            }
        }
    };

    SQLSMALLINT Native(std::size_t, SQLUSMALLINT in_column)
    {
        return NATIVE[in_column - 1];
    }

    SQLSMALLINT Text(std::size_t, SQLUSMALLINT)
    {
        return SQL_C_CHAR;
    }

    // The C type of a column changes from each row to the next.
    SQLSMALLINT Alternating(std::size_t in_row, SQLUSMALLINT in_column)
    {
        return (0 == (in_row + in_column) % 2) ? SQL_C_CHAR : NATIVE[in_column - 1];
    }

    TEST_P(UnixOdbcGetDataTest, EveryCellAgreesWithTheBoundRowset)
    {
        const Rows text = Bound(true);
        const Rows native = Bound(false);
        ASSERT_FALSE(HasFatalFailure());
        ExpectRows(text, native, Read(Native), Native);
        ExpectRows(text, native, Read(Text), Text);
        ExpectRows(text, native, Read(Text, true), Text);
        ExpectRows(text, native, Read(Alternating), Alternating);
    }

    // SQL_ARD_TYPE takes the C type the descriptor holds at the call: set
    // anew before each row, and with column 1 bound again in another C type.
    TEST_P(UnixOdbcGetDataTest, ArdTypeAndBindingsChangedBetweenRowsAreFollowed)
    {
        const Rows text = Bound(true);
        const Rows native = Bound(false);
        ASSERT_FALSE(HasFatalFailure());
        SQLHDESC ard = SQL_NULL_HDESC;
        unsigned char bound[128] = {};
        SQLLEN boundIndicator = 0;
        std::vector<Cell> boundCells;
        const Rows read = [&] {
            Execute();
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetStmtAttr(m_stmt, SQL_ATTR_APP_ROW_DESC, &ard, 0, nullptr)));
            Rows rows;
            for (std::size_t row = 0; row < text.size(); ++row)
            {
                const SQLSMALLINT boundType = Alternating(row, 1);
                EXPECT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, boundType, bound, sizeof(bound), &boundIndicator)));
                for (SQLUSMALLINT c = 2; c <= COLUMNS; ++c)
                {
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLSetDescField(ard, c, SQL_DESC_CONCISE_TYPE,
                                                              reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(
                                                                  Alternating(row, c))),
                                                              0)))
                        << Diagnostic(SQL_HANDLE_DESC, ard);
                }
                EXPECT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
                boundCells.push_back(MakeCell(boundType, bound, boundIndicator));
                rows.emplace_back();
                rows.back().push_back(boundCells.back());
                for (SQLUSMALLINT c = 2; c <= COLUMNS; ++c)
                {
                    SCOPED_TRACE(testing::Message() << "row " << row << " column " << c);
                    rows.back().push_back(GetWhole(c, SQL_ARD_TYPE, Alternating(row, c)));
                }
            }
            EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
            return rows;
        }();
        ExpectRows(text, native, read, Alternating);
    }

    // SQL_ATTR_RETRIEVE_DATA turned off and on between rows: SQLGetData reads
    // each row as before, and a fetch with it on fills the binding.
    TEST_P(UnixOdbcGetDataTest, RetrieveDataToggledBetweenRowsKeepsEveryReadRight)
    {
        const Rows text = Bound(true);
        ASSERT_FALSE(HasFatalFailure());
        Execute();
        char bound[64] = {};
        SQLLEN boundIndicator = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 1, SQL_C_CHAR, bound, sizeof(bound), &boundIndicator)));
        for (std::size_t row = 0; row < text.size(); ++row)
        {
            SCOPED_TRACE(row);
            const bool off = (1 == row % 2);
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_RETRIEVE_DATA,
                                                     reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(
                                                         off ? SQL_RD_OFF : SQL_RD_ON)),
                                                     0)))
                << StatementDiagnostic();
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            if (!off)
            {
                EXPECT_TRUE(text[row][0] == MakeCell(SQL_C_CHAR, reinterpret_cast<unsigned char*>(bound),
                                                     boundIndicator));
            }
            for (SQLUSMALLINT c = 2; c <= COLUMNS; ++c)
            {
                EXPECT_TRUE(text[row][c - 1] == GetWhole(c, SQL_C_CHAR, SQL_C_CHAR)) << "column " << c;
            }
        }
    }

    // A new result on the statement: SQL_C_DEFAULT follows the new column's
    // type, not the one read from the last result.
    TEST_P(UnixOdbcGetDataTest, ANewResultIsReadByItsOwnColumns)
    {
        Execute();
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        SQLINTEGER number = 0;
        SQLLEN indicator = 0;
        ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, 1, SQL_C_DEFAULT, &number, sizeof(number), &indicator))
            << StatementDiagnostic();
        EXPECT_EQ(1, number);
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_CLOSE)));
        PostControl(Emulator(), "/script",
                    R"({"text":"select other from t","columns":[{"name":"s","type":"varchar"}],)"
                    R"("rows":[["second result"]]})");
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select other from t"))) << StatementDiagnostic();
        ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
        char textValue[32] = {};
        ASSERT_EQ(SQL_SUCCESS, SQLGetData(m_stmt, 1, SQL_C_DEFAULT, textValue, sizeof(textValue), &indicator))
            << StatementDiagnostic();
        EXPECT_STREQ("second result", textValue);
        EXPECT_EQ(13, indicator);
    }

    // Numbers and texts read as text, whole and cut: the values the service
    // sends in their plain form and in others, at capacities that fit, cut
    // the fraction or the text (01004, the characters that fit and the length
    // of the whole text, so that the application learns the room the value
    // needs) and refuse the integer digits (22003); a second read of a number
    // has no data.
    TEST_P(UnixOdbcGetDataTest, NumbersReadAsTextAreWrittenAndCutAsTheirValues)
    {
        const std::vector<CutCase> cases = CutCases();
        // One row a case.
        std::vector<std::pair<SQLUSMALLINT, const char*>> rows;
        for (const CutCase& test : cases)
        {
            rows.emplace_back(test.m_column, test.m_cell);
        }
        PostControl(Emulator(), "/script", CutScript("select numbers from t", rows));
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("select numbers from t"))) << StatementDiagnostic();
        for (const CutCase& test : cases)
        {
            SCOPED_TRACE(CaseName(test));
            ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
            unsigned char buffer[128];
            std::memset(buffer, 0xAA, sizeof(buffer));
            SQLLEN indicator = 0;
            EXPECT_EQ(test.m_rc, SQLGetData(m_stmt, test.m_column, test.m_cType, buffer, test.m_bufferLength,
                                            &indicator));
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(test.m_state, diagnostic.substr(0, std::strlen(test.m_state))) << diagnostic;
            if (SQL_ERROR == test.m_rc)
            {
                continue;
            }
            EXPECT_EQ(test.m_indicator, indicator);
            if (SQL_NULL_DATA != test.m_indicator)
            {
                // The text and its terminator, and nothing past them.
                const std::string expected = Written(test);
                EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(buffer), expected.size()));
                EXPECT_EQ(0xAA, buffer[expected.size()]);
            }
            if (CUT_TEXT_COLUMN != test.m_column)
            {
                EXPECT_EQ(SQL_NO_DATA, SQLGetData(m_stmt, test.m_column, test.m_cType, buffer, test.m_bufferLength,
                                                  &indicator));
            }
        }
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    // The same cases through a column bound for a rowset of three rows: the
    // case's value, NULL, and the value again. Each row of the value holds
    // what SQLGetData writes, with the length of the whole text and
    // SQL_ROW_SUCCESS_WITH_INFO where it is cut, and a record of the row and
    // column with the case's state; a value that cannot be cut fails its
    // rows alone (SQL_ROW_ERROR). The NULL row gets SQL_NULL_DATA and its
    // buffer is left as it was.
    TEST_P(UnixOdbcGetDataTest, ValuesCutIntoABoundRowsetAreWrittenAsSQLGetDataWritesThem)
    {
        const SQLULEN ROWSET = 3;
        const std::vector<CutCase> cases = CutCases();
        for (std::size_t c = 0; c < cases.size(); ++c)
        {
            const CutCase& test = cases[c];
            SCOPED_TRACE(CaseName(test));
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_UNBIND);
            // A text of its own: the service may answer a text it ran before
            // from that result.
            const std::string query = "select cut" + std::to_string(c) + " from t";
            PostControl(Emulator(), "/script",
                        CutScript(query.c_str(), { { test.m_column, test.m_cell },
                                                   { test.m_column, nullptr },
                                                   { test.m_column, test.m_cell } }));
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(query))) << StatementDiagnostic();
            // One element past the rowset, to see nothing is written there.
            std::vector<unsigned char> buffer(static_cast<std::size_t>(test.m_bufferLength) * (ROWSET + 1), 0xAA);
            SQLLEN indicators[ROWSET] = {};
            SQLUSMALLINT statuses[ROWSET] = {};
            SQLULEN fetched = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE,
                                                     reinterpret_cast<SQLPOINTER>(ROWSET), 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, statuses, 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, test.m_column, test.m_cType, buffer.data(),
                                                 test.m_bufferLength, indicators)));
            const bool isCut = (0 == std::strcmp("01004", test.m_state));
            const bool isFailed = (SQL_ERROR == test.m_rc);
            EXPECT_EQ((isCut || isFailed) ? SQL_SUCCESS_WITH_INFO : SQL_SUCCESS, SQLFetch(m_stmt))
                << StatementDiagnostic();
            EXPECT_EQ(ROWSET, fetched);
            const SQLUSMALLINT valueStatus =
                isFailed ? SQL_ROW_ERROR : (isCut ? SQL_ROW_SUCCESS_WITH_INFO : SQL_ROW_SUCCESS);
            for (SQLULEN row = 0; row < ROWSET; ++row)
            {
                SCOPED_TRACE(testing::Message() << "row " << row + 1);
                const bool isValue = (1 != row) && (nullptr != test.m_cell);
                const unsigned char* const element = buffer.data() + row * static_cast<std::size_t>(test.m_bufferLength);
                EXPECT_EQ((1 != row) ? valueStatus : SQL_ROW_SUCCESS, statuses[row]);
                if (isFailed && (1 != row))
                {
                    continue;
                }
                EXPECT_EQ(isValue ? test.m_indicator : SQL_NULL_DATA, indicators[row]);
                const std::string expected = isValue ? Written(test) : std::string();
                EXPECT_EQ(expected, std::string(reinterpret_cast<const char*>(element), expected.size()));
                EXPECT_EQ(0xAA, element[expected.size()]);
            }
            // A record for each row of the value that was cut or failed,
            // with its row and column.
            std::vector<std::string> records;
            for (SQLSMALLINT record = 1;; ++record)
            {
                SQLCHAR state[6] = {};
                if (!SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, m_stmt, record, state, nullptr, nullptr, 0, nullptr)))
                {
                    break;
                }
                SQLLEN rowNumber = 0;
                SQLINTEGER columnNumber = 0;
                SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, record, SQL_DIAG_ROW_NUMBER, &rowNumber, 0, nullptr);
                SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, record, SQL_DIAG_COLUMN_NUMBER, &columnNumber, 0, nullptr);
                records.push_back(std::string(reinterpret_cast<const char*>(state)) + " row " +
                                  std::to_string(rowNumber) + " column " + std::to_string(columnNumber));
            }
            std::vector<std::string> expectedRecords;
            if ((isCut || isFailed) && (nullptr != test.m_cell))
            {
                for (int row : { 1, 3 })
                {
                    expectedRecords.push_back(std::string(test.m_state) + " row " + std::to_string(row) + " column " +
                                              std::to_string(test.m_column));
                }
            }
            EXPECT_EQ(expectedRecords, records);
        }
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
    }

    // SQLGetData into short buffers, none included (the probe "how long, or
    // NULL?"), of a statement run directly and prepared, through the narrow
    // and the wide calls: a NULL of every type as every C type it converts
    // into is SQL_NULL_DATA, an empty value 0 (cut only where a terminator is
    // due and does not fit) and a long one its whole length in the C type,
    // whatever fits; the next call after a probe reads the value from its
    // start, after a cut part the rest, and then there is no data.
    TEST_P(UnixOdbcGetDataTest, ShortBuffersTellNullEmptyAndTheWholeLength)
    {
        const std::vector<ShortCase> cases = ShortCases();
        for (const Calls& calls : EVERY_CALLS)
        {
            SCOPED_TRACE(CallsName(calls));
            ASSERT_TRUE(RunAs(calls, "select short from t", CaseRows(cases)));
            for (const ShortCase& test : cases)
            {
                SCOPED_TRACE(ShortCaseName(test));
                ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
                ExpectShortRead(test);
            }
            EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
        }
    }

    // The same cases through a binding of the case's length, BufferLength 0
    // with a real buffer included, on each way of running the statement:
    // each row gets what SQLGetData's read got, and is cut where it was.
    TEST_P(UnixOdbcGetDataTest, ShortBindingsTellNullEmptyAndTheWholeLength)
    {
        std::vector<ShortCase> cases;
        for (const ShortCase& test : ShortCases())
        {
            if (SQL_ERROR != test.m_rc)
            {
                cases.push_back(test);
            }
        }
        for (const Calls& calls : EVERY_CALLS)
        {
            SCOPED_TRACE(CallsName(calls));
            ASSERT_TRUE(RunAs(calls, "select bound from t", CaseRows(cases)));
            SQLUSMALLINT status = 0xFFFF;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, &status, 0)));
            for (const ShortCase& test : cases)
            {
                SCOPED_TRACE(ShortCaseName(test));
                GuardedBuffer buffer(test.m_bufferLength);
                SQLLEN indicator = 0x5A5A;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLFreeStmt(m_stmt, SQL_UNBIND)));
                ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, test.m_column, test.m_cType, buffer.m_bytes.data(),
                                                     test.m_bufferLength, &indicator)))
                    << StatementDiagnostic();
                const bool cut = (SQL_SUCCESS_WITH_INFO == test.m_rc);
                ASSERT_EQ(test.m_rc, SQLFetch(m_stmt)) << StatementDiagnostic();
                EXPECT_EQ(cut ? SQL_ROW_SUCCESS_WITH_INFO : SQL_ROW_SUCCESS, status);
                EXPECT_EQ(test.m_indicator, indicator);
                buffer.Expect(Received(test, Whole(test.m_column, test.m_held, test.m_cType)));
            }
            EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
            SQLFreeStmt(m_stmt, SQL_UNBIND);
            SQLSetStmtAttr(m_stmt, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        }
    }

    // What .NET's OdbcDataReader asks under SequentialAccess, column after
    // column, with the statement run each way: IsDBNull's probe, no room as
    // binary and room for the terminator alone as wide text (and as binary
    // GetBytes' own probe for the length), then chunks, each told the length
    // left before it, the last one SQL_SUCCESS and no data after it. GetBytes
    // reads the texts as binary and GetChars the varbinary as wide text in a
    // second pass.
    TEST_P(UnixOdbcGetDataTest, SequentialReadersProbeThenReadInChunks)
    {
        const std::vector<ShortRow> rows = {
            ShortRow(SHORT_COLUMN_COUNT, Held::Null),
            { Held::Empty, Held::Empty, Held::Empty, Held::Null, Held::Null, Held::Null, Held::Null, Held::Null,
              Held::Null, Held::Null },
            { Held::Long, Held::Long, Held::Long, Held::Null, Held::Null, Held::Null, Held::Null, Held::Null,
              Held::Null, Held::Null },
        };
        for (const Calls& calls : EVERY_CALLS)
        {
            for (const bool asText : { true, false })
            {
                SCOPED_TRACE(CallsName(calls) + (asText ? ", texts as text" : ", texts as binary"));
                ASSERT_TRUE(RunAs(calls, "select sequential from t", rows));
                for (const ShortRow& row : rows)
                {
                    ASSERT_EQ(SQL_SUCCESS, SQLFetch(m_stmt)) << StatementDiagnostic();
                    for (SQLUSMALLINT column = VARBINARY_COLUMN; column <= WIDER_TEXT_COLUMN; ++column)
                    {
                        const bool isText = (VARBINARY_COLUMN != column);
                        ExpectSequentialRead(column, row[column - 1], (isText == asText) ? SQL_C_WCHAR : SQL_C_BINARY);
                    }
                }
                EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcGetDataTest, testing::Values(Road::Paged, Road::Streamed), RoadName);
}
