// The query executor against the emulator, in process: what each kind of
// statement sends when (the request journal), parameter literals and pushed
// values on the wire, row counts, cancel, and the catalog sources of the data
// engine.

#include <gtest/gtest.h>

#include <sql.h>
#include <sqlext.h>

#include <rapidjson/document.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Aws/EmulatorJournal.h"
#include "DriverSupport/DSProductHelper.h"
#include "RUR/ErrorExpectations.h"
#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/IDataEngine.h"
#include "RUR/IParameterManager.h"
#include "RUR/IParameterSetStatusSet.h"
#include "RUR/IResults.h"
#include "RUR/IStatement.h"
#include "RUR/RUREnvPropertyKey.h"
#include "RUR/RURMetadataSource.h"
#include "Support/AttributeData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SingletonWrapperT.h"
#include "Support/SqlDataTypeUtilities.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "Vozoro/TQClient.h"
#include "Vozoro/TQConnection.h"
#include "Vozoro/TQParameterFakes.h"
#include "Vozoro/TQStatement.h"
#include "Vozoro/TQStatementJournal.h"
#include "Vozoro/VozoroTestHelpers.h"

using namespace Vireo::Support;
using namespace Vireo::RUR;
using namespace Vireo::Vozoro;
using RURTestHelpers::ExpectError;
using VireoTest::PostControl;
using VozoroTestHelpers::FakeSets;
using VozoroTestHelpers::FakeSource;
using VozoroTestHelpers::Pairs;

namespace
{
    // Takes the place of the client's wait between status polls and returns at once, so no test
    // sleeps while a scripted execution finishes. SetUp installs it and TearDown takes it out
    // again.
    void SkipExecutorPollWait(vireo_uint64) {}

    // Records what the executor reports for each parameter set. The vector grows on demand, and
    // the expected vectors begin with RUR_PARAMSET_UNUSED because the sets are numbered from 1 and
    // entry 0 is never filled.
    class Statuses : public IParameterSetStatusSet
    {
    public:
        // Uses at(), so asking for a set that was never reported throws std::out_of_range instead
        // of reading past the vector.
        RURParamSetStatus GetStatus(vireo_uint32 in_index) override { return m_statuses.at(in_index); }
        // As the ODBC layer's status array: an error stays, and so does a
        // set's information under a later plain success.
        void SetStatus(vireo_uint32 in_index, RURParamSetStatus in_status) override
        {
            // Setting index 1 on an empty vector makes two entries: 0 stays RUR_PARAMSET_UNUSED
            // and 1 takes the status. A set that was never reached therefore shows as a missing
            // last entry, not as an unused one.
            if (m_statuses.size() <= in_index)
            {
                m_statuses.resize(in_index + 1, RUR_PARAMSET_UNUSED);
            }
            RURParamSetStatus& entry = m_statuses[in_index];
            // Information followed by success keeps the information, success followed by
            // information becomes information, and anything but an error can still turn into an
            // error.
            if ((RUR_PARAMSET_ERROR != entry) &&
                ((RUR_PARAMSET_SUCCESS != in_status) || (RUR_PARAMSET_SUCCESS_WITH_INFO != entry)))
            {
                entry = in_status;
            }
        }
        // This is the highest reported index plus one, not the number of sets that ran, since
        // entry 0 is counted as well.
        vireo_uint32 GetStatusSetCount() override { return static_cast<vireo_uint32>(m_statuses.size()); }
        bool IsEmpty() override { return m_statuses.empty(); }

        std::vector<RURParamSetStatus> m_statuses;
    };

    // Keeps NUL characters inside a literal, where a std::string built from a plain pointer would
    // stop at the first one. N counts the closing NUL, so "n\0" has N = 3 and gives two bytes.
    template <std::size_t N>
    std::string Bytes(const char (&in_text)[N])
    {
        return std::string(in_text, N - 1);
    }

    // Holds one connection and one statement per test. Prepare replaces the engine and the
    // executor, Execute runs the executor with optional parameter sets, and Result, Rows and Calls
    // look at what came back and at what was sent. The sets belong to the test and have to live
    // through the Execute call that uses them.
    class TQQueryExecutorTest : public VireoTest::EmulatorTest
    {
    protected:
        // m_utilities is declared before m_metadataFactory, so the object behind the factory's
        // pointer is built first and destroyed last. Reordering the two members would break that.
        TQQueryExecutorTest() : m_metadataFactory(&m_utilities, ENC_UTF8, ENC_UTF16_LE) {}

        void SetUp() override
        {
            EmulatorTest::SetUp();
            Vireo::DriverSupport::DSProductHelper::SetProductInfo(
                vireo_wstring(L"Vireo Tessera Driver"), vireo_wstring(L"1.3.7.1000"), "Vireo Tessera Driver",
                nullptr, nullptr, vireo_wstring(L"Vireo"));
            // The hook belongs to the class and not to one connection, so it outlives this fixture
            // unless TearDown clears it.
            TQClient::SetPollWait(&SkipExecutorPollWait);
            // The result sets describe their columns through the process's factory.
            m_savedMetadataFactory = SingletonWrapperT<SqlTypeMetadataFactory>::s_instance;
            // The singleton points into this fixture from here on. The former pointer must be put
            // back before the fixture is destroyed, or later tests in the process would use a dead
            // factory.
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = &m_metadataFactory;
            m_harness.reset(new VozoroTestHelpers::ConnectionHarness());
            // What every data engine reads when it is built.
            m_harness->m_environment->SetProperty(RUR_ENV_ODBC_VERSION, AttributeData::MakeNewInt32AttributeData(3));
            m_harness->m_environment->SetProperty(RUR_ENV_DATA_ACCESS_API, AttributeData::MakeNewInt32AttributeData(0));
            const std::string port = std::to_string(VireoTest::VozoroEmulator::Get().Port("api"));
            // Streaming and multiple buffering are switched off so that results are read by plain
            // page requests, which the faults on Vozoro.GetQueryResults rely on. Connecting must
            // not start a statement of its own, because the tests compare the journal from its
            // first entry.
            m_harness->Connect({ { "AwsRegion", VireoTest::EmulatorRegion },
                                 { "UID", VireoTest::EmulatorKeyId },
                                 { "PWD", VireoTest::EmulatorSecret },
                                 { "EndpointOverride", "127.0.0.1:" + port },
                                 { "TrustedCerts", VireoTest::VozoroEmulator::Get().CaFile() },
                                 { "UseResultsetStreaming", "0" },
                                 { "UseMultipleBuffering", "0" },
                                 { "MetadataRetrievalMethod", "Glue" },
                                 { "ConnectionTest", "0" } },
                               "5");
            // The statement comes from the harness's connection, so it has to be destroyed before
            // the harness.
            m_statement.reset(m_harness->m_connection->CreateStatement());
        }

        void TearDown() override
        {
            // Goes in the reverse order of creation. The end of an executor sends the deletion of
            // its server-side statement, which still needs the engine's statement, the connection
            // and the emulator.
            m_executor.reset();
            m_engine.reset();
            m_statement.reset();
            m_harness.reset();
            TQClient::SetPollWait(nullptr);
            // Restored after the engine, the executor and their results are gone, since those
            // describe their columns through the factory that is being taken out.
            SingletonWrapperT<SqlTypeMetadataFactory>::s_instance = m_savedMetadataFactory;
            EmulatorTest::TearDown();
        }

