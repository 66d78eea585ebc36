/*
 * Does the work of the grammar's semantic actions: it joins nodes, moves parts to their place in
 * the tree and refuses input that the grammar alone lets through. Nodes come from the builder, and
 * a null pointer passes from step to step as the signal to give up, while an absent part is a null
 * node. The Check routines, PlaceLimit, ProcessCursorSpecificationWithOrderBy and PivotValue
 * return true to give up. Refused input is recorded through Reject and yyerror; lack of memory
 * only ends the action. The order of children matters, since later steps find them by index.
 */
#include "SQLEngine/Parser/PSGrammarActions.h"

#include <cstring>
#include <new>

#include "PSParseTreeGrammar.h"
#include "SQLEngine/Parser/PSAbstractParseTreeBuilder.h"
#include "SQLEngine/Parser/PSKeywordTable.h"
#include "SQLEngine/Parser/PSLimitChecker.h"
#include "SQLEngine/Parser/PSParseNode.h"
#include "Support/AutoPtr.h"
#include "Support/Vireo.h"
#include "tools.h"

using Vireo::Support::vireo_wstring;

namespace
{
    using namespace Vireo::SQLEngine;

    // The give-up messages of the action conventions.
    const char* const PARENT_WAS_NULL = "Parent was NULL";
    // Reported for a null child, so a failed Build call inside a list of children needs no test of
    // its own.
    const char* const NODE_WAS_NULL = "Node was NULL";
    const char* const VALUE_WAS_NULL = "Value to assign was NULL";
    const char* const ADD_CHILD_BAD_ALLOC = "PSParseNode::AddChild threw std::bad_alloc";

    // What the error position moves back by, beyond the operand's text, when
    // LIMIT follows a query that has no select-limit slot: the width of
    // "LIMIT ".
    const vireo_int32 LIMIT_KEYWORD_WIDTH = 6;

    // False for a null pointer. The data type is tested too, because leaves such as flag nodes
    // also have a nonterminal type.
    bool IsType(const PSParseNode* in_node, PSNonTerminalType in_type)
    {
        return (nullptr != in_node) && (PS_DT_PARENT == in_node->GetDataType()) &&
               (in_type == in_node->GetNonTerminalType());
    }

    // Tells an absent part from a failure: a null pointer gives false here.
    bool IsNullNode(const PSParseNode* in_node)
    {
        return (nullptr != in_node) && (PS_DT_NULL == in_node->GetDataType());
    }

    // Adds the children in order; false, after the trace line, when one is
    // null or memory runs out.
    bool AddChildren(int in_line, PSParseNode& io_parent, PSGrammarActions::Children in_children)
    {
        // Children ahead of a failing one stay in the parent, so after false the parent must not
        // be used as a finished node.
        for (PSParseNode* child : in_children)
        {
            if (nullptr == child)
            {
                PSGrammarActions::GiveUp(in_line, NODE_WAS_NULL);
                return false;
            }
            try
            {
                io_parent.AddChild(child);
            }
            catch (const std::bad_alloc&)
            {
                PSGrammarActions::GiveUp(in_line, ADD_CHILD_BAD_ALLOC);
                return false;
            }
        }
        return true;
    }

    // The same without trace lines, for the routines that give up silently.
    PSParseNode* QuietNode(PSGrammarActions::Builder* io_builder, PSNonTerminalType in_type,
                           PSGrammarActions::Children in_children)
    {
        PSParseNode* node = io_builder->BuildNonTerminalNode(in_type);
        if (nullptr == node)
        {
            return nullptr;
        }
        try
        {
            for (PSParseNode* child : in_children)
            {
                // Lets callers pass the result of a Build call straight in, as SelectLimitOf does
                // with its null node.
                if (nullptr == child)
                {
                    return nullptr;
                }
                node->AddChild(child);
            }
        }
        catch (const std::bad_alloc&)
        {
            return nullptr;
        }
        return node;
    }

    // Records a rejection: the position moved back by in_back first.
    void Reject(PSGrammarActions::Builder* io_builder, YYLTYPE& io_location, vireo_int32 in_back,
                const char* in_key)
    {
        // The caller's location is changed and stays so. With last_column 20 and in_back 5 the
        // error is recorded at 15.
        io_location.last_column -= in_back;
        yyerror(&io_location, io_builder, in_key);
    }

    vireo_int32 TextLength(PSParseNode* in_node)
    {
        return in_node->ToString().GetLength();
    }

    // Takes a node out of the collection and destroys it.
    void Discard(PSGrammarActions::Builder* io_builder, PSParseNode* in_node)
    {
        // The AutoPtr takes the node over from the builder and deletes it on return. Callers must
        // first replace a pointer to it that a live tree still holds.
        Vireo::Support::AutoPtr<PSParseNode> discarded = io_builder->Remove(*in_node);
    }

