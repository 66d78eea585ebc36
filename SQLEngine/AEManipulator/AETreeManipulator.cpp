#include "SQLEngine/AEManipulator/AETreeManipulator.h"

#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/SEDefs.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    void AETreeManipulator::UpdateProxyColumns(AERelationalExpr& in_relExpr, AEQueryScope& in_queryScope)
    {
        const std::vector<AEProxyColumn*>& proxies = in_queryScope.GetProxyColumns();
        // Every proxy is checked before any is bound, so that a refusal
        // leaves the scope's proxies as they were.
        for (const AEProxyColumn* proxyCol : proxies)
        {
            VIREO_ASSERT(proxyCol->GetQueryScopeResolved().Get() == &in_queryScope);
            VIREO_ASSERT(SE_INVALID_COLUMN_NUMBER != proxyCol->GetColumnNum());
        }
        for (AEProxyColumn* proxyCol : proxies)
        {
            proxyCol->SetRelationalExpr(&in_relExpr);
        }
    }
}
}
