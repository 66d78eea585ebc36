#ifndef VIREO_SQLENGINE_AETABLECONSTRUCTORLISTBUILDER_H
#define VIREO_SQLENGINE_AETABLECONSTRUCTORLISTBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "Support/AutoPtr.h"
#include "Support/SharedPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    // Builds a VALUES list standing as a query: one table constructor per
    // row, chained left-deep with UNION ALL in written order, so that the
    // union reconciles the rows' column types. Rows of different lengths
    // are refused before any value is built.
    class AETableConstructorListBuilder : public AEBuilderBaseT<AERelationalExpr, Support::AutoPtr<AERelationalExpr>>
    {
    public:
        // A null scope raises SEInvalidArgumentException.
        explicit AETableConstructorListBuilder(const Support::SharedPtr<AEQueryScope>& in_queryScope);

        ~AETableConstructorListBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;
    };
}
}

#endif
