#ifndef VIREO_SQLENGINE_AEREVOKE_H
#define VIREO_SQLENGINE_AEREVOKE_H

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The place of a REVOKE statement in the tree: its node type, log string
    // and down-cast. No builder makes one; a subclass supplies its children,
    // copy and executed-statement information.
    class AERevoke : public AERowCountStatement
    {
    public:
        ~AERevoke() override;

        // Calls nothing: the visitor is left untouched.
        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Validates the subclass's children.
        void Validate() override;

        AERevoke* GetAsRevoke() override;
        const AERevoke* GetAsRevoke() const override;

    protected:
        AERevoke();
    };
}
}

#endif
