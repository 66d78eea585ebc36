#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm.h"

#include <cerrno>
#include <climits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

#include "RUR/RURDriverSingleton.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRowWarningsRelation.h"
#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit.h"
#include "SQLEngine/Executor/TemporaryTable/ETTableInRowlist.h"
#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/Vireo.h"
#include "chilbert.h"
#include "tools.h"
#include "vireotrace.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CB_JOIN_ALGORITHM_FILE = "Executor/ETree/Relational/JoinAlgorithms/CBJoinAlgorithm";

        const unsigned CB_DIMENSIONS = 2;
        const unsigned CB_MASTER_DIMENSION = 0;
        const unsigned CB_SLAVE_DIMENSION = 1;

        // The input's columns, borrowed, in its order.
        Support::AutoPtr<RUR::IColumns> BorrowedColumns(ETRelationalExpr& in_input)
        {
            Support::AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(false));
            const vireo_uint16 count = in_input.GetColumnCount();
            for (vireo_uint16 c = 0; c < count; ++c)
            {
                columns->AddColumn(in_input.GetColumn(c));
            }
            return Support::AutoPtr<RUR::IColumns>(columns.Relinquish());
        }

        Support::AutoPtr<ETTableInRowlist> CachedInput(RURExtExecutorContext& in_executorContext,
                                                       const RUR::IMemoryContext& in_memoryContext,
                                                       RUR::IColumns& in_columns, ETRelationalExpr& in_input,
                                                       vireo_uint32 in_blockSize)
        {
            // A row list keeps each value at its length: a wide value whole.
            Support::AutoPtr<ETTemporaryTableInfo> info(new ETTemporaryTableInfo(
                *in_executorContext.GetConnection(), in_memoryContext, false, in_columns, &in_input, true, false));
            return Support::AutoPtr<ETTableInRowlist>(new ETTableInRowlist(std::move(info), in_input, in_blockSize));
        }
    }

    CBJoinAlgorithm::CBJoinAlgorithm(RURExtExecutorContext& in_executorContext,
                                     const RUR::IMemoryContext& in_memoryContext, ETRelationalExpr& in_left,
                                     ETRelationalExpr& in_right, AEJoinType in_joinType) :
        m_chilbert(nullptr),
        m_isPassDone(false)
    {
        if (AE_INNER_JOIN != in_joinType)
        {
            SE_THROW_INVALID_ARG(CB_JOIN_ALGORITHM_FILE);
        }
        m_chilbert = chilbert_create(CB_DIMENSIONS);
        if (nullptr == m_chilbert)
        {
            const std::string reason = std::string("Vireo::chilbert_create(") + std::to_string(CB_DIMENSIONS) +
                                       ") failed: " + errname(errno);
            VIREO_THROW(std::runtime_error(reason));
        }
        try
        {
            const size_t hint = static_cast<size_t>(RUR::RURDriverSingleton::GetL2CacheSize()) / 4;
            VIREO_TRACE(1, "hint block size: %zu", hint);
            const vireo_uint32 blockSize = static_cast<vireo_uint32>(hint);
            RURExtDataEngineContext& context = *in_executorContext.GetDataEngineContext();
            m_leftTagged = ETRowWarningsRelation::Tagging(in_left, in_left, context);
            m_rightTagged = ETRowWarningsRelation::Tagging(in_right, in_right, context);
            ETRelationalExpr& left = m_leftTagged.IsNull() ? in_left : *m_leftTagged;
            ETRelationalExpr& right = m_rightTagged.IsNull() ? in_right : *m_rightTagged;
            m_leftColumns = BorrowedColumns(left);
            m_leftTable = CachedInput(in_executorContext, in_memoryContext, *m_leftColumns, left, blockSize);
            m_rightColumns = BorrowedColumns(right);
            m_rightTable = CachedInput(in_executorContext, in_memoryContext, *m_rightColumns, right, blockSize);
            m_slaveUnit.Reset(new BlockJoinUnit(*m_rightTable));
            m_masterUnit.Reset(new BlockJoinUnit(*m_leftTable));
        }
        catch (...)
        {
            Release();
            throw;
        }
    }

    CBJoinAlgorithm::~CBJoinAlgorithm()
    {
        Release();
    }

    void CBJoinAlgorithm::Release()
    {
        // The tables read the column lists until they are gone.
        m_masterUnit.Reset(nullptr);
        m_slaveUnit.Reset(nullptr);
        m_rightTable.Reset(nullptr);
        m_leftTable.Reset(nullptr);
        m_rightColumns.Reset(nullptr);
        m_leftColumns.Reset(nullptr);
        m_rightTagged.Reset(nullptr);
        m_leftTagged.Reset(nullptr);
        if (nullptr != m_chilbert)
        {
            chilbert_destroy(m_chilbert);
            m_chilbert = nullptr;
        }
    }

    void CBJoinAlgorithm::RegisterManagerAgent(IMemManagerAgent*)
    {
    }

    vireo_uint64 CBJoinAlgorithm::Assign(vireo_uint64)
    {
        return 0;
    }

    vireo_uint64 CBJoinAlgorithm::GetRequiredMemory() const
    {
        return 0;
    }

    bool CBJoinAlgorithm::LoadNextJoinUnit(JoinUnitPair& io_units)
    {
        if (m_isPassDone)
        {
            return false;
        }
        m_isPassDone = !NextJoinUnit(io_units);
        return !m_isPassDone;
    }

    bool CBJoinAlgorithm::NextJoinUnit(JoinUnitPair& io_units)
    {
        vireo_uint32 point[CB_DIMENSIONS] = { 0, 0 };
        for (;;)
        {
            const int step = chilbert_next_point(m_chilbert, point);
            // The failure value is negative too: it comes first.
            if (INT_MIN == step)
            {
                SETHROW(SESqlErrorException(SE_ERR_CHILBERT_NEXT));
            }
            if (step < 0)
            {
                VIREO_TRACE(2, "%s", "ALL Blocks done");
                return false;
            }
            const vireo_uint32 master = point[CB_MASTER_DIMENSION];
            const vireo_uint32 slave = point[CB_SLAVE_DIMENSION];
            if (!m_masterUnit->MoveToBlock(master))
            {
                VIREO_TRACE(1, "Master block limit: %d", static_cast<int>(master));
                if (0 == master)
                {
                    return false;
                }
                const int limited =
                    chilbert_limit(m_chilbert, CB_MASTER_DIMENSION, static_cast<vireo_int32>(master - 1));
                VIREO_ASSERT_MSG(0 <= limited, "%s",
                                 "Chilbert Limit() is called more than once on the master relation");
                continue;
            }
            if (!m_slaveUnit->MoveToBlock(slave))
            {
                VIREO_TRACE(1, "Slave block limit: %d", static_cast<int>(slave));
                if (0 == slave)
                {
                    return false;
                }
                const int limited =
                    chilbert_limit(m_chilbert, CB_SLAVE_DIMENSION, static_cast<vireo_int32>(slave - 1));
                VIREO_ASSERT_MSG(0 <= limited, "%s",
                                 "Chilbert Limit() is called more than once on the slave relation");
                continue;
            }
            VIREO_TRACE(3, "ChilbertB load units: %d, %d", static_cast<int>(master), static_cast<int>(slave));
            io_units = JoinUnitPair(m_masterUnit.Get(), m_slaveUnit.Get());
            return true;
        }
    }

    bool CBJoinAlgorithm::IsMasterJoinUnitOnLeft() const
    {
        return true;
    }

    void CBJoinAlgorithm::Match()
    {
    }

    bool CBJoinAlgorithm::IsOuterRow() const
    {
        return false;
    }

    bool CBJoinAlgorithm::MoveMaster()
    {
        return m_masterUnit->MoveToNextRow();
    }

    bool CBJoinAlgorithm::MoveSlave()
    {
        return m_slaveUnit->MoveToNextRow();
    }

    bool CBJoinAlgorithm::SeekSlave()
    {
        m_slaveUnit->Seek(nullptr);
        return true;
    }

    void CBJoinAlgorithm::CloseRelations()
    {
        m_slaveUnit->Close();
        m_rightTable->Close();
        m_masterUnit->Close();
        m_leftTable->Close();
    }

    void CBJoinAlgorithm::Open(RUR::RURCursorType)
    {
        m_slaveUnit->OpenRelation();
        try
        {
            m_masterUnit->OpenRelation();
        }
        catch (...)
        {
            m_slaveUnit->Close();
            m_rightTable->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
        try
        {
            Reset();
        }
        catch (...)
        {
            m_masterUnit->Close();
            m_leftTable->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            m_slaveUnit->Close();
            m_rightTable->Close();
            VIREO_TRACE(1, "%s", "Rethrowing current exception");
            throw;
        }
    }

    ETRowWarningsRelation* CBJoinAlgorithm::GetTaggedInput(bool in_isLeft)
    {
        return in_isLeft ? m_leftTagged.Get() : m_rightTagged.Get();
    }

    void CBJoinAlgorithm::Reset()
    {
        m_masterUnit->Reset();
        m_slaveUnit->Reset();
        chilbert_reset(m_chilbert);
        m_isPassDone = false;
    }
}
}