        // Adds answers to the emulator, either one object or a list under "scripts", matched by
        // the exact text or by a regex. Where several match, the tests count on the earlier one,
        // so a narrow pattern has to be posted before a general one.
        void Script(const std::string& in_json) { PostControl(Emulator(), "/script", in_json); }

        // A new engine and executor for the text, the earlier ones gone first
        // as the statement layer does it.
        void Prepare(const std::string& in_sql, bool in_direct = false)
        {
            // Dropping the old executor first also puts its Delete request into the journal ahead
            // of the new Create. If the preparation below throws, m_executor stays null while
            // m_engine is already the new one.
            m_executor.reset();
            // Relinquish gives up the AutoPtr's ownership and the unique_ptr takes it over, so the
            // object is deleted once.
            m_engine.reset(m_statement->CreateDataEngine().Relinquish());
            if (in_direct)
            {
                // Has to come before the engine's Prepare, because that call decides whether the
                // text is probed or left alone until Execute.
                m_engine->SetDirectExecute();
            }
            m_executor.reset(m_engine->Prepare(vireo_wstring::CreateFromUTF8(in_sql), true).Relinquish());
        }

        void Execute(FakeSets* io_sets = nullptr)
        {
            // Statuses keeps an error once it is set, so without this an error from the run before
            // would hide the new outcome of the same set.
            m_statuses.m_statuses.clear();
            m_executor->Execute(nullptr, io_sets, nullptr, &m_statuses);
        }

        // The result belongs to the executor and an execution replaces it, so it is fetched anew
        // at each use and must not be kept across Execute.
        IResult* Result() { return m_executor->GetResults()->GetCurrentResult(); }

        // The first column of every remaining row.
        std::vector<std::string> Rows()
        {
            std::vector<std::string> rows;
            IResult* result = Result();
            // The cell is built from the column's own metadata, so the same helper reads any
            // column type that converts to text.
            const SqlTypeMetadata* metadata = result->GetSelectColumns()->GetColumn(0)->GetMetadata();
            AutoPtr<SqlData> cell = m_dataFactory.CreateNewSqlData(*metadata);
            // Starts from wherever the cursor stands: rows a test has already moved over are not
            // returned again, and a second call without a new execution finds nothing left.
            while (result->Move(RUR_DIR_NEXT, 0))
            {
                result->RetrieveData(0, cell.Get(), 0, IResult::RETRIEVE_ALL_DATA);
                // A NULL cell is shown as "<null>", which keeps it apart from an empty string.
                rows.push_back(cell->IsNull() ? "<null>" : vireo_wstring(*cell).GetAsUTF8());
            }
            return rows;
        }

        // The statement requests in the order they were sent, as "Create: name ...", "Start: text"
        // and "Delete: name ...". The list grows over the whole test until the emulator is reset,
        // so tests either compare all of it or take a count before the step they check.
        std::vector<std::string> Calls() { return VozoroTestHelpers::StatementCalls(Emulator()); }

        // Prepares a text with markers whose executions return no rows; the
        // server-side statement's name.
        std::string PrepareWithMarkers(const std::string& in_sql)
        {
            // Needed for queries, whose preparation runs the LIMIT 0 probe. Afterwards the journal
            // holds two entries for a query with markers, the Create and the probe, but just the
            // Create for an INSERT.
            Script(m_probeScript);
            Script(R"({"regex":"^Execute ","columns":["a"],"rows":[]})");
            Prepare(in_sql);
            return Name();
        }

        std::string Name() const
        {
            // The name is kept by the statement, not the executor, so it can be asked for after
            // the executor is gone; it is empty when no server-side statement exists. The cast is
            // unchecked and relies on the connection creating TQStatement objects.
            return static_cast<TQStatement*>(m_statement.get())->GetPreparedStatementName();
        }

        // A character value of the SQL type holding the bytes.
        std::shared_ptr<SqlData> Value(vireo_int16 in_sqlType, const std::string& in_bytes)
        {
            // The fixture keeps the metadata so that it outlives the value built on it. Growing
            // the vector moves the pointers and not the metadata, so earlier values are
            // unaffected.
            m_metadata.emplace_back(m_metadataFactory.CreateNewSqlTypeMetadata(in_sqlType, false, ZUZ_BUFFER_OWNED));
            std::shared_ptr<SqlData> data(m_dataFactory.CreateNewSqlData(*m_metadata.back()).Relinquish());
            Fill(*data, in_bytes);
            return data;
        }

        // Overwrites the value in place, which is how the tests refill one source piece by piece.
        // A null flag is not reset explicitly, so the one test that calls SetNull does so after
        // its last Fill.
        static void Fill(SqlData& io_data, const std::string& in_bytes)
        {
            // The length is set before the buffer is asked for, so that the buffer fits the bytes
            // copied into it. Empty text sets the length to 0 and copies nothing.
            io_data.SetLength(static_cast<vireo_uint32>(in_bytes.size()));
            if (!in_bytes.empty())
            {
                std::memcpy(io_data.GetBuffer(), in_bytes.data(), in_bytes.size());
            }
        }

        // Adds the next parameter, numbered from 1 by its position. Each entry of in_values is
        // that parameter's value in one set, and a nullptr entry is sent as null. The source is
        // allocated on its own, so the returned reference stays good while more parameters are
        // added.
        FakeSource& Parameter(FakeSets& io_sets, vireo_int16 in_sqlType, std::vector<std::shared_ptr<SqlData>> in_values)
        {
            io_sets.m_sources.emplace_back(new FakeSource(in_sqlType, io_sets.m_current));
            io_sets.m_sources.back()->m_number = static_cast<vireo_uint16>(io_sets.m_sources.size());
            io_sets.m_sources.back()->m_values = std::move(in_values);
            // Counted from the stored vector because in_values has been moved from. The last
            // parameter added decides the number of sets, so all parameters of one FakeSets need
            // equally many values.
            io_sets.m_setCount = io_sets.m_sources.back()->m_values.size();
            return *io_sets.m_sources.back();
        }

        // Answers any probe, since the driver wraps a query as "SELECT * FROM (...) T LIMIT 0". It
        // gives one column and no rows, enough to describe the result.
        const char* const m_probeScript = R"({"regex":"LIMIT 0$","columns":["a"],"rows":[]})";

        std::unique_ptr<VozoroTestHelpers::ConnectionHarness> m_harness;
        std::unique_ptr<IStatement> m_statement;
        std::unique_ptr<IDataEngine> m_engine;
        std::unique_ptr<IQueryExecutor> m_executor;
        // Shared by all executions of a test; it shows the most recent one, because Execute
        // empties it first.
        Statuses m_statuses;
        SqlDataTypeUtilities m_utilities;
        SqlTypeMetadataFactory m_metadataFactory;
        SqlDataFactory m_dataFactory;
        // Owns the metadata of every value made by Value, and of the cells of the table type test,
        // until the fixture goes.
        std::vector<std::unique_ptr<SqlTypeMetadata>> m_metadata;
        SqlTypeMetadataFactory* m_savedMetadataFactory = nullptr;
    };

