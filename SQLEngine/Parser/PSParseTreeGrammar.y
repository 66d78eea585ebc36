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
}

%code {
#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"
#include "SQLEngine/Parser/PSLexer.h"
#include "tools.h"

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
}

%union
{
    Vireo::SQLEngine::PSParseNode* m_node;
    char* m_text;
}

%token T_INVALID_CHAR T_ADD T_ALL T_ALTER T_AND T_ANY T_APPROX_NUM_LIT T_AS T_ASC T_AVG
%token T_BETWEEN T_BREADTH T_BY T_CALL T_CASE T_CASCADE T_CAST T_CATALOG T_CHAR_STR_LIT T_CHECK
%token T_COALESCE T_COLUMN T_COLUMNS T_CONCAT T_CONSTRAINT T_CONVERT T_CORRESPONDING T_COUNT
%token T_CREATE T_CROSS T_CURRENT_DATE T_CURRENT_TIME T_CURRENT_TIMESTAMP T_CYCLE T_DATATYPE
%token T_DATE T_DAY T_DAYOFWEEK T_DECNUM_LIT T_DEFAULT T_DELETE T_DEPTH T_DESC T_DISTINCT T_DROP
%token T_ELSE T_END T_EQ T_ESCAPE T_EXCEPT T_EXCLUDE T_EXISTS T_EXTRACT T_FIRST T_FN T_FOR
%token T_FOREIGN T_FORMAT T_FROM T_FULL T_GE T_GRANT T_GROUP T_GT T_HAVING T_HEX_LIT T_HOUR
%token T_IDENTIFIER T_IF T_IN T_INCLUDE T_INDEX T_INNER T_INSERT T_INTERSECT T_INTERVAL T_INTO
%token T_IS T_JOIN T_KEY T_LE T_LEFT T_LIKE T_LIMIT T_LT T_MATCHED T_MAX T_MERGE T_MIN T_MINUTE
%token T_MONTH T_NATIVE T_NE T_NOT T_NOTLIKE T_NULL T_NULLS T_NULLIF T_ON T_OPTION T_OR T_ORDER
%token T_OUTER T_PASSING T_PERCENT T_PIVOT T_POSITION T_PRIMARY T_PRIVILEGES T_PROCEDURE
%token T_PUBLIC T_QIDENTIFIER T_QUARTER T_RECURSIVE T_REFERENCES T_RESTRICT T_RETURN T_RETURNING
%token T_REVOKE T_RIGHT T_SCHEMA T_SEARCH T_SECOND T_SELECT T_SEMICOLON T_SET T_SOME T_STDDEV
%token T_STDDEV_POP T_SUM T_SVBEGIN T_SVEND T_TABLE T_THEN T_TIME T_TIMESTAMP T_TIMESTAMPADD
%token T_TIMESTAMPDIFF T_TO T_TOP T_TSIDATATYPE T_UNION T_UNIQUE T_UPDATE T_UNPIVOT T_UPSERT
%token T_USAGE T_USER T_USING T_USINT_LIT T_VALUES T_VAR T_VAR_POP T_VIEW T_WEEK T_WHEN T_WHERE
%token T_WITH T_YEAR

/* Character tokens and markers in the symbol order of the automaton. */
%token '.' '-' '+' '*' '/' '('
%token LOW HIGH VERY_HIGH
%token ',' '{' '}' ')' '?' ':'

%%

/* The statement rules come with the grammar; until then the start rule only
   lets the declarations stand. */
TopLevel
    : T_INVALID_CHAR
    ;

%%