    // The select-limit node of a parsed LIMIT: (count, null) or (first,
    // second); null when it cannot be made.
    PSParseNode* SelectLimitOf(PSGrammarActions::Builder* io_builder, PSParseNode& in_limit)
    {
        // LIMIT 10 becomes the pair of 10 and a null node. The form with two operands keeps both
        // in their order under another node type, so the two can be told apart later.
        if (IsType(&in_limit, PS_NT_LIMIT))
        {
            PSParseNode* none = io_builder->BuildNullNode();
            return QuietNode(io_builder, PS_NT_SELECT_LIMIT, { in_limit.GetChild(0), none });
        }
        return QuietNode(io_builder, PS_NT_SELECT_LIMIT_SKIP,
                         { in_limit.GetChild(0), in_limit.GetChild(1) });
    }

    // Puts the select limit of in_limit into the select statement's slot;
    // true to give up.
    bool MoveLimitInto(PSGrammarActions::Builder* io_builder, YYLTYPE& io_location,
                       PSParseNode& io_select, PSParseNode& in_limit)
    {
        // Child 1 of a select statement is its select-limit slot, and a null node there means it
        // is free. Anything else is a row limit already in place, and a second one is refused.
        PSParseNode* slot = io_select.GetChild(1);
        if (!IsNullNode(slot))
        {
            Reject(io_builder, io_location, 0, "TopAndLimit");
            return true;
        }
        PSParseNode* selectLimit = SelectLimitOf(io_builder, in_limit);
        // No error is recorded here, as only lack of memory leads to this point.
        if (nullptr == selectLimit)
        {
            return true;
        }
        // The new node goes in before the old one is destroyed; the other way round the select
        // statement would hold a dangling pointer for a while.
        io_select.SetChild(1, selectLimit);
        Discard(io_builder, slot);
        return false;
    }

    // A null node for an absent part, or the part.
    PSParseNode* PartOrNull(PSGrammarActions::Builder* io_builder, PSParseNode* in_part)
    {
        // May still be a null pointer when the null node cannot be made; Node then gives up on it
        // as a null child.
        return (nullptr == in_part) ? io_builder->BuildNullNode() : in_part;
    }

    // The catalog, schema and table lengths of the parts that are present.
    void CheckQualifierLengths(PSLimitChecker& io_checker, PSParseNode* in_catalog,
                               PSParseNode* in_schema, PSParseNode* in_table)
    {
        // Absent parts are null pointers at this stage. They become null nodes only after the
        // checks, through PartOrNull.
        if (nullptr != in_catalog)
        {
            io_checker.CheckMaxCatalogNameLen(in_catalog->ToString());
        }
        if (nullptr != in_schema)
        {
            io_checker.CheckMaxSchemaNameLen(in_schema->ToString());
        }
        if (nullptr != in_table)
        {
            io_checker.CheckMaxTableNameLen(in_table->ToString());
        }
    }

    // Quoted parts are checked as well, whereas ColumnName leaves quoted names out.
    void CheckQualifierWords(PSLimitChecker& io_checker, PSGrammarActions::Children in_parts)
    {
        for (PSParseNode* part : in_parts)
        {
            if (nullptr != part)
            {
                io_checker.CheckKeywordViolation(part->ToString());
            }
        }
    }

    // The schema-name node, then the name node over it and the last part.
    PSParseNode* QualifiedName(PSGrammarActions::Builder* io_builder, int in_line,
                               PSNonTerminalType in_type, PSParseNode* in_catalog,
                               PSParseNode* in_schema, PSParseNode* in_name)
    {
        // Absent parts are filled in, so the schema name has two children in every case. For s.t
        // it is (null node, s), and the result is (schema name, t).
        PSParseNode* catalog = PartOrNull(io_builder, in_catalog);
        PSParseNode* schema = PartOrNull(io_builder, in_schema);
        PSParseNode* schemaName =
            PSGrammarActions::Node(io_builder, in_line, PS_NT_SCHEMA_NAME, { catalog, schema });
        if (nullptr == schemaName)
        {
            return nullptr;
        }
        return PSGrammarActions::Node(io_builder, in_line, in_type, { schemaName, in_name });
    }
}

namespace Vireo
{
namespace SQLEngine
{
    // Writes a trace line in trace mode and does nothing else; the caller must still return its
    // own null or false. in_line is the grammar line that the action passed in.
    void PSGrammarActions::GiveUp(int in_line, const char* in_message)
    {
        if (vireo_trace_mode)
        {
            vireo_trace(1, "yyparse", "PSParseTreeGrammar", in_line, "%s", in_message);
        }
    }

