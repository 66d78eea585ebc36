/*
 * Prints a parse tree back as SQL text, with ODBC escape sequences for procedure calls and outer
 * joins. A caller sets the root and asks for the statement, or passes a single node. The Generate
 * methods check their node and join keywords with the texts of its children; GetChildText sends a
 * child to the visitor, which calls back into the method for that kind, so printing recurses over
 * the tree. Both classes share the visitor's one result string, so partial texts are kept in
 * locals. Absent children are null nodes, not null pointers, and malformed trees raise exceptions.
 */
#include "SQLEngine/Parser/PSSql92Generator.h"

#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNodeIterator.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"
#include "SQLEngine/Parser/PSRootParseNode.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/NumberConverter.h"
#include "Support/Vireo.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    const char* const GENERATOR_FILE = "PSSql92Generator.cpp";

    // An absent optional child is a node of type PS_DT_NULL, so a child can be asked for its type
    // without a pointer test. in_node itself must not be a null pointer.
    bool IsNullNode(const PSParseNode* in_node)
    {
        return PS_DT_NULL == in_node->GetDataType();
    }

    // The node's own kind test, whose errors (a leaf without a kind) pass
    // through.
    bool IsOfKind(const PSParseNode* in_node, PSNonTerminalType in_kind)
    {
        return (nullptr != in_node) && (in_kind == in_node->GetNonTerminalType());
    }

    // A non-terminal of the kind; false, not an error, for any other node.
    bool IsNonTerminalOfKind(const PSParseNode* in_node, PSNonTerminalType in_kind)
    {
        return (nullptr != in_node) && (PS_DT_PARENT == in_node->GetDataType()) &&
               (in_kind == in_node->GetNonTerminalType());
    }

    bool IsIdentifier(const PSParseNode* in_node)
    {
        return PS_DT_IDENTIFIER == in_node->GetDataType();
    }

    // The cast is unchecked. Callers test IsIdentifier first, because casting another node class
    // this way and using the result would be undefined behaviour.
    PSIdentifierParseNode* AsIdentifier(PSParseNode* in_node)
    {
        return static_cast<PSIdentifierParseNode*>(in_node);
    }

    // An empty text starts with nothing; the length test has to come first, or CharAt(0) would
    // read past its end.
    bool StartsWith(const vireo_wstring& in_text, wchar_t in_char)
    {
        return (0 < in_text.GetLength()) && (static_cast<vireo_int32>(in_char) == in_text.CharAt(0));
    }

    // A sign written directly before its operand. An operand that is signed
    // itself goes in parentheses: "--" would start a comment, "- -" reads
    // back as two signs that cancel, and a sign directly after another one
    // is no expression at all.
    vireo_wstring SignOverOperand(const vireo_wstring& in_sign, const vireo_wstring& in_operand)
    {
        vireo_wstring text(in_sign);
        // The test looks at the printed text, not at the node's kind. The operand -5 under a minus
        // gives -(-5), while the column "a" gives -"a". A sum needs nothing here, because it
        // already arrives in parentheses.
        const bool isSigned = StartsWith(in_operand, L'-') || StartsWith(in_operand, L'+');
        if (isSigned)
        {
            PSSql92Generator::AddWord(text, PS_LPAREN_STR);
        }
        PSSql92Generator::AddWord(text, in_operand);
        if (isSigned)
        {
            PSSql92Generator::AddWord(text, PS_RPAREN_STR);
        }
        return text;
    }

    bool EndsWith(const vireo_wstring& in_text, wchar_t in_char)
    {
        return (0 < in_text.GetLength()) &&
               (static_cast<vireo_int32>(in_char) == in_text.CharAt(in_text.GetLength() - 1));
    }

    // In double quotes, with every inner double quote doubled: always, so no
    // identifier can read as a keyword or end its quotes early.
    vireo_wstring EscapeAndQuoteIdentifier(vireo_wstring in_text)
    {
        // The name a"b, for example, becomes "a""b".
        vireo_wstring text(PS_DOUBLEQUOTE_STR);
        text += in_text.Replace(PS_DOUBLEQUOTE_STR, PS_TWO_DOUBLEQUOTES_STR);
        text += PS_DOUBLEQUOTE_STR;
        return text;
    }

    // In single quotes, with every inner single quote doubled.
    vireo_wstring QuoteString(vireo_wstring in_content)
    {
        vireo_wstring text(PS_SINGLEQUOTE_STR);
        text += in_content.Replace(PS_SINGLEQUOTE_STR, PS_TWO_SINGLEQUOTE_STR);
        text += PS_SINGLEQUOTE_STR;
        return text;
    }

    // A string as the scanner keeps it (in its quotes, doubled quotes
    // already reduced to one) quoted again for SQL text: copied as it is, a
    // quote inside would end the string and the rest would read as SQL.
    vireo_wstring RequoteString(const vireo_wstring& in_scanned)
    {
        const vireo_int32 length = in_scanned.GetLength();
        // The length test is needed besides the two quote tests: a lone quote character both
        // starts and ends with a quote, and length - 2 would be negative. The shortest accepted
        // text is the empty string in its two quotes.
        if ((length < 2) || !StartsWith(in_scanned, L'\'') || !EndsWith(in_scanned, L'\''))
        {
            SE_THROW_INVALID_ARG(GENERATOR_FILE);
        }
        // Takes the content without the outer quotes. For 'it's' with length 6 these are the 4
        // characters from position 1, and QuoteString turns them into 'it''s'.
        return QuoteString(in_scanned.Substr(1, length - 2));
    }

    vireo_wstring NumberText(vireo_uint32 in_value)
    {
        return Vireo::Support::NumberConverter::ConvertUInt32ToWString(in_value);
    }

    // The fields of the interval kinds 11 to 23, as written after the value.
    struct IntervalFields
    {
        // Pointers to the shared keyword strings, not copies: the table then needs only addresses
        // and does not depend on those strings being constructed before it.
        const vireo_wstring* m_leading;
        const vireo_wstring* m_trailing; // null for a single field
        bool m_leadingIsSeconds;         // SECOND(p, f)
        bool m_trailingIsSeconds;        // ... TO SECOND(f)
    };

    // Indexed by the literal kind minus FIRST_INTERVAL_KIND, so the rows must stay in the order of
    // the enumeration with none left out. With kinds from 11 on, kind 17 is row 6, DAY TO SECOND
    // with a precision on the trailing field.
    const IntervalFields s_intervalFields[] = {
        { &PS_YEAR_STR, nullptr, false, false },
        { &PS_YEAR_STR, &PS_MONTH_STR, false, false },
        { &PS_MONTH_STR, nullptr, false, false },
        { &PS_DAY_STR, nullptr, false, false },
        { &PS_DAY_STR, &PS_HOUR_STR, false, false },
        { &PS_DAY_STR, &PS_MINUTE_STR, false, false },
        { &PS_DAY_STR, &PS_SECOND_STR, false, true },
        { &PS_HOUR_STR, nullptr, false, false },
        { &PS_HOUR_STR, &PS_MINUTE_STR, false, false },
        { &PS_HOUR_STR, &PS_SECOND_STR, false, true },
        { &PS_MINUTE_STR, nullptr, false, false },
        { &PS_MINUTE_STR, &PS_SECOND_STR, false, true },
        { &PS_SECOND_STR, nullptr, true, false },
    };

    const vireo_int32 FIRST_INTERVAL_KIND = PS_LITERAL_INTERVAL_YEAR;
    // Derived from the table, so the range test in GenerateIntervalLiteral follows when a row is
    // added.
    const vireo_int32 INTERVAL_KIND_COUNT = sizeof(s_intervalFields) / sizeof(s_intervalFields[0]);

    // The list kinds ProcessList joins.
    bool IsListKind(PSNonTerminalType in_kind)
    {
        // ProcessList refuses a node outside this set, so a new comma-separated list kind has to
        // be added here too. Lists of WHEN clauses and of table references are absent because they
        // are not joined with commas.
        switch (in_kind)
        {
            case PS_NT_COALESCE_LIST:
            case PS_NT_COLUMN_DEFINITION_LIST:
            case PS_NT_COLUMN_NAME_LIST:
            case PS_NT_DATA_TYPE_ATTRIBUTE_LIST:
            case PS_NT_GROUPBY_EXPRESSION_LIST:
            case PS_NT_PARAMETER_LIST:
            case PS_NT_ROW_VALUE_LIST:
            case PS_NT_SELECT_LIST:
            case PS_NT_SORT_SPECIFICATION_LIST:
            case PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST:
            case PS_NT_VALUE_LIST:
            case PS_NT_WITH_CLAUSE_LIST:
                return true;
            default:
                return false;
        }
    }

    // The statements the generator does not print.
    bool IsUnsupportedStatement(PSNonTerminalType in_kind)
    {
        // These kinds are reported as an optional feature that is not implemented, which callers
        // can tell apart from the invalid operation raised for a node that is no statement.
        switch (in_kind)
        {
            case PS_NT_ALTER_TABLE_STATEMENT:
            case PS_NT_CREATE_INDEX_STATEMENT:
            case PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT:
            case PS_NT_CREATE_VIEW_STATEMENT:
            case PS_NT_DELETE_STATEMENT_SEARCHED:
            case PS_NT_DROP_INDEX_STATEMENT:
            case PS_NT_DROP_TABLE_STATEMENT:
            case PS_NT_DROP_VIEW_STATEMENT:
            case PS_NT_GRANT_STATEMENT:
            case PS_NT_INSERT_STATEMENT:
            case PS_NT_MERGE_STATEMENT:
            case PS_NT_RETURN_ESCAPE:
            case PS_NT_REVOKE_STATEMENT:
            case PS_NT_SET_CATALOG:
            case PS_NT_SET_SCHEMA:
            case PS_NT_UPDATE_STATEMENT_SEARCHED:
            case PS_NT_UPSERT_STATEMENT_SEARCHED:
                return true;
            default:
                return false;
        }
    }

    // The kinds the fragment entry prints as whole statements.
    bool IsStatementFragment(PSNonTerminalType in_kind)
    {
        // The choice matters because the visitor treats some of these kinds differently: it puts a
        // SELECT in parentheses and refuses a CREATE TABLE.
        switch (in_kind)
        {
            case PS_NT_CREATE_TABLE_STATEMENT:
            case PS_NT_PROCEDURE_CALL:
            case PS_NT_SELECT_STATEMENT:
            case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
                return true;
            case PS_NT_RETURN_ESCAPE:
                // The visitor refuses it as an argument.
                return false;
            default:
                // Unsupported statements count as statements here, so that GenerateSqlStatement
                // reports them as not implemented. Through the visitor they would end as an
                // invalid argument.
                return IsUnsupportedStatement(in_kind);
        }
    }
}

