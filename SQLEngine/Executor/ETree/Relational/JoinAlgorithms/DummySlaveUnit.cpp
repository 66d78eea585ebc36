#include "SQLEngine/Executor/ETree/Relational/JoinAlgorithms/DummySlaveUnit.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The unit belongs to the hash join and raises under its name.
        const char* const DUMMY_SLAVE_UNIT_FILE = "Executor/ETree/Relational/JoinAlgorithms/HybridHashJoinAlgorithm";
    }

    DummySlaveUnit::DummySlaveUnit()
    {
    }

    DummySlaveUnit::~DummySlaveUnit()
    {
    }

    bool DummySlaveUnit::RetrieveData(vireo_uint16, Support::DataRequest&)
    {
        SE_THROW_INVALID_OPR("RetrieveData", DUMMY_SLAVE_UNIT_FILE);
    }

    void DummySlaveUnit::Close()
    {
    }

    bool DummySlaveUnit::MoveToNextRow()
    {
        return false;
    }

    void DummySlaveUnit::Match()
    {
    }

    bool DummySlaveUnit::Seek(IRowView*)
    {
        return false;
    }

    bool DummySlaveUnit::MoveOuter()
    {
        return false;
    }

    void DummySlaveUnit::SetOutputOuter()
    {
    }

    bool DummySlaveUnit::HasOuterRows() const
    {
        return false;
    }
}
}
