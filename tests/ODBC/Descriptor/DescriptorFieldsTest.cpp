// The header, the field table, the type-code rules and the consistency check
// that every descriptor kind shares.

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sql.h>
#include <sqlext.h>

#include <gtest/gtest.h>

#include "ODBC/DescriptorHeader.h"
#include "ODBC/DescriptorHelper.h"
#include "ODBC/DescriptorRecord.h"
#include "ODBC/Descriptor/DescriptorTestFixture.h"
#include "ODBC/ImplRowDescriptor.h"
#include "RUR/IConnection.h"
#include "Support/BadPrecisionException.h"
#include "Support/BadScaleException.h"
#include "Support/BadTypeMetadataException.h"
#include "Support/ErrorException.h"
#include "Support/LocalizableDiagnostic.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SupportError.h"
#include "Support/TypeMetadata.h"

using namespace Vireo::ODBC;
using Vireo::Support::ErrorException;
using Vireo::Support::vireo_wstring;

namespace
{
    const unsigned char GUARD = 0xEE;

    // Runs in_call, which must throw an ErrorException, and answers it.
    template <typename Call>
    ErrorException CatchError(Call in_call)
    {
        try
        {
            in_call();
        }
        catch (const ErrorException& e)
        {
            return e;
        }
        ADD_FAILURE() << "no ErrorException";
        return ErrorException(Vireo::Support::DIAG_GENERAL_ERROR, 1, vireo_wstring(L"none"));
    }

    std::string KeyOf(const ErrorException& in_error)
    {
        return in_error.GetMessageKeyOrText().GetAsUTF8();
    }

    // A metadata whose validity check counts its calls and fails on demand.
    class CountingMetadata : public Vireo::Support::TypeMetadata
    {
    public:
        enum Failure
        {
            NONE,
            PRECISION,
            SCALE,
            OTHER
        };

        void CheckValidity() const override
        {
            ++m_checks;
            const Vireo::Support::SupportError error(Vireo::Support::VE_ERR_LEADING_PRECISION_EXCEEDED);
            switch (m_failure)
            {
                case PRECISION:
                    throw Vireo::Support::BadPrecisionException(error);
                case SCALE:
                    throw Vireo::Support::BadScaleException(error);
                case OTHER:
                    throw Vireo::Support::BadTypeMetadataException(error);
                case NONE:
                    break;
            }
        }

        mutable int m_checks = 0;
        Failure m_failure = NONE;
    };

    // A record kind whose general types are the integer SQL types.
    class SmallRecord : public DescriptorRecord
    {
    public:
        explicit SmallRecord(Vireo::RUR::IConnection* in_connection) :
            DescriptorRecord(in_connection, SQL_INTEGER, 0)
        {
        }

        bool IsLegalGeneralType(vireo_int16 in_type) const override
        {
            return (SQL_INTEGER == in_type) || (SQL_SMALLINT == in_type);
        }

        bool SetConciseType(vireo_int16 in_conciseType) override
        {
            const bool changed = (in_conciseType != m_conciseType);
            m_conciseType = in_conciseType;
            SetTypeAndIntervalCode(in_conciseType);
            return changed;
        }

        void SetCode(vireo_int16 in_code) { SetIntervalCode(in_code); }

        vireo_int16 m_conciseType = SQL_INTEGER;
    };

    using DescriptorRecordTest = DescriptorTestFixture::DescriptorTest;
}