    // Null children are allowed in the call and make the result null, so callers can nest Build
    // calls without testing them. A node given up halfway stays registered with the builder and is
    // not deleted here.
    PSParseNode* PSGrammarActions::Node(Builder* io_builder, int in_line, PSNonTerminalType in_type,
                                        Children in_children)
    {
        PSParseNode* node = io_builder->BuildNonTerminalNode(in_type);
        if (nullptr == node)
        {
            GiveUp(in_line, PARENT_WAS_NULL);
            return nullptr;
        }
        return AddChildren(in_line, *node, in_children) ? node : nullptr;
    }

    // Returns the list itself, so an action can use it as its value. After a failure the children
    // before the bad one are already in the list.
    PSParseNode* PSGrammarActions::Append(int in_line, PSParseNode* io_list, Children in_children)
    {
        if (nullptr == io_list)
        {
            GiveUp(in_line, PARENT_WAS_NULL);
            return nullptr;
        }
        return AddChildren(in_line, *io_list, in_children) ? io_list : nullptr;
    }

    // Passes the value through unchanged; a null one leaves a trace line on its way.
    PSParseNode* PSGrammarActions::Value(int in_line, PSParseNode* in_value)
    {
        if (nullptr == in_value)
        {
            GiveUp(in_line, VALUE_WAS_NULL);
        }
        return in_value;
    }

    PSParseNode* PSGrammarActions::Identifier(Builder* io_builder, int in_line, const char* in_text,
                                              bool in_isQuoted)
    {
        return Value(in_line, io_builder->BuildIdentifierNode(in_text, in_isQuoted));
    }

    PSParseNode* PSGrammarActions::Literal(Builder* io_builder, int in_line, const char* in_text,
                                           PSLiteralType in_type)
    {
        return Value(in_line, io_builder->BuildLiteralNode(in_text, in_type));
    }

    // The name is not tested here, since Node gives up on a null child.
    PSParseNode* PSGrammarActions::Function(Builder* io_builder, int in_line, const char* in_name,
                                            PSParseNode* in_arguments)
    {
        PSParseNode* name = io_builder->BuildScalarOrAggrFnNode(in_name);
        return Node(io_builder, in_line, PS_NT_FUNC, { name, in_arguments });
    }

    // The single argument gets a parameter list of its own, which makes the children name, set
    // quantifier and list. The quantifier must be a node, because a null pointer would make Node
    // give up.
    PSParseNode* PSGrammarActions::CustomAggregate(Builder* io_builder, int in_line,
                                                   const char* in_name,
                                                   PSParseNode* in_setQuantifier,
                                                   PSParseNode* in_argument)
    {
        PSParseNode* arguments = Node(io_builder, in_line, PS_NT_PARAMETER_LIST, { in_argument });
        if (nullptr == arguments)
        {
            return nullptr;
        }
        PSParseNode* name = io_builder->BuildScalarOrAggrFnNode(in_name);
        return Node(io_builder, in_line, PS_NT_CUSTOM_AGGR, { name, in_setQuantifier, arguments });
    }

    // The interval word becomes a literal at the head of the arguments: TIMESTAMPADD(SQL_TSI_DAY,
    // 1, d) gets the list SQL_TSI_DAY, 1, d.
    PSParseNode* PSGrammarActions::TimestampFunction(Builder* io_builder, int in_line,
                                                     const char* in_name, const char* in_interval,
                                                     PSParseNode* in_first, PSParseNode* in_second)
    {
        PSParseNode* interval = io_builder->BuildLiteralNode(in_interval, PS_LITERAL_DATATYPE);
        PSParseNode* arguments =
            Node(io_builder, in_line, PS_NT_PARAMETER_LIST, { interval, in_first, in_second });
        // Tested here so that one failure does not go on to build a name node for nothing.
        return (nullptr == arguments) ? nullptr : Function(io_builder, in_line, in_name, arguments);
    }

    // Turns the field word into a literal ahead of the value, so EXTRACT(YEAR FROM d) has the
    // parameters YEAR and d.
    PSParseNode* PSGrammarActions::ExtractParameters(Builder* io_builder, int in_line,
                                                     const char* in_field, PSParseNode* in_value)
    {
        PSParseNode* field = io_builder->BuildLiteralNode(in_field, PS_LITERAL_DATATYPE);
        return Node(io_builder, in_line, PS_NT_PARAMETER_LIST, { field, in_value });
    }