// The test of an operation's node or of a shape it reads: the raise names
// the line of the failed test.
#define PS_GEN_REQUIRE(in_condition)                                                             \
    do                                                                                           \
    {                                                                                            \
        if (!(in_condition))                                                                     \
        {                                                                                        \
            SE_THROW_INVALID_ARG(GENERATOR_FILE);                                                \
        }                                                                                        \
    } while (0)

// Used where the children of an accepted node have the wrong shape. It raises the
// invalid-parse-tree error, which sets a malformed tree apart from a wrong argument.
#define PS_GEN_REQUIRE_TREE(in_condition)                                                        \
    do                                                                                           \
    {                                                                                            \
        if (!(in_condition))                                                                     \
        {                                                                                        \
            SE_THROW_INVALID_PT(GENERATOR_FILE);                                                 \
        }                                                                                        \
    } while (0)

// A child a table definition cannot do without.
#define PS_GEN_REQUIRE_PRESENT(in_child, in_text)                                                \
    do                                                                                           \
    {                                                                                            \
        if (IsNullNode(in_child))                                                                \
        {                                                                                        \
            ::Vireo::Support::Impl::throw_assertion_exception(__func__, GENERATOR_FILE,          \
                                                              __LINE__, "%s", in_text);          \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace SQLEngine
{
    // The visitor receives a reference to this half-built object, which works because it only
    // stores the address. in_useLimitSyntax selects LIMIT behind the query instead of TOP after
    // SELECT. There is no root until SetRootNode is called.
    PSSql92Generator::PSSql92Generator(bool in_reservedFlag, bool in_useLimitSyntax) :
        m_rootNode(nullptr),
        m_visitor(new PSParseTreeSqlVisitor(*this)),
        m_reservedFlag(in_reservedFlag),
        m_useLimitSyntax(in_useLimitSyntax)
    {
    }

    PSSql92Generator::~PSSql92Generator()
    {
        // Only the visitor is owned; the root set through SetRootNode is not deleted here.
        delete m_visitor;
    }

    // Core ------------------------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateSqlStatement()
    {
        // SetRootNode must have been called before, otherwise this raises an invalid argument. A
        // root object that holds no root node gets past this test and is refused by the overload
        // below.
        PS_GEN_REQUIRE(nullptr != m_rootNode);
        return GenerateSqlStatement(m_rootNode->GetRootNode());
    }

    void PSSql92Generator::SetRootNode(PSRootParseNode* in_root)
    {
        VIREO_ASSERT(in_root);
        // Stored without taking ownership, so the root must stay alive for as long as statements
        // are generated from it. A further call replaces the earlier root.
        m_rootNode = in_root;
    }

    // Prints a node as a complete statement, with no parentheses around a SELECT. Set operations
    // do keep theirs, because the same methods print them as children. Kinds without a case here
    // raise an invalid operation.
    vireo_wstring PSSql92Generator::GenerateSqlStatement(PSParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        const PSNonTerminalType kind = in_node->GetNonTerminalType();
        // Tested before the switch; otherwise these kinds would reach the default and be reported
        // as an invalid operation.
        if (IsUnsupportedStatement(kind))
        {
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_OPT_FEAT_NOT_IMPL)));
        }
        switch (kind)
        {
            case PS_NT_SELECT_STATEMENT:
            {
                PSNonTerminalParseNode* node = in_node->GetAsNonTerminalParseNode();
                vireo_wstring text = GenerateSelectStmt(node);
                // GenerateSelectStmt leaves a trailing limit to its callers, because an ORDER BY
                // may have to come in between. There is none here, so the limit follows directly.
                AppendTrailingRowLimit(node, text);
                return text;
            }
            case PS_NT_TOP_LEVEL_SELECT_STATEMENT:
                return GenerateTopLevelSelect(in_node->GetAsNonTerminalParseNode());
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
                return GenerateQuerySpecificationWithWithClause(in_node->GetAsNonTerminalParseNode());
            case PS_NT_UNION:
                return GenerateUnion(in_node->GetAsNonTerminalParseNode());
            case PS_NT_UNION_ALL:
                return GenerateUnionAll(in_node->GetAsNonTerminalParseNode());
            case PS_NT_EXCEPT:
                return GenerateExcept(in_node->GetAsNonTerminalParseNode());
            case PS_NT_EXCEPT_ALL:
                return GenerateExceptAll(in_node->GetAsNonTerminalParseNode());
            case PS_NT_INTERSECT:
                return GenerateIntersect(in_node->GetAsNonTerminalParseNode());
            case PS_NT_INTERSECT_ALL:
                return GenerateIntersectAll(in_node->GetAsNonTerminalParseNode());
            case PS_NT_CREATE_TABLE_STATEMENT:
                return GenerateCreateTable(in_node->GetAsNonTerminalParseNode());
            case PS_NT_PROCEDURE_CALL:
                return GenerateProcedureCall(in_node->GetAsNonTerminalParseNode());
            default:
                SE_THROW_INVALID_OPR("GenerateSqlStatement", GENERATOR_FILE);
        }
    }

    // Prints a query (child 0) with its ORDER BY (child 1). A set operation is printed as a
    // statement first and the ordering then applies to its whole result. A plain SELECT takes the
    // sorted form, which puts its own limit last.
    vireo_wstring PSSql92Generator::GenerateTopLevelSelect(PSNonTerminalParseNode* in_node)
    {
        PSParseNode* query = in_node->GetChild(0);
        vireo_wstring text;
        if (PS_NT_SELECT_STATEMENT != query->GetNonTerminalType())
        {
            // Limits inside the operands of a set operation are already within the operands'
            // parentheses, so none has to be moved behind the ORDER BY.
            AddWordWithSpace(text, GenerateSqlStatement(query));
            AddWord(text, GenerateOrderByClause(in_node->GetChild(1)->GetAsNonTerminalParseNode()));
            return text;
        }
        return GenerateSortedQuery(query, in_node->GetChild(1));
    }

    // Gives, for example, SELECT "a" FROM "t" ORDER BY "a" LIMIT 5, without outer parentheses. The
    // kinds of both nodes are tested by the methods they are passed to. Under TOP syntax a
    // single-value limit is already in the first part and the last step adds nothing.
    vireo_wstring PSSql92Generator::GenerateSortedQuery(PSParseNode* in_query, PSParseNode* in_orderBy)
    {
        // A query specification's own LIMIT follows its ORDER BY.
        PSNonTerminalParseNode* select = in_query->GetAsNonTerminalParseNode();
        vireo_wstring text;
        AddWordWithSpace(text, GenerateSelectStmt(select));
        AddWord(text, GenerateOrderByClause(in_orderBy->GetAsNonTerminalParseNode()));
        AppendTrailingRowLimit(select, text);
        return text;
    }

    // Prints any supported node on its own. Statements print as statements, a sorted SELECT prints
    // without the parentheses the visitor would add, and other kinds print exactly as they would
    // inside their parent.
    vireo_wstring PSSql92Generator::GenerateSqlFragment(PSParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        const PSNonTerminalType kind = in_node->GetNonTerminalType();
        if (IsStatementFragment(kind))
        {
            return GenerateSqlStatement(in_node);
        }
        if (PS_NT_SORTED_SELECT_STATEMENT == kind)
        {
            return GenerateSortedQuery(in_node->GetChild(0), in_node->GetChild(1));
        }
        return GetChildText(in_node);
    }

    // Writes the limit behind the query when its form belongs there. For a limit that is present,
    // the condition is the exact opposite of the one in GenerateSelectStmt, so it appears once: as
    // TOP 5 early or as LIMIT 5 late. The two-value form comes here under both settings. Both
    // conditions have to be changed together.
    void PSSql92Generator::AppendTrailingRowLimit(PSNonTerminalParseNode* in_query,
                                                  vireo_wstring& io_text)
    {
        PSParseNode* limit = in_query->GetChild(1);
        // The null test ends the condition early, so the kind is asked only of a limit that
        // exists.
        if (!IsNullNode(limit) &&
            (m_useLimitSyntax || (PS_NT_SELECT_LIMIT_SKIP == limit->GetNonTerminalType())))
        {
            AddWord(io_text, PS_SPACE_STR);
            AddWord(io_text, GenerateSelectLimit(limit->GetAsNonTerminalParseNode()));
        }
    }

    void PSSql92Generator::AddWord(vireo_wstring& io_text, const vireo_wstring& in_word)
    {
        io_text += in_word;
    }

    // The space separates this word from the next one. The last piece of a text goes through
    // AddWord instead where no trailing space is wanted.
    void PSSql92Generator::AddWordWithSpace(vireo_wstring& io_text, const vireo_wstring& in_word)
    {
        io_text += in_word;
        io_text += PS_SPACE_STR;
    }

    void PSSql92Generator::AddWordWithComma(vireo_wstring& io_text, const vireo_wstring& in_word)
    {
        io_text += in_word;
        io_text += PS_COMMA_STR;
        io_text += PS_SPACE_STR;
    }

    void PSSql92Generator::AddWordWithPeriod(vireo_wstring& io_text, const vireo_wstring& in_word)
    {
        io_text += in_word;
        io_text += PS_PERIOD_STR;
    }

    // The node picks the Visit method and the visitor leaves the text in its result string, which
    // is copied out at once because printing a sibling would overwrite it. A null node makes the
    // visitor throw, so optional children have to be tested with IsNullNode before this call.
    vireo_wstring PSSql92Generator::GetChildText(PSParseNode* in_child)
    {
        in_child->AcceptVisitor(*m_visitor);
        return m_visitor->GetString();
    }

    // Writes left side, operator and right side with single spaces between them and no
    // parentheses. Operators whose grouping must be kept go through ProcessParenthesizedBinary.
    // Any number of children other than two is refused.
    vireo_wstring PSSql92Generator::ProcessBinary(PSParseNode* in_node, const vireo_wstring& in_operator)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && (2 == in_node->GetChildCount()));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AddWordWithSpace(text, in_operator);
        AddWord(text, GetChildText(in_node->GetChild(1)));
        return text;
    }

    // Leaves a space between operator and operand, which suits a word such as NOT. Signs are
    // written by SignOverOperand instead.
    vireo_wstring PSSql92Generator::ProcessUnary(PSParseNode* in_node, const vireo_wstring& in_operator)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && (1 == in_node->GetChildCount()));
        vireo_wstring text;
        AddWordWithSpace(text, in_operator);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    // Joins the children with commas and adds no parentheses, so that each caller can decide on
    // them. An empty list gives an empty text, and a null node among the children makes the
    // visitor throw.
    vireo_wstring PSSql92Generator::ProcessList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && IsListKind(in_node->GetNonTerminalType()));
        vireo_wstring text;
        for (vireo_uint32 i = 0; i < in_node->GetChildCount(); ++i)
        {
            // The comma goes in front of every item but the first, so none is left over at the
            // end.
            if (0 < i)
            {
                AddWordWithSpace(text, PS_COMMA_STR);
            }
            AddWord(text, GetChildText(in_node->GetChild(i)));
        }
        return text;
    }

    // The parentheses keep the tree's grouping when the text is parsed again. A sum times 2 prints
    // as (("a" + "b") * 2); without the inner pair the multiplication would bind first. They are
    // written even where precedence would make them unnecessary.
    vireo_wstring PSSql92Generator::ProcessParenthesizedBinary(PSNonTerminalParseNode* in_node,
                                                               PSNonTerminalType in_kind,
                                                               const vireo_wstring& in_operator)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, in_kind));
        vireo_wstring text(PS_LPAREN_STR);
        AddWord(text, ProcessBinary(in_node, in_operator));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Queries and clauses -----------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateSelectStmt(PSNonTerminalParseNode* in_node)
    {
        // The children have fixed positions: quantifier, limit, select list, FROM, WHERE, GROUP
        // BY, HAVING. Only the select list is required. ORDER BY and a limit that trails the query
        // are left out, so callers have to add them, the limit through AppendTrailingRowLimit.
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SELECT_STATEMENT));
        vireo_wstring text;
        AddWordWithSpace(text, PS_SELECT_STR);
        PSParseNode* quantifier = in_node->GetChild(0);
        if (!IsNullNode(quantifier))
        {
            AddWordWithSpace(text, quantifier->ToString());
        }
        PSParseNode* limit = in_node->GetChild(1);
        // Only the TOP form is written at this place, between the quantifier and the select list,
        // as in SELECT DISTINCT TOP 5 "a".
        if (!m_useLimitSyntax && !IsNullNode(limit) &&
            (PS_NT_SELECT_LIMIT_SKIP != limit->GetNonTerminalType()))
        {
            AddWordWithSpace(text, GenerateSelectLimit(limit->GetAsNonTerminalParseNode()));
        }
        AddWord(text, GenerateSelectList(in_node->GetChild(2)->GetAsNonTerminalParseNode()));
        PSParseNode* from = in_node->GetChild(3);
        if (!IsNullNode(from))
        {
            // The optional clauses bring their own leading space. A SELECT without them then ends
            // right after its select list, with no trailing space to trim.
            AddWord(text, PS_SPACE_STR);
            AddWordWithSpace(text, PS_FROM_STR);
            AddWord(text, GenerateTableRefList(from->GetAsNonTerminalParseNode()));
        }
        PSParseNode* where = in_node->GetChild(4);
        if (!IsNullNode(where))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateWhereClause(where->GetAsNonTerminalParseNode()));
        }
        PSParseNode* groupBy = in_node->GetChild(5);
        if (!IsNullNode(groupBy))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateGroupByClause(groupBy->GetAsNonTerminalParseNode()));
        }
        PSParseNode* having = in_node->GetChild(6);
        if (!IsNullNode(having))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateHavingClause(having->GetAsNonTerminalParseNode()));
        }
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateSetQuantifier(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SET_QUANTIFIER));
        return in_node->ToString();
    }

    // Accepts two node kinds with different layouts. PS_NT_SELECT_LIMIT_SKIP holds two values,
    // written in child order as in LIMIT 10, 5. PS_NT_SELECT_LIMIT holds one value and a percent
    // mark, which is a null node when absent, as in TOP 5 PERCENT.
    vireo_wstring PSSql92Generator::GenerateSelectLimit(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SELECT_LIMIT) ||
                       IsOfKind(in_node, PS_NT_SELECT_LIMIT_SKIP));
        const bool twoValues = (PS_NT_SELECT_LIMIT_SKIP == in_node->GetNonTerminalType());
        vireo_wstring text;
        // Two values take LIMIT even under TOP syntax, because TOP has room for one number only.
        AddWordWithSpace(text, (m_useLimitSyntax || twoValues) ? PS_LIMIT_STR : PS_TOP_STR);
        if (twoValues)
        {
            AddWordWithComma(text, GetChildText(in_node->GetChild(0)));
            AddWord(text, GetChildText(in_node->GetChild(1)));
            return text;
        }
        const bool percent = !IsNullNode(in_node->GetChild(1));
        if (m_useLimitSyntax && percent)
        {
            // LIMIT has no percent form: "LIMIT n" would return n rows.
            SETHROW(SESqlErrorException(SESqlError(SE_ERR_OPT_FEAT_NOT_IMPL)));
        }
        AddWord(text, GetChildText(in_node->GetChild(0)));
        if (percent)
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, PS_PERCENT_STR);
        }
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateSelectList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SELECT_LIST));
        return ProcessList(in_node);
    }

    // Writes the expression and, if child 1 is present, the quoted alias, as in "a" AS "b". An
    // alias that is not an identifier is refused, because AsIdentifier would cast it blindly.
    vireo_wstring PSSql92Generator::GenerateDerivedColumn(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_DERIVED_COLUMN));
        vireo_wstring text = GetChildText(in_node->GetChild(0));
        PSParseNode* alias = in_node->GetChild(1);
        if (IsNullNode(alias))
        {
            return text;
        }
        PS_GEN_REQUIRE(IsIdentifier(alias));
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, PS_AS_STR);
        AddWord(text, GenerateIdentifier(AsIdentifier(alias)));
        return text;
    }

    // Parentheses come from the condition itself: an AND prints as WHERE ("a" = 1 AND "b" = 2), a
    // single comparison prints without any.
    vireo_wstring PSSql92Generator::GenerateWhereClause(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_WHERE_CLAUSE));
        vireo_wstring text;
        AddWordWithSpace(text, PS_WHERE_STR);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateGroupByClause(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_GROUP_BY));
        vireo_wstring text;
        AddWordWithSpace(text, PS_GROUPBY_STR);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateHavingClause(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_HAVING));
        vireo_wstring text;
        AddWordWithSpace(text, PS_HAVING_STR);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    // The kind test here also protects GenerateSortedQuery and GenerateTopLevelSelect, which pass
    // their child 1 on without testing it.
    vireo_wstring PSSql92Generator::GenerateOrderByClause(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_ORDER_BY));
        vireo_wstring text;
        AddWordWithSpace(text, PS_ORDERBY_STR);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    // Reached through the visitor when GenerateGroupByClause prints its child. Only null is tested
    // here; ProcessList checks that the node is a list kind.
    vireo_wstring PSSql92Generator::GenerateGroupingColumnList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        return ProcessList(in_node);
    }

    vireo_wstring PSSql92Generator::GenerateSortSpecificationList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        return ProcessList(in_node);
    }

    // Child 1 is the sort direction, a null node when the statement gave none. The text then names
    // no direction, and the default of whoever reads it applies.
    vireo_wstring PSSql92Generator::GenerateSortSpecification(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SORT_SPECIFICATION));
        PS_GEN_REQUIRE_TREE(2 == in_node->GetChildCount());
        vireo_wstring text = GetChildText(in_node->GetChild(0));
        PSParseNode* ordering = in_node->GetChild(1);
        if (!IsNullNode(ordering))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GetChildText(ordering));
        }
        return text;
    }

    // A single value is printed bare, while two or more get parentheses: 5 stays 5, and 1 with 2
    // gives (1, 2). An empty list gives an empty text.
    vireo_wstring PSSql92Generator::GenerateRowValueConstructor(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        if (in_node->GetChildCount() < 2)
        {
            return ProcessList(in_node);
        }
        vireo_wstring text(PS_LPAREN_STR);
        AddWord(text, ProcessList(in_node));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Parenthesised even for a single value, because GenerateInPredicate adds no parentheses
    // itself: one value has to give IN (5), as IN 5 is not valid SQL.
    vireo_wstring PSSql92Generator::GenerateValueList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_VALUE_LIST));
        vireo_wstring text(PS_LPAREN_STR);
        AddWord(text, ProcessList(in_node));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // The children are the WITH list, the query and the RECURSIVE flag, so the flag is printed
    // first although it is stored last. The query is printed by the visitor, and a SELECT
    // therefore comes in its own parentheses, as in WITH "c" AS (SELECT ...) (SELECT ...).
    vireo_wstring PSSql92Generator::GenerateQuerySpecificationWithWithClause(
        PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE));
        PS_GEN_REQUIRE_TREE(3 == in_node->GetChildCount());
        vireo_wstring text;
        AddWordWithSpace(text, PS_WITH_STR);
        PSParseNode* recursive = in_node->GetChild(2);
        // The data type is tested before the flag value is read, since the child may also be a
        // null node. Anything other than the RECURSIVE flag or a null node is an invalid parse
        // tree.
        if ((PS_DT_FLAG == recursive->GetDataType()) &&
            (PS_FLAG_RECURSIVE == recursive->GetFlagValue()))
        {
            AddWordWithSpace(text, PS_RECURSIVE_STR);
        }
        else
        {
            PS_GEN_REQUIRE_TREE(IsNullNode(recursive));
        }
        PSParseNode* list = in_node->GetChild(0);
        // An empty list is refused, because WITH followed directly by the query would not be valid
        // SQL.
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(list, PS_NT_WITH_CLAUSE_LIST) &&
                            (0 < list->GetChildCount()));
        AddWordWithSpace(text, ProcessList(list->GetAsNonTerminalParseNode()));
        AddWord(text, GetChildText(in_node->GetChild(1)));
        return text;
    }

    // The stored order is query, name, column list and search or cycle clause, but the name is
    // written first: "c"("a", "b") AS (SELECT ...). Without a column list the result is "c" AS
    // (SELECT ...).
    vireo_wstring PSSql92Generator::GenerateCommonTableExpression(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(in_node, PS_NT_COMMON_TABLE_EXPRESSION) &&
                            (4 == in_node->GetChildCount()));
        PSParseNode* name = in_node->GetChild(1);
        PS_GEN_REQUIRE_TREE(IsIdentifier(name));
        vireo_wstring text = GenerateIdentifier(AsIdentifier(name));
        PSParseNode* columns = in_node->GetChild(2);
        // Both branches end in exactly one space, so AS can follow whichever of them ran.
        if (IsNullNode(columns))
        {
            AddWord(text, PS_SPACE_STR);
        }
        else
        {
            PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(columns, PS_NT_COLUMN_NAME_LIST));
            AddWord(text, PS_LPAREN_STR);
            AddWord(text, ProcessList(columns->GetAsNonTerminalParseNode()));
            AddWordWithSpace(text, PS_RPAREN_STR);
        }
        AddWordWithSpace(text, PS_AS_STR);
        // No parentheses are added here, because the visitor already writes them around a SELECT,
        // a set operation and a nested WITH query. A second pair would only pile up.
        AddWord(text, GetChildText(in_node->GetChild(0)));
        PSParseNode* searchOrCycle = in_node->GetChild(3);
        if (IsNullNode(searchOrCycle))
        {
            return text;
        }
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(searchOrCycle, PS_NT_SEARCH_OR_CYCLE_CLAUSE) &&
                            (2 == searchOrCycle->GetChildCount()));
        PSParseNode* search = searchOrCycle->GetChild(0);
        PSParseNode* cycle = searchOrCycle->GetChild(1);
        // A clause node with both parts missing is a malformed tree. When the statement has
        // neither part, child 3 itself is a null node and the method has already returned.
        PS_GEN_REQUIRE_TREE(!IsNullNode(search) || !IsNullNode(cycle));
        if (!IsNullNode(search))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateSearchClause(search));
        }
        if (!IsNullNode(cycle))
        {
            AddWord(text, PS_SPACE_STR);
            AddWord(text, GenerateCycleClause(cycle));
        }
        return text;
    }

    // Prints, for example, SEARCH DEPTH FIRST BY "a" SET "n". The children are the order flag, the
    // sort list and the identifier written after SET, which is the order in which they appear in
    // the text.
    vireo_wstring PSSql92Generator::GenerateSearchClause(PSParseNode* in_clause)
    {
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(in_clause, PS_NT_SEARCH_CLAUSE) &&
                            (3 == in_clause->GetChildCount()));
        vireo_wstring text;
        AddWordWithSpace(text, PS_SEARCH_STR);
        PSParseNode* order = in_clause->GetChild(0);
        PS_GEN_REQUIRE_TREE(PS_DT_FLAG == order->GetDataType());
        const PSFlagValue flag = order->GetFlagValue();
        PS_GEN_REQUIRE_TREE((PS_FLAG_BREADTH_FIRST == flag) || (PS_FLAG_DEPTH_FIRST == flag));
        // Only two flag values get past the test above, so a flag that is not breadth first must
        // be depth first here.
        AddWordWithSpace(text, (PS_FLAG_BREADTH_FIRST == flag) ? PS_BREADTH_FIRST_STR
                                                               : PS_DEPTH_FIRST_STR);
        AddWordWithSpace(text, PS_BY_STR);
        PSParseNode* sortList = in_clause->GetChild(1);
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(sortList, PS_NT_SORT_SPECIFICATION_LIST));
        AddWordWithSpace(text, ProcessList(sortList->GetAsNonTerminalParseNode()));
        AddWordWithSpace(text, PS_SET_STR);
        PSParseNode* sequenceColumn = in_clause->GetChild(2);
        PS_GEN_REQUIRE_TREE(IsIdentifier(sequenceColumn));
        AddWord(text, GenerateIdentifier(AsIdentifier(sequenceColumn)));
        return text;
    }

    // Prints, for example, CYCLE "a" SET "m" TO 'Y' DEFAULT 'N' USING "p", from five children
    // stored in that order. The names after SET and USING must be identifiers, while the two mark
    // values may be any child the visitor can print.
    vireo_wstring PSSql92Generator::GenerateCycleClause(PSParseNode* in_clause)
    {
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(in_clause, PS_NT_CYCLE_CLAUSE) &&
                            (5 == in_clause->GetChildCount()));
        vireo_wstring text;
        AddWordWithSpace(text, PS_CYCLE_STR);
        PSParseNode* columns = in_clause->GetChild(0);
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(columns, PS_NT_COLUMN_NAME_LIST));
        AddWordWithSpace(text, ProcessList(columns->GetAsNonTerminalParseNode()));
        PSParseNode* markColumn = in_clause->GetChild(1);
        PS_GEN_REQUIRE_TREE(IsIdentifier(markColumn));
        AddWordWithSpace(text, PS_SET_STR);
        AddWordWithSpace(text, GenerateIdentifier(AsIdentifier(markColumn)));
        AddWordWithSpace(text, PS_TO_STR);
        AddWordWithSpace(text, GetChildText(in_clause->GetChild(2)));
        AddWordWithSpace(text, PS_DEFAULT_STR);
        AddWordWithSpace(text, GetChildText(in_clause->GetChild(3)));
        PSParseNode* pathColumn = in_clause->GetChild(4);
        PS_GEN_REQUIRE_TREE(IsIdentifier(pathColumn));
        AddWordWithSpace(text, PS_USING_STR);
        AddWord(text, GenerateIdentifier(AsIdentifier(pathColumn)));
        return text;
    }

    // Comparisons, logic and arithmetic ---------------------------------------

    vireo_wstring PSSql92Generator::GenerateEqualsOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_EQUALS_OP));
        // Comparisons carry no parentheses of their own. A surrounding AND, OR or NOT supplies the
        // pair, so two of them under an AND print as ("a" = 1 AND "b" = 2).
        return ProcessBinary(in_node, PS_EQUALS_STR);
    }

    vireo_wstring PSSql92Generator::GenerateNotEqualsOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_NOT_EQUALS_OP));
        return ProcessBinary(in_node, PS_NOTEQUALS_STR);
    }

    vireo_wstring PSSql92Generator::GenerateGreaterThanOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_GREATER_THAN_OP));
        return ProcessBinary(in_node, PS_GREATERTHAN_STR);
    }

    vireo_wstring PSSql92Generator::GenerateGreaterThanOrEqualsOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_GREATER_THAN_OR_EQUALS_OP));
        return ProcessBinary(in_node, PS_GREATERTHANOREQUALS_STR);
    }

    vireo_wstring PSSql92Generator::GenerateLessThanOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_LESS_THAN_OP));
        return ProcessBinary(in_node, PS_LESSTHAN_STR);
    }

    vireo_wstring PSSql92Generator::GenerateLessThanOrEqualsOp(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_LESS_THAN_OR_EQUALS_OP));
        return ProcessBinary(in_node, PS_LESSTHANOREQUALS_STR);
    }

    vireo_wstring PSSql92Generator::GenerateConcat(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_CONCAT_SIGN));
        return ProcessBinary(in_node, PS_CONCAT_STR);
    }

    // The pair goes around the whole term, as in (NOT "a" = 1), so the term can stand under
    // another operator without NOT reaching beyond its operand.
    vireo_wstring PSSql92Generator::GenerateNot(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_NOT));
        vireo_wstring text(PS_LPAREN_STR);
        AddWord(text, ProcessUnary(in_node, PS_NOT_STR));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateAnd(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_AND, PS_AND_STR);
    }

    // An OR below an AND prints as (("a" = 1 OR "b" = 2) AND "c" = 3). Without the inner pair the
    // AND would take "b" = 2 for itself.
    vireo_wstring PSSql92Generator::GenerateOr(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_OR, PS_OR_STR);
    }

    vireo_wstring PSSql92Generator::GenerateBinaryPlus(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_BINARY_PLUS_SIGN, PS_PLUS_STR);
    }

    // Grouping matters even among equal signs, since subtraction is not associative: 10 - (5 - 2)
    // is 7, but 10 - 5 - 2 is 3.
    vireo_wstring PSSql92Generator::GenerateBinaryMinus(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_BINARY_MINUS_SIGN, PS_MINUS_STR);
    }

    vireo_wstring PSSql92Generator::GenerateMultiplication(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_MULTIPLICATION_SIGN, PS_MULTIPLY_STR);
    }

    // As with subtraction, only the parentheses tell two trees apart: ((8 / 4) / 2) is 1, while (8
    // / (4 / 2)) is 4.
    vireo_wstring PSSql92Generator::GenerateDivision(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_DIVISION_SIGN, PS_DIVIDE_STR);
    }

    // The operand is printed before the sign is written, because SignOverOperand has to look at
    // its first character. A minus below a minus therefore arrives as a finished text that starts
    // with a sign and is put in parentheses.
    vireo_wstring PSSql92Generator::GenerateUnaryMinus(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_UNARY_MINUS_SIGN));
        return SignOverOperand(PS_MINUS_STR, GetChildText(in_node->GetChild(0)));
    }

    vireo_wstring PSSql92Generator::GenerateUnaryPlus(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_UNARY_PLUS_SIGN));
        return SignOverOperand(PS_PLUS_STR, GetChildText(in_node->GetChild(0)));
    }

    // Conditional expressions -------------------------------------------------

    void PSSql92Generator::AppendWhenClauses(PSParseNode* in_list, PSNonTerminalType in_listKind,
                                             PSNonTerminalType in_clauseKind, vireo_wstring& io_text)
    {
        // Both CASE forms use this method and differ only in the node kinds they pass in. At least
        // one clause is required, since a CASE without WHEN is not valid SQL. The clauses keep
        // their order, which counts because CASE takes the first one that matches.
        PS_GEN_REQUIRE(IsOfKind(in_list, in_listKind) && (0 < in_list->GetChildCount()));
        for (vireo_uint32 i = 0; i < in_list->GetChildCount(); ++i)
        {
            PSParseNode* clause = in_list->GetChild(i);
            PS_GEN_REQUIRE(IsOfKind(clause, in_clauseKind));
            AddWordWithSpace(io_text, PS_WHEN_STR);
            AddWordWithSpace(io_text, GetChildText(clause->GetChild(0)));
            AddWordWithSpace(io_text, PS_THEN_STR);
            // The trailing space lets another WHEN, an ELSE or the END follow directly.
            AddWordWithSpace(io_text, GetChildText(clause->GetChild(1)));
        }
    }

    // For an absent ELSE, a null node, nothing is written and the CASE yields NULL when no WHEN
    // matches. A null pointer is an error and not another way to say that the clause is absent.
    void PSSql92Generator::AppendElseClause(PSParseNode* in_else, vireo_wstring& io_text)
    {
        PS_GEN_REQUIRE(nullptr != in_else);
        if (IsNullNode(in_else))
        {
            return;
        }
        PS_GEN_REQUIRE(IsOfKind(in_else, PS_NT_ELSE_CLAUSE));
        AddWordWithSpace(io_text, PS_ELSE_STR);
        AddWordWithSpace(io_text, GetChildText(in_else->GetChild(0)));
    }

    // Prints, for example, CASE "a" WHEN 1 THEN 'x' ELSE 'y' END. The operand is written once,
    // after CASE, and the WHEN parts hold the values it is compared with.
    vireo_wstring PSSql92Generator::GenerateSimpleCase(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SIMPLE_CASE));
        vireo_wstring text;
        AddWordWithSpace(text, PS_CASE_STR);
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AppendWhenClauses(in_node->GetChild(1), PS_NT_SIMPLE_WHEN_CLAUSE_LIST,
                          PS_NT_SIMPLE_WHEN_CLAUSE, text);
        AppendElseClause(in_node->GetChild(2), text);
        AddWord(text, PS_END_STR);
        return text;
    }

    // There is no operand, so the WHEN list is child 0 and the ELSE is child 1, one position
    // earlier than in the simple form. The WHEN parts are full conditions.
    vireo_wstring PSSql92Generator::GenerateSearchedCase(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SEARCHED_CASE));
        vireo_wstring text;
        AddWordWithSpace(text, PS_CASE_STR);
        AppendWhenClauses(in_node->GetChild(0)->GetAsNonTerminalParseNode(),
                          PS_NT_SEARCHED_WHEN_CLAUSE_LIST, PS_NT_SEARCHED_WHEN_CLAUSE, text);
        AppendElseClause(in_node->GetChild(1), text);
        AddWord(text, PS_END_STR);
        return text;
    }

    // Rewrites IF, which standard SQL does not have as an expression, as a searched CASE: IF(c, x,
    // y) becomes CASE WHEN c THEN x ELSE y END. Child 2 is printed without a null test, so the
    // ELSE part has to be present.
    vireo_wstring PSSql92Generator::GenerateIf(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_IF));
        vireo_wstring text;
        AddWordWithSpace(text, PS_CASE_STR);
        AddWordWithSpace(text, PS_WHEN_STR);
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AddWordWithSpace(text, PS_THEN_STR);
        AddWordWithSpace(text, GetChildText(in_node->GetChild(1)));
        AddWordWithSpace(text, PS_ELSE_STR);
        AddWordWithSpace(text, GetChildText(in_node->GetChild(2)));
        AddWord(text, PS_END_STR);
        return text;
    }

    // Writes both children as ordinary arguments, as in NULLIF("a", 0). Neither is optional, since
    // both are printed without a null test.
    vireo_wstring PSSql92Generator::GenerateNullIf(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_NULLIF));
        vireo_wstring text(PS_NULLIF_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWordWithComma(text, GetChildText(in_node->GetChild(0)));
        AddWord(text, GetChildText(in_node->GetChild(1)));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateCoalesce(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_COALESCE));
        PSNonTerminalParseNode* list = in_node->GetChild(0)->GetAsNonTerminalParseNode();
        // The arguments sit one level down in a list node. Its exact kind is tested here, because
        // ProcessList would accept the other list kinds as well.
        PS_GEN_REQUIRE(IsOfKind(list, PS_NT_COALESCE_LIST));
        vireo_wstring text(PS_COALESCE_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, ProcessList(list));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Set functions -------------------------------------------------------------

    vireo_wstring PSSql92Generator::ProcessSetFunction(PSNonTerminalParseNode* in_node)
    {
        // Serves all the set functions defined below. The node's own text is the function name,
        // child 0 the quantifier and child 1 the argument: SUM(DISTINCT "a"), or SUM("a") when the
        // quantifier is a null node.
        PS_GEN_REQUIRE(nullptr != in_node);
        vireo_wstring text(in_node->ToString());
        AddWord(text, PS_LPAREN_STR);
        PSParseNode* quantifier = in_node->GetChild(0);
        if (!IsNullNode(quantifier))
        {
            // COUNT(*) keeps its star here, hence "COUNT(* )".
            AddWordWithSpace(text, quantifier->ToString());
        }
        // COUNT(*) has no argument child, its star being the quantifier. Without this test child 1
        // would be asked for where none exists.
        if (1 < in_node->GetChildCount())
        {
            AddWord(text, GetChildText(in_node->GetChild(1)));
        }
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

// Defines one printer per set function. The kind is tested here because ProcessSetFunction prints
// whatever name the node carries and could not notice that it was given the wrong function.
#define PS_GEN_SET_FUNCTION(in_operation, in_kind)                                               \
    vireo_wstring PSSql92Generator::in_operation(PSNonTerminalParseNode* in_node)                \
    {                                                                                            \
        PS_GEN_REQUIRE(IsOfKind(in_node, in_kind));                                              \
        return ProcessSetFunction(in_node);                                                      \
    }

    PS_GEN_SET_FUNCTION(GenerateAvg, PS_NT_AVG)
    PS_GEN_SET_FUNCTION(GenerateCount, PS_NT_COUNT)
    PS_GEN_SET_FUNCTION(GenerateMax, PS_NT_MAX)
    PS_GEN_SET_FUNCTION(GenerateMin, PS_NT_MIN)
    PS_GEN_SET_FUNCTION(GenerateStdDev, PS_NT_STDDEV)
    PS_GEN_SET_FUNCTION(GenerateStdDevPop, PS_NT_STDDEV_POP)
    PS_GEN_SET_FUNCTION(GenerateSum, PS_NT_SUM)
    PS_GEN_SET_FUNCTION(GenerateVariance, PS_NT_VAR)
    PS_GEN_SET_FUNCTION(GenerateVariancePop, PS_NT_VAR_POP)

#undef PS_GEN_SET_FUNCTION

    // Functions and procedure calls -----------------------------------------------

    vireo_wstring PSSql92Generator::GenerateScalarFn(PSNonTerminalParseNode* in_node)
    {
        // The call node holds a function node, and that holds the name and the arguments. The name
        // is written as it stands, without the quotes an identifier would get.
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_SCALAR_OR_AGGR_FN));
        PSParseNode* function = in_node->GetChild(0);
        vireo_wstring text(function->GetChild(0)->ToString());
        AppendFunctionArguments(function, text);
        return text;
    }

    // Writes the arguments with their parentheses, or just () when an ordinary function has a null
    // node for parameters. A custom aggregate has a quantifier at child 1, which moves its
    // parameters to child 2, so the kind has to be known before either child is read.
    void PSSql92Generator::AppendFunctionArguments(PSParseNode* in_function, vireo_wstring& io_text)
    {
        AddWord(io_text, PS_LPAREN_STR);
        if (PS_NT_CUSTOM_AGGR == in_function->GetNonTerminalType())
        {
            PSParseNode* quantifier = in_function->GetChild(1);
            if (!IsNullNode(quantifier))
            {
                AddWordWithSpace(io_text, quantifier->ToString());
            }
            AddWord(io_text, GenerateParameterList(in_function->GetChild(2)->GetAsNonTerminalParseNode()));
        }
        else
        {
            PSParseNode* parameters = in_function->GetChild(1);
            if (!IsNullNode(parameters))
            {
                AddWord(io_text, GenerateParameterList(parameters->GetAsNonTerminalParseNode()));
            }
        }
        AddWord(io_text, PS_RPAREN_STR);
    }

    // Common entry test of CAST, CONVERT and EXTRACT. It confirms the function name, finds the
    // parameter list and checks its length. A wrong name is an invalid argument, as the method
    // does not fit the node; a wrong list is an invalid parse tree. The returned node remains part
    // of the tree.
    PSNonTerminalParseNode* PSSql92Generator::GetSpecialFunctionArguments(
        PSNonTerminalParseNode* in_node, const vireo_wstring& in_name, vireo_uint32 in_minCount,
        bool in_exact)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        PSParseNode* function = in_node->GetChild(0);
        PS_GEN_REQUIRE(in_name == function->GetChild(0)->ToString());
        PSParseNode* arguments = function->GetChild(1);
        PS_GEN_REQUIRE_TREE(IsNonTerminalOfKind(arguments, PS_NT_PARAMETER_LIST));
        const vireo_uint32 count = arguments->GetChildCount();
        // EXTRACT asks for exactly 2 arguments. CAST and CONVERT ask for 2 or more, because type
        // parameters may follow the type.
        PS_GEN_REQUIRE_TREE(in_exact ? (in_minCount == count) : (in_minCount <= count));
        return arguments->GetAsNonTerminalParseNode();
    }

    // Appends the arguments from in_first up to, but not including, in_end. The opening
    // parenthesis is written only with the first real value, so null nodes leave no stray commas
    // and a range without values adds nothing. For DECIMAL with 10 and 2 at positions 2 and 3, the
    // range 2 to 4 gives (10, 2).
    void PSSql92Generator::AppendTypeParameters(PSNonTerminalParseNode* in_arguments,
                                                vireo_uint32 in_first, vireo_uint32 in_end,
                                                vireo_wstring& io_text)
    {
        bool written = false;
        // The loop does not run when both bounds are equal, as for CAST("a" AS DATE), which has 2
        // arguments and the range 2 to 2.
        for (vireo_uint32 i = in_first; i < in_end; ++i)
        {
            PSParseNode* parameter = in_arguments->GetChild(i);
            if (IsNullNode(parameter))
            {
                continue;
            }
            if (written)
            {
                AddWordWithSpace(io_text, PS_COMMA_STR);
            }
            else
            {
                AddWord(io_text, PS_LPAREN_STR);
                written = true;
            }
            AddWord(io_text, parameter->ToString());
        }
        if (written)
        {
            AddWord(io_text, PS_RPAREN_STR);
        }
    }

    // Prints, for example, EXTRACT (YEAR FROM "a"). The tree holds the two arguments in a plain
    // parameter list, so the word FROM has to be put back between them.
    vireo_wstring PSSql92Generator::GenerateExtractScalarFn(PSNonTerminalParseNode* in_node)
    {
        PSNonTerminalParseNode* arguments =
            GetSpecialFunctionArguments(in_node, PS_SF_EXTRACT_STR, 2, true);
        vireo_wstring text;
        AddWordWithSpace(text, PS_SF_EXTRACT_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWordWithSpace(text, GetChildText(arguments->GetChild(0)));
        AddWordWithSpace(text, PS_FROM_STR);
        AddWord(text, GetChildText(arguments->GetChild(1)));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // The arguments are the value, the type, any type parameters and an optional format at the
    // end. The result looks like CAST("a" AS CHAR(10) FORMAT 'X').
    vireo_wstring PSSql92Generator::GenerateCastScalarFn(PSNonTerminalParseNode* in_node)
    {
        PSNonTerminalParseNode* arguments =
            GetSpecialFunctionArguments(in_node, PS_SF_CAST_STR, 2, false);
        vireo_wstring text(PS_SF_CAST_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWordWithSpace(text, GetChildText(arguments->GetChild(0)));
        AddWordWithSpace(text, PS_AS_STR);
        AddWord(text, GetDataTypeForCast(*arguments->GetChild(1)));
        const vireo_uint32 count = arguments->GetChildCount();
        PSParseNode* last = arguments->GetChild(count - 1);
        // The format is recognised by its literal kind and kept out of the type parameters by
        // ending their range one earlier. With value, type, length and format, count is 4 and the
        // range 2 to 3 holds the length alone. A format in the place of the type cannot get this
        // far, because GetDataTypeForCast has already thrown.
        const bool hasFormat = (PS_DT_LITERAL == last->GetDataType()) &&
                               (PS_LITERAL_FORMAT == last->GetLiteralType());
        AppendTypeParameters(arguments, 2, hasFormat ? count - 1 : count, text);
        if (hasFormat)
        {
            AddWord(text, PS_SPACE_STR);
            AddWordWithSpace(text, PS_SF_CAST_FORMAT_STR);
            AddWord(text, GetChildText(last));
        }
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Differs from CAST in the comma before the type and in having no format: whatever follows the
    // type is written as a type parameter, as in CONVERT("a", SQL_DECIMAL(10, 2)).
    vireo_wstring PSSql92Generator::GenerateConvertScalarFn(PSNonTerminalParseNode* in_node)
    {
        PSNonTerminalParseNode* arguments =
            GetSpecialFunctionArguments(in_node, PS_SF_CONVERT_STR, 2, false);
        vireo_wstring text(PS_SF_CONVERT_STR);
        AddWord(text, PS_LPAREN_STR);
        AddWordWithComma(text, GetChildText(arguments->GetChild(0)));
        AddWord(text, GetDataTypeForConvert(*arguments->GetChild(1)));
        AppendTypeParameters(arguments, 2, arguments->GetChildCount(), text);
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // A type written without quotes has to stay bare, or it would read as a name. One that was
    // quoted gets its quotes back, with inner quotes doubled, so its text cannot run on as SQL.
    // Nodes other than identifiers and interval types are an invalid parse tree.
    vireo_wstring PSSql92Generator::GetDataTypeForCast(const PSParseNode& in_typeNode)
    {
        switch (in_typeNode.GetDataType())
        {
            case PS_DT_IDENTIFIER:
                return in_typeNode.IsQuoted() ? EscapeAndQuoteIdentifier(in_typeNode.ToString())
                                              : in_typeNode.ToString();
            case PS_DT_INTERVAL_DATATYPE:
                return in_typeNode.ToString();
            default:
                SE_THROW_INVALID_PT(GENERATOR_FILE);
        }
    }

    // CONVERT spells its types exactly as CAST does, so a change in GetDataTypeForCast reaches
    // both functions.
    vireo_wstring PSSql92Generator::GetDataTypeForConvert(const PSParseNode& in_typeNode)
    {
        return PSSql92Generator::GetDataTypeForCast(in_typeNode);
    }

    // Gives the bare comma list. AppendFunctionArguments writes the parentheses, since a custom
    // aggregate's quantifier has to fit inside them as well.
    vireo_wstring PSSql92Generator::GenerateParameterList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        return ProcessList(in_node);
    }

    // Unlike GenerateParameterList this adds the parentheses itself, so an empty list still prints
    // as ().
    vireo_wstring PSSql92Generator::GenerateProcedureParamList(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        vireo_wstring text(PS_LPAREN_STR);
        AddWord(text, ProcessList(in_node));
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Prints the ODBC call escape, as in {CALL "p" (1, 2) }, with the braces as part of the text.
    // Child 0 only says whether a return value is wanted; a fixed text is written for it, not the
    // child's own. Child 1 holds the procedure name and the parameters.
    vireo_wstring PSSql92Generator::GenerateProcedureCall(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_PROCEDURE_CALL));
        vireo_wstring text(PS_LBRACE_STR);
        if (!IsNullNode(in_node->GetChild(0)))
        {
            AddWordWithSpace(text, PS_RETURNVAL_STR);
        }
        AddWordWithSpace(text, PS_PROCEDURECALL_STR);
        PSParseNode* procedure = in_node->GetChild(1);
        AddWordWithSpace(text, GenerateProcedureName(procedure->GetChild(0)->GetAsNonTerminalParseNode()));
        PSParseNode* parameters = procedure->GetChild(1);
        // Without a parameter list no parentheses are written at all, and the closing brace
        // follows the space after the name.
        if (!IsNullNode(parameters))
        {
            AddWordWithSpace(text, GenerateProcedureParamList(parameters->GetAsNonTerminalParseNode()));
        }
        AddWord(text, PS_RBRACE_STR);
        return text;
    }

    // Names and literals ------------------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateIdentifier(PSIdentifierParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        // The quotes are added whether or not the statement had them, so a reader of the SQL takes
        // the spelling and letter case held by the node literally.
        return EscapeAndQuoteIdentifier(in_node->ToString());
    }

    // The number is copied as text, so no digit is lost in a conversion. The kind test keeps a
    // string from going out without its quotes.
    vireo_wstring PSSql92Generator::GenerateArithmeticLiteral(PSLiteralParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        const PSLiteralType kind = in_node->GetLiteralType();
        PS_GEN_REQUIRE((PS_LITERAL_APPROXNUM == kind) || (PS_LITERAL_DECIMAL == kind) ||
                       (PS_LITERAL_USINT == kind));
        return in_node->ToString();
    }

    vireo_wstring PSSql92Generator::GenerateDataTypeLiteral(PSLiteralParseNode* in_node)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && (PS_LITERAL_DATATYPE == in_node->GetLiteralType()));
        return in_node->ToString();
    }

    // The constant is written instead of the node's text, so the statement's own spelling of the
    // word does not carry over.
    vireo_wstring PSSql92Generator::GenerateNullLiteral(PSLiteralParseNode* in_node)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && (PS_LITERAL_NULL == in_node->GetLiteralType()));
        return PS_NULL_STR;
    }

    // The node's text has its outer quotes but only single inner ones, so it is not valid SQL as
    // it stands. RequoteString doubles them again and raises an invalid argument if the outer
    // quotes are missing.
    vireo_wstring PSSql92Generator::GenerateCharacterLiteral(PSLiteralParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        const PSLiteralType kind = in_node->GetLiteralType();
        PS_GEN_REQUIRE((PS_LITERAL_CHARSTR == kind) || (PS_LITERAL_FORMAT == kind));
        return RequoteString(in_node->ToString());
    }

    // The string leaf is read with ToString and not visited, because the visitor refuses date,
    // time and timestamp leaves. in_keyword has to bring its own trailing space: "TIME " gives
    // TIME '10:30:00'.
    vireo_wstring PSSql92Generator::ProcessDateTimeLiteral(PSNonTerminalParseNode* in_node,
                                                           PSNonTerminalType in_kind,
                                                           const wchar_t* in_keyword)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, in_kind));
        vireo_wstring text(in_keyword);
        AddWord(text, RequoteString(in_node->GetChild(0)->ToString()));
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateDateLiteral(PSNonTerminalParseNode* in_node)
    {
        return ProcessDateTimeLiteral(in_node, PS_NT_DATE_LITERAL, L"DATE ");
    }

    vireo_wstring PSSql92Generator::GenerateTimeLiteral(PSNonTerminalParseNode* in_node)
    {
        return ProcessDateTimeLiteral(in_node, PS_NT_TIME_LITERAL, L"TIME ");
    }

    vireo_wstring PSSql92Generator::GenerateTimestampLiteral(PSNonTerminalParseNode* in_node)
    {
        return ProcessDateTimeLiteral(in_node, PS_NT_TIMESTAMP_LITERAL, L"TIMESTAMP ");
    }

    // Writes the value in quotes and then the fields with their precisions, as in INTERVAL '5 10'
    // DAY(3) TO HOUR. The row of s_intervalFields decides which fields and precisions appear, so
    // there is no branch per interval kind.
    vireo_wstring PSSql92Generator::GenerateIntervalLiteral(PSIntervalLiteralParseNode* in_node)
    {
        PS_GEN_REQUIRE(nullptr != in_node);
        // The subtraction turns the kind into a table row. Kinds below the first interval kind
        // give a negative index, which is why the type is signed and both ends are tested before
        // the table is read.
        const vireo_int32 index = in_node->GetLiteralType() - FIRST_INTERVAL_KIND;
        if ((index < 0) || (index >= INTERVAL_KIND_COUNT))
        {
            SE_THROW_INVALID_OPR("GenerateIntervalLiteral", GENERATOR_FILE);
        }
        const IntervalFields& fields = s_intervalFields[index];
        // Both precisions are read for every interval kind. The leading one is always written, the
        // fractional one only where the row marks a SECOND field.
        const vireo_wstring leading = NumberText(in_node->GetLeadingFieldPrecision());
        const vireo_wstring fractional = NumberText(in_node->GetFractionalSecondsPrecision());

        vireo_wstring text(L"INTERVAL ");
        // QuoteString and not RequoteString: this node's text is taken as content without outer
        // quotes, so the quotes are added and not replaced.
        AddWordWithSpace(text, QuoteString(in_node->ToString()));
        AddWord(text, *fields.m_leading);
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, leading);
        // SECOND as the leading field takes both precisions in one pair, as in SECOND(2, 6). Other
        // leading fields take only their own.
        if (fields.m_leadingIsSeconds)
        {
            AddWordWithSpace(text, PS_COMMA_STR);
            AddWord(text, fractional);
        }
        AddWord(text, PS_RPAREN_STR);
        if (nullptr != fields.m_trailing)
        {
            AddWord(text, PS_SPACE_STR);
            AddWordWithSpace(text, PS_TO_STR);
            AddWord(text, *fields.m_trailing);
            // A trailing field has a precision only if it is SECOND: DAY(3) TO HOUR, but DAY(3) TO
            // SECOND(6).
            if (fields.m_trailingIsSeconds)
            {
                AddWord(text, PS_LPAREN_STR);
                AddWord(text, fractional);
                AddWord(text, PS_RPAREN_STR);
            }
        }
        return text;
    }

    // Table and procedure names share this layout: child 0 groups catalog and schema and may be a
    // null node, child 1 is the name. Results range from "t" to "c"."s"."t". The parts are quoted
    // one by one, so a period inside a name is not taken for a separator.
    vireo_wstring PSSql92Generator::ProcessQualifiedName(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_TABLE_NAME) || IsOfKind(in_node, PS_NT_PROCEDURE_NAME));
        vireo_wstring text;
        PSParseNode* schemaPart = in_node->GetChild(0);
        if (!IsNullNode(schemaPart))
        {
            PSParseNode* catalog = schemaPart->GetChild(0);
            if (!IsNullNode(catalog))
            {
                PS_GEN_REQUIRE(IsIdentifier(catalog));
                AddWordWithPeriod(text, GenerateIdentifier(AsIdentifier(catalog)));
            }
            PSParseNode* schema = schemaPart->GetChild(1);
            if (!IsNullNode(schema))
            {
                PS_GEN_REQUIRE(IsIdentifier(schema));
                AddWordWithPeriod(text, GenerateIdentifier(AsIdentifier(schema)));
            }
            else if (0 < text.GetLength())
            {
                // A catalog without a schema needs the empty place marked, which gives "c".."t".
                // With a single period the catalog would be read as the schema.
                AddWord(text, PS_PERIOD_STR);
            }
        }
        PSParseNode* name = in_node->GetChild(1);
        // The last part is mandatory: a null node is not an identifier and fails this test.
        PS_GEN_REQUIRE(IsIdentifier(name));
        AddWord(text, GenerateIdentifier(AsIdentifier(name)));
        return text;
    }

    // The exact kind is tested here because ProcessQualifiedName also accepts procedure names.
    vireo_wstring PSSql92Generator::GenerateTableName(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_TABLE_NAME));
        return ProcessQualifiedName(in_node);
    }

    vireo_wstring PSSql92Generator::GenerateProcedureName(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_PROCEDURE_NAME));
        return ProcessQualifiedName(in_node);
    }

    vireo_wstring PSSql92Generator::GenerateColumnReference(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_COLUMN_REFERENCE));
        vireo_wstring text;
        // Catalog, schema and table: once a part is written, a missing later
        // part still writes its period ("c".."t"."x").
        for (vireo_uint32 i = 0; i < 3; ++i)
        {
            PSParseNode* part = in_node->GetChild(i);
            if (!IsNullNode(part))
            {
                PS_GEN_REQUIRE(IsIdentifier(part));
                AddWordWithPeriod(text, GenerateIdentifier(AsIdentifier(part)));
            }
            else if (0 < text.GetLength())
            {
                AddWord(text, PS_PERIOD_STR);
            }
        }
        PSParseNode* column = in_node->GetChild(3);
        // The last position may hold the star flag instead of a name, as in "t".*. The star is
        // written without quotes, since "*" would be a column of that name. Other flags are
        // refused.
        if (PS_DT_FLAG == column->GetDataType())
        {
            PS_GEN_REQUIRE(PS_FLAG_STAR == column->GetFlagValue());
            AddWord(text, PS_STAR_STR);
        }
        else
        {
            PS_GEN_REQUIRE(IsIdentifier(column));
            AddWord(text, GenerateIdentifier(AsIdentifier(column)));
        }
        return text;
    }

    // FROM and set operations ----------------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateTableRefList(PSNonTerminalParseNode* in_node)
    {
        // A comma list of tables is written as explicit cross joins, which mean the same product:
        // FROM "a", "b" prints as "a" CROSS JOIN "b". Joins within the list keep their grouping,
        // because they arrive in their own parentheses.
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_TABLE_REFERENCE_LIST));
        vireo_wstring text;
        for (PSNodeIterator it = in_node->GetChildren(); it.HasMore();)
        {
            // GetNext moves the iterator on, so HasMore afterwards tells whether this item was the
            // last. A cross join is written only between two items, and a single table prints
            // alone.
            const vireo_wstring item = GetChildText(it.GetNext());
            if (it.HasMore())
            {
                AddWordWithSpace(text, item);
                AddWordWithSpace(text, PS_CROSSJOIN_STR);
            }
            else
            {
                AddWord(text, item);
            }
        }
        return text;
    }

    // Child 0 is the source, child 1 the correlation name and child 2 its column list, as in
    // (SELECT ...) AS "x"("a", "b"). The column list is looked at only when there is a correlation
    // name, since it has nothing to attach to otherwise.
    vireo_wstring PSSql92Generator::GenerateTableReference(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_TABLE_REFERENCE));
        vireo_wstring text = GetChildText(in_node->GetChild(0));
        PSParseNode* correlation = in_node->GetChild(1);
        if (IsNullNode(correlation))
        {
            return text;
        }
        PS_GEN_REQUIRE(IsIdentifier(correlation));
        AddWord(text, PS_SPACE_STR);
        AddWordWithSpace(text, PS_AS_STR);
        AddWord(text, GenerateIdentifier(AsIdentifier(correlation)));
        PSParseNode* columns = in_node->GetChild(2);
        if (!IsNullNode(columns))
        {
            AddWord(text, PS_LPAREN_STR);
            AddWord(text, ProcessList(columns->GetAsNonTerminalParseNode()));
            AddWord(text, PS_RPAREN_STR);
        }
        return text;
    }

    // Gives the join without outer parentheses, so that the ODBC escape can use it too. The node's
    // own text supplies the join keywords, and the method need not know which join it prints. The
    // children are the left side, the right side and the condition.
    vireo_wstring PSSql92Generator::ProcessQualifiedJoin(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE((nullptr != in_node) && (3 == in_node->GetChildCount()));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AddWordWithSpace(text, in_node->ToString());
        const vireo_wstring right = GetChildText(in_node->GetChild(1));
        PSParseNode* condition = in_node->GetChild(2);
        // A join without a condition ends right after its right side. With one, the text ends in a
        // space, so a closing parenthesis comes out as in "b"."x" ).
        if (IsNullNode(condition))
        {
            AddWord(text, right);
            return text;
        }
        AddWordWithSpace(text, right);
        AddWordWithSpace(text, PS_ON_STR);
        AddWordWithSpace(text, GetChildText(condition));
        return text;
    }