TEST(DescriptorFieldTableTest, SpotRowsOfTheFieldTable)
{
    struct Row
    {
        vireo_int16 m_id;
        const char* m_name; // null: no entry
        DescFieldType m_type;
        bool m_header;
    };
    const Row rows[] = {
        { 2, "SQL_DESC_CONCISE_TYPE", DESC_FIELD_INT16, false },
        { 3, "SQL_COLUMN_LENGTH", DESC_FIELD_INT_NATIVE, false },
        { 4, "SQL_COLUMN_PRECISION", DESC_FIELD_INT32, false },
        { 12, "SQL_DESC_CASE_SENSITIVE", DESC_FIELD_INT32, false },
        { 14, "SQL_DESC_TYPE_NAME", DESC_FIELD_WSTRING, false },
        { 20, "SQL_DESC_ARRAY_SIZE", DESC_FIELD_UINT_NATIVE, true },
        { 21, "SQL_DESC_ARRAY_STATUS_PTR", DESC_FIELD_POINTER, true },
        { 24, "SQL_DESC_BIND_OFFSET_PTR", DESC_FIELD_POINTER, true },
        { 25, "SQL_DESC_BIND_TYPE", DESC_FIELD_UINT_NATIVE, true },
        { 30, "SQL_DESC_MAXIMUM_SCALE", DESC_FIELD_NOT_STANDARD, false },
        { 34, "SQL_DESC_ROWS_PROCESSED_PTR", DESC_FIELD_POINTER, true },
        { 36, "SQL_DESC_MIME_TYPE", DESC_FIELD_NOT_STANDARD, false },
        { 1001, "SQL_DESC_COUNT", DESC_FIELD_INT16, true },
        { 1003, "SQL_DESC_LENGTH", DESC_FIELD_UINT_NATIVE, false },
        { 1011, "SQL_DESC_NAME", DESC_FIELD_WSTRING, false },
        { 1013, "SQL_DESC_OCTET_LENGTH", DESC_FIELD_INT_NATIVE, false },
        { 1028, "SQL_DESC_USER_DEFINED_TYPE_NAME", DESC_FIELD_NOT_STANDARD, false },
        { 1099, "SQL_DESC_ALLOC_TYPE", DESC_FIELD_INT16, true },
        { 16385, "SQL_DESC_DATA_SOURCE_TYPE", DESC_FIELD_INT16, false },
        { 16386, nullptr, DESC_FIELD_INT32, false },
        { 16387, nullptr, DESC_FIELD_INT16, false },
        // Not listed: no name, not standard.
        { 0, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 1, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 7, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 19, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { -5, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 1014, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 16384, nullptr, DESC_FIELD_NOT_STANDARD, false },
        { 16388, nullptr, DESC_FIELD_NOT_STANDARD, false },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_id);
        const auto found = DescFieldStrings.find(row.m_id);
        if (nullptr == row.m_name)
        {
            EXPECT_TRUE(DescFieldStrings.end() == found);
        }
        else
        {
            ASSERT_TRUE(DescFieldStrings.end() != found);
            EXPECT_STREQ(row.m_name, found->second);
        }
        EXPECT_EQ(row.m_type, DescriptorHelper::GetStandardFieldType(row.m_id));
        EXPECT_EQ(row.m_header, ImplRowDescriptor::IsHeaderField(row.m_id));
    }
}

TEST(DescriptorFieldTableTest, InvariantsOfTheWholeTable)
{
    EXPECT_EQ(57u, DescFieldStrings.size());
    const std::set<int> strings = { 14, 15, 16, 17, 18, 22, 23, 27, 28, 29, 1011 };
    const std::set<int> headers = { 20, 21, 24, 25, 34, 1001, 1099 };
    for (int id = -100; id <= 17000; ++id)
    {
        const vireo_int16 field = static_cast<vireo_int16>(id);
        EXPECT_EQ(strings.count(id) == 1, DescriptorHelper::IsStringField(field)) << id;
        EXPECT_EQ(headers.count(id) == 1, ImplRowDescriptor::IsHeaderField(field)) << id;
        // Every named identifier has a name that says what it is.
        const auto found = DescFieldStrings.find(field);
        if (DescFieldStrings.end() != found)
        {
            EXPECT_EQ(0, std::strncmp(found->second, "SQL_", 4)) << id;
        }
    }
}

