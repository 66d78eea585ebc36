#include <algorithm>
#include <atomic>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sql.h>
#include <sqlext.h>

#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURDriver.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/EngineInternalErrors.h"
#include "SQLEngine/Executor/ETDmlTestSupport.h"
#include "SQLEngine/Executor/ETree/ETTreeLog.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableAsSelectStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETCreateTableStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropIndexStatement.h"
#include "SQLEngine/Executor/ETree/Statement/ETDropTableStatement.h"
#include "SQLEngine/RURExt/RURExtIndexColumn.h"
#include "SQLEngine/RURExt/TableSpecification.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "Support/AttributeData.h"
#include "Support/AutoVector.h"
#include "support/TestSqlDataEngine/TestCatalog.h"

using namespace Vireo::SQLEngine;
using namespace Vireo::TestSqlEngine;
using Vireo::Support::AutoPtr;
using Vireo::Support::SharedPtr;
using Vireo::Support::vireo_wstring;
using namespace ETDmlTestHelpers;

namespace
{
    vireo_wstring DdlWide(const std::string& in_text)
    {
        return vireo_wstring::CreateFromUTF8(in_text);
    }

    // The DDL statements over the harness engine's in-memory catalog, which
    // holds the writable table E(k INTEGER, v VARCHAR(10)) with index "E_key".
    class ETDDLStatementTest : public ETDmlFixture
    {
    protected:
        ETDDLStatementTest()
        {
            m_e->AddUniqueKey(0);
            m_engine.AddTable(m_e);
            m_engine.m_acceptsDdl = true;
        }

        SharedPtr<TableSpecification> Specification(const std::string& in_catalog, const std::string& in_schema,
                                                    const std::string& in_name,
                                                    const std::vector<TestColumnSpec>& in_columns)
        {
            Vireo::Support::AutoVector<TableConstraint> constraints;
            return SharedPtr<TableSpecification>(new TableSpecification(
                DdlWide(in_catalog), DdlWide(in_schema), DdlWide(in_name), constraints,
                AutoPtr<Vireo::RUR::IColumns>(MakeTestColumns(in_catalog, in_schema, in_name, in_columns).release())));
        }

        RURExtDataEngineContext* DeContext()
        {
            return &m_engine.GetContext();
        }

        // Two sets of the statement, each as "ok" or its error.
        static std::vector<std::string> RunTwoSets(ETRowCountStatement& io_statement)
        {
            std::vector<std::string> outcomes;
            io_statement.BeginExecution(2);
            for (int i = 0; i < 2; ++i)
            {
                try
                {
                    io_statement.ExecuteCurrentParamSet();
                    outcomes.push_back("ok");
                }
                catch (const SESqlEngineException& e)
                {
                    outcomes.push_back(std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()) + " " +
                                       e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8());
                }
            }
            io_statement.EndExecution();
            return outcomes;
        }

        // A CREATE TABLE AS SELECT of T from the rows of a source table.
        AutoPtr<ETCreateTableAsSelectStatement> Ctas(const RowTablePtr& in_source, const std::string& in_catalog = "",
                                                     const std::string& in_schema = "")
        {
            return AutoPtr<ETCreateTableAsSelectStatement>(new ETCreateTableAsSelectStatement(
                DeContext(), Specification(in_catalog, in_schema, "T", in_source->GetColumnSpecs()),
                AutoPtr<ETRelationalExpr>(TableNode(in_source).Relinquish()), Memory(), m_isCanceled));
        }

        RowTablePtr m_e = WritableTable("E", { Column("k", SQL_INTEGER), Column("v", SQL_VARCHAR, 10) });
        std::atomic<bool> m_isCanceled{ false };
    };
}

