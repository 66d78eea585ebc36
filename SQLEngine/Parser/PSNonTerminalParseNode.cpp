/*
 * Implements the inner nodes of the parse tree, each with a type and an ordered list of child
 * pointers. Two tables built at load time give each type its log name and its SQL text, and the
 * nodes only point into them. The destructor does not delete the children, so callers that add,
 * replace or take a child must keep track of who releases it. Clone copies a whole subtree and
 * cleans up through DestroyNTParseNode if it fails halfway.
 */
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

#include <stdexcept>

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    // The two name tables of the non-terminal types, made once when the
    // library is loaded and only read afterwards. The SQL texts are the
    // vocabulary's constants, held by address: they may not be built yet.
    class NonTerminalNames
    {
    public:
        NonTerminalNames()
        {
            vireo_int32 type = 0;
// Runs over the type list once and stores one name per entry, AND giving PS_NT_AND. The slot is a
// running number, so the list must stay in the order of the enum values, which later serve as the
// index.
#define VIREO_PS_NONTERMINAL_LOG_NAME(name) m_logNames[type++] = vireo_wstring(L"PS_NT_" #name);
            VIREO_PS_NONTERMINAL_TYPES(VIREO_PS_NONTERMINAL_LOG_NAME)
#undef VIREO_PS_NONTERMINAL_LOG_NAME

            static const struct
            {
                // Each entry carries its type, so the rows may stand in any order. Types may share
                // a text: the unary and the binary minus sign both point to PS_MINUS_STR.
                PSNonTerminalType m_type;
                const vireo_wstring* m_text;
            } s_sqlTexts[] = {
        { PS_NT_AND, &PS_AND_STR },
        { PS_NT_AVG, &PS_AVG_STR },
        { PS_NT_BETWEEN, &PS_BETWEEN_STR },
        { PS_NT_BINARY_MINUS_SIGN, &PS_MINUS_STR },
        { PS_NT_BINARY_PLUS_SIGN, &PS_PLUS_STR },
        { PS_NT_CONCAT_SIGN, &PS_CONCAT_STR },
        { PS_NT_COUNT, &PS_COUNT_STR },
        { PS_NT_CREATE_INDEX_STATEMENT, &PS_CREATEINDEX_STR },
        { PS_NT_CREATE_TABLE_STATEMENT, &PS_CREATETABLE_STR },
        { PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, &PS_CREATETABLEASSELECT_STR },
        { PS_NT_CREATE_VIEW_STATEMENT, &PS_CREATEVIEW_STR },
        { PS_NT_CROSS_JOIN, &PS_CROSSJOIN_STR },
        { PS_NT_CUSTOM_AGGR, &PS_CUSTOM_AGGR_STR },
        { PS_NT_DATE_LITERAL, &PS_DATELITERAL_STR },
        { PS_NT_DELETE_STATEMENT_SEARCHED, &PS_DELETE_STR },
        { PS_NT_DIVISION_SIGN, &PS_DIVIDE_STR },
        { PS_NT_DROP_INDEX_STATEMENT, &PS_DROPINDEX_STR },
        { PS_NT_DROP_TABLE_STATEMENT, &PS_DROPTABLE_STR },
        { PS_NT_DROP_VIEW_STATEMENT, &PS_DROPVIEW_STR },
        { PS_NT_ELSE_CLAUSE, &PS_ELSE_STR },
        { PS_NT_EQUALS_OP, &PS_EQUALS_STR },
        { PS_NT_EXCEPT, &PS_EXCEPT_STR },
        { PS_NT_EXCEPT_ALL, &PS_EXCEPTALL_STR },
        { PS_NT_EXISTS, &PS_EXISTS_STR },
        { PS_NT_FULL_OUTER_JOIN, &PS_FULLOUTERJOIN_STR },
        { PS_NT_GRANT_STATEMENT, &PS_GRANT_STR },
        { PS_NT_GREATER_THAN_OP, &PS_GREATERTHAN_STR },
        { PS_NT_GREATER_THAN_OR_EQUALS_OP, &PS_GREATERTHANOREQUALS_STR },
        { PS_NT_GROUP_BY, &PS_GROUPBY_STR },
        { PS_NT_GUID_LITERAL, &PS_GUIDLITERAL_STR },
        { PS_NT_HAVING, &PS_HAVING_STR },
        { PS_NT_IF, &PS_IF_STR },
        { PS_NT_IN, &PS_IN_STR },
        { PS_NT_INNER_JOIN, &PS_INNERJOIN_STR },
        { PS_NT_INSERT_STATEMENT, &PS_INSERT_STR },
        { PS_NT_LEFT_OUTER_JOIN, &PS_LEFTOUTERJOIN_STR },
        { PS_NT_LESS_THAN_OP, &PS_LESSTHAN_STR },
        { PS_NT_LESS_THAN_OR_EQUALS_OP, &PS_LESSTHANOREQUALS_STR },
        { PS_NT_LIKE, &PS_LIKE_STR },
        { PS_NT_LIMIT, &PS_LIMIT_STR },
        { PS_NT_MAX, &PS_MAX_STR },
        { PS_NT_MERGE_STATEMENT, &PS_MERGE_STR },
        { PS_NT_MIN, &PS_MIN_STR },
        { PS_NT_MULTIPLICATION_SIGN, &PS_MULTIPLY_STR },
        { PS_NT_NOT, &PS_NOT_STR },
        { PS_NT_NOT_EQUALS_OP, &PS_NOTEQUALS_STR },
        { PS_NT_NOT_NULL, &PS_NOTNULL_STR },
        { PS_NT_NULL, &PS_NULL_STR },
        { PS_NT_OR, &PS_OR_STR },
        { PS_NT_ORDER_BY, &PS_ORDERBY_STR },
        { PS_NT_OUTER_JOIN_VT, &PS_OUTERJOINVT_STR },
        { PS_NT_PARAMETER, &PS_PARAMETER_STR },
        { PS_NT_PRIVILEGES, &PS_PRIVILEGES_STR },
        { PS_NT_PROCEDURE_CALL, &PS_PROCEDURECALL_STR },
        { PS_NT_REVOKE_STATEMENT, &PS_REVOKE_STR },
        { PS_NT_RIGHT_OUTER_JOIN, &PS_RIGHTOUTERJOIN_STR },
        { PS_NT_SELECT_STATEMENT, &PS_SELECT_STR },
        { PS_NT_SET_CATALOG, &PS_SETCATALOG_STR },
        { PS_NT_SET_SCHEMA, &PS_SETSCHEMA_STR },
        { PS_NT_STDDEV, &PS_STDDEV_STR },
        { PS_NT_STDDEV_POP, &PS_STDDEV_POP_STR },
        { PS_NT_SUM, &PS_SUM_STR },
        { PS_NT_TABLE_VALUE_LIST, &PS_TABLEVALUELIST_STR },
        { PS_NT_TIME_LITERAL, &PS_TIMELITERAL_STR },
        { PS_NT_TIMESTAMP_LITERAL, &PS_TIMESTAMPLITERAL_STR },
        { PS_NT_UNARY_MINUS_SIGN, &PS_MINUS_STR },
        { PS_NT_UNARY_PLUS_SIGN, &PS_PLUS_STR },
        { PS_NT_UNION, &PS_UNION_STR },
        { PS_NT_UNION_ALL, &PS_UNIONALL_STR },
        { PS_NT_UNIQUE, &PS_UNIQUE_STR },
        { PS_NT_UPDATE_ACTION, &PS_UPDATE_STR },
        { PS_NT_VAR, &PS_VARIANCE_STR },
        { PS_NT_VAR_POP, &PS_VARIANCE_POP_STR },
        { PS_NT_WHERE_CLAUSE, &PS_WHERE_STR },
            };
            // First points every type at its log name; the next loop then overwrites those that
            // have a SQL text. The reverse order would wipe the texts out. A type without an
            // entry, such as PS_NT_INSERT_LIST, thus yields its log name from ToString instead of
            // a null pointer.
            for (vireo_int32 i = 0; i < PS_NT_COUNT_OF_TYPES; ++i)
            {
                m_sqlTexts[i] = &m_logNames[i];
            }
            for (const auto& entry : s_sqlTexts)
            {
                m_sqlTexts[entry.m_type] = entry.m_text;
            }
        }

        vireo_wstring m_logNames[PS_NT_COUNT_OF_TYPES];
        // Points partly into m_logNames of the same object, so a copy of this object would still
        // refer to the names of the first.
        const vireo_wstring* m_sqlTexts[PS_NT_COUNT_OF_TYPES];
    };

    // The constructor of a node reads this object, so no node may be created by a static
    // initialiser in another source file, which might run earlier.
    const NonTerminalNames s_nonTerminalNames;
}

