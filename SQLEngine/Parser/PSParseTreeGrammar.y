/* The SQL grammar of the engine. Its actions build the parse tree through
   the builder; the work of each action lives in out-of-line functions, so
   that this unit stays quick to compile. */

%define api.pure full
%locations
%define lr.type ielr
%define parse.trace
%parse-param {Vireo::SQLEngine::PSAbstractParseTreeBuilder* builder}
%lex-param {Vireo::SQLEngine::PSAbstractParseTreeBuilder* builder}

%code requires {
namespace Vireo
{
namespace SQLEngine
{
    class PSAbstractParseTreeBuilder;
    class PSParseNode;
}
}
}

%code provides {
// The scanner: the next token's code (0 at the end of the text), its value
// and its location.
int yylex(YYSTYPE* out_value, YYLTYPE* io_location, void* in_scanner,
          Vireo::SQLEngine::PSAbstractParseTreeBuilder* in_builder);

// Records the message key and the location's last_column with the builder.
void yyerror(const YYLTYPE* yyllocp, Vireo::SQLEngine::PSAbstractParseTreeBuilder* in_ptBuilder,
             const char* in_errMsgKey);

// The figures of the generated automaton, which tell that the grammar is the
// one meant: counts of symbols, rules and states, the final state, the last
// index of the packed table, the mark of a default action, and the symbol
// names in symbol order; token codes above the largest are invalid tokens.
struct PSAutomatonFigures
{
    int m_maxTokenCode;
    int m_tokens;
    int m_nonterminals;
    int m_rules;
    int m_states;
    int m_finalState;
    int m_lastTableIndex;
    int m_defaultActionMark;
    const char* const* m_symbolNames;
    int m_symbolNameCount;
};

PSAutomatonFigures PSGetAutomatonFigures();
}

%code {
#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"
#include "SQLEngine/Parser/PSGrammarActions.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "tools.h"

using namespace Vireo::SQLEngine;
typedef PSGrammarActions A;

// The scanner is called through the handle of the builder's lexer.
static int yylex(YYSTYPE* out_value, YYLTYPE* io_location,
                 Vireo::SQLEngine::PSAbstractParseTreeBuilder* in_builder)
{
    return yylex(out_value, io_location, in_builder->GetLexer().GetScanner(), in_builder);
}

// Grown stacks come from the lexer's allocator: an exception out of an
// action skips the parser's own clean-up, and the lexer reclaims them.
#define YYMALLOC(size) (builder->GetLexer().GetAllocator().Malloc(size))
#define YYFREE(block) (builder->GetLexer().GetAllocator().Free(block))
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000
#define YYFPRINTF Vireo::vireo_fprintf

// The conventions of the actions (PSGrammarActions): a helper answers null
// (or true) when the action must give up, which ends the parse with 1.
#define PS_LINE (yyrline[yyn])
#define PS_REJECT_IF(condition)                                                                  \
    do                                                                                           \
    {                                                                                            \
        if (condition)                                                                           \
        {                                                                                        \
            YYABORT;                                                                             \
        }                                                                                        \
    } while (0)
#define PS_SET(out, value) PS_REJECT_IF(nullptr == ((out) = (value)))
#define PS_NODE(out, type, ...) PS_SET(out, A::Node(builder, PS_LINE, type, { __VA_ARGS__ }))
#define PS_NODE0(out, type) PS_SET(out, A::Node(builder, PS_LINE, type, {}))
#define PS_APPEND(out, list, ...) PS_SET(out, A::Append(PS_LINE, list, { __VA_ARGS__ }))
#define PS_PASS(out, value) PS_SET(out, A::Value(PS_LINE, value))
#define PS_LEAF(out, value) PS_SET(out, A::Value(PS_LINE, value))
#define PS_FLAG(out, type, flag) PS_LEAF(out, builder->BuildFlagNode(type, flag))
#define PS_IDENT(out, text, quoted) PS_SET(out, A::Identifier(builder, PS_LINE, text, quoted))
#define PS_LITERAL(out, text, type) PS_SET(out, A::Literal(builder, PS_LINE, text, type))
#define PS_INTERVAL_LITERAL(out, type, sign, value, leading, fractional)                          \
    PS_LEAF(out, builder->BuildIntervalLiteralNode(type, sign, value, leading, fractional))
#define PS_INTERVAL_TYPE(out, type, leading, fractional)                                         \
    PS_LEAF(out, builder->BuildIntervalDataTypeNode(type, leading, fractional))
// Leaves made for a child list; a null one is the list's "Node was NULL".
#define PS_NULL (builder->BuildNullNode())
#define PS_FLAG_NODE(type, flag) (builder->BuildFlagNode(type, flag))
#define PS_CHECKER (builder->GetLimitChecker())
}

/* Every statement counts its select-list items, tables, sort keys and
   grouping items from 0. */
%initial-action
{
    builder->GetLimitChecker().Reset();
}

%union
{
    Vireo::SQLEngine::PSParseNode* m_node;
    char* m_text;
}

/* The named tokens in the order that fixes their codes, 258 upward; those
   with a text value carry it as m_text. */
%token T_INVALID_CHAR T_ADD T_ALL T_ALTER T_AND T_ANY
%token <m_text> T_APPROX_NUM_LIT
%token T_AS T_ASC
%token <m_text> T_AVG
%token T_BETWEEN
%token <m_text> T_BREADTH
%token T_BY T_CALL T_CASE T_CASCADE T_CAST T_CATALOG
%token <m_text> T_CHAR_STR_LIT T_CHECK
%token T_COALESCE T_COLUMN
%token <m_text> T_COLUMNS
%token T_CONCAT T_CONSTRAINT T_CONVERT T_CORRESPONDING
%token <m_text> T_COUNT
%token T_CREATE T_CROSS
%token <m_text> T_CURRENT_DATE T_CURRENT_TIME T_CURRENT_TIMESTAMP T_CYCLE
%token T_DATATYPE
%token <m_text> T_DATE T_DAY T_DAYOFWEEK T_DECNUM_LIT
%token T_DEFAULT T_DELETE
%token <m_text> T_DEPTH
%token T_DESC T_DISTINCT T_DROP T_ELSE
%token <m_text> T_END
%token T_EQ T_ESCAPE T_EXCEPT
%token <m_text> T_EXCLUDE
%token T_EXISTS
%token <m_text> T_EXTRACT T_FIRST
%token T_FN T_FOR T_FOREIGN
%token <m_text> T_FORMAT
%token T_FROM T_FULL T_GE T_GRANT T_GROUP T_GT T_HAVING
%token <m_text> T_HEX_LIT T_HOUR T_IDENTIFIER
%token T_IF T_IN
%token <m_text> T_INCLUDE
%token T_INDEX T_INNER T_INSERT T_INTERSECT T_INTERVAL T_INTO T_IS T_JOIN T_KEY T_LE T_LEFT T_LIKE
%token <m_text> T_LIMIT
%token T_LT T_MATCHED
%token <m_text> T_MAX
%token T_MERGE
%token <m_text> T_MIN T_MINUTE T_MONTH T_NATIVE
%token T_NE T_NOT T_NOTLIKE T_NULL
%token <m_text> T_NULLS
%token T_NULLIF T_ON T_OPTION T_OR T_ORDER T_OUTER
%token <m_text> T_PASSING T_PERCENT T_PIVOT T_POSITION
%token T_PRIMARY T_PRIVILEGES T_PROCEDURE T_PUBLIC
%token <m_text> T_QIDENTIFIER T_QUARTER T_RECURSIVE
%token T_REFERENCES T_RESTRICT
%token <m_text> T_RETURN T_RETURNING
%token T_REVOKE T_RIGHT T_SCHEMA
%token <m_text> T_SEARCH T_SECOND
%token T_SELECT T_SEMICOLON T_SET T_SOME T_STDDEV T_STDDEV_POP
%token <m_text> T_SUM
%token T_SVBEGIN T_SVEND T_TABLE T_THEN
%token <m_text> T_TIME T_TIMESTAMP
%token T_TIMESTAMPADD T_TIMESTAMPDIFF T_TO T_TOP
%token <m_text> T_TSIDATATYPE
%token T_UNION T_UNIQUE T_UPDATE
%token <m_text> T_UNPIVOT T_UPSERT
%token T_USAGE
%token <m_text> T_USER
%token T_USING
%token <m_text> T_USINT_LIT
%token T_VALUES T_VAR T_VAR_POP T_VIEW
%token <m_text> T_WEEK
%token T_WHEN T_WHERE T_WITH
%token <m_text> T_YEAR

/* The character tokens and the precedence markers, in the symbol order of
   the automaton; no action depends on precedence. */
%token '.' '-' '+' '*' '/' '('
%token LOW HIGH VERY_HIGH
%token ',' '{' '}' ')' '?' ':'

