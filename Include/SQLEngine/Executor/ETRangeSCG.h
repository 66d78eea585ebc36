#ifndef VIREO_SQLENGINE_ETRANGESCG_H
#define VIREO_SQLENGINE_ETRANGESCG_H

#include "SQLEngine/Executor/ETSeekConditionGenerator.h"
#include "SQLEngine/RURExt/RURExtColumnRangeCondition.h"
#include "SQLEngine/RURExt/RURExtRangeEndpointType.h"
#include "SQLEngine/RURExt/RURExtSimpleColumnCondition.h"

namespace Vireo
{
namespace SQLEngine
{
    // A seek whose last column lies in a range. A bound whose value fell
    // outside the column type's range drops out or makes the seek
    // unmatchable; a rounded one changes its endpoint type; with no bound
    // left the column is only asked to be not NULL.
    class ETRangeSCG : public ETSeekConditionGenerator
    {
    public:
        // A source must be null exactly when its type is
        // RUREXT_RANGE_INFINITE, else SEInvalidArgumentException.
        ETRangeSCG(const IUseableIndexMetadata& in_metadata,
                   Support::AutoVector<ETSeekConditionDataSource>& io_equalitySources,
                   RURExtRangeEndpointType in_minimumType, Support::AutoPtr<ETSeekConditionDataSource> in_minimumSource,
                   RURExtRangeEndpointType in_maximumType, Support::AutoPtr<ETSeekConditionDataSource> in_maximumSource);

        ~ETRangeSCG() override;

        // An unsupported range column, or a column number not below the
        // index column count: SEInvalidArgumentException.
        static Support::AutoPtr<RURExtColumnRangeCondition> CreateRangeCondition(const IUseableIndexMetadata& in_metadata,
                                                                                vireo_uint16 in_column,
                                                                                RURExtRangeEndpointType in_minimumType,
                                                                                RURExtRangeEndpointType in_maximumType);

    protected:
        ETSeekConditionStatus UpdateLastColumnConditionData() override;

    private:
        RURExtRangeEndpointType m_minimumType;
        Support::AutoPtr<ETSeekConditionDataSource> m_minimumDataSource;
        RURExtRangeEndpointType m_maximumType;
        Support::AutoPtr<ETSeekConditionDataSource> m_maximumDataSource;
        Support::AutoPtr<RURExtColumnCondition> m_notNullCondition;
        Support::AutoPtr<RURExtColumnCondition> m_rangeCondition;
    };
}
}

#endif
