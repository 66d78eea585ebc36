#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummyMemBlock.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The stand-in answers as the block it replaces, whose errors name
        // the block's source.
        const char* const DUMMY_BLOCK_SITE_FILE = "Executor/ETree/Relational/JoinAlgorithms/MemBlock";
    }

    DummyMemBlock::DummyMemBlock(vireo_uint16 in_numCols) : MemBlock(0, 0), m_numCols(in_numCols), m_numValues(0)
    {
        VIREO_ASSERT(0 < in_numCols);
    }

    DummyMemBlock::~DummyMemBlock()
    {
    }

    void DummyMemBlock::Reset()
    {
        m_numValues = 0;
    }

    bool DummyMemBlock::CanAppendRow(bool) const
    {
        return true;
    }

    bool DummyMemBlock::RetrieveData(vireo_uint16, vireo_uint32, Support::SqlData*, vireo_int32, vireo_int32) const
    {
        SE_THROW_INVALID_OPR("RetrieveData", DUMMY_BLOCK_SITE_FILE);
    }

    void DummyMemBlock::WriteData(Support::SqlData*)
    {
        ++m_numValues;
    }

    void DummyMemBlock::WriteData(const void*, vireo_int32)
    {
        ++m_numValues;
    }

    void DummyMemBlock::Clear()
    {
        m_numValues = 0;
    }

    vireo_uint32 DummyMemBlock::GetNumRows() const
    {
        if (0 != (m_numValues % m_numCols))
        {
            SE_THROW_INVALID_OPR("GetNumRows", DUMMY_BLOCK_SITE_FILE);
        }
        return m_numValues / m_numCols;
    }

    vireo_uint64 DummyMemBlock::GetRequiredMemory() const
    {
        return 0;
    }

    vireo_int64 DummyMemBlock::GetMemUsage() const
    {
        return 0;
    }
}
}
