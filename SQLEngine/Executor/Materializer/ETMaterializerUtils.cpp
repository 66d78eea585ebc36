#include "SQLEngine/Executor/Materializer/ETMaterializerUtils.h"

#include <algorithm>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "RUR/IColumn.h"
#include "RUR/IColumns.h"
#include "RUR/RURConnPropertyKey.h"
#include "RUR/RURColumnMetadata.h"
#include "RUR/RURParameterType.h"
#include "SQLEngine/AEBuilder/AEInvalidAetException.h"
#include "SQLEngine/AEBuilder/AEQueryScope.h"
#include "SQLEngine/AETree/AENode.h"
#include "SQLEngine/AETree/AETreeWalker.h"
#include "SQLEngine/AETree/Boolean/AEBooleanExpr.h"
#include "SQLEngine/AETree/Relational/AECrossJoin.h"
#include "SQLEngine/AETree/Relational/AEJoin.h"
#include "SQLEngine/AETree/Relational/AEProcedure.h"
#include "SQLEngine/AETree/Relational/AERelationalExpr.h"
#include "SQLEngine/AETree/Relational/AESelect.h"
#include "SQLEngine/AETree/Statement/AECloneValidator.h"
#include "SQLEngine/AETree/Value/AEColumn.h"
#include "SQLEngine/AETree/Value/AEParameter.h"
#include "SQLEngine/AETree/Value/AEProxyColumn.h"
#include "SQLEngine/AETree/Value/AEScalarFn.h"
#include "SQLEngine/AETree/Value/AEValueExpr.h"
#include "SQLEngine/AETree/Value/AEValueList.h"
#include "SQLEngine/Executor/ETree/Boolean/ETBooleanExpr.h"
#include "SQLEngine/Executor/ETree/Boolean/ETComparisonFactory.h"
#include "SQLEngine/Executor/ETree/Boolean/ETOr.h"
#include "SQLEngine/Executor/ETree/ETConvertFactory.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalCache.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalConvert.h"
#include "SQLEngine/Executor/ETree/Relational/ETRelationalExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETConvert.h"
#include "SQLEngine/Executor/ETree/Value/ETSharedValueExpr.h"
#include "SQLEngine/Executor/ETree/Value/ETValueList.h"
#include "SQLEngine/Executor/Materializer/ETMaterializer.h"
#include "SQLEngine/Executor/Materializer/ETMaterializerContext.h"
#include "SQLEngine/RURExt/IFunctorFactory.h"
#include "SQLEngine/RURExt/RURExtDataEngineContext.h"
#include "SQLEngine/RURExt/RURExtExecutorContext.h"
#include "SQLEngine/RURExt/RURExtProcedure.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace Vireo
{
namespace SQLEngine
{
namespace
{
    const char* const UTILS_CORE_SOURCE_FILE = "Executor/Materializer/ETMaterializerUtils";

    // The most values an IN list may chain: its values are counted in 16
    // bits, and a longer left-deep chain would nest deeper than the
    // executing thread's stack safely takes.
    const vireo_uint32 MAX_OR_CHAINED_IN_VALUES = 65535;

    // A copy of a sub-tree that is not a statement, its inner references
    // pointing at the copies; references leaving the sub-tree keep their
    // targets.
    AutoPtr<AENode> CloneSubtree(AENode* in_subtree)
    {
        VIREO_ASSERT_MSG(in_subtree, "%s", "in_subtree");
        VIREO_ASSERT_MSG(!in_subtree->IsStatement(), "%s", "!in_subtree->IsStatement()");
        AutoPtr<AENode> clone(in_subtree->Clone());
        AECloneValidator(false).Validate(clone.Get());
        return clone;
    }

    // The first element of the procedure call's arguments is the call's own
    // return-value target only when it is the return-value marker; otherwise
    // the first expected type, the procedure's return value, has no
    // argument.
    size_t ProcedureReturnValueShift(AEValueList& in_valueList,
                                     Span<const SqlTypeMetadata* const> in_expectedMetadata)
    {
        AENode* parent = in_valueList.GetParent();
        if ((nullptr == parent) || (AE_NT_RX_PROCEDURE != parent->GetNodeType()) || in_expectedMetadata.empty() ||
            (0 == in_valueList.GetChildCount()))
        {
            return 0;
        }
        AEProcedure* procedure = parent->GetAsRelationalExpr()->GetAsProcedure();
        if (!procedure->GetProcedure()->HasReturnValue())
        {
            return 0;
        }
        AEValueExpr* first = in_valueList.GetValueExpr(0);
        if (AE_NT_VX_PARAMETER != first->GetNodeType())
        {
            return 0;
        }
        return (RUR::RUR_PARAM_RETURN_VALUE != first->GetAsParameter()->GetParameterType()) ? 1 : 0;
    }

    template <typename Target>
    void BindScopeProxyColumns(AENode* in_node, Target* in_target, AEQueryScope& in_queryScope,
                          void (*in_bind)(AEProxyColumn&, Target*))
    {
        VIREO_ASSERT_MSG(in_node, "%s", "in_node");
        if (AE_NT_VX_PROXYCOLUMN == in_node->GetNodeType())
        {
            AEProxyColumn& proxyCol = *in_node->GetAsValueExpr()->GetAsProxyColumn();
            VIREO_ASSERT_MSG(&in_queryScope == proxyCol.GetQueryScopeResolved().Get(), "%s",
                             "&in_queryScope == proxyCol.GetQueryScopeResolved().Get()");
            in_bind(proxyCol, in_target);
            return;
        }
        const vireo_uint32 count = in_node->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AENode* child = in_node->GetChild(i);
            if (nullptr != child)
            {
                BindScopeProxyColumns(child, in_target, in_queryScope, in_bind);
            }
        }
    }

    // RAND and the clocks give another value at each call, CAST and CONVERT
    // may post a warning with each value they cut, and a function of the
    // data engine may do either.
    bool IsVolatileOrWarning(SEScalarFnID in_function)
    {
        switch (in_function)
        {
            case SE_FN_RAND0:
            case SE_FN_RAND1:
            case SE_FN_CURDATE:
            case SE_FN_CURTIME:
            case SE_FN_CURRENT_DATE:
            case SE_FN_CURRENT_TIME:
            case SE_FN_CURRENT_TIME1:
            case SE_FN_CURRENT_TIMESTAMP:
            case SE_FN_CURRENT_TIMESTAMP1:
            case SE_FN_NOW:
            case SE_FN_CONVERT:
            case SE_FN_CAST:
            case SE_FN_UNKNOWN:
                return true;
            default:
                return false;
        }
    }

    void BindProxyToAERelation(AEProxyColumn& io_proxyCol, AERelationalExpr* in_relation)
    {
        VIREO_ASSERT_MSG(!io_proxyCol.GetRelationalExpr(), "%s", "!proxyCol.GetRelationalExpr()");
        io_proxyCol.SetRelationalExpr(in_relation);
    }

    void BindProxyToETRelation(AEProxyColumn& io_proxyCol, ETRelationalExpr* in_relation)
    {
        VIREO_ASSERT_MSG(!io_proxyCol.GetMaterializedRelationalExpr(), "%s",
                         "!proxyCol.GetMaterializedRelationalExpr()");
        io_proxyCol.SetMaterializedRelationalExpr(in_relation);
    }

    // Every field the type test knows: for equal user data types and for
    // the types no family rule covers.
    bool IsFullyEqual(const SqlTypeMetadata& in_left, const SqlTypeMetadata& in_right)
    {
        return (in_left.GetLength() == in_right.GetLength()) &&
               (in_left.GetIntervalPrecision() == in_right.GetIntervalPrecision()) &&
               (in_left.GetScale() == in_right.GetScale()) &&
               (in_left.GetPrecision() == in_right.GetPrecision()) &&
               (in_left.IsUnsigned() == in_right.IsUnsigned());
    }
}

    bool ETMaterializerUtils::IsMetadataEqual(const SqlTypeMetadata& in_left, const SqlTypeMetadata& in_right,
                                              bool in_compareLength)
    {
        if (in_left.GetSqlType() != in_right.GetSqlType())
        {
            return false;
        }
        if (0 != in_left.GetUserDataType())
        {
            return (in_left.GetUserDataType() == in_right.GetUserDataType()) && IsFullyEqual(in_left, in_right);
        }
        if (0 != in_right.GetUserDataType())
        {
            return false;
        }
        // The first operand's family picks the rule.
        if (in_left.IsAnyCharacterType() && (in_left.GetEncoding() != in_right.GetEncoding()))
        {
            return false;
        }
        if (in_left.IsCharacterOrBinaryType())
        {
            return !in_compareLength || (in_left.GetLength() == in_right.GetLength());
        }
        if (in_left.IsExactNumericType())
        {
            return (in_left.GetScale() == in_right.GetScale()) && (in_left.GetPrecision() == in_right.GetPrecision());
        }
        if (in_left.IsIntegerType() || in_left.IsApproximateNumericType())
        {
            if (in_left.IsUnsigned() == in_right.IsUnsigned())
            {
                return true;
            }
            // An integer of the other signedness goes on to the full
            // comparison, which refuses it there.
            if (in_left.IsApproximateNumericType())
            {
                return true;
            }
            return IsFullyEqual(in_left, in_right);
        }
        if (in_left.IsIntervalType())
        {
            return (in_left.GetIntervalPrecision() == in_right.GetIntervalPrecision()) &&
                   (in_left.GetPrecision() == in_right.GetPrecision());
        }
        if (in_left.IsDatetimeType())
        {
            return in_left.GetPrecision() == in_right.GetPrecision();
        }
        return IsFullyEqual(in_left, in_right);
    }
    namespace
    {
        // The conversion of an algebraic value to the target type, or null
        // when the value has that type already.
        ETConvert* NewValueConversion(AEValueExpr* in_aeValueExpr, const SqlTypeMetadata& in_targetMetadata,
                                 SharedPtr<ETValueExpr>& io_etValueExpr, IWarningListener* in_warningListener,
                                 bool in_compareLength, RUR::IConnection* in_connection)
        {
            VIREO_ASSERT_MSG(in_aeValueExpr, "%s", "in_aeValueExpr");
            VIREO_ASSERT_MSG(in_warningListener, "%s", "in_warningListener");
            VIREO_ASSERT_MSG(in_connection, "%s", "in_connection");
            const SqlTypeMetadata& ownMetadata = *in_aeValueExpr->GetMetadata();
            if (ETMaterializerUtils::IsMetadataEqual(in_targetMetadata, ownMetadata, in_compareLength))
            {
                return nullptr;
            }
            return ETConvertFactory::MakeNewConvertNode(in_targetMetadata, io_etValueExpr, ownMetadata,
                                                        *in_warningListener, *in_connection);
        }
    }

    void ETMaterializerUtils::AddConversionNode(AEValueExpr* in_aeValueExpr, const SqlTypeMetadata& in_targetMetadata,
                                                SharedPtr<ETValueExpr>& io_etValueExpr,
                                                IWarningListener* in_warningListener, bool in_compareLength,
                                                RUR::IConnection* in_connection)
    {
        SharedPtr<ETValueExpr> converted(NewValueConversion(in_aeValueExpr, in_targetMetadata, io_etValueExpr,
                                                       in_warningListener, in_compareLength, in_connection));
        if (!converted.IsNull())
        {
            io_etValueExpr = std::move(converted);
        }
    }

    void ETMaterializerUtils::AddStoreConversionNode(AEValueExpr* in_aeValueExpr, const SqlTypeMetadata& in_column,
                                                     SharedPtr<ETValueExpr>& io_etValueExpr,
                                                     IWarningListener* in_warningListener, bool in_compareLength,
                                                     RUR::IConnection* in_connection)
    {
        // A conversion delivers the value whole: the store's length check
        // sees one too long for the column.
        AddConversionNode(in_aeValueExpr, in_column, io_etValueExpr, in_warningListener, in_compareLength,
                          in_connection);
    }

    void ETMaterializerUtils::AddConversionNode(const SqlTypeMetadata& in_metadata,
                                                AERelationalExpr* in_aeRelationalExpr,
                                                AutoPtr<ETRelationalExpr>& io_etRelationalExpr,
                                                IWarningListener* in_warningListener, RUR::IConnection* in_connection)
    {
        VIREO_ASSERT_MSG(in_aeRelationalExpr, "%s", "in_aeRelationalExpr");
        VIREO_ASSERT_MSG(!io_etRelationalExpr.IsNull(), "%s", "!io_etRelationalExpr.IsNull()");
        VIREO_ASSERT_MSG(in_warningListener, "%s", "in_warningListener");
        VIREO_ASSERT_MSG(in_connection, "%s", "in_connection");
        const SqlTypeMetadata& columnMetadata = *in_aeRelationalExpr->GetColumn(0)->GetMetadata();
        if (IsMetadataEqual(columnMetadata, in_metadata, false))
        {
            return;
        }
        io_etRelationalExpr = AutoPtr<ETRelationalExpr>(ETConvertFactory::MakeNewRelationalConvertNode(
            columnMetadata, std::move(io_etRelationalExpr), in_warningListener, in_connection));
    }

    void ETMaterializerUtils::AddConversionNode(Span<const SqlTypeMetadata* const> in_expectedMetadata,
                                                AERelationalExpr* in_aeRelationalExpr,
                                                AutoPtr<ETRelationalExpr>& io_etRelationalExpr,
                                                IWarningListener* in_warningListener, bool in_compareLength,
                                                RUR::IConnection* in_connection)
    {
        VIREO_ASSERT_MSG(in_aeRelationalExpr, "%s", "in_aeRelationalExpr");
        VIREO_ASSERT_MSG(!io_etRelationalExpr.IsNull(), "%s", "!io_etRelationalExpr.IsNull()");
        VIREO_ASSERT_MSG(in_warningListener, "%s", "in_warningListener");
        VIREO_ASSERT_MSG(in_connection, "%s", "in_connection");
        VIREO_ASSERT_MSG(in_expectedMetadata.size() == in_aeRelationalExpr->GetColumnCount(), "%s",
                         "in_expectedMetadata.size() == in_aeRelationalExpr->GetColumnCount()");
        std::vector<const SqlTypeMetadata*> sourceTypes(in_expectedMetadata.size(), nullptr);
        bool anyConverted = false;
        for (size_t i = 0; i < in_expectedMetadata.size(); ++i)
        {
            VIREO_ASSERT_MSG(in_expectedMetadata[i], "%s", "in_expectedMetadata[i]");
            const SqlTypeMetadata* columnMetadata =
                in_aeRelationalExpr->GetColumn(static_cast<vireo_uint16>(i))->GetMetadata();
            if (!IsMetadataEqual(*columnMetadata, *in_expectedMetadata[i], in_compareLength))
            {
                sourceTypes[i] = columnMetadata;
                anyConverted = true;
            }
        }
        if (!anyConverted)
        {
            return;
        }
        io_etRelationalExpr = AutoPtr<ETRelationalExpr>(ETConvertFactory::MakeNewRelationalConvertNode(
            Span<const SqlTypeMetadata* const>(sourceTypes.data(), sourceTypes.size()),
            std::move(io_etRelationalExpr), in_warningListener, in_connection));
    }

    AutoPtr<ETValueList> ETMaterializerUtils::MaterializeConvertedValueList(
        ETMaterializer* in_materializer, AEValueList* in_valueList,
        Span<const SqlTypeMetadata* const> in_expectedMetadata)
    {
        VIREO_ASSERT_MSG(in_materializer, "%s", "in_materializer");
        VIREO_ASSERT_MSG(in_valueList, "%s", "in_valueList");
        const size_t shift = ProcedureReturnValueShift(*in_valueList, in_expectedMetadata);
        // Asked only when there is something to convert to: the context
        // refuses to hand out a listener it does not have.
        IWarningListener* listener =
            in_expectedMetadata.empty() ? nullptr : in_materializer->GetExecutorContext()->GetWarningListener();
        RUR::IConnection* connection = in_materializer->GetConnection();
        AutoPtr<ETValueList> list(new ETValueList());
        const vireo_uint32 count = in_valueList->GetChildCount();
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AEValueExpr* value = in_valueList->GetValueExpr(i);
            SharedPtr<ETValueExpr> node = in_materializer->MaterializeValueExpr(value);
            const size_t position = i + shift;
            if (position < in_expectedMetadata.size())
            {
                VIREO_ASSERT_MSG(in_expectedMetadata[position], "%s", "in_expectedMetadata[i]");
                AddConversionNode(value, *in_expectedMetadata[position], node, listener, false, connection);
            }
            list->AddNode(std::move(node));
        }
        return list;
    }

    AutoPtr<ETBooleanExpr> ETMaterializerUtils::ChainOrComparisons(ETMaterializer* in_materializer,
                                                                   AEValueList* in_valueList,
                                                                   SharedPtr<ETValueExpr> in_left,
                                                                   const SqlTypeMetadata& in_metadata,
                                                                   const RUR::RURColumnMetadata& in_column)
    {
        VIREO_ASSERT_MSG(in_materializer, "%s", "in_materializer");
        VIREO_ASSERT_MSG(in_valueList, "%s", "in_valueList");
        // Counted in full: the list's 16-bit column count would make 65,536
        // values look like none.
        const vireo_uint32 count = in_valueList->GetChildCount();
        if ((0 == count) || (count > MAX_OR_CHAINED_IN_VALUES))
        {
            AE_THROW_INVALID_AET(UTILS_CORE_SOURCE_FILE);
        }
        RURExtExecutorContext* context = in_materializer->GetExecutorContext();
        IFunctorFactory* functors = in_materializer->GetFunctorFactory();
        VIREO_ASSERT_MSG(functors, "%s", "in_materializer->GetFunctorFactory()");
        const bool emptyIsNull = context->GetDataEngineContext()->IsEmptyStringNull();
        IWarningListener* listener = context->GetWarningListener();
        RUR::IConnection* connection = in_materializer->GetConnection();
        AutoPtr<ETBooleanExpr> chain;
        for (vireo_uint32 i = 0; i < count; ++i)
        {
            AEValueExpr* value = in_valueList->GetValueExpr(i);
            SharedPtr<ETValueExpr> right = in_materializer->MaterializeValueExpr(value);
            AddConversionNode(value, in_metadata, right, listener, false, connection);
            // The first comparison opens, resets and closes the left operand;
            // the others read it through a stand-in, so that a subquery there
            // is opened once. A column reference has nothing to open and is
            // read directly, sparing each row a forwarding call.
            SharedPtr<ETValueExpr> left = ((0 == i) || (ET_NT_COLUMN_REF == in_left->GetNodeType()))
                                              ? in_left
                                              : SharedPtr<ETValueExpr>(new ETSharedValueExpr(in_left));
            AutoPtr<ETBooleanExpr> equal(ETComparisonFactory::MakeNewComparison(
                SE_COMP_EQ, in_metadata, in_column, std::move(left), std::move(right), *functors, emptyIsNull));
            chain = chain.IsNull() ? std::move(equal)
                                   : AutoPtr<ETBooleanExpr>(new ETOr(std::move(chain), std::move(equal)));
        }
        return chain;
    }

    void ETMaterializerUtils::UpdateColumnReferences(AENode& in_root, AENode* in_skip,
                                                     AERelationalExpr& in_aeRelationalExpr,
                                                     ETRelationalExpr& in_etRelationalExpr)
    {
        // The execution nodes the new node stands for. Sorted by address
        // only to be searched; nothing depends on the order.
        // Only relations that feed the new node's rows count: a sub-query in
        // a condition or a projection of it (a join's hash key, say) reads
        // tables of its own, whose columns must keep reading them.
        std::vector<ETRelationalExpr*> replaced;
        for (AETreeWalker walker(&in_aeRelationalExpr); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (!node->IsRelationalExpr())
            {
                walker.SkipCurSubTree();
                continue;
            }
            if (nullptr != node->GetAsRelationalExpr()->GetMaterializedExpr())
            {
                replaced.push_back(node->GetAsRelationalExpr()->GetMaterializedExpr());
            }
        }
        std::sort(replaced.begin(), replaced.end(), std::less<ETRelationalExpr*>());

        for (AETreeWalker walker(&in_root); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            if (node == in_skip)
            {
                walker.SkipCurSubTree();
                continue;
            }
            if (AE_NT_VX_COLUMN != node->GetNodeType())
            {
                continue;
            }
            AEColumn& column = *node->GetAsValueExpr()->GetAsColumn();
            ETRelationalExpr* current = column.GetMaterializedRelationalExpr();
            if ((nullptr == current) && (nullptr != column.GetNamedRelationalExpr()))
            {
                current = column.GetNamedRelationalExpr()->GetMaterializedExpr();
            }
            if ((nullptr == current) ||
                !std::binary_search(replaced.begin(), replaced.end(), current, std::less<ETRelationalExpr*>()))
            {
                continue;
            }
            const vireo_uint16 columnNumber = column.GetColumnNum();
            column.SetMaterializedRelationalExpr(&in_etRelationalExpr);
            vireo_uint16 offset = 0;
            if (GetColumnOffset(&in_aeRelationalExpr, current, offset))
            {
                column.SetColumnNum(static_cast<vireo_uint16>(columnNumber + offset));
            }
            else
            {
                // The number now counts in the new node; it keeps its value.
                column.SetColumnNum(columnNumber);
            }
        }
    }

    bool ETMaterializerUtils::HoldsSubquery(AENode& in_node)
    {
        for (AETreeWalker walker(&in_node); walker.HasMore();)
        {
            if (walker.GetNext()->IsRelationalExpr())
            {
                return true;
            }
        }
        return false;
    }

    bool ETMaterializerUtils::FindOuterColumns(AENode& in_subquery, std::vector<AEValueExpr*>& out_columns)
    {
        // The relations of the sub-query itself first: a column may be met
        // before the relation it reads.
        std::set<const AENode*> inner;
        for (AETreeWalker walker(&in_subquery); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            switch (node->GetNodeType())
            {
                case AE_NT_VX_CAST_FN:
                case AE_NT_VX_CUSTOM_AGGR_FN:
                case AE_NT_VX_CUSTOM_SCALAR_FN:
                case AE_NT_VX_NATIVE:
                case AE_NT_RX_NATIVE:
                case AE_NT_RX_PROCEDURE:
                    return false;
                case AE_NT_VX_SCALAR_FN:
                    if (IsVolatileOrWarning(node->GetAsValueExpr()->GetAsScalarFn()->GetScalarFnID()))
                    {
                        return false;
                    }
                    break;
                default:
                    break;
            }
            if (node->IsRelationalExpr())
            {
                inner.insert(node);
            }
        }
        for (AETreeWalker walker(&in_subquery); walker.HasMore();)
        {
            AENode* node = walker.GetNext();
            const AENode* relation = nullptr;
            if (AE_NT_VX_COLUMN == node->GetNodeType())
            {
                relation = node->GetAsValueExpr()->GetAsColumn()->GetNamedRelationalExpr();
            }
            else if (AE_NT_VX_PROXYCOLUMN == node->GetNodeType())
            {
                relation = node->GetAsValueExpr()->GetAsProxyColumn()->GetRelationalExpr();
            }
            else
            {
                continue;
            }
            if (nullptr == relation)
            {
                return false;
            }
            if (0 == inner.count(relation))
            {
                out_columns.push_back(node->GetAsValueExpr());
            }
        }
        return true;
    }

    bool ETMaterializerUtils::GetColumnOffset(AENode* in_node, ETRelationalExpr* in_etRelationalExpr,
                                              vireo_uint16& io_offset)
    {
        VIREO_ASSERT_MSG(in_node, "%s", "in_node");
        VIREO_ASSERT_MSG(in_etRelationalExpr, "%s", "in_etRelationalExpr");
        if (!in_node->IsRelationalExpr())
        {
            return false;
        }
        AERelationalExpr* relation = in_node->GetAsRelationalExpr();
        if (relation->GetMaterializedExpr() == in_etRelationalExpr)
        {
            return true;
        }
        switch (relation->GetNodeType())
        {
            case AE_NT_RX_SELECT:
                return GetColumnOffset(relation->GetAsSelect()->GetOperand(), in_etRelationalExpr, io_offset);
            case AE_NT_RX_CROSSJOIN:
            case AE_NT_RX_JOIN:
            {
                AEBinaryRelationalExpr* join = (AE_NT_RX_JOIN == relation->GetNodeType())
                                                   ? static_cast<AEBinaryRelationalExpr*>(relation->GetAsJoin())
                                                   : relation->GetAsCrossJoin();
                if (GetColumnOffset(join->GetLeftOperand(), in_etRelationalExpr, io_offset))
                {
                    return true;
                }
                if (GetColumnOffset(join->GetRightOperand(), in_etRelationalExpr, io_offset))
                {
                    io_offset = static_cast<vireo_uint16>(io_offset + join->GetLeftOperand()->GetColumnCount());
                    return true;
                }
                return false;
            }
            default:
                return false;
        }
    }

    void ETMaterializerUtils::UpdateProxyColRefs(AENode* in_node, AERelationalExpr* in_aeRelationalExpr,
                                                 AEQueryScope& in_queryScope)
    {
        VIREO_ASSERT_MSG(in_aeRelationalExpr, "%s", "in_aeRelationalExpr");
        BindScopeProxyColumns(in_node, in_aeRelationalExpr, in_queryScope, &BindProxyToAERelation);
    }

    void ETMaterializerUtils::UpdateProxyColRefs(AENode* in_node, ETRelationalExpr* in_etRelationalExpr,
                                                 AEQueryScope& in_queryScope)
    {
        VIREO_ASSERT_MSG(in_etRelationalExpr, "%s", "in_etRelationalExpr");
        BindScopeProxyColumns(in_node, in_etRelationalExpr, in_queryScope, &BindProxyToETRelation);
    }

    AutoPtr<ETRelationalExpr> ETMaterializerUtils::CacheRelation(ETMaterializer& in_materializer,
                                                                 AutoPtr<ETRelationalExpr> in_relation,
                                                                 AutoPtr<RUR::IColumns> in_columns)
    {
        const RURExtExecutorContext& context = *in_materializer.GetExecutorContext();
        const bool compress =
            0 != context.GetDataEngineContext()->GetProperty(RUR::RUR_CONN_SHOULD_COMPRESS)->GetUInt16Value();
        AutoPtr<ETRelationalCache> cache(
            new ETRelationalCache(std::move(in_relation), std::move(in_columns), context, compress));
        // Nothing outside the relation changes its rows within an execution:
        // a correlated sub-query around it that opens it for every outer row
        // reads them once.
        ETMaterializerContext* owner = in_materializer.GetMaterializerContext();
        if ((nullptr != owner) && (0 != owner->GetOpenScopeCount()))
        {
            cache->KeepForExecution();
            owner->AddExecutionCache(cache.Get());
        }
        return AutoPtr<ETRelationalExpr>(cache.Relinquish());
    }

    AutoPtr<AEBooleanExpr> ETMaterializerUtils::CloneBooleanExpr(AEBooleanExpr* in_expr)
    {
        AutoPtr<AENode> clone = CloneSubtree(in_expr);
        AEBooleanExpr* expr = clone->GetAsBooleanExpr();
        clone.Relinquish();
        return AutoPtr<AEBooleanExpr>(expr);
    }

    AutoPtr<AEValueExpr> ETMaterializerUtils::CloneValueExpr(AEValueExpr* in_expr)
    {
        AutoPtr<AENode> clone = CloneSubtree(in_expr);
        AEValueExpr* expr = clone->GetAsValueExpr();
        clone.Relinquish();
        return AutoPtr<AEValueExpr>(expr);
    }
}
}
