#ifndef VIREO_SQLENGINE_AEPIVOTCOLUMNLIST_H
#define VIREO_SQLENGINE_AEPIVOTCOLUMNLIST_H

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Value/AEPivotColumn.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // The IN entries of a PIVOT clause, in clause order.
    class AEPivotColumnList : public AENodeListT<AENode, AEPivotColumn, Support::SharedPtr<AEPivotColumn>>
    {
    public:
        AEPivotColumnList();

        ~AEPivotColumnList() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies every entry.
        AEPivotColumnList* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        AEPivotColumn* GetEntry(vireo_uint32 in_index) const;

        // Whether an entry holds a parameter marker; false when empty.
        bool HasDynamicParameterExpr() const;

        AEPivotColumnList* GetAsPivotColumnList()
        {
            return this;
        }

        const AEPivotColumnList* GetAsPivotColumnList() const
        {
            return this;
        }

    private:
        AEPivotColumnList(const AEPivotColumnList& in_other);
    };
}
}

#endif
