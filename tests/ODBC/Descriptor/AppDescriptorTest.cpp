// Application descriptors: binding and unbinding, the count, change counts
// and identity, the field rules, SQLSetDescRec, SQLCopyDesc and the end of
// an explicit descriptor.

#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/DescFieldType.h"
#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ExplicitAppDescriptor.h"
#include "ODBC/IDescriptorListener.h"
#include "ODBC/ImplicitAppDescriptor.h"
#include "RUR/IConnection.h"
#include "Support/ErrorException.h"
#include "Support/SqlCData.h"
#include "Support/SqlConverterFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/ConversionFunctors/CBinaryToSqlFunctor.h"
#include "Support/TypedDataWrapper/Conversions/QixCToSqlConverter.h"

using namespace Vireo::ODBC;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    // A length no C type has by default, so that setting it is a change.
    const SQLLEN ODD_LENGTH = 12345;

    SQLPOINTER AsValue(intptr_t in_value)
    {
        return reinterpret_cast<SQLPOINTER>(in_value);
    }

    class AppDescriptorTest : public DescriptorTestFixture::DescriptorTest
    {
    protected:
        void SetUp() override
        {
            DescriptorTest::SetUp();
            m_ard.reset(new ImplicitAppDescriptor(&m_messages, nullptr, true, *m_statement));
            m_apd.reset(new ImplicitAppDescriptor(&m_messages, nullptr, false, *m_statement));
        }

        void TearDown() override
        {
            m_ard.reset();
            m_apd.reset();
            DescriptorTest::TearDown();
        }

        SQLSMALLINT ReadSmall(AppDescriptor& in_descriptor, SQLSMALLINT in_rec, SQLSMALLINT in_field,
                              SQLRETURN in_expected = SQL_SUCCESS)
        {
            SQLSMALLINT value = -1;
            EXPECT_EQ(in_expected, in_descriptor.SQLGetDescFieldW(in_rec, in_field, &value, 0, nullptr));
            return value;
        }

        SQLPOINTER ReadPointer(AppDescriptor& in_descriptor, SQLSMALLINT in_rec, SQLSMALLINT in_field)
        {
            SQLPOINTER value = AsValue(-1);
            EXPECT_EQ(SQL_SUCCESS, in_descriptor.SQLGetDescFieldW(in_rec, in_field, &value, 0, nullptr));
            return value;
        }

        void Bind(AppDescriptor& in_descriptor, SQLUSMALLINT in_column)
        {
            in_descriptor.SqlBindCol(in_column, SQL_C_CHAR, ODD_LENGTH, m_buffer, &m_length, &m_indicator);
        }

        // The bound slots, as a string of 'x' (bound) and '.' (empty).
        static std::string Slots(const AppDescriptor& in_descriptor)
        {
            std::string slots;
            for (size_t i = 0; i < in_descriptor.GetNumSlots(); ++i)
            {
                slots += in_descriptor.DynamicHasRecord(static_cast<SQLUSMALLINT>(i)) ? 'x' : '.';
            }
            return slots;
        }

        static std::vector<vireo_uint64> CountsOf(const AppDescriptor& in_descriptor, SQLUSMALLINT in_upTo)
        {
            std::vector<vireo_uint64> counts;
            for (SQLUSMALLINT i = 0; i <= in_upTo; ++i)
            {
                counts.push_back(in_descriptor.GetRecordChangeCount(i));
            }
            return counts;
        }

        std::string StateOf(AppDescriptor& in_descriptor)
        {
            return DescriptorTestFixture::FirstDiagnostic(in_descriptor.GetDiagManager()).m_sqlState;
        }

        std::string MessageOf(AppDescriptor& in_descriptor)
        {
            return DescriptorTestFixture::FirstDiagnostic(in_descriptor.GetDiagManager()).m_message;
        }

        char m_buffer[64] = { 0 };
        SQLLEN m_length = 0;
        SQLLEN m_indicator = 0;
        std::unique_ptr<AppDescriptor> m_ard;
        std::unique_ptr<AppDescriptor> m_apd;
    };

    using CountList = std::vector<vireo_uint64>;

    // Records what it was told, and leaves as a statement does.
    class RecordingListener : public IDescriptorListener
    {
    public:
        explicit RecordingListener(std::vector<const IDescriptorListener*>& io_order) :
            m_order(io_order)
        {
        }

        void DropDescriptor(Descriptor* in_descriptor) override
        {
            m_order.push_back(this);
            m_wasExplicit = in_descriptor->IsExplicit();
            in_descriptor->UnregisterListener(this);
        }

        void LeaveDescriptor(Descriptor* in_descriptor) override { DropDescriptor(in_descriptor); }

        std::vector<const IDescriptorListener*>& m_order;
        bool m_wasExplicit = false;
    };
}

