#include "SQLEngine/Executor/Materializer/ETTableMaterializer.h"

#include "RUR/RURConnPropertyKey.h"
#include "SQLEngine/AETree/Relational/AETable.h"
#include "SQLEngine/Executor/ETree/Relational/ETCachedTable.h"
#include "SQLEngine/Executor/ETree/Relational/ETTable.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtDataEnginePropertyKey.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "Support/AttributeData.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Data-engine switches are on only for the exact text "Y".
        bool IsTableSwitchOn(const RURExtDataEngineContext& in_context, RURExtDataEnginePropertyKey in_key)
        {
            return in_context.GetProperty(in_key)->GetWStringValue() == vireo_wstring(L"Y");
        }
    }

    ETTableMaterializer::ETTableMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETTableMaterializer::Materialize(AETable& in_table, IPushDownContainer* in_container)
    {
        RURExtExecutorContext* context = m_materializer.GetExecutorContext();
        const RURExtDataEngineContext& dataEngine = *context->GetDataEngineContext();
        AutoPtr<ETRelationalExpr> result;
        if (IsTableSwitchOn(dataEngine, RUREXT_DATAENGINE_PUSH_DOWN_INTO_TABLES))
        {
            result = AttemptPushDown(in_table, in_container);
        }
        if (result.IsNull())
        {
            if (in_table.CanUseCache() && IsTableSwitchOn(dataEngine, RUREXT_DATAENGINE_ENABLE_TABLE_CACHING))
            {
                const bool compress = 0 != dataEngine.GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
                result = AutoPtr<ETRelationalExpr>(
                    new ETCachedTable(*context, in_table.GetTable(), compress, in_table.IsOuterJoinExpr()));
            }
            else
            {
                result = AutoPtr<ETRelationalExpr>(new ETTable(in_table.GetTable(), in_table.IsOuterJoinExpr()));
            }
        }
        in_table.SetMaterializedExpr(result.Get());
        return result;
    }

    AutoPtr<ETRelationalExpr> ETTableMaterializer::AttemptPushDown(AETable&, IPushDownContainer*)
    {
        return AutoPtr<ETRelationalExpr>();
    }
}
}