TEST_F(ETDDLStatementTest, EachStatementChecksTheObjectThenAsksTheStore)
{
    // "ok" when the store was asked; the second set of a CREATE finds what
    // the first made.
    std::vector<RURExtIndexColumn> columns{ RURExtIndexColumn(m_e->GetSelectColumns()->GetColumn(1),
                                                              RUREXT_SORT_ASCENDING) };
    SharedPtr<RURExtResultSet> table(m_e.Get());
    ETCreateTableStatement createNew(DeContext(), Specification("", "", "N", { Column("a", SQL_INTEGER) }));
    EXPECT_EQ((std::vector<std::string>{ "ok", "42S01 TableOrViewAlreadyExists" }),
              RunTwoSets(createNew));
    ETCreateTableStatement createExisting(DeContext(), Specification("", "", "E", { Column("a", SQL_INTEGER) }));
    ETDropTableStatement drop(DdlWide(""), DdlWide(""), DdlWide("N"), DeContext());
    EXPECT_EQ((std::vector<std::string>{ "ok", "42S02 TableOrViewNotFound" }), RunTwoSets(drop));
    ETCreateIndexStatement createIndex(DdlWide("E_v"), columns, DdlWide("BTREE"), false, table, DeContext());
    EXPECT_EQ((std::vector<std::string>{ "ok", "42S11 IndexAlreadyExists" }),
              RunTwoSets(createIndex));
    ETDropIndexStatement dropIndex(DdlWide("E_v"), table, DeContext());
    EXPECT_EQ((std::vector<std::string>{ "ok", "42S12 IndexNotFound" }), RunTwoSets(dropIndex));
    EXPECT_EQ((std::vector<std::string>{ "CreateTable(N)", "DropTable(N, 2)" }), m_engine.m_ddlJournal);
    EXPECT_EQ((std::vector<std::string>{ "CreateIndex(E_v, 1 columns, BTREE, 0)", "DropIndex(E_v)" }),
              m_e->m_dmlJournal);

    // The parameter is the object's name.
    const struct
    {
        ETRowCountStatement* m_statement;
        const char* m_state;
        const char* m_key;
        const char* m_name;
    } rows[] = {
        { &createExisting, "42S01", "TableOrViewAlreadyExists", "E" },
        { &drop, "42S02", "TableOrViewNotFound", "N" },
        { &dropIndex, "42S12", "IndexNotFound", "E_v" },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.m_key);
        row.m_statement->BeginExecution(1);
        EngineTestHelpers::ExpectSqlError([&] { row.m_statement->ExecuteCurrentParamSet(); }, row.m_state, row.m_key,
                                          { row.m_name });
    }
    ETCreateIndexStatement existingIndex(DdlWide("E_key"), columns, DdlWide(""), true, table, DeContext());
    existingIndex.BeginExecution(1);
    EngineTestHelpers::ExpectSqlError([&] { existingIndex.ExecuteCurrentParamSet(); }, "42S11", "IndexAlreadyExists",
                                      { "E_key" });
}

TEST_F(ETDDLStatementTest, AStatementHasNoChildrenAndDumpsAsOneLine)
{
    ETDropTableStatement drop(DdlWide(""), DdlWide(""), DdlWide("E"), DeContext());
    EXPECT_EQ(0u, drop.GetChildCount());
    EXPECT_THROW(drop.GetChild(0), SEInvalidArgumentException);
    vireo_uint64 count = 7;
    EXPECT_FALSE(drop.GetRowCount(count));
    EXPECT_EQ(7u, count);
    EXPECT_EQ(ET_NT_DROP_TABLE_STATEMENT, drop.GetNodeType());
    const std::string dump = ETTreeLog::DumpToString(&drop).GetAsUTF8();
    EXPECT_EQ(0u, dump.find("ETDropTableStatement"));
    EXPECT_GE(1, std::count(dump.begin(), dump.end(), '\n')) << dump;
    EXPECT_THROW(ETCreateTableStatement(DeContext(), SharedPtr<TableSpecification>()), SEInvalidArgumentException);
}

