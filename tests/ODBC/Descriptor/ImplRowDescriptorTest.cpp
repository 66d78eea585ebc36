// The implementation row descriptor over a scripted column list: states,
// record numbers, every kind of field, limits and refusals.

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/ImplRowDescriptor.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IConnection.h"
#include "Support/ErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::ODBC;
using Vireo::Support::SqlTypeMetadata;
using Vireo::Support::vireo_wstring;

namespace
{
    // A column whose every answer is a member.
    class FakeColumn : public Vireo::RUR::IColumn
    {
    public:
        // The column takes ownership: the raw pointer goes straight into a unique_ptr, so the
        // caller hands over a heap object and must not delete it.
        explicit FakeColumn(SqlTypeMetadata* in_metadata) :
            m_metadata(in_metadata)
        {
        }

        Vireo::RUR::RURSearchable GetSearchable() const override { return m_searchable; }
        void GetLabel(vireo_wstring& out_label) const override { out_label = m_name; }
        void GetName(vireo_wstring& out_name) const override { out_name = m_name; }
        void GetTableName(vireo_wstring& out_tableName) const override
        {
            out_tableName = vireo_wstring(L"t");
        }
        void GetCatalogName(vireo_wstring& out_name) const override { out_name = vireo_wstring(L"c"); }
        void GetSchemaName(vireo_wstring& out_name) const override { out_name = vireo_wstring(L"s"); }
        SqlTypeMetadata* GetMetadata() const override { return m_metadata.get(); }
        Vireo::RUR::RURColumnMetadata* GetColumnMetadata() const override { return nullptr; }
        Vireo::RUR::RURUpdatable GetUpdatable() const override { return m_updatable; }
        void LogColumn(Vireo::Support::ILogger*) const override {}
        bool IsAutoUnique() const override { return false; }
        bool IsCaseSensitive() const override { return true; }
        Vireo::RUR::RURNullable IsNullable() const override { return m_nullable; }
        bool IsUnnamed() const override { return m_unnamed; }
        bool IsSortable() const override { return true; }
        Vireo::RUR::RURCollatingCoercibility GetCollatingCoercibility() const override
        {
            return Vireo::RUR::RUR_COERCIBILITY_DEFAULT;
        }
        Vireo::Support::SharedPtr<Vireo::RUR::ICollation> GetCollation() const override
        {
            return Vireo::Support::SharedPtr<Vireo::RUR::ICollation>();
        }

        std::unique_ptr<SqlTypeMetadata> m_metadata;
        // Tests count on this default: six characters, so 12 bytes in UTF-16 and too long for a
        // buffer of four units.
        vireo_wstring m_name = vireo_wstring(L"amount");
        bool m_unnamed = false;
        Vireo::RUR::RURSearchable m_searchable = Vireo::RUR::RUR_PRED_SEARCHABLE;
        Vireo::RUR::RURUpdatable m_updatable = Vireo::RUR::RUR_READ_ONLY;
        Vireo::RUR::RURNullable m_nullable = Vireo::RUR::RUR_NULLABLE;
    };

    // Holds the columns by unique_ptr, so the FakeColumn references handed out by AddColumn stay
    // valid while the vector grows and moves its elements.
    class FakeColumns : public Vireo::RUR::IColumns
    {
    public:
        Vireo::RUR::IColumn* GetColumn(vireo_uint16 in_column) const override
        {
            // The index is zero-based, one less than the descriptor's record number: record 3 is
            // element 2. An index past the end throws std::out_of_range from at().
            return m_columns.at(in_column).get();
        }
        vireo_uint16 GetColumnCount() const override { return static_cast<vireo_uint16>(m_columns.size()); }
        void LogColumns(Vireo::Support::ILogger*) const override {}

        std::vector<std::unique_ptr<FakeColumn>> m_columns;
    };

