#ifndef VIREO_SQLENGINE_AESETSCHEMA_H
#define VIREO_SQLENGINE_AESETSCHEMA_H

#include "SQLEngine/AETree/Statement/AESetStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The place of a SET SCHEMA statement in the tree: its node type, log string
    // and down-cast. No builder makes one; a subclass supplies its children,
    // copy and executed-statement information.
    class AESetSchema : public AESetStatement
    {
    public:
        ~AESetSchema() override;

        // Calls nothing: the visitor is left untouched.
        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Validates the subclass's children.
        void Validate() override;

        AESetSchema* GetAsSetSchema() override;
        const AESetSchema* GetAsSetSchema() const override;

    protected:
        AESetSchema();
    };
}
}

#endif
