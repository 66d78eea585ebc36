#ifndef VIREO_SQLENGINE_AECREATEVIEW_H
#define VIREO_SQLENGINE_AECREATEVIEW_H

#include "SQLEngine/AETree/Statement/AERowCountStatement.h"

namespace Vireo
{
namespace SQLEngine
{
    // The place of a CREATE VIEW statement in the tree: its node type, log string
    // and down-cast. No builder makes one; a subclass supplies its children,
    // copy and executed-statement information.
    class AECreateView : public AERowCountStatement
    {
    public:
        ~AECreateView() override;

        // Calls nothing: the visitor is left untouched.
        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // Validates the subclass's children.
        void Validate() override;

        AECreateView* GetAsCreateView() override;
        const AECreateView* GetAsCreateView() const override;

    protected:
        AECreateView();
    };
}
}

#endif
