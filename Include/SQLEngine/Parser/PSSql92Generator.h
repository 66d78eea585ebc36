#ifndef VIREO_SQLENGINE_PSSQL92GENERATOR_H
#define VIREO_SQLENGINE_PSSQL92GENERATOR_H

#include "SQLEngine/Parser/ISqlGenerator.h"
#include "SQLEngine/Parser/PSParseNodeTypes.h"

namespace Vireo
{
namespace SQLEngine
{
    class PSIdentifierParseNode;
    class PSIntervalLiteralParseNode;
    class PSLiteralParseNode;
    class PSNonTerminalParseNode;
    class PSParseTreeSqlVisitor;

    // Prints parse trees as SQL-92 text: one virtual operation per construct,
    // so that a dialect replaces only what it spells differently. An operation
    // gets a child's text by letting the child accept the generator's visitor,
    // which calls back the operation of the child's kind; the visitor keeps
    // only its latest text, so each child's text is copied right after its
    // visit.
    //
    // Errors (nothing is caught; no partial text is returned): a missing node
    // or one of a kind the operation does not print raises
    // SEInvalidArgumentException; the shapes the operations check as a tree
    // (sorted query, sort specification, WITH, EXTRACT/CAST/CONVERT
    // arguments, BETWEEN range) raise SEInvalidParseTreeException; statements
    // the generator does not print raise SESqlErrorException for
    // SE_ERR_OPT_FEAT_NOT_IMPL; the parse nodes' own errors pass through.
    //
    // One thread at a time; the generator never changes or keeps the tree.
    class PSSql92Generator : public ISqlGenerator
    {
    public:
        // in_reservedFlag is kept for dialects; in_useLimitSyntax prints every
        // row limit as LIMIT after the query instead of TOP after SELECT.
        PSSql92Generator(bool in_reservedFlag, bool in_useLimitSyntax);

        ~PSSql92Generator() override;

        // Without a root: SEInvalidArgumentException.
        Support::vireo_wstring GenerateSqlStatement() override;

        // A null root fails the assertion "in_root".
        void SetRootNode(PSRootParseNode* in_root) override;

        // A query specification prints without parentheses; a node that is
        // neither a non-terminal nor a flag raises from the node.
        Support::vireo_wstring GenerateSqlFragment(PSParseNode* in_node) override;

        // A whole statement: queries, set operations, WITH queries, CREATE
        // TABLE and procedure calls.
        virtual Support::vireo_wstring GenerateSqlStatement(PSParseNode* in_node);