/* The nonterminals, in the order the grammar presents them. */
%type <m_node> TopLevel
%nterm Semicolons
%type <m_node> ExecStmt Empty RestrictedIdentifier RestrictedIdentifier_No_Recursive
%type <m_node> RestrictedIdentifier_No_PivotLimit RestrictedIdentifier_No_Limit
%type <m_text> IdentLiteral QuotedLiteral NonQuotedLiteral
%type <m_text> RestrictedRelaxedLiteral_No_PivotLimitRecursive RestrictedRelaxedLiteral
%type <m_text> RestrictedRelaxedLiteral_No_Recursive RestrictedRelaxedLiteral_No_PivotLimit
%type <m_node> Identifier Identifier_No_PivotLimit Identifier_No_Limit Identifier_No_Recursive
%type <m_text> UnrestrictedRelaxedLiteral
%type <m_node> QuerySpecification SetQuantifier SetQuantifier_Opt SelectList SelectSubList
%type <m_node> SelectSubListItem DerivedColumn AS_Clause_Opt ColumnReference ColumnNameList
%type <m_node> ColumnNameList_Opt ColumnName ColumnName_No_Limit RestrictedColumnName
%type <m_node> TableReferenceList TableReference_Pivot_Opt TablePrimary_Pivot_Opt Pivot
%type <m_node> UnpivotClause Nulls_Opt MeasureColumnList MeasureColumns UnpivotColumnList
%type <m_node> UnpivotColumns GroupDefinitionList GroupDefinition GroupColumnList ColumnReferences
%type <m_node> GroupAliasList
%nterm AS_Opt
%type <m_node> GroupAlias PivotClause AggrExpressionList AggrExpressionPrimary ColumnReferenceList
%type <m_node> PivotColumnList PivotColumn PivotValueList PivotValueExpression TablePrimary
%type <m_node> CorrelationSpec CorrelationName DerivedColumnList_Opt JoinedTable QualifiedJoin
%type <m_node> WhereSearchCond_Opt SearchCondition BooleanValueExpression BooleanTerm BooleanFactor
%type <m_node> BooleanPrimary Predicate ComparisonPredicate ComparisonOp BetweenPredicate
%type <m_node> InPredicate InPredicateValue InValueList LikePredicate LikePredicatePrefix
%type <m_node> EscapeCharacter_Opt NullPredicate QuantifiedComparisonPredicate Quantifier
%type <m_node> ExistsPredicate Expression NonSubQueryExpression UnparenthesizedExpression Term
%type <m_node> NonSubQueryTerm UnparenthesizedTerm Factor NonSubQueryFactor UnparenthesizedFactor
%type <m_node> ValueExpressionPrimary NonSubQueryValueExpressionPrimary
%type <m_node> UnparenthesizedValueExpressionPrimary ParenthesizedNonSubQueryValueExpressionPrimary
%type <m_node> ScalarOrAggrFn ParamList_Opt Params_Opt ParamList ConvertParams CastParams
%type <m_node> CastFormat_Opt Cast_Template PositionParams DataTypeAttributeList_Opt ExtractParams
%type <m_node> UnsignedValueSpecification ValueSpecification UnsignedLiteral Literal
%type <m_node> UnsignedNumericLiteral SignedNumericLiteral ExactNumericLiteral
%type <m_node> GeneralValueSpecification GeneralLiteral IntervalLiteral IntervalString
%type <m_node> IntervalLeadingPrecision_Opt IntervalFractionalSecondsPrecision_Opt
%type <m_node> IntervalSecondsPrecision_Opt IntervalSign_Opt ToYear_Opt ToMonth_Opt ToDay_Opt
%type <m_node> ToHour_Opt ToMinute_Opt ToSecond_Opt DateTimeLiteral ParameterSpecification
%type <m_node> ParameterName DynamicParameter CaseExpression CaseSpecification CaseAbbreviation
%type <m_node> CoalesceList CoalesceListExpression SimpleCase SearchedCase SimpleWhenClauseList
%type <m_node> SearchedWhenClauseList SimpleWhenClause SearchedWhenClause ElseClause_Opt Result
%type <m_node> SetFunctionSpecification SetFunction GroupBy_Opt GroupByExpressionList Having_Opt
%type <m_node> TopLevelSelectStmt TopLevelSelectStmtNotStartingWithJoinedTable
%type <m_node> TopLevelSelectStmtStartingWithJoinedTable
%type <m_node> CursorSpecificationNotStartingWithJoinedTable
%type <m_node> CursorSpecificationStartingWithJoinedTable OrderBy Limit_Opt SortSpecificationList
%type <m_node> SortSpecification SortKey OrderingSpecification_Opt LimitOrLimitEscape
%type <m_node> LimitOrLimitWithSkip LimitWithSkip Limit SimpleTableWithLimit SelectLimit_Opt
%type <m_node> SelectLimitCount QueryExpressionNotStartingWithJoinedTableNotSimpleTableWithLimit
%type <m_node> QueryExpressionNotStartingWithJoinedTableNotSubQuery
%type <m_node> QueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
%type <m_node> QueryExpressionBody QueryExpressionBodyNotSimpleTableWithLimit
%type <m_node> QueryExpressionBodyNotStartingWithJoinedTable
%type <m_node> QueryExpressionBodyNotStartingWithJoinedTableNotSimpleTableWithLimit
%type <m_node> QueryExpressionBodyNotStartingWithJoinedTableNotSubQuery
%type <m_node> QueryExpressionBodyNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
%type <m_node> QueryExpressionBodyStartingWithJoinedTable
%type <m_node> QueryExpressionBodyStartingWithJoinedTableNotSimpleTableWithLimit RecursiveOption_Opt
%type <m_node> WithList WithListElement SearchOrCycleClause_Opt SearchClause SearchClauseOrder
%type <m_node> CycleClause NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQuery
%type <m_node> NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
%type <m_node> NonJoinQueryExpressionStartingWithJoinedTable
%type <m_node> NonJoinQueryExpressionStartingWithJoinedTableNotSimpleTableWithLimit Union Except
%type <m_node> QueryTerm QueryTermNotSimpleTableWithLimit QueryTermStartingWithJoinedTable
%type <m_node> QueryTermStartingWithJoinedTableNotSimpleTableWithLimit
%type <m_node> NonJoinQueryTermNotStartingWithJoinedTable
%type <m_node> NonJoinQueryTermNotStartingWithJoinedTableNotSimpleTableWithLimit
%type <m_node> NonJoinQueryTermNotStartingWithJoinedTableNotSubQuery
%type <m_node> NonJoinQueryTermNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
%type <m_node> NonJoinQueryTermStartingWithJoinedTable
%type <m_node> NonJoinQueryTermStartingWithJoinedTableNotSimpleTableWithLimit
%type <m_node> NonJoinQueryPrimaryNotSimpleTableWithLimit Intersect QueryPrimary
%type <m_node> QueryPrimaryNotSimpleTableWithLimit SimpleTable TableValueConstructor ExplicitTable
%type <m_node> TableValueConstructorList RowValueConstructor RowValueConstructorList
%type <m_node> RowValueConstructorElement DefaultRowValueConstructorElement SubQuery VSPredicate
%type <m_node> StdVendorBegin StdVendorEnd PredVT VSPredList VSPredItem ValueVS ValueVT
%type <m_node> DateTimeTSGuidValueVT OuterJoinVT OuterJoinVS DeleteStmtSearched TableName InsertStmt
%type <m_node> UpdateStmtSearched SetClauseList SetClause UpdateSource UpsertStmtSearched MergeStmt
%type <m_node> CorrelationSpec_Opt MergeOperationSpec MergeWhenMatchedClause
%type <m_node> MergeWhenNotMatchedClause ProcedureStmt ProcedureCall ProcedureName
%type <m_node> QualifiedProcedureName ProcedureParams_Opt ProcedureParamList ProcedureRetVal
%type <m_node> ReturnEscapeStmt NestedQueryString SetStmt GrantStmt Privileges ActionList Action
%type <m_node> PrivilegeColumnList_Opt ObjectName GranteeList Grantee AuthorizationIdentifier
%type <m_node> WithGrantOption_Opt RevokeStmt GrantOptionFor_Opt NativeSyntaxStmt
%type <m_node> NativeSyntaxValueExpression NativeSyntax PassingClause_Opt PassingClause
%type <m_node> PassingClauseList PassingClauseDefinition DataType_Opt PassingClauseName_Opt
%type <m_node> PassingClauseName PassingClauseValue ReturningClause ColumnsClause CreateIndexStmt
%type <m_node> Unique_Opt Index_Type_Opt OrderColumnList OrderColumn CreateViewStmt CreateTableStmt
%type <m_node> ColumnDefinitionList ColumnDefinition ColumnDefinitionNoConstraintList
%type <m_node> ColumnDefinitionNoConstraintList_Opt ColumnDefinitionNoConstraint DataType
%type <m_text> NonQuotedDataTypeLiteral NonQuotedDataTypeLiteralList
%type <m_node> DataTypeAttributeList DataTypeAttributeValue IntervalType ColumnConstraintDefinition
%type <m_node> UniqueSpecification TableConstraintDefinitionList TableConstraintDefinition
%type <m_node> DropTableStmt DropBehavior DropViewStmt DropIndexStmt AlterTableStmt
%type <m_node> AddColumnDefinition

/* The shift/reduce conflicts, each resolved as a shift, which is what the
   grammar means; with %expect any reduce/reduce conflict fails the build
   too (%expect-rr is for GLR parsers only). */
%expect 25

%start TopLevel

%%

/* ---- Statements and identifiers ---- */

TopLevel
    : ExecStmt { builder->SetRoot($1); }
    | ExecStmt Semicolons { builder->SetRoot($1); }
    ;

Semicolons
    : T_SEMICOLON
    | Semicolons T_SEMICOLON
    ;

ExecStmt
    : TopLevelSelectStmtNotStartingWithJoinedTable
    | AlterTableStmt
    | CreateIndexStmt
    | CreateTableStmt
    | CreateViewStmt
    | DeleteStmtSearched
    | DropIndexStmt
    | DropTableStmt
    | DropViewStmt
    | InsertStmt
    | GrantStmt
    | MergeStmt
    | ProcedureStmt
    | ReturnEscapeStmt
    | RevokeStmt
    | SetStmt
    | UpdateStmtSearched
    | UpsertStmtSearched
    ;

Empty
    : %empty { PS_LEAF($$, PS_NULL); }
    ;

RestrictedIdentifier
    : RestrictedIdentifier_No_Limit
    | T_LIMIT { PS_IDENT($$, $1, false); }
    ;

RestrictedIdentifier_No_Recursive
    : T_IDENTIFIER { PS_IDENT($$, $1, false); }
    | T_QIDENTIFIER { PS_IDENT($$, $1, true); }
    | RestrictedRelaxedLiteral_No_Recursive { PS_IDENT($$, $1, false); }
    ;

RestrictedIdentifier_No_PivotLimit
    : T_IDENTIFIER { PS_IDENT($$, $1, false); }
    | T_QIDENTIFIER { PS_IDENT($$, $1, true); }
    | RestrictedRelaxedLiteral_No_PivotLimit { PS_IDENT($$, $1, false); }
    ;

RestrictedIdentifier_No_Limit
    : RestrictedIdentifier_No_PivotLimit
    | T_PIVOT { PS_IDENT($$, $1, false); }
    | T_UNPIVOT { PS_IDENT($$, $1, false); }
    ;

IdentLiteral
    : QuotedLiteral
    | NonQuotedLiteral
    ;

QuotedLiteral
    : T_QIDENTIFIER
    ;

NonQuotedLiteral
    : T_IDENTIFIER
    | RestrictedRelaxedLiteral
    ;

RestrictedRelaxedLiteral_No_PivotLimitRecursive
    : T_AVG | T_BREADTH | T_CHECK | T_COLUMNS | T_COUNT | T_CYCLE | T_DATE | T_DAY | T_DAYOFWEEK
    | T_DEPTH | T_END | T_EXCLUDE | T_EXTRACT | T_FIRST | T_FORMAT | T_HOUR | T_INCLUDE | T_MAX
    | T_MIN | T_MINUTE | T_MONTH | T_NATIVE | T_NULLS | T_PASSING | T_PERCENT | T_POSITION
    | T_QUARTER | T_RETURN | T_RETURNING | T_SEARCH | T_SECOND | T_SUM | T_TIME | T_TIMESTAMP
    | T_UPSERT | T_WEEK | T_YEAR
    ;

RestrictedRelaxedLiteral
    : RestrictedRelaxedLiteral_No_PivotLimitRecursive
    | T_PIVOT
    | T_UNPIVOT
    | T_LIMIT
    | T_RECURSIVE
    ;

RestrictedRelaxedLiteral_No_Recursive
    : RestrictedRelaxedLiteral_No_PivotLimitRecursive
    | T_PIVOT
    | T_UNPIVOT
    | T_LIMIT
    ;

RestrictedRelaxedLiteral_No_PivotLimit
    : RestrictedRelaxedLiteral_No_PivotLimitRecursive
    | T_RECURSIVE
    ;

Identifier
    : Identifier_No_Limit
    | T_LIMIT { PS_IDENT($$, $1, false); }
    ;

Identifier_No_PivotLimit
    : RestrictedIdentifier_No_PivotLimit
    | UnrestrictedRelaxedLiteral { PS_IDENT($$, $1, false); }
    ;

Identifier_No_Limit
    : RestrictedIdentifier_No_PivotLimit
    | T_PIVOT { PS_IDENT($$, $1, false); }
    | T_UNPIVOT { PS_IDENT($$, $1, false); }
    | UnrestrictedRelaxedLiteral { PS_IDENT($$, $1, false); }
    ;

Identifier_No_Recursive
    : RestrictedIdentifier_No_Recursive
    | UnrestrictedRelaxedLiteral { PS_IDENT($$, $1, false); }
    ;

UnrestrictedRelaxedLiteral
    : T_USER
    | T_CURRENT_DATE
    | T_CURRENT_TIME
    | T_CURRENT_TIMESTAMP
    ;


/* ---- Query specifications, select lists and column references ---- */

QuerySpecification
    : T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList T_FROM TableReferenceList
      WhereSearchCond_Opt GroupBy_Opt Having_Opt
        { PS_NODE($$, PS_NT_SELECT_STATEMENT, $2, $3, $4, $6, $7, $8, $9); }
    | T_SELECT SetQuantifier_Opt SelectLimit_Opt SelectList
        { PS_NODE($$, PS_NT_SELECT_STATEMENT, $2, $3, $4, PS_NULL, PS_NULL, PS_NULL, PS_NULL); }
    ;