TEST(DescriptorFieldTableTest, AttributeTypesMapToFieldTypes)
{
    using namespace Vireo::Support;
    const std::pair<AttributeType, DescFieldType> rows[] = {
        { ATTR_POINTER, DESC_FIELD_POINTER },       { ATTR_WSTRING, DESC_FIELD_WSTRING },
        { ATTR_INT32, DESC_FIELD_INT32 },           { ATTR_UINT32, DESC_FIELD_UINT32 },
        { ATTR_INT16, DESC_FIELD_INT16 },           { ATTR_UINT16, DESC_FIELD_UINT16 },
        { ATTR_INT_NATIVE, DESC_FIELD_INT_NATIVE }, { ATTR_UINT_NATIVE, DESC_FIELD_UINT_NATIVE },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.first);
        EXPECT_EQ(row.second, DescriptorHelper::MapToDescFieldType(row.first));
    }
    const ErrorException error =
        CatchError([] { DescriptorHelper::MapToDescFieldType(static_cast<AttributeType>(1)); });
    EXPECT_EQ(DIAG_INVALID_DSCPTR_FIELD_IDENT, error.GetStateKey());
    EXPECT_EQ("InvalidDescFieldIdent", KeyOf(error));
}

TEST_F(DescriptorRecordTest, NonStandardFieldsAreTypedByTheConnectionsUtilities)
{
    const Vireo::Support::SqlDataTypeUtilities& utilities = *m_rurConnection->GetSqlDataTypeUtilities();
    EXPECT_EQ(DESC_FIELD_UINT32, DescriptorHelper::GetFieldType(36, utilities));
    EXPECT_EQ(DESC_FIELD_UINT32, DescriptorHelper::GetFieldType(19, utilities));
    EXPECT_EQ(DESC_FIELD_INT16, DescriptorHelper::GetFieldType(SQL_DESC_COUNT, utilities));
}

TEST(DescriptorHeaderTest, DefaultsAndReadWidths)
{
    DescriptorHeader header;
    header.SetArraySize(7);
    SQLUSMALLINT statuses[2];
    SQLLEN offset = 0;
    SQLULEN processed = 0;
    header.SetField(SQL_DESC_ARRAY_STATUS_PTR, statuses);
    header.SetField(SQL_DESC_BIND_OFFSET_PTR, &offset);
    header.SetField(SQL_DESC_ROWS_PROCESSED_PTR, &processed);
    SQLINTEGER bindType = 24;
    header.SetField(SQL_DESC_BIND_TYPE, &bindType);

    struct Row
    {
        SQLSMALLINT m_field;
        size_t m_width;
        unsigned long long m_expected;
    };
    const Row rows[] = {
        { SQL_DESC_ARRAY_SIZE, sizeof(SQLULEN), 7 },
        { SQL_DESC_ARRAY_STATUS_PTR, sizeof(SQLPOINTER), reinterpret_cast<uintptr_t>(statuses) },
        { SQL_DESC_BIND_OFFSET_PTR, sizeof(SQLPOINTER), reinterpret_cast<uintptr_t>(&offset) },
        { SQL_DESC_ROWS_PROCESSED_PTR, sizeof(SQLPOINTER), reinterpret_cast<uintptr_t>(&processed) },
        // An SQLINTEGER in the header, whatever the field table says.
        { SQL_DESC_BIND_TYPE, 4, 24 },
        { SQL_DESC_COUNT, 2, 0 },
        { SQL_DESC_ALLOC_TYPE, 2, SQL_DESC_ALLOC_AUTO },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(DescFieldStrings.at(row.m_field));
        unsigned char buffer[16];
        std::memset(buffer, GUARD, sizeof(buffer));
        SQLINTEGER length = -1;
        header.GetField(row.m_field, buffer, &length);
        EXPECT_EQ(static_cast<SQLINTEGER>(row.m_width), length);
        for (size_t i = row.m_width; i < sizeof(buffer); ++i)
        {
            ASSERT_EQ(GUARD, buffer[i]) << i;
        }
        unsigned long long value = 0;
        std::memcpy(&value, buffer, row.m_width); // little-endian targets
        EXPECT_EQ(row.m_expected, value);
    }
}

