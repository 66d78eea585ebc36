#include "SQLEngine/Executor/ETResult.h"

#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const RESULT_FILE = "Executor/ETResult";
    }

    ETResult::ETResult()
    {
    }

    ETResult::~ETResult()
    {
    }

    vireo_uint32 ETResult::BulkFetch(vireo_uint32, const std::vector<RUR::IBulkProcessor*>&)
    {
        SE_THROW_INVALID_OPR("BulkFetch", RESULT_FILE);
    }

    void ETResult::SetDataNeeded(vireo_uint16, bool)
    {
    }

    bool ETResult::GetDataNeeded(vireo_uint16)
    {
        return true;
    }

    bool ETResult::IsBulkFetchSupported(std::set<vireo_uint32>&)
    {
        return false;
    }

    void ETResult::SetFetchRowsetSize(vireo_uint32)
    {
    }

    ETProcedureResult* ETResult::GetAsProcedureResult()
    {
        SE_THROW_INVALID_OPR("GetAsProcedureResult", RESULT_FILE);
    }

    ETResultSet* ETResult::GetAsResultSet()
    {
        SE_THROW_INVALID_OPR("GetAsResultSet", RESULT_FILE);
    }

    ETRowCountResult* ETResult::GetAsRowCountResult()
    {
        SE_THROW_INVALID_OPR("GetAsRowCountResult", RESULT_FILE);
    }
}
}
