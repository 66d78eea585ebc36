/*
 * Parses a statement on behalf of another builder and leaves the nodes with that builder. Add and
 * Remove forward to the parent, which may itself be nested, so the nodes are held further out and
 * do not depend on this object's lifetime.
 */
#include "SQLEngine/Parser/PSParseSubTreeBuilder.h"

#include "SQLEngine/Parser/PSParseNode.h"

namespace Vireo
{
namespace SQLEngine
{
    PSParseSubTreeBuilder::PSParseSubTreeBuilder(PSAbstractParseTreeBuilder& in_parentBuilder,
                                                 PSLimitChecker& in_limitChecker,
                                                 const Support::vireo_wstring& in_statement) :
        PSAbstractParseTreeBuilder(in_parentBuilder.GetConnection(), in_limitChecker,
                                   in_statement),
        m_parentBuilder(in_parentBuilder)
    {
    }

    PSParseSubTreeBuilder::~PSParseSubTreeBuilder()
    {
    }

    // The root stays in the parent's keeping, so the caller must not delete it.
    PSParseNode* PSParseSubTreeBuilder::BuildParseTree()
    {
        Parse();
        return GetRoot();
    }

    void PSParseSubTreeBuilder::Add(PSParseNode* in_toAdd)
    {
        m_parentBuilder.Add(in_toAdd);
    }

    Support::AutoPtr<PSParseNode> PSParseSubTreeBuilder::Remove(PSParseNode& in_node)
    {
        return m_parentBuilder.Remove(in_node);
    }

    bool PSParseSubTreeBuilder::IsNested() const
    {
        return true;
    }
}
}
