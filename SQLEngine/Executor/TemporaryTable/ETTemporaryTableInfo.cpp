#include "SQLEngine/Executor/TemporaryTable/ETTemporaryTableInfo.h"

#include "RUR/IColumns.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETTemporaryTableInfo::ETTemporaryTableInfo(RUR::IConnection&, const RUR::IMemoryContext&, bool,
                                               RUR::IColumns& in_columns, RUR::IResult&) :
        RUR::TemporaryTableInfo(&in_columns)
    {
        VIREO_ASSERT_MSG(0 < in_columns.GetColumnCount(), "%s", "0 < in_columns.GetColumnCount()");
    }

    ETTemporaryTableInfo::~ETTemporaryTableInfo()
    {
    }
}
}