TEST_F(ETDDLStatementTest, CreateTableAsSelectWritesEveryRowAndReportsTheLastRun)
{
    RowTablePtr source = WritableTable("S", { Column("k", SQL_INTEGER), Column("v", SQL_VARCHAR, 10) },
                                       { { IntCell(1), TextCell("ab") }, { IntCell(2), TextCell("c") } });
    AutoPtr<ETCreateTableAsSelectStatement> ctas = Ctas(source);
    EXPECT_EQ(ET_NT_CREATE_TABLE_STATEMENT, ctas->GetNodeType());
    ctas->BeginExecution(1);
    EXPECT_EQ("count 2", RunSet(*ctas));
    ctas->EndExecution();
    EXPECT_EQ((std::vector<std::string>{ "BeginCreateTable(T)", "AppendRow()", "WriteData(0, 4 bytes, 0)",
                                         "WriteData(1, 2 bytes, 0)", "AppendRow()", "WriteData(0, 4 bytes, 0)",
                                         "WriteData(1, 1 bytes, 0)", "Finish()", "~template" }),
              m_engine.m_ddlJournal);

    // Over no rows: finished, and 0.
    RowTablePtr empty = WritableTable("S0", { Column("k", SQL_INTEGER) });
    m_engine.m_ddlJournal.clear();
    AutoPtr<ETCreateTableAsSelectStatement> none = Ctas(empty);
    none->BeginExecution(1);
    EXPECT_EQ("count 0", RunSet(*none));
    EXPECT_EQ((std::vector<std::string>{ "BeginCreateTable(T)", "Finish()", "~template" }), m_engine.m_ddlJournal);
}

TEST_F(ETDDLStatementTest, CreateTableAsSelectFailuresNameTheTableOrTheColumn)
{
    RowTablePtr source = WritableTable("S", { Column("k", SQL_INTEGER), Column("v", SQL_VARCHAR, 10) },
                                       { { IntCell(1), TextCell("ab") } });
    m_engine.SetConnectionText(Vireo::RUR::RUR_CONN_CATALOG_NAME_SEPARATOR, ".");
    m_engine.m_givesNoTableTemplate = true;
    AutoPtr<ETCreateTableAsSelectStatement> qualified = Ctas(source, "C", "S");
    qualified->BeginExecution(2);
    EngineTestHelpers::ExpectSqlError([&] { qualified->ExecuteCurrentParamSet(); }, "HY000", "CannotCreateTable",
                                      { "C.S.T" });
    // The error leaves the statement ready for the next set.
    EngineTestHelpers::ExpectSqlError([&] { qualified->ExecuteCurrentParamSet(); }, "HY000", "CannotCreateTable",
                                      { "C.S.T" });
    AutoPtr<ETCreateTableAsSelectStatement> bare = Ctas(source);
    bare->BeginExecution(1);
    EngineTestHelpers::ExpectSqlError([&] { bare->ExecuteCurrentParamSet(); }, "HY000", "CannotCreateTable", { "T" });

    m_engine.m_givesNoTableTemplate = false;
    m_engine.m_truncatingColumn = 1;
    m_engine.m_ddlJournal.clear();
    AutoPtr<ETCreateTableAsSelectStatement> truncated = Ctas(source);
    truncated->BeginExecution(1);
    EXPECT_EQ("22001 RightDataTruncation row -1 column 2", RunSet(*truncated));
    EXPECT_EQ("~template", m_engine.m_ddlJournal.back());
    EXPECT_EQ(0, std::count(m_engine.m_ddlJournal.begin(), m_engine.m_ddlJournal.end(), "Finish()"));

    // A table that exists already.
    m_engine.AddTable(WritableTable("T", { Column("k", SQL_INTEGER) }));
    AutoPtr<ETCreateTableAsSelectStatement> existing = Ctas(source);
    existing->BeginExecution(1);
    EngineTestHelpers::ExpectSqlError([&] { existing->ExecuteCurrentParamSet(); }, "42S01",
                                      "TableOrViewAlreadyExists", { "T" });
}

