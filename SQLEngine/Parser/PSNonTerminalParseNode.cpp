#include "SQLEngine/Parser/PSNonTerminalParseNode.h"

#include <stdexcept>

#include "SQLEngine/Parser/IParseTreeVisitor.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    // The two name tables of the non-terminal types, made once when the
    // library is loaded and only read afterwards.
    class NonTerminalNames
    {
    public:
        NonTerminalNames()
        {
            vireo_int32 type = 0;
#define VIREO_PS_NONTERMINAL_LOG_NAME(name) m_logNames[type++] = vireo_wstring(L"PS_NT_" #name);
            VIREO_PS_NONTERMINAL_TYPES(VIREO_PS_NONTERMINAL_LOG_NAME)
#undef VIREO_PS_NONTERMINAL_LOG_NAME

            static const struct
            {
                PSNonTerminalType m_type;
                const wchar_t* m_text;
            } s_sqlTexts[] = {
        { PS_NT_AND, L"AND" },
        { PS_NT_AVG, L"AVG" },
        { PS_NT_BETWEEN, L"BETWEEN" },
        { PS_NT_BINARY_MINUS_SIGN, L"-" },
        { PS_NT_BINARY_PLUS_SIGN, L"+" },
        { PS_NT_CONCAT_SIGN, L"+" },
        { PS_NT_COUNT, L"COUNT" },
        { PS_NT_CREATE_INDEX_STATEMENT, L"CREATE INDEX" },
        { PS_NT_CREATE_TABLE_STATEMENT, L"CREATE TABLE" },
        { PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, L"CREATE TABLE AS SELECT" },
        { PS_NT_CREATE_VIEW_STATEMENT, L"CREATE VIEW" },
        { PS_NT_CROSS_JOIN, L"CROSS JOIN" },
        { PS_NT_CUSTOM_AGGR, L"CUSTOM_AGGR" },
        { PS_NT_DATE_LITERAL, L"d" },
        { PS_NT_DELETE_STATEMENT_SEARCHED, L"DELETE" },
        { PS_NT_DIVISION_SIGN, L"/" },
        { PS_NT_DROP_INDEX_STATEMENT, L"DROP INDEX" },
        { PS_NT_DROP_TABLE_STATEMENT, L"DROP TABLE" },
        { PS_NT_DROP_VIEW_STATEMENT, L"DROP VIEW" },
        { PS_NT_ELSE_CLAUSE, L"ELSE" },
        { PS_NT_EQUALS_OP, L"=" },
        { PS_NT_EXCEPT, L"EXCEPT" },
        { PS_NT_EXCEPT_ALL, L"EXCEPT ALL" },
        { PS_NT_EXISTS, L"EXISTS" },
        { PS_NT_FULL_OUTER_JOIN, L"FULL OUTER JOIN" },
        { PS_NT_GRANT_STATEMENT, L"GRANT" },
        { PS_NT_GREATER_THAN_OP, L">" },
        { PS_NT_GREATER_THAN_OR_EQUALS_OP, L">=" },
        { PS_NT_GROUP_BY, L"GROUP BY" },
        { PS_NT_GUID_LITERAL, L"guid" },
        { PS_NT_HAVING, L"HAVING" },
        { PS_NT_IF, L"IF" },
        { PS_NT_IN, L"IN" },
        { PS_NT_INNER_JOIN, L"INNER JOIN" },
        { PS_NT_INSERT_STATEMENT, L"INSERT" },
        { PS_NT_LEFT_OUTER_JOIN, L"LEFT OUTER JOIN" },
        { PS_NT_LESS_THAN_OP, L"<" },
        { PS_NT_LESS_THAN_OR_EQUALS_OP, L"<=" },
        { PS_NT_LIKE, L"LIKE" },
        { PS_NT_LIMIT, L"LIMIT" },
        { PS_NT_MAX, L"MAX" },
        { PS_NT_MERGE_STATEMENT, L"MERGE" },
        { PS_NT_MIN, L"MIN" },
        { PS_NT_MULTIPLICATION_SIGN, L"*" },
        { PS_NT_NOT, L"NOT" },
        { PS_NT_NOT_EQUALS_OP, L"!=" },
        { PS_NT_NOT_NULL, L"NOT NULL" },
        { PS_NT_NULL, L"NULL" },
        { PS_NT_OR, L"OR" },
        { PS_NT_ORDER_BY, L"ORDER BY" },
        { PS_NT_OUTER_JOIN_VT, L"OJ" },
        { PS_NT_PARAMETER, L"?" },
        { PS_NT_PRIVILEGES, L"ALL PRIVILEGES" },
        { PS_NT_PROCEDURE_CALL, L"CALL" },
        { PS_NT_REVOKE_STATEMENT, L"REVOKE" },
        { PS_NT_RIGHT_OUTER_JOIN, L"RIGHT OUTER JOIN" },
        { PS_NT_SELECT_STATEMENT, L"SELECT" },
        { PS_NT_SET_CATALOG, L"SET CATALOG" },
        { PS_NT_SET_SCHEMA, L"SET SCHEMA" },
        { PS_NT_STDDEV, L"STDDEV" },
        { PS_NT_STDDEV_POP, L"STDDEV_POP" },
        { PS_NT_SUM, L"SUM" },
        { PS_NT_TABLE_VALUE_LIST, L"VALUES" },
        { PS_NT_TIME_LITERAL, L"t" },
        { PS_NT_TIMESTAMP_LITERAL, L"ts" },
        { PS_NT_UNARY_MINUS_SIGN, L"-" },
        { PS_NT_UNARY_PLUS_SIGN, L"+" },
        { PS_NT_UNION, L"UNION" },
        { PS_NT_UNION_ALL, L"UNION ALL" },
        { PS_NT_UNIQUE, L"UNIQUE" },
        { PS_NT_UPDATE_ACTION, L"UPDATE" },
        { PS_NT_VAR, L"VAR" },
        { PS_NT_VAR_POP, L"VAR_POP" },
        { PS_NT_WHERE_CLAUSE, L"WHERE" },
            };
            for (vireo_int32 i = 0; i < PS_NT_COUNT_OF_TYPES; ++i)
            {
                m_sqlTexts[i] = &m_logNames[i];
            }
            for (const auto& entry : s_sqlTexts)
            {
                m_ownSqlTexts.push_back(vireo_wstring(entry.m_text));
            }
            for (size_t i = 0; i < m_ownSqlTexts.size(); ++i)
            {
                m_sqlTexts[s_sqlTexts[i].m_type] = &m_ownSqlTexts[i];
            }
        }

        vireo_wstring m_logNames[PS_NT_COUNT_OF_TYPES];
        std::vector<vireo_wstring> m_ownSqlTexts;
        const vireo_wstring* m_sqlTexts[PS_NT_COUNT_OF_TYPES];
    };

    const NonTerminalNames s_nonTerminalNames;
}

namespace Vireo
{
namespace SQLEngine
{
    PSNonTerminalParseNode::PSNonTerminalParseNode(PSNonTerminalType in_type) : m_type(in_type)
    {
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

    void PSNonTerminalParseNode::AddChild(PSParseNode* in_child)
    {
        if (nullptr == in_child)
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        m_children.push_back(in_child);
    }

    PSParseNode* PSNonTerminalParseNode::AddChildren(PSParseNode* in_source)
    {
        if (nullptr == in_source)
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        // Room first, so that running out of memory appends nothing.
        std::vector<PSParseNode*> added;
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

    void PSNonTerminalParseNode::SetChild(vireo_uint32 in_index, PSParseNode* in_child)
    {
        if (in_index >= m_children.size())
        {
            SE_THROW_INVALID_ARG("Parser/PSNonTerminalParseNode");
        }
        m_children[in_index] = in_child;
    }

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
            DestroyNTParseNode(clone);
            throw;
        }
        return clone;
    }
}
}