TEST(DescriptorHeaderTest, CountWithoutAValuePointerReportsItsLengthOnly)
{
    DescriptorHeader header;
    SQLINTEGER length = -1;
    header.GetField(SQL_DESC_COUNT, nullptr, &length);
    EXPECT_EQ(2, length);
}

TEST(DescriptorHeaderTest, RefusedWritesLeaveTheHeaderAlone)
{
    DescriptorHeader header;
    SQLSMALLINT three = 3;
    header.SetField(SQL_DESC_COUNT, &three);

    SQLSMALLINT minusOne = -1;
    ErrorException error = CatchError([&] { header.SetField(SQL_DESC_COUNT, &minusOne); });
    EXPECT_EQ(Vireo::Support::DIAG_INVALID_DSCPTR_INDEX, error.GetStateKey());
    EXPECT_EQ(Vireo::Support::SUPPORT_ERROR, error.GetComponentId());
    EXPECT_EQ("IllegalArgument", KeyOf(error));
    EXPECT_EQ(3, header.GetCount());

    SQLSMALLINT user = SQL_DESC_ALLOC_USER;
    error = CatchError([&] { header.SetField(SQL_DESC_ALLOC_TYPE, &user); });
    EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, error.GetStateKey());
    EXPECT_EQ("CannotSetDescAllocType", KeyOf(error));
    EXPECT_EQ(SQL_DESC_ALLOC_AUTO, header.GetAllocType());

    error = CatchError([&] { header.SetField(SQL_DESC_CONCISE_TYPE, &three); });
    EXPECT_EQ("InvalidDescFieldIdent", KeyOf(error));
    error = CatchError([&] { header.GetField(SQL_DESC_NAME, nullptr, nullptr); });
    EXPECT_EQ("InvalidDescFieldIdent", KeyOf(error));

    SQLSMALLINT zero = 0;
    header.SetField(SQL_DESC_COUNT, &zero);
    EXPECT_EQ(0, header.GetCount());
}

TEST(DescriptorTypeCodeTest, ConciseVerboseAndSubcode)
{
    struct Row
    {
        vireo_int16 m_concise;
        vireo_int16 m_verbose;
        vireo_int16 m_code;
    };
    const Row rows[] = {
        { SQL_INTEGER, SQL_INTEGER, 0 },
        { SQL_DATE, SQL_DATETIME, 1 },
        { SQL_TIME, SQL_DATETIME, 2 },
        { SQL_TIMESTAMP, SQL_DATETIME, 3 },
        { SQL_TYPE_DATE, SQL_DATETIME, 1 },
        { SQL_TYPE_TIMESTAMP, SQL_DATETIME, 3 },
        { SQL_INTERVAL_YEAR, SQL_INTERVAL, 1 },
        { SQL_INTERVAL_MINUTE_TO_SECOND, SQL_INTERVAL, 13 },
        { 8, 8, 0 },
        { 12, 12, 0 },
        { 94, 94, 0 },
        { 114, 114, 0 },
        { SQL_C_DEFAULT, SQL_C_DEFAULT, 0 },
        { -8, -8, 0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_concise);
        EXPECT_EQ(row.m_verbose, DescriptorHelper::GetDescTypeFromConciseType(row.m_concise));
        EXPECT_EQ(row.m_code, DescriptorHelper::GetIntervalCodeFromConciseType(row.m_concise));
    }
}

