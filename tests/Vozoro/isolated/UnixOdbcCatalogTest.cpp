// The catalog functions of the product driver library, loaded by unixODBC,
// against the emulator: the rows of SQLTables, SQLColumns and SQLGetTypeInfo
// as an application reads them, what each metadata road asks the services
// for, and the connect's metadata decisions seen from the application.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "Vozoro/isolated/CatalogEmulatorData.h"
#include "Vozoro/isolated/CatalogRequestJournal.h"
#include "Vozoro/isolated/UnixOdbcStatementFixture.h"

namespace
{
    using VireoTest::PostControl;

    using VozoroTestHelpers::GLUE_CATALOG;
    using VozoroTestHelpers::PROXY_CATALOGS;

    // A null pointer comes through as a null pointer, which Length then pairs with a length of 0.
    // Nothing is copied, so the text has to outlive the ODBC call it is given to; for a literal or
    // a named string in the caller that holds.
    SQLCHAR* Text(const char* in_text)
    {
        // ODBC declares its input text as pointers to non-const characters, so a literal needs
        // both casts: one takes the const off, the other changes char to SQLCHAR.
        return reinterpret_cast<SQLCHAR*>(const_cast<char*>(in_text));
    }

    // The most bytes a character takes in the application's encoding:
    // tests/isolated.cmake runs these tests under UTF-8 and some once more
    // under cp1252.
    int AppCharacterBytes()
    {
        // An unset variable or another value counts as UTF-8, whose longest character takes 4
        // bytes. The answer also serves as the test for cp1252: NonAsciiNamesTravelAsUtf8 takes 1
        // to mean that encoding and writes its expected names accordingly, so a further one-byte
        // encoding here would change that test as well.
        const char* const encoding = getenv("VIREO_APP_ANSI_ENCODING");
        return ((nullptr != encoding) && (0 == strcasecmp(encoding, "cp1252"))) ? 1 : 4;
    }

    // A catalog argument: a null pointer is a null argument.
    SQLSMALLINT Length(const char* in_text)
    {
        // SQL_NTS tells the callee to look for the terminator itself. A text with a zero character
        // inside cannot go through this helper, since it would end at that character;
        // ZeroCharacterStaysInsideAnArgument passes its own length for that reason.
        return (nullptr == in_text) ? 0 : SQL_NTS;
    }

    // The first in_count cells of each row.
    std::vector<std::string> Leading(const std::vector<std::string>& in_rows, std::size_t in_count)
    {
        // A row with fewer cells than asked for stays whole. The one-entry list with an SQLSTATE
        // that Tables and Columns give after a failure therefore comes through unchanged and shows
        // up in the comparison that fails.
        std::vector<std::string> leading;
        for (const std::string& row : in_rows)
        {
            // After the loop end is the position of the bar behind the last wanted cell. For
            // "a|b|c" and a count of 2 the searches find 1 and then 3, and the first 3 characters,
            // "a|b", are kept. With npos, when the bars run out, substr takes the row to its end.
            std::size_t end = 0;
            for (std::size_t i = 0; (i < in_count) && (std::string::npos != end); ++i)
            {
                // The first search starts at 0 and a later one behind the bar just found; starting
                // on that bar would find it again, and the cut would never move past the first
                // cell.
                end = row.find('|', (0 == i) ? 0 : end + 1);
            }
            leading.push_back(row.substr(0, end));
        }
        return leading;
    }

