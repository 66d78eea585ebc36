// One record of the implementation parameter descriptor: its defaults, its
// field rules, the binding-changed flag and its limits at both pointer widths.

#include <cstdint>
#include <limits>
#include <string>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/Descriptor/ParamDescriptorTestFixture.h"
#include "ODBC/InvalidSQLTypeException.h"
#include "Support/SqlTypeMetadata.h"

using namespace Vireo::ODBC;
using namespace ParamDescriptorTestFixture;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    // Adds nothing to the shared fixture; its own name puts the record tests in a suite of their
    // own.
    class ImplParamDescriptorRecordTest : public ParamDescriptorTest
    {
    };
}

TEST_F(ImplParamDescriptorRecordTest, ANewRecordIsAnUnknownNullableUnnamedInputThatChanged)
{
    auto record = NewRecord();
    EXPECT_EQ(SQL_PARAM_INPUT, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE));
    EXPECT_EQ(SQL_NULLABLE, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_NULLABLE));
    EXPECT_EQ(SQL_UNNAMED, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_UNNAMED));
    EXPECT_EQ(0, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE));
    // Without a type the two type fields differ: the concise one reads 0 and the verbose one 99.
    // Code that tests for a missing type must know which of them it reads.
    EXPECT_EQ(99, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_TYPE));
    EXPECT_TRUE(record->HasBindingChanged());
}

TEST_F(ImplParamDescriptorRecordTest, StreamAndUnknownParameterTypesAreRefusedAtEveryVersion)
{
    const vireo_int32 versions[] = { SQL_OV_ODBC2, SQL_OV_ODBC3, 380 };
    const SQLSMALLINT refused[] = { 0, 3, 5, 8, 16 };
    for (vireo_int32 version : versions)
    {
        // Set before the record is made, so the record is both created and written under the
        // version being tested.
        SetOdbcVersion(version);
        auto record = NewRecord();
        // Output differs from the default, input. The read after each refusal can thus tell a
        // value that was kept from one that was reset.
        WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_OUTPUT);
        for (SQLSMALLINT type : refused)
        {
            SCOPED_TRACE("version " + std::to_string(version) + ", type " + std::to_string(type));
            try
            {
                WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE, type);
                // Reached only if the write did not throw. It records a failure without leaving
                // the loop, so the remaining types are still tried.
                ADD_FAILURE() << "accepted";
            }
            catch (const ErrorException& e)
            {
                EXPECT_EQ(Vireo::Support::DIAG_INVALID_PARAM_TYPE, e.GetStateKey());
                EXPECT_EQ("InvalidParameterType", KeyOfError(e));
            }
            EXPECT_EQ(SQL_PARAM_OUTPUT, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE));
        }
    }
}

TEST_F(ImplParamDescriptorRecordTest, ApproximateTypesKeepTheirPrecisionButTheBindingChanges)
{
    auto record = NewRecord();
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_DOUBLE);
    // The precision that came with the type is remembered rather than written out as a number,
    // since the test is about it staying the same.
    const SQLSMALLINT precision = ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_PRECISION);
    // Setting the type marked the record as changed. Without clearing the flag here, the check
    // after the precision write would prove nothing.
    record->SetBindingChanged(false);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PRECISION, 10);
    // The write is dropped without an error, yet the flag goes up: a caller learns that the value
    // was not taken only by reading it back.
    EXPECT_EQ(precision, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_PRECISION));
    EXPECT_TRUE(record->HasBindingChanged());

    // An exact type takes it.
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_DECIMAL);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PRECISION, 10);
    EXPECT_EQ(10, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_PRECISION));
}

TEST_F(ImplParamDescriptorRecordTest, NamingAParameterMakesItNamed)
{
    auto record = NewRecord();
    const char16_t name[] = u"@amount";
    // SetField takes text and numbers through one non-const pointer, hence the cast. SQL_NTS makes
    // it find the length from the terminator.
    record->SetField(SQL_DESC_NAME, const_cast<char16_t*>(name), SQL_NTS);
    EXPECT_EQ(SQL_NAMED, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_UNNAMED));
    EXPECT_EQ("@amount", record->GetName().GetAsUTF8());

    // A length in bytes stops the name early.
    record->SetField(SQL_DESC_NAME, const_cast<char16_t*>(name), 4);
    // 4 bytes are two char16_t units, so the name is "@a". It replaces the earlier name.
    EXPECT_EQ("@a", record->GetName().GetAsUTF8());
}