TEST(DescriptorTypeCodeTest, SubcodeLookups)
{
    EXPECT_EQ(SQL_TYPE_DATE, DescriptorHelper::GetConciseTypeForDatetimeSubcode(1));
    EXPECT_EQ(SQL_TYPE_TIMESTAMP, DescriptorHelper::GetConciseTypeForDatetimeSubcode(3));
    EXPECT_EQ(SQL_INTERVAL_YEAR, DescriptorHelper::GetConciseTypeForIntervalSubcode(1));
    EXPECT_EQ(SQL_INTERVAL_MINUTE_TO_SECOND, DescriptorHelper::GetConciseTypeForIntervalSubcode(13));
    for (vireo_int16 code : { 0, 4, -1 })
    {
        SCOPED_TRACE(code);
        const ErrorException error =
            CatchError([&] { DescriptorHelper::GetConciseTypeForDatetimeSubcode(code); });
        EXPECT_EQ(Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, error.GetStateKey());
        EXPECT_EQ("InvalidDatetimeSubcodeIdent", KeyOf(error));
    }
    for (vireo_int16 code : { 0, 14 })
    {
        SCOPED_TRACE(code);
        const ErrorException error =
            CatchError([&] { DescriptorHelper::GetConciseTypeForIntervalSubcode(code); });
        EXPECT_EQ(Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, error.GetStateKey());
        EXPECT_EQ("InvalidIntevalSubcodeIdent", KeyOf(error));
    }
}

TEST(DescriptorTypeCodeTest, AdaptingToTheApplicationsODBCVersion)
{
    struct Row
    {
        vireo_int16 m_concise;
        vireo_uint32 m_version;
        vireo_int16 m_expected;
    };
    const Row rows[] = {
        { 93, SQL_OV_ODBC2, 11 }, { 91, SQL_OV_ODBC2, 9 },    { 92, SQL_OV_ODBC2, 10 },
        { 11, SQL_OV_ODBC2, 11 }, { 11, SQL_OV_ODBC3, 93 },   { 11, SQL_OV_ODBC3_80, 93 },
        { 9, SQL_OV_ODBC3, 91 },  { 93, SQL_OV_ODBC3, 93 },   { 4, SQL_OV_ODBC3, 4 },
        { 4, SQL_OV_ODBC2, 4 },   { 101, SQL_OV_ODBC2, 101 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::to_string(row.m_concise) + " for " + std::to_string(row.m_version));
        EXPECT_EQ(row.m_expected,
                  DescriptorHelper::AdaptConciseTypeWithOdbcVersion(row.m_concise, row.m_version));
    }
    const ErrorException error =
        CatchError([] { DescriptorHelper::AdaptConciseTypeWithOdbcVersion(93, 4); });
    EXPECT_EQ(Vireo::Support::DIAG_GENERAL_ERROR, error.GetStateKey());
    EXPECT_EQ("GenErr1", KeyOf(error));
    ASSERT_EQ(1u, error.GetMessageParams().size());
    EXPECT_EQ("Invalid ODBC version value.", error.GetMessageParams()[0].GetAsUTF8());
}

TEST_F(DescriptorRecordTest, SetTypeDerivesTheConciseTypeFromTheSubcode)
{
    struct Row
    {
        const char* m_name;
        vireo_int16 m_code;
        vireo_int16 m_type;
        const char* m_error; // null: accepted
        vireo_int16 m_concise;
        vireo_int16 m_verbose;
    };
    const Row rows[] = {
        { "timestamp", 3, SQL_DATETIME, nullptr, 93, 9 },
        { "interval minute to second", 13, SQL_INTERVAL, nullptr, 113, 10 },
        { "general type", 0, SQL_SMALLINT, nullptr, SQL_SMALLINT, SQL_SMALLINT },
        { "date-time without code", 0, SQL_DATETIME, "InvalidDatetimeCodeIdent", 0, 0 },
        { "interval code too high", 14, SQL_INTERVAL, "InvalidIntervalCode", 0, 0 },
        { "foreign type", 0, SQL_VARCHAR, "IllegalDescType", 0, 0 },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SmallRecord record(m_rurConnection);
        record.SetCode(row.m_code);
        if (nullptr == row.m_error)
        {
            record.SetType(row.m_type);
            EXPECT_EQ(row.m_concise, record.m_conciseType);
            EXPECT_EQ(row.m_verbose, record.GetType());
            EXPECT_EQ(row.m_code, record.GetIntervalCode());
            continue;
        }
        const ErrorException error = CatchError([&] { record.SetType(row.m_type); });
        EXPECT_EQ(Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, error.GetStateKey());
        EXPECT_EQ(row.m_error, KeyOf(error));
        EXPECT_EQ(SQL_INTEGER, record.m_conciseType);
        EXPECT_EQ(SQL_INTEGER, record.GetType());
        EXPECT_EQ(row.m_code, record.GetIntervalCode());
    }
}

