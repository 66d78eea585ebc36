/*
 * Builds the value expression tree for one parse node, recursing through further builders for its
 * operands. Each Visit method picks a Build method by node type, and the outcome is left in
 * m_nodePtr, from where the nested Build calls get it. Nested builders share this builder's query
 * scope, so names inside an operand resolve against the same query as the whole expression.
 * Conditions, case expressions, columns, functions and subqueries are handed to specialised
 * builders, while literals, arithmetic, signs and standard aggregates are built here. Malformed
 * trees raise an invalid parse tree exception; a well-formed but illegal nesting of aggregates
 * raises an SQL error instead.
 */
#include "SQLEngine/AEBuilder/Value/AEValueExprBuilder.h"

#include <utility>
#include <vector>

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AEBuilder/Boolean/AEBooleanExprBuilder.h"
#include "SQLEngine/AEBuilder/Relational/AERelationalExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AECaseExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEColumnBuilder.h"
#include "SQLEngine/AEBuilder/Value/AENativeValueExprBuilder.h"
#include "SQLEngine/AEBuilder/Value/AEScalarFnMetadataFactory.h"
#include "SQLEngine/AEBuilder/Value/AEScalarOrAggrFnBuilder.h"
#include "SQLEngine/AETree/AESemantics.h"
#include "SQLEngine/AETree/AEUtils.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEAdd.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Value/AECountStarAggrFunction.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEDivide.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AEMultiply.h"
#include "SQLEngine/AETree/Value/AENegate.h"
#include "SQLEngine/AETree/Value/AENull.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AESubtract.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Parser/PSFlagParseNode.h"
#include "SQLEngine/Parser/PSIdentifierParseNode.h"
#include "SQLEngine/Parser/PSIntervalLiteralParseNode.h"
#include "SQLEngine/Parser/PSLiteralParseNode.h"
#include "SQLEngine/Parser/PSNonTerminalParseNode.h"
#include "SQLEngine/Parser/PSParameterParseNode.h"
#include "SQLEngine/RURExt/RURExtCustomBehaviorProvider.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtSqlDataEngine.h"
#include "SQLEngine/SEInvalidParseTreeException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const char* const VALUE_EXPR_BUILDER_FILE = "AEBuilder/Value/AEValueExprBuilder";

    // The argument types a metadata factory hands out; those no node took
    // over are freed on every way out.
    struct ValueBuilderArgMetadata
    {
        ValueBuilderArgMetadata() = default;
        // The destructor deletes through raw pointers, so a copy would free the same entries a
        // second time.
        ValueBuilderArgMetadata(const ValueBuilderArgMetadata&) = delete;
        ValueBuilderArgMetadata& operator=(const ValueBuilderArgMetadata&) = delete;

        ~ValueBuilderArgMetadata()
        {
            // Whoever takes over an entry must remove it from the vector or null its slot.
            // Deleting a null pointer does nothing, but a pointer left in place is freed here even
            // if a node still uses it.
            for (Vireo::Support::SqlTypeMetadata* entry : m_entries)
            {
                delete entry;
            }
        }

        std::vector<Vireo::Support::SqlTypeMetadata*> m_entries;
    };

    // A child that must stand for a value: present, and not an omitted part.
    Vireo::SQLEngine::PSParseNode* ValueOperand(Vireo::SQLEngine::PSNonTerminalParseNode* in_node,
                                                vireo_uint32 in_index)
    {
        // The index is not checked here, so callers compare the child count first. An omitted part
        // is a real node of type PS_DT_NULL, not a null pointer, which is why the pointer is
        // asserted and the type is tested with a throw.
        Vireo::SQLEngine::PSParseNode* child = in_node->GetChild(in_index);
        VIREO_ASSERT(child);
        if (Vireo::SQLEngine::PS_DT_NULL == child->GetDataType())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        return child;
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AEValueExprBuilder::AEValueExprBuilder(const SharedPtr<AEQueryScope>& in_queryScope) :
        AEBuilderBaseT(in_queryScope)
    {
    }

    AEValueExprBuilder::~AEValueExprBuilder()
    {
    }

    // Runs another builder on the same node and keeps its result. The nested builder dies at the
    // end of the call, so m_nodePtr has to hold the product by then. BuilderT needs a constructor
    // taking the query scope and a Build whose result m_nodePtr accepts.
    template <typename BuilderT>
    void AEValueExprBuilder::AdoptProduct(PSNonTerminalParseNode* in_node)
    {
        BuilderT nestedBuilder(m_queryScope);
        m_nodePtr = nestedBuilder.Build(in_node);
    }

    // Chooses the construction by the node's type alone; checks on the children are left to the
    // chosen branch. A type not listed is refused by the default case, so a new kind of value node
    // needs its own case here.
    void AEValueExprBuilder::VisitNonTerminalParseNode(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_AND:
            case PS_NT_BETWEEN:
            case PS_NT_EQUALS_OP:
            case PS_NT_EXISTS:
            case PS_NT_GREATER_THAN_OP:
            case PS_NT_GREATER_THAN_OR_EQUALS_OP:
            case PS_NT_IN:
            case PS_NT_LESS_THAN_OP:
            case PS_NT_LESS_THAN_OR_EQUALS_OP:
            case PS_NT_LIKE:
            case PS_NT_NOT:
            case PS_NT_NOT_EQUALS_OP:
            case PS_NT_NULL:
            case PS_NT_OR:
            case PS_NT_QUANTIFIED_COMPARISON_PREDICATE:
            {
                // A condition may stand where a value is expected, as in SELECT a > 1. It is built
                // as a boolean expression and then wrapped, since m_nodePtr holds value
                // expressions. The wrapper takes ownership of the condition through the move.
                AEBooleanExprBuilder conditionBuilder(m_queryScope);
                AutoPtr<AEBooleanExpr> condition = conditionBuilder.Build(in_node);
                VIREO_ASSERT(!condition.IsNull());
                m_nodePtr = new AEBooleanValueExpr(std::move(condition));
                break;
            }
            case PS_NT_AVG:
                BuildAggrFunction(SE_FUNCT_AVG, in_node);
                break;
            case PS_NT_COUNT:
            {
                // The data type is tested first: only an identifier has the
                // text of a star to compare.
                PSParseNode* first = (0 < in_node->GetChildCount()) ? in_node->GetChild(0) : nullptr;
                // COUNT(*) has the star as its single child, while COUNT(a) has two children with
                // the set quantifier first. A COUNT without children leaves first null, counts as
                // the ordinary form and is refused by the child count check in BuildAggrFunction.
                const bool isStar = (nullptr != first) && (PS_DT_IDENTIFIER == first->GetDataType()) &&
                                    (vireo_wstring(L"*") == first->ToString());
                BuildAggrFunction(isStar ? SE_FUNCT_COUNT_STAR : SE_FUNCT_COUNT, in_node);
                break;
            }
            case PS_NT_MAX:
                BuildAggrFunction(SE_FUNCT_MAX, in_node);
                break;
            case PS_NT_MIN:
                BuildAggrFunction(SE_FUNCT_MIN, in_node);
                break;
            case PS_NT_STDDEV:
                BuildAggrFunction(SE_FUNCT_STDDEV, in_node);
                break;
            case PS_NT_STDDEV_POP:
                BuildAggrFunction(SE_FUNCT_STDDEV_POP, in_node);
                break;
            case PS_NT_SUM:
                BuildAggrFunction(SE_FUNCT_SUM, in_node);
                break;
            case PS_NT_VAR:
                BuildAggrFunction(SE_FUNCT_VAR, in_node);
                break;
            case PS_NT_VAR_POP:
                BuildAggrFunction(SE_FUNCT_VAR_POP, in_node);
                break;
            case PS_NT_BINARY_MINUS_SIGN:
            case PS_NT_BINARY_PLUS_SIGN:
            case PS_NT_CONCAT_SIGN:
            case PS_NT_DIVISION_SIGN:
            case PS_NT_MULTIPLICATION_SIGN:
                BuildBinaryArithmetic(in_node);
                break;
            case PS_NT_COALESCE:
            case PS_NT_IF:
            case PS_NT_NULLIF:
            case PS_NT_SEARCHED_CASE:
            case PS_NT_SIMPLE_CASE:
                AdoptProduct<AECaseExprBuilder>(in_node);
                break;
            case PS_NT_COLUMN_REFERENCE:
                AdoptProduct<AEColumnBuilder>(in_node);
                break;
            // Relational nodes in a value position are all treated as scalar subqueries, whether a
            // plain SELECT, a set operation, a join or a bare table name.
            case PS_NT_CROSS_JOIN:
            case PS_NT_EXCEPT:
            case PS_NT_EXCEPT_ALL:
            case PS_NT_FULL_OUTER_JOIN:
            case PS_NT_INNER_JOIN:
            case PS_NT_LEFT_OUTER_JOIN:
            case PS_NT_SELECT_STATEMENT:
            case PS_NT_SORTED_SELECT_STATEMENT:
            case PS_NT_TABLE_NAME:
            case PS_NT_TABLE_VALUE_LIST:
            case PS_NT_UNION:
            case PS_NT_UNION_ALL:
            case PS_NT_QUERY_SPEC_WITH_WITH_CLAUSE:
                BuildScalarSubQuery(in_node);
                break;
            case PS_NT_SCALAR_OR_AGGR_FN:
                AdoptProduct<AEScalarOrAggrFnBuilder>(in_node);
                break;
            case PS_NT_NATIVE_VALUE:
                AdoptProduct<AENativeValueExprBuilder>(in_node);
                break;
            case PS_NT_DATE_LITERAL:
                // The literal type is passed along because the kind of literal is known from this
                // node's type; the child is read only for its text.
                BuildDatetimeOrGUIDLiteral(in_node, PS_LITERAL_DATE);
                break;
            case PS_NT_GUID_LITERAL:
                BuildDatetimeOrGUIDLiteral(in_node, PS_LITERAL_GUID);
                break;
            case PS_NT_TIME_LITERAL:
                BuildDatetimeOrGUIDLiteral(in_node, PS_LITERAL_TIME);
                break;
            case PS_NT_TIMESTAMP_LITERAL:
                BuildDatetimeOrGUIDLiteral(in_node, PS_LITERAL_TIMESTAMP);
                break;
            case PS_NT_UNARY_MINUS_SIGN:
                BuildUnaryMinusSign(in_node);
                break;
            case PS_NT_UNARY_PLUS_SIGN:
                BuildUnaryPlusSign(in_node);
                break;
            default:
                SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
    }

    // Flags are keywords that stand for a value without operands. Only NULL, DEFAULT and USER
    // qualify; other flags, such as the star, are refused here.
    void AEValueExprBuilder::VisitFlagParseNode(PSFlagParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        switch (in_node->GetFlagValue())
        {
            case PS_FLAG_NULL:
                BuildNull(in_node);
                break;
            case PS_FLAG_DEFAULT:
                BuildDefault(in_node);
                break;
            case PS_FLAG_USER:
                // The flag value alone does not prove that USER is meant as a value, so the node's
                // non-terminal type must also be PS_NT_VALUE before a function is built from it.
                if (PS_NT_VALUE != in_node->GetNonTerminalType())
                {
                    SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
                }
                BuildUser(in_node);
                break;
            default:
                SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
    }

    // USER without parentheses becomes a scalar function call with no arguments: the factory gets
    // nullptr for the argument list and the node gets an empty AutoPtr. The node's own text serves
    // as the function name in both calls.
    void AEValueExprBuilder::BuildUser(PSFlagParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_FLAG_USER == in_node->GetFlagValue());
        const vireo_wstring name = in_node->ToString();
        AutoPtr<SqlTypeMetadata> resultMetadata;
        AutoPtr<RUR::RURColumnMetadata> columnMetadata;
        // Declared before the factory call so that entries already handed out are freed if the
        // factory or the node's constructor throws.
        ValueBuilderArgMetadata argMetadata;
        AEScalarFnMetadataFactory::MakeNewMetadata(GetContext(), name, SE_FN_USER, nullptr, resultMetadata,
                                                   columnMetadata, argMetadata.m_entries);
        // Both metadata objects change owner here, so resultMetadata and columnMetadata must not
        // be used after this statement.
        m_nodePtr = new AEScalarFn(name, SE_FN_USER, std::move(resultMetadata), std::move(columnMetadata),
                                   AutoPtr<AEValueList>(), argMetadata.m_entries);
    }

    void AEValueExprBuilder::VisitIdentifierParseNode(PSIdentifierParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildIdentifier(in_node);
    }

    void AEValueExprBuilder::VisitParameterParseNode(PSParameterParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildParameter(in_node);
    }

    void AEValueExprBuilder::VisitLiteralParseNode(PSLiteralParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildLiteral(in_node);
    }

    void AEValueExprBuilder::VisitIntervalLiteralParseNode(PSIntervalLiteralParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        BuildIntervalLiteral(in_node);
    }

    // The keyword flag and the NULL literal handled in BuildLiteral both end as AENull, so later
    // stages see one form of NULL.
    void AEValueExprBuilder::BuildNull(PSFlagParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_FLAG_NULL == in_node->GetFlagValue());
        if (0 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        m_nodePtr = new AENull();
    }

    void AEValueExprBuilder::BuildDefault(PSFlagParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_FLAG_DEFAULT == in_node->GetFlagValue());
        if (0 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // Where DEFAULT may stand is the statement builders' concern.
        m_nodePtr = new AEDefault();
    }

    // Besides building the node, this registers the parameter with the data engine context.
    // Building the same parse node twice would therefore register two parameters with the same
    // index.
    void AEValueExprBuilder::BuildParameter(PSParameterParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        RURExtDataEngineContext* context = GetContext();
        VIREO_ASSERT(context);
        // The local SharedPtr holds the parameter while it is given out twice, to the tree through
        // m_nodePtr and to the context through AddParameter. Both must get this same object, so
        // that what is done to the parameter through the context is seen in the tree.
        SharedPtr<AEParameter> parameter(new AEParameter(in_node->GetIndex(), in_node->IsDefaultValue(), context));
        m_nodePtr = parameter.Get();
        context->AddParameter(parameter.Get());
    }

    void AEValueExprBuilder::BuildLiteral(PSLiteralParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_DT_LITERAL == in_node->GetDataType());
        if (0 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // NULL has no text or type to size, so it leaves before the AELiteral is made.
        // BuildSignOperand relies on this branch for a NULL under a sign.
        if (PS_LITERAL_NULL == in_node->GetLiteralType())
        {
            m_nodePtr = new AENull();
            return;
        }
        // The final true is the counterpart of the false in BuildSignOperand: the 5 in a + 5 is
        // built here with true, the 5 in -5 is built there with false.
        m_nodePtr = new AELiteral(in_node->GetLiteralType(), in_node->ToString(), GetContext()->IsDriverUnicode(), true);
    }

    void AEValueExprBuilder::BuildIntervalLiteral(PSIntervalLiteralParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_DT_INTERVAL_LITERAL == in_node->GetDataType());
        if (0 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // The two precisions travel beside the text because they are separate properties of the
        // parse node. They are passed on as they stand, with no range check here.
        m_nodePtr = new AEIntervalLiteral(in_node->GetLiteralType(), in_node->ToString(),
                                          in_node->GetLeadingFieldPrecision(),
                                          in_node->GetFractionalSecondsPrecision());
    }

    void AEValueExprBuilder::BuildIdentifier(PSIdentifierParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_DT_IDENTIFIER == in_node->GetDataType());
        // An identifier is a leaf, so children under it mean a malformed tree.
        if (0 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // A bare identifier is a word, such as a CAST type name, not a
        // column: column references arrive as their own nodes.
        m_nodePtr = new AELiteral(PS_LITERAL_CHARSTR, in_node->ToString(), GetContext()->IsDriverUnicode(), true);
    }

    // Serves four node types that share one shape: a single child holding the text. The caller
    // supplies the literal type that matches the node; for PS_NT_TIME_LITERAL that is
    // PS_LITERAL_TIME. The assertion covers the node type but not that pairing, so a new case in
    // the dispatcher has to get it right.
    void AEValueExprBuilder::BuildDatetimeOrGUIDLiteral(PSNonTerminalParseNode* in_node, PSLiteralType in_literalType)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT((PS_NT_DATE_LITERAL == in_node->GetNonTerminalType()) ||
                     (PS_NT_GUID_LITERAL == in_node->GetNonTerminalType()) ||
                     (PS_NT_TIME_LITERAL == in_node->GetNonTerminalType()) ||
                     (PS_NT_TIMESTAMP_LITERAL == in_node->GetNonTerminalType()));
        if (1 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // Refuses an omitted text part before ToString is called on it. The text itself is not
        // parsed or validated here.
        PSParseNode* text = ValueOperand(in_node, 0);
        m_nodePtr = new AELiteral(in_literalType, text->ToString(), GetContext()->IsDriverUnicode(), true);
    }

    // Builds the operands first and the operator over them, so nesting follows the parse tree. For
    // a - b * 2 the right operand is itself a multiplication: the nested builder returns
    // AEMultiply(b, 2), and the result is AESubtract(a, that). Precedence is thus already settled
    // by the tree's shape and is not considered here.
    void AEValueExprBuilder::BuildBinaryArithmetic(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        // Both operands are checked before either is built.
        PSParseNode* left = ValueOperand(in_node, 0);
        PSParseNode* right = ValueOperand(in_node, 1);
        AEValueExprBuilder operandBuilder(m_queryScope);
        // One builder serves both operands in turn. Its m_nodePtr is assigned anew for the right
        // one, so the left result needs its own SharedPtr first. Operand order matters for
        // subtraction, division and concatenation and must be kept.
        SharedPtr<AEValueExpr> leftExpr = operandBuilder.Build(left);
        SharedPtr<AEValueExpr> rightExpr = operandBuilder.Build(right);
        // The operator nodes take the handler along with their operands; it comes from the data
        // engine's custom behaviour provider, so it is looked up for each operator and not stored
        // in the builder.
        ICoercionHandler* handler = GetCoercionHandler();
        switch (in_node->GetNonTerminalType())
        {
            case PS_NT_BINARY_PLUS_SIGN:
            case PS_NT_CONCAT_SIGN:
                // Concatenation is an addition typed by its operands.
                m_nodePtr = new AEAdd(handler, leftExpr, rightExpr);
                break;
            case PS_NT_BINARY_MINUS_SIGN:
                m_nodePtr = new AESubtract(handler, leftExpr, rightExpr);
                break;
            case PS_NT_MULTIPLICATION_SIGN:
                m_nodePtr = new AEMultiply(handler, leftExpr, rightExpr);
                break;
            case PS_NT_DIVISION_SIGN:
                m_nodePtr = new AEDivide(handler, leftExpr, rightExpr);
                break;
            // The five types the dispatcher sends here all have a case above. The throw catches a
            // type added there but not here, which would otherwise leave m_nodePtr without an
            // operator.
            default:
                SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
    }

    // The sign becomes a node of its own: -5 gives AENegate over the literal 5, and a minus
    // applied to -5 gives two nested AENegate nodes.
    void AEValueExprBuilder::BuildUnaryMinusSign(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_UNARY_MINUS_SIGN == in_node->GetNonTerminalType());
        m_nodePtr = new AENegate(BuildSignOperand(in_node));
    }

    // The operand takes the place of the whole expression, so +a yields just the column a. For a
    // literal, +5 still differs from a bare 5, because BuildSignOperand makes it with the signed
    // form of AELiteral.
    void AEValueExprBuilder::BuildUnaryPlusSign(PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        VIREO_ASSERT(PS_NT_UNARY_PLUS_SIGN == in_node->GetNonTerminalType());
        // No node stands for the plus sign.
        m_nodePtr = BuildSignOperand(in_node);
    }

    // Shared by both signs, so that a literal is treated alike under either. It returns the
    // operand without touching m_nodePtr; the caller decides whether to wrap it.
    SharedPtr<AEValueExpr> AEValueExprBuilder::BuildSignOperand(PSNonTerminalParseNode* in_node)
    {
        if (1 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        PSParseNode* operand = ValueOperand(in_node, 0);
        // Only a literal directly under the sign takes this path. In -(a + 5) the operand is an
        // addition, so its 5 is built by BuildLiteral like any other.
        if ((PS_DT_LITERAL == operand->GetDataType()) && (PS_LITERAL_NULL != operand->GetLiteralType()))
        {
            // Under a sign the literal is sized as a signed value; the sign
            // itself is never folded into it. NULL is no AELiteral: it is
            // built below, as anywhere else.
            return SharedPtr<AEValueExpr>(new AELiteral(operand->GetLiteralType(), operand->ToString(),
                                                        GetContext()->IsDriverUnicode(), false));
        }
        // Columns, nested signs, function calls and NULL come this way. For -NULL the nested
        // builder returns AENull, and the caller puts AENegate over it.
        AEValueExprBuilder operandBuilder(m_queryScope);
        return operandBuilder.Build(operand);
    }

    // COUNT(*) is settled first because its shape differs: one child and no argument. The other
    // aggregates have the set quantifier as child 0 and the argument as child 1, so SUM(DISTINCT
    // a) arrives with two children. The node is created only after the argument has been built and
    // has passed both semantic checks.
    void AEValueExprBuilder::BuildAggrFunction(SEAggrFunctionID in_functionID, PSNonTerminalParseNode* in_node)
    {
        VIREO_ASSERT(in_node);
        if (SE_FUNCT_COUNT_STAR == in_functionID)
        {
            // The single child is the star that the dispatcher recognised. It carries nothing
            // further to build, so only the count is checked.
            if (1 != in_node->GetChildCount())
            {
                SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
            }
            m_nodePtr = new AECountStarAggrFunction();
            return;
        }
        if (2 != in_node->GetChildCount())
        {
            SE_THROW_INVALID_PT(VALUE_EXPR_BUILDER_FILE);
        }
        AEValueExprBuilder argumentBuilder(m_queryScope);
        SharedPtr<AEValueExpr> argument = argumentBuilder.Build(in_node->GetChild(1));
        // This check works on the built argument, not on the parse tree, so it has to follow
        // Build. In SUM(MAX(a)) the inner MAX is built without complaint and the outer SUM is then
        // refused. The tree is well formed in that case, hence an SQL error and not the invalid
        // parse tree exception.
        if (AESemantics::FindSetFnsAndSubQueries(argument.Get()))
        {
            SETHROW(SESqlErrorException(SE_ERR_NESTED_AGGR_FN_NOT_ALLOWED, std::vector<vireo_wstring>()));
        }
        // Takes the query scope as well, since column references are judged against the query the
        // aggregate stands in. It runs before the node is made, so a throw leaves m_nodePtr as it
        // was.
        AESemantics::CheckAggrFnColRefs(*argument, *m_queryScope);
        const SESetQuantifier quantifier = AEUtils::GetSetQuantifier(in_node, 0);
        m_nodePtr = new AEAggrFunction(in_functionID, quantifier, argument, GetCoercionHandler());
    }

    // Builds the query with the current scope as its starting point, which lets it refer to
    // columns of the query around it. The AEValueSubQuery owns the relational tree and also
    // records whether such a reference was found.
    void AEValueExprBuilder::BuildScalarSubQuery(PSNonTerminalParseNode* in_node)
    {
        AERelationalExprBuilder queryBuilder(m_queryScope, true);
        AutoPtr<AERelationalExpr> query = queryBuilder.Build(in_node);
        VIREO_ASSERT(!query.IsNull());
        // IsQueryCorrelated is asked only after Build, because correlation comes to light while
        // the query's column references are resolved. The builder must therefore stay alive until
        // this line.
        SharedPtr<AEValueExpr> subQuery(new AEValueSubQuery(std::move(query), queryBuilder.IsQueryCorrelated()));
        // A value position has room for one column only, so (SELECT a, b FROM t) is refused here.
        // The check precedes the assignment, and a rejected subquery is released by the local
        // SharedPtr without reaching m_nodePtr.
        AESemantics::RejectSQWithMultiExprs(subQuery.Get());
        m_nodePtr = subQuery;
    }

    // Literals, parameters, USER and the coercion lookup all reach the context through here. It is
    // fetched from the scope's data engine on each call, so the scope must already have an engine;
    // the assertion states that precondition.
    RURExtDataEngineContext* AEValueExprBuilder::GetContext() const
    {
        RURExtSqlDataEngine* engine = m_queryScope->GetDataEngine();
        VIREO_ASSERT(engine);
        return engine->GetContext();
    }

    // Neither the context nor the provider is tested along this chain, so both must be in place
    // before any arithmetic or aggregate with an argument is built.
    ICoercionHandler* AEValueExprBuilder::GetCoercionHandler() const
    {
        return GetContext()->GetCustomBehaviorProvider()->GetCoercionHandler();
    }
}
}