    // Checks that preparation learns the columns from a probe and that its rows are not reused:
    // one probe plus two executions make three starts.
    TEST_F(TQQueryExecutorTest, PreparedQueryIsProbedThenRunAtEachExecute)
    {
        Script(R"({"scripts":[{"text":"SELECT * FROM (select a from t) T LIMIT 0","columns":["a"],"rows":[]},)"
               R"({"text":"select a from t","columns":["a"],"rows":[["1"],["2"]]}]})");
        // The semicolon at the end is missing from both expected texts. Left in place, it would
        // end the statement inside the probe's parentheses.
        Prepare("select a from t;");
        // An assertion, not an expectation, because the next line dereferences the pointer.
        ASSERT_NE(nullptr, m_executor->GetPrepareMetadata());
        EXPECT_EQ(1, m_executor->GetPrepareMetadata()->GetColumnCount());
        EXPECT_EQ((std::vector<std::string>{ "Start: SELECT * FROM (select a from t) T LIMIT 0" }), Calls());
        // The second round proves that an executor can run again without a new preparation and
        // starts reading at the first row.
        for (int round = 0; round < 2; ++round)
        {
            Execute();
            EXPECT_EQ((std::vector<std::string>{ "1", "2" }), Rows()) << "the label row is never data";
        }
        EXPECT_EQ(3U, Calls().size());
        EXPECT_EQ("Start: select a from t", Calls()[2]);
    }

    // With direct execution the preparation must leave the journal empty, so the single start seen
    // later can only come from Execute.
    TEST_F(TQQueryExecutorTest, DirectQueryRunsOnlyAtExecute)
    {
        Script(R"({"text":"select a from t","columns":["a"],"rows":[["1"]]})");
        Prepare("select a from t", true);
        EXPECT_TRUE(Calls().empty());
        Execute();
        EXPECT_EQ((std::vector<std::string>{ "1" }), Rows());
        EXPECT_EQ((std::vector<std::string>{ "Start: select a from t" }), Calls());

        // The default "UseMultipleBuffering" reads the same pages.
        m_harness->Settings().m_useMultipleBuffering = true;
        // The same executor runs again after the setting was changed under it, with no new Prepare
        // in between.
        Execute();
        EXPECT_EQ((std::vector<std::string>{ "1" }), Rows());
    }

