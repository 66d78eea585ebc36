#ifndef VIREO_SQLENGINE_ETSEEKCONDITIONDATASOURCE_H
#define VIREO_SQLENGINE_ETSEEKCONDITIONDATASOURCE_H

#include "SQLEngine/Executor/ETree/ETCacheInvalidationListener.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/RURExt/RURExtKeySegment.h"
#include "Support/DataRequest.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace Support
{
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // How a value came out in the index column's type.
    enum ETSeekConditionDataConversionStatus
    {
        ET_SEEK_DATA_EXACT = 0,
        ET_SEEK_DATA_BELOW_RANGE = 1,
        ET_SEEK_DATA_ABOVE_RANGE = 2,
        ET_SEEK_DATA_ROUNDED_DOWN = 3,
        ET_SEEK_DATA_ROUNDED_UP = 4
    };

    // One value of a seek condition, held until an input of its value
    // expression changes (the listener's flag, which persists until the
    // next UpdateData). This kind does not convert: its status is always
    // exact.
    class ETSeekConditionDataSource : public ETCacheInvalidationListener
    {
    public:
        // The value is read as in_type.
        ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> in_valueExpr, const Support::SqlTypeMetadata& in_type);

        ~ETSeekConditionDataSource() override;

        ETValueExpr* GetValueExpr() const
        {
            return m_valueExpr.Get();
        }

        // True when the value was read again (its inputs changed since the
        // last call); false when the held value stands.
        virtual bool UpdateData(ETSeekConditionDataConversionStatus& out_status);

        // The held value; a null pointer is the NULL key. After status 1 or
        // 2 there is none: SEInvalidOperationException ("GetData").
        virtual RURExtKeySegment GetData() const;

    protected:
        Support::SharedPtr<ETValueExpr> m_valueExpr;
        Support::DataRequest m_request;
        ETSeekConditionDataConversionStatus m_status;
    };
}
}

#endif