    class ImplRowDescriptorTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            DescriptorTest::SetUp();
            m_ird.reset(new ImplRowDescriptor(&m_messages, nullptr, *m_statement));
        }

        void TearDown() override
        {
            // The descriptor was built on the statement and the message double, so it goes before
            // the base class tears down.
            m_ird.reset();
            DescriptorTest::TearDown();
        }

        // Appends a column of the given SQL type and returns it for further scripting. The
        // metadata comes from the connection's factory, and the new FakeColumn becomes its owner.
        // The tests here add their columns before PopulateRecords, which is when the descriptor is
        // handed the list.
        FakeColumn& AddColumn(vireo_int16 in_sqlType)
        {
            m_columns.m_columns.emplace_back(
                new FakeColumn(m_rurConnection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
                    in_sqlType, false, Vireo::Support::ZUZ_BUFFER_OWNED)));
            return *m_columns.m_columns.back();
        }

        // Passes the size of T as the buffer length, so T has to be the type ODBC assigns to the
        // field: SQLSMALLINT for a type, SQLLEN for an octet length. The caller's variable keeps
        // its old value when nothing is written.
        template <typename T>
        SQLRETURN Read(SQLSMALLINT in_rec, SQLSMALLINT in_field, T& out_value,
                       SQLINTEGER* out_length = nullptr)
        {
            return m_ird->SQLGetDescFieldW(in_rec, in_field, &out_value, sizeof(T), out_length);
        }

        std::string State()
        {
            return DescriptorTestFixture::FirstDiagnostic(m_ird->GetDiagManager()).m_sqlState;
        }

        std::string Message()
        {
            return DescriptorTestFixture::FirstDiagnostic(m_ird->GetDiagManager()).m_message;
        }

        FakeColumns m_columns;
        std::unique_ptr<ImplRowDescriptor> m_ird;
    };
}

// Walks the descriptor through its states: never populated (HY007), populated without columns
// (SQL_NO_DATA), populated with one column (count 1), and after Reset back to HY007.
TEST_F(ImplRowDescriptorTest, BeforeAnyResultOnlyTheAllocationTypeAnswers)
{
    SQLSMALLINT count = -1;
    EXPECT_EQ(SQL_ERROR, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ("HY007", State());
    EXPECT_NE(std::string::npos, Message().find("StmtNotPrep"));
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_ERROR, Read(1, SQL_DESC_TYPE, type));
    EXPECT_EQ("HY007", State());
    SQLSMALLINT allocType = 0;
    EXPECT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_ALLOC_TYPE, allocType));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, allocType);

    // A result without columns: ODBC's SQL_NO_DATA, nothing written.
    m_ird->PopulateRecords(nullptr);
    EXPECT_EQ(SQL_NO_DATA, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ(-1, count);
    // A count of zero also shows that the HY007 errors posted by the earlier calls are gone by
    // now.
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_ird->GetDiagManager()));

    AddColumn(SQL_INTEGER);
    m_ird->PopulateRecords(&m_columns);
    EXPECT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ(1, count);
    m_ird->Reset();
    EXPECT_EQ(SQL_ERROR, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ("HY007", State());
}

// Three columns make 3 the last record. Number 4 ends the enumeration with SQL_NO_DATA and no
// diagnostic, whereas 0, the bookmark record, is an error.
TEST_F(ImplRowDescriptorTest, RecordNumbers)
{
    AddColumn(SQL_INTEGER);
    AddColumn(SQL_INTEGER);
    AddColumn(SQL_INTEGER);
    m_ird->PopulateRecords(&m_columns);
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_SUCCESS, Read(3, SQL_DESC_TYPE, type));
    EXPECT_EQ(SQL_NO_DATA, Read(4, SQL_DESC_TYPE, type));
    SQLSMALLINT nullable = 0;
    EXPECT_EQ(SQL_NO_DATA, m_ird->SQLGetDescRecW(4, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr,
                                                 nullptr, &nullable));
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_ird->GetDiagManager()));

    EXPECT_EQ(SQL_ERROR, Read(0, SQL_DESC_TYPE, type));
    EXPECT_EQ("07009", State());
    EXPECT_NE(std::string::npos, Message().find("BookmarkColumnNotSupported"));
    // With bookmarks on, the field read is a general error; the record read
    // does not ask.
    m_statement->m_usesBookmarks = true;
    EXPECT_EQ(SQL_ERROR, Read(0, SQL_DESC_TYPE, type));
    EXPECT_EQ("HY000", State());
    EXPECT_NE(std::string::npos, Message().find("BookmarkColumnNotSupported"));
    EXPECT_EQ(SQL_ERROR, m_ird->SQLGetDescRecW(0, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr,
                                               nullptr, nullptr));
    EXPECT_EQ("07009", State());

    // A header field of another kind is no field of the IRD.
    SQLINTEGER bindType = 0;
    EXPECT_EQ(SQL_ERROR, Read(1, SQL_DESC_BIND_TYPE, bindType));
    EXPECT_EQ("HY091", State());
    EXPECT_EQ(SQL_ERROR, Read(1, 9999, bindType));
    EXPECT_EQ("HY091", State());
}

