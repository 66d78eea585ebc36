/*
 * Adds an ALL or ANY quantifier to a comparison between a value on the left and a relation on the
 * right, both of which are handed to the base. The quantifier also shows in the log string, by way
 * of QuantifierWord.
 */
#include "SQLEngine/Executor/ETree/Boolean/ETQuantifiedComparison.h"

#include "SQLEngine/Executor/ETree/ETNodeVisitor.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"
#include "Support/Vireo.h"

namespace Vireo
{
namespace SQLEngine
{
    namespace
    {
        const char* const QUANTIFIED_COMPARISON_FILE = "Executor/ETree/Boolean/ETQuantifiedComparison";
    }

    // The quantifier is stored as given; a value that is neither ALL nor ANY raises only when
    // QuantifierWord is asked for its word.
    ETQuantifiedComparison::ETQuantifiedComparison(SEQuantifierType in_quantifier,
                                                   const Support::SqlTypeMetadata& in_metadata,
                                                   Support::SharedPtr<ETValueExpr> in_left,
                                                   Support::AutoPtr<ETRelationalExpr> in_right) :
        ETComplexBooleanExpr(in_metadata, std::move(in_left), std::move(in_right)),
        m_quantifier(in_quantifier)
    {
    }

    ETQuantifiedComparison::~ETQuantifiedComparison()
    {
    }

    void ETQuantifiedComparison::AcceptVisitor(ETNodeVisitor* in_visitor)
    {
        if (nullptr == in_visitor)
        {
            Support::Impl::throw_assertion_exception("AcceptVisitor", QUANTIFIED_COMPARISON_FILE, __LINE__, "%s",
                                                     "in_visitor");
        }
        in_visitor->VisitQuantifiedComparison(this);
    }

    ETNodeType ETQuantifiedComparison::GetNodeType() const
    {
        return ET_NT_QUANTIFIED_COMPARISON;
    }

    Support::vireo_wstring ETQuantifiedComparison::GetLogString() const
    {
        // The file and line are passed along so that an exception names this call and not the
        // helper. An ALL node logs as "ETQuantifiedComparison ALL".
        return L"ETQuantifiedComparison " + QuantifierWord(QUANTIFIED_COMPARISON_FILE, __LINE__);
    }

    Support::vireo_wstring ETQuantifiedComparison::QuantifierWord(const char* in_file, int in_line) const
    {
        switch (m_quantifier)
        {
            case SE_QUANTIFIER_ALL:
                return Support::vireo_wstring(L"ALL");
            case SE_QUANTIFIER_ANY:
                return Support::vireo_wstring(L"ANY");
        }
        // Reached only when the stored value matches neither case, so a third quantifier needs its
        // own case above.
        SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG, SESourceSite(in_file, in_line)));
    }
}
}
