#ifndef VIREO_TESTS_PARSETREEPRINTER_H
#define VIREO_TESTS_PARSETREEPRINTER_H

#include <string>

namespace Vireo
{
namespace SQLEngine
{
    class PSParseNode;
    class PSRootParseNode;
}

namespace TestSqlEngine
{
    // A compact S-expression of a parse tree, the tests' own, independent of
    // the parse-tree log. Texts are UTF-8.
    //   inner node       (TYPE child ...)      TYPE without "PS_NT_"
    //   null node        -
    //   identifier       name, |name with blanks|, "quoted"
    //   flag             #TYPE:VALUE            VALUE without "PS_FLAG_"
    //   literal          KIND:text              KIND without "PS_LITERAL_"
    //   interval literal KIND:text/leading/fractional
    //   interval type    {INTERVAL DAY(2) TO SECOND(3)}
    //   parameter        ?index, with d after a default argument's
    //   function name    fn:NAME
    class ParseTreePrinter
    {
    public:
        static std::string Print(const SQLEngine::PSParseNode* in_node);

        // The root's top node; "<no root>" for a null root.
        static std::string Print(const SQLEngine::PSRootParseNode* in_root);

        // The same with every identifier printed as if written unquoted.
        static std::string PrintQuotingAside(const SQLEngine::PSRootParseNode* in_root);
    };
}
}

#endif
