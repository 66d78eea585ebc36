// INSERT with bound parameters of the product driver library, loaded by
// unixODBC, against the emulator's own tables, on the paged and the streamed
// road: one server-side statement, one "Execute ... USING" with the values of
// each parameter set (never the text with its markers), the row count of
// each set, and the rows as the table then holds them. The bindings are those
// pyodbc makes for int, float, str, None and bytes. Statements the service
// takes no values for are refused before anything is sent.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "VozoroEmulator.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"
#include "Vozoro/TQStatementJournal.h"

namespace
{
    // The test parameter. ConnectionKeys turns it into driver settings, and nothing else in the
    // tests depends on it, so both values must give the same calls, counts and rows.
    enum class Road
    {
        Paged,
        Streamed
    };

    // Supplies the last part of each instantiated test's name. GoogleTest accepts only letters,
    // digits and underscores there, so a new enumerator needs a plain name and its own branch; as
    // written, every value but Paged reads as "Streamed".
    std::string RoadName(const testing::TestParamInfo<Road>& in_info)
    {
        return (Road::Paged == in_info.param) ? "Paged" : "Streamed";
    }

    // The column order k, i, b, d, s, v is shared by INSERT, InsertRow::Stored and the query in
    // Table. Changing it in one place means changing it in all of them.
    const char* const CREATE_TABLE =
        "CREATE TABLE inserted (k integer, i integer, b bigint, d double, s varchar, v varbinary)";
    // There is no column list, so marker n fills column n: the third bound parameter lands in b.
    const char* const INSERT = "INSERT INTO inserted VALUES (?, ?, ?, ?, ?, ?)";

    // Text of the Basic Multilingual Plane as UTF-16 bytes in the host's
    // order (SQLWCHAR) and as UTF-8.
    std::string Utf16(const std::u16string& in_text)
    {
        // Takes the code units as they lie in memory, without a terminator, so three characters
        // give six bytes and an empty text gives an empty string.
        return std::string(reinterpret_cast<const char*>(in_text.data()), in_text.size() * sizeof(char16_t));
    }

