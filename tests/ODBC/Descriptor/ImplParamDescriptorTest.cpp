// The implementation parameter descriptor through the descriptor functions:
// record numbers, read-only fields, the naming rule, records set, dropped and
// copied, and the sequence check before an execution.

#include <cstring>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/AppDescriptor.h"
#include "ODBC/DescFieldType.h"
#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/ExecuteParamSource.h"
#include "Support/ErrorException.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::Support::ErrorException;

namespace
{
    class ImplParamDescriptorTest : public ParamDescriptorTest
    {
    protected:
        // Passes a number in the pointer argument, as SQLSetDescFieldW expects for integer fields.
        // The return code is handed back unchecked so that tests can expect refusals as well.
        SQLRETURN Set(SQLSMALLINT in_rec, SQLSMALLINT in_field, intptr_t in_value)
        {
            return m_ipd->SQLSetDescFieldW(in_rec, in_field, AsParamValue(in_value), 0);
        }

        // For fields of type SQLSMALLINT alone, since the value's type sets the size of the
        // buffer. It uses EXPECT because Google Test's ASSERT macros need a function returning
        // void; a failed read is therefore reported and the value still returned.
        SQLSMALLINT ReadShort(SQLSMALLINT in_rec, SQLSMALLINT in_field)
        {
            SQLSMALLINT value = -1;
            EXPECT_EQ(SQL_SUCCESS, Read(in_rec, in_field, value));
            return value;
        }
    };
}

TEST_F(ImplParamDescriptorTest, AFreshDescriptorHasNoRecords)
{
    // Starting at -1 shows that the 0 was written by the read and not left over.
    SQLSMALLINT count = -1;
    ASSERT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_COUNT, count));
    EXPECT_EQ(0, count);
    SQLSMALLINT allocType = -1;
    ASSERT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_ALLOC_TYPE, allocType));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, allocType);

    SQLSMALLINT value = 0;
    // Record 1 lies above the count of 0, so there is not even a default to read.
    EXPECT_EQ(SQL_ERROR, Read(1, SQL_DESC_PARAMETER_TYPE, value));
    EXPECT_EQ("07009", State());
    EXPECT_TRUE(HasKey("InvalidDescIndex"));
    // Record 0 gives the same state as a number above the count, so only the message key tells the
    // two refusals apart.
    EXPECT_EQ(SQL_ERROR, Read(0, SQL_DESC_PARAMETER_TYPE, value));
    EXPECT_EQ("07009", State());
    EXPECT_TRUE(HasKey("BookmarkColumnNotSupported"));
}