// Reads fields through raw bytes to check the value, the reported length and the extent of the
// write together, then changes the statement and the column without repopulating to show that the
// answers are not cached.
TEST_F(ImplRowDescriptorTest, FieldsComeFromTheColumnAtCallTime)
{
    FakeColumn& timestamp = AddColumn(SQL_TYPE_TIMESTAMP);
    // A timestamp's fractional digits are kept as precision in the metadata, yet ODBC reports them
    // as scale, so this 3 is expected from SQL_DESC_SCALE and SQL_COLUMN_SCALE.
    timestamp.m_metadata->SetPrecision(3);
    FakeColumn& unknownLength = AddColumn(SQL_VARCHAR);
    unknownLength.m_metadata->SetHasKnownLength(false);
    FakeColumn& unnamed = AddColumn(SQL_INTEGER);
    unnamed.m_unnamed = true;
    m_ird->PopulateRecords(&m_columns);

    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_rec;
        SQLSMALLINT m_field;
        long long m_expected;
        // Serves twice: it is the length the call must report, and it selects the integer type
        // used to decode the buffer.
        SQLINTEGER m_width;
    };
    // With an unknown length, the signed fields answer SQL_NO_TOTAL, which is -4. SQL_DESC_LENGTH
    // is an unsigned SQLULEN that cannot hold it and answers 0 instead. The SQLLEN widths use
    // sizeof because they are 8 bytes on 64-bit targets and 4 on 32-bit ones.
    const Row rows[] = {
        { "timestamp scale", 1, SQL_DESC_SCALE, 3, 2 },
        { "timestamp ODBC 2 scale", 1, SQL_COLUMN_SCALE, 3, 2 },
        { "timestamp concise type", 1, SQL_DESC_CONCISE_TYPE, SQL_TYPE_TIMESTAMP, 2 },
        { "timestamp verbose type", 1, SQL_DESC_TYPE, SQL_DATETIME, 2 },
        { "timestamp subcode", 1, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_TIMESTAMP, 2 },
        { "unknown length", 2, SQL_DESC_LENGTH, 0, static_cast<SQLINTEGER>(sizeof(SQLULEN)) },
        { "unknown octet length", 2, SQL_DESC_OCTET_LENGTH, SQL_NO_TOTAL,
          static_cast<SQLINTEGER>(sizeof(SQLLEN)) },
        { "unknown ODBC 2 length", 2, SQL_COLUMN_LENGTH, SQL_NO_TOTAL,
          static_cast<SQLINTEGER>(sizeof(SQLLEN)) },
        { "unknown precision", 2, SQL_COLUMN_PRECISION, SQL_NO_TOTAL, 4 },
        { "unknown display size", 2, SQL_DESC_DISPLAY_SIZE, SQL_NO_TOTAL,
          static_cast<SQLINTEGER>(sizeof(SQLLEN)) },
        { "unnamed", 3, SQL_DESC_UNNAMED, SQL_UNNAMED, 2 },
        { "named", 1, SQL_DESC_UNNAMED, SQL_NAMED, 2 },
        { "nullable", 1, SQL_DESC_NULLABLE, SQL_NULLABLE, 2 },
        { "searchable", 1, SQL_DESC_SEARCHABLE, SQL_PRED_SEARCHABLE, 2 },
        { "case sensitive", 1, SQL_DESC_CASE_SENSITIVE, 1, 4 },
        { "auto unique", 1, SQL_DESC_AUTO_UNIQUE_VALUE, 0, 4 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        unsigned char buffer[16];
        // Filled with a marker so that the byte just behind the value reveals a write wider than
        // the field. For a 2-byte field, buffer[2] must still be 0xEE.
        std::memset(buffer, 0xEE, sizeof(buffer));
        SQLINTEGER length = -1;
        ASSERT_EQ(SQL_SUCCESS,
                  m_ird->SQLGetDescFieldW(row.m_rec, row.m_field, buffer, sizeof(buffer), &length));
        ASSERT_EQ(row.m_width, length);
        long long value = 0;
        switch (row.m_width)
        {
            case 2:
                value = *reinterpret_cast<SQLSMALLINT*>(buffer);
                break;
            case 4:
                value = *reinterpret_cast<int32_t*>(buffer);
                break;
            default:
                value = *reinterpret_cast<int64_t*>(buffer);
                break;
        }
        EXPECT_EQ(row.m_expected, value);
        EXPECT_EQ(0xEE, buffer[row.m_width]);
    }

    // The column is asked again at every call.
    m_statement->m_odbcVersion = SQL_OV_ODBC2;
    // Under ODBC 2 the concise timestamp type changes from 93 to 11, while the verbose type
    // remains SQL_DATETIME. No PopulateRecords call lies between the version change and these
    // reads.
    SQLSMALLINT type = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_CONCISE_TYPE, type));
    EXPECT_EQ(SQL_TIMESTAMP, type);
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_TYPE, type));
    EXPECT_EQ(SQL_DATETIME, type);
    timestamp.m_metadata->SetPrecision(6);
    SQLSMALLINT scale = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_SCALE, scale));
    EXPECT_EQ(6, scale);

    // The leading x proves that a terminator is written for the unnamed column; an untouched
    // buffer would read as "x". The column still carries the name "amount" but is flagged as
    // unnamed, so its name comes back empty.
    char16_t name[8] = { u'x' };
    SQLINTEGER length = -1;
    ASSERT_EQ(SQL_SUCCESS, m_ird->SQLGetDescFieldW(3, SQL_DESC_NAME, name, sizeof(name), &length));
    EXPECT_EQ(0, length);
    EXPECT_EQ(std::u16string(), std::u16string(name));
    ASSERT_EQ(SQL_SUCCESS, m_ird->SQLGetDescFieldW(1, SQL_DESC_NAME, name, sizeof(name), &length));
    EXPECT_EQ(std::u16string(u"amount"), std::u16string(name));
    // SQLGetDescFieldW reports bytes without the terminator: 6 characters times 2 bytes is 12. The
    // buffer holds 16 bytes, so nothing is cut.
    EXPECT_EQ(12, length);
}