SetQuantifier
    : T_ALL { PS_FLAG($$, PS_NT_SET_QUANTIFIER, PS_FLAG_ALL); }
    | T_DISTINCT { PS_FLAG($$, PS_NT_SET_QUANTIFIER, PS_FLAG_DISTINCT); }
    ;

SetQuantifier_Opt
    : SetQuantifier
    | Empty
    ;

SelectList
    : SelectSubList
    ;

SelectSubList
    : SelectSubListItem { PS_NODE($$, PS_NT_SELECT_LIST, $1); }
    | SelectSubList ',' SelectSubListItem { PS_APPEND($$, $1, $3); }
    ;

SelectSubListItem
    : DerivedColumn { PS_CHECKER.IncrementSelectListColumnsCount(); PS_PASS($$, $1); }
    | Identifier '.' Identifier '.' Identifier '.' '*'
        { PS_CHECKER.IncrementSelectListColumnsCount(); PS_SET($$, A::StarItem(builder, PS_LINE, $1, $3, $5)); }
    | Identifier '.' Identifier '.' '*'
        { PS_CHECKER.IncrementSelectListColumnsCount(); PS_SET($$, A::StarItem(builder, PS_LINE, nullptr, $1, $3)); }
    | Identifier '.' '*'
        { PS_CHECKER.IncrementSelectListColumnsCount(); PS_SET($$, A::StarItem(builder, PS_LINE, nullptr, nullptr, $1)); }
    | '*'
        { PS_CHECKER.IncrementSelectListColumnsCount(); PS_SET($$, A::StarItem(builder, PS_LINE, nullptr, nullptr, nullptr)); }
    ;

DerivedColumn
    : Expression AS_Clause_Opt { PS_NODE($$, PS_NT_DERIVED_COLUMN, $1, $2); }
    | BooleanValueExpression AS_Clause_Opt { PS_NODE($$, PS_NT_DERIVED_COLUMN, $1, $2); }
    ;

AS_Clause_Opt
    : ColumnName_No_Limit
    | T_AS ColumnName_No_Limit { PS_PASS($$, $2); }
    | Empty
    ;

ColumnReference
    : Identifier '.' Identifier '.' Identifier '.' ColumnName
        { PS_SET($$, A::ColumnReference(builder, PS_LINE, $1, $3, $5, $7)); }
    | Identifier '.' '.' Identifier '.' ColumnName
        { PS_SET($$, A::ColumnReference(builder, PS_LINE, $1, nullptr, $4, $6)); }
    | Identifier '.' Identifier '.' ColumnName
        { PS_SET($$, A::ColumnReference(builder, PS_LINE, nullptr, $1, $3, $5)); }
    | Identifier '.' ColumnName
        { PS_SET($$, A::ColumnReference(builder, PS_LINE, nullptr, nullptr, $1, $3)); }
    | RestrictedColumnName
        { PS_SET($$, A::ColumnReference(builder, PS_LINE, nullptr, nullptr, nullptr, $1)); }
    ;

ColumnNameList
    : ColumnName { PS_NODE($$, PS_NT_COLUMN_NAME_LIST, $1); }
    | ColumnNameList ',' ColumnName { PS_APPEND($$, $1, $3); }
    ;

ColumnNameList_Opt
    : '(' ColumnNameList ')' { PS_PASS($$, $2); }
    | Empty
    ;

ColumnName
    : ColumnName_No_Limit
    | T_LIMIT { PS_SET($$, A::LimitAsColumnName(builder, PS_LINE, $1)); }
    ;

ColumnName_No_Limit
    : Identifier_No_Limit { PS_SET($$, A::ColumnName(builder, PS_LINE, $1)); }
    ;

RestrictedColumnName
    : RestrictedIdentifier { PS_SET($$, A::ColumnName(builder, PS_LINE, $1)); }
    ;


/* ---- Table references, pivots and joins ---- */

TableReferenceList
    : TableReference_Pivot_Opt { PS_NODE($$, PS_NT_TABLE_REFERENCE_LIST, $1); }
    | TableReferenceList ',' TableReference_Pivot_Opt { PS_APPEND($$, $1, $3); }
    | TableReferenceList ',' OuterJoinVS { PS_APPEND($$, $1, $3); }
    | OuterJoinVS { PS_NODE($$, PS_NT_TABLE_REFERENCE_LIST, $1); }
    ;

TableReference_Pivot_Opt
    : JoinedTable
    | JoinedTable Pivot { PS_APPEND($$, $2, $1); }
    | TablePrimary_Pivot_Opt
    ;

TablePrimary_Pivot_Opt
    : TablePrimary
    | TablePrimary Pivot { PS_APPEND($$, $2, $1); }
    ;

Pivot
    : PivotClause
    | UnpivotClause
    ;

UnpivotClause
    : T_UNPIVOT Nulls_Opt '(' MeasureColumnList T_FOR UnpivotColumnList T_IN '(' GroupDefinitionList ')' ')'
      CorrelationSpec_Opt
        {
            PS_REJECT_IF(A::CheckUnpivot(builder, yylloc, *$4, *$6, *$9));
            PS_NODE($$, PS_NT_UNPIVOT_CLAUSE, $2, $4, $6, $9, $12);
        }
    ;

Nulls_Opt
    : T_INCLUDE T_NULLS { PS_FLAG($$, PS_NT_INCLUDE_NULLS, PS_FLAG_INCLUDE); }
    | T_EXCLUDE T_NULLS { PS_FLAG($$, PS_NT_INCLUDE_NULLS, PS_FLAG_EXCLUDE); }
    | Empty
    ;

MeasureColumnList
    : Identifier { PS_NODE($$, PS_NT_MEASURE_COLUMN_LIST, $1); }
    | '(' MeasureColumns ')' { PS_PASS($$, $2); }
    ;

MeasureColumns
    : Identifier { PS_NODE($$, PS_NT_MEASURE_COLUMN_LIST, $1); }
    | MeasureColumns ',' Identifier { PS_APPEND($$, $1, $3); }
    ;

UnpivotColumnList
    : Identifier { PS_NODE($$, PS_NT_UNPIVOT_COLUMN_LIST, $1); }
    | '(' UnpivotColumns ')' { PS_PASS($$, $2); }
    ;

UnpivotColumns
    : Identifier { PS_NODE($$, PS_NT_UNPIVOT_COLUMN_LIST, $1); }
    | UnpivotColumns ',' Identifier { PS_APPEND($$, $1, $3); }
    ;

GroupDefinitionList
    : GroupDefinition { PS_NODE($$, PS_NT_GROUP_DEF_LIST, $1); }
    | GroupDefinitionList ',' GroupDefinition { PS_APPEND($$, $1, $3); }
    ;

GroupDefinition
    : GroupColumnList { PS_NODE($$, PS_NT_GROUP_DEF, $1); }
    | GroupColumnList GroupAliasList { PS_NODE($$, PS_NT_GROUP_DEF, $1, $2); }
    ;

GroupColumnList
    : ColumnReference { PS_NODE($$, PS_NT_COLUMN_REFERENCE_LIST, $1); }
    | '(' ColumnReferences ')' { PS_PASS($$, $2); }
    ;

ColumnReferences
    : ColumnReference { PS_NODE($$, PS_NT_COLUMN_REFERENCE_LIST, $1); }
    | ColumnReferences ',' ColumnReference { PS_APPEND($$, $1, $3); }
    ;

GroupAliasList
    : AS_Opt Expression { PS_NODE($$, PS_NT_COLUMN_ALIAS_LIST, $2); }
    | AS_Opt '(' GroupAlias ')' { PS_PASS($$, $3); }
    ;

AS_Opt
    : T_AS
    | %empty
    ;

GroupAlias
    : Expression ',' Expression { PS_NODE($$, PS_NT_COLUMN_ALIAS_LIST, $1, $3); }
    | GroupAlias ',' Expression { PS_APPEND($$, $1, $3); }
    ;

PivotClause
    : T_PIVOT '(' AggrExpressionList T_FOR ColumnReferenceList T_IN '(' PivotColumnList ')' ')'
      CorrelationSpec_Opt DerivedColumnList_Opt
        {
            PS_REJECT_IF(A::CheckPivot(builder, yylloc, *$5, *$8, *$11, *$12));
            PS_NODE($$, PS_NT_PIVOT_CLAUSE, $3, $5, $8, $11, $12);
        }
    ;

AggrExpressionList
    : AggrExpressionPrimary { PS_NODE($$, PS_NT_AGGR_EXPRESSION_LIST, $1); }
    | AggrExpressionList ',' AggrExpressionPrimary { PS_APPEND($$, $1, $3); }
    ;

AggrExpressionPrimary
    : Expression CorrelationSpec_Opt { PS_NODE($$, PS_NT_AGGR_EXPRESSION, $1, $2); }
    ;

ColumnReferenceList
    : ColumnReference { PS_NODE($$, PS_NT_COLUMN_REFERENCE_LIST, $1); }
    | '(' ColumnReferences ')' { PS_PASS($$, $2); }
    ;

PivotColumnList
    : PivotColumn { PS_NODE($$, PS_NT_PIVOT_COLUMN_LIST, $1); }
    | PivotColumnList ',' PivotColumn { PS_APPEND($$, $1, $3); }
    ;

PivotColumn
    : PivotValueExpression CorrelationSpec_Opt
        {
            Vireo::SQLEngine::PSParseNode* values = nullptr;
            PS_NODE(values, PS_NT_VALUE_LIST, $1);
            PS_NODE($$, PS_NT_PIVOT_COLUMN, values, $2);
        }
    | '(' PivotValueList ')' CorrelationSpec_Opt { PS_NODE($$, PS_NT_PIVOT_COLUMN, $2, $4); }
    ;

PivotValueList
    : PivotValueExpression ',' PivotValueExpression { PS_NODE($$, PS_NT_VALUE_LIST, $1, $3); }
    | PivotValueList ',' PivotValueExpression { PS_APPEND($$, $1, $3); }
    ;

PivotValueExpression
    : Expression { PS_REJECT_IF(A::PivotValue(builder, PS_LINE, yylloc, $1, $$)); }
    ;

TablePrimary
    : TableName CorrelationSpec DerivedColumnList_Opt
        { PS_SET($$, A::TablePrimary(builder, PS_LINE, true, $1, $2, $3)); }
    | TableName { PS_SET($$, A::TablePrimary(builder, PS_LINE, true, $1, nullptr, nullptr)); }
    | SubQuery CorrelationSpec DerivedColumnList_Opt
        { PS_SET($$, A::TablePrimary(builder, PS_LINE, false, $1, $2, $3)); }
    | SubQuery { PS_SET($$, A::TablePrimary(builder, PS_LINE, false, $1, nullptr, nullptr)); }
    | '(' JoinedTable ')' { PS_PASS($$, $2); }
    ;

CorrelationSpec
    : CorrelationName
    | T_AS CorrelationName { PS_PASS($$, $2); }
    ;

CorrelationName
    : Identifier_No_PivotLimit { PS_SET($$, A::ReservedWordChecked(builder, PS_LINE, $1)); }
    ;

DerivedColumnList_Opt
    : ColumnNameList_Opt
    ;

JoinedTable
    : TableReference_Pivot_Opt T_CROSS T_JOIN TablePrimary_Pivot_Opt
        { PS_NODE($$, PS_NT_CROSS_JOIN, $1, $4); }
    | TableReference_Pivot_Opt QualifiedJoin TablePrimary_Pivot_Opt T_ON SearchCondition
        { PS_APPEND($$, $2, $1, $3, $5); }
    ;

