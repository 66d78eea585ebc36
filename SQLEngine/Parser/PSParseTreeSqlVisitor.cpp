/*
 * Turns one parse tree node into SQL text on behalf of the generator. The generator calls
 * AcceptVisitor on a node, the node calls the Visit method for its class, and the text stays in
 * m_string until GetString copies it out. Non-terminals and some leaves go back to the generator,
 * which visits their children through this same object, so m_string is overwritten many times
 * while one parent is printed. A caller must therefore read GetString before it starts the next
 * visit.
 */
#include "SQLEngine/Parser/PSParseTreeSqlVisitor.h"

#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalDataTypeParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSScalarOrAggrFnParseNode.h"
#include "SQLEngine/Parser/PSSql92Generator.h"
#include "SQLEngine/Parser/PSSqlSyntax.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"

using Vireo::Support::vireo_wstring;

namespace
{
    const char* const VISITOR_FILE = "PSParseTreeSqlVisitor.cpp";
}

// Refuses a null node with an invalid-argument error before it is dereferenced. The do/while makes
// the macro a single statement, so a use followed by a semicolon also fits under an unbraced if.
#define PS_VISIT_REQUIRE(in_node)                                                                \
    do                                                                                           \
    {                                                                                            \
        if (nullptr == (in_node))                                                                \
        {                                                                                        \
            SE_THROW_INVALID_ARG(VISITOR_FILE);                                                  \
        }                                                                                        \
    } while (0)

namespace Vireo
{
namespace SQLEngine
{
    // Only the address is kept and nothing is called on the generator here. PSSql92Generator
    // relies on this, since its constructor passes *this while its own members are still being
    // initialised.
    PSParseTreeSqlVisitor::PSParseTreeSqlVisitor(PSSql92Generator& in_generator) :
        m_generator(&in_generator)
    {
    }

    PSParseTreeSqlVisitor::PSParseTreeSqlVisitor(PSSql92Generator* in_generator) :
        m_generator(in_generator)
    {
        // The pointer is stored first and tested here. On null the constructor throws, so no
        // visitor comes into being without a generator.
        PS_VISIT_REQUIRE(in_generator);
    }

    // The generator is not deleted here: it deletes its visitor in its own destructor, and
    // deleting back would destroy it twice.
    PSParseTreeSqlVisitor::~PSParseTreeSqlVisitor()
    {
    }

    vireo_wstring PSParseTreeSqlVisitor::GetString()
    {
        // Returned by value, so the text the caller holds stays intact when a later visit
        // overwrites m_string. Nothing is reset: a second call without a visit in between gives
        // the same text.
        return m_string;
    }

    void PSParseTreeSqlVisitor::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // Printing the children runs nested visits on this same object, and those write to
        // m_string. The finished text is therefore held in a local and swapped in only after the
        // last nested visit; appending to m_string directly would lose or mix the texts.
        vireo_wstring text = NonTerminalText(in_node);
        m_string.Swap(text);
    }

    void PSParseTreeSqlVisitor::VisitNullParseNode(PSNullParseNode*)
    {
        // A null node stands for an absent optional child and has no text. The generator tests its
        // optional children with IsNullNode and skips them, so arriving here is raised as an
        // invalid operation instead of printing nothing.
        SE_THROW_INVALID_OPR("VisitNullParseNode", VISITOR_FILE);
    }

    void PSParseTreeSqlVisitor::VisitFlagParseNode(PSFlagParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        m_string = in_node->ToString();
    }

    void PSParseTreeSqlVisitor::VisitIdentifierParseNode(PSIdentifierParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // The generator adds the quotes and doubles the inner ones, so an identifier visited as a
        // list item looks the same as one that a parent prints directly through
        // GenerateIdentifier.
        vireo_wstring text = m_generator->GenerateIdentifier(in_node);
        m_string.Swap(text);
    }

    void PSParseTreeSqlVisitor::VisitParameterParseNode(PSParameterParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // Parameters all print as the same marker. Nothing is read from the node, which is only
        // tested for null.
        m_string = PS_PARAMETER_STR;
    }

