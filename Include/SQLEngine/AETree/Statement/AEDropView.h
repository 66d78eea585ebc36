#ifndef VIREO_SQLENGINE_AEDROPVIEW_H
#define VIREO_SQLENGINE_AEDROPVIEW_H

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The place of a DROP VIEW statement in the tree: its node type, log string
    // and down-cast. No builder makes one; a subclass supplies its children,
    // copy and executed-statement information.
    class AEDropView : public AERowCountStatement
    {
    public:
        ~AEDropView() override;

        // Calls nothing: the visitor is left untouched.
        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Validates the subclass's children.
        void Validate() override;

        AEDropView* GetAsDropView() override;
        const AEDropView* GetAsDropView() const override;

    protected:
        AEDropView();
    };
}
}

#endif