TEST_F(AppDescriptorTest, BindUnbindRebindCutTheCountAndCopy)
{
    const Vireo::UUID identity = m_ard->GetIdentity();
    EXPECT_EQ("x", Slots(*m_ard));
    EXPECT_EQ(0, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(CountList({ 1 }), CountsOf(*m_ard, 0));
    EXPECT_EQ(0u, m_ard->GetChangeCount());

    // Column 3 first: the slots grow to it, the bookmark record in slot 0.
    Bind(*m_ard, 3);
    EXPECT_EQ("x..x", Slots(*m_ard));
    EXPECT_EQ(3, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(0, m_ard->GetNumContiguousBoundRecords());
    EXPECT_EQ(SQL_C_DEFAULT, ReadSmall(*m_ard, 2, SQL_DESC_CONCISE_TYPE));
    ReadSmall(*m_ard, 4, SQL_DESC_CONCISE_TYPE, SQL_NO_DATA);
    EXPECT_EQ(0, DiagTestDoubles::CountOf(m_ard->GetDiagManager()));
    // Created, typed, length set; pointers move nothing.
    EXPECT_EQ(CountList({ 1, 0, 0, 3 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(3u, m_ard->GetChangeCount());
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), ReadPointer(*m_ard, 3, SQL_DESC_DATA_PTR));

    Bind(*m_ard, 1);
    EXPECT_EQ("xx.x", Slots(*m_ard));
    EXPECT_EQ(3, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(1, m_ard->GetNumContiguousBoundRecords());
    EXPECT_EQ(CountList({ 1, 3, 0, 3 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(6u, m_ard->GetChangeCount());

    // Unbinding the highest record cuts the slots and the count.
    m_ard->DropRecord(3);
    EXPECT_EQ("xx.", Slots(*m_ard));
    EXPECT_EQ(1, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(CountList({ 1, 3, 0, 4 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(7u, m_ard->GetChangeCount());

    // A record made in the empty slot above the count raises the count.
    Bind(*m_ard, 2);
    EXPECT_EQ("xxx", Slots(*m_ard));
    EXPECT_EQ(2, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(CountList({ 1, 3, 3, 4 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(10u, m_ard->GetChangeCount());

    // A lower count deletes the records above it and moves their counts.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_COUNT, AsValue(1), 0));
    EXPECT_EQ("xx", Slots(*m_ard));
    EXPECT_EQ(CountList({ 1, 3, 4, 5 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(11u, m_ard->GetChangeCount());
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_COUNT, AsValue(1), 0));
    EXPECT_EQ("xx", Slots(*m_ard));
    EXPECT_EQ(CountList({ 1, 3, 4, 5 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(11u, m_ard->GetChangeCount());

    // The same precision again: the data pointer goes, no count moves.
    const SQLSMALLINT precision = ReadSmall(*m_ard, 1, SQL_DESC_PRECISION);
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_PRECISION, AsValue(precision), 0));
    EXPECT_EQ(nullptr, ReadPointer(*m_ard, 1, SQL_DESC_DATA_PTR));
    EXPECT_EQ(CountList({ 1, 3, 4, 5 }), CountsOf(*m_ard, 3));
    EXPECT_EQ(11u, m_ard->GetChangeCount());
    EXPECT_TRUE(m_ard->GetIdentity() == identity);

    // SQLSetDescRec: the subcode picks the concise type; the data pointer,
    // set last, passes the consistency check.
    SQLLEN length = 0;
    ASSERT_EQ(SQL_SUCCESS,
              m_ard->SQLSetDescRec(1, SQL_DATETIME, SQL_CODE_TIMESTAMP, sizeof(SQL_TIMESTAMP_STRUCT), 0, 0,
                                   m_buffer, &length, &length));
    EXPECT_EQ(SQL_C_TYPE_TIMESTAMP, ReadSmall(*m_ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DATETIME, ReadSmall(*m_ard, 1, SQL_DESC_TYPE));
    EXPECT_EQ(SQL_CODE_TIMESTAMP, ReadSmall(*m_ard, 1, SQL_DESC_DATETIME_INTERVAL_CODE));
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), ReadPointer(*m_ard, 1, SQL_DESC_DATA_PTR));
    EXPECT_EQ(static_cast<SQLPOINTER>(&length), ReadPointer(*m_ard, 1, SQL_DESC_INDICATOR_PTR));
    EXPECT_LT(3u, m_ard->GetRecordChangeCount(1));
    EXPECT_EQ(SQL_DATETIME,
              [&]
              {
                  SQLSMALLINT type = 0;
                  SQLSMALLINT subType = 0;
                  SQLLEN octets = 0;
                  EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescRecW(1, nullptr, 0, nullptr, &type, &subType,
                                                               &octets, nullptr, nullptr, nullptr));
                  EXPECT_EQ(SQL_CODE_TIMESTAMP, subType);
                  EXPECT_EQ(static_cast<SQLLEN>(sizeof(SQL_TIMESTAMP_STRUCT)), octets);
                  return type;
              }());
}

TEST_F(AppDescriptorTest, UnbindingALowerRecordKeepsTheCount)
{
    Bind(*m_ard, 1);
    Bind(*m_ard, 3);
    m_ard->DropRecord(1);
    EXPECT_EQ("x..x", Slots(*m_ard));
    EXPECT_EQ(3, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    // Unbinding what is not bound changes nothing.
    const vireo_uint64 changes = m_ard->GetChangeCount();
    m_ard->DropRecord(2);
    m_ard->DropRecord(9);
    EXPECT_EQ(changes, m_ard->GetChangeCount());
}

TEST_F(AppDescriptorTest, CopyKeepsExactlyTheSourcesRecords)
{
    ExplicitAppDescriptor source(&m_messages, nullptr, m_connection.get());
    Bind(source, 1);
    Bind(source, 2);
    SQLLEN offset = 0;
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(0, SQL_DESC_ARRAY_SIZE, AsValue(8), 0));
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(0, SQL_DESC_BIND_OFFSET_PTR, &offset, 0));
    for (SQLUSMALLINT column = 1; column <= 5; ++column)
    {
        Bind(*m_ard, column);
    }
    const CountList before = CountsOf(*m_ard, 5);

    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLCopyDesc(&source));
    EXPECT_EQ("xxx", Slots(*m_ard));
    EXPECT_EQ(2, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_C_CHAR, ReadSmall(*m_ard, 2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), ReadPointer(*m_ard, 2, SQL_DESC_DATA_PTR));
    EXPECT_EQ(static_cast<SQLPOINTER>(&offset), ReadPointer(*m_ard, 0, SQL_DESC_BIND_OFFSET_PTR));
    SQLULEN arraySize = 0;
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(0, SQL_DESC_ARRAY_SIZE, &arraySize, 0, nullptr));
    EXPECT_EQ(8u, arraySize);
    // Every record above 0 was replaced or dropped.
    const CountList after = CountsOf(*m_ard, 5);
    for (SQLUSMALLINT i = 1; i <= 5; ++i)
    {
        EXPECT_LT(before[i], after[i]) << i;
    }
    EXPECT_EQ(before[0], after[0]);

    // From a descriptor with no records: nothing above 0 is left.
    ImplicitAppDescriptor empty(&m_messages, nullptr, true, *m_statement);
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLCopyDesc(&empty));
    EXPECT_EQ("x", Slots(*m_ard));
    EXPECT_EQ(0, ReadSmall(*m_ard, 0, SQL_DESC_COUNT));
}

TEST_F(AppDescriptorTest, FieldRules)
{
    Bind(*m_ard, 1);
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_field;
        intptr_t m_value;
        const char* m_sqlState;
        const char* m_key;
    };
    const Row rows[] = {
        { "allocation type", SQL_DESC_ALLOC_TYPE, SQL_DESC_ALLOC_USER, "HY091", "ReadOnlyDescField" },
        { "radix", SQL_DESC_NUM_PREC_RADIX, 10, "HY091", "ReadOnlyDescField" },
        { "unknown concise type", SQL_DESC_CONCISE_TYPE, 12345, "HY021", "IllegalDescConciseType" },
        { "encoding beyond the last", SQL_DESC_ENCODING, 141, "HY092", "InvalidEncodingType" },
        { "encoding below the first", SQL_DESC_ENCODING, -1, "HY092", "InvalidEncodingType" },
        { "verbose type of another kind", SQL_DESC_TYPE, SQL_VARCHAR, "HY021", "IllegalDescType" },
        { "unknown field", 9999, 1, "HY091", "InvalidDescFieldIdent" },
        { "field of another kind", SQL_DESC_ROWS_PROCESSED_PTR, 0, "HY091", "InvalidDescFieldIdent" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        const vireo_uint64 changes = m_ard->GetChangeCount();
        EXPECT_EQ(SQL_ERROR, m_ard->SQLSetDescFieldW(1, row.m_field, AsValue(row.m_value), 0));
        EXPECT_EQ(row.m_sqlState, StateOf(*m_ard));
        EXPECT_NE(std::string::npos, MessageOf(*m_ard).find(row.m_key)) << MessageOf(*m_ard);
        EXPECT_EQ(changes, m_ard->GetChangeCount());
    }
    EXPECT_EQ(SQL_C_CHAR, ReadSmall(*m_ard, 1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, ReadSmall(*m_ard, 0, SQL_DESC_ALLOC_TYPE));
    SQLINTEGER radix = -1;
    EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(1, SQL_DESC_NUM_PREC_RADIX, &radix, 0, nullptr));

    // The radix can only come in by copy; a refused one keeps the old value.
    for (SQLINTEGER good : { 0, 2, 10 })
    {
        m_ard->SetField(1, SQL_DESC_NUM_PREC_RADIX, &good, 0);
    }
    SQLINTEGER bad = 3;
    try
    {
        m_ard->SetField(1, SQL_DESC_NUM_PREC_RADIX, &bad, 0);
        ADD_FAILURE() << "radix 3 accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(Vireo::Support::DIAG_INVALID_ATTR_OPT_IDENT, e.GetStateKey());
        EXPECT_EQ("InvalidNumPrecRadix", e.GetMessageKeyOrText().GetAsUTF8());
    }
    EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(1, SQL_DESC_NUM_PREC_RADIX, &radix, 0, nullptr));
    EXPECT_EQ(10, radix);

    for (intptr_t encoding : { 0, 140 })
    {
        ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_ENCODING, AsValue(encoding), 0));
        SQLINTEGER read = -1;
        EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(1, SQL_DESC_ENCODING, &read, 0, nullptr));
        EXPECT_EQ(encoding, read);
    }

    ExplicitAppDescriptor user(&m_messages, nullptr, m_connection.get());
    EXPECT_EQ(SQL_DESC_ALLOC_USER, ReadSmall(user, 0, SQL_DESC_ALLOC_TYPE));
}

TEST_F(AppDescriptorTest, PointerWidthsOfTheHeaderThroughTheFunctions)
{
    struct Guarded
    {
        SQLULEN m_value;
        unsigned char m_guard[8];
    } guarded;
    std::memset(&guarded, 0xFF, sizeof(guarded));
    SQLINTEGER length = -1;
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(0, SQL_DESC_ARRAY_SIZE, &guarded.m_value, 2, &length));
    EXPECT_EQ(static_cast<SQLINTEGER>(sizeof(SQLULEN)), length);
    EXPECT_EQ(1u, guarded.m_value);
    for (unsigned char byte : guarded.m_guard)
    {
        EXPECT_EQ(0xFF, byte);
    }

    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(0, SQL_DESC_BIND_TYPE, AsValue(48), 0));
    unsigned char buffer[12];
    std::memset(buffer, 0xFF, sizeof(buffer));
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(0, SQL_DESC_BIND_TYPE, buffer, sizeof(buffer), &length));
    EXPECT_EQ(4, length);
    SQLINTEGER bindType = 0;
    std::memcpy(&bindType, buffer, sizeof(bindType));
    EXPECT_EQ(48, bindType);
    EXPECT_EQ(0xFF, buffer[4]);
}

TEST_F(AppDescriptorTest, RecordZeroWithoutABookmarkRecord)
{
    ReadSmall(*m_apd, 0, SQL_DESC_CONCISE_TYPE, SQL_ERROR);
    EXPECT_EQ("07009", StateOf(*m_apd));
    EXPECT_NE(std::string::npos, MessageOf(*m_apd).find("BookmarkColumnNotSupported"));
    SQLSMALLINT type = 0;
    EXPECT_EQ(SQL_ERROR, m_apd->SQLGetDescRecW(0, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr,
                                               nullptr, nullptr));
    EXPECT_EQ("07009", StateOf(*m_apd));
    EXPECT_EQ(SQL_ERROR, m_apd->SQLSetDescRec(0, SQL_C_LONG, 0, 4, 0, 0, m_buffer, nullptr, nullptr));
    EXPECT_EQ("07009", StateOf(*m_apd));
    // A plain field set is ignored.
    EXPECT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(0, SQL_DESC_PRECISION, AsValue(5), 0));
    EXPECT_EQ(".", Slots(*m_apd));
    EXPECT_EQ(0u, m_apd->GetChangeCount());
}

TEST_F(AppDescriptorTest, AnUnknownSubcodeLeavesTheCreatedRecordUnset)
{
    EXPECT_EQ(SQL_ERROR, m_apd->SQLSetDescRec(2, SQL_INTERVAL, 14, 4, 0, 0, m_buffer, nullptr, nullptr));
    EXPECT_EQ("HY021", StateOf(*m_apd));
    EXPECT_NE(std::string::npos, MessageOf(*m_apd).find("InvalidIntevalSubcodeIdent"));
    EXPECT_EQ("..x", Slots(*m_apd));
    EXPECT_EQ(SQL_C_DEFAULT, ReadSmall(*m_apd, 2, SQL_DESC_CONCISE_TYPE));
}

TEST_F(AppDescriptorTest, ParametersMustBeBoundWithoutGaps)
{
    m_apd->CheckSequentialRecords(0);
    Bind(*m_apd, 1);
    Bind(*m_apd, 3);
    m_apd->CheckSequentialRecords(1);
    for (SQLUSMALLINT n : { 2, 3, 4 })
    {
        SCOPED_TRACE(n);
        try
        {
            m_apd->CheckSequentialRecords(n);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(Vireo::Support::DIAG_WRONG_COUNT_FIELD, e.GetStateKey());
            EXPECT_EQ("DescRecNotSeq", e.GetMessageKeyOrText().GetAsUTF8());
        }
    }
}

TEST_F(AppDescriptorTest, OverridingTheEncodingMovesNoCount)
{
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(1, SQL_DESC_CONCISE_TYPE, AsValue(SQL_C_DEFAULT), 0));
    ASSERT_EQ(SQL_SUCCESS,
              m_apd->SQLSetDescFieldW(1, SQL_DESC_ENCODING, AsValue(Vireo::Support::ENC_LATIN1), 0));
    const vireo_uint64 changes = m_apd->GetChangeCount();
    std::unique_ptr<Vireo::Support::SqlTypeMetadata> wide(
        m_rurConnection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
            SQL_WVARCHAR, false, Vireo::Support::ZUZ_BUFFER_OWNED));
    AppDescriptorRecord* record = m_apd->FindOrCreateRecord(1);
    record->OverrideEncodingIfNeeded(*wide);
    EXPECT_EQ(Vireo::Support::vireo_wstring::GetDriverManagerEncoding(),
              record->GetSqlCData().GetMetadata()->GetEncoding());
    EXPECT_EQ(changes, m_apd->GetChangeCount());
}

TEST_F(AppDescriptorTest, FreeingAnExplicitDescriptorTellsItsStatementsInAddressOrder)
{
    std::vector<const IDescriptorListener*> order;
    std::vector<RecordingListener> listeners(2, RecordingListener(order));
    std::unique_ptr<ExplicitAppDescriptor> descriptor(
        new ExplicitAppDescriptor(&m_messages, nullptr, m_connection.get()));
    // Registered in descending order, and one twice.
    descriptor->RegisterListener(&listeners[1]);
    descriptor->RegisterListener(&listeners[0]);
    descriptor->RegisterListener(&listeners[1]);
    descriptor.reset();
    ASSERT_EQ(2u, order.size());
    EXPECT_EQ(&listeners[0], order[0]);
    EXPECT_EQ(&listeners[1], order[1]);
    EXPECT_TRUE(listeners[0].m_wasExplicit);
    EXPECT_TRUE(listeners[1].m_wasExplicit);
}

TEST_F(AppDescriptorTest, PositioningARecordOnARow)
{
    m_apd->SqlBindCol(1, SQL_C_LONG, 4, m_buffer, &m_length, &m_indicator);
    m_apd->SqlBindCol(2, SQL_C_CHAR, 20, m_buffer, &m_length, &m_indicator);
    const SQLLEN lengthWidth = static_cast<SQLLEN>(sizeof(SQLLEN));
    struct Row
    {
        const char* m_name;
        SQLUSMALLINT m_rec;
        SQLULEN m_row;
        SQLINTEGER m_bindType;
        SQLLEN m_bindOffset;
        SQLLEN m_lengthOffset;
        SQLLEN m_dataOffset;
    };
    const Row rows[] = {
        { "first row", 1, 1, SQL_BIND_BY_COLUMN, 0, 0, 0 },
        { "fixed-size type by column", 1, 3, SQL_BIND_BY_COLUMN, 10, 2 * lengthWidth + 10, 2 * 4 + 10 },
        { "character type by column", 2, 3, SQL_BIND_BY_COLUMN, 0, 2 * lengthWidth, 2 * 20 },
        { "by row", 2, 3, 32, 4, 2 * 32 + 4, 2 * 32 + 4 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        AppDescriptorRecord& record = *m_apd->FindOrCreateRecord(row.m_rec);
        record.PositionOnRow(row.m_row, row.m_bindType, row.m_bindOffset);
        EXPECT_EQ(row.m_lengthOffset, record.GetLengthOrIndicatorOffset());
        EXPECT_EQ(row.m_dataOffset, record.GetSqlCData().GetOffset());
        EXPECT_EQ(row.m_bindOffset, record.GetBindOffsetInEffect());
    }
    // Offsets are computed in SQLLEN, never wrapped.
    AppDescriptorRecord& record = *m_apd->FindOrCreateRecord(1);
    const SQLULEN farRow = static_cast<SQLULEN>(std::numeric_limits<SQLLEN>::max() / 8) + 2;
    EXPECT_ANY_THROW(record.PositionOnRow(farRow, 16, 0));
    EXPECT_ANY_THROW(record.PositionOnRow(0, 16, 0));
    // A refused position leaves the last one.
    EXPECT_EQ(2 * lengthWidth + 10, record.GetLengthOrIndicatorOffset());
}

// A buffer length beyond 32 bits is kept as the longest, not cut to its low
// bits, and a parameter converter still builds from it.
TEST_F(AppDescriptorTest, AHugeBufferLengthIsKeptAsTheLongest)
{
    if (sizeof(SQLLEN) < 8)
    {
        GTEST_SKIP() << "a 32-bit SQLLEN cannot state such a length";
    }
    using namespace Vireo::Support;
    ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(1, SQL_DESC_CONCISE_TYPE, AsValue(SQL_C_BINARY), 0));
    std::unique_ptr<SqlTypeMetadata> column(m_rurConnection->GetSqlTypeMetadataFactory()->CreateNewSqlTypeMetadata(
        SQL_VARBINARY, false, ZUZ_BUFFER_OWNED));
    column->SetLength(16);
    const struct
    {
        long long m_length;
        vireo_uint32 m_stored;
    } cases[] = { { 4294967301LL, 4294967295u }, { 2147483648LL, 2147483648u } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_length);
        ASSERT_EQ(SQL_SUCCESS, m_apd->SQLSetDescFieldW(1, SQL_DESC_OCTET_LENGTH,
                                                       AsValue(static_cast<intptr_t>(c.m_length)), 0));
        const SqlCTypeMetadata& buffer = *m_apd->FindOrCreateRecord(1)->GetSqlCData().GetMetadata();
        EXPECT_EQ(c.m_stored, buffer.GetOctetLength());
        AutoPtr<ICToSqlConverter> converter = m_rurConnection->GetSqlConverterFactory()->GetCToSqlBuilder(
            ZUZ_C_BINARY, ZUZ_SQL_VARBINARY)(buffer, *column, nullptr);
        auto* typed = dynamic_cast<QixCToSqlConverter<CToSqlFunctor<ZUZ_C_BINARY, ZUZ_SQL_VARBINARY>>*>(
            converter.Get());
        ASSERT_NE(nullptr, typed);
        EXPECT_EQ(16u, typed->GetFunctor().m_targetLength);
    }
}

