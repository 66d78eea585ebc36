// The scripted test driver's own parts that the driver-manager programs
// cannot reach yet: the script's cells, the results read back through the
// data-store interface, and the record of parameter values, pushed pieces
// included. The record file is named through the process environment.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include "RUR/IColumns.h"
#include "RUR/IColumn.h"
#include "RUR/IParameterSet.h"
#include "RUR/IParameterSetIter.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IParameterSource.h"
#include "RUR/IResult.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestDriver/ScriptedQueryExecutor.h"
#include "support/TestDriver/TestScript.h"

using namespace Vireo;
using namespace Vireo::Support;
using Vireo::TestDriver::ScriptCell;
using Vireo::TestDriver::ScriptedQueryExecutor;
using Vireo::TestDriver::TestScript;

namespace
{
    std::string Bytes(std::initializer_list<int> in_bytes)
    {
        std::string bytes;
        for (int byte : in_bytes)
        {
            bytes.push_back(static_cast<char>(byte));
        }
        return bytes;
    }

    template <typename T>
    std::string Native(T in_value)
    {
        return std::string(reinterpret_cast<const char*>(&in_value), sizeof(in_value));
    }

    // A parameter of one set: its value (null pointer: NULL), a default, or
    // pushed before the execution. Only what the executor reads is served.
    class FakeSource : public RUR::IParameterSource
    {
    public:
        FakeSource(vireo_uint16 in_number, vireo_int16 in_sqlType, EncodingType in_encoding) :
            m_number(in_number),
            m_sqlType(in_sqlType),
            m_encoding(in_encoding)
        {
        }

        bool IsNull() override { return m_null; }
        bool IsInputDefaultValue() override { return m_default; }
        bool IsPushedValue() override { return m_pushed; }
        const void* GetInputData(vireo_uint32& out_length) override
        {
            EXPECT_FALSE(m_null || m_default || m_pushed);
            out_length = static_cast<vireo_uint32>(m_bytes.size());
            return m_bytes.data();
        }
        vireo_int16 GetSqlType() override { return m_sqlType; }
        EncodingType GetEncoding() override { return m_encoding; }
        vireo_uint16 GetParameterNumber() override { return m_number; }
        vireo_uint64 GetLength() override { return 0; }

        SqlData* GetSqlDataForOutput() override { return nullptr; }
        SqlData* GetInputSqlData() override { return nullptr; }
        void SetCustomField(vireo_int16, AutoPtr<AttributeData>) override {}
        vireo_int32 GetIntervalPrecision() override { return 0; }
        vireo_wstring GetName() override { return vireo_wstring(); }
        vireo_int32 GetNumPrecRadix() override { return 0; }
        vireo_uint64 GetOctetLength() override { return 0; }
        RUR::RURParameterType GetParameterType() override { return RUR::RUR_PARAM_INPUT; }
        vireo_int16 GetPrecision() override { return 0; }
        vireo_int16 GetScale() override { return 0; }
        vireo_int16 GetDataSourceType() override { return m_sqlType; }
        RUR::RURNullable IsNullable() override { return RUR::RUR_NULLABLE; }
        bool IsUnsigned() override { return false; }
        bool IsCaseSensitive() override { return false; }
        bool IsUnnamed() override { return true; }
        SqlTypeMetadata* GetMetadata() override { return nullptr; }
        AttributeData* GetCustomField(vireo_int16) override { return nullptr; }
        bool HasBindingChanged() override { return false; }
        void SetCaseSensitive(bool) override {}
        void SetIntervalPrecision(vireo_int32) override {}
        void SetLength(vireo_uint64) override {}
        void SetName(const vireo_wstring&) override {}
        void SetParameterType(RUR::RURParameterType) override {}
        void SetPrecision(vireo_int16) override {}
        void SetScale(vireo_int16) override {}
        void SetEncoding(EncodingType) override {}
        void SetNullable(RUR::RURNullable) override {}
        void SetSQLType(vireo_int16) override {}
        void SetUnnamed(bool) override {}
        void SetMetadata(AutoPtr<SqlTypeMetadata>) override {}
        void SetUnsigned(bool) override {}