    // Follows a server-side statement through its whole life: created, probed, run with a literal,
    // and deleted when its executor ends.
    TEST_F(TQQueryExecutorTest, MarkersGetAServerSideStatementRunWithLiterals)
    {
        Script(m_probeScript);
        Script(R"({"regex":"^Execute ","columns":["a"],"rows":[["x"]]})");
        Prepare("SELECT a FROM t WHERE a = ?");
        const std::string name = Name();
        // find returns 0 when the name begins with "stmt". The test stops here otherwise, since
        // the expected journal below is built from this name.
        ASSERT_EQ(0U, name.find("stmt")) << name;
        EXPECT_EQ(1, m_executor->GetNumParams());

        FakeSets sets;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "it's") });
        Execute(&sets);
        EXPECT_EQ((std::vector<std::string>{ "x" }), Rows());
        EXPECT_EQ(std::vector<RURParamSetStatus>({ RUR_PARAMSET_UNUSED, RUR_PARAMSET_SUCCESS }),
                  m_statuses.m_statuses);
        // Ends the executor before the journal is read, so that the Delete is already in it.
        m_executor.reset();
        EXPECT_EQ("", Name()) << "no later executor finds the name";
        // The probe has no values yet, so the marker is replaced by " NULL ", whose own spaces
        // explain the double space after "a =". The length in CHAR(4) is that of the value it's,
        // not of the literal with its doubled quote.
        EXPECT_EQ((std::vector<std::string>{
                      "Create: " + name + " primary SELECT a FROM t WHERE a = ?",
                      "Start: SELECT * FROM (SELECT a FROM t WHERE a =  NULL ) T LIMIT 0",
                      "Start: Execute " + name + " USING CAST('it''s' AS CHAR(4))",
                      "Delete: " + name + " primary",
                  }),
                  Calls());
    }

    // Literals come from the one list builder: quotes doubled, a backslash
    // kept, non-ASCII text as UTF-8 with its length in UTF-16 units; a text
    // with a NUL is refused, never cut at it, and sends nothing.
    TEST_F(TQQueryExecutorTest, ParameterLiteralsOnTheWire)
    {
        const std::string name = PrepareWithMarkers("SELECT a FROM t WHERE a = ?");
        // The first value has 6 characters and three quotes, so its literal holds six quotes while
        // the length stays 6. The last one is 9 bytes of UTF-8 but 5 UTF-16 units, and 5 is the
        // length that must be sent.
        const struct
        {
            std::string m_value;
            std::string m_literal;
        } rows[] = {
            { "x'y''z", "CAST('x''y''''z' AS CHAR(6))" },
            { "a\\'b", "CAST('a\\''b' AS CHAR(4))" },
            { "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC", "CAST('\xC3\xA9t\xC3\xA9 \xE2\x82\xAC' AS CHAR(5))" },
        };
        // Begins with the Create and the probe made by the preparation. Each row adds exactly one
        // start, so a second Create or probe would fail the final comparison.
        std::vector<std::string> expected = Calls();
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_literal);
            FakeSets sets;
            Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, row.m_value) });
            Execute(&sets);
            expected.push_back("Start: Execute " + name + " USING " + row.m_literal);
        }
        FakeSets withNul;
        // Bytes keeps all five characters, including the quotes behind the NUL. If the text were
        // cut at the NUL, a valid looking literal with 'n' would reach the service and the journal
        // would differ.
        Parameter(withNul, SQL_VARCHAR, { Value(SQL_VARCHAR, Bytes("n\0'm'")) });
        EXPECT_THROW(Execute(&withNul), ErrorException);
        // Compared after the refused execution, so it also shows that the refusal added no
        // request.
        EXPECT_EQ(expected, Calls());
    }

    // Every text goes out as UTF-8, whatever the application's encoding
    // (tests/isolated.cmake runs this once more under cp1252).
    TEST_F(TQQueryExecutorTest, NonAsciiTextGoesOutAsUtf8)
    {
        // Present only in the extra run under another encoding. The expectations below are the
        // same in both runs, which is the point of the test.
        if (nullptr != getenv("VIREO_APP_ANSI_ENCODING"))
        {
            vireo_wstring::InitializeAppCharEncoding();
            // Without this assertion the run could pass under the default encoding and prove
            // nothing about cp1252.
            ASSERT_EQ(ENC_CP1252, vireo_wstring::GetAppCharEncoding());
        }
        const std::string name = PrepareWithMarkers("SELECT '\xC3\xA9\xE2\x82\xAC' AS a FROM t WHERE a = ?");
        FakeSets sets;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "\xC3\xBC") });
        Execute(&sets);
        // The statement text and the literal both carry non-ASCII characters, since they travel in
        // different requests. The value is two bytes long in UTF-8 but one UTF-16 unit, hence
        // CHAR(1).
        EXPECT_EQ((std::vector<std::string>{
                      "Create: " + name + " primary SELECT '\xC3\xA9\xE2\x82\xAC' AS a FROM t WHERE a = ?",
                      "Start: SELECT * FROM (SELECT '\xC3\xA9\xE2\x82\xAC' AS a FROM t WHERE a =  NULL ) T LIMIT 0",
                      "Start: Execute " + name + " USING CAST('\xC3\xBC' AS CHAR(1))",
                  }),
                  Calls());
    }

    // The statement layer refills one source for every piece; the pieces
    // are joined per parameter, and an execution never sees the values of
    // the one before.
    TEST_F(TQQueryExecutorTest, PushedPiecesArriveWholeAndOnlyForTheirExecution)
    {
        const std::string name = PrepareWithMarkers("SELECT a FROM t WHERE a = ? AND b = ?");

        FakeSets sets;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "p") });
        // Starts out empty; the loop refills this one value for each piece, so the executor has to
        // take the bytes over during PushParamData.
        FakeSource& pushed = Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "") });
        pushed.m_pushed = true;
        std::string whole;
        // Three pieces of 32,767 bytes make 98,301, and the fourth brings the remaining 1,699.
        // Each piece has its own letter from a to d, so a lost, repeated or swapped piece shows in
        // the text.
        for (int piece = 0; piece < 4; ++piece)
        {
            // 100,000 bytes in pieces of at most 32,767.
            const std::string bytes(piece < 3 ? 32767 : 100000 - 3 * 32767, static_cast<char>('a' + piece));
            Fill(*pushed.m_values[0], bytes);
            whole += bytes;
            // The first argument is not the parameter's number: the value lands at the second
            // marker because the source's m_number is 2.
            m_executor->PushParamData(1, &pushed);
        }
        // Marks the end of the pushed pieces and comes before Execute, which builds the literals
        // from them.
        m_executor->FinalizePushedParamData();
        Execute(&sets);

        FakeSets second;
        Parameter(second, SQL_VARCHAR, { Value(SQL_VARCHAR, "q") });
        FakeSource& again = Parameter(second, SQL_VARCHAR, { Value(SQL_VARCHAR, "ok") });
        again.m_pushed = true;
        // One piece, and no FinalizePushedParamData before Execute here. The literal must be 'ok'
        // alone, with nothing left of the 100,000 bytes of the first run.
        m_executor->PushParamData(1, &again);
        Execute(&second);

        const std::vector<std::string> calls = Calls();
        // Create, probe and two executions. Asserted because the entries 2 and 3 are indexed
        // below.
        ASSERT_EQ(4U, calls.size());
        EXPECT_EQ("Start: Execute " + name + " USING CAST('p' AS CHAR(1)), CAST('" + whole + "' AS CHAR(100000))",
                  calls[2]);
        EXPECT_EQ("Start: Execute " + name + " USING CAST('q' AS CHAR(1)), CAST('ok' AS CHAR(2))", calls[3]);
    }

    // The statement layer pushes through a source of its own, not the one
    // the parameter set shows at Execute: a value follows its parameter
    // number. A NULL piece makes the value null.
    TEST_F(TQQueryExecutorTest, PushedValuesFollowTheirParameterNumber)
    {
        const std::string name = PrepareWithMarkers("SELECT a FROM t WHERE a = ? AND b = ? AND c = ?");
        FakeSets sets;
        // Parameters 1 and 3 are marked as pushed and keep an empty value in the set, so an
        // executor that read them from there would send an empty string instead of the pushed
        // text.
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "") }).m_pushed = true;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "b") });
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "") }).m_pushed = true;
        const size_t onlySet = 0;
        // One source serves both pushed parameters and changes its number in between, which rules
        // out matching a value by the source's address.
        FakeSource pusher(SQL_VARCHAR, onlySet);
        pusher.m_values = { Value(SQL_VARCHAR, "") };
        pusher.m_number = 1;
        for (const char* piece : { "x", "y" })
        {
            Fill(*pusher.m_values[0], piece);
            m_executor->PushParamData(1, &pusher);
        }
        pusher.m_number = 3;
        // The value still holds the bytes of "y" from the loop; the null flag alone must decide
        // that parameter 3 is sent as null.
        pusher.m_values[0]->SetNull(true);
        m_executor->PushParamData(1, &pusher);
        m_executor->FinalizePushedParamData();
        Execute(&sets);
        const std::vector<std::string> calls = Calls();
        ASSERT_FALSE(calls.empty());
        // The pieces "x" and "y" are joined to 'xy' for marker 1, 'b' comes from the set itself,
        // and a null goes out bare, without a CAST.
        EXPECT_EQ("Start: Execute " + name + " USING CAST('xy' AS CHAR(2)), CAST('b' AS CHAR(1)), null", calls.back());
    }

    // A cancelled data-at-execution sequence never reaches Execute: the
    // pieces it pushed are gone once the next execution clears the cancel.
    TEST_F(TQQueryExecutorTest, PiecesOfACancelledExecutionAreDropped)
    {
        const std::string name = PrepareWithMarkers("SELECT a FROM t WHERE a = ?");
        FakeSets sets;
        FakeSource& pushed = Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "") });
        pushed.m_pushed = true;
        Fill(*pushed.m_values[0], "ab");
        m_executor->PushParamData(1, &pushed);
        // Comes between a push and the Execute that would have used it, as when an application
        // cancels while it is still handing over data.
        m_executor->CancelExecute();

        // Has to come before the new pieces: the earlier "ab" must not end up in front of "cd",
        // which would make the literal 'abcd'.
        m_executor->ClearCancel();
        Fill(*pushed.m_values[0], "cd");
        m_executor->PushParamData(1, &pushed);
        m_executor->FinalizePushedParamData();
        Execute(&sets);
        const std::vector<std::string> calls = Calls();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ("Start: Execute " + name + " USING CAST('cd' AS CHAR(2))", calls.back());
    }

    // A row count with markers takes a query's road: a server-side
    // statement, run with the values as literals; never the text with its
    // markers and no values.
    TEST_F(TQQueryExecutorTest, RowCountWithMarkersRunsItsServerSideStatementWithTheValues)
    {
        // Stands for the statement layer's parameter list. It notes each number the executor
        // registers and owns the sources it hands out, so the returned pointers stay good while
        // the vector grows.
        class Manager : public IParameterManager
        {
        public:
            IParameterSource* RegisterParameter(vireo_uint16 in_number) override
            {
                m_numbers.push_back(in_number);
                m_sources.emplace_back(new FakeSource(SQL_CHAR, m_set));
                return m_sources.back().get();
            }
            // Declared before m_sources, so it is destroyed after the sources that were built with
            // it.
            size_t m_set = 0;
            std::vector<vireo_uint16> m_numbers;
            std::vector<std::unique_ptr<FakeSource>> m_sources;
        } manager;
        Script(R"js({"regex":"^Execute ","updateCount":1})js");
        Prepare("INSERT INTO t VALUES (?, ?)");
        const std::string name = Name();
        ASSERT_EQ(0U, name.find("stmt")) << name;
        // Registers the markers with the manager, one call for each, in order and numbered from 1.
        m_executor->PopulateParameters(&manager);
        EXPECT_EQ((std::vector<vireo_uint16>{ 1, 2 }), manager.m_numbers);
        FakeSets sets;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "it's") });
        // A null pointer in place of a value is a NULL of that set and is sent as a bare null.
        Parameter(sets, SQL_VARCHAR, { nullptr });
        Execute(&sets);
        vireo_uint64 count = 0;
        ASSERT_TRUE(Result()->GetRowCount(count));
        EXPECT_EQ(1U, count);
        m_executor.reset();
        // There is no "LIMIT 0" entry as there is for a query: an INSERT is created on the server
        // but not probed.
        EXPECT_EQ((std::vector<std::string>{
                      "Create: " + name + " primary INSERT INTO t VALUES (?, ?)",
                      "Start: Execute " + name + " USING CAST('it''s' AS CHAR(4)), null",
                      "Delete: " + name + " primary",
                  }),
                  Calls());
    }

    // An array of parameter sets runs the statement once for each set, with
    // that set's values and its own row count; a set the service fails stops
    // the array there, its status an error, and no later set is sent.
    TEST_F(TQQueryExecutorTest, EachParameterSetOfARowCountRunsOnceWithItsOwnCount)
    {
        // The patterns for 'bad' and 'two' come before the general one, which matches those
        // executions as well.
        Script(R"js({"regex":"^Execute .*'bad'","state":"FAILED","reason":"GENERIC_INTERNAL_ERROR: no"})js");
        Script(R"js({"regex":"^Execute .*'two'","updateCount":2})js");
        Script(R"js({"regex":"^Execute ","updateCount":1})js");
        Prepare("INSERT INTO t VALUES (?)");
        const std::string name = Name();
        FakeSets sets;
        // One parameter with three sets: two texts and a NULL. The counts below, 1, 2 and 1,
        // follow from which script answers each set.
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "one"), Value(SQL_VARCHAR, "two"), nullptr });
        Execute(&sets);
        EXPECT_EQ(std::vector<RURParamSetStatus>(
                      { RUR_PARAMSET_UNUSED, RUR_PARAMSET_SUCCESS, RUR_PARAMSET_SUCCESS, RUR_PARAMSET_SUCCESS }),
                  m_statuses.m_statuses);
        std::vector<vireo_uint64> counts;
        IResults* results = m_executor->GetResults();
        // The results already stand on the first set, so its count is read before Next is called.
        // A plain while loop would skip it.
        do
        {
            vireo_uint64 count = 0;
            ASSERT_TRUE(results->GetCurrentResult()->GetRowCount(count));
            counts.push_back(count);
        } while (results->Next());
        EXPECT_EQ((std::vector<vireo_uint64>{ 1, 2, 1 }), counts);
        const std::string execute = "Start: Execute " + name + " USING ";
        // One server-side statement serves all three sets; just the literal changes from start to
        // start.
        EXPECT_EQ((std::vector<std::string>{ "Create: " + name + " primary INSERT INTO t VALUES (?)",
                                             execute + "CAST('one' AS CHAR(3))", execute + "CAST('two' AS CHAR(3))",
                                             execute + "null" }),
                  Calls());

        FakeSets failing;
        Parameter(failing, SQL_VARCHAR, { Value(SQL_VARCHAR, "one"), Value(SQL_VARCHAR, "bad"),
                                          Value(SQL_VARCHAR, "two") });
        ExpectError([&] { Execute(&failing); }, { "HY000", 101, "TQVozoroClientError", { "*" } });
        // The vector ends at the failed second set. Had the third been touched, there would be a
        // fourth entry.
        EXPECT_EQ(std::vector<RURParamSetStatus>({ RUR_PARAMSET_UNUSED, RUR_PARAMSET_SUCCESS, RUR_PARAMSET_ERROR }),
                  m_statuses.m_statuses);
        const std::vector<std::string> calls = Calls();
        // Four entries from the first execution plus the starts of "one" and "bad".
        ASSERT_EQ(6U, calls.size());
        EXPECT_EQ(execute + "CAST('bad' AS CHAR(3))", calls.back()) << "nothing after the failed set";

        // A value of the third set that the service cannot take as text:
        // refused before any set is sent, the diagnostic's row that set.
        FakeSets unsendable;
        // The first two sets could be sent and the third cannot, so an unchanged journal means the
        // literals of all sets are built before the first start.
        Parameter(unsendable, SQL_VARCHAR, { Value(SQL_VARCHAR, "one"), Value(SQL_VARCHAR, "two"),
                                             Value(SQL_VARCHAR, Bytes("n\0")) });
        try
        {
            Execute(&unsendable);
            // Reached when Execute returns normally. Without it the test would pass even if no
            // error were raised.
            ADD_FAILURE() << "nothing refused";
        }
        catch (const ErrorException& e)
        {
            EXPECT_EQ("TQParamTextHoldsNul", e.GetMessageKeyOrText().GetAsUTF8());
            // The row number is that of the parameter set and the column number that of the
            // parameter, both counted from 1.
            EXPECT_EQ(3, e.GetRowNumber());
            EXPECT_EQ(1, e.GetColumnNumber());
        }
        EXPECT_EQ(calls, Calls());
    }

    // What an execution did to data, which a rollback without transactions
    // answers by: nothing for a query, for a statement refused before it was
    // sent, and for one the service refused or FAILED; a change once a query
    // succeeded (its count unread or not); one of unknown outcome where its
    // start got no answer.
    TEST_F(TQQueryExecutorTest, WhatAnExecutionDidToDataFollowsHowFarItGot)
    {
        // Each row runs one statement against a freshly reset emulator. An empty m_values means no
        // marker and direct execution; otherwise each entry becomes one set of the single
        // parameter.
        const struct
        {
            const char* m_name;
            const char* m_text;
            // A text with a marker is prepared, with these values as sets.
            std::vector<std::string> m_values;
            const char* m_fault;
            bool m_isCancelled;
            DataChange m_change;
        } rows[] = {
            { "an INSERT that ran", "INSERT INTO t VALUES (1)", {}, nullptr, false, DATA_CHANGED },
            { "an INSERT the service failed", "INSERT INTO t VALUES (2)", {}, nullptr, false, DATA_UNCHANGED },
            { "an INSERT whose start was refused", "INSERT INTO t VALUES (3)", {},
              R"({"operation":"Vozoro.StartQueryExecution","kind":"error","error":"InvalidRequestException",
                  "status":400,"message":"refused"})",
              false, DATA_UNCHANGED },
            { "an INSERT whose start got no answer", "INSERT INTO t VALUES (4)", {},
              R"({"operation":"Vozoro.StartQueryExecution","kind":"reset","times":null})", false,
              DATA_CHANGE_UNKNOWN },
            { "an INSERT that ran, its count unread", "INSERT INTO t VALUES (5)", {},
              R"({"operation":"Vozoro.GetQueryResults","kind":"error","error":"InvalidRequestException",
                  "status":400,"message":"no count","times":null})",
              false, DATA_CHANGED },
            { "a set that ran before one that failed", "INSERT INTO t VALUES (?)", { "one", "bad" }, nullptr, false,
              DATA_CHANGED },
            { "sets that all failed", "INSERT INTO t VALUES (?)", { "bad" }, nullptr, false, DATA_UNCHANGED },
            { "a value refused before any set was sent", "INSERT INTO t VALUES (?)", { "one", Bytes("n\0") }, nullptr,
              false, DATA_UNCHANGED },
            { "cancelled before it was sent", "INSERT INTO t VALUES (6)", {}, nullptr, true, DATA_UNCHANGED },
            { "a query that ran", "select a from t", {}, nullptr, false, DATA_UNCHANGED },
        };
        for (const auto& row : rows)
        {
            SCOPED_TRACE(row.m_name);
            // Without the faults of the row before.
            PostControl(Emulator(), "/reset", "{}");
            // The reset has emptied the emulator's scripts too, so they are posted again for each
            // row, with the failing patterns ahead of the general ones.
            Script(R"js({"regex":"^Execute .*'bad'","state":"FAILED","reason":"GENERIC_INTERNAL_ERROR: no"})js");
            Script(R"js({"regex":"^Execute ","updateCount":1})js");
            // The raw string needs its own delimiter because the JSON contains a closing
            // parenthesis followed by a quote, which would end a plain R"( string early.
            Script(R"js({"text":"INSERT INTO t VALUES (2)","state":"FAILED","reason":"TABLE_NOT_FOUND: no"})js");
            Script(R"js({"regex":"^INSERT","updateCount":1})js");
            Script(R"js({"text":"select a from t","columns":["a"],"rows":[["1"]]})js");
            if (nullptr != row.m_fault)
            {
                PostControl(Emulator(), "/faults", row.m_fault);
            }
            const bool hasMarker = !row.m_values.empty();
            // Texts without a marker are prepared for direct execution, so nothing is sent before
            // Execute and the fault of the row meets the execution itself.
            Prepare(row.m_text, !hasMarker);
            FakeSets sets;
            if (hasMarker)
            {
                std::vector<std::shared_ptr<SqlData>> values;
                for (const std::string& value : row.m_values)
                {
                    values.push_back(Value(SQL_VARCHAR, value));
                }
                Parameter(sets, SQL_VARCHAR, values);
            }
            if (row.m_isCancelled)
            {
                // Placed after Prepare and before Execute, so the executor exists but has not sent
                // its statement.
                m_executor->CancelExecute();
            }
            // Stays false when Execute throws. GetDataChange is told this because the executor
            // alone does not say whether the call returned to its caller.
            bool hasReturned = false;
            try
            {
                Execute(hasMarker ? &sets : nullptr);
                hasReturned = true;
            }
            catch (const ErrorException&)
            {
            }
            // With the sets "one" and "bad", Execute throws after the first set has succeeded, so
            // hasReturned is false and the answer is still DATA_CHANGED. With "bad" alone it is
            // false too, but the answer is DATA_UNCHANGED.
            EXPECT_EQ(row.m_change, m_executor->GetDataChange(hasReturned));
            // Sends the Delete of a server-side statement now, before the next row resets the
            // emulator.
            m_executor.reset();
        }
    }

    // The service takes values with no PREPARE, DEALLOCATE, EXECUTE,
    // DESCRIBE or SHOW: one with a marker is refused, named, before anything
    // is sent; a "?" inside a literal is no marker.
    TEST_F(TQQueryExecutorTest, MarkersOfStatementsThatTakeNoValuesAreRefusedBeforeAnythingIsSent)
    {
        // The texts mix upper and lower case, while the keyword named in the error is expected in
        // upper case each time.
        const struct
        {
            const char* m_sql;
            const char* m_keyword;
        } rows[] = {
            { "PREPARE p FROM SELECT a FROM t WHERE a = ?", "PREPARE" },
            { "deallocate prepare ?", "DEALLOCATE" },
            { "EXECUTE p USING ?", "EXECUTE" },
            { "Describe ?", "DESCRIBE" },
            { "SHOW TABLES LIKE ?", "SHOW" },
        };
        for (const auto& row : rows)
        {
            // Both ways are tried because direct execution postpones sending, yet the refusal has
            // to come from Prepare in either case.
            for (bool direct : { false, true })
            {
                SCOPED_TRACE(std::string(row.m_sql) + (direct ? ", direct" : ", prepared"));
                ExpectError([&] { Prepare(row.m_sql, direct); },
                            { "HYC00", 101, "TQParametersNotSupported", { row.m_keyword } });
                // No server-side statement was made, so no name may be left for a later executor
                // to find.
                EXPECT_EQ("", Name());
            }
        }
        // Checked once after the loops, so it covers all ten attempts.
        EXPECT_TRUE(Calls().empty());

        Script(R"({"text":"SHOW TABLES LIKE '?'","columns":["tab_name"],"rows":[["t1"]],"labelRow":false})");
        // The quoted mark is plain text, so no server-side statement is needed. "labelRow":false
        // in the script makes the first row data, as the expected t1 shows.
        Prepare("SHOW TABLES LIKE '?'");
        Execute();
        EXPECT_EQ((std::vector<std::string>{ "t1" }), Rows());
    }

    TEST_F(TQQueryExecutorTest, TwoParameterSetsOnAPreparedSelectAreRefused)
    {
        Script(m_probeScript);
        // Every query, not only one that begins with SELECT: one execution
        // gives one result set.
        for (const char* sql :
             { "select a from t where a = ?", "WITH x AS (SELECT a FROM t WHERE a = ?) SELECT * FROM x" })
        {
            SCOPED_TRACE(sql);
            Prepare(sql);
            // Taken after the preparation, because the journal still holds the entries of the text
            // before.
            const size_t prepared = Calls().size();
            FakeSets sets;
            Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "1"), Value(SQL_VARCHAR, "2") });
            // The second round shows that a refusal does not change the executor: the same call is
            // refused again in the same way.
            for (int round = 0; round < 2; ++round)
            {
                // The driver's own refusal, not one the service reported.
                ExpectError([&] { Execute(&sets); }, { "HY000", 101, "TQBatchQueryNotSupported", {} });
            }
            EXPECT_EQ(prepared, Calls().size()) << "nothing started";
        }
    }

    // The service runs one statement at a time: bulk execution is never
    // offered, and a call of it is refused without reaching the service.
    TEST_F(TQQueryExecutorTest, BulkExecutionIsNotSupported)
    {
        PrepareWithMarkers("insert into t values (?)");
        // An empty list of processors, enough here because the answer must not depend on them.
        const std::vector<IBulkProcessor*> none;
        // A single set is included, so the answer is no even where bulk execution would make no
        // difference.
        for (vireo_uint32 sets : { 1u, 2u, 1000u })
        {
            SCOPED_TRACE(sets);
            EXPECT_FALSE(m_executor->IsBulkExecuteSupported(sets, none));
        }
        const size_t calls = Calls().size();
        // Called directly although the query above says it is not supported. The error names the
        // method and its source file.
        ExpectError([&] { m_executor->ExecuteBulk(nullptr, 2, none, &m_statuses); },
                    { "HY000", SUPPORT_ERROR, "InvalidOperation", { "ExecuteBulk", "TQQueryExecutor.cpp", "*" } });
        EXPECT_EQ(calls, Calls().size());
    }

    // A prepared SHOW runs for its columns, and again at every Execute, the
    // first included: none answers the preparation's rows.
    TEST_F(TQQueryExecutorTest, PreparedShowRunsAtEveryExecute)
    {
        Script(R"({"text":"SHOW TABLES","columns":["tab_name"],"rows":[["t1"],["t2"]],"labelRow":false})");
        Prepare("SHOW TABLES");
        // The SHOW itself runs during the preparation, since it is not wrapped in a LIMIT 0 query
        // as a SELECT is.
        EXPECT_EQ(1U, Calls().size());
        for (std::size_t execution = 1; execution <= 2; ++execution)
        {
            Execute();
            EXPECT_EQ((std::vector<std::string>{ "t1", "t2" }), Rows());
            // One start for the preparation and one for each execution: 2 after the first round
            // and 3 after the second.
            EXPECT_EQ(1 + execution, Calls().size());
        }
    }

    // The statement ran once the service said it succeeded: a count that
    // cannot be read then is unknown, and a warning says why, naming the
    // execution; the execution does not fail.
    TEST_F(TQQueryExecutorTest, RowCountIsTheUpdateCountOrUnknownWithAWarningWhenItsReadFails)
    {
        TypedDataTestFakes::RecordingWarningListener warnings;
        // The statement keeps using this listener until another is registered, and the statement
        // outlives the local object.
        m_statement->RegisterWarningListener(&warnings);
        Script(R"js({"text":"INSERT INTO t VALUES (1)","updateCount":7})js");
        Prepare("INSERT INTO t VALUES (1)", true);
        vireo_uint64 count = 0;
        // A result exists before the first execution, but GetRowCount returns false, which means
        // the count is unknown and not 0.
        EXPECT_FALSE(Result()->GetRowCount(count)) << "a row count statement stands ready without a count";
        Execute();
        ASSERT_TRUE(Result()->GetRowCount(count));
        EXPECT_EQ(7U, count);
        EXPECT_TRUE(warnings.m_records.empty());

        // Posted after the first execution, so the same executor shows both outcomes: a count of
        // 7, then none.
        PostControl(Emulator(), "/faults",
                    R"({"operation":"Vozoro.GetQueryResults","kind":"error","error":"InvalidRequestException",)"
                    R"("status":400,"message":"no count","times":null})");
        Execute();
        EXPECT_FALSE(Result()->GetRowCount(count));
        ASSERT_EQ(1U, warnings.m_records.size());
        const TypedDataTestFakes::Record& warning = warnings.m_records[0];
        EXPECT_EQ("TQRowCountNotRead", warning.m_keyOrText);
        // There were no parameter sets, so the warning carries -1. With sets it carries the number
        // of the set.
        EXPECT_EQ(-1, warning.m_row);
        rapidjson::Document pages = VireoTest::Journal(Emulator(), "Vozoro.GetQueryResults");
        // The journal keeps a request's body as a string, so the JSON inside it has to be parsed a
        // second time to reach the execution's id.
        rapidjson::Document request;
        const rapidjson::Value& last = pages["entries"][pages["entries"].Size() - 1]["body"];
        request.Parse(last.GetString(), last.GetStringLength());
        const std::string id = request["QueryExecutionId"].GetString();
        // The parameters are joined so that the test does not depend on which of them holds the id
        // and which the service's message.
        std::string params;
        for (const std::string& p : warning.m_params)
        {
            params += p;
        }
        EXPECT_NE(std::string::npos, params.find(id)) << params;
        EXPECT_NE(std::string::npos, params.find("no count")) << params;
        // Losing the count does not change what happened to the data: the INSERT succeeded, so a
        // rollback still has to count it as a change.
        EXPECT_EQ(DATA_CHANGED, m_executor->GetDataChange(true));
        // The listener is a local that ends with this test, while the statement lives until
        // TearDown.
        m_statement->RegisterWarningListener(nullptr);
    }

    // A set whose count was lost is a success with information only where a
    // warning says why: a statement that no handle listens to posts none,
    // and its sets are plain successes, their counts unknown.
    TEST_F(TQQueryExecutorTest, ALostCountMarksItsSetWithInformationOnlyWhereAWarningSaysWhy)
    {
        Script(R"js({"regex":"^Execute ","updateCount":1})js");
        // The fault stays in force for both rounds, so the listener is the one thing that differs
        // between them.
        PostControl(Emulator(), "/faults",
                    R"({"operation":"Vozoro.GetQueryResults","kind":"error","error":"InvalidRequestException",)"
                    R"("status":400,"message":"no count","times":null})");
        for (const bool isListened : { true, false })
        {
            SCOPED_TRACE(isListened ? "listened to" : "no listener");
            TypedDataTestFakes::RecordingWarningListener warnings;
            m_statement->RegisterWarningListener(isListened ? &warnings : nullptr);
            Prepare("INSERT INTO t VALUES (?)");
            FakeSets sets;
            Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "one"), Value(SQL_VARCHAR, "two") });
            Execute(&sets);
            // The lost count is the same in both rounds. Information without a warning behind it
            // would send an application looking for a diagnostic that does not exist.
            const RURParamSetStatus status = isListened ? RUR_PARAMSET_SUCCESS_WITH_INFO : RUR_PARAMSET_SUCCESS;
            EXPECT_EQ(std::vector<RURParamSetStatus>({ RUR_PARAMSET_UNUSED, status, status }), m_statuses.m_statuses);
            std::vector<vireo_signed_native> rows;
            for (const TypedDataTestFakes::Record& record : warnings.m_records)
            {
                EXPECT_EQ("TQRowCountNotRead", record.m_keyOrText);
                rows.push_back(record.m_row);
            }
            // One warning for each set, carrying the set's number counted from 1; without a
            // listener the list is empty.
            EXPECT_EQ(isListened ? std::vector<vireo_signed_native>({ 1, 2 }) : std::vector<vireo_signed_native>(),
                      rows);
            IResults* results = m_executor->GetResults();
            do
            {
                vireo_uint64 count = 0;
                // The count is unknown in both rounds, so a plain success status does not promise
                // that a count can be read.
                EXPECT_FALSE(results->GetCurrentResult()->GetRowCount(count));
            } while (results->Next());
            // Must come before the end of the round, where the listener just registered is
            // destroyed.
            m_statement->RegisterWarningListener(nullptr);
        }
    }

    // The service's failure stands; only the executor's end deletes.
    TEST_F(TQQueryExecutorTest, FailedQueryKeepsThePreparedStatementUntilTheExecutorGoes)
    {
        Script(m_probeScript);
        Script(R"({"regex":"^Execute ","state":"FAILED","reason":"GENERIC_INTERNAL_ERROR: no"})");
        Prepare("SELECT a FROM t WHERE a = ?");
        FakeSets sets;
        Parameter(sets, SQL_VARCHAR, { Value(SQL_VARCHAR, "v") });
        EXPECT_THROW(Execute(&sets), ErrorException);
        // Create, probe and the failed execution. No Delete yet, because the same executor may be
        // run again.
        EXPECT_EQ(3U, Calls().size());
        EXPECT_FALSE(Name().empty());
        m_executor.reset();
        // The fourth entry is the deletion sent by the executor's end. Asserted because the next
        // line indexes it.
        ASSERT_EQ(4U, Calls().size());
        EXPECT_EQ(0U, Calls()[3].find("Delete: stmt")) << Calls()[3];
    }

    // An execution drops the results before it runs, and one that fails
    // leaves none: the query stays described by the columns its probe learnt.
    TEST_F(TQQueryExecutorTest, PreparedQueryStaysDescribedAfterAFailedExecution)
    {
        Script(R"({"regex":"LIMIT 0$","columns":["a","b"],"rows":[]})");
        Script(R"({"text":"select a, b from t","state":"FAILED","reason":"GENERIC_INTERNAL_ERROR: no"})");
        Prepare("select a, b from t");
        EXPECT_THROW(Execute(), ErrorException);
        // The pointer belongs to the executor. It is asked for after the failure, when no result
        // is left that could describe the columns.
        IColumns* const columns = m_executor->GetPrepareMetadata();
        ASSERT_NE(nullptr, columns);
        ASSERT_EQ(2U, columns->GetColumnCount());
        vireo_wstring name;
        // Columns are counted from 0, so index 1 is the second one, "b".
        columns->GetColumn(1)->GetName(name);
        EXPECT_EQ("b", name.GetAsUTF8());
    }

    // A failed probe deletes the statement made just before it; when that
    // deletion fails too, the probe's error is the one reported and the
    // deletion's is logged.
    TEST_F(TQQueryExecutorTest, FailedProbeDeletesTheNewStatement)
    {
        Script(R"({"regex":"LIMIT 0$","state":"FAILED","reason":"SYNTAX_ERROR: no"})");
        // The first round lets the deletion succeed and the second makes it fail. The reported
        // error must be the same in both.
        for (bool deletionFails : { false, true })
        {
            SCOPED_TRACE(deletionFails);
            if (deletionFails)
            {
                PostControl(Emulator(), "/faults",
                            R"({"operation":"Vozoro.DeletePreparedStatement","kind":"error",)"
                            R"("error":"InvalidRequestException","status":400,"message":"gone away","from":2})");
            }
            // The probe's failure comes out of Prepare as SQLSTATE 42000, even when the deletion
            // that follows fails with an error of its own.
            ExpectError([&] { Prepare("SELECT a FROM t WHERE a = ?"); },
                        { "42000", 101, "TQVozoroClientError", { "*" } });
            // The name is cleared in both rounds, also where the server-side statement could not
            // be deleted.
            EXPECT_EQ("", Name());
        }
        const std::vector<std::string> calls = Calls();
        // Each round sends a Create, a probe and a Delete, so the two deletions are the entries 2
        // and 5.
        ASSERT_EQ(6U, calls.size());
        EXPECT_EQ(0U, calls[2].find("Delete: stmt")) << calls[2];
        EXPECT_EQ(0U, calls[5].find("Delete: stmt")) << calls[5];
        // "Delete: " is 8 characters long, so this cuts out the name between it and the next
        // space, to look for that very statement in the log.
        const std::string failed = calls[5].substr(8, calls[5].find(' ', 8) - 8);
        const std::string log = m_harness->LogText();
        EXPECT_NE(std::string::npos, log.find("Could not delete the prepared statement " + failed)) << log;
        EXPECT_NE(std::string::npos, log.find("gone away")) << log;
    }

    TEST_F(TQQueryExecutorTest, CancelRaisesAtTheNextMoveAndAtExecuteUntilCleared)
    {
        Script(R"({"text":"select a from t","columns":["a"],"rows":[["1"],["2"]]})");
        Prepare("select a from t", true);
        Execute();
        // Reads row "1" first, so the cancel meets a result that is half read, with a second row
        // still to come.
        ASSERT_TRUE(Result()->Move(RUR_DIR_NEXT, 0));
        m_executor->CancelExecute();
        ExpectError([&] { Result()->Move(RUR_DIR_NEXT, 0); }, { "HY008", 101, "TQQueryCancel", { "*" } });
        // The error raised by Move has not used up the cancel; it stays in force until
        // ClearCancel.
        ExpectError([&] { Execute(); }, { "HY008", 101, "TQQueryCancel", { "*" } });
        m_executor->ClearCancel();
        Execute();
        // Both rows come back, so the new execution starts over and does not go on from where the
        // cancelled one stopped.
        EXPECT_EQ((std::vector<std::string>{ "1", "2" }), Rows());
    }

    TEST_F(TQQueryExecutorTest, PreparedStatementCancelledBeforeExecuteRaisesUntilCleared)
    {
        Script(m_probeScript);
        Script(R"({"text":"select a from t","columns":["a"],"rows":[]})");
        Prepare("select a from t");
        m_executor->CancelExecute();
        // Two rounds, because raising the error must not clear the cancel by itself.
        for (int round = 0; round < 2; ++round)
        {
            ExpectError([&] { Execute(); }, { "HY008", 101, "TQQueryCancel", { "*" } });
        }
        m_executor->ClearCancel();
        Execute();
        // The probe and the one execution after ClearCancel. The two cancelled attempts sent
        // nothing.
        EXPECT_EQ(2U, Calls().size());
    }

    TEST_F(TQQueryExecutorTest, TableTypesComeFromTheSettingOrTheBuiltInList)
    {
        // An engine without an executor is enough here, since the metadata tables are made by the
        // engine.
        m_engine.reset(m_statement->CreateDataEngine().Relinquish());
        // Makes a new source at each call, so the second use sees the changed setting.
        const auto types = [&] {
            RURRestrictionMap restrictions;
            std::vector<RURMetadataFilter*> filters;
            AutoPtr<RURMetadataSource> source = m_engine->MakeNewMetadataTable(
                MDT_TABLE_TYPES_ONLY, restrictions, filters, vireo_wstring(L"\\"), vireo_wstring(L"\""), false);
            m_metadata.emplace_back(m_metadataFactory.CreateNewSqlTypeMetadata(SQL_WVARCHAR, false, ZUZ_BUFFER_OWNED));
            AutoPtr<SqlData> cell = m_dataFactory.CreateNewSqlData(*m_metadata.back());
            std::vector<std::string> names;
            while (source->Move(RUR_DIR_NEXT, 0))
            {
                source->GetMetadata(RUR_TABLE_TYPE_COLUMN_TAG, cell.Get(), 0, IResult::RETRIEVE_ALL_DATA);
                names.push_back(vireo_wstring(*cell).GetAsUTF8());
            }
            return names;
        };
        // Every table and view is listed as TABLE: the one type a filter finds.
        EXPECT_EQ((std::vector<std::string>{ "TABLE" }), types());
        // The list from the setting replaces the built-in one and is not added to it: TABLE is
        // gone from the second result.
        m_harness->Settings().m_tableTypes = { vireo_wstring(L"A"), vireo_wstring(L"B") };
        EXPECT_EQ((std::vector<std::string>{ "A", "B" }), types());

        RURRestrictionMap restrictions;
        std::vector<RURMetadataFilter*> filters;
        // These tables exist but hold no rows: the first move already returns false, and asking
        // for them raises no error.
        for (RURMetadataTableID table : { MDT_PRIMARY_KEYS, MDT_PROCEDURES, MDT_STATISTICS })
        {
            AutoPtr<RURMetadataSource> source = m_engine->MakeNewMetadataTable(
                table, restrictions, filters, vireo_wstring(L"\\"), vireo_wstring(L"\""), false);
            EXPECT_FALSE(source->Move(RUR_DIR_NEXT, 0)) << table;
        }
        // Covers the whole test: neither the table types nor the empty tables start a statement on
        // the service.
        EXPECT_TRUE(Calls().empty());
    }
}
