#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"

#include <utility>

#include "SQLEngine/Executor/ETree/Boolean/ETCharComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonT.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonTypeDispatch.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"

namespace Vireo
{
namespace SQLEngine
{
    using ETComparisonDispatch::FACTORY_FILE;

    namespace
    {
        // The plain comparisons of one operator over two shared operands.
        struct ComparisonFamily
        {
            SEComparisonType m_op;
            const Support::SqlTypeMetadata& m_metadata;
            Support::SharedPtr<ETValueExpr>& m_left;
            Support::SharedPtr<ETValueExpr>& m_right;
            bool m_emptyIsNull;

            template <typename T>
            ETBooleanExpr* Typed()
            {
                ETBooleanExpr* node =
                    ETComparisonDispatch::NewTypedNode<ETComparisonT, T>(m_op, m_op, m_metadata, m_left, m_right);
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                return node;
            }

            ETBooleanExpr* Character(Support::AutoPtr<RUR::ICollator> in_collator)
            {
                if (in_collator.IsNull())
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                ETBooleanExpr* node = ETComparisonDispatch::NewCharNodeUnder<ETCharComparisonT>(
                    m_emptyIsNull, m_op, m_op, m_metadata, m_left, m_right, std::move(in_collator));
                if (nullptr == node)
                {
                    SE_THROW_INVALID_ARG(FACTORY_FILE);
                }
                return node;
            }

            [[noreturn]] void RefuseBinary()
            {
                SE_THROW_INVALID_OPR("MakeNewComparison", FACTORY_FILE);
            }

            [[noreturn]] void RefuseType(vireo_int16 in_sqlType)
            {
                ETComparisonDispatch::ThrowInvalidSqlType(in_sqlType, __LINE__);
            }
        };
    }

    ETBooleanExpr* ETComparisonFactory::MakeNewComparison(SEComparisonType in_compType,
                                                          const Support::SqlTypeMetadata& in_metadata,
                                                          const RUR::RURColumnMetadata& in_column,
                                                          Support::SharedPtr<ETValueExpr> in_left,
                                                          Support::SharedPtr<ETValueExpr> in_right,
                                                          IFunctorFactory& in_functorFactory, bool in_emptyIsNull)
    {
        if (in_left.IsNull() || in_right.IsNull())
        {
            SE_THROW_INVALID_ARG(FACTORY_FILE);
        }
        if (ETComparison* custom =
                MakeNewCustomComparison(in_compType, in_metadata, in_column, in_left, in_right, in_functorFactory))
        {
            return custom;
        }
        // Also for types that need no collator: the column is expected to
        // carry one whatever it holds.
        ETComparisonDispatch::CheckCollation(in_column, "MakeNewComparison", __LINE__);
        ComparisonFamily family{ in_compType, in_metadata, in_left, in_right, in_emptyIsNull };
        return ETComparisonDispatch::BySqlType(in_metadata, *in_column.m_collation, family);
    }

    ETComparison* ETComparisonFactory::MakeNewCustomComparison(SEComparisonType in_compType,
                                                               const Support::SqlTypeMetadata& in_metadata,
                                                               const RUR::RURColumnMetadata& in_column,
                                                               Support::SharedPtr<ETValueExpr> in_left,
                                                               Support::SharedPtr<ETValueExpr> in_right,
                                                               IFunctorFactory& in_functorFactory)
    {
        Support::AutoPtr<RURExtBinaryBooleanFunctor> functor =
            in_functorFactory.CreateComparisonFunctor(in_compType, in_metadata, in_column);
        if (functor.IsNull())
        {
            return nullptr;
        }
        // The node takes the functor over as its construction begins, and
        // deletes it when the construction fails.
        return new ETComparison(in_compType, in_metadata, std::move(in_left), std::move(in_right),
                                functor.Relinquish());
    }
}
}
