#ifndef VIREO_SQLENGINE_ETDUPLICATEDROWLISTENER_H
#define VIREO_SQLENGINE_ETDUPLICATEDROWLISTENER_H

#include "SQLEngine/Executor/ETree/Relational/ETRowListener.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETValueList;

    // Feeds every row of a group to the aggregation's project list: each
    // aggregate function takes the row into its running result.
    class ETDuplicatedRowListener : public ETRowListener
    {
    public:
        // The list is not owned; null fails the assertion.
        explicit ETDuplicatedRowListener(ETValueList* in_aggrProjList);

        ~ETDuplicatedRowListener() override;

        // UpdateItems of the list.
        void OnNewRow() override;

    private:
        ETValueList* m_aggrProjList;
    };
}
}

#endif