TEST_F(ImplParamDescriptorTest, SlotsUnderTheCountReadTheDefaultRecord)
{
    // Raising the count opens slots 1 to 3 without making records for them.
    ASSERT_EQ(SQL_SUCCESS, Set(0, SQL_DESC_COUNT, 3));
    EXPECT_EQ(SQL_PARAM_INPUT, ReadShort(2, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NULLABLE, ReadShort(2, SQL_DESC_NULLABLE));
    EXPECT_EQ(SQL_UNNAMED, ReadShort(2, SQL_DESC_UNNAMED));
    EXPECT_EQ(0, ReadShort(2, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(99, ReadShort(2, SQL_DESC_TYPE));
    // The reads above were answered from defaults and did not create a record, so a successful
    // read is no sign that one exists.
    EXPECT_FALSE(m_ipd->DynamicHasRecord(2));
    SQLSMALLINT value = 0;
    // Number 4 is just past the count of 3, where the defaults stop.
    EXPECT_EQ(SQL_ERROR, Read(4, SQL_DESC_TYPE, value));
    EXPECT_EQ("07009", State());

    // A smaller count drops the records above it.
    ASSERT_EQ(SQL_SUCCESS, Set(3, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    ASSERT_EQ(SQL_SUCCESS, Set(0, SQL_DESC_COUNT, 2));
    EXPECT_FALSE(m_ipd->DynamicHasRecord(3));
    // Slot 3 had a real record a moment ago. Under a count of 2 it reads neither that record nor
    // the default.
    EXPECT_EQ(SQL_ERROR, Read(3, SQL_DESC_TYPE, value));
}

TEST_F(ImplParamDescriptorTest, SetDescFieldRefusesWhatOnlyTheDataSourceDescribes)
{
    struct Row
    {
        const char* m_name;
        SQLSMALLINT m_rec;
        SQLSMALLINT m_field;
        intptr_t m_value;
        const char* m_state;
        const char* m_key;
    };
    // Two rules meet in some rows. SQL_PARAM_INPUT is a valid direction, yet record 0 refuses it
    // with 07009, so the record number is what counts there. The read-only rows hold for the
    // descriptor function: a record itself takes SQL_DESC_NULLABLE and SQL_DESC_CASE_SENSITIVE, as
    // the record tests show.
    const Row rows[] = {
        { "unnamed on record 0", 0, SQL_DESC_UNNAMED, SQL_UNNAMED, "07009", "BookmarkColumnNotSupported" },
        { "named", 1, SQL_DESC_UNNAMED, SQL_NAMED, "HY092", "DescUnnamedNotAllowed" },
        { "unsigned", 1, SQL_DESC_UNSIGNED, 1, "HY091", "ReadOnlyDescField" },
        { "fixed precision", 1, SQL_DESC_FIXED_PREC_SCALE, 1, "HY091", "ReadOnlyDescField" },
        { "case sensitive", 1, SQL_DESC_CASE_SENSITIVE, 1, "HY091", "ReadOnlyDescField" },
        { "type name", 1, SQL_DESC_TYPE_NAME, 0, "HY091", "ReadOnlyDescField" },
        { "local type name", 1, SQL_DESC_LOCAL_TYPE_NAME, 0, "HY091", "ReadOnlyDescField" },
        { "radix", 1, SQL_DESC_NUM_PREC_RADIX, 10, "HY091", "ReadOnlyDescField" },
        { "nullable", 1, SQL_DESC_NULLABLE, 0, "HY091", "ReadOnlyDescField" },
        { "allocation type", 0, SQL_DESC_ALLOC_TYPE, SQL_DESC_ALLOC_USER, "HY091", "ReadOnlyDescField" },
        { "encoding", 1, SQL_DESC_ENCODING, 1, "HY091", "InvalidDescFieldIdent" },
        { "data type version", 1, SQL_DESC_DATA_TYPE_VERSION, 1, "HY091", "InvalidDescFieldIdent" },
        { "indicator pointer", 1, SQL_DESC_INDICATOR_PTR, 0, "HY091", "InvalidDescFieldIdent" },
        { "parameter type of record 0", 0, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT, "07009",
          "BookmarkColumnNotSupported" },
        { "stream parameter", 1, SQL_DESC_PARAMETER_TYPE, 8, "HY105", "InvalidParameterType" },
        { "illegal type", 1, SQL_DESC_CONCISE_TYPE, SQL_C_SLONG, "HY021", "IllegalDescConciseType" },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        EXPECT_EQ(SQL_ERROR, Set(row.m_rec, row.m_field, row.m_value));
        EXPECT_EQ(row.m_state, State());
        // HY091 covers both read-only fields and identifiers that cannot be set, so the key is
        // checked besides the state.
        EXPECT_TRUE(HasKey(row.m_key));
    }
    // Nothing was created by the refusals.
    EXPECT_FALSE(m_ipd->DynamicHasRecord(1));

    // SQL_UNNAMED itself is accepted; the two driver fields can be read.
    EXPECT_EQ(SQL_SUCCESS, Set(1, SQL_DESC_UNNAMED, SQL_UNNAMED));
    // Only the success of the two reads is checked, not their values.
    SQLINTEGER encoding = -1;
    EXPECT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_ENCODING, encoding));
    SQLSMALLINT version = -1;
    EXPECT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_DATA_TYPE_VERSION, version));
}

TEST_F(ImplParamDescriptorTest, TheConciseTypeIsReadInTheApplicationsOdbcVersion)
{
    ASSERT_EQ(SQL_SUCCESS, Set(1, SQL_DESC_CONCISE_TYPE, SQL_TYPE_DATE));
    EXPECT_EQ(SQL_TYPE_DATE, ReadShort(1, SQL_DESC_CONCISE_TYPE));
    // The version changes after the type was stored, so the next read shows that the translation
    // happens on reading.
    m_statement->m_odbcVersion = SQL_OV_ODBC2;
    // The stored SQL_TYPE_DATE (91) is handed out as SQL_DATE (9), the code an ODBC 2 application
    // knows.
    EXPECT_EQ(SQL_DATE, ReadShort(1, SQL_DESC_CONCISE_TYPE));
    // Stored as it was set.
    EXPECT_EQ(SQL_TYPE_DATE, m_ipd->FindRecord(1)->GetMetadata().GetSqlType());
}

TEST_F(ImplParamDescriptorTest, RecordsAreSetAndReadWhole)
{
    char16_t name[8] = { 0 };
    // The outputs start at values other than the expected ones, so a field that the call did not
    // write fails its check.
    SQLSMALLINT nameLength = -1;
    SQLSMALLINT type = 0;
    SQLSMALLINT subType = -1;
    SQLLEN length = 0;
    SQLSMALLINT precision = 0;
    SQLSMALLINT scale = 0;
    SQLSMALLINT nullable = 0;
    // The pointers are ignored: an IPD has none.
    SQLLEN ignored = 0;
    // After the record number, type and subtype come the octet length 12, the precision 9 and the
    // scale 3. Record 2 is set before any record 1 exists, which is allowed.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescRec(2, SQL_DECIMAL, 0, 12, 9, 3, AsParamValue(0x10), &ignored, &ignored));
    // The data pointer came last and checked the record.
    EXPECT_TRUE(m_ipd->FindRecord(2)->IsConsistent());
    const char16_t text[] = u"total";
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(2, SQL_DESC_NAME, const_cast<char16_t*>(text), SQL_NTS));
    // The buffer size of 8 counts characters: "total" needs 5 and a terminator. Taken as bytes it
    // would hold 4 characters and cut the name.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLGetDescRecW(2, reinterpret_cast<SQLWCHAR*>(name), 8, &nameLength, &type,
                                                 &subType, &length, &precision, &scale, &nullable));
    EXPECT_EQ(std::u16string(u"total"), std::u16string(name));
    // The length leaves out the terminator.
    EXPECT_EQ(5, nameLength);
    EXPECT_EQ(SQL_DECIMAL, type);
    EXPECT_EQ(0, subType);
    EXPECT_EQ(9, precision);
    EXPECT_EQ(3, scale);
    EXPECT_EQ(SQL_NULLABLE, nullable);
    // Setting record 2 raised the count to 2, although record 1 was not set.
    EXPECT_EQ(2, ReadShort(0, SQL_DESC_COUNT));

    // The length is the octet length, which a character type takes as given.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescRec(3, SQL_VARCHAR, 0, 12, 0, 0, nullptr, nullptr, nullptr));
    // Null pointers stand for outputs the caller does not want; the call still succeeds and fills
    // the type and length.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLGetDescRecW(3, nullptr, 0, nullptr, &type, nullptr, &length, nullptr,
                                                 nullptr, nullptr));
    EXPECT_EQ(SQL_VARCHAR, type);
    EXPECT_EQ(12, length);

    // A date-time record from its subtype; record 0 is refused.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescRec(1, SQL_DATETIME, SQL_CODE_TIME, 0, 0, 0, nullptr, nullptr, nullptr));
    // SQL_DATETIME (9) with SQL_CODE_TIME (2) gives SQL_TYPE_TIME (92).
    EXPECT_EQ(SQL_TYPE_TIME, ReadShort(1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_ERROR, m_ipd->SQLSetDescRec(0, SQL_INTEGER, 0, 0, 0, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ("07009", State());
    EXPECT_EQ(SQL_ERROR, m_ipd->SQLGetDescRecW(0, nullptr, 0, nullptr, &type, nullptr, nullptr, nullptr,
                                               nullptr, nullptr));
    EXPECT_EQ("07009", State());
}

TEST_F(ImplParamDescriptorTest, DroppingTheLastRecordLowersTheCountToTheHighestLeft)
{
    ASSERT_EQ(SQL_SUCCESS, Set(1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    ASSERT_EQ(SQL_SUCCESS, Set(4, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    // Record 2 was never set, so dropping it changes nothing, and the count stays at 4.
    m_ipd->DropRecord(2);
    EXPECT_EQ(4, ReadShort(0, SQL_DESC_COUNT));
    m_ipd->DropRecord(4);
    // Slots 2 and 3 have no records, so the count falls from 4 straight to 1, not to 3.
    EXPECT_EQ(1, ReadShort(0, SQL_DESC_COUNT));
    EXPECT_FALSE(m_ipd->DynamicHasRecord(4));

    // A preparation keeps what the application set; once the bindings are
    // reset, it empties the descriptor.
    ASSERT_EQ(SQL_SUCCESS, Set(3, SQL_DESC_CONCISE_TYPE, SQL_SMALLINT));
    m_ipd->DropRecords();
    // The count and both records survive the drop, because the application set them.
    EXPECT_EQ(3, ReadShort(0, SQL_DESC_COUNT));
    EXPECT_EQ(SQL_SMALLINT, ReadShort(3, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_INTEGER, ReadShort(1, SQL_DESC_CONCISE_TYPE));
    // This has to come before the drop: the same DropRecords call just kept the records while
    // their settings still counted as the application's.
    m_ipd->ForgetApplicationSettings();
    m_ipd->DropRecords();
    EXPECT_EQ(0, ReadShort(0, SQL_DESC_COUNT));
    SQLSMALLINT value = 0;
    EXPECT_EQ(SQL_ERROR, Read(1, SQL_DESC_TYPE, value));
}

TEST_F(ImplParamDescriptorTest, ACopyTakesTypesDirectionNullabilityAndName)
{
    ImplParamDescriptor source(&m_messages, nullptr, *m_statement);
    // Only the address of this array is compared; the copy does not need its contents.
    SQLUSMALLINT statuses[2] = { 0 };
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(0, SQL_DESC_ARRAY_STATUS_PTR, statuses, 0));
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescRec(1, SQL_VARCHAR, 0, 0, 0, 0, nullptr, nullptr, nullptr));
    // Set after SQLSetDescRec, whose length argument is the octet length and not the length in
    // SQL_DESC_LENGTH.
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(1, SQL_DESC_LENGTH, AsParamValue(25), 0));
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(1, SQL_DESC_PARAMETER_TYPE, AsParamValue(SQL_PARAM_OUTPUT), 0));
    // Long enough that a buffer without room for the terminator would cut it.
    const char16_t text[] = u"customer_name";
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescFieldW(1, SQL_DESC_NAME, const_cast<char16_t*>(text), SQL_NTS));
    // Skipping record 2 leaves a gap in the source, to see whether the copy keeps it.
    ASSERT_EQ(SQL_SUCCESS, source.SQLSetDescRec(3, SQL_INTEGER, 0, 0, 0, 0, nullptr, nullptr, nullptr));

    // A record beyond the source's count, which the copy has to remove.
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLSetDescFieldW(5, SQL_DESC_CONCISE_TYPE, AsParamValue(SQL_BIT), 0));
    ASSERT_EQ(SQL_SUCCESS, m_ipd->SQLCopyDesc(&source));
    // The count is the source's 3, not the target's earlier 5: a copy replaces the records and
    // does not merge them.
    EXPECT_EQ(3, ReadShort(0, SQL_DESC_COUNT));
    // The gap stays a gap; no default record is made for it.
    EXPECT_FALSE(m_ipd->DynamicHasRecord(2));
    EXPECT_FALSE(m_ipd->DynamicHasRecord(5));
    EXPECT_EQ(SQL_VARCHAR, ReadShort(1, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_PARAM_OUTPUT, ReadShort(1, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NAMED, ReadShort(1, SQL_DESC_UNNAMED));
    EXPECT_EQ("customer_name", m_ipd->FindRecord(1)->GetName().GetAsUTF8());
    SQLULEN length = 0;
    ASSERT_EQ(SQL_SUCCESS, Read(1, SQL_DESC_LENGTH, length));
    EXPECT_EQ(25u, length);
    SQLUSMALLINT* statusPtr = nullptr;
    ASSERT_EQ(SQL_SUCCESS, Read(0, SQL_DESC_ARRAY_STATUS_PTR, statusPtr));
    // The pointer is copied, not the array, so both descriptors now refer to the same status
    // array.
    EXPECT_EQ(statuses, statusPtr);
    EXPECT_EQ(SQL_INTEGER, ReadShort(3, SQL_DESC_CONCISE_TYPE));
}

TEST_F(ImplParamDescriptorTest, ACopyFromADescriptorWithoutUnsignedEndsWithItsError)
{
    AppDescriptor apd(&m_messages, nullptr, false, m_statement->m_lock, m_connection.get());
    // One record is enough: the copy has to get as far as record 1 before it meets the field that
    // fails.
    ASSERT_EQ(SQL_SUCCESS, apd.SQLSetDescFieldW(1, SQL_DESC_CONCISE_TYPE, AsParamValue(SQL_C_CHAR), 0));
    // SQL_C_CHAR and SQL_CHAR share the code, so the types copy; the
    // unsigned flag does not exist in an application descriptor.
    EXPECT_EQ(SQL_ERROR, m_ipd->SQLCopyDesc(&apd));
    EXPECT_EQ("HY091", State());
    // A failed copy is not undone. Record 1, made before the error, remains, so SQL_ERROR does not
    // mean that the target is unchanged.
    EXPECT_TRUE(m_ipd->DynamicHasRecord(1));
}

TEST_F(ImplParamDescriptorTest, AnExecutionNeedsEveryRecordUpToTheParameterCount)
{
    // The count covers slots 1 and 2, but a record is made for 2 alone. Slot 1 could be read
    // through the defaults, which is not enough for an execution.
    ASSERT_EQ(SQL_SUCCESS, Set(0, SQL_DESC_COUNT, 2));
    ASSERT_EQ(SQL_SUCCESS, Set(2, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    struct Row
    {
        const char* m_name;
        SQLUSMALLINT m_numParams;
    };
    // With 2 parameters, record 1 is missing inside the count. With 3, record 3 is missing as
    // well, above the count. Both end in the same error.
    for (SQLUSMALLINT numParams : { 2, 3 })
    {
        SCOPED_TRACE(numParams);
        try
        {
            m_ipd->CheckSequentialRecordsAndConsistency(numParams);
            ADD_FAILURE() << "accepted";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ(Vireo::Support::DIAG_WRONG_COUNT_FIELD, e.GetStateKey());
            EXPECT_EQ("DescRecNotSeq", KeyOfError(e));
        }
    }
    ASSERT_EQ(SQL_SUCCESS, Set(1, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR));
    EXPECT_NO_THROW(m_ipd->CheckSequentialRecordsAndConsistency(2));
    // With no parameters there is no record to ask for, so the check passes.
    EXPECT_NO_THROW(m_ipd->CheckSequentialRecordsAndConsistency(0));
}

TEST_F(ImplParamDescriptorTest, ExecutionSourcesWorkOnTheStatementsRecord)
{
    ASSERT_EQ(SQL_SUCCESS, Set(1, SQL_DESC_CONCISE_TYPE, SQL_INTEGER));
    // The caller owns the new source, so a unique_ptr takes it.
    std::unique_ptr<ExecuteParamSource> source(m_ipd->MakeNewExecuteParamSource(1, true));
    // Equal addresses show that the source works on the descriptor's own record and not on a copy,
    // so the record must outlive the source.
    EXPECT_EQ(m_ipd->FindRecord(1), &source->GetIpdRecord());
    // The change moves over: the source keeps it for its execution, while the record's flag is
    // cleared, so that a later update sees only what changed after this point.
    EXPECT_TRUE(source->HasBindingChanged());
    EXPECT_FALSE(m_ipd->FindRecord(1)->HasBindingChanged());
}
