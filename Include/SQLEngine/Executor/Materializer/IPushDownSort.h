#ifndef VIREO_SQLENGINE_IPUSHDOWNSORT_H
#define VIREO_SQLENGINE_IPUSHDOWNSORT_H

#include <vector>

#include "SQLEngine/AETree/SESortSpec.h"
#include "Support/VireoTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    // A sort an operator (ORDER BY, TOP) offers to the sub-tree below it,
    // and the ordering a lower node promises to deliver in return.
    class IPushDownSort
    {
    public:
        virtual ~IPushDownSort();

        // Whether the requester takes an ordering that agrees with it only on
        // its first key.
        virtual bool CanPushDownSortPrefix() const = 0;

        // The requester's statement, for whoever answers the request.
        virtual bool CanTakeAdvantageOfTotalSort() const = 0;

        // The promised ordering; null while none was promised.
        virtual const std::vector<SESortSpec>* GetPushedDownSort() const = 0;

        // The requested keys; never empty.
        virtual const std::vector<SESortSpec>& GetSortSpecs() const = 0;

        // Whether a TOP limit comes with the sort; only then is it written to
        // out_topRowCount.
        virtual bool GetTopRowCount(vireo_uint64& out_topRowCount) const = 0;

        // Records the ordering a lower node promises; once only.
        virtual void SetPushedDownSort(const std::vector<SESortSpec>& in_sort) = 0;

        // Whether the promised ordering covers every requested key, so that
        // the requester needs no sort of its own.
        virtual bool WasFullyPushedDown() const = 0;
    };
}
}

#endif
