#ifndef VIREO_SQLENGINE_ETINSCG_H
#define VIREO_SQLENGINE_ETINSCG_H

#include "SQLEngine/Executor/ETSeekConditionGenerator.h"

namespace Vireo
{
namespace SQLEngine
{
    class ICellComparator;
    class RURExtCustomBehaviorProvider;

    // A seek whose last column is one of an IN list's values: after a change
    // the values (NULLs and unconvertible ones left out) are installed
    // ascending and free of duplicates.
    class ETInSCG : public ETSeekConditionGenerator
    {
    public:
        // The IN-list sources are taken over; none may be null, and an empty
        // list raises SEInvalidArgumentException. Index column
        // in_numEqualityColumns is the list's column (not below the column
        // count, else std::out_of_range).
        ETInSCG(const IUseableIndexMetadata& in_metadata,
                Support::AutoVector<ETSeekConditionDataSource>& io_equalitySources, vireo_uint16 in_numEqualityColumns,
                Support::AutoVector<ETSeekConditionDataSource>& io_inListSources,
                RURExtCustomBehaviorProvider* in_customBehaviorProvider);

        ~ETInSCG() override;

    protected:
        ETSeekConditionStatus UpdateLastColumnConditionData() override;

    private:
        Support::AutoVector<ETSeekConditionDataSource> m_inListSources;
        Support::AutoPtr<ICellComparator> m_comparator;
        // The installed values, kept between generations.
        std::vector<RURExtKeySegment> m_values;
    };
}
}

#endif