// The octet length is the character count times the widest character of the target encoding: 100
// characters take 400 bytes in UTF-8, 100 in Latin-1, and 400 in UTF-16, where a surrogate pair
// takes 4.
TEST_F(ImplRowDescriptorTest, CharacterOctetLengthFollowsTheApplicationEncoding)
{
    FakeColumn& narrow = AddColumn(SQL_VARCHAR);
    narrow.m_metadata->SetLength(100);
    FakeColumn& wide = AddColumn(SQL_WVARCHAR);
    wide.m_metadata->SetLength(100);
    FakeColumn& huge = AddColumn(SQL_VARCHAR);
    // This is 2^32 characters, one more than 32 unsigned bits can count. Even at one byte each the
    // answer becomes SQL_NO_TOTAL.
    huge.m_metadata->SetLength(0x100000000ull);
    m_ird->PopulateRecords(&m_columns);

    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_rec;
        Vireo::Support::EncodingType m_appEncoding;
        SQLLEN m_expected;
    };
    const Row rows[] = {
        { "UTF-8", 1, Vireo::Support::ENC_UTF8, 400 },
        { "latin1", 1, Vireo::Support::ENC_LATIN1, 100 },
        // Wide data goes in the driver manager's encoding, here UTF-16.
        { "UTF-16", 2, Vireo::Support::ENC_LATIN1, 400 },
        { "beyond 32 bits of characters", 3, Vireo::Support::ENC_LATIN1, SQL_NO_TOTAL },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        m_statement->m_appCharEncoding = row.m_appEncoding;
        SQLLEN octets = 0;
        ASSERT_EQ(SQL_SUCCESS, Read(row.m_rec, SQL_DESC_OCTET_LENGTH, octets));
        EXPECT_EQ(row.m_expected, octets);
    }
}

