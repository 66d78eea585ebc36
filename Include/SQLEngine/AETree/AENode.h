#ifndef VIREO_SQLENGINE_AENODE_H
#define VIREO_SQLENGINE_AENODE_H

#include <vector>

#include "SQLEngine/AETree/AENodeIterator.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class AEBooleanExpr;
    class AENodeVisitor;
    class AEQueryOperation;
    class AERelationalExpr;
    class AESetClause;
    class AESetClauseList;
    class AEStatement;
    class AEUnpivotGroupDefinition;
    class AEValueExpr;
    class AEValueList;
    class AEWithClause;
    class RURExtDataEngineContext;

    // The base of every node of the algebraic-expression tree. A node owns
    // its children through the holders of its shape (AEUnaryExprT and the
    // like) and is the parent of each; the parent link is a back pointer,
    // null for a root, a detached node and every new copy. Children keep a
    // fixed order that walks, dumps, validation and equivalence follow.
    //
    // A down-cast to a kind the node is not raises SEInvalidOperationException
    // naming the down-cast; callers test the kind first.
    class AENode
    {
    public:
        virtual ~AENode();

        // Calls the visitor's operation for the node's own class.
        virtual void AcceptVisitor(AENodeVisitor& in_visitor) = 0;

        // A deep copy without parent, owned by the caller.
        virtual AENode* Clone() const = 0;

        virtual AENodeType GetNodeType() const = 0;

        // The class name, or "<class>: " and the node's own data.
        virtual Support::vireo_wstring GetLogString() const = 0;

        virtual vireo_uint32 GetChildCount() const = 0;

        // An index out of range raises SEInvalidArgumentException.
        virtual AENode* GetChild(vireo_uint32 in_index) = 0;
        virtual const AENode* GetChild(vireo_uint32 in_index) const = 0;

        // Validates every child in child order.
        virtual void Validate();

        // IsEqual, then the child counts, then the children pairwise in order.
        virtual bool IsEquivalent(const AENode* in_another) const;

        virtual bool IsBooleanExpr() const;
        virtual bool IsQueryOperation() const;
        virtual bool IsRelationalExpr() const;
        virtual bool IsStatement() const;
        virtual bool IsValueExpr() const;

        virtual AEBooleanExpr* GetAsBooleanExpr();
        virtual const AEBooleanExpr* GetAsBooleanExpr() const;
        virtual AEQueryOperation* GetAsQueryOperation();
        virtual const AEQueryOperation* GetAsQueryOperation() const;
        virtual AERelationalExpr* GetAsRelationalExpr();
        virtual const AERelationalExpr* GetAsRelationalExpr() const;
        virtual AESetClause* GetAsSetClause();
        virtual const AESetClause* GetAsSetClause() const;
        virtual AESetClauseList* GetAsSetClauseList();
        virtual const AESetClauseList* GetAsSetClauseList() const;
        virtual AEStatement* GetAsStatement();
        virtual const AEStatement* GetAsStatement() const;
        virtual AEUnpivotGroupDefinition* GetAsUnpivotGroupDefinition();
        virtual const AEUnpivotGroupDefinition* GetAsUnpivotGroupDefinition() const;
        virtual AEValueExpr* GetAsValueExpr();
        virtual const AEValueExpr* GetAsValueExpr() const;
        virtual AEValueList* GetAsValueList();
        virtual const AEValueList* GetAsValueList() const;
        virtual AEWithClause* GetAsWithClause();
        virtual const AEWithClause* GetAsWithClause() const;

        // Appends the nodes this node's metadata depends on; the shapes
        // append their operands in child order.
        virtual void GetDirectDependencies(std::vector<AENode*>& out_dependencies);

        // Calls the reference form with *in_context; always true.
        virtual bool UpdateMetadata(RURExtDataEngineContext* in_context);

        // Derives the node's type again; nothing here.
        virtual void UpdateMetadata(RURExtDataEngineContext& in_context);

        // The same node type; classes with data of their own compare it too.
        virtual bool IsEqual(const AENode* in_another) const;

        AENode* GetParent() const
        {
            return m_parent;
        }

        void SetParent(AENode* in_parent)
        {
            m_parent = in_parent;
        }

        // The topmost node above this one (this node when it has no parent).
        AENode* GetRoot();

        AENodeIterator GetChildren();

    protected:
        AENode() : m_parent(nullptr)
        {
        }

        // A copy has no parent.
        AENode(const AENode&) : m_parent(nullptr)
        {
        }

        AENode& operator=(const AENode&) = delete;

    private:
        AENode* m_parent;
    };
}
}

#endif