TEST_F(DescriptorRecordTest, ConsistencyIsCheckedOncePerChange)
{
    SmallRecord record(m_rurConnection);
    CountingMetadata metadata;
    record.CheckConsistency(SQL_INTEGER, metadata);
    record.CheckConsistency(SQL_INTEGER, metadata);
    EXPECT_EQ(1, metadata.m_checks);
    EXPECT_TRUE(record.IsConsistent());
    record.OnConsistencyPotentiallyViolated();
    record.CheckConsistency(SQL_INTEGER, metadata);
    EXPECT_EQ(2, metadata.m_checks);
}

TEST_F(DescriptorRecordTest, ConsistencyFailuresKeepTheRecordUnchecked)
{
    struct Row
    {
        const char* m_name;
        vireo_int16 m_concise;
        CountingMetadata::Failure m_failure;
        Vireo::Support::DiagState m_state;
        const char* m_key;
    };
    const Row rows[] = {
        { "concise type no kind knows", 12345, CountingMetadata::NONE,
          Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, "IllegalDescConciseType" },
        { "bad precision", SQL_INTEGER, CountingMetadata::PRECISION,
          Vireo::Support::DIAG_INVALID_PRECISION_OR_SCALE, nullptr },
        { "bad scale", SQL_INTEGER, CountingMetadata::SCALE,
          Vireo::Support::DIAG_INVALID_PRECISION_OR_SCALE, nullptr },
        { "other bad metadata", SQL_INTEGER, CountingMetadata::OTHER,
          Vireo::Support::DIAG_INCONSISTENT_DSCPTR_INFO, nullptr },
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.m_name);
        SmallRecord record(m_rurConnection);
        CountingMetadata metadata;
        metadata.m_failure = row.m_failure;
        const ErrorException error = CatchError([&] { record.CheckConsistency(row.m_concise, metadata); });
        EXPECT_EQ(row.m_state, error.GetStateKey());
        // The metadata's own diagnostic travels on.
        const std::string expectedKey =
            (nullptr != row.m_key)
                ? std::string(row.m_key)
                : Vireo::Support::SupportError(Vireo::Support::VE_ERR_LEADING_PRECISION_EXCEEDED)
                      .GetMsgKey()
                      .GetAsUTF8();
        EXPECT_EQ(expectedKey, KeyOf(error));
        EXPECT_FALSE(record.IsConsistent());
    }
}

TEST(DescriptorStringFieldTest, AShortBufferCutsTheValueAndWarns)
{
    DiagTestDoubles::Utf16Platform utf16;
    DiagTestDoubles::RenderingMessageSource messages;
    DiagManager diagnostics(messages, vireo_wstring(L""), vireo_wstring(L""));
    const vireo_wstring value(L"abcdef");
    char16_t buffer[8];
    std::memset(buffer, GUARD, sizeof(buffer));
    SQLINTEGER length = -1;
    // Room for five characters and the terminator: one short.
    DescriptorHelper::ExtractStringData(&diagnostics, value, 6, buffer, &length, true);
    EXPECT_EQ(std::u16string(u"abcde"), std::u16string(buffer));
    EXPECT_EQ(6, length);
    ASSERT_EQ(1, DiagTestDoubles::CountOf(diagnostics));
    const DescriptorTestFixture::Diagnostic warning = DescriptorTestFixture::FirstDiagnostic(diagnostics);
    EXPECT_EQ("01004", warning.m_sqlState);
    EXPECT_NE(std::string::npos, warning.m_message.find("StrRightTruncWarn"));

    // In bytes the full length is twice the characters.
    DescriptorHelper::ExtractStringData(nullptr, value, sizeof(buffer), buffer, &length, false);
    EXPECT_EQ(12, length);
    EXPECT_EQ(std::u16string(u"abcdef"), std::u16string(buffer));
}