TEST_F(ImplRowDescriptorTest, LimitsFollowTheTargetsWidths)
{
    // Converted to unsigned before adding one, since the signed maximum plus one would overflow.
    // With a 64-bit SQLLEN this is 2^63; the next constant is 2^31, the first value a 32-bit
    // SQLINTEGER cannot hold.
    const vireo_uint64 aboveSqlLen = static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max()) + 1;
    const vireo_uint64 above32 = static_cast<vireo_uint64>(std::numeric_limits<SQLINTEGER>::max()) + 1;
    FakeColumn& binary = AddColumn(SQL_VARBINARY);
    binary.m_metadata->SetOctetLength(above32);
    binary.m_metadata->SetLength(above32);
    binary.m_metadata->SetColumnSize(above32);
    FakeColumn& beyond = AddColumn(SQL_VARBINARY);
    beyond.m_metadata->SetOctetLength(aboveSqlLen);
    m_ird->PopulateRecords(&m_columns);

    // SQLLEN has 4 bytes on 32-bit targets, where 2^31 is already too large, and 8 bytes on 64-bit
    // ones, where it fits.
    const bool narrowTarget = (4 == sizeof(SQLLEN));
    SQLLEN octets = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_OCTET_LENGTH, octets));
    EXPECT_EQ(narrowTarget ? SQL_NO_TOTAL : static_cast<SQLLEN>(above32), octets);
    SQLLEN display = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_DISPLAY_SIZE, display));
    // The metadata computes it (two hex digits a byte): beyond 31 bits too.
    ASSERT_LE(above32, binary.m_metadata->GetDisplaySize());
    EXPECT_EQ(narrowTarget ? SQL_NO_TOTAL : static_cast<SQLLEN>(binary.m_metadata->GetDisplaySize()),
              display);
    SQLULEN length = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_LENGTH, length));
    // SQLULEN is unsigned, so 2^31 fits even in 32 bits and no target needs a substitute here.
    EXPECT_EQ(static_cast<SQLULEN>(above32), length);
    // An SQLINTEGER on every target.
    SQLINTEGER precision = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_COLUMN_PRECISION, precision));
    EXPECT_EQ(SQL_NO_TOTAL, precision);
    // The second column goes past even a 64-bit SQLLEN, so the limit is reached on wide targets as
    // well.
    ASSERT_EQ(SQL_SUCCESS, Read(2, SQL_DESC_OCTET_LENGTH, octets));
    EXPECT_EQ(SQL_NO_TOTAL, octets);
}

// Changes the column after PopulateRecords and expects the read to refuse the value rather than
// pass it on. The changes pile up from row to row, but each row reads a different field, so an
// earlier one does not disturb a later one.
TEST_F(ImplRowDescriptorTest, ValuesOutsideODBCsRangeAreRefused)
{
    FakeColumn& column = AddColumn(SQL_INTEGER);
    m_ird->PopulateRecords(&m_columns);
    struct Row
    {
        const char* m_name;
        std::function<void()> m_break;
        SQLSMALLINT m_field;
        const char* m_message;
    };
    // ODBC's nullability values run from 0 to 2, so 3 lies just above them; -1 lies below the
    // lowest searchable value, and 7 above the updatable ones. The message must name both the
    // field and the offending number.
    const Row rows[] = {
        { "nullable", [&] { column.m_nullable = static_cast<Vireo::RUR::RURNullable>(3); },
          SQL_DESC_NULLABLE, "DescFieldValueNotSupported(SQL_DESC_NULLABLE,3)" },
        { "searchable", [&] { column.m_searchable = static_cast<Vireo::RUR::RURSearchable>(-1); },
          SQL_DESC_SEARCHABLE, "DescFieldValueNotSupported(SQL_DESC_SEARCHABLE,-1)" },
        { "updatable", [&] { column.m_updatable = static_cast<Vireo::RUR::RURUpdatable>(7); },
          SQL_DESC_UPDATABLE, "DescFieldValueNotSupported(SQL_DESC_UPDATABLE,7)" },
    };
    m_messages.m_nativeCodes["DescFieldValueNotSupported"] = 1;
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        row.m_break();
        SQLSMALLINT value = 0;
        EXPECT_EQ(SQL_ERROR, Read(1, row.m_field, value));
        EXPECT_EQ("HY000", State());
        EXPECT_NE(std::string::npos, Message().find(row.m_message)) << Message();
    }
}

