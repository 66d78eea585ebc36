#include "SQLEngine/Executor/ETree/Boolean/ETCharQuantifiedComparison.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const CHAR_QUANTIFIED_COMPARISON_FILE = "Executor/ETree/Boolean/ETCharQuantifiedComparison";
    }

    ETCharQuantifiedComparison::ETCharQuantifiedComparison(SEQuantifierType in_quantifier,
                                                           const Support::SqlTypeMetadata& in_metadata,
                                                           Support::SharedPtr<ETValueExpr> in_left,
                                                           Support::AutoPtr<ETRelationalExpr> in_right) :
        ETQuantifiedComparison(in_quantifier, in_metadata, std::move(in_left), std::move(in_right))
    {
    }

    ETCharQuantifiedComparison::~ETCharQuantifiedComparison()
    {
    }

    void ETCharQuantifiedComparison::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", CHAR_QUANTIFIED_COMPARISON_FILE, __LINE__,
                                                     "%s", "in_visitor");
        }
        in_visitor->VisitCharQuantifiedComparison(this);
    }

    ETNodeType ETCharQuantifiedComparison::GetNodeType() const
    {
        return ET_NT_CHAR_QUANTIFIED_COMPARISON;
    }

    Support::vireo_wstring ETCharQuantifiedComparison::GetLogString() const
    {
        return L"ETCharQuantifiedComparison " + QuantifierWord(CHAR_QUANTIFIED_COMPARISON_FILE, __LINE__);
    }
}
}