QualifiedJoin
    : T_JOIN { PS_NODE0($$, PS_NT_INNER_JOIN); }
    | T_INNER T_JOIN { PS_NODE0($$, PS_NT_INNER_JOIN); }
    | T_LEFT T_OUTER T_JOIN { PS_NODE0($$, PS_NT_LEFT_OUTER_JOIN); }
    | T_LEFT T_JOIN { PS_NODE0($$, PS_NT_LEFT_OUTER_JOIN); }
    | T_RIGHT T_OUTER T_JOIN { PS_NODE0($$, PS_NT_RIGHT_OUTER_JOIN); }
    | T_RIGHT T_JOIN { PS_NODE0($$, PS_NT_RIGHT_OUTER_JOIN); }
    | T_FULL T_OUTER T_JOIN { PS_NODE0($$, PS_NT_FULL_OUTER_JOIN); }
    | T_FULL T_JOIN { PS_NODE0($$, PS_NT_FULL_OUTER_JOIN); }
    ;


/* ---- Search conditions and predicates ---- */

WhereSearchCond_Opt
    : T_WHERE SearchCondition { PS_NODE($$, PS_NT_WHERE_CLAUSE, $2); }
    | Empty
    ;

SearchCondition
    : BooleanValueExpression
    ;

BooleanValueExpression
    : BooleanTerm
    | BooleanValueExpression T_OR BooleanTerm { PS_NODE($$, PS_NT_OR, $1, $3); }
    ;

BooleanTerm
    : BooleanFactor
    | BooleanTerm T_AND BooleanFactor { PS_NODE($$, PS_NT_AND, $1, $3); }
    ;

BooleanFactor
    : BooleanPrimary
    | T_NOT BooleanPrimary { PS_NODE($$, PS_NT_NOT, $2); }
    ;

BooleanPrimary
    : Predicate
    | '(' BooleanValueExpression ')' { PS_PASS($$, $2); }
    ;

Predicate
    : ComparisonPredicate
    | BetweenPredicate
    | InPredicate
    | LikePredicate
    | NullPredicate
    | QuantifiedComparisonPredicate
    | ExistsPredicate
    | VSPredicate
    ;

ComparisonPredicate
    : RowValueConstructor ComparisonOp RowValueConstructor { PS_APPEND($$, $2, $1, $3); }
    ;

ComparisonOp
    : T_EQ { PS_NODE0($$, PS_NT_EQUALS_OP); }
    | T_NE { PS_NODE0($$, PS_NT_NOT_EQUALS_OP); }
    | T_LT { PS_NODE0($$, PS_NT_LESS_THAN_OP); }
    | T_GT { PS_NODE0($$, PS_NT_GREATER_THAN_OP); }
    | T_LE { PS_NODE0($$, PS_NT_LESS_THAN_OR_EQUALS_OP); }
    | T_GE { PS_NODE0($$, PS_NT_GREATER_THAN_OR_EQUALS_OP); }
    ;

BetweenPredicate
    : RowValueConstructor T_NOT T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        {
            Vireo::SQLEngine::PSParseNode* bounds = nullptr;
            PS_NODE(bounds, PS_NT_AND, $4, $6);
            PS_NODE($$, PS_NT_BETWEEN, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), bounds);
        }
    | RowValueConstructor T_BETWEEN RowValueConstructor T_AND RowValueConstructor
        {
            Vireo::SQLEngine::PSParseNode* bounds = nullptr;
            PS_NODE(bounds, PS_NT_AND, $3, $5);
            PS_NODE($$, PS_NT_BETWEEN, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), bounds);
        }
    ;

InPredicate
    : RowValueConstructor T_NOT T_IN InPredicateValue
        { PS_NODE($$, PS_NT_IN, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT), $4); }
    | RowValueConstructor T_IN InPredicateValue
        { PS_NODE($$, PS_NT_IN, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS), $3); }
    ;

InPredicateValue
    : SubQuery
    | '(' InValueList ')' { PS_PASS($$, $2); }
    ;

InValueList
    : Expression { PS_NODE($$, PS_NT_VALUE_LIST, $1); }
    | InValueList ',' Expression { PS_APPEND($$, $1, $3); }
    ;

LikePredicate
    : Expression LikePredicatePrefix Expression EscapeCharacter_Opt
        { PS_NODE($$, PS_NT_LIKE, $1, $2, $3, $4); }
    ;

LikePredicatePrefix
    : T_NOTLIKE { PS_FLAG($$, PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT); }
    | T_LIKE { PS_FLAG($$, PS_NT_IS_OR_IS_NOT, PS_FLAG_IS); }
    ;

EscapeCharacter_Opt
    : T_ESCAPE Expression { PS_PASS($$, $2); }
    | Empty
    ;

NullPredicate
    : RowValueConstructor T_IS T_NOT T_NULL
        { PS_NODE($$, PS_NT_NULL, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_NOT)); }
    | RowValueConstructor T_IS T_NULL
        { PS_NODE($$, PS_NT_NULL, $1, PS_FLAG_NODE(PS_NT_IS_OR_IS_NOT, PS_FLAG_IS)); }
    ;

QuantifiedComparisonPredicate
    : RowValueConstructor ComparisonOp Quantifier SubQuery
        {
            PS_APPEND($2, $2, $1, $4);
            PS_NODE($$, PS_NT_QUANTIFIED_COMPARISON_PREDICATE, $2, $3);
        }
    ;

Quantifier
    : T_ALL { PS_FLAG($$, PS_NT_QUANTIFIER, PS_FLAG_ALL); }
    | T_ANY { PS_FLAG($$, PS_NT_QUANTIFIER, PS_FLAG_ANY); }
    ;

ExistsPredicate
    : T_EXISTS SubQuery { PS_NODE($$, PS_NT_EXISTS, $2); }
    ;


/* ---- Value expressions and function calls ---- */

Expression
    : NonSubQueryExpression
    | SubQuery
    ;

NonSubQueryExpression
    : UnparenthesizedExpression
    | ParenthesizedNonSubQueryValueExpressionPrimary
    ;

UnparenthesizedExpression
    : UnparenthesizedTerm
    | Expression '+' Term { PS_NODE($$, PS_NT_BINARY_PLUS_SIGN, $1, $3); }
    | Expression '-' Term { PS_NODE($$, PS_NT_BINARY_MINUS_SIGN, $1, $3); }
    | Expression T_CONCAT Term { PS_NODE($$, PS_NT_CONCAT_SIGN, $1, $3); }
    ;

Term
    : NonSubQueryTerm
    | SubQuery
    ;

NonSubQueryTerm
    : UnparenthesizedTerm
    | ParenthesizedNonSubQueryValueExpressionPrimary
    ;

UnparenthesizedTerm
    : UnparenthesizedFactor
    | Term '*' Factor { PS_NODE($$, PS_NT_MULTIPLICATION_SIGN, $1, $3); }
    | Term '/' Factor { PS_NODE($$, PS_NT_DIVISION_SIGN, $1, $3); }
    ;

Factor
    : NonSubQueryFactor
    | SubQuery
    ;

NonSubQueryFactor
    : UnparenthesizedFactor
    | ParenthesizedNonSubQueryValueExpressionPrimary
    ;

UnparenthesizedFactor
    : UnparenthesizedValueExpressionPrimary
    | '+' ValueExpressionPrimary { PS_NODE($$, PS_NT_UNARY_PLUS_SIGN, $2); }
    | '-' ValueExpressionPrimary { PS_NODE($$, PS_NT_UNARY_MINUS_SIGN, $2); }
    | '-' '-' Factor { PS_PASS($$, $3); }
    ;

ValueExpressionPrimary
    : NonSubQueryValueExpressionPrimary
    | SubQuery
    ;

NonSubQueryValueExpressionPrimary
    : UnparenthesizedValueExpressionPrimary
    | ParenthesizedNonSubQueryValueExpressionPrimary
    ;

UnparenthesizedValueExpressionPrimary
    : UnsignedValueSpecification
    | ColumnReference
    | SetFunctionSpecification
    | CaseExpression
    | ScalarOrAggrFn { PS_NODE($$, PS_NT_SCALAR_OR_AGGR_FN, $1); }
    | ValueVS
    ;

ParenthesizedNonSubQueryValueExpressionPrimary
    : '(' Expression ')' { PS_PASS($$, $2); }
    ;

ScalarOrAggrFn
    : IdentLiteral '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, $1, $3)); }
    | T_CONVERT '(' ConvertParams ')' { PS_SET($$, A::Function(builder, PS_LINE, "CONVERT", $3)); }
    | T_CAST '(' CastParams ')' { PS_SET($$, A::Function(builder, PS_LINE, "CAST", $3)); }
    | T_EXTRACT '(' ExtractParams ')' { PS_SET($$, A::Function(builder, PS_LINE, "EXTRACT", $3)); }
    | T_CURRENT_DATE ParamList_Opt { PS_SET($$, A::Function(builder, PS_LINE, "CURRENT_DATE", $2)); }
    | T_CURRENT_TIME ParamList_Opt { PS_SET($$, A::Function(builder, PS_LINE, "CURRENT_TIME", $2)); }
    | T_CURRENT_TIMESTAMP ParamList_Opt
        { PS_SET($$, A::Function(builder, PS_LINE, "CURRENT_TIMESTAMP", $2)); }
    | T_USER '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, "USER", $3)); }
    | T_LEFT '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, "LEFT", $3)); }
    | T_RIGHT '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, "RIGHT", $3)); }
    | T_INSERT '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, "INSERT", $3)); }
    | T_NULL '(' Params_Opt ')' { PS_SET($$, A::Function(builder, PS_LINE, "NULL", $3)); }
    | T_TIMESTAMPADD '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        { PS_SET($$, A::TimestampFunction(builder, PS_LINE, "TIMESTAMPADD", $3, $5, $7)); }
    | T_TIMESTAMPDIFF '(' T_TSIDATATYPE ',' Expression ',' Expression ')'
        { PS_SET($$, A::TimestampFunction(builder, PS_LINE, "TIMESTAMPDIFF", $3, $5, $7)); }
    | T_POSITION '(' PositionParams ')' { PS_SET($$, A::Function(builder, PS_LINE, "LOCATE", $3)); }
    | IdentLiteral '(' SetQuantifier Expression ')'
        { PS_SET($$, A::CustomAggregate(builder, PS_LINE, $1, $3, $4)); }
    ;

ParamList_Opt
    : '(' Params_Opt ')' { PS_PASS($$, $2); }
    | Empty
    ;

Params_Opt
    : ParamList
    | Empty
    ;

ParamList
    : ParamList ',' Expression { PS_APPEND($$, $1, $3); }
    | Expression { PS_NODE($$, PS_NT_PARAMETER_LIST, $1); }
    ;

ConvertParams
    : Expression ',' DataType { PS_SET($$, A::CastParameters(builder, PS_LINE, $1, $3, nullptr)); }
    ;

CastParams
    : Expression T_AS DataType CastFormat_Opt
        { PS_SET($$, A::CastParameters(builder, PS_LINE, $1, $3, $4)); }
    ;

CastFormat_Opt
    : T_FORMAT Cast_Template { PS_PASS($$, $2); }
    | Empty
    ;

Cast_Template
    : T_CHAR_STR_LIT { PS_LITERAL($$, $1, PS_LITERAL_FORMAT); }
    ;

PositionParams
    : Expression T_IN Expression { PS_NODE($$, PS_NT_PARAMETER_LIST, $1, $3); }
    | Expression ',' Expression { PS_NODE($$, PS_NT_PARAMETER_LIST, $1, $3); }
    ;

DataTypeAttributeList_Opt
    : '(' DataTypeAttributeList ')' { PS_PASS($$, $2); }
    | Empty
    ;

ExtractParams
    : T_YEAR T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_MONTH T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_DAY T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_HOUR T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_MINUTE T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_SECOND T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_WEEK T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_QUARTER T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    | T_DAYOFWEEK T_FROM Expression { PS_SET($$, A::ExtractParameters(builder, PS_LINE, $1, $3)); }
    ;