TEST_F(ImplParamDescriptorRecordTest, TheDataPointerOnlyChecksConsistency)
{
    auto record = NewRecord();
    // A new record starts as changed, so the flag is cleared first.
    record->SetBindingChanged(false);
    // A record without a type is not consistent.
    try
    {
        // The address is a mere number that is not dereferenced; what matters is whether the
        // record passes the check.
        record->SetField(SQL_DESC_DATA_PTR, AsParamValue(0x1234), SQL_IS_POINTER);
        ADD_FAILURE() << "accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ(Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, e.GetStateKey());
    }
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
    // Setting the type raised the flag again. It must be down before the pointer is written, or
    // the next check could not show that the pointer leaves it alone.
    record->SetBindingChanged(false);
    record->SetField(SQL_DESC_DATA_PTR, AsParamValue(0x1234), SQL_IS_POINTER);
    EXPECT_FALSE(record->HasBindingChanged());
    EXPECT_TRUE(record->IsConsistent());
}

TEST_F(ImplParamDescriptorRecordTest, AnExplicitOctetLengthOverridesTheDerivedOneForTextAndBinary)
{
    const SQLSMALLINT types[] = { SQL_VARCHAR, SQL_WVARCHAR, SQL_VARBINARY };
    for (SQLSMALLINT type : types)
    {
        SCOPED_TRACE(type);
        // A new record for each type, so an octet length set for one type cannot carry over to the
        // next.
        auto record = NewRecord();
        WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, type);
        WriteRecordField<SQLULEN>(*record, SQL_DESC_LENGTH, 10);
        WriteRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH, 7);
        EXPECT_EQ(7, ReadRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH));
        WriteRecordField<SQLULEN>(*record, SQL_DESC_LENGTH, 30);
        // The length went from 10 to 30 after the octet length was set to 7, and the 7 stays: once
        // given, it is not derived again from the length.
        EXPECT_EQ(7, ReadRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH));
        EXPECT_EQ(30u, ReadRecordField<SQLULEN>(*record, SQL_DESC_LENGTH));
    }
}

TEST_F(ImplParamDescriptorRecordTest, LengthsThatDoNotFitThePointerWidthReadAsNoTotalOrZero)
{
    auto record = NewRecord();
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_VARBINARY);
    // The lengths are written to the metadata directly, because a 32-bit SQLLEN or SQLULEN could
    // not carry the large value through SetField.
    Vireo::Support::SqlTypeMetadata& metadata = record->GetMetadata();

    // Above 2^31 - 1: only a 64-bit SQLLEN holds it.
    const vireo_uint64 large = (static_cast<vireo_uint64>(1) << 32) + 5;
    metadata.SetLength(large);
    metadata.SetOctetLength(large);
    // With 8-byte types both flags are true and the value reads back whole. With 4-byte types both
    // are false, and the reads give SQL_NO_TOTAL and 0.
    const bool fitsSigned = large <= static_cast<vireo_uint64>(std::numeric_limits<SQLLEN>::max());
    const bool fitsUnsigned = large <= static_cast<vireo_uint64>(std::numeric_limits<SQLULEN>::max());
    EXPECT_EQ(fitsSigned ? static_cast<SQLLEN>(large) : SQL_NO_TOTAL,
              ReadRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH));
    // SQL_NO_TOTAL is negative and has no place in an unsigned field, so the length falls back to
    // 0.
    EXPECT_EQ(fitsUnsigned ? static_cast<SQLULEN>(large) : 0u, ReadRecordField<SQLULEN>(*record, SQL_DESC_LENGTH));

    // A negative SQLLEN is sign-extended: beyond every SQLLEN.
    WriteRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH, -1);
    // Widened to 64 bits, -1 becomes 2^64 - 1, above even 2^63 - 1, so the expected result does
    // not depend on the pointer width.
    EXPECT_EQ(SQL_NO_TOTAL, ReadRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH));

    // An undefined length reads 0 and no total.
    WriteRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH, 8);
    // The octet length was just set to 8, which fits, so SQL_NO_TOTAL now comes from this flag and
    // not from the earlier -1.
    metadata.SetHasKnownLength(false);
    EXPECT_EQ(SQL_NO_TOTAL, ReadRecordField<SQLLEN>(*record, SQL_DESC_OCTET_LENGTH));
    EXPECT_EQ(0u, ReadRecordField<SQLULEN>(*record, SQL_DESC_LENGTH));
}