    // The list holds the value, then what the data type adds, then the format if there is one. An
    // interval type with a seconds field and a format gives five entries: value, type name,
    // leading precision, fractional precision and format.
    PSParseNode* PSGrammarActions::CastParameters(Builder* io_builder, int in_line,
                                                  PSParseNode* in_value, PSParseNode* in_dataType,
                                                  PSParseNode* in_format)
    {
        PSParseNode* list = Node(io_builder, in_line, PS_NT_PARAMETER_LIST, { in_value });
        if (nullptr == list)
        {
            return nullptr;
        }
        // This builder call reports lack of memory by exception, unlike the Build methods; here it
        // becomes the usual null.
        try
        {
            io_builder->AdaptDataTypeNodeForCastConvertParams(list, in_dataType);
        }
        catch (const std::bad_alloc&)
        {
            GiveUp(in_line, ADD_CHILD_BAD_ALLOC);
            return nullptr;
        }
        // A format can be absent as a null pointer or as a null node, and neither may end up in
        // the list.
        if ((nullptr != in_format) && !IsNullNode(in_format))
        {
            return Append(in_line, list, { in_format });
        }
        return list;
    }

    // Goes through one operand or two, whichever form of LIMIT it is. True means that an error has
    // been recorded and the action must give up.
    bool PSGrammarActions::CheckRowLimitOperands(Builder* io_builder, YYLTYPE& io_location,
                                                 PSParseNode& in_limit)
    {
        for (vireo_uint32 i = 0; i < in_limit.GetChildCount(); ++i)
        {
            PSParseNode* operand = in_limit.GetChild(i);
            // A literal must have the type PS_LITERAL_USINT, and a node of another kind must be a
            // parameter. The literal type is asked only of literals.
            const bool isCount = (PS_DT_LITERAL == operand->GetDataType())
                                     ? (PS_LITERAL_USINT == operand->GetLiteralType())
                                     : (PS_DT_PARAMETER == operand->GetDataType());
            if (!isCount)
            {
                // Moves the position back by the length of the operand: 3 for 1.5.
                Reject(io_builder, io_location, TextLength(operand), "SyntaxError");
                return true;
            }
        }
        return false;
    }

    bool PSGrammarActions::PlaceLimit(Builder* io_builder, YYLTYPE& io_location,
                                      PSParseNode& in_simpleTable, PSParseNode& in_limit)
    {
        // A null node means that no LIMIT was written, so there is nothing to place.
        if (IsNullNode(&in_limit))
        {
            return false;
        }
        // Only a select statement has a select-limit slot; a VALUES list is
        // refused as LIMIT after ORDER BY on it is.
        if (!IsType(&in_simpleTable, PS_NT_SELECT_STATEMENT))
        {
            // For LIMIT 10 the position moves back by 2 + 6 = 8, across the operand and the
            // keyword with its blank.
            Reject(io_builder, io_location, TextLength(in_limit.GetChild(0)) + LIMIT_KEYWORD_WIDTH,
                   "SyntaxError");
            return true;
        }
        return MoveLimitInto(io_builder, io_location, in_simpleTable, in_limit);
    }

    // Puts LIMIT into the select statement and wraps that statement together with ORDER BY in a
    // sorted node. Under a WITH clause both happen at child 1 and the WITH node remains the
    // result; otherwise the sorted node is the result. When true is returned, out_value may be
    // unset.
    bool PSGrammarActions::ProcessCursorSpecificationWithOrderBy(PSParseNode& in_query,
                                                                 PSParseNode& in_orderBy,
                                                                 PSParseNode& in_limit,
                                                                 PSParseNode*& out_value,
                                                                 Builder* io_builder,
                                                                 YYLTYPE& io_location)
    {
        const bool isWith = IsType(&in_query, PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE);
        // LIMIT has to go first. Once ORDER BY is applied, child 1 of a WITH node is a sorted node
        // and no longer a select statement, so the type test below would refuse the limit.
        if (!IsNullNode(&in_limit))
        {
            PSParseNode* select = isWith ? in_query.GetChild(1) : &in_query;
            if (!IsType(select, PS_NT_SELECT_STATEMENT))
            {
                Reject(io_builder, io_location,
                       TextLength(in_limit.GetChild(0)) + LIMIT_KEYWORD_WIDTH, "SyntaxError");
                return true;
            }
            if (MoveLimitInto(io_builder, io_location, *select, in_limit))
            {
                return true;
            }
            // The operands now hang under the new select-limit node, so only the emptied LIMIT
            // node goes.
            Discard(io_builder, &in_limit);
        }
        // Without ORDER BY the query is passed on unwrapped, and the null node that said so is no
        // longer needed.
        if (IsNullNode(&in_orderBy))
        {
            Discard(io_builder, &in_orderBy);
            out_value = &in_query;
            return false;
        }
        if (isWith)
        {
            // Built from the present child 1 before SetChild puts it in that place. If it fails,
            // the WITH node still holds its select statement.
            PSParseNode* sorted = QuietNode(io_builder, PS_NT_SORTED_SELECT_STATEMENT,
                                            { in_query.GetChild(1), &in_orderBy });
            if (nullptr == sorted)
            {
                return true;
            }
            in_query.SetChild(1, sorted);
            out_value = &in_query;
            return false;
        }
        out_value = QuietNode(io_builder, PS_NT_SORTED_SELECT_STATEMENT, { &in_query, &in_orderBy });
        // A null here can only come from lack of memory, so it means give up without a recorded
        // error.
        return nullptr == out_value;
    }

