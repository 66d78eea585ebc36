#include "SQLEngine/Executor/ETree/Boolean/ETNullPredicate.h"

#include "RUR/IResult.h"
#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const NULL_PREDICATE_FILE = "Executor/ETree/Boolean/ETNullPredicate";
    }

    ETNullPredicate::ETNullPredicate(const Support::SqlTypeMetadata& in_metadata,
                                     Support::SharedPtr<ETValueExpr> in_operand, bool in_emptyIsNull) :
        // The base refuses a null operand before the buffer is made; a buffer
        // that fails leaves the base to release the operand.
        ETUnaryExprT(std::move(in_operand)),
        m_request(in_metadata, true),
        m_value(m_request.GetSqlData()),
        m_emptyIsNull(in_emptyIsNull)
    {
        m_request.SetMaxSize(RUR::IResult::RETRIEVE_ALL_DATA);
    }

    ETNullPredicate::~ETNullPredicate()
    {
        // The buffer goes with the member, then the base releases the operand.
    }

    void ETNullPredicate::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", NULL_PREDICATE_FILE, __LINE__, "%s",
                                                     "in_visitor");
        }
        in_visitor->VisitNullPredicate(this);
    }

    ETNodeType ETNullPredicate::GetNodeType() const
    {
        return ET_NT_NULL_PREDICATE;
    }

    Support::vireo_wstring ETNullPredicate::GetLogString() const
    {
        return Support::vireo_wstring(L"ETNullPredicate");
    }

    void ETNullPredicate::Open()
    {
        m_operand->Open();
    }

    void ETNullPredicate::Close()
    {
        m_operand->Close();
    }

    bool ETNullPredicate::IsOpen() const
    {
        return m_operand->IsOpen();
    }

    void ETNullPredicate::Reset()
    {
        m_operand->Reset();
    }

    ETBoolean ETNullPredicate::Evaluate()
    {
        // SetLength(0) leaves a fixed-length holder's length alone, so only a
        // variable-length value can read back as empty.
        m_value->SetNull(false);
        m_value->SetLength(0);
        m_operand->RetrieveData(m_request);
        if (m_value->IsNull())
        {
            return ET_TRUE;
        }
        if (m_emptyIsNull && (0 == m_value->GetLength()))
        {
            return ET_TRUE;
        }
        return ET_FALSE;
    }
}
}
