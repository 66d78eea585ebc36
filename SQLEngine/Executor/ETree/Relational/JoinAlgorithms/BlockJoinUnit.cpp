#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit.h"

#include "SQLEngine/Executor/TemporaryTable/ETTableInRowlist.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/DataRequest.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const BLOCK_JOIN_UNIT_FILE = "Executor/ETree/Relational/JoinAlgorithms/BlockJoinUnit";
    }

    BlockJoinUnit::BlockJoinUnit(ETTableInRowlist& in_table) :
        m_table(in_table),
        m_numRowsInBlock(-1),
        m_isStarted(false),
        m_rowInBlock(0)
    {
    }

    BlockJoinUnit::~BlockJoinUnit()
    {
    }

    bool BlockJoinUnit::RetrieveData(vireo_uint16 in_column, Support::DataRequest& io_request)
    {
        if (m_numRowsInBlock < 0)
        {
            SE_THROW_INVALID_OPR("RetrieveData", BLOCK_JOIN_UNIT_FILE);
        }
        if (m_isStarted && (m_rowInBlock < static_cast<vireo_uint32>(m_numRowsInBlock)))
        {
            return m_table.RetrieveData(in_column, io_request.GetSqlData(), io_request.GetOffset(),
                                        io_request.GetMaxSize());
        }
        SE_THROW_INVALID_OPR("RetrieveData", BLOCK_JOIN_UNIT_FILE);
    }

    void BlockJoinUnit::Close()
    {
        Reset();
    }

    bool BlockJoinUnit::MoveToNextRow()
    {
        if (m_numRowsInBlock < 0)
        {
            SE_THROW_INVALID_OPR("MoveToNextRow", BLOCK_JOIN_UNIT_FILE);
        }
        const vireo_uint32 rows = static_cast<vireo_uint32>(m_numRowsInBlock);
        if (!m_isStarted)
        {
            m_isStarted = true;
            m_rowInBlock = 0;
            if (0 == rows)
            {
                return false;
            }
            m_table.MoveToRowInBlock(0);
            return true;
        }
        const vireo_uint64 next = static_cast<vireo_uint64>(m_rowInBlock) + 1;
        if (next >= rows)
        {
            m_rowInBlock = rows;
            return false;
        }
        m_table.MoveToRowInBlock(next);
        m_rowInBlock = static_cast<vireo_uint32>(next);
        return true;
    }

    void BlockJoinUnit::Match()
    {
    }

    bool BlockJoinUnit::MoveToBlock(vireo_uint64 in_block)
    {
        m_numRowsInBlock = m_table.MoveToBlock(in_block);
        m_isStarted = false;
        return 0 < m_numRowsInBlock;
    }

    void BlockJoinUnit::Seek(IRowView*)
    {
        m_isStarted = false;
    }

    void BlockJoinUnit::Reset()
    {
        m_numRowsInBlock = -1;
        m_isStarted = false;
    }

    void BlockJoinUnit::OpenRelation()
    {
        m_table.Open();
    }
}
}
