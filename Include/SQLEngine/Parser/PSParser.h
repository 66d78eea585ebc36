#ifndef VIREO_SQLENGINE_PSPARSER_H
#define VIREO_SQLENGINE_PSPARSER_H

namespace Vireo
{
namespace Support
{
    class vireo_wstring;
}

namespace RUR
{
    class IConnection;
}

namespace SQLEngine
{
    class PSRootParseNode;

    // The parser's entry: one statement's text to its parse tree.
    class PSParser
    {
    public:
        // The new root (the caller's), or null when the parse set none. With
        // in_ignoreLimits only the identifier length is checked and no word
        // is reserved. Raises PSParserException, PSParserLogicException and
        // the limit checker's SESqlErrorException.
        static PSRootParseNode* Parse(RUR::IConnection* in_connection,
                                      const Support::vireo_wstring& in_statement,
                                      bool in_ignoreLimits);
    };
}
}

#endif
