#ifndef VIREO_SQLENGINE_PSPARSESUBTREEBUILDER_H
#define VIREO_SQLENGINE_PSPARSESUBTREEBUILDER_H

#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"

namespace Vireo
{
namespace SQLEngine
{
    // The builder of a statement nested in another (the text of a return
    // escape): its own scanner, numbering and error record, its nodes
    // registered in the parent's collection.
    class PSParseSubTreeBuilder : public PSAbstractParseTreeBuilder
    {
    public:
        PSParseSubTreeBuilder(PSAbstractParseTreeBuilder& in_parentBuilder,
                              PSLimitChecker& in_limitChecker,
                              const Support::vireo_wstring& in_statement);

        ~PSParseSubTreeBuilder() override;

        // Parses; the bare top node (its nodes already belong to the parent).
        PSParseNode* BuildParseTree();

        void Add(PSParseNode* in_toAdd) override;

        Support::AutoPtr<PSParseNode> Remove(PSParseNode& in_node) override;

        bool IsNested() const override;

    private:
        PSAbstractParseTreeBuilder& m_parentBuilder;
    };
}
}

#endif
