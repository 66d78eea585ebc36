#ifndef VIREO_TESTS_SQLENGINE_EXECUTOR_HYBRIDHASHJOINTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_EXECUTOR_HYBRIDHASHJOINTESTSUPPORT_H

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sqlext.h>

#include "RUR/IColumn.h"
#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HashJoinBlockBudget.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/TypedDataWrapper/RecordingWarningListener.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"
#include "support/TestSqlDataEngine/TestMemoryScopeDriver.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// The hybrid hash join's tests: a conditioned join over a
// HybridHashJoinAlgorithm over relations on the join tables A and B, hashed
// on chosen column pairs, its condition the equalities of chosen column
// pairs read from the join's own columns, and funded by a scope driver with
// an exact number of blocks.
namespace HybridHashJoinTests
{
    // A has four columns: B's column c is the join's 4 + c.
    const vireo_uint16 HHJ_A_COLUMNS = 4;

    typedef std::vector<std::pair<vireo_uint16, vireo_uint16>> HhjColumnPairs;

    // A's column against B's column; a NULL is UNKNOWN, except for a
    // character column under empty-is-NULL, where it is ''.
    inline Vireo::SQLEngine::ETBoolean HhjEqual(const std::string& in_left, const std::string& in_right,
                                                bool in_nullIsEmpty)
    {
        std::string left = in_left;
        std::string right = in_right;
        if (in_nullIsEmpty)
        {
            left = ("-" == left) ? "" : left;
            right = ("-" == right) ? "" : right;
        }
        if (("-" == left) || ("-" == right))
        {
            return Vireo::SQLEngine::ET_UNKNOWN;
        }
        return (left == right) ? Vireo::SQLEngine::ET_TRUE : Vireo::SQLEngine::ET_FALSE;
    }

    // Two INTEGER columns of the join's current row through the requests
    // given; NULL is UNKNOWN.
    inline Vireo::SQLEngine::ETBoolean HhjEqualIntegers(Vireo::SQLEngine::ETRelationalExpr& io_join,
                                                        vireo_uint16 in_left, vireo_uint16 in_right,
                                                        Vireo::Support::DataRequest* io_requests)
    {
        vireo_int32 values[2] = { 0, 0 };
        const vireo_uint16 columns[2] = { in_left, in_right };
        for (int i = 0; i < 2; ++i)
        {
            io_requests[i].GetSqlData()->SetNull(false);
            io_join.RetrieveData(columns[i], io_requests[i]);
            if (io_requests[i].GetSqlData()->IsNull())
            {
                return Vireo::SQLEngine::ET_UNKNOWN;
            }
            std::memcpy(&values[i], io_requests[i].GetSqlData()->GetBuffer(), sizeof(vireo_int32));
        }
        return (values[0] == values[1]) ? Vireo::SQLEngine::ET_TRUE : Vireo::SQLEngine::ET_FALSE;
    }

    // The reference join of A and B on equalities, run per group of rows
    // with equal keys (rows with a NULL key each alone), so that large
    // inputs stay cheap; its rows are the harness reference's.
    inline std::vector<std::string> HhjReference(const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_a,
                                                 const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_b,
                                                 Vireo::SQLEngine::AEJoinType in_type,
                                                 const HhjColumnPairs& in_condition, bool in_nullIsEmpty);

    // The reference's predicate for the same equalities: INTEGER columns by
    // number, text columns by text (s is column 2 of both tables).
    inline Vireo::TestSqlEngine::TestJoinPredicate HhjReferencePredicate(const HhjColumnPairs& in_condition,
                                                                        bool in_nullIsEmpty)
    {
        return [in_condition, in_nullIsEmpty](const std::vector<Vireo::TestSqlEngine::TestCell>& in_left,
                                              const std::vector<Vireo::TestSqlEngine::TestCell>& in_right)
                   -> Vireo::SQLEngine::ETBoolean {
            Vireo::SQLEngine::ETBoolean result = Vireo::SQLEngine::ET_TRUE;
            for (const auto& pair : in_condition)
            {
                const Vireo::TestSqlEngine::TestCell& left = in_left.at(pair.first);
                const Vireo::TestSqlEngine::TestCell& right = in_right.at(pair.second);
                const bool isText = (2 == pair.first);
                const bool emptyNull = in_nullIsEmpty && isText;
                const bool leftNull = left.m_isNull && !emptyNull;
                const bool rightNull = right.m_isNull && !emptyNull;
                Vireo::SQLEngine::ETBoolean one = Vireo::SQLEngine::ET_UNKNOWN;
                if (!leftNull && !rightNull)
                {
                    const bool equal = isText ? ((left.m_isNull ? std::string() : left.m_text) ==
                                                 (right.m_isNull ? std::string() : right.m_text))
                                              : (left.m_number == right.m_number);
                    one = equal ? Vireo::SQLEngine::ET_TRUE : Vireo::SQLEngine::ET_FALSE;
                }
                if (Vireo::SQLEngine::ET_FALSE == one)
                {
                    return Vireo::SQLEngine::ET_FALSE;
                }
                if (Vireo::SQLEngine::ET_UNKNOWN == one)
                {
                    result = Vireo::SQLEngine::ET_UNKNOWN;
                }
            }
            return result;
        };
    }

