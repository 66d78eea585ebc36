#ifndef VIREO_SQLENGINE_ETNODE_H
#define VIREO_SQLENGINE_ETNODE_H

#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "Support/VireoTypes.h"
#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class ETNodeIterator;
    class ETNodeVisitor;

    // The base of every execution-tree node: its kind, its children and its
    // line in the tree log. No data; who owns a node is the derived class's
    // matter (relational and boolean nodes one parent, value nodes and
    // statements a count).
    class ETNode
    {
    public:
        virtual ~ETNode();

        // Calls the visitor's method named after the node's own class; a null
        // visitor fails the assertion "in_visitor".
        virtual void AcceptVisitor(ETNodeVisitor* in_visitor) = 0;

        virtual ETNodeType GetNodeType() const = 0;

        virtual vireo_uint32 GetChildCount() const = 0;

        // Never null for an index below GetChildCount.
        virtual ETNode* GetChild(vireo_uint32 in_index) = 0;

        // One line for the tree log: the class name, then details where the
        // node has them. Names and numbers only, never data values.
        virtual Support::vireo_wstring GetLogString() const = 0;

        virtual bool IsRelationalExpr() const;

        virtual bool IsValueExpr() const;

        // The children, positioned before the first.
        ETNodeIterator GetChildren();

    protected:
        ETNode();
    };
}
}

#endif
