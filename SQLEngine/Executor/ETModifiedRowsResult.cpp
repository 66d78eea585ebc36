#include "SQLEngine/Executor/ETModifiedRowsResult.h"

#include "SQLEngine/RURExt/RURExtResultSet.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    ETModifiedRowsResult::ETModifiedRowsResult(SharedPtr<RURExtResultSet> in_table) :
        ETModifiedRowsTableHolder(in_table)
    {
        VIREO_ASSERT_MSG(!m_table.IsNull(), "%s", "!m_table.IsNull()");
    }

    ETModifiedRowsResult::~ETModifiedRowsResult()
    {
    }
}
}