    // Swaps a sorted select for a top-level select with the same two children. Under a WITH clause
    // the swap is made at child 1 and the WITH node is returned; a query without a sorted select
    // comes back unchanged.
    PSParseNode* PSGrammarActions::ConvertToTopLevel(Builder* io_builder, int in_line,
                                                     PSParseNode* in_query)
    {
        const bool isWith = IsType(in_query, PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE);
        PSParseNode* sorted = isWith ? in_query->GetChild(1) : in_query;
        if (!IsType(sorted, PS_NT_SORTED_SELECT_STATEMENT))
        {
            return in_query;
        }
        PSParseNode* topLevel = Node(io_builder, in_line, PS_NT_TOP_LEVEL_SELECT_STATEMENT,
                                     { sorted->GetChild(0), sorted->GetChild(1) });
        if (nullptr == topLevel)
        {
            return nullptr;
        }
        if (isWith)
        {
            // Must come before Discard, or the WITH node would point to a destroyed child.
            in_query->SetChild(1, topLevel);
        }
        // The two children live on under topLevel. This relies on a node leaving its children
        // alone when it is destroyed.
        Discard(io_builder, sorted);
        return isWith ? in_query : topLevel;
    }

    // Builds for TABLE t the tree that SELECT * FROM t would have: one table reference, and a
    // select list with a star in it.
    PSParseNode* PSGrammarActions::ExplicitTable(Builder* io_builder, int in_line,
                                                 PSParseNode* in_tableName)
    {
        PSLimitChecker& checker = io_builder->GetLimitChecker();
        // Counted here, because the reference is built directly and not by TablePrimary, which
        // does the counting for other tables.
        checker.IncrementTablesInSelectCount();
        checker.IncrementSelectListColumnsCount();
        PSParseNode* reference =
            Node(io_builder, in_line, PS_NT_TABLE_REFERENCE,
                 { in_tableName, io_builder->BuildNullNode(), io_builder->BuildNullNode() });
        // From here on each step is skipped once an earlier one has failed, so the test of list
        // covers them all.
        PSParseNode* references =
            reference ? Node(io_builder, in_line, PS_NT_TABLE_REFERENCE_LIST, { reference }) : nullptr;
        PSParseNode* star = references ? StarItem(io_builder, in_line, nullptr, nullptr, nullptr)
                                       : nullptr;
        PSParseNode* list = star ? Node(io_builder, in_line, PS_NT_SELECT_LIST, { star }) : nullptr;
        if (nullptr == list)
        {
            return nullptr;
        }
        PSParseNode* none = io_builder->BuildNullNode();
        // The seven children are found by position. Index 1 is the free select-limit slot that
        // MoveLimitInto may fill, 2 the select list and 3 the table references; the other four are
        // absent parts.
        return Node(io_builder, in_line, PS_NT_SELECT_STATEMENT,
                    { none, io_builder->BuildNullNode(), list, references,
                      io_builder->BuildNullNode(), io_builder->BuildNullNode(),
                      io_builder->BuildNullNode() });
    }

    // Null pointers stand for qualifiers that were not written. t.* gives the children null node,
    // null node, t and star, and a lone star has three null nodes in front.
    PSParseNode* PSGrammarActions::StarItem(Builder* io_builder, int in_line,
                                            PSParseNode* in_catalog, PSParseNode* in_schema,
                                            PSParseNode* in_table)
    {
        CheckQualifierLengths(io_builder->GetLimitChecker(), in_catalog, in_schema, in_table);
        PSParseNode* catalog = PartOrNull(io_builder, in_catalog);
        PSParseNode* schema = PartOrNull(io_builder, in_schema);
        PSParseNode* table = PartOrNull(io_builder, in_table);
        // The flag takes the place of a column name and also answers with that nonterminal type,
        // so the reference has the shape of an ordinary one.
        PSParseNode* star = io_builder->BuildFlagNode(PS_NT_COLUMN_NAME, PS_FLAG_STAR);
        return Node(io_builder, in_line, PS_NT_COLUMN_REFERENCE, { catalog, schema, table, star });
    }

