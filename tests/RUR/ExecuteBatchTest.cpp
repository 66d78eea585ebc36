#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/ExecutorTestDoubles.h"
#include "RUR/InterceptingWarningListener.h"
#include "RUR/RURConnectionTestHelpers.h"
#include "RUR/RURDriverSingleton.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"

using namespace ExecutorTestDoubles;
using namespace RURTestHelpers;
using TypedDataTestFakes::Record;

namespace
{
    // The statement's own diagnostics: every posting, exceptions with their
    // key.
    class StatementDiagnostics : public TypedDataTestFakes::RecordingWarningListener
    {
    public:
        void PostError(const ErrorException& in_error) override
        {
            Record record = TypedDataTestFakes::RecordOf(in_error);
            record.m_call = "PostError(exception)";
            m_records.push_back(record);
        }

        using TypedDataTestFakes::RecordingWarningListener::PostError;

        std::vector<std::string> Keys(const std::string& in_callPrefix) const
        {
            std::vector<std::string> keys;
            for (const Record& record : m_records)
            {
                if (0 == record.m_call.find(in_callPrefix))
                {
                    keys.push_back(record.m_keyOrText);
                }
            }
            return keys;
        }
    };

    // One entry of a batch result as the cursor shows it.
    struct Entry
    {
        vireo_int32 m_kind;
        bool m_known;
        vireo_uint64 m_rowCount;
        std::vector<std::string> m_errorKeys;

        bool operator==(const Entry& in_other) const
        {
            return (m_kind == in_other.m_kind) && (m_known == in_other.m_known) &&
                   (m_rowCount == in_other.m_rowCount) && (m_errorKeys == in_other.m_errorKeys);
        }
    };

    void PrintTo(const Entry& in_entry, std::ostream* out_stream)
    {
        *out_stream << "{" << in_entry.m_kind << ", " << in_entry.m_known << ", "
                    << in_entry.m_rowCount << ", " << testing::PrintToString(in_entry.m_errorKeys)
                    << "}";
    }

    const vireo_uint64 UNTOUCHED_COUNT = 99;

    // Every entry up to the MoveNext that answers 2, which ends the list.
    std::vector<Entry> Entries(IBatchResult& io_batch)
    {
        std::vector<Entry> entries;
        for (vireo_int32 kind = io_batch.MoveNext(); 2 != kind; kind = io_batch.MoveNext())
        {
            Entry entry = { kind, false, UNTOUCHED_COUNT, {} };
            if (0 == kind)
            {
                entry.m_known = io_batch.GetCurrentRowCount(entry.m_rowCount);
            }
            for (const ErrorException& error : io_batch.GetCurrentErrors())
            {
                entry.m_errorKeys.push_back(Narrow(error.GetMessageKeyOrText()));
                EXPECT_EQ(-1, error.GetRowNumber());
                EXPECT_EQ(-1, error.GetColumnNumber());
            }
            entries.push_back(entry);
            if (entries.size() > 10)
            {
                ADD_FAILURE() << "MoveNext never ended";
                break;
            }
        }
        EXPECT_EQ(2, io_batch.MoveNext()) << "past the end stays past the end";
        return entries;
    }

    std::vector<vireo_wstring> BatchTexts(const std::vector<std::string>& in_texts)
    {
        std::vector<vireo_wstring> texts;
        for (const std::string& text : in_texts)
        {
            texts.push_back(vireo_wstring(text));
        }
        return texts;
    }

    class ExecuteBatchTest : public ConnectionTest
    {
    protected:
        void SetUp() override
        {
            ConnectionTest::SetUp();
            Vireo::RUR::RURDriverSingleton::SetInstance(m_driver.get(), 1);
            // What every data engine reads when it is built.
            m_environment->SetProperty(RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(3));
            m_environment->SetProperty(RUR_ENV_DATA_ACCESS_API,
                                       AttributeData::MakeNewInt32AttributeData(0));
            FreshStatement();
        }

        // A new statement with empty diagnostics, for each case of a table.
        void FreshStatement()
        {
            m_statement.reset(new BatchStatement(m_connection.get()));
            m_diagnostics.m_records.clear();
            m_statement->RegisterWarningListener(&m_diagnostics);
        }

        void TearDown() override
        {
            m_statement.reset();
            Vireo::RUR::RURDriverSingleton::SetInstance(nullptr, 0);
            ConnectionTest::TearDown();
        }

        std::vector<Entry> Run(const std::vector<std::string>& in_texts)
        {
            AutoPtr<IBatchResult> batch(m_statement->ExecuteBatch(BatchTexts(in_texts)));
            EXPECT_EQ(&m_diagnostics, m_statement->GetWarningListener())
                << "the statement's own listener is registered again";
            return Entries(*batch);
        }

        void StopOnError(vireo_uint32 in_value)
        {
            m_connection->SetProperty(RUR_CONN_STOP_ON_ERROR,
                                      AttributeData::MakeNewUInt32AttributeData(in_value));
        }