        // Queries and clauses.
        virtual Support::vireo_wstring GenerateSelectStmt(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateQuerySpecificationWithWithClause(
            PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateCommonTableExpression(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSelectLimit(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSelectList(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateTableRefList(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateWhereClause(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateGroupByClause(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateHavingClause(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateOrderByClause(PSNonTerminalParseNode* in_node);

        // Comparisons and NOT.
        virtual Support::vireo_wstring GenerateEqualsOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateNotEqualsOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateGreaterThanOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateGreaterThanOrEqualsOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateLessThanOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateLessThanOrEqualsOp(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateNot(PSNonTerminalParseNode* in_node);

        // Predicates.
        virtual Support::vireo_wstring GenerateBetweenPredicate(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateExistsPredicate(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateInPredicate(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateLikePredicate(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateNullPredicate(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateQuantifiedComparisonPredicate(
            PSNonTerminalParseNode* in_node);

        virtual Support::vireo_wstring GenerateValueList(PSNonTerminalParseNode* in_node);

        virtual Support::vireo_wstring GenerateAnd(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateOr(PSNonTerminalParseNode* in_node);

        // Joins and set operations.
        virtual Support::vireo_wstring GenerateCrossJoin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateFullOuterJoin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateInnerJoin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateLeftOuterJoin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateRightOuterJoin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateOuterJoinEscapeSequence(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateExcept(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateExceptAll(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateIntersect(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateIntersectAll(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateUnion(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateUnionAll(PSNonTerminalParseNode* in_node);

        // Set functions.
        virtual Support::vireo_wstring GenerateAvg(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateCount(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateMax(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateMin(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateStdDev(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateStdDevPop(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSum(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateVariance(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateVariancePop(PSNonTerminalParseNode* in_node);

        virtual Support::vireo_wstring GenerateColumnReference(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateDerivedColumn(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateTableReference(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateTableName(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSortSpecificationList(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSortSpecification(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateGroupingColumnList(PSNonTerminalParseNode* in_node);

        // Functions.
        virtual Support::vireo_wstring GenerateScalarFn(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateCastScalarFn(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateConvertScalarFn(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateExtractScalarFn(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateParameterList(PSNonTerminalParseNode* in_node);

        virtual Support::vireo_wstring GenerateRowValueConstructor(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSetQuantifier(PSNonTerminalParseNode* in_node);

        // Procedure calls.
        virtual Support::vireo_wstring GenerateProcedureCall(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateProcedureName(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateProcedureParamList(PSNonTerminalParseNode* in_node);

        // Arithmetic and concatenation.
        virtual Support::vireo_wstring GenerateBinaryMinus(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateBinaryPlus(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateConcat(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateDivision(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateMultiplication(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateUnaryMinus(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateUnaryPlus(PSNonTerminalParseNode* in_node);

        // Table definitions. A required child that is a null node fails the
        // assertion "PS_IS_NOT_NULL_TYPE(child0)" or "...(child1)".
        virtual Support::vireo_wstring GenerateColumnDefinition(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateCreateTable(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateDataType(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateTableConstraintDefinition(
            PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateColumnConstraintDefinition(
            PSNonTerminalParseNode* in_node);

        // Names and literals.
        virtual Support::vireo_wstring GenerateIdentifier(PSIdentifierParseNode* in_node);
        virtual Support::vireo_wstring GenerateArithmeticLiteral(PSLiteralParseNode* in_node);
        virtual Support::vireo_wstring GenerateCharacterLiteral(PSLiteralParseNode* in_node);
        virtual Support::vireo_wstring GenerateCoalesce(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateDataTypeLiteral(PSLiteralParseNode* in_node);
        virtual Support::vireo_wstring GenerateDateLiteral(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateIf(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateIntervalLiteral(PSIntervalLiteralParseNode* in_node);
        virtual Support::vireo_wstring GenerateNullIf(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateNullLiteral(PSLiteralParseNode* in_node);
        virtual Support::vireo_wstring GenerateTimeLiteral(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateTimestampLiteral(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSearchedCase(PSNonTerminalParseNode* in_node);
        virtual Support::vireo_wstring GenerateSimpleCase(PSNonTerminalParseNode* in_node);

        // The type text of a CAST or CONVERT argument list's type child.
        virtual Support::vireo_wstring GetDataTypeForCast(const PSParseNode& in_typeNode);
        virtual Support::vireo_wstring GetDataTypeForConvert(const PSParseNode& in_typeNode);

        // Word joining: none trims or tests, so an empty word still gets its
        // space, comma or period.
        static void AddWord(Support::vireo_wstring& io_text, const Support::vireo_wstring& in_word);
        static void AddWordWithSpace(Support::vireo_wstring& io_text,
                                     const Support::vireo_wstring& in_word);
        static void AddWordWithComma(Support::vireo_wstring& io_text,
                                     const Support::vireo_wstring& in_word);
        static void AddWordWithPeriod(Support::vireo_wstring& io_text,
                                      const Support::vireo_wstring& in_word);

        // A query specification's row limit where it follows the query: " "
        // and the LIMIT text, when the query has a limit and either the LIMIT
        // syntax is on or the limit has two values; else nothing.
        void AppendTrailingRowLimit(PSNonTerminalParseNode* in_query, Support::vireo_wstring& io_text);

    protected:
        // The text of one child, read from the visitor right after its visit.
        Support::vireo_wstring GetChildText(PSParseNode* in_child);

        // Exactly two children: "child0 operator child1", no parentheses.
        Support::vireo_wstring ProcessBinary(PSParseNode* in_node,
                                             const Support::vireo_wstring& in_operator);

        // Exactly one child: "operator child0".
        Support::vireo_wstring ProcessUnary(PSParseNode* in_node,
                                            const Support::vireo_wstring& in_operator);

        // A list kind's children joined by ", "; the null string for none.
        // Children are not tested for placeholders.
        Support::vireo_wstring ProcessList(PSNonTerminalParseNode* in_node);

        // A table or procedure name with its catalog and schema.
        Support::vireo_wstring ProcessQualifiedName(PSNonTerminalParseNode* in_node);

        // "WORD(quantifier argument)" of a set function.
        Support::vireo_wstring ProcessSetFunction(PSNonTerminalParseNode* in_node);

        // "left JOIN-WORD right[ ON condition ]" of a node with three children.
        Support::vireo_wstring ProcessQualifiedJoin(PSNonTerminalParseNode* in_node);

        // "(arguments)" of a function node (PS_NT_FUNC or PS_NT_CUSTOM_AGGR).
        void AppendFunctionArguments(PSParseNode* in_function, Support::vireo_wstring& io_text);

        // The type parameters of children [in_first, in_end) of a CAST or
        // CONVERT argument list, null ones skipped, as "(a, b)" or nothing.
        void AppendTypeParameters(PSNonTerminalParseNode* in_arguments, vireo_uint32 in_first,
                                  vireo_uint32 in_end, Support::vireo_wstring& io_text);

        // The argument list of a CAST, CONVERT or EXTRACT call named
        // in_name, with at least in_minCount (exactly, with in_exact)
        // children.
        PSNonTerminalParseNode* GetSpecialFunctionArguments(PSNonTerminalParseNode* in_node,
                                                            const Support::vireo_wstring& in_name,
                                                            vireo_uint32 in_minCount,
                                                            bool in_exact);

    private:
        PSSql92Generator(const PSSql92Generator&) = delete;
        PSSql92Generator& operator=(const PSSql92Generator&) = delete;

        // A query with its ORDER BY (and the query's trailing limit).
        Support::vireo_wstring GenerateTopLevelSelect(PSNonTerminalParseNode* in_node);

        // A query specification, its ORDER BY clause and its trailing limit.
        Support::vireo_wstring GenerateSortedQuery(PSParseNode* in_query, PSParseNode* in_orderBy);

        // "(" ProcessBinary ")" of a node of kind in_kind.
        Support::vireo_wstring ProcessParenthesizedBinary(PSNonTerminalParseNode* in_node,
                                                          PSNonTerminalType in_kind,
                                                          const Support::vireo_wstring& in_operator);

        // The SEARCH and CYCLE parts of a common table expression.
        Support::vireo_wstring GenerateSearchClause(PSParseNode* in_clause);
        Support::vireo_wstring GenerateCycleClause(PSParseNode* in_clause);

        // "DATE ", "TIME " or "TIMESTAMP " and child 0's quoted value.
        Support::vireo_wstring ProcessDateTimeLiteral(PSNonTerminalParseNode* in_node,
                                                      PSNonTerminalType in_kind,
                                                      const wchar_t* in_keyword);

        // The "WHEN ... THEN ... " clauses of a CASE and its ELSE part.
        void AppendWhenClauses(PSParseNode* in_list, PSNonTerminalType in_listKind,
                               PSNonTerminalType in_clauseKind, Support::vireo_wstring& io_text);
        void AppendElseClause(PSParseNode* in_else, Support::vireo_wstring& io_text);

        PSRootParseNode* m_rootNode;
        PSParseTreeSqlVisitor* m_visitor;

    protected:
        // Kept for dialects; the SQL-92 text does not depend on it.
        bool m_reservedFlag;
        bool m_useLimitSyntax;
    };
}
}

#endif
