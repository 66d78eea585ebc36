#ifndef VIREO_SQLENGINE_PSGRAMMARACTIONS_H
#define VIREO_SQLENGINE_PSGRAMMARACTIONS_H

#include <initializer_list>

#include "SQLEngine/Parser/PSParseNodeTypes.h"

struct YYLTYPE;

namespace Vireo
{
namespace SQLEngine
{
    class PSAbstractParseTreeBuilder;
    class PSParseNode;

    // The work of the grammar's actions, out of the generated parser so that
    // it compiles quickly. in_line is the grammar line of the rule reduced.
    //
    // The conventions of every action: a helper that cannot build its node
    // (the builder answers null, a child is null, AddChild runs out of
    // memory) writes one level-1 trace line naming the rule's line and
    // answers null, or true where it answers whether to give up; the action
    // then ends the parse. A helper that rejects the input records its key
    // through yyerror first, moving the error position back where the rule
    // says, and writes no trace line. Limit-checker errors pass as
    // exceptions. Nodes replaced on the way are taken out of the builder's
    // collection and destroyed; their children stay registered.
    class PSGrammarActions
    {
    public:
        typedef PSAbstractParseTreeBuilder Builder;
        typedef std::initializer_list<PSParseNode*> Children;

        // A node of in_type with the children in order.
        static PSParseNode* Node(Builder* io_builder, int in_line, PSNonTerminalType in_type,
                                 Children in_children);

        // Appends the children to a list made earlier (null: "Parent was
        // NULL"); answers the list.
        static PSParseNode* Append(int in_line, PSParseNode* io_list, Children in_children);

        // A made leaf, or a value handed up: null gives up.
        static PSParseNode* Value(int in_line, PSParseNode* in_value);

        static PSParseNode* Identifier(Builder* io_builder, int in_line, const char* in_text,
                                       bool in_isQuoted);
        static PSParseNode* Literal(Builder* io_builder, int in_line, const char* in_text,
                                    PSLiteralType in_type);

        // PS_NT_FUNC over a function node named in_name and the arguments.
        static PSParseNode* Function(Builder* io_builder, int in_line, const char* in_name,
                                     PSParseNode* in_arguments);

        // name(ALL|DISTINCT x): the custom aggregate.
        static PSParseNode* CustomAggregate(Builder* io_builder, int in_line, const char* in_name,
                                            PSParseNode* in_setQuantifier,
                                            PSParseNode* in_argument);

        // TIMESTAMPADD and TIMESTAMPDIFF.
        static PSParseNode* TimestampFunction(Builder* io_builder, int in_line, const char* in_name,
                                              const char* in_interval, PSParseNode* in_first,
                                              PSParseNode* in_second);

        // EXTRACT's field keyword and its value.
        static PSParseNode* ExtractParameters(Builder* io_builder, int in_line,
                                              const char* in_field, PSParseNode* in_value);

        // CAST and CONVERT parameters: the value, the data type flattened, and
        // CAST's format literal when it is not a null node.
        static PSParseNode* CastParameters(Builder* io_builder, int in_line, PSParseNode* in_value,
                                           PSParseNode* in_dataType, PSParseNode* in_format);

        // Every LIMIT or TOP operand is an unsigned integer literal or a
        // parameter marker; else "SyntaxError" before the operand's text.
        static bool CheckRowLimitOperands(Builder* io_builder, YYLTYPE& io_location,
                                          PSParseNode& in_limit);

        // Moves a LIMIT into the select-limit slot of the simple table before
        // it; in_simpleTable is the rule's value.
        static bool PlaceLimit(Builder* io_builder, YYLTYPE& io_location,
                               PSParseNode& in_simpleTable, PSParseNode& in_limit);

        // A query with ORDER BY (and maybe LIMIT): the LIMIT moved into its
        // select statement, then the ordering wrapped around the query (or
        // around a WITH query's body). False when out_value holds the rule's
        // value, true to give up.
        static bool ProcessCursorSpecificationWithOrderBy(PSParseNode& in_query,
                                                          PSParseNode& in_orderBy,
                                                          PSParseNode& in_limit,
                                                          PSParseNode*& out_value,
                                                          Builder* io_builder,
                                                          YYLTYPE& io_location);

