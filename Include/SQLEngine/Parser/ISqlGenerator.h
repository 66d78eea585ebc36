#ifndef VIREO_SQLENGINE_ISQLGENERATOR_H
#define VIREO_SQLENGINE_ISQLGENERATOR_H

#include "Support/vireo_wstring.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;
    class PSRootParseNode;

    // Prints a parse tree, or a fragment of one, back as SQL text in one
    // dialect.
    class ISqlGenerator
    {
    public:
        virtual ~ISqlGenerator() {}

        // The statement of the tree set by SetRootNode.
        virtual Support::vireo_wstring GenerateSqlStatement() = 0;

        // The tree GenerateSqlStatement() prints; not owned.
        virtual void SetRootNode(PSRootParseNode* in_root) = 0;

        // Any non-terminal sub-tree, or a flag node.
        virtual Support::vireo_wstring GenerateSqlFragment(PSParseNode* in_node) = 0;
    };
}
}

#endif