TEST_F(ETDDLStatementTest, CreateTableAsSelectWritesLongValuesInChunksAndStopsOnCancel)
{
    ASSERT_EQ(65532, Vireo::RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize());
    RowTablePtr docs = WritableTable("D", { Column("doc", SQL_LONGVARCHAR, 1000000) },
                                     { { TextCell(std::string(200000, 'x')) }, { TextCell("y") } });
    AutoPtr<ETCreateTableAsSelectStatement> ctas = Ctas(docs);
    ctas->BeginExecution(1);
    EXPECT_EQ("count 2", RunSet(*ctas));
    EXPECT_EQ((std::vector<std::string>{ "BeginCreateTable(T)", "AppendRow()", "WriteData(0, 65532 bytes, 0)",
                                         "WriteData(0, 65532 bytes, 65532)", "WriteData(0, 65532 bytes, 131064)",
                                         "WriteData(0, 3404 bytes, 196596)", "AppendRow()", "WriteData(0, 1 bytes, 0)",
                                         "Finish()", "~template" }),
              m_engine.m_ddlJournal);

    // A cancel that arrives while the first row is written: no second
    // row, and the template goes without Finish().
    RowTablePtr rows = WritableTable("R", { Column("k", SQL_INTEGER) }, { { IntCell(1) }, { IntCell(2) } });
    m_engine.m_ddlJournal.clear();
    m_engine.m_onTemplateCall = [this](const std::string& in_call) {
        if (0 == in_call.find("WriteData"))
        {
            m_isCanceled = true;
        }
    };
    AutoPtr<ETCreateTableAsSelectStatement> canceled = Ctas(rows);
    canceled->BeginExecution(1);
    EXPECT_EQ("HY008 OperationCanceled row -1 column -1", RunSet(*canceled));
    EXPECT_EQ((std::vector<std::string>{ "BeginCreateTable(T)", "AppendRow()", "WriteData(0, 4 bytes, 0)",
                                         "~template" }),
              m_engine.m_ddlJournal);
    m_engine.m_onTemplateCall = nullptr;
}

namespace
{
    // The installed driver re-installed with another retrieve chunk size for
    // the scope, then with the size it had.
    class DdlChunkSizeScope
    {
    public:
        explicit DdlChunkSizeScope(vireo_int32 in_size) :
            m_driver(dynamic_cast<Vireo::RUR::RURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver())),
            m_previous(Vireo::RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize())
        {
            Install(in_size);
        }

        ~DdlChunkSizeScope()
        {
            Install(m_previous);
        }

        bool IsInstalled() const
        {
            return nullptr != m_driver;
        }

    private:
        void Install(vireo_int32 in_size)
        {
            if (nullptr == m_driver)
            {
                return;
            }
            m_driver->SetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                                  Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_size));
            Vireo::RUR::RURDriverSingleton::SetInstance(m_driver, m_driver->GetInstanceID());
        }

        Vireo::RUR::RURDriver* m_driver;
        const vireo_int32 m_previous;
    };
}

TEST_F(ETDDLStatementTest, WithTheChunkSettingAtZeroALongValueIsWrittenWhole)
{
    DdlChunkSizeScope zero(0);
    ASSERT_TRUE(zero.IsInstalled());
    ASSERT_EQ(0, Vireo::RUR::RURDriverSingleton::GetMaxRetrieveDataChunkSize());
    RowTablePtr docs =
        WritableTable("D", { Column("doc", SQL_LONGVARCHAR, 1000000) }, { { TextCell(std::string(200000, 'x')) } });
    AutoPtr<ETCreateTableAsSelectStatement> ctas = Ctas(docs);
    ctas->BeginExecution(1);
    EXPECT_EQ("count 1", RunSet(*ctas));
    EXPECT_EQ((std::vector<std::string>{ "BeginCreateTable(T)", "AppendRow()", "WriteData(0, 200000 bytes, 0)",
                                         "Finish()", "~template" }),
              m_engine.m_ddlJournal);
}