    // Two schemas, each listed in an order of the catalog's own: orders,
    // recent_orders, shipments, numbers, then t1 in "other"; the column id
    // first, second or alone.
    constexpr const char* LISTED_CATALOG = R"({"catalogs":{"AwsDataCatalog":{"databases":{
        "sampledb":{"tables":{
            "orders":{"columns":[["id","int"],["customer","string"]],"partitionKeys":[["region","string"]]},
            "recent_orders":{"tableType":"VIRTUAL_VIEW","columns":[["placed","date"],["id","int"]]},
            "shipments":{"columns":[["id","int"]]},
            "numbers":{"columns":[["id","int"],["label","string"]]}}},
        "other":{"tables":{"t1":{"columns":[["x","int"],["id","int"]]}}}}}}})";

    // One metadata road, its settings after the credentials and endpoints.
    class UnixOdbcCatalogTest : public VozoroTestHelpers::UnixOdbcStatementFixture
    {
    protected:
        // The value given to MetadataRetrievalMethod. A derived fixture overrides it and so runs
        // the shared Expect methods on another road. Reconnect does not add it, so a shared method
        // that reconnects has to put Road() into the keys it passes.
        virtual std::string Road() const { return "Glue"; }

        std::string ConnectionKeys() const override
        {
            // These keys serve the connection the base fixture opens. A test that calls Reconnect
            // replaces that connection and names its metadata road anew, because Reconnect takes
            // over Keys() but not this text.
            return Keys() + "ConnectionTest=0;MetadataRetrievalMethod=" + Road() + ";";
        }

        // The keys every connection of these tests has; results are paged
        // unless m_streamResults asks for the streamed road.
        std::string Keys() const
        {
            // The three column lengths differ on purpose of the checks: an expected 1000, 2000 or
            // 3000 tells which setting a column took its width from, so a string described with
            // 2000 would show up as taken for a complex type. The text ends in a semicolon, which
            // lets callers append further keys directly.
            return "GlueEndpointOverride=127.0.0.1:" +
                   std::to_string(VireoTest::VozoroEmulator::Get().Port("api")) +
                   (m_streamResults ? ";UseResultsetStreaming=1;StreamingEndpointOverride=127.0.0.1:" +
                                          std::to_string(VireoTest::VozoroEmulator::Get().Port("streaming")) + ";"
                                    : ";UseResultsetStreaming=0;") +
                   "UseMultipleBuffering=0;LogLevel=0;"
                   "StringColumnLength=1000;ComplexTypeColumnLength=2000;BinaryColumnLength=3000;";
        }

        // Keys() reads this while a connection string is built, so a change takes effect at the
        // next Reconnect and leaves the open connection on its old result road.
        bool m_streamResults = false;
        // Reconnect connects with SQLDriverConnectW, as a wide application.
        bool m_wideCalls = false;

        // ASCII text as the wide calls take it, with its terminator.
        static std::vector<SQLWCHAR> Wide(const std::string& in_text)
        {
            // Each char becomes one SQLWCHAR by plain conversion, without decoding. That is right
            // for ASCII alone; the bytes of a UTF-8 character would become separate, wrong
            // characters.
            std::vector<SQLWCHAR> wide(in_text.begin(), in_text.end());
            wide.push_back(0);
            return wide;
        }

        void Post(const std::string& in_path, const std::string& in_json) { PostControl(Emulator(), in_path, in_json); }

        // Emulator().Reset empties this journal. A test that resets first can compare the whole
        // list, while one that does not takes the size before a call and asks RequestsSince for
        // the rest.
        std::vector<std::string> Requests() { return VozoroTestHelpers::CatalogRequests(Emulator()); }

        // The requests sent since in_from requests were journaled.
        std::vector<std::string> RequestsSince(std::size_t in_from)
        {
            // One snapshot of the journal supplies both iterators; two calls of Requests() would
            // give iterators into different vectors.
            const std::vector<std::string> all = Requests();
            // The start is held to the size of the list: when the journal was reset after in_from
            // was taken and is now shorter, the result is an empty list rather than an iterator
            // beyond the end.
            return std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(std::min(in_from, all.size())),
                                            all.end());
        }

        // A new connection with other keys, without the connection test unless
        // they ask for it (the first of two equal keys counts): the connect's
        // SQLSTATE, "" after success.
        std::string Reconnect(const std::string& in_keys, SQLINTEGER in_odbcVersion = SQL_OV_ODBC3)
        {
            // The handle is null after a Reconnect whose connect failed, since that path returns
            // before a statement is allocated. Setting it to null right after the free keeps a
            // second Reconnect from freeing the same handle again.
            if (SQL_NULL_HSTMT != m_stmt)
            {
                SQLFreeHandle(SQL_HANDLE_STMT, m_stmt);
                m_stmt = SQL_NULL_HSTMT;
            }
            // ODBC's handles come down from the inside out: disconnect, then the connection, then
            // its environment. The result of SQLDisconnect is not looked at, because after a
            // failed connect there is no open connection to end.
            SQLDisconnect(m_dbc);
            SQLFreeHandle(SQL_HANDLE_DBC, m_dbc);
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env)));
            // The version belongs to the environment and has to be set before a connection is
            // allocated on it, which is why Reconnect replaces the environment as well. The
            // attribute is an integer, passed as the pointer's value and not as an address.
            EXPECT_TRUE(SQL_SUCCEEDED(SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION,
                                                    reinterpret_cast<SQLPOINTER>(static_cast<SQLLEN>(in_odbcVersion)), 0)));
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_env, &m_dbc)));
            const VireoTest::VozoroEmulator& emulator = VireoTest::VozoroEmulator::Get();
            // Since the first of two equal keys counts, the order decides who wins: Keys() stands
            // before in_keys, so a caller cannot change what Keys() sets, such as
            // StringColumnLength, while a ConnectionTest=1 in in_keys wins over the
            // ConnectionTest=0 at the end.
            const std::string text = "DRIVER={" + DriverLibraryHelpers::DriverPath() +
                                     "};AwsRegion=" + VireoTest::EmulatorRegion + ";UID=" + VireoTest::EmulatorKeyId +
                                     ";PWD=" + VireoTest::EmulatorSecret + ";EndpointOverride=127.0.0.1:" +
                                     std::to_string(emulator.Port("api")) + ";TrustedCerts=" + emulator.CaFile() +
                                     ";" + Keys() + in_keys + ";ConnectionTest=0;";
            // The vector made by Wide(text) is a temporary that lives to the end of this full
            // expression, long enough for the connect to read it. Keeping its data() pointer for a
            // later statement would leave it dangling.
            const SQLRETURN rc =
                m_wideCalls ? SQLDriverConnectW(m_dbc, nullptr, Wide(text).data(), SQL_NTS, nullptr, 0, nullptr,
                                                SQL_DRIVER_NOPROMPT)
                            : SQLDriverConnect(m_dbc, nullptr, Text(text.c_str()), SQL_NTS, nullptr, 0, nullptr,
                                               SQL_DRIVER_NOPROMPT);
            // The state is read while the connection handle still exists, and the handle stays
            // allocated so that a test can print its full diagnostic. m_stmt stays null on this
            // path, so no statement call may follow a failed Reconnect.
            if (!SQL_SUCCEEDED(rc))
            {
                return State(SQL_HANDLE_DBC, m_dbc);
            }
            EXPECT_TRUE(SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_dbc, &m_stmt)));
            return "";
        }

        static std::string State(SQLSMALLINT in_type, SQLHANDLE in_handle)
        {
            // The diagnostic text begins with the five characters of the SQLSTATE, as in "HY004:
            // [Vireo][ODBC] ...", and those are cut out here. With no record to read, the result
            // is whatever the text's first five characters are.
            return Diagnostic(in_type, in_handle).substr(0, 5);
        }

        // Every row left in the statement's result, its cells read as text
        // and joined by "|", NULL as "<NULL>"; the cursor is closed after.
        std::vector<std::string> Rows()
        {
            // Works on m_stmt with its result open and reads from the row after the last one
            // fetched. Tables, Columns and TypeInfo use it right after their call; other tests use
            // it after ExecDirect.
            std::vector<std::string> rows;
            SQLSMALLINT columns = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &columns)));
            SQLRETURN rc;
            while (SQL_SUCCEEDED(rc = SQLFetch(m_stmt)))
            {
                std::string row;
                for (SQLUSMALLINT column = 1; column <= columns; ++column)
                {
                    // Text beyond 511 bytes would be cut: SQLGetData then answers
                    // SQL_SUCCESS_WITH_INFO, which SQL_SUCCEEDED accepts. Longer values are read
                    // in parts, as ExpectEveryColumnDescribedAlike does.
                    char cell[512] = {};
                    SQLLEN indicator = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_CHAR, cell, sizeof(cell), &indicator)))
                        << Diagnostic(SQL_HANDLE_STMT, m_stmt);
                    // The indicator decides, not the buffer: for NULL the buffer holds just the
                    // zeros it was set to, so without this check NULL and an empty text would give
                    // the same cell.
                    row += (1 == column ? "" : "|") + ((SQL_NULL_DATA == indicator) ? std::string("<NULL>") : cell);
                }
                rows.push_back(row);
            }
            // An error ends the loop just as the end of the rows does. This check tells them
            // apart, so a fetch that fails half-way is reported and not taken for a short result.
            EXPECT_EQ(SQL_NO_DATA, rc) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
            // The statement is used again for the next call, and ODBC refuses a new execution or
            // catalog function while a cursor is open.
            SQLCloseCursor(m_stmt);
            return rows;
        }

        // The rows of SQLTables, or "<SQLSTATE>" when it fails.
        std::vector<std::string> Tables(const char* in_catalog, const char* in_schema, const char* in_table,
                                        const char* in_types)
        {
            // On failure the state is read before another call on the statement, since an ODBC
            // function other than the diagnostic ones clears the earlier records. The list then
            // has one entry, such as "HY000", and a test compares it like rows.
            const SQLRETURN rc =
                SQLTables(m_stmt, Text(in_catalog), Length(in_catalog), Text(in_schema), Length(in_schema),
                          Text(in_table), Length(in_table), Text(in_types), Length(in_types));
            return SQL_SUCCEEDED(rc) ? Rows() : std::vector<std::string>{ State(SQL_HANDLE_STMT, m_stmt) };
        }

        // The rows of SQLColumns, or "<SQLSTATE>" when it fails.
        std::vector<std::string> Columns(const char* in_catalog, const char* in_schema, const char* in_table,
                                         const char* in_column)
        {
            // A null argument goes out as a null pointer with length 0, so the same helper serves
            // a call that filters by less: the data frame check names the table alone and leaves
            // catalog, schema and column null.
            const SQLRETURN rc =
                SQLColumns(m_stmt, Text(in_catalog), Length(in_catalog), Text(in_schema), Length(in_schema),
                           Text(in_table), Length(in_table), Text(in_column), Length(in_column));
            return SQL_SUCCEEDED(rc) ? Rows() : std::vector<std::string>{ State(SQL_HANDLE_STMT, m_stmt) };
        }

        std::vector<std::string> TypeInfo(SQLSMALLINT in_type)
        {
            // A refused type code counts as a test failure here. The test that expects the refusal
            // calls SQLGetTypeInfo itself for that reason.
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetTypeInfo(m_stmt, in_type))) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
            return Rows();
        }

        // One cell (0-based) of each row.
        static std::vector<std::string> Cells(const std::vector<std::string>& in_rows, std::size_t in_column)
        {
            // Gives one entry for each row, so the lists for two columns of the same rows run in
            // step and TablesAndColumns can pair them by index.
            std::vector<std::string> cells;
            for (const std::string& row : in_rows)
            {
                // Each round moves start behind the next bar. For "a|b|c" and cell 1 the bar is
                // found at 1, start becomes 2, and the cell runs to the bar at 3, which gives "b".
                std::size_t start = 0;
                for (std::size_t i = 0; (i < in_column) && (std::string::npos != start); ++i)
                {
                    start = row.find('|', start);
                    start = (std::string::npos == start) ? start : start + 1;
                }
                // A row without that many cells gives "?", so an SQLSTATE in place of rows yields
                // a readable mismatch and no exception from substr. For the last cell find answers
                // npos; less start, that is still far more than what is left, and substr stops at
                // the end of the row.
                cells.push_back((std::string::npos == start) ? std::string("?")
                                                             : row.substr(start, row.find('|', start) - start));
            }
            return cells;
        }

        // TABLE_NAME|COLUMN_NAME of each row of SQLColumns.
        static std::vector<std::string> TablesAndColumns(const std::vector<std::string>& in_rows)
        {
            std::vector<std::string> pairs;
            // Cells 2 and 3, counted from 0, are ODBC's third and fourth columns of SQLColumns,
            // TABLE_NAME and COLUMN_NAME.
            const std::vector<std::string> tables = Cells(in_rows, 2);
            const std::vector<std::string> columns = Cells(in_rows, 3);
            for (std::size_t i = 0; i < in_rows.size(); ++i)
            {
                pairs.push_back(tables[i] + "|" + columns[i]);
            }
            return pairs;
        }

        // What every road answers over LISTED_CATALOG, in_catalog naming its
        // catalog as stored: ODBC's order (tables by type, catalog, schema and
        // name; columns by catalog, schema, table and ordinal position), the
        // catalog, schema, table and column patterns and names matched
        // ignoring case as SQL_IDENTIFIER_CASE says, the names reported as
        // stored.
        void ExpectOdbcOrderAndIdentifierCase(const char* in_catalog)
        {
            // The catalog names sampledb before other, and orders before numbers. The expected
            // rows are in sorted order, so a driver that passed the service's order through would
            // fail the first comparison.
            Post("/catalog", LISTED_CATALOG);
            const std::string catalog = std::string(in_catalog) + "|";
            EXPECT_EQ((std::vector<std::string>{ catalog + "other|t1|TABLE", catalog + "sampledb|numbers|TABLE",
                                                 catalog + "sampledb|orders|TABLE",
                                                 catalog + "sampledb|recent_orders|TABLE",
                                                 catalog + "sampledb|shipments|TABLE" }),
                      Leading(Tables(in_catalog, "%", "%", nullptr), 4));
            // The column id of every table, and every column of two.
            EXPECT_EQ((std::vector<std::string>{ catalog + "other|t1|id", catalog + "sampledb|numbers|id",
                                                 catalog + "sampledb|orders|id", catalog + "sampledb|recent_orders|id",
                                                 catalog + "sampledb|shipments|id" }),
                      Leading(Columns(in_catalog, "%", "%", "id"), 4));
            // Cell 16 is ORDINAL_POSITION. It counts within the table and not within the rows that
            // passed the filter: id is second in t1 (x, id) and in recent_orders (placed, id),
            // first in numbers, orders and shipments, hence 2, 1, 1, 2, 1 in the order of the rows
            // above.
            EXPECT_EQ((std::vector<std::string>{ "2", "1", "1", "2", "1" }),
                      Cells(Columns(in_catalog, "%", "%", "id"), 16));
            // "%orders" takes orders and recent_orders and leaves shipments and numbers out.
            // Within a table the columns keep the catalog's order, id before customer, and the
            // partition key region follows the plain columns.
            EXPECT_EQ((std::vector<std::string>{ "orders|id", "orders|customer", "orders|region",
                                                 "recent_orders|placed", "recent_orders|id" }),
                      TablesAndColumns(Columns(in_catalog, "sampledb", "%orders", "%")));

            SQLUSMALLINT identifierCase = 0;
            // The value is a 16-bit number of fixed size, so no buffer length is passed and no
            // length is asked back.
            ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_IDENTIFIER_CASE, &identifierCase, 0, nullptr)));
            EXPECT_EQ(SQL_IC_MIXED, identifierCase) << "names that differ in case only are one name";
            std::string lowerCatalog(in_catalog);
            for (char& c : lowerCatalog)
            {
                // tolower is defined for values of unsigned char and EOF; the inner cast keeps a
                // byte above 0x7F from arriving as a negative number.
                c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
            }
            EXPECT_EQ((std::vector<std::string>{ catalog + "sampledb|numbers|TABLE", catalog + "sampledb|orders|TABLE",
                                                 catalog + "sampledb|recent_orders|TABLE",
                                                 catalog + "sampledb|shipments|TABLE" }),
                      Leading(Tables(lowerCatalog.c_str(), "SAMPLEDB", "%", nullptr), 4))
                << "the schema as stored, not as typed";
            EXPECT_EQ((std::vector<std::string>{ "orders", "recent_orders" }),
                      Cells(Tables(in_catalog, "sampledb", "%ORD%", nullptr), 2));
            // The C++ literal is RECENT\_% to the driver: the backslash makes the underscore a
            // plain character, and the percent sign still matches any rest. The schema Sample% is
            // a pattern here as well, so both levels are matched against listings.
            EXPECT_EQ((std::vector<std::string>{ "recent_orders" }),
                      Cells(Tables(in_catalog, "Sample%", "RECENT\\_%", nullptr), 2))
                << "an escaped search character as well";
            // Without search characters the driver can look the table up by name instead of
            // listing the schema, as the request tests show. That way too has to come back with
            // orders and sampledb and not with the spelling typed.
            EXPECT_EQ((std::vector<std::string>{ catalog + "sampledb|orders|TABLE" }),
                      Leading(Tables(in_catalog, "SampleDB", "ORDERS", nullptr), 4))
                << "a name without search characters";
            EXPECT_EQ((std::vector<std::string>{ catalog + "sampledb|orders|id",
                                                 catalog + "sampledb|recent_orders|id" }),
                      Leading(Columns(lowerCatalog.c_str(), "SAMPLEDB", "%ORD%", "ID"), 4));
            EXPECT_EQ((std::vector<std::string>{ catalog + "sampledb|orders|id", catalog + "sampledb|orders|customer",
                                                 catalog + "sampledb|orders|region" }),
                      Leading(Columns(in_catalog, "SAMPLEDB", "ORDERS", "%"), 4))
                << "a named table as stored";
        }

        // SQLColumns (a column argument) or SQLTables (none) in the catalog
        // AwsDataCatalog with names only, every argument an identifier when
        // m_isIdentifier is on; every row names m_stored, schema|table.
        struct NamedCall
        {
            const char* m_schema;
            const char* m_table;
            const char* m_column;
            bool m_isIdentifier;
            const char* m_stored;
        };

        // Over LISTED_CATALOG on a connection that has made no catalog call:
        // the tables orders, shipments and numbers, orders again typed in
        // another case, two by SQLTables (in recent_orders "_" is a search
        // character: the schema is listed), then the schema in another case
        // and the arguments as identifiers. The requests of each call, in
        // order.
        std::vector<std::vector<std::string>> RequestsOfNamedCalls()
        {
            // The order of the calls is part of the check. The first one pays for the schema
            // listing, the fifth for a table listing because of the underscore, and what the
            // connection remembers by then decides which requests the later calls still need.
            Post("/catalog", LISTED_CATALOG);
            const NamedCall calls[] = {
                { "sampledb", "orders", "%", false, "sampledb|orders" },
                { "sampledb", "shipments", "%", false, "sampledb|shipments" },
                { "sampledb", "numbers", "%", false, "sampledb|numbers" },
                { "sampledb", "ORDERS", "%", false, "sampledb|orders" },
                { "sampledb", "recent_orders", nullptr, false, "sampledb|recent_orders" },
                { "sampledb", "SHIPMENTS", nullptr, false, "sampledb|shipments" },
                { "SAMPLEDB", "Numbers", "%", false, "sampledb|numbers" },
                { "SAMPLEDB", "NUMBERS", "LABEL", true, "sampledb|numbers" },
                { "SAMPLEDB", "RECENT_ORDERS", nullptr, true, "sampledb|recent_orders" },
            };
            std::vector<std::vector<std::string>> requests;
            for (const NamedCall& call : calls)
            {
                SCOPED_TRACE(std::string(call.m_table) + (call.m_isIdentifier ? " as an identifier" : ""));
                // The attribute stays on the statement, so it is set for each call, off as well as
                // on. With it on, an underscore is no search character: recent_orders in the fifth
                // call lists the schema, while RECENT_ORDERS as an identifier in the last one is a
                // single lookup.
                EXPECT_TRUE(SQL_SUCCEEDED(SQLSetStmtAttr(
                    m_stmt, SQL_ATTR_METADATA_ID,
                    reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(call.m_isIdentifier ? SQL_TRUE : SQL_FALSE)),
                    0)));
                // Counted after the attribute is set and right before the catalog call, so the
                // requests that follow belong to this call alone.
                const std::size_t before = Requests().size();
                const std::vector<std::string> rows =
                    (nullptr == call.m_column) ? Tables("AwsDataCatalog", call.m_schema, call.m_table, nullptr)
                                               : Columns("AwsDataCatalog", call.m_schema, call.m_table, call.m_column);
                requests.push_back(RequestsSince(before));
                // Without this an empty answer would pass, since the loop below would have no row
                // to compare.
                EXPECT_FALSE(rows.empty());
                const std::string stored = std::string("AwsDataCatalog|") + call.m_stored;
                // The three leading cells are catalog, schema and table. They must be the stored
                // spelling even where the call typed SAMPLEDB or Numbers.
                for (const std::string& row : Leading(rows, 3))
                {
                    EXPECT_EQ(stored, row);
                }
            }
            return requests;
        }
    // A table of every column type of the service's catalogs, and of names
    // it keeps as written without the driver knowing them, with one row
    // whose text in a column of an unknown type is longer than the width.
    std::string EveryTypeCatalog(const std::string& in_longText)
    {
        // The raw text is cut in two to let in_longText in, and it goes in as it is: a quotation
        // mark, backslash or control character in it would break the JSON. The table has 31
        // columns, and the text lands in the 23rd, tx. A column added here changes the counts and
        // positions the two checks over this table rely on.
        return R"json({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{"tables":{"every":{"columns":[
            ["bo","boolean"],["ti","tinyint"],["sm","smallint"],["i","int"],["bi","bigint"],["f","float"],
            ["r","real"],["d","double"],["de","decimal(18,4)"],["c","char(5)"],["v30","varchar(30)"],
            ["v","varchar"],["s","string"],["w","varchar(70000)"],["b","binary"],["vb","varbinary"],
            ["dt","date"],["ts","timestamp"],["a","array<int>"],["m","map<string,int>"],["st","struct<a:int>"],
            ["dp","double precision"],["tx","text"],["n","numeric(10,2)"],["ds","decimal(10, 2)"],
            ["nu","numeric"],["in","integer"],["cv","character varying(20)"],["ch","character(3)"],["bt","bit"],
            ["ip","ipaddress"]],
            "rows":[[true,1,2,3,4,1.5,2.5,3.5,"12.3400","abc","x","v","s","w","00ff","00ff","2024-02-29",
                     "2024-02-29 23:59:59.999","[1, 2]","{a=1}","{a=1}","1.5",")json" +
               in_longText + R"json(","12.34","-1.25","7",8,"vary","abc",1,"10.0.0.1"]]}}}}}}})json";
    }

    // SQLColumns' DATA_TYPE, TYPE_NAME, COLUMN_SIZE and, of an exact
    // number, DECIMAL_DIGITS of one column.
    struct Described
    {
        std::string m_dataType;
        std::string m_typeName;
        std::string m_columnSize;
        std::string m_digits;

        // The comparison EXPECT_EQ needs. All four texts have to match; a column missing from a
        // map of descriptions comes out with four empty texts and so equals no real description.
        bool operator==(const Described& in_other) const
        {
            return (m_dataType == in_other.m_dataType) && (m_typeName == in_other.m_typeName) &&
                   (m_columnSize == in_other.m_columnSize) && (m_digits == in_other.m_digits);
        }
    };

    // As a friend of the enclosing class it is found by argument-dependent lookup for the nested
    // Described, so a failed comparison or a streamed message prints the four values.
    friend std::ostream& operator<<(std::ostream& io_out, const Described& in_described)
    {
        return io_out << in_described.m_dataType << " " << in_described.m_typeName << " "
                      << in_described.m_columnSize << " " << in_described.m_digits;
    }

    // The digits a description compares: an exact number's only.
    static std::string ExactDigits(const std::string& in_dataType, const std::string& in_digits)
    {
        // SQLColumns can say <NULL> for the digits where SQLDescribeCol has only a number to give,
        // so for other types the two would differ in form alone. A decimal(18,4), DATA_TYPE 3,
        // keeps its "4"; for a varchar both sides become the same empty text.
        return (std::to_string(SQL_DECIMAL) == in_dataType) ? in_digits : "";
    }

    // Every column of the table of every type has one description on this
    // metadata road and both result roads: SQLColumns' TYPE_NAME has its
    // row under the same DATA_TYPE in the type list (a name the driver does
    // not know aside, which is text of StringColumnLength), no size is
    // below 1, and a result column of it has the same type, size and
    // SQL_DESC_TYPE_NAME; its values are read whole, also beyond the width.
    void ExpectEveryColumnDescribedAlike()
    {
        // 1500 characters are more than the StringColumnLength of 1000, so the value read back
        // proves that the described width does not cut the data. They also exceed the 256-byte
        // buffer used below, so the value has to be read in parts.
        const std::string longText(1500, 'q');
        Post("/catalog", EveryTypeCatalog(longText));
        std::map<std::string, std::set<std::string>> listed;
        for (const std::string& row : TypeInfo(SQL_ALL_TYPES))
        {
            // Groups the type names by their DATA_TYPE: under "12" stand varchar, string, array,
            // map and struct. A name may occur under several codes, as varchar does under 12 and
            // -9, which is why the check below needs both.
            listed[Cells({ row }, 1)[0]].insert(Cells({ row }, 0)[0]);
        }
        const std::set<std::string> unknown = { "ipaddress" };
        std::map<std::string, Described> catalog;
        // The catalog is named outright because the proxy fixture's connection has A as its
        // current catalog, where a null argument would look.
        const std::vector<std::string> rows = Columns("AwsDataCatalog", "sales", "every", "%");
        ASSERT_EQ(31U, rows.size());
        for (const std::string& row : rows)
        {
            const std::string name = Cells({ row }, 3)[0];
            SCOPED_TRACE(name);
            // Cells 4, 5, 6 and 8 are DATA_TYPE, TYPE_NAME, COLUMN_SIZE and DECIMAL_DIGITS. The
            // description is kept under the column's name for the comparison with both result
            // roads further down.
            const Described described{ Cells({ row }, 4)[0], Cells({ row }, 5)[0], Cells({ row }, 6)[0],
                                       ExactDigits(Cells({ row }, 4)[0], Cells({ row }, 8)[0]) };
            catalog[name] = described;
            // ipaddress has no row in the type list, so it must look like text of the configured
            // length: type 12, 1000 characters, and 4000 bytes in UTF-8 or 1000 in cp1252.
            if (unknown.count(described.m_typeName))
            {
                EXPECT_EQ("12|1000|" + std::to_string(1000 * AppCharacterBytes()),
                          Cells({ row }, 4)[0] + "|" + Cells({ row }, 6)[0] + "|" + Cells({ row }, 15)[0]);
            }
            else
            {
                // Looking up a DATA_TYPE that is not listed adds an empty set, whose count is 0;
                // the expectation then fails with the description in its message.
                EXPECT_EQ(1U, listed[described.m_dataType].count(described.m_typeName))
                    << described << " has no row in the type list";
            }
            // COLUMN_SIZE, BUFFER_LENGTH and CHAR_OCTET_LENGTH. NULL is allowed, as a number has
            // no CHAR_OCTET_LENGTH, but a zero or negative size would leave an application that
            // allocates by it without a buffer.
            for (const std::size_t size : { 6, 7, 15 })
            {
                const std::string cell = Cells({ row }, size)[0];
                EXPECT_TRUE(("<NULL>" == cell) || (0 < std::stol(cell))) << row;
            }
        }
        // A varchar without a length is described as string with the configured 1000 characters;
        // varchar(30) and varchar(70000) have a length of their own.
        EXPECT_EQ((Described{ "12", "string", "1000", "" }), catalog["v"]) << "unbounded like a string";
        EXPECT_EQ((Described{ "12", "string", "1000", "" }), catalog["s"]);
        EXPECT_EQ((Described{ "3", "decimal", "18", "4" }), catalog["de"]);
        EXPECT_EQ((Described{ "7", "real", "24", "" }), catalog["r"]);
        // The standard spellings the service keeps as they were written are
        // the types they name.
        const std::map<std::string, Described> spellings = {
            { "dp", { "8", "double", "53", "" } },        { "tx", { "12", "string", "1000", "" } },
            { "n", { "3", "decimal", "10", "2" } },       { "ds", { "3", "decimal", "10", "2" } },
            { "nu", { "3", "decimal", "38", "0" } },      { "in", { "4", "integer", "10", "" } },
            { "cv", { "12", "varchar", "20", "" } },      { "ch", { "1", "char", "3", "" } },
            { "bt", { "-7", "boolean", "1", "" } },
        };
        for (const auto& spelling : spellings)
        {
            // For example "n", numeric(10,2), must read as decimal 10,2, and "nu", numeric without
            // digits, as decimal 38,0. The name reported is the one in the type list, not the
            // spelling in the catalog, so an application can look it up there.
            EXPECT_EQ(spelling.second, catalog[spelling.first]) << spelling.first;
        }

        for (const bool streamed : { false, true })
        {
            SCOPED_TRACE(streamed ? "streamed results" : "paged results");
            // The result road is a connection setting, so it is set before the reconnect. The
            // descriptions in catalog stay from the first connection, and both roads are measured
            // against the same ones.
            m_streamResults = streamed;
            ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=" + Road() + ";"));
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT * FROM sales.every"))) << StatementDiagnostic();
            SQLSMALLINT count = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count)));
            // The columns are read by position below, up to 31; another count would shift them, so
            // the test ends here.
            ASSERT_EQ(31, count);
            for (SQLUSMALLINT column = 1; column <= count; ++column)
            {
                char name[64] = {};
                SQLSMALLINT type = 0;
                SQLULEN size = 0;
                // Starts at -1, so digits that SQLDescribeCol left unwritten would not pass for a
                // real 0 in an exact number.
                SQLSMALLINT digits = -1;
                ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(m_stmt, column, reinterpret_cast<SQLCHAR*>(name),
                                                         sizeof(name), nullptr, &type, &size, &digits, nullptr)));
                char typeName[64] = {};
                ASSERT_TRUE(SQL_SUCCEEDED(
                    SQLColAttribute(m_stmt, column, SQL_DESC_TYPE_NAME, typeName, sizeof(typeName), nullptr, nullptr)));
                SQLLEN length = 0;
                ASSERT_TRUE(
                    SQL_SUCCEEDED(SQLColAttribute(m_stmt, column, SQL_DESC_LENGTH, nullptr, 0, nullptr, &length)));
                SCOPED_TRACE(name);
                // Matched by the column's name and not by its position, which also checks that the
                // result reports the names the catalog has.
                EXPECT_EQ(catalog[name], (Described{ std::to_string(type), typeName, std::to_string(size),
                                                     ExactDigits(std::to_string(type), std::to_string(digits)) }));
                // For character types ODBC gives the length in characters under both names, so the
                // column size and SQL_DESC_LENGTH have to agree. For numbers the two count
                // different things and are not compared.
                if ((SQL_VARCHAR == type) || (SQL_CHAR == type))
                {
                    EXPECT_EQ(size, static_cast<SQLULEN>(length)) << "SQL_DESC_LENGTH";
                }
            }
            ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << StatementDiagnostic();
            // Reads one cell to its end with repeated SQLGetData calls. Each call brings up to 255
            // characters and a terminator: 1500 characters take five full parts (1275) and one of
            // 225, and a seventh call answers SQL_NO_DATA. The loop accepts SQL_SUCCESS_WITH_INFO,
            // the answer while more is left.
            const auto whole = [this](SQLUSMALLINT in_column) {
                std::string text;
                char part[256];
                SQLLEN indicator = 0;
                SQLRETURN rc;
                while (SQL_SUCCEEDED(rc = SQLGetData(m_stmt, in_column, SQL_C_CHAR, part, sizeof(part), &indicator)))
                {
                    text += part;
                }
                // The loop also ends on an error; only SQL_NO_DATA says that the value was read to
                // its end.
                EXPECT_EQ(SQL_NO_DATA, rc) << StatementDiagnostic();
                return text;
            };
            // Each value as its type gives it.
            const std::vector<std::string> values = { "1.5", longText, "12.34", "-1.25", "7", "8", "vary", "abc",
                                                      "1", "10.0.0.1" };
            // Starts at the 22nd column, dp, the first of the standard spellings, so column 22
            // meets values[0] and column 31 values[9]. The columns are read in rising order, which
            // SQLGetData may demand of an application.
            for (SQLUSMALLINT column = 22; column <= count; ++column)
            {
                EXPECT_EQ(values[column - 22], whole(column)) << column;
            }
            SQLCloseCursor(m_stmt);
        }
    }

    // Each catalog result's columns have ODBC 3's types: V a character type
    // (narrow or wide), C a fixed one, S SMALLINT, I INTEGER, ? one ODBC
    // leaves open. Columns beyond ODBC's are the driver's own. The columns
    // ODBC writes "not NULL" are described SQL_NO_NULLS, which an application
    // that maps the result to a schema (an ORM, a report tool) relies on.
    void ExpectCatalogResultsInOdbc3Types()
    {
        // Just the descriptions of the results are read and no row is fetched, so the check holds
        // for a function that finds nothing, such as one asked for keys or procedures.
        Post("/catalog", GLUE_CATALOG);
        SQLCHAR* const schema = Text("sales");
        SQLCHAR* const table = Text("orders");
        SQLCHAR* const all = Text("%");
        const struct
        {
            const char* m_function;
            std::function<SQLRETURN()> m_call;
            // One letter for each column ODBC defines, in its order. For SQLStatistics the tenth
            // is C, since ASC_OR_DESC is a single character of fixed length.
            const char* m_types;
            // Numbers count from 1, as in SQLDescribeCol. For SQLColumns they are TABLE_NAME,
            // COLUMN_NAME, DATA_TYPE, TYPE_NAME, NULLABLE, SQL_DATA_TYPE and ORDINAL_POSITION. An
            // empty set means that nothing is asked of that result.
            std::set<SQLUSMALLINT> m_neverNull;
        } results[] = {
            { "SQLTables", [&] { return SQLTables(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, nullptr, 0); },
              "VVVVV", {} },
            { "SQLColumns",
              [&] { return SQLColumns(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, all, SQL_NTS); },
              "VVVVSVIISSSVVSSIIV", { 3, 4, 5, 6, 11, 14, 17 } },
            { "SQLStatistics",
              [&] {
                  return SQLStatistics(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, SQL_INDEX_ALL, SQL_QUICK);
              },
              "VVVSVVSSVCIIV", { 3, 7 } },
            { "SQLSpecialColumns",
              [&] {
                  return SQLSpecialColumns(m_stmt, SQL_BEST_ROWID, nullptr, 0, schema, SQL_NTS, table, SQL_NTS,
                                           SQL_SCOPE_CURROW, SQL_NULLABLE);
              },
              "SVSVIISS", { 2, 3, 4 } },
            { "SQLPrimaryKeys", [&] { return SQLPrimaryKeys(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS); },
              "VVVVSV", { 3, 4, 5 } },
            { "SQLForeignKeys",
              [&] {
                  return SQLForeignKeys(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, nullptr, 0, nullptr, 0,
                                        nullptr, 0);
              },
              "VVVVVVVVSSSVVS", { 3, 4, 7, 8, 9 } },
            { "SQLTablePrivileges",
              [&] { return SQLTablePrivileges(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS); }, "VVVVVVV",
              { 3, 5, 6 } },
            { "SQLColumnPrivileges",
              [&] { return SQLColumnPrivileges(m_stmt, nullptr, 0, schema, SQL_NTS, table, SQL_NTS, all, SQL_NTS); },
              "VVVVVVVV", { 3, 4, 6, 7 } },
            { "SQLProcedures", [&] { return SQLProcedures(m_stmt, nullptr, 0, schema, SQL_NTS, all, SQL_NTS); },
              "VVV???VS", { 3 } },
            { "SQLProcedureColumns",
              [&] {
                  return SQLProcedureColumns(m_stmt, nullptr, 0, schema, SQL_NTS, all, SQL_NTS, all, SQL_NTS);
              },
              "VVVVSSVIISSSVVSSIIV", { 3, 4, 5, 6, 7, 12, 15, 18 } },
            { "SQLGetTypeInfo", [&] { return SQLGetTypeInfo(m_stmt, SQL_ALL_TYPES); }, "VSIVVVSSSSSSVSSSSIS",
              { 1, 2, 7, 8, 9, 11, 16 } },
        };
        for (const auto& result : results)
        {
            SCOPED_TRACE(result.m_function);
            ASSERT_TRUE(SQL_SUCCEEDED(result.m_call())) << StatementDiagnostic();
            SQLSMALLINT count = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLNumResultCols(m_stmt, &count)));
            const std::string want(result.m_types);
            // More columns than letters are fine: SQLColumns has a 19th, the driver's own, behind
            // the 18 of ODBC. Fewer would make SQLDescribeCol fail below, so the test stops here
            // with the two counts.
            ASSERT_LE(want.size(), static_cast<std::size_t>(count));
            std::string got;
            std::set<SQLUSMALLINT> neverNull;
            for (SQLUSMALLINT column = 1; column <= want.size(); ++column)
            {
                SQLSMALLINT type = 0;
                // Starts as unknown, so a call that left the value alone would not count as
                // SQL_NO_NULLS.
                SQLSMALLINT nullable = SQL_NULLABLE_UNKNOWN;
                ASSERT_TRUE(SQL_SUCCEEDED(
                    SQLDescribeCol(m_stmt, column, nullptr, 0, nullptr, &type, nullptr, nullptr, &nullable)));
                // A column outside m_neverNull that is described SQL_NO_NULLS is left out and does
                // not fail the check. One inside the set that is described otherwise is missing
                // from neverNull and does.
                if ((SQL_NO_NULLS == nullable) && result.m_neverNull.count(column))
                {
                    neverNull.insert(column);
                }
                switch (type)
                {
                    case SQL_VARCHAR:
                    case SQL_WVARCHAR: got += 'V'; break;
                    case SQL_CHAR:
                    case SQL_WCHAR: got += 'C'; break;
                    case SQL_SMALLINT: got += 'S'; break;
                    case SQL_INTEGER: got += 'I'; break;
                    // A type with no letter goes in by its number, so the comparison fails and
                    // shows which type came.
                    default: got += std::to_string(type); break;
                }
                if ('?' == want[column - 1])
                {
                    got.back() = '?';
                }
            }
            EXPECT_EQ(want, got);
            EXPECT_EQ(result.m_neverNull, neverNull) << "the columns described SQL_NO_NULLS of those never NULL";
            // The next function of the table runs on the same statement and would be refused while
            // this result is open.
            SQLCloseCursor(m_stmt);
        }
    }

    // The bytes of each column of the table of every type are one answer
    // wherever the driver gives them: SQLColumns' BUFFER_LENGTH and
    // CHAR_OCTET_LENGTH on this metadata road, and SQL_DESC_OCTET_LENGTH of
    // the column in a query's result on both result roads; so in a narrow
    // and in a wide application, with the narrow and the wide SQL types. A
    // character counts the most bytes it takes where SQL_C_DEFAULT delivers
    // it: 4 in UTF-8 (a narrow type, in the application's encoding) and in
    // UTF-16 (a wide type, in the driver manager's), 1 in cp1252.
    void ExpectOneByteLengthPerColumn()
    {
        // The one row's text does not matter here, since lengths come from the declared types; a
        // short one is enough. The catalog stays at the emulator over the eight reconnects below.
        Post("/catalog", EveryTypeCatalog("x"));
        const SQLLEN narrowCharacter = AppCharacterBytes();
        // A text column by its characters; any other by its bytes, with
        // CHAR_OCTET_LENGTH for binary data only.
        const struct
        {
            const char* m_name;
            // Zero marks a column that is not text and makes the loop below use m_bytes. The
            // number is the declared length, or the setting where the type has none: 30 for
            // varchar(30), 1000 for string, 2000 for array.
            SQLLEN m_characters;
            // The size of the value in its default C type. An exact number travels as text and
            // needs its digits and two more for sign and point: decimal(18,4) has 18 + 2 = 20,
            // numeric(10,2) 12, and a numeric without digits 40. A bigint has 20, the length of
            // its smallest value with the sign.
            SQLLEN m_bytes;
            bool m_isBinary;
        } columns[] = {
            { "bo", 0, 1, false },     { "ti", 0, 1, false },    { "sm", 0, 2, false },  { "i", 0, 4, false },
            { "bi", 0, 20, false },    { "f", 0, 4, false },     { "r", 0, 4, false },   { "d", 0, 8, false },
            { "de", 0, 20, false },    { "c", 5, 0, false },     { "v30", 30, 0, false }, { "v", 1000, 0, false },
            { "s", 1000, 0, false },   { "w", 70000, 0, false }, { "b", 0, 3000, true }, { "vb", 0, 3000, true },
            { "dt", 0, 6, false },     { "ts", 0, 16, false },   { "a", 2000, 0, false }, { "m", 2000, 0, false },
            { "st", 2000, 0, false },  { "dp", 0, 8, false },    { "tx", 1000, 0, false }, { "n", 0, 12, false },
            { "ds", 0, 12, false },    { "nu", 0, 40, false },   { "in", 0, 4, false },    { "cv", 20, 0, false },
            { "ch", 3, 0, false },     { "bt", 0, 1, false },    { "ip", 1000, 0, false },
        };
        // Reads a number of the current row as text, with NULL kept apart, so that a pair of them
        // can be compared as one string.
        const auto number = [this](SQLUSMALLINT in_column) {
            SQLINTEGER value = 0;
            SQLLEN indicator = 0;
            EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, in_column, SQL_C_SLONG, &value, 0, &indicator)))
                << StatementDiagnostic();
            return (SQL_NULL_DATA == indicator) ? std::string("<NULL>") : std::to_string(value);
        };
        for (const bool wideCalls : { false, true })
        {
            for (const bool wideTypes : { false, true })
            {
                for (const bool streamed : { false, true })
                {
                    SCOPED_TRACE(std::string(wideCalls ? "wide" : "narrow") + " application, " +
                                 (wideTypes ? "wide" : "narrow") + " SQL types, " +
                                 (streamed ? "streamed" : "paged") + " results");
                    // Both members are read while Reconnect runs: one picks SQLDriverConnectW,
                    // which makes the application a wide one for the driver manager, the other
                    // puts the result road into the keys. Setting them afterwards would test the
                    // combination before.
                    m_wideCalls = wideCalls;
                    m_streamResults = streamed;
                    ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=" + Road() +
                                            (wideTypes ? ";UseSqlUnicodeTypes=1;" : ";UseSqlUnicodeTypes=0;")));
                    // Takes the wide or the narrow form to match the connect. The temporary
                    // vectors from Wide live until the call has returned. The null catalog means
                    // the connection's own; the reconnect above gives no Catalog key, so that is
                    // not the proxy fixture's A.
                    const SQLRETURN listed =
                        wideCalls ? SQLColumnsW(m_stmt, nullptr, 0, Wide("sales").data(), SQL_NTS,
                                                Wide("every").data(), SQL_NTS, Wide("%").data(), SQL_NTS)
                                  : SQLColumns(m_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("every"), SQL_NTS,
                                               Text("%"), SQL_NTS);
                    ASSERT_TRUE(SQL_SUCCEEDED(listed)) << StatementDiagnostic();
                    std::vector<std::string> catalog;
                    while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
                    {
                        // Columns 8 and 16, counted from 1, are BUFFER_LENGTH and
                        // CHAR_OCTET_LENGTH.
                        catalog.push_back(number(8) + "|" + number(16));
                    }
                    SQLCloseCursor(m_stmt);
                    // The loop below uses one index for columns and catalog, so equal sizes are
                    // needed before it starts.
                    ASSERT_EQ(std::size(columns), catalog.size());

                    const SQLRETURN ran = wideCalls ? SQLExecDirectW(m_stmt, Wide("SELECT * FROM sales.every").data(),
                                                                     SQL_NTS)
                                                    : ExecDirect("SELECT * FROM sales.every");
                    ASSERT_TRUE(SQL_SUCCEEDED(ran)) << StatementDiagnostic();
                    for (SQLUSMALLINT i = 0; i < std::size(columns); ++i)
                    {
                        const auto& column = columns[i];
                        SCOPED_TRACE(column.m_name);
                        // The SQL type decides and not the kind of application: a wide type counts
                        // 4 bytes in a narrow application too. varchar(30) gives 120 bytes as a
                        // wide type and under UTF-8, and 30 as a narrow type under cp1252.
                        const SQLLEN character = wideTypes ? 4 : narrowCharacter;
                        const SQLLEN bytes =
                            (0 < column.m_characters) ? column.m_characters * character : column.m_bytes;
                        // ODBC defines CHAR_OCTET_LENGTH for character and binary columns, so a
                        // number or a date must have NULL there while its BUFFER_LENGTH stays
                        // filled: an integer gives "4|<NULL>", a binary column "3000|3000".
                        const std::string octets =
                            ((0 < column.m_characters) || column.m_isBinary) ? std::to_string(bytes) : "<NULL>";
                        EXPECT_EQ(std::to_string(bytes) + "|" + octets, catalog[i])
                            << "SQLColumns' BUFFER_LENGTH|CHAR_OCTET_LENGTH";
                        SQLLEN described = 0;
                        const SQLUSMALLINT place = static_cast<SQLUSMALLINT>(i + 1);
                        ASSERT_TRUE(SQL_SUCCEEDED(
                            wideCalls
                                ? SQLColAttributeW(m_stmt, place, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr, &described)
                                : SQLColAttribute(m_stmt, place, SQL_DESC_OCTET_LENGTH, nullptr, 0, nullptr,
                                                  &described)))
                            << StatementDiagnostic();
                        EXPECT_EQ(bytes, described) << "SQL_DESC_OCTET_LENGTH of the result column";
                    }
                    SQLCloseCursor(m_stmt);
                }
            }
        }
    }

    // R's odbc package (1.4.2) writing a data frame of doubles, integers,
    // texts, logicals and dates with dbWriteTable and reading it back with
    // dbReadTable, replayed call by call (R is not at hand): the table is
    // created with the types R writes for its own, the logicals as boolean
    // (field.types), since the service has no BIT; every column is bound
    // with the C type of its R type and the SQL type, size and digits
    // SQLColumns reports, all rows in one parameter array; the read takes
    // each result column's R type from its SQLDescribeCol type and fetches
    // it with that type's C type. Every column comes back in R's own type
    // with its values, NA as NULL.
    void ExpectAnRDataFrameBackInItsOwnTypes()
    {
        // Frees the statement from a result a caller may have left open; with no cursor open the
        // call does nothing.
        SQLFreeStmt(m_stmt, SQL_CLOSE);
        const SQLRETURN created = ExecDirect("CREATE TABLE \"rframe\" (\"u\" DOUBLE PRECISION, \"i\" INTEGER, "
                                             "\"s\" VARCHAR(255), \"l\" BOOLEAN, \"d\" DATE)");
        // SQL_NO_DATA is taken as well, since ODBC 3 lets an execution that touches no rows answer
        // with it.
        ASSERT_TRUE(SQL_SUCCEEDED(created) || (SQL_NO_DATA == created)) << StatementDiagnostic();
        SQLFreeStmt(m_stmt, SQL_CLOSE);

        // What dbAppendTable binds by: DATA_TYPE, COLUMN_SIZE, DECIMAL_DIGITS.
        const std::vector<std::string> described = Columns(nullptr, nullptr, "rframe", nullptr);
        // On a failure the one entry is the SQLSTATE, and the message shows it. Five rows are
        // needed because the bindings below take types, sizes and digits by position.
        ASSERT_EQ(5U, described.size()) << (described.empty() ? "" : described[0]);
        const std::vector<std::string> types = Cells(described, 4);
        const std::vector<std::string> sizes = Cells(described, 6);
        const std::vector<std::string> digits = Cells(described, 8);
        // A type without digits has <NULL> in DECIMAL_DIGITS, which is bound as 0; stol would
        // throw on that text.
        const auto number = [](const std::string& in_cell) { return ("<NULL>" == in_cell) ? 0 : std::stol(in_cell); };

        constexpr SQLULEN ROWS = 3;
        SQLDOUBLE u[ROWS] = { 1.5, -2.25, 0 };
        SQLINTEGER i[ROWS] = { 1, -7, 0 };
        char s[ROWS][256] = { "a", "caf\xC3\xA9 au lait", "" };
        SQLINTEGER l[ROWS] = { 1, 0, 0 };
        SQL_DATE_STRUCT d[ROWS] = { { 2024, 2, 29 }, { 1970, 1, 1 }, { 0, 0, 0 } };
        // The indicators of the four arrays with a fixed C type are shared, since the third row is
        // NULL in all of them. The zeros stored in the arrays for that row must never come back;
        // if they did, NA would read as 0.
        SQLLEN fixed[ROWS] = { 0, 0, SQL_NULL_DATA };
        // The text column needs its own indicators: SQL_NTS makes the driver measure each text,
        // while 0 would mean a text of no characters.
        SQLLEN texts[ROWS] = { SQL_NTS, SQL_NTS, SQL_NULL_DATA };
        ASSERT_TRUE(SQL_SUCCEEDED(Prepare("INSERT INTO \"rframe\" (\"u\", \"i\", \"s\", \"l\", \"d\") "
                                          "VALUES (?, ?, ?, ?, ?)")))
            << StatementDiagnostic();
        // Has to be set before SQLExecute, which then reads ROWS values from each bound array. The
        // count is passed as the pointer's value.
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(ROWS), 0)));
        const struct
        {
            SQLSMALLINT m_cType;
            SQLPOINTER m_values;
            // The distance from one row's value to the next in column-wise binding: row n of a
            // column starts at m_values + n * m_width. For the texts that is 256, so the third one
            // is read at byte 512.
            SQLLEN m_width;
            SQLLEN* m_indicators;
        } bindings[] = {
            { SQL_C_DOUBLE, u, sizeof(u[0]), fixed }, { SQL_C_SLONG, i, sizeof(i[0]), fixed },
            { SQL_C_CHAR, s, sizeof(s[0]), texts },   { SQL_C_SLONG, l, sizeof(l[0]), fixed },
            { SQL_C_TYPE_DATE, d, sizeof(d[0]), fixed },
        };
        for (SQLUSMALLINT column = 1; column <= 5; ++column)
        {
            const auto& binding = bindings[column - 1];
            // The SQL type, size and digits come from what SQLColumns reported, the C type from
            // the data, so a wrong catalog description would show in the insert. Bound are
            // addresses, not values: the arrays are read when the statement is executed.
            ASSERT_TRUE(SQL_SUCCEEDED(SQLBindParameter(
                m_stmt, column, SQL_PARAM_INPUT, binding.m_cType, static_cast<SQLSMALLINT>(number(types[column - 1])),
                static_cast<SQLULEN>(number(sizes[column - 1])), static_cast<SQLSMALLINT>(number(digits[column - 1])),
                binding.m_values, binding.m_width, binding.m_indicators)))
                << column << ": " << StatementDiagnostic();
        }
        ASSERT_EQ(SQL_SUCCESS, SQLExecute(m_stmt)) << StatementDiagnostic();
        // Drops the addresses of the local arrays from the statement. The set size goes back to 1
        // as well, since it would otherwise hold for later executions on this statement.
        SQLFreeStmt(m_stmt, SQL_RESET_PARAMS);
        SQLSetStmtAttr(m_stmt, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(1), 0);
        SQLFreeStmt(m_stmt, SQL_CLOSE);

        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT * FROM \"rframe\""))) << StatementDiagnostic();
        // R's odbc: the R type of a result column's SQL type.
        const auto rType = [](SQLSMALLINT in_type) -> std::string {
            // Groups the SQL types by the type a reader would pick. decimal and float fall under
            // "double", while a boolean described as a text or a number instead of SQL_BIT would
            // turn up as "character" or "integer" in the comparison below. An unlisted type shows
            // its number.
            switch (in_type)
            {
                case SQL_BIT: return "logical";
                case SQL_TINYINT:
                case SQL_SMALLINT:
                case SQL_INTEGER: return "integer";
                case SQL_DECIMAL:
                case SQL_NUMERIC:
                case SQL_REAL:
                case SQL_FLOAT:
                case SQL_DOUBLE: return "double";
                case SQL_TYPE_DATE: return "Date";
                case SQL_CHAR:
                case SQL_VARCHAR:
                case SQL_WCHAR:
                case SQL_WVARCHAR: return "character";
                default: return "other " + std::to_string(in_type);
            }
        };
        std::vector<std::string> read;
        for (SQLUSMALLINT column = 1; column <= 5; ++column)
        {
            SQLSMALLINT type = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(SQLDescribeCol(m_stmt, column, nullptr, 0, nullptr, &type, nullptr, nullptr,
                                                     nullptr)));
            read.push_back(rType(type));
        }
        EXPECT_EQ((std::vector<std::string>{ "double", "integer", "character", "logical", "Date" }), read);
        std::vector<std::string> rows;
        while (SQL_SUCCEEDED(SQLFetch(m_stmt)))
        {
            std::string row;
            for (SQLUSMALLINT column = 1; column <= 5; ++column)
            {
                SQLLEN indicator = 0;
                std::string cell;
                // The C type for reading follows from the description, not from what was written,
                // so a column described wrongly is also read wrongly and shows in the values.
                if ("double" == read[column - 1])
                {
                    SQLDOUBLE value = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_DOUBLE, &value, 0, &indicator)));
                    // std::to_string writes six digits after the point: 1.5 becomes "1.500000", as
                    // the expected rows have it.
                    cell = std::to_string(value);
                }
                else if (("integer" == read[column - 1]) || ("logical" == read[column - 1]))
                {
                    // A logical is read as a number, in the same C type it was bound with, so true
                    // comes back as 1 and false as 0.
                    SQLINTEGER value = 0;
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_SLONG, &value, 0, &indicator)));
                    cell = std::to_string(value);
                }
                else if ("Date" == read[column - 1])
                {
                    SQL_DATE_STRUCT value = {};
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_TYPE_DATE, &value, 0, &indicator)));
                    // Month and day go in without leading zeros, hence "1970-1-1" among the
                    // expected rows.
                    cell = std::to_string(value.year) + "-" + std::to_string(value.month) + "-" +
                           std::to_string(value.day);
                }
                else
                {
                    char value[256] = {};
                    EXPECT_TRUE(SQL_SUCCEEDED(SQLGetData(m_stmt, column, SQL_C_CHAR, value, sizeof(value), &indicator)));
                    cell = value;
                }
                // For NULL the value variables keep their initial zeros, so the indicator has to
                // decide; a zero would otherwise stand where NA belongs.
                row += ((1 == column) ? "" : "|") + ((SQL_NULL_DATA == indicator) ? std::string("NA") : cell);
            }
            rows.push_back(row);
        }
        SQLCloseCursor(m_stmt);
        // The SELECT has no ORDER BY, so the rows may come in any order. Sorted by bytes, "-"
        // stands before "1" and "1" before "N", which is the order of the expected list.
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ((std::vector<std::string>{ "-2.250000|-7|caf\xC3\xA9 au lait|0|1970-1-1", "1.500000|1|a|1|2024-2-29",
                                             "NA|NA|NA|NA|NA" }),
                  rows);
    }
    };

    // Runs the shared checks with the catalog functions answered by metadata statements: SHOW
    // SCHEMAS, SHOW TABLES and DESCRIBE.
    class UnixOdbcQueryCatalogTest : public UnixOdbcCatalogTest
    {
    protected:
        std::string Road() const override { return "Query"; }
    };

    // Runs the shared checks on the service's metadata API, the one road of the three where more
    // than one catalog can be listed. Its connection has A as current catalog, so a null catalog
    // argument means A and not AwsDataCatalog.
    class UnixOdbcProxyCatalogTest : public UnixOdbcCatalogTest
    {
    protected:
        std::string Road() const override { return "ProxyAPI"; }

        // The catalogs exist before the connect, which checks "Catalog".
        void SetUp() override
        {
            UnixOdbcCatalogTest::SetUp();
            Post("/catalog", PROXY_CATALOGS);
            // The base set-up has already connected, before the catalogs were there and without a
            // Catalog key, so the connection is replaced. A failure here is fatal and keeps the
            // test body from running on a null statement.
            ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=ProxyAPI;Catalog=A;"));
        }
    };

    TEST_F(UnixOdbcCatalogTest, ResultsComeInOdbcOrderAndNamesMatchIgnoringCase)
    {
        ExpectOdbcOrderAndIdentifierCase("AwsDataCatalog");
    }

    TEST_F(UnixOdbcQueryCatalogTest, ResultsComeInOdbcOrderAndNamesMatchIgnoringCase)
    {
        ExpectOdbcOrderAndIdentifierCase("AwsDataCatalog");
    }

    // Over the catalogs A and B as well, listed after AwsDataCatalog.
    TEST_F(UnixOdbcProxyCatalogTest, ResultsComeInOdbcOrderAndNamesMatchIgnoringCase)
    {
        // Posting LISTED_CATALOG adds to what the fixture posted: A stays, as the next comparison
        // shows with its three tables ahead of the five of AwsDataCatalog. B adds no row.
        ExpectOdbcOrderAndIdentifierCase("AwsDataCatalog");
        EXPECT_EQ((std::vector<std::string>{ "A", "A", "A", "AwsDataCatalog", "AwsDataCatalog", "AwsDataCatalog",
                                             "AwsDataCatalog", "AwsDataCatalog" }),
                  Cells(Tables("%", "%", "%", nullptr), 0));
        // The lower-case "a" is a name and no pattern, so the catalog itself is matched ignoring
        // case too and reported as A.
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t1|TABLE", "A|a1|t2|TABLE" }),
                  Leading(Tables("a", "A1", "T%", nullptr), 4));
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t2|c" }), Leading(Columns("a", "A1", "T2", "C"), 4));
    }

    // From the connection's second catalog call on, a named table costs one
    // lookup, which answers its stored name; the schema is listed once.
    TEST_F(UnixOdbcCatalogTest, NamedObjectsCostOneRequestFromTheSecondCatalogCallOn)
    {
        const auto lookup = [](const char* in_table) {
            return std::vector<std::string>{ std::string("Glue.GetTable DatabaseName=sampledb Name=") + in_table };
        };
        // The first call lists the schemas once to learn the stored spelling; the others ask for
        // their table alone, typed as the application typed it, and Glue's answer brings the
        // stored name. The fifth, recent_orders, contains a search character and lists the tables
        // instead.
        EXPECT_EQ((std::vector<std::vector<std::string>>{
                      { "Glue.GetDatabases MaxResults=1000", lookup("orders")[0] }, lookup("shipments"),
                      lookup("numbers"), lookup("ORDERS"), { "Glue.GetTables DatabaseName=sampledb MaxResults=1000" },
                      lookup("SHIPMENTS"),
                      lookup("Numbers"), lookup("NUMBERS"), lookup("RECENT_ORDERS") }),
                  RequestsOfNamedCalls());
    }

    // DESCRIBE names no table: the stored name comes from the schema's
    // listing, made once, so that every later SQLColumns is DESCRIBE alone;
    // SQLTables looks the name up each time.
    TEST_F(UnixOdbcQueryCatalogTest, NamedObjectsCostOneQueryFromTheSecondCatalogCallOn)
    {
        const auto describe = [](const char* in_table) {
            return std::vector<std::string>{ std::string("Start: DESCRIBE `sampledb`.`") + in_table + "`" };
        };
        const auto lookup = [](const char* in_table) {
            return std::vector<std::string>{ std::string("Start: SHOW TABLES IN `sampledb` '") + in_table + "'" };
        };
        // ORDERS is described as orders, since the first call's listing supplied the stored name.
        // SHOW TABLES with a name keeps the spelling typed and is repeated for each SQLTables. The
        // fifth call lists the whole schema because its underscore is a search character.
        EXPECT_EQ((std::vector<std::vector<std::string>>{
                      { "Start: SHOW SCHEMAS", "Start: SHOW TABLES IN `sampledb`", describe("orders")[0] },
                      describe("shipments"), describe("numbers"), describe("orders"),
                      { "Start: SHOW TABLES IN `sampledb`" }, lookup("SHIPMENTS"), describe("numbers"), describe("numbers"), lookup("RECENT_ORDERS") }),
                  RequestsOfNamedCalls());
    }

    // The connect's check of "Catalog" listed the catalogs already.
    TEST_F(UnixOdbcProxyCatalogTest, NamedObjectsCostOneRequestFromTheSecondCatalogCallOn)
    {
        const auto lookup = [](const char* in_table) {
            return std::vector<std::string>{
                std::string("Vozoro.GetTableMetadata CatalogName=AwsDataCatalog DatabaseName=sampledb TableName=") +
                in_table };
        };
        // The databases are listed by the first call and not again, and the catalogs not at all
        // here. Names in a different case, such as SAMPLEDB, still go out as the remembered
        // sampledb, while the table goes out as typed.
        EXPECT_EQ((std::vector<std::vector<std::string>>{
                      { "Vozoro.ListDatabases CatalogName=AwsDataCatalog", lookup("orders")[0] }, lookup("shipments"),
                      lookup("numbers"), lookup("ORDERS"),
                      { "Vozoro.ListTableMetadata CatalogName=AwsDataCatalog DatabaseName=sampledb" },
                      lookup("SHIPMENTS"),
                      lookup("Numbers"), lookup("NUMBERS"), lookup("RECENT_ORDERS") }),
                  RequestsOfNamedCalls());

        // A catalog created since the listing: the catalogs are listed again.
        Post("/catalog", R"({"catalogs":{"C":{"databases":{"c1":{"tables":{"t":{"columns":[["c","int"]]}}}}}}})");
        // Taken after the new catalog is posted and before the call, so the list compared holds
        // what this one call needed.
        const std::size_t before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "C|c1|t|TABLE|" }), Tables("c", "C1", "T", nullptr));
        // The unknown "c" makes the driver list the catalogs anew; the lookup then carries catalog
        // and schema as stored, C and c1, and the table as typed, T.
        EXPECT_EQ((std::vector<std::string>{ "Vozoro.ListDataCatalogs", "Vozoro.ListDatabases CatalogName=C",
                                             "Vozoro.GetTableMetadata CatalogName=C DatabaseName=c1 TableName=T" }),
                  RequestsSince(before));
    }

    // The connection keeps names only: a table or schema created since is
    // found by listing again, one dropped since answers no rows, and the
    // next call costs one query again.
    TEST_F(UnixOdbcQueryCatalogTest, RememberedNamesMeetObjectsCreatedAndDroppedSince)
    {
        Post("/catalog", LISTED_CATALOG);
        // This call makes the connection remember the schemas and the tables of sampledb; without
        // it the cases below would meet an empty memory and ask for everything. The three rows are
        // id, customer and region.
        ASSERT_EQ(3U, Columns("AwsDataCatalog", "sampledb", "orders", "%").size());
        Post("/catalog", R"({"catalogs":{"AwsDataCatalog":{"databases":{)"
                         R"("sampledb":{"tables":{"late":{"columns":[["c","int"]]}}},)"
                         R"("later":{"tables":{"t":{"columns":[["c","int"]]}}}}}}})");
        const struct
        {
            const char* m_name;
            const char* m_schema;
            const char* m_table;
            std::vector<std::string> m_rows;
            std::vector<std::string> m_requests;
        } cases[] = {
            { "a table created since", "sampledb", "LATE", { "AwsDataCatalog|sampledb|late|c" },
              { "Start: SHOW TABLES IN `sampledb`", "Start: DESCRIBE `sampledb`.`late`" } },
            { "a schema created since", "LATER", "t", { "AwsDataCatalog|later|t|c" },
              { "Start: SHOW SCHEMAS", "Start: SHOW TABLES IN `later`", "Start: DESCRIBE `later`.`t`" } },
            { "a table dropped since", "sampledb", "shipments", {},
              { "Start: DESCRIBE `sampledb`.`shipments`", "Start: SHOW SCHEMAS", "Start: SHOW TABLES IN `sampledb`" } },
            { "then a named table again", "sampledb", "orders",
              { "AwsDataCatalog|sampledb|orders|id", "AwsDataCatalog|sampledb|orders|customer",
                "AwsDataCatalog|sampledb|orders|region" },
              { "Start: DESCRIBE `sampledb`.`orders`" } },
        };
        // The cases run on one connection and in this order, and each starts from the names the
        // earlier ones left. The last shows that the memory was renewed after the dropped table:
        // one DESCRIBE is enough again.
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            if (std::string("a table dropped since") == c.m_name)
            {
                // The table goes just before its case, so that the cases before it leave it in the
                // remembered names. The count below is taken after the DROP, whose own start would
                // otherwise be among the requests.
                ASSERT_EQ(SQL_SUCCESS, SQLExecDirect(m_stmt, Text("DROP TABLE sampledb.shipments"), SQL_NTS))
                    << Diagnostic(SQL_HANDLE_STMT, m_stmt);
                SQLFreeStmt(m_stmt, SQL_CLOSE);
            }
            const std::size_t before = Requests().size();
            EXPECT_EQ(c.m_rows, Leading(Columns("AwsDataCatalog", c.m_schema, c.m_table, "%"), 4));
            // For the dropped table the remembered name is tried first. When its DESCRIBE fails,
            // schemas and tables are listed again, the table is in neither, and the call ends with
            // no rows and no error. A name that was never remembered goes straight to the listing.
            EXPECT_EQ(c.m_requests, RequestsSince(before));
        }
    }

    // A remembered schema dropped since: its listing fails, so the call asks
    // for the schemas again and answers no rows. Any other failure over
    // remembered names is asked once more, then raised.
    TEST_F(UnixOdbcCatalogTest, RememberedNamesMeetASchemaDroppedSinceAndFailures)
    {
        Post("/catalog", LISTED_CATALOG);
        // Makes the connection remember the schema other, which the catalog posted after the reset
        // no longer has.
        EXPECT_EQ((std::vector<std::string>{ "t1" }), Cells(Tables("AwsDataCatalog", "other", "%", nullptr), 2));
        std::string error;
        // Empties the catalog and the journal at the emulator, while the connection and its
        // remembered names live on. The request lists below can therefore be compared whole.
        ASSERT_TRUE(Emulator().Reset(error)) << error;
        Post("/catalog", R"({"catalogs":{"AwsDataCatalog":{"databases":{"sampledb":{"tables":{)"
                         R"("orders":{"columns":[["id","int"]]}}}}}}})");
        EXPECT_EQ(std::vector<std::string>(), Tables("AwsDataCatalog", "other", "%", nullptr));
        // The remembered name goes out first; its failure leads to a fresh list of schemas, and
        // since other is not in it, the tables are not asked for a second time.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetTables DatabaseName=other MaxResults=1000",
                                             "Glue.GetDatabases MaxResults=1000" }),
                  Requests());

        const std::size_t before = Requests().size();
        Post("/faults", R"({"operation":"Glue.GetTable","kind":"error","error":"AccessDeniedException","times":null})");
        // The lookup fails, the schemas are listed again, sampledb is still there, and the lookup
        // is repeated. The fault stays in force, so the second failure is the one the application
        // gets. One retry and no more: the list below ends with it.
        EXPECT_EQ((std::vector<std::string>{ "HY000" }), Columns("AwsDataCatalog", "sampledb", "orders", "%"));
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetTable DatabaseName=sampledb Name=orders",
                                             "Glue.GetDatabases MaxResults=1000",
                                             "Glue.GetTable DatabaseName=sampledb Name=orders" }),
                  RequestsSince(before));
    }

    TEST_F(UnixOdbcCatalogTest, TablesListEveryGlueTableAsTableUnderTheDefaultCatalog)
    {
        Post("/catalog", GLUE_CATALOG);
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|sales|orders|TABLE|",
                                             "AwsDataCatalog|sales|recent|TABLE|" }),
                  Tables(nullptr, "sales", "%", nullptr));
        // The type list is read without quotation marks here and with them in the call below. One
        // matching entry is enough to keep a row.
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|sales|orders|TABLE|",
                                             "AwsDataCatalog|sales|recent|TABLE|" }),
                  Tables("%", "sales", "%", "TABLE,VIEW"));
        // Every record says TABLE: a type list without it keeps nothing.
        EXPECT_EQ(std::vector<std::string>(), Tables(nullptr, "sales", "%", "'VIEW'"));
        // Another catalog than the connection's lists nothing on this road.
        EXPECT_EQ(std::vector<std::string>(), Tables("Other", "sales", "%", nullptr));
        // "_" matches one character unless escaped.
        EXPECT_EQ((std::vector<std::string>{ "t_1", "tx1" }), Cells(Tables(nullptr, "emea", "t_1", nullptr), 2));
        // The driver sees t\_1, where the backslash takes the underscore's meaning as a search
        // character away, so tx1 no longer matches.
        EXPECT_EQ((std::vector<std::string>{ "t_1" }), Cells(Tables(nullptr, "emea", "t\\_1", nullptr), 2));
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|emea|tx1|TABLE|" }),
                  Tables(nullptr, "e%", "%x%", nullptr)) << "the schema pattern as well";
    }

    TEST_F(UnixOdbcCatalogTest, CatalogSchemaAndTypeListsOfTables)
    {
        Post("/catalog", GLUE_CATALOG);
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|<NULL>|<NULL>|<NULL>|<NULL>" }),
                  Tables(SQL_ALL_CATALOGS, "", "", nullptr));
        // By name (ODBC's order), not in the catalog's order (default, sales, emea).
        EXPECT_EQ((std::vector<std::string>{ "<NULL>|default|<NULL>|<NULL>|<NULL>", "<NULL>|emea|<NULL>|<NULL>|<NULL>",
                                             "<NULL>|sales|<NULL>|<NULL>|<NULL>" }),
                  Tables("", SQL_ALL_SCHEMAS, "", nullptr));
        // Only the type the rows carry: a tool that lists the tables of each
        // type offered finds the table and the view under it.
        const std::vector<std::string> types = Cells(Tables("", "", "", SQL_ALL_TABLE_TYPES), 3);
        EXPECT_EQ((std::vector<std::string>{ "TABLE" }), types);
        // Three list calls were made and one request is journaled. The check comes before the
        // table listings below, which add requests of their own.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1000" }), Requests())
            << "the catalog list asks nothing, the schema list asks Glue once";
        for (const std::string& type : types)
        {
            EXPECT_EQ((std::vector<std::string>{ "orders", "recent" }),
                      Cells(Tables(nullptr, "sales", "%", type.c_str()), 2)) << type;
        }
        // The setting has blank entries between the commas. They give no row: the list has TABLE
        // and VIEW and nothing else.
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=Glue;TableTypesList= ,TABLE, ,VIEW;"));
        EXPECT_EQ((std::vector<std::string>{ "<NULL>|<NULL>|<NULL>|TABLE|<NULL>", "<NULL>|<NULL>|<NULL>|VIEW|<NULL>" }),
                  Tables("", "", "", SQL_ALL_TABLE_TYPES));
    }

    TEST_F(UnixOdbcCatalogTest, GlueListingsAskForPagesOfTheBlockSizeAndFollowTokens)
    {
        Post("/catalog", GLUE_CATALOG);
        // One row a page makes the paging visible with little data: three schemas take three
        // requests and two tables take two, and each request after the first carries the token of
        // the page before.
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=Glue;RowsToFetchPerBlock=1;"));
        EXPECT_EQ((std::vector<std::string>{ "orders", "recent" }), Cells(Tables(nullptr, "sales", "%", nullptr), 2));
        // The schema list too, for the names as stored.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1",
                                             "Glue.GetDatabases MaxResults=1 NextToken=<token>",
                                             "Glue.GetDatabases MaxResults=1 NextToken=<token>",
                                             "Glue.GetTables DatabaseName=sales MaxResults=1",
                                             "Glue.GetTables DatabaseName=sales MaxResults=1 NextToken=<token>" }),
                  Requests());
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=Glue;RowsToFetchPerBlock=5000;"));
        const std::size_t before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "default", "emea", "sales" }), Cells(Tables("", "%", "", nullptr), 1));
        // A block size of 5000 is not passed on: the request asks for 1000 at most, and the three
        // schemas fit into that one page.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1000" }), RequestsSince(before));
    }

    // COLUMN_NAME to USER_DATA_TYPE by type text, the table named as stored
    // (orders) though asked for as Orders, and the partition key last.
    TEST_F(UnixOdbcCatalogTest, ColumnValuesByType)
    {
        Post("/catalog", GLUE_CATALOG);
        EXPECT_EQ(VozoroTestHelpers::OrdersColumnRows(AppCharacterBytes()), Columns(nullptr, "sales", "Orders", "%"));
        // The lookup carries Orders as typed, while the rows compared above name the table orders:
        // the stored name comes from the answer. The schema list is there because this is the
        // connection's first catalog call.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1000",
                                             "Glue.GetTable DatabaseName=sales Name=Orders" }),
                  Requests())
            << "a named table is looked up, never listed";
        EXPECT_EQ((std::vector<std::string>{ "ts", "dt" }), Cells(Columns(nullptr, "sales", "orders", "%t%"), 3))
            << "the column pattern";
    }

    // The numbers go out in their own widths, the same on 32 and 64 bits:
    // 16-bit DATA_TYPE and NUM_PREC_RADIX, 32-bit COLUMN_SIZE and BUFFER_LENGTH.
    TEST_F(UnixOdbcCatalogTest, ColumnNumbersHaveTheirWidths)
    {
        Post("/catalog", GLUE_CATALOG);
        // The pattern "d" has no search character and matches the one column of that name, so a
        // single row follows.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLColumns(m_stmt, nullptr, 0, Text("sales"), SQL_NTS, Text("orders"), SQL_NTS,
                                             Text("d"), SQL_NTS)));
        const struct
        {
            SQLUSMALLINT m_column;
            SQLSMALLINT m_type;
        } widths[] = { { 5, SQL_SMALLINT },  { 7, SQL_INTEGER },  { 8, SQL_INTEGER },  { 9, SQL_SMALLINT },
                       { 10, SQL_SMALLINT }, { 11, SQL_SMALLINT }, { 16, SQL_INTEGER }, { 17, SQL_INTEGER },
                       { 19, SQL_SMALLINT } };
        for (const auto& width : widths)
        {
            SCOPED_TRACE(width.m_column);
            SQLSMALLINT type = 0;
            ASSERT_TRUE(SQL_SUCCEEDED(
                SQLDescribeCol(m_stmt, width.m_column, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr)));
            EXPECT_EQ(width.m_type, type);
        }
        SQLSMALLINT dataType = 0;
        SQLINTEGER size = 0;
        SQLINTEGER bufferLength = 0;
        // Starts at -1, a value no radix has, so a fetch that left the variable alone would show.
        SQLSMALLINT radix = -1;
        SQLLEN indicators[4] = {};
        // Each variable has the width of its C type. A driver that wrote a number wider than its
        // bound type would spill into memory next to the variable, and one that wrote it narrower
        // would leave part of the old value.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 5, SQL_C_SSHORT, &dataType, 0, &indicators[0])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 7, SQL_C_SLONG, &size, 0, &indicators[1])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 8, SQL_C_SLONG, &bufferLength, 0, &indicators[2])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLBindCol(m_stmt, 10, SQL_C_SSHORT, &radix, 0, &indicators[3])));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt))) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
        EXPECT_EQ(SQL_DECIMAL, dataType);
        EXPECT_EQ(10, size);
        // The column is a decimal of 10 digits: its text takes 10 + 2 bytes, for the sign and the
        // decimal point. COLUMN_SIZE counts the digits alone.
        EXPECT_EQ(12, bufferLength);
        EXPECT_EQ(10, radix);
        EXPECT_EQ(SQL_NO_DATA, SQLFetch(m_stmt));
    }

    TEST_F(UnixOdbcCatalogTest, MissingTableIsEmptyAndOtherGlueFailuresAreErrors)
    {
        Post("/catalog", GLUE_CATALOG);
        // A named table is looked up, and the service's answer that there is no such table is
        // turned into an empty result, as for a pattern that matches nothing. The faults below are
        // kept apart from that answer and raised.
        EXPECT_EQ(std::vector<std::string>(), Columns(nullptr, "sales", "missing", "%"));
        EXPECT_EQ(std::vector<std::string>(), Tables(nullptr, "sales", "missing", nullptr));
        const struct
        {
            const char* m_fault;
            const char* m_state;
        } faults[] = {
            { R"("kind":"error","error":"AccessDeniedException")", "HY000" },
            { R"("kind":"error","error":"ThrottlingException")", "HY000" },
            { R"("kind":"reset")", "08S01" },
        };
        for (const auto& fault : faults)
        {
            SCOPED_TRACE(fault.m_fault);
            // With "times" null the fault stays in force, so a retry meets it too and the error
            // reaches the application. A dropped connection has its own state, 08S01, the link
            // failure; an error the service names gives HY000.
            Post("/faults", std::string(R"({"operation":"Glue.GetTable",)") + fault.m_fault + R"(,"times":null})");
            EXPECT_EQ((std::vector<std::string>{ fault.m_state }), Columns(nullptr, "sales", "orders", "%"));
            std::string error;
            // The reset lifts the fault before the next one is set, and it takes the catalog
            // along, which is why that is posted again.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", GLUE_CATALOG);
        }
        // The pattern takes the other way to the service, the listing, whose failure has to be
        // raised just the same. The message must name the service's error, since HY000 alone says
        // little.
        Post("/faults", R"({"operation":"Glue.GetTables","kind":"error","error":"AccessDeniedException","times":null})");
        EXPECT_EQ((std::vector<std::string>{ "HY000" }), Tables(nullptr, "sales", "%", nullptr));
        EXPECT_NE(std::string::npos, Diagnostic(SQL_HANDLE_STMT, m_stmt).find("AccessDeniedException"))
            << Diagnostic(SQL_HANDLE_STMT, m_stmt);
    }

    // A catalog argument is taken with the length the application gives, in
    // both forms: a zero character inside it stays part of the name, which
    // names no table, rather than cutting it to one that exists.
    TEST_F(UnixOdbcCatalogTest, ZeroCharacterStaysInsideAnArgument)
    {
        Post("/catalog", GLUE_CATALOG);
        // The length is needed: built from the literal alone the string would end at the zero
        // character. It counts six letters, the zero and the x, 8 in all.
        const std::string table("orders\0x", 8);
        // The wide arrays have no terminator, so the driver has to go by the lengths 5, 8 and 1
        // that are passed with them; looking for a zero would run past their ends.
        const SQLWCHAR wideSchema[] = { 's', 'a', 'l', 'e', 's' };
        const SQLWCHAR wideTable[] = { 'o', 'r', 'd', 'e', 'r', 's', 0, 'x' };
        const SQLWCHAR wideColumn[] = { '%' };
        for (bool isWide : { false, true })
        {
            SCOPED_TRACE(isWide ? "SQLColumnsW" : "SQLColumns");
            std::string error;
            // Empties the journal for the second form, while the connection and what it remembers
            // stay. That is why the wide call, which comes second, needs no schema listing.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", GLUE_CATALOG);
            const SQLRETURN rc =
                isWide ? SQLColumnsW(m_stmt, nullptr, 0, const_cast<SQLWCHAR*>(wideSchema), 5,
                                     const_cast<SQLWCHAR*>(wideTable), 8, const_cast<SQLWCHAR*>(wideColumn), 1)
                       : SQLColumns(m_stmt, nullptr, 0, Text("sales"), SQL_NTS,
                                    reinterpret_cast<SQLCHAR*>(const_cast<char*>(table.data())), 8, Text("%"),
                                    SQL_NTS);
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
            EXPECT_EQ(std::vector<std::string>(), Rows());
            // The connection lists the schemas once, on its first call.
            std::vector<std::string> requests{ "Glue.GetTable DatabaseName=sales Name=" + table };
            if (!isWide)
            {
                // Holds for the narrow form, which runs first. Changing the order of the loop
                // would move this request to the wide form.
                requests.insert(requests.begin(), "Glue.GetDatabases MaxResults=1000");
            }
            EXPECT_EQ(requests, Requests());
        }
    }

    // A name reaches the services as UTF-8 and comes back in the
    // application's encoding (tests/isolated.cmake runs this once more under
    // cp1252).
    TEST_F(UnixOdbcCatalogTest, NonAsciiNamesTravelAsUtf8)
    {
        // The names are written as JSON escapes, so the request body is plain ASCII and means the
        // same under either encoding of the test run.
        Post("/catalog", R"({"catalogs":{"AwsDataCatalog":{"databases":{"caf\u00e9":{"tables":{)"
                         R"("cr\u00e8me":{"columns":[["\u00e0","int"]]}}}}}}})");
        const bool cp1252 = (1 == AppCharacterBytes());
        // The literals give the bytes the application itself sends and expects: é is the single
        // byte E9 in cp1252 and the two bytes C3 A9 in UTF-8.
        const std::string schema = cp1252 ? "caf\xe9" : "caf\xc3\xa9";
        const std::string table = cp1252 ? "cr\xe8me" : "cr\xc3\xa8me";
        const std::string column = cp1252 ? "\xe0" : "\xc3\xa0";
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|" + schema + "|" + table + "|TABLE|" }),
                  Tables(nullptr, schema.c_str(), "%", nullptr));
        EXPECT_EQ((std::vector<std::string>{ column }), Cells(Columns(nullptr, schema.c_str(), table.c_str(), "%"), 3));
        // The expected requests are the same in both runs: whatever the application's encoding,
        // the service gets UTF-8.
        EXPECT_EQ((std::vector<std::string>{ "Glue.GetDatabases MaxResults=1000",
                                             "Glue.GetTables DatabaseName=caf\xc3\xa9 MaxResults=1000",
                                             "Glue.GetTable DatabaseName=caf\xc3\xa9 Name=cr\xc3\xa8me" }),
                  Requests());
    }

    // Names on both sides of the UTF-16 surrogates and beyond U+FFFF: the
    // columns come table by table in the order of the tables, by code point.
    TEST_F(UnixOdbcCatalogTest, NonAsciiTablesComeInCodePointOrderInBothListings)
    {
        Post("/catalog", R"({"catalogs":{"AwsDataCatalog":{"databases":{"s":{"tables":{)"
                         R"("😀t":{"columns":[["a","int"]]},"ｘ":{"columns":[["b","int"]]},)"
                         R"("ŀ":{"columns":[["c","int"]]},"zeta":{"columns":[["d","int"]]}}}}}}})");
        // By code point the first characters are U+007A, U+0140, U+FF58 and U+1F600. Compared as
        // UTF-16 units the last would start with the surrogate D83D and come before FF58, so a
        // sort over UTF-16 text would swap the last two names.
        const std::vector<std::string> ordered = { "zeta", "ŀ", "ｘ", "😀t" };
        EXPECT_EQ(ordered, Cells(Tables(nullptr, "s", "%", nullptr), 2));
        EXPECT_EQ(ordered, Cells(Columns(nullptr, "s", "%", "%"), 2));
    }

    TEST_F(UnixOdbcCatalogTest, TypeInfoOfAllTypesAndOfOne)
    {
        // By DATA_TYPE (ODBC's order), the closest type first within one.
        const std::vector<std::string> all = {
            "varchar|-9|262144|'|'|max length|1|1|3|<NULL>|0|<NULL>|varchar|<NULL>|<NULL>|-9|<NULL>|<NULL>|<NULL>|0",
            "string|-9|1000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|string|<NULL>|<NULL>|-9|<NULL>|<NULL>|<NULL>|16384",
            "array|-9|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|array|<NULL>|<NULL>|-9|<NULL>|<NULL>|<NULL>|16385",
            "map|-9|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|map|<NULL>|<NULL>|-9|<NULL>|<NULL>|<NULL>|16386",
            "struct|-9|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|struct|<NULL>|<NULL>|-9|<NULL>|<NULL>|<NULL>|16387",
            "char|-8|262144|'|'|length|1|1|3|<NULL>|0|<NULL>|char|<NULL>|<NULL>|-8|<NULL>|<NULL>|<NULL>|0",
            "boolean|-7|1|<NULL>|<NULL>|<NULL>|1|0|2|<NULL>|0|<NULL>|boolean|<NULL>|<NULL>|-7|<NULL>|<NULL>|<NULL>|0",
            "tinyint|-6|3|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|tinyint|0|0|-6|<NULL>|10|<NULL>|0",
            "bigint|-5|19|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|bigint|0|0|-5|<NULL>|10|<NULL>|0",
            "varbinary|-3|131072|X'|'|<NULL>|1|0|2|<NULL>|0|<NULL>|varbinary|<NULL>|<NULL>|-3|<NULL>|<NULL>|<NULL>|0",
            "char|1|262144|'|'|length|1|1|3|<NULL>|0|<NULL>|char|<NULL>|<NULL>|1|<NULL>|<NULL>|<NULL>|0",
            "decimal|3|38|<NULL>|<NULL>|precision,scale|1|0|2|0|0|<NULL>|decimal|0|38|3|<NULL>|10|<NULL>|0",
            "integer|4|10|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|integer|0|0|4|<NULL>|10|<NULL>|0",
            "smallint|5|5|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|smallint|0|0|5|<NULL>|10|<NULL>|0",
            "float|7|24|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|float|<NULL>|<NULL>|7|<NULL>|2|<NULL>|0",
            "real|7|24|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|real|<NULL>|<NULL>|7|<NULL>|2|<NULL>|0",
            "double|8|53|<NULL>|<NULL>|<NULL>|1|0|2|0|0|<NULL>|double|<NULL>|<NULL>|8|<NULL>|2|<NULL>|0",
            "varchar|12|262144|'|'|max length|1|1|3|<NULL>|0|<NULL>|varchar|<NULL>|<NULL>|12|<NULL>|<NULL>|<NULL>|0",
            "string|12|1000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|string|<NULL>|<NULL>|12|<NULL>|<NULL>|<NULL>|16384",
            "array|12|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|array|<NULL>|<NULL>|12|<NULL>|<NULL>|<NULL>|16385",
            "map|12|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|map|<NULL>|<NULL>|12|<NULL>|<NULL>|<NULL>|16386",
            "struct|12|2000|'|'|<NULL>|1|1|3|<NULL>|0|<NULL>|struct|<NULL>|<NULL>|12|<NULL>|<NULL>|<NULL>|16387",
            "date|91|10|DATE '|'|<NULL>|1|0|2|<NULL>|0|<NULL>|date|<NULL>|<NULL>|9|1|<NULL>|<NULL>|0",
            "timestamp|93|23|TIMESTAMP '|'|<NULL>|1|0|2|<NULL>|0|<NULL>|timestamp|3|3|9|3|<NULL>|<NULL>|0" };
        EXPECT_EQ(all, TypeInfo(SQL_ALL_TYPES));
        // Rows 17 to 21 are the five narrow text types and 0 to 4 their wide counterparts. A row
        // added to the list moves these positions and those used for the dates and the ODBC 2 list
        // below.
        EXPECT_EQ(std::vector<std::string>(all.begin() + 17, all.begin() + 22), TypeInfo(SQL_VARCHAR));
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 5), TypeInfo(SQL_WVARCHAR));
        EXPECT_EQ(std::vector<std::string>{ all[22] }, TypeInfo(SQL_DATE)) << "an ODBC 3 application gets 91";
        EXPECT_EQ(std::vector<std::string>{ all[23] }, TypeInfo(SQL_TYPE_TIMESTAMP));
        EXPECT_EQ(std::vector<std::string>{ all[23] }, TypeInfo(SQL_TIMESTAMP));
        // These are codes ODBC knows and the service has no type for: the answer is an empty list
        // with success. A code that is no type at all is refused instead, as a later test checks.
        for (const SQLSMALLINT none : { SQL_NUMERIC, SQL_LONGVARCHAR, SQL_LONGVARBINARY })
        {
            EXPECT_EQ(std::vector<std::string>(), TypeInfo(none)) << none;
        }
        // A closed cursor reads the same rows again from the first.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetTypeInfo(m_stmt, SQL_ALL_TYPES)));
        // Two rows are fetched and the rest left, so the list that follows shows that the position
        // of the closed cursor does not carry over.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLFetch(m_stmt)));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLCloseCursor(m_stmt)));
        EXPECT_EQ(all, TypeInfo(SQL_ALL_TYPES));
        EXPECT_TRUE(Requests().empty()) << "type information asks no service";

        // An ODBC 2 application meets the dates and time stamps under its
        // own codes only, by DATA_TYPE among the others, and asking for 91
        // gets the row of 9.
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=Glue;", SQL_OV_ODBC2));
        // The first 17 rows have a DATA_TYPE up to 8. The dates follow as 9 and 11, and the five
        // rows of type 12 move behind them, so that the list stays sorted by DATA_TYPE.
        std::vector<std::string> odbc2(all.begin(), all.begin() + 17);
        // Position 7 is just behind "date|91" and position 12 just behind "timestamp|93", so the
        // code is replaced and the rest of the row taken over unchanged.
        odbc2.push_back("date|9" + all[22].substr(7));
        odbc2.push_back("timestamp|11" + all[23].substr(12));
        odbc2.insert(odbc2.end(), all.begin() + 17, all.begin() + 22);
        EXPECT_EQ(odbc2, TypeInfo(SQL_ALL_TYPES));
        EXPECT_EQ(std::vector<std::string>{ odbc2[17] }, TypeInfo(SQL_TYPE_DATE));
        EXPECT_EQ(std::vector<std::string>{ odbc2[18] }, TypeInfo(SQL_TIMESTAMP));
    }

    // A table designed from the type information as LibreOffice Base's
    // designer writes it (the type's name, with "(size)" or "(size,digits)"
    // where CREATE_PARAMS names one or two parameters) is one the service
    // takes, and it keeps its values: a decimal(10,2) holds 12.34, where a
    // decimal without CREATE_PARAMS was created bare, decimal(38,0), and
    // 12.34 read 12; a string of length 20 is a string, where string(20) was
    // refused.
    TEST_F(UnixOdbcCatalogTest, ATableDesignedFromTheTypeInformationKeepsItsValues)
    {
        const std::vector<std::string> rows = TypeInfo(SQL_ALL_TYPES);
        const std::vector<std::string> names = Cells(rows, 0);
        const std::vector<std::string> params = Cells(rows, 5);
        // The first row of a name: the type a designer offers under it.
        std::map<std::string, std::string> paramsOf;
        for (std::size_t i = 0; i < rows.size(); ++i)
        {
            // emplace keeps the entry that is there, so the first row of a name wins: varchar
            // occurs under -9 and under 12, and the one under -9 counts.
            paramsOf.emplace(names[i], params[i]);
        }
        const struct
        {
            const char* m_name;
            const char* m_type;
            int m_size;
            int m_digits;
        } fields[] = { { "i", "integer", 10, 0 }, { "v", "varchar", 50, 0 },  { "d", "decimal", 10, 2 },
                       { "dt", "date", 10, 0 },   { "ts", "timestamp", 23, 3 }, { "b", "boolean", 1, 0 },
                       { "x", "double", 53, 0 },  { "s", "string", 20, 0 } };
        std::string create = "CREATE TABLE designed (";
        for (const auto& field : fields)
        {
            ASSERT_EQ(1U, paramsOf.count(field.m_type)) << field.m_type;
            const std::string& param = paramsOf[field.m_type];
            // The opening bracket is the last character just once, before the first field, and
            // tells that no comma is due. After "v varchar(50)" the last character is a closing
            // bracket.
            create += std::string((create.back() == '(') ? "" : ", ") + field.m_name + " " + field.m_type;
            // CREATE_PARAMS decides the form: NULL gives the bare name, "max length" one number as
            // in varchar(50), and "precision,scale" two as in decimal(10,2). The size of the
            // string field, 20, is thus never written.
            if ("<NULL>" != param)
            {
                create += "(" + std::to_string(field.m_size) +
                          ((std::string::npos == param.find(',')) ? "" : "," + std::to_string(field.m_digits)) + ")";
            }
        }
        create += ")";
        EXPECT_EQ("CREATE TABLE designed (i integer, v varchar(50), d decimal(10,2), dt date, ts timestamp, "
                  "b boolean, x double, s string)",
                  create);
        // The table has to exist before the INSERT runs, and the statement is closed between the
        // two, as it serves both.
        for (const std::string& statement :
             { create, std::string("INSERT INTO designed VALUES (1, 'fifty', 12.34, DATE '2024-02-29', "
                                   "TIMESTAMP '2024-02-29 10:00:00.123', true, 0.5, 'twenty characters at most')") })
        {
            const SQLRETURN rc = ExecDirect(statement);
            ASSERT_TRUE(SQL_SUCCEEDED(rc)) << statement << ": " << Diagnostic(SQL_HANDLE_STMT, m_stmt);
            SQLFreeStmt(m_stmt, SQL_CLOSE);
        }
        ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT d, s FROM designed"))) << Diagnostic(SQL_HANDLE_STMT, m_stmt);
        // The decimal keeps both digits after the point, and the text, longer than the field's
        // size of 20, comes back uncut.
        EXPECT_EQ(std::vector<std::string>{ "12.34|twenty characters at most" }, Rows());
    }

    // A code that is no type is refused, not answered with an empty list
    // that reads as "not supported"; the statement then lists types again.
    TEST_F(UnixOdbcCatalogTest, TypeInfoOfACodeThatIsNoTypeIsRefused)
    {
        for (const SQLSMALLINT code : { SQLSMALLINT(12345), SQLSMALLINT(-12), SQLSMALLINT(100) })
        {
            SCOPED_TRACE(code);
            EXPECT_EQ(SQL_ERROR, SQLGetTypeInfo(m_stmt, code));
            const std::string diagnostic = Diagnostic(SQL_HANDLE_STMT, m_stmt);
            // The position 0 asks that the text start with the state and the driver's own prefix;
            // the refusal therefore comes from this driver and not from the driver manager.
            EXPECT_EQ(0U, diagnostic.find("HY004: [Vireo][ODBC] ")) << diagnostic;
            EXPECT_NE(std::string::npos, diagnostic.find(std::to_string(code) + " is neither")) << diagnostic;
        }
        EXPECT_EQ(1U, TypeInfo(SQL_INTEGER).size());
        EXPECT_TRUE(Requests().empty()) << "the refusal asks no service";
    }

    TEST_F(UnixOdbcQueryCatalogTest, StatementsQuoteNamesAndPatterns)
    {
        // Both names contain the character that would end their own quotation: a backtick in the
        // schema and an apostrophe in the table. In the statements checked below each is doubled,
        // `a``b` and 'it''s', while the rows give the names as they are.
        Post("/catalog",
             R"({"catalogs":{"AwsDataCatalog":{"databases":{"a`b":{"tables":{"it's":{"columns":[["c","int","n"]]}}}}}}})");
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|a`b|it's|TABLE|" }), Tables(nullptr, "a`b", "it's", nullptr));
        // The pattern "%" lists the whole schema with no name in the statement. That listing is
        // also where the DESCRIBE of the next call gets the stored name from, so the SQLColumns
        // below adds one request.
        EXPECT_EQ((std::vector<std::string>{ "it's" }), Cells(Tables(nullptr, "a`b", "%", nullptr), 2));
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog|a`b|it's|c|4|integer|10|4|0|10|1|n|<NULL>|4|<NULL>|<NULL>|1|YES|0" }),
                  Columns(nullptr, "a`b", "it's", "%"));
        // By name.
        EXPECT_EQ((std::vector<std::string>{ "<NULL>|a`b|<NULL>|<NULL>|<NULL>", "<NULL>|default|<NULL>|<NULL>|<NULL>" }),
                  Tables("", SQL_ALL_SCHEMAS, "", nullptr));
        // The named schema is listed once, for its name as stored; DESCRIBE
        // takes the table's stored name from the schema's listing. The list
        // of schemas is asked for whenever the application asks for it.
        EXPECT_EQ((std::vector<std::string>{ "Start: SHOW SCHEMAS", "Start: SHOW TABLES IN `a``b` 'it''s'",
                                             "Start: SHOW TABLES IN `a``b`", "Start: DESCRIBE `a``b`.`it's`",
                                             "Start: SHOW SCHEMAS" }),
                  Requests());
    }

    // DESCRIBE over two pages: tab-separated lines (a comment with a tab, a
    // malformed line, the terminator, then partition information) and one
    // cell per field.
    TEST_F(UnixOdbcQueryCatalogTest, DescribeInBothModes)
    {
        for (const VozoroTestHelpers::DescribeMode& mode : VozoroTestHelpers::DescribeModes())
        {
            SCOPED_TRACE(mode.m_name);
            std::string error;
            // Takes back the script of the mode before; the catalog goes with it and is posted
            // again. The connection stays the same for all modes.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", VozoroTestHelpers::DESCRIBED_CATALOG);
            Post("/script", VozoroTestHelpers::DescribeScript(mode));
            const std::vector<std::string> rows = Columns(nullptr, "s", "t", "%");
            // A mode that expects a failure has the SQLSTATE as its one expected row, the form
            // Columns gives a failure. Such a mode has no cells to pick, so it is compared as it
            // is and the loop goes on.
            if ((1 == rows.size()) && ("HY000" == rows[0]))
            {
                EXPECT_EQ(mode.m_columns, rows);
                // The cells found and the cells needed.
                const char* const message = (std::string("cell, a short row") == mode.m_name)
                                                ? "A result row has 2 cells where the result has 3 columns."
                                                : "A result row has 0 cells where the result has 1 columns.";
                EXPECT_NE(std::string::npos, Diagnostic(SQL_HANDLE_STMT, m_stmt).find(message))
                    << Diagnostic(SQL_HANDLE_STMT, m_stmt);
                continue;
            }
            std::vector<std::string> picked;
            for (const std::string& row : rows)
            {
                const std::vector<std::string> one{ row };
                // COLUMN_NAME, TYPE_NAME, REMARKS and ORDINAL_POSITION. The remarks show how a
                // comment with a tab inside was read, and the positions that a line skipped leaves
                // no gap or shift unnoticed.
                picked.push_back(Cells(one, 3)[0] + "|" + Cells(one, 5)[0] + "|" + Cells(one, 11)[0] + "|" +
                                 Cells(one, 16)[0]);
            }
            EXPECT_EQ(mode.m_columns, picked);
        }
    }

    // Catalogs A (a1, a2) and B (b1), ListDataCatalogs over two pages.
    TEST_F(UnixOdbcProxyCatalogTest, RequestsFollowTheFilters)
    {
        // Two entries a page split the three catalogs A, AwsDataCatalog and B, and also the three
        // tables of a1, over two requests.
        Post("/faults", R"({"knobs":{"metadataPageSize":2}})");
        std::size_t before = Requests().size();
        const char* const catalogsPage1 = "Vozoro.ListDataCatalogs";
        const char* const catalogsPage2 = "Vozoro.ListDataCatalogs NextToken=<token>";

        EXPECT_EQ((std::vector<std::string>{ "A|a1|t1|TABLE|", "A|a1|t2|TABLE|", "A|a1|x1|TABLE|" }),
                  Tables("%", "%", "%", nullptr));
        EXPECT_EQ(VozoroTestHelpers::ProxyAllTablesRequests(), RequestsSince(before));

        // A literal table name: one lookup, no listing (the catalog and
        // schema as stored come from the listings above).
        before = Requests().size();
        // The names have no search characters, so the table is looked up. This holds because the
        // listing above left A and a1 in the connection's memory; as the first call it would need
        // more requests.
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t2|TABLE|" }), Tables("A", "a1", "t2", nullptr));
        EXPECT_EQ((std::vector<std::string>{ "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t2" }),
                  RequestsSince(before));

        // A pattern lists, then asks for the columns of matching tables only.
        before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "A|a1|t1|c", "A|a1|t2|c" }),
                  [this] {
                      std::vector<std::string> rows = Columns("A", "a1", "t%", "%");
                      for (std::string& row : rows)
                      {
                          // The four nested searches find the fourth bar, and the row is cut
                          // there, leaving catalog, schema, table and column: the same cut Leading
                          // makes for a count of 4.
                          row = row.substr(0, row.find('|', row.find('|', row.find('|', row.find('|') + 1) + 1) + 1));
                      }
                      return rows;
                  }());
        // The listing is followed to its second page before the lookups start. x1 does not match
        // "t%", so no request asks for its columns.
        EXPECT_EQ((std::vector<std::string>{ "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1",
                                             "Vozoro.ListTableMetadata CatalogName=A DatabaseName=a1 NextToken=<token>",
                                             "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t1",
                                             "Vozoro.GetTableMetadata CatalogName=A DatabaseName=a1 TableName=t2" }),
                  RequestsSince(before));

        // Catalogs failing the filter cost no schema listing.
        before = Requests().size();
        // A catalog pattern cannot be answered from remembered names, so both pages of catalogs
        // are asked for again. A and AwsDataCatalog do not match and cost no further request.
        EXPECT_EQ(std::vector<std::string>(), Tables("B%", "%", "%", nullptr));
        EXPECT_EQ((std::vector<std::string>{ catalogsPage1, catalogsPage2, "Vozoro.ListDatabases CatalogName=B",
                                             "Vozoro.ListTableMetadata CatalogName=B DatabaseName=b1" }),
                  RequestsSince(before));

        // The catalog list follows the pages too, and comes by name.
        EXPECT_EQ((std::vector<std::string>{ "A", "AwsDataCatalog", "B" }),
                  Cells(Tables(SQL_ALL_CATALOGS, "", "", nullptr), 0));
    }

    TEST_F(UnixOdbcProxyCatalogTest, MissingTableIsEmptyAndOtherFailuresAreErrors)
    {
        EXPECT_EQ(std::vector<std::string>(), Columns("A", "a1", "missing", "%"));
        const struct
        {
            const char* m_fault;
            const char* m_state;
        } faults[] = { { R"("kind":"error","error":"AccessDeniedException")", "HY000" },
                       { R"("kind":"error","error":"ThrottlingException")", "HY000" },
                       // No answer on an open connection: the link failed.
                       { R"("kind":"reset")", "08S01" } };
        for (const auto& fault : faults)
        {
            SCOPED_TRACE(fault.m_fault);
            // "times" null keeps the fault in force for retries as well. The same three faults
            // give the same states as on the Glue road, so an application need not know which road
            // is in use.
            Post("/faults",
                 std::string(R"({"operation":"Vozoro.GetTableMetadata",)") + fault.m_fault + R"(,"times":null})");
            EXPECT_EQ((std::vector<std::string>{ fault.m_state }), Columns("A", "a1", "t1", "%"));
            std::string error;
            // Clears the fault and the catalogs together; without posting the catalogs again the
            // next lookup would find no table, which is an empty result and not the failure under
            // test.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", PROXY_CATALOGS);
        }
    }

    TEST_F(UnixOdbcCatalogTest, SingleCatalogAndSchemaAskNoService)
    {
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=ProxyAPI;UseSingleCatalogAndSchema=1;Catalog=AwsDataCatalog;"
                                "Schema=Sch;"));
        // Taken after the connect, so that requests the connect itself makes are not counted
        // against the two lists.
        const std::size_t before = Requests().size();
        EXPECT_EQ((std::vector<std::string>{ "AwsDataCatalog" }), Cells(Tables(SQL_ALL_CATALOGS, "", "", nullptr), 0));
        EXPECT_EQ((std::vector<std::string>{ "Sch" }), Cells(Tables("", SQL_ALL_SCHEMAS, "", nullptr), 1));
        EXPECT_EQ(std::vector<std::string>(), RequestsSince(before));
    }

    // The connect's metadata decision, as the application sees it: the
    // connect's outcome, the requests it made and the road a later SQLTables
    // takes (Glue asks GetTables, Query runs SHOW TABLES).
    TEST_F(UnixOdbcCatalogTest, DetectionDecidesTheRoad)
    {
        // The two catalogs hold the same schemas in a different order. The emulator lists them as
        // posted, which lets the cases below tell a comparison of ordered lists from one of sets.
        const std::string inOrder = R"({"catalogs":{"AwsDataCatalog":{"databases":{"emea":{},"sales":{}}}}})";
        const std::string outOfOrder = R"({"catalogs":{"AwsDataCatalog":{"databases":{"sales":{},"emea":{}}}}})";
        const std::string denied =
            R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"AccessDeniedException","times":null})";
        const char* const status = "Glue.GetCatalogImportStatus";
        const char* const glueListing = "Glue.GetDatabases MaxResults=1000";
        const char* const showSchemas = "Start: SHOW SCHEMAS";
        // SQLTables lists the schemas, then the tables, on the road taken.
        const char* const glueRoad = "Glue.GetTables DatabaseName=sales MaxResults=1000";
        const char* const queryRoad = "Start: SHOW TABLES IN `sales`";
        const struct
        {
            const char* m_name;
            std::string m_catalog;
            std::vector<std::string> m_faults;
            const char* m_keys;
            // The SQLSTATE the connect should end with, empty for success.
            std::string m_connect;
            // Requests of the connect and of the SQLTables after it in one list, since the road
            // shows itself in the last entries. For "denied, equal lists" the connect makes the
            // first three and SQLTables the last two.
            std::vector<std::string> m_requests;
        } cases[] = {
            { "import completed", inOrder, { R"({"knobs":{"importCompleted":true}})" }, "", "",
              { status, glueListing, glueRoad } },
            { "import not completed", inOrder, { R"({"knobs":{"importCompleted":false}})" }, "", "",
              { status, showSchemas, queryRoad } },
            { "service unavailable, retried twice, then the query test", inOrder,
              { R"({"operation":"Glue.GetCatalogImportStatus","kind":"error","error":"ServiceUnavailableException","status":503,"times":null})" },
              "ConnectionTest=1;", "", { status, status, status, "Start: Select 1", showSchemas, queryRoad } },
            { "dropped connection, test off", inOrder,
              { R"({"operation":"Glue.GetCatalogImportStatus","kind":"reset","times":null})" }, "", "",
              { status, status, status, showSchemas, queryRoad } },
            { "denied, equal lists", inOrder, { denied }, "", "",
              { status, glueListing, showSchemas, glueListing, glueRoad } },
            { "denied, another order", outOfOrder, { denied }, "", "",
              { status, glueListing, showSchemas, showSchemas, queryRoad } },
            { "denied, one name in another case", inOrder, { denied, R"({"knobs":{"glueRenames":{"emea":"Emea"}}})" },
              "", "", { status, glueListing, showSchemas, showSchemas, queryRoad } },
            { "denied, the Glue listing fails", inOrder,
              { denied,
                R"({"operation":"Glue.GetDatabases","kind":"error","error":"AccessDeniedException","times":null})" },
              "", "", { status, glueListing, showSchemas, showSchemas, queryRoad } },
            { "denied, SHOW SCHEMAS fails", inOrder,
              { denied,
                R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException","times":null})" },
              "", "HY000", { status, glueListing, showSchemas } },
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.m_name);
            std::string error;
            // Each case needs a journal and faults of its own. The faults are posted before
            // Reconnect because the road is chosen while connecting.
            ASSERT_TRUE(Emulator().Reset(error)) << error;
            Post("/catalog", c.m_catalog);
            for (const std::string& fault : c.m_faults)
            {
                Post("/faults", fault);
            }
            // A limit of 2 retries after the first try explains the three status requests in the
            // cases where the service is unavailable or drops the connection. A denied status is
            // not retried: it appears once, and the lists of schemas are compared instead.
            const std::string state =
                Reconnect(std::string("MetadataRetrievalMethod=Auto;GlueDetectionMaxRetry=2;GlueDetectionScaleFactor=1;") +
                          c.m_keys);
            EXPECT_EQ(c.m_connect, state) << Diagnostic(SQL_HANDLE_DBC, m_dbc);
            // A failed connect leaves m_stmt null, so there is no statement to list tables with;
            // the requests compared are then the connect's alone.
            if (state.empty())
            {
                // The rows are not looked at. The call is made for its requests, which end in
                // GetTables on one road and SHOW TABLES on the other.
                Tables(nullptr, "sales", "%", nullptr);
            }
            EXPECT_EQ(c.m_requests, Requests());
        }
    }

    // What the connect sets that SQLGetInfo reads: the current catalog from
    // "Catalog", the binary literal length from "BinaryColumnLength".
    TEST_F(UnixOdbcCatalogTest, GetInfoFollowsTheConnectSettings)
    {
        char name[64] = {};
        SQLSMALLINT length = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_DATABASE_NAME, name, sizeof(name), &length)));
        EXPECT_STREQ("AwsDataCatalog", name);
        SQLUINTEGER binary = 0;
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_MAX_BINARY_LITERAL_LEN, &binary, sizeof(binary), nullptr)));
        // The number is the BinaryColumnLength that Keys() puts into the connection string;
        // changing it there means changing it here.
        EXPECT_EQ(3000U, binary);

        Post("/catalog", GLUE_CATALOG);
        ASSERT_EQ("", Reconnect("MetadataRetrievalMethod=Glue;Catalog=MyCatalog;"));
        ASSERT_TRUE(SQL_SUCCEEDED(SQLGetInfo(m_dbc, SQL_DATABASE_NAME, name, sizeof(name), &length)));
        EXPECT_STREQ("MyCatalog", name);
        SQLINTEGER attributeLength = 0;
        // The current catalog can be read in two ways, as information and as a connection
        // attribute, and both have to give the name from the connection string.
        ASSERT_TRUE(SQL_SUCCEEDED(
            SQLGetConnectAttr(m_dbc, SQL_ATTR_CURRENT_CATALOG, name, sizeof(name), &attributeLength)));
        EXPECT_STREQ("MyCatalog", name);
        // A null catalog filters on the current catalog, and every Glue record
        // says AwsDataCatalog.
        EXPECT_EQ(std::vector<std::string>(), Tables(nullptr, "sales", "%", nullptr));
        // The same tables are found once the catalog is named, so the empty list above is the work
        // of the filter and not of an empty service.
        EXPECT_EQ(2U, Tables("AwsDataCatalog", "sales", "%", nullptr).size());
    }

    TEST_F(UnixOdbcCatalogTest, EveryColumnIsDescribedAlikeInTheCatalogTheTypeListAndResults)
    {
        ExpectEveryColumnDescribedAlike();
    }

    TEST_F(UnixOdbcQueryCatalogTest, EveryColumnIsDescribedAlikeInTheCatalogTheTypeListAndResults)
    {
        ExpectEveryColumnDescribedAlike();
    }

    TEST_F(UnixOdbcProxyCatalogTest, EveryColumnIsDescribedAlikeInTheCatalogTheTypeListAndResults)
    {
        ExpectEveryColumnDescribedAlike();
    }

    TEST_F(UnixOdbcCatalogTest, EveryColumnHasOneByteLengthInTheCatalogAndResults)
    {
        ExpectOneByteLengthPerColumn();
    }

    TEST_F(UnixOdbcQueryCatalogTest, EveryColumnHasOneByteLengthInTheCatalogAndResults)
    {
        ExpectOneByteLengthPerColumn();
    }

    TEST_F(UnixOdbcProxyCatalogTest, EveryColumnHasOneByteLengthInTheCatalogAndResults)
    {
        ExpectOneByteLengthPerColumn();
    }

    TEST_F(UnixOdbcCatalogTest, AnRDataFrameComesBackInItsOwnTypes)
    {
        ExpectAnRDataFrameBackInItsOwnTypes();
    }

    TEST_F(UnixOdbcQueryCatalogTest, AnRDataFrameComesBackInItsOwnTypes)
    {
        ExpectAnRDataFrameBackInItsOwnTypes();
    }

    TEST_F(UnixOdbcCatalogTest, CatalogResultsAreDescribedWithOdbc3Types)
    {
        ExpectCatalogResultsInOdbc3Types();
    }

    TEST_F(UnixOdbcQueryCatalogTest, CatalogResultsAreDescribedWithOdbc3Types)
    {
        ExpectCatalogResultsInOdbc3Types();
    }

    TEST_F(UnixOdbcProxyCatalogTest, CatalogResultsAreDescribedWithOdbc3Types)
    {
        // The null catalog in these calls means the fixture's current catalog A, which need not
        // have the table asked for; that does no harm, as the check reads descriptions and no
        // rows.
        ExpectCatalogResultsInOdbc3Types();
    }

    // A literal of each type of the list, its prefix, a value and its
    // suffix, is one the service takes, and reads back as the value.
    TEST_F(UnixOdbcCatalogTest, EveryTypeOfTheListBuildsALiteralTheServiceTakes)
    {
        // For each DATA_TYPE, the value as written between prefix and suffix and the text it reads
        // back as. They differ where the text form does: true comes back as 1, and the bytes
        // written deadbeef come back in capital hexadecimal digits.
        const std::map<std::string, std::pair<std::string, std::string>> values = {
            { "-7", { "true", "1" } },
            { "-6", { "7", "7" } },
            { "5", { "7", "7" } },
            { "4", { "7", "7" } },
            { "-5", { "7", "7" } },
            { "7", { "1.5", "1.5" } },
            { "8", { "1.5", "1.5" } },
            { "3", { "12.25", "12.25" } },
            { "91", { "2024-02-29", "2024-02-29" } },
            { "93", { "2024-02-29 23:59:59.999", "2024-02-29 23:59:59.999" } },
            { "-3", { "deadbeef", "DEADBEEF" } },
            { "1", { "abc", "abc" } },
            { "-8", { "abc", "abc" } },
            { "12", { "abc", "abc" } },
            { "-9", { "abc", "abc" } },
        };
        const std::vector<std::string> types = TypeInfo(SQL_ALL_TYPES);
        // An empty list would make the loop below pass without building one literal.
        ASSERT_FALSE(types.empty());
        for (const std::string& row : types)
        {
            const std::string dataType = Cells({ row }, 1)[0];
            const std::string prefix = Cells({ row }, 3)[0];
            const std::string suffix = Cells({ row }, 4)[0];
            const auto value = values.find(dataType);
            // A type added to the list without a value here ends the test, so that it cannot go
            // unchecked.
            ASSERT_NE(values.end(), value) << row;
            // NULL as prefix or suffix means that nothing is put around the value. The date row
            // gives DATE '2024-02-29', the varbinary row X'deadbeef', and an integer stays a bare
            // 7.
            const std::string literal = (("<NULL>" == prefix) ? "" : prefix) + value->second.first +
                                        (("<NULL>" == suffix) ? "" : suffix);
            SCOPED_TRACE(Cells({ row }, 0)[0] + " " + dataType + ": " + literal);
            ASSERT_TRUE(SQL_SUCCEEDED(ExecDirect("SELECT " + literal + " AS v"))) << StatementDiagnostic();
            EXPECT_EQ((std::vector<std::string>{ value->second.second }), Rows());
        }
    }
}