/* ---- Literals, intervals and parameters ---- */

UnsignedValueSpecification
    : UnsignedLiteral
    | GeneralValueSpecification
    | NativeSyntaxValueExpression
    ;

ValueSpecification
    : Literal
    | GeneralValueSpecification
    ;

UnsignedLiteral
    : UnsignedNumericLiteral
    | GeneralLiteral
    ;

Literal
    : SignedNumericLiteral
    | GeneralLiteral
    ;

UnsignedNumericLiteral
    : ExactNumericLiteral
    | T_APPROX_NUM_LIT { PS_LITERAL($$, $1, PS_LITERAL_APPROXNUM); }
    ;

SignedNumericLiteral
    : UnsignedNumericLiteral
    | '+' UnsignedNumericLiteral { PS_NODE($$, PS_NT_UNARY_PLUS_SIGN, $2); }
    | '-' UnsignedNumericLiteral { PS_NODE($$, PS_NT_UNARY_MINUS_SIGN, $2); }
    ;

ExactNumericLiteral
    : T_USINT_LIT { PS_LITERAL($$, $1, PS_LITERAL_USINT); }
    | T_DECNUM_LIT { PS_LITERAL($$, $1, PS_LITERAL_DECIMAL); }
    ;

GeneralValueSpecification
    : ParameterSpecification
    | DynamicParameter
    | T_USER { PS_FLAG($$, PS_NT_VALUE, PS_FLAG_USER); }
    ;

GeneralLiteral
    : T_CHAR_STR_LIT { PS_LITERAL($$, $1, PS_LITERAL_CHARSTR); }
    | T_HEX_LIT { PS_LITERAL($$, $1, PS_LITERAL_BINARY); }
    | IntervalLiteral
    | '{' IntervalLiteral '}' { PS_PASS($$, $2); }
    | DateTimeLiteral
    | T_NULL { PS_LITERAL($$, "NULL", PS_LITERAL_NULL); }
    ;

IntervalLiteral
    : T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_YEAR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_YEAR_TO_MONTH, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_MONTH, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_DAY, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_DAY_TO_HOUR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_DAY_TO_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_DAY_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_HOUR, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_HOUR_TO_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_HOUR_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_MINUTE, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND
      IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_MINUTE_TO_SECOND, $2, $3, $5, $8); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_SECOND, $2, $3, $5, nullptr); }
    | T_INTERVAL IntervalSign_Opt IntervalString T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        { PS_INTERVAL_LITERAL($$, PS_LITERAL_INTERVAL_SECOND, $2, $3, $5->GetChild(0), $5->GetChild(1)); }
    ;

IntervalString
    : T_CHAR_STR_LIT { PS_LITERAL($$, $1, PS_LITERAL_CHARSTR); }
    ;

IntervalLeadingPrecision_Opt
    : '(' T_USINT_LIT ')' { PS_LITERAL($$, $2, PS_LITERAL_USINT); }
    | Empty
    ;

IntervalFractionalSecondsPrecision_Opt
    : '(' T_USINT_LIT ')' { PS_LITERAL($$, $2, PS_LITERAL_USINT); }
    | Empty
    ;

IntervalSecondsPrecision_Opt
    : '(' T_USINT_LIT ',' T_USINT_LIT ')'
        {
            PS_NODE($$, PS_NT_INTERVAL_SECONDS_PRECISION, builder->BuildLiteralNode($2, PS_LITERAL_USINT),
                    builder->BuildLiteralNode($4, PS_LITERAL_USINT));
        }
    ;

IntervalSign_Opt
    : '+' { PS_LITERAL($$, "+", PS_LITERAL_USINT); }
    | '-' { PS_LITERAL($$, "-", PS_LITERAL_USINT); }
    | Empty
    ;

ToYear_Opt
    : T_TO T_YEAR { $$ = nullptr; }
    | Empty
    ;

ToMonth_Opt
    : T_TO T_MONTH { $$ = nullptr; }
    | Empty
    ;

ToDay_Opt
    : T_TO T_DAY { $$ = nullptr; }
    | Empty
    ;

ToHour_Opt
    : T_TO T_HOUR { $$ = nullptr; }
    | Empty
    ;

ToMinute_Opt
    : T_TO T_MINUTE { $$ = nullptr; }
    | Empty
    ;

ToSecond_Opt
    : T_TO T_SECOND { $$ = nullptr; }
    | Empty
    ;

DateTimeLiteral
    : T_DATE T_CHAR_STR_LIT
        { PS_NODE($$, PS_NT_DATE_LITERAL, builder->BuildLiteralNode($2, PS_LITERAL_DATE)); }
    | T_TIME T_CHAR_STR_LIT
        { PS_NODE($$, PS_NT_TIME_LITERAL, builder->BuildLiteralNode($2, PS_LITERAL_TIME)); }
    | T_TIMESTAMP T_CHAR_STR_LIT
        { PS_NODE($$, PS_NT_TIMESTAMP_LITERAL, builder->BuildLiteralNode($2, PS_LITERAL_TIMESTAMP)); }
    ;

ParameterSpecification
    : ParameterName { PS_NODE($$, PS_NT_PARAMETER, $1); }
    ;

ParameterName
    : ':' Identifier { PS_PASS($$, $2); }
    ;

DynamicParameter
    : '?' { PS_LEAF($$, builder->BuildParameterNode()); }
    ;


/* ---- CASE, set functions, GROUP BY and HAVING ---- */

CaseExpression
    : CaseSpecification
    | CaseAbbreviation
    ;

CaseSpecification
    : SimpleCase
    | SearchedCase
    ;

CaseAbbreviation
    : T_NULLIF '(' Expression ',' Expression ')'
        {
            Vireo::SQLEngine::PSParseNode* first = nullptr;
            Vireo::SQLEngine::PSParseNode* second = nullptr;
            PS_NODE(first, PS_NT_ROW_VALUE_LIST, $3);
            PS_NODE(second, PS_NT_ROW_VALUE_LIST, $5);
            PS_NODE($$, PS_NT_NULLIF, first, second);
        }
    | T_IF '(' BooleanValueExpression ',' Expression ',' Expression ')'
        { PS_NODE($$, PS_NT_IF, $3, $5, $7); }
    | T_COALESCE '(' CoalesceList ',' CoalesceListExpression ')'
        { PS_APPEND($3, $3, $5); PS_NODE($$, PS_NT_COALESCE, $3); }
    ;

CoalesceList
    : CoalesceListExpression { PS_NODE($$, PS_NT_COALESCE_LIST, $1); }
    | CoalesceList ',' CoalesceListExpression { PS_APPEND($$, $1, $3); }
    ;

CoalesceListExpression
    : Expression { PS_NODE($$, PS_NT_ROW_VALUE_LIST, $1); }
    ;

SimpleCase
    : T_CASE Expression SimpleWhenClauseList ElseClause_Opt T_END
        { PS_NODE($$, PS_NT_SIMPLE_CASE, $2, $3, $4); }
    ;

SearchedCase
    : T_CASE SearchedWhenClauseList ElseClause_Opt T_END { PS_NODE($$, PS_NT_SEARCHED_CASE, $2, $3); }
    ;

SimpleWhenClauseList
    : SimpleWhenClause { PS_NODE($$, PS_NT_SIMPLE_WHEN_CLAUSE_LIST, $1); }
    | SimpleWhenClauseList SimpleWhenClause { PS_APPEND($$, $1, $2); }
    ;

SearchedWhenClauseList
    : SearchedWhenClause { PS_NODE($$, PS_NT_SEARCHED_WHEN_CLAUSE_LIST, $1); }
    | SearchedWhenClauseList SearchedWhenClause { PS_APPEND($$, $1, $2); }
    ;

SimpleWhenClause
    : T_WHEN Expression T_THEN Result { PS_NODE($$, PS_NT_SIMPLE_WHEN_CLAUSE, $2, $4); }
    ;

SearchedWhenClause
    : T_WHEN SearchCondition T_THEN Result { PS_NODE($$, PS_NT_SEARCHED_WHEN_CLAUSE, $2, $4); }
    ;

ElseClause_Opt
    : T_ELSE Result { PS_NODE($$, PS_NT_ELSE_CLAUSE, $2); }
    | Empty
    ;

Result
    : BooleanTerm
    | Expression
    ;

SetFunctionSpecification
    : T_COUNT '(' '*' ')' { PS_NODE($$, PS_NT_COUNT, builder->BuildIdentifierNode("*", true)); }
    | SetFunction
    ;

SetFunction
    : T_AVG '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_AVG, $3, $4); }
    | T_MAX '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_MAX, $3, $4); }
    | T_MIN '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_MIN, $3, $4); }
    | T_STDDEV '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_STDDEV, $3, $4); }
    | T_STDDEV_POP '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_STDDEV_POP, $3, $4); }
    | T_SUM '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_SUM, $3, $4); }
    | T_VAR '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_VAR, $3, $4); }
    | T_VAR_POP '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_VAR_POP, $3, $4); }
    | T_COUNT '(' SetQuantifier_Opt Expression ')' { PS_NODE($$, PS_NT_COUNT, $3, $4); }
    ;

GroupBy_Opt
    : T_GROUP T_BY GroupByExpressionList { PS_NODE($$, PS_NT_GROUP_BY, $3); }
    | Empty
    ;

GroupByExpressionList
    : GroupByExpressionList ',' Expression
        { PS_CHECKER.IncrementGroupByColumnsCount(); PS_APPEND($$, $1, $3); }
    | GroupByExpressionList ',' BooleanValueExpression
        { PS_CHECKER.IncrementGroupByColumnsCount(); PS_APPEND($$, $1, $3); }
    | Expression
        { PS_CHECKER.IncrementGroupByColumnsCount(); PS_NODE($$, PS_NT_GROUPBY_EXPRESSION_LIST, $1); }
    | BooleanValueExpression
        { PS_CHECKER.IncrementGroupByColumnsCount(); PS_NODE($$, PS_NT_GROUPBY_EXPRESSION_LIST, $1); }
    ;

Having_Opt
    : T_HAVING SearchCondition { PS_NODE($$, PS_NT_HAVING, $2); }
    | Empty
    ;

/* ---- Cursor specifications, ordering and row limits ---- */

TopLevelSelectStmt
    : TopLevelSelectStmtNotStartingWithJoinedTable
    | TopLevelSelectStmtStartingWithJoinedTable
    ;

TopLevelSelectStmtNotStartingWithJoinedTable
    : SubQuery { PS_SET($$, A::ConvertToTopLevel(builder, PS_LINE, $1)); }
    | CursorSpecificationNotStartingWithJoinedTable { PS_SET($$, A::ConvertToTopLevel(builder, PS_LINE, $1)); }
    ;

TopLevelSelectStmtStartingWithJoinedTable
    : CursorSpecificationStartingWithJoinedTable { PS_SET($$, A::ConvertToTopLevel(builder, PS_LINE, $1)); }
    ;

CursorSpecificationNotStartingWithJoinedTable
    : QueryExpressionNotStartingWithJoinedTableNotSubQuery
    | QueryExpressionNotStartingWithJoinedTableNotSimpleTableWithLimit OrderBy Limit_Opt
        { PS_REJECT_IF(A::ProcessCursorSpecificationWithOrderBy(*$1, *$2, *$3, $$, builder, yylloc)); }
    ;

CursorSpecificationStartingWithJoinedTable
    : QueryExpressionBodyStartingWithJoinedTable
    | QueryExpressionBodyStartingWithJoinedTableNotSimpleTableWithLimit OrderBy Limit_Opt
        { PS_REJECT_IF(A::ProcessCursorSpecificationWithOrderBy(*$1, *$2, *$3, $$, builder, yylloc)); }
    ;

