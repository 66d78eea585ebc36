#ifndef VIREO_SQLENGINE_AETABLECONSTRUCTOR_H
#define VIREO_SQLENGINE_AETABLECONSTRUCTOR_H

#include "SQLEngine/AETree/AEUnaryExprT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"

namespace Vireo
{
namespace SQLEngine
{
    // One row of a VALUES table value constructor as a relation: column n
    // is value n itself. Rows of several are chained by UNION ALL, whose
    // rules unify their types.
    class AETableConstructor :
        public AEUnaryExprT<AERelationalExpr, AEValueList, Support::AutoPtr<AEValueList>>
    {
    public:
        // A null row raises SEInvalidArgumentException.
        explicit AETableConstructor(Support::AutoPtr<AEValueList> in_row);

        ~AETableConstructor() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;
        AETableConstructor* Clone() const override;
        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;
        void Validate() override;
        vireo_uint16 GetColumnCount() const override;

        // A number not below the count raises SEInvalidArgumentException.
        RUR::IColumn* GetColumn(vireo_uint16 in_index) override;

        AETableConstructor* GetAsTableConstructor() override;
        const AETableConstructor* GetAsTableConstructor() const override;

        // Every value is always produced.
        void SetDataNeeded(vireo_uint16 in_column, bool in_needed) override;

    private:
        AETableConstructor(const AETableConstructor& in_other);
    };
}
}

#endif