    // Encodes each 16-bit unit on its own and does not join surrogate pairs, so callers must stay
    // within the Basic Multilingual Plane. U+00E9 gives C3 A9 and U+2615 gives E2 98 95.
    std::string Utf8(const std::u16string& in_text)
    {
        std::string out;
        for (char16_t unit : in_text)
        {
            if (unit < 0x80)
            {
                out += static_cast<char>(unit);
            }
            else if (unit < 0x800)
            {
                out += static_cast<char>(0xC0 | (unit >> 6));
                out += static_cast<char>(0x80 | (unit & 0x3F));
            }
            else
            {
                out += static_cast<char>(0xE0 | (unit >> 12));
                out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (unit & 0x3F));
            }
        }
        return out;
    }

    // in_length units of a text with a quote and letters beyond ASCII.
    std::u16string Text(size_t in_length)
    {
        // The pattern has 14 units but 18 bytes in UTF-8, so a length counted in bytes instead of
        // characters shows up in the expected CHAR(n).
        const std::u16string pattern = u"it's caf\u00E9 \u2615 \u03A9 ";
        std::u16string text;
        while (text.size() < in_length)
        {
            text += pattern;
        }
        // The loop overshoots by up to one pattern and the excess is cut here. 255 units are 18
        // patterns and the three units "it'", so that text ends in the very quote that has to be
        // doubled.
        text.resize(in_length);
        return text;
    }

    // The factor 37 is odd, so the sequence passes through all 256 byte values before it repeats.
    // 300 bytes therefore include zero bytes, which would cut short any code that treats the value
    // as a C string.
    std::string Bytes(size_t in_length)
    {
        std::string bytes;
        for (size_t i = 0; i < in_length; ++i)
        {
            bytes += static_cast<char>((i * 37 + 11) & 0xFF);
        }
        return bytes;
    }

    // Copies the object's bytes, so cells are compared bit for bit: a double must come back
    // exactly, not just nearly. T has to be a plain value without padding, as the integers and
    // double used here are.
    template <typename T>
    std::string Image(const T& in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // The literal the service must receive for a text: quotes doubled, its
    // length in characters.
    std::string TextLiteral(const std::u16string& in_text)
    {
        // An empty text is expected as a bare '' without the CAST, which also keeps it distinct
        // from the null that Literals writes for an absent text.
        if (in_text.empty())
        {
            return "''";
        }
        std::string quoted;
        // Looking for quotes byte by byte is sound in UTF-8, since every byte of a multi-byte
        // character is 0x80 or above and cannot equal the quote.
        for (char c : Utf8(in_text))
        {
            quoted += c;
            if ('\'' == c)
            {
                quoted += '\'';
            }
        }
        // The length comes from the UTF-16 text, before quotes are doubled and letters widened:
        // the four characters of it's become CAST('it''s' AS CHAR(4)).
        return "CAST('" + quoted + "' AS CHAR(" + std::to_string(in_text.size()) + "))";
    }

    // Writes two upper-case hex digits for each byte: 00 FF becomes X'00FF', and an empty value
    // becomes X'', which is not null.
    std::string BinaryLiteral(const std::string& in_bytes)
    {
        static const char DIGITS[] = "0123456789ABCDEF";
        std::string text = "X'";
        // The loop variable is unsigned so that bytes from 0x80 up shift to an index of 8 to 15;
        // as a signed char they could give a negative index into DIGITS.
        for (unsigned char byte : in_bytes)
        {
            text += DIGITS[byte >> 4];
            text += DIGITS[byte & 0x0F];
        }
        return text + "'";
    }

    // One stored value as the bytes of its C buffer; none for NULL.
    using Cell = std::optional<std::string>;

    // One row of the insert, with the value buffers pyodbc would bind.
    struct InsertRow
    {
        // Shown by SCOPED_TRACE when a check on this row fails.
        const char* m_name;
        // The key is never NULL, because Table filters and sorts by it.
        SQLINTEGER m_k;
        // From here to m_v, an empty optional means that a NULL is bound, while a present but
        // empty text or byte string is a value of length zero. The tests rely on the two staying
        // apart.
        std::optional<SQLINTEGER> m_i;
        std::optional<SQLBIGINT> m_b;
        std::optional<double> m_d;
        std::optional<std::u16string> m_s;
        std::optional<std::string> m_v;
        // The literals of i, b and d the service must receive.
        const char* m_numberLiterals;

        // What the table must hold afterwards.
        std::vector<Cell> Stored() const
        {
            // Keeps NULL as an empty Cell instead of the bytes of a zero, so a stored 0 and a
            // stored NULL compare as different.
            const auto image = [](const auto& in_value) -> Cell {
                return in_value ? Cell(Image(*in_value)) : std::nullopt;
            };
            // Has to follow the column order of the query in Table and use the same C types, since
            // the two results are compared cell by cell.
            return { Image(m_k), image(m_i), image(m_b), image(m_d),
                     m_s ? Cell(Utf16(*m_s)) : std::nullopt, m_v ? Cell(*m_v) : std::nullopt };
        }

        // Builds the whole USING list in marker order. The literals of i, b and d are written by
        // hand in each row, so the driver's number formatting is checked against fixed text and
        // not against a second formatter. An absent value is the lower-case word null.
        std::string Literals() const
        {
            return "INTEGER '" + std::to_string(m_k) + "', " + m_numberLiterals + ", " +
                   (m_s ? TextLiteral(*m_s) : "null") + ", " + (m_v ? BinaryLiteral(*m_v) : "null");
        }
    };

    // Every test runs once for each Road. The helpers all work on the one statement handle m_stmt,
    // so bindings, array size and other attributes set by one step stay in force for the next
    // until they are reset.
    class UnixOdbcParameterInsertTest : public VozoroTestHelpers::UnixOdbcStatementFixture,
                                        public testing::WithParamInterface<Road>
    {
    protected:
        // The paged road switches result streaming off. The streamed road leaves it at the
        // driver's default and points the streaming endpoint at the emulator's own port, which is
        // looked up at run time.
        std::string ConnectionKeys() const override
        {
            const std::string keys = "MetadataRetrievalMethod=Glue;ConnectionTest=0;LogLevel=0;";
            if (Road::Paged == GetParam())
            {
                return keys + "UseResultsetStreaming=0;UseMultipleBuffering=0;";
            }
            return keys + "StreamingEndpointOverride=127.0.0.1:" +
                   std::to_string(VireoTest::VozoroEmulator::Get().Port("streaming")) + ";";
        }

        void SetUp() override
        {
            // A fatal failure in the base SetUp only leaves that function. The wrapper makes this
            // one return as well, so no statement is run on a handle that was never set up.
            ASSERT_NO_FATAL_FAILURE(UnixOdbcStatementFixture::SetUp());
            ASSERT_EQ(SQL_SUCCESS, ExecDirect(CREATE_TABLE)) << StatementDiagnostic();
            // Closes the result of the CREATE TABLE so that the handle can take the next
            // statement.
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }

        // Reads the full list of statement calls each time. To look at one step, a test notes the
        // size beforehand and passes it to CallsFrom.
        std::vector<std::string> Calls() { return VozoroTestHelpers::StatementCalls(Emulator()); }

        // The calls after the in_from'th.
        std::vector<std::string> CallsFrom(size_t in_from)
        {
            const std::vector<std::string> calls = Calls();
            // Clamped so that a list shorter than expected yields an empty result, which fails the
            // comparison, instead of an iterator beyond the end.
            const size_t from = std::min(in_from, calls.size());
            return std::vector<std::string>(calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end());
        }

        // The server-side statement of the last creation, "" without one.
        std::string CreatedName()
        {
            std::string name;
            for (const std::string& call : Calls())
            {
                if (0 == call.find("Create: "))
                {
                    // The prefix "Create: " is 8 characters long and the name runs up to the next
                    // space, so "Create: abc primary INSERT ..." gives "abc". Later creations
                    // overwrite earlier ones.
                    name = call.substr(8, call.find(' ', 8) - 8);
                }
            }
            return name;
        }

        // The attribute is an integer, so the number itself travels in the pointer argument. It
        // stays on the handle for later statements; Table puts it back to 1.
        SQLRETURN SetParamsetSize(SQLULEN in_sets)
        {
            return SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(in_sets), 0);
        }

        SQLLEN RowCount()
        {
            // Starts at -2 because ODBC uses -1 for an unknown count. A result of -2 therefore
            // means that the driver wrote nothing.
            SQLLEN count = -2;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLRowCount(m_stmt, &count))) << StatementDiagnostic();
            return count;
        }

        // A value of variable length read in parts of at most 1,000 bytes.
        Cell ReadPieces(SQLUSMALLINT in_column, SQLSMALLINT in_cType, size_t in_terminator)
        {
            std::string value;
            char buffer[1000];
            // The bound only stops a driver that never reports the end. The longest text used,
            // 5,000 characters or 10,000 bytes, needs 11 parts of 998 bytes.
            for (int part = 0; part < 100; ++part)
            {
                SQLLEN indicator = 0;
                const SQLRETURN rc = SQLGetData(m_stmt, in_column, in_cType, buffer, sizeof(buffer), &indicator);
                if (SQL_NO_DATA == rc)
                {
                    return value;
                }
                if (!SQL_SUCCEEDED(rc))
                {
                    ADD_FAILURE() << "column " << in_column << ": " << StatementDiagnostic();
                    return value;
                }
                if (SQL_NULL_DATA == indicator)
                {
                    // NULL is told apart from an empty value here: an empty one has an indicator
                    // of 0 and ends below as an empty string.
                    return std::nullopt;
                }
                // For character data the driver ends each part with a terminator inside the
                // buffer, so a part carries 998 bytes of UTF-16 text; binary data has no
                // terminator and fills all 1,000.
                const size_t room = sizeof(buffer) - in_terminator;
                // The indicator gives the bytes that were left before this call, not those just
                // delivered. A text of 8,000 bytes reports 8000 first and 998 are taken; the ninth
                // call reports 16 and takes just those.
                value.append(buffer, ((SQL_NO_TOTAL == indicator) || (static_cast<size_t>(indicator) > room))
                                         ? room
                                         : static_cast<size_t>(indicator));
                // A truncated part returns SQL_SUCCESS_WITH_INFO, so plain SQL_SUCCESS marks the
                // last one.
                if (SQL_SUCCESS == rc)
                {
                    return value;
                }
            }
            ADD_FAILURE() << "column " << in_column << " did not end";
            return value;
        }

        // T must match the C type, because ODBC ignores the buffer length for fixed-length types
        // and writes the full size of that type; hence the 0 in the call.
        template <typename T>
        Cell ReadFixed(SQLUSMALLINT in_column, SQLSMALLINT in_cType)
        {
            T value{};
            SQLLEN indicator = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, in_column, in_cType, &value, 0, &indicator)))
                << StatementDiagnostic();
            return (SQL_NULL_DATA == indicator) ? Cell() : Cell(Image(value));
        }

        // Every row of the table, in the order of k, from k up.
        std::vector<std::vector<Cell>> Table(SQLINTEGER in_fromK = 0)
        {
            std::vector<std::vector<Cell>> rows;
            // Clears what the preceding insert left on the handle before the query runs: its open
            // result, its bindings and its array size. Callers that want to execute again must
            // bind and set the size anew.
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
            SetParamsetSize(1);
            const std::string query =
                "SELECT k, i, b, d, s, v FROM inserted WHERE k >= " + std::to_string(in_fromK) + " ORDER BY k";
            if (!SQL_SUCCEEDED(ExecDirect(query)))
            {
                ADD_FAILURE() << StatementDiagnostic();
                return rows;
            }
            for (SQLRETURN rc = SQLFetch(m_stmt); SQL_NO_DATA != rc; rc = SQLFetch(m_stmt))
            {
                // A failing fetch would never reach SQL_NO_DATA, and a driver that repeats rows
                // would not either, so both end the loop with a recorded failure.
                if (!SQL_SUCCEEDED(rc) || (rows.size() > 100))
                {
                    ADD_FAILURE() << StatementDiagnostic();
                    break;
                }
                // The elements of a braced list are evaluated from left to right, so the columns
                // are read in rising order. SQLGetData only promises that order, and ordinary
                // function arguments would not guarantee it.
                rows.push_back({ ReadFixed<SQLINTEGER>(1, SQL_C_SLONG), ReadFixed<SQLINTEGER>(2, SQL_C_SLONG),
                                 ReadFixed<SQLBIGINT>(3, SQL_C_SBIGINT), ReadFixed<double>(4, SQL_C_DOUBLE),
                                 ReadPieces(5, SQL_C_WCHAR, sizeof(SQLWCHAR)), ReadPieces(6, SQL_C_BINARY, 0) });
            }
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            return rows;
        }

        // Every request the emulator has received, of any service.
        size_t Requests()
        {
            rapidjson::Document journal;
            const std::string text = Emulator().Control("GET", "/journal").body;
            journal.Parse(text.data(), text.size());
            // The order of the checks matters: HasMember may only be called on an object, and a
            // failed parse leaves none.
            if (journal.HasParseError() || !journal.IsObject() || !journal.HasMember("entries"))
            {
                ADD_FAILURE() << "no journal: " << text;
                return 0;
            }
            return journal["entries"].Size();
        }

        // The SQLSTATE, native code (unless negative) and text of the
        // statement's first diagnostic.
        void ExpectDiagnostic(const char* in_state, SQLINTEGER in_native, const std::string& in_text)
        {
            // The diagnostic has to begin with the state and ": ", while in_text may stand
            // anywhere in it. An empty in_text is always found, so it checks the state alone.
            const std::string diagnostic = StatementDiagnostic();
            EXPECT_EQ(0U, diagnostic.find(std::string(in_state) + ": ")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find(in_text)) << diagnostic;
            if (0 <= in_native)
            {
                SQLINTEGER native = 0;
                EXPECT_TRUE(SQL_SUCCEEDED(
                    SQLGetDiagField(SQL_HANDLE_STMT, m_stmt, 1, SQL_DIAG_NATIVE, &native, 0, nullptr)));
                EXPECT_EQ(in_native, native);
            }
        }
    };

    // Each bound type pyodbc uses, texts of 0 to 4,000 characters and NULLs:
    // the values reach the service as literals of one Execute per row, the
    // row count is 1, and the table holds exactly what was bound.
    TEST_P(UnixOdbcParameterInsertTest, EveryBoundTypeArrivesAndIsStored)
    {
        // Written as a subtraction because 9223372036854775808 does not fit a long long before the
        // minus sign is applied. The smallest integer in the first row is spelled the same way.
        const SQLBIGINT lowest = -9223372036854775807LL - 1;
        // The rows pair the limits of each number type with texts around 255 and 256 characters.
        // They also hold an empty text (row 1), an empty byte string (row 4) and NULL (row 6),
        // three cases that must not merge.
        const InsertRow rows[] = {
            { "integer limits, an empty text, two bytes", 1, -2147483647 - 1, 9223372036854775807LL, 0.1,
              std::u16string(), std::string("\x00\xFF", 2), "INTEGER '-2147483648', BIGINT '9223372036854775807', DOUBLE '0.1'" },
            { "small numbers, a short text, 300 bytes", 2, 7, lowest, -1.5e300, Text(12), Bytes(300),
              "INTEGER '7', BIGINT '-9223372036854775808', DOUBLE '-1.5e+300'" },
            { "255 characters", 3, 40000, 5000000000LL, 1e-300, Text(255), Bytes(1),
              "INTEGER '40000', BIGINT '5000000000', DOUBLE '1e-300'" },
            { "256 characters", 4, -300, -40000, 2.5, Text(256), std::string(),
              "INTEGER '-300', BIGINT '-40000', DOUBLE '2.5'" },
            { "4,000 characters", 5, 0, 0, 0.0, Text(4000), Bytes(4000), "INTEGER '0', BIGINT '0', DOUBLE '0'" },
            { "NULL everywhere", 6, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
              "null, null, null" },
        };
        // Prepared once for all rows, so each Execute below must name this same server-side
        // statement.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare(INSERT))) << StatementDiagnostic();
        const std::string name = CreatedName();
        ASSERT_FALSE(name.empty()) << "no server-side statement";
        std::vector<std::vector<Cell>> stored;
        for (const InsertRow& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // SQLBindParameter keeps addresses and SQLExecute reads through them, so the values
            // are copied into locals that live until the execution is over. The next pass binds
            // all six parameters again.
            SQLINTEGER k = row.m_k;
            SQLINTEGER i = row.m_i.value_or(0);
            SQLBIGINT b = row.m_b.value_or(0);
            double d = row.m_d.value_or(0.0);
            std::string s = row.m_s ? Utf16(*row.m_s) : std::string();
            std::string v = row.m_v.value_or(std::string());
            SQLLEN kLength = 0;
            // For fixed-length types the indicator only matters when it is SQL_NULL_DATA;
            // otherwise 0 will do.
            SQLLEN iLength = row.m_i ? 0 : SQL_NULL_DATA;
            SQLLEN bLength = row.m_b ? 0 : SQL_NULL_DATA;
            SQLLEN dLength = row.m_d ? 0 : SQL_NULL_DATA;
            // Taken before the buffers grow by a terminator below. Computed afterwards, the length
            // would send the terminator as part of the value.
            SQLLEN sLength = row.m_s ? static_cast<SQLLEN>(s.size()) : SQL_NULL_DATA;
            SQLLEN vLength = row.m_v ? static_cast<SQLLEN>(v.size()) : SQL_NULL_DATA;
            // Even an empty value now has a byte to point at. The resize may move the string's
            // storage, so it has to come before the address is bound.
            s.resize(s.size() + sizeof(SQLWCHAR), '\0');
            v.resize(v.size() + 1, '\0');
            // pyodbc binds None as a character NULL of the described type.
            const auto bindNull = [&](SQLUSMALLINT in_number, SQLLEN* io_length) {
                // Static because the binding keeps the address after the lambda has returned.
                static char none = 0;
                return SQLBindParameter(m_stmt, in_number, SQL_PARAM_INPUT, SQL_C_DEFAULT, SQL_VARCHAR, 1, 0, &none,
                                        0, io_length);
            };
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &k, 0, &kLength)));
            ASSERT_TRUE(SQL_SUCCEEDED(
                row.m_i ? SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, &i, 0, &iLength)
                        : bindNull(2, &iLength)));
            ASSERT_TRUE(SQL_SUCCEEDED(row.m_b ? SQLBindParameter(m_stmt, 3, SQL_PARAM_INPUT, SQL_C_SBIGINT,
                                                                 SQL_BIGINT, 0, 0, &b, 0, &bLength)
                                              : bindNull(3, &bLength)));
            ASSERT_TRUE(SQL_SUCCEEDED(row.m_d ? SQLBindParameter(m_stmt, 4, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE,
                                                                 15, 0, &d, 0, &dLength)
                                              : bindNull(4, &dLength)));
            // The column size counts characters and is at least 1, so the empty text is bound with
            // size 1. The buffer length passed further down counts bytes, terminator included.
            const SQLULEN sSize = row.m_s ? std::max<SQLULEN>(1, row.m_s->size()) : 1;
            ASSERT_TRUE(SQL_SUCCEEDED(row.m_s ? SQLBindParameter(m_stmt, 5, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                                                 SQL_WVARCHAR, sSize, 0, &s[0],
                                                                 static_cast<SQLLEN>(s.size()), &sLength)
                                              : bindNull(5, &sLength)));
            const SQLULEN vSize = row.m_v ? std::max<SQLULEN>(1, row.m_v->size()) : 1;
            ASSERT_TRUE(SQL_SUCCEEDED(row.m_v ? SQLBindParameter(m_stmt, 6, SQL_PARAM_INPUT, SQL_C_BINARY,
                                                                 SQL_VARBINARY, vSize, 0, &v[0],
                                                                 static_cast<SQLLEN>(v.size()), &vLength)
                                              : bindNull(6, &vLength)));
            // Noted just before the execution, so the comparison below sees this row's calls alone
            // and fails on an additional one as well as on a wrong one.
            const size_t before = Calls().size();
            ASSERT_TRUE(SQL_SUCCEEDED(SQLExecute(m_stmt))) << StatementDiagnostic();
            EXPECT_EQ(1, RowCount());
            SQLFreeStmt(m_stmt, SQL_CLOSE);
            EXPECT_EQ(std::vector<std::string>{ "Start: Execute " + name + " USING " + row.Literals() },
                      CallsFrom(before));
            stored.push_back(row.Stored());
        }
        // The bindings still point at locals of the finished loop, so they are dropped before the
        // handle is used again.
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        for (const std::string& call : Calls())
        {
            EXPECT_EQ(std::string::npos, call.find("Start: INSERT")) << "the text went out with its markers";
        }
        // The keys rise from 1 to 6 in the order of the rows, so the sorted table lines up with
        // the collected list.
        EXPECT_EQ(stored, Table());
    }

    // pyodbc's executemany with fast_executemany: an array of parameter sets
    // runs once for each set, each with its own status and row count, in
    // order. A value of a later set that does not convert sends nothing.
    TEST_P(UnixOdbcParameterInsertTest, AnArrayOfParameterSetsRunsOnceForEachSet)
    {
        constexpr SQLULEN SETS = 3;
        // In UTF-16 units: each element takes 16 bytes, enough for the longest text here, which
        // has 5 units.
        constexpr size_t WIDTH = 8;
        SQLINTEGER ks[SETS] = { 10, 11, 12 };
        SQLLEN kLengths[SETS] = {};
        SQLWCHAR texts[SETS][WIDTH] = {};
        SQLLEN sLengths[SETS] = {};
        const std::u16string values[SETS] = { u"one", u"", u"thr\u00E9e" };
        for (size_t set = 0; set < SETS; ++set)
        {
            std::memcpy(texts[set], values[set].data(), values[set].size() * sizeof(char16_t));
            sLengths[set] = static_cast<SQLLEN>(values[set].size() * sizeof(char16_t));
        }
        // 99 is neither the expected count nor SQL_PARAM_SUCCESS, so a field the driver leaves
        // unwritten fails its check; the statuses start the same way.
        SQLULEN processed = 99;
        SQLUSMALLINT statuses[SETS] = { 99, 99, 99 };
        ASSERT_TRUE(SQL_SUCCEEDED(SetParamsetSize(SETS)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMS_PROCESSED_PTR, &processed, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_STATUS_PTR, statuses, 0)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, ks, 0, kLengths)));
        // With an array the buffer length is also the distance between elements, so it must be the
        // size of one row of texts, not of the whole array.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, WIDTH, 0,
                                                   texts, sizeof(texts[0]), sLengths)));
        const std::string sql = "INSERT INTO inserted (k, s) VALUES (?, ?)";
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect(sql))) << StatementDiagnostic();
        EXPECT_EQ(SETS, processed);
        for (SQLUSMALLINT status : statuses)
        {
            EXPECT_EQ(SQL_PARAM_SUCCESS, status);
        }
        for (size_t set = 0; set < SETS; ++set)
        {
            SCOPED_TRACE(set);
            EXPECT_EQ(1, RowCount());
            // Each set has its own result. The row count has to be read before moving on, and only
            // the step after the last set reports SQL_NO_DATA.
            EXPECT_EQ((set + 1 < SETS) ? SQL_SUCCESS : SQL_NO_DATA, SQLMoreResults(m_stmt));
        }
        const std::string name = CreatedName();
        ASSERT_FALSE(name.empty());
        const std::string execute = "Start: Execute " + name + " USING ";
        const std::vector<std::string> calls = Calls();
        // The creation comes first, then one Execute for each set in order. The last literal is
        // split in two because an e directly after \xA9 would be read as a further hex digit.
        const std::vector<std::string> expected = {
            "Create: " + name + " primary " + sql,
            execute + "INTEGER '10', CAST('one' AS CHAR(3))",
            execute + "INTEGER '11', ''",
            execute + "INTEGER '12', CAST('thr\xC3\xA9" "e' AS CHAR(5))",
        };
        // Earlier calls, such as those of SetUp, are skipped by searching for the creation. If it
        // is missing, the distance to the end is 0 and the assertion below stops the test before
        // the range is copied.
        const auto created = std::find(calls.begin(), calls.end(), expected[0]);
        ASSERT_LE(static_cast<std::ptrdiff_t>(expected.size()), calls.end() - created);
        EXPECT_EQ(expected, std::vector<std::string>(created, created + static_cast<std::ptrdiff_t>(expected.size())));
        // The columns the INSERT does not name must come back as NULL.
        const auto row = [](SQLINTEGER in_k, const std::u16string& in_s) {
            return std::vector<Cell>{ Image(in_k), std::nullopt, std::nullopt, std::nullopt, Utf16(in_s),
                                      std::nullopt };
        };
        EXPECT_EQ((std::vector<std::vector<Cell>>{ row(10, u"one"), row(11, u""), row(12, u"thr\u00E9e") }),
                  Table());

        // A set whose value does not convert: nothing is sent for any set.
        char numbers[SETS][4] = { "20", "x", "22" };
        // Each number is a terminated string in a 4-byte element. Only the middle one fails to
        // convert, so a driver that converts set by set while sending would already have sent 20.
        SQLLEN numberLengths[SETS] = { SQL_NTS, SQL_NTS, SQL_NTS };
        // Bound after the preparation, as pyodbc binds: the preparation
        // describes every parameter as text.
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare(sql))) << StatementDiagnostic();
        // Needed again because Table set the size back to 1 and dropped the bindings.
        ASSERT_TRUE(SQL_SUCCEEDED(SetParamsetSize(SETS)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_INTEGER, 0, 0, numbers, 4, numberLengths)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, WIDTH, 0,
                                                   texts, sizeof(texts[0]), sLengths)));
        const size_t before = Calls().size();
        EXPECT_FALSE(SQL_SUCCEEDED(SQLExecute(m_stmt)));
        ExpectDiagnostic("22018", -1, "");
        // Calls of other kinds may appear; only a started execution counts as sending a set.
        for (const std::string& call : CallsFrom(before))
        {
            EXPECT_NE(0U, call.find("Start: ")) << call;
        }
        // Reads from 20 upwards because the rows 10 to 12 of the first half are still in the
        // table.
        EXPECT_TRUE(Table(20).empty());
    }

    // Data at execution, as pyodbc sends a long text, for two parameter
    // sets: each set's pieces arrive whole in its own Execute.
    TEST_P(UnixOdbcParameterInsertTest, DataAtExecutionArrivesWholeForEachSet)
    {
        constexpr SQLULEN SETS = 2;
        SQLINTEGER ks[SETS] = { 30, 31 };
        SQLLEN kLengths[SETS] = {};
        // Marks the value as one to be supplied during execution. Each set has its own indicator,
        // so each is asked for separately.
        SQLLEN sLengths[SETS] = { SQL_LEN_DATA_AT_EXEC(0), SQL_LEN_DATA_AT_EXEC(0) };
        // Holds no text. The driver only needs an address for each set, and the buffer length of 1
        // in the binding places them one byte apart.
        char tokens[SETS] = {};
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO inserted (k, s) VALUES (?, ?)"))) << StatementDiagnostic();
        ASSERT_TRUE(SQL_SUCCEEDED(SetParamsetSize(SETS)));
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0, ks, 0, kLengths)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR, 0, 0,
                                                   tokens, 1, sLengths)));
        // One set has the long piece first and the other has it last, so a piece lost or swapped
        // at either end changes the text.
        const std::u16string pieces[SETS][2] = { { Text(3000), u"-end of one" }, { u"two:", Text(2500) } };
        ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StatementDiagnostic();
        SQLRETURN rc = SQL_NEED_DATA;
        // The first SQLParamData asks for the first value. Each later one closes the value just
        // put and asks for the next, and the one after the last value completes the execution and
        // returns its result.
        for (size_t set = 0;; ++set)
        {
            SQLPOINTER token = nullptr;
            rc = SQLParamData(m_stmt, &token);
            if (SQL_NEED_DATA != rc)
            {
                break;
            }
            // Checked before pieces is indexed, so a driver that keeps asking ends the test
            // instead of reading past the array.
            ASSERT_LT(set, SETS) << "more values asked for than were bound";
            for (const std::u16string& piece : pieces[set])
            {
                // SQLPutData takes a non-const pointer but only reads the data; the length is in
                // bytes.
                ASSERT_TRUE(SQL_SUCCEEDED(SQLPutData(m_stmt, const_cast<char16_t*>(piece.data()),
                                                     static_cast<SQLLEN>(piece.size() * sizeof(char16_t)))))
                    << StatementDiagnostic();
            }
        }
        ASSERT_TRUE(SQL_SUCCEEDED(rc)) << StatementDiagnostic();
        const std::string name = CreatedName();
        const std::vector<std::string> calls = Calls();
        ASSERT_LE(2U, calls.size());
        // The two executions must be the last two calls. The first text has 3,000 + 11 = 3,011
        // characters, and its literal must carry that total and not the length of a piece.
        EXPECT_EQ("Start: Execute " + name + " USING INTEGER '30', " + TextLiteral(pieces[0][0] + pieces[0][1]),
                  calls[calls.size() - 2]);
        EXPECT_EQ("Start: Execute " + name + " USING INTEGER '31', " + TextLiteral(pieces[1][0] + pieces[1][1]),
                  calls.back());
        const auto row = [](SQLINTEGER in_k, const std::u16string& in_s) {
            return std::vector<Cell>{ Image(in_k), std::nullopt, std::nullopt, std::nullopt, Utf16(in_s),
                                      std::nullopt };
        };
        EXPECT_EQ((std::vector<std::vector<Cell>>{ row(30, pieces[0][0] + pieces[0][1]),
                                                   row(31, pieces[1][0] + pieces[1][1]) }),
                  Table());
    }

    // Data at execution inside a parameter array, answered as pyodbc's
    // fast_executemany answers it: each row's element of the bound buffer
    // names the row's value, and the application reads the element at the
    // address SQLParamData gives. Column-wise with 16-byte elements,
    // row-wise, and row-wise behind a bind offset: each row is asked for at
    // its own element, and the table holds each row's own text.
    TEST_P(UnixOdbcParameterInsertTest, DataAtExecutionInAnArrayIsAskedForAtEachRowsElement)
    {
        constexpr SQLULEN SETS = 3;
        constexpr size_t ELEMENT = 16;
        // The size of this struct is the bind type in the row-wise cases, so the driver finds the
        // next set's key, lengths and element by stepping one whole Row.
        struct Row
        {
            SQLINTEGER m_k;
            SQLLEN m_kLength;
            char m_element[ELEMENT];
            SQLLEN m_sLength;
        };
        const struct
        {
            const char* m_name;
            bool m_byRow;
            // Rows the bind offset moves the bindings by.
            size_t m_offsetRows;
        } cases[] = {
            { "column-wise", false, 0 },
            { "row-wise", true, 0 },
            { "row-wise behind a bind offset", true, 1 },
        };
        // The lengths differ widely, so a text stored under the wrong key is noticed.
        const std::u16string values[SETS] = { Text(300), Text(5000), Text(1) };
        // Moves up by 10 for each case, giving keys from 40, 50 and 60, so Table(firstK) sees only
        // the rows of the current case.
        SQLINTEGER firstK = 40;
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            SQLINTEGER ks[SETS] = {};
            SQLLEN kLengths[SETS] = {};
            char elements[SETS][ELEMENT] = {};
            SQLLEN sLengths[SETS] = {};
            // One row more than there are sets leaves room for the case shifted by one. Its
            // rows[0] then stays zeroed, so a driver that ignores the offset reads no marker for
            // data at execution there.
            Row rows[SETS + 1] = {};
            for (size_t set = 0; set < SETS; ++set)
            {
                Row& row = rows[set + c.m_offsetRows];
                ks[set] = row.m_k = firstK + static_cast<SQLINTEGER>(set);
                sLengths[set] = row.m_sLength = SQL_LEN_DATA_AT_EXEC(0);
                // The element names its value.
                std::snprintf(elements[set], ELEMENT, "value %zu", set);
                std::memcpy(row.m_element, elements[set], ELEMENT);
            }
            SQLLEN offset = static_cast<SQLLEN>(c.m_offsetRows * sizeof(Row));
            ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO inserted (k, s) VALUES (?, ?)"))) << StatementDiagnostic();
            ASSERT_TRUE(SQL_SUCCEEDED(SetParamsetSize(SETS)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                m_stmt, SQL_ATTR_PARAM_BIND_TYPE,
                reinterpret_cast<SQLPOINTER>(c.m_byRow ? sizeof(Row) : SQL_PARAM_BIND_BY_COLUMN), 0)));
            // The driver reads the offset through this pointer when it executes, so the variable
            // must outlive the execution. The bindings below keep pointing into rows[0], and the
            // offset moves them to rows[1].
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_BIND_OFFSET_PTR, c.m_byRow ? &offset : nullptr, 0)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0,
                                                       c.m_byRow ? &rows[0].m_k : ks, 0,
                                                       c.m_byRow ? &rows[0].m_kLength : kLengths)));
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(m_stmt, 2, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WLONGVARCHAR, 0,
                                                       0, c.m_byRow ? rows[0].m_element : elements[0], ELEMENT,
                                                       c.m_byRow ? &rows[0].m_sLength : sLengths)));
            ASSERT_EQ(SQL_NEED_DATA, SQLExecute(m_stmt)) << StatementDiagnostic();
            std::vector<std::ptrdiff_t> asked;
            SQLRETURN rc = SQL_NEED_DATA;
            for (size_t call = 0;; ++call)
            {
                SQLPOINTER token = nullptr;
                rc = SQLParamData(m_stmt, &token);
                if (SQL_NEED_DATA != rc)
                {
                    break;
                }
                ASSERT_LT(call, SETS) << "more values asked for than were bound";
                // Addresses are noted relative to the start of the buffer, so they can be compared
                // with distances worked out from the layout.
                const char* const base = c.m_byRow ? reinterpret_cast<const char*>(rows) : elements[0];
                asked.push_back(static_cast<const char*>(token) - base);
                size_t set = SETS;
                // Reads the name back from the address the driver gave, as an application would,
                // and picks the text by it. A wrong address gives a wrong text or no match.
                ASSERT_EQ(1, std::sscanf(static_cast<const char*>(token), "value %zu", &set));
                ASSERT_LT(set, SETS);
                ASSERT_TRUE(SQL_SUCCEEDED(SQLPutData(m_stmt, const_cast<char16_t*>(values[set].data()),
                                                     static_cast<SQLLEN>(values[set].size() * sizeof(char16_t)))))
                    << StatementDiagnostic();
            }
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << StatementDiagnostic();
            const std::ptrdiff_t stride = c.m_byRow ? sizeof(Row) : ELEMENT;
            // With 8-byte lengths and alignment a Row takes 40 bytes and its element starts at 16.
            // The expected places are then 16, 56, 96 row-wise and 56, 96, 136 behind the offset;
            // column-wise they are 0, 16, 32.
            const std::ptrdiff_t first = c.m_byRow ? (offset + static_cast<std::ptrdiff_t>(offsetof(Row, m_element)))
                                                   : 0;
            EXPECT_EQ((std::vector<std::ptrdiff_t>{ first, first + stride, first + 2 * stride }), asked);
            std::vector<std::vector<Cell>> expected;
            for (size_t set = 0; set < SETS; ++set)
            {
                expected.push_back({ Image(firstK + static_cast<SQLINTEGER>(set)), std::nullopt, std::nullopt,
                                     std::nullopt, Utf16(values[set]), std::nullopt });
            }
            const std::vector<std::vector<Cell>> stored = Table(firstK);
            // Compares no more rows than were read, so a short table gives a readable difference;
            // the size check that follows catches missing and surplus rows.
            EXPECT_EQ(expected, std::vector<std::vector<Cell>>(stored.begin(),
                                                               stored.begin() + std::min(stored.size(), expected.size())));
            EXPECT_EQ(expected.size(), stored.size());
            // Both attributes stay on the handle, and the offset pointer refers to a local of this
            // pass, so they are put back before the next case prepares its statement.
            SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
            SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAM_BIND_OFFSET_PTR, nullptr, 0);
            firstK += 10;
        }
    }

    // A statement the service takes no values for, with a marker and a bound
    // value: refused at once, naming the statement, with nothing sent; so is
    // its preparation.
    TEST_P(UnixOdbcParameterInsertTest, StatementsThatTakeNoValuesAreRefusedBeforeAnythingIsSent)
    {
        const struct
        {
            const char* m_sql;
            const char* m_keyword;
        } rows[] = {
            { "SHOW TABLES LIKE ?", "SHOW" },
            { "DESCRIBE ?", "DESCRIBE" },
            { "EXECUTE p USING ?", "EXECUTE" },
            { "PREPARE p FROM INSERT INTO inserted (k) VALUES (?)", "PREPARE" },
        };
        // A valid value is bound, so the refusal cannot stem from a missing parameter.
        char value[] = "1";
        SQLLEN length = SQL_NTS;
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLBindParameter(m_stmt, 1, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, value, 2, &length)));
        // Counts requests to every service, not just statement calls, so a lookup sent before the
        // refusal would be noticed too.
        const size_t before = Requests();
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_sql);
            ASSERT_EQ(SQL_ERROR, ExecDirect(row.m_sql));
            ExpectDiagnostic("HYC00", 10115, std::string(row.m_keyword) + " statement cannot take parameter values");
            // The preparation must fail by itself with the same diagnostic, and not only when the
            // statement is executed.
            ASSERT_EQ(SQL_ERROR, Prepare(row.m_sql));
            ExpectDiagnostic("HYC00", 10115, std::string(row.m_keyword) + " statement cannot take parameter values");
        }
        EXPECT_EQ(before, Requests()) << "a request was sent";
    }

    // Runs each test on both roads, with names that end in /Paged or /Streamed, so one road can be
    // picked with a test filter.
    INSTANTIATE_TEST_SUITE_P(Roads, UnixOdbcParameterInsertTest, testing::Values(Road::Paged, Road::Streamed),
                             RoadName);
}