        const vireo_uint16 m_number;
        const vireo_int16 m_sqlType;
        const EncodingType m_encoding;
        std::string m_bytes;
        bool m_null = false;
        bool m_default = false;
        bool m_pushed = false;
    };

    // One parameter set of the given sources; no statuses.
    class FakeSets : public RUR::IParameterSetIter, public RUR::IParameterSet, public RUR::IParameterSetStatusSet
    {
    public:
        bool Next() override { return 0 == m_position++; }
        RUR::IParameterSet* GetParameterSet() override { return this; }
        vireo_uint32 GetParameterSetIndex() override { return 1; }
        vireo_uint32 GetParameterSetCount() override { return 1; }
        bool IsEmpty() override { return m_sources.empty(); }
        void GetParamSources(std::vector<RUR::IParameterSource*>& out_sources) override
        {
            out_sources.assign(m_sources.begin(), m_sources.end());
        }
        vireo_uint16 GetTotalNumParams() override { return static_cast<vireo_uint16>(m_sources.size()); }
        RUR::RURParamSetStatus GetStatus(vireo_uint32) override { return RUR::RUR_PARAMSET_SUCCESS; }
        void SetStatus(vireo_uint32, RUR::RURParamSetStatus) override {}
        vireo_uint32 GetStatusSetCount() override { return 0; }

        std::vector<RUR::IParameterSource*> m_sources;
        int m_position = 0;
    };