    inline std::vector<std::string> HhjReference(const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_a,
                                                 const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_b,
                                                 Vireo::SQLEngine::AEJoinType in_type,
                                                 const HhjColumnPairs& in_condition, bool in_nullIsEmpty)
    {
        using Vireo::TestSqlEngine::TestCell;
        typedef std::vector<std::vector<TestCell>> Rows;
        std::map<std::string, std::pair<Rows, Rows>> groups;
        size_t loners = 0;
        for (int side = 0; side < 2; ++side)
        {
            for (const std::vector<TestCell>& row : (0 == side) ? in_a : in_b)
            {
                std::string key;
                bool isNull = false;
                for (const auto& pair : in_condition)
                {
                    const TestCell& cell = row.at((0 == side) ? pair.first : pair.second);
                    const bool isText = (2 == pair.first);
                    if (cell.m_isNull && !(in_nullIsEmpty && isText))
                    {
                        isNull = true;
                    }
                    key += (cell.m_isNull ? std::string() : (isText ? cell.m_text : std::to_string(cell.m_number))) +
                           "\x1f";
                }
                if (isNull)
                {
                    key = "\x1e" + std::to_string(loners++);
                }
                std::pair<Rows, Rows>& group = groups[key];
                ((0 == side) ? group.first : group.second).push_back(row);
            }
        }
        std::vector<std::string> all;
        for (const auto& group : groups)
        {
            const std::vector<std::string> part = Vireo::TestSqlEngine::ReferenceJoin(
                { Vireo::TestSqlEngine::JoinTableColumns(Vireo::TestSqlEngine::JoinTable::A), group.second.first },
                { Vireo::TestSqlEngine::JoinTableColumns(Vireo::TestSqlEngine::JoinTable::B), group.second.second },
                in_type, HhjReferencePredicate(in_condition, in_nullIsEmpty));
            all.insert(all.end(), part.begin(), part.end());
        }
        return Vireo::TestSqlEngine::SortedJoinRows(all);
    }

    // One join under test; the pointers are the join's.
    struct HhjJoin
    {
        Vireo::TestSqlEngine::TestJoinRelation* m_a = nullptr;
        Vireo::TestSqlEngine::TestJoinRelation* m_b = nullptr;
        Vireo::SQLEngine::HybridHashJoinAlgorithm* m_algorithm = nullptr;
        Vireo::SQLEngine::ETRelationalExpr* m_self = nullptr;
        std::unique_ptr<Vireo::SQLEngine::ETConditionedJoin> m_join;
        std::unique_ptr<Vireo::TestSqlEngine::TestMemoryScopeDriver> m_scope;

        ~HhjJoin()
        {
            // The join and its algorithm go before the scope they hold.
            m_join.reset();
        }

        // Held memory = unassigned + blocks in use or free + the granted
        // reserve.
        void ExpectAccounted() const
        {
            const Vireo::SQLEngine::HashJoinBlockBudget& budget = m_algorithm->GetBudget();
            const vireo_uint64 reserve = (budget.GetLongDataReserve() > 0)
                                             ? static_cast<vireo_uint64>(budget.GetLongDataReserve())
                                             : 0;
            const vireo_uint64 blocks =
                budget.GetAvailableBlocks() + budget.GetBlocksForMaster() + budget.GetBlocksForSlave();
            EXPECT_EQ(m_scope->GetHeld(),
                      budget.GetUnassignedMemory() + blocks * budget.GetMemoryBlockSize() + reserve);
        }
    };

    // The hybrid join's shared pieces: the engine, an executor context over
    // it and a cancel flag.
    class HhjHarness
    {
    public:
        // in_emptyIsNull: the data engine's empty-string-is-NULL setting
        // ("Y" or "N"), null for the engine's default.
        explicit HhjHarness(const char* in_emptyIsNull = nullptr) :
            m_executor(Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
                       Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(
                           &ContextOf(m_engine, in_emptyIsNull)),
                       nullptr)
        {
        }

        static Vireo::SQLEngine::RURExtDataEngineContext& ContextOf(Vireo::TestSqlEngine::TestSqlDataEngine& io_engine,
                                                                    const char* in_emptyIsNull)
        {
            if (nullptr != in_emptyIsNull)
            {
                io_engine.SetDataEngineProperty(0, in_emptyIsNull);
            }
            return io_engine.GetContext();
        }

