/*
 * Builds the execution nodes for values and for the conditions that are not comparisons. Operands
 * go back through the shared ETMaterializer, then get converted where the algebra node demands
 * another type, and are then handed to the new node. Column references depend on order: the
 * relation they read must be materialized first. EXISTS and value sub-queries may also get caches,
 * so that work is not repeated for each outer row. A searched CASE brackets its building with
 * ShareValues and TakeSharedValues, because its operands may be read twice.
 */
#include "SQLEngine/Executor/Materializer/ETVireoValueMaterializer.h"

#include <set>
#include <utility>
#include <vector>

#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEAnd.h"
#include "SQLEngine/AETree/Boolean/AEExistsPredicate.h"
#include "SQLEngine/AETree/Boolean/AELikePredicate.h"
#include "SQLEngine/AETree/Boolean/AENot.h"
#include "SQLEngine/AETree/Boolean/AENullPredicate.h"
#include "SQLEngine/AETree/Boolean/AEOr.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Statement/AEStatement.h"
#include "SQLEngine/AETree/Value/AEAggrFunction.h"
#include "SQLEngine/AETree/Value/AEBooleanValueExpr.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"
#include "SQLEngine/AETree/Value/AECustomScalarFn.h"
#include "SQLEngine/AETree/Value/AEDefault.h"
#include "SQLEngine/AETree/Value/AEIntervalLiteral.h"
#include "SQLEngine/AETree/Value/AELiteral.h"
#include "SQLEngine/AETree/Value/AENativeValueExpr.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AERename.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AECaseSharedValue.h"
#include "SQLEngine/AETree/Value/AESearchedCase.h"
#include "SQLEngine/AETree/Value/AESearchedWhenClause.h"
#include "SQLEngine/AETree/Value/AESimpleCase.h"
#include "SQLEngine/AETree/Value/AESimpleWhenClause.h"
#include "SQLEngine/AETree/Statement/AESetClause.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/AETree/Value/AEValueSubQuery.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnd.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanTrue.h"
#include "SQLEngine/Executor/ETree/Boolean/ETExistsPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETLikePredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNot.h"
#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/ETNodeType.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/AggregateFunctions/ETCountHashAggrFn.h"
#include "SQLEngine/Executor/ETree/Value/ETAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETAggregateFn.h"
#include "SQLEngine/Executor/ETree/Value/ETBooleanValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETColumnRef.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETCorrelatedValueCache.h"
#include "SQLEngine/Executor/ETree/Value/ETDefault.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETHashAggrFnWrapper.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteral.h"
#include "SQLEngine/Executor/ETree/Value/ETLiteralFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETNativeValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETNull.h"
#include "SQLEngine/Executor/ETree/Value/ETParameter.h"
#include "SQLEngine/Executor/ETree/Value/ETParameterData.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFn.h"
#include "SQLEngine/Executor/ETree/Value/ETScalarFnFactory.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSearchedWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSetClause.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleCase.h"
#include "SQLEngine/Executor/ETree/Value/ETSimpleWhenClause.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/ETree/Value/ETValueSubQuery.h"
#include "SQLEngine/Executor/ETree/Value/ScalarFunctions/ETCustomFn.h"
#include "SQLEngine/Executor/Materializer/ETDmlMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtNativeValueExpression.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SEDefs.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SELogicErrorException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "SQLEngine/SESqlErrorType.h"
#include "Support/LocalizableStringVecBuilder.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Span.h"
#include "vireotrace.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // Errors raised here carry the same label as those of ETVireoMaterializer, so the label
        // alone does not tell which of the two threw.
        const char* const VIREO_VALUES_FILE = "Executor/Materializer/ETVireoMaterializer";

        // The execution relation a column reads: the one recorded for the
        // column itself, else the one materialized for its relation; null
        // when neither is there yet.
        ETRelationalExpr* ExecutionRelationOf(AEColumn& in_column)
        {
            ETRelationalExpr* relation = in_column.GetMaterializedRelationalExpr();
            // The column's own record wins when both exist; the relation of the column is asked
            // only when that record is missing.
            if ((nullptr == relation) && (nullptr != in_column.GetNamedRelationalExpr()))
            {
                relation = in_column.GetNamedRelationalExpr()->GetMaterializedExpr();
            }
            return relation;
        }

        // Same rule for a proxy column, whose relation is found through GetRelationalExpr. Callers
        // treat null differently: MaterializeProxyColumn raises a logic error, while
        // MakeValueCache merely gives up the cache.
        ETRelationalExpr* ExecutionRelationOf(AEProxyColumn& in_column)
        {
            ETRelationalExpr* relation = in_column.GetMaterializedRelationalExpr();
            if ((nullptr == relation) && (nullptr != in_column.GetRelationalExpr()))
            {
                relation = in_column.GetRelationalExpr()->GetMaterializedExpr();
            }
            return relation;
        }

        // Whether in_relation is in_root or a node below it.
        bool ReadsRelationOf(ETNode& in_root, const ETRelationalExpr& in_relation)
        {
            // Depth-first walk with its own stack instead of recursion, so a deep tree does not
            // use up the call stack. The root goes in first, which makes the root itself count as
            // a match.
            std::vector<ETNode*> pending(1, &in_root);
            while (!pending.empty())
            {
                ETNode* node = pending.back();
                pending.pop_back();
                // Compares addresses, not contents: two scans of the same table are different
                // relations here.
                if (node == &in_relation)
                {
                    return true;
                }
                for (vireo_uint32 i = 0; i < node->GetChildCount(); ++i)
                {
                    // A child slot may be null, and null must not reach the stack because popped
                    // nodes are dereferenced.
                    if (ETNode* child = node->GetChild(i))
                    {
                        pending.push_back(child);
                    }
                }
            }
            return false;
        }

        // The column number no bound column has: all ones in 16 bits.
        const vireo_uint16 VIREO_VALUES_INVALID_COLUMN = 0xFFFF;

        // io_value converted to in_type when its algebraic type is another
        // (lengths not compared); otherwise left as it is.
        void ConvertValueTo(ETMaterializer& in_materializer, AEValueExpr* in_aeValue, const SqlTypeMetadata& in_type,
                            SharedPtr<ETValueExpr>& io_value)
        {
            // Replaces io_value in place, so a caller has to convert after materializing the
            // operand and before passing it to its new node. The algebra node must be the one that
            // io_value was built from.
            ETMaterializerUtils::AddConversionNode(in_aeValue, in_type, io_value,
                                                   in_materializer.GetExecutorContext()->GetWarningListener(), false,
                                                   in_materializer.GetConnection());
        }

        // LIKE and IS NULL nodes both receive this setting, so that they agree on whether an empty
        // string counts as null.
        bool ValuesEmptyIsNull(ETMaterializer& in_materializer)
        {
            return in_materializer.GetExecutorContext()->GetDataEngineContext()->IsEmptyStringNull();
        }

        // The CASE that holds a WHEN clause: the clause's parent is the
        // WHEN-clause list, whose parent is the CASE.
        const SqlTypeMetadata& EnclosingCaseType(AENode& in_clause)
        {
            AENode* list = in_clause.GetParent();
            VIREO_ASSERT_MSG(nullptr != list, "%s", "in_node->GetParent()");
            AENode* caseNode = list->GetParent();
            VIREO_ASSERT_MSG(nullptr != caseNode, "%s", "in_node->GetParent()->GetParent()");
            // The type belongs to the CASE node and is returned by reference. Each THEN result is
            // brought to it: in a CASE typed DECIMAL, THEN 1 becomes a decimal just like THEN 2.5.
            SqlTypeMetadata* type = caseNode->GetAsValueExpr()->GetMetadata();
            VIREO_ASSERT_MSG(nullptr != type, "%s", "caseType");
            return *type;
        }

        // The operands of a CASE abbreviation that it reads in two places:
        // the one NULLIF's ELSE stands for, and the results that COALESCE's
        // tests stand for; each once.
        std::vector<AEValueExpr*> SharedOperandsOf(AESearchedCase& in_case)
        {
            std::vector<AEValueExpr*> shared;
            // NULLIF(a, b) reads as CASE WHEN a = b THEN NULL ELSE a, with the ELSE held as a
            // shared-value node that points to a. Here a is listed. An ordinary ELSE adds nothing.
            if (in_case.HasElseClause() && (AE_NT_VX_CASESHAREDVALUE == in_case.GetElseClause()->GetNodeType()))
            {
                shared.push_back(static_cast<AECaseSharedValue*>(in_case.GetElseClause())->GetSharedValue());
            }
            // COALESCE(a, b, c) has one clause for a and one for b, each testing its own result
            // for null, and c as the ELSE. The loop then lists a and b; c is read once and stays
            // out. A plain CASE gives an empty list.
            AEValueList& clauses = *in_case.GetWhenClauseList();
            for (vireo_uint32 i = 0; i < clauses.GetChildCount(); ++i)
            {
                AESearchedWhenClause& clause = *clauses.GetValueExpr(i)->GetAsSearchedWhenClause();
                // The shared-value node sits somewhere inside the condition, below the null test
                // for example, so the whole condition is walked and not just its top node.
                for (AETreeWalker walker(clause.GetLeftOperand()); walker.HasMore();)
                {
                    AENode* node = walker.GetNext();
                    // The node must point to this clause's own result. A shared value that belongs
                    // to another CASE nested in the condition fails the address test and is passed
                    // over.
                    if ((AE_NT_VX_CASESHAREDVALUE == node->GetNodeType()) &&
                        (static_cast<AECaseSharedValue*>(node)->GetSharedValue() == clause.GetRightOperand()))
                    {
                        shared.push_back(clause.GetRightOperand());
                        // One match is enough: going on could list the same operand twice for this
                        // clause.
                        break;
                    }
                }
            }
            return shared;
        }

        // The ELSE value in the CASE's type, or null without one.
        SharedPtr<ETValueExpr> MaterializeElseValue(ETMaterializer& in_materializer, bool in_hasElse,
                                                    AEValueExpr* in_else, const SqlTypeMetadata& in_type)
        {
            // Stays null without an ELSE, and in_else is not read then. In SQL such a CASE yields
            // NULL when no clause matches, and the CASE nodes take the null pointer as the sign
            // for it.
            SharedPtr<ETValueExpr> value;
            if (in_hasElse)
            {
                value = in_materializer.MaterializeValueExpr(in_else);
                ConvertValueTo(in_materializer, in_else, in_type, value);
            }
            return value;
        }
    }

    // Keeps a reference only, so this object must not outlive the materializer it is given.
    ETVireoValueMaterializer::ETVireoValueMaterializer(ETMaterializer& in_materializer) :
        m_materializer(in_materializer)
    {
    }

    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeAnd(AEAnd* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The operands are built in separate statements to fix the order, left before right; as
        // arguments of one call their order would be unspecified. Each AutoPtr also frees its side
        // if a later step throws.
        AutoPtr<ETBooleanExpr> left = m_materializer.MaterializeBooleanExpr(in_node->GetLeftOperand());
        AutoPtr<ETBooleanExpr> right = m_materializer.MaterializeBooleanExpr(in_node->GetRightOperand());
        return AutoPtr<ETBooleanExpr>(new ETAnd(std::move(left), std::move(right)));
    }

    // Built in the same order and with the same ownership as AND; the two differ in the node they
    // create.
    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeOr(AEOr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETBooleanExpr> left = m_materializer.MaterializeBooleanExpr(in_node->GetLeftOperand());
        AutoPtr<ETBooleanExpr> right = m_materializer.MaterializeBooleanExpr(in_node->GetRightOperand());
        return AutoPtr<ETBooleanExpr>(new ETOr(std::move(left), std::move(right)));
    }

    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeNot(AENot* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // NOT becomes the sole owner of its operand. The operand is built before the node, so a
        // failure there leaves nothing to undo.
        return AutoPtr<ETBooleanExpr>(new ETNot(m_materializer.MaterializeBooleanExpr(in_node->GetOperand())));
    }

    // The node carries nothing to translate, so the argument is only checked for null.
    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeBooleanTrue(AEBooleanTrue* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return AutoPtr<ETBooleanExpr>(new ETBooleanTrue());
    }

    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeExistsPredicate(AEExistsPredicate* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AERelationalExpr* operand = in_node->GetOperand();
        // The null container keeps conditions of the enclosing query out of the operand, which is
        // read again for different outer rows.
        AutoPtr<ETRelationalExpr> relation = m_materializer.MaterializeRelationalExpr(operand, nullptr);
        // Only a bare table is wrapped. With SELECT * FROM t as a table node the rows are kept,
        // while a join or a filter above t has another node type and is left as it is.
        if (ET_NT_TABLE == relation->GetNodeType())
        {
            // The predicate reads its operand anew for every outer row; the
            // cache keeps the table's rows after the first pass.
            relation = ETMaterializerUtils::CacheRelation(
                m_materializer, std::move(relation), AutoPtr<RUR::IColumns>(operand->CreateResultSetColumns().Relinquish()));
        }
        // Taken before the move: the predicate owns the relation afterwards and the AutoPtr can no
        // longer be used to reach it, but the node itself stays where it is.
        ETRelationalExpr& built = *relation;
        AutoPtr<ETExistsPredicate> exists(new ETExistsPredicate(std::move(relation)));
        // Runs while the predicate still has its concrete type; after the return it is known only
        // as a boolean expression.
        CacheByOuterValues(*operand, built, *exists);
        // Ownership has to pass from the AutoPtr of the derived type to one of the base type,
        // hence the release and immediate new owner.
        return AutoPtr<ETBooleanExpr>(exists.Relinquish());
    }

    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeLikePredicate(AELikePredicate* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // A single type governs the whole predicate: match value, pattern and escape character are
        // each converted to it, so that characters are compared in one representation.
        const SqlTypeMetadata& type = *in_node->GetMetadata();
        SharedPtr<ETValueExpr> match = m_materializer.MaterializeValueExpr(in_node->GetLeftOperand());
        SharedPtr<ETValueExpr> pattern = m_materializer.MaterializeValueExpr(in_node->GetRightOperand());
        ConvertValueTo(m_materializer, in_node->GetLeftOperand(), type, match);
        ConvertValueTo(m_materializer, in_node->GetRightOperand(), type, pattern);
        // Remains null when no ESCAPE was written. For a LIKE 'x!%' ESCAPE '!' it holds the
        // converted '!'.
        SharedPtr<ETValueExpr> escape;
        if (in_node->HasEscapeCharacter())
        {
            escape = m_materializer.MaterializeValueExpr(in_node->GetEscapeCharacter());
            ConvertValueTo(m_materializer, in_node->GetEscapeCharacter(), type, escape);
        }
        return AutoPtr<ETBooleanExpr>(
            new ETLikePredicate(in_node, ValuesEmptyIsNull(m_materializer), match, pattern, escape));
    }

    AutoPtr<ETBooleanExpr> ETVireoValueMaterializer::MaterializeNullPredicate(AENullPredicate* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AEValueList& values = *in_node->GetOperand();
        // The operand comes as a list even for a single value: a IS NULL has count 1 and passes,
        // while (a, b) has count 2 and is refused. An empty list fails the same test.
        if (1 != values.GetChildCount())
        {
            // A row value such as (a, b) IS NULL is not supported.
            AE_THROW_INVALID_AET(VIREO_VALUES_FILE);
        }
        // No conversion follows, unlike in LIKE: a null test needs no common type, so the value is
        // tested in its own.
        SharedPtr<ETValueExpr> value = m_materializer.MaterializeValueExpr(values.GetValueExpr(0));
        return AutoPtr<ETBooleanExpr>(
            new ETNullPredicate(*in_node->GetMetadata(), value, ValuesEmptyIsNull(m_materializer)));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeBooleanValue(AEBooleanValueExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // Child 0 has to be the condition. It is wrapped in a value node so that a truth value can
        // be used as a value, as in SELECT a > 1.
        AEBooleanExpr* condition = in_node->GetChild(0)->GetAsBooleanExpr();
        return SharedPtr<ETValueExpr>(new ETBooleanValueExpr(m_materializer.MaterializeBooleanExpr(condition)));
    }

    // Yields a reference made of relation, column number and outer flag; it reads no data now. The
    // relation is passed as a raw pointer, so the execution tree must keep it alive for as long as
    // the reference is used.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeColumn(AEColumn* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        VIREO_ASSERT_MSG((NULL != in_node->GetNamedRelationalExpr()) || (NULL != in_node->GetMaterializedRelationalExpr()),
                         "%s",
                         "(NULL != in_node->GetNamedRelationalExpr()) || "
                         "(NULL != in_node->GetMaterializedRelationalExpr())");
        // The value 65535 marks a column that was not bound, which leaves 65534 as the highest
        // number a reference can carry.
        VIREO_ASSERT_MSG(in_node->GetColumnNum() != VIREO_VALUES_INVALID_COLUMN, "%s",
                         "in_node->GetColumnNum() != SE_INVALID_COLUMN_NUMBER");
        ETRelationalExpr* relation = ExecutionRelationOf(*in_node);
        if (nullptr == relation)
        {
            // Read before its relation was built.
            SE_THROW_LOGIC_ERROR(VIREO_VALUES_FILE);
        }
        return SharedPtr<ETValueExpr>(new ETColumnRef(relation, in_node->GetColumnNum(), in_node->IsOuterRef()));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeProxyColumn(AEProxyColumn* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        VIREO_ASSERT_MSG(in_node->GetColumnNum() != VIREO_VALUES_INVALID_COLUMN, "%s",
                         "in_node->GetColumnNum() != SE_INVALID_COLUMN_NUMBER");
        VIREO_ASSERT_MSG((NULL != in_node->GetMaterializedRelationalExpr()) || (NULL != in_node->GetRelationalExpr()),
                         "%s", "NULL != in_node->GetMaterializedRelationalExpr() || NULL != in_node->GetRelationalExpr()");
        ETRelationalExpr* relation = ExecutionRelationOf(*in_node);
        if (nullptr == relation)
        {
            SE_THROW_LOGIC_ERROR(VIREO_VALUES_FILE);
        }
        // The last argument says that this is no outer reference. AEProxyColumn is not asked about
        // it, whereas MaterializeColumn takes the flag from its node.
        return SharedPtr<ETValueExpr>(new ETColumnRef(relation, in_node->GetColumnNum(), false));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeLiteral(AELiteral* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The factory gets the literal's value together with its type, so the execution node is
        // chosen by the metadata and not by how the text looks.
        return SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(in_node->GetLiteralValue(), *in_node->GetMetadata()));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeIntervalLiteral(AEIntervalLiteral* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return SharedPtr<ETValueExpr>(ETLiteralFactory::MakeNewLiteral(in_node->GetLiteralValue(), *in_node->GetMetadata()));
    }

    // The NULL node has no type of its own. MaterializeSimpleWhenClause recognizes it by its node
    // type and leaves it unconverted, so it must not be replaced by a typed null.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeNull(AENull* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return SharedPtr<ETValueExpr>(new ETNull());
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeDefault(AEDefault* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SharedPtr<ETValueExpr> value(new ETDefault());
        // Recorded here so that the algebra node has its expression even if this method is called
        // directly. When the call comes through ETValueExprMaterializer, the same pointer is
        // simply set again.
        in_node->SetMaterializedExpr(value.Get());
        return value;
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeParameter(AEParameter* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // Such a parameter becomes the same kind of node as a written DEFAULT and asks for no data
        // holder, so it must be handled before the statement is needed.
        if (in_node->IsStaticDefault())
        {
            return SharedPtr<ETValueExpr>(new ETDefault());
        }
        // The holder lives with the statement, so a parameter can be built only while the executor
        // context knows which statement is being materialized.
        AEStatement* statement = m_materializer.GetExecutorContext()->GetCurrentlyMaterializingStatement();
        VIREO_ASSERT_MSG(nullptr != statement, "%s", "statement");
        // One holder per parameter index, shared by every occurrence.
        return SharedPtr<ETValueExpr>(new ETParameter(statement->GetOrCreateParameterData(in_node)));
    }

    // The new name leaves no trace in the execution tree: a + 1 AS b gives the node for a + 1.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeRename(AERename* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return m_materializer.MaterializeValueExpr(in_node->GetOperand());
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeScalarFn(AEScalarFn* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        const SEScalarFnID id = in_node->GetScalarFnID();
        // Both functions turn into a conversion node here and do not reach the scalar function
        // factory below.
        if ((SE_FN_CAST == id) || (SE_FN_CONVERT == id))
        {
            // Without this test the read of argument 0 below would have nothing to stand on. Any
            // further argument is not looked at.
            if (!in_node->HasArguments())
            {
                SE_THROW_INVALID_ARG(VIREO_VALUES_FILE);
            }
            AEValueExpr* argument = in_node->GetArguments()->GetValueExpr(0);
            SharedPtr<ETValueExpr> value = m_materializer.MaterializeValueExpr(argument);
            const SqlTypeMetadata& source = *argument->GetMetadata();
            // For these two functions the first expected argument type is the target of the cast.
            const SqlTypeMetadata& target = *in_node->GetExpectedArgMetadata()[0];
            // A written length, precision or scale must be applied even when
            // the type code is the same, and an exact value is held to the
            // target's precision even from its own type: a DECIMAL's value
            // may have more digits than its type says.
            if ((source.GetSqlType() == target.GetSqlType()) && !target.IsExactNumericType() &&
                (!in_node->HasConvertTypeParameter() || ETMaterializerUtils::IsMetadataEqual(source, target, true)))
            {
                // The argument alone is enough here. Casting a VARCHAR(5) to VARCHAR(5) ends up in
                // this branch, whereas VARCHAR(20) to VARCHAR(5) has the same type code but
                // another length and goes on to the conversion. A DECIMAL target is always
                // converted.
                return value;
            }
            ETConvert* cast = ETConvertFactory::MakeNewConvertNode(
                target, value, source, *m_materializer.GetExecutorContext()->GetWarningListener(),
                *m_materializer.GetConnection());
            // The shared pointer takes ownership before the next call, so the node is freed if
            // that call throws. The raw pointer is kept because HoldToDeclaredType belongs to the
            // conversion node.
            SharedPtr<ETValueExpr> converted(cast);
            // Sets explicit casts apart from the implicit conversions made elsewhere in this code,
            // which do not call it: here the written length or precision has to be enforced.
            cast->HoldToDeclaredType();
            return converted;
        }
        // Stays null for a function without arguments, and the factory gets it that way; custom
        // functions get an empty list instead.
        AutoPtr<ETValueList> arguments;
        if (in_node->HasArguments())
        {
            // Each argument is converted to the expected type at the same position, so the
            // argument list and the metadata list have to match in order.
            arguments = ETMaterializerUtils::MaterializeConvertedValueList(&m_materializer, in_node->GetArguments(),
                                                                          in_node->GetExpectedArgMetadata());
        }
        return SharedPtr<ETValueExpr>(
            ETScalarFnFactory::MakeNewScalarFn(*in_node, *m_materializer.GetExecutorContext(), std::move(arguments)));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeCustomScalarFn(AECustomScalarFn* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // Must run before the arguments are built, because the expected argument types are read
        // from the node afterwards. A node flagged as a dynamic parameter expression keeps the
        // metadata it already has.
        if (!in_node->IsDynamicParameterExpr())
        {
            in_node->UpdateMetadata(*m_materializer.GetExecutorContext()->GetDataEngineContext());
        }
        AutoPtr<ETValueList> arguments;
        if (in_node->HasArguments())
        {
            arguments = ETMaterializerUtils::MaterializeConvertedValueList(&m_materializer, in_node->GetArguments(),
                                                                          in_node->GetExpectedArgMetadata());
        }
        else
        {
            // The custom function node is given a list in either case, so it need not tell "no
            // arguments" from "no list".
            arguments = AutoPtr<ETValueList>(new ETValueList());
        }
        return SharedPtr<ETValueExpr>(new ETCustomFn(in_node->GetScalarFunction(), std::move(arguments)));
    }

    // Picks between two kinds of aggregate. SUM(a) and COUNT(a) become hash aggregates, as does
    // MAX(DISTINCT a), since repeated values do not change a maximum. COUNT(DISTINCT a) or
    // SUM(DISTINCT a) must drop duplicates and goes to the other factory.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeAggrFunction(AEAggrFunction* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SharedPtr<ETValueExpr> argument = m_materializer.MaterializeValueExpr(in_node->GetOperand());
        RURExtExecutorContext& context = *m_materializer.GetExecutorContext();
        const SEAggrFunctionID id = in_node->GetFunctionID();
        // MAX and MIN ignore DISTINCT, so they stay hash aggregates.
        if ((SE_SET_QUANTIFIER_DISTINCT == in_node->GetSetQuantifier()) && (SE_FUNCT_MAX != id) &&
            (SE_FUNCT_MIN != id))
        {
            return SharedPtr<ETValueExpr>(ETAggrFnFactory::MakeNewAggrFn(*in_node, argument, context.IsCanceled(), context));
        }
        return SharedPtr<ETValueExpr>(
            ETHashAggrFnFactory::MakeNewHashAggrFnWrapper(*in_node, argument, context.IsCanceled(), context));
    }

    // There is no operand, so both the counter and its wrapper receive a null argument. COUNT(*)
    // counts rows without looking at values, and a row of nulls counts as well.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeCountStarAggrFunction(AECountStarAggrFunction*)
    {
        return SharedPtr<ETValueExpr>(new ETHashAggrFnWrapper(
            AutoPtr<ETHashAggregateFn>(new ETCountHashAggrFn<SE_FUNCT_COUNT_STAR>(nullptr, SE_FUNCT_COUNT_STAR, SE_SET_QUANTIFIER_ALL)),
            SharedPtr<ETValueExpr>()));
    }

    // Ends in an exception on every path, which is why it returns void.
    void ETVireoValueMaterializer::MaterializeCustomAggregateFn(AECustomAggregateFn* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // Comes before the error, so a failure while the metadata is refreshed is reported in
        // place of the general refusal.
        if (!in_node->IsDynamicParameterExpr())
        {
            in_node->UpdateMetadata(*m_materializer.GetExecutorContext()->GetDataEngineContext());
        }
        LocalizableStringVecBuilder params(1);
        // The function's name goes into the message as its single parameter, which is why the
        // builder is set up for 1.
        params.AddParameter(in_node->GetAggrFnName());
        SETHROW(SESqlErrorException(SESqlError(SE_ERR_CUSTOM_SET_FN_UNSUPP), std::move(params.GetParameters())));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeSearchedWhenClause(AESearchedWhenClause* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETBooleanExpr> condition = m_materializer.MaterializeBooleanExpr(in_node->GetLeftOperand());
        SharedPtr<ETValueExpr> result = m_materializer.MaterializeValueExpr(in_node->GetRightOperand());
        // Clauses of one CASE may have results of different types. Converting each to the CASE's
        // type lets the CASE return whichever one matches without a further step.
        ConvertValueTo(m_materializer, in_node->GetRightOperand(), EnclosingCaseType(*in_node), result);
        SharedPtr<ETValueExpr> clause(new ETSearchedWhenClause(condition.Get(), result));
        // Released only after the clause exists. If creating it throws, the AutoPtr still owns the
        // condition and frees it; releasing earlier would leak it, and not releasing at all would
        // delete it twice.
        condition.Relinquish();
        return clause;
    }

    // The two operands go to two different types. In CASE x WHEN 1 THEN 'a' END the 1 is converted
    // to the type in which this clause compares with x, and the 'a' to the type of the whole CASE.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeSimpleWhenClause(AESimpleWhenClause* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        SharedPtr<ETValueExpr> when = m_materializer.MaterializeValueExpr(in_node->GetLeftOperand());
        SharedPtr<ETValueExpr> result = m_materializer.MaterializeValueExpr(in_node->GetRightOperand());
        ConvertValueTo(m_materializer, in_node->GetRightOperand(), EnclosingCaseType(*in_node), result);
        // WHEN NULL never matches; it stays the NULL node.
        if (ET_NT_NULL != when->GetNodeType())
        {
            ConvertValueTo(m_materializer, in_node->GetLeftOperand(), in_node->GetComparisonMetadata(), when);
        }
        return SharedPtr<ETValueExpr>(new ETSimpleWhenClause(when, result));
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeSearchedCase(AESearchedCase* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        const std::vector<AEValueExpr*> shared = SharedOperandsOf(*in_node);
        // Has to come before any clause or the ELSE is built, because the second reading of an
        // operand is met while those are being built. The list is empty for an ordinary CASE.
        m_materializer.ShareValues(shared);
        AutoPtr<ETValueList> clauses;
        SharedPtr<ETValueExpr> otherwise;
        try
        {
            clauses = m_materializer.MaterializeValueList(in_node->GetWhenClauseList());
            otherwise = MaterializeElseValue(m_materializer, in_node->HasElseClause(),
                                             in_node->HasElseClause() ? in_node->GetElseClause() : nullptr,
                                             *in_node->GetMetadata());
        }
        catch (...)
        {
            // Takes back what ShareValues registered and drops it, so a failed CASE leaves no
            // entries behind in the materializer. The exception then goes on unchanged.
            m_materializer.TakeSharedValues(shared);
            throw;
        }
        // On success the shared values move from the materializer into the CASE node, which closes
        // the bracket opened by ShareValues. The same list has to be passed to both calls.
        SharedPtr<ETValueExpr> node(
            new ETSearchedCase(clauses.Get(), otherwise, m_materializer.TakeSharedValues(shared)));
        // The node took the list by raw pointer, so the AutoPtr lets go once the node has been
        // created, just as with the condition of a searched WHEN clause.
        clauses.Relinquish();
        return node;
    }

    // The CASE operand is kept in its own type here, while each WHEN value was already converted
    // to the comparison type of its clause. The node therefore also receives the operand's type
    // and the list of comparison types.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeSimpleCase(AESimpleCase* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETValueList> clauses = m_materializer.MaterializeValueList(in_node->GetWhenClauseList());
        SharedPtr<ETValueExpr> operand = m_materializer.MaterializeValueExpr(in_node->GetCaseOperand());
        SharedPtr<ETValueExpr> otherwise = MaterializeElseValue(
            m_materializer, in_node->HasElseClause(), in_node->HasElseClause() ? in_node->GetElseClause() : nullptr,
            *in_node->GetMetadata());
        // Only the pointers are copied: the type objects still belong to the algebra node, which
        // has to be alive while they are used.
        const std::vector<SqlTypeMetadata*> comparisonTypes(in_node->GetComparisonMetadata().begin(),
                                                            in_node->GetComparisonMetadata().end());
        const std::vector<RUR::RURColumnMetadata*> comparisonColumns(in_node->GetComparisonColumnMetadata().begin(),
                                                                     in_node->GetComparisonColumnMetadata().end());
        return SharedPtr<ETValueExpr>(new ETSimpleCase(operand, std::move(clauses), otherwise, m_materializer,
                                                       *in_node->GetCaseOperand()->GetMetadata(), comparisonTypes,
                                                       comparisonColumns));
    }

    // Builds the sub-query with a second materializer that borrows the context of this one. The
    // order is fixed: open a scope if correlated, lend the context, build, take the context back,
    // then set up caching.
    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeValueSubQuery(AEValueSubQuery* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        const bool correlated = in_node->IsCorrelated();
        ETMaterializerContext* context = m_materializer.GetMaterializerContext();
        if (correlated)
        {
            VIREO_ASSERT_MSG(nullptr != context, "%s", "m_materializerContext");
            // The scope must be opened before the context is lent, so that the inner materializer
            // already works inside it.
            context->AddSubScope();
        }
        AutoPtr<ETMaterializer> inner = m_materializer.GetExecutorContext()->GetExecutor()->CreateMaterializer();
        inner->TakeMaterializerContext(&m_materializer);
        AERelationalExpr& valueSubquery = *in_node->GetOperand();
        VIREO_ASSERT_MSG(1 == valueSubquery.GetColumnCount(), "%s", "1 == valueSubquery.GetColumnCount()");
        // A value sub-query has exactly one column, number 0, and its value is what the outer
        // query reads. It has to be marked before the relation is built, while the tree can still
        // take account of it.
        valueSubquery.SetDataNeeded(0, true);
        // Nothing from the enclosing query is pushed into it: it is built
        // once and read for every outer row. On failure the context dies
        // with the inner materializer.
        AutoPtr<ETRelationalExpr> relation = inner->MaterializeRelationalExpr(&valueSubquery, nullptr);
        m_materializer.TakeMaterializerContext(inner.Get());
        // Read again from the materializer, since the context was away with the inner one until
        // the line before. Without correlation no scope was opened for this sub-query, so none is
        // passed.
        MemScopeManager* scope = correlated ? m_materializer.GetMaterializerContext()->GetScopeManager() : nullptr;
        ETValueSubQuery* subquery = new ETValueSubQuery(std::move(relation), *in_node->GetMetadata(), correlated, scope);
        // Ownership is settled at once; the raw pointer stays in use below for calls that the base
        // type does not offer.
        SharedPtr<ETValueExpr> node(subquery);
        if (correlated)
        {
            // The value can change from one outer row to the next, so it can be reused only for
            // equal outer values, not for a whole execution.
            CacheByOuterValues(*in_node, *subquery->GetChild(0), *subquery);
        }
        else if ((nullptr != m_materializer.GetMaterializerContext()) &&
                 (0 != m_materializer.GetMaterializerContext()->GetOpenScopeCount()))
        {
            // Nothing outside it changes its value within an execution.
            subquery->KeepForExecution();
            // Registered by address with the context; the shared pointer remains the owner. With
            // no open scope or no context, an uncorrelated sub-query gets neither kind of cache
            // here.
            m_materializer.GetMaterializerContext()->AddExecutionCache(subquery);
        }
        in_node->SetMaterializedExpr(node.Get());
        return node;
    }

    // Makes a cache whose key is the set of outer columns that the sub-query reads. An empty
    // pointer means that no cache can be used, which is a normal result and not an error.
    AutoPtr<ETCorrelatedValueCache> ETVireoValueMaterializer::MakeValueCache(AENode& in_subquery, ETNode& in_relation)
    {
        std::vector<AEValueExpr*> columns;
        // Two cases end here: the search could not account for the outer columns, or it found
        // none, and without a column there would be no key.
        if (!ETMaterializerUtils::FindOuterColumns(in_subquery, columns) || columns.empty())
        {
            return AutoPtr<ETCorrelatedValueCache>();
        }
        std::vector<SharedPtr<ETValueExpr>> outerValues;
        std::vector<const SqlTypeMetadata*> types;
        std::set<std::pair<const ETRelationalExpr*, vireo_uint16>> read;
        for (AEValueExpr* column : columns)
        {
            // The columns found are taken to be either columns or proxy columns: whatever is not
            // the first is treated as the second.
            const bool isColumn = (AE_NT_VX_COLUMN == column->GetNodeType());
            const ETRelationalExpr* relation = isColumn ? ExecutionRelationOf(*column->GetAsColumn())
                                                        : ExecutionRelationOf(*column->GetAsProxyColumn());
            // What the sub-query's own tree positions is no outer value: such
            // a column would be read before its row is there. The cache is
            // left out rather than the statement refused.
            if ((nullptr == relation) || ReadsRelationOf(in_relation, *relation))
            {
                return AutoPtr<ETCorrelatedValueCache>();
            }
            // Calls this class's own methods directly, which do not record the new reference on
            // the algebra column. The key thus has references of its own, apart from those inside
            // the sub-query.
            SharedPtr<ETValueExpr> value = isColumn ? MaterializeColumn(column->GetAsColumn())
                                                    : MaterializeProxyColumn(column->GetAsProxyColumn());
            const ETColumnRef& reference = *value->GetAsColumnRef();
            // Each outer column once in the key.
            if (read.insert(std::make_pair(reference.GetRelationalExpr(), reference.GetColumnNum())).second)
            {
                outerValues.push_back(value);
                // Both lists grow together, so entry i of the types always describes entry i of
                // the values.
                types.push_back(column->GetMetadata());
            }
        }
        RURExtExecutorContext& context = *m_materializer.GetExecutorContext();
        return AutoPtr<ETCorrelatedValueCache>(
            new ETCorrelatedValueCache(std::move(outerValues), types, *context.GetMemoryContext()));
    }

    // Needs a materializer context and passes it just the address of the cache. Whoever owns the
    // cache has to keep it alive for as long as the context may use it.
    void ETVireoValueMaterializer::RegisterValueCache(ETCorrelatedValueCache& in_cache)
    {
        m_materializer.GetMaterializerContext()->AddExecutionCache(&in_cache);
    }

    SharedPtr<ETValueExpr> ETVireoValueMaterializer::MaterializeNativeValue(AENativeValueExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // A reference, not a copy: types filled in below are written to the algebra node and are
        // the same ones that the conversion and the native node see.
        AutoVector<SqlTypeMetadata>& types = in_node->GetParamMetadata();
        AutoPtr<ETValueList> params;
        if (in_node->HasParamsList())
        {
            // A dynamic parameter in the list has no type from the statement text, so the native
            // value is asked to supply one before the arguments are built.
            if (in_node->GetParamList()->HasDynamicParameterExpr())
            {
                in_node->GetNativeValue()->UpdateParameterMetadata(types, false);
                for (const SqlTypeMetadata* type : types)
                {
                    // A position still without a type after the update cannot be converted, so the
                    // statement is refused before the list is built.
                    if (nullptr == type)
                    {
                        SE_THROW_INVALID_OPR("ETVireoMaterializer::MaterializeNativeValue", VIREO_VALUES_FILE);
                    }
                }
            }
            params = ETMaterializerUtils::MaterializeConvertedValueList(
                &m_materializer, in_node->GetParamList(), Span<const SqlTypeMetadata* const>(types.data(), types.size()));
        }
        else
        {
            // Without parameters the native node still receives a list, just an empty one.
            params = AutoPtr<ETValueList>(new ETValueList());
        }
        const SqlTypeMetadata& ownType = *in_node->GetMetadata();
        ETNativeValueExpr* nativeNode = new ETNativeValueExpr(
            in_node->GetNativeValue(), Span<const SqlTypeMetadata* const>(types.data(), types.size()),
            in_node->GetParamNames(), params);
        // The shared pointer owns the node from here on, while the raw pointer serves the calls
        // below that only the native node has.
        SharedPtr<ETValueExpr> native(nativeNode);
        // What the native value returns may differ from what the query expects of it. If the node
        // is typed INTEGER and a BIGINT comes back, a conversion is put on top. A difference in
        // length alone does not count, since the last argument is false.
        if (nativeNode->UpdateReturningMetadata(ownType) && (nullptr != nativeNode->GetExpectedReturningMetadata()) &&
            !ETMaterializerUtils::IsMetadataEqual(*nativeNode->GetExpectedReturningMetadata(), ownType, false))
        {
            const SqlTypeMetadata& returned = *nativeNode->GetExpectedReturningMetadata();
            // The conversion goes from the returned type to the node's own type, the one the rest
            // of the tree was built for. It holds the native node as its operand.
            return SharedPtr<ETValueExpr>(ETConvertFactory::MakeNewConvertNode(
                ownType, native, returned, *m_materializer.GetExecutorContext()->GetWarningListener(),
                *m_materializer.GetConnection()));
        }
        return native;
    }

    SharedPtr<ETSetClause> ETVireoValueMaterializer::MaterializeSetClause(AESetClause* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        // The DML materializer is needed for this call only; the finished clause is shared and
        // does not depend on the local object staying around.
        ETDmlMaterializer dml(m_materializer);
        return dml.Materialize(*in_node);
    }
}
}
