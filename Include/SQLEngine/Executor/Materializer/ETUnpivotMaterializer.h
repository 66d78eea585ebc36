#ifndef VIREO_SQLENGINE_ETUNPIVOTMATERIALIZER_H
#define VIREO_SQLENGINE_ETUNPIVOTMATERIALIZER_H

#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEUnpivot;
    class AEUnpivotGroupDefinition;
    class AEUnpivotGroupDefinitionList;
    class ETMaterializer;
    class ETRelationalExpr;
    class ETUnpivotGroupDefinition;
    class ETUnpivotGroupDefinitionList;

    // Builds the UNPIVOT operator of one algebraic UNPIVOT node: ETUnpivot
    // with INCLUDE NULLS, else ETUnpivotNoNull, which drops every row with a
    // NULL value column. Nothing is offered to the operand for push-down.
    class ETUnpivotMaterializer
    {
    public:
        // The materializer is not owned and outlives this object.
        explicit ETUnpivotMaterializer(ETMaterializer& in_materializer);

        // The operator, given up to the caller and bound to the node. A null
        // node fails the assertion "in_unpivot"; whatever was built is
        // released when the operand or an alias raises.
        Support::AutoPtr<ETRelationalExpr> Materialize(AEUnpivot* in_unpivot);

        // One group per definition, in list order; a missing definition
        // raises SEInvalidArgumentException.
        Support::AutoPtr<ETUnpivotGroupDefinitionList> MaterializeUnpivotGroupDefinitionList(
            AEUnpivotGroupDefinitionList* in_list);

        // The group over the definition's column list, with its materialized
        // alias values when it has an alias.
        Support::SharedPtr<ETUnpivotGroupDefinition> MaterializeUnpivotGroupDefinition(
            AEUnpivotGroupDefinition* in_definition);

    private:
        ETUnpivotMaterializer(const ETUnpivotMaterializer&) = delete;
        ETUnpivotMaterializer& operator=(const ETUnpivotMaterializer&) = delete;

        ETMaterializer& m_materializer;
    };
}
}

#endif
