#ifndef VIREO_SQLENGINE_AESETCATALOG_H
#define VIREO_SQLENGINE_AESETCATALOG_H

#include "SQLEngine/AETree/Statement/AESetStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The place of a SET CATALOG statement in the tree: its node type, log string
    // and down-cast. No builder makes one; a subclass supplies its children,
    // copy and executed-statement information.
    class AESetCatalog : public AESetStatement
    {
    public:
        ~AESetCatalog() override;

        // Calls nothing: the visitor is left untouched.
        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Validates the subclass's children.
        void Validate() override;

        AESetCatalog* GetAsSetCatalog() override;
        const AESetCatalog* GetAsSetCatalog() const override;

    protected:
        AESetCatalog();
    };
}
}

#endif
