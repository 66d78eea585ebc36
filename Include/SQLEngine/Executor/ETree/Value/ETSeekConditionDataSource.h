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
    class SqlData;
    class SqlTypeMetadata;
}

namespace SQLEngine
{
    // How the current key relates to the comparison value. The generators
    // derive their bounds from it: a lower endpoint rounded down is
    // exclusive, rounded up inclusive; an upper endpoint the reverse.
    enum ETSeekConditionDataConversionStatus
    {
        // The key holds the value exactly (or NULL).
        ET_SEEK_DATA_CONVERTED = 0,
        // Below or above the column type's range: there is no key.
        ET_SEEK_DATA_BELOW_RANGE = 1,
        ET_SEEK_DATA_ABOVE_RANGE = 2,
        // The key is the value without its fraction, below or above it.
        ET_SEEK_DATA_ROUNDED_DOWN = 3,
        ET_SEEK_DATA_ROUNDED_UP = 4
    };

    // One comparison value of an index seek, held as a key in the indexed
    // column's form until an input of its value expression changes: it
    // listens to the operators and parameters it depends on, whose changes
    // set the invalid flag. A new source is invalid, so its first update
    // evaluates; an update that fails leaves it invalid.
    class ETSeekConditionDataSource : public ETCacheInvalidationListener
    {
    public:
        ~ETSeekConditionDataSource() override;

        // True when the value was evaluated in this call; false when the
        // held key stands. out_status gets the current status either way.
        virtual bool UpdateData(ETSeekConditionDataConversionStatus& out_status) = 0;

        // The current key, valid until the next update; null data is the
        // NULL key. After status 1 or 2 there is none:
        // SEInvalidOperationException ("GetData").
        RURExtKeySegment GetData() const;

        ETValueExpr* GetValueExpr() const
        {
            return m_valueExpr.Get();
        }

    protected:
        // in_metadata is the value's type and must own its buffers; the
        // request clones it. in_isNullEmpty seeks a NULL as the empty string.
        ETSeekConditionDataSource(Support::SharedPtr<ETValueExpr> in_valueExpr,
                                  const Support::SqlTypeMetadata& in_metadata, bool in_isNullEmpty);

        // The key from io_data: its bytes, or for NULL the null key (the
        // empty one with the NULL-as-empty flag).
        void SetData(Support::SqlData& io_data);

        void ClearData();

        // Drops one trailing zero code unit of a non-NULL character value,
        // the unit's size by the value's encoding.
        static void RemoveNullTerminator(Support::SqlData& io_data);

        // Clears the null mark and reads the whole value into the request.
        void EvaluateValue();

        Support::SharedPtr<ETValueExpr> m_valueExpr;
        Support::DataRequest m_dataRequest;
        ETSeekConditionDataConversionStatus m_conversionStatus;
        RURExtKeySegment m_keySegment;
        bool m_isNullEmpty;
    };
}
}

#endif