        // The statement's own ordered query becomes
        // PS_NT_TOP_LEVEL_SELECT_STATEMENT; anything else stays.
        static PSParseNode* ConvertToTopLevel(Builder* io_builder, int in_line,
                                              PSParseNode* in_query);

        // TABLE t: the select statement of SELECT * FROM t.
        static PSParseNode* ExplicitTable(Builder* io_builder, int in_line,
                                          PSParseNode* in_tableName);

        // c.s.t.* and its shorter forms; null stands for an absent part.
        static PSParseNode* StarItem(Builder* io_builder, int in_line, PSParseNode* in_catalog,
                                     PSParseNode* in_schema, PSParseNode* in_table);

        // A qualified column reference: the qualifiers' lengths, then their
        // reserved words; null stands for an absent qualifier.
        static PSParseNode* ColumnReference(Builder* io_builder, int in_line,
                                            PSParseNode* in_catalog, PSParseNode* in_schema,
                                            PSParseNode* in_table, PSParseNode* in_column);

        // A column name's length and, unquoted, its reserved words.
        static PSParseNode* ColumnName(Builder* io_builder, int in_line, PSParseNode* in_name);

        // LIMIT as a column name.
        static PSParseNode* LimitAsColumnName(Builder* io_builder, int in_line,
                                              const char* in_text);

        // A name checked against the reserved words, quoted or not.
        static PSParseNode* ReservedWordChecked(Builder* io_builder, int in_line,
                                                PSParseNode* in_name);

        // A table name of one to three parts: lengths, then reserved words,
        // then the nodes.
        static PSParseNode* TableName(Builder* io_builder, int in_line, PSParseNode* in_catalog,
                                      PSParseNode* in_schema, PSParseNode* in_table);

        // A procedure name: lengths only, and none for a lone name.
        static PSParseNode* ProcedureName(Builder* io_builder, int in_line,
                                          PSParseNode* in_catalog, PSParseNode* in_schema,
                                          PSParseNode* in_procedure);

        // A table primary: counted as a table unless it is a subquery.
        static PSParseNode* TablePrimary(Builder* io_builder, int in_line, bool in_isTable,
                                         PSParseNode* in_source, PSParseNode* in_correlation,
                                         PSParseNode* in_derivedColumns);

        // Each pivot value list as long as the FOR list, and column names
        // only after a correlation name.
        static bool CheckPivot(Builder* io_builder, YYLTYPE& io_location,
                               PSParseNode& in_forColumns, PSParseNode& in_pivotColumns,
                               PSParseNode& in_correlation, PSParseNode& in_columnNames);

        // Each group as long as the measures, each alias list as long as the
        // unpivot columns.
        static bool CheckUnpivot(Builder* io_builder, YYLTYPE& io_location,
                                 PSParseNode& in_measures, PSParseNode& in_unpivotColumns,
                                 PSParseNode& in_groups);

        // A bare name in a PIVOT's IN list is a value label; a qualified one
        // is refused.
        static bool PivotValue(Builder* io_builder, int in_line, YYLTYPE& io_location,
                               PSParseNode* in_expression, PSParseNode*& out_value);

        // The vendor-string header vendor(Microsoft), product(ODBC).
        static bool IsStandardVendorHeader(const char* in_vendor, const char* in_microsoft,
                                           const char* in_product, const char* in_odbc);

        // Whether an escape's word is in_expected, without regard to case.
        static bool IsEscapeWord(const char* in_word, const char* in_expected);

        // {d '...'}, {t '...'}, {ts '...'} and {guid '...'}.
        static PSParseNode* DateTimeTSGuid(Builder* io_builder, int in_line,
                                           YYLTYPE& io_location, const char* in_word,
                                           const char* in_literal);

        // The words of a type name joined by one blank, in a builder buffer.
        static char* JoinTypeWords(Builder* io_builder, const char* in_first,
                                   const char* in_second);

        // The native text: the literal's content between its quotes.
        static PSParseNode* NativeText(Builder* io_builder, int in_line, const char* in_literal);

        // A passing-clause entry; a data type with attributes is refused.
        static PSParseNode* PassingClauseDefinition(Builder* io_builder, int in_line,
                                                    YYLTYPE& io_location, PSParseNode* in_value,
                                                    PSParseNode* in_dataType,
                                                    PSParseNode* in_name);

        // Writes the give-up trace line.
        static void GiveUp(int in_line, const char* in_message);
    };
}
}

#endif
