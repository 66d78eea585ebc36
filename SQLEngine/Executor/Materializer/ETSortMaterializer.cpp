#include "SQLEngine/Executor/Materializer/ETSortMaterializer.h"

#include <sqlext.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURResultSetColumns.h"
#include "SQLEngine/AETree/AENodeType.h"
#include "SQLEngine/AETree/AESort.h"
#include "SQLEngine/AETree/AETopNSort.h"
#include "SQLEngine/AETree/Relational/AEDistinct.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AETop.h"
#include "SQLEngine/AETree/Relational/AEUnion.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/Executor/ETree/ETValueExpr.h"
#include "SQLEngine/Executor/ETree/Relational/ETDistinctMove.h"
#include "SQLEngine/Executor/ETree/Relational/ETSort.h"
#include "SQLEngine/Executor/ETree/Relational/ETTop.h"
#include "SQLEngine/Executor/ETree/Relational/ETUnionAll.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"
#include "SQLEngine/Executor/Materializer/ETPushDownContainer.h"
#include "SQLEngine/Executor/Materializer/ETPushDownSort.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/SEInvalidOperationException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/SingletonWrapperT.h"
#include "Support/Span.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/SqlTypeMetadataFactory.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        // The duplicate-elimination errors are the default materializer's.
        const char* const SORT_MATERIALIZER_FILE = "Executor/Materializer/ETVireoMaterializer";

        // An empty list begins every list.
        bool IsSortPrefix(const std::vector<SESortSpec>& in_prefix, const std::vector<SESortSpec>& in_list)
        {
            return (in_prefix.size() <= in_list.size()) &&
                   std::equal(in_prefix.begin(), in_prefix.end(), in_list.begin(),
                              [](const SESortSpec& in_left, const SESortSpec& in_right) {
                                  return (in_left.m_colNumber == in_right.m_colNumber) &&
                                         (in_left.m_isAscending == in_right.m_isAscending);
                              });
        }

        bool HasDuplicateSortKeys(const std::vector<SESortSpec>& in_specs)
        {
            for (size_t i = 0; i < in_specs.size(); ++i)
            {
                for (size_t j = i + 1; j < in_specs.size(); ++j)
                {
                    if (in_specs[i].m_colNumber == in_specs[j].m_colNumber)
                    {
                        return true;
                    }
                }
            }
            return false;
        }

        // A later key on a column already sorted on cannot change the order:
        // the first one stays, whatever the directions.
        void RemoveDuplicateSortKeys(std::vector<SESortSpec>& io_specs)
        {
            std::vector<SESortSpec> kept;
            kept.reserve(io_specs.size());
            for (const SESortSpec& spec : io_specs)
            {
                bool seen = false;
                for (const SESortSpec& earlier : kept)
                {
                    seen = seen || (earlier.m_colNumber == spec.m_colNumber);
                }
                if (!seen)
                {
                    kept.push_back(spec);
                }
            }
            io_specs.swap(kept);
        }

        AutoPtr<RUR::IColumns> ResultColumnsOf(AERelationalExpr& in_relation)
        {
            return AutoPtr<RUR::IColumns>(in_relation.CreateResultSetColumns().Relinquish());
        }

        // The conversions of the TOP values borrow their target types, so
        // the TOP node keeps them; this base is built before the node and
        // destroyed after it.
        struct SrtTopValueTypes
        {
            AutoPtr<SqlTypeMetadata> m_topType;
            AutoPtr<SqlTypeMetadata> m_skipType;
        };

        class SrtTypedTop : private SrtTopValueTypes, public ETTop
        {
        public:
            SrtTypedTop(SrtTopValueTypes&& in_types, RUR::IStatement& in_statement,
                        AutoPtr<ETRelationalExpr> in_operand, SharedPtr<ETValueExpr> in_top, bool in_isPercent) :
                SrtTopValueTypes(std::move(in_types)),
                ETTop(in_statement, std::move(in_operand), std::move(in_top), in_isPercent)
            {
            }

            SrtTypedTop(SrtTopValueTypes&& in_types, RUR::IStatement& in_statement,
                        AutoPtr<ETRelationalExpr> in_operand, SharedPtr<ETValueExpr> in_skip,
                        SharedPtr<ETValueExpr> in_top) :
                SrtTopValueTypes(std::move(in_types)),
                ETTop(in_statement, std::move(in_operand), std::move(in_skip), std::move(in_top))
            {
            }
        };

        // The value converted to a new metadata of in_sqlType (the engine's
        // own type, not the connection's), which lands in io_type. A missing
        // value stays null: the TOP node refuses it.
        SharedPtr<ETValueExpr> SrtTopValue(ETMaterializer& in_materializer, AEValueExpr* in_value,
                                           vireo_int16 in_sqlType, AutoPtr<SqlTypeMetadata>& io_type)
        {
            if (nullptr == in_value)
            {
                return SharedPtr<ETValueExpr>();
            }
            SharedPtr<ETValueExpr> value = in_materializer.MaterializeValueExpr(in_value);
            VIREO_ASSERT_MSG(nullptr != SingletonWrapperT<SqlTypeMetadataFactory>::s_instance, "%s", "s_instance");
            io_type.Reset(SingletonWrapperT<SqlTypeMetadataFactory>::GetInstance()->CreateNewSqlTypeMetadata(
                in_sqlType, false, ZUZ_BUFFER_OWNED));
            ETMaterializerUtils::AddConversionNode(in_value, *io_type, value,
                                                   in_materializer.GetExecutorContext()->GetWarningListener(), false,
                                                   in_materializer.GetConnection());
            return value;
        }
    }

    ETSortMaterializer::ETSortMaterializer(ETMaterializer& in_materializer) : m_materializer(in_materializer)
    {
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::MaterializeSort(AESort* in_node, IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        std::vector<SESortSpec> specs(in_node->GetSortSpecs());
        AutoPtr<ETRelationalExpr> sorted =
            Sorted(in_container, in_node->GetOperand(), specs, in_node->GetRestrictedColCount(), false);
        in_node->SetMaterializedExpr(sorted.Get());
        return sorted;
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::MaterializeTopNSort(AETopNSort* in_node,
                                                                      IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETRelationalExpr> top =
            Topped(in_container, in_node->GetOperand(), in_node->GetSkipValueExpr(), in_node->GetTopValueExpr(),
                   in_node->IsPercent(), &in_node->GetSortSpecs(), in_node->GetRestrictedColCount());
        in_node->SetMaterializedExpr(top.Get());
        return top;
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::MaterializeTop(AETop* in_node, IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        AutoPtr<ETRelationalExpr> top = Topped(in_container, in_node->GetOperand(), in_node->GetSkipValueExpr(),
                                               in_node->GetTopValueExpr(), in_node->IsPercent(), nullptr, 0);
        in_node->SetMaterializedExpr(top.Get());
        return top;
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::MaterializeDistinct(AEDistinct* in_node,
                                                                      IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        return WithoutDuplicates(in_node, in_node->GetOperand(), in_container, false, "MaterializeDistinct");
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::MaterializeUnion(AEUnion* in_node, IPushDownContainer* in_container)
    {
        VIREO_ASSERT_MSG(nullptr != in_node, "%s", "in_node");
        if (!in_node->IsAllOptPresent())
        {
            return WithoutDuplicates(in_node, in_node, in_container, true, "MaterializeUnion");
        }
        AutoPtr<ETRelationalExpr> unionAll = UnionAll(in_container, in_node);
        in_node->SetMaterializedExpr(unionAll.Get());
        return unionAll;
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::Sorted(IPushDownContainer* in_container,
                                                         AERelationalExpr* in_relation,
                                                         std::vector<SESortSpec>& io_sortSpecs,
                                                         vireo_uint16 in_restrictedColCount, bool in_isUnion)
    {
        const bool wasEmpty = io_sortSpecs.empty();
        if (!wasEmpty)
        {
            RemoveDuplicateSortKeys(io_sortSpecs);
        }
        ETPushDownContainer local(in_container);
        IPushDownSort* parentSort = nullptr;
        if (nullptr != in_container)
        {
            local.AddFilters(in_container->GetFilters().begin(), in_container->GetFilters().end());
            parentSort = in_container->GetSort();
            if (nullptr != parentSort)
            {
                const std::vector<SESortSpec>& parentSortSpecs = parentSort->GetSortSpecs();
                VIREO_ASSERT_MSG(!HasDuplicateSortKeys(parentSortSpecs), "%s",
                                 "!hasDuplicateSortKeys(parentSortSpecs)");
                // Sorting on the longer list serves both orders.
                if (IsSortPrefix(io_sortSpecs, parentSortSpecs))
                {
                    io_sortSpecs = parentSortSpecs;
                }
            }
        }
        const vireo_uint16 columnCount = in_relation->GetColumnCount();
        if (wasEmpty)
        {
            for (vireo_uint16 c = 0; c < columnCount; ++c)
            {
                io_sortSpecs.push_back(SESortSpec{c, true});
            }
            RemoveDuplicateSortKeys(io_sortSpecs);
        }
        ETPushDownSort offered(io_sortSpecs, false, false);
        local.SetSort(&offered);
        // The sort reads whole rows into its table.
        for (vireo_uint16 c = 0; c < columnCount; ++c)
        {
            in_relation->SetDataNeeded(c, true);
        }

        AutoPtr<ETRelationalExpr> operand;
        if (in_isUnion)
        {
            VIREO_ASSERT_MSG(AE_NT_RX_UNION == in_relation->GetNodeType(), "%s",
                             "AE_NT_RX_UNION == in_relationToSort->GetNodeType()");
            AEUnion* aeUnion = in_relation->GetAsUnion();
            operand = UnionAll(&local, aeUnion);
            aeUnion->SetMaterializedExpr(operand.Get());
        }
        else
        {
            operand = m_materializer.MaterializeRelationalExpr(in_relation, &local);
        }

        if (offered.WasFullyPushedDown())
        {
            const std::vector<SESortSpec>& delivered = *offered.GetPushedDownSort();
            if ((nullptr != parentSort) && IsSortPrefix(parentSort->GetSortSpecs(), delivered))
            {
                parentSort->SetPushedDownSort(delivered);
            }
            return operand;
        }
        // The sort built here delivers the enclosing order too.
        if ((nullptr != parentSort) && IsSortPrefix(parentSort->GetSortSpecs(), io_sortSpecs))
        {
            parentSort->SetPushedDownSort(io_sortSpecs);
        }
        RURExtExecutorContext* context = m_materializer.GetExecutorContext();
        AutoPtr<ETSort> sort(new ETSort(*context->GetMemoryContext(), std::move(operand),
                                        ResultColumnsOf(*in_relation), io_sortSpecs, in_restrictedColCount,
                                        context->IsCanceled(), context->GetDataEngineContext()));
        // A sort whose input reads an outer relation's current row must be
        // redone when that row changes.
        for (AERelationalExpr* curr : local.GetSubTreeDependencies())
        {
            VIREO_ASSERT_MSG(nullptr != curr, "%s", "curr");
            ETRelationalExpr* currMaterialized = curr->GetMaterializedExpr();
            VIREO_ASSERT_MSG(nullptr != currMaterialized, "%s", "currMaterialized");
            currMaterialized->RegisterCacheInvalidationListener(sort.Get());
        }
        return AutoPtr<ETRelationalExpr>(sort.Relinquish());
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::Topped(IPushDownContainer* in_container,
                                                         AERelationalExpr* in_operand, AEValueExpr* in_skip,
                                                         AEValueExpr* in_top, bool in_isPercent,
                                                         const std::vector<SESortSpec>* in_sortSpecs,
                                                         vireo_uint16 in_restrictedColCount)
    {
        // No filter passes: a filter above a TOP applies to the rows it
        // counted.
        ETPushDownContainer local(in_container);
        AutoPtr<ETRelationalExpr> operand;
        if (nullptr != in_sortSpecs)
        {
            std::vector<SESortSpec> specs(*in_sortSpecs);
            operand = Sorted(&local, in_operand, specs, in_restrictedColCount, false);
        }
        else
        {
            // A plain TOP takes its input in any order, so the enclosing
            // ORDER BY may be done below it.
            if ((nullptr != in_container) && (nullptr != in_container->GetSort()))
            {
                local.SetSort(in_container->GetSort());
            }
            operand = m_materializer.MaterializeRelationalExpr(in_operand, &local);
        }
        SrtTopValueTypes types;
        SharedPtr<ETValueExpr> top =
            SrtTopValue(m_materializer, in_top, in_isPercent ? SQL_DOUBLE : SQL_BIGINT, types.m_topType);
        RUR::IStatement* statement = m_materializer.GetExecutorContext()->GetDataEngineContext()->GetStatement();
        VIREO_ASSERT_MSG(nullptr != statement, "%s", "statement");
        if (nullptr != in_skip)
        {
            SharedPtr<ETValueExpr> skip = SrtTopValue(m_materializer, in_skip, SQL_BIGINT, types.m_skipType);
            return AutoPtr<ETRelationalExpr>(
                new SrtTypedTop(std::move(types), *statement, std::move(operand), std::move(skip), std::move(top)));
        }
        return AutoPtr<ETRelationalExpr>(
            new SrtTypedTop(std::move(types), *statement, std::move(operand), std::move(top), in_isPercent));
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::UnionAll(IPushDownContainer* in_container, AEUnion* in_union)
    {
        ETPushDownContainer leftContainer(in_container);
        ETPushDownContainer rightContainer(in_container);
        AERelationalExpr* aeLeft = in_union->GetLeftOperand();
        AERelationalExpr* aeRight = in_union->GetRightOperand();
        AutoPtr<ETRelationalExpr> left = m_materializer.MaterializeRelationalExpr(aeLeft, &leftContainer);
        AutoPtr<ETRelationalExpr> right = m_materializer.MaterializeRelationalExpr(aeRight, &rightContainer);

        std::vector<const SqlTypeMetadata*> types;
        types.reserve(in_union->GetColumnCount());
        for (vireo_uint16 c = 0; c < in_union->GetColumnCount(); ++c)
        {
            types.push_back(in_union->GetColumn(c)->GetMetadata());
        }
        const Span<const SqlTypeMetadata* const> expected(types.data(), types.size());
        IWarningListener* listener = m_materializer.GetExecutorContext()->GetWarningListener();
        ETMaterializerUtils::AddConversionNode(expected, aeLeft, left, listener, false,
                                               m_materializer.GetConnection());
        ETMaterializerUtils::AddConversionNode(expected, aeRight, right, listener, false,
                                               m_materializer.GetConnection());
        return AutoPtr<ETRelationalExpr>(new ETUnionAll(std::move(left), std::move(right), ResultColumnsOf(*in_union)));
    }

    AutoPtr<ETRelationalExpr> ETSortMaterializer::WithoutDuplicates(AERelationalExpr* in_node,
                                                                    AERelationalExpr* in_relationToSort,
                                                                    IPushDownContainer* in_container,
                                                                    bool in_isUnion, const char* in_name)
    {
        // A UNION is bound to its ETUnionAll on the way; should anything
        // fail, that node is freed and the binding must not outlive it.
        struct UnionBinding
        {
            AERelationalExpr* m_node;
            bool m_isBound;
            ~UnionBinding()
            {
                if (m_isBound)
                {
                    m_node->SetMaterializedExpr(nullptr);
                }
            }
        } unionBinding{ in_node, in_isUnion };
        std::vector<SESortSpec> specs;
        AutoPtr<ETRelationalExpr> sorted = Sorted(in_container, in_relationToSort, specs, 0, in_isUnion);
        if (specs.size() != in_node->GetColumnCount())
        {
            SE_THROW_INVALID_OPR(in_name, SORT_MATERIALIZER_FILE);
        }
        // Every column is a key and the operator reads nothing else of a
        // duplicate, so the sort need not keep copies: it then handles the
        // distinct rows, however wide their types are described.
        if (ET_NT_SORT == sorted->GetNodeType())
        {
            static_cast<ETSort*>(sorted.Get())->DropRepeatedRows();
        }
        // Equal rows are adjacent after the sort; comparing in the sort's key
        // order finds a difference soonest.
        std::vector<vireo_uint16> keys;
        keys.reserve(specs.size());
        for (const SESortSpec& spec : specs)
        {
            keys.push_back(spec.m_colNumber);
        }
        AutoPtr<RUR::IColumns> keyColumns(in_node->CreateResultSetColumns(keys).Relinquish());
        AutoPtr<ETRelationalExpr> distinct(new ETDistinctMove(std::move(sorted), std::move(keyColumns), keys,
                                                              *m_materializer.GetExecutorContext()->GetDataEngineContext(),
                                                              false));
        unionBinding.m_isBound = false;
        in_node->SetMaterializedExpr(distinct.Get());
        return distinct;
    }
}
}
