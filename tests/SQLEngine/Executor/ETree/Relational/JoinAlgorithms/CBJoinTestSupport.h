#ifndef VIREO_TESTS_SQLENGINE_EXECUTOR_CBJOINTESTSUPPORT_H
#define VIREO_TESTS_SQLENGINE_EXECUTOR_CBJOINTESTSUPPORT_H

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <sqlext.h>

#include "RUR/RURDriverSingleton.h"
#include "SQLEngine/AETree/Statement/AEStatements.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/IJoinUnit.h"
#include "SQLEngine/Executor/TemporaryTable/ETTableInRowlist.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "Support/DataRequest.h"
#include "Support/SqlData.h"
#include "support/TestSqlDataEngine/TestDataSourceTable.h"
#include "support/TestSqlDataEngine/TestGeneratedRelation.h"
#include "support/TestSqlDataEngine/TestScratchFiles.h"
#include "support/TestSqlDataEngine/TestSqlDataEngine.h"

// The Hilbert-order block join's tests: inputs sized in blocks, the rows per
// block measured on this machine (the block size follows its level-2 cache)
// by a probe table's first block, and the block pairs read back from the
// first row of each unit.
namespace CBJoinTests
{
    // The text column's bytes: rows of one width, a few hundred per block.
    const size_t CB_TEXT_BYTES = 200;

    // id INTEGER (the row number), k INTEGER, s VARCHAR of CB_TEXT_BYTES.
    inline std::vector<Vireo::TestSqlEngine::TestColumnSpec> CbFixedColumns()
    {
        using Vireo::TestSqlEngine::TypedColumn;
        Vireo::TestSqlEngine::TestColumnSpec s = TypedColumn("s", SQL_VARCHAR);
        s.m_length = CB_TEXT_BYTES;
        return { TypedColumn("id", SQL_INTEGER), TypedColumn("k", SQL_INTEGER), s };
    }

    // in_rows rows of CbFixedColumns: id and k the row number, s a fixed
    // text.
    inline Vireo::Support::AutoPtr<Vireo::TestSqlEngine::TestGeneratedRelation> CbFixedRelation(
        const std::string& in_name, vireo_uint64 in_rows)
    {
        using namespace Vireo::TestSqlEngine;
        return Vireo::Support::AutoPtr<TestGeneratedRelation>(
            new TestGeneratedRelation(in_name, CbFixedColumns(), in_rows, [](vireo_uint64 in_row, vireo_uint16 in_column) {
                return (2 == in_column) ? TextCell(std::string(CB_TEXT_BYTES, 'x'))
                                        : IntCell(static_cast<vireo_int32>(in_row));
            }));
    }

    // The harness engine with an executor context; the scratch files come
    // first, as the driver reads the swap folder when it is installed.
    class CbEngine
    {
    public:
        explicit CbEngine(vireo_uint16 in_strategy = 1) :
            m_scratch(in_strategy),
            m_executor(Vireo::Support::AutoPtr<Vireo::SQLEngine::AEStatements>(new Vireo::SQLEngine::AEStatements()),
                       Vireo::Support::SharedPtr<Vireo::SQLEngine::RURExtDataEngineContext>(&m_engine.GetContext()),
                       nullptr)
        {
        }

        Vireo::SQLEngine::RURExtExecutorContext& Context()
        {
            return *m_executor.GetContext();
        }

        const Vireo::RUR::IMemoryContext& Memory()
        {
            return *Context().GetMemoryContext();
        }

        std::unique_ptr<Vireo::SQLEngine::CBJoinAlgorithm> Algorithm(Vireo::SQLEngine::ETRelationalExpr& in_left,
                                                                     Vireo::SQLEngine::ETRelationalExpr& in_right,
                                                                     Vireo::SQLEngine::AEJoinType in_type =
                                                                         Vireo::SQLEngine::AE_INNER_JOIN)
        {
            return std::unique_ptr<Vireo::SQLEngine::CBJoinAlgorithm>(
                new Vireo::SQLEngine::CBJoinAlgorithm(Context(), Memory(), in_left, in_right, in_type));
        }

        // A row-list table as the block join builds one over the relation.
        std::unique_ptr<Vireo::SQLEngine::ETTableInRowlist> Table(Vireo::SQLEngine::ETRelationalExpr& in_relation)
        {
            using namespace Vireo::SQLEngine;
            Vireo::Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(
                *Context().GetConnection(), Memory(), false, *in_relation.GetColumns(), &in_relation, true, false));
            return std::unique_ptr<ETTableInRowlist>(new ETTableInRowlist(std::move(info), in_relation, HintBytes()));
        }

        // The block size the join takes on this machine.
        static vireo_uint32 HintBytes()
        {
            return static_cast<vireo_uint32>(Vireo::RUR::RURDriverSingleton::GetL2CacheSize()) / 4;
        }

        // The rows of a full block of the relation's rows: a probe table's
        // first block. The relation needs more rows than a block holds
        // (one per byte of the block is always enough).
        vireo_int32 RowsPerBlock(Vireo::SQLEngine::ETRelationalExpr& io_relation)
        {
            std::unique_ptr<Vireo::SQLEngine::ETTableInRowlist> probe = Table(io_relation);
            probe->Open();
            const vireo_int32 rows = probe->MoveToBlock(0);
            probe->Close();
            return rows;
        }

        Vireo::TestSqlEngine::TestScratchFiles m_scratch;
        Vireo::TestSqlEngine::TestSqlDataEngine m_engine;
        Vireo::SQLEngine::RURExtQueryExecutor m_executor;
    };

    typedef std::pair<vireo_uint32, vireo_uint32> CbPair;

    // The id (column 0, INTEGER) of the unit's first row.
    inline vireo_int32 CbFirstId(Vireo::SQLEngine::IJoinUnit& io_unit)
    {
        Vireo::Support::DataRequest request(SQL_INTEGER, false);
        if (!io_unit.MoveToNextRow())
        {
            return -1;
        }
        request.GetSqlData()->SetNull(false);
        io_unit.RetrieveData(0, request);
        vireo_int32 id = -1;
        std::memcpy(&id, request.GetSqlData()->GetBuffer(), sizeof(id));
        return id;
    }

    // The pairs of one pass, as block numbers read from the units' first
    // rows, whose ids are row numbers in blocks of in_rowsPerBlock.
    inline std::vector<CbPair> CbReadPairs(Vireo::SQLEngine::CBJoinAlgorithm& io_algorithm,
                                           vireo_int32 in_rowsPerBlock)
    {
        std::vector<CbPair> pairs;
        Vireo::SQLEngine::JoinUnitPair units(nullptr, nullptr);
        while (io_algorithm.LoadNextJoinUnit(units))
        {
            const vireo_int32 master = CbFirstId(*units.first);
            const vireo_int32 slave = CbFirstId(*units.second);
            pairs.emplace_back(static_cast<vireo_uint32>(master / in_rowsPerBlock),
                               static_cast<vireo_uint32>(slave / in_rowsPerBlock));
        }
        return pairs;
    }
}

#endif