namespace Vireo
{
namespace SQLEngine
{
    PSNonTerminalParseNode::PSNonTerminalParseNode(PSNonTerminalType in_type) : m_type(in_type)
    {
        // The type is the index into both tables, so a value below 0 or from PS_NT_COUNT_OF_TYPES
        // upwards must be refused before they are read.
        if ((in_type < 0) || (in_type >= PS_NT_COUNT_OF_TYPES))
        {
            Support::Impl::throw_assertion_exception(
                __func__, "Parser/PSNonTerminalParseNode", __LINE__, "Invalid enum value %lld",
                static_cast<long long>(in_type));
        }
        m_logName = &s_nonTerminalNames.m_logNames[in_type];
        m_sqlText = s_nonTerminalNames.m_sqlTexts[in_type];
    }

    PSNonTerminalParseNode::~PSNonTerminalParseNode()
    {
    }

    PSDataType PSNonTerminalParseNode::GetDataType() const
    {
        return PS_DT_PARENT;
    }

    void PSNonTerminalParseNode::AcceptVisitor(IParseTreeVisitor& in_visitor)
    {
        in_visitor.VisitNonTerminalParseNode(this);
    }

    // Refuses null, unlike SetChild. If it throws, the child has not been attached and is still
    // the caller's to release.
    void PSNonTerminalParseNode::AddChild(PSParseNode* in_child)
    {
        if (nullptr == in_child)
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        m_children.push_back(in_child);
    }

