#ifndef VIREO_SQLENGINE_AEAETBUILDER_H
#define VIREO_SQLENGINE_AEAETBUILDER_H

#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "Support/AutoPtr.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;
    class RURExtSqlDataEngine;

    // The door of a parsed statement into the algebraic tree.
    class AEAetBuilder
    {
    public:
        // The statement tree of the parse tree whose root is in_parseTree,
        // owned by the caller; the parse tree is not changed. A null tree
        // raises SEInvalidArgumentException, a statement the builders do not
        // build their own errors.
        static Support::AutoPtr<AEStatement> Build(PSParseNode* in_parseTree, RURExtSqlDataEngine* in_dataEngine);

    private:
        AEAetBuilder() = delete;
    };
}
}

#endif