// SQL_DESC_OCTET_LENGTH reads back as set, in SQLLEN; a buffer of a C type
// without a fixed capacity is not bound with a length that 32 bits cannot
// hold, which the conversions would otherwise cut or read as negative.
TEST_F(AppDescriptorTest, TheOctetLengthKeepsItsWidthAndABufferIsNotBoundBeyond32Bits)
{
    const vireo_int64 WIDE = (sizeof(SQLLEN) > 4) ? (vireo_int64(1) << 32) + 10 : -10;
    const struct
    {
        const char* m_name;
        SQLSMALLINT m_cType;
        vireo_int64 m_length;
        bool m_binds;
    } rows[] = {
        { "char, largest", SQL_C_CHAR, std::numeric_limits<vireo_int32>::max(), true },
        { "char, 0", SQL_C_CHAR, 0, true },
        { "char, negative", SQL_C_CHAR, -1, false },
        { "binary, wide", SQL_C_BINARY, WIDE, false },
        { "wide char, one beyond 32 signed bits", SQL_C_WCHAR,
          (sizeof(SQLLEN) > 4) ? vireo_int64(1) << 31 : -2, false },
        { "long, wide: its capacity is fixed", SQL_C_SLONG, WIDE, true },
        { "date, negative", SQL_C_TYPE_DATE, -1, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_CONCISE_TYPE, AsValue(row.m_cType), 0));
        const SQLLEN length = static_cast<SQLLEN>(row.m_length);
        ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_OCTET_LENGTH, AsValue(length), 0));
        SQLLEN read = 0;
        EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(1, SQL_DESC_OCTET_LENGTH, &read, 0, nullptr));
        EXPECT_EQ(length, read);

        const SQLRETURN bound = m_ard->SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, m_buffer, 0);
        if (row.m_binds)
        {
            EXPECT_EQ(SQL_SUCCESS, bound);
            EXPECT_EQ(static_cast<SQLPOINTER>(m_buffer), ReadPointer(*m_ard, 1, SQL_DESC_DATA_PTR));
        }
        else
        {
            EXPECT_EQ(SQL_ERROR, bound);
            EXPECT_EQ("HY090", StateOf(*m_ard));
            EXPECT_NE(std::string::npos, MessageOf(*m_ard).find("InvalidStrOrBuffLen")) << MessageOf(*m_ard);
            EXPECT_EQ(nullptr, ReadPointer(*m_ard, 1, SQL_DESC_DATA_PTR));
        }
        // A null pointer unbinds whatever the length.
        EXPECT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, nullptr, 0));
    }
    // A new type brings its own octet length back.
    ASSERT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_CONCISE_TYPE, AsValue(SQL_C_CHAR), 0));
    SQLLEN read = -7;
    EXPECT_EQ(SQL_SUCCESS, m_ard->SQLGetDescFieldW(1, SQL_DESC_OCTET_LENGTH, &read, 0, nullptr));
    EXPECT_EQ(0, read);
    EXPECT_EQ(SQL_SUCCESS, m_ard->SQLSetDescFieldW(1, SQL_DESC_DATA_PTR, m_buffer, 0));
}