// Defines the printers of the joins that may have a condition. The parentheses keep nested joins
// apart, as in ("a" LEFT OUTER JOIN ("b" INNER JOIN "c" ON ... ) ON ... ), where the order of the
// joins changes the result.
#define PS_GEN_QUALIFIED_JOIN(in_operation, in_kind)                                             \
    vireo_wstring PSSql92Generator::in_operation(PSNonTerminalParseNode* in_node)                \
    {                                                                                            \
        PS_GEN_REQUIRE(IsOfKind(in_node, in_kind));                                              \
        vireo_wstring text(PS_LPAREN_STR);                                                       \
        AddWord(text, ProcessQualifiedJoin(in_node));                                            \
        AddWord(text, PS_RPAREN_STR);                                                            \
        return text;                                                                             \
    }

    PS_GEN_QUALIFIED_JOIN(GenerateInnerJoin, PS_NT_INNER_JOIN)
    PS_GEN_QUALIFIED_JOIN(GenerateLeftOuterJoin, PS_NT_LEFT_OUTER_JOIN)
    PS_GEN_QUALIFIED_JOIN(GenerateRightOuterJoin, PS_NT_RIGHT_OUTER_JOIN)
    PS_GEN_QUALIFIED_JOIN(GenerateFullOuterJoin, PS_NT_FULL_OUTER_JOIN)

