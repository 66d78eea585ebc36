#include "SQLEngine/AETree/Value/AECustomAggregateFn.h"

#include "RUR/RURColumnMetadata.h"
#include "SQLEngine/AETree/AECoercibility.h"
#include "SQLEngine/AETree/AENodeVisitor.h"
#include "SQLEngine/RURExt/RURExtAggregateFunction.h"
#include "Support/SqlTypeMetadata.h"
#include "Support/Vireo.h"

using namespace Vireo::Support;

namespace
{
    const wchar_t* QuantifierText(Vireo::SQLEngine::SESetQuantifier in_quantifier)
    {
        using namespace Vireo::SQLEngine;
        VIREO_ASSERT_MSG((SE_SET_QUANTIFIER_ALL == in_quantifier) || (SE_SET_QUANTIFIER_DISTINCT == in_quantifier),
                         "Invalid enum value %lld", static_cast<long long>(in_quantifier));
        return (SE_SET_QUANTIFIER_ALL == in_quantifier) ? L" ALL" : L" DISTINCT";
    }
}

namespace Vireo
{
namespace SQLEngine
{
    AECustomAggregateFn::AECustomAggregateFn(const SharedPtr<RURExtAggregateFunction>& in_aggrFn,
                                             SharedPtr<AEValueExpr> in_operand) :
        AEUnaryValueExpr(std::move(in_operand)), m_aggrFn(in_aggrFn)
    {
        VIREO_ASSERT(!m_aggrFn.IsNull());
        m_aggrFn->GetName(m_aggrFnName);
        m_typeMetadata.Reset(m_aggrFn->GetOutputMetadata()->Clone());
        m_colMetadata->m_collatingCoercibility = AE_COERCIBLE;
    }

    AECustomAggregateFn::AECustomAggregateFn(const AECustomAggregateFn& in_other) :
        AEUnaryValueExpr(in_other), m_aggrFnName(in_other.m_aggrFnName), m_aggrFn(in_other.m_aggrFn)
    {
    }

    AECustomAggregateFn::~AECustomAggregateFn()
    {
    }

    void AECustomAggregateFn::AcceptVisitor(AENodeVisitor& in_visitor)
    {
        in_visitor.VisitCustomAggregateFn(this);
    }

    AECustomAggregateFn* AECustomAggregateFn::Clone() const
    {
        return new AECustomAggregateFn(*this);
    }

    AENodeType AECustomAggregateFn::GetNodeType() const
    {
        return AE_NT_VX_CUSTOM_AGGR_FN;
    }

    vireo_wstring AECustomAggregateFn::GetLogString() const
    {
        return vireo_wstring(L"AECustomAggregateFn: ") + m_aggrFnName + vireo_wstring(QuantifierText(GetSetQuantifier()));
    }

    void AECustomAggregateFn::UpdateMetadata(RURExtDataEngineContext&)
    {
        const SqlTypeMetadata* argumentTypes[] = { GetOperand()->GetMetadata() };
        if (m_aggrFn->UpdateMetadata(Span<const SqlTypeMetadata* const>(argumentTypes, 1), nullptr))
        {
            m_typeMetadata.Reset(m_aggrFn->GetOutputMetadata()->Clone());
        }
    }

    bool AECustomAggregateFn::IsEqual(const AENode* in_another) const
    {
        VIREO_ASSERT(in_another);
        if (AE_NT_VX_CUSTOM_AGGR_FN != in_another->GetNodeType())
        {
            return false;
        }
        const AECustomAggregateFn* other = static_cast<const AECustomAggregateFn*>(in_another);
        return m_aggrFnName.IsEqual(other->m_aggrFnName, true) && (GetSetQuantifier() == other->GetSetQuantifier());
    }

    SqlTypeMetadata* AECustomAggregateFn::GetMetadata() const
    {
        return m_typeMetadata.Get();
    }

    AECustomAggregateFn* AECustomAggregateFn::GetAsCustomAggregateFn()
    {
        return this;
    }

    const AECustomAggregateFn* AECustomAggregateFn::GetAsCustomAggregateFn() const
    {
        return this;
    }

    SharedPtr<RURExtAggregateFunction> AECustomAggregateFn::GetRURCustomAggrFunction() const
    {
        return m_aggrFn;
    }

    SESetQuantifier AECustomAggregateFn::GetSetQuantifier() const
    {
        return m_aggrFn->GetSetQuantifier();
    }
}
}
