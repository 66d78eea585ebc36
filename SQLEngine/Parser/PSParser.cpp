/*
 * Builds the parse tree of one statement: a limit checker is set up from the connection, a builder
 * receives both and the text, and the caller gets the root node that BuildParseTree returns.
 */
#include "SQLEngine/Parser/PSParser.h"

#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseTreeBuilder.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    PSRootParseNode* PSParser::Parse(RUR::IConnection* in_connection,
                                     const Support::vireo_wstring& in_statement,
                                     bool in_ignoreLimits)
    {
        VIREO_ASSERT(in_connection);
        // The builder goes before the checker, on every way out.
        PSLimitChecker limitChecker(in_connection, true, in_ignoreLimits);
        PSParseTreeBuilder builder(*in_connection, limitChecker, in_statement);
        return builder.BuildParseTree();
    }
}
}