TEST_F(ImplRowDescriptorTest, OnlyTheTwoHeaderPointersCanBeSet)
{
    AddColumn(SQL_INTEGER);
    m_ird->PopulateRecords(&m_columns);
    SQLULEN processed = 0;
    // The pointer is itself the value being set, so the address of processed is passed directly.
    // Reading it back takes the address of an SQLPOINTER and must return the same address.
    ASSERT_EQ(SQL_SUCCESS, m_ird->SQLSetDescFieldW(0, SQL_DESC_ROWS_PROCESSED_PTR, &processed, 0));
    SQLPOINTER read = nullptr;
    ASSERT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_ROWS_PROCESSED_PTR, read));
    EXPECT_EQ(static_cast<SQLPOINTER>(&processed), read);

    struct Row
    {
        const char* m_name;
        std::function<SQLRETURN()> m_call;
    };
    ExplicitAppDescriptor source(&m_messages, nullptr, m_connection.get());
    const Row rows[] = {
        { "record field",
          [&] { return m_ird->SQLSetDescFieldW(1, SQL_DESC_TYPE, reinterpret_cast<SQLPOINTER>(4), 0); } },
        { "count",
          [&] { return m_ird->SQLSetDescFieldW(0, SQL_DESC_COUNT, reinterpret_cast<SQLPOINTER>(0), 0); } },
        { "bind type", [&]
          { return m_ird->SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE, reinterpret_cast<SQLPOINTER>(8), 0); } },
        { "record",
          [&] { return m_ird->SQLSetDescRec(1, SQL_INTEGER, 0, 4, 0, 0, nullptr, nullptr, nullptr); } },
        { "copy", [&] { return m_ird->SQLCopyDesc(&source); } },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(SQL_ERROR, row.m_call());
        EXPECT_EQ("HY016", State());
        EXPECT_NE(std::string::npos, Message().find("CannotModImpRowDesc"));
    }
    try
    {
        SQLULEN size = 1;
        // Called directly, SetHeaderField throws instead of returning SQL_ERROR with a diagnostic,
        // and it takes the value by address. Reaching the next line therefore means the field was
        // accepted.
        m_ird->SetHeaderField(SQL_DESC_ARRAY_SIZE, &size);
        ADD_FAILURE() << "accepted";
    }
    catch (const Vireo::Support::ErrorException& e)
    {
        EXPECT_EQ(Vireo::Support::DIAG_INVALID_DSCPTR_FIELD_IDENT, e.GetStateKey());
    }
}

// Cutting the name is a warning, 01004, not a failure: the type, octet length and nullability are
// still delivered.
TEST_F(ImplRowDescriptorTest, AShortNameBufferCutsTheNameInSQLGetDescRec)
{
    AddColumn(SQL_INTEGER);
    m_ird->PopulateRecords(&m_columns);
    char16_t name[4];
    SQLSMALLINT nameLength = -1;
    SQLSMALLINT type = 0;
    SQLSMALLINT nullable = -1;
    SQLLEN octets = 0;
    EXPECT_EQ(SQL_SUCCESS_WITH_INFO,
              m_ird->SQLGetDescRecW(1, reinterpret_cast<SQLWCHAR*>(name), 4, &nameLength, &type, nullptr,
                                    &octets, nullptr, nullptr, &nullable));
    EXPECT_EQ(std::u16string(u"amo"), std::u16string(name));
    // Four units hold three characters and the terminator, but the full length is still reported.
    // It counts characters, 6 for "amount", unlike the 12 bytes that SQLGetDescFieldW gives for
    // the same name.
    EXPECT_EQ(6, nameLength);
    EXPECT_EQ(SQL_INTEGER, type);
    EXPECT_EQ(SQL_NULLABLE, nullable);
    EXPECT_EQ(4, octets);
    ASSERT_EQ(1, DiagTestDoubles::CountOf(m_ird->GetDiagManager()));
    EXPECT_EQ("01004", State());
}

TEST_F(ImplRowDescriptorTest, CopyingTheIRDIntoAnApplicationDescriptorStopsAtItsMissingFields)
{
    AddColumn(SQL_VARCHAR);
    m_ird->PopulateRecords(&m_columns);
    ExplicitAppDescriptor target(&m_messages, nullptr, m_connection.get());
    // Set to a value other than ODBC's default of 1, so the final read shows whether copying
    // touched a header field the IRD lacks.
    SQLULEN arraySize = 5;
    target.SetHeaderField(SQL_DESC_ARRAY_SIZE, &arraySize);
    // The concise type of an SQL column is no C type: the kind refuses it,
    // after the header and the missing header fields passed silently.
    EXPECT_EQ(SQL_ERROR, target.SQLCopyDesc(m_ird.get()));
    EXPECT_EQ("HY021", DescriptorTestFixture::FirstDiagnostic(target.GetDiagManager()).m_sqlState);
    SQLULEN read = 0;
    target.GetHeaderField(SQL_DESC_ARRAY_SIZE, &read, nullptr);
    EXPECT_EQ(5u, read);
}
