#ifndef VIREO_TESTS_SQLENGINE_EXECUTOR_ETDMLTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_EXECUTOR_ETDMLTESTSUPPORT_H

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETResultFixture.h"
#include "SQLEngine/Executor/ETScanTestSupport.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/ETree/Statement/ETRowCountStatement.h"
#include "SQLEngine/SESqlEngineException.h"
#include "Support/ErrorException.h"
#include "Support/SQLState.h"
#include "support/TestSqlDataEngine/TestRowTable.h"

namespace ETDmlTestHelpers
{
    // A text value the test changes between parameter sets, delivered in
    // the pieces the request asks for; the number of reads is counted.
    class SettableText : public Vireo::SQLEngine::ETValueExpr
    {
    public:
        explicit SettableText(const std::string& in_text) : m_text(in_text)
        {
        }

        void AcceptVisitor(Vireo::SQLEngine::ETNodeVisitor* in_visitor) override
        {
            in_visitor->DefaultVisit(this);
        }

        Vireo::SQLEngine::ETNodeType GetNodeType() const override
        {
            return Vireo::SQLEngine::ET_NT_LITERAL;
        }

        Vireo::Support::vireo_wstring GetLogString() const override
        {
            return Vireo::Support::vireo_wstring(L"SettableText");
        }

        void Open() override
        {
        }

        void Close() override
        {
        }

        bool IsOpen() const override
        {
            return true;
        }

        bool RetrieveData(Vireo::Support::DataRequest& io_request) override
        {
            ++m_reads;
            io_request.GetSqlData()->SetNull(false);
            return Vireo::TestSqlEngine::DeliverTestPiece(m_text.data(), m_text.size(), *io_request.GetSqlData(),
                                                          io_request.GetOffset(), io_request.GetMaxSize());
        }

        std::string m_text;
        int m_reads = 0;
    };

    typedef Vireo::Support::SharedPtr<SettableText> SettableTextPtr;

    // The journal of INSERT INTO V5(s VARCHAR(5)) of "ab", "abcdefgh" and
    // "cd" in one execution: set 2 fails before its row is appended (its
    // value is longer than the column), which ends the execution and its
    // batch, and the last set runs in a batch of its own.
    inline std::vector<std::string> FailingSetJournal()
    {
        return { "OnStartDMLBatch(DML_INSERT, 3, [])",
                 "AppendRow()",
                 "WriteData(0, 2 bytes, 0, false)",
                 "OnFinishRowUpdate()",
                 "OnFinishDMLBatch()",
                 "OnStartDMLBatch(DML_INSERT, 1, [])",
                 "AppendRow()",
                 "WriteData(0, 2 bytes, 0, false)",
                 "OnFinishRowUpdate()",
                 "OnFinishDMLBatch()" };
    }

    // Runs the statement's next set: "count <n>", or "<state> <key> row <r>
    // column <c>" for an engine error.
    inline std::string RunSet(Vireo::SQLEngine::ETRowCountStatement& io_statement)
    {
        try
        {
            io_statement.ExecuteCurrentParamSet();
        }
        catch (const Vireo::SQLEngine::SESqlEngineException& e)
        {
            return std::string(Vireo::Support::SQLState(e.GetStateKey()).c_str()) + " " +
                   e.GetLocalizableDiagnostic().GetMessageKey().GetAsUTF8() + " row " +
                   std::to_string(e.GetRowNumber()) + " column " + std::to_string(e.GetColumnNumber());
        }
        vireo_uint64 count = 0;
        EXPECT_TRUE(io_statement.GetRowCount(count));
        return "count " + std::to_string(count);
    }

    // The harness engine with an executor context, the lent data factory
    // and writable row tables.
    class ETDmlFixture : public ETResultTestHelpers::ETResultFixture
    {
    protected:
        static Vireo::TestSqlEngine::RowTablePtr WritableTable(
            const std::string& in_name, const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_columns,
            const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_rows = {})
        {
            return Vireo::TestSqlEngine::RowTablePtr(
                new Vireo::TestSqlEngine::TestRowTable(in_name, in_columns, in_rows, true));
        }

        static Vireo::TestSqlEngine::TestColumnSpec Column(const std::string& in_name, vireo_int16 in_sqlType,
                                                           vireo_uint64 in_length = 10)
        {
            Vireo::TestSqlEngine::TestColumnSpec spec = Vireo::TestSqlEngine::TypedColumn(in_name, in_sqlType);
            spec.m_length = in_length;
            return spec;
        }

        // The table's node and an owned copy of its column descriptions, as
        // the materializer hands them to a statement.
        static Vireo::Support::AutoPtr<Vireo::SQLEngine::ETTable> TableNode(
            const Vireo::TestSqlEngine::RowTablePtr& in_table)
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETTable>(new Vireo::SQLEngine::ETTable(
                Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtResultSet>(in_table.Get()), false));
        }

        static Vireo::Support::AutoPtr<Vireo::RUR::IColumns> ColumnsOf(
            const Vireo::TestSqlEngine::RowTablePtr& in_table, const std::string& in_name)
        {
            return Vireo::Support::AutoPtr<Vireo::RUR::IColumns>(
                Vireo::TestSqlEngine::MakeTestColumns("", "", in_name, in_table->GetColumnSpecs()).release());
        }

        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETMemoryManager> Memory()
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETMemoryManager>(
                new ETResultTestHelpers::JournalledMemoryManager(Context(), {}, m_journal));
        }

        EngineTestHelpers::LentDataFactory m_dataFactory;
    };
}

#endif
