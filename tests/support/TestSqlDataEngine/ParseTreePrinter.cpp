#include "support/TestSqlDataEngine/ParseTreePrinter.h"

#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "SQLEngine/Parser/PSRootParseNode.h"

using namespace Vireo::SQLEngine;

namespace
{
    // The printer's own names of the flag values and literal kinds, so that
    // it reads no text the parser makes.
    const char* const s_printedFlagNames[] = {
        "ALL",
        "ALL_PRIVILEGES",
        "AND",
        "ANY",
        "AS",
        "ASC",
        "BREADTH_FIRST",
        "CASCADE",
        "DEFAULT",
        "DELETE",
        "DEPTH_FIRST",
        "DESC",
        "DISTINCT",
        "EXCLUDE",
        "IS",
        "INCLUDE",
        "NOT",
        "NOT_NULL",
        "NULL",
        "OR",
        "",
        "PRIMARY_KEY",
        "RETURN_VALUE",
        "PUBLIC",
        "RECURSIVE",
        "RESTRICT",
        "SELECT",
        "",
        "STAR",
        "UNIQUE",
        "USAGE",
        "USER"
    };

    const char* const s_printedTypeNames[] = {
#define VIREO_PRINTED_TYPE_NAME(name) #name,
        VIREO_PS_NONTERMINAL_TYPES(VIREO_PRINTED_TYPE_NAME)
#undef VIREO_PRINTED_TYPE_NAME
    };

    const char* const s_printedLiteralKinds[] = {
        "APPROXNUM",
        "BINARY",
        "CHARSTR",
        "DATATYPE",
        "DATE",
        "DECIMAL",
        "FORMAT",
        "GUID",
        "TIME",
        "TIMESTAMP",
        "USINT",
        "INTERVAL_YEAR",
        "INTERVAL_YEAR_TO_MONTH",
        "INTERVAL_MONTH",
        "INTERVAL_DAY",
        "INTERVAL_DAY_TO_HOUR",
        "INTERVAL_DAY_TO_MINUTE",
        "INTERVAL_DAY_TO_SECOND",
        "INTERVAL_HOUR",
        "INTERVAL_HOUR_TO_MINUTE",
        "INTERVAL_HOUR_TO_SECOND",
        "INTERVAL_MINUTE",
        "INTERVAL_MINUTE_TO_SECOND",
        "INTERVAL_SECOND",
        "NULL"
    };

    template <size_t N>
    std::string NameOf(const char* const (&in_names)[N], long long in_value)
    {
        if ((in_value < 0) || (in_value >= static_cast<long long>(N)) || ('\0' == *in_names[in_value]))
        {
            return "?" + std::to_string(in_value);
        }
        return in_names[in_value];
    }

    std::string Text(const PSParseNode& in_node)
    {
        return in_node.ToString().GetAsUTF8();
    }

    std::string Identifier(const PSParseNode& in_node, bool in_withQuoting)
    {
        const std::string text = Text(in_node);
        if (in_withQuoting && in_node.IsQuoted())
        {
            std::string quoted("\"");
            for (char c : text)
            {
                quoted += ('"' == c) ? "\"\"" : std::string(1, c);
            }
            return quoted + "\"";
        }
        if (text.empty() || (std::string::npos != text.find_first_of(" ()\"|#")))
        {
            return "|" + text + "|";
        }
        return text;
    }

    void PrintNode(const PSParseNode* in_node, bool in_withQuoting, std::string& io_out)
    {
        if (nullptr == in_node)
        {
            io_out += "<nullptr>";
            return;
        }
        PSParseNode& node = const_cast<PSParseNode&>(*in_node);
        switch (node.GetDataType())
        {
            case PS_DT_PARENT:
            {
                io_out += "(" + NameOf(s_printedTypeNames, node.GetNonTerminalType());
                for (vireo_uint32 i = 0; i < node.GetChildCount(); ++i)
                {
                    io_out += " ";
                    PrintNode(node.GetChild(i), in_withQuoting, io_out);
                }
                io_out += ")";
                return;
            }
            case PS_DT_NULL:
                io_out += "-";
                return;
            case PS_DT_IDENTIFIER:
                io_out += Identifier(node, in_withQuoting);
                return;
            case PS_DT_FLAG:
                io_out += "#" + NameOf(s_printedTypeNames, node.GetNonTerminalType()) + ":" +
                          NameOf(s_printedFlagNames, node.GetFlagValue());
                return;
            case PS_DT_SCALARORAGGRFN:
                io_out += "fn:" + Text(node);
                return;
            case PS_DT_LITERAL:
                io_out += NameOf(s_printedLiteralKinds, node.GetLiteralType()) + ":" + Text(node);
                return;
            case PS_DT_PARAMETER:
            {
                const PSParameterParseNode& parameter = static_cast<const PSParameterParseNode&>(node);
                io_out += "?" + std::to_string(parameter.GetIndex()) +
                          (parameter.IsDefaultValue() ? "d" : "");
                return;
            }
            case PS_DT_INTERVAL_LITERAL:
            {
                const PSIntervalLiteralParseNode& literal =
                    static_cast<const PSIntervalLiteralParseNode&>(node);
                io_out += NameOf(s_printedLiteralKinds, node.GetLiteralType()) + ":" + Text(node) +
                          "/" + std::to_string(literal.GetLeadingFieldPrecision()) + "/" +
                          std::to_string(literal.GetFractionalSecondsPrecision());
                return;
            }
            case PS_DT_INTERVAL_DATATYPE:
                io_out += "{" + Text(node) + "}";
                return;
        }
        io_out += "<kind " + std::to_string(node.GetDataType()) + ">";
    }
}

namespace Vireo
{
namespace TestSqlEngine
{
    std::string ParseTreePrinter::Print(const PSParseNode* in_node)
    {
        std::string out;
        PrintNode(in_node, true, out);
        return out;
    }

    std::string ParseTreePrinter::Print(const PSRootParseNode* in_root)
    {
        return (nullptr == in_root) ? std::string("<no root>") : Print(in_root->GetRootNode());
    }

    std::string ParseTreePrinter::PrintQuotingAside(const PSRootParseNode* in_root)
    {
        if (nullptr == in_root)
        {
            return "<no root>";
        }
        std::string out;
        PrintNode(in_root->GetRootNode(), false, out);
        return out;
    }
}
}
