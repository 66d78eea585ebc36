#ifndef VIREO_SQLENGINE_AEPIVOTCOLUMN_H
#define VIREO_SQLENGINE_AEPIVOTCOLUMN_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "Support/SharedPtr.h"
#include "Support/UnsafeSharedObjectT.h"

namespace Vireo
{
namespace SQLEngine
{
    // One IN entry of a PIVOT clause: one value per pivot column (the one
    // child) and the entry's name, null when the clause gives none.
    // Counted: held through SharedPtr.
    class AEPivotColumn :
        public Support::UnsafeSharedObjectT<AEUnaryExprT<AENode, AEValueList, Support::SharedPtr<AEValueList>>>
    {
    public:
        // A null list raises SEInvalidArgumentException.
        explicit AEPivotColumn(const Support::SharedPtr<AEValueList>& in_values);

        ~AEPivotColumn() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AEPivotColumn* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        const Support::vireo_wstring& GetName() const
        {
            return m_name;
        }

        // An empty name raises SEInvalidArgumentException.
        void SetName(const Support::vireo_wstring& in_name);

        // Whether one of the entry's values holds a parameter marker.
        bool HasDynamicParameterExpr() const;

    private:
        AEPivotColumn(const AEPivotColumn& in_other);

        Support::vireo_wstring m_name;
    };
}
}

#endif