#undef PS_GEN_QUALIFIED_JOIN

    vireo_wstring PSSql92Generator::GenerateCrossJoin(PSNonTerminalParseNode* in_node)
    {
        // A cross join has just its two sides and no condition, so it prints like a binary
        // operator.
        return ProcessParenthesizedBinary(in_node, PS_NT_CROSS_JOIN, PS_CROSSJOIN_STR);
    }

    // The join inside the escape is handed to ProcessQualifiedJoin directly and not visited,
    // because the visitor would put parentheses between the escape's keyword and the join. Joins
    // nested deeper are visited and do get theirs.
    vireo_wstring PSSql92Generator::GenerateOuterJoinEscapeSequence(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_OUTER_JOIN_VT));
        vireo_wstring text(PS_LBRACE_STR);
        AddWordWithSpace(text, PS_OUTERJOINVT_STR);
        AddWord(text, ProcessQualifiedJoin(in_node->GetChild(0)->GetAsNonTerminalParseNode()));
        AddWord(text, PS_RBRACE_STR);
        return text;
    }

    // Every set operation is parenthesised: without them EXCEPT and INTERSECT
    // chains read back with another grouping or precedence.
    vireo_wstring PSSql92Generator::GenerateUnion(PSNonTerminalParseNode* in_node)
    {
        // The operands are printed through the visitor, so a SELECT operand stands in its own
        // parentheses with its row limit inside. The limit then stays with that operand and does
        // not spread to the union.
        return ProcessParenthesizedBinary(in_node, PS_NT_UNION, PS_UNION_STR);
    }

    vireo_wstring PSSql92Generator::GenerateUnionAll(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_UNION_ALL, PS_UNIONALL_STR);
    }

    vireo_wstring PSSql92Generator::GenerateExcept(PSNonTerminalParseNode* in_node)
    {
        // Take three queries that each return the single row 1. q1 EXCEPT (q2 EXCEPT q3) returns
        // 1, but (q1 EXCEPT q2) EXCEPT q3 returns nothing, so the tree's grouping has to survive
        // in the text.
        return ProcessParenthesizedBinary(in_node, PS_NT_EXCEPT, PS_EXCEPT_STR);
    }

    vireo_wstring PSSql92Generator::GenerateExceptAll(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_EXCEPT_ALL, PS_EXCEPTALL_STR);
    }

    vireo_wstring PSSql92Generator::GenerateIntersect(PSNonTerminalParseNode* in_node)
    {
        // INTERSECT binds tighter than UNION in SQL. A UNION below it would lose its second
        // operand to the INTERSECT if it were printed without its own parentheses.
        return ProcessParenthesizedBinary(in_node, PS_NT_INTERSECT, PS_INTERSECT_STR);
    }

    vireo_wstring PSSql92Generator::GenerateIntersectAll(PSNonTerminalParseNode* in_node)
    {
        return ProcessParenthesizedBinary(in_node, PS_NT_INTERSECT_ALL, PS_INTERSECTALL_STR);
    }

    // Predicates --------------------------------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateQuantifiedComparisonPredicate(PSNonTerminalParseNode* in_node)
    {
        // The comparison is a node of its own at child 0, holding both operands and, as its text,
        // the operator. The quantifier at child 1 is written between operator and right side, as
        // in "a" > ALL (SELECT ...), so the comparison cannot simply be visited.
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_QUANTIFIED_COMPARISON_PREDICATE));
        PSParseNode* comparison = in_node->GetChild(0);
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(comparison->GetChild(0)));
        AddWordWithSpace(text, comparison->ToString());
        AddWordWithSpace(text, GetChildText(in_node->GetChild(1)));
        AddWord(text, GetChildText(comparison->GetChild(1)));
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateNullPredicate(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_NULL));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AddWordWithSpace(text, PS_IS_STR);
        // PS_FLAG_IS is the positive test, "a" IS NULL. With any other flag value the predicate
        // prints as IS NOT NULL.
        AddWord(text, (PS_FLAG_IS == in_node->GetChild(1)->GetFlagValue()) ? PS_NULL_STR
                                                                           : PS_NOTNULL_STR);
        return text;
    }

    // The children are the value, the NOT flag, the pattern and the escape, as in "a" NOT LIKE
    // 'x!%' ESCAPE '!'. The escape may be a null node, and the text then ends with the pattern and
    // has no trailing space.
    vireo_wstring PSSql92Generator::GenerateLikePredicate(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_LIKE));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        if (PS_FLAG_NOT == in_node->GetChild(1)->GetFlagValue())
        {
            AddWordWithSpace(text, PS_NOT_STR);
        }
        AddWordWithSpace(text, PS_LIKE_STR);
        const vireo_wstring pattern = GetChildText(in_node->GetChild(2));
        PSParseNode* escape = in_node->GetChild(3);
        if (IsNullNode(escape))
        {
            AddWord(text, pattern);
            return text;
        }
        AddWordWithSpace(text, pattern);
        AddWordWithSpace(text, PS_ESCAPE_STR);
        AddWord(text, GetChildText(escape));
        return text;
    }

    // No parentheses are written around the right side, because both a value list and a subquery
    // bring their own: "a" NOT IN (1, 2) or "a" IN (SELECT ...).
    vireo_wstring PSSql92Generator::GenerateInPredicate(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_IN));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        if (PS_FLAG_NOT == in_node->GetChild(1)->GetFlagValue())
        {
            AddWordWithSpace(text, PS_NOT_STR);
        }
        AddWordWithSpace(text, PS_IN_STR);
        AddWord(text, GetChildText(in_node->GetChild(2)));
        return text;
    }

    // The subquery's parentheses come from the visitor, so the text reads EXISTS (SELECT ...)
    // although none are added here.
    vireo_wstring PSSql92Generator::GenerateExistsPredicate(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_EXISTS));
        vireo_wstring text;
        AddWordWithSpace(text, PS_EXISTS_STR);
        AddWord(text, GetChildText(in_node->GetChild(0)));
        return text;
    }

    // The children are the value, the NOT flag and a range node whose two children are the bounds,
    // as in "a" NOT BETWEEN 1 AND 5.
    vireo_wstring PSSql92Generator::GenerateBetweenPredicate(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_BETWEEN));
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        if (PS_FLAG_NOT == in_node->GetChild(1)->GetFlagValue())
        {
            AddWordWithSpace(text, PS_NOT_STR);
        }
        AddWordWithSpace(text, PS_BETWEEN_STR);
        // The range's bounds are printed one by one: visiting the AND node
        // would put them in parentheses.
        PSParseNode* range = in_node->GetChild(2);
        if (PS_DT_PARENT != range->GetDataType())
        {
            PS_GEN_REQUIRE_TREE((PS_NT_AND == range->GetNonTerminalType()) ||
                                (2 == range->GetChildCount()));
        }
        AddWordWithSpace(text, GetChildText(range->GetChild(0)));
        AddWordWithSpace(text, PS_AND_STR);
        AddWord(text, GetChildText(range->GetChild(1)));
        return text;
    }

    // Table definitions -----------------------------------------------------------------

    vireo_wstring PSSql92Generator::GenerateCreateTable(PSNonTerminalParseNode* in_node)
    {
        // Children are the table name, the column definitions and the table constraints, where
        // only the constraints may be a null node. Columns and constraints share one pair of
        // parentheses, as in CREATE TABLE "t" ("a" INTEGER , PRIMARY KEY ("a") ).
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_CREATE_TABLE_STATEMENT));
        vireo_wstring text;
        AddWordWithSpace(text, PS_CREATETABLE_STR);
        AddWordWithSpace(text, GetChildText(in_node->GetChild(0)));
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, ProcessList(in_node->GetChild(1)->GetAsNonTerminalParseNode()));
        PSParseNode* constraints = in_node->GetChild(2);
        if (!IsNullNode(constraints))
        {
            // The two lists are joined separately, so the comma between the last column and the
            // first constraint has to be written here, and only if there are constraints.
            AddWordWithSpace(text, PS_COMMA_STR);
            AddWord(text, ProcessList(constraints->GetAsNonTerminalParseNode()));
        }
        AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Writes name, type and optional constraint, each with a space behind it, so a definition ends
    // in a space before the comma or parenthesis that follows. A missing name or type is raised as
    // an assertion with the text of the failed test.
    vireo_wstring PSSql92Generator::GenerateColumnDefinition(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_COLUMN_DEFINITION));
        PSParseNode* name = in_node->GetChild(0);
        PS_GEN_REQUIRE_PRESENT(name, "PS_IS_NOT_NULL_TYPE(child0)");
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(name));
        PSParseNode* type = in_node->GetChild(1);
        PS_GEN_REQUIRE_PRESENT(type, "PS_IS_NOT_NULL_TYPE(child1)");
        AddWordWithSpace(text, GetChildText(type));
        PSParseNode* constraint = in_node->GetChild(2);
        if (!IsNullNode(constraint))
        {
            AddWordWithSpace(text, GetChildText(constraint));
        }
        return text;
    }

    // Prints its only part as it comes, for example NOT NULL. An absent constraint is expected as
    // a null node in the column definition, not as a constraint node with an empty child.
    vireo_wstring PSSql92Generator::GenerateColumnConstraintDefinition(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_COLUMN_CONSTRAINT_DEFINITION));
        PSParseNode* nullability = in_node->GetChild(0);
        PS_GEN_REQUIRE_PRESENT(nullability, "PS_IS_NOT_NULL_TYPE(child0)");
        return GetChildText(nullability);
    }

    // Writes the constraint's kind and its columns, as in PRIMARY KEY ("a", "b"). The columns are
    // printed as a list, so their names are quoted by the visitor.
    vireo_wstring PSSql92Generator::GenerateTableConstraintDefinition(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_TABLE_CONSTRAINT_DEFINITION));
        PSParseNode* kind = in_node->GetChild(0);
        PS_GEN_REQUIRE_PRESENT(kind, "PS_IS_NOT_NULL_TYPE(child0)");
        vireo_wstring text;
        AddWordWithSpace(text, GetChildText(kind));
        PSParseNode* columns = in_node->GetChild(1);
        // A constraint without columns is refused as an assertion, since the parentheses below
        // would otherwise stand empty.
        PS_GEN_REQUIRE_PRESENT(columns, "PS_IS_NOT_NULL_TYPE(child1)");
        AddWord(text, PS_LPAREN_STR);
        AddWord(text, ProcessList(columns->GetAsNonTerminalParseNode()));
        AddWordWithSpace(text, PS_RPAREN_STR);
        return text;
    }

    vireo_wstring PSSql92Generator::GenerateDataType(PSNonTerminalParseNode* in_node)
    {
        PS_GEN_REQUIRE(IsOfKind(in_node, PS_NT_DATA_TYPE));
        PSParseNode* name = in_node->GetChild(0);
        PS_GEN_REQUIRE_PRESENT(name, "PS_IS_NOT_NULL_TYPE(child0)");
        vireo_wstring text = GetChildText(name);
        // The visitor quoted the name; a name quoted in the statement keeps
        // its quotes, or its text would stand in the statement as bare SQL.
        const vireo_int32 length = text.GetLength();
        // A name that was not quoted in the statement loses the quotes again, so that it reads as
        // a type: "VARCHAR" with length 9 gives the 7 characters from position 1. Both ends are
        // tested because the visitor does not quote every kind of node. Length 2 would be an empty
        // name, which keeps its quotes.
        if (!name->IsQuoted() && (2 < length) && StartsWith(text, L'"') && EndsWith(text, L'"'))
        {
            text = text.Substr(1, length - 2);
        }
        PSParseNode* attributes = in_node->GetChild(1);
        // Length, precision and scale come as a list, as in DECIMAL(10, 2). Without attributes the
        // type stands alone and no empty parentheses are written.
        if (!IsNullNode(attributes))
        {
            AddWord(text, PS_LPAREN_STR);
            AddWord(text, ProcessList(attributes->GetAsNonTerminalParseNode()));
            AddWord(text, PS_RPAREN_STR);
        }
        return text;
    }
}
}

#undef PS_GEN_REQUIRE
#undef PS_GEN_REQUIRE_TREE
#undef PS_GEN_REQUIRE_PRESENT