    // Checks the qualifiers only; the checks for the column's own name are in ColumnName. There
    // are four children however few parts were written, which lets PivotValue recognise a bare
    // name by null nodes at 0 to 2.
    PSParseNode* PSGrammarActions::ColumnReference(Builder* io_builder, int in_line,
                                                   PSParseNode* in_catalog, PSParseNode* in_schema,
                                                   PSParseNode* in_table, PSParseNode* in_column)
    {
        PSLimitChecker& checker = io_builder->GetLimitChecker();
        CheckQualifierLengths(checker, in_catalog, in_schema, in_table);
        CheckQualifierWords(checker, { in_catalog, in_schema, in_table });
        PSParseNode* catalog = PartOrNull(io_builder, in_catalog);
        PSParseNode* schema = PartOrNull(io_builder, in_schema);
        PSParseNode* table = PartOrNull(io_builder, in_table);
        return Node(io_builder, in_line, PS_NT_COLUMN_REFERENCE, { catalog, schema, table, in_column });
    }

    PSParseNode* PSGrammarActions::ColumnName(Builder* io_builder, int in_line, PSParseNode* in_name)
    {
        // The checks below read the node's text, so a null has to leave first; Value writes its
        // trace line.
        if (nullptr == in_name)
        {
            return Value(in_line, in_name);
        }
        PSLimitChecker& checker = io_builder->GetLimitChecker();
        checker.CheckMaxColumnNameLen(in_name->ToString());
        // In SQL a quoted identifier may be spelled like a keyword, so only unquoted names are
        // tested.
        if (!in_name->IsQuoted())
        {
            checker.CheckKeywordViolation(in_name->ToString());
        }
        return in_name;
    }

    // For the word LIMIT where it serves as a column name. It arrives as scanner text, so it is
    // converted once for the check and again for the node, which is marked as unquoted.
    PSParseNode* PSGrammarActions::LimitAsColumnName(Builder* io_builder, int in_line,
                                                     const char* in_text)
    {
        io_builder->GetLimitChecker().CheckKeywordViolation(vireo_wstring::CreateFromUTF8(in_text));
        return Identifier(io_builder, in_line, in_text, false);
    }

    // A null name skips the check but still reaches Value, which traces it.
    PSParseNode* PSGrammarActions::ReservedWordChecked(Builder* io_builder, int in_line,
                                                       PSParseNode* in_name)
    {
        if (nullptr != in_name)
        {
            io_builder->GetLimitChecker().CheckKeywordViolation(in_name->ToString());
        }
        return Value(in_line, in_name);
    }

    // The checks run on the parts as written, before null nodes fill the gaps. The table name is
    // measured even when it stands alone, unlike a procedure name.
    PSParseNode* PSGrammarActions::TableName(Builder* io_builder, int in_line,
                                             PSParseNode* in_catalog, PSParseNode* in_schema,
                                             PSParseNode* in_table)
    {
        PSLimitChecker& checker = io_builder->GetLimitChecker();
        CheckQualifierLengths(checker, in_catalog, in_schema, in_table);
        CheckQualifierWords(checker, { in_catalog, in_schema, in_table });
        return QualifiedName(io_builder, in_line, PS_NT_TABLE_NAME, in_catalog, in_schema, in_table);
    }

    PSParseNode* PSGrammarActions::ProcedureName(Builder* io_builder, int in_line,
                                                 PSParseNode* in_catalog, PSParseNode* in_schema,
                                                 PSParseNode* in_procedure)
    {
        PSLimitChecker& checker = io_builder->GetLimitChecker();
        // CheckQualifierLengths does not fit here, because it would measure the last part against
        // the limit for table names.
        if (nullptr != in_catalog)
        {
            checker.CheckMaxCatalogNameLen(in_catalog->ToString());
        }
        if (nullptr != in_schema)
        {
            checker.CheckMaxSchemaNameLen(in_schema->ToString());
        }
        // A lone procedure name is not measured.
        if ((nullptr != in_catalog) || (nullptr != in_schema))
        {
            checker.CheckMaxProcedureNameLen(in_procedure->ToString());
        }
        return QualifiedName(io_builder, in_line, PS_NT_PROCEDURE_NAME, in_catalog, in_schema,
                             in_procedure);
    }

