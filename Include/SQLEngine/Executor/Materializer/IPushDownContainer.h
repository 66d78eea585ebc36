#ifndef VIREO_SQLENGINE_IPUSHDOWNCONTAINER_H
#define VIREO_SQLENGINE_IPUSHDOWNCONTAINER_H

#include <set>
#include <vector>

#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    class AERelationalExpr;
    class IPushDownFilter;
    class IPushDownSort;

    // What an operator offers to the sub-tree it materializes (filters, at
    // most one sort), and what comes back up: the outer relations on which
    // what was pushed into the sub-tree depends.
    class IPushDownContainer
    {
    public:
        virtual ~IPushDownContainer();

        // Records that the sub-tree depends on in_relation.
        virtual void AddSubtreeDependency(AERelationalExpr* in_relation) = 0;

        // The filters offered, in the order they were added; not owned.
        virtual const std::vector<IPushDownFilter*>& GetFilters() const = 0;

        // The sort offered; null when none. Not owned.
        virtual IPushDownSort* GetSort() const = 0;

        virtual const std::set<AERelationalExpr*>& GetSubTreeDependencies() const = 0;

        // AddSubtreeDependency for each relation of [in_first, in_last), in
        // order; a null one fails the assertion.
        template <typename InputIterator>
        void AddSubtreeDependencies(InputIterator in_first, InputIterator in_last)
        {
            for (InputIterator it = in_first; it != in_last; ++it)
            {
                AERelationalExpr* curr = *it;
                VIREO_ASSERT_MSG(nullptr != curr, "%s", "curr");
                AddSubtreeDependency(curr);
            }
        }
    };
}
}

#endif