        // A join of A and B hashed on in_hash (A's column, B's column, each
        // pair of one type), its condition in_condition. Not yet funded.
        std::unique_ptr<HhjJoin> Build(Vireo::SQLEngine::AEJoinType in_type,
                                       const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_a,
                                       const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_b,
                                       const HhjColumnPairs& in_hash, const HhjColumnPairs& in_condition,
                                       const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_aColumns = {})
        {
            using namespace Vireo::SQLEngine;
            using namespace Vireo::TestSqlEngine;
            using Vireo::Support::AutoPtr;
            using Vireo::Support::AutoVector;
            using Vireo::Support::SharedPtr;
            std::unique_ptr<HhjJoin> built(new HhjJoin());
            AutoPtr<TestJoinRelation> a(new TestJoinRelation(
                "A", in_aColumns.empty() ? JoinTableColumns(JoinTable::A) : in_aColumns, in_a));
            AutoPtr<TestJoinRelation> b = MakeJoinRelation(JoinTable::B, in_b);
            built->m_a = a.Get();
            built->m_b = b.Get();
            AutoPtr<ETValueList> leftExprs(new ETValueList());
            AutoPtr<ETValueList> rightExprs(new ETValueList());
            AutoVector<Vireo::Support::SqlTypeMetadata> types;
            AutoVector<Vireo::RUR::RURColumnMetadata> metas;
            for (const auto& pair : in_hash)
            {
                leftExprs->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*a, pair.first, false)));
                rightExprs->AddNode(SharedPtr<ETValueExpr>(new ETColumnRef(*b, pair.second, false)));
                types.push_back(a->GetColumn(pair.first)->GetMetadata()->Clone());
                metas.push_back(a->GetColumn(pair.first)->GetColumnMetadata()->Clone());
            }
            RURExtDataEngineContext& context = m_engine.GetContext();
            built->m_algorithm = new HybridHashJoinAlgorithm(
                *m_executor.GetContext(), *a, *b, std::move(leftExprs), std::move(rightExprs), in_type, types, metas,
                m_listener, context, *context.GetCustomBehaviorProvider()->GetFunctorFactory(), m_cancel);
            AutoPtr<IJoinAlgorithmAdapter> algorithm(built->m_algorithm);
            ETRelationalExpr** self = &built->m_self;
            const bool nullIsEmpty = context.IsEmptyStringNull();
            std::shared_ptr<std::vector<Vireo::Support::DataRequest>> requests(
                new std::vector<Vireo::Support::DataRequest>());
            for (size_t i = 0; i < 2 * in_condition.size(); ++i)
            {
                requests->emplace_back(SQL_INTEGER, false);
                requests->back().SetMaxSize(-1);
            }
            AutoPtr<ETBooleanExpr> condition(new TestETBoolean([self, in_condition, nullIsEmpty,
                                                                requests]() -> ETBoolean {
                size_t next = 0;
                ETBoolean result = ET_TRUE;
                for (const auto& pair : in_condition)
                {
                    const vireo_uint16 right = static_cast<vireo_uint16>(HHJ_A_COLUMNS + pair.second);
                    const ETBoolean one = (2 == pair.first)
                                              ? HhjEqual(ReadJoinCell(**self, pair.first), ReadJoinCell(**self, right),
                                                         nullIsEmpty)
                                              : HhjEqualIntegers(**self, pair.first, right, &(*requests)[next]);
                    next += 2;
                    if (ET_FALSE == one)
                    {
                        return ET_FALSE;
                    }
                    if (ET_UNKNOWN == one)
                    {
                        result = ET_UNKNOWN;
                    }
                }
                return result;
            }));
            AutoPtr<ETRelationalExpr> left(a.Relinquish());
            AutoPtr<ETRelationalExpr> right(b.Relinquish());
            built->m_join.reset(new ETConditionedJoin(condition, left, right, algorithm, m_cancel));
            built->m_self = built->m_join.get();
            return built;
        }

        // Funded with exactly in_blocks blocks (and the long-data reserve).
        void Fund(HhjJoin& io_join, vireo_uint64 in_blocks)
        {
            const vireo_uint64 required = io_join.m_join->GetRequiredMemory();
            const vireo_uint64 blockSize = io_join.m_algorithm->GetMemoryBlockSize();
            const vireo_uint64 budget = required - Vireo::SQLEngine::HashJoinBlockBudget::MIN_TOTAL_BLOCKS * blockSize +
                                        in_blocks * blockSize;
            io_join.m_scope.reset(new Vireo::TestSqlEngine::TestMemoryScopeDriver(budget));
            io_join.m_scope->Fund(*io_join.m_join);
        }

        // Every further row, sorted, the accounting checked after each.
        static std::vector<std::string> ReadChecked(HhjJoin& io_join, size_t in_limit = static_cast<size_t>(-1))
        {
            std::vector<std::string> rows;
            Vireo::SQLEngine::ETRelationalExpr& join = *io_join.m_join;
            while ((rows.size() < in_limit) && join.Move(Vireo::SQLEngine::ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)))
            {
                std::string row;
                const vireo_uint16 count = join.GetColumnCount();
                for (vireo_uint16 c = 0; c < count; ++c)
                {
                    row += ((0 == c) ? "" : "|") + Vireo::TestSqlEngine::ReadJoinCell(join, c);
                }
                rows.push_back(row);
                if (io_join.m_scope)
                {
                    io_join.ExpectAccounted();
                }
            }
            return Vireo::TestSqlEngine::SortedJoinRows(rows);
        }

        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        Vireo::SQLEngine::RURExtQueryExecutor m_executor;
        TypedDataTestFakes::RecordingWarningListener m_listener;
        std::atomic<bool> m_cancel{ false };
    };
}

#endif
