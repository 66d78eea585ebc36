#ifndef VIREO_TESTS_SQLENGINE_EXECUTOR_ETRESULTFIXTURE_H
#define VIREO_TESTS_SQLENGINE_EXECUTOR_ETRESULTFIXTURE_H

#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RUR/IConnection.h"
#include "SQLEngine/AETree/AERelationalFixture.h"
#include "SQLEngine/AETree/Statement/AEQuery.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETResultSet.h"
#include "SQLEngine/Executor/ETRelationalTestRelation.h"
#include "SQLEngine/Executor/ETree/MemManager/ETMemoryManager.h"
#include "SQLEngine/Executor/ETree/MemManager/IMemoryConsumer.h"
#include "SQLEngine/Executor/ETree/MemManager/MemScopeManager.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Statement/ETQuery.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/AutoVector.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlDataFactory.h"
#include "Support/SqlTypeMetadataFactory.h"
#include "support/TestSqlDataEngine/TestSqlConnection.h"
#include "support/TestSqlDataEngine/TestTypeMetadataFactory.h"

namespace ETResultTestHelpers
{
    // What the hand-written relations and memory managers of one test did,
    // in order.
    typedef std::vector<std::string> Journal;

    // One INTEGER column of the given values, the row count known or not.
    // Open, Close, moves and marks are journalled as "<name> <call>"; Open
    // or Close can be made to fail after journalling.
    class RowsRelation : public EngineTestHelpers::ETRelationalTestRelation
    {
    public:
        RowsRelation(const std::string& in_name, std::vector<vireo_int32> in_values, Journal& io_journal) :
            m_name(in_name),
            m_values(std::move(in_values)),
            m_journal(io_journal)
        {
            m_move = [this](const Vireo::SQLEngine::ETMoveRequest& in_request) { return Step(in_request); };
            m_retrieve = [this](vireo_uint16 in_column, Vireo::Support::DataRequest& io_request) {
                return Deliver(in_column, io_request);
            };
        }

        ~RowsRelation() override
        {
            m_journal.push_back(m_name + " destroyed");
        }

        void Open(const Context& in_context) override
        {
            m_journal.push_back(m_name + " open " + std::to_string(static_cast<int>(in_context.GetCursorType())));
            if (m_failOpen)
            {
                throw std::runtime_error(m_name + " cannot open");
            }
            ETRelationalTestRelation::Open(in_context);
            m_position = -1;
        }

        void Close() override
        {
            m_journal.push_back(m_name + " close");
            if (m_failClose)
            {
                throw std::runtime_error(m_name + " cannot close");
            }
            ETRelationalTestRelation::Close();
        }

        bool GetRowCount(vireo_uint64& out_rowCount) override
        {
            if (!m_knowsRowCount)
            {
                return false;
            }
            out_rowCount = m_rowCount;
            return true;
        }

        bool MarkCell(vireo_uint16 in_column) override
        {
            m_journal.push_back(m_name + " mark " + std::to_string(in_column));
            return true;
        }

        // The last request, so that a test sees what was passed on.
        struct Request
        {
            vireo_uint16 m_column;
            Vireo::Support::SqlData* m_data;
            vireo_int32 m_offset;
            vireo_int32 m_maxSize;
        };

        bool m_failOpen = false;
        bool m_failClose = false;
        bool m_knowsRowCount = false;
        vireo_uint64 m_rowCount = 0;
        Request m_lastRequest = { 0, nullptr, 0, 0 };

    private:
        // Stays at the end once the values have run out.
        bool Step(const Vireo::SQLEngine::ETMoveRequest& in_request)
        {
            m_journal.push_back(m_name + " move " + std::to_string(static_cast<int>(in_request.GetDirection())) +
                                " " + std::to_string(in_request.GetOffset()));
            if (m_position < static_cast<vireo_int64>(m_values.size()))
            {
                ++m_position;
            }
            return m_position < static_cast<vireo_int64>(m_values.size());
        }

        // The current value; true (more remains) exactly when asked from an
        // offset, so that a test sees the answer passed back.
        bool Deliver(vireo_uint16 in_column, Vireo::Support::DataRequest& io_request)
        {
            m_lastRequest = { in_column, io_request.GetSqlData(), io_request.GetOffset(), io_request.GetMaxSize() };
            Vireo::Support::SqlData& data = *io_request.GetSqlData();
            data.SetNull(false);
            *static_cast<vireo_int32*>(data.GetBuffer()) = m_values.at(static_cast<size_t>(m_position));
            return 0 != io_request.GetOffset();
        }

        std::string m_name;
        std::vector<vireo_int32> m_values;
        Journal& m_journal;
        vireo_int64 m_position = -1;
    };

    // A consumer that requires a little memory, so that a second Allocate
    // without Free in between is refused.
    class SmallConsumer : public Vireo::SQLEngine::IMemoryConsumer
    {
    public:
        void RegisterManagerAgent(Vireo::SQLEngine::IMemManagerAgent*) override
        {
        }

