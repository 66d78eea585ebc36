/*
 * Builds the node for "left IN (subquery)". Control goes from the operand checks to the data
 * engine's functor factory, then to the collation check. When the engine supplies an equality
 * functor, the generic node takes it; otherwise the SQL type picks a node compiled for one value
 * type or for character data. The family struct is what the type dispatch calls back into: it
 * borrows the builder's operands and hands them to the one node it creates.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ETCharInSQPredicateT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonTypeDispatch.h"
#include "SQLEngine/Executor/ETree/Boolean/ETInSQPredicateT.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"

// The IN-subquery builder, in a unit of its own beside the other builders.
namespace Vireo
{
namespace SQLEngine
{
    using ETComparisonDispatch::FACTORY_FILE;

    namespace
    {
        // The IN predicates over the equality functors.
        struct InPredicateFamily
        {
            // These members refer to the parameters of MakeNewInPredicate, so a family must not
            // outlive that call.
            const Support::SqlTypeMetadata& m_metadata;
            Support::SharedPtr<ETValueExpr>& m_left;
            Support::AutoPtr<ETRelationalExpr>& m_right;
            bool m_emptyIsNull;

            template <typename T>
            ETBooleanExpr* Typed()
            {
                // The left operand is passed as a shared reference, while the relation has a
                // single owner and is moved into the node. A family can therefore build one node
                // only.
                return new ETInSQPredicateT<ETEQFunctorT<T>>(m_metadata, m_left, std::move(m_right));
            }

            // A missing collator is the functor's assertion. The node scans
            // for a NULL left value exactly when its functor takes NULL as
            // the empty string.
            ETBooleanExpr* Character(Support::AutoPtr<RUR::ICollator> in_collator)
            {
                // The policy is a template argument of the functor and a run-time flag of the
                // node. The two must agree, hence the paired true/true and false/false.
                if (m_emptyIsNull)
                {
                    return new ETCharInSQPredicateT<ETEQCharFunctorT<true>>(m_metadata, m_left, std::move(m_right),
                                                                          std::move(in_collator), true);
                }
                return new ETCharInSQPredicateT<ETEQCharFunctorT<false>>(m_metadata, m_left, std::move(m_right),
                                                                       std::move(in_collator), false);
            }

            [[noreturn]] void RefuseBinary()
            {
                SE_THROW_INVALID_OPR("MakeNewInPredicate", FACTORY_FILE);
            }

            // __LINE__ is expanded here and passed on, so the error carries this builder's site
            // and not a line of the dispatch header that the three builders share.
            [[noreturn]] void RefuseType(vireo_int16 in_sqlType)
            {
                ETComparisonDispatch::ThrowInvalidSqlType(in_sqlType, __LINE__);
            }
        };
    }

    ETBooleanExpr* ETComparisonFactory::MakeNewInPredicate(const Support::SqlTypeMetadata& in_coercedMetadata,
                                                           const RUR::RURColumnMetadata& in_column,
                                                           Support::SharedPtr<ETValueExpr> in_left,
                                                           Support::AutoPtr<ETRelationalExpr> in_right,
                                                           IFunctorFactory& in_functorFactory, bool in_emptyIsNull)
    {
        // Both operands are checked before the factory is asked, so a refused call creates no
        // functor.
        if (in_left.IsNull() || in_right.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        // The data engine is asked first; its functor is deleted with the
        // holder when the collation check fails.
        Support::AutoPtr<RURExtBinaryBooleanFunctor> functor =
            in_functorFactory.CreateComparisonFunctor(SE_COMP_EQ, in_coercedMetadata, in_column);
        // Applies to numeric types too: the collation is dereferenced below before the dispatch
        // looks at the type, so a column without one must stop here.
        ETComparisonDispatch::CheckCollation(in_column, "MakeNewInPredicate", __LINE__);
        if (!functor.IsNull())
        {
            return new ETInSQPredicate(in_coercedMetadata, std::move(in_left), std::move(in_right),
                                       std::move(functor));
        }
        InPredicateFamily family{ in_coercedMetadata, in_left, in_right, in_emptyIsNull };
        return ETComparisonDispatch::BySqlType(in_coercedMetadata, *in_column.m_collation, family);
    }
}
}
