#ifndef VIREO_SQLENGINE_AEPROCEDUREBUILDER_H
#define VIREO_SQLENGINE_AEPROCEDUREBUILDER_H

#include "SQLEngine/AEBuilder/AEBuilderBaseT.h"
#include "SQLEngine/AEBuilder/Relational/AEProcCallInfo.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"

namespace Vireo
{
namespace SQLEngine
{
    class RURExtSqlDataEngine;

    // Builds a procedure call into the relation over the store's procedure.
    // A call stands alone: its arguments are built in a fresh top-level
    // scope that holds no table. Empty parentheses call every declared
    // parameter but the return value with its default, each a parameter
    // marker numbered by its declared position.
    class AEProcedureBuilder : public AEBuilderBaseT<AEProcedure, Support::AutoPtr<AEProcedure>>
    {
    public:
        // The engine is not owned; null fails the assertion.
        explicit AEProcedureBuilder(RURExtSqlDataEngine* in_dataEngine);

        ~AEProcedureBuilder() override;

    protected:
        void VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node) override;

    private:
        void BuildProcedureCall(PSNonTerminalParseNode* in_node);

        // An unknown procedure raises SQL error "StoredProcedureNotFound".
        void BuildProcInfo(PSParseNode* in_node, AEProcCallInfo& out_info);

        void BuildParamsList(PSParseNode* in_node, AEProcCallInfo& io_info);

        RURExtSqlDataEngine* m_dataEngine;
    };
}
}

#endif