OrderBy
    : T_ORDER T_BY SortSpecificationList { PS_NODE($$, PS_NT_ORDER_BY, $3); }
    ;

Limit_Opt
    : LimitOrLimitEscape
    | Empty
    ;

SortSpecificationList
    : SortSpecification { PS_NODE($$, PS_NT_SORT_SPECIFICATION_LIST, $1); }
    | SortSpecificationList ',' SortSpecification { PS_APPEND($$, $1, $3); }
    ;

SortSpecification
    : SortKey OrderingSpecification_Opt
        { PS_CHECKER.IncrementOrderByColumnsCount(); PS_NODE($$, PS_NT_SORT_SPECIFICATION, $1, $2); }
    ;

SortKey
    : Expression
    ;

OrderingSpecification_Opt
    : T_ASC { PS_FLAG($$, PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_ASC); }
    | T_DESC { PS_FLAG($$, PS_NT_ORDERING_SPECIFICATION_OPT, PS_FLAG_DESC); }
    | Empty
    ;

LimitOrLimitEscape
    : LimitOrLimitWithSkip
    | '{' LimitOrLimitWithSkip '}' { PS_PASS($$, $2); }
    ;

LimitOrLimitWithSkip
    : Limit
    | LimitWithSkip
    ;

LimitWithSkip
    : T_LIMIT UnsignedValueSpecification ',' UnsignedValueSpecification
        { PS_NODE($$, PS_NT_LIMIT_SKIP, $2, $4); PS_REJECT_IF(A::CheckRowLimitOperands(builder, yylloc, *$$)); }
    ;

Limit
    : T_LIMIT UnsignedValueSpecification
        { PS_NODE($$, PS_NT_LIMIT, $2); PS_REJECT_IF(A::CheckRowLimitOperands(builder, yylloc, *$$)); }
    ;

SimpleTableWithLimit
    : SimpleTable LimitOrLimitEscape { PS_REJECT_IF(A::PlaceLimit(builder, yylloc, *$1, *$2)); }
    ;

SelectLimit_Opt
    : T_TOP SelectLimitCount
        {
            PS_NODE($$, PS_NT_SELECT_LIMIT, $2);
            PS_REJECT_IF(A::CheckRowLimitOperands(builder, yylloc, *$$));
            PS_APPEND($$, $$, PS_NULL);
        }
    | Empty
    ;

SelectLimitCount
    : UnsignedValueSpecification
    | '(' UnsignedValueSpecification ')' { PS_PASS($$, $2); }
    ;


/* ---- Query expressions, WITH and set operations ---- */

QueryExpressionNotStartingWithJoinedTableNotSimpleTableWithLimit
    : QueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | SubQuery
    ;

QueryExpressionNotStartingWithJoinedTableNotSubQuery
    : QueryExpressionBodyNotStartingWithJoinedTableNotSubQuery
    | T_WITH RecursiveOption_Opt WithList QueryExpressionBody
        { PS_NODE($$, PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, $3, $4, $2); }
    ;

QueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    : QueryExpressionBodyNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | T_WITH RecursiveOption_Opt WithList QueryExpressionBodyNotSimpleTableWithLimit
        { PS_NODE($$, PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE, $3, $4, $2); }
    ;

QueryExpressionBody
    : SimpleTableWithLimit
    | QueryExpressionBodyNotSimpleTableWithLimit
    ;

QueryExpressionBodyNotSimpleTableWithLimit
    : QueryExpressionBodyNotStartingWithJoinedTableNotSimpleTableWithLimit
    | QueryExpressionBodyStartingWithJoinedTableNotSimpleTableWithLimit
    ;

QueryExpressionBodyNotStartingWithJoinedTable
    : SimpleTableWithLimit
    | QueryExpressionBodyNotStartingWithJoinedTableNotSimpleTableWithLimit
    ;

QueryExpressionBodyNotStartingWithJoinedTableNotSimpleTableWithLimit
    : QueryExpressionBodyNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | SubQuery
    ;

QueryExpressionBodyNotStartingWithJoinedTableNotSubQuery
    : NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQuery
    | NativeSyntaxStmt
    ;

QueryExpressionBodyNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    : NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | NativeSyntaxStmt
    ;

QueryExpressionBodyStartingWithJoinedTable
    : NonJoinQueryExpressionStartingWithJoinedTable
    | JoinedTable
    ;

QueryExpressionBodyStartingWithJoinedTableNotSimpleTableWithLimit
    : NonJoinQueryExpressionStartingWithJoinedTableNotSimpleTableWithLimit
    | JoinedTable
    ;

RecursiveOption_Opt
    : T_RECURSIVE { PS_FLAG($$, PS_NT_WITH_CLAUSE_TYPE, PS_FLAG_RECURSIVE); }
    | Empty
    ;

WithList
    : WithListElement { PS_NODE($$, PS_NT_WITH_CLAUSE_LIST, $1); }
    | WithList ',' WithListElement { PS_APPEND($$, $1, $3); }
    ;

WithListElement
    : Identifier_No_Recursive ColumnNameList_Opt T_AS SubQuery SearchOrCycleClause_Opt
        { PS_NODE($$, PS_NT_COMMON_TABLE_EXPRESSION, $4, $1, $2, $5); }
    ;

SearchOrCycleClause_Opt
    : SearchClause { PS_NODE($$, PS_NT_SEARCH_OR_CYCLE_CLAUSE, $1, PS_NULL); }
    | CycleClause { PS_NODE($$, PS_NT_SEARCH_OR_CYCLE_CLAUSE, PS_NULL, $1); }
    | SearchClause CycleClause { PS_NODE($$, PS_NT_SEARCH_OR_CYCLE_CLAUSE, $1, $2); }
    | Empty
    ;

SearchClause
    : T_SEARCH SearchClauseOrder SortSpecificationList T_SET Identifier
        { PS_NODE($$, PS_NT_SEARCH_CLAUSE, $2, $3, $5); }
    ;

SearchClauseOrder
    : T_BREADTH T_FIRST T_BY { PS_FLAG($$, PS_NT_SEARCH_CLAUSE_TYPE, PS_FLAG_BREADTH_FIRST); }
    | T_DEPTH T_FIRST T_BY { PS_FLAG($$, PS_NT_SEARCH_CLAUSE_TYPE, PS_FLAG_DEPTH_FIRST); }
    ;

CycleClause
    : T_CYCLE ColumnNameList T_SET Identifier T_TO Expression T_DEFAULT Expression T_USING Identifier
        { PS_NODE($$, PS_NT_CYCLE_CLAUSE, $2, $4, $6, $8, $10); }
    ;

NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQuery
    : SimpleTableWithLimit
    | NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    ;

NonJoinQueryExpressionNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    : NonJoinQueryTermNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | QueryExpressionBodyNotStartingWithJoinedTable Union QueryTerm { PS_APPEND($$, $2, $1, $3); }
    | QueryExpressionBodyNotStartingWithJoinedTable Except QueryTerm { PS_APPEND($$, $2, $1, $3); }
    ;

NonJoinQueryExpressionStartingWithJoinedTable
    : NonJoinQueryExpressionStartingWithJoinedTableNotSimpleTableWithLimit
    ;

NonJoinQueryExpressionStartingWithJoinedTableNotSimpleTableWithLimit
    : NonJoinQueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    | QueryExpressionBodyStartingWithJoinedTable Union QueryTerm { PS_APPEND($$, $2, $1, $3); }
    | QueryExpressionBodyStartingWithJoinedTable Except QueryTerm { PS_APPEND($$, $2, $1, $3); }
    ;

Union
    : T_UNION { PS_NODE0($$, PS_NT_UNION); }
    | T_UNION T_DISTINCT { PS_NODE0($$, PS_NT_UNION); }
    | T_UNION T_ALL { PS_NODE0($$, PS_NT_UNION_ALL); }
    ;

Except
    : T_EXCEPT { PS_NODE0($$, PS_NT_EXCEPT); }
    | T_EXCEPT T_DISTINCT { PS_NODE0($$, PS_NT_EXCEPT); }
    | T_EXCEPT T_ALL { PS_NODE0($$, PS_NT_EXCEPT_ALL); }
    ;

QueryTerm
    : SimpleTableWithLimit
    | QueryTermNotSimpleTableWithLimit
    ;

QueryTermNotSimpleTableWithLimit
    : QueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    | NonJoinQueryTermNotStartingWithJoinedTableNotSimpleTableWithLimit
    ;

QueryTermStartingWithJoinedTable
    : JoinedTable
    | NonJoinQueryTermStartingWithJoinedTable
    ;

QueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    : JoinedTable
    | NonJoinQueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    ;

NonJoinQueryTermNotStartingWithJoinedTable
    : NonJoinQueryTermNotStartingWithJoinedTableNotSubQuery
    | SubQuery
    ;

NonJoinQueryTermNotStartingWithJoinedTableNotSimpleTableWithLimit
    : NonJoinQueryTermNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    | SubQuery
    ;

NonJoinQueryTermNotStartingWithJoinedTableNotSubQuery
    : SimpleTableWithLimit
    | NonJoinQueryTermNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    ;

NonJoinQueryTermNotStartingWithJoinedTableNotSubQueryNotSimpleTableWithLimit
    : SimpleTable
    | NonJoinQueryTermNotStartingWithJoinedTable Intersect QueryPrimary { PS_APPEND($$, $2, $1, $3); }
    ;

NonJoinQueryTermStartingWithJoinedTable
    : NonJoinQueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    ;

NonJoinQueryTermStartingWithJoinedTableNotSimpleTableWithLimit
    : QueryTermStartingWithJoinedTable Intersect QueryPrimary { PS_APPEND($$, $2, $1, $3); }
    ;

NonJoinQueryPrimaryNotSimpleTableWithLimit
    : SimpleTable
    | SubQuery
    ;

Intersect
    : T_INTERSECT { PS_NODE0($$, PS_NT_INTERSECT); }
    | T_INTERSECT T_DISTINCT { PS_NODE0($$, PS_NT_INTERSECT); }
    | T_INTERSECT T_ALL { PS_NODE0($$, PS_NT_INTERSECT_ALL); }
    ;

QueryPrimary
    : SimpleTableWithLimit
    | QueryPrimaryNotSimpleTableWithLimit
    ;

QueryPrimaryNotSimpleTableWithLimit
    : NonJoinQueryPrimaryNotSimpleTableWithLimit
    | JoinedTable
    ;

SimpleTable
    : QuerySpecification
    | TableValueConstructor
    | ExplicitTable
    ;

TableValueConstructor
    : T_VALUES TableValueConstructorList { PS_PASS($$, $2); }
    ;

ExplicitTable
    : T_TABLE TableName { PS_SET($$, A::ExplicitTable(builder, PS_LINE, $2)); }
    ;

TableValueConstructorList
    : RowValueConstructor { PS_NODE($$, PS_NT_TABLE_VALUE_LIST, $1); }
    | TableValueConstructorList ',' RowValueConstructor { PS_APPEND($$, $1, $3); }
    ;

RowValueConstructor
    : RowValueConstructorElement { PS_NODE($$, PS_NT_ROW_VALUE_LIST, $1); }
    | '(' DefaultRowValueConstructorElement ')' { PS_NODE($$, PS_NT_ROW_VALUE_LIST, $2); }
    | '(' RowValueConstructorList ')' { PS_PASS($$, $2); }
    ;

RowValueConstructorList
    : RowValueConstructorElement ',' RowValueConstructorElement
        { PS_NODE($$, PS_NT_ROW_VALUE_LIST, $1, $3); }
    | RowValueConstructorList ',' RowValueConstructorElement { PS_APPEND($$, $1, $3); }
    ;

RowValueConstructorElement
    : Expression
    | DefaultRowValueConstructorElement
    ;

