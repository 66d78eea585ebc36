#ifndef VIREO_SQLENGINE_ETUNPIVOTGROUPDEFINITIONLIST_H
#define VIREO_SQLENGINE_ETUNPIVOTGROUPDEFINITIONLIST_H

#include "SQLEngine/Executor/ETree/ETNodeListT.h"
#include "SQLEngine/Executor/ETree/Value/ETUnpivotGroupDefinition.h"

namespace Vireo
{
namespace SQLEngine
{
    // The groups of an UNPIVOT, in IN-list order. Single owner (AutoPtr).
    class ETUnpivotGroupDefinitionList : public ETNodeListT<ETNode, ETUnpivotGroupDefinition>
    {
    public:
        ETUnpivotGroupDefinitionList();

        ~ETUnpivotGroupDefinitionList() override;

        void AcceptVisitor(ETNodeVisitor* in_visitor) override;
        ETNodeType GetNodeType() const override;

        // "ETUnpivotGroupDefinitionList".
        Support::vireo_wstring GetLogString() const override;

        // Every group in order.
        void Open();
        void Close();

        vireo_uint32 GetCount() const
        {
            return static_cast<vireo_uint32>(m_nodes.size());
        }

        // Group in_index (assertion "in_index < m_nodes.size()").
        ETUnpivotGroupDefinition& GetGroup(vireo_uint32 in_index) const
        {
            VIREO_ASSERT_MSG(in_index < m_nodes.size(), "%s", "in_index < m_nodes.size()");
            return *m_nodes[in_index];
        }
    };
}
}

#endif
