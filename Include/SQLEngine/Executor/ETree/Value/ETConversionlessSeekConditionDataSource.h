#ifndef VIREO_SQLENGINE_ETCONVERSIONLESSSEEKCONDITIONDATASOURCE_H
#define VIREO_SQLENGINE_ETCONVERSIONLESSSEEKCONDITIONDATASOURCE_H

#include "SQLEngine/Executor/ETree/Value/ETSeekConditionDataSource.h"

namespace Vireo
{
namespace SQLEngine
{
    // The seek value of a comparison whose value already has the indexed
    // column's type: its bytes are the key, and its status is always 0.
    class ETConversionlessSeekConditionDataSource : public ETSeekConditionDataSource
    {
    public:
        // in_metadata is the value's type, which is the column's. The
        // NULL-as-empty flag counts only for character types.
        ETConversionlessSeekConditionDataSource(Support::SharedPtr<ETValueExpr> in_valueExpr,
                                                const Support::SqlTypeMetadata& in_metadata, bool in_isNullEmpty);

        ~ETConversionlessSeekConditionDataSource() override;

        bool UpdateData(ETSeekConditionDataConversionStatus& out_status) override;
    };
}
}

#endif
