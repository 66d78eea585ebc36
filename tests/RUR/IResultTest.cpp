#include <sql.h>

#include <memory>

#include <gtest/gtest.h>

#include "ErrorExpectations.h"
#include "RUR/IResult.h"
#include "RUR/IResults.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::RUR;
using namespace Vireo::Support;
using RURTestHelpers::AssertionText;
using RURTestHelpers::ExpectError;

namespace
{
    // A result that keeps every default of the contract it can.
    class DefaultsResult : public IResult
    {
    public:
        vireo_uint32 BulkFetch(vireo_uint32, const std::vector<IBulkProcessor*>&) override
        {
            return 0;
        }
        void CloseCursor() override {}
        void SetDataNeeded(vireo_uint16, bool) override {}
        bool GetDataNeeded(vireo_uint16) override { return false; }
        void MarkCell(vireo_uint16) override {}
        ResultType GetResultType() override { return RESULT_SET; }
        bool HasRowCount() override { return m_hasRowCount; }
        IColumns* GetSelectColumns() override { return nullptr; }
        bool IsBulkFetchSupported(std::set<vireo_uint32>&) override { return false; }
        void SetCursorType(RURCursorType) override {}
        void SetFetchRowsetSize(vireo_uint32) override {}
        bool Move(RURDirection, vireo_int32) override { return false; }

        bool m_hasRowCount = false;
    };

    // Answers the 32-bit forms with what the test sets.
    class ScriptedResult : public DefaultsResult
    {
    public:
        using IResult::GetRowCount;
        using IResult::RetrieveData;

        bool RetrieveData(vireo_uint16, SqlData* io_data, vireo_int32 in_offset,
                          vireo_int32 in_maxSize) override
        {
            m_offset = in_offset;
            m_maxSize = in_maxSize;
            io_data->SetNull(m_null);
            io_data->SetLength(m_length);
            return m_more;
        }

        vireo_int32 GetRowCount() override { return m_count; }

        bool m_null = false;
        bool m_more = false;
        vireo_uint32 m_length = 0;
        vireo_int32 m_offset = 0;
        vireo_int32 m_maxSize = 0;
        vireo_int32 m_count = 0;
    };

    class IResultDefaults : public testing::Test
    {
    protected:
        IResultDefaults() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE)
        {
            m_metadata.reset(m_metadataFactory.CreateNewSqlTypeMetadata(SQL_VARCHAR, false,
                                                                        ZUZ_BUFFER_OWNED));
            m_data = m_dataFactory.CreateNewSqlData(*m_metadata);
        }

        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        std::unique_ptr<SqlTypeMetadata> m_metadata;
        AutoPtr<SqlData> m_data;
    };
}

TEST_F(IResultDefaults, WideRetrieveDataReportsMoreNullOrLength)
{
    const struct
    {
        const char* m_name;
        bool m_more;
        bool m_null;
        vireo_int64 m_expected;
    } cases[] = { { "more remains", true, false, -4 },
                  { "NULL", false, true, 0 },
                  { "whole value", false, false, 7 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ScriptedResult result;
        result.m_more = c.m_more;
        result.m_null = c.m_null;
        result.m_length = 7;
        EXPECT_EQ(c.m_expected, result.RetrieveData(0, *m_data, 5ULL, IResult::RETRIEVE_ALL_DATA));
        EXPECT_EQ(5, result.m_offset);
        EXPECT_EQ(-1, result.m_maxSize);
    }
}

TEST_F(IResultDefaults, WideRetrieveDataRefusesOffsetsBeyondInt32)
{
    ScriptedResult result;
    EXPECT_EQ(0, result.RetrieveData(0, *m_data, 0x7FFFFFFFULL, 1));
    try
    {
        result.RetrieveData(0, *m_data, 0x80000000ULL, 1);
        FAIL() << "offset 2^31 accepted";
    }
    catch (const ErrorException& e)
    {
        EXPECT_EQ("NumberCastError", RURTestHelpers::Narrow(e.GetMessageKeyOrText()));
    }
}

TEST_F(IResultDefaults, RetrieveDataWithoutOverrideIsNotImplemented)
{
    DefaultsResult result;
    EXPECT_NE(std::string::npos, AssertionText([&] {
                                     result.RetrieveData(0, m_data.Get(), 0, -1);
                                 }).find("Not implemented!"));
    EXPECT_NE(std::string::npos, AssertionText([&] {
                                     result.RetrieveData(0, *m_data, 0ULL, -1);
                                 }).find("Not implemented!"));
}

TEST(IResult, RowCountDefaults)
{
    DefaultsResult plain;
    plain.m_hasRowCount = true;
    ExpectError([&] { plain.GetRowCount(); },
                { "HY000", SUPPORT_ERROR, "InvalidOperation", { "GetRowCount", "IResult", "*" } });

    const struct
    {
        const char* m_name;
        bool m_hasRowCount;
        vireo_int32 m_count;
        bool m_known;
        vireo_uint64 m_expected;
    } cases[] = { { "no count", false, 5, false, 99 },
                  { "legacy -1", true, -1, false, 99 },
                  { "five", true, 5, true, 5 },
                  { "above int32 read as unsigned", true, -2, true, 0xFFFFFFFEULL } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        ScriptedResult result;
        result.m_hasRowCount = c.m_hasRowCount;
        result.m_count = c.m_count;
        vireo_uint64 count = 99;
        EXPECT_EQ(c.m_known, result.GetRowCount(count));
        EXPECT_EQ(c.m_expected, count);
    }
}

TEST(IResult, ExecutedSQLInfoIsTheSharedUnknownStatement)
{
    DefaultsResult a;
    DefaultsResult b;
    EXPECT_EQ(&ExecutedSQLInfo::UNKNOWN_STATEMENT, &a.GetExecutedSQLInfo());
    EXPECT_EQ(&a.GetExecutedSQLInfo(), &b.GetExecutedSQLInfo());
}

TEST(IResults, SourceParameterSetDefaultKnowsNone)
{
    class Empty : public IResults
    {
    public:
        IResult* GetCurrentResult() override { return nullptr; }
        vireo_uint16 GetResultsCount() override { return 0; }
        bool Next() override { return false; }
        void Reset() override {}
    } results;
    vireo_uint32 paramSet = 42;
    EXPECT_FALSE(results.GetSourceParameterSet(paramSet));
    EXPECT_EQ(42U, paramSet);
}