DefaultRowValueConstructorElement
    : T_DEFAULT { PS_FLAG($$, PS_NT_VALUE, PS_FLAG_DEFAULT); }
    ;

SubQuery
    : '(' CursorSpecificationNotStartingWithJoinedTable ')' { PS_PASS($$, $2); }
    ;


/* ---- ODBC escape clauses ---- */

VSPredicate
    : StdVendorBegin PredVT StdVendorEnd { PS_PASS($$, $2); }
    ;

StdVendorBegin
    : T_SVBEGIN T_IDENTIFIER '(' T_IDENTIFIER ')' ',' T_IDENTIFIER '(' T_IDENTIFIER ')'
        { PS_REJECT_IF(!A::IsStandardVendorHeader($2, $4, $7, $9)); $$ = nullptr; }
    ;

StdVendorEnd
    : T_SVEND { $$ = nullptr; }
    ;

PredVT
    : IdentLiteral VSPredList { PS_REJECT_IF(!A::IsEscapeWord($1, "pred")); PS_PASS($$, $2); }
    ;

VSPredList
    : VSPredItem ',' VSPredItem { PS_NODE($$, PS_NT_VS_PRED_LIST, $1, $3); }
    | VSPredList ',' VSPredItem { PS_APPEND($$, $1, $3); }
    ;

VSPredItem
    : Expression
    | T_AND { PS_FLAG($$, PS_NT_AND, PS_FLAG_AND); }
    | T_OR { PS_FLAG($$, PS_NT_AND, PS_FLAG_OR); }
    ;

ValueVS
    : StdVendorBegin ValueVT StdVendorEnd { PS_PASS($$, $2); }
    | '{' ValueVT '}' { PS_PASS($$, $2); }
    ;

ValueVT
    : DateTimeTSGuidValueVT
    | T_FN ScalarOrAggrFn { PS_NODE($$, PS_NT_SCALAR_OR_AGGR_FN, $2); }
    ;

DateTimeTSGuidValueVT
    : IdentLiteral T_CHAR_STR_LIT { PS_SET($$, A::DateTimeTSGuid(builder, PS_LINE, yylloc, $1, $2)); }
    ;

OuterJoinVT
    : IdentLiteral JoinedTable
        { PS_REJECT_IF(!A::IsEscapeWord($1, "oj")); PS_NODE($$, PS_NT_OUTER_JOIN_VT, $2); }
    ;

OuterJoinVS
    : StdVendorBegin OuterJoinVT StdVendorEnd { PS_PASS($$, $2); }
    | '{' OuterJoinVT '}' { PS_PASS($$, $2); }
    ;


/* ---- Data-manipulation statements ---- */

DeleteStmtSearched
    : T_DELETE T_FROM TableName WhereSearchCond_Opt { PS_NODE($$, PS_NT_DELETE_STATEMENT_SEARCHED, $3, $4); }
    ;

TableName
    : Identifier '.' Identifier '.' Identifier { PS_SET($$, A::TableName(builder, PS_LINE, $1, $3, $5)); }
    | Identifier '.' Identifier { PS_SET($$, A::TableName(builder, PS_LINE, nullptr, $1, $3)); }
    | Identifier '.' '.' Identifier { PS_SET($$, A::TableName(builder, PS_LINE, $1, nullptr, $4)); }
    | Identifier { PS_SET($$, A::TableName(builder, PS_LINE, nullptr, nullptr, $1)); }
    ;

InsertStmt
    : T_INSERT T_INTO TableName T_DEFAULT T_VALUES
        { PS_NODE($$, PS_NT_INSERT_STATEMENT, $3, PS_FLAG_NODE(PS_NT_INSERT_LIST, PS_FLAG_DEFAULT)); }
    | T_INSERT T_INTO TableName TopLevelSelectStmt
        {
            Vireo::SQLEngine::PSParseNode* rows = nullptr;
            PS_NODE(rows, PS_NT_INSERT_LIST, PS_NULL, $4);
            PS_NODE($$, PS_NT_INSERT_STATEMENT, $3, rows);
        }
    | T_INSERT T_INTO TableName '(' ColumnNameList ')' TopLevelSelectStmt
        {
            Vireo::SQLEngine::PSParseNode* rows = nullptr;
            PS_NODE(rows, PS_NT_INSERT_LIST, $5, $7);
            PS_NODE($$, PS_NT_INSERT_STATEMENT, $3, rows);
        }
    ;

UpdateStmtSearched
    : T_UPDATE TableName T_SET SetClauseList WhereSearchCond_Opt
        { PS_NODE($$, PS_NT_UPDATE_STATEMENT_SEARCHED, $2, $4, $5); }
    ;

SetClauseList
    : SetClause { PS_NODE($$, PS_NT_SET_CLAUSE_LIST, $1); }
    | SetClauseList ',' SetClause { PS_APPEND($$, $1, $3); }
    ;

SetClause
    : ColumnName T_EQ UpdateSource { PS_NODE($$, PS_NT_EQUALS_OP, $1, $3); }
    ;

UpdateSource
    : Expression
    | T_DEFAULT { PS_FLAG($$, PS_NT_UPDATE_SOURCE, PS_FLAG_DEFAULT); }
    ;

UpsertStmtSearched
    : T_UPSERT TableName T_SET SetClauseList WhereSearchCond_Opt
        { PS_NODE($$, PS_NT_UPSERT_STATEMENT_SEARCHED, $2, $4, $5); }
    ;

MergeStmt
    : T_MERGE T_INTO TableName CorrelationSpec_Opt T_USING TablePrimary T_ON SearchCondition MergeOperationSpec
        { PS_NODE($$, PS_NT_MERGE_STATEMENT, $3, $4, $6, $8, $9); }
    ;

CorrelationSpec_Opt
    : CorrelationSpec
    | Empty
    ;

MergeOperationSpec
    : MergeWhenMatchedClause { PS_NODE($$, PS_NT_MERGE_OPERATION_SPECIFICATION, $1, PS_NULL); }
    | MergeWhenNotMatchedClause { PS_NODE($$, PS_NT_MERGE_OPERATION_SPECIFICATION, PS_NULL, $1); }
    | MergeWhenMatchedClause MergeWhenNotMatchedClause
        { PS_NODE($$, PS_NT_MERGE_OPERATION_SPECIFICATION, $1, $2); }
    | MergeWhenNotMatchedClause MergeWhenMatchedClause
        { PS_NODE($$, PS_NT_MERGE_OPERATION_SPECIFICATION, $2, $1); }
    ;

MergeWhenMatchedClause
    : T_WHEN T_MATCHED T_THEN T_UPDATE T_SET SetClauseList
        { PS_NODE($$, PS_NT_MERGE_WHEN_MATCHED_CLAUSE, $6); }
    ;

MergeWhenNotMatchedClause
    : T_WHEN T_NOT T_MATCHED T_THEN T_INSERT DerivedColumnList_Opt T_VALUES RowValueConstructor
        { PS_NODE($$, PS_NT_MERGE_WHEN_NOT_MATCHED_CLAUSE, $6, $8); }
    ;


/* ---- Procedure calls, return escape, SET, privileges and native syntax ---- */

ProcedureStmt
    : StdVendorBegin ProcedureCall StdVendorEnd { PS_PASS($$, $2); }
    | '{' ProcedureCall '}' { PS_PASS($$, $2); }
    ;

ProcedureCall
    : ProcedureRetVal T_CALL ProcedureName { PS_NODE($$, PS_NT_PROCEDURE_CALL, $1, $3); }
    | T_CALL ProcedureName { PS_NODE($$, PS_NT_PROCEDURE_CALL, PS_NULL, $2); }
    ;

ProcedureName
    : QualifiedProcedureName ProcedureParams_Opt { PS_NODE($$, PS_NT_PROCEDURE, $1, $2); }
    ;

QualifiedProcedureName
    : Identifier '.' Identifier '.' Identifier { PS_SET($$, A::ProcedureName(builder, PS_LINE, $1, $3, $5)); }
    | Identifier '.' Identifier { PS_SET($$, A::ProcedureName(builder, PS_LINE, nullptr, $1, $3)); }
    | Identifier '.' '.' Identifier { PS_SET($$, A::ProcedureName(builder, PS_LINE, $1, nullptr, $4)); }
    | Identifier { PS_SET($$, A::ProcedureName(builder, PS_LINE, nullptr, nullptr, $1)); }
    ;

ProcedureParams_Opt
    : ProcedureParamList ')' { PS_PASS($$, $1); }
    | '(' ')' { PS_NODE0($$, PS_NT_PARAMETER_LIST); }
    | Empty
    ;

ProcedureParamList
    : ProcedureParamList ',' Expression { PS_APPEND($$, $1, $3); }
    | ProcedureParamList ',' { PS_APPEND($$, $1, builder->BuildDefaultParameterNode()); }
    | '(' Expression { PS_NODE($$, PS_NT_PARAMETER_LIST, $2); }
    | '(' { PS_NODE($$, PS_NT_PARAMETER_LIST, builder->BuildDefaultParameterNode()); }
    ;

ProcedureRetVal
    : DynamicParameter T_EQ { PS_PASS($$, $1); }
    ;

ReturnEscapeStmt
    : '{' T_RETURN ColumnNameList T_FROM NestedQueryString '}'
        { PS_LEAF($$, builder->BuildReturnEscapeNode($3, $5)); }
    ;

NestedQueryString
    : T_CHAR_STR_LIT { PS_LITERAL($$, $1, PS_LITERAL_CHARSTR); }
    ;

SetStmt
    : T_SET T_CATALOG ValueSpecification { PS_NODE($$, PS_NT_SET_CATALOG, $3); }
    | T_SET T_SCHEMA ValueSpecification { PS_NODE($$, PS_NT_SET_SCHEMA, $3); }
    ;

GrantStmt
    : T_GRANT Privileges T_ON ObjectName T_TO GranteeList WithGrantOption_Opt
        { PS_NODE($$, PS_NT_GRANT_STATEMENT, $2, $4, $6); }
    ;

Privileges
    : T_ALL T_PRIVILEGES { PS_FLAG($$, PS_NT_PRIVILEGES, PS_FLAG_ALL_PRIVILEGES); }
    | ActionList
    ;

ActionList
    : Action { PS_NODE($$, PS_NT_ACTION_LIST, $1); }
    | ActionList ',' Action { PS_APPEND($$, $1, $3); }
    ;

Action
    : T_SELECT { PS_FLAG($$, PS_NT_ACTION_TYPE, PS_FLAG_SELECT); }
    | T_DELETE { PS_FLAG($$, PS_NT_ACTION_TYPE, PS_FLAG_DELETE); }
    | T_INSERT PrivilegeColumnList_Opt { PS_NODE($$, PS_NT_INSERT_ACTION, $2); }
    | T_UPDATE PrivilegeColumnList_Opt { PS_NODE($$, PS_NT_UPDATE_ACTION, $2); }
    | T_REFERENCES PrivilegeColumnList_Opt { PS_NODE($$, PS_NT_REFERENCES_ACTION, $2); }
    | T_USAGE { PS_FLAG($$, PS_NT_ACTION_TYPE, PS_FLAG_USAGE); }
    ;

PrivilegeColumnList_Opt
    : DerivedColumnList_Opt
    ;

ObjectName
    : TableName
    | T_TABLE TableName { PS_PASS($$, $2); }
    ;

GranteeList
    : Grantee { PS_NODE($$, PS_NT_GRANTEE_LIST, $1); }
    | GranteeList ',' Grantee { PS_APPEND($$, $1, $3); }
    ;

Grantee
    : T_PUBLIC { PS_FLAG($$, PS_NT_GRANTEE, PS_FLAG_PUBLIC); }
    | AuthorizationIdentifier { PS_NODE($$, PS_NT_GRANTEE, $1); }
    ;

