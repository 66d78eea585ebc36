#ifndef VIREO_SQLENGINE_ETPUSHDOWNCONTAINER_H
#define VIREO_SQLENGINE_ETPUSHDOWNCONTAINER_H

#include "SQLEngine/Executor/Materializer/IPushDownContainer.h"

namespace Vireo
{
namespace SQLEngine
{
    // The container an operator builds on its stack for the materialization
    // of its children. It owns neither its filters nor its sort: the
    // operator keeps them alive while the container is in use.
    class ETPushDownContainer : public IPushDownContainer
    {
    public:
        // in_parent is the enclosing operator's container, or null; not
        // owned.
        explicit ETPushDownContainer(IPushDownContainer* in_parent);

        // Dependencies on in_ownRelations, the relations of the sub-tree this
        // container serves, are internal: they are neither recorded nor
        // passed on. A join gives itself both operands' relations and each
        // operand its own, so that one operand's dependency on the other
        // stops at the join.
        ETPushDownContainer(IPushDownContainer* in_parent, const std::set<AERelationalExpr*>& in_ownRelations);

        ~ETPushDownContainer() override;

        // A null filter raises SEInvalidArgumentException.
        void AddFilter(IPushDownFilter* in_filter);

        // AddFilter for each filter of [in_first, in_last), in order; a null
        // one fails the assertion.
        template <typename InputIterator>
        void AddFilters(InputIterator in_first, InputIterator in_last)
        {
            for (InputIterator it = in_first; it != in_last; ++it)
            {
                IPushDownFilter* curr = *it;
                VIREO_ASSERT_MSG(nullptr != curr, "%s", "curr");
                AddFilter(curr);
            }
        }

        // A null sort raises SEInvalidArgumentException, a second one (even
        // the same object) SEInvalidOperationException naming "SetSort".
        void SetSort(IPushDownSort* in_sort);

        // A null relation raises SEInvalidArgumentException. The relation is
        // passed to the parent only the first time it is recorded, so a
        // dependency climbs until it meets a container owning it.
        void AddSubtreeDependency(AERelationalExpr* in_relation) override;

        const std::vector<IPushDownFilter*>& GetFilters() const override;

        IPushDownSort* GetSort() const override;

        const std::set<AERelationalExpr*>& GetSubTreeDependencies() const override;

    private:
        ETPushDownContainer(const ETPushDownContainer&) = delete;
        ETPushDownContainer& operator=(const ETPushDownContainer&) = delete;

        // Not owned.
        IPushDownContainer* m_parent;

        // Not owned.
        std::vector<IPushDownFilter*> m_filters;

        // Not owned.
        IPushDownSort* m_sort;

        std::set<AERelationalExpr*> m_subtreeDependencies;

        std::set<AERelationalExpr*> m_ownRelations;
    };
}
}

#endif