        StatementDiagnostics m_diagnostics;
        std::unique_ptr<BatchStatement> m_statement;
    };
}

TEST_F(ExecuteBatchTest, AFailingTextIsReportedInItsPlaceAndKeptFromTheDiagnostics)
{
    const struct
    {
        const char* m_name;
        vireo_uint32 m_stopOnError;
        std::vector<Entry> m_entries;
        std::vector<std::string> m_prepared;
    } cases[] = {
        { "stop-on-error 0", 0,
          { { 0, true, 1, {} }, { 1, false, UNTOUCHED_COUNT, { "TextFailed" } }, { 0, true, 3, {} } },
          { "a", "b", "c" } },
        // Only bit 0 counts.
        { "stop-on-error 1", 3,
          { { 0, true, 1, {} }, { 1, false, UNTOUCHED_COUNT, { "TextFailed" } } },
          { "a", "b" } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        FreshStatement();
        StopOnError(c.m_stopOnError);
        m_statement->m_scripts["a"].m_results = { 1 };
        m_statement->m_scripts["b"].m_errors = { "TextFailed" };
        m_statement->m_scripts["c"].m_results = { 3 };
        EXPECT_EQ(c.m_entries, Run({ "a", "b", "c" }));
        EXPECT_EQ(c.m_prepared, m_statement->m_log.m_prepared);
        EXPECT_TRUE(m_statement->m_log.m_directExecute);
        EXPECT_TRUE(m_diagnostics.Keys("PostError").empty())
            << testing::PrintToString(m_diagnostics.Keys(""));
    }
}

TEST_F(ExecuteBatchTest, EachWayATextCanFailHasItsError)
{
    const struct
    {
        const char* m_name;
        TextScript m_script;
        const char* m_key;
        bool m_isExecuted;
    } cases[] = {
        { "parameter marker", [] { TextScript s; s.m_numParams = 1; return s; }(),
          "ExecuteBatchParameters", false },
        { "result set", [] { TextScript s; s.m_results = { RESULT_SET_MARK }; return s; }(),
          "ExecuteBatchResultSet", true },
        { "no result", [] { TextScript s; s.m_results = {}; return s; }(), "ExecuteBatchNoResults",
          true },
        { "two row counts", [] { TextScript s; s.m_results = { 1, 2 }; return s; }(),
          "ExecuteBatchMultipleResults", true },
        { "error status without an error",
          [] { TextScript s; s.m_status = RUR_PARAMSET_ERROR; return s; }(),
          "ExecuteBatchUnknownError", true },
        { "executor throws", [] { TextScript s; s.m_executeThrows = true; return s; }(), "Thrown",
          true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        FreshStatement();
        m_statement->m_scripts["x"] = c.m_script;
        AutoPtr<IBatchResult> batch(m_statement->ExecuteBatch(BatchTexts({ "x" })));
        ASSERT_EQ(1, batch->MoveNext());
        ASSERT_EQ(1u, batch->GetCurrentErrors().size());
        const ErrorException& error = batch->GetCurrentErrors()[0];
        EXPECT_EQ(c.m_key, Narrow(error.GetMessageKeyOrText()));
        EXPECT_EQ(DIAG_GENERAL_ERROR, error.GetStateKey());
        EXPECT_EQ(RUR_ERROR, error.GetComponentId());
        EXPECT_EQ(c.m_isExecuted ? 1u : 0u, m_statement->m_log.m_executed.size());
        EXPECT_EQ(2, batch->MoveNext());
    }
}

TEST_F(ExecuteBatchTest, AnUnknownRowCountIsAnEntryWithoutCount)
{
    m_statement->m_scripts["u"].m_results = { -1 };
    EXPECT_EQ((std::vector<Entry>{ { 0, false, UNTOUCHED_COUNT, {} } }), Run({ "u" }));
}

TEST_F(ExecuteBatchTest, WarningsPassThroughAndLateErrorsReachTheStatement)
{
    // "w" warns and succeeds, and an error arrives only while its executor
    // is destroyed; "f" fails, and its late error is part of its entry.
    m_statement->m_scripts["w"].m_warnings = { "Careful" };
    m_statement->m_scripts["w"].m_errorsAtDestruction = { "LateW" };
    m_statement->m_scripts["f"].m_errors = { "Early" };
    m_statement->m_scripts["f"].m_errorsAtDestruction = { "LateF" };
    EXPECT_EQ((std::vector<Entry>{ { 0, true, 1, {} }, { 1, false, UNTOUCHED_COUNT, { "Early", "LateF" } } }),
              Run({ "w", "f" }));
    EXPECT_EQ(std::vector<std::string>{ "Careful" }, m_diagnostics.Keys("PostWarning"));
    EXPECT_EQ(std::vector<std::string>{ "LateW" }, m_diagnostics.Keys("PostError"));
}

TEST_F(ExecuteBatchTest, BatchesInARowAndAnEmptyList)
{
    EXPECT_TRUE(Run({}).empty());
    EXPECT_EQ((std::vector<Entry>{ { 0, true, 1, {} } }), Run({ "one" }));
    EXPECT_EQ((std::vector<Entry>{ { 0, true, 1, {} }, { 0, true, 1, {} } }), Run({ "one", "two" }));
    EXPECT_TRUE(m_diagnostics.m_records.empty());
}

TEST_F(ExecuteBatchTest, ThePushedDataIsClosedAroundTheExecution)
{
    m_statement->m_scripts["during"].m_mode = IQueryExecutor::PUSH_PARAMS_DURING_EXECUTE;
    Run({ "before", "during" });
    EXPECT_EQ(2, m_statement->m_log.m_finalizations);
}

TEST_F(ExecuteBatchTest, TheCursorRefusesReadsBeforeItsFirstMove)
{
    AutoPtr<IBatchResult> batch(m_statement->ExecuteBatch(BatchTexts({ "a" })));
    vireo_uint64 count = 0;
    EXPECT_NE(std::string::npos,
              AssertionText([&] { batch->GetCurrentRowCount(count); }).find("RETURNING == m_addState"));
    EXPECT_NE(std::string::npos,
              AssertionText([&] { batch->GetCurrentErrors(); }).find("RETURNING == m_addState"));
}

TEST_F(ExecuteBatchTest, TheInterceptingListenerWhileAttachedAndDetached)
{
    InterceptingWarningListener listener(*m_statement);
    EXPECT_EQ("en-US", listener.GetLocale());
    m_diagnostics.SetLocale("de-DE");
    listener.Attach();
    EXPECT_EQ(&listener, m_statement->GetWarningListener());
    EXPECT_EQ("de-DE", listener.GetLocale());
    listener.SetLocale("de-DE");
    const std::string refusal = AssertionText([&] { listener.SetLocale("fr-FR"); });
    EXPECT_NE(std::string::npos,
              refusal.find("Attempting to change statement WarningListener locale from \"de-DE\" "
                           "to \"fr-FR\" during IStatement::ExecuteBatch()."))
        << refusal;
    EXPECT_EQ("de-DE", m_diagnostics.GetLocale());

    listener.PostError(DIAG_GENERAL_ERROR, RUR_ERROR, vireo_wstring(L"First"), -1, -1);
    listener.PostPreformattedError(DIAG_GENERAL_ERROR, 7, vireo_wstring(L"Second"), -1, -1);
    listener.PostWarning(DIAG_GENERAL_WARNING, RUR_ERROR, vireo_wstring(L"Passing"), -1, -1);
    EXPECT_EQ(std::vector<std::string>{ "Passing" }, m_diagnostics.Keys(""));
    listener.Detach();
    EXPECT_EQ(&m_diagnostics, m_statement->GetWarningListener());
    EXPECT_EQ((std::vector<std::string>{ "Passing", "Second", "First" }), m_diagnostics.Keys(""))
        << "kept-back errors go to the statement last first";

    // Detached, everything goes to the statement's listener at once.
    listener.PostError(DIAG_GENERAL_ERROR, RUR_ERROR, vireo_wstring(L"Direct"), -1, -1);
    EXPECT_EQ("Direct", m_diagnostics.Keys("").back());
    EXPECT_EQ("en-US", listener.GetLocale());
}

TEST_F(ExecuteBatchTest, TextsAreLoggedAtTheLevelTheDriverAsks)
{
    const struct
    {
        const char* m_name;
        vireo_int32 m_nativeSql;
        vireo_int32 m_level;
        std::vector<std::string> m_lines;
    } cases[] = {
        { "default level", 0, LOG_INFO, { "LogInfo:Executing query: q" } },
        { "native SQL first", 1, LOG_DEBUG,
          { "LogDebug:Query before IConnection::ToNativeSql: q", "LogDebug:Executing query: q" } },
        { "no logging", 1, LOG_OFF, {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_name);
        FreshStatement();
        m_driver->SetProperty(RUR_DRIVER_NATIVE_SQL_AT_PREPARE,
                              AttributeData::MakeNewInt32AttributeData(c.m_nativeSql));
        m_driver->SetProperty(RUR_DRIVER_LOG_QUERY_AT_PREPARE,
                              AttributeData::MakeNewInt32AttributeData(c.m_level));
        m_driver->m_log.m_calls.clear();
        EXPECT_EQ(1u, Run({ "q" }).size());
        std::vector<std::string> lines;
        for (const std::string& call : m_driver->m_log.m_calls)
        {
            if (std::string::npos != call.find("uery"))
            {
                lines.push_back(call);
            }
        }
        EXPECT_EQ(c.m_lines, lines);
    }
}
