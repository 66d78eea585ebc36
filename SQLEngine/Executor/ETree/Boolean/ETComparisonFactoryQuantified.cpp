/*
 * Builds the node for "left op ANY (subquery)" or "left op ALL (subquery)". After the operand and
 * collation checks, the quantifier picks a family, the SQL type picks the family's typed or
 * character method, and the operator then picks the functor the node is instantiated with. No data
 * engine functor is asked for on this path. The operator switches answer null for an operator they
 * don't know, and the family turns that into an invalid-argument error.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ETAllCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAllQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyCharQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETAnyQuantifiedComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonTypeDispatch.h"

// The quantified comparisons' builder, in a unit of its own: it names the
// 312 quantified node classes, which compile in their own units.
namespace Vireo
{
namespace SQLEngine
{
    using ETComparisonDispatch::FACTORY_FILE;

    namespace
    {
        // The ANY or the ALL nodes (TypedNode over the typed functors,
        // CharNode over the character ones) of one operator.
        template <template <typename> class TypedNode, template <typename> class CharNode>
        struct QuantifiedFamily
        {
            // The operator is a run-time value that becomes a template argument only in the
            // switches of the dispatch header.
            SEComparisonType m_op;
            const Support::SqlTypeMetadata& m_metadata;
            // References to the builder's parameters: the family lives on that call's stack, and
            // the relation behind m_right can be given away once.
            Support::SharedPtr<ETValueExpr>& m_left;
            Support::AutoPtr<ETRelationalExpr>& m_right;
            bool m_emptyIsNull;

            template <typename T>
            ETBooleanExpr* Typed()
            {
                // For SE_COMP_NE over type T in the ANY family this yields
                // ETAnyQuantifiedComparisonT<ETNEFunctorT<T>>. std::move only casts here; the
                // relation changes hands when a node's constructor takes it.
                ETBooleanExpr* node =
                    ETComparisonDispatch::NewTypedNode<TypedNode, T>(m_op, m_metadata, m_left, std::move(m_right));
                // With an unknown operator no constructor ran, so the builder's parameter still
                // owns the relation and deletes it as the exception unwinds.
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                return node;
            }

            ETBooleanExpr* Character(Support::AutoPtr<RUR::ICollator> in_collator)
            {
                // The collator is made from the metadata's encoding and is null when the collation
                // has none for it. Such a comparison is refused here, before a node exists.
                if (in_collator.IsNull())
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                // m_emptyIsNull becomes the functor's bool argument: true with SE_COMP_LT, for
                // example, gives CharNode<ETLTCharFunctorT<true>>.
                ETBooleanExpr* node = ETComparisonDispatch::NewCharNodeUnder<CharNode>(
                    m_emptyIsNull, m_op, m_metadata, m_left, std::move(m_right), std::move(in_collator));
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                return node;
            }

            [[noreturn]] void RefuseBinary()
            {
                SE_THROW_INVALID_OPR("MakeNewQuantifiedComparison", FACTORY_FILE);
            }

            // Raised with this unit's own line, so an unsupported type in a quantified comparison
            // can be told from one in an IN predicate.
            [[noreturn]] void RefuseType(vireo_int16 in_sqlType)
            {
                ETComparisonDispatch::ThrowInvalidSqlType(in_sqlType, __LINE__);
            }
        };

        // The two families account for the 312 classes: 24 value types by 6 operators by 2
        // quantifiers make 288, and 6 operators by 2 NULL policies by 2 quantifiers add 24 for
        // character data.
        typedef QuantifiedFamily<ETAnyQuantifiedComparisonT, ETAnyCharQuantifiedComparisonT> AnyFamily;
        typedef QuantifiedFamily<ETAllQuantifiedComparisonT, ETAllCharQuantifiedComparisonT> AllFamily;
    }

    ETBooleanExpr* ETComparisonFactory::MakeNewQuantifiedComparison(SEQuantifierType in_quantifier,
                                                                    SEComparisonType in_compType,
                                                                    const Support::SqlTypeMetadata& in_coercedMetadata,
                                                                    const RUR::RURColumnMetadata& in_column,
                                                                    Support::SharedPtr<ETValueExpr> in_left,
                                                                    Support::AutoPtr<ETRelationalExpr> in_right,
                                                                    bool in_emptyIsNull)
    {
        if (in_left.IsNull() || in_right.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        // Must come before the dereference on the next line, which is done for every SQL type and
        // not only for character ones.
        ETComparisonDispatch::CheckCollation(in_column, "MakeNewQuantifiedComparison", __LINE__);
        const RUR::ICollation& collation = *in_column.m_collation;
        // Only ANY is tested for: every other quantifier builds ALL.
        if (SE_QUANTIFIER_ANY == in_quantifier)
        {
            AnyFamily family{ in_compType, in_coercedMetadata, in_left, in_right, in_emptyIsNull };
            return ETComparisonDispatch::BySqlType(in_coercedMetadata, collation, family);
        }
        // The two families are unrelated types, so the dispatch is instantiated once for each and
        // the call can't be shared between the branches.
        AllFamily family{ in_compType, in_coercedMetadata, in_left, in_right, in_emptyIsNull };
        return ETComparisonDispatch::BySqlType(in_coercedMetadata, collation, family);
    }
}
}