        vireo_uint64 Assign(vireo_uint64 in_bytes) override
        {
            return in_bytes;
        }

        vireo_uint64 GetRequiredMemory() const override
        {
            return 1024;
        }
    };

    // A memory manager that tells when it dies.
    class JournalledMemoryManager : public Vireo::SQLEngine::ETMemoryManager
    {
    public:
        JournalledMemoryManager(Vireo::SQLEngine::RURExtExecutorContext& in_context,
                                std::vector<Vireo::SQLEngine::IMemoryConsumer*> in_consumers, Journal& io_journal) :
            ETMemoryManager(in_context, Scope(std::move(in_consumers))), m_journal(io_journal)
        {
        }

        ~JournalledMemoryManager() override
        {
            m_journal.push_back("memory manager destroyed");
        }

    private:
        static Vireo::Support::AutoPtr<Vireo::SQLEngine::MemScopeManager> Scope(
            std::vector<Vireo::SQLEngine::IMemoryConsumer*> in_consumers)
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::MemScopeManager>(new Vireo::SQLEngine::MemScopeManager(
                std::move(in_consumers), Vireo::Support::AutoVector<Vireo::SQLEngine::MemScopeManager>()));
        }

        Journal& m_journal;
    };

    // The harness engine with an executor context, and queries over
    // hand-written relations.
    class ETResultFixture : public EngineTestHelpers::AERelationalFixture
    {
    protected:
        ETResultFixture() :
            m_executor(Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
                       Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&m_engine.GetContext()),
                       nullptr)
        {
            // As an execution sets it before the statement is materialized:
            // the conversions the materializer builds report to it.
            m_executor.GetContext()->SetWarningListener(&m_engine.GetStatementListener());
        }

        Vireo::SQLEngine::RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        // An execution tree over a relation "<in_name>" of the values; the
        // relation stays reachable through out_relation.
        Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery> Query(
            const std::string& in_name, const std::vector<vireo_int32>& in_values, RowsRelation** out_relation = nullptr,
            std::vector<Vireo::SQLEngine::IMemoryConsumer*> in_consumers = {})
        {
            RowsRelation* relation = new RowsRelation(in_name, in_values, m_journal);
            Vireo::Support::AutoPtr<Vireo::SQLEngine::ETRelationalExpr> root(relation);
            Vireo::Support::AutoPtr<Vireo::SQLEngine::ETMemoryManager> memory(
                new JournalledMemoryManager(Context(), std::move(in_consumers), m_journal));
            if (nullptr != out_relation)
            {
                *out_relation = relation;
            }
            return Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery>(
                new Vireo::SQLEngine::ETQuery(std::move(root), std::move(memory)));
        }

        // An INTEGER value holder, as the RUR layer passes one to fetch into.
        struct IntegerCell
        {
            Vireo::Support::AutoPtr<Vireo::Support::SqlTypeMetadata> m_type;
            Vireo::Support::AutoPtr<Vireo::Support::SqlData> m_data;

            vireo_int32 Value() const
            {
                return *static_cast<const vireo_int32*>(m_data->GetBuffer());
            }
        };

        IntegerCell MakeIntegerCell()
        {
            IntegerCell cell;
            cell.m_type.Reset(m_engine.GetProcessTypeFactory().CreateNewSqlTypeMetadata(
                4 /* SQL_INTEGER */, false, Vireo::Support::ZUZ_BUFFER_OWNED));
            cell.m_data = m_engine.GetConnection().GetSqlDataFactory()->CreateNewSqlData(*cell.m_type);
            return cell;
        }

        // SELECT of the given columns (each INTEGER unless typed) from a
        // data-source table.
        static Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQuery> AlgebraicQuery(
            const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_columns)
        {
            Vireo::Support::AutoPtr<Vireo::SQLEngine::AETable> table =
                Table(Vireo::TestSqlEngine::MakeDataSourceTable("t", in_columns));
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQuery>(new Vireo::SQLEngine::AEQuery(
                Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQueryOperation>(table.Relinquish())));
        }

        static Vireo::Support::AutoPtr<Vireo::SQLEngine::AEQuery> AlgebraicQuery(
            const std::vector<std::string>& in_columns = { "a" })
        {
            return AlgebraicQuery(IntegerColumns(in_columns));
        }

        // A result set that owns its algebraic query.
        Vireo::Support::AutoPtr<Vireo::SQLEngine::ETResultSet> ResultSet(
            const Vireo::Support::SharedPtr<Vireo::SQLEngine::ETQuery>& in_query,
            const std::vector<std::string>& in_columns = { "a" })
        {
            return Vireo::Support::AutoPtr<Vireo::SQLEngine::ETResultSet>(
                new Vireo::SQLEngine::ETResultSet(AlgebraicQuery(in_columns).Relinquish(), true, in_query));
        }

        Journal m_journal;
        Vireo::SQLEngine::RURExtQueryExecutor m_executor;
    };
}

#endif
