#ifndef VIREO_SQLENGINE_ETPUSHDOWNSORT_H
#define VIREO_SQLENGINE_ETPUSHDOWNSORT_H

#include "SQLEngine/Executor/Materializer/IPushDownSort.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // A sort request with its keys copied at construction.
    class ETPushDownSort : public IPushDownSort
    {
    public:
        // Without TOP. Empty keys raise SEInvalidArgumentException.
        ETPushDownSort(const std::vector<SESortSpec>& in_specs, bool in_canTakeAdvantageOfTotalSort,
                       bool in_canPushDownSortPrefix);

        // With a TOP limit of in_topRowCount rows. Empty keys raise
        // SEInvalidArgumentException.
        ETPushDownSort(const std::vector<SESortSpec>& in_specs, vireo_uint64 in_topRowCount,
                       bool in_canTakeAdvantageOfTotalSort, bool in_canPushDownSortPrefix);

        ~ETPushDownSort() override;

        bool CanPushDownSortPrefix() const override;

        bool CanTakeAdvantageOfTotalSort() const override;

        const std::vector<SESortSpec>* GetPushedDownSort() const override;

        const std::vector<SESortSpec>& GetSortSpecs() const override;

        bool GetTopRowCount(vireo_uint64& out_topRowCount) const override;

        // A second call raises SEInvalidOperationException naming
        // "SetPushedDownSort"; an empty ordering, or one the requester cannot
        // use, SEInvalidArgumentException. Without prefixes the requested
        // keys must lead in_sort; with prefixes only the first key must
        // agree. Nothing changes when it raises.
        void SetPushedDownSort(const std::vector<SESortSpec>& in_sort) override;

        bool WasFullyPushedDown() const override;

    private:
        ETPushDownSort(const ETPushDownSort&) = delete;
        ETPushDownSort& operator=(const ETPushDownSort&) = delete;

        std::vector<SESortSpec> m_sortSpecs;

        Support::AutoPtr<std::vector<SESortSpec> > m_pushedDownSort;

        bool m_canTakeAdvantageOfTotalSort;

        bool m_canPushDownSortPrefix;

        bool m_hasTopRowCount;

        // All ones without TOP.
        vireo_uint64 m_topRowCount;
    };
}
}

#endif
