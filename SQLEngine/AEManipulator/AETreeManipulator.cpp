#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/SEDefs.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    void AETreeManipulator::UpdateProxyColumns(AERelationalExpr& in_aggregation, AEQueryScope& in_scope)
    {
        for (AEProxyColumn* proxy : in_scope.GetProxyColumns())
        {
            VIREO_ASSERT(&in_scope == proxy->GetQueryScopeResolved().Get());
            VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != proxy->GetColumnNum());
            proxy->SetRelationalExpr(&in_aggregation);
        }
    }
}
}
