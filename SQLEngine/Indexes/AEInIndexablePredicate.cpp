/*
 * Models a seek for one column against an explicit list of values, which the constructor flattens
 * from the right operand of the IN expression into a vector in list order.
 */
#include "SQLEngine/Indexes/AEInIndexablePredicate.h"

#include "SQLEngine/AETree/Boolean/AEInPredicate.h"
#include "SQLEngine/SEInvalidArgumentException.h"
#include "SQLEngine/SERaiseSite.h"

namespace
{
    const char* const IN_INDEXABLE_PREDICATE_FILE = "Indexes/AEInIndexablePredicate";
    const int NOT_A_VALUE_LIST_LINE = 30;
}

namespace Vireo
{
namespace SQLEngine
{
    AEInIndexablePredicate::AEInIndexablePredicate(AEInPredicate* in_inPredicate, AERelationalExpr* in_relation,
                                                   vireo_uint16 in_columnNum) :
        AEIndexablePredicate(IPT_IN, in_inPredicate, in_relation, in_columnNum)
    {
        // The dereference relies on the base constructor, which has already refused a null parent
        // expression.
        AENode* right = in_inPredicate->GetRightOperand();
        // An IN whose right side is some other node has no values to enumerate, so it must be
        // filtered out before construction.
        if (AE_NT_VALUELIST != right->GetNodeType())
        {
            SETHROW(SEInvalidArgumentException(Support::VE_EK_INVALID_ARG,
                                               SESourceSite(IN_INDEXABLE_PREDICATE_FILE, NOT_A_VALUE_LIST_LINE)));
        }
        AEValueList* values = right->GetAsValueList();
        m_values.reserve(values->GetChildCount());
        // Duplicates are kept, as in the list.
        for (vireo_uint32 i = 0; i < values->GetChildCount(); ++i)
        {
            m_values.push_back(values->GetValueExpr(i));
        }
    }

    AEInIndexablePredicate::~AEInIndexablePredicate()
    {
    }

    const AEInIndexablePredicate* AEInIndexablePredicate::GetAsInPredicate() const
    {
        return this;
    }
}
}
