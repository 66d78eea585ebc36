#ifndef VIREO_SQLENGINE_AEUNPIVOTGROUPDEFINITIONLIST_H
#define VIREO_SQLENGINE_AEUNPIVOTGROUPDEFINITIONLIST_H

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Value/AEUnpivotGroupDefinition.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The IN entries of an UNPIVOT clause, in clause order.
    class AEUnpivotGroupDefinitionList :
        public AENodeListT<AENode, AEUnpivotGroupDefinition, Support::SharedPtr<AEUnpivotGroupDefinition>>
    {
    public:
        AEUnpivotGroupDefinitionList();

        ~AEUnpivotGroupDefinitionList() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies every entry.
        AEUnpivotGroupDefinitionList* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        AEUnpivotGroupDefinition* GetEntry(vireo_uint32 in_index) const;

    private:
        AEUnpivotGroupDefinitionList(const AEUnpivotGroupDefinitionList& in_other);
    };
}
}

#endif