    class ScriptedTestDriverTest : public RURTestHelpers::ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            char path[] = "/tmp/vireo-record-XXXXXX";
            const int descriptor = mkstemp(path);
            ASSERT_NE(-1, descriptor);
            close(descriptor);
            m_recordPath = path;
            setenv("VIREO_TEST_RECORD", path, 1);
        }

        void TearDown() override
        {
            unsetenv("VIREO_TEST_RECORD");
            std::remove(m_recordPath.c_str());
            ConnectionTest::TearDown();
        }

        std::vector<std::string> RecordLines() const
        {
            std::ifstream file(m_recordPath);
            std::vector<std::string> lines;
            for (std::string line; std::getline(file, line);)
            {
                lines.push_back(line);
            }
            return lines;
        }

        // The cell of the result's current row as the data store hands it
        // out, read whole; the fixed-length columns here are INTEGER.
        std::string ReadCell(RUR::IResult& io_result, vireo_uint16 in_column, bool& out_null)
        {
            SqlTypeMetadata* const metadata = io_result.GetSelectColumns()->GetColumn(in_column)->GetMetadata();
            AutoPtr<SqlData> data(m_connection->GetSqlDataFactory()->CreateNewSqlData(*metadata));
            io_result.RetrieveData(in_column, data.Get(), 0, RUR::IResult::RETRIEVE_ALL_DATA);
            out_null = data->IsNull();
            if (out_null)
            {
                return std::string();
            }
            const size_t length =
                metadata->IsCharacterOrBinaryType() ? data->GetLength() : sizeof(vireo_int32);
            return std::string(static_cast<const char*>(data->GetBuffer()), length);
        }

        std::string m_recordPath;
    };

    TEST_F(ScriptedTestDriverTest, CellsHoldTheValuesInTheirSqlRepresentation)
    {
        const std::unique_ptr<TestScript> script = TestScript::Parse(
            "{\"queries\": {\"Q\": {\"results\": [{\"count\": null}, {\"count\": 5000000000},"
            " {\"columns\": [{\"name\": \"I\", \"type\": 4}, {\"name\": \"B\", \"type\": -5},"
            "                {\"name\": \"V\", \"type\": 12, \"size\": 9}, {\"name\": \"W\", \"type\": -9}],"
            "  \"rows\": [[-2, 5000000000, \"\\u00e9\", \"a\\ud834\\udd1e\"], [null, null, null, null]]}]}}}");
        const TestDriver::ScriptQuery* const query = script->FindQuery("Q");
        ASSERT_NE(nullptr, query);
        EXPECT_EQ(nullptr, script->FindQuery("R"));
        ASSERT_EQ(3u, query->m_results.size());
        EXPECT_TRUE(query->m_results[0].m_isRowCount);
        EXPECT_FALSE(query->m_results[0].m_countKnown);
        EXPECT_EQ(5000000000ULL, query->m_results[1].m_count);
        // The columns described at preparation are the first result set's.
        ASSERT_TRUE(query->m_hasColumns);
        ASSERT_EQ(4u, query->m_columns.size());
        EXPECT_EQ(9u, query->m_columns[2].m_size);

        const std::vector<std::vector<ScriptCell>>& rows = query->m_results[2].m_rows;
        ASSERT_EQ(2u, rows.size());
        const std::string expected[] = { Native<vireo_int32>(-2), Native<vireo_int64>(5000000000LL),
                                         Bytes({ 0xC3, 0xA9 }), Bytes({ 'a', 0, 0x34, 0xD8, 0x1E, 0xDD }) };
        for (size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_FALSE(rows[0][i].m_null);
            EXPECT_EQ(expected[i], rows[0][i].m_bytes);
            EXPECT_TRUE(rows[1][i].m_null);
        }
    }

    TEST_F(ScriptedTestDriverTest, FaultsInTheScriptAreNamed)
    {
        const struct
        {
            const char* m_script;
            const char* m_fault;
        } rows[] = {
            { "{\"queries\": ", "offset" },
            { "[]", "the script is not an object" },
            { "{\"default\": {\"results\": [{\"columns\": [{\"type\": 4}], \"rows\": [[1, 2]]}]}}",
              "one cell per column" },
            { "{\"default\": {\"results\": [{\"columns\": [{\"type\": 4}], \"rows\": [[\"1\"]]}]}}",
              "not an integer" },
            { "{\"default\": {\"results\": [{\"columns\": [{\"type\": 12}], \"rows\": [[1]]}]}}", "not a text" },
            { "{\"default\": {\"results\": [{\"count\": -1}]}}", "neither null nor a count" },
            { "{\"default\": {\"results\": {}}}", "\"results\" is not an array" },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_script);
            try
            {
                TestScript::Parse(row.m_script);
                ADD_FAILURE() << "parsed";
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_NE(std::string::npos, std::string(e.what()).find(row.m_fault)) << e.what();
            }
        }
    }

    TEST_F(ScriptedTestDriverTest, ResultsAreReadBackThroughTheDataStoreInterface)
    {
        const std::unique_ptr<TestScript> script = TestScript::Parse(
            "{\"default\": {\"results\": [{\"count\": 3},"
            " {\"columns\": [{\"name\": \"I\", \"type\": 4}, {\"name\": \"T\", \"type\": 12, \"size\": 20,"
            "                \"lengthKnown\": false}], \"rows\": [[7, \"abcdef\"], [8, null]]}]}}");
        ScriptedQueryExecutor executor(*m_connection, *script->FindQuery("SELECT"), "SELECT");
        ASSERT_NE(nullptr, executor.GetPrepareMetadata());
        EXPECT_EQ(2, executor.GetPrepareMetadata()->GetColumnCount());
        EXPECT_EQ(0, executor.GetNumParams());

        RUR::IQueryExecutor::Result outcome;
        AutoPtr<RUR::IQueryExecutor::Results> results(executor.GetResults(outcome));
        EXPECT_EQ(RUR::IQueryExecutor::RESULT_SUCCESS, outcome.m_outcome);
        TypedDataTestFakes::RecordingWarningListener listener;
        FakeSets sets;
        RUR::IResult* result = results->Next(listener, sets, sets);
        ASSERT_NE(nullptr, result);
        vireo_uint64 count = 0;
        EXPECT_TRUE(result->GetRowCount(count));
        EXPECT_EQ(3u, count);

        result = results->Next(listener, sets, sets);
        ASSERT_NE(nullptr, result);
        ASSERT_TRUE(result->Move(RUR::RUR_DIR_NEXT, 0));
        bool isNull = true;
        EXPECT_EQ(Native<vireo_int32>(7), ReadCell(*result, 0, isNull));
        EXPECT_EQ("abcdef", ReadCell(*result, 1, isNull));
        // A piece at an offset, and a length the store does not tell.
        SqlTypeMetadata* const metadata = result->GetSelectColumns()->GetColumn(1)->GetMetadata();
        AutoPtr<SqlData> data(m_connection->GetSqlDataFactory()->CreateNewSqlData(*metadata));
        EXPECT_EQ(RUR::IResult::MORE_DATA_NO_TOTAL, result->RetrieveData(1, *data, 2, 3));
        EXPECT_EQ("cde", std::string(static_cast<const char*>(data->GetBuffer()), data->GetLength()));
        ASSERT_TRUE(result->Move(RUR::RUR_DIR_NEXT, 0));
        ReadCell(*result, 1, isNull);
        EXPECT_TRUE(isNull);
        EXPECT_FALSE(result->Move(RUR::RUR_DIR_NEXT, 0));
        EXPECT_EQ(nullptr, results->Next(listener, sets, sets));
    }

    TEST_F(ScriptedTestDriverTest, TheRecordHoldsTheValuesAsReceivedAndTheEchoReturnsThem)
    {
        const std::unique_ptr<TestScript> script =
            TestScript::Parse("{\"default\": {\"results\": [{\"echo\": true}]}}");
        const std::string text = "SELECT ?, ?, ?, ?";
        ScriptedQueryExecutor executor(*m_connection, *script->FindQuery(text), text);
        EXPECT_EQ(4, executor.GetNumParams());
        FakeSource number(1, SQL_INTEGER, ENC_UTF8);
        number.m_bytes = Native<vireo_int32>(42);
        FakeSource wide(2, SQL_WVARCHAR, ENC_UTF16_LE);
        wide.m_bytes = Bytes({ 'e', 0, 0xE9, 0 });
        FakeSource pushed(3, SQL_VARCHAR, ENC_UTF8);
        pushed.m_pushed = true;
        FakeSource fallback(4, SQL_INTEGER, ENC_UTF8);
        fallback.m_default = true;
        FakeSets sets;
        sets.m_sources = { &number, &wide, &pushed, &fallback };

        // Pieces of a data-at-execution value arrive before the execution.
        FakeSource piece(3, SQL_VARCHAR, ENC_UTF8);
        piece.m_bytes = "ab";
        executor.PushParamData(1, &piece);
        piece.m_bytes = "c'd";
        executor.PushParamData(1, &piece);
        executor.Execute(nullptr, &sets, &sets, &sets);

        const std::vector<std::string> expected = {
            "{\"call\":\"push\",\"set\":1,\"parameter\":3,\"value\":\"ab\"}",
            "{\"call\":\"push\",\"set\":1,\"parameter\":3,\"value\":\"c'd\"}",
            "{\"call\":\"execute\",\"text\":\"SELECT ?, ?, ?, ?\",\"sets\":[[42,\"e\xC3\xA9\",\"abc'd\","
            "{\"default\":true}]]}",
        };
        EXPECT_EQ(expected, RecordLines());

        RUR::IQueryExecutor::Result outcome;
        AutoPtr<RUR::IQueryExecutor::Results> results(executor.GetResults(outcome));
        TypedDataTestFakes::RecordingWarningListener listener;
        RUR::IResult* const echo = results->Next(listener, sets, sets);
        ASSERT_NE(nullptr, echo);
        ASSERT_EQ(4, echo->GetSelectColumns()->GetColumnCount());
        ASSERT_TRUE(echo->Move(RUR::RUR_DIR_NEXT, 0));
        bool isNull = true;
        EXPECT_EQ(Native<vireo_int32>(42), ReadCell(*echo, 0, isNull));
        EXPECT_EQ(wide.m_bytes, ReadCell(*echo, 1, isNull));
        EXPECT_EQ("abc'd", ReadCell(*echo, 2, isNull));
        ReadCell(*echo, 3, isNull);
        EXPECT_TRUE(isNull);
    }
}
