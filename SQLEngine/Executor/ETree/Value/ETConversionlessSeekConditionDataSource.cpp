/*
 * Supplies a seek condition's value as it was evaluated, with no conversion step, and evaluates it
 * again only after its cache has been marked invalid. The null-as-empty option is passed on for
 * character types alone.
 */
#include "SQLEngine/Executor/ETree/Value/ETConversionlessSeekConditionDataSource.h"

#include "Support/SqlTypeMetadata.h"

namespace Vireo
{
namespace SQLEngine
{
    ETConversionlessSeekConditionDataSource::ETConversionlessSeekConditionDataSource(
        Support::SharedPtr<ETValueExpr> in_valueExpr, const Support::SqlTypeMetadata& in_metadata,
        bool in_isNullEmpty) :
        ETSeekConditionDataSource(std::move(in_valueExpr), in_metadata,
                                  in_isNullEmpty && in_metadata.IsAnyCharacterType())
    {
    }

    ETConversionlessSeekConditionDataSource::~ETConversionlessSeekConditionDataSource()
    {
    }

    bool ETConversionlessSeekConditionDataSource::UpdateData(ETSeekConditionDataConversionStatus& out_status)
    {
        // Set before the early return, so the status is valid even when the cached value stands.
        out_status = ET_SEEK_DATA_CONVERTED;
        if (!IsCacheInvalid())
        {
            return false;
        }
        EvaluateValue();
        SetData(*m_dataRequest.GetSqlData());
        // Marked valid last: if the evaluation raises, the next call tries again.
        SetCacheInvalid(false);
        return true;
    }
}
}