    // in_isTable decides whether the source counts towards the tables of the select. Correlation
    // name and derived columns may be null pointers, but in_source may not: Node gives up on it.
    PSParseNode* PSGrammarActions::TablePrimary(Builder* io_builder, int in_line, bool in_isTable,
                                                PSParseNode* in_source, PSParseNode* in_correlation,
                                                PSParseNode* in_derivedColumns)
    {
        if (in_isTable)
        {
            io_builder->GetLimitChecker().IncrementTablesInSelectCount();
        }
        PSParseNode* correlation = PartOrNull(io_builder, in_correlation);
        PSParseNode* derived = PartOrNull(io_builder, in_derivedColumns);
        return Node(io_builder, in_line, PS_NT_TABLE_REFERENCE, { in_source, correlation, derived });
    }

    // Every pivot column must give as many values as FOR names columns: after FOR (a, b), the
    // values (1, 2) fit and (1) is refused. True means that an error has been recorded.
    bool PSGrammarActions::CheckPivot(Builder* io_builder, YYLTYPE& io_location,
                                      PSParseNode& in_forColumns, PSParseNode& in_pivotColumns,
                                      PSParseNode& in_correlation, PSParseNode& in_columnNames)
    {
        // As after a table name: a derived column list needs a correlation
        // name to follow.
        if (IsNullNode(&in_correlation) && !IsNullNode(&in_columnNames))
        {
            Reject(io_builder, io_location, 0, "SyntaxError");
            return true;
        }
        const vireo_uint32 columns = in_forColumns.GetChildCount();
        for (vireo_uint32 i = 0; i < in_pivotColumns.GetChildCount(); ++i)
        {
            // Child 0 of a pivot column is the list of its values.
            if (in_pivotColumns.GetChild(i)->GetChild(0)->GetChildCount() != columns)
            {
                Reject(io_builder, io_location, 0, "PivotColumnValuesNumberMismatch");
                return true;
            }
        }
        return false;
    }

    // Each group must name one column for each measure and, where it has labels, one label for
    // each unpivot column. With two measures a group (a, b) fits and (a) does not.
    bool PSGrammarActions::CheckUnpivot(Builder* io_builder, YYLTYPE& io_location,
                                        PSParseNode& in_measures, PSParseNode& in_unpivotColumns,
                                        PSParseNode& in_groups)
    {
        const vireo_uint32 groups = in_groups.GetChildCount();
        for (vireo_uint32 i = 0; i < groups; ++i)
        {
            if (in_groups.GetChild(i)->GetChild(0)->GetChildCount() != in_measures.GetChildCount())
            {
                Reject(io_builder, io_location, 0, "MeasureColumnNumberMismatch");
                return true;
            }
        }
        // A second pass, so that a wrong number of measure columns in any group is reported ahead
        // of a wrong number of labels in an earlier one.
        for (vireo_uint32 i = 0; i < groups; ++i)
        {
            PSParseNode* group = in_groups.GetChild(i);
            // The second child is optional. A group without it has nothing to compare, and
            // GetChild(1) must not be asked for.
            if ((2 == group->GetChildCount()) &&
                (group->GetChild(1)->GetChildCount() != in_unpivotColumns.GetChildCount()))
            {
                Reject(io_builder, io_location, 0, "UnpivotColumnNumberMismatch");
                return true;
            }
        }
        return false;
    }

    // Accepts any expression except a qualified column name: a becomes its bare identifier, t.a is
    // refused, and an expression of another kind passes unchanged. The result is true to give up.
    bool PSGrammarActions::PivotValue(Builder* io_builder, int in_line, YYLTYPE& io_location,
                                      PSParseNode* in_expression, PSParseNode*& out_value)
    {
        out_value = Value(in_line, in_expression);
        if ((nullptr == in_expression) || !IsType(in_expression, PS_NT_COLUMN_REFERENCE))
        {
            // True only for a null expression, which Value has already traced.
            return nullptr == out_value;
        }
        if (IsNullNode(in_expression->GetChild(0)) && IsNullNode(in_expression->GetChild(1)) &&
            IsNullNode(in_expression->GetChild(2)))
        {
            // A bare name: its identifier is the value's label.
            out_value = in_expression->GetChild(3);
            return false;
        }
        // out_value still holds the expression at this point; the caller has to go by the result
        // true.
        Reject(io_builder, io_location, TextLength(in_expression), "SyntaxError");
        return true;
    }

    // Leaves the comparison to PSKeywordTable, so escape words follow the same rule as keywords.
    bool PSGrammarActions::IsEscapeWord(const char* in_word, const char* in_expected)
    {
        return PSKeywordTable::IsSameWord(in_word, strlen(in_word), in_expected);
    }

