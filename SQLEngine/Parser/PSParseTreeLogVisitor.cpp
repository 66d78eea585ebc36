/*
 * Walks a parse tree and writes one indented line per node to a log, a string, or neither. Dump
 * visits a parent before its children, from first to last; AcceptVisitor leads to the matching
 * Visit method, and all of these end in WriteLogString. That method works out the indentation from
 * the visiting order alone, through m_level and the stack m_savedLevels, so the two must keep the
 * same order and the same idea of which nodes have children.
 */
#include "SQLEngine/Parser/PSParseTreeLogVisitor.h"

#include <string>

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSNullParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/Parser/PSParseTreeLog.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "Support/ILogger.h"
#include "Support/Vireo.h"
#include "Support/vireo_number_cast.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    const vireo_int16 BLANKS_PER_LEVEL = 4;

    // A node's line. The flags without SQL text have no log string of their
    // own, yet the grammar builds them (DROP ... CASCADE, GRANT ALL
    // PRIVILEGES ... TO PUBLIC): their line names the flag, so a dump never
    // fails on a tree the parser made.
    vireo_wstring LogLineOf(const PSParseNode& in_node)
    {
        if (PS_DT_FLAG == in_node.GetDataType())
        {
            switch (in_node.GetFlagValue())
            {
                case PS_FLAG_ALL_PRIVILEGES:
                    return vireo_wstring(L"PS_DT_FLAG: PS_FLAG_ALL_PRIVILEGES");
                case PS_FLAG_CASCADE:
                    return vireo_wstring(L"PS_DT_FLAG: PS_FLAG_CASCADE");
                case PS_FLAG_PUBLIC:
                    return vireo_wstring(L"PS_DT_FLAG: PS_FLAG_PUBLIC");
                case PS_FLAG_RESTRICT:
                    return vireo_wstring(L"PS_DT_FLAG: PS_FLAG_RESTRICT");
                case PS_FLAG_USAGE:
                    return vireo_wstring(L"PS_DT_FLAG: PS_FLAG_USAGE");
                default:
                    break;
            }
        }
        return in_node.GetLogString();
    }
}

namespace Vireo
{
namespace SQLEngine
{
    PSParseTreeLogVisitor::PSParseTreeLogVisitor(PSParseTreeLog* in_log) :
        m_log(in_log), m_string(nullptr), m_level(0), m_savedLevels(1, 0)
    {
    }

    // Keeps the address of out_string, which must outlive the visitor. The single saved level 0 is
    // what the last leaf of the first dump returns to.
    PSParseTreeLogVisitor::PSParseTreeLogVisitor(vireo_wstring& out_string) :
        m_log(nullptr), m_string(&out_string), m_level(0), m_savedLevels(1, 0)
    {
    }

    PSParseTreeLogVisitor::~PSParseTreeLogVisitor()
    {
    }

    void PSParseTreeLogVisitor::Dump(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        // Uses an explicit stack, so a deeply nested tree does not use up the call stack. For
        // children A and B it pushes B, then A; A is popped next, and A's own children are pushed
        // above B and visited before it.
        std::vector<PSParseNode*> pending(1, in_node);
        while (!pending.empty())
        {
            PSParseNode* node = pending.back();
            pending.pop_back();
            node->AcceptVisitor(*this);
            if (PS_DT_PARENT != node->GetDataType())
            {
                continue;
            }
            // Last child first, so that the first is visited next.
            for (vireo_uint32 i = node->GetChildCount(); 0 < i; --i)
            {
                pending.push_back(node->GetChild(i - 1));
            }
        }
    }

    void PSParseTreeLogVisitor::WriteLogString(PSParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        const vireo_int32 width = m_level * BLANKS_PER_LEVEL;
        const vireo_wstring text = LogLineOf(*in_node);
        // Checks the log level first so that the UTF-8 conversion is skipped when the line would
        // not be written.
        if ((nullptr != m_log) && Support::Impl::WillLogOrTr4ce(m_log, Support::LOG_DEBUG))
        {
            // The text is an argument, never the format: a LIKE pattern holds "%".
            const std::string utf8 = text.GetAsUTF8();
            // "%*s" pads on the left up to a total width counted in bytes, so the field is the
            // indentation plus the UTF-8 length. At level 2 the text "PS_DT_NULL" gives 8 + 10 =
            // 18, which leaves 8 blanks in front.
            const unsigned long long length = static_cast<unsigned long long>(width) + utf8.size();
            const int fieldWidth = VIREO_NUMBER_CAST(int, length);
            DEBUG_LOG(m_log, "Vireo::SQLEngine", "PSParseTreeLogVisitor", "WriteLogString", "%*s",
                      fieldWidth, utf8.c_str());
        }
        if (nullptr != m_string)
        {
            *m_string += vireo_wstring(' ', width);
            *m_string += text;
            *m_string += vireo_wstring(L"\n");
        }

        const vireo_uint32 childCount = in_node->GetChildCount();
        if ((PS_DT_PARENT == in_node->GetDataType()) && (0 < childCount))
        {
            // The first child takes the new level directly; each further child needs one saved
            // entry, which the last leaf of the subtree before it pops. For a root with children
            // A, B and D, where B has one child C, the stack becomes [0, 1, 1]. A pops to level 1,
            // B raises it to 2 for C and saves nothing, C pops back to 1 for D, and D pops the
            // final 0.
            ++m_level;
            m_savedLevels.insert(m_savedLevels.end(), childCount - 1, m_level);
            return;
        }
        // A second dump through the same visitor finds nothing saved.
        if (m_savedLevels.empty())
        {
            m_level = 0;
            return;
        }
        // A node without children ends its branch, so the next line belongs to the nearest
        // ancestor's remaining child, whose level is on top of the stack.
        m_level = m_savedLevels.back();
        m_savedLevels.pop_back();
    }

    void PSParseTreeLogVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitNullParseNode(PSNullParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitFlagParseNode(PSFlagParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitParameterParseNode(PSParameterParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitLiteralParseNode(PSLiteralParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node)
    {
        WriteLogString(in_node);
    }

    void PSParseTreeLogVisitor::VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node)
    {
        WriteLogString(in_node);
    }
}
}