AuthorizationIdentifier
    : Identifier
    ;

WithGrantOption_Opt
    : T_WITH T_GRANT T_OPTION { $$ = nullptr; }
    | Empty { $$ = nullptr; }
    ;

RevokeStmt
    : T_REVOKE GrantOptionFor_Opt Privileges T_ON ObjectName T_FROM GranteeList DropBehavior
        { PS_NODE($$, PS_NT_REVOKE_STATEMENT, $3, $5, $7, $8); }
    ;

GrantOptionFor_Opt
    : T_GRANT T_OPTION T_FOR { $$ = nullptr; }
    | Empty { $$ = nullptr; }
    ;

NativeSyntaxStmt
    : '{' T_NATIVE NativeSyntax PassingClause_Opt ColumnsClause '}'
        { PS_NODE($$, PS_NT_NATIVE_QUERY, $3, $4, $5); }
    ;

NativeSyntaxValueExpression
    : '{' T_NATIVE NativeSyntax PassingClause_Opt ReturningClause '}'
        { PS_NODE($$, PS_NT_NATIVE_VALUE, $3, $4, $5); }
    ;

NativeSyntax
    : T_CHAR_STR_LIT { PS_SET($$, A::NativeText(builder, PS_LINE, $1)); }
    ;

PassingClause_Opt
    : PassingClause
    | Empty
    ;

PassingClause
    : T_PASSING '(' PassingClauseList ')' { PS_PASS($$, $3); }
    ;

PassingClauseList
    : PassingClauseDefinition { PS_NODE($$, PS_NT_PASSING_CLAUSE_LIST, $1); }
    | PassingClauseList ',' PassingClauseDefinition { PS_APPEND($$, $1, $3); }
    ;

PassingClauseDefinition
    : PassingClauseValue DataType_Opt PassingClauseName_Opt
        { PS_SET($$, A::PassingClauseDefinition(builder, PS_LINE, yylloc, $1, $2, $3)); }
    ;

DataType_Opt
    : ':' DataType { PS_PASS($$, $2); }
    | Empty
    ;

PassingClauseName_Opt
    : T_AS PassingClauseName { PS_PASS($$, $2); }
    | Empty
    ;

PassingClauseName
    : RestrictedIdentifier { PS_SET($$, A::ReservedWordChecked(builder, PS_LINE, $1)); }
    ;

PassingClauseValue
    : Expression
    ;

ReturningClause
    : T_RETURNING DataType { PS_NODE($$, PS_NT_RETURNING_CLAUSE, $2); }
    ;

ColumnsClause
    : T_COLUMNS '(' ColumnDefinitionNoConstraintList_Opt ')' { PS_PASS($$, $3); }
    ;


/* ---- Data definition statements ---- */

CreateIndexStmt
    : T_CREATE Unique_Opt Index_Type_Opt T_INDEX Identifier T_ON TableName '(' OrderColumnList ')'
        { PS_NODE($$, PS_NT_CREATE_INDEX_STATEMENT, $2, $3, $5, $7, $9); }
    ;

Unique_Opt
    : T_UNIQUE { PS_FLAG($$, PS_NT_UNIQUE, PS_FLAG_UNIQUE); }
    | Empty
    ;

Index_Type_Opt
    : Identifier
    | Empty
    ;

OrderColumnList
    : OrderColumn { PS_NODE($$, PS_NT_ORDER_COLUMN_LIST, $1); }
    | OrderColumnList ',' OrderColumn { PS_APPEND($$, $1, $3); }
    ;

OrderColumn
    : Identifier OrderingSpecification_Opt { PS_NODE($$, PS_NT_ORDER_COLUMN, $1, $2); }
    ;

CreateViewStmt
    : T_CREATE T_VIEW TableName ColumnNameList_Opt T_AS TopLevelSelectStmt
        { PS_NODE($$, PS_NT_CREATE_VIEW_STATEMENT, $3, $4, $6); }
    ;

CreateTableStmt
    : T_CREATE T_TABLE TableName '(' ColumnDefinitionList ',' TableConstraintDefinitionList ')'
        { PS_NODE($$, PS_NT_CREATE_TABLE_STATEMENT, $3, $5, $7); }
    | T_CREATE T_TABLE TableName '(' ColumnDefinitionList ')'
        { PS_NODE($$, PS_NT_CREATE_TABLE_STATEMENT, $3, $5, PS_NULL); }
    | T_CREATE T_TABLE TableName ColumnNameList_Opt T_AS TopLevelSelectStmt
        { PS_NODE($$, PS_NT_CREATE_TABLE_AS_SELECT_STATEMENT, $3, $4, $6); }
    ;

ColumnDefinitionList
    : ColumnDefinition { PS_NODE($$, PS_NT_COLUMN_DEFINITION_LIST, $1); }
    | ColumnDefinitionList ',' ColumnDefinition { PS_APPEND($$, $1, $3); }
    ;

ColumnDefinition
    : ColumnDefinitionNoConstraint
    | ColumnName DataType ColumnConstraintDefinition { PS_NODE($$, PS_NT_COLUMN_DEFINITION, $1, $2, $3); }
    ;

ColumnDefinitionNoConstraintList
    : ColumnDefinitionNoConstraint { PS_NODE($$, PS_NT_COLUMN_DEFINITION_LIST, $1); }
    | ColumnDefinitionNoConstraintList ',' ColumnDefinitionNoConstraint { PS_APPEND($$, $1, $3); }
    ;

ColumnDefinitionNoConstraintList_Opt
    : ColumnDefinitionNoConstraintList
    | Empty
    ;

ColumnDefinitionNoConstraint
    : ColumnName DataType { PS_NODE($$, PS_NT_COLUMN_DEFINITION, $1, $2, PS_NULL); }
    ;

DataType
    : IntervalType { PS_APPEND($$, $1, PS_NULL); }
    | NonQuotedDataTypeLiteralList DataTypeAttributeList_Opt
        { PS_NODE($$, PS_NT_DATA_TYPE, builder->BuildIdentifierNode($1, false), $2); }
    | QuotedLiteral DataTypeAttributeList_Opt
        { PS_NODE($$, PS_NT_DATA_TYPE, builder->BuildIdentifierNode($1, true), $2); }
    ;

NonQuotedDataTypeLiteral
    : NonQuotedLiteral
    | UnrestrictedRelaxedLiteral
    ;

NonQuotedDataTypeLiteralList
    : NonQuotedDataTypeLiteral
    | NonQuotedDataTypeLiteralList NonQuotedDataTypeLiteral { $$ = A::JoinTypeWords(builder, $1, $2); }
    ;

DataTypeAttributeList
    : DataTypeAttributeList ',' DataTypeAttributeValue { PS_APPEND($$, $1, $3); }
    | DataTypeAttributeValue { PS_NODE($$, PS_NT_DATA_TYPE_ATTRIBUTE_LIST, $1); }
    ;

DataTypeAttributeValue
    : Identifier
    | Literal
    ;

IntervalType
    : T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt ToYear_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_YEAR, $3, nullptr); }
    | T_INTERVAL T_YEAR IntervalLeadingPrecision_Opt T_TO T_MONTH
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_YEAR_TO_MONTH, $3, nullptr); }
    | T_INTERVAL T_MONTH IntervalLeadingPrecision_Opt ToMonth_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_MONTH, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt ToDay_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_DAY, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_HOUR
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_DAY_TO_HOUR, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_DAY_TO_MINUTE, $3, nullptr); }
    | T_INTERVAL T_DAY IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_DAY_TO_SECOND, $3, $6); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt ToHour_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_HOUR, $3, nullptr); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_MINUTE
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_HOUR_TO_MINUTE, $3, nullptr); }
    | T_INTERVAL T_HOUR IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_HOUR_TO_SECOND, $3, $6); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt ToMinute_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_MINUTE, $3, nullptr); }
    | T_INTERVAL T_MINUTE IntervalLeadingPrecision_Opt T_TO T_SECOND IntervalFractionalSecondsPrecision_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_MINUTE_TO_SECOND, $3, $6); }
    | T_INTERVAL T_SECOND IntervalLeadingPrecision_Opt ToSecond_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_SECOND, $3, nullptr); }
    | T_INTERVAL T_SECOND IntervalSecondsPrecision_Opt ToSecond_Opt
        { PS_INTERVAL_TYPE($$, PS_INTERVAL_SECOND, $3->GetChild(0), $3->GetChild(1)); }
    ;

ColumnConstraintDefinition
    : T_NOT T_NULL
        { PS_NODE($$, PS_NT_COLUMN_CONSTRAINT_DEFINITION, PS_FLAG_NODE(PS_NT_NOT_NULL, PS_FLAG_NOT_NULL)); }
    | T_NULL
        { PS_NODE($$, PS_NT_COLUMN_CONSTRAINT_DEFINITION, PS_FLAG_NODE(PS_NT_NOT_NULL, PS_FLAG_NULL)); }
    ;

UniqueSpecification
    : T_UNIQUE { PS_FLAG($$, PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_UNIQUE); }
    | T_PRIMARY T_KEY { PS_FLAG($$, PS_NT_UNIQUE_SPECIFICATION, PS_FLAG_PRIMARY_KEY); }
    ;

TableConstraintDefinitionList
    : TableConstraintDefinition { PS_NODE($$, PS_NT_TABLE_CONSTRAINT_DEFINITION_LIST, $1); }
    | TableConstraintDefinitionList ',' TableConstraintDefinition { PS_APPEND($$, $1, $3); }
    ;

TableConstraintDefinition
    : UniqueSpecification '(' ColumnNameList ')' { PS_NODE($$, PS_NT_TABLE_CONSTRAINT_DEFINITION, $1, $3); }
    ;

DropTableStmt
    : T_DROP T_TABLE TableName { PS_NODE($$, PS_NT_DROP_TABLE_STATEMENT, $3); }
    ;

DropBehavior
    : T_CASCADE { PS_FLAG($$, PS_NT_DROP_BEHAVIOR, PS_FLAG_CASCADE); }
    | T_RESTRICT { PS_FLAG($$, PS_NT_DROP_BEHAVIOR, PS_FLAG_RESTRICT); }
    ;

DropViewStmt
    : T_DROP T_VIEW TableName DropBehavior { PS_NODE($$, PS_NT_DROP_VIEW_STATEMENT, $3, $4); }
    ;

DropIndexStmt
    : T_DROP T_INDEX Identifier T_ON TableName { PS_NODE($$, PS_NT_DROP_INDEX_STATEMENT, $3, $5); }
    ;

AlterTableStmt
    : T_ALTER T_TABLE TableName AddColumnDefinition { PS_NODE($$, PS_NT_ALTER_TABLE_STATEMENT, $3, $4); }
    ;

AddColumnDefinition
    : T_ADD ColumnDefinition { PS_NODE($$, PS_NT_ADD_COLUMN_DEFINITION, $2); }
    | T_ADD T_COLUMN ColumnDefinition { PS_NODE($$, PS_NT_ADD_COLUMN_DEFINITION, $3); }
    ;

%%

PSAutomatonFigures PSGetAutomatonFigures()
{
    PSAutomatonFigures figures;
    figures.m_maxTokenCode = YYMAXUTOK;
    figures.m_tokens = YYNTOKENS;
    figures.m_nonterminals = YYNNTS;
    figures.m_rules = YYNRULES;
    figures.m_states = YYNSTATES;
    figures.m_finalState = YYFINAL;
    figures.m_lastTableIndex = YYLAST;
    figures.m_defaultActionMark = YYPACT_NINF;
    figures.m_symbolNames = yytname;
    // yytname ends with a null entry beyond the names.
    figures.m_symbolNameCount = YYNTOKENS + YYNNTS;
    return figures;
}
