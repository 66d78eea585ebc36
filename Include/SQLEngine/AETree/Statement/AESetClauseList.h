#ifndef VIREO_SQLENGINE_AESETCLAUSELIST_H
#define VIREO_SQLENGINE_AESETCLAUSELIST_H

#include "SQLEngine/AETree/AENodeListT.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"

namespace Vireo
{
namespace SQLEngine
{
    // The assignments of one statement, in statement order.
    class AESetClauseList : public AENodeListT<AENode, AESetClause, Support::SharedPtr<AESetClause>>
    {
    public:
        AESetClauseList();

        ~AESetClauseList() override;

        void AcceptVisitor(AENodeVisitor& in_visitor) override;

        // Copies every clause: none is shared with this list.
        AESetClauseList* Clone() const override;

        AENodeType GetNodeType() const override;
        Support::vireo_wstring GetLogString() const override;

        // A column name reported twice raises SQL error 36 naming the first
        // repeated one, then every clause is validated. An empty list fails
        // the assertion.
        void Validate() override;

        AESetClauseList* GetAsSetClauseList() override;
        const AESetClauseList* GetAsSetClauseList() const override;

    private:
        AESetClauseList(const AESetClauseList& in_other);
    };
}
}

#endif
