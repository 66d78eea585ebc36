#include "SQLEngine/Executor/ETree/Boolean/ETComparison.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEUtils.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    ETComparison::ETComparison(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                               Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right,
                               RURExtBinaryBooleanFunctor* in_functor) :
        // The holder is made before the base is, so the functor is deleted
        // when a null operand is refused.
        ETComparison(in_compType, in_metadata, std::move(in_left), std::move(in_right),
                     Support::AutoPtr<RURExtBinaryBooleanFunctor>(in_functor))
    {
    }

    ETComparison::ETComparison(SEComparisonType in_compType, const Support::SqlTypeMetadata& in_metadata,
                               Support::SharedPtr<ETValueExpr> in_left, Support::SharedPtr<ETValueExpr> in_right,
                               Support::AutoPtr<RURExtBinaryBooleanFunctor> in_functor) :
        ETBinaryExprT(std::move(in_left), std::move(in_right)),
        m_leftData(in_metadata, true),
        m_rightData(in_metadata, true),
        m_compType(in_compType),
        m_functor(std::move(in_functor))
    {
        Initialize(in_metadata);
    }

    ETComparison::~ETComparison()
    {
        // Members go in reverse order: the functor, the right buffer, the
        // left one; then the base releases the right and the left operand.
    }

    void ETComparison::Initialize(const Support::SqlTypeMetadata&)
    {
        // The buffers are made for the metadata with the members; here they
        // are asked for whole values and handed to the functor.
        m_leftData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        m_rightData.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
        if (!m_functor.IsNull())
        {
            m_functor->SetLeftData(&m_leftData);
            m_functor->SetRightData(&m_rightData);
        }
    }

    void ETComparison::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        VIREO_ASSERT(in_visitor);
        in_visitor->VisitComparison(this);
    }

    ETNodeType ETComparison::GetNodeType() const
    {
        return ET_NT_COMPARISON;
    }

    Support::vireo_wstring ETComparison::GetLogString() const
    {
        return L"ETComparison: " + SEGetStringForComparisonType(m_compType);
    }

    void ETComparison::Close()
    {
        m_left->Close();
        m_right->Close();
    }

    bool ETComparison::IsOpen() const
    {
        return m_left->IsOpen() && m_right->IsOpen();
    }

    void ETComparison::Reset()
    {
        m_left->Reset();
        m_right->Reset();
    }

    void ETComparison::Open()
    {
        m_left->Open();
        m_right->Open();
    }

    ETBoolean ETComparison::Evaluate()
    {
        ResetCache();
        m_left->RetrieveData(m_leftData);
        m_right->RetrieveData(m_rightData);
        VIREO_ASSERT(!m_functor.IsNull());
        return m_functor->Evaluate();
    }
}
}
