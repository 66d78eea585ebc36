/*
 * Supplies a node's default answers: neither relational nor value expression.
 */
#include "SQLEngine/Executor/ETree/ETNode.h"

#include "SQLEngine/Executor/ETree/ETNodeIterator.h"

namespace Vireo
{
namespace SQLEngine
{
    ETNode::ETNode()
    {
    }

    ETNode::~ETNode()
    {
    }

    bool ETNode::IsRelationalExpr() const
    {
        return false;
    }

    bool ETNode::IsValueExpr() const
    {
        return false;
    }

    ETNodeIterator ETNode::GetChildren()
    {
        // Each call starts a new walk at the first child.
        return ETNodeIterator(this);
    }
}
}