    // Appends the source's children, leaving out those of type PS_DT_NULL: with A, a null node and
    // B, two entries are added. Only the pointers are copied and the source still holds them, so
    // the caller must make sure that just one of the two nodes releases them.
    PSParseNode* PSNonTerminalParseNode::AddChildren(PSParseNode* in_source)
    {
        if (nullptr == in_source)
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        // Room first, so that running out of memory appends nothing.
        std::vector<PSParseNode*> added;
        // Gathering into a separate list also keeps this loop finite when in_source is this node,
        // since its child count does not grow during the walk.
        for (PSNodeIterator it(in_source); it.HasMore();)
        {
            PSParseNode* child = it.GetNext();
            if (PS_DT_NULL != child->GetDataType())
            {
                added.push_back(child);
            }
        }
        m_children.insert(m_children.end(), added.begin(), added.end());
        return this;
    }

    vireo_uint32 PSNonTerminalParseNode::GetChildCount() const
    {
        return static_cast<vireo_uint32>(m_children.size());
    }

    PSParseNode* PSNonTerminalParseNode::GetChild(vireo_uint32 in_index)
    {
        if (in_index >= m_children.size())
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        return m_children[in_index];
    }

    // Overwrites the pointer without deleting the old child; fetch that with GetChild beforehand
    // if it must be released. Null is accepted and keeps the slot, so later children retain their
    // indexes.
    void PSNonTerminalParseNode::SetChild(vireo_uint32 in_index, PSParseNode* in_child)
    {
        if (in_index >= m_children.size())
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        m_children[in_index] = in_child;
    }

    // Hands the child to the caller and closes the gap: from A, B, C, index 1 returns B, and C
    // moves to index 1. A loop that takes several children must allow for this shift. A bad index
    // raises std::out_of_range here, not the error that GetChild raises.
    PSParseNode* PSNonTerminalParseNode::TakeChild(vireo_uint32 in_index)
    {
        if (in_index >= m_children.size())
        {
            VIREO_THROW(std::out_of_range("PSNonTerminalParseNode::TakeChild"));
        }
        PSParseNode* const child = m_children[in_index];
        m_children.erase(m_children.begin() + in_index);
        return child;
    }

    vireo_wstring PSNonTerminalParseNode::GetLogString() const
    {
        return *m_logName;
    }

    PSNonTerminalType PSNonTerminalParseNode::GetNonTerminalType() const
    {
        return m_type;
    }

    const vireo_wstring& PSNonTerminalParseNode::ToString() const
    {
        return *m_sqlText;
    }

    PSNonTerminalParseNode* PSNonTerminalParseNode::GetAsNonTerminalParseNode()
    {
        return this;
    }

    // Copies the children recursively. Empty slots stay null, so indexes in the copy match those
    // in this node. The caller owns the result.
    PSParseNode* PSNonTerminalParseNode::Clone() const
    {
        PSNonTerminalParseNode* clone = new PSNonTerminalParseNode(m_type);
        try
        {
            clone->m_children.reserve(m_children.size());
            for (const PSParseNode* child : m_children)
            {
                // Reserved: the append cannot fail once the child is cloned.
                clone->m_children.push_back((nullptr == child) ? nullptr : child->Clone());
            }
        }
        catch (...)
        {
            // A plain delete would lose the children cloned so far, because the destructor leaves
            // them alone.
            DestroyNTParseNode(clone);
            throw;
        }
        return clone;
    }
}
}
