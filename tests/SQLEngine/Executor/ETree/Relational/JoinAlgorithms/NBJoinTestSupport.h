#ifndef VIREO_TESTS_SQLENGINE_EXECUTOR_NBJOINTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_EXECUTOR_NBJOINTESTSUPPORT_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include <sqlext.h>

#include "RUR/RURDriver.h"
#include "RUR/RURDriverPropertyKey.h"
#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/ETConditionedJoin.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/NBJoinAlgorithm.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "Support/AttributeData.h"
#include "support/TestSqlDataEngine/TestETBoolean.h"
#include "support/TestSqlDataEngine/TestJoinReference.h"
#include "support/TestSqlDataEngine/TestJoinTables.h"

// The nested block join's tests: a conditioned join over an NBJoinAlgorithm
// over relations on the join tables A and B, joined on A.k = B.k read from
// the join's own columns, and the driver's long-data chunk size set per test.
namespace NBJoinTests
{
    // A.k and B.k in the join's numbering: A has four columns.
    const vireo_uint16 NB_A_KEY = 1;
    const vireo_uint16 NB_B_KEY = 5;

    // The driver's retrieve chunk size (the long-data cache's retrieve
    // size) for the scope, restored after.
    class NbChunkSize
    {
    public:
        explicit NbChunkSize(vireo_int32 in_size) :
            m_driver(dynamic_cast<Vireo::RUR::RURDriver*>(Vireo::RUR::RURDriverSingleton::GetRURDriver()))
        {
            const Vireo::Support::AttributeData* saved =
                m_driver->GetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE);
            m_saved = saved ? saved->GetInt32Value() : 0;
            Set(in_size);
        }

        ~NbChunkSize()
        {
            Set(m_saved);
        }

    private:
        NbChunkSize(const NbChunkSize&) = delete;
        NbChunkSize& operator=(const NbChunkSize&) = delete;

        void Set(vireo_int32 in_size)
        {
            m_driver->SetProperty(Vireo::RUR::RUR_DRIVER_MAXIMUM_RETRIEVE_DATA_CHUNK_SIZE,
                                  Vireo::Support::AttributeData::MakeNewInt32AttributeData(in_size));
        }

        Vireo::RUR::RURDriver* m_driver;
        vireo_int32 m_saved;
    };

    // A's columns with its long value as LONGVARBINARY.
    inline std::vector<Vireo::TestSqlEngine::TestColumnSpec> NbBinaryAColumns()
    {
        std::vector<Vireo::TestSqlEngine::TestColumnSpec> columns =
            Vireo::TestSqlEngine::JoinTableColumns(Vireo::TestSqlEngine::JoinTable::A);
        columns[3].m_sqlType = SQL_LONGVARBINARY;
        return columns;
    }

    // One join under test; the pointers are the join's.
    struct NbJoin
    {
        Vireo::TestSqlEngine::TestJoinRelation* m_a = nullptr;
        Vireo::TestSqlEngine::TestJoinRelation* m_b = nullptr;
        Vireo::SQLEngine::NBJoinAlgorithm* m_algorithm = nullptr;
        Vireo::SQLEngine::ETRelationalExpr* m_self = nullptr;
        std::unique_ptr<Vireo::SQLEngine::ETConditionedJoin> m_join;
    };

    // The data-needed flags of A and B (empty: all needed) are set before
    // the algorithm reads them.
    inline std::unique_ptr<NbJoin> BuildNbJoin(Vireo::SQLEngine::RURExtDataEngineContext& io_context,
                                               Vireo::SQLEngine::AEJoinType in_type,
                                               const std::vector<Vireo::TestSqlEngine::TestColumnSpec>& in_aColumns,
                                               const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_a,
                                               const std::vector<std::vector<Vireo::TestSqlEngine::TestCell>>& in_b,
                                               const std::atomic<bool>& in_cancel,
                                               const std::vector<bool>& in_aNeeded = {},
                                               const std::vector<bool>& in_bNeeded = {})
    {
        using namespace Vireo::SQLEngine;
        using namespace Vireo::TestSqlEngine;
        std::unique_ptr<NbJoin> built(new NbJoin());
        Vireo::Support::AutoPtr<TestJoinRelation> a(new TestJoinRelation("A", in_aColumns, in_a));
        Vireo::Support::AutoPtr<TestJoinRelation> b = MakeJoinRelation(JoinTable::B, in_b);
        if (!in_aNeeded.empty())
        {
            a->m_dataNeeded = in_aNeeded;
        }
        if (!in_bNeeded.empty())
        {
            b->m_dataNeeded = in_bNeeded;
        }
        built->m_a = a.Get();
        built->m_b = b.Get();
        built->m_algorithm = new NBJoinAlgorithm(io_context, io_context, *a, *b, in_type, in_cancel);
        Vireo::Support::AutoPtr<IJoinAlgorithmAdapter> algorithm(built->m_algorithm);
        ETRelationalExpr** self = &built->m_self;
        Vireo::Support::AutoPtr<ETBooleanExpr> condition(new TestETBoolean([self]() {
            const std::string left = ReadJoinCell(**self, NB_A_KEY);
            const std::string right = ReadJoinCell(**self, NB_B_KEY);
            if (("-" == left) || ("-" == right))
            {
                return ET_UNKNOWN;
            }
            return (left == right) ? ET_TRUE : ET_FALSE;
        }));
        Vireo::Support::AutoPtr<ETRelationalExpr> left(a.Relinquish());
        Vireo::Support::AutoPtr<ETRelationalExpr> right(b.Relinquish());
        built->m_join.reset(new ETConditionedJoin(condition, left, right, algorithm, in_cancel));
        built->m_self = built->m_join.get();
        return built;
    }

    // The picked cells of every further row, "|"-joined, in output order.
    inline std::vector<std::string> NbReadRows(Vireo::SQLEngine::ETRelationalExpr& io_join,
                                               const std::vector<vireo_uint16>& in_columns)
    {
        std::vector<std::string> rows;
        while (io_join.Move(Vireo::SQLEngine::ETMoveRequest(Vireo::RUR::RUR_DIR_NEXT, 1)))
        {
            std::string row;
            for (size_t i = 0; i < in_columns.size(); ++i)
            {
                row += ((0 == i) ? "" : "|") + Vireo::TestSqlEngine::ReadJoinCell(io_join, in_columns[i]);
            }
            rows.push_back(row);
        }
        return rows;
    }
}

#endif
