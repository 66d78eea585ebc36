#ifndef VIREO_SQLENGINE_PSPARSETREEBUILDER_H
#define VIREO_SQLENGINE_PSPARSETREEBUILDER_H

#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSRootParseNode;

    // The builder of a top-level statement: it holds the node collection and,
    // when the parse succeeds, hands it with the top node to a new root.
    class PSParseTreeBuilder : public PSAbstractParseTreeBuilder
    {
    public:
        PSParseTreeBuilder(RUR::IConnection& in_connection, PSLimitChecker& in_limitChecker,
                           const Support::vireo_wstring& in_statement);

        // Destroys every node still in the collection: all of them after a
        // failure, none after a success.
        ~PSParseTreeBuilder() override;

        // Parses; the new root (the caller's), or null when the parse set none.
        PSRootParseNode* BuildParseTree();

        void Add(PSParseNode* in_toAdd) override;

        // Leaves a null entry in the node's place.
        Support::AutoPtr<PSParseNode> Remove(PSParseNode& in_node) override;

        bool IsNested() const override;

    private:
        Support::AutoVector<PSParseNode> m_parseNodeCollection;
    };
}
}

#endif