    void PSParseTreeSqlVisitor::VisitLiteralParseNode(PSLiteralParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        vireo_wstring text;
        // Numbers are copied as scanned, strings are quoted again, and type names and NULL have
        // printers of their own. The swap comes after the switch, so a refused literal leaves
        // m_string as it was.
        switch (in_node->GetLiteralType())
        {
            case PS_LITERAL_APPROXNUM:
            case PS_LITERAL_DECIMAL:
            case PS_LITERAL_USINT:
                text = m_generator->GenerateArithmeticLiteral(in_node);
                break;
            case PS_LITERAL_CHARSTR:
            // A CAST format is a quoted string as well, so it needs the same doubling of inner
            // quotes as a character string.
            case PS_LITERAL_FORMAT:
                text = m_generator->GenerateCharacterLiteral(in_node);
                break;
            case PS_LITERAL_DATATYPE:
                text = m_generator->GenerateDataTypeLiteral(in_node);
                break;
            case PS_LITERAL_NULL:
                text = m_generator->GenerateNullLiteral(in_node);
                break;
            default:
                // Binary, date, GUID, time, timestamp: their parents print them.
                SE_THROW_INVALID_ARG(VISITOR_FILE);
        }
        m_string.Swap(text);
    }

    void PSParseTreeSqlVisitor::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // The generator reads the node's kind and both precisions to write the field names after
        // the value, so the plain literal path above would not serve.
        vireo_wstring text = m_generator->GenerateIntervalLiteral(in_node);
        m_string.Swap(text);
    }

    void PSParseTreeSqlVisitor::VisitIntervalDataTypeParseNode(PSIntervalDataTypeParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // The text goes out unquoted, as GetDataTypeForCast does for the same kind of node; in
        // double quotes it would read as an identifier.
        m_string = in_node->ToString();
    }

    void PSParseTreeSqlVisitor::VisitScalarOrAggrFnParseNode(PSScalarOrAggrFnParseNode* in_node)
    {
        PS_VISIT_REQUIRE(in_node);
        // This leaf is the function name alone. The parentheses and parameters are written by
        // AppendFunctionArguments, which works from the parent node.
        m_string = in_node->ToString();
    }

    // Picks the printer for a function call. The call node holds a function node, whose first
    // child is the name leaf, hence the two GetChild(0) steps. CONVERT, CAST and EXTRACT need a
    // syntax of their own, such as FROM between the arguments of EXTRACT; other names fall through
    // to the ordinary form.
    vireo_wstring PSParseTreeSqlVisitor::FunctionCallText(PSNonTerminalParseNode* in_node)
    {
        // Exact comparison: a name spelt "Cast" is an ordinary function.
        const vireo_wstring& name = in_node->GetChild(0)->GetChild(0)->ToString();
        if (PS_SF_CONVERT_STR == name)
        {
            return m_generator->GenerateConvertScalarFn(in_node);
        }
        if (PS_SF_CAST_STR == name)
        {
            return m_generator->GenerateCastScalarFn(in_node);
        }
        if (PS_SF_EXTRACT_STR == name)
        {
            return m_generator->GenerateExtractScalarFn(in_node);
        }
        // This also covers custom aggregates, which AppendFunctionArguments tells apart by the
        // kind of the function node.
        return m_generator->GenerateScalarFn(in_node);
    }

    // Prints a query that stands inside another statement, in parentheses. in_orderBy is null when
    // the query has no ordering. in_query must be a SELECT statement node, because
    // AppendTrailingRowLimit reads its child 1 as the row limit.
    vireo_wstring PSParseTreeSqlVisitor::SubQueryText(PSNonTerminalParseNode* in_query,
                                                      PSNonTerminalParseNode* in_orderBy)
    {
        vireo_wstring text(PS_LPAREN_STR);
        PSSql92Generator::AddWord(text, m_generator->GenerateSelectStmt(in_query));
        if (nullptr != in_orderBy)
        {
            PSSql92Generator::AddWord(text, PS_SPACE_STR);
            PSSql92Generator::AddWord(text, m_generator->GenerateOrderByClause(in_orderBy));
        }
        // The limit goes after the ORDER BY and before the closing parenthesis, as in (SELECT "a"
        // FROM "t" ORDER BY "a" LIMIT 5); behind the parenthesis it would belong to the outer
        // query. Where the limit was already written as TOP, this call adds nothing.
        m_generator->AppendTrailingRowLimit(in_query, text);
        PSSql92Generator::AddWord(text, PS_RPAREN_STR);
        return text;
    }

    // Maps the node's kind to the generator method that prints it. A kind must have a case here to
    // be printable as a child; having a generator method is not enough, since GetChildText comes
    // through this switch. The default refuses the rest as an invalid argument.
    vireo_wstring PSParseTreeSqlVisitor::NonTerminalText(PSNonTerminalParseNode* in_node)
    {
        PSSql92Generator& generator = *m_generator;
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_AND: return generator.GenerateAnd(in_node);
            case PS_NT_AVG: return generator.GenerateAvg(in_node);
            case PS_NT_BETWEEN: return generator.GenerateBetweenPredicate(in_node);
            case PS_NT_BINARY_MINUS_SIGN: return generator.GenerateBinaryMinus(in_node);
            case PS_NT_BINARY_PLUS_SIGN: return generator.GenerateBinaryPlus(in_node);
            case PS_NT_COALESCE: return generator.GenerateCoalesce(in_node);
            case PS_NT_COLUMN_CONSTRAINT_DEFINITION:
                return generator.GenerateColumnConstraintDefinition(in_node);
            case PS_NT_COLUMN_DEFINITION: return generator.GenerateColumnDefinition(in_node);
            case PS_NT_COLUMN_REFERENCE: return generator.GenerateColumnReference(in_node);
            case PS_NT_CONCAT_SIGN: return generator.GenerateConcat(in_node);
            case PS_NT_COUNT: return generator.GenerateCount(in_node);
            case PS_NT_CROSS_JOIN: return generator.GenerateCrossJoin(in_node);
            case PS_NT_DATA_TYPE: return generator.GenerateDataType(in_node);
            case PS_NT_DATE_LITERAL: return generator.GenerateDateLiteral(in_node);
            case PS_NT_DERIVED_COLUMN: return generator.GenerateDerivedColumn(in_node);
            case PS_NT_DIVISION_SIGN: return generator.GenerateDivision(in_node);
            case PS_NT_EQUALS_OP: return generator.GenerateEqualsOp(in_node);
            case PS_NT_EXCEPT: return generator.GenerateExcept(in_node);
            case PS_NT_EXCEPT_ALL: return generator.GenerateExceptAll(in_node);
            case PS_NT_EXISTS: return generator.GenerateExistsPredicate(in_node);
            case PS_NT_FULL_OUTER_JOIN: return generator.GenerateFullOuterJoin(in_node);
            case PS_NT_GREATER_THAN_OP: return generator.GenerateGreaterThanOp(in_node);
            case PS_NT_GREATER_THAN_OR_EQUALS_OP:
                return generator.GenerateGreaterThanOrEqualsOp(in_node);
            case PS_NT_GROUPBY_EXPRESSION_LIST: return generator.GenerateGroupingColumnList(in_node);
            case PS_NT_IF: return generator.GenerateIf(in_node);
            case PS_NT_IN: return generator.GenerateInPredicate(in_node);
            case PS_NT_INNER_JOIN: return generator.GenerateInnerJoin(in_node);
            case PS_NT_INTERSECT: return generator.GenerateIntersect(in_node);
            case PS_NT_INTERSECT_ALL: return generator.GenerateIntersectAll(in_node);
            case PS_NT_LEFT_OUTER_JOIN: return generator.GenerateLeftOuterJoin(in_node);
            case PS_NT_LESS_THAN_OP: return generator.GenerateLessThanOp(in_node);
            case PS_NT_LESS_THAN_OR_EQUALS_OP: return generator.GenerateLessThanOrEqualsOp(in_node);
            case PS_NT_LIKE: return generator.GenerateLikePredicate(in_node);
            case PS_NT_MAX: return generator.GenerateMax(in_node);
            case PS_NT_MIN: return generator.GenerateMin(in_node);
            case PS_NT_MULTIPLICATION_SIGN: return generator.GenerateMultiplication(in_node);
            case PS_NT_NOT: return generator.GenerateNot(in_node);
            case PS_NT_NOT_EQUALS_OP: return generator.GenerateNotEqualsOp(in_node);
            case PS_NT_NULL: return generator.GenerateNullPredicate(in_node);
            case PS_NT_NULLIF: return generator.GenerateNullIf(in_node);
            case PS_NT_OR: return generator.GenerateOr(in_node);
            case PS_NT_OUTER_JOIN_VT: return generator.GenerateOuterJoinEscapeSequence(in_node);
            case PS_NT_PROCEDURE_CALL: return generator.GenerateProcedureCall(in_node);
            case PS_NT_QUANTIFIED_COMPARISON_PREDICATE:
                return generator.GenerateQuantifiedComparisonPredicate(in_node);
            case PS_NT_RIGHT_OUTER_JOIN: return generator.GenerateRightOuterJoin(in_node);
            case PS_NT_ROW_VALUE_LIST: return generator.GenerateRowValueConstructor(in_node);
            case PS_NT_SEARCHED_CASE: return generator.GenerateSearchedCase(in_node);
            case PS_NT_SET_QUANTIFIER: return generator.GenerateSetQuantifier(in_node);
            case PS_NT_SIMPLE_CASE: return generator.GenerateSimpleCase(in_node);
            case PS_NT_SORT_SPECIFICATION: return generator.GenerateSortSpecification(in_node);
            case PS_NT_SORT_SPECIFICATION_LIST:
                return generator.GenerateSortSpecificationList(in_node);
            case PS_NT_STDDEV: return generator.GenerateStdDev(in_node);
            case PS_NT_STDDEV_POP: return generator.GenerateStdDevPop(in_node);
            case PS_NT_SUM: return generator.GenerateSum(in_node);
            case PS_NT_TABLE_CONSTRAINT_DEFINITION:
                return generator.GenerateTableConstraintDefinition(in_node);
            case PS_NT_TABLE_NAME: return generator.GenerateTableName(in_node);
            case PS_NT_TABLE_REFERENCE: return generator.GenerateTableReference(in_node);
            case PS_NT_TIME_LITERAL: return generator.GenerateTimeLiteral(in_node);
            case PS_NT_TIMESTAMP_LITERAL: return generator.GenerateTimestampLiteral(in_node);
            case PS_NT_UNARY_MINUS_SIGN: return generator.GenerateUnaryMinus(in_node);
            case PS_NT_UNARY_PLUS_SIGN: return generator.GenerateUnaryPlus(in_node);
            case PS_NT_UNION: return generator.GenerateUnion(in_node);
            case PS_NT_UNION_ALL: return generator.GenerateUnionAll(in_node);
            case PS_NT_VALUE_LIST: return generator.GenerateValueList(in_node);
            case PS_NT_VAR: return generator.GenerateVariance(in_node);
            case PS_NT_VAR_POP: return generator.GenerateVariancePop(in_node);
            case PS_NT_COMMON_TABLE_EXPRESSION:
                return generator.GenerateCommonTableExpression(in_node);

            case PS_NT_SCALAR_OR_AGGR_FN:
                return FunctionCallText(in_node);
            // A SELECT that arrives here is the child of another node, such as an IN predicate or
            // a common table expression, so it prints as a parenthesised subquery. A whole
            // statement goes through GenerateSqlStatement, which writes no parentheses around it.
            case PS_NT_SELECT_STATEMENT:
                return SubQueryText(in_node, nullptr);
            case PS_NT_SORTED_SELECT_STATEMENT:
            {
                PSParseNode* query = in_node->GetChild(0);
                // SubQueryText reads fixed child positions of a SELECT. A union or another query
                // under the ordering is refused here instead of being read with the wrong layout.
                if (PS_NT_SELECT_STATEMENT != query->GetNonTerminalType())
                {
                    SE_THROW_INVALID_PT(VISITOR_FILE);
                }
                PSParseNode* orderBy = in_node->GetChild(1);
                // Tested before any text is produced, so a malformed tree is reported as an
                // invalid parse tree and not as the invalid argument that GenerateOrderByClause
                // would raise.
                if (PS_NT_ORDER_BY != orderBy->GetNonTerminalType())
                {
                    SE_THROW_INVALID_PT(VISITOR_FILE);
                }
                return SubQueryText(query->GetAsNonTerminalParseNode(),
                                    orderBy->GetAsNonTerminalParseNode());
            }
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
            {
                // The generator method leaves the parentheses out because it also prints the
                // top-level statement. Nested inside another query, the WITH query needs them like
                // any other subquery.
                vireo_wstring text(PS_LPAREN_STR);
                PSSql92Generator::AddWord(text, generator.GenerateQuerySpecificationWithWithClause(in_node));
                PSSql92Generator::AddWord(text, PS_RPAREN_STR);
                return text;
            }
            default:
                // Statements only the statement entry prints, clauses their
                // parents print, and kinds the generator does not print.
                SE_THROW_INVALID_ARG(VISITOR_FILE);
        }
    }
}
}

#undef PS_VISIT_REQUIRE
