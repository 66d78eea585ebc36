/*
 * Builds the executable form of comparisons, quantified comparisons and IN predicates. Each
 * Materialize checks that a compared side is a single value, reads the common type and column from
 * the algebraic node, builds the operands, converts them to that type and has the predicate made
 * from them. Relations on the right are built by a materializer of their own, which borrows the
 * context of this one and gives it back, and their predicates then pass through KeptByOuterValues.
 * IN over a value list chooses between a predicate with an equality functor, a set lookup and a
 * chain of ORs.
 */
#include "SQLEngine/Executor/Materializer/ETComparisonMaterializer.h"

#include <utility>

#include "RUR/IConnection.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURResultSetColumn.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEComparison.h"
#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/AETree/Boolean/AEQuantifiedComparison.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComplexBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLPredicate.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInVLSetPredicate.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETVireoValueMaterializer.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtBinaryBooleanFunctor.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtQueryExecutor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "SQLEngine/SESqlError.h"
#include "SQLEngine/SESqlErrorException.h"
#include "Support/AttributeData.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const COMPARISON_MATERIALIZER_FILE = "Executor/Materializer/ETComparisonMaterializer";

        // Row constructors are refused before any operand is built.
        void RequireOneComparedValue(const AEValueList& in_side)
        {
            // a = b has one child on each side and passes; (a, b) = (c, d) has two and raises the
            // SQL error. The callers read item 0 without a further check and rely on this one.
            if (1 != in_side.GetChildCount())
            {
                SETHROW(SESqlErrorException(SESqlError(SE_ERR_ROW_CONSTRUCTOR_NOT_SUPPORTED)));
            }
        }

        // The metadata of a comparison node is the type its operands are compared in, not the type
        // of its truth value. The reference points to what the node holds, so it must not outlive
        // the algebraic tree.
        const SqlTypeMetadata& CommonTypeOf(const AEBooleanExpr& in_node)
        {
            const SqlTypeMetadata* type = in_node.GetMetadata();
            VIREO_ASSERT_MSG(nullptr != type, "%s", "in_node->GetMetadata()");
            return *type;
        }

        const RUR::RURColumnMetadata& CommonColumnOf(const AEBooleanExpr& in_node)
        {
            const RUR::RURColumnMetadata* column = in_node.GetColumnMetadata();
            VIREO_ASSERT_MSG(nullptr != column, "%s", "in_node->GetColumnMetadata()");
            return *column;
        }

        IFunctorFactory& FunctorFactoryOf(const ETMaterializer& in_materializer)
        {
            IFunctorFactory* functors = in_materializer.GetFunctorFactory();
            VIREO_ASSERT_MSG(nullptr != functors, "%s", "m_functorFactory");
            return *functors;
        }

        // The answer is taken while the predicate is being built and handed over as a plain bool,
        // so a built predicate does not follow a later change of the setting.
        bool EmptyStringIsNull(const ETMaterializer& in_materializer)
        {
            return in_materializer.GetExecutorContext()->GetDataEngineContext()->IsEmptyStringNull();
        }

        // io_value goes in as the built operand and comes back as what the predicate should read,
        // possibly a conversion around it. A conversion borrows its target type, so in_type has to
        // be the metadata held by the algebraic node and not a local copy.
        void ConvertComparedValue(ETMaterializer& in_materializer, AEValueExpr* in_aeValue,
                                  const SqlTypeMetadata& in_type, SharedPtr<ETValueExpr>& io_value)
        {
            ETMaterializerUtils::AddConversionNode(in_aeValue, in_type, io_value,
                                                   in_materializer.GetExecutorContext()->GetWarningListener(), false,
                                                   in_materializer.GetConnection());
        }

        // Counterpart for a relation: the value it delivers is brought to in_type, so that its
        // rows and the left operand are compared in one type. It has to run before the relation is
        // cached or moved into a predicate.
        void ConvertComparedRelation(ETMaterializer& in_materializer, AERelationalExpr* in_aeRelation,
                                     const SqlTypeMetadata& in_type, AutoPtr<ETRelationalExpr>& io_relation)
        {
            ETMaterializerUtils::AddConversionNode(in_type, in_aeRelation, io_relation,
                                                   in_materializer.GetExecutorContext()->GetWarningListener(),
                                                   in_materializer.GetConnection());
        }

        // Literals, markers and NULL, negated or not: one value each for a
        // whole execution, the markers' changing only with new parameter
        // values. Anything else (columns, functions, sub-queries) may change
        // from row to row.
        bool ItemsKeepTheirValues(AEValueList& in_items)
        {
            // The walk covers the list and everything below it, and the first node of another kind
            // settles the answer. (1, -?, NULL) keeps its values; (1, c1) with a column c1 does
            // not. (1, 2 + 3) is turned down too, though it is constant: a kind that is not named
            // here only loses the set lookup, the result stays the same.
            for (AETreeWalker walker(&in_items); walker.HasMore();)
            {
                AENode* node = walker.GetNext();
                switch (node->GetNodeType())
                {
                    // The walk starts at the list node itself, so without this case every list
                    // would be turned down.
                    case AE_NT_VALUELIST:
                    case AE_NT_VX_LITERAL:
                    case AE_NT_VX_INTERVALLITERAL:
                    case AE_NT_VX_NULL:
                    case AE_NT_VX_PARAMETER:
                    // A negation may pass because its operand is walked as well: -5 goes through,
                    // while -c1 fails at the column.
                    case AE_NT_VX_NEGATE:
                        break;
                    default:
                        return false;
                }
            }
            return true;
        }

        // A bare table is scanned again for every outer row; the cache keeps
        // its rows after the first pass, in the type they are compared in.
        AutoPtr<ETRelationalExpr> CacheComparedTable(ETMaterializer& in_materializer,
                                                     AutoPtr<ETRelationalExpr> in_relation,
                                                     const SqlTypeMetadata& in_type,
                                                     const RUR::RURColumnMetadata& in_column)
        {
            AutoPtr<RUR::RURResultSetColumns> columns(new RUR::RURResultSetColumns(true));
            // The cache describes a single column, matching the single value on the left side.
            // Type and column metadata belong to the algebraic node, so the column set gets clones
            // that it can own.
            columns->AddColumn(AutoPtr<RUR::IColumn>(new RUR::RURResultSetColumn(
                AutoPtr<SqlTypeMetadata>(in_type.Clone()), AutoPtr<RUR::RURColumnMetadata>(in_column.Clone()))));
            return ETMaterializerUtils::CacheRelation(in_materializer, std::move(in_relation),
                                                      AutoPtr<RUR::IColumns>(columns.Relinquish()));
        }
    }

    ETComparisonMaterializer::ETComparisonMaterializer(ETMaterializer* in_materializer) :
        m_materializer(in_materializer)
    {
        if (nullptr == in_materializer)
        {
            SE_THROW_INVALID_ARG(COMPARISON_MATERIALIZER_FILE);
        }
    }

    AutoPtr<ETBooleanExpr> ETComparisonMaterializer::Materialize(AEComparison* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AEValueList& leftSide = *in_node->GetLeftOperand();
        AEValueList& rightSide = *in_node->GetRightOperand();
        // Both sides are value lists here, so both are checked. The quantified comparison and IN
        // check the left side only, as their right side is a relation or a list of alternatives.
        RequireOneComparedValue(leftSide);
        RequireOneComparedValue(rightSide);
        const SqlTypeMetadata& type = CommonTypeOf(*in_node);
        const RUR::RURColumnMetadata& column = CommonColumnOf(*in_node);
        IFunctorFactory& functors = FunctorFactoryOf(*m_materializer);

        AEValueExpr* aeLeft = leftSide.GetValueExpr(0);
        AEValueExpr* aeRight = rightSide.GetValueExpr(0);
        SharedPtr<ETValueExpr> left = DoMaterialize(aeLeft);
        SharedPtr<ETValueExpr> right = DoMaterialize(aeRight);
        // Both sides are brought to the node's type, because the comparison is made for that one
        // type. If it is DOUBLE, an INTEGER operand is converted and a DOUBLE one can be read as
        // it is.
        ConvertComparedValue(*m_materializer, aeLeft, type, left);
        ConvertComparedValue(*m_materializer, aeRight, type, right);
        return AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewComparison(
            in_node->GetComparisonOp(), type, column, std::move(left), std::move(right), functors,
            EmptyStringIsNull(*m_materializer)));
    }

    AutoPtr<ETBooleanExpr> ETComparisonMaterializer::Materialize(AEQuantifiedComparison* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AEValueList& leftSide = *in_node->GetLeftOperand();
        RequireOneComparedValue(leftSide);
        const SqlTypeMetadata& type = CommonTypeOf(*in_node);
        const RUR::RURColumnMetadata& column = CommonColumnOf(*in_node);

        AEValueExpr* aeLeft = leftSide.GetValueExpr(0);
        AERelationalExpr* aeRight = in_node->GetRightOperand();
        SharedPtr<ETValueExpr> left = DoMaterialize(aeLeft);
        AutoPtr<ETRelationalExpr> right = DoMaterialize(aeRight);
        ConvertComparedValue(*m_materializer, aeLeft, type, left);
        ConvertComparedRelation(*m_materializer, aeRight, type, right);
        if (AE_NT_RX_TABLE == aeRight->GetNodeType())
        {
            // The cache's column is declared with the common type, so the conversion above must
            // come first; cached earlier, the rows would not have the type announced for them. A
            // sub-query is not cached here, its caching is arranged in KeptByOuterValues.
            right = CacheComparedTable(*m_materializer, std::move(right), type, column);
        }
        // Taken before the call because right gives up its relation to the predicate there, and
        // the order in which arguments are evaluated is not fixed. The object itself lives on
        // inside the predicate. After the step above the reference names the cache and not the
        // bare table.
        ETRelationalExpr& built = *right;
        return KeptByOuterValues(*aeRight, built,
                                 AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewQuantifiedComparison(
                                     in_node->GetQuantifierType(), in_node->GetComparisonOp(), type, column,
                                     std::move(left), std::move(right), EmptyStringIsNull(*m_materializer))));
    }

    // The kind of the right operand decides the form: a sub-query or table is built as a relation,
    // a value list goes on to the choice between functor, set and OR chain, and any other kind is
    // an invalid tree.
    AutoPtr<ETBooleanExpr> ETComparisonMaterializer::Materialize(AEInPredicate* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AEValueList& leftSide = *in_node->GetLeftOperand();
        RequireOneComparedValue(leftSide);
        const SqlTypeMetadata& type = CommonTypeOf(*in_node);
        const RUR::RURColumnMetadata& column = CommonColumnOf(*in_node);
        IFunctorFactory& functors = FunctorFactoryOf(*m_materializer);

        AEValueExpr* aeLeft = leftSide.GetValueExpr(0);
        SharedPtr<ETValueExpr> left = DoMaterialize(aeLeft);
        // Done before the forms part, so each of them receives the left operand in the common type
        // already.
        ConvertComparedValue(*m_materializer, aeLeft, type, left);

        AENode* aeRight = in_node->GetRightOperand();
        const AENodeType rightKind = aeRight->GetNodeType();
        if ((AE_NT_RX_SUBQUERY == rightKind) || (AE_NT_RX_TABLE == rightKind))
        {
            AERelationalExpr* aeRelation = aeRight->GetAsRelationalExpr();
            AutoPtr<ETRelationalExpr> right = DoMaterialize(aeRelation);
            ConvertComparedRelation(*m_materializer, aeRelation, type, right);
            if (AE_NT_RX_TABLE == rightKind)
            {
                right = CacheComparedTable(*m_materializer, std::move(right), type, column);
            }
            // As for the quantified comparison, the reference is taken after the possible caching
            // and before the relation is moved away.
            ETRelationalExpr& built = *right;
            return KeptByOuterValues(*aeRelation, built,
                                     AutoPtr<ETBooleanExpr>(ETComparisonFactory::MakeNewInPredicate(
                                         type, column, std::move(left), std::move(right), functors,
                                         EmptyStringIsNull(*m_materializer))));
        }
        if (AE_NT_VALUELIST != rightKind)
        {
            AE_THROW_INVALID_AET(COMPARISON_MATERIALIZER_FILE);
        }
        AEValueList& values = *aeRight->GetAsValueList();
        // Null is not an error here: it means that there is no equality functor for this type and
        // column, and it leads to the two forms that do without one.
        AutoPtr<RURExtBinaryBooleanFunctor> equality = functors.CreateComparisonFunctor(SE_COMP_EQ, type, column);
        if (equality.IsNull())
        {
            // One equality per item made every row cost the length of the
            // list; items that keep their value through an execution are
            // looked up in a set of their values instead.
            if (ItemsKeepTheirValues(values) && ETInVLSetPredicate::Serves(type, EmptyStringIsNull(*m_materializer)))
            {
                // For x IN (1, ?, NULL) each item has one value per execution, so a set can stand
                // for the list. The type must be one the set serves as well; if either condition
                // fails, the chain of ORs below takes over.
                return ETInVLSetPredicate::MakeNew(type, column, std::move(left),
                                                   MaterializeInValueList(*in_node, values), &values);
            }
            // x IN (1, c1) ends here, as c1 may differ from row to row, and is compared item by
            // item like x = 1 OR x = c1. The algebraic list is passed and not a built one: the
            // items have not been materialized at this point.
            return ETMaterializerUtils::ChainOrComparisons(m_materializer, &values, std::move(left), type, column);
        }
        // The list is built while equality still owns the functor. If an item raises, the functor
        // is destroyed on the way out; it is released only in the call that constructs its next
        // owner.
        AutoPtr<ETValueList> list = MaterializeInValueList(*in_node, values);
        // The predicate owns the functor from construction on, also when it
        // raises.
        return AutoPtr<ETBooleanExpr>(
            new ETInVLPredicate(type, std::move(left), std::move(list), equality.Relinquish()));
    }

    // Hands the finished predicate and the relation inside it to the caching by outer values, then
    // returns the same predicate, not a wrapper. in_relation must be the relation that
    // in_predicate owns, since only a reference to it is passed on. Bare tables come through here
    // as well as sub-queries.
    AutoPtr<ETBooleanExpr> ETComparisonMaterializer::KeptByOuterValues(AERelationalExpr& in_subquery,
                                                                       ETRelationalExpr& in_relation,
                                                                       AutoPtr<ETBooleanExpr> in_predicate)
    {
        // Every IN and quantified comparison over a sub-query is one.
        ETComplexBooleanExpr* const compared = dynamic_cast<ETComplexBooleanExpr*>(in_predicate.Get());
        // The cast yields null for a predicate of any other class, so whatever the factory makes
        // for these two forms has to derive from ETComplexBooleanExpr.
        VIREO_ASSERT_MSG(nullptr != compared, "%s", "compared");
        ETVireoValueMaterializer(*m_materializer).CacheByOuterValues(in_subquery, in_relation, *compared);
        return in_predicate;
    }

    // A value operand is built by the current materializer itself, so no context has to be handed
    // over as it is for a relation.
    SharedPtr<ETValueExpr> ETComparisonMaterializer::DoMaterialize(AEValueExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return m_materializer->MaterializeValueExpr(in_node);
    }

    // A relation is built by a fresh materializer from the executor. The context goes to it before
    // the build and comes back afterwards, so the two TakeMaterializerContext calls must stay on
    // either side of MaterializeRelationalExpr.
    AutoPtr<ETRelationalExpr> ETComparisonMaterializer::DoMaterialize(AERelationalExpr* in_node)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        RURExtExecutorContext* context = m_materializer->GetExecutorContext();
        VIREO_ASSERT_MSG(nullptr != context->GetExecutor(), "%s", "context->GetExecutor()");
        AutoPtr<ETMaterializer> subMaterializer = context->GetExecutor()->CreateMaterializer();
        VIREO_ASSERT_MSG(!subMaterializer.IsNull(), "%s", "!subMaterializer.IsNull()");
        subMaterializer->TakeMaterializerContext(m_materializer);
        AutoPtr<ETRelationalExpr> relation = subMaterializer->MaterializeRelationalExpr(in_node, nullptr);
        // The sub-materializer is destroyed when this method returns, while the relation lives on.
        // The context has to be back by then, so that operands built later continue from the state
        // the relation left.
        m_materializer->TakeMaterializerContext(subMaterializer.Get());
        return relation;
    }

    // Makes one node per item in list order, each in the predicate's common type. Duplicates are
    // kept: (1, 1, 2) gives three nodes. An empty list gives an empty ETValueList, not null.
    AutoPtr<ETValueList> ETComparisonMaterializer::MaterializeInValueList(AEInPredicate& in_node,
                                                                          AEValueList& in_values)
    {
        const SqlTypeMetadata& type = CommonTypeOf(in_node);
        AutoPtr<ETValueList> list(new ETValueList());
        for (vireo_uint32 i = 0; i < in_values.GetChildCount(); ++i)
        {
            AEValueExpr* aeValue = in_values.GetValueExpr(i);
            SharedPtr<ETValueExpr> value = DoMaterialize(aeValue);
            // The conversion replaces value itself, so it must come before AddNode; the other way
            // round the list would receive the unconverted operand.
            ConvertComparedValue(*m_materializer, aeValue, type, value);
            list->AddNode(value);
        }
        return list;
    }
}
}