    // Tests the four words of the long ODBC escape form, --(*vendor(Microsoft),product(ODBC) ...
    // *)--. All four must match, each in its own place.
    bool PSGrammarActions::IsStandardVendorHeader(const char* in_vendor, const char* in_microsoft,
                                                  const char* in_product, const char* in_odbc)
    {
        return IsEscapeWord(in_vendor, "Vendor") && IsEscapeWord(in_microsoft, "MicroSoft") &&
               IsEscapeWord(in_product, "Product") && IsEscapeWord(in_odbc, "ODBC");
    }

    // Picks node type and literal type by the word of an ODBC escape: {ts '...'} gives a timestamp
    // node over a timestamp literal. Null comes back for an unknown word, with an error recorded,
    // and for lack of memory, without one.
    PSParseNode* PSGrammarActions::DateTimeTSGuid(Builder* io_builder, int in_line,
                                                  YYLTYPE& io_location, const char* in_word,
                                                  const char* in_literal)
    {
        static const struct
        {
            const char* m_word;
            PSNonTerminalType m_type;
            PSLiteralType m_literal;
        } s_escapes[] = {
            { "d", PS_NT_DATE_LITERAL, PS_LITERAL_DATE },
            { "t", PS_NT_TIME_LITERAL, PS_LITERAL_TIME },
            { "ts", PS_NT_TIMESTAMP_LITERAL, PS_LITERAL_TIMESTAMP },
            { "guid", PS_NT_GUID_LITERAL, PS_LITERAL_GUID },
        };
        for (const auto& escape : s_escapes)
        {
            if (IsEscapeWord(in_word, escape.m_word))
            {
                return Node(io_builder, in_line, escape.m_type,
                            { io_builder->BuildLiteralNode(in_literal, escape.m_literal) });
            }
        }
        // There is no node to measure yet, so the length is that of the scanned text in bytes.
        Reject(io_builder, io_location, static_cast<vireo_int32>(strlen(in_literal)), "SyntaxError");
        return nullptr;
    }

    // Joins two words of a type name with a blank. DOUBLE and PRECISION need 6 + 9 + 2 = 17 bytes,
    // the 2 being the blank and the NUL. The builder owns the result and frees it after the parse,
    // so it must not be kept longer.
    char* PSGrammarActions::JoinTypeWords(Builder* io_builder, const char* in_first,
                                          const char* in_second)
    {
        const size_t first = strlen(in_first);
        const size_t second = strlen(in_second);
        // The words come from one statement, far below 4 GB; the sum is
        // tested all the same before it is narrowed.
        if ((first > 0xFFFFFFF0u) || (second > 0xFFFFFFF0u - first))
        {
            VIREO_THROW_BAD_ALLOC();
        }
        // The sum cannot overflow 32 bits: at most 0xFFFFFFF0 has been let through, and 2 more
        // still fit.
        char* joined = io_builder->AllocateUTF8Buffer(static_cast<vireo_uint32>(first + second + 2));
        memcpy(joined, in_first, first);
        joined[first] = ' ';
        memcpy(joined + first + 1, in_second, second);
        // No NUL is written, because the buffer comes zeroed and its last byte has not been
        // touched.
        return joined;
    }

    // Makes an ordinary string literal and then replaces its text by the part between the quotes,
    // so 'ab' is stored as ab. Only the outer pair goes.
    PSParseNode* PSGrammarActions::NativeText(Builder* io_builder, int in_line, const char* in_literal)
    {
        PSParseNode* text = Literal(io_builder, in_line, in_literal, PS_LITERAL_CHARSTR);
        if (nullptr != text)
        {
            const vireo_wstring& quoted = text->ToString();
            VIREO_ASSERT(quoted.GetLength() >= 2);
            // quoted refers to the node's own text, so it must not be used after this call has
            // replaced it.
            text->SetString(quoted.Substr(1, quoted.GetLength() - 2));
        }
        return text;
    }

    // Refuses a data type that has something other than a null node at child 1. The children are
    // name, value and data type, which is not the order of the parameters.
    PSParseNode* PSGrammarActions::PassingClauseDefinition(Builder* io_builder, int in_line,
                                                           YYLTYPE& io_location,
                                                           PSParseNode* in_value,
                                                           PSParseNode* in_dataType,
                                                           PSParseNode* in_name)
    {
        // Child 1 is looked at only for a real data type. A null pointer gets past this test, but
        // Node then gives up on it as a null child; a null node is kept as an absent type.
        if ((nullptr != in_dataType) && !IsNullNode(in_dataType) &&
            !IsNullNode(in_dataType->GetChild(1)))
        {
            Reject(io_builder, io_location, TextLength(in_dataType), "SyntaxError");
            return nullptr;
        }
        return Node(io_builder, in_line, PS_NT_PASSING_CLAUSE_DEFINITION,
                    { in_name, in_value, in_dataType });
    }
}
}