TEST_F(ImplParamDescriptorRecordTest, IllegalConciseTypesAreRefusedAndChangeNothing)
{
    auto record = NewRecord();
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_INTEGER);
    // SQL_C_SLONG is a C type code, not an SQL one. 99 is what the verbose type of a new record
    // reads, yet it is refused as a concise type.
    const SQLSMALLINT illegal[] = { SQL_C_SLONG, 99, 200, -12 };
    for (SQLSMALLINT type : illegal)
    {
        SCOPED_TRACE(type);
        EXPECT_THROW(WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, type), InvalidSQLTypeException);
        EXPECT_EQ(SQL_INTEGER, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE));
    }
}

TEST_F(ImplParamDescriptorRecordTest, TheVerboseTypeAndSubcodeSetAConciseType)
{
    auto record = NewRecord();
    // The subcode goes in first, and setting the verbose type then joins the two: SQL_DATETIME (9)
    // with SQL_CODE_TIMESTAMP (3) gives SQL_TYPE_TIMESTAMP (93).
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_DATETIME_INTERVAL_CODE, SQL_CODE_TIMESTAMP);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_TYPE, SQL_DATETIME);
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE));
    EXPECT_EQ(SQL_DATETIME, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_TYPE));

    // A concise interval type written to the verbose field is taken apart: 110 becomes
    // SQL_INTERVAL with subcode 10, replacing the timestamp's subcode.
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_TYPE, SQL_INTERVAL_DAY_TO_SECOND);
    EXPECT_EQ(SQL_INTERVAL, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_TYPE));
    EXPECT_EQ(SQL_CODE_DAY_TO_SECOND, ReadRecordField<SQLSMALLINT>(*record, SQL_DESC_DATETIME_INTERVAL_CODE));
}

TEST_F(ImplParamDescriptorRecordTest, ACopyClonesTheMetadataAndKeepsTheRest)
{
    // The direction, nullability, name and flag are all moved off a new record's defaults, so a
    // copy that missed one of them would show the default instead.
    auto record = NewRecord(3);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_CONCISE_TYPE, SQL_VARCHAR);
    WriteRecordField<SQLULEN>(*record, SQL_DESC_LENGTH, 40);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_PARAMETER_TYPE, SQL_PARAM_INPUT_OUTPUT);
    WriteRecordField<SQLSMALLINT>(*record, SQL_DESC_NULLABLE, SQL_NO_NULLS);
    WriteRecordField<SQLINTEGER>(*record, SQL_DESC_CASE_SENSITIVE, 0);
    const char16_t name[] = u"p";
    record->SetField(SQL_DESC_NAME, const_cast<char16_t*>(name), SQL_NTS);
    // Cleared last, because the setters above raise the flag.
    record->SetBindingChanged(false);

    ImplParamDescriptorRecord copy(*record);
    EXPECT_NE(&record->GetMetadata(), &copy.GetMetadata());
    // SQL_DESC_UNNAMED was not written above; it became SQL_NAMED through the name, and the copy
    // must agree.
    const SQLSMALLINT shortFields[] = { SQL_DESC_CONCISE_TYPE, SQL_DESC_TYPE, SQL_DESC_PARAMETER_TYPE,
                                        SQL_DESC_NULLABLE, SQL_DESC_UNNAMED };
    for (SQLSMALLINT field : shortFields)
    {
        SCOPED_TRACE(field);
        EXPECT_EQ(ReadRecordField<SQLSMALLINT>(*record, field), ReadRecordField<SQLSMALLINT>(copy, field));
    }
    EXPECT_EQ(40u, ReadRecordField<SQLULEN>(copy, SQL_DESC_LENGTH));
    EXPECT_EQ(0, ReadRecordField<SQLINTEGER>(copy, SQL_DESC_CASE_SENSITIVE));
    EXPECT_EQ(3, copy.GetRecordNumber());
    EXPECT_EQ("p", copy.GetName().GetAsUTF8());
    // The flag is copied as well: the copy does not start as changed, as a new record does.
    EXPECT_FALSE(copy.HasBindingChanged());

    // The two go their own ways.
    WriteRecordField<SQLULEN>(copy, SQL_DESC_LENGTH, 2);
    // Writing 2 to the copy leaves 40 here; shared metadata would show 2.
    EXPECT_EQ(40u, ReadRecordField<SQLULEN>(*record, SQL_DESC_LENGTH));
}
